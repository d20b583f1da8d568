// The float comparisons and the conversions between integers and floats run in the simulator:
// the values the format fixes (signed zeros, the sign test alone, the last mantissa byte, exact
// conversions below 2^24, the dropped byte above it with rounding on and off, truncation toward
// zero, saturation on overflow) and spreads of random operands checked against the host model,
// and against plain arithmetic where the format is exact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/runtime/Library_18.h"
#include "support/Float_routine_runner.h"
#include "support/Pic18_float_model.h"
#include "support/Runtime_harness.h"

namespace {

using b8::Routine;
using cvtest::Describe;
using cvtest::Float_case;
using cvtest::Float_of;
using cvtest::Float_outcome;
using cvtest::Pic_float;
using cvtest::Status_overflow;
using cvtest::Status_rounding;

Pic_float Bytes(int e, int h, int hh, int hhh) {
  return {static_cast<uint8_t>(e), static_cast<uint8_t>(h), static_cast<uint8_t>(hh),
          static_cast<uint8_t>(hhh)};
}

// An integer operand in the four bytes, least significant first.
Pic_float Integer_bytes(uint32_t v) {
  return Bytes(v & 255, (v >> 8) & 255, (v >> 16) & 255, v >> 24);
}

// The integer result of QB_FLOAT_SIGN_32: most significant byte first.
uint32_t Integer_result(const Pic_float& r) {
  return (uint32_t{r.e} << 24) | (uint32_t{r.h} << 16) | (uint32_t{r.hh} << 8) | r.hhh;
}

class FloatRoutines : public cvtest::Runtime_test {
 protected:
  std::vector<Float_outcome> Outcomes(const char* entry, Routine flag, const std::vector<Float_case>& cases) {
    b8::Request_routine(flag);
    std::vector<Float_outcome> out;
    std::string failure;
    EXPECT_TRUE(cvtest::Run_float_cases(entry, cases, out, failure,
                                        [this](const std::vector<std::string>& c) { return Run(c); }))
        << failure;
    out.resize(cases.size());
    return out;
  }
};

// --- Comparisons ---

struct Comparison {
  const char* entry;
  Routine flag;
  bool (*model)(Pic_float, Pic_float);
  bool (*numeric)(long double, long double);
};

const Comparison kComparisons[] = {
    {"QB_FLOAT_EQUAL_COMP", Routine::QB_FLOAT_EQUAL_COMP, cvtest::Model_equal,
     [](long double x, long double y) { return x == y; }},
    {"QB_FLOAT_GREAT_E_COMP", Routine::QB_FLOAT_GREAT_E_COMP, cvtest::Model_greater_or_equal,
     [](long double x, long double y) { return x >= y; }},
    {"QB_FLOAT_GREAT_COMP", Routine::QB_FLOAT_GREAT_COMP, cvtest::Model_greater,
     [](long double x, long double y) { return x > y; }},
};

struct Fixed_comparison {
  Pic_float a;
  Pic_float b;
  int equal, greater_or_equal, greater;  // W of each routine
  const char* what;
};

const Fixed_comparison kFixedComparisons[] = {
    {Float_of(2.5), Float_of(2.5), 1, 1, 0, "2.5 against 2.5"},
    {Float_of(1), Float_of(-1), 0, 1, 1, "the sign decides alone"},
    {Float_of(-1), Float_of(1), 0, 0, 0, "the sign decides alone"},
    {Float_of(-3), Float_of(-2), 0, 0, 0, "of two negatives the larger magnitude is smaller"},
    {Float_of(-2), Float_of(-3), 0, 1, 1, "of two negatives the smaller magnitude is greater"},
    {Bytes(130, 17, 34, 51), Bytes(130, 17, 34, 52), 0, 0, 0, "only the last byte differs"},
    {Bytes(130, 17, 34, 52), Bytes(130, 17, 34, 51), 0, 1, 1, "only the last byte differs"},
    {Bytes(130, 145, 34, 52), Bytes(130, 145, 34, 51), 0, 0, 0, "the same, both negative"},
    {Bytes(0, 0, 0, 0), Bytes(0, 128, 0, 0), 1, 1, 0, "a positive zero equals a negative one"},
    {Bytes(0, 128, 0, 0), Bytes(0, 0, 0, 0), 1, 1, 0, "a negative zero equals a positive one"},
    {Bytes(0, 128, 0, 0), Float_of(-1), 0, 1, 1, "a negative zero is above -1"},
    {Bytes(0, 128, 0, 0), Float_of(1), 0, 0, 0, "a negative zero is below 1"},
    {Float_of(-1), Bytes(0, 128, 0, 0), 0, 0, 0, "-1 is below a negative zero"},
    {Float_of(1), Bytes(0, 128, 0, 0), 0, 1, 1, "1 is above a negative zero"},
    {Bytes(0, 55, 66, 77), Bytes(0, 0, 0, 0), 1, 1, 0, "exponent 0 is zero whatever the other bytes"},
    {Float_of(0), Float_of(1), 0, 0, 0, "zero against 1"},
    {Float_of(0), Float_of(-1), 0, 1, 1, "zero against -1"},
    {Bytes(255, 127, 255, 255), Bytes(255, 0, 0, 0), 0, 1, 1, "the largest numbers"},
};

TEST_F(FloatRoutines, ComparisonsGiveOneForTrue) {
  cvtest::Case_numbers n(99);
  std::vector<Float_case> cases;
  for (const Fixed_comparison& k : kFixedComparisons) cases.push_back({k.a, k.b});
  for (int i = 0; i < 300; ++i) {
    Pic_float a = cvtest::Random_float(n, 0, 255);
    Pic_float b = cvtest::Random_float(n, 0, 255);
    switch (i % 4) {
      case 0:
        b = a;
        break;  // equal
      case 1:
        b.e = a.e;
        b.h = static_cast<uint8_t>((a.h & 0x80) | (b.h & 0x7F));
        break;  // one sign, one exponent
      case 2:
        b = a;
        b.hhh ^= static_cast<uint8_t>(1 + n.Next() % 255);
        break;  // the last byte
      default:
        break;
    }
    cases.push_back({a, b});
  }
  for (const Comparison& cmp : kComparisons) {
    std::vector<Float_outcome> out = Outcomes(cmp.entry, cmp.flag, cases);
    for (size_t i = 0; i < cases.size(); ++i) {
      const Float_case& k = cases[i];
      std::string trace = std::string(cmp.entry) + " " + Describe(k.a) + " against " + Describe(k.b);
      EXPECT_EQ(out[i].w, cmp.model(k.a, k.b) ? 1 : 0) << trace;
      EXPECT_EQ(out[i].result, k.a) << trace << ": the operand is left alone";
      // Between numbers that are not zero the byte order is the numeric order.
      if (k.a.e != 0 && k.b.e != 0) {
        EXPECT_EQ(out[i].w, cmp.numeric(Value_of(k.a), Value_of(k.b)) ? 1 : 0) << trace;
      }
    }
    for (size_t i = 0; i < std::size(kFixedComparisons); ++i) {
      const Fixed_comparison& k = kFixedComparisons[i];
      int want = &cmp == &kComparisons[0]   ? k.equal
                 : &cmp == &kComparisons[1] ? k.greater_or_equal
                                            : k.greater;
      EXPECT_EQ(out[i].w, want) << cmp.entry << ", " << k.what;
    }
  }
}

// --- Integer to float ---

struct To_float {
  const char* entry;
  Routine flag;
  // The integer each case stands for, as QB_INT32_FLOAT takes it after widening.
  uint32_t (*widen)(const Float_case&);
};

uint32_t Widen_s8(const Float_case& k) {
  return static_cast<uint32_t>(int32_t{static_cast<int8_t>(k.w_in)});
}
uint32_t Widen_u8(const Float_case& k) {
  return static_cast<uint32_t>(k.w_in & 255);
}
uint32_t Widen_s16(const Float_case& k) {
  return static_cast<uint32_t>(int32_t{static_cast<int16_t>(k.a.e | (k.a.h << 8))});
}
uint32_t Widen_u16(const Float_case& k) {
  return static_cast<uint32_t>(k.a.e | (k.a.h << 8));
}
uint32_t Widen_32(const Float_case& k) {
  return k.a.e | (uint32_t{k.a.h} << 8) | (uint32_t{k.a.hh} << 16) | (uint32_t{k.a.hhh} << 24);
}

const To_float kToFloat[] = {
    {"QB_S8_FLOAT", Routine::QB_S8_FLOAT, Widen_s8},       {"QB_U8_FLOAT", Routine::QB_U8_FLOAT, Widen_u8},
    {"QB_S16_FLOAT", Routine::QB_S16_FLOAT, Widen_s16},    {"QB_U16_FLOAT", Routine::QB_U16_FLOAT, Widen_u16},
    {"QB_INT32_FLOAT", Routine::QB_INT32_FLOAT, Widen_32},
};

class IntegerToFloat : public FloatRoutines, public ::testing::WithParamInterface<To_float> {};

TEST_P(IntegerToFloat, ExactBelowTwoToTheTwentyFourth) {
  const To_float& conv = GetParam();
  cvtest::Case_numbers n(conv.entry[3] * 31u + conv.entry[5]);
  std::vector<Float_case> cases;
  const uint32_t edges[] = {0,
                            1,
                            2,
                            100,
                            127,
                            128,
                            200,
                            255,
                            256,
                            32767,
                            32768,
                            40000,
                            65535,
                            65536,
                            16777215,
                            16777216,
                            16777217,
                            16777216 + 128,
                            16777216 + 384,
                            0x7FFFFF80,
                            0x7FFFFFFF,
                            0x80000000,
                            0x80000001,
                            0xFFFFFF80,
                            0xFFFF8000,
                            0xFFFFFFFF};
  auto add = [&](uint32_t v) {
    for (int rounding = 0; rounding < 2; ++rounding) {
      // The bytes above the operand's own hold rubbish that the routine must not read.
      uint32_t junk = n.Next();
      Float_case k;
      k.status_in = rounding ? Status_rounding : 0;
      if (conv.widen == Widen_s8 || conv.widen == Widen_u8) {
        k.w_in = static_cast<int>(v & 255);
        k.a = Integer_bytes(junk);
      } else if (conv.widen == Widen_s16 || conv.widen == Widen_u16) {
        k.a = Integer_bytes((v & 0xFFFF) | (junk & 0xFFFF0000u));
      } else {
        k.a = Integer_bytes(v);
      }
      cases.push_back(k);
    }
  };
  for (uint32_t v : edges) add(v);
  for (int i = 0; i < 150; ++i) add(n.Next() >> (n.Next() % 32));
  std::vector<Float_outcome> out = Outcomes(conv.entry, conv.flag, cases);
  for (size_t i = 0; i < cases.size(); ++i) {
    const uint32_t v = conv.widen(cases[i]);
    const bool rounding = (cases[i].status_in & Status_rounding) != 0;
    const Pic_float want = cvtest::Model_int32_to_float(v, rounding);
    std::string trace = std::string(conv.entry) + " of " + std::to_string(static_cast<int32_t>(v)) +
                        (rounding ? ", rounding" : "") + ": " + Describe(out[i].result);
    EXPECT_EQ(out[i].result, want) << trace << ", model " << Describe(want);
    EXPECT_EQ(out[i].w, want.hhh) << trace;
    EXPECT_EQ(out[i].status, cases[i].status_in) << trace << ": no status bit";
    const long double exact = static_cast<int32_t>(v);
    if (std::fabs(exact) < 16777216.0L) {
      EXPECT_EQ(Value_of(out[i].result), exact) << trace;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Routines, IntegerToFloat, ::testing::ValuesIn(kToFloat),
                         [](const ::testing::TestParamInfo<To_float>& i) {
                           return std::string(i.param.entry);
                         });

struct Fixed_to_float {
  uint32_t v;
  bool rounding;
  Pic_float want;
};

TEST_F(FloatRoutines, IntegerToFloatValuesTheFormatFixes) {
  const Fixed_to_float fixed[] = {
      {0, true, Bytes(0, 0, 0, 0)},
      {1, true, Bytes(127, 0, 0, 0)},
      {0xFFFFFFFF, true, Bytes(127, 128, 0, 0)},
      {100, true, Bytes(133, 72, 0, 0)},
      {static_cast<uint32_t>(-32768), true, Bytes(142, 128, 0, 0)},
      {65535, true, Bytes(142, 127, 255, 0)},
      {16777215, true, Bytes(150, 127, 255, 255)},
      {16777217, true, Bytes(151, 0, 0, 0)},
      {0x7FFFFFFF, true, Bytes(158, 0, 0, 0)},
      {0x7FFFFFFF, false, Float_of(2147483648.0 - 256)},
      {16777216 + 128, true, Float_of(16777216.0 + 256)},
      {16777216 + 128, false, Float_of(16777216.0)},
      {0x80000000, true, Bytes(158, 128, 0, 0)},
      {3000000000u, false, Float_of(3000000000.0 - 4294967296.0)},  // a dword of 2^31 or more is negative
  };
  std::vector<Float_case> cases;
  for (const Fixed_to_float& k : fixed)
    cases.push_back({Integer_bytes(k.v), {}, k.rounding ? Status_rounding : uint8_t{0}});
  std::vector<Float_outcome> out = Outcomes("QB_INT32_FLOAT", Routine::QB_INT32_FLOAT, cases);
  for (size_t i = 0; i < std::size(fixed); ++i) {
    EXPECT_EQ(out[i].result, fixed[i].want)
        << static_cast<int32_t>(fixed[i].v) << ": " << Describe(out[i].result);
  }
}

TEST_F(FloatRoutines, ByteAndWordRoutinesWidenTheirOperand) {
  std::vector<Float_case> cases = {
      {Integer_bytes(0xDEADBEEF), {}, 0, 200},  // W = 200 for the byte routines
      {Integer_bytes(0xDEAD0000 | 40000), {}, 0, -1},
  };
  std::vector<Float_outcome> s8 = Outcomes("QB_S8_FLOAT", Routine::QB_S8_FLOAT, {cases[0]});
  std::vector<Float_outcome> u8 = Outcomes("QB_U8_FLOAT", Routine::QB_U8_FLOAT, {cases[0]});
  std::vector<Float_outcome> s16 = Outcomes("QB_S16_FLOAT", Routine::QB_S16_FLOAT, {cases[1]});
  std::vector<Float_outcome> u16 = Outcomes("QB_U16_FLOAT", Routine::QB_U16_FLOAT, {cases[1]});
  EXPECT_EQ(s8[0].result, Float_of(-56));
  EXPECT_EQ(u8[0].result, Float_of(200));
  EXPECT_EQ(s16[0].result, Float_of(-25536));
  EXPECT_EQ(u16[0].result, Float_of(40000));
}

// --- Float to integer ---

TEST_F(FloatRoutines, FloatToIntegerTruncatesAndSaturates) {
  struct Fixed {
    Pic_float f;
    uint32_t want;
    bool overflow;
  };
  const Fixed fixed[] = {
      {cvtest::Float_near(0.99), 0, false},
      {Float_of(-0.5), 0, false},
      {Float_of(1.5), 1, false},
      {Float_of(2.5), 2, false},
      {Float_of(-1.5), 0xFFFFFFFF, false},
      {cvtest::Float_near(100.7), 100, false},
      {cvtest::Float_near(-100.7), static_cast<uint32_t>(-100), false},
      {Float_of(2147483648.0 - 128), 0x7FFFFF80, false},
      {Float_of(2147483648.0), 0x7FFFFFFF, true},
      {Float_of(-2147483648.0), 0x7FFFFFFF, true},
      {cvtest::Float_near(3.0e9), 0x7FFFFFFF, true},
      {cvtest::Float_near(1e10), 0x7FFFFFFF, true},
      {cvtest::Float_near(-1e10), 0x7FFFFFFF, true},
      {Bytes(0, 0, 0, 0), 0, false},
      {Bytes(0, 128, 0, 0), 0, false},
      {Bytes(255, 0, 0, 0), 0x7FFFFFFF, true},
  };
  cvtest::Case_numbers n(32);
  std::vector<Float_case> cases;
  for (const Fixed& k : fixed) cases.push_back({k.f, {}, 0});
  for (int i = 0; i < 300; ++i) {
    cases.push_back({cvtest::Random_float(n, 100, 170), {}, static_cast<uint8_t>(n.Next() & 0x4C)});
  }
  std::vector<Float_outcome> out = Outcomes("QB_FLOAT_SIGN_32", Routine::QB_FLOAT_SIGN_32, cases);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Float_case& k = cases[i];
    const uint32_t got = Integer_result(out[i].result);
    cvtest::Integer_result want = cvtest::Model_float_to_int32(k.a);
    std::string trace = Describe(k.a) + " gives " + std::to_string(static_cast<int32_t>(got));
    EXPECT_EQ(got, want.value) << trace;
    EXPECT_EQ(out[i].w, got & 255) << trace << ": W";
    EXPECT_EQ(out[i].status, k.status_in | want.status) << trace;
    const long double v = Value_of(k.a);
    if (std::fabs(v) < 2147483648.0L) {
      EXPECT_EQ(static_cast<int32_t>(got), static_cast<int32_t>(std::trunc(v))) << trace;
    }
    if (i < std::size(fixed)) {
      EXPECT_EQ(got, fixed[i].want) << trace;
      EXPECT_EQ((out[i].status & Status_overflow) != 0, fixed[i].overflow) << trace;
    }
  }
}

}  // namespace
