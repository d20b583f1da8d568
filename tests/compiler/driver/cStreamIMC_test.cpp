#include "compiler/driver/cStreamIMC.h"

#include <gtest/gtest.h>

namespace {

using cv::DecodeIntermediate;
using cv::EncodeIntermediate;
using cv::kScrambleTable;

uint8_t Byte(const std::string& s, size_t i) {
  return static_cast<uint8_t>(s[i]);
}

TEST(ScrambledContainer, MagicIsLittleEndianBeforeTheText) {
  std::string file = EncodeIntermediate("");
  ASSERT_EQ(file.size(), 4u);
  EXPECT_EQ(Byte(file, 0), 0x75);
  EXPECT_EQ(Byte(file, 1), 0xCD);
  EXPECT_EQ(Byte(file, 2), 0xAC);
  EXPECT_EQ(Byte(file, 3), 0x01);
}

TEST(ScrambledContainer, ByteIUsesTableEntryIPlusOneModulo64) {
  // Three bytes take entries 1, 2 and 3; the 64th byte (index 63) wraps to entry 0.
  std::string text(130, '\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7 + 3);
  std::string file = EncodeIntermediate(text);
  ASSERT_EQ(file.size(), 4 + text.size());
  for (size_t i = 0; i < text.size(); ++i)
    ASSERT_EQ(Byte(file, 4 + i), static_cast<uint8_t>(Byte(text, i) ^ kScrambleTable[(i + 1) % 64])) << i;
  EXPECT_EQ(Byte(file, 4 + 0), Byte(text, 0) ^ kScrambleTable[1]);
  EXPECT_EQ(Byte(file, 4 + 2), Byte(text, 2) ^ kScrambleTable[3]);
  EXPECT_EQ(Byte(file, 4 + 63), Byte(text, 63) ^ kScrambleTable[0]);
  EXPECT_EQ(Byte(file, 4 + 64), Byte(text, 64) ^ kScrambleTable[1]);
}

TEST(ScrambledContainer, RoundTripKeepsEveryByte) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  for (const std::string& text :
       {std::string(), std::string("ABC"), std::string("line 1\r\nline 2\r\n"), all + all}) {
    auto back = DecodeIntermediate(EncodeIntermediate(text));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, text);
  }
}

TEST(ScrambledContainer, ScrambledTextDiffersFromPlainText) {
  // A table of zeros would pass the round trip and scramble nothing.
  std::string text = "DEVICE = 18F25K22\r\n";
  EXPECT_NE(EncodeIntermediate(text).substr(4), text);
}

TEST(ScrambledContainer, RejectsShortFilesAndOtherMagics) {
  EXPECT_FALSE(DecodeIntermediate("").has_value());
  EXPECT_FALSE(DecodeIntermediate(std::string("\x75\xCD\xAC", 3)).has_value());
  EXPECT_FALSE(DecodeIntermediate(std::string("\x01\xAC\xCD\x75text", 8)).has_value());  // big-endian
  EXPECT_FALSE(DecodeIntermediate("plain text file").has_value());
}

}  // namespace
