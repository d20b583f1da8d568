#include "backend8/driver/Operand_scanner.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "backend8/driver/Backend_state.h"

namespace {

struct FloatCase {
  const char* text;
  std::array<int32_t, 4> bytes;  // exponent, sign and high mantissa, middle, low
  int32_t value;                 // the number cut to an integer
};

class FloatBytes : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatBytes, OfTheLiteral) {
  const FloatCase& c = GetParam();
  b8::State = b8::Backend_state{};
  EXPECT_EQ(b8::Float_literal_to_bytes(c.text), c.value) << c.text;
  EXPECT_EQ(b8::State.Float_bytes, c.bytes) << c.text;
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(b8::State.Float_byte_texts[i], std::to_string(c.bytes[i])) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatBytes,
    ::testing::Values(FloatCase{"1.5", {127, 64, 0, 0}, 1}, FloatCase{"-2.0", {128, 128, 0, 0}, -2},
                      FloatCase{"0", {0, 0, 0, 0}, 0}, FloatCase{"-0.0", {0, 0, 0, 0}, 0},
                      FloatCase{"1.0", {127, 0, 0, 0}, 1},
                      // 0.1 is 0x3DCCCCCD in single precision: rounded once from the text.
                      FloatCase{"0.1", {123, 76, 204, 205}, 0}, FloatCase{"-0.75", {126, 192, 0, 0}, 0},
                      FloatCase{"3.7", {128, 108, 204, 205}, 3}, FloatCase{"-3.7", {128, 236, 204, 205}, -3},
                      FloatCase{"1e3", {136, 122, 0, 0}, 1000}, FloatCase{" +2.5", {128, 32, 0, 0}, 2},
                      FloatCase{"12abc", {130, 64, 0, 0}, 12},  // strtod reads the number at the start
                      FloatCase{"abc", {0, 0, 0, 0}, 0}, FloatCase{"", {0, 0, 0, 0}, 0}));

TEST(RealText, ReadsLikeStrtodWithoutTheLocale) {
  EXPECT_DOUBLE_EQ(b8::Read_real_text("  -12.5e1xyz"), -125.0);
  EXPECT_DOUBLE_EQ(b8::Read_real_text("+7"), 7.0);
  EXPECT_DOUBLE_EQ(b8::Read_real_text("."), 0.0);
  EXPECT_DOUBLE_EQ(b8::Read_real_text("1e-400"), 0.0);
  EXPECT_TRUE(std::isinf(b8::Read_real_text("1e400")));
  EXPECT_EQ(b8::Truncate_real(-2.9), -2);
  EXPECT_EQ(b8::Truncate_real(1e30), INT64_MAX);
  EXPECT_EQ(b8::Truncate_real(std::nan("")), 0);
}

}  // namespace
