/* The block routines the compiler may call even for freestanding code (structure copies and
 * clears): memcpy, memmove, memset and memcmp, byte by byte with a word loop for aligned runs. */
#include <stddef.h>
#include <stdint.h>

#ifdef CVRT_HOST
#define CVRT_MEM(name) cvrt_##name
#else
#define CVRT_MEM(name) name
#endif

void* CVRT_MEM(memcpy)(void* restrict dst, const void* restrict src, size_t n) {
  unsigned char* d = dst;
  const unsigned char* s = src;
  if ((((uintptr_t)d | (uintptr_t)s) & 3) == 0) {
    for (; n >= 4; n -= 4, d += 4, s += 4) *(uint32_t*)d = *(const uint32_t*)s;
  }
  while (n--) *d++ = *s++;
  return dst;
}

void* CVRT_MEM(memmove)(void* dst, const void* src, size_t n) {
  unsigned char* d = dst;
  const unsigned char* s = src;
  if (d == s || n == 0) return dst;
  if (d < s || d >= s + n) {
    while (n--) *d++ = *s++;
  } else {
    d += n;
    s += n;
    while (n--) *--d = *--s;
  }
  return dst;
}

void* CVRT_MEM(memset)(void* dst, int c, size_t n) {
  unsigned char* d = dst;
  unsigned char b = (unsigned char)c;
  if (((uintptr_t)d & 3) == 0) {
    uint32_t w = b * 0x01010101u;
    for (; n >= 4; n -= 4, d += 4) *(uint32_t*)d = w;
  }
  while (n--) *d++ = b;
  return dst;
}

int CVRT_MEM(memcmp)(const void* a, const void* b, size_t n) {
  const unsigned char* x = a;
  const unsigned char* y = b;
  for (; n; --n, ++x, ++y)
    if (*x != *y) return *x < *y ? -1 : 1;
  return 0;
}
