// The float addition, subtraction, multiplication and division routines run in the simulator:
// a table of cases whose results the format fixes byte by byte (signed zeros, saturation,
// overflow, underflow and division by zero, rounding on and off), and spreads of random operands
// checked byte for byte against the host model of the format. The model itself is checked
// against exact arithmetic first, where the two must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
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
using cvtest::Float_result;
using cvtest::Pic_float;
using cvtest::Status_divide_by_zero;
using cvtest::Status_overflow;
using cvtest::Status_rounding;
using cvtest::Status_underflow;

using Model = std::function<Float_result(Pic_float, Pic_float, bool)>;

struct Operation {
  const char* name;
  const char* entry;
  Routine flag;
  Model model;
  char symbol;
};

const Operation kAdd{"Addition", "QB_FLOAT_ADDITION", Routine::QB_FLOAT_ADDITION, cvtest::Model_add, '+'};
const Operation kSub{"Subtraction", "QB_FLOAT_SUBTRACTION", Routine::QB_FLOAT_SUBTRACTION,
                     cvtest::Model_subtract, '-'};
const Operation kMul{"Multiplication", "QB_FLOAT_MULTIPLY", Routine::QB_FLOAT_MULTIPLY,
                     cvtest::Model_multiply, '*'};
const Operation kDiv{"Division", "QB_FLOAT_DIVIDE", Routine::QB_FLOAT_DIVIDE, cvtest::Model_divide, '/'};

Pic_float Bytes(int e, int h, int hh, int hhh) {
  return {static_cast<uint8_t>(e), static_cast<uint8_t>(h), static_cast<uint8_t>(hh),
          static_cast<uint8_t>(hhh)};
}

// --- The model against exact arithmetic ---

// The exact value rounded to 24 bits, a half away from zero, or cut toward zero.
long double Round24(long double x, bool rounding) {
  if (x == 0) return x;
  int ex = 0;
  long double m = std::frexp(std::fabs(x), &ex);
  long double scaled = std::ldexp(m, 24);
  long double kept = rounding ? std::floor(scaled + 0.5L) : std::floor(scaled);
  long double r = std::ldexp(kept, ex - 24);
  return x < 0 ? -r : r;
}

// Inside the ordinary range: no saturation and no zero from a tiny exponent.
bool Ordinary(long double x) {
  return x != 0 && std::fabs(x) < std::ldexp(1.0L, 127) && std::fabs(x) >= std::ldexp(1.0L, -120);
}

TEST(FloatModel, BytesOfKnownNumbers) {
  EXPECT_EQ(Float_of(1.5), Bytes(127, 64, 0, 0));
  EXPECT_EQ(Float_of(100), Bytes(133, 72, 0, 0));
  EXPECT_EQ(Float_of(-1), Bytes(127, 128, 0, 0));
  EXPECT_EQ(Float_of(0), Bytes(0, 0, 0, 0));
  EXPECT_EQ(Value_of(Bytes(255, 0, 0, 0)), std::ldexp(1.0L, 128));
  EXPECT_EQ(Value_of(Bytes(1, 0, 0, 0)), std::ldexp(1.0L, -126));
  EXPECT_THROW(Float_of(0.1), std::invalid_argument);
}

TEST(FloatModel, AgreesWithExactArithmeticWhereItMust) {
  cvtest::Case_numbers n(2024);
  int sums = 0, products = 0, quotients = 0;  // the cases compared, so that none is left empty
  for (int i = 0; i < 20000; ++i) {
    Pic_float a = cvtest::Random_float(n, 40, 200);
    Pic_float b = cvtest::Random_float(n, a.e - 30 < 1 ? 1 : a.e - 30, a.e + 30 > 255 ? 255 : a.e + 30);
    bool rounding = i % 2 == 0;
    long double x = Value_of(a), y = Value_of(b);
    int d = std::abs(a.e - b.e);
    bool same_sign = (a.h ^ b.h) < 0x80;
    // Equal signs always, opposite signs while no bit of the smaller operand falls below the
    // guard byte: the sum is the exact sum rounded.
    if ((same_sign || d <= 8) && Ordinary(x + y)) {
      EXPECT_EQ(Value_of(cvtest::Model_add(a, b, rounding).value), Round24(x + y, rounding))
          << Describe(a) << " + " << Describe(b);
      ++sums;
    }
    if (Ordinary(x * y)) {
      EXPECT_EQ(Value_of(cvtest::Model_multiply(a, b, rounding).value), Round24(x * y, rounding))
          << Describe(a) << " * " << Describe(b);
      ++products;
    }
    if (Ordinary(x / y)) {
      EXPECT_EQ(Value_of(cvtest::Model_divide(a, b, rounding).value), Round24(x / y, rounding))
          << Describe(a) << " / " << Describe(b);
      ++quotients;
    }
  }
  EXPECT_GT(sums, 5000);
  EXPECT_GT(products, 5000);
  EXPECT_GT(quotients, 5000);
}

// --- In the simulator ---

class FloatArithmetic : public cvtest::Runtime_test {
 protected:
  std::vector<Float_outcome> Outcomes(const Operation& op, const std::vector<Float_case>& cases) {
    b8::Request_routine(op.flag);
    std::vector<Float_outcome> out;
    std::string failure;
    bool ok = cvtest::Run_float_cases(op.entry, cases, out, failure,
                                      [this](const std::vector<std::string>& c) { return Run(c); });
    EXPECT_TRUE(ok) << failure;
    out.resize(cases.size());
    return out;
  }
};

struct Fixed_case {
  const Operation* op;
  Pic_float a;
  Pic_float b;
  bool rounding;
  Pic_float want;
  uint8_t status;  // the bits the routine sets
  const char* what;
};

std::vector<Fixed_case> Fixed_cases() {
  const Pic_float sat = Bytes(255, 0, 0, 0), largest = Bytes(255, 127, 255, 255);
  const Pic_float tiny = Float_of(std::ldexp(1.0, -126));
  const Pic_float third = Bytes(125, 42, 170, 171);
  return {
      {&kAdd, Float_of(1.5), Float_of(2.25), true, Bytes(128, 112, 0, 0), 0, "1.5 + 2.25"},
      {&kSub, Float_of(1.5), Float_of(2.25), true, Bytes(126, 192, 0, 0), 0, "1.5 - 2.25"},
      {&kSub, Float_of(2), Float_of(3), true, Bytes(127, 128, 0, 0), 0, "equal exponents, the sign flipped"},
      {&kSub, Float_of(100), Float_of(100), true, Bytes(0, 0, 0, 0), 0, "100 - 100"},
      {&kAdd, Float_of(100), Float_of(-100), true, Bytes(0, 0, 0, 0), 0, "100 + -100"},
      {&kAdd, Float_of(-100), Float_of(100), true, Bytes(0, 128, 0, 0), 0, "-100 + 100: a negative zero"},
      {&kSub, Bytes(8, 0, 1, 0), Bytes(8, 0, 0, 0), true, Bytes(0, 0, 0, 0), 0, "normalised to exponent 0"},
      {&kSub, Bytes(16, 0, 0, 1), Bytes(16, 0, 0, 0), true, Bytes(0, 0, 0, 0), 0,
       "two bytes down to exponent 0"},
      {&kAdd, Float_of(0), Float_of(5), true, Float_of(5), 0, "0 + 5"},
      {&kAdd, Float_of(5), Float_of(0), true, Float_of(5), 0, "5 + 0"},
      {&kSub, Float_of(0), Float_of(-5), true, Float_of(5), 0, "0 - -5"},
      {&kAdd, Bytes(0, 99, 88, 77), Float_of(5), false, Float_of(5), 0,
       "exponent 0 is zero whatever follows"},
      {&kAdd, Float_of(1), Float_of(std::ldexp(1.0, -24)), true, Bytes(127, 0, 0, 1), 0, "a half rounds up"},
      {&kAdd, Float_of(1), Float_of(std::ldexp(1.0, -24)), false, Bytes(127, 0, 0, 0), 0, "cut off"},
      {&kAdd, Float_of(1), Float_of(std::ldexp(1.0, -25)), true, Bytes(127, 0, 0, 0), 0, "below a half"},
      {&kSub, Float_of(1), Float_of(std::ldexp(1.0, -24)), true, Bytes(126, 127, 255, 255), 0, "1 - 2^-24"},
      {&kSub, Float_of(1), Float_of(std::ldexp(1.0, -26)), true, Bytes(127, 0, 0, 0), 0,
       "exponents 26 apart"},
      {&kAdd, sat, sat, true, sat, Status_overflow, "saturated + saturated"},
      {&kAdd, largest, Float_of(std::ldexp(1.0, 104)), true, sat, Status_overflow, "rounding overflows"},
      {&kAdd, Bytes(255, 128, 0, 0), Bytes(255, 128, 0, 0), true, Bytes(255, 128, 0, 0), Status_overflow,
       "negative overflow keeps the sign"},
      {&kMul, Float_of(1.5), Float_of(2.25), true, Bytes(128, 88, 0, 0), 0, "1.5 * 2.25"},
      {&kMul, Float_of(3), Float_of(-1), true, Bytes(128, 192, 0, 0), 0, "3 * -1"},
      {&kDiv, Float_of(1), Float_of(3), true, Bytes(125, 42, 170, 171), 0, "1 / 3 rounded"},
      {&kDiv, Float_of(1), Float_of(3), false, Bytes(125, 42, 170, 170), 0, "1 / 3 cut"},
      {&kDiv, Float_of(2), Float_of(3), true, Bytes(126, 42, 170, 171), 0, "2 / 3"},
      {&kMul, third, Float_of(3), true, Float_of(1), 0, "the rounded third times 3"},
      {&kMul, Float_of(0), Float_of(-5), true, Bytes(0, 128, 0, 0), 0, "0 * -5"},
      {&kDiv, Float_of(0), Float_of(-5), true, Bytes(0, 128, 0, 0), 0, "0 / -5"},
      {&kMul, Float_of(0), Float_of(0), true, Bytes(0, 0, 0, 0), 0, "0 * 0"},
      {&kDiv, Float_of(5), Float_of(0), true, sat, Status_divide_by_zero, "5 / 0"},
      {&kDiv, Float_of(-5), Float_of(0), true, Bytes(255, 128, 0, 0), Status_divide_by_zero, "-5 / 0"},
      {&kDiv, Float_of(0), Float_of(0), true, sat, Status_divide_by_zero, "0 / 0"},
      {&kMul, tiny, tiny, true, Bytes(0, 0, 0, 0), Status_underflow, "2^-126 * 2^-126"},
      {&kMul, tiny, Float_of(1), true, Bytes(1, 0, 0, 0), 0, "2^-126 * 1"},
      {&kMul, tiny, Float_of(0.5), true, Bytes(0, 0, 0, 0), 0, "2^-126 * 0.5: exponent 0, no flag"},
      {&kMul, sat, Float_of(2), true, sat, Status_overflow, "2^128 * 2"},
      {&kMul, Float_of(std::ldexp(1.0, 127)), Float_of(2), true, sat, Status_overflow, "2^127 * 2"},
      {&kDiv, Float_of(std::ldexp(1.0, 127)), Float_of(0.5), true, sat, 0, "2^127 / 0.5"},
      {&kDiv, sat, Float_of(0.5), true, sat, Status_overflow, "2^128 / 0.5"},
      {&kDiv, tiny, Float_of(2), true, Bytes(0, 0, 0, 0), 0, "2^-126 / 2: exponent 0, no flag"},
      {&kDiv, tiny, Float_of(4), true, Bytes(0, 0, 0, 0), Status_underflow, "2^-126 / 4"},
      {&kMul, Bytes(127, 0, 0, 1), Bytes(127, 127, 255, 254), true, Float_of(2), 0,
       "the rounding carries into the exponent"},
      {&kMul, Bytes(127, 0, 0, 1), Bytes(127, 127, 255, 254), false, Bytes(127, 127, 255, 255), 0, "cut off"},
  };
}

TEST_F(FloatArithmetic, ResultsTheFormatFixes) {
  const std::vector<Fixed_case> cases = Fixed_cases();
  for (const Operation* op : {&kAdd, &kSub, &kMul, &kDiv}) {
    std::vector<Float_case> run;
    std::vector<const Fixed_case*> which;
    for (const Fixed_case& k : cases) {
      if (k.op != op) continue;
      // Status bits already set stay set; the routines only add theirs.
      run.push_back({k.a, k.b, static_cast<uint8_t>((k.rounding ? Status_rounding : 0) | 0x01)});
      which.push_back(&k);
    }
    std::vector<Float_outcome> out = Outcomes(*op, run);
    for (size_t i = 0; i < which.size(); ++i) {
      const Fixed_case& k = *which[i];
      EXPECT_EQ(out[i].result, k.want)
          << k.what << ": " << Describe(out[i].result) << " for " << Describe(k.want);
      EXPECT_EQ(out[i].status, (k.rounding ? Status_rounding : 0) | 0x01 | k.status) << k.what;
      EXPECT_EQ(out[i].w, out[i].result.hhh) << k.what << ": W";
      // The host model gives the same.
      Float_result m = k.op->model(k.a, k.b, k.rounding);
      EXPECT_EQ(m.value, k.want) << "model, " << k.what;
      EXPECT_EQ(m.status, k.status) << "model, " << k.what;
    }
  }
}

// Random operands, shaped for each operation's paths.
std::vector<Float_case> Spread(const Operation& op, uint32_t seed, int count) {
  cvtest::Case_numbers n(seed);
  std::vector<Float_case> cases;
  for (int i = 0; i < count; ++i) {
    Pic_float a, b;
    if (op.symbol == '+' || op.symbol == '-') {
      a = cvtest::Random_float(n, 1, 255);
      int lo = std::max(0, a.e - 28), hi = std::min(255, a.e + 28);
      b = cvtest::Random_float(n, lo, hi);
      switch (i % 5) {
        case 0:  // nearly equal magnitudes: long normalisation
          b = a;
          b.hhh = static_cast<uint8_t>(b.hhh ^ (n.Next() & 0x0F));
          if (n.Next() & 1) b.hh = static_cast<uint8_t>(b.hh ^ (n.Next() & 0xFF));
          break;
        case 1:  // near the top: carries and overflow
          a.e = static_cast<uint8_t>(250 + n.Next() % 6);
          b.e = static_cast<uint8_t>(a.e - n.Next() % 3);
          break;
        case 2:  // near the bottom: normalised down to zero
          a.e = static_cast<uint8_t>(1 + n.Next() % 20);
          b.e = a.e;
          break;
        default:
          break;
      }
    } else {
      a = cvtest::Random_float(n, 1, 255);
      b = cvtest::Random_float(n, 0, 255);
      switch (i % 6) {
        case 0:  // exponents whose sum or difference lies at the edges of the range
          b.e = static_cast<uint8_t>(op.symbol == '*' ? std::clamp(126 - a.e + int(n.Next() % 5) - 2, 1, 255)
                                                      : std::clamp(a.e + 127 - int(n.Next() % 5), 1, 255));
          break;
        case 1:
          b.e = static_cast<uint8_t>(op.symbol == '*' ? std::clamp(381 - a.e + int(n.Next() % 5) - 2, 1, 255)
                                                      : std::clamp(a.e - 128 + int(n.Next() % 5), 1, 255));
          break;
        case 2:  // mantissas of all ones: the rounding carries out
          a.h |= 0x7F;
          a.hh = a.hhh = 255;
          b.h &= 0x80;
          b.hh = b.hhh = 0;
          b.hhh = static_cast<uint8_t>(n.Next() % 3);
          break;
        default:
          break;
      }
    }
    uint8_t status = static_cast<uint8_t>((n.Next() & 1 ? Status_rounding : 0) | (n.Next() & 0x0E));
    cases.push_back({a, b, status});
  }
  return cases;
}

class FloatSpread : public FloatArithmetic, public ::testing::WithParamInterface<const Operation*> {};

TEST_P(FloatSpread, AgreesWithTheModel) {
  const Operation& op = *GetParam();
  std::vector<Float_case> cases = Spread(op, 77 + static_cast<uint32_t>(op.symbol), 1200);
  std::vector<Float_outcome> out = Outcomes(op, cases);
  int failures = 0;
  for (size_t i = 0; i < cases.size() && failures < 20; ++i) {
    const Float_case& k = cases[i];
    Float_result m = op.model(k.a, k.b, (k.status_in & Status_rounding) != 0);
    bool same =
        out[i].result == m.value && out[i].status == (k.status_in | m.status) && out[i].w == m.value.hhh;
    EXPECT_TRUE(same) << Describe(k.a) << " " << op.symbol << " " << Describe(k.b) << " (status in "
                      << int(k.status_in) << "): " << Describe(out[i].result) << " status "
                      << int(out[i].status) << " W " << int(out[i].w) << "; model " << Describe(m.value)
                      << " status " << int(k.status_in | m.status);
    failures += !same;
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, FloatSpread, ::testing::Values(&kAdd, &kSub, &kMul, &kDiv),
                         [](const ::testing::TestParamInfo<const Operation*>& i) { return i.param->name; });

}  // namespace
