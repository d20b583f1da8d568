// Allied 8-bit and 16-bit BASIC source: hand-built statements of every shape against their exact
// lines. The 8-bit cases are rendered for kind 2 and for kind 5 (the two kinds must write the same
// text) with the run-time flags each one raises; the 16-bit table holds the rows where kind 3
// differs (dsPIC lines, "()" calls, "then bra", interrupt heads, trailing lines). Then the label
// counters, a text after a longer one, and the classes the one renderer table gives each kind.
#include "compiler/codegen/cASTCodeStatementGDS.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RenderTestKit.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/codegen/cStatementClasses.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreExp.h"
#include "support/ParamName.h"

namespace {

using namespace cv;
using cgtest::ListBuilder;
using cgtest::RenderText;

enum Flags { kNoFlag = 0, kBitmask = 1, kCodeString = 2 };

struct AlliedCase {
  std::string name;
  std::function<TASTCodeStatement*(ListBuilder&)> build;
  std::string text;
  uint8_t fpMode = 0;
  bool signExtend = true;
  bool largeRom = false;
  int flags = kNoFlag;
};

std::ostream& operator<<(std::ostream& os, const AlliedCase& c) {
  return os << c.name;
}

class AlliedTest : public ::testing::Test {
 protected:
  AlliedTest() {
    classes.Install(2, &TASTCodeStatementGDS::Make);
    classes.Install(3, &TASTCodeStatementGDS16::Make);
    classes.Install(5, &TASTCodeStatementGDS::Make);
    ClearRuntimeRoutineFlags();
  }
  ~AlliedTest() override { ClearRuntimeRoutineFlags(); }

  // Selects the kind and the case's settings, builds the statement in a fresh list with the
  // label counters from 0, renders it and checks the flags it raised.
  std::string Render(uint8_t kind, const AlliedCase& c) {
    suite.Select(kind, kind == 3 ? 1 : 0, c.fpMode);
    SelectedDodevurer()->SignExtend = c.signExtend;
    rom.Set(c.largeRom);
    ASTUnique().Reset();
    ClearRuntimeRoutineFlags();
    lists.push_back(std::make_unique<TASTCode>());
    ListBuilder builder(*lists.back());
    TASTCodeStatement* s = c.build(builder);
    EXPECT_NE(dynamic_cast<TASTCodeStatementGDS*>(s), nullptr);
    EXPECT_EQ(dynamic_cast<TASTCodeStatementGDS16*>(s) != nullptr, kind == 3);
    const std::string text = RenderText(s);
    EXPECT_EQ(BitmaskUsedFlag(), (c.flags & kBitmask) != 0) << "bitmask flag, kind " << int(kind);
    EXPECT_EQ(CodeStringUsedFlag(), (c.flags & kCodeString) != 0) << "code-string flag, kind " << int(kind);
    return text;
  }

  cgtest::SettingsGuard settings;
  cgtest::Toolsuite suite{2, 0, 0};
  cgtest::StatementClassGuard classes;
  cgtest::LargeRomGuard rom;
  std::vector<std::unique_ptr<TASTCode>> lists;
};

class Allied8Test : public AlliedTest, public ::testing::WithParamInterface<AlliedCase> {};
class Allied16Test : public AlliedTest, public ::testing::WithParamInterface<AlliedCase> {};

TEST_P(Allied8Test, KindsTwoAndFiveWriteTheText) {
  const AlliedCase& c = GetParam();
  EXPECT_EQ(Render(2, c), c.text) << "Gravine";
  EXPECT_EQ(Render(5, c), c.text) << "Pellion";
}

TEST_P(Allied16Test, KindThreeWritesTheText) {
  const AlliedCase& c = GetParam();
  EXPECT_EQ(Render(3, c), c.text);
}

TASTPlace* Bit(ListBuilder& b, int64_t n) {
  return b.code().NewBitPlace(false, n);
}
TASTPlaceTMPAddress* StringPointer(ListBuilder& b, int32_t address, int32_t number) {
  TASTPlaceTMPAddress* p = b.Pointer(address, number, 88);
  p->KindSet.Add(kind::kString);
  return p;
}
TASTCodeStatement* Equal(ListBuilder& b, TASTPlace* x, TASTPlace* y) {
  return b.Add(opStringEqual, b.Label("Same"), x, y);
}
TASTCodeStatement* Differ(ListBuilder& b, TASTPlace* x, TASTPlace* y) {
  return b.Add(opStringNotEqual, b.Label("Other"), x, y);
}
TASTCodeStatement* Concat(ListBuilder& b, TASTPlace* x, TASTPlace* y) {
  return b.Add(opAdd, b.StringVar("s"), x, y);
}
TASTPlaceID* Counted(ListBuilder& b, const std::string& name, int32_t bits, TASTPlace* count) {
  TASTPlaceID* place = b.Var(name, bits);
  place->CountPlace = count;
  return place;
}

// ---- 8-bit: statements without operands and with one operand --------------------------------

const AlliedCase kShapeCases[] = {
    {"procedure end", [](ListBuilder& b) { return b.Add(opProcEnd, nullptr); }, "   return"},
    {"interrupt return", [](ListBuilder& b) { return b.Add(opInterruptReturn, nullptr); }, "   retfie"},
    {"fast interrupt return", [](ListBuilder& b) { return b.Add(opFastInterruptReturn, nullptr); },
     "   retfie fast"},
    {"end", [](ListBuilder& b) { return b.Add(opEnd, nullptr); }, "   end"},
    {"delay", [](ListBuilder& b) { return b.Add(opDelayMs, b.Lit(100)); }, "   DelayMS 100"},
    {"jump", [](ListBuilder& b) { return b.Add(opGoto, b.Label("Loop_1")); }, "   goto Loop_1"},
    {"call", [](ListBuilder& b) { return b.Add(opCall, b.Label("Sub_1")); }, "   gosub Sub_1"},
    {"label", [](ListBuilder& b) { return b.Add(opLabel, b.Label("Loop_1")); }, "Loop_1:"},
    {"an interrupt head is a plain label here",
     [](ListBuilder& b) { return b.Add(opLabel, b.code().NewInterruptLabel("Isr_1", "", "")); }, "Isr_1:"},
    {"inline assembler as it stands", [](ListBuilder& b) { return b.Add(opLabel, b.Line("   @ nop")); },
     "   @ nop"},
    {"pin high", [](ListBuilder& b) { return b.Add(opHigh, nullptr, b.Var("PORTB_0", 1)); },
     "   high PORTB_0"},
    {"complement", [](ListBuilder& b) { return b.Add(opNot, b.Var("x", 8), b.Var("y", 8)); }, "   x = ~y"},
    {"sign extension 8 to 16",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sw", 16, true), b.Var("sb", 8, true)); },
     "   __Sign_Extend_0816 (sb, sw)"},
    {"sign extension 8 to 32",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sl", 32, true), b.Var("sb", 8, true)); },
     "   __Sign_Extend_0832 (sb, sl)"},
    {"sign extension 16 to 32",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sl", 32, true), b.Var("sw", 16, true)); },
     "   __Sign_Extend_1632 (sw, sl)"},
    {"sign extension of another pair keeps the bare name",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sb", 8, true), b.Var("sw", 16, true)); },
     "   __Sign_Extend (sw, sb)"},
    {"sign extension between equal sizes is a copy",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sw", 16, true), b.Var("sv", 16, true)); },
     "   sw = sv"},

    // Conversions by floating-point format.
    {"signed word to real, native format: the signed view",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("sw", 16, true)); },
     "   r = sw.sword", 0},
    {"signed word to real, native IEEE format: plain",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("sw", 16, true)); }, "   r = sw",
     2},
    {"signed word to real, microchip format: the routine",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("sw", 16, true)); },
     "   SignedToReal_16 sw, r", 1},
    {"signed 24 bits to real, IEEE format: the bare routine",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("s3", 24, true)); },
     "   SignedToReal", 3},
    {"unsigned word to real",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("w", 16)); }, "   r = w", 1},
    {"real to signed byte, native format",
     [](ListBuilder& b) { return b.Add(opRealToOrdinal, b.Var("sb", 8, true), b.Real("r")); },
     "   sb.sbyte = r", 0},
    {"real to signed byte, native IEEE format",
     [](ListBuilder& b) { return b.Add(opRealToOrdinal, b.Var("sb", 8, true), b.Real("r")); }, "   sb = r",
     2},
    {"real to signed long, IEEE format",
     [](ListBuilder& b) { return b.Add(opRealToOrdinal, b.Var("sl", 32, true), b.Real("r")); },
     "   RealToSigned_32 r, sl", 3},

    {"address of a label into a byte",
     [](ListBuilder& b) { return b.Add(opAddressOfLabel, b.Var("x", 8), b.Label("Table_1")); },
     "   __AddrOf_Label_08 (Table_1, x)"},
    {"address of a label into a word",
     [](ListBuilder& b) { return b.Add(opAddressOfLabel, b.Var("w", 16), b.Label("Table_1")); },
     "   __AddrOf_Label_16 (Table_1, w)"},
    {"address of a label into a long on a large device",
     [](ListBuilder& b) { return b.Add(opAddressOfLabel, b.Var("l", 32), b.Label("Table_1")); },
     "   __AddrOf_Label_32 (Table_1, l)", 0, true, true},

    // Real negation: the sign bit flipped in byte 2 (microchip) or byte 3 (IEEE).
    {"real negation, native format", [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); },
     "   r = -q", 0},
    {"real negation, microchip format",
     [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); },
     "   r = q\r\n   r.Byte2 = r.Byte2 ^ $80", 1},
    {"real negation, native IEEE format",
     [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); }, "   r = -q", 2},
    {"real negation, IEEE format", [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); },
     "   r = q\r\n   r.Byte3 = r.Byte3 ^ $80", 3},
    {"ordinal negation",
     [](ListBuilder& b) { return b.Add(opNegate, b.Var("sw", 16, true), b.Var("sv", 16, true)); },
     "   sw = -sv", 1},
};
INSTANTIATE_TEST_SUITE_P(Shapes, Allied8Test, ::testing::ValuesIn(kShapeCases), CVTEST_NAME_BY(name));

// ---- 8-bit: clearing and block copies --------------------------------------------------------

const AlliedCase kClearAndCopyCases[] = {
    {"clear 255 bytes counts in DB0",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 2040), b.Lit(255)); },
     "   __Load_EA (0, arr)\r\n   DB0 = 255\r\nERASE_0:\r\n   if DB0 = 0 then END_ERASE_0\r\n   POSTINC0 = "
     "0\r\n"
     "   DB0 = DB0 - 1\r\n   goto ERASE_0\r\nEND_ERASE_0:"},
    {"clear 256 bytes counts in DW0",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 2048), b.Lit(256)); },
     "   __Load_EA (0, arr)\r\n   DW0 = 256\r\nERASE_0:\r\n   if DW0 = 0 then END_ERASE_0\r\n   POSTINC0 = "
     "0\r\n"
     "   DW0 = DW0 - 1\r\n   goto ERASE_0\r\nEND_ERASE_0:"},
    {"clear a variable count in DW0",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 2048), b.Var("n", 8)); },
     "   __Load_EA (0, arr)\r\n   DW0 = n\r\nERASE_0:\r\n   if DW0 = 0 then END_ERASE_0\r\n   POSTINC0 = "
     "0\r\n"
     "   DW0 = DW0 - 1\r\n   goto ERASE_0\r\nEND_ERASE_0:"},
    {"clear a string loads a0", [](ListBuilder& b) { return b.Add(opClearVar, b.StringVar("s"), b.Lit(11)); },
     "   a0 = s\r\n   DB0 = 11\r\nERASE_0:\r\n   if DB0 = 0 then END_ERASE_0\r\n   POSTINC0 = 0\r\n"
     "   DB0 = DB0 - 1\r\n   goto ERASE_0\r\nEND_ERASE_0:"},
    {"clear through a0 still assigns it",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Target("a0", b.Pointer(2, 7, 16)), b.Lit(2)); },
     "   a0 = a0\r\n   DB0 = 2\r\nERASE_0:\r\n   if DB0 = 0 then END_ERASE_0\r\n   POSTINC0 = 0\r\n"
     "   DB0 = DB0 - 1\r\n   goto ERASE_0\r\nEND_ERASE_0:"},
    {"save the system area", [](ListBuilder& b) { return b.Add(opBlockCopy, b.Temp(0, 208, 4), b.Lit(0)); },
     "   __Load_EA (0, W0_U208_00004)\r\n   FSR1L = 0\r\n   FSR1H = 0\r\n   __Move_II_C08 (26)"},
    {"restore more than 255 bytes",
     [](ListBuilder& b) { return b.Add(opBlockCopy, b.Lit(0), b.Temp(0, 2400, 4)); },
     "   FSR0L = 0\r\n   FSR0H = 0\r\n   __Load_EA (1, W0_U2400_00004)\r\n   __Move_II_C16 (300)"},
    {"block copy of another shape gives nothing",
     [](ListBuilder& b) { return b.Add(opBlockCopy, b.Var("x", 8), b.Var("y", 8)); }, ""},
};
INSTANTIATE_TEST_SUITE_P(ClearAndCopy, Allied8Test, ::testing::ValuesIn(kClearAndCopyCases),
                         CVTEST_NAME_BY(name));

// ---- 8-bit: statements with two operands -------------------------------------------------------

const AlliedCase kTwoOperandCases[] = {
    {"unsigned compare",
     [](ListBuilder& b) { return b.Add(opLess, b.Label("L1"), b.Var("x", 8), b.Var("y", 8)); },
     "   if x < y then L1"},
    {"signed less than a literal: the literal keeps its text and takes no view",
     [](ListBuilder& b) { return b.Add(opLess, b.Label("L1"), b.Var("sw", 16, true), b.SignedLit(8, -1)); },
     "   if sw.sword < $FF then L1"},
    {"signed at least of a byte and a word",
     [](ListBuilder& b) {
       return b.Add(opGreaterEqual, b.Label("L1"), b.Var("sb", 8, true), b.Var("sv", 16, true));
     },
     "   if sb.sbyte >= sv.sword then L1"},
    {"signed equal compares the values",
     [](ListBuilder& b) { return b.Add(opEqual, b.Label("L1"), b.Var("sw", 16, true), b.SignedLit(8, -1)); },
     "   if sw = $FF then L1"},
    {"unsigned addition", [](ListBuilder& b) { return b.Add(opAdd, b.Var("x", 8), b.Var("y", 8), b.Lit(1)); },
     "   x = y + 1"},
    {"modulo", [](ListBuilder& b) { return b.Add(opModulo, b.Var("x", 8), b.Var("y", 8), b.Var("z", 8)); },
     "   x = y // z"},

    // Signed operations, sign extension on: both operands must be signed integers.
    {"signed addition of two words",
     [](ListBuilder& b) {
       return b.Add(opAdd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("su", 16, true));
     },
     "   sw.sword = sv.sword + su.sword"},
    {"signed multiplication by a literal",
     [](ListBuilder& b) {
       return b.Add(opMultiply, b.Var("sl", 32, true), b.Var("sm", 32, true), b.SignedLit(32, -2));
     },
     "   sl.sdword = sm.sdword * $FFFFFFFE"},
    {"signed and takes no views",
     [](ListBuilder& b) {
       return b.Add(opAnd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("su", 16, true));
     },
     "   sw = sv & su"},
    {"signed and unsigned addition with sign extension on is plain",
     [](ListBuilder& b) {
       return b.Add(opAdd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("w", 16));
     },
     "   sw = sv + w"},
    {"signed and unsigned addition with sign extension off takes the views",
     [](ListBuilder& b) {
       return b.Add(opAdd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("w", 16));
     },
     "   sw.sword = sv.sword + w.sword", 0, false},
    {"signed subtraction of a narrower unsigned byte widens it through DL1",
     [](ListBuilder& b) {
       return b.Add(opSubtract, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("x", 8));
     },
     "   DL1.sword = x\r\n   sw.sword = sv - DL1.sword"},
    {"signed 16-bit difference of two bytes with sign extension off widens both",
     [](ListBuilder& b) { return b.Add(opSubtract, b.Var("sw", 16, true), b.Var("x", 8), b.Var("y", 8)); },
     "   DL0.sword = x\r\n   DL1.sword = y\r\n   sw.sword = DL0.sword - DL1.sword", 0, false},
    {"an unsigned difference is plain",
     [](ListBuilder& b) { return b.Add(opSubtract, b.Var("w", 16), b.Var("x", 8), b.Var("y", 8)); },
     "   w = x - y"},

    // Real literals stay in the line in the native formats.
    {"real literal in the native format",
     [](ListBuilder& b) { return b.Add(opAdd, b.Real("r"), b.Real("q"), b.code().NewRealLiteral(1.5L)); },
     "   r = q + 1.5", 0},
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
    {"shift left of a long in place",
     [](ListBuilder& b) {
       TASTPlaceID* l = b.Var("l", 32);
       return b.Add(opShiftLeft, l, l, b.Lit(3));
     },
     "   l = l << 3"},
    {"shift right of signed operands takes no views",
     [](ListBuilder& b) {
       return b.Add(opShiftRight, b.Var("sw", 16, true), b.Var("sv", 16, true), b.SignedLit(16, 2));
     },
     "   sw = sv >> $0002", 0, false},
};
INSTANTIATE_TEST_SUITE_P(TwoOperands, Allied8Test, ::testing::ValuesIn(kTwoOperandCases),
                         CVTEST_NAME_BY(name));

// ---- 8-bit: assignments ------------------------------------------------------------------------

const AlliedCase kAssignCases[] = {
    {"address of a program-memory table",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("l", 32), b.Through(b.InCode(b.Var("table", 8)), kAccessAddressOf));
     },
     "   __AddrOf_Label_32 (table, l)"},

    // The destination carries the count.
    {"counted move of 200 bytes",
     [](ListBuilder& b) { return b.Add(opAssign, Counted(b, "arr", 1600, b.Lit(200)), b.Var("brr", 1600)); },
     "   a0 = arr\r\n   __Load_EA (1, brr)\r\n   __Move_II_C08 (200)"},
    {"counted move of 300 bytes with the source pointer in a1",
     [](ListBuilder& b) {
       return b.Add(opAssign, Counted(b, "arr", 2400, b.code().NewTypedOrdinalLiteral(16, false, 300)),
                    b.Target("a1", b.Pointer(4, 9)));
     },
     "   a0 = arr\r\n   __Move_II_C16 (300)"},
    {"move counted by a variable from program memory",
     [](ListBuilder& b) {
       return b.Add(opAssign, Counted(b, "arr", 2400, b.Var("n", 16)), b.InCode(b.Var("crr", 2400)));
     },
     "   a0 = arr\r\n   __CodeLoad_EA (crr)\r\n   __CodeMove_II_R16 (n)"},
    {"counted move from a program-memory pointer on a small device",
     [](ListBuilder& b) {
       return b.Add(opAssign, Counted(b, "arr", 1600, b.Lit(200)), b.InCode(b.Pointer(4, 9)));
     },
     "   a0 = arr\r\n   __CodeLoad_ADDR_16 (W4_ADR_00009)\r\n   __CodeMove_II_C08 (200)"},
    {"counted move from a program-memory pointer on a large device",
     [](ListBuilder& b) {
       return b.Add(opAssign, Counted(b, "arr", 1600, b.Lit(200)), b.InCode(b.Pointer(4, 9)));
     },
     "   a0 = arr\r\n   __CodeLoad_ADDR_32 (W4_ADR_00009)\r\n   __CodeMove_II_C08 (200)", 0, true, true},
    {"counted move from a RAM pointer",
     [](ListBuilder& b) { return b.Add(opAssign, Counted(b, "arr", 1600, b.Lit(200)), b.Pointer(4, 9)); },
     "   a0 = arr\r\n   a1 = W4_ADR_00009\r\n   __Move_II_C08 (200)"},
    {"counted destination already in a0",
     [](ListBuilder& b) {
       TASTPlaceTMPAddressTarget* d = b.Target("a0", b.Pointer(2, 3, 1600));
       d->CountPlace = b.Lit(200);
       return b.Add(opAssign, d, b.Var("brr", 1600));
     },
     "   __Load_EA (1, brr)\r\n   __Move_II_C08 (200)"},

    // The source carries the count.
    {"move of a counted source",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("arr", 80), Counted(b, "brr", 80, b.Lit(10))); },
     "   __Load_EA (0, arr)\r\n   a1 = brr\r\n   __Move_II_C08 (10)"},
    {"move of a counted program-memory source of 300 bytes through a pointer",
     [](ListBuilder& b) {
       TASTPlaceID* a = b.InCode(Counted(b, "crr", 2400, b.code().NewTypedOrdinalLiteral(16, false, 300)));
       return b.Add(opAssign, b.Pointer(2, 3, 2400), a);
     },
     "   a0 = W2_ADR_00003\r\n   __CodeLoad_ADDR_16 (crr)\r\n   __CodeMove_II_C16 (300)"},

    // Pointers.
    {"pointer to pointer, bytes",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 8), b.Pointer(4, 5, 8)); },
     "   a0 = W2_ADR_00003\r\n   a1 = W4_ADR_00005\r\n   __Move_II_0808"},
    {"pointer to pointer from program memory",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 16), b.InCode(b.Pointer(4, 5, 16))); },
     "   a0 = W2_ADR_00003\r\n   __CodeLoad_ADDR_16 (W4_ADR_00005)\r\n   __CodeMove_II_1616"},
    {"pointer to pointer, five bytes are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 40), b.Pointer(4, 5, 40)); },
     "   a0 = W2_ADR_00003\r\n   a1 = W4_ADR_00005\r\n   __Move_II_C08 (5)"},
    {"pointer to pointer, 24 bits are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 24), b.Pointer(4, 5, 32)); },
     "   a0 = W2_ADR_00003\r\n   a1 = W4_ADR_00005\r\n   __Move_II_C08 (3)"},
    {"a byte through a pointer into a word",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 16), b.Var("x", 8)); },
     "   a0 = W2_ADR_00003\r\n   __Move_RI_0816 (x)"},
    {"a signed literal through a pointer is written in hex",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 8), b.SignedLit(8, -1)); },
     "   a0 = W2_ADR_00003\r\n   __Move_CI_0808 (0xFF)"},
    {"three bytes through a pointer are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 24), b.Var("v", 24)); },
     "   a0 = W2_ADR_00003\r\n   __Load_EA (1, v)\r\n   __Move_II_C08 (3)"},
    {"destination pointer already in a0",
     [](ListBuilder& b) { return b.Add(opAssign, b.Target("a0", b.Pointer(2, 3, 8)), b.Var("x", 8)); },
     "   __Move_RI_0808 (x)"},
    {"byte from a program-memory pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("x", 8), b.InCode(b.Pointer(2, 2, 8))); },
     "   __CodeLoad_ADDR_16 (W2_ADR_00002)\r\n   __CodeMove_IR_0808 (x)"},
    {"long from a pointer into a word",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.Pointer(2, 2, 32)); },
     "   a1 = W2_ADR_00002\r\n   __Move_IR_1616 (w)"},
    {"source pointer already in a1",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.Target("a1", b.Pointer(2, 2, 16))); },
     "   __Move_IR_1616 (w)"},
    {"40 bits from program memory are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("v", 40), b.InCode(b.Pointer(2, 2, 40))); },
     "   __CodeLoad_ADDR_16 (W2_ADR_00002)\r\n   __Load_EA (0, v)\r\n   __CodeMove_II_C08 (5)"},

    // Structures and sizes the plain assignment does not take.
    {"three-byte structures", [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 24), b.Var("v", 24)); },
     "   __Load_EA (0, u)\r\n   __Load_EA (1, v)\r\n   __Move_II_C08 (3)"},
    {"four-byte structures are a plain line",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 32), b.Var("v", 32)); }, "   u = v"},
    {"five-byte structures", [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 40), b.Var("v", 40)); },
     "   __Load_EA (0, u)\r\n   __Load_EA (1, v)\r\n   __Move_II_C08 (5)"},
    {"300-byte structures",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 2400), b.Var("v", 2400)); },
     "   __Load_EA (0, u)\r\n   __Load_EA (1, v)\r\n   __Move_II_C16 (300)"},
    {"word from program memory",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.InCode(b.Var("c", 16))); },
     "   __Load_EA (0, w)\r\n   __CodeLoad_EA (c)\r\n   __CodeMove_II_C08 (2)"},
    {"a bound source is never counted",
     [](ListBuilder& b) {
       TASTPlaceID* bound = b.Var("v", 24);
       bound->BoundLiteral = 1;
       return b.Add(opAssign, b.Var("u", 24), bound);
     },
     "   u = v"},

    {"string constant label into a word",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.Var("_DB_StrConst_00", 16)); },
     "   __AddrOf_Label_16 (_DB_StrConst_00, w)"},
    {"address of a variable into a word",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.Var("VarPtr  buffer ", 16)); },
     "   __AddrOf_Var_16 (buffer,w)"},
    {"address of a variable into a byte",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("x", 8), b.Var("VarPtr buffer", 16)); },
     "   __AddrOf_Var_08 (buffer,x)"},
    {"address of a variable into a long",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("l", 32), b.Var("VarPtr buffer", 16)); },
     "   __AddrOf_Var_32 (buffer,l)"},
    {"a variable into itself writes nothing",
     [](ListBuilder& b) {
       TASTPlaceID* x = b.Var("x", 8);
       return b.Add(opAssign, x, x);
     },
     ""},
    {"plain assignment", [](ListBuilder& b) { return b.Add(opAssign, b.Var("x", 8), b.Var("y", 8)); },
     "   x = y"},
    {"a signed source with sign extension on",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("sl", 32, true), b.Var("sw", 16, true)); },
     "   sl = sw"},
    {"a signed source with sign extension off takes its view",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("sl", 32, true), b.Var("sw", 16, true)); },
     "   sl = sw.sword", 0, false},
    {"a signed literal with sign extension off",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("sw", 16, true), b.SignedLit(16, -2)); },
     "   sw = $FFFE", 0, false},
    {"a real source with sign extension off",
     [](ListBuilder& b) { return b.Add(opAssign, b.Real("r"), b.Real("q")); }, "   r = q", 0, false},
};
INSTANTIATE_TEST_SUITE_P(Assign, Allied8Test, ::testing::ValuesIn(kAssignCases), CVTEST_NAME_BY(name));

// ---- 8-bit: bits through pointers --------------------------------------------------------------

const AlliedCase kBitCases[] = {
    {"store 1 into known bit 3",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 3)), b.Lit(1)); },
     "   INDF0 = INDF0 | $08"},
    {"store 0 into known bit 3",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 3)), b.Lit(0)); },
     "   INDF0 = INDF0 & $F7"},
    {"store 256 tests only the low byte",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 3)), b.Lit(256)); },
     "   INDF0 = INDF0 & $F7"},
    {"store 1 into bit 9 has an empty mask",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 9)), b.Lit(1)); },
     "   INDF0 = INDF0 | $00"},
    {"store 0 into bit 9",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 9)), b.Lit(0)); },
     "   INDF0 = INDF0 & $FF"},
    {"store a variable into a known bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 3)), b.Var("f", 1)); },
     "   __Set_BitConst (W0_ADR_00001, 3, f)"},
    {"store a literal into a counted bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, b.Var("n", 8)), b.Lit(1)); },
     "   __Set_Bit_C08 (W0_ADR_00001, n, 1)", 0, true, false, kBitmask},
    {"store a variable into a counted bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, b.Var("n", 8)), b.Var("f", 1)); },
     "   __Set_Bit (W0_ADR_00001, n, f)", 0, true, false, kBitmask},
    {"read a known bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("f", 8), b.PointerBit(2, 2, Bit(b, 5))); },
     "   __Get_BitConst (W2_ADR_00002, 5, f)"},
    {"read a counted bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("f", 8), b.PointerBit(2, 2, b.Var("n", 8))); },
     "   __Get_Bit (W2_ADR_00002, n, f)", 0, true, false, kBitmask},
    {"read a counted bit from program memory",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("f", 8), b.InCode(b.PointerBit(2, 2, b.Var("n", 8))));
     },
     "   __CodeLoad_ADDR_16 (W2_ADR_00002)\r\n   __CodeMove_IR_0808 (f)\r\n   f = f >> n"},
    {"read a known bit from program memory on a large device",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("f", 8), b.InCode(b.PointerBit(2, 2, b.code().NewBitPlace(true, 5))));
     },
     "   __CodeLoad_ADDR_32 (W2_ADR_00002)\r\n   __CodeMove_IR_0808 (f)\r\n   f = f & 32\r\n   if f = 0 then "
     "SKIP_GETBIT_0\r\n   f = 1\r\nSKIP_GETBIT_0:",
     0, true, true},
};
INSTANTIATE_TEST_SUITE_P(Bits, Allied8Test, ::testing::ValuesIn(kBitCases), CVTEST_NAME_BY(name));

// ---- 8-bit: string statements ---------------------------------------------------------------

const AlliedCase kStringAssignCases[] = {
    {"char literal into one character",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("d", 8), b.Char(65)); }, "   d = 65"},
    {"string into one character",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("d", 8), b.StringVar("t")); },
     "   a1 = t\r\n   __Move_IR_0808 (d)"},
    {"char variable into one character",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("d", 8), b.CharVar("c")); }, "   d = c"},
    {"char literal through a pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 8), b.Char(65)); },
     "   a0 = W0_ADR_00001\r\n   __Move_CI_0808 (65)"},
    {"character from pointer to pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 8), b.Pointer(2, 2, 8)); },
     "   a0 = W0_ADR_00001\r\n   a1 = W2_ADR_00002\r\n   __Move_II_0808"},
    {"char variable through a pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 8), b.CharVar("c")); },
     "   a0 = W0_ADR_00001\r\n   __Move_RI_0808 (c)"},
    {"string literal", [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.Str("Hi")); },
     "   a0 = s\r\n   __CodeLoad_EA (Hi)\r\n   __Assign_CS", 0, true, false, kCodeString},
    {"char literal into a string",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.Char(65)); },
     "   a0 = s\r\n   __AssignChar_CS (65)"},
    {"char variable into a string",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.CharVar("c")); },
     "   a0 = s\r\n   __AssignChar_RS (c)"},
    {"string into a string",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.StringVar("t")); },
     "   a0 = s\r\n   a1 = t\r\n   __Assign_SS"},
    {"both string pointers in their registers",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Target("a0", StringPointer(b, 0, 1)), b.Target("a1", StringPointer(b, 2, 2)));
     },
     "   __Assign_SS"},
    {"program-memory string",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.InCode(b.StringVar("cs"))); },
     "   a0 = s\r\n   __CodeLoad_ADDR_16 (cs)\r\n   __Assign_CS", 0, true, false, kCodeString},
    {"program-memory string on a large device",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.InCode(b.StringVar("cs"))); },
     "   a0 = s\r\n   __CodeLoad_ADDR_32 (cs)\r\n   __Assign_CS", 0, true, true, kCodeString},
    {"program-memory character has no operation",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.InCode(b.CharVar("cc"))); }, ""},
};
INSTANTIATE_TEST_SUITE_P(StringAssign, Allied8Test, ::testing::ValuesIn(kStringAssignCases),
                         CVTEST_NAME_BY(name));

const AlliedCase kStringCompareCases[] = {
    {"two literals", [](ListBuilder& b) { return Equal(b, b.Str("Hi"), b.Str("Ho")); },
     "   messg \"EXCEPTION\"\r\n   __Equal_Str (Same)"},
    {"string equals char 0", [](ListBuilder& b) { return Equal(b, b.StringVar("s"), b.Char(0)); },
     "   a0 = s\r\n   __EQNull(Same)"},
    {"char 0 differs from a string", [](ListBuilder& b) { return Differ(b, b.Char(0), b.StringVar("s")); },
     "   a0 = s\r\n   __NENull(Other)"},
    {"string equals a character", [](ListBuilder& b) { return Equal(b, b.StringVar("s"), b.Char(65)); },
     "   a0 = s\r\n   __EQChar_CS(65, TRUE_0, Same)\r\nTRUE_0:"},
    {"a character differs from a string, ending with a line break",
     [](ListBuilder& b) { return Differ(b, b.Char(65), b.StringVar("s")); },
     "   a0 = s\r\n   __NEChar_CS(65, Other)\r\n"},
    {"char variable equals a string",
     [](ListBuilder& b) { return Equal(b, b.CharVar("c"), b.StringVar("s")); },
     "   a0 = s\r\n   if c <> 0 then NOT_NULL_0\r\n   __EQNull(Same)\r\nNOT_NULL_0:\r\n"
     "   __EQChar_RS(c, TRUE_0, Same)\r\nTRUE_0:"},
    {"string differs from a char variable",
     [](ListBuilder& b) { return Differ(b, b.StringVar("s"), b.CharVar("c")); },
     "   a0 = s\r\n   if c <> 0 then NOT_NULL_0\r\n   __NENull(Other)\r\nNOT_NULL_0:\r\n   __NEChar_RS(c, "
     "Other)\r\n"},
    {"literal and string", [](ListBuilder& b) { return Equal(b, b.Str("Hi"), b.StringVar("s")); },
     "   __CodeLoad_EA (Hi)\r\n   a0 = s\r\n   __Compare_SSC\r\n   __Equal_Str (Same)"},
    {"string and literal", [](ListBuilder& b) { return Differ(b, b.StringVar("s"), b.Str("Hi")); },
     "   a0 = s\r\n   __CodeLoad_EA (Hi)\r\n   __Compare_SSC\r\n   __NotEqual_Str (Other)"},
    {"two strings", [](ListBuilder& b) { return Equal(b, b.StringVar("s"), b.StringVar("t")); },
     "   a0 = s\r\n   a1 = t\r\n   __Compare_SS \r\n   __Equal_Str (Same)"},
    {"two string pointers in their registers",
     [](ListBuilder& b) {
       return Equal(b, b.Target("a0", StringPointer(b, 0, 1)), b.Target("a1", StringPointer(b, 2, 2)));
     },
     "   __Compare_SS \r\n   __Equal_Str (Same)"},
    {"two char variables have no routine",
     [](ListBuilder& b) { return Equal(b, b.CharVar("c"), b.CharVar("e")); },
     "   UNDEFINED_COMPARE c e\r\n   __Equal_Str (Same)"},

    // One operand in program memory.
    {"two program-memory strings",
     [](ListBuilder& b) { return Equal(b, b.InCode(b.StringVar("cs")), b.InCode(b.StringVar("ct"))); },
     "   __CodeLoad_ADDR_16 (cs)\r\n   messg \"EXCEPTION Compare_CSCS_ADDR ct\"\r\n   __Equal_Str (Same)"},
    {"literal and program-memory string",
     [](ListBuilder& b) { return Equal(b, b.Str("Hi"), b.InCode(b.StringVar("cs"))); },
     "   __CodeLoad_EA (Hi)\r\n   messg \"EXCEPTION Compare_CSCS_ADDR cs\"\r\n   __Equal_Str (Same)"},
    {"program-memory string and literal",
     [](ListBuilder& b) { return Differ(b, b.InCode(b.StringVar("cs")), b.Str("Ho")); },
     "   __CodeLoad_ADDR_16 (cs)\r\n   messg \"EXCEPTION Compare_CSCS_EA  Ho\"\r\n   __NotEqual_Str (Other)"},
    {"program-memory string and RAM string",
     [](ListBuilder& b) { return Equal(b, b.InCode(b.StringVar("cs")), b.StringVar("s")); },
     "   __CodeLoad_ADDR_16 (cs)\r\n   a0 = s\r\n   __Compare_SSC\r\n   __Equal_Str (Same)"},
    {"RAM string and program-memory string on a large device",
     [](ListBuilder& b) { return Differ(b, b.StringVar("s"), b.InCode(b.StringVar("cs"))); },
     "   a0 = s\r\n   __CodeLoad_ADDR_32 (cs)\r\n   __Compare_SSC\r\n   __NotEqual_Str (Other)", 0, true,
     true},
    {"character and program-memory string",
     [](ListBuilder& b) { return Equal(b, b.Char(65), b.InCode(b.StringVar("cs"))); },
     "   messg \"EXCEPTION CompareChar_SCC 65\"\r\n   __Equal_Str (Same)"},
    {"program-memory string and character",
     [](ListBuilder& b) { return Equal(b, b.InCode(b.StringVar("cs")), b.Char(66)); },
     "   messg \"EXCEPTION CompareChar_SCC 66\"\r\n   __Equal_Str (Same)"},
    {"char variable and program-memory string",
     [](ListBuilder& b) { return Equal(b, b.CharVar("c"), b.InCode(b.StringVar("cs"))); },
     "   messg \"EXCEPTION CompareChar_SCR c\"\r\n   __Equal_Str (Same)"},
    {"program-memory string and char variable name operand 1",
     [](ListBuilder& b) { return Equal(b, b.InCode(b.StringVar("cs")), b.CharVar("c")); },
     "   messg \"EXCEPTION CompareChar_SCR cs\"\r\n   __Equal_Str (Same)"},
};
INSTANTIATE_TEST_SUITE_P(StringCompare, Allied8Test, ::testing::ValuesIn(kStringCompareCases),
                         CVTEST_NAME_BY(name));

const AlliedCase kStringConcatCases[] = {
    {"two literals write only the message",
     [](ListBuilder& b) { return Concat(b, b.Str("Hi"), b.Str("Ho")); }, "   messg \"EXCEPTION\""},
    {"literal and string", [](ListBuilder& b) { return Concat(b, b.Str("Hi"), b.StringVar("t")); },
     "   a0 = s\r\n   __CodeLoad_EA (Hi)\r\n   a1 = t\r\n   __Concat_CS", 0, true, false, kCodeString},
    {"string and literal", [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.Str("Hi")); },
     "   a0 = s\r\n   a1 = t\r\n   __CodeLoad_EA (Hi)\r\n   __Concat_SC", 0, true, false, kCodeString},
    {"two strings", [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.StringVar("u")); },
     "   a0 = s\r\n   a1 = t\r\n   __Concat_SS (u)"},
    {"two characters keep the a0 line", [](ListBuilder& b) { return Concat(b, b.Char(65), b.Char(66)); },
     "   a0 = s\r\n   messg \"EXCEPTION ConcatChar_CC\" 65, 66"},
    {"character and string", [](ListBuilder& b) { return Concat(b, b.Char(65), b.StringVar("t")); },
     "   a0 = s\r\n   a1 = t\r\n   __ConcatChar_CS (65)"},
    {"string and character", [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.Char(66)); },
     "   a0 = s\r\n   a1 = t\r\n   __ConcatChar_SC (66)"},
    {"character and char variable", [](ListBuilder& b) { return Concat(b, b.Char(65), b.CharVar("c")); },
     "   a0 = s\r\n   __ConcatChar_CR 65, c"},
    {"char variable and character", [](ListBuilder& b) { return Concat(b, b.CharVar("c"), b.Char(66)); },
     "   a0 = s\r\n   __ConcatChar_RC c, 66"},
    {"char variable and literal", [](ListBuilder& b) { return Concat(b, b.CharVar("c"), b.Str("Hi")); },
     "   a0 = s\r\n   __CodeLoad_EA (Hi)\r\n   __ConcatChar_RCS (c)", 0, true, false, kCodeString},
    {"char variable and string", [](ListBuilder& b) { return Concat(b, b.CharVar("c"), b.StringVar("t")); },
     "   a0 = s\r\n   a1 = t\r\n   __ConcatChar_RS (c)"},
    {"literal and char variable", [](ListBuilder& b) { return Concat(b, b.Str("Hi"), b.CharVar("c")); },
     "   a0 = s\r\n   __CodeLoad_EA (Hi)\r\n   __ConcatChar_CSR (c)", 0, true, false, kCodeString},
    {"string and char variable", [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.CharVar("c")); },
     "   a0 = s\r\n   a1 = t\r\n   __ConcatChar_SR (c)"},
    {"two char variables", [](ListBuilder& b) { return Concat(b, b.CharVar("c"), b.CharVar("e")); },
     "   a0 = s\r\n   __ConcatChar_RR c, e"},
    {"destination already in a0",
     [](ListBuilder& b) {
       return b.Add(opAdd, b.Target("a0", StringPointer(b, 0, 1)), b.StringVar("t"), b.StringVar("u"));
     },
     "   a1 = t\r\n   __Concat_SS (u)"},

    // One operand in program memory.
    {"program-memory string and string",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.StringVar("t")); },
     "   a0 = s\r\n   __CodeLoad_ADDR_16 (cs)\r\n   a1 = t\r\n   __Concat_CS", 0, true, false, kCodeString},
    {"string and program-memory string",
     [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.InCode(b.StringVar("cs"))); },
     "   a0 = s\r\n   a1 = t\r\n   __CodeLoad_ADDR_16 (cs)\r\n   __Concat_SC", 0, true, false, kCodeString},
    {"two program-memory strings",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.InCode(b.StringVar("ct"))); },
     "   a0 = s\r\n   __CodeLoad_ADDR_16 (cs)\r\n   messg \"EXCEPTION Concat_CSCS_ADDR ct\""},
    {"program-memory string and literal",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.Str("Ho")); },
     "   a0 = s\r\n   __CodeLoad_ADDR_16 (cs)\r\n   messg \"EXCEPTION Concat_CSCS_EA Ho\""},
    {"character and program-memory string",
     [](ListBuilder& b) { return Concat(b, b.Char(65), b.InCode(b.StringVar("cs"))); },
     "   a0 = s\r\n   __CodeLoad_ADDR_16 (cs)\r\n   messg \"EXCEPTION ConcatChar_CCS 65\""},
    {"program-memory string and character ends the string",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.Char(66)); },
     "   a0 = s\r\n   __CodeLoad_ADDR_16 (cs)\r\n   messg \"EXCEPTION ConcatChar_CSC 66\"\r\n   POSTINC0 = "
     "0"},
    {"char variable and program-memory string",
     [](ListBuilder& b) { return Concat(b, b.CharVar("c"), b.InCode(b.StringVar("cs"))); },
     "   a0 = s\r\n   __CodeLoad_ADDR_16 (cs)\r\n   __ConcatChar_RCS (c)", 0, true, false, kCodeString},
    {"program-memory string and char variable",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.CharVar("c")); },
     "   a0 = s\r\n   __CodeLoad_ADDR_16 (cs)\r\n   __ConcatChar_CSR (c)", 0, true, false, kCodeString},
    {"program-memory character has no routine",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.CharVar("cc")), b.StringVar("t")); },
     "   UndefinedConcat "},
};
INSTANTIATE_TEST_SUITE_P(StringConcat, Allied8Test, ::testing::ValuesIn(kStringConcatCases),
                         CVTEST_NAME_BY(name));

// ---- 16-bit: the rows that differ ---------------------------------------------------------------

const AlliedCase k16Cases[] = {
    {"compare jumps with bra",
     [](ListBuilder& b) { return b.Add(opLess, b.Label("L1"), b.Var("x", 8), b.Var("y", 8)); },
     "   if x < y then bra L1"},
    {"signed compare jumps with bra",
     [](ListBuilder& b) { return b.Add(opLess, b.Label("L1"), b.Var("sw", 16, true), b.SignedLit(8, -1)); },
     "   if sw.sword < $FF then bra L1"},
    {"signed equal jumps with bra",
     [](ListBuilder& b) { return b.Add(opEqual, b.Label("L1"), b.Var("sw", 16, true), b.SignedLit(8, -1)); },
     "   if sw = $FF then bra L1"},
    {"interrupt head",
     [](ListBuilder& b) { return b.Add(opLabel, b.code().NewInterruptLabel("Isr_1", "", "")); },
     "isr_start Isr_1"},
    {"a jump to an interrupt head",
     [](ListBuilder& b) { return b.Add(opGoto, b.code().NewInterruptLabel("Isr_1", "", "")); },
     "   goto Isr_1"},
    {"plain label", [](ListBuilder& b) { return b.Add(opLabel, b.Label("Loop_1")); }, "Loop_1:"},
    {"interrupt return", [](ListBuilder& b) { return b.Add(opInterruptReturn, nullptr); }, "   isr_end"},
    {"fast interrupt return", [](ListBuilder& b) { return b.Add(opFastInterruptReturn, nullptr); },
     "   isr_end"},
    {"sign extension through the kind's own routine",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sw", 16, true), b.Var("sb", 8, true)); },
     "   Sign#Extend_0816 (sb, sw)"},

    // Clearing with one repeat.
    {"clear 100 bytes", [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 800), b.Lit(100)); },
     "   @ mov #arr, w12\r\n   @ mov #0, w0\r\n   @ repeat #99\r\n   @ mov.b w0, [w12++]\r\n"},
    {"clear 16383 bytes still repeats a literal",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 131064), b.Lit(16383)); },
     "   @ mov #arr, w12\r\n   @ mov #0, w0\r\n   @ repeat #16382\r\n   @ mov.b w0, [w12++]\r\n"},
    {"clear 16384 bytes repeats w10",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 131072), b.Lit(16384)); },
     "   @ mov #arr, w12\r\n   @ mov #16383, w10\r\n   @ mov #0, w0\r\n   @ repeat w10\r\n   @ mov.b w0, "
     "[w12++]\r\n"},
    {"clear 20000 bytes",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 160000), b.Lit(20000)); },
     "   @ mov #arr, w12\r\n   @ mov #19999, w10\r\n   @ mov #0, w0\r\n   @ repeat w10\r\n   @ mov.b w0, "
     "[w12++]\r\n"},
    {"clear a variable count",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 800), b.Var("c", 16)); },
     "   @ mov #arr, w12\r\n   reg0 = c - 1\r\n   @ mov #0, w0\r\n   @ repeat w10\r\n   @ mov.b w0, "
     "[w12++]\r\n"},
    {"clear a string", [](ListBuilder& b) { return b.Add(opClearVar, b.StringVar("s"), b.Lit(11)); },
     "   a0 = s\r\n   @ mov #0, w0\r\n   @ repeat #10\r\n   @ mov.b w0, [w12++]\r\n"},
    {"clear a member loads the address of its variable",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("rec.inner", 80), b.Lit(10)); },
     "   @ mov #rec, w12\r\n   @ mov #0, w0\r\n   @ repeat #9\r\n   @ mov.b w0, [w12++]\r\n"},

    // Address loads, bits and moves.
    {"store 1 into bit 2",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 2)), b.Lit(1)); },
     "   @ mov.b [w12], w0\r\n   @ ior.b #0x04, w0\r\n   @ mov.b w0, [w12]"},
    {"store 0 into bit 2",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, Bit(b, 2)), b.Lit(0)); },
     "   @ mov.b [w12], w0\r\n   @ and.b #0xFB, w0\r\n   @ mov.b w0, [w12]"},
    {"store a variable into a counted bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, b.Var("n", 8)), b.Var("f", 1)); },
     "   __Set_Bit (W0_ADR_00001, n, f)", 0, true, false, kBitmask},
    {"pointer to pointer calls with ()",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 8), b.Pointer(4, 5, 8)); },
     "   a0 = W2_ADR_00003\r\n   a1 = W4_ADR_00005\r\n   __Move_II_0808()"},
    {"pointer to pointer from program memory",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 16), b.InCode(b.Pointer(4, 5, 16))); },
     "   a0 = W2_ADR_00003\r\n   __CodeLoad_ADDR_16 (W4_ADR_00005)\r\n   __CodeMove_II_1616()"},
    {"three-byte structures",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 24), b.Var("v.part", 24)); },
     "   @ mov #u, w12\r\n   @ mov #v, w13\r\n   __Move_II_C08 (3)"},
    {"counted move",
     [](ListBuilder& b) { return b.Add(opAssign, Counted(b, "arr", 1600, b.Lit(200)), b.Var("brr", 1600)); },
     "   a0 = arr\r\n   @ mov #brr, w13\r\n   __Move_II_C08 (200)"},
    {"move of a counted source",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("arr", 80), Counted(b, "brr", 80, b.Lit(10))); },
     "   @ mov #arr, w12\r\n   a1 = brr\r\n   __Move_II_C08 (10)"},
    {"three bytes through a pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(2, 3, 24), b.Var("v", 24)); },
     "   a0 = W2_ADR_00003\r\n   @ mov #v, w13\r\n   __Move_II_C08 (3)"},
    {"40 bits from program memory",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("v", 40), b.InCode(b.Pointer(2, 2, 40))); },
     "   __CodeLoad_ADDR_16 (W2_ADR_00002)\r\n   @ mov #v, w12\r\n   __CodeMove_II_C08 (5)"},
    {"save the system area", [](ListBuilder& b) { return b.Add(opBlockCopy, b.Temp(0, 208, 4), b.Lit(0)); },
     "   @ mov #W0_U208_00004, w12\r\n   FSR1L = 0\r\n   FSR1H = 0\r\n   __Move_II_C08 (26)"},
    {"a known bit from program memory jumps with bra",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("f", 8), b.InCode(b.PointerBit(2, 2, b.code().NewBitPlace(true, 5))));
     },
     "   __CodeLoad_ADDR_16 (W2_ADR_00002)\r\n   __CodeMove_IR_0808 (f)\r\n   f = f & 32\r\n   if f = 0 then "
     "bra "
     "SKIP_GETBIT_0\r\n   f = 1\r\nSKIP_GETBIT_0:"},

    // Arithmetic and conversions.
    {"signed 16-bit difference of two bytes widens through WREG8 and WREG10",
     [](ListBuilder& b) { return b.Add(opSubtract, b.Var("sw", 16, true), b.Var("x", 8), b.Var("y", 8)); },
     "   WREG8.sword = x\r\n   WREG10.sword = y\r\n   sw.sword = WREG8.sword - WREG10.sword", 0, false},
    {"signed addition of two words",
     [](ListBuilder& b) {
       return b.Add(opAdd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("su", 16, true));
     },
     "   sw.sword = sv.sword + su.sword"},
    {"signed byte to real, native IEEE format: the signed view",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("sb", 8, true)); },
     "   r = sb.sbyte", 2},
    {"signed byte to real, native format: plain",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("sb", 8, true)); }, "   r = sb",
     0},
    {"signed byte to real, microchip format",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("sb", 8, true)); },
     "   SignedToReal_08 sb, r", 1},
    {"real to signed word, native IEEE format",
     [](ListBuilder& b) { return b.Add(opRealToOrdinal, b.Var("sw", 16, true), b.Real("r")); },
     "   sw.sword = r", 2},
    {"real to signed word, native format",
     [](ListBuilder& b) { return b.Add(opRealToOrdinal, b.Var("sw", 16, true), b.Real("r")); }, "   sw = r",
     0},
    {"real negation, microchip format",
     [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); },
     "   r = q\r\n   r.Byte2 = r.Byte2 ^ $80", 1},

    // Strings.
    {"string into a string",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.StringVar("t")); },
     "   a0 = s\r\n   a1 = t\r\n   __Assign_SS()"},
    {"string literal", [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.Str("Hi")); },
     "   a0 = s\r\n   __CodeLoad_EA (Hi)\r\n   __Assign_CS()", 0, true, false, kCodeString},
    {"program-memory string",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.InCode(b.StringVar("cs"))); },
     "   a0 = s\r\n   __CodeLoad_ADDR_16 (cs)\r\n   __Assign_CS()", 0, true, false, kCodeString},
    {"character from pointer to pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 8), b.Pointer(2, 2, 8)); },
     "   a0 = W0_ADR_00001\r\n   a1 = W2_ADR_00002\r\n   __Move_II_0808()"},
    {"char variable into a string keeps its argument",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.CharVar("c")); },
     "   a0 = s\r\n   __AssignChar_RS (c)"},
    {"two strings compared", [](ListBuilder& b) { return Equal(b, b.StringVar("s"), b.StringVar("t")); },
     "   a0 = s\r\n   a1 = t\r\n   __Compare_SS()\r\n   __Equal_Str (Same)"},
    {"string and literal compared", [](ListBuilder& b) { return Differ(b, b.StringVar("s"), b.Str("Hi")); },
     "   a0 = s\r\n   __CodeLoad_EA (Hi)\r\n   __Compare_SSC()\r\n   __NotEqual_Str (Other)"},
    {"program-memory string and RAM string compared",
     [](ListBuilder& b) { return Equal(b, b.InCode(b.StringVar("cs")), b.StringVar("s")); },
     "   __CodeLoad_ADDR_16 (cs)\r\n   a0 = s\r\n   __Compare_SSC()\r\n   __Equal_Str (Same)"},
    {"char variable and string compared with bra",
     [](ListBuilder& b) { return Equal(b, b.CharVar("c"), b.StringVar("s")); },
     "   a0 = s\r\n   if c <> 0 then bra NOT_NULL_0\r\n   __EQNull(Same)\r\nNOT_NULL_0:\r\n"
     "   __EQChar_RS(c, TRUE_0, Same)\r\nTRUE_0:"},
    {"string and literal concatenated copy the string first",
     [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.Str("Hi")); },
     "   a0 = s\r\n   a1 = t\r\n   __Assign_SS()\r\n   __CodeLoad_EA (Hi)\r\n   __Concat_SC()", 0, true,
     false, kCodeString},
    {"literal and string concatenated copy the literal first",
     [](ListBuilder& b) { return Concat(b, b.Str("Hi"), b.StringVar("t")); },
     "   a0 = s\r\n   __CodeLoad_EA (Hi)\r\n   __Assign_CS()\r\n   a1 = t\r\n   __Concat_CS", 0, true, false,
     kCodeString},
    {"program-memory string and string concatenated",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.StringVar("t")); },
     "   a0 = s\r\n   __CodeLoad_ADDR_16 (cs)\r\n   __Assign_CS()\r\n   a1 = t\r\n   __Concat_CS", 0, true,
     false, kCodeString},
    {"string and program-memory string concatenated",
     [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.InCode(b.StringVar("cs"))); },
     "   a0 = s\r\n   a1 = t\r\n   __Assign_SS()\r\n   __CodeLoad_ADDR_16 (cs)\r\n   __Concat_SC()", 0, true,
     false, kCodeString},
    {"two strings concatenated", [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.StringVar("u")); },
     "   a0 = s\r\n   a1 = t\r\n   __Concat_SS (u)"},
    {"program-memory string and character end the string through w12",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.Char(66)); },
     "   a0 = s\r\n   __CodeLoad_ADDR_16 (cs)\r\n   messg \"EXCEPTION ConcatChar_CSC 66\"\r\n   @ mov #0, "
     "w0\r\n"
     "   @ mov.b w0, [w12]"},

    // The destination's trailing line.
    {"a trailing line follows the text",
     [](ListBuilder& b) {
       TASTPlaceID* x = b.Var("x", 16);
       x->TrailingText = "   @ mov w0, [w1]";
       return b.Add(opAssign, x, b.Var("y", 16));
     },
     "   x = y\r\n   @ mov w0, [w1]"},
    {"a trailing line stands alone after an empty text",
     [](ListBuilder& b) {
       TASTPlaceID* x = b.Var("x", 16);
       x->TrailingText = "   @ mov w0, [w1]";
       return b.Add(opAssign, x, x);
     },
     "   @ mov w0, [w1]"},
};
INSTANTIATE_TEST_SUITE_P(Differences, Allied16Test, ::testing::ValuesIn(k16Cases), CVTEST_NAME_BY(name));

// ---- what rendering does besides the text --------------------------------------------------

TEST_F(AlliedTest, LabelsOfEachBaseNameCountFromZero) {
  suite.Select(2, 0);
  TASTCode code;
  ListBuilder b(code);
  b.Add(opClearVar, b.Var("arr", 80), b.Lit(10));
  b.Add(opAssign, b.Var("f", 8), b.InCode(b.PointerBit(2, 2, b.code().NewBitPlace(true, 5))));
  b.Add(opClearVar, b.Var("brr", 80), b.Lit(10));
  b.Add(opStringEqual, b.Label("Same"), b.StringVar("s"), b.Char(65));
  const std::vector<std::string> lines = cgtest::RenderedLines(code);
  std::vector<std::string> labels;
  for (const std::string& line : lines)
    if (!line.empty() && line.back() == ':') labels.push_back(line);
  EXPECT_EQ(labels, (std::vector<std::string>{"ERASE_0:", "END_ERASE_0:", "SKIP_GETBIT_0:", "ERASE_1:",
                                              "END_ERASE_1:", "TRUE_0:"}));
}

TEST_F(AlliedTest, TextStartsEmptyWhateverTheCallerHeld) {
  for (uint8_t kind : {2, 3}) {
    suite.Select(kind, kind == 3 ? 1 : 0);
    TASTCode code;
    ListBuilder b(code);
    TASTPlaceID* x = b.Var("x", 8);
    std::string text;
    b.Add(opClearVar, b.Var("arr", 800), b.Lit(100))->Render(text);
    ASSERT_GT(text.size(), 40u);
    b.Add(opAssign, x, x)->Render(text);
    EXPECT_EQ(text, "") << int(kind);
    b.Add(opAssign, x, b.Var("y", 8))->Render(text);
    EXPECT_EQ(text, "   x = y") << int(kind);
  }
}

// Signed compares leave their literals as they are (the native and PICBasic PRO texts widen them).
TEST_F(AlliedTest, SignedCompareKeepsItsLiteralsSize) {
  suite.Select(2, 0);
  TASTCode code;
  ListBuilder b(code);
  TASTPlaceLiteralOrdinal* minusOne = b.SignedLit(8, -1);
  b.Add(opLess, b.Label("L1"), b.Var("sw", 16, true), minusOne);
  b.Add(opEqual, b.Label("L2"), b.Var("sw", 16, true), minusOne);
  EXPECT_EQ(cgtest::RenderedLines(code),
            (std::vector<std::string>{"   if sw.sword < $FF then L1", "   if sw = $FF then L2"}));
  EXPECT_EQ(minusOne->SizeBits, 8);
}

// The width of a program-memory address follows the device's "_maxrom" as the preprocessor holds
// it: a device of exactly 64 KiB keeps 16-bit code addresses, one byte more makes them 32 bits.
TEST_F(AlliedTest, CodeAddressesWidenOnlyAboveSixtyFourKilobytes) {
  for (const auto& [maxrom, width] : {std::pair{65536, "16"}, std::pair{65537, "32"}}) {
    PreControl().Reset();
    PreControl().ConstDirective(
        "_maxrom", std::make_unique<TPreExpOrdinal>(maxrom, kPreKindOrdinal, TPosition{1, 1}), {1, 1});
    SetLargeRomQuery([] { return PreControl().IsLargeRom(); });
    for (uint8_t kind : {2, 3}) {
      suite.Select(kind, kind == 3 ? 1 : 0);
      TASTCode code;
      ListBuilder b(code);
      TASTCodeStatement* s = b.Add(opAssign, b.StringVar("s"), b.InCode(b.StringVar("cs")));
      EXPECT_EQ(RenderText(s), std::string("   a0 = s\r\n   __CodeLoad_ADDR_") + width +
                                   " (cs)\r\n   __Assign_CS" + (kind == 3 ? "()" : ""))
          << maxrom << ", kind " << int(kind);
    }
  }
  PreControl().Reset();
  SetLargeRomQuery({});
}

TEST_F(AlliedTest, TheOneTableGivesEachAlliedKindItsClass) {
  for (uint8_t kind = 0; kind <= 6; ++kind) classes.Install(kind, nullptr);
  InstallStatementClasses();
  for (uint8_t kind = 0; kind <= 6; ++kind) {
    std::unique_ptr<TASTCodeStatement> s(CreateStatementOfKind(kind, opEnd, nullptr, nullptr, nullptr));
    ASSERT_NE(s, nullptr) << int(kind);
    const bool allied = kind == 2 || kind == 3 || kind == 5;
    EXPECT_EQ(dynamic_cast<TASTCodeStatementGDS*>(s.get()) != nullptr, allied) << int(kind);
    EXPECT_EQ(dynamic_cast<TASTCodeStatementGDS16*>(s.get()) != nullptr, kind == 3) << int(kind);
  }
}

}  // namespace
