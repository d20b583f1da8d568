#include "dodevurer/ts32/cLinker.h"

#include <gtest/gtest.h>

#include <ostream>

#include "dodevurer/CaseName.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

using ts::ts32::TLinker;
using V = std::vector<std::string>;

struct MapCase {
  const char* name;
  const char* source;
  long long size;
};

// Shown in test names and failures.
void PrintTo(const MapCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.name);
}

class ReadMapSize : public ::testing::TestWithParam<MapCase> {};

TEST_P(ReadMapSize, Figure) {
  cvtest::ScratchDir dir;
  EXPECT_EQ(TLinker::ReadMapSize(dir.write("x.c", GetParam().source)), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadMapSize,
    ::testing::Values(
        MapCase{"Generated",
                "// ALLOC\r\nvolatile unsigned char map[36] __attribute__ ((section (\".vram\")));\r\n", 36},
        MapCase{"Trimmed", "volatile unsigned char map[  120 ];\n", 120},
        MapCase{"FirstLineOnly", "unsigned char map[8];\nunsigned char map[99];\n", 8},
        // A line without "]" does not end the search; the next one counts.
        MapCase{"NoCloseGoesOn", "unsigned char map[\nunsigned char map[16];\n", 16},
        // A figure that is no number ends the search with 0.
        MapCase{"NotANumber", "unsigned char map[N];\nunsigned char map[16];\n", 0},
        MapCase{"Hex", "unsigned char map[0x10];\n", 0}, MapCase{"Negative", "unsigned char map[-4];\n", -4},
        MapCase{"LetterCaseMatters", "unsigned CHAR map[16];\n", 0},
        MapCase{"NoLine", "int main(void) { return 0; }\n", 0},
        MapCase{"FirstBracketOfTheLine", "int a[3]; volatile unsigned char map[40];\n", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadMapSizeFile, MissingFileGivesZero) {
  EXPECT_EQ(TLinker::ReadMapSize("/no/such/file.c"), 0);
}

class ReservedSection : public ::testing::Test {
 protected:
  cvtest::ScratchDir dir;
  TLinker linker;
  std::string source(long long size) {
    return dir.write("x.c", "volatile unsigned char map[" + std::to_string(size) +
                                "] __attribute__ ((section (\".vram\")));\n");
  }
  void load(const std::string& script) { ASSERT_TRUE(linker.LoadScript(dir.write("common.ld", script))); }
};

TEST_F(ReservedSection, InsertedBeforeTheSmallDataSection) {
  load("SECTIONS\r\n{\r\n  .data : { } >kseg1_data_mem\r\n  .sdata ALIGN(4) :\r\n  {\r\n  }\r\n}\r\n");
  EXPECT_TRUE(linker.AddReservedSection("vram", source(36)));
  EXPECT_EQ(linker.Lines, (V{"SECTIONS", "{", "  .data : { } >kseg1_data_mem", "  .vram   :", "  {",
                             "    KEEP (*(.vram))", "    . = ALIGN(4);", "    . += 36;",
                             "  } >kseg1_data_mem", "", "  .sdata ALIGN(4) :", "  {", "  }", "}"}));
}

TEST_F(ReservedSection, AnchorFoundThroughBlanksAndTabsAndOnlyOnce) {
  load("\t .sbss ALIGN(4) : { }\n.sdata ALIGN(4) : { }\n}\n");
  EXPECT_TRUE(linker.AddReservedSection("vram", source(8)));
  ASSERT_EQ(linker.Lines.size(), 10u);
  EXPECT_EQ(linker.Lines[0], "  .vram   :");
  EXPECT_EQ(linker.Lines[7], "\t .sbss ALIGN(4) : { }");
  EXPECT_EQ(linker.Lines[8], ".sdata ALIGN(4) : { }");
}

TEST_F(ReservedSection, NothingAddedWhereItMustNotBe) {
  struct Case {
    const char* script;
    long long size;
  } cases[] = {
      {"SECTIONS {\n.sdata ALIGN(4) : { }\n}\n", 0},   // size 0
      {"SECTIONS {\n.sdata ALIGN(4) : { }\n}\n", -4},  // size below 0
      {"SECTIONS {\n.data : { }\n}\n", 36},            // no anchor
      {"SECTIONS {\n.sdata : { }\n}\n", 36},           // anchor text must be exact
      {"SECTIONS {\n}\n  .sdata ALIGN(4) : { }", 36},  // the last line is never the anchor
  };
  for (const auto& c : cases) {
    TLinker l;
    ASSERT_TRUE(l.LoadScript(dir.write("s.ld", c.script)));
    V before = l.Lines;
    EXPECT_FALSE(l.AddReservedSection("vram", source(c.size))) << c.script;
    EXPECT_EQ(l.Lines, before);
  }
}

TEST_F(ReservedSection, CopyWithoutSectionIsTheScriptItself) {
  std::string script = "SECTIONS\r\n{\r\n  .sdata ALIGN(4) : { }\r\n}\r\n";
  load(script);
  linker.AddReservedSection("vram", source(0));
  cvtest::ScratchDir temp;
  std::string copy = linker.SaveToTemp(temp.path());
  EXPECT_EQ(copy, temp.file("common.ld"));
  EXPECT_EQ(temp.read("common.ld"), script);
}

TEST_F(ReservedSection, LoadOfAMissingScriptChangesNothing) {
  load("A\nB\n");
  EXPECT_FALSE(linker.LoadScript(dir.file("missing.ld")));
  EXPECT_EQ(linker.Lines, (V{"A", "B"}));
  EXPECT_EQ(linker.Path, dir.file("common.ld"));
  TLinker empty;
  EXPECT_FALSE(empty.LoadScript(dir.file("missing.ld")));
  EXPECT_EQ(empty.SaveToTemp(dir.path()), "");  // nothing loaded, nothing written
}

}  // namespace
