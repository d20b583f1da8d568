// The native intermediate text: hand-built statements of every shape against their exact lines
// (statements without operands, with one and with two operands, every assignment rule, the bit,
// clear, copy, conversion and address statements, the floating-point formats and the large-ROM
// form), what rendering changes in the statement, the storage hand-over, the shared label counter,
// and the statement class of the native kinds.
#include "compiler/codegen/cASTCodeStatementNative.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include "RenderTestKit.h"
#include "backend8/run/Backend_program.h"
#include "compiler/driver/cStreamIMC.h"
#include "support/ParamName.h"
#include "support/TestPaths.h"

namespace {

using namespace cv;
using cgtest::ListBuilder;
using cgtest::RenderText;

class NativeTest : public ::testing::Test {
 protected:
  NativeTest() {
    classes.Install(0, CreateNativeStatement);
    classes.Install(4, CreateNativeStatement);
  }
  cgtest::SettingsGuard settings;
  cgtest::Toolsuite suite{0, 0, 0};
  cgtest::StatementClassGuard classes;
  cgtest::LargeRomGuard rom;
  TASTCode code;
  ListBuilder b{code};
};

// One hand-built statement and its text.
struct NativeCase {
  std::string name;
  std::function<TASTCodeStatement*(ListBuilder&)> build;
  std::string text;
  uint8_t fpMode = 0;
};

std::ostream& operator<<(std::ostream& os, const NativeCase& c) {
  return os << c.name;
}

class NativeCaseTest : public NativeTest, public ::testing::WithParamInterface<NativeCase> {};

TEST_P(NativeCaseTest, WritesItsText) {
  const NativeCase& c = GetParam();
  suite.Select(0, 0, c.fpMode);
  TASTCodeStatement* s = c.build(b);
  ASSERT_NE(dynamic_cast<TASTCodeStatementNative*>(s), nullptr);
  EXPECT_EQ(RenderText(s), c.text);
}

// ---- statements without operands ------------------------------------------------------------

const NativeCase kNoOperandCases[] = {
    {"procedure end", [](ListBuilder& b) { return b.Add(opProcEnd, nullptr); }, "   return"},
    {"early return", [](ListBuilder& b) { return b.Add(opReturn, nullptr); }, "   return"},
    {"interrupt return", [](ListBuilder& b) { return b.Add(opInterruptReturn, nullptr); }, "   retfie"},
    {"fast interrupt return", [](ListBuilder& b) { return b.Add(opFastInterruptReturn, nullptr); },
     "   retfie fast"},
    {"end of program", [](ListBuilder& b) { return b.Add(opEnd, nullptr); }, "   end"},
    {"exit", [](ListBuilder& b) { return b.Add(opExit, nullptr); }, "   exit"},
    {"continue", [](ListBuilder& b) { return b.Add(opContinue, nullptr); }, "   continue"},
    {"opcode without a text", [](ListBuilder& b) { return b.Add(99, nullptr); }, "   UNDEFINED"},
    {"jump", [](ListBuilder& b) { return b.Add(opGoto, b.Label("Loop_1")); }, "   goto Loop_1"},
    {"subroutine call", [](ListBuilder& b) { return b.Add(opCall, b.Label("Proc_x")); }, "   gosub Proc_x"},
    {"label definition", [](ListBuilder& b) { return b.Add(opLabel, b.Label("Loop_1")); }, "Loop_1:"},
    {"comment line as it stands", [](ListBuilder& b) { return b.Add(opLabel, b.Line("   ' x = 1")); },
     "   ' x = 1"},
    {"assembler line as it stands", [](ListBuilder& b) { return b.Add(opLabel, b.Line("   @ nop")); },
     "   @ nop"},
    {"converted marker as it stands",
     [](ListBuilder& b) { return b.Add(opLabel, b.Line("   REMARK ?I000000_F000_000003_M000000 ; x = 1")); },
     "   REMARK ?I000000_F000_000003_M000000 ; x = 1"},
    {"internal call named by a label",
     [](ListBuilder& b) { return b.Add(opInternalCall, b.Label("QB_INIT")); }, "   QB_INIT"},
    {"internal call of a line",
     [](ListBuilder& b) { return b.Add(opInternalCall, b.code().NewSystemDefine("QB_INIT")); }, "   QB_INIT"},
    {"verbatim system line",
     [](ListBuilder& b) { return b.Add(opSystemDefine, b.code().NewSystemDefine("SYMBOL PORTB = 3969")); },
     "SYMBOL PORTB = 3969"},
    {"delay in milliseconds", [](ListBuilder& b) { return b.Add(opDelayMs, b.Lit(100)); }, "   DelayMS 100"},
    {"delay in microseconds", [](ListBuilder& b) { return b.Add(opDelayUs, b.Var("t", 16)); },
     "   DelayUS t"},
};
INSTANTIATE_TEST_SUITE_P(NoOperand, NativeCaseTest, ::testing::ValuesIn(kNoOperandCases),
                         CVTEST_NAME_BY(name));

// ---- statements with one operand ------------------------------------------------------------

const NativeCase kOneOperandCases[] = {
    {"pin high", [](ListBuilder& b) { return b.Add(opHigh, nullptr, b.Var("PORTB_0", 1)); },
     "   high PORTB_0"},
    {"pin low", [](ListBuilder& b) { return b.Add(opLow, nullptr, b.Var("PORTB_0", 1)); }, "   low PORTB_0"},
    {"pin toggle", [](ListBuilder& b) { return b.Add(opToggle, nullptr, b.Var("PORTB_0", 1)); },
     "   toggle PORTB_0"},
    {"pin input", [](ListBuilder& b) { return b.Add(opInput, nullptr, b.Var("PORTB_0", 1)); },
     "   input PORTB_0"},
    {"pin output", [](ListBuilder& b) { return b.Add(opOutput, nullptr, b.Var("PORTB_0", 1)); },
     "   output PORTB_0"},
    {"complement has no LET", [](ListBuilder& b) { return b.Add(opNot, b.Var("x", 8), b.Var("y", 8)); },
     "   x = ~y"},
    {"ordinal negation", [](ListBuilder& b) { return b.Add(opNegate, b.Var("x", 8), b.Var("y", 8)); },
     "   x = -y"},
    {"unary plus", [](ListBuilder& b) { return b.Add(opUnaryPlus, b.Var("x", 8), b.Var("y", 8)); },
     "   x = +y"},
    {"real width conversion falls to the general row",
     [](ListBuilder& b) { return b.Add(opRealToReal, b.Real("r"), b.Real("q")); }, "   r = REALTOREALq"},

    // Real negation by floating-point format.
    {"real negation, native format", [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); },
     "   LET r = -q", 0},
    {"real negation, native IEEE format",
     [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); }, "   LET r = -q", 2},
    {"real negation, microchip format flips byte 2",
     [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); },
     "   LET r = q\r\n   asm\r\n   banksel (r + 2)\r\n   movlw   0x80\r\n   xorwf   (r + 2), F\r\n   endasm",
     1},
    {"real negation, IEEE format flips byte 3",
     [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Real("q")); },
     "   LET r = q\r\n   asm\r\n   banksel (r + 3)\r\n   movlw   0x80\r\n   xorwf   (r + 3), F\r\n   endasm",
     3},
    {"negation of an ordinal into a real is no real negation",
     [](ListBuilder& b) { return b.Add(opNegate, b.Real("r"), b.Var("y", 8)); }, "   r = -y", 1},

    // Ordinal to real and back.
    {"signed byte to real",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("sb", 8, true)); },
     "   SignedToReal_08 sb, r"},
    {"signed word to real",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("sw", 16, true)); },
     "   SignedToReal_16 sw, r"},
    {"signed long to real",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("sl", 32, true)); },
     "   SignedToReal_32 sl, r"},
    {"signed 24 bits to real has no size",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("s3", 24, true)); },
     "   SignedToReal"},
    {"unsigned to real is an assignment",
     [](ListBuilder& b) { return b.Add(opOrdinalToReal, b.Real("r"), b.Var("w", 16)); }, "   r = w"},
    {"real to signed word",
     [](ListBuilder& b) { return b.Add(opRealToOrdinal, b.Var("sw", 16, true), b.Real("r")); },
     "   RealToSigned_16 r, sw"},
    {"real to signed byte",
     [](ListBuilder& b) { return b.Add(opRealToOrdinal, b.Var("sb", 8, true), b.Real("r")); },
     "   RealToSigned_08 r, sb"},
    {"real to signed 24 bits has no size",
     [](ListBuilder& b) { return b.Add(opRealToOrdinal, b.Var("s3", 24, true), b.Real("r")); },
     "   RealToSigned"},
    {"real to unsigned is an assignment",
     [](ListBuilder& b) { return b.Add(opRealToOrdinal, b.Var("w", 16), b.Real("r")); }, "   w = r"},

    // Sign extension.
    {"sign extension 8 to 16",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sw", 16, true), b.Var("sb", 8, true)); },
     "   Sign#Extend_0816 sb, sw"},
    {"sign extension 8 to 32",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sl", 32, true), b.Var("sb", 8, true)); },
     "   Sign#Extend_0832 sb, sl"},
    {"sign extension 16 to 32",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sl", 32, true), b.Var("sw", 16, true)); },
     "   Sign#Extend_1632 sw, sl"},
    {"sign extension between equal sizes is a copy",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("sw", 16, true), b.Var("sv", 16, true)); },
     "   sw = sv"},
    {"sign extension of another pair keeps the bare word",
     [](ListBuilder& b) { return b.Add(opSignExtend, b.Var("s3", 24, true), b.Var("sb", 8, true)); },
     "   Sign#Extend sb, s3"},

    // Address of a label.
    {"address of a label into a word",
     [](ListBuilder& b) { return b.Add(opAddressOfLabel, b.Var("w", 16), b.Label("Table_1")); },
     "   AddrOf#Label_R16 Table_1, w"},
    {"address of a label into a long on a small device",
     [](ListBuilder& b) { return b.Add(opAddressOfLabel, b.Var("l", 32), b.Label("Table_1")); },
     "   AddrOf#Label_R32 Table_1, l"},
    {"address of a label into a byte takes the long form",
     [](ListBuilder& b) { return b.Add(opAddressOfLabel, b.Var("x", 8), b.Label("Table_1")); },
     "   AddrOf#Label_R32 Table_1, x"},
};
INSTANTIATE_TEST_SUITE_P(OneOperand, NativeCaseTest, ::testing::ValuesIn(kOneOperandCases),
                         CVTEST_NAME_BY(name));

TEST_F(NativeTest, AddressOfALabelOnALargeDevice) {
  TASTCodeStatement* s = b.Add(opAddressOfLabel, b.Var("l", 32), b.Label("Table_1"));
  rom.Set(true);  // "_maxrom" 65537 or more
  EXPECT_EQ(RenderText(s),
            "   l.Byte3 = 0\r\n"
            "   @    MOVLW ((Table_1 >> 16) & 255)\r\n"
            "   l.Byte2 = WREG\r\n"
            "   @    MOVLW ((Table_1 >> 8) & 255)\r\n"
            "   l.Byte1 = WREG\r\n"
            "   @    MOVLW (Table_1 & 255)\r\n"
            "   l.Byte0 = WREG");
  // A word keeps its one line whatever the device.
  EXPECT_EQ(RenderText(b.Add(opAddressOfLabel, b.Var("w", 16), b.Label("Table_1"))),
            "   AddrOf#Label_R16 Table_1, w");
  rom.Set(false);  // exactly 65536 bytes
  EXPECT_EQ(RenderText(s), "   AddrOf#Label_R32 Table_1, l");
}

// ---- clearing and block copies --------------------------------------------------------------

const NativeCase kClearAndCopyCases[] = {
    {"clear 255 bytes", [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 2040), b.Lit(255)); },
     "   Load#EA 0, arr\r\n   Clear#Var_C08 255"},
    {"clear 256 bytes", [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 2048), b.Lit(256)); },
     "   Load#EA 0, arr\r\n   Clear#Var_C16 256"},
    {"clear a counted number of bytes",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Var("arr", 2048), b.Var("n", 16)); },
     "   Load#EA 0, arr\r\n   Clear#Var_R16 n"},
    {"clear a string", [](ListBuilder& b) { return b.Add(opClearVar, b.StringVar("s"), b.Lit(11)); },
     "   Load#ADDR a0, s\r\n   Clear#Var_C08 11"},
    {"clear through a pointer",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Pointer(2, 7, 16), b.Lit(2)); },
     "   Load#ADDR a0, W2_ADR_00007\r\n   Clear#Var_C08 2"},
    {"clear through a0 still loads it",
     [](ListBuilder& b) { return b.Add(opClearVar, b.Target("a0", b.Pointer(2, 7, 16)), b.Lit(2)); },
     "   Load#ADDR a0, a0\r\n   Clear#Var_C08 2"},
    {"save the system area", [](ListBuilder& b) { return b.Add(opBlockCopy, b.Temp(0, 208, 4), b.Lit(0)); },
     "   Load#EA 0, W0_U208_00004\r\n   LET FSR1L = 0\r\n   LET FSR1H = 0\r\n   Move#II_C08 26"},
    {"restore the system area",
     [](ListBuilder& b) { return b.Add(opBlockCopy, b.Lit(0), b.Temp(0, 208, 4)); },
     "   LET FSR0L = 0\r\n   LET FSR0H = 0\r\n   Load#EA 1, W0_U208_00004\r\n   Move#II_C08 26"},
    {"save more than 255 bytes",
     [](ListBuilder& b) { return b.Add(opBlockCopy, b.Temp(0, 2400, 4), b.Lit(0)); },
     "   Load#EA 0, W0_U2400_00004\r\n   LET FSR1L = 0\r\n   LET FSR1H = 0\r\n   Move#II_C16 300"},
    {"save of an empty place ends after its lines",
     [](ListBuilder& b) { return b.Add(opBlockCopy, b.Temp(0, 0, 4), b.Lit(0)); },
     "   Load#EA 0, W0_U00_00004\r\n   LET FSR1L = 0\r\n   LET FSR1H = 0\r\n"},
};
INSTANTIATE_TEST_SUITE_P(ClearAndCopy, NativeCaseTest, ::testing::ValuesIn(kClearAndCopyCases),
                         CVTEST_NAME_BY(name));

TEST_F(NativeTest, BlockCopyOfAnotherShapeAddsNoLine) {
  b.Add(opBlockCopy, b.Var("x", 8), b.Var("y", 8));
  b.Add(opBlockCopy, b.Lit(0), b.Lit(0));
  std::vector<std::string> lines;
  code.Render(lines);
  EXPECT_TRUE(lines.empty());
}

// ---- statements with two operands -----------------------------------------------------------

const NativeCase kTwoOperandCases[] = {
    {"unsigned compare",
     [](ListBuilder& b) { return b.Add(opEqual, b.Label("L1"), b.Var("x", 8), b.Lit(5)); },
     "   IF x = 5 THEN L1"},
    {"unsigned less",
     [](ListBuilder& b) { return b.Add(opLess, b.Label("L1"), b.Var("x", 8), b.Var("y", 8)); },
     "   IF x < y THEN L1"},
    {"unsigned differs",
     [](ListBuilder& b) { return b.Add(opNotEqual, b.Label("L1"), b.Var("x", 8), b.Lit(0)); },
     "   IF x <> 0 THEN L1"},
    {"compare takes the value text of a bit mask",
     [](ListBuilder& b) {
       return b.Add(opGreaterEqual, b.Label("L1"), b.Var("x", 8), b.code().NewBitPlace(true, 3));
     },
     "   IF x >= 8 THEN L1"},
    {"signed equal stays an IF",
     [](ListBuilder& b) { return b.Add(opEqual, b.Label("L1"), b.Var("sw", 16, true), b.SignedLit(8, -1)); },
     "   IF sw = $FF THEN L1"},
    {"signed differs stays an IF",
     [](ListBuilder& b) {
       return b.Add(opNotEqual, b.Label("L1"), b.Var("sw", 16, true), b.Var("sv", 16, true));
     },
     "   IF sw <> sv THEN L1"},
    {"signed less than a literal",
     [](ListBuilder& b) { return b.Add(opLess, b.Label("L1"), b.Var("sw", 16, true), b.SignedLit(8, -1)); },
     "   Less#Signed_16CV sw, $FFFFFFFF, L1"},
    {"signed greater of two words",
     [](ListBuilder& b) {
       return b.Add(opGreater, b.Label("L1"), b.Var("sw", 16, true), b.Var("sv", 16, true));
     },
     "   Gtr#Signed_1616 sw, sv, L1"},
    {"signed at most with the literal first",
     [](ListBuilder& b) {
       return b.Add(opLessEqual, b.Label("L1"), b.SignedLit(8, 5), b.Var("sb", 8, true));
     },
     "   LessE#Signed_CV08 $00000005, sb, L1"},
    {"signed at least, one side signed",
     [](ListBuilder& b) { return b.Add(opGreaterEqual, b.Label("L1"), b.Var("sl", 32, true), b.Lit(7)); },
     "   GtrE#Signed_32CV sl, 7, L1"},

    {"unsigned addition", [](ListBuilder& b) { return b.Add(opAdd, b.Var("x", 8), b.Var("y", 8), b.Lit(1)); },
     "   LET x = y + 1"},
    {"unsigned subtraction",
     [](ListBuilder& b) { return b.Add(opSubtract, b.Var("x", 8), b.Var("y", 8), b.Lit(1)); },
     "   LET x = y - 1"},
    {"or", [](ListBuilder& b) { return b.Add(opOr, b.Var("x", 8), b.Var("y", 8), b.Var("z", 8)); },
     "   LET x = y | z"},
    {"xor", [](ListBuilder& b) { return b.Add(opXor, b.Var("x", 8), b.Var("y", 8), b.Var("z", 8)); },
     "   LET x = y ^ z"},
    {"multiplication",
     [](ListBuilder& b) { return b.Add(opMultiply, b.Var("x", 8), b.Var("y", 8), b.Var("z", 8)); },
     "   LET x = y * z"},
    {"division", [](ListBuilder& b) { return b.Add(opDivide, b.Var("x", 8), b.Var("y", 8), b.Var("z", 8)); },
     "   LET x = y / z"},
    {"modulo", [](ListBuilder& b) { return b.Add(opModulo, b.Var("x", 8), b.Var("y", 8), b.Var("z", 8)); },
     "   LET x = y // z"},
    {"and", [](ListBuilder& b) { return b.Add(opAnd, b.Var("x", 8), b.Var("y", 8), b.Lit(15)); },
     "   LET x = y & 15"},
    {"subtraction with one signed side is plain",
     [](ListBuilder& b) {
       return b.Add(opSubtract, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("w", 16));
     },
     "   LET sw = sv - w"},

    {"signed addition of two words",
     [](ListBuilder& b) {
       return b.Add(opAdd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("su", 16, true));
     },
     "   Add#Signed_1616_16 sv, su, sw"},
    {"signed addition of a literal",
     [](ListBuilder& b) {
       return b.Add(opAdd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.SignedLit(16, 5));
     },
     "   Add#Signed_16CV_16 sv, $0005, sw"},
    {"signed subtraction keeps a literal first",
     [](ListBuilder& b) {
       return b.Add(opSubtract, b.Var("sw", 16, true), b.SignedLit(16, 5), b.Var("sv", 16, true));
     },
     "   Sub#Signed_CV16_16 $0005, sv, sw"},
    {"signed multiplication of bytes",
     [](ListBuilder& b) {
       return b.Add(opMultiply, b.Var("sb", 8, true), b.Var("sc", 8, true), b.Var("sd", 8, true));
     },
     "   Mult#Signed_0808_08 sc, sd, sb"},
    {"signed division into a long",
     [](ListBuilder& b) {
       return b.Add(opDivide, b.Var("sl", 32, true), b.Var("sm", 32, true), b.SignedLit(32, -2));
     },
     "   Div#Signed_32CV_32 sm, $FFFFFFFE, sl"},
    {"signed modulo",
     [](ListBuilder& b) {
       return b.Add(opModulo, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("su", 16, true));
     },
     "   Mod#Signed_1616_16 sv, su, sw"},
    {"signed and is plain",
     [](ListBuilder& b) {
       return b.Add(opAnd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.Var("su", 16, true));
     },
     "   LET sw = sv & su"},

    {"real literal stays in the line in the native format",
     [](ListBuilder& b) { return b.Add(opAdd, b.Real("r"), b.Real("q"), b.code().NewRealLiteral(1.5L)); },
     "   LET r = q + 1.5", 0},
    {"real literal through FP_REGB in the microchip format",
     [](ListBuilder& b) { return b.Add(opAdd, b.Real("r"), b.Real("q"), b.code().NewRealLiteral(1.5L)); },
     "   LET FP_REGB = $7F400000\r\n   LET r = q + FP_REGB", 1},
    {"real literal through FP_REGA in the IEEE format",
     [](ListBuilder& b) {
       return b.Add(opMultiply, b.Real("r"), b.code().NewRealLiteral(1.5L), b.Real("q"));
     },
     "   LET FP_REGA = $3FC00000\r\n   LET r = FP_REGA * q", 3},
    {"two real literals use both registers",
     [](ListBuilder& b) {
       return b.Add(opDivide, b.Real("r"), b.code().NewRealLiteral(1.5L), b.code().NewRealLiteral(1.5L));
     },
     "   LET FP_REGA = $3FC00000\r\n   LET FP_REGB = $3FC00000\r\n   LET r = FP_REGA / FP_REGB", 3},
    {"real literal in the native IEEE format stays",
     [](ListBuilder& b) {
       return b.Add(opSubtract, b.Real("r"), b.Real("q"), b.code().NewRealLiteral(3.0L));
     },
     "   LET r = q - 3.0", 2},

    {"shift left of a long into another",
     [](ListBuilder& b) { return b.Add(opShiftLeft, b.Var("l", 32), b.Var("m", 32), b.Lit(3)); },
     "   LET l = m\r\n   LET l = l << 3"},
    {"shift left of a long in place",
     [](ListBuilder& b) {
       TASTPlaceID* l = b.Var("l", 32);
       return b.Add(opShiftLeft, l, l, b.Lit(3));
     },
     "   LET l = l << 3"},
    {"shift left of a word",
     [](ListBuilder& b) { return b.Add(opShiftLeft, b.Var("w", 16), b.Var("v", 16), b.Lit(3)); },
     "   LET w = v << 3"},
    {"shift right",
     [](ListBuilder& b) { return b.Add(opShiftRight, b.Var("l", 32), b.Var("m", 32), b.Lit(2)); },
     "   LET l = m >> 2"},
};
INSTANTIATE_TEST_SUITE_P(TwoOperands, NativeCaseTest, ::testing::ValuesIn(kTwoOperandCases),
                         CVTEST_NAME_BY(name));

TEST_F(NativeTest, SignedAdditionPutsTheLiteralSecondInTheStatement) {
  TASTPlaceLiteralOrdinal* five = b.SignedLit(16, 5);
  TASTPlaceID* sv = b.Var("sv", 16, true);
  TASTCodeStatement* s = b.Add(opAdd, b.Var("sw", 16, true), five, sv);
  EXPECT_EQ(RenderText(s), "   Add#Signed_16CV_16 sv, $0005, sw");
  EXPECT_EQ(s->operand1, sv);
  EXPECT_EQ(s->operand2, five);
  // Rendered again, the statement is already in order.
  EXPECT_EQ(RenderText(s), "   Add#Signed_16CV_16 sv, $0005, sw");
}

TEST_F(NativeTest, SignedLessGreaterWidensItsLiteralsForGood) {
  TASTPlaceLiteralOrdinal* minusOne = b.SignedLit(8, -1);
  TASTPlaceLiteralOrdinal* seven = b.Lit(7);
  b.Add(opLess, b.Label("L1"), b.Var("sw", 16, true), minusOne);
  b.Add(opGreater, b.Label("L2"), seven, b.Var("sb", 8, true));
  b.Add(opEqual, b.Label("L3"), b.Var("sw", 16, true), minusOne);
  const std::vector<std::string> lines = cgtest::RenderedLines(code);
  EXPECT_EQ(minusOne->SizeBits, 32);
  EXPECT_EQ(seven->SizeBits, 32);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "   Less#Signed_16CV sw, $FFFFFFFF, L1");
  EXPECT_EQ(lines[1], "   Gtr#Signed_CV08 7, sb, L2");
  // The literal keeps its widened text in later statements.
  EXPECT_EQ(lines[2], "   IF sw = $FFFFFFFF THEN L3");
}

// ---- assignments ------------------------------------------------------------------------------

const NativeCase kAssignCases[] = {
    // 1. The address of a program-memory constant.
    {"address of a string literal",
     [](ListBuilder& b) {
       TASTPlaceLiteralString* s = b.Str("Hello");
       s->AddressTaken = 1;
       return b.Add(opAssign, b.Var("w", 16), s);
     },
     "   AddrOf#Label_R16 Hello, w"},
    {"address of a program-memory table",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("l", 32), b.Through(b.InCode(b.Var("table", 8)), kAccessAddressOf));
     },
     "   AddrOf#Label_R32 table, l"},

    // 2. Strings go to the string statements.
    {"string copy", [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.StringVar("t")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   Load#ADDR a1, t\r\n   Assign#SS"},

    // 5. The destination carries the count.
    {"counted move of 200 bytes",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 1600);
       d->CountPlace = b.Lit(200);
       return b.Add(opAssign, d, b.Var("brr", 1600));
     },
     "   Load#ADDR a0, arr\r\n   Load#EA 1, brr\r\n   Move#II_C08 200"},
    {"counted move of 300 bytes",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 2400);
       d->CountPlace = b.code().NewTypedOrdinalLiteral(16, false, 300);
       return b.Add(opAssign, d, b.Var("brr", 2400));
     },
     "   Load#ADDR a0, arr\r\n   Load#EA 1, brr\r\n   Move#II_C16 300"},
    {"move counted by a variable",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 2400);
       d->CountPlace = b.Var("n", 16);
       return b.Add(opAssign, d, b.Var("brr", 2400));
     },
     "   Load#ADDR a0, arr\r\n   Load#EA 1, brr\r\n   Move#II_R16 n"},
    {"counted move from program memory",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 2400);
       d->CountPlace = b.code().NewTypedOrdinalLiteral(16, false, 300);
       return b.Add(opAssign, d, b.InCode(b.Var("crr", 2400)));
     },
     "   Load#ADDR a0, arr\r\n   CodeLoad#EA crr\r\n   CodeMove#II_C16 300"},
    {"counted move by a variable from program memory",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 2400);
       d->CountPlace = b.Var("n", 16);
       return b.Add(opAssign, d, b.InCode(b.Var("crr", 2400)));
     },
     "   Load#ADDR a0, arr\r\n   CodeLoad#EA crr\r\n   CodeMove#II_R16 n"},
    {"counted move from a pointer into program memory",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 1600);
       d->CountPlace = b.Lit(200);
       return b.Add(opAssign, d, b.InCode(b.Pointer(4, 9)));
     },
     "   Load#ADDR a0, arr\r\n   CodeLoad#ADDR W4_ADR_00009\r\n   CodeMove#II_C08 200"},
    {"counted move from a pointer",
     [](ListBuilder& b) {
       TASTPlaceID* d = b.Var("arr", 1600);
       d->CountPlace = b.Lit(200);
       return b.Add(opAssign, d, b.Pointer(4, 9));
     },
     "   Load#ADDR a0, arr\r\n   Load#ADDR a1, W4_ADR_00009\r\n   Move#II_C08 200"},
    {"counted move with both pointers in their registers",
     [](ListBuilder& b) {
       TASTPlaceTMPAddressTarget* d = b.Target("a0", b.Pointer(2, 8));
       d->CountPlace = b.code().NewTypedOrdinalLiteral(16, false, 300);
       return b.Add(opAssign, d, b.Target("a1", b.Pointer(4, 9)));
     },
     "   Move#II_C16 300"},

    // 6. The source carries the count.
    {"move of a counted source",
     [](ListBuilder& b) {
       TASTPlaceID* a = b.Var("brr", 80);
       a->CountPlace = b.Lit(10);
       return b.Add(opAssign, b.Var("arr", 80), a);
     },
     "   Load#EA 0, arr\r\n   Load#ADDR a1, brr\r\n   Move#II_C08 10"},
    {"move of a counted source through a destination pointer",
     [](ListBuilder& b) {
       TASTPlaceID* a = b.Var("brr", 80);
       a->CountPlace = b.Lit(10);
       return b.Add(opAssign, b.Pointer(2, 3, 80), a);
     },
     "   Load#ADDR a0, W2_ADR_00003\r\n   Load#ADDR a1, brr\r\n   Move#II_C08 10"},
    {"move of a counted program-memory source of 300 bytes",
     [](ListBuilder& b) {
       TASTPlaceID* a = b.InCode(b.Var("crr", 2400));
       a->CountPlace = b.Var("n", 16);
       return b.Add(opAssign, b.Var("arr", 2400), a);
     },
     "   Load#EA 0, arr\r\n   CodeLoad#ADDR crr\r\n   CodeMove#II_C16 300"},

    // 7. Both sides through pointers.
    {"byte from pointer to pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1), b.Pointer(2, 2)); },
     "   Load#ADDR a0, W0_ADR_00001\r\n   Load#ADDR a1, W2_ADR_00002\r\n   Move#II_0808"},
    {"byte into a word, pointer to pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 16), b.Pointer(2, 2, 8)); },
     "   Load#ADDR a0, W0_ADR_00001\r\n   Load#ADDR a1, W2_ADR_00002\r\n   Move#II_0816"},
    {"24 bits pointer to pointer are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 24), b.Pointer(2, 2, 24)); },
     "   Load#ADDR a0, W0_ADR_00001\r\n   Load#ADDR a1, W2_ADR_00002\r\n   Move#II_C08 3"},
    {"64 bits pointer to pointer are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 64), b.Pointer(2, 2, 64)); },
     "   Load#ADDR a0, W0_ADR_00001\r\n   Load#ADDR a1, W2_ADR_00002\r\n   Move#II_C08 8"},
    {"pointer to pointer from program memory",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 16), b.InCode(b.Pointer(2, 2, 16))); },
     "   Load#ADDR a0, W0_ADR_00001\r\n   CodeLoad#ADDR W2_ADR_00002\r\n   CodeMove#II_1616"},
    {"both pointers already in their registers",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Target("a0", b.Pointer(0, 1, 16)), b.Target("a1", b.Pointer(2, 2, 16)));
     },
     "   Move#II_1616"},

    // 8. The destination through a pointer.
    {"byte variable into a word through a pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 16), b.Var("x", 8)); },
     "   Load#ADDR a0, W0_ADR_00001\r\n   Move#RI_0816 x"},
    {"literal through a pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 8), b.Lit(5)); },
     "   Load#ADDR a0, W0_ADR_00001\r\n   Move#CI_0808 5"},
    {"24 bits through a pointer are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 24), b.Var("v", 24)); },
     "   Load#ADDR a0, W0_ADR_00001\r\n   Load#EA 1, v\r\n   Move#II_C08 3"},
    {"destination pointer already in a0",
     [](ListBuilder& b) { return b.Add(opAssign, b.Target("a0", b.Pointer(0, 1, 16)), b.Var("w", 16)); },
     "   Move#RI_1616 w"},

    // 9. The source through a pointer.
    {"byte from a pointer", [](ListBuilder& b) { return b.Add(opAssign, b.Var("x", 8), b.Pointer(2, 2, 8)); },
     "   Load#ADDR a1, W2_ADR_00002\r\n   Move#IR_0808 x"},
    {"byte from a pointer into program memory",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("x", 8), b.InCode(b.Pointer(2, 2, 8))); },
     "   CodeLoad#ADDR W2_ADR_00002\r\n   CodeMove#IR_0808 x"},
    {"long from a pointer into a word",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.Pointer(2, 2, 32)); },
     "   Load#ADDR a1, W2_ADR_00002\r\n   Move#IR_1616 w"},
    {"24 bits from a pointer are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("v", 24), b.Pointer(2, 2, 24)); },
     "   Load#ADDR a1, W2_ADR_00002\r\n   Load#EA 0, v\r\n   Move#II_C08 3"},
    {"40 bits from program memory are counted",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("v", 40), b.InCode(b.Pointer(2, 2, 40))); },
     "   CodeLoad#ADDR W2_ADR_00002\r\n   Load#EA 0, v\r\n   CodeMove#II_C08 5"},
    {"source pointer already in a1",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.Target("a1", b.Pointer(2, 2, 16))); },
     "   Move#IR_1616 w"},

    // 10. Variables of sizes the plain assignment does not take.
    {"three-byte variables", [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 24), b.Var("v", 24)); },
     "   Load#EA 0, u\r\n   Load#EA 1, v\r\n   Move#II_C08 3"},
    {"five-byte variables", [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 40), b.Var("v", 40)); },
     "   Load#EA 0, u\r\n   Load#EA 1, v\r\n   Move#II_C08 5"},
    {"300-byte structures",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 2400), b.Var("v", 2400)); },
     "   Load#EA 0, u\r\n   Load#EA 1, v\r\n   Move#II_C16 300"},
    {"word from program memory",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("w", 16), b.InCode(b.Var("c", 16))); },
     "   Load#EA 0, w\r\n   CodeLoad#EA c\r\n   CodeMove#II_C08 2"},
    {"byte from program memory",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("x", 8), b.InCode(b.Var("c", 8))); },
     "   Load#EA 0, x\r\n   CodeLoad#EA c\r\n   CodeMove#II_C08 1"},
    {"long from program memory",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("l", 32), b.InCode(b.Var("c", 32))); },
     "   Load#EA 0, l\r\n   CodeLoad#EA c\r\n   CodeMove#II_C08 4"},
    {"word from program memory by reference is plain",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("w", 16), b.Through(b.InCode(b.Var("c", 16)), kAccessByReference));
     },
     "   LET w = c"},

    // 11. Everything else.
    {"byte variables", [](ListBuilder& b) { return b.Add(opAssign, b.Var("x", 8), b.Var("y", 8)); },
     "   LET x = y"},
    {"four-byte variables", [](ListBuilder& b) { return b.Add(opAssign, b.Var("l", 32), b.Var("m", 32)); },
     "   LET l = m"},
    {"a variable into itself is still written",
     [](ListBuilder& b) {
       TASTPlaceID* x = b.Var("x", 8);
       return b.Add(opAssign, x, x);
     },
     "   LET x = x"},
    {"a literal", [](ListBuilder& b) { return b.Add(opAssign, b.Var("x", 8), b.Lit(5)); }, "   LET x = 5"},
    {"a signed literal",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("sw", 16, true), b.SignedLit(16, -2)); },
     "   LET sw = $FFFE"},
    {"a literal into three bytes is plain",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("u", 24), b.Lit(9)); }, "   LET u = 9"},
    {"a source marked as a bound is never counted",
     [](ListBuilder& b) {
       TASTPlaceID* bound = b.Var("v", 24);
       bound->BoundLiteral = 1;
       return b.Add(opAssign, b.Var("u", 24), bound);
     },
     "   LET u = v"},
};
INSTANTIATE_TEST_SUITE_P(Assign, NativeCaseTest, ::testing::ValuesIn(kAssignCases), CVTEST_NAME_BY(name));

// ---- bits through pointers --------------------------------------------------------------------

const NativeCase kBitCases[] = {
    {"store 1 into bit 3",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.PointerBit(0, 1, b.code().NewBitPlace(false, 3)), b.Lit(1));
     },
     "   INDF0 = INDF0 | $08"},
    {"store 0 into bit 3",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.PointerBit(0, 1, b.code().NewBitPlace(false, 3)), b.Lit(0));
     },
     "   INDF0 = INDF0 & $F7"},
    {"store 1 into bit 7",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.PointerBit(0, 1, b.code().NewBitPlace(false, 7)), b.Lit(1));
     },
     "   INDF0 = INDF0 | $80"},
    {"store into bit 9 masks nothing",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.PointerBit(0, 1, b.code().NewBitPlace(false, 9)), b.Lit(1));
     },
     "   INDF0 = INDF0 | $00"},
    {"clear bit 31 keeps every bit",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.PointerBit(0, 1, b.code().NewBitPlace(false, 31)), b.Lit(0));
     },
     "   INDF0 = INDF0 & $FF"},
    {"bit 35 counts as bit 3",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.PointerBit(0, 1, b.code().NewBitPlace(false, 35)), b.Lit(1));
     },
     "   INDF0 = INDF0 | $08"},
    {"a literal whose low byte is zero clears",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.PointerBit(0, 1, b.code().NewBitPlace(false, 3)),
                    b.code().NewTypedOrdinalLiteral(16, false, 256));
     },
     "   INDF0 = INDF0 & $F7"},
    {"store a variable into a known bit",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.PointerBit(0, 1, b.code().NewBitPlace(false, 3)), b.Var("f", 1));
     },
     "   Set#BitConst W0_ADR_00001, 3, f"},
    {"store a literal into a counted bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, b.Var("n", 8)), b.Lit(1)); },
     "   Set#Bit_C08 W0_ADR_00001, n, 1"},
    {"store a variable into a counted bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.PointerBit(0, 1, b.Var("n", 8)), b.Var("f", 1)); },
     "   Set#Bit W0_ADR_00001, n, f"},

    {"read a known bit",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("f", 8), b.PointerBit(2, 2, b.code().NewBitPlace(false, 5)));
     },
     "   Get#BitConst W2_ADR_00002, 5, f"},
    {"read a counted bit",
     [](ListBuilder& b) { return b.Add(opAssign, b.Var("f", 8), b.PointerBit(2, 2, b.Var("n", 8))); },
     "   Get#Bit W2_ADR_00002, n, f"},
    {"read a counted bit from program memory",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("f", 8), b.InCode(b.PointerBit(2, 2, b.Var("n", 8))));
     },
     "   CodeLoad#ADDR W2_ADR_00002\r\n   CodeMove#IR_0808 f\r\n   LET f = f >> n"},
    {"read a known bit from program memory",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Var("f", 8), b.InCode(b.PointerBit(2, 2, b.code().NewBitPlace(true, 5))));
     },
     "   CodeLoad#ADDR W2_ADR_00002\r\n   CodeMove#IR_0808 f\r\n   LET f = f & 32\r\n   IF f = 0 THEN "
     "SKIP_GETBIT_0\r\n"
     "   LET f = 1\r\nSKIP_GETBIT_0:"},
};
INSTANTIATE_TEST_SUITE_P(Bits, NativeCaseTest, ::testing::ValuesIn(kBitCases), CVTEST_NAME_BY(name));

// ---- what rendering does besides the text --------------------------------------------------

TEST_F(NativeTest, TextStartsEmptyAndShapesWithoutRowsGiveNothing) {
  // A program-memory source that is no string: the string statements write nothing.
  TASTCodeStatement* s = b.Add(opAssign, b.StringVar("s"), b.InCode(b.CharVar("c")));
  EXPECT_EQ(RenderText(s), "");
}

TEST_F(NativeTest, StorageIsHandedOverForDestinationThenOperandsAndStringsBecomeLabels) {
  cgtest::RecordingReceiver receiver;
  cgtest::ConstantPool pool;
  TASTCodeStatement* add = b.Add(opAdd, b.Temp(0, 8, 1), b.Temp(1, 8, 2), b.Temp(2, 8, 3));
  EXPECT_EQ(RenderText(add), "   LET W0_U08_00001 = W1_U08_00002 + W2_U08_00003");
  ASSERT_EQ(receiver.calls.size(), 3u);
  EXPECT_EQ(receiver.calls[0].key, "W0_U08_00001");
  EXPECT_EQ(receiver.calls[1].key, "W1_U08_00002");
  EXPECT_EQ(receiver.calls[2].key, "W2_U08_00003");

  TASTPlaceLiteralString* hello = b.Str("Hello");
  hello->AddressTaken = 1;
  EXPECT_EQ(RenderText(b.Add(opAssign, b.Var("w", 16), hello)), "   AddrOf#Label_R16 _DB_StrConst_00, w");
  // Rendered twice, the string is interned once.
  EXPECT_EQ(RenderText(b.Add(opAssign, b.Var("v", 16), hello)), "   AddrOf#Label_R16 _DB_StrConst_00, v");
  EXPECT_EQ(pool.strings, std::vector<std::string>{"Hello"});
}

TEST_F(NativeTest, GeneratedLabelsShareOneRunningNumber) {
  auto bitRead = [&] {
    return b.Add(opAssign, b.Var("f", 8), b.InCode(b.PointerBit(2, 2, b.code().NewBitPlace(false, 1))));
  };
  TASTCodeStatement* first = bitRead();
  TASTCodeStatement* compare = b.Add(opStringEqual, b.Label("Same"), b.StringVar("s"), b.Char('A'));
  TASTCodeStatement* second = bitRead();
  EXPECT_NE(RenderText(first).find("THEN SKIP_GETBIT_0\r\n"), std::string::npos);
  EXPECT_NE(RenderText(compare).find("THEN TRUE_1\r\n"), std::string::npos);
  EXPECT_NE(RenderText(second).find("THEN SKIP_GETBIT_2\r\n"), std::string::npos);
}

TEST_F(NativeTest, BothNativeKindsGetTheClassAndRenderAlike) {
  suite.Select(4, 0);
  TASTCodeStatement* quorvel = b.Add(opAdd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.SignedLit(16, 5));
  suite.Select(0, 0);
  TASTCodeStatement* native = b.Add(opAdd, b.Var("sw", 16, true), b.Var("sv", 16, true), b.SignedLit(16, 5));
  ASSERT_NE(dynamic_cast<TASTCodeStatementNative*>(quorvel), nullptr);
  EXPECT_EQ(RenderText(quorvel), RenderText(native));
  suite.Select(1, 0);
  EXPECT_EQ(dynamic_cast<TASTCodeStatementNative*>(b.Add(opEnd, nullptr)), nullptr);
}

TEST_F(NativeTest, InstallNativeStatementsCoversKindsZeroAndFour) {
  for (uint8_t kind = 0; kind <= 6; ++kind) classes.Install(kind, nullptr);
  InstallNativeStatements();
  for (uint8_t kind = 0; kind <= 6; ++kind) {
    std::unique_ptr<TASTCodeStatement> s(CreateStatementOfKind(kind, opEnd, nullptr, nullptr, nullptr));
    EXPECT_EQ(dynamic_cast<TASTCodeStatementNative*>(s.get()) != nullptr, kind == 0 || kind == 4)
        << int(kind);
  }
}

// ---- a whole program ------------------------------------------------------------------------

class NativeProgramTest : public NativeTest {
 protected:
  // A module variable whose text is its data key ("M<address>_U<bits>").
  TASTPlaceID* ModuleVar(const std::string& name, int32_t address, int32_t bits, bool isSigned = false) {
    TASTPlaceID* place = b.Var(name, bits, isSigned);
    place->StorageText = 1;
    place->StorageClass = kStorageModule;
    place->Address = address;
    return place;
  }

  // A main program with a counted loop storing through a pointer, a string, signed arithmetic, a
  // call, a delay, and a procedure with a string compare, a clear and an early return.
  void BuildProgram() {
    code.AddText("   ' Corvane test program");
    TASTPlaceLabel* main = code.NewProcLabel("main", 1);
    main->Kept = 1;
    code.AddLabel(main);
    code.AddMarker("F000_000003_M000000 ; count = 0");
    TASTPlaceID* count = ModuleVar("count", 0, 8);
    TASTPlaceID* buffer = ModuleVar("buffer", 1, 80);
    TASTPlaceID* greeting = ModuleVar("greeting", 11, 88);
    greeting->KindSet.Add(kind::kString);
    greeting->TypeCode = basetype::kChar;
    TASTPlaceID* delta = ModuleVar("delta", 22, 16, true);
    code.AddStatement(opAssign, count, code.NewOrdinalLiteral(0));

    // FOR-style loop: if count < 10 goto body; goto done; body: buffer(count) = count ...
    TASTPlaceLabel* top = code.NewLabel("Loop_", true);
    TASTPlaceLabel* body = code.NewLabel("Body_", true);
    TASTPlaceLabel* done = code.NewLabel("Done_", true);
    code.AddLabel(top);
    code.AddStatement(opLess, body, count, code.NewOrdinalLiteral(10));
    code.AddStatement(opGoto, done);
    code.AddLabel(body);
    code.PushRegisterScope();
    TASTPlaceTMPAddress* pointer =
        code.NewAddressTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, 8, 16);
    TASTPlaceID* bufferAddress = code.CopyIdPlace(buffer);
    bufferAddress->AccessMode = kAccessAddressOf;
    code.AddStatement(opAssign, pointer, bufferAddress);
    code.AddStatement(opAdd, pointer, pointer, count);
    TASTPlaceTMPAddress* element = code.CopyAsAddressTemp(pointer);
    element->AccessMode = kAccessIndirect;
    element->SizeBits = 8;
    code.AddStatement(opAssign, element, count);
    code.PopRegisterScope();
    code.AddStatement(opAdd, count, count, code.NewOrdinalLiteral(1));
    code.AddStatement(opGoto, top);
    code.AddLabel(done);

    code.AddStatement(opAssign, greeting, code.NewStringLiteral("Hello", 48));
    code.AddStatement(opAdd, delta, code.NewTypedOrdinalLiteral(16, true, -3), delta);
    TASTPlaceLabel* show = code.NewProcLabel("Proc_show", 0);
    code.AddStatement(opCall, show);
    code.AddStatement(opDelayMs, code.NewOrdinalLiteral(100));
    code.AddStatement(opEnd, nullptr);

    code.AddLabel(show);
    TASTPlaceLabel* same = code.NewLabel("Same_", true);
    code.AddStatement(opStringEqual, same, greeting, code.NewCharLiteral('H'));
    code.AddStatement(opClearVar, buffer, code.NewOrdinalLiteral(10));
    code.AddLabel(same);
    code.AddStatement(opReturn, nullptr);
    code.AddStatement(opProcEnd, nullptr);
  }

  static std::vector<std::string> Golden() {
    std::ifstream in(cvtest::SourceDir() + "/tests/golden/codegen/native_small_program.txt",
                     std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return plat::SplitLines(text);
  }
};

TEST_F(NativeProgramTest, OptimisedReusedAndRenderedAsTheGoldenText) {
  cgtest::ConstantPool pool;
  cgtest::RecordingReceiver receiver;
  BuildProgram();
  code.Optimise();
  code.ReuseIndexRegisters();
  const std::vector<std::string> golden = Golden();
  ASSERT_FALSE(golden.empty());
  const std::vector<std::string> lines = cgtest::RenderedLines(code);
  ASSERT_EQ(lines.size(), golden.size());
  for (size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(lines[i], golden[i]) << "line " << i + 1;
  EXPECT_EQ(pool.strings, std::vector<std::string>{"Hello"});
  EXPECT_EQ(cgtest::BackEndWordProblems(plat::JoinCrLf(lines), {}), std::vector<std::string>{});
  // The index register needs no RAM; the pointer temporary it replaced is nowhere registered.
  for (const cgtest::StorageCall& call : receiver.calls)
    EXPECT_EQ(call.key.find("ADR"), std::string::npos) << call.key;
}

TEST_F(NativeProgramTest, TextTravelsThroughTheScrambledFileUnchanged) {
  cgtest::ConstantPool pool;
  BuildProgram();
  code.Optimise();
  code.ReuseIndexRegisters();
  std::vector<std::string> items;
  code.Render(items);
  // The file holds the rendered items as lines with CR LF.
  const std::string text = plat::JoinLinesCrLf(items);
  cvtest::ScratchDir scratch;
  const std::string path = scratch.write("program.bin", EncodeIntermediate(text));
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(file.size(), 4u);
  EXPECT_EQ(file.substr(0, 4), std::string("\x75\xCD\xAC\x01", 4));
  // Scrambled: the statement words cannot be read in the file itself.
  EXPECT_EQ(file.find("Move#RI_0808"), std::string::npos);
  const std::optional<std::string> back = DecodeIntermediate(file);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, text);
  // The back end's own reader gives the lines back.
  std::vector<std::string> read;
  ASSERT_TRUE(b8::Read_scrambled_file(path, read));
  EXPECT_EQ(read, Golden());
}

// ---- what the back end reads ----------------------------------------------------------------

// Words the renderer writes on purpose although the back end has no statement of that name: the
// generic texts of opcodes no node creates, the forms of other sizes, and lines named by others.
const std::set<std::string> kExpectedUnknownWords = {
    "UNDEFINED", "EXIT",        "CONTINUE",     "HIGH",         "LOW",     "INPUT",
    "OUTPUT",    "SIGN#EXTEND", "SIGNEDTOREAL", "REALTOSIGNED", "QB_INIT", "SYMBOL"};

// The check itself finds the faults it is there for.
TEST(BackEndWordCheck, FindsUnknownWordsNonMembersAndStatementWordDestinations) {
  EXPECT_EQ(
      cgtest::BackEndWordProblems("   Move#RI_0824 x\r\n   Add#Signed_1616_64 a, b, c\r\n   LET GOTO = 1\r\n"
                                  "   end = 2",
                                  {})
          .size(),
      4u);
  EXPECT_TRUE(
      cgtest::BackEndWordProblems("L1:\r\n   ' note\r\n   @ nop\r\n   asm\r\n   bogus\r\n   endasm\r\n"
                                  "   LET x = 1\r\n   x = ~y\r\n   Sub#Signed_CV16_16 $0005, a, b\r\n"
                                  "   Equal#Str L1",
                                  {})
          .empty());
}

TEST_F(NativeTest, EveryLineUsesAStatementWordOfTheBackEnd) {
  auto check = [&](const auto& table) {
    for (const NativeCase& c : table) {
      suite.Select(0, 0, c.fpMode);
      const std::string text = RenderText(c.build(b));
      EXPECT_EQ(cgtest::BackEndWordProblems(text, kExpectedUnknownWords), std::vector<std::string>{})
          << c.name;
    }
  };
  check(kNoOperandCases);
  check(kOneOperandCases);
  check(kClearAndCopyCases);
  check(kTwoOperandCases);
  check(kAssignCases);
  check(kBitCases);
  rom.Set(true);
  const std::string large = RenderText(b.Add(opAddressOfLabel, b.Var("l", 32), b.Label("Table_1")));
  EXPECT_EQ(cgtest::BackEndWordProblems(large, {}), std::vector<std::string>{});
}

// ---- sizes ----------------------------------------------------------------------------------

TEST(NativeSizes, MinBitsAndSizePair) {
  EXPECT_EQ(TASTCodeStatementNative::MinBits(16, 8), 8);
  EXPECT_EQ(TASTCodeStatementNative::MinBits(1, 16), 8);
  EXPECT_EQ(TASTCodeStatementNative::MinBits(24, 32), 24);
  EXPECT_EQ(TASTCodeStatementNative::MinBits(12, 40), 16);
  struct {
    int32_t d, s;
    const char* pair;
  } const pairs[] = {{16, 8, "0816"}, {8, 16, "0808"}, {32, 16, "1632"}, {8, 8, "0808"},
                     {1, 1, "0808"},  {24, 8, "0824"}, {64, 64, "6464"}, {12, 16, "1616"}};
  for (const auto& p : pairs)
    EXPECT_EQ(TASTCodeStatementNative::SizePair(p.d, p.s), p.pair) << p.d << "," << p.s;
  EXPECT_EQ(TASTCodeStatementNative::OperandSize(nullptr), 0);
}

}  // namespace
