// PICBasic PRO source: hand-built statements of every shape against their exact lines, the rows
// where the source differs from the native text (macro lines, the clear loop, signed arithmetic as
// a comment beside a plain operation, the assignments only this language has), the two run-time
// flags, the label counters of the kind, the code-address width and the statement class of kind 1.
#include "compiler/codegen/cASTCodeStatementPBP.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RenderTestKit.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/codegen/cStatementClasses.h"
#include "support/ParamName.h"

namespace {

using namespace cv;
using cgtest::ListBuilder;
using cgtest::RenderText;

class PBPTest : public ::testing::Test {
 protected:
  PBPTest() {
    classes.Install(1, &TASTCodeStatementPBP::Make);
    ClearRuntimeRoutineFlags();
  }
  ~PBPTest() override { ClearRuntimeRoutineFlags(); }
  cgtest::SettingsGuard settings;
  cgtest::Toolsuite suite{1, 0, 0};
  cgtest::StatementClassGuard classes;
  cgtest::LargeRomGuard rom;
  TASTCode code;
  ListBuilder b{code};
};

struct PBPCase {
  std::string name;
  std::function<TASTCodeStatement*(ListBuilder&)> build;
  std::string text;
  uint8_t fpMode = 0;
  bool largeRom = false;
};

std::ostream& operator<<(std::ostream& os, const PBPCase& c) {
  return os << c.name;
}

class PBPCaseTest : public PBPTest, public ::testing::WithParamInterface<PBPCase> {};

TEST_P(PBPCaseTest, WritesItsText) {
  const PBPCase& c = GetParam();
  suite.Select(1, 0, c.fpMode);
  rom.Set(c.largeRom);
  TASTCodeStatement* s = c.build(b);
  ASSERT_NE(dynamic_cast<TASTCodeStatementPBP*>(s), nullptr);
  EXPECT_EQ(RenderText(s), c.text);
}

TASTPlace* Bit(ListBuilder& b, int64_t n) {
  return b.code().NewBitPlace(false, n);
}

// ---- statements without operands and with one operand ------------------------------------------

const PBPCase kShapeCases[] = {
    {"procedure end", [](ListBuilder& b) { return b.Add(opProcEnd, nullptr); }, "   return"},
    {"interrupt return is a macro line", [](ListBuilder& b) { return b.Add(opInterruptReturn, nullptr); },
     "   @ retfie"},
    {"fast interrupt return", [](ListBuilder& b) { return b.Add(opFastInterruptReturn, nullptr); },
     "   @ retfie 1"},
    {"end", [](ListBuilder& b) { return b.Add(opEnd, nullptr); }, "   end"},
    {"pause", [](ListBuilder& b) { return b.Add(opDelayMs, b.Lit(100)); }, "   Pause 100"},
    {"pause in microseconds", [](ListBuilder& b) { return b.Add(opDelayUs, b.Var("t", 16)); },
     "   PauseUS t"},
    {"jump", [](ListBuilder& b) { return b.Add(opGoto, b.Label("Loop_1")); }, "   goto Loop_1"},
    {"label", [](ListBuilder& b) { return b.Add(opLabel, b.Label("Loop_1")); }, "Loop_1:"},
    {"line marker as it stands", [](ListBuilder& b) { return b.Add(opLabel, b.Line("   RD_I000003:")); },
     "   RD_I000003:"},
    {"pin high", [](ListBuilder& b) { return b.Add(opHigh, nullptr, b.Var("PORTB_0", 1)); },
     "   high PORTB_0"},
    {"complement", [](ListBuilder& b) { return b.Add(opNot, b.Var("x", 8), b.Var("y", 8)); }, "   x = ~y"},
    {"sign extension 8 to 16 through the macro",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sw", 16, true), b.Var("sb", 8, true)); },
     "   @ Sign#Extend_0816 sb, sw"},
    {"sign extension 16 to 32",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sl", 32, true), b.Var("sw", 16, true)); },
     "   @ Sign#Extend_1632 sw, sl"},
    {"sign extension between equal sizes is a copy",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sw", 16, true), b.Var("sv", 16, true)); },
     "   sw = sv"},
    {"signed word to real as in the native text",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("sw", 16, true)); },
     "   SignedToReal_16 sw, r"},
    {"real to signed byte",
     [](ListBuilder& b) { return b.Add(opRealToOrdinal, b.Var("sb", 8, true), b.Real("r")); },
     "   RealToSigned_08 r, sb"},
    {"address of a label into a byte",
     [](ListBuilder& b) { return b.Add(opAddressOfLabel, b.Var("x", 8), b.Label("Table_1")); },
     "   @ AddrOf#Label_08 Table_1, x"},
    {"address of a label into a word",
     [](ListBuilder& b) { return b.Add(opAddressOfLabel, b.Var("w", 16), b.Label("Table_1")); },
     "   @ AddrOf#Label_16 Table_1, w"},
    {"address of a label into a long ignores a large device",
     [](ListBuilder& b) { return b.Add(opAddressOfLabel, b.Var("l", 32), b.Label("Table_1")); },
     "   @ AddrOf#Label_32 Table_1, l", 0, true},

    // Real negation by floating-point format.
    {"real negation, native format", [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); },
     "   r = -q", 0},
    {"real negation, microchip format flips byte 2",
     [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); },
     "   r = q\r\n   asm\r\n   banksel (r + 2)\r\n   movlw   0x80\r\n   xorwf   (r + 2), F\r\n   endasm", 1},
    {"real negation, native IEEE format flips byte 3 (unlike the native text)",
     [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); },
     "   r = q\r\n   asm\r\n   banksel (r + 3)\r\n   movlw   0x80\r\n   xorwf   (r + 3), F\r\n   endasm", 2},
    {"real negation, IEEE format", [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); },
     "   r = q\r\n   asm\r\n   banksel (r + 3)\r\n   movlw   0x80\r\n   xorwf   (r + 3), F\r\n   endasm", 3},
};
INSTANTIATE_TEST_SUITE_P(Shapes, PBPCaseTest, ::testing::ValuesIn(kShapeCases), CVTEST_NAME_BY(name));

// ---- clearing and block copies --------------------------------------------------------------

const PBPCase kClearAndCopyCases[] = {
    {"clear 255 bytes counts in DB0",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 2040), b.Lit(255)); },
     "   @ Load#EA 0, arr\r\n   DB0 = 255\r\nERASE_0:\r\n   if DB0 = 0 then END_ERASE_0\r\n   POSTINC0 = "
     "0\r\n"
     "   DB0 = DB0 - 1\r\n   goto ERASE_0\r\nEND_ERASE_0:"},
    {"clear 256 bytes counts in DW0",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 2048), b.Lit(256)); },
     "   @ Load#EA 0, arr\r\n   DW0 = 256\r\nERASE_0:\r\n   if DW0 = 0 then END_ERASE_0\r\n   POSTINC0 = "
     "0\r\n"
     "   DW0 = DW0 - 1\r\n   goto ERASE_0\r\nEND_ERASE_0:"},
    {"clear a variable count in DW0",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 2048), b.Var("n", 8)); },
     "   @ Load#EA 0, arr\r\n   DW0 = n\r\nERASE_0:\r\n   if DW0 = 0 then END_ERASE_0\r\n   POSTINC0 = 0\r\n"
     "   DW0 = DW0 - 1\r\n   goto ERASE_0\r\nEND_ERASE_0:"},
    {"clear a string loads a0", [](ListBuilder& b) { return b.Add(opClearVar, b.StringVar("s"), b.Lit(11)); },
     "   a0 = s\r\n   DB0 = 11\r\nERASE_0:\r\n   if DB0 = 0 then END_ERASE_0\r\n   POSTINC0 = 0\r\n"
     "   DB0 = DB0 - 1\r\n   goto ERASE_0\r\nEND_ERASE_0:"},
    {"clear through a0 still assigns it",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Target("a0", b.Pointer(2, 7, 16)), b.Lit(2)); },
     "   a0 = a0\r\n   DB0 = 2\r\nERASE_0:\r\n   if DB0 = 0 then END_ERASE_0\r\n   POSTINC0 = 0\r\n"
     "   DB0 = DB0 - 1\r\n   goto ERASE_0\r\nEND_ERASE_0:"},
    {"save the system area", [](ListBuilder& b) { return b.Add(opBlockCopy, b.Temp(0, 208, 4), b.Lit(0)); },
     "   @ Load#EA 0, W0_U208_00004\r\n   FSR1L = 0\r\n   FSR1H = 0\r\n   @ Move#II_C08 26"},
    {"restore more than 255 bytes",
     [](ListBuilder& b) { return b.Add(opBlockCopy, b.Lit(0), b.Temp(0, 2400, 4)); },
     "   FSR0L = 0\r\n   FSR0H = 0\r\n   @ Load#EA 1, W0_U2400_00004\r\n   @ Move#II_C16 300"},
    {"block copy of another shape gives nothing",
     [](ListBuilder& b) { return b.Add(opBlockCopy, b.Var("x", 8), b.Var("y", 8)); }, ""},
};
INSTANTIATE_TEST_SUITE_P(ClearAndCopy, PBPCaseTest, ::testing::ValuesIn(kClearAndCopyCases),
                         CVTEST_NAME_BY(name));

TEST_F(PBPTest, EachClearLoopHasLabelsOfItsOwnNumber) {
  b.Add(opClearVar, b.Var("arr", 80), b.Lit(10));
  b.Add(opClearVar, b.Var("brr", 80), b.Lit(10));
  const std::vector<std::string> lines = cgtest::RenderedLines(code);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[2], "ERASE_0:");
  EXPECT_EQ(lines[7], "END_ERASE_0:");
  EXPECT_EQ(lines[10], "ERASE_1:");
  EXPECT_EQ(lines[11], "   if DB0 = 0 then END_ERASE_1");
  EXPECT_EQ(lines[14], "   goto ERASE_1");
  EXPECT_EQ(lines[15], "END_ERASE_1:");
}

// ---- statements with two operands -----------------------------------------------------------

const PBPCase kTwoOperandCases[] = {
    {"unsigned compare in lower case",
     [](ListBuilder& b) { return b.Add(opLess, b.Label("L1"), b.Var("x", 8), b.Var("y", 8)); },
     "   if x < y then L1"},
    {"signed equal stays an if",
     [](ListBuilder& b) { return b.Add(opEqual, b.Label("L1"), b.Var("sw", 16, true), b.SignedLit(8, -1)); },
     "   if sw = $FF then L1"},
    {"signed less than a literal through the macro",
     [](ListBuilder& b) { return b.Add(opLess, b.Label("L1"), b.Var("sw", 16, true), b.SignedLit(8, -1)); },
     "   @ Less#Signed_16CV sw, $FFFFFFFF, L1"},
    {"signed at least of two words",
     [](ListBuilder& b) {
       return b.Add(opGreaterEqual, b.Label("L1"), b.Var("sw", 16, true), b.Var("sv", 16, true));
     },
     "   @ GtrE#Signed_1616 sw, sv, L1"},
    {"unsigned addition without LET",
     [](ListBuilder& b) { return b.Add(opAdd, b.Var("x", 8), b.Var("y", 8), b.Lit(1)); }, "   x = y + 1"},
    {"unsigned subtraction",
     [](ListBuilder& b) { return b.Add(opSubtract, b.Var("x", 8), b.Var("y", 8), b.Lit(1)); },
     "   x = y - 1"},
    {"modulo", [](ListBuilder& b) { return b.Add(opModulo, b.Var("x", 8), b.Var("y", 8), b.Var("z", 8)); },
     "   x = y // z"},

    // Signed arithmetic: the routine in a comment, then the plain operation.
    {"signed addition of two words",
     [](ListBuilder& b) {
       return b.Add(opAdd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("su", 16, true));
     },
     "   '@ Add#Signed_1616_16 sv, su, sw\r\n   sw = sv + su"},
    {"signed addition keeps a literal first",
     [](ListBuilder& b) {
       return b.Add(opAdd, b.Var("sw", 16, true), b.SignedLit(16, 5), b.Var("sv", 16, true));
     },
     "   '@ Add#Signed_CV16_16 $0005, sv, sw\r\n   sw = $0005 + sv"},
    {"signed subtraction of bytes into a word",
     [](ListBuilder& b) {
       return b.Add(opSubtract, b.Var("sw", 16, true), b.Var("sb", 8, true), b.Var("sc", 8, true));
     },
     "   '@ Sub#Signed_0808_16 sb, sc, sw\r\n   sw = sb - sc"},
    {"signed division by a literal",
     [](ListBuilder& b) {
       return b.Add(opDivide, b.Var("sl", 32, true), b.Var("sm", 32, true), b.SignedLit(32, -2));
     },
     "   '@ Div#Signed_32CV_32 sm, $FFFFFFFE, sl\r\n   sl = sm / $FFFFFFFE"},
    {"signed modulo",
     [](ListBuilder& b) {
       return b.Add(opModulo, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("su", 16, true));
     },
     "   '@ Mod#Signed_1616_16 sv, su, sw\r\n   sw = sv // su"},
    {"signed and has no comment",
     [](ListBuilder& b) {
       return b.Add(opAnd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("su", 16, true));
     },
     "   sw = sv & su"},
    {"subtraction with one signed side is plain",
     [](ListBuilder& b) {
       return b.Add(opSubtract, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("w", 16));
     },
     "   sw = sv - w"},

    // Real literals go through the argument variables in every format.
    {"real literal through FP_REGB in the native format",
     [](ListBuilder& b) { return b.Add(opAdd, b.Real("r"), b.Real("q"), b.code().NewRealLiteral(1.5L)); },
     "   FP_REGB = 1.5\r\n   r = q + FP_REGB", 0},
    {"real literal through FP_REGB in the microchip format",
     [](ListBuilder& b) { return b.Add(opAdd, b.Real("r"), b.Real("q"), b.code().NewRealLiteral(1.5L)); },
     "   FP_REGB = $7F400000\r\n   r = q + FP_REGB", 1},
    {"two real literals in the IEEE format",
     [](ListBuilder& b) {
       return b.Add(opDivide, b.Real("r"), b.code().NewRealLiteral(1.5L), b.code().NewRealLiteral(1.5L));
     },
     "   FP_REGA = $3FC00000\r\n   FP_REGB = $3FC00000\r\n   r = FP_REGA / FP_REGB", 3},

    {"shift left of a long into another",
     [](ListBuilder& b) { return b.Add(opShiftLeft, b.Var("l", 32), b.Var("m", 32), b.Lit(3)); },
     "   l = m\r\n   l = l << 3"},
    {"shift left of a word",
     [](ListBuilder& b) { return b.Add(opShiftLeft, b.Var("w", 16), b.Var("v", 16), b.Lit(3)); },
     "   w = v << 3"},
    {"shift right",
     [](ListBuilder& b) { return b.Add(opShiftRight, b.Var("l", 32), b.Var("m", 32), b.Lit(2)); },
     "   l = m >> 2"},
};
INSTANTIATE_TEST_SUITE_P(TwoOperands, PBPCaseTest, ::testing::ValuesIn(kTwoOperandCases),
                         CVTEST_NAME_BY(name));

// ---- assignments ------------------------------------------------------------------------------

const PBPCase kAssignCases[] = {
    {"address of a program-memory table",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("l", 32), b.Through(b.InCode(b.Var("table", 8)), kAccessAddressOf));
     },
     "   @ AddrOf#Label_32 table, l"},
    {"string copy", [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.StringVar("t")); },
     "   a0 = s\r\n   a1 = t\r\n   @ Assign#SS"},

    // The destination carries the count.
    {"counted move of 200 bytes",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 1600);
       d->CountPlace = b.Lit(200);
       return b.Add(opAssign, d, b.Var("brr", 1600));
     },
     "   a0 = arr\r\n   @ Load#EA 1, brr\r\n   @ Move#II_C08 200"},
    {"counted move of 300 bytes with the source pointer in a1",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 2400);
       d->CountPlace = b.code().NewTypedOrdinalLiteral(16, false, 300);
       return b.Add(opAssign, d, b.Target("a1", b.Pointer(4, 9)));
     },
     "   a0 = arr\r\n   @ Move#II_C16 300"},
    {"move counted by a variable from program memory",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 2400);
       d->CountPlace = b.Var("n", 16);
       return b.Add(opAssign, d, b.InCode(b.Var("crr", 2400)));
     },
     "   a0 = arr\r\n   @ CodeLoad#EA crr\r\n   @ CodeMove#II_R16 n"},
    {"counted move from a pointer into program memory on a small device",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 1600);
       d->CountPlace = b.Lit(200);
       return b.Add(opAssign, d, b.InCode(b.Pointer(4, 9)));
     },
     "   a0 = arr\r\n   @ CodeLoad#ADDR_16 W4_ADR_00009\r\n   @ CodeMove#II_C08 200"},
    {"counted move from a pointer into program memory on a large device",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 1600);
       d->CountPlace = b.Lit(200);
       return b.Add(opAssign, d, b.InCode(b.Pointer(4, 9)));
     },
     "   a0 = arr\r\n   @ CodeLoad#ADDR_32 W4_ADR_00009\r\n   @ CodeMove#II_C08 200", 0, true},
    {"counted move from a RAM pointer",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 1600);
       d->CountPlace = b.Lit(200);
       return b.Add(opAssign, d, b.Pointer(4, 9));
     },
     "   a0 = arr\r\n   a1 = W4_ADR_00009\r\n   @ Move#II_C08 200"},

    // The source carries the count.
    {"move of a counted source",
     [](ListBuilder& b) {
       TASTPlaceID* a = b.Var("brr", 80);
       a->CountPlace = b.Lit(10);
       return b.Add(opAssign, b.Var("arr", 80), a);
     },
     "   @ Load#EA 0, arr\r\n   a1 = brr\r\n   @ Move#II_C08 10"},
    {"move of a counted program-memory source of 300 bytes through a pointer",
     [](ListBuilder& b) {
       TASTPlaceID* a = b.InCode(b.Var("crr", 2400));
       a->CountPlace = b.code().NewTypedOrdinalLiteral(16, false, 300);
       return b.Add(opAssign, b.Pointer(2, 3, 2400), a);
     },
     "   a0 = W2_ADR_00003\r\n   @ CodeLoad#ADDR_16 crr\r\n   @ CodeMove#II_C16 300"},

    // Pointers.
    {"pointer to pointer, bytes",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 8), b.Pointer(4, 5, 8)); },
     "   a0 = W2_ADR_00003\r\n   a1 = W4_ADR_00005\r\n   @ Move#II_0808"},
    {"pointer to pointer from program memory",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 16), b.InCode(b.Pointer(4, 5, 16))); },
     "   a0 = W2_ADR_00003\r\n   @ CodeLoad#ADDR_16 W4_ADR_00005\r\n   @ CodeMove#II_1616"},
    {"pointer to pointer, five bytes are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 40), b.Pointer(4, 5, 40)); },
     "   a0 = W2_ADR_00003\r\n   a1 = W4_ADR_00005\r\n   @ Move#II_C08 5"},
    {"a signed literal through a pointer is written in hex",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 8), b.SignedLit(8, -1)); },
     "   a0 = W2_ADR_00003\r\n   @ Move#CI_0808 0xFF"},
    {"a variable through a pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 16), b.Var("w", 16)); },
     "   a0 = W2_ADR_00003\r\n   @ Move#RI_1616 w"},
    {"three bytes through a pointer are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 24), b.Var("v", 24)); },
     "   a0 = W2_ADR_00003\r\n   @ Load#EA 1, v\r\n   @ Move#II_C08 3"},
    {"destination pointer already in a0",
     [](ListBuilder& b) { return b.Add(opAssign, b.Target("a0", b.Pointer(2, 3, 8)), b.Var("x", 8)); },
     "   @ Move#RI_0808 x"},
    {"byte from a program-memory pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("x", 8), b.InCode(b.Pointer(2, 2, 8))); },
     "   @ CodeLoad#ADDR_16 W2_ADR_00002\r\n   @ CodeMove#IR_0808 x"},
    {"long from a pointer into a word",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.Pointer(2, 2, 32)); },
     "   a1 = W2_ADR_00002\r\n   @ Move#IR_1616 w"},
    {"40 bits from program memory are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("v", 40), b.InCode(b.Pointer(2, 2, 40))); },
     "   @ CodeLoad#ADDR_16 W2_ADR_00002\r\n   @ Load#EA 0, v\r\n   @ CodeMove#II_C08 5"},

    // Variables of sizes the plain assignment does not take.
    {"three-byte structures", [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 24), b.Var("v", 24)); },
     "   @ Load#EA 0, u\r\n   @ Load#EA 1, v\r\n   @ Move#II_C08 3"},
    {"five-byte structures", [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 40), b.Var("v", 40)); },
     "   @ Load#EA 0, u\r\n   @ Load#EA 1, v\r\n   @ Move#II_C08 5"},
    {"300-byte structures",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 2400), b.Var("v", 2400)); },
     "   @ Load#EA 0, u\r\n   @ Load#EA 1, v\r\n   @ Move#II_C16 300"},
    {"word from program memory",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.InCode(b.Var("c", 16))); },
     "   @ Load#EA 0, w\r\n   @ CodeLoad#EA c\r\n   @ CodeMove#II_C08 2"},
    {"a bound source is never counted",
     [](ListBuilder& b) {
       TASTPlaceID* bound = b.Var("v", 24);
       bound->BoundLiteral = 1;
       return b.Add(opAssign, b.Var("u", 24), bound);
     },
     "   u = v"},

    // The rows only this language has.
    {"string constant label into a word",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.Var("_DB_StrConst_00", 16)); },
     "   @ AddrOf#Label_16 _DB_StrConst_00, w"},
    {"address of a variable into a word",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.Var("VarPtr  buffer ", 16)); },
     "   @ AddrOf#Var_16 buffer,w"},
    {"address of a variable into a byte",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("x", 8), b.Var("VarPtr buffer", 16)); },
     "   @ AddrOf#Var_08 buffer,x"},
    {"address of a variable into a long",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("l", 32), b.Var("VarPtr buffer", 16)); },
     "   @ AddrOf#Var_32 buffer,l"},
    {"a variable into itself writes nothing",
     [](ListBuilder& b) {
       TASTPlaceID* x = b.Var("x", 8);
       return b.Add(opAssign, x, x);
     },
     ""},
    {"plain assignment", [](ListBuilder& b) { return b.Add(opAssign, b.Var("x", 8), b.Var("y", 8)); },
     "   x = y"},
    {"a signed literal",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("sw", 16, true), b.SignedLit(16, -2)); },
     "   sw = $FFFE"},
};
INSTANTIATE_TEST_SUITE_P(Assign, PBPCaseTest, ::testing::ValuesIn(kAssignCases), CVTEST_NAME_BY(name));

// ---- bits through pointers --------------------------------------------------------------------

const PBPCase kBitCases[] = {
    {"store 1 into known bit 3",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 3)), b.Lit(1)); },
     "   INDF0 = INDF0 | $08"},
    {"store 0 into known bit 3",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 3)), b.Lit(0)); },
     "   INDF0 = INDF0 & $F7"},
    {"store a variable into a known bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 3)), b.Var("f", 1)); },
     "   @ Set#BitConst W0_ADR_00001, 3, f"},
    {"store a literal into a counted bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, b.Var("n", 8)), b.Lit(1)); },
     "   @ Set#Bit_C08 W0_ADR_00001, n, 1"},
    {"store a variable into a counted bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, b.Var("n", 8)), b.Var("f", 1)); },
     "   @ Set#Bit W0_ADR_00001, n, f"},
    {"read a known bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("f", 8), b.PointerBit(2, 2, Bit(b, 5))); },
     "   @ Get#BitConst W2_ADR_00002, 5, f"},
    {"read a counted bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("f", 8), b.PointerBit(2, 2, b.Var("n", 8))); },
     "   @ Get#Bit W2_ADR_00002, n, f"},
    {"read a counted bit from program memory",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("f", 8), b.InCode(b.PointerBit(2, 2, b.Var("n", 8))));
     },
     "   @ CodeLoad#ADDR_16 W2_ADR_00002\r\n   @ CodeMove#IR_0808 f\r\n   f = f >> n"},
    {"read a known bit from program memory on a large device",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("f", 8), b.InCode(b.PointerBit(2, 2, b.code().NewBitPlace(true, 5))));
     },
     "   @ CodeLoad#ADDR_32 W2_ADR_00002\r\n   @ CodeMove#IR_0808 f\r\n   f = f & 32\r\n   if f = 0 then "
     "SKIP_GETBIT_0\r\n   f = 1\r\nSKIP_GETBIT_0:",
     0, true},
};
INSTANTIATE_TEST_SUITE_P(Bits, PBPCaseTest, ::testing::ValuesIn(kBitCases), CVTEST_NAME_BY(name));

// ---- what rendering does besides the text --------------------------------------------------

// Which statements raise the bitmask-used flag and which the code-string-used flag.
TEST_F(PBPTest, RunTimeFlagsFollowTheMacrosWritten) {
  struct FlagCase {
    const char* name;
    std::function<TASTCodeStatement*()> build;
    bool bitmask;
    bool codeString;
  };
  const FlagCase cases[] = {
      {"known bit, literal", [&] { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 3)), b.Lit(1)); }, false,
       false},
      {"known bit, variable", [&] { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 3)), b.Var("f", 1)); },
       false, false},
      {"counted bit, variable",
       [&] { return b.Add(opAssign, b.PointerBit(0, 1, b.Var("n", 8)), b.Var("f", 1)); }, true, false},
      {"counted bit, literal", [&] { return b.Add(opAssign, b.PointerBit(0, 1, b.Var("n", 8)), b.Lit(1)); },
       true, false},
      {"read a known bit", [&] { return b.Add(opAssign, b.Var("f", 8), b.PointerBit(2, 2, Bit(b, 5))); },
       false, false},
      {"read a counted bit",
       [&] { return b.Add(opAssign, b.Var("f", 8), b.PointerBit(2, 2, b.Var("n", 8))); }, true, false},
      {"plain assignment", [&] { return b.Add(opAssign, b.Var("x", 8), b.Var("y", 8)); }, false, false},
      {"string from program memory",
       [&] { return b.Add(opAssign, b.StringVar("s"), b.InCode(b.StringVar("cs"))); }, false, true},
  };
  for (const FlagCase& c : cases) {
    ClearRuntimeRoutineFlags();
    TASTCodeStatement* s = c.build();
    RenderText(s);
    EXPECT_EQ(BitmaskUsedFlag(), c.bitmask) << c.name;
    EXPECT_EQ(CodeStringUsedFlag(), c.codeString) << c.name;
  }
}

TEST_F(PBPTest, TextStartsEmptyWhateverTheCallerHeld) {
  TASTPlaceID* x = b.Var("x", 8);
  std::string text = "   a long earlier line that must not survive";
  b.Add(opAssign, x, x)->Render(text);
  EXPECT_EQ(text, "");
  b.Add(opAssign, x, b.Var("y", 8))->Render(text);
  EXPECT_EQ(text, "   x = y");
}

TEST_F(PBPTest, SignedLessGreaterWidensItsLiteralsForGood) {
  TASTPlaceLiteralOrdinal* minusOne = b.SignedLit(8, -1);
  b.Add(opLess, b.Label("L1"), b.Var("sw", 16, true), minusOne);
  b.Add(opEqual, b.Label("L2"), b.Var("sw", 16, true), minusOne);
  const std::vector<std::string> lines = cgtest::RenderedLines(code);
  EXPECT_EQ(minusOne->SizeBits, 32);
  EXPECT_EQ(lines, (std::vector<std::string>{"   @ Less#Signed_16CV sw, $FFFFFFFF, L1",
                                             "   if sw = $FFFFFFFF then L2"}));
}

TEST_F(PBPTest, KindOneGetsThePBPClassFromTheOneTable) {
  for (uint8_t kind = 0; kind <= 6; ++kind) classes.Install(kind, nullptr);
  InstallStatementClasses();
  std::unique_ptr<TASTCodeStatement> pbp(CreateStatementOfKind(1, opEnd, nullptr, nullptr, nullptr));
  EXPECT_NE(dynamic_cast<TASTCodeStatementPBP*>(pbp.get()), nullptr);
  for (uint8_t kind : {0, 4, 6}) {
    std::unique_ptr<TASTCodeStatement> other(CreateStatementOfKind(kind, opEnd, nullptr, nullptr, nullptr));
    EXPECT_EQ(dynamic_cast<TASTCodeStatementPBP*>(other.get()), nullptr) << int(kind);
  }
}

}  // namespace
