/* Run-time base of the C that the compiler writes for the Corvane 32 toolsuite: the index
 * registers a0, a1 and a2, the byte access through them that every other library file uses, the
 * bits of a C float, and the floating-point argument variables FP_REGA and FP_REGB.
 *
 * The generated file declares the index registers itself, in its system register block, at
 * SYSTEM_RAM + 8, + 12 and + 16, with the byte, word and dword pointer views of each at the same
 * address. The declarations below repeat those of a0, a1 and a2 word for word (a compatible
 * redeclaration), so this file also compiles on its own; the library never uses the pointer
 * views: it turns the register's number into a pointer where it reads or writes, so it works
 * the same where a pointer is wider than the register (a host build of this library). All access
 * through the registers is byte by byte: data placement packs variables without alignment, and
 * the PIC32's word loads fault on an odd address. */
#ifndef CV_RT_MACROS_H
#define CV_RT_MACROS_H

#ifndef __CV_RT_REGISTERS
#define __CV_RT_REGISTERS
extern volatile unsigned int a0 __attribute__((section(".vram")));
extern volatile unsigned int a1 __attribute__((section(".vram")));
extern volatile unsigned int a2 __attribute__((section(".vram")));
#endif

typedef __UINT8_TYPE__ __cv_u8;
typedef __UINT16_TYPE__ __cv_u16;
typedef __UINT32_TYPE__ __cv_u32;
typedef __INT8_TYPE__ __cv_s8;
typedef __INT16_TYPE__ __cv_s16;
typedef __INT32_TYPE__ __cv_s32;
typedef __UINTPTR_TYPE__ __cv_uptr;

/* The byte at address a (a register's value or any address held as a number). */
#define __CV_BYTES(a) ((volatile __cv_u8*)(__cv_uptr)(a))

/* n bytes (1 to 4) at address a, little-endian, as an unsigned number. */
static inline __cv_u32 __cv_load(__cv_u32 a, unsigned n) {
  volatile __cv_u8* p = __CV_BYTES(a);
  __cv_u32 v = 0;
  for (unsigned i = n; i > 0; --i) v = (v << 8) | p[i - 1];
  return v;
}

/* The low n bytes (1 to 4) of v to address a, little-endian. */
static inline void __cv_store(__cv_u32 a, unsigned n, __cv_u32 v) {
  volatile __cv_u8* p = __CV_BYTES(a);
  for (unsigned i = 0; i < n; ++i, v >>= 8) p[i] = (__cv_u8)v;
}

/* Copies n bytes from s to d; overlapping blocks keep the source's bytes. */
static inline void __cv_copy(__cv_u32 d, __cv_u32 s, __cv_u32 n) {
  volatile __cv_u8* dp = __CV_BYTES(d);
  volatile const __cv_u8* sp = __CV_BYTES(s);
  if (dp == sp || n == 0) return;
  if (dp < sp) {
    for (__cv_u32 i = 0; i < n; ++i) dp[i] = sp[i];
  } else {
    for (__cv_u32 i = n; i > 0; --i) dp[i - 1] = sp[i - 1];
  }
}

/* The bits of a C float as an IEEE 754 single, and back. */
static inline __cv_u32 __cv_ieee_bits(float f) {
  union {
    float f;
    __cv_u32 u;
  } x;
  x.f = f;
  return x.u;
}

static inline float __cv_ieee_value(__cv_u32 u) {
  union {
    float f;
    __cv_u32 u;
  } x;
  x.u = u;
  return x.f;
}

/* Floating-point argument variables: a real constant of an arithmetic statement goes here first,
 * as the 32 bits of its format, when reals are kept in the microchip or the ieee format. They are
 * the run-time's own RAM, and from here on the two names stand for them: the data declarations
 * of those modes also name FP_REGA and FP_REGB, at the absolute addresses 16 and 20 of the 8-bit
 * cores' file registers, which are no RAM on this core and are never written. */
static volatile __cv_u32 __cv_fp_rega __attribute__((unused));
static volatile __cv_u32 __cv_fp_regb __attribute__((unused));
#define FP_REGA __cv_fp_rega
#define FP_REGB __cv_fp_regb

#endif
