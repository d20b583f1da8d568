// Compressed blocks: their frame, the checks on the lengths read from a file, and the turning of
// the coder's exception into result codes.
#include "compiler/driver/cLibraryLinker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

// GCC takes the replaced operators below for a mismatched new/delete pair at every inlined use.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Allocations of at least this many bytes fail while it is non-zero, to reach the coder's
// table-allocation failure.
static size_t g_failAllocationsFrom = 0;

void* operator new(size_t size) {
  if (g_failAllocationsFrom != 0 && size >= g_failAllocationsFrom) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

namespace {

using cv::TLibReadStream;
using cv::TLibWriteStream;
using cv::TLinker;

struct FailLargeAllocations {
  explicit FailLargeAllocations(size_t from) { g_failAllocationsFrom = from; }
  ~FailLargeAllocations() { g_failAllocationsFrom = 0; }
};

std::string U32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

std::string Compressed(const std::string& text) {
  TLibWriteStream out;
  TLinker linker;
  EXPECT_EQ(linker.Compress(out, text), 0);
  return out.Bytes();
}

int Expand(const std::string& file, std::string& text, size_t* left = nullptr) {
  TLibReadStream in(file);
  TLinker linker;
  const int result = linker.Decompress(in, text);
  if (left) *left = in.Left();
  return result;
}

TEST(LibraryLinker, BlockIsLengthMagicTextLengthAndCode) {
  const std::string file = Compressed(std::string(60, ' '));
  // C = 11: "MLIB", L = 60, then the three code bytes of 60 spaces.
  EXPECT_EQ(file, U32(11) + "MLIB" + U32(60) + "\xC5\x1D\x80");
  std::string text;
  EXPECT_EQ(Expand(file, text), 0);
  EXPECT_EQ(text, std::string(60, ' '));
}

TEST(LibraryLinker, EmptyTextGivesABlockWithLengthZero) {
  const std::string file = Compressed("");
  EXPECT_EQ(file, U32(8) + "MLIB" + U32(0));
  std::string text = "old";
  EXPECT_EQ(Expand(file, text), 0);
  EXPECT_EQ(text, "");
}

TEST(LibraryLinker, RoundTripPastTheBufferSize) {
  // More than 32 KiB in and out, so both buffers are refilled and flushed.
  std::string source;
  for (int i = 0; source.size() < 200000; ++i) source += "Line " + std::to_string(i * 7919 % 1000) + "\r\n";
  std::string text;
  size_t left = 1;
  EXPECT_EQ(Expand(Compressed(source) + "tail", text, &left), 0);
  EXPECT_EQ(text, source);
  EXPECT_EQ(left, 4u);  // the block's end is found by its length, not by the end of the file
}

TEST(LibraryLinker, BlockWithoutMagicExpandsToNothing) {
  for (const std::string& block : {std::string(), std::string("ML"), std::string("XLIB") + U32(5) + "abc"}) {
    std::string text = "old";
    EXPECT_EQ(Expand(U32(static_cast<uint32_t>(block.size())) + block, text), 0);
    EXPECT_EQ(text, "");
  }
}

struct BadBlock {
  const char* name;
  std::string file;
  friend void PrintTo(const BadBlock& b, std::ostream* os) { *os << b.name; }
};

class DecompressFails : public testing::TestWithParam<BadBlock> {};

TEST_P(DecompressFails, With18AndNoText) {
  std::string text = "old";
  EXPECT_EQ(Expand(GetParam().file, text), 18);
  EXPECT_EQ(text, "");
}

// A good block, made without the test framework's checks (it is built before any test runs).
std::string GoodBlock() {
  TLibWriteStream out;
  TLinker().Compress(out, "Dim x As Byte\r\nx = 1\r\n");
  return out.Bytes();
}
const std::string kGood = GoodBlock();

INSTANTIATE_TEST_SUITE_P(
    LibraryLinker, DecompressFails,
    testing::Values(BadBlock{"NoLength", ""}, BadBlock{"ShortLength", std::string("\x05\x00", 2)},
                    BadBlock{"TruncatedBlock", kGood.substr(0, kGood.size() - 1)},
                    BadBlock{"TruncatedInsideTheHead", kGood.substr(0, 9)},
                    BadBlock{"NegativeBlockLength", U32(0xFFFFFFF0u) + "MLIB" + U32(1)},
                    BadBlock{"BlockLengthPastTheFile",
                             U32(0x7FFFFFFFu) + "MLIB" + U32(1) + std::string(1, '\0')},
                    BadBlock{"MagicWithoutTextLength", U32(6) + "MLIB" + std::string("\x01\x00", 2)},
                    // A few bytes of code cannot stand for gigabytes of text.
                    BadBlock{"TextLengthBeyondTheCode", U32(11) + "MLIB" + U32(145) + "\xC5\x1D\x80"},
                    BadBlock{"HugeTextLength", U32(11) + "MLIB" + U32(0xFFFFFFFFu) + "\xC5\x1D\x80"},
                    BadBlock{"TextLengthWithoutCode", U32(8) + "MLIB" + U32(1)}),
    [](const testing::TestParamInfo<BadBlock>& info) { return std::string(info.param.name); });

TEST(LibraryLinker, TextLengthAtTheExpansionLimitIsRead) {
  // 3 code bytes can hold up to 144 text bytes; the zero bits past the code fill the rest.
  std::string text;
  EXPECT_EQ(Expand(U32(11) + "MLIB" + U32(144) + "\xC5\x1D\x80", text), 0);
  ASSERT_EQ(text.size(), 144u);
  EXPECT_EQ(text.substr(0, 60), std::string(60, ' '));
}

TEST(LibraryLinker, TextLengthAboveTheSaneLimitFails) {
  // Enough code bytes for the ratio, but more text than any module has.
  const uint32_t tooLong = TLinker::kMaxTextLength + 1;
  std::string code(tooLong / TLinker::kMaxExpansion + 1, '\0');
  std::string text;
  EXPECT_EQ(Expand(U32(static_cast<uint32_t>(code.size() + 8)) + "MLIB" + U32(tooLong) + code, text), 18);
}

TEST(LibraryLinker, CoderRaisesWhenItsTablesCannotBeAllocated) {
  cv::TLibBinary coder;
  auto none = [](uint8_t&) { return false; };
  auto drop = [](const uint8_t*, size_t) {};
  FailLargeAllocations fail(4096);  // the ring buffer is 4096 bytes or more
  EXPECT_THROW(coder.Encode(none, drop), cv::LibBinException);
  EXPECT_THROW(coder.Decode(10, none, drop), cv::LibBinException);
  try {
    coder.Encode(none, drop);
  } catch (const cv::LibBinException& e) {
    EXPECT_STREQ(e.what(), "Cannot create library");
  }
}

TEST(LibraryLinker, AllocationFailureBecomesResultCodes) {
  const std::string file = Compressed("Sub Main\r\nEnd Sub\r\n");
  TLinker linker;  // its buffers exist; the coder's tables will not
  FailLargeAllocations fail(4096);
  TLibWriteStream out;
  EXPECT_EQ(linker.Compress(out, "Sub Main\r\n"), 17);
  EXPECT_EQ(out.Bytes(), "");  // nothing half-written
  TLibReadStream in(file);
  std::string text;
  EXPECT_EQ(linker.Decompress(in, text), 18);
}

}  // namespace
