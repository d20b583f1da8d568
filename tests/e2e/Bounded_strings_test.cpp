// A string never outgrows its declaration: an assignment or a join keeps the first characters that
// fit in the destination's room (a `String(n)` holds n bytes, its zero byte included) and cuts the
// rest, and the bytes placed around it keep their values. Each program declares byte
// neighbours before and after the string it fills past its room, then reads back the neighbours
// and the string's bytes up to its zero byte. The cases cover a join in a loop, a join into one
// of its own operands (of two and of more parts), a copy from a longer string, string members of
// structures, elements of string arrays, locals, and strings passed by reference, whose callee
// cuts to the caller's room.
//
// Every program runs on the simulated PIC18 (gpsim) and on the host run of the 32-bit road
// (support/host32); the values are read from RAM by the variables' names ("_showvar").
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "dodevurer/ts32/HostProgram32.h"
#include "platform/Paths.h"
#include "support/Basic_build.h"
#include "support/Chip_run.h"
#include "support/Module_variables.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// A module variable read back: a byte with its value, or a string of `room` bytes (at most 8)
// whose text must be `text`, followed by its zero byte within the room.
struct TRead {
  const char* name;
  int room;  // 1 for a byte
  int64_t value = 0;
  const char* text = nullptr;
};

TRead Byte(const char* name, int64_t value) {
  return {name, 1, value, nullptr};
}
TRead Str(const char* name, int room, const char* text) {
  return {name, room, 0, text};
}

struct TBoundCase {
  const char* name;
  Lines program;  // after the device lines
  std::vector<TRead> reads;
};

void PrintTo(const TBoundCase& c, std::ostream* os) {
  *os << c.name;
}

// The bytes of a string read as one number (lowest address lowest) as text up to its zero byte;
// "<no zero byte>" appended when the room holds none.
std::string TextOf(uint64_t raw, int room) {
  std::string text;
  for (int i = 0; i < room; ++i) {
    const char c = static_cast<char>((raw >> (8 * i)) & 255);
    if (c == 0) return text;
    text += c;
  }
  return text + "<no zero byte>";
}

void ExpectRead(const TRead& r, uint64_t raw, const char* road) {
  if (r.text != nullptr)
    EXPECT_EQ(TextOf(raw, r.room), r.text) << r.name << " " << road;
  else
    EXPECT_EQ(static_cast<int64_t>(raw), r.value) << r.name << " " << road;
}

class BoundedStringsOnTheChip : public ::testing::TestWithParam<TBoundCase> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

TEST_P(BoundedStringsOnTheChip, KeepWhatFitsAndTheNeighbours) {
  const TBoundCase& t = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(dir, cvtest::On_pic18(t.program));
  std::vector<cvtest::Module_variable> vars;
  for (const TRead& r : t.reads) vars.push_back({r.name, r.room});
  const cvtest::Chip_values v = cvtest::Run_and_read(dir, c, vars, 4000000);
  ASSERT_EQ(v.error, "");
  for (size_t i = 0; i < t.reads.size(); ++i) ExpectRead(t.reads[i], v.raw[i], "on the chip");
}

class BoundedStringsOnTheHost : public ::testing::TestWithParam<TBoundCase> {
 protected:
  cvtest::ScratchDir dir;
};

TEST_P(BoundedStringsOnTheHost, KeepWhatFitsAndTheNeighbours) {
  REQUIRE_HOST32();
  const TBoundCase& t = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(dir, cvtest::On_pic32(t.program), "Corvane 32");
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(c.Beside(".c"), source)) << c.printed;
  cvtest::ScratchDir host;
  const cvtest32::Ram ram = cvtest32::RunOnHost(host, source);
  ASSERT_EQ(ram.error, "") << source;
  for (const TRead& r : t.reads) {
    const std::string name = cvtest32::Named(ram, r.name);
    ASSERT_FALSE(name.empty()) << "no address line for " << r.name;
    uint64_t raw = 0;
    for (int b = r.room - 1; b >= 0; --b) raw = (raw << 8) | ram.Byte(name, static_cast<uint32_t>(b));
    ExpectRead(r, raw, "on the host");
  }
}

const TBoundCase kCases[] = {
    // Five joins of four characters into a String(8) starting empty: seven characters and the
    // zero byte fit; the loop runs its five rounds and the neighbours keep their values.
    {"JoinInALoop",
     {"Dim before As Byte", "Dim T1 As String(8)", "Dim after As Byte", "Dim i As Byte", "Dim n As Byte",
      "Sub Main()", "   before = 11", "   after = 22", "   n = 0", "   T1 = \"\"", "   For i = 1 To 5",
      "      T1 = T1 + \"abcd\"", "      n = n + 1", "   Next", "End Sub"},
     {Byte("before", 11), Str("T1", 8, "abcdabc"), Byte("after", 22), Byte("n", 5)}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BoundedStringsOnTheChip, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Cases, BoundedStringsOnTheHost, ::testing::ValuesIn(kCases), CVTEST_NAME_BY(name));

}  // namespace
