/* 64-bit integer helpers for a 32-bit core: division and remainder, multiplication, shifts,
 * comparisons and bit counts, under the names the compiler calls. Everything is done on 32-bit
 * halves so that no routine here ends up calling another 64-bit helper (or itself). Division by
 * zero does not trap: the quotient is all ones and the remainder is the dividend. */
#include "cvrt.h"

typedef union {
  uint64_t all;
  struct {
    uint32_t lo, hi; /* little-endian, like the target */
  } s;
} dw_t;

static inline uint64_t make64(uint32_t hi, uint32_t lo) {
  dw_t v;
  v.s.hi = hi;
  v.s.lo = lo;
  return v.all;
}

static inline uint32_t hi32(uint64_t x) { dw_t v; v.all = x; return v.s.hi; }
static inline uint32_t lo32(uint64_t x) { dw_t v; v.all = x; return v.s.lo; }

static uint64_t shl64(uint64_t x, unsigned n) {
  n &= 63;
  if (n == 0) return x;
  if (n >= 32) return make64(lo32(x) << (n - 32), 0);
  return make64((hi32(x) << n) | (lo32(x) >> (32 - n)), lo32(x) << n);
}

static uint64_t lshr64(uint64_t x, unsigned n) {
  n &= 63;
  if (n == 0) return x;
  if (n >= 32) return make64(0, hi32(x) >> (n - 32));
  return make64(hi32(x) >> n, (lo32(x) >> n) | (hi32(x) << (32 - n)));
}

static uint64_t ashr64(uint64_t x, unsigned n) {
  n &= 63;
  if (n == 0) return x;
  int32_t h = (int32_t)hi32(x);
  if (n >= 32) return make64((uint32_t)(h >> 31), (uint32_t)(h >> (n - 32)));
  return make64((uint32_t)(h >> n), (lo32(x) >> n) | (hi32(x) << (32 - n)));
}

static inline int less64(uint64_t a, uint64_t b) {
  return hi32(a) < hi32(b) || (hi32(a) == hi32(b) && lo32(a) < lo32(b));
}

static inline uint64_t sub64(uint64_t a, uint64_t b) {
  uint32_t lo = lo32(a) - lo32(b);
  uint32_t borrow = lo32(a) < lo32(b);
  return make64(hi32(a) - hi32(b) - borrow, lo);
}

static inline int clz64(uint64_t x) { return hi32(x) ? cvrt_clz32(hi32(x)) : 32 + cvrt_clz32(lo32(x)); }

du_t CVRT(__udivmoddi4)(du_t a, du_t b, du_t* rem) {
  if (hi32(b) == 0 && lo32(b) == 0) {
    if (rem) *rem = a;
    return ~(du_t)0;
  }
  if (hi32(a) == 0 && hi32(b) == 0) {
    /* Both fit in 32 bits: the hardware divides. */
    uint32_t q = lo32(a) / lo32(b);
    if (rem) *rem = make64(0, lo32(a) - q * lo32(b));
    return make64(0, q);
  }
  if (less64(a, b)) {
    if (rem) *rem = a;
    return 0;
  }
  int shift = clz64(b) - clz64(a);
  uint64_t d = shl64(b, (unsigned)shift);
  uint64_t q = 0;
  uint64_t r = a;
  for (int i = shift; i >= 0; --i) {
    q = shl64(q, 1);
    if (!less64(r, d)) {
      r = sub64(r, d);
      q = make64(hi32(q), lo32(q) | 1);
    }
    d = lshr64(d, 1);
  }
  if (rem) *rem = r;
  return q;
}

static inline uint64_t neg64(uint64_t x) { return sub64(0, x); }
static inline int negative64(uint64_t x) { return (hi32(x) & 0x80000000u) != 0; }

du_t CVRT(__udivdi3)(du_t a, du_t b) { return CVRT(__udivmoddi4)(a, b, 0); }

du_t CVRT(__umoddi3)(du_t a, du_t b) {
  du_t r;
  CVRT(__udivmoddi4)(a, b, &r);
  return r;
}

di_t CVRT(__divdi3)(di_t a, di_t b) {
  uint64_t ua = (uint64_t)a, ub = (uint64_t)b;
  int neg = negative64(ua) != negative64(ub);
  if (negative64(ua)) ua = neg64(ua);
  if (negative64(ub)) ub = neg64(ub);
  uint64_t q = CVRT(__udivmoddi4)(ua, ub, 0);
  return (di_t)(neg ? neg64(q) : q);
}

di_t CVRT(__moddi3)(di_t a, di_t b) {
  uint64_t ua = (uint64_t)a, ub = (uint64_t)b, r;
  int neg = negative64(ua);
  if (neg) ua = neg64(ua);
  if (negative64(ub)) ub = neg64(ub);
  CVRT(__udivmoddi4)(ua, ub, &r);
  return (di_t)(neg ? neg64(r) : r);
}

di_t CVRT(__divmoddi4)(di_t a, di_t b, di_t* rem) {
  di_t q = CVRT(__divdi3)(a, b);
  if (rem) *rem = CVRT(__moddi3)(a, b);
  return q;
}

di_t CVRT(__muldi3)(di_t a, di_t b) {
  uint64_t ua = (uint64_t)a, ub = (uint64_t)b;
  uint64_t low = (uint64_t)lo32(ua) * lo32(ub);
  uint32_t high = hi32(low) + lo32(ua) * hi32(ub) + hi32(ua) * lo32(ub);
  return (di_t)make64(high, lo32(low));
}

di_t CVRT(__ashldi3)(di_t a, int n) { return (di_t)shl64((uint64_t)a, (unsigned)n); }
di_t CVRT(__ashrdi3)(di_t a, int n) { return (di_t)ashr64((uint64_t)a, (unsigned)n); }
di_t CVRT(__lshrdi3)(di_t a, int n) { return (di_t)lshr64((uint64_t)a, (unsigned)n); }
di_t CVRT(__negdi2)(di_t a) { return (di_t)neg64((uint64_t)a); }

/* 0 less, 1 equal, 2 greater. */
int CVRT(__cmpdi2)(di_t a, di_t b) {
  int32_t ah = (int32_t)hi32((uint64_t)a), bh = (int32_t)hi32((uint64_t)b);
  if (ah != bh) return ah < bh ? 0 : 2;
  uint32_t al = lo32((uint64_t)a), bl = lo32((uint64_t)b);
  return al < bl ? 0 : (al > bl ? 2 : 1);
}

int CVRT(__ucmpdi2)(du_t a, du_t b) { return less64(a, b) ? 0 : (less64(b, a) ? 2 : 1); }

/* ---- bit counts ---- */

int CVRT(__clzsi2)(su_t x) { return x ? cvrt_clz32(x) : 32; }
int CVRT(__clzdi2)(du_t x) { return (hi32(x) | lo32(x)) ? clz64(x) : 64; }

static int ctz32(uint32_t x) {
  int n = 0;
  while (!(x & 1)) {
    x >>= 1;
    ++n;
  }
  return n;
}

int CVRT(__ctzsi2)(su_t x) { return x ? ctz32(x) : 32; }
int CVRT(__ctzdi2)(du_t x) { return lo32(x) ? ctz32(lo32(x)) : (hi32(x) ? 32 + ctz32(hi32(x)) : 64); }
int CVRT(__ffssi2)(su_t x) { return x ? ctz32(x) + 1 : 0; }
int CVRT(__ffsdi2)(du_t x) { return (hi32(x) | lo32(x)) ? CVRT(__ctzdi2)(x) + 1 : 0; }

static int pop32(uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return (int)((x * 0x01010101u) >> 24);
}

int CVRT(__popcountsi2)(su_t x) { return pop32(x); }
int CVRT(__popcountdi2)(du_t x) { return pop32(hi32(x)) + pop32(lo32(x)); }
int CVRT(__paritysi2)(su_t x) { return pop32(x) & 1; }
int CVRT(__paritydi2)(du_t x) { return (pop32(hi32(x)) + pop32(lo32(x))) & 1; }

su_t CVRT(__bswapsi2)(su_t x) {
  return (x >> 24) | ((x >> 8) & 0xFF00u) | ((x << 8) & 0xFF0000u) | (x << 24);
}

du_t CVRT(__bswapdi2)(du_t x) { return make64(CVRT(__bswapsi2)(lo32(x)), CVRT(__bswapsi2)(hi32(x))); }
