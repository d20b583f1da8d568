// The component-stream values: the smallest integer tag, both string forms, and damaged input
// (a wrong tag, a value or a length past the end) that fails once and stays failed.
#include "platform/ValueStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(const std::string& bytes) {
  std::string out;
  char buffer[4];
  for (unsigned char c : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X ", c);
    out += buffer;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

TEST(ValueStream, IntegersTakeTheSmallestTagAndReadBack) {
  const struct {
    int64_t value;
    const char* bytes;
  } cases[] = {
      {0, "02 00"},
      {-128, "02 80"},
      {127, "02 7F"},
      {128, "03 80 00"},
      {300, "03 2C 01"},
      {-32769, "04 FF 7F FF FF"},
      {0x16042012, "04 12 20 04 16"},
      {int64_t{1} << 32, "13 00 00 00 00 01 00 00 00"},
  };
  for (const auto& c : cases) {
    plat::TValueWriter w;
    w.Integer(c.value);
    EXPECT_EQ(Hex(w.Bytes()), c.bytes) << c.value;
    plat::TValueReader r(w.Bytes());
    EXPECT_EQ(r.Integer(), c.value);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(ValueStream, StringsAndBooleansRoundTrip) {
  plat::TValueWriter w;
  w.String("abc");
  w.String(std::string(256, 'x'));
  w.Boolean(true);
  w.Boolean(false);
  EXPECT_EQ(Hex(w.Bytes().substr(0, 5)), "06 03 61 62 63");
  EXPECT_EQ(Hex(w.Bytes().substr(5, 5)), "0C 00 01 00 00");
  plat::TValueReader r(w.Bytes());
  EXPECT_EQ(r.String(), "abc");
  EXPECT_EQ(r.String(), std::string(256, 'x'));
  EXPECT_TRUE(r.Boolean());
  EXPECT_FALSE(r.Boolean());
  EXPECT_TRUE(r.ok());
}

TEST(ValueStream, DamagedInputFailsAndStaysFailed) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a string where an integer stands", std::string("\x06\x01x", 3)},
      {"an integer cut short", std::string("\x04\x01\x02", 3)},
      {"a length past the end", std::string("\x0C\xFF\xFF\xFF\x7F"
                                            "ab",
                                            7)},
      {"nothing at all", std::string()},
  };
  for (const auto& c : cases) {
    plat::TValueReader r(c.bytes);
    r.Integer();
    r.String();
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.String(), "") << c.what;
    EXPECT_FALSE(r.ok()) << c.what;
  }
  // A tag-19 value beyond 32 bits is not a 32-bit integer.
  plat::TValueWriter w;
  w.Integer(int64_t{5} << 40);
  plat::TValueReader r(w.Bytes());
  r.Integer32();
  EXPECT_FALSE(r.ok());
}

}  // namespace
