#include "platform/DelphiText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "support/TestPaths.h"

namespace {

using namespace plat;

constexpr long double kNan = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

struct FloatCase {
  long double value;
  const char* want;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
  *os << c.want;
}

// ---- FloatToStr ------------------------------------------------------------------------------

class FloatToStrTable : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatToStrTable, GeneralFifteenDigits) {
  EXPECT_EQ(FloatToStr(GetParam().value), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatToStrTable,
    ::testing::Values(
        FloatCase{0.1L, "0.1"}, FloatCase{1.0L / 3, "0.333333333333333"},
        FloatCase{2.0L / 3, "0.666666666666667"}, FloatCase{1e15L, "1E15"},
        FloatCase{123456789012345.0L, "123456789012345"}, FloatCase{1e14L, "100000000000000"},
        FloatCase{1e-5L, "1E-5"}, FloatCase{0.0001L, "0.0001"}, FloatCase{0.00012345L, "0.00012345"},
        FloatCase{-2.5L, "-2.5"}, FloatCase{100, "100"}, FloatCase{0, "0"}, FloatCase{-0.0L, "0"},
        FloatCase{0.5L, "0.5"}, FloatCase{123.456L, "123.456"}, FloatCase{1.5e20L, "1.5E20"},
        FloatCase{-1e-10L, "-1E-10"}, FloatCase{1.23456789e-5L, "1.23456789E-5"},
        FloatCase{1234567890123456.0L, "1.23456789012346E15"},
        FloatCase{999999999999999.5L, "1E15"},                  // rounds up into the exponent form
        FloatCase{static_cast<long double>(0.1 + 0.2), "0.3"},  // a double's noise is below 15 digits
        FloatCase{static_cast<long double>(0.1), "0.1"},
        FloatCase{3.14159265358979323846L, "3.14159265358979"}, FloatCase{1e300L * 1e300L, "1E600"},
        FloatCase{LDBL_MIN, "3.36210314311209E-4932"}, FloatCase{LDBL_MAX, "1.18973149535723E4932"},
        FloatCase{kNan, "NAN"}, FloatCase{kInf, "INF"}, FloatCase{-kInf, "-INF"}));

struct GeneralCase {
  long double value;
  int precision;
  const char* want;
};

void PrintTo(const GeneralCase& c, std::ostream* os) {
  *os << c.want;
}

class FloatToStrGeneralTable : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(FloatToStrGeneralTable, Precision) {
  EXPECT_EQ(FloatToStrGeneral(GetParam().value, GetParam().precision), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Table, FloatToStrGeneralTable,
                         ::testing::Values(GeneralCase{1234.5678L, 4, "1235"},
                                           GeneralCase{1234.5678L, 3, "1.23E3"},
                                           GeneralCase{0.000123456L, 2, "0.00012"}, GeneralCase{2.5L, 1, "3"},
                                           GeneralCase{-2.5L, 1, "-3"}, GeneralCase{0.125L, 2, "0.13"},
                                           GeneralCase{1, 0, "1"},
                                           GeneralCase{1.0L / 3, 18, "0.333333333333333333"},
                                           GeneralCase{1.0L / 3, 40, "0.333333333333333333"},
                                           GeneralCase{9.96L, 2, "10"}, GeneralCase{99.6L, 2, "1E2"}));

// ---- FloatToStrFixed -------------------------------------------------------------------------

class FloatToStrFixedTable : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(FloatToStrFixedTable, Decimals) {
  EXPECT_EQ(FloatToStrFixed(GetParam().value, GetParam().precision), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatToStrFixedTable,
    ::testing::Values(
        GeneralCase{3.90625L, 2, "3.91"},  // an exact tie: half away from zero
        GeneralCase{0.125L, 2, "0.13"}, GeneralCase{0.375L, 2, "0.38"}, GeneralCase{1.0625L, 3, "1.063"},
        GeneralCase{2.5L, 0, "3"}, GeneralCase{-2.5L, 0, "-3"}, GeneralCase{0.5L, 0, "1"},
        GeneralCase{0.4L, 0, "0"}, GeneralCase{0.999L, 2, "1.00"}, GeneralCase{-0.001L, 2, "0.00"},
        GeneralCase{0, 2, "0.00"}, GeneralCase{123, 3, "123.000"}, GeneralCase{-7.25L, 1, "-7.3"},
        // The digits of the value decide: a double 1.005 lies below the tie.
        GeneralCase{static_cast<long double>(1.005), 2, "1.00"}, GeneralCase{1.005L, 2, "1.01"},
        GeneralCase{1e20L, 2, "1E20"}, GeneralCase{123456789012345678.0L, 0, "123456789012345678"},
        GeneralCase{1.5L, -3, "2"}, GeneralCase{kNan, 2, "NAN"}, GeneralCase{-kInf, 2, "-INF"}));

// ---- FormatFloat -----------------------------------------------------------------------------

struct PatternCase {
  const char* pattern;
  long double value;
  const char* want;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << c.pattern << " -> " << c.want;
}

class FormatFloatTable : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FormatFloatTable, Pattern) {
  EXPECT_EQ(FormatFloat(GetParam().pattern, GetParam().value), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloatTable,
    ::testing::Values(
        PatternCase{"0.00", 3.90625L, "3.91"}, PatternCase{"0.00", -0.5L, "-0.50"},
        PatternCase{"0.00", 0, "0.00"}, PatternCase{"#,##0.00", 1234567.891L, "1,234,567.89"},
        PatternCase{"#,##0.00", -1234.5L, "-1,234.50"}, PatternCase{"#,##0.00", 0.5L, "0.50"},
        PatternCase{"#,##0", 999.5L, "1,000"}, PatternCase{"#,##0.00", 1e15L, "1,000,000,000,000,000.00"},
        PatternCase{"00", 5, "05"}, PatternCase{"00", 123, "123"}, PatternCase{"00", 5.5L, "06"},
        PatternCase{"00", 4.5L, "05"}, PatternCase{"0", -0.4L, "0"},  // shown as zero: no minus
        PatternCase{"0", 1e20L, "100000000000000000000"}, PatternCase{"#.##", 0, ""}, PatternCase{"#", 0, ""},
        PatternCase{"#.##", 0.5L, ".5"}, PatternCase{"#.##", 1, "1"}, PatternCase{"0.##", 1.5L, "1.5"},
        PatternCase{"0.0#", 1, "1.0"}, PatternCase{"0.000", 1.0625L, "1.063"},
        PatternCase{"0.###E+00", 1234.5L, "1.235E+03"}, PatternCase{"0.###E+00", 0.000123L, "1.23E-04"},
        PatternCase{"0.###E+00", 1, "1E+00"}, PatternCase{"0.00E+00", 0, "0.00E+00"},
        PatternCase{"0.00E-00", 12345, "1.23E04"}, PatternCase{"0.00E-0", 0.00012345L, "1.23E-4"},
        PatternCase{"0.0e+000", 1e100L, "1.0e+100"}, PatternCase{"00.0E+0", 1234, "12.3E+2"},
        PatternCase{"0.00E+00", -98765, "-9.88E+04"}, PatternCase{"0.00;(0.00)", -5.25L, "(5.25)"},
        PatternCase{"0.00;(0.00)", 5.25L, "5.25"}, PatternCase{"0.00;(0.00);'zero'", 0, "zero"},
        PatternCase{"0.00;(0.00);'zero'", -0.001L, "zero"}, PatternCase{"0.00;(0.00)", -0.001L, "0.00"},
        PatternCase{"0.00;;'nil'", -2, "-2.00"}, PatternCase{"'Value: '0.0' V'", 3.14159L, "Value: 3.1 V"},
        PatternCase{"\"x;y\"0", 5, "x;y5"}, PatternCase{"$#,##0.00", -1234.5L, "-$1,234.50"},
        PatternCase{"0.00%", 12.375L, "12.38%"}, PatternCase{"0 'kg", 7, "7 kg"},  // unterminated quote
        PatternCase{"", 0.1L, "0.1"}, PatternCase{";x", 2.5L, "2.5"}, PatternCase{"0.00", kNan, "NAN"},
        PatternCase{"0.00", -kInf, "-INF"}, PatternCase{"abc", 5, "abc"}));

// ---- StrToFloat ------------------------------------------------------------------------------

TEST(StrToFloat, AcceptedForms) {
  struct {
    const char* text;
    long double want;
  } cases[] = {
      {"2.5", 2.5L},
      {" -1.25e3 ", -1250},
      {"+.5", 0.5L},
      {"5.", 5},
      {"1E-5", 1e-5L},
      {"0", 0},
      {"0.1", 0.1L},
      {"123456789012345678", 123456789012345678.0L},
      {"1e-99999", 0},
      {"\t7\r\n", 7},
      {"1.7976931348623157e308", 1.7976931348623157e308L},
      {"1e4000", 1e4000L},
  };
  for (const auto& c : cases) {
    auto v = StrToFloat(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.want) << c.text;
  }
  auto negZero = StrToFloat("-0");
  ASSERT_TRUE(negZero);
  EXPECT_TRUE(std::signbit(*negZero));
}

TEST(StrToFloat, RejectedForms) {
  for (const char* text : {"",    " ",   ".",    "1,5",     "1.2.3", "1e",  "1e+", "e5",   "abc", "inf",
                           "nan", "INF", "0x10", "1e99999", "--1",   "+-1", "1 2", "1.5x", "$10", "١"}) {
    EXPECT_FALSE(StrToFloat(text).has_value()) << '"' << text << '"';
  }
}

TEST(StrToFloat, ReadsWhatFloatToStrWrites) {
  for (long double v : {0.1L, -2.5L, 1e15L, 1e-5L, 123456789012345.0L, 1.0L / 3, 1.5e20L}) {
    auto back = StrToFloat(FloatToStr(v));
    ASSERT_TRUE(back) << FloatToStr(v);
    EXPECT_EQ(FloatToStr(*back), FloatToStr(v));
  }
}

// ---- rounding --------------------------------------------------------------------------------

TEST(Rounding, HalfToEven) {
  struct {
    long double v;
    int64_t want;
  } cases[] = {
      {2.5L, 2},
      {3.5L, 4},
      {-2.5L, -2},
      {-3.5L, -4},
      {0.5L, 0},
      {1.5L, 2},
      {-0.5L, 0},
      {2.4999L, 2},
      {2.5000001L, 3},
      {-2.6L, -3},
      {7, 7},
      {1e18L + 0.5L, 1000000000000000000LL},
      {-9.2e18L, -9200000000000000000LL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.v), c.want) << static_cast<double>(c.v);
    EXPECT_EQ(RoundHalfEven(c.v), static_cast<long double>(c.want)) << static_cast<double>(c.v);
  }
  EXPECT_EQ(RoundHalfEven(1e30L), 1e30L);
  EXPECT_TRUE(std::isnan(RoundHalfEven(kNan)));
  EXPECT_EQ(RoundHalfEven(-kInf), -kInf);
}

TEST(Rounding, OutOfRangeGivesTheIndefiniteInteger) {
  for (long double v : {kNan, kInf, -kInf, 1e19L, -1e19L, 9223372036854775808.0L}) {
    EXPECT_EQ(Round(v), INT64_MIN) << static_cast<double>(v);
    EXPECT_EQ(Trunc(v), INT64_MIN) << static_cast<double>(v);
  }
  EXPECT_EQ(Trunc(-9223372036854775808.0L), INT64_MIN);  // in range: the real value
  EXPECT_EQ(Round(9223372036854775807.0L), INT64_MAX);   // 64 mantissa bits hold it exactly
}

TEST(Rounding, Trunc) {
  struct {
    long double v;
    int64_t want;
  } cases[] = {{2.9L, 2}, {-2.9L, -2}, {0.99L, 0}, {-0.99L, 0}, {5, 5}};
  for (const auto& c : cases) EXPECT_EQ(Trunc(c.v), c.want) << static_cast<double>(c.v);
}

TEST(IntToHex, Table) {
  struct {
    uint64_t v;
    int digits;
    const char* want;
  } cases[] = {
      {255, 2, "FF"},
      {255, 4, "00FF"},
      {0, 0, "0"},
      {0, 2, "00"},
      {0xDEADBEEF, 1, "DEADBEEF"},
      {UINT64_MAX, 16, "FFFFFFFFFFFFFFFF"},
      {1, 20, "00000000000000000001"},
      {0xabc, -1, "ABC"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntToHex(c.v, c.digits), c.want);
}

// ---- independent of the C locale -------------------------------------------------------------

// Builds a German locale (decimal comma) in a scratch folder, so the test does not depend on
// the locales installed on this machine.
TEST(DelphiTextLocale, CommaLocaleChangesNothing) {
  cvtest::ScratchDir d;
  ProcessOptions o;
  o.program = "localedef";
  o.args = {"-i", "de_DE", "-f", "UTF-8", d.file("de_DE.UTF-8")};
  o.timeoutMs = 60000;
  ProcessResult built = RunProcess(o);
  if (!built.Started() || !plat::DirectoryExists(d.file("de_DE.UTF-8")))
    GTEST_SKIP() << "no German locale can be built here: " << built.Describe();
  ::setenv("LOCPATH", d.path().c_str(), 1);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "German locale not accepted";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(std::strtod("2,5", nullptr), 2.5);  // the C library now reads a comma

  EXPECT_EQ(FloatToStr(2.5L), "2.5");
  EXPECT_EQ(FloatToStr(1.5e20L), "1.5E20");
  EXPECT_EQ(FloatToStrFixed(1234.5L, 2), "1234.50");
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5L), "1,234.50");
  EXPECT_EQ(FormatFloat("0.00E+00", 1234.5L), "1.23E+03");
  EXPECT_EQ(StrToFloat("2.5"), 2.5L);
  EXPECT_EQ(StrToFloat("2,5"), std::nullopt);
  std::setlocale(LC_ALL, "C");
  ::unsetenv("LOCPATH");
}

}  // namespace
