/* Shared definitions of the PIC32MX run-time helpers.
 *
 * PIC32MX has no floating-point unit, and the cross compiler's own helper library is built for
 * one. These routines take its place: IEEE 754 single and double arithmetic, conversions and
 * comparisons, and the 64-bit integer helpers that the compiler calls by their usual names.
 * They are plain C and compiled with -msoft-float, so they never use a float instruction.
 *
 * The same sources are compiled for the build machine by the tests: with CVRT_HOST defined every
 * helper gets the prefix "cvrt" (cvrt__addsf3), so the host's own helpers stay untouched and the
 * results can be compared with the host's hardware arithmetic. */
#ifndef CVRT_H
#define CVRT_H

#include <stdint.h>

#ifdef CVRT_HOST
#define CVRT(name) cvrt##name
#else
#define CVRT(name) name
#endif

typedef int32_t si_t;
typedef uint32_t su_t;
typedef int64_t di_t;
typedef uint64_t du_t;

/* Number of leading zero bits; the argument is not 0. */
static inline int cvrt_clz32(uint32_t x) {
  int n = 0;
  if (!(x & 0xFFFF0000u)) {
    n += 16;
    x <<= 16;
  }
  if (!(x & 0xFF000000u)) {
    n += 8;
    x <<= 8;
  }
  if (!(x & 0xF0000000u)) {
    n += 4;
    x <<= 4;
  }
  if (!(x & 0xC0000000u)) {
    n += 2;
    x <<= 2;
  }
  if (!(x & 0x80000000u)) {
    n += 1;
  }
  return n;
}

static inline int cvrt_clz64(uint64_t x) {
  uint32_t hi = (uint32_t)(x >> 32);
  return hi ? cvrt_clz32(hi) : 32 + cvrt_clz32((uint32_t)x);
}

#endif
