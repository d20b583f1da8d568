// The LZHUF coder: exact code streams worked out by hand from the algorithm, round trips over a
// table of texts, and the decoder's exact-count rule.
#include "compiler/driver/cLibBinary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using cv::TLibBinary;

std::string Encode(const std::string& text, uint32_t* read = nullptr, uint32_t* codeSize = nullptr) {
  TLibBinary coder;
  size_t p = 0;
  std::string code;
  const uint32_t n = coder.Encode(
      [&](uint8_t& b) {
        if (p >= text.size()) return false;
        b = static_cast<uint8_t>(text[p++]);
        return true;
      },
      [&](const uint8_t* b, size_t count) { code.append(reinterpret_cast<const char*>(b), count); });
  if (read) *read = n;
  if (codeSize) *codeSize = coder.CodeSize();
  return code;
}

std::string Decode(const std::string& code, uint32_t count) {
  TLibBinary coder;
  size_t p = 0;
  std::string text;
  coder.Decode(
      count,
      [&](uint8_t& b) {
        if (p >= code.size()) return false;
        b = static_cast<uint8_t>(code[p++]);
        return true;
      },
      [&](const uint8_t* b, size_t n) { text.append(reinterpret_cast<const char*>(b), n); });
  return text;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

std::string RandomBytes(size_t n, uint32_t seed, int alphabet = 256) {
  std::mt19937 random(seed);
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(random() % alphabet));
  return s;
}

// Source-like text: lines drawn from a small vocabulary, so matches of every length and distance
// occur, also across the 4096-byte ring's wrap-around.
std::string BasicLikeText(size_t lines, uint32_t seed) {
  static const char* const words[] = {"Dim",   "As",      "Byte",  "Word", "For",   "Next", "If",  "Then",
                                      "EndIf", "PORTB",   "TRISB", "=",    "+",     "1",    "255", "Sub",
                                      "End",   "DelayMS", "High",  "Low",  "While", "Wend", "x",   "i"};
  std::mt19937 random(seed);
  std::string s;
  for (size_t l = 0; l < lines; ++l) {
    s.append(random() % 8, ' ');
    const int count = 1 + random() % 7;
    for (int w = 0; w < count; ++w) {
      if (w) s += ' ';
      s += words[random() % (sizeof words / sizeof *words)];
    }
    s += "\r\n";
  }
  return s;
}

// Worked by hand. In the starting tree node n (below the root 626) has the parent 314 + n / 2
// and an odd node is the 1 branch, so a symbol's code is read off its chain of parents:
// - "A" (leaf 65): chain 65 346 487 557 592 610 619 623 625, from the root 111001101; one
//   literal, padded: E6 80.
// - "AB": after "A" only leaves 65 and 313 traded places, so "B" (leaf 66, chain 66 347 487 ...)
//   codes 111001110; both: E6 F3 80.
// - 60 spaces: the whole lookahead matches the space-filled ring, the nearest full match being
//   the string inserted last, at 3976: symbol 313 (chain 313 470 549 588 608 618 623 625,
//   11000101), distance 4036 - 3976 - 1 = 59 (upper bits 0: code 000; lower bits 111011):
//   C5 1D 80.
// - 3 spaces: every string in the tree begins with four or more spaces and then a zero, so all
//   matches are 3 bytes long, and the nearest, 4035 (the first string inserted, which every
//   search passes), wins: symbol 256 (chain 256 442 535 581 604 616 622 625, 10001100), distance
//   0 (000 000000): 8C 00 00.
struct ExactCase {
  const char* name;
  std::string text;
  std::string code;
  friend void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }
};

class ExactCode : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactCode, EncodesAndDecodesToTheWorkedBytes) {
  const ExactCase& c = GetParam();
  uint32_t read = 0, written = 0;
  EXPECT_EQ(Encode(c.text, &read, &written), c.code);
  EXPECT_EQ(read, c.text.size());
  EXPECT_EQ(written, c.code.size());
  EXPECT_EQ(Decode(c.code, static_cast<uint32_t>(c.text.size())), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    LibBinary, ExactCode,
    testing::Values(ExactCase{"Empty", "", ""}, ExactCase{"OneByte", "A", Bytes({0xE6, 0x80})},
                    ExactCase{"TwoLiterals", "AB", Bytes({0xE6, 0xF3, 0x80})},
                    ExactCase{"SixtySpaces", std::string(60, ' '), Bytes({0xC5, 0x1D, 0x80})},
                    ExactCase{"ThreeSpacesNearestMatch", "   ", Bytes({0x8C, 0x00, 0x00})}),
    [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

struct RoundTripCase {
  const char* name;
  std::string text;
  friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, DecodesToTheSameBytes) {
  const std::string& text = GetParam().text;
  uint32_t read = 0;
  const std::string code = Encode(text, &read);
  EXPECT_EQ(read, text.size());
  const std::string back = Decode(code, static_cast<uint32_t>(text.size()));
  ASSERT_EQ(back.size(), text.size());
  EXPECT_TRUE(back == text) << "first difference at "
                            << std::mismatch(back.begin(), back.end(), text.begin()).first - back.begin();
}

std::string AllByteValues() {
  std::string s;
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
  }
  return s;
}

std::string RunsOfEveryLength() {
  // Runs of 1 to 130 bytes of changing values: matches end at, just below and just past the
  // 60-byte limit, and the ring's mirror tail is exercised as positions wrap.
  std::string s;
  for (int n = 1; n <= 130; ++n) s.append(n, static_cast<char>('a' + n % 26));
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    LibBinary, RoundTrip,
    testing::Values(RoundTripCase{"Empty", ""}, RoundTripCase{"OneByte", "x"},
                    RoundTripCase{"ZeroByte", std::string(1, '\0')},
                    RoundTripCase{"FiftyNineSpaces", std::string(59, ' ')},
                    RoundTripCase{"SixtyOneSpaces", std::string(61, ' ')},
                    RoundTripCase{"LongRunOfOneByte", std::string(100000, 'a')},
                    // About 50000 match symbols: the root reaches the rescale limit.
                    RoundTripCase{"RunLongEnoughToRescale", std::string(3000000, 'z')},
                    RoundTripCase{"RunsOfEveryLength", RunsOfEveryLength()},
                    RoundTripCase{"AllByteValues", AllByteValues()},
                    // Literals only, about 200000 of them: the tree is rebuilt several times.
                    RoundTripCase{"RandomBinary", RandomBytes(200000, 1)},
                    RoundTripCase{"RandomSmallAlphabet", RandomBytes(50000, 2, 4)},
                    RoundTripCase{"BasicLikeTextPastTheRing", BasicLikeText(3000, 3)},
                    RoundTripCase{"CrLfLines", std::string("Dim x As Byte\r\n\r\nx = 1\r\n")}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(LibBinary, CompressesRepetitiveText) {
  const std::string text = BasicLikeText(3000, 4);
  uint32_t written = 0;
  Encode(text, nullptr, &written);
  EXPECT_LT(written, text.size() / 2);
}

TEST(LibBinary, DecodeProducesExactlyTheCountAskedFor) {
  const std::string text = BasicLikeText(200, 5);
  const std::string code = Encode(text);
  // Fewer: the text's first bytes, even when the count ends inside a match.
  for (uint32_t count : {0u, 1u, 2u, 61u, 1000u, static_cast<uint32_t>(text.size() - 1)}) {
    EXPECT_EQ(Decode(code, count), text.substr(0, count)) << count;
  }
  // More: the text, then whatever the zero bits past the code decode to, the same every time.
  const uint32_t more = static_cast<uint32_t>(text.size() + 500);
  const std::string longer = Decode(code, more);
  ASSERT_EQ(longer.size(), more);
  EXPECT_EQ(longer.substr(0, text.size()), text);
  EXPECT_EQ(Decode(code, more), longer);
}

TEST(LibBinary, DecodesAnyStreamToTheCount) {
  // Arbitrary bytes are a valid code stream too; decoding them always ends at the count.
  for (uint32_t seed = 10; seed < 20; ++seed) {
    const std::string noise = RandomBytes(64, seed);
    EXPECT_EQ(Decode(noise, 5000).size(), 5000u);
    EXPECT_EQ(Decode("", 300).size(), 300u);
  }
}

TEST(LibBinary, EncodingIsDeterministicPerRun) {
  // Work tables are fresh for every run: coding the same text twice gives the same stream.
  TLibBinary coder;
  const std::string text = BasicLikeText(100, 6);
  std::string first, second;
  for (std::string* out : {&first, &second}) {
    size_t p = 0;
    coder.Encode(
        [&](uint8_t& b) {
          if (p >= text.size()) return false;
          b = static_cast<uint8_t>(text[p++]);
          return true;
        },
        [&](const uint8_t* b, size_t n) { out->append(reinterpret_cast<const char*>(b), n); });
  }
  EXPECT_EQ(first, second);
}

}  // namespace
