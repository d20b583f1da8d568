/* IEEE 754 single and double arithmetic for a core without a floating-point unit.
 *
 * One set of routines serves both formats: a number is unpacked into a sign, an unbiased
 * exponent and a 64-bit significand whose leading one sits at bit 62, worked on, then rounded to
 * nearest-even and packed by round_pack for the format at hand. Bit 62 leaves at least ten guard
 * bits below a double's 53-bit significand, enough for exact rounding with a sticky bit; bit 63
 * stays free for the carry of an addition. Invalid operations give the default quiet NaN;
 * subnormal numbers are read and produced; conversions to integers cut the fraction off and
 * saturate outside the target's range (NaN gives 0). */
#include "cvrt.h"

typedef struct {
  int mant_bits;  /* stored significand bits: 23 or 52 */
  int exp_bits;   /* 8 or 11 */
  int bias;       /* 127 or 1023 */
} fmt_t;

static const fmt_t F32 = {23, 8, 127};
static const fmt_t F64 = {52, 11, 1023};

enum { K_ZERO, K_FINITE, K_INF, K_NAN };

typedef struct {
  int kind;
  int sign;
  int exp;      /* value = sig * 2^(exp - 62) */
  uint64_t sig; /* bit 62 set for finite numbers */
} unpacked_t;

static inline uint64_t sign_bit(const fmt_t* f) { return (uint64_t)1 << (f->mant_bits + f->exp_bits); }
static inline int exp_max(const fmt_t* f) { return (1 << f->exp_bits) - 1; }
static inline uint64_t frac_mask(const fmt_t* f) { return ((uint64_t)1 << f->mant_bits) - 1; }

static uint64_t default_nan(const fmt_t* f) {
  return ((uint64_t)exp_max(f) << f->mant_bits) | ((uint64_t)1 << (f->mant_bits - 1));
}

static uint64_t infinity(const fmt_t* f, int sign) {
  return (sign ? sign_bit(f) : 0) | ((uint64_t)exp_max(f) << f->mant_bits);
}

/* Shift right, keeping a lost one bit in bit 0 (the sticky bit). */
static uint64_t shift_right_sticky(uint64_t x, int n) {
  if (n <= 0) return x;
  if (n >= 64) return x != 0;
  uint64_t lost = x & (((uint64_t)1 << n) - 1);
  return (x >> n) | (lost != 0);
}

static unpacked_t unpack(uint64_t bits, const fmt_t* f) {
  unpacked_t u;
  u.sign = (bits & sign_bit(f)) != 0;
  int be = (int)((bits >> f->mant_bits) & (uint64_t)exp_max(f));
  uint64_t frac = bits & frac_mask(f);
  u.exp = 0;
  u.sig = 0;
  if (be == exp_max(f)) {
    u.kind = frac ? K_NAN : K_INF;
    return u;
  }
  if (be == 0 && frac == 0) {
    u.kind = K_ZERO;
    return u;
  }
  u.kind = K_FINITE;
  uint64_t mant = be ? (frac | ((uint64_t)1 << f->mant_bits)) : frac;
  int e = be ? be - f->bias : 1 - f->bias;
  int shift = cvrt_clz64(mant) - 1;
  u.sig = mant << shift;
  u.exp = e - f->mant_bits - shift + 62;
  return u;
}

/* Rounds to nearest-even and packs; sig has bit 62 set (or is 0 for a zero). */
static uint64_t round_pack(int sign, int e, uint64_t sig, const fmt_t* f) {
  uint64_t s = sign ? sign_bit(f) : 0;
  if (sig == 0) return s;
  int be = e + f->bias;
  int drop = 62 - f->mant_bits;
  if (be >= exp_max(f)) return infinity(f, sign);
  if (be <= 0) {
    sig = shift_right_sticky(sig, 1 - be);
    be = 0;
  }
  uint64_t half = (uint64_t)1 << (drop - 1);
  uint64_t rem = sig & (((uint64_t)1 << drop) - 1);
  sig >>= drop;
  if (rem > half || (rem == half && (sig & 1))) sig++;
  if (be == 0) {
    /* A subnormal's significand is its bit pattern; one that rounded up to 2^mant_bits reads as
     * the smallest normal number, which is right. */
    return s | sig;
  }
  if (sig >> (f->mant_bits + 1)) {
    sig >>= 1;
    be++;
    if (be >= exp_max(f)) return infinity(f, sign);
  }
  return s | ((uint64_t)be << f->mant_bits) | (sig & frac_mask(f));
}

/* Normalises a non-zero significand so that bit 62 is its leading one. */
static uint64_t normalise(uint64_t sig, int* e) {
  if (sig >> 63) {
    *e += 1;
    return shift_right_sticky(sig, 1);
  }
  int shift = cvrt_clz64(sig) - 1;
  *e -= shift;
  return sig << shift;
}

static uint64_t add_bits(uint64_t ab, uint64_t bb, int negate_b, const fmt_t* f) {
  unpacked_t a = unpack(ab, f), b = unpack(bb, f);
  if (negate_b) b.sign = !b.sign;
  if (a.kind == K_NAN || b.kind == K_NAN) return default_nan(f);
  if (a.kind == K_INF) {
    if (b.kind == K_INF && a.sign != b.sign) return default_nan(f);
    return infinity(f, a.sign);
  }
  if (b.kind == K_INF) return infinity(f, b.sign);
  if (a.kind == K_ZERO && b.kind == K_ZERO) return (a.sign && b.sign) ? sign_bit(f) : 0;
  if (a.kind == K_ZERO) return round_pack(b.sign, b.exp, b.sig, f);
  if (b.kind == K_ZERO) return round_pack(a.sign, a.exp, a.sig, f);

  if (a.exp < b.exp || (a.exp == b.exp && a.sig < b.sig)) {
    unpacked_t t = a;
    a = b;
    b = t;
  }
  b.sig = shift_right_sticky(b.sig, a.exp - b.exp);
  int e = a.exp;
  uint64_t sig;
  if (a.sign == b.sign) {
    sig = a.sig + b.sig;
  } else {
    sig = a.sig - b.sig;
    if (sig == 0) return 0; /* x - x is +0 when rounding to nearest */
  }
  sig = normalise(sig, &e);
  return round_pack(a.sign, e, sig, f);
}

/* 64 x 64 -> 128-bit product from 32-bit pieces. */
static void mul_64x64(uint64_t a, uint64_t b, uint64_t* hi, uint64_t* lo) {
  uint32_t a0 = (uint32_t)a, a1 = (uint32_t)(a >> 32);
  uint32_t b0 = (uint32_t)b, b1 = (uint32_t)(b >> 32);
  uint64_t p00 = (uint64_t)a0 * b0;
  uint64_t p01 = (uint64_t)a0 * b1;
  uint64_t p10 = (uint64_t)a1 * b0;
  uint64_t p11 = (uint64_t)a1 * b1;
  uint64_t mid = (p00 >> 32) + (uint32_t)p01 + (uint32_t)p10;
  *lo = (mid << 32) | (uint32_t)p00;
  *hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
}

static uint64_t mul_bits(uint64_t ab, uint64_t bb, const fmt_t* f) {
  unpacked_t a = unpack(ab, f), b = unpack(bb, f);
  int sign = a.sign ^ b.sign;
  if (a.kind == K_NAN || b.kind == K_NAN) return default_nan(f);
  if (a.kind == K_INF || b.kind == K_INF) {
    if (a.kind == K_ZERO || b.kind == K_ZERO) return default_nan(f);
    return infinity(f, sign);
  }
  if (a.kind == K_ZERO || b.kind == K_ZERO) return sign ? sign_bit(f) : 0;
  uint64_t hi, lo;
  mul_64x64(a.sig, b.sig, &hi, &lo);
  /* The product lies in [2^124, 2^126); keep it from bit 62 up, the rest as sticky. */
  uint64_t sig = (hi << 2) | (lo >> 62) | ((lo & (((uint64_t)1 << 62) - 1)) != 0);
  int e = a.exp + b.exp;
  sig = normalise(sig, &e);
  return round_pack(sign, e, sig, f);
}

static uint64_t div_bits(uint64_t ab, uint64_t bb, const fmt_t* f) {
  unpacked_t a = unpack(ab, f), b = unpack(bb, f);
  int sign = a.sign ^ b.sign;
  if (a.kind == K_NAN || b.kind == K_NAN) return default_nan(f);
  if (a.kind == K_INF) return b.kind == K_INF ? default_nan(f) : infinity(f, sign);
  if (b.kind == K_INF) return sign ? sign_bit(f) : 0;
  if (b.kind == K_ZERO) return a.kind == K_ZERO ? default_nan(f) : infinity(f, sign);
  if (a.kind == K_ZERO) return sign ? sign_bit(f) : 0;
  int e = a.exp - b.exp;
  uint64_t rem = a.sig;
  if (rem < b.sig) {
    rem <<= 1;
    e -= 1;
  }
  uint64_t q = 0;
  for (int i = 62; i >= 0; --i) {
    if (rem >= b.sig) {
      rem -= b.sig;
      q |= (uint64_t)1 << i;
    }
    rem <<= 1;
  }
  if (rem) q |= 1;
  return round_pack(sign, e, q, f);
}

/* -1 less, 0 equal, 1 greater, 2 unordered. */
static int compare_bits(uint64_t ab, uint64_t bb, const fmt_t* f) {
  unpacked_t a = unpack(ab, f), b = unpack(bb, f);
  if (a.kind == K_NAN || b.kind == K_NAN) return 2;
  if (a.kind == K_ZERO && b.kind == K_ZERO) return 0;
  uint64_t sb = sign_bit(f);
  int64_t ka = (ab & sb) ? -(int64_t)(ab & ~sb) : (int64_t)ab;
  int64_t kb = (bb & sb) ? -(int64_t)(bb & ~sb) : (int64_t)bb;
  return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

static uint64_t from_unsigned(uint64_t m, int sign, const fmt_t* f) {
  if (m == 0) return 0;
  int lz = cvrt_clz64(m);
  uint64_t sig;
  int e;
  if (lz == 0) {
    sig = shift_right_sticky(m, 1);
    e = 63;
  } else {
    sig = m << (lz - 1);
    e = 63 - lz;
  }
  return round_pack(sign, e, sig, f);
}

static uint64_t from_signed(int64_t v, const fmt_t* f) {
  uint64_t m = v < 0 ? (uint64_t)0 - (uint64_t)v : (uint64_t)v;
  return from_unsigned(m, v < 0, f);
}

/* The magnitude cut to an integer, saturated at limit; NaN gives 0. */
static uint64_t to_magnitude(const unpacked_t* u, uint64_t limit) {
  if (u->kind == K_ZERO || u->kind == K_NAN) return 0;
  if (u->kind == K_INF) return limit;
  if (u->exp < 0) return 0;
  if (u->exp > 63) return limit;
  uint64_t m = u->exp <= 62 ? u->sig >> (62 - u->exp) : u->sig << 1;
  return m > limit ? limit : m;
}

static int64_t to_signed(uint64_t bits, const fmt_t* f, int width) {
  unpacked_t u = unpack(bits, f);
  if (u.kind == K_NAN) return 0;
  uint64_t max_pos = ((uint64_t)1 << (width - 1)) - 1;
  if (u.sign) {
    uint64_t m = to_magnitude(&u, max_pos + 1);
    return m == max_pos + 1 ? -(int64_t)max_pos - 1 : -(int64_t)m;
  }
  return (int64_t)to_magnitude(&u, max_pos);
}

static uint64_t to_unsigned(uint64_t bits, const fmt_t* f, int width) {
  unpacked_t u = unpack(bits, f);
  if (u.kind == K_NAN || u.sign) return 0;
  uint64_t max = width == 64 ? ~(uint64_t)0 : (((uint64_t)1 << width) - 1);
  return to_magnitude(&u, max);
}

static uint64_t convert(uint64_t bits, const fmt_t* from, const fmt_t* to) {
  unpacked_t u = unpack(bits, from);
  switch (u.kind) {
    case K_NAN: return default_nan(to);
    case K_INF: return infinity(to, u.sign);
    case K_ZERO: return u.sign ? sign_bit(to) : 0;
    default: return round_pack(u.sign, u.exp, u.sig, to);
  }
}

/* ---- bit views; no float operation is ever done on the values themselves ---- */

typedef union { float f; uint32_t u; } fbits_t;
typedef union { double d; uint64_t u; } dbits_t;

static inline uint64_t fb(float x) { fbits_t v; v.f = x; return v.u; }
static inline float bf(uint64_t x) { fbits_t v; v.u = (uint32_t)x; return v.f; }
static inline uint64_t db(double x) { dbits_t v; v.d = x; return v.u; }
static inline double bd(uint64_t x) { dbits_t v; v.u = x; return v.d; }

/* ---- single ---- */

float CVRT(__addsf3)(float a, float b) { return bf(add_bits(fb(a), fb(b), 0, &F32)); }
float CVRT(__subsf3)(float a, float b) { return bf(add_bits(fb(a), fb(b), 1, &F32)); }
float CVRT(__mulsf3)(float a, float b) { return bf(mul_bits(fb(a), fb(b), &F32)); }
float CVRT(__divsf3)(float a, float b) { return bf(div_bits(fb(a), fb(b), &F32)); }
float CVRT(__negsf2)(float a) { return bf(fb(a) ^ sign_bit(&F32)); }

int CVRT(__eqsf2)(float a, float b) { return compare_bits(fb(a), fb(b), &F32) != 0; }
int CVRT(__nesf2)(float a, float b) { return compare_bits(fb(a), fb(b), &F32) != 0; }
int CVRT(__ltsf2)(float a, float b) { int c = compare_bits(fb(a), fb(b), &F32); return c == 2 ? 1 : c; }
int CVRT(__lesf2)(float a, float b) { int c = compare_bits(fb(a), fb(b), &F32); return c == 2 ? 1 : c; }
int CVRT(__cmpsf2)(float a, float b) { int c = compare_bits(fb(a), fb(b), &F32); return c == 2 ? 1 : c; }
int CVRT(__gtsf2)(float a, float b) { int c = compare_bits(fb(a), fb(b), &F32); return c == 2 ? -1 : c; }
int CVRT(__gesf2)(float a, float b) { int c = compare_bits(fb(a), fb(b), &F32); return c == 2 ? -1 : c; }
int CVRT(__unordsf2)(float a, float b) { return compare_bits(fb(a), fb(b), &F32) == 2; }

si_t CVRT(__fixsfsi)(float a) { return (si_t)to_signed(fb(a), &F32, 32); }
su_t CVRT(__fixunssfsi)(float a) { return (su_t)to_unsigned(fb(a), &F32, 32); }
di_t CVRT(__fixsfdi)(float a) { return to_signed(fb(a), &F32, 64); }
du_t CVRT(__fixunssfdi)(float a) { return to_unsigned(fb(a), &F32, 64); }
float CVRT(__floatsisf)(si_t i) { return bf(from_signed(i, &F32)); }
float CVRT(__floatunsisf)(su_t i) { return bf(from_unsigned(i, 0, &F32)); }
float CVRT(__floatdisf)(di_t i) { return bf(from_signed(i, &F32)); }
float CVRT(__floatundisf)(du_t i) { return bf(from_unsigned(i, 0, &F32)); }

/* ---- double (also the 64-bit long double of this target) ---- */

double CVRT(__adddf3)(double a, double b) { return bd(add_bits(db(a), db(b), 0, &F64)); }
double CVRT(__subdf3)(double a, double b) { return bd(add_bits(db(a), db(b), 1, &F64)); }
double CVRT(__muldf3)(double a, double b) { return bd(mul_bits(db(a), db(b), &F64)); }
double CVRT(__divdf3)(double a, double b) { return bd(div_bits(db(a), db(b), &F64)); }
double CVRT(__negdf2)(double a) { return bd(db(a) ^ sign_bit(&F64)); }

int CVRT(__eqdf2)(double a, double b) { return compare_bits(db(a), db(b), &F64) != 0; }
int CVRT(__nedf2)(double a, double b) { return compare_bits(db(a), db(b), &F64) != 0; }
int CVRT(__ltdf2)(double a, double b) { int c = compare_bits(db(a), db(b), &F64); return c == 2 ? 1 : c; }
int CVRT(__ledf2)(double a, double b) { int c = compare_bits(db(a), db(b), &F64); return c == 2 ? 1 : c; }
int CVRT(__cmpdf2)(double a, double b) { int c = compare_bits(db(a), db(b), &F64); return c == 2 ? 1 : c; }
int CVRT(__gtdf2)(double a, double b) { int c = compare_bits(db(a), db(b), &F64); return c == 2 ? -1 : c; }
int CVRT(__gedf2)(double a, double b) { int c = compare_bits(db(a), db(b), &F64); return c == 2 ? -1 : c; }
int CVRT(__unorddf2)(double a, double b) { return compare_bits(db(a), db(b), &F64) == 2; }

si_t CVRT(__fixdfsi)(double a) { return (si_t)to_signed(db(a), &F64, 32); }
su_t CVRT(__fixunsdfsi)(double a) { return (su_t)to_unsigned(db(a), &F64, 32); }
di_t CVRT(__fixdfdi)(double a) { return to_signed(db(a), &F64, 64); }
du_t CVRT(__fixunsdfdi)(double a) { return to_unsigned(db(a), &F64, 64); }
double CVRT(__floatsidf)(si_t i) { return bd(from_signed(i, &F64)); }
double CVRT(__floatunsidf)(su_t i) { return bd(from_unsigned(i, 0, &F64)); }
double CVRT(__floatdidf)(di_t i) { return bd(from_signed(i, &F64)); }
double CVRT(__floatundidf)(du_t i) { return bd(from_unsigned(i, 0, &F64)); }

double CVRT(__extendsfdf2)(float a) { return bd(convert(fb(a), &F32, &F64)); }
float CVRT(__truncdfsf2)(double a) { return bf(convert(db(a), &F64, &F32)); }

/* x to an integer power by repeated squaring, as the compiler's __builtin_powi asks. */
float CVRT(__powisf2)(float x, int n) {
  uint32_t m = n < 0 ? (uint32_t)0 - (uint32_t)n : (uint32_t)n;
  uint64_t r = fb(1.0f), b = fb(x);
  while (m) {
    if (m & 1) r = mul_bits(r, b, &F32);
    m >>= 1;
    if (m) b = mul_bits(b, b, &F32);
  }
  return bf(n < 0 ? div_bits(fb(1.0f), r, &F32) : r);
}

double CVRT(__powidf2)(double x, int n) {
  uint32_t m = n < 0 ? (uint32_t)0 - (uint32_t)n : (uint32_t)n;
  uint64_t r = db(1.0), b = db(x);
  while (m) {
    if (m & 1) r = mul_bits(r, b, &F64);
    m >>= 1;
    if (m) b = mul_bits(b, b, &F64);
  }
  return bd(n < 0 ? div_bits(db(1.0), r, &F64) : r);
}
