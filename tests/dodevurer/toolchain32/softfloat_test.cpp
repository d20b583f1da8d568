// The PIC32 run-time helpers (soft-float and 64-bit integer routines), compiled for the build
// machine, held against the host's hardware arithmetic: random and special operands for every
// operation, bit for bit (any NaN matches any NaN).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

extern "C" {
float cvrt__addsf3(float, float);
float cvrt__subsf3(float, float);
float cvrt__mulsf3(float, float);
float cvrt__divsf3(float, float);
float cvrt__negsf2(float);
double cvrt__adddf3(double, double);
double cvrt__subdf3(double, double);
double cvrt__muldf3(double, double);
double cvrt__divdf3(double, double);
double cvrt__negdf2(double);
int cvrt__eqsf2(float, float);
int cvrt__nesf2(float, float);
int cvrt__ltsf2(float, float);
int cvrt__lesf2(float, float);
int cvrt__gtsf2(float, float);
int cvrt__gesf2(float, float);
int cvrt__unordsf2(float, float);
int cvrt__eqdf2(double, double);
int cvrt__nedf2(double, double);
int cvrt__ltdf2(double, double);
int cvrt__ledf2(double, double);
int cvrt__gtdf2(double, double);
int cvrt__gedf2(double, double);
int cvrt__unorddf2(double, double);
int32_t cvrt__fixsfsi(float);
uint32_t cvrt__fixunssfsi(float);
int64_t cvrt__fixsfdi(float);
uint64_t cvrt__fixunssfdi(float);
int32_t cvrt__fixdfsi(double);
uint32_t cvrt__fixunsdfsi(double);
int64_t cvrt__fixdfdi(double);
uint64_t cvrt__fixunsdfdi(double);
float cvrt__floatsisf(int32_t);
float cvrt__floatunsisf(uint32_t);
float cvrt__floatdisf(int64_t);
float cvrt__floatundisf(uint64_t);
double cvrt__floatsidf(int32_t);
double cvrt__floatunsidf(uint32_t);
double cvrt__floatdidf(int64_t);
double cvrt__floatundidf(uint64_t);
double cvrt__extendsfdf2(float);
float cvrt__truncdfsf2(double);
float cvrt__powisf2(float, int);
double cvrt__powidf2(double, int);
uint64_t cvrt__udivdi3(uint64_t, uint64_t);
uint64_t cvrt__umoddi3(uint64_t, uint64_t);
int64_t cvrt__divdi3(int64_t, int64_t);
int64_t cvrt__moddi3(int64_t, int64_t);
uint64_t cvrt__udivmoddi4(uint64_t, uint64_t, uint64_t*);
int64_t cvrt__muldi3(int64_t, int64_t);
int64_t cvrt__ashldi3(int64_t, int);
int64_t cvrt__ashrdi3(int64_t, int);
int64_t cvrt__lshrdi3(int64_t, int);
int64_t cvrt__negdi2(int64_t);
int cvrt__cmpdi2(int64_t, int64_t);
int cvrt__ucmpdi2(uint64_t, uint64_t);
int cvrt__clzsi2(uint32_t);
int cvrt__clzdi2(uint64_t);
int cvrt__ctzsi2(uint32_t);
int cvrt__ctzdi2(uint64_t);
int cvrt__ffssi2(uint32_t);
int cvrt__ffsdi2(uint64_t);
int cvrt__popcountsi2(uint32_t);
int cvrt__popcountdi2(uint64_t);
int cvrt__paritysi2(uint32_t);
int cvrt__paritydi2(uint64_t);
uint32_t cvrt__bswapsi2(uint32_t);
uint64_t cvrt__bswapdi2(uint64_t);
void* cvrt_memcpy(void*, const void*, size_t);
void* cvrt_memmove(void*, const void*, size_t);
void* cvrt_memset(void*, int, size_t);
int cvrt_memcmp(const void*, const void*, size_t);
}

namespace {

constexpr int kRounds = 200000;

// Operands that reach every path: random bit patterns (all classes), numbers near each other
// (cancellation), tiny and huge exponents, and the special values.
template <typename F, typename U>
class Operands {
 public:
  explicit Operands(uint64_t seed) : rng_(seed) {}
  F Next() {
    switch (rng_() % 8) {
      case 0: {
        static const F specials[] = {F(0),
                                     -F(0),
                                     F(1),
                                     F(-1),
                                     std::numeric_limits<F>::infinity(),
                                     -std::numeric_limits<F>::infinity(),
                                     std::numeric_limits<F>::quiet_NaN(),
                                     std::numeric_limits<F>::denorm_min(),
                                     std::numeric_limits<F>::min(),
                                     std::numeric_limits<F>::max(),
                                     -std::numeric_limits<F>::max(),
                                     std::numeric_limits<F>::epsilon(),
                                     F(0.5),
                                     F(3)};
        return specials[rng_() % (sizeof specials / sizeof specials[0])];
      }
      case 1: {  // subnormals
        U bits = static_cast<U>(rng_()) & ((U(1) << (sizeof(U) == 4 ? 23 : 52)) - 1);
        if (rng_() & 1) bits |= U(1) << (sizeof(U) * 8 - 1);
        return std::bit_cast<F>(bits);
      }
      case 2:  // close to the previous one: differences cancel
        return std::bit_cast<F>(static_cast<U>(std::bit_cast<U>(last_) + static_cast<U>(rng_() % 5) - 2));
      case 3:  // small integers
        return F(static_cast<int>(rng_() % 2001) - 1000);
      default:
        last_ = std::bit_cast<F>(static_cast<U>(rng_()));
        return last_;
    }
  }
  std::mt19937_64& rng() { return rng_; }

 private:
  std::mt19937_64 rng_;
  F last_ = F(1);
};

template <typename F>
::testing::AssertionResult Same(F want, F got, F a, F b, const char* op) {
  using U = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;
  if (std::isnan(want) && std::isnan(got)) return ::testing::AssertionSuccess();
  if (std::bit_cast<U>(want) == std::bit_cast<U>(got)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << op << "(" << std::hexfloat << a << ", " << b << "): want " << want << " got " << got;
}

TEST(SoftFloat, SingleArithmeticMatchesTheHost) {
  Operands<float, uint32_t> gen(1);
  for (int i = 0; i < kRounds; ++i) {
    float a = gen.Next(), b = gen.Next();
    ASSERT_TRUE(Same(a + b, cvrt__addsf3(a, b), a, b, "add"));
    ASSERT_TRUE(Same(a - b, cvrt__subsf3(a, b), a, b, "sub"));
    ASSERT_TRUE(Same(a * b, cvrt__mulsf3(a, b), a, b, "mul"));
    ASSERT_TRUE(Same(a / b, cvrt__divsf3(a, b), a, b, "div"));
    ASSERT_TRUE(Same(-a, cvrt__negsf2(a), a, a, "neg"));
  }
}

TEST(SoftFloat, DoubleArithmeticMatchesTheHost) {
  Operands<double, uint64_t> gen(2);
  for (int i = 0; i < kRounds; ++i) {
    double a = gen.Next(), b = gen.Next();
    ASSERT_TRUE(Same(a + b, cvrt__adddf3(a, b), a, b, "add"));
    ASSERT_TRUE(Same(a - b, cvrt__subdf3(a, b), a, b, "sub"));
    ASSERT_TRUE(Same(a * b, cvrt__muldf3(a, b), a, b, "mul"));
    ASSERT_TRUE(Same(a / b, cvrt__divdf3(a, b), a, b, "div"));
    ASSERT_TRUE(Same(-a, cvrt__negdf2(a), a, a, "neg"));
  }
}

TEST(SoftFloat, RoundingToNearestEvenAtTheEdges) {
  // 1 + 2^-24 is halfway between 1 and the next float: ties go to the even neighbour, 1.
  EXPECT_EQ(cvrt__addsf3(1.0f, 0x1p-24f), 1.0f);
  EXPECT_EQ(cvrt__addsf3(1.0f + 0x1p-23f, 0x1p-24f), 1.0f + 0x1p-22f);
  EXPECT_EQ(cvrt__addsf3(1.0f, 0x1.000002p-24f), 1.0f + 0x1p-23f);
  // Overflow to infinity and the way back down to the largest number.
  EXPECT_EQ(cvrt__mulsf3(std::numeric_limits<float>::max(), 2.0f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(cvrt__adddf3(std::numeric_limits<double>::max(), 1.0), std::numeric_limits<double>::max());
  // A subnormal result that rounds up into the smallest normal number.
  EXPECT_EQ(cvrt__mulsf3(std::numeric_limits<float>::min(), 1.0f - 0x1p-24f),
            std::numeric_limits<float>::min());
  // Signed zeros.
  EXPECT_TRUE(std::signbit(cvrt__addsf3(-0.0f, -0.0f)));
  EXPECT_FALSE(std::signbit(cvrt__addsf3(-0.0f, 0.0f)));
  EXPECT_FALSE(std::signbit(cvrt__subdf3(5.0, 5.0)));
  EXPECT_TRUE(std::signbit(cvrt__mulsf3(-0.0f, 3.0f)));
  // Invalid operations give NaN.
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(std::isnan(cvrt__subsf3(inf, inf)));
  EXPECT_TRUE(std::isnan(cvrt__mulsf3(inf, 0.0f)));
  EXPECT_TRUE(std::isnan(cvrt__divsf3(0.0f, 0.0f)));
  EXPECT_TRUE(std::isnan(
      cvrt__divdf3(std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity())));
  EXPECT_EQ(cvrt__divsf3(-1.0f, 0.0f), -inf);
}

template <typename F, typename Cmp>
void CheckComparisons(uint64_t seed, Cmp eq, Cmp ne, Cmp lt, Cmp le, Cmp gt, Cmp ge, Cmp unord) {
  using U = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;
  Operands<F, U> gen(seed);
  for (int i = 0; i < kRounds; ++i) {
    F a = gen.Next(), b = (gen.rng()() % 4 == 0) ? a : gen.Next();
    // Each routine answers so that "routine(a, b) op 0" is the C comparison.
    ASSERT_EQ(eq(a, b) == 0, a == b) << a << " " << b;
    ASSERT_EQ(ne(a, b) != 0, a != b) << a << " " << b;
    ASSERT_EQ(lt(a, b) < 0, a < b) << a << " " << b;
    ASSERT_EQ(le(a, b) <= 0, a <= b) << a << " " << b;
    ASSERT_EQ(gt(a, b) > 0, a > b) << a << " " << b;
    ASSERT_EQ(ge(a, b) >= 0, a >= b) << a << " " << b;
    ASSERT_EQ(unord(a, b) != 0, std::isnan(a) || std::isnan(b)) << a << " " << b;
  }
}

TEST(SoftFloat, ComparisonsMatchTheHost) {
  CheckComparisons<float>(3, cvrt__eqsf2, cvrt__nesf2, cvrt__ltsf2, cvrt__lesf2, cvrt__gtsf2, cvrt__gesf2,
                          cvrt__unordsf2);
  CheckComparisons<double>(4, cvrt__eqdf2, cvrt__nedf2, cvrt__ltdf2, cvrt__ledf2, cvrt__gtdf2, cvrt__gedf2,
                           cvrt__unorddf2);
}

TEST(SoftFloat, IntegerToFloatMatchesTheHost) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < kRounds; ++i) {
    uint64_t r = rng();
    int shift = static_cast<int>(rng() % 64);
    uint64_t u = r >> shift;  // every magnitude
    int64_t s = static_cast<int64_t>(u) * ((rng() & 1) ? -1 : 1);
    auto u32 = static_cast<uint32_t>(u);
    auto s32 = static_cast<int32_t>(s);
    ASSERT_TRUE(Same(static_cast<float>(s32), cvrt__floatsisf(s32), 0.f, 0.f, "floatsisf"));
    ASSERT_TRUE(Same(static_cast<float>(u32), cvrt__floatunsisf(u32), 0.f, 0.f, "floatunsisf"));
    ASSERT_TRUE(Same(static_cast<float>(s), cvrt__floatdisf(s), 0.f, 0.f, "floatdisf"));
    ASSERT_TRUE(Same(static_cast<float>(u), cvrt__floatundisf(u), 0.f, 0.f, "floatundisf"));
    ASSERT_TRUE(Same(static_cast<double>(s32), cvrt__floatsidf(s32), 0., 0., "floatsidf"));
    ASSERT_TRUE(Same(static_cast<double>(u32), cvrt__floatunsidf(u32), 0., 0., "floatunsidf"));
    ASSERT_TRUE(Same(static_cast<double>(s), cvrt__floatdidf(s), 0., 0., "floatdidf"));
    ASSERT_TRUE(Same(static_cast<double>(u), cvrt__floatundidf(u), 0., 0., "floatundidf"));
  }
  EXPECT_EQ(cvrt__floatdisf(std::numeric_limits<int64_t>::min()), -0x1p63f);
  EXPECT_EQ(cvrt__floatundidf(~0ull), 0x1p64);
}

TEST(SoftFloat, FloatToIntegerCutsTheFractionOff) {
  Operands<double, uint64_t> gen(6);
  for (int i = 0; i < kRounds; ++i) {
    double d = gen.Next();
    if (std::isnan(d)) continue;
    float f = static_cast<float>(d);
    // Only values the C conversions define are compared with the host.
    if (d > -2147483649.0 && d < 2147483648.0) {
      ASSERT_EQ(cvrt__fixdfsi(d), static_cast<int32_t>(d)) << d;
    }
    if (d > -1.0 && d < 4294967296.0) {
      ASSERT_EQ(cvrt__fixunsdfsi(d), static_cast<uint32_t>(d)) << d;
    }
    if (d >= -0x1p63 && d < 0x1p63) {
      ASSERT_EQ(cvrt__fixdfdi(d), static_cast<int64_t>(d)) << d;
    }
    if (d > -1.0 && d < 0x1p64) {
      ASSERT_EQ(cvrt__fixunsdfdi(d), static_cast<uint64_t>(d)) << d;
    }
    if (f > -2147483904.0f && f < 2147483648.0f) {
      ASSERT_EQ(cvrt__fixsfsi(f), static_cast<int32_t>(f)) << f;
    }
    if (f > -1.0f && f < 4294967296.0f) {
      ASSERT_EQ(cvrt__fixunssfsi(f), static_cast<uint32_t>(f)) << f;
    }
    if (f >= -0x1p63f && f < 0x1p63f) {
      ASSERT_EQ(cvrt__fixsfdi(f), static_cast<int64_t>(f)) << f;
    }
    if (f > -1.0f && f < 0x1p64f) {
      ASSERT_EQ(cvrt__fixunssfdi(f), static_cast<uint64_t>(f)) << f;
    }
  }
}

TEST(SoftFloat, FloatToIntegerSaturatesOutsideTheRange) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(cvrt__fixdfsi(3e9), INT32_MAX);
  EXPECT_EQ(cvrt__fixdfsi(-3e9), INT32_MIN);
  EXPECT_EQ(cvrt__fixdfsi(-2147483648.9), INT32_MIN);
  EXPECT_EQ(cvrt__fixdfsi(inf), INT32_MAX);
  EXPECT_EQ(cvrt__fixdfsi(nan), 0);
  EXPECT_EQ(cvrt__fixunsdfsi(-5.0), 0u);
  EXPECT_EQ(cvrt__fixunsdfsi(1e10), UINT32_MAX);
  EXPECT_EQ(cvrt__fixsfdi(1e30f), INT64_MAX);
  EXPECT_EQ(cvrt__fixsfdi(-1e30f), INT64_MIN);
  EXPECT_EQ(cvrt__fixunssfdi(1e30f), UINT64_MAX);
  EXPECT_EQ(cvrt__fixunsdfdi(nan), 0u);
}

TEST(SoftFloat, WideningAndNarrowingMatchTheHost) {
  Operands<double, uint64_t> dgen(7);
  Operands<float, uint32_t> fgen(8);
  for (int i = 0; i < kRounds; ++i) {
    double d = dgen.Next();
    float f = fgen.Next();
    ASSERT_TRUE(Same(static_cast<float>(d), cvrt__truncdfsf2(d), 0.f, 0.f, "truncdfsf2"));
    ASSERT_TRUE(Same(static_cast<double>(f), cvrt__extendsfdf2(f), 0., 0., "extendsfdf2"));
  }
  // Doubles far below the float range become zero or a float subnormal, rounded.
  EXPECT_EQ(cvrt__truncdfsf2(0x1p-150), 0.0f);
  EXPECT_EQ(cvrt__truncdfsf2(0x1.8p-150), 0x1p-149f);
}

TEST(SoftFloat, IntegerPowers) {
  EXPECT_EQ(cvrt__powisf2(2.0f, 10), 1024.0f);
  EXPECT_EQ(cvrt__powisf2(2.0f, -2), 0.25f);
  EXPECT_EQ(cvrt__powidf2(-3.0, 3), -27.0);
  EXPECT_EQ(cvrt__powidf2(7.5, 0), 1.0);
}

TEST(Int64Helpers, DivisionMatchesTheHost) {
  std::mt19937_64 rng(9);
  for (int i = 0; i < kRounds; ++i) {
    uint64_t a = rng() >> (rng() % 64), b = rng() >> (rng() % 64);
    if (b == 0) continue;
    uint64_t r = 0;
    ASSERT_EQ(cvrt__udivmoddi4(a, b, &r), a / b) << a << " / " << b;
    ASSERT_EQ(r, a % b);
    ASSERT_EQ(cvrt__udivdi3(a, b), a / b);
    ASSERT_EQ(cvrt__umoddi3(a, b), a % b);
    auto sa = static_cast<int64_t>(a) * ((rng() & 1) ? -1 : 1),
         sb = static_cast<int64_t>(b) * ((rng() & 1) ? -1 : 1);
    if (sa == INT64_MIN && sb == -1) continue;
    ASSERT_EQ(cvrt__divdi3(sa, sb), sa / sb) << sa << " / " << sb;
    ASSERT_EQ(cvrt__moddi3(sa, sb), sa % sb) << sa << " % " << sb;
  }
  EXPECT_EQ(cvrt__divdi3(INT64_MIN, 1), INT64_MIN);
  EXPECT_EQ(cvrt__udivdi3(~0ull, 1), ~0ull);
  EXPECT_EQ(cvrt__udivdi3(~0ull, ~0ull), 1u);
}

TEST(Int64Helpers, DivisionByZeroDoesNotTrap) {
  uint64_t r = 0;
  EXPECT_EQ(cvrt__udivmoddi4(12345, 0, &r), ~0ull);
  EXPECT_EQ(r, 12345u);
  EXPECT_EQ(cvrt__umoddi3(7, 0), 7u);
}

TEST(Int64Helpers, MultiplyShiftsAndComparisons) {
  std::mt19937_64 rng(10);
  for (int i = 0; i < kRounds; ++i) {
    auto a = static_cast<int64_t>(rng()), b = static_cast<int64_t>(rng());
    int n = static_cast<int>(rng() % 64);
    ASSERT_EQ(cvrt__muldi3(a, b), static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)));
    ASSERT_EQ(cvrt__ashldi3(a, n), static_cast<int64_t>(static_cast<uint64_t>(a) << n));
    ASSERT_EQ(cvrt__ashrdi3(a, n), a >> n);
    ASSERT_EQ(cvrt__lshrdi3(a, n), static_cast<int64_t>(static_cast<uint64_t>(a) >> n));
    ASSERT_EQ(cvrt__negdi2(a), static_cast<int64_t>(0 - static_cast<uint64_t>(a)));
    if (rng() & 1) b = a;
    ASSERT_EQ(cvrt__cmpdi2(a, b), a < b ? 0 : a > b ? 2 : 1);
    auto ua = static_cast<uint64_t>(a), ub = static_cast<uint64_t>(b);
    ASSERT_EQ(cvrt__ucmpdi2(ua, ub), ua < ub ? 0 : ua > ub ? 2 : 1);
  }
}

TEST(Int64Helpers, BitCounts) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 20000; ++i) {
    uint64_t x = rng() >> (rng() % 64);
    x <<= rng() % 64;
    auto lo = static_cast<uint32_t>(x);
    if (x) {
      ASSERT_EQ(cvrt__clzdi2(x), std::countl_zero(x));
      ASSERT_EQ(cvrt__ctzdi2(x), std::countr_zero(x));
      ASSERT_EQ(cvrt__ffsdi2(x), std::countr_zero(x) + 1);
    }
    if (lo) {
      ASSERT_EQ(cvrt__clzsi2(lo), std::countl_zero(lo));
      ASSERT_EQ(cvrt__ctzsi2(lo), std::countr_zero(lo));
      ASSERT_EQ(cvrt__ffssi2(lo), std::countr_zero(lo) + 1);
    }
    ASSERT_EQ(cvrt__popcountdi2(x), std::popcount(x));
    ASSERT_EQ(cvrt__popcountsi2(lo), std::popcount(lo));
    ASSERT_EQ(cvrt__paritydi2(x), std::popcount(x) & 1);
    ASSERT_EQ(cvrt__paritysi2(lo), std::popcount(lo) & 1);
    ASSERT_EQ(cvrt__bswapsi2(lo), __builtin_bswap32(lo));
    ASSERT_EQ(cvrt__bswapdi2(x), __builtin_bswap64(x));
  }
  EXPECT_EQ(cvrt__ffssi2(0), 0);
  EXPECT_EQ(cvrt__ffsdi2(0), 0);
  EXPECT_EQ(cvrt__clzsi2(0), 32);
  EXPECT_EQ(cvrt__ctzdi2(0), 64);
}

TEST(BlockRoutines, CopyMoveSetCompare) {
  unsigned char a[64], b[64], want[64];
  for (int off = 0; off < 4; ++off) {
    for (size_t n : {0u, 1u, 3u, 4u, 5u, 17u, 40u}) {
      for (int i = 0; i < 64; ++i) a[i] = static_cast<unsigned char>(i * 7 + 1), b[i] = 0;
      cvrt_memcpy(b + off, a + 1, n);
      std::memset(want, 0, sizeof want);
      std::memcpy(want + off, a + 1, n);
      ASSERT_EQ(std::memcmp(b, want, 64), 0);
      // Overlapping moves both ways.
      std::memcpy(want, a, 64);
      std::memmove(want + off + 3, want + off, n);
      cvrt_memmove(a + off + 3, a + off, n);
      ASSERT_EQ(std::memcmp(a, want, 64), 0);
      std::memcpy(want, a, 64);
      std::memmove(want + off, want + off + 5, n);
      cvrt_memmove(a + off, a + off + 5, n);
      ASSERT_EQ(std::memcmp(a, want, 64), 0);
      cvrt_memset(b + off, 0x1A5, n);
      for (size_t i = 0; i < n; ++i) ASSERT_EQ(b[off + i], 0xA5);
    }
  }
  EXPECT_EQ(cvrt_memcmp("abc", "abd", 3), -1);
  EXPECT_EQ(cvrt_memcmp("abd", "abc", 3), 1);
  EXPECT_EQ(cvrt_memcmp("ab\xff", "ab\x01", 3), 1);  // bytes compare unsigned
  EXPECT_EQ(cvrt_memcmp("x", "y", 0), 0);
}

}  // namespace
