/* Addresses and bits of the C that the compiler writes for the Corvane 32 toolsuite: the address
 * of a variable, a label or a program-memory constant into a variable, clearing a block of RAM at
 * a0, and single bits read and written through a pointer.
 *
 * Program memory is mapped into the PIC32's data address space, so the address of a
 * program-memory constant is an ordinary C address and the program-memory pointer of the other
 * library files is a1 itself. A bit number counts from bit 0 of the byte at the pointer and may
 * reach into the bytes after it; a constant one is pasted into a name that gives its number. */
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

/* A bit number known when compiling is written as a member name ("b3") or as its mask ("8");
 * both become the number. */
#define __CV_BIT_b0 0
#define __CV_BIT_b1 1
#define __CV_BIT_b2 2
#define __CV_BIT_b3 3
#define __CV_BIT_b4 4
#define __CV_BIT_b5 5
#define __CV_BIT_b6 6
#define __CV_BIT_b7 7
#define __CV_BIT_b8 8
#define __CV_BIT_b9 9
#define __CV_BIT_b10 10
#define __CV_BIT_b11 11
#define __CV_BIT_b12 12
#define __CV_BIT_b13 13
#define __CV_BIT_b14 14
#define __CV_BIT_b15 15
#define __CV_BIT_b16 16
#define __CV_BIT_b17 17
#define __CV_BIT_b18 18
#define __CV_BIT_b19 19
#define __CV_BIT_b20 20
#define __CV_BIT_b21 21
#define __CV_BIT_b22 22
#define __CV_BIT_b23 23
#define __CV_BIT_b24 24
#define __CV_BIT_b25 25
#define __CV_BIT_b26 26
#define __CV_BIT_b27 27
#define __CV_BIT_b28 28
#define __CV_BIT_b29 29
#define __CV_BIT_b30 30
#define __CV_BIT_b31 31
#define __CV_BIT_1 0
#define __CV_BIT_2 1
#define __CV_BIT_4 2
#define __CV_BIT_8 3
#define __CV_BIT_16 4
#define __CV_BIT_32 5
#define __CV_BIT_64 6
#define __CV_BIT_128 7
#define __CV_BIT_256 8
#define __CV_BIT_512 9
#define __CV_BIT_1024 10
#define __CV_BIT_2048 11
#define __CV_BIT_4096 12
#define __CV_BIT_8192 13
#define __CV_BIT_16384 14
#define __CV_BIT_32768 15
#define __CV_BIT_65536 16
#define __CV_BIT_131072 17
#define __CV_BIT_262144 18
#define __CV_BIT_524288 19
#define __CV_BIT_1048576 20
#define __CV_BIT_2097152 21
#define __CV_BIT_4194304 22
#define __CV_BIT_8388608 23
#define __CV_BIT_16777216 24
#define __CV_BIT_33554432 25
#define __CV_BIT_67108864 26
#define __CV_BIT_134217728 27
#define __CV_BIT_268435456 28
#define __CV_BIT_536870912 29
#define __CV_BIT_1073741824 30
#define __CV_BIT_2147483648 31
#define __CV_BIT_NUMBER(k) __CV_BIT_##k

/* Store into a bit through a pointer: (pointer, bit number, value); _C08 with a literal value. */
#define __Set_Bit(p, k, v) __cv_set_bit((p), (k), (v))
#define __Set_Bit_C08(p, k, v) __cv_set_bit((p), (k), (v))
#define __Set_BitConst(p, k, v) __cv_set_bit((p), __CV_BIT_NUMBER(k), (v))
#define __Set_BitConst_C08(p, k, v) __cv_set_bit((p), __CV_BIT_NUMBER(k), (v))

/* Read a bit through a pointer: (pointer, bit number, result). */
#define __Get_Bit(p, k, d) ((d) = __cv_get_bit((p), (k)))
#define __Get_BitConst(p, k, d) ((d) = __cv_get_bit((p), __CV_BIT_NUMBER(k)))

#endif
