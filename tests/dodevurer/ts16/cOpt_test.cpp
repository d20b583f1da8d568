#include "dodevurer/ts16/cOpt.h"

#include <gtest/gtest.h>

#include <ostream>

#include "dodevurer/CaseName.h"

#include "platform/Paths.h"
#include "support/TestPaths.h"

namespace {

using ts::ts16::TOpt;
using V = std::vector<std::string>;

struct SplitCase {
  const char* line;
  const char* mnemonic;
  const char* op1;
  const char* op2;
};

// Shown in test names and failures.
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.line);
}

class SplitLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLine, Fields) {
  auto item = TOpt::SplitLine(GetParam().line);
  EXPECT_EQ(item.Mnemonic, GetParam().mnemonic);
  EXPECT_EQ(item.Operand1, GetParam().op1);
  EXPECT_EQ(item.Operand2, GetParam().op2);
  EXPECT_EQ(item.Spare, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitLine,
    ::testing::Values(SplitCase{"\tmov.b\tWREG,_x", "mov.b", "WREG", "_x"},
                      SplitCase{"  mov   w0 ,  w0  ", "mov", "w0", "w0"},
                      SplitCase{"mov #0x12,w1", "mov", "#0x12", "w1"},
                      SplitCase{"mov.b [w1],WREG", "mov.b", "", ""},  // an operand in brackets ends the split
                      SplitCase{"mov.b WREG,[w1]", "mov.b", "WREG", ""},
                      SplitCase{"MOV.B WREG,_x", "", "", ""},  // mnemonics are lower case only
                      SplitCase{"_main:", "", "", ""},         // labels, comments: no mnemonic
                      SplitCase{";mov w0,w0", "", "", ""}, SplitCase{"return", "return", "", ""},
                      SplitCase{"", "", "", ""}, SplitCase{"mov.w w0,,w1", "mov.w", "w0", "w1"}));

struct PassCase {
  const char* name;
  V in;
  V out;
};

// Shown in test names and failures.
void PrintTo(const PassCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.name);
}

class PeepholePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(PeepholePass, Lines) {
  V lines = GetParam().in;
  TOpt().OptimiseLines(lines);
  EXPECT_EQ(lines, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PeepholePass,
    ::testing::Values(
        // A move of w0 onto itself before another move goes, whatever that move is.
        PassCase{"SelfMoveBeforeMove",
                 {"\tmov\tw0,w0", "\tmov.b\t_a,WREG"},
                 {";\tmov\tw0,w0", "\tmov.b\t_a,WREG"}},
        PassCase{"ByteSelfMoveBeforeMove", {"mov.b w0, w0", "mov w1,w2"}, {";mov.b w0, w0", "mov w1,w2"}},
        PassCase{"SelfMoveBeforeOther", {"mov w0,w0", "add w1,w2,w3"}, {"mov w0,w0", "add w1,w2,w3"}},
        PassCase{"SelfMoveLast", {"nop", "mov w0,w0"}, {"nop", "mov w0,w0"}},
        // WREG stored and read straight back: the read goes.
        PassCase{"StoreThenLoad",
                 {"\tmov.b\tWREG,_x", "\tmov.b\t_x,WREG"},
                 {"\tmov.b\tWREG,_x", ";\tmov.b\t_x,WREG"}},
        // Only the first load goes: the second one's neighbour is now a comment.
        PassCase{"StoreThenTwoLoads",
                 {"mov.b WREG,_x", "mov.b _x,WREG", "mov.b _x,WREG"},
                 {"mov.b WREG,_x", ";mov.b _x,WREG", "mov.b _x,WREG"}},
        PassCase{"OtherLocation", {"mov.b WREG,_x", "mov.b _y,WREG"}, {"mov.b WREG,_x", "mov.b _y,WREG"}},
        PassCase{"WordMovesNotTouched", {"mov WREG,_x", "mov _x,WREG"}, {"mov WREG,_x", "mov _x,WREG"}},
        PassCase{"LetterCaseMatters",
                 {"mov.b wreg,_x", "mov.b _x,wreg", "mov W0,W0", "mov w1,w2", "MOV w0,w0", "mov w1,w2"},
                 {"mov.b wreg,_x", "mov.b _x,wreg", "mov W0,W0", "mov w1,w2", "MOV w0,w0", "mov w1,w2"}},
        PassCase{"BracketsNeverMatch",
                 {"mov.b WREG,[w1]", "mov.b [w1],WREG"},
                 {"mov.b WREG,[w1]", "mov.b [w1],WREG"}},
        // The ";" goes before the indentation, at the very start of the line.
        PassCase{"IndentedLinesMatch",
                 {"    mov.b   WREG,  _x", "\t\tmov.b _x ,WREG"},
                 {"    mov.b   WREG,  _x", ";\t\tmov.b _x ,WREG"}},
        PassCase{"SingleLine", {"mov w0,w0"}, {"mov w0,w0"}}, PassCase{"Empty", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PeepholeFile, RewrittenInPlace) {
  cvtest::ScratchDir dir;
  std::string path = dir.write("x.s", "\tmov\tw0,w0\n\tmov\tw1,w2\n\treturn\n");
  EXPECT_TRUE(TOpt().Optimise(path));
  EXPECT_EQ(dir.read("x.s"), ";\tmov\tw0,w0\r\n\tmov\tw1,w2\r\n\treturn\r\n");
}

TEST(PeepholeFile, UnchangedFileIsWrittenBackAndMissingFileIgnored) {
  cvtest::ScratchDir dir;
  std::string path = dir.write("x.s", "\treturn");
  EXPECT_TRUE(TOpt().Optimise(path));
  EXPECT_EQ(dir.read("x.s"), "\treturn\r\n");
  EXPECT_TRUE(TOpt().Optimise(dir.file("missing.s")));
  EXPECT_FALSE(plat::FileExists(dir.file("missing.s")));
}

}  // namespace
