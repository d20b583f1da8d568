/* Addresses and bits of the C that the compiler writes for the Corvane 32 toolsuite: the address
 * of a variable, a label or a program-memory constant into a variable, clearing a block of RAM at
 * a0, and single bits read and written through a pointer.
 *
 * Program memory is mapped into the PIC32's data address space, so the address of a
 * program-memory constant is an ordinary C address and the program-memory pointer of the other
 * library files is a1 itself. A bit number counts from bit 0 of the byte at the pointer and may
 * reach into the bytes after it. */
#ifndef CV_RT_MACROS_ADDRESS_H
#define CV_RT_MACROS_ADDRESS_H

#include "macros.h"

/* d = the address of a variable x, cut to the size of d. */
#define __AddrOf_Var_08(x, d) ((d) = (__cv_u8)(__cv_uptr) & (x))
#define __AddrOf_Var_16(x, d) ((d) = (__cv_u16)(__cv_uptr) & (x))
#define __AddrOf_Var_32(x, d) ((d) = (__cv_u32)(__cv_uptr) & (x))

/* d = the address of a program-memory constant (or any object) named x. */
#define __AddrOf_Label_08(x, d) ((d) = (__cv_u8)(__cv_uptr) & (x))
#define __AddrOf_Label_16(x, d) ((d) = (__cv_u16)(__cv_uptr) & (x))
#define __AddrOf_Label_32(x, d) ((d) = (__cv_u32)(__cv_uptr) & (x))

/* Clears n bytes from the address in a0; a0 keeps its value. */
static inline void __ClearRAM(__cv_u32 n) {
  volatile __cv_u8* p = __CV_BYTES(a0);
  for (__cv_u32 i = 0; i < n; ++i) p[i] = 0;
}

/* Bit k of the bytes at address p: set when v is not 0, else cleared. */
static inline void __cv_set_bit(__cv_u32 p, __cv_u32 k, __cv_u32 v) {
  volatile __cv_u8* b = __CV_BYTES(p) + (k >> 3);
  const __cv_u8 mask = (__cv_u8)(1u << (k & 7u));
  if (v)
    *b = (__cv_u8)(*b | mask);
  else
    *b = (__cv_u8)(*b & (__cv_u8)~mask);
}

/* Bit k of the bytes at address p, as 0 or 1. */
static inline __cv_u8 __cv_get_bit(__cv_u32 p, __cv_u32 k) {
  return (__cv_u8)((__CV_BYTES(p)[k >> 3] >> (k & 7u)) & 1u);
}

/* Store into a bit through a pointer: (pointer, bit number, value); _C08 with a literal value. */
#define __Set_Bit(p, k, v) __cv_set_bit((p), (k), (v))
#define __Set_BitConst(p, k, v) __cv_set_bit((p), (k), (v))
#define __Set_Bit_C08(p, k, v) __cv_set_bit((p), (k), (v))
#define __Set_BitConst_C08(p, k, v) __cv_set_bit((p), (k), (v))

/* Read a bit through a pointer: (pointer, bit number, result). */
#define __Get_Bit(p, k, d) ((d) = __cv_get_bit((p), (k)))
#define __Get_BitConst(p, k, d) ((d) = __cv_get_bit((p), (k)))

#endif
