// The C renderer of the GCC toolsuites: tables of hand-built statements against their exact C
// lines (every statement family, the string statements, the heads and the terminator), the
// expression form, the pointer step and the unique labels, and a small code list rendered to a C
// function whose meaning is checked by compiling it for the host against a stand-in header and
// running it; the same text is compiled with the PIC32MX cross compiler.
#include "compiler/codegen/cASTCodeStatementGCC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "CodegenTestKit.h"
#include "compiler/ast/cASTConstPlace.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cStatementClasses.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"
#include "support/TestPaths.h"

namespace {

using namespace cv;
using cgtest::Kinds;

// The toolsuite row of a case: kind 6 on the given core, floating-point mode and sign extension.
struct Row {
  uint8_t core = 2;
  uint8_t fp = 2;
  bool signExtend = true;
};

// What a table case builds with: the code list (the place factory) and symbols it owns.
class Builder {
 public:
  TASTCode code;

  // A module variable at a byte address: "M<addr>_U<bits>.val" (or _S).
  TASTPlaceID* Var(int32_t address, int32_t bits, bool isSigned = false, uint8_t type = basetype::kOrdinal) {
    auto s = std::make_unique<TSym>("v" + std::to_string(symbols_.size()));
    s->kinds = TKindSet{kind::kVariable};
    s->baseType = type;
    s->storageClass = kStorageModule;
    s->address = address;
    s->elementSize = bits;
    s->isSigned = isSigned ? 1 : 0;
    TASTPlaceID* p = code.NewIdPlace(s.get(), bits, isSigned);
    symbols_.push_back(std::move(s));
    return p;
  }
  TASTPlaceID* Real(int32_t address, int32_t bits) { return Var(address, bits, true, basetype::kReal); }
  // A string variable of n characters (its text names the first byte).
  TASTPlaceID* Str(int32_t address, int32_t bits = 80) {
    TASTPlaceID* p = Var(address, bits, false, basetype::kString);
    p->KindSet.Add(kind::kString);
    return p;
  }
  TASTPlaceID* CharVar(int32_t address) { return Var(address, 8, false, basetype::kChar); }
  // A string in program memory: a table with its own name.
  TASTPlaceID* CodeStr(const char* table, int32_t bits = 80) {
    TASTPlaceID* p = Str(0, bits);
    p->KindSet.Add(kind::kProgramMemory);
    p->OwnerName = table;
    return p;
  }
  // A variable reached through a pointer: a pointer temporary at a working address.
  TASTPlaceTMPAddress* Ptr(int32_t address, int32_t bits, int32_t number, bool inCode = false) {
    TASTPlaceTMPAddress* p =
        code.NewAddressTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, bits, 32);
    p->Address = address;
    p->SizeBits = bits;
    p->AccessMode = kAccessIndirect;
    p->PlaceNumber = number;
    if (inCode) p->KindSet.Add(kind::kProgramMemory);
    return p;
  }
  // A string reached through a pointer.
  TASTPlaceTMPAddress* StrPtr(int32_t address, int32_t number, int32_t bits = 80) {
    TASTPlaceTMPAddress* p = Ptr(address, bits, number);
    p->KindSet.Add(kind::kString);
    p->TypeCode = basetype::kString;
    return p;
  }
  // A place whose pointer already sits in an index register.
  TASTPlaceTMPAddressTarget* Target(const char* reg, TASTPlace* like) {
    return code.NewTargetTemp(reg, like);
  }
  TASTPlaceLiteralOrdinal* Lit(int64_t value, int32_t bits = 8, bool isSigned = false) {
    return code.NewTypedOrdinalLiteral(bits, isSigned, value);
  }
  TASTPlaceLabel* Label(const char* name) { return code.NewLabel(name, false); }
  TASTCodeStatement* S(uint8_t op, TASTPlace* d, TASTPlace* a = nullptr, TASTPlace* b = nullptr) {
    return code.AddStatement(op, d, a, b);
  }

 private:
  std::vector<std::unique_ptr<TSym>> symbols_;
};

// A scratch kit with one GCC row that each test configures, the GCC class installed for kind 6,
// and the program-memory size put back afterwards.
class GccRenderTest : public ::testing::Test {
 protected:
  GccRenderTest() {
    kit_.program("bin/tsCodegenTest");
    kit_.use();
    row_ = RegisterDodevurer(2, "Gcc Render Test", dkGCC, "tsCodegenTest");
    previousMaker_ = SetStatementClass(6, &TASTCodeStatementGCC::Make);
    romSize_ = ConstPlace().RomSize;
    ConstPlace().RomSize = 0;
    Use({});
  }
  ~GccRenderTest() override {
    SetStatementClass(6, previousMaker_);
    ConstPlace().RomSize = romSize_;
  }
  void Use(const Row& row) {
    ASSERT_NE(row_, nullptr);
    row_->core = row.core;
    row_->FP = row.fp;
    row_->SignExtend = row.signExtend;
    ASSERT_TRUE(SelectDodevurer("Gcc Render Test"));
  }
  static std::string Rendered(TASTCodeStatement* s) {
    std::string text = "left over";  // rendering starts from an empty text
    s->Render(text);
    return text;
  }

  cgtest::SettingsGuard settings;
  cgtest::ConstantPool pool;

 private:
  cvtest::KitFolder kit_;
  TDodevurer* row_ = nullptr;
  TStatementMaker previousMaker_ = nullptr;
  int32_t romSize_ = 0;
};

// ---- tables of statements against their exact text -----------------------------------------

struct RenderCase {
  const char* name;
  Row row;
  std::function<TASTCodeStatement*(Builder&)> make;
  const char* text;  // "\r\n" between lines
  int32_t romSize = 0;
};

std::ostream& operator<<(std::ostream& os, const RenderCase& c) {
  return os << c.name;
}

class GccRenderTable : public GccRenderTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(GccRenderTable, ExactText) {
  const RenderCase& c = GetParam();
  Use(c.row);
  ConstPlace().RomSize = c.romSize;
  Builder b;
  TASTCodeStatement* s = c.make(b);
  ASSERT_NE(dynamic_cast<TASTCodeStatementGCC*>(s), nullptr) << "kind 6 creates the C renderer's class";
  EXPECT_EQ(Rendered(s), c.text);
}

const Row kCore16{1, 2, true};
const Row kNoExtend{2, 2, false};
const Row kMicrochip{2, 1, true};
const Row kIeee{2, 3, true};

// Heads, labels, jumps, calls, ends and text lines.
const RenderCase kControlCases[] = {
    {"plain label gets a null statement",
     {},
     [](Builder& b) { return b.code.AddLabel(b.Label("L_LOOP")); },
     "L_LOOP:;"},
    {"jump", {}, [](Builder& b) { return b.S(opGoto, b.Label("L_X")); }, "   goto L_X;"},
    {"call of a procedure's function",
     {},
     [](Builder& b) { return b.S(opCall, b.Label("DELAY")); },
     "   DELAY();"},
    {"call through the procedure's head label is a statement too",
     {},
     [](Builder& b) { return b.S(opCall, b.code.NewProcLabel("DELAY", 0)); },
     "   DELAY();"},
    {"end of a procedure", {}, [](Builder& b) { return b.S(opProcEnd, nullptr); }, "};"},
    {"end of an interrupt handler with a label",
     {},
     [](Builder& b) { return b.S(opInterruptReturn, b.Label("ISR")); },
     "};"},
    {"fast end of an interrupt handler",
     {},
     [](Builder& b) { return b.S(opFastInterruptReturn, nullptr); },
     "};"},
    {"return", {}, [](Builder& b) { return b.S(opReturn, nullptr); }, "   return;"},
    {"procedure head on the 32-bit core has no prefix",
     {},
     [](Builder& b) { return b.code.AddLabel(b.code.NewProcLabel("DELAY", 0)); },
     "void DELAY(void) {"},
    {"procedure head of kind 0 on the 16-bit core is near", kCore16,
     [](Builder& b) { return b.code.AddLabel(b.code.NewProcLabel("DELAY", 0)); },
     "__attribute__((near)) void DELAY(void) {"},
    {"procedure head of kind 1 on the 16-bit core", kCore16,
     [](Builder& b) { return b.code.AddLabel(b.code.NewProcLabel("HANDLER", 1)); }, "void HANDLER(void) {"},
    {"main program head on the 16-bit core", kCore16,
     [](Builder& b) { return b.code.AddLabel(b.code.NewProcLabel("main", 1)); }, "int main(void) {"},
    {"main program head on the 32-bit core",
     {},
     [](Builder& b) { return b.code.AddLabel(b.code.NewProcLabel("Main", 0)); },
     "int Main(void) {"},
    {"interrupt head on the 32-bit core names priority and vector",
     {},
     [](Builder& b) { return b.code.AddLabel(b.code.NewInterruptLabel("TIMER2_ISR", "8", "ipl2")); },
     "void __attribute__((interrupt(ipl2), vector(8))) TIMER2_ISR(void) {"},
    {"interrupt head on the 16-bit core", kCore16,
     [](Builder& b) { return b.code.AddLabel(b.code.NewInterruptLabel("T1Interrupt", "", "")); },
     "void __attribute__((__interrupt__, no_auto_psv)) _T1Interrupt(void) {"},
    {"interrupt head of kind 1 on the 16-bit core is far", kCore16,
     [](Builder& b) {
       TASTPlaceLabel* l = b.code.NewInterruptLabel("T2Interrupt", "", "");
       l->KindByte = 1;
       return b.code.AddLabel(l);
     },
     "__attribute__((far)) void __attribute__((__interrupt__, no_auto_psv)) _T2Interrupt(void) {"},
    {"text line gets no terminator",
     {},
     [](Builder& b) {
       b.code.AddText("   // comment");
       return b.code.LastStatement;
     },
     "   // comment"},
    {"internal call line",
     {},
     [](Builder& b) { return b.S(opInternalCall, b.code.NewSystemDefine("__Init()")); },
     "   __Init();"},
    {"verbatim line keeps its own terminator",
     {},
     [](Builder& b) { return b.S(opSystemDefine, b.code.NewSystemDefine("#define X 1;")); },
     "#define X 1;"},
    {"pin operation",
     {},
     [](Builder& b) { return b.S(opHigh, b.Var(0, 8), b.Var(3, 8)); },
     "   high (M3_U08.val);"},
    {"address of a label of the function takes the C label's address",
     {},
     [](Builder& b) {
       b.code.AddLabel(b.code.NewProcLabel("F", 0));
       TASTCodeStatement* s = b.S(opAddressOfLabel, b.Var(4, 32), b.Label("L_T"));
       b.code.AddLabel(b.Label("L_T"));
       return s;
     },
     "   M4_U32.val = (unsigned int) &&L_T;"},
    {"address of a label placed before the statement, into a word",
     {},
     [](Builder& b) {
       b.code.AddLabel(b.code.NewProcLabel("F", 0));
       b.code.AddLabel(b.Label("L_T"));
       return b.S(opAddressOfLabel, b.Var(4, 16), b.Label("L_T"));
     },
     "   M4_U16.val = (unsigned short) (unsigned int) &&L_T;"},
    {"a label of another function is no C label of this one",
     {},
     [](Builder& b) {
       b.code.AddLabel(b.code.NewProcLabel("G", 0));
       b.code.AddLabel(b.Label("L_T"));
       b.S(opProcEnd, nullptr);
       b.code.AddLabel(b.code.NewProcLabel("F", 0));
       return b.S(opAddressOfLabel, b.Var(4, 32), b.Label("L_T"));
     },
     "   __AddrOf_Label_32 (L_T, M4_U32.val);"},
    {"address of a constant table's label",
     {},
     [](Builder& b) { return b.S(opAddressOfLabel, b.Var(4, 32), b.Label("TBL")); },
     "   __AddrOf_Label_32 (TBL, M4_U32.val);"},
    {"address of a routine names the C function",
     {},
     [](Builder& b) { return b.S(opAddressOfLabel, b.Var(4, 32), b.Label("PROC_Tick_0")); },
     "   __AddrOf_Label_32 (PROC_Tick_0, M4_U32.val);"},
};
INSTANTIATE_TEST_SUITE_P(Control, GccRenderTable, ::testing::ValuesIn(kControlCases), CVTEST_NAME_BY(name));

// Compare-and-jump and two-operand arithmetic.
const RenderCase kArithCases[] = {
    {"unsigned compare writes value texts without casts",
     {},
     [](Builder& b) { return b.S(opLess, b.Label("L_T"), b.Var(0, 8), b.Var(2, 16)); },
     "   if (M0_U08.val < M2_U16.val) goto L_T;"},
    {"signed compare casts each operand by its own size",
     {},
     [](Builder& b) { return b.S(opGreaterEqual, b.Label("L_T"), b.Var(0, 8, true), b.Var(2, 16)); },
     "   if ((char) M0_S08.val >= (short) M2_U16.val) goto L_T;"},
    {"signed equality compares the values",
     {},
     [](Builder& b) { return b.S(opEqual, b.Label("L_T"), b.Var(0, 32, true), b.Lit(1)); },
     "   if (M0_S32.val == 1) goto L_T;"},
    {"unsigned not-equal",
     {},
     [](Builder& b) { return b.S(opNotEqual, b.Label("L_T"), b.Var(0, 8), b.Lit(0)); },
     "   if (M0_U08.val != 0) goto L_T;"},
    {"a Single compared with a real literal compares two floats",
     {},
     [](Builder& b) { return b.S(opLess, b.Label("L_T"), b.code.NewRealLiteral(0.5L), b.Real(0, 32)); },
     "   if ((float) 0.5 < M0_F32.val) goto L_T;"},
    {"narrow unsigned addition casts to the target's width",
     {},
     [](Builder& b) { return b.S(opAdd, b.Var(4, 16), b.Var(0, 8), b.Var(1, 8)); },
     "   M4_U16.val = (unsigned short) M0_U08.val + M1_U08.val;"},
    {"narrow multiplication into 32 bits",
     {},
     [](Builder& b) { return b.S(opMultiply, b.Var(4, 32), b.Var(0, 8), b.Var(2, 16)); },
     "   M4_U32.val = (unsigned long) M0_U08.val * M2_U16.val;"},
    {"same-width addition has no cast",
     {},
     [](Builder& b) { return b.S(opAdd, b.Var(4, 16), b.Var(4, 16), b.Var(0, 8)); },
     "   M4_U16.val = M4_U16.val + M0_U08.val;"},
    {"modulo and bitwise operators",
     {},
     [](Builder& b) { return b.S(opModulo, b.Var(4, 16), b.Var(4, 16), b.Lit(7)); },
     "   M4_U16.val = M4_U16.val % 7;"},
    {"signed subtraction widens both operands",
     {},
     [](Builder& b) { return b.S(opSubtract, b.Var(4, 16, true), b.Var(0, 8, true), b.Var(1, 8)); },
     "   M4_S16.sval = (short) M0_S08.sval - (short) M1_U08.val;"},
    {"signed subtraction of a bit",
     {},
     [](Builder& b) { return b.S(opSubtract, b.Var(4, 32, true), b.Var(0, 16), b.Var(2, 1)); },
     "   M4_S32.sval = (long) M0_U16.val - (char) M2_U01.val;"},
    {"both signed with sign extension: signed views and a widening cast",
     {},
     [](Builder& b) { return b.S(opAdd, b.Var(4, 16, true), b.Var(0, 8, true), b.Var(2, 16, true)); },
     "   M4_S16.sval = (signed short) M0_S08.sval + M2_S16.sval;"},
    {"one signed operand without sign extension", kNoExtend,
     [](Builder& b) { return b.S(opDivide, b.Var(4, 16, true), b.Var(4, 16, true), b.Var(0, 16)); },
     "   M4_S16.sval = M4_S16.sval / M0_U16.sval;"},
    {"signed operands of a bitwise operator are read sign-extended, a literal as a signed number",
     {},
     [](Builder& b) { return b.S(opAnd, b.Var(4, 8, true), b.Var(4, 8, true), b.Lit(-2, 8, true)); },
     "   M4_S08.val = M4_S08.sval & (-2);"},
    {"32-bit shift of another variable copies first",
     {},
     [](Builder& b) { return b.S(opShiftLeft, b.Var(4, 32), b.Var(8, 32), b.Lit(3)); },
     "   M4_U32.val = M8_U32.val;\r\n   M4_U32.val = M4_U32.val << 3;"},
    {"32-bit shift in place",
     {},
     [](Builder& b) {
       TASTPlaceID* v = b.Var(4, 32);
       return b.S(opShiftLeft, v, v, b.Lit(3));
     },
     "   M4_U32.val = M4_U32.val << 3;"},
    {"16-bit shift left",
     {},
     [](Builder& b) { return b.S(opShiftLeft, b.Var(4, 16), b.Var(8, 16), b.Lit(1)); },
     "   M4_U16.val = M8_U16.val << 1;"},
    {"shift right",
     {},
     [](Builder& b) { return b.S(opShiftRight, b.Var(4, 8), b.Var(8, 8), b.Var(9, 8)); },
     "   M4_U08.val = M8_U08.val >> M9_U08.val;"},
    {"real literal in a native mode stays in the line, a float beside 32-bit reals",
     {},
     [](Builder& b) { return b.S(opMultiply, b.Real(8, 32), b.Real(8, 32), b.code.NewRealLiteral(2.5L)); },
     "   M8_F32.val = M8_F32.val * (float) 2.5;"},
    {"real literal beside a 64-bit real stays a double",
     {},
     [](Builder& b) { return b.S(opMultiply, b.Real(16, 64), b.Real(8, 32), b.code.NewRealLiteral(2.5L)); },
     "   M16_F64.val = M8_F32.val * 2.5;"},
    {"real literal in the chip maker's format goes through FP_REGB", kMicrochip,
     [](Builder& b) { return b.S(opAdd, b.Real(8, 32), b.Real(12, 32), b.code.NewRealLiteral(1.0L)); },
     "   FP_REGB = 0x7F000000;\r\n   M8_F32.val = M12_F32.val + FP_REGB;"},
    {"real literals on both sides in ieee mode", kIeee,
     [](Builder& b) {
       return b.S(opSubtract, b.Real(8, 32), b.code.NewRealLiteral(2.0L), b.code.NewRealLiteral(1.0L));
     },
     "   FP_REGA = 0x40000000;\r\n   FP_REGB = 0x3F800000;\r\n   M8_F32.val = FP_REGA - FP_REGB;"},
    {"a real literal assigned in ieee mode is a hexadecimal C constant of its bits", kIeee,
     [](Builder& b) { return b.S(opAssign, b.Real(8, 32), b.code.NewRealLiteral(-1.5L)); },
     "   M8_F32.val = 0xBFC00000;"},
};
INSTANTIATE_TEST_SUITE_P(Arithmetic, GccRenderTable, ::testing::ValuesIn(kArithCases), CVTEST_NAME_BY(name));

// One-operand statements other than assignment.
const RenderCase kUnaryCases[] = {
    {"negate a signed ordinal through its signed view",
     {},
     [](Builder& b) { return b.S(opNegate, b.Var(4, 16, true), b.Var(6, 16, true)); },
     "   M4_S16.val = -M6_S16.sval;"},
    {"bitwise not",
     {},
     [](Builder& b) { return b.S(opNot, b.Var(4, 8), b.Var(6, 8)); },
     "   M4_U08.val = ~M6_U08.val;"},
    {"negate a real natively",
     {},
     [](Builder& b) { return b.S(opNegate, b.Real(4, 32), b.Real(8, 32)); },
     "   M4_F32.val = -M8_F32.val;"},
    {"negate a real in the chip maker's format flips bit 7 of its third byte", kMicrochip,
     [](Builder& b) { return b.S(opNegate, b.Real(4, 32), b.Real(8, 32)); },
     "   M4_F32.val = M8_F32.val;\r\n   ((volatile unsigned char *) &M4_F32.val)[2] ^= 0x80;"},
    {"negate a real in ieee mode flips bit 7 of its top byte", kIeee,
     [](Builder& b) { return b.S(opNegate, b.Real(4, 32), b.Real(8, 32)); },
     "   M4_F32.val = M8_F32.val;\r\n   ((volatile unsigned char *) &M4_F32.val)[3] ^= 0x80;"},
    {"sign extension 8 to 16",
     {},
     [](Builder& b) { return b.S(opSignExtend, b.Var(4, 16, true), b.Var(6, 8, true)); },
     "   __Sign_Extend_0816 (M6_S08.val, M4_S16.val);"},
    {"sign extension 16 to 32",
     {},
     [](Builder& b) { return b.S(opSignExtend, b.Var(4, 32, true), b.Var(8, 16, true)); },
     "   __Sign_Extend_1632 (M8_S16.val, M4_S32.val);"},
    {"sign extension of another size pair is a copy",
     {},
     [](Builder& b) { return b.S(opSignExtend, b.Var(4, 16, true), b.Var(8, 16, true)); },
     "   M4_S16.val = M8_S16.val;"},
    {"ordinal to 64-bit real",
     {},
     [](Builder& b) { return b.S(opOrdinalToReal, b.Real(8, 64), b.Var(0, 16)); },
     "   M8_F64.val = (long double) M0_U16.val;"},
    {"signed ordinal to 32-bit real reads the signed view",
     {},
     [](Builder& b) { return b.S(opOrdinalToReal, b.Real(8, 32), b.Var(0, 16, true)); },
     "   M8_F32.val = (float) M0_S16.sval;"},
    {"signed ordinal to real in ieee mode calls the routine", kIeee,
     [](Builder& b) { return b.S(opOrdinalToReal, b.Real(8, 32), b.Var(0, 16, true)); },
     "   SignedToReal_16 (M0_S16.val, M8_F32.val);"},
    {"signed 24-bit ordinal to real in ieee mode", kIeee,
     [](Builder& b) { return b.S(opOrdinalToReal, b.Real(8, 32), b.Var(0, 24, true)); }, "   SignedToReal;"},
    {"real to unsigned",
     {},
     [](Builder& b) { return b.S(opRealToOrdinal, b.Var(0, 32), b.Real(8, 64)); },
     "   M0_U32.val = (unsigned long) M8_F64.val;"},
    {"real to signed short",
     {},
     [](Builder& b) { return b.S(opRealToOrdinal, b.Var(0, 16, true), b.Real(8, 32)); },
     "   M0_S16.val = (short) M8_F32.val;"},
    {"real to signed in the chip maker's format", kMicrochip,
     [](Builder& b) { return b.S(opRealToOrdinal, b.Var(0, 8, true), b.Real(8, 32)); },
     "   RealToSigned_08 (M8_F32.val, M0_S08.val);"},
    {"real 32 to 64",
     {},
     [](Builder& b) { return b.S(opRealToReal, b.Real(0, 64), b.Real(8, 32)); },
     "   M0_F64.val = (long double) M8_F32.val;"},
    {"real 64 to 32",
     {},
     [](Builder& b) { return b.S(opRealToReal, b.Real(0, 32), b.Real(8, 64)); },
     "   M0_F32.val = (float) M8_F64.val;"},
    {"clear a variable by its address",
     {},
     [](Builder& b) { return b.S(opClearVar, b.Var(4, 32), b.Lit(4)); },
     "   a0 = (unsigned int) &M4_U32;\r\n   __ClearRAM(4);\r\n"},
    {"clear a string variable from its address, not from its characters",
     {},
     [](Builder& b) { return b.S(opClearVar, b.Str(4), b.Lit(10)); },
     "   a0 = (unsigned int) &M4_U80;\r\n   __ClearRAM(10);\r\n"},
    {"clear a string held by a pointer temporary from the pointer",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.StrPtr(8, 3);
       p->AccessMode = 0;  // the temporary's value is the string's address
       return b.S(opClearVar, p, b.Lit(10));
     },
     "   a0 = W8_ADR_00003.val;\r\n   __ClearRAM(10);\r\n"},
};
INSTANTIATE_TEST_SUITE_P(Unary, GccRenderTable, ::testing::ValuesIn(kUnaryCases), CVTEST_NAME_BY(name));

// Assignment: its fifteen rules.
const RenderCase kAssignCases[] = {
    {"plain assignment",
     {},
     [](Builder& b) { return b.S(opAssign, b.Var(4, 16), b.Var(6, 16)); },
     "   M4_U16.val = M6_U16.val;"},
    {"assignment to itself produces nothing",
     {},
     [](Builder& b) {
       TASTPlaceID* v = b.Var(4, 16);
       return b.S(opAssign, v, b.code.CopyIdPlace(v));
     },
     ""},
    {"signed source without sign extension is cast by its size", kNoExtend,
     [](Builder& b) { return b.S(opAssign, b.Var(4, 32, true), b.Var(6, 16, true)); },
     "   M4_S32.val = (short) M6_S16.val;"},
    {"signed literal without sign extension is not cast", kNoExtend,
     [](Builder& b) { return b.S(opAssign, b.Var(4, 32, true), b.Lit(-1, 16, true)); },
     "   M4_S32.val = 0xFFFFFFFF;"},
    {"address of a variable",
     {},
     [](Builder& b) {
       TASTPlaceID* v = b.Var(6, 16);
       v->AccessMode = kAccessAddressOf;
       return b.S(opAssign, b.Var(0, 16), v);
     },
     "   __AddrOf_Var_16 (M6_U16,M0_U16.val);"},
    {"address of a string constant",
     {},
     [](Builder& b) {
       TASTPlaceLiteralString* s = b.code.NewStringLiteral("hello", 48);
       s->AddressTaken = 1;
       return b.S(opAssign, b.Var(0, 32), s);
     },
     "   __AddrOf_Label_32 (_DB_StrConst_00, M0_U32.val);"},
    {"store literal 1 into bit 3 through a pointer",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.Ptr(0, 1, 5);
       p->BitPlace = b.code.NewBitPlace(false, 3);
       return b.S(opAssign, p, b.Lit(1));
     },
     "   *a0bptr = *a0bptr | 0x08;"},
    {"store literal 0 into bit 3 through a pointer",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.Ptr(0, 1, 5);
       p->BitPlace = b.code.NewBitPlace(false, 3);
       return b.S(opAssign, p, b.Lit(0));
     },
     "   *a0bptr = *a0bptr & 0xF7;"},
    {"bit 9 through a pointer gives empty masks",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.Ptr(0, 1, 5);
       p->BitPlace = b.code.NewBitPlace(false, 9);
       return b.S(opAssign, p, b.Lit(1));
     },
     "   *a0bptr = *a0bptr | 0x00;"},
    {"store a variable into a constant bit through a pointer",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.Ptr(0, 1, 5);
       p->BitPlace = b.code.NewBitPlace(false, 2);
       return b.S(opAssign, p, b.Var(4, 8));
     },
     "   __Set_BitConst (W0_ADR_00005.val, b2, M4_U08.val);"},
    {"store a literal into a variable bit through a pointer",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.Ptr(0, 1, 5);
       p->BitPlace = b.Var(6, 8);
       return b.S(opAssign, p, b.Lit(1));
     },
     "   __Set_Bit_C08 (W0_ADR_00005.val, M6_U08.val, 1);"},
    {"read a constant bit through a pointer in RAM",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.Ptr(0, 1, 5);
       p->BitPlace = b.code.NewBitPlace(false, 4);
       return b.S(opAssign, b.Var(8, 8), p);
     },
     "   __Get_BitConst (W0_ADR_00005.val, b4, M8_U08.val);"},
    {"read a constant bit in program memory",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.Ptr(0, 1, 5, true);
       p->BitPlace = b.code.NewBitPlace(false, 4);
       return b.S(opAssign, b.Var(8, 8), p);
     },
     "   __CodeLoad_ADDR_16 (W0_ADR_00005.val);\r\n   __CodeMove_IR_0808 (M8_U08.val);\r\n"
     "   M8_U08.val = M8_U08.val & b4;\r\n   if (M8_U08.val == 0) goto SKIP_GETBIT_0;\r\n"
     "   M8_U08.val = 1;\r\nSKIP_GETBIT_0:;"},
    {"read a variable bit in program memory of a large part",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.Ptr(0, 1, 5, true);
       p->BitPlace = b.Var(6, 8);
       return b.S(opAssign, b.Var(8, 8), p);
     },
     "   __CodeLoad_ADDR_32 (W0_ADR_00005.val);\r\n   __CodeMove_IR_0808 (M8_U08.val);\r\n"
     "   M8_U08.val = M8_U08.val >> M6_U08.val;",
     131072},
    {"64 KiB of program memory keeps 16-bit code addresses",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.Ptr(0, 1, 5, true);
       p->BitPlace = b.Var(6, 8);
       return b.S(opAssign, b.Var(8, 8), p);
     },
     "   __CodeLoad_ADDR_16 (W0_ADR_00005.val);\r\n   __CodeMove_IR_0808 (M8_U08.val);\r\n"
     "   M8_U08.val = M8_U08.val >> M6_U08.val;",
     65536},
    {"counted block with a literal count of 300",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* d = b.Ptr(0, 8, 5);
       d->CountPlace = b.Lit(300, 16);
       return b.S(opAssign, d, b.Ptr(4, 8, 6));
     },
     "   a0 = W0_ADR_00005.val;\r\n   a1 = W4_ADR_00006.val;\r\n   __Move_II_C16 (300);"},
    {"counted block with a literal count of 200 from program memory",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* d = b.Ptr(0, 8, 5);
       d->CountPlace = b.Lit(200);
       return b.S(opAssign, d, b.CodeStr("TABLE"));
     },
     "   a0 = W0_ADR_00005.val;\r\n   __CodeLoad_EA (TABLE.val);\r\n   __CodeMove_II_C08 (200);"},
    {"counted block with a variable count from a variable",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* d = b.Ptr(0, 8, 5);
       d->CountPlace = b.Var(10, 16);
       return b.S(opAssign, d, b.Var(20, 8));
     },
     "   a0 = W0_ADR_00005.val;\r\n   a1 = (unsigned int) &M20_U08;\r\n   __Move_II_R16 (M10_U16.val);"},
    {"program-memory source already in a1 keeps the __Code prefix",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* d = b.Ptr(0, 8, 5);
       d->CountPlace = b.Lit(200);
       TASTPlaceTMPAddress* a = b.Ptr(4, 8, 6, true);
       return b.S(opAssign, b.Target("a0", d), b.Target("a1", a));
     },
     "   __CodeMove_II_C08 (200);"},
    {"counted source into a variable",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* a = b.Ptr(4, 8, 6);
       a->CountPlace = b.Lit(5);
       return b.S(opAssign, b.Var(20, 40), a);
     },
     "   a0 = (unsigned int) &M20_U40;\r\n   a1 = W4_ADR_00006.val;\r\n   __Move_II_C08 (5);"},
    {"pointer to pointer of one byte",
     {},
     [](Builder& b) { return b.S(opAssign, b.Ptr(0, 8, 5), b.Ptr(4, 8, 6)); },
     "   a0 = W0_ADR_00005.val;\r\n   a1 = W4_ADR_00006.val;\r\n   __Move_II_0808();"},
    {"pointer to pointer of 24 bits uses the counted move",
     {},
     [](Builder& b) { return b.S(opAssign, b.Ptr(0, 24, 5), b.Ptr(4, 24, 6)); },
     "   a0 = W0_ADR_00005.val;\r\n   a1 = W4_ADR_00006.val;\r\n   __Move_II_C08 (3);"},
    {"8-bit variable stored through a pointer into 16 bits",
     {},
     [](Builder& b) { return b.S(opAssign, b.Ptr(0, 16, 5), b.Var(8, 8)); },
     "   a0 = W0_ADR_00005.val;\r\n   __Move_RI_0816 (M8_U08.val);"},
    {"hexadecimal literal stored through a pointer", kCore16,
     [](Builder& b) { return b.S(opAssign, b.Ptr(0, 16, 5), b.Lit(-1, 8, true)); },
     "   a0 = W0_ADR_00005.val;\r\n   __Move_CI_0816 (0xFF);"},
    {"through a pointer already in a0",
     {},
     [](Builder& b) { return b.S(opAssign, b.Target("a0", b.Ptr(0, 16, 5)), b.Var(8, 16)); },
     "   __Move_RI_1616 (M8_U16.val);"},
    {"40-bit value through a pointer",
     {},
     [](Builder& b) { return b.S(opAssign, b.Ptr(0, 40, 5), b.Var(8, 40)); },
     "   a0 = W0_ADR_00005.val;\r\n   a1 = (unsigned int) &M8_U40;\r\n   __Move_II_C08 (5);"},
    {"read through a pointer into a variable",
     {},
     [](Builder& b) { return b.S(opAssign, b.Var(8, 32), b.Ptr(0, 16, 5)); },
     "   a1 = W0_ADR_00005.val;\r\n   __Move_IR_1632 (M8_U32.val);"},
    {"read through a program-memory pointer",
     {},
     [](Builder& b) { return b.S(opAssign, b.Var(8, 8), b.Ptr(0, 8, 5, true)); },
     "   __CodeLoad_ADDR_16 (W0_ADR_00005.val);\r\n   __CodeMove_IR_0808 (M8_U08.val);"},
    {"read 24 bits through a pointer",
     {},
     [](Builder& b) { return b.S(opAssign, b.Var(8, 24), b.Ptr(0, 24, 5)); },
     "   a1 = W0_ADR_00005.val;\r\n   a0 = (unsigned int) &M8_U24;\r\n   __Move_II_C08 (3);"},
    {"32-bit real into a 64-bit real",
     {},
     [](Builder& b) { return b.S(opAssign, b.Real(0, 64), b.Real(8, 32)); },
     "   M0_F64.val = (long double) M8_F32.val;"},
    {"64-bit real into a 32-bit real",
     {},
     [](Builder& b) { return b.S(opAssign, b.Real(0, 32), b.Real(8, 64)); },
     "   M0_F32.val = (float) M8_F64.val;"},
    {"3-byte structure uses the counted move",
     {},
     [](Builder& b) { return b.S(opAssign, b.Var(0, 24), b.Var(8, 24)); },
     "   a0 = (unsigned int) &M0_U24;\r\n   a1 = (unsigned int) &M8_U24;\r\n   __Move_II_C08 (3);"},
    {"5-byte structure uses the counted move",
     {},
     [](Builder& b) { return b.S(opAssign, b.Var(0, 40), b.Var(8, 40)); },
     "   a0 = (unsigned int) &M0_U40;\r\n   a1 = (unsigned int) &M8_U40;\r\n   __Move_II_C08 (5);"},
    {"4-byte structure is a plain line",
     {},
     [](Builder& b) { return b.S(opAssign, b.Var(0, 32), b.Var(8, 32)); },
     "   M0_U32.val = M8_U32.val;"},
    {"bounded 8-byte array element is a plain line",
     {},
     [](Builder& b) {
       TASTPlaceID* a = b.Var(8, 64);
       a->BoundLiteral = 1;
       return b.S(opAssign, b.Var(0, 64), a);
     },
     "   M0_U64.val = M8_U64.val;"},
    {"bit copy on the 16-bit core", kCore16,
     [](Builder& b) {
       TASTPlaceID* d = b.Var(0, 1);
       d->BitPlace = b.code.NewBitPlace(false, 2);
       TASTPlaceID* a = b.Var(4, 1);
       a->BitPlace = b.code.NewBitPlace(false, 5);
       return b.S(opAssign, d, a);
     },
     "   asm volatile(\"bset _M0_U01,#2\");\r\n   asm volatile(\"btss _M4_U01,#5\");\r\n"
     "   asm volatile(\"bclr _M0_U01,#2\");"},
    {"bit copy onto itself tests the bit first", kCore16,
     [](Builder& b) {
       TASTPlaceID* d = b.Var(0, 1);
       d->BitPlace = b.code.NewBitPlace(false, 2);
       TASTPlaceID* a = b.code.CopyIdPlace(d);
       return b.S(opAssign, d, a);
     },
     "   asm volatile(\"btsc _M0_U01,#2\");\r\n   asm volatile(\"bset _M0_U01,#2\");\r\n"
     "   asm volatile(\"btss _M0_U01,#2\");\r\n   asm volatile(\"bclr _M0_U01,#2\");"},
    {"bit copy on the 32-bit core is an assignment",
     {},
     [](Builder& b) {
       TASTPlaceID* d = b.Var(0, 1);
       d->BitPlace = b.code.NewBitPlace(false, 2);
       TASTPlaceID* a = b.Var(4, 1);
       a->BitPlace = b.code.NewBitPlace(false, 5);
       return b.S(opAssign, d, a);
     },
     "   M0_U01.b2 = M4_U01.b5;"},
};
INSTANTIATE_TEST_SUITE_P(Assign, GccRenderTable, ::testing::ValuesIn(kAssignCases), CVTEST_NAME_BY(name));

// String assignment, comparison and concatenation.
const RenderCase kStringCases[] = {
    {"string literal into a string variable",
     {},
     [](Builder& b) { return b.S(opAssign, b.Str(10), b.code.NewStringLiteral("hi", 24)); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   __CodeLoad_EA (_DB_StrConst_00);\r\n   "
     "__Assign_CS();"},
    {"string variable into a string variable",
     {},
     [](Builder& b) { return b.S(opAssign, b.Str(10), b.Str(30)); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   a1 = M30_U80.val;\r\n   __Assign_SS();"},
    {"char literal into a string",
     {},
     [](Builder& b) { return b.S(opAssign, b.Str(10), b.code.NewCharLiteral(65)); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   __AssignChar_CS (65);"},
    {"char variable into a string",
     {},
     [](Builder& b) { return b.S(opAssign, b.Str(10), b.CharVar(2)); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   __AssignChar_RS (M2_U08.val);"},
    {"program-memory string into a string",
     {},
     [](Builder& b) { return b.S(opAssign, b.Str(10), b.CodeStr("TBL")); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   __CodeLoad_ADDR_16 (TBL.val);\r\n   __Assign_CS();"},
    {"program-memory source that is no string gives nothing",
     {},
     [](Builder& b) {
       TASTPlaceID* c = b.CharVar(0);
       c->KindSet.Add(kind::kProgramMemory);
       return b.S(opAssign, b.Str(10), c);
     },
     ""},
    {"one-byte string target from a char literal",
     {},
     [](Builder& b) { return b.S(opAssign, b.Str(10, 8), b.code.NewCharLiteral(66)); },
     "   M10_U08.val = 66;"},
    {"one-byte string target through a pointer from a char literal",
     {},
     [](Builder& b) { return b.S(opAssign, b.StrPtr(0, 5, 8), b.code.NewCharLiteral(66)); },
     "   a0 = W0_ADR_00005.val;\r\n   __Move_CI_0808 (66);"},
    // A ByRef string parameter's destination takes the room its caller put in the slot.
    {"a string given its room by the caller",
     {},
     [](Builder& b) {
       TASTPlaceTMPAddress* d = b.StrPtr(0, 5);
       d->RoomPlace = b.Var(60, 32);
       return b.S(opAssign, d, b.Str(30));
     },
     "   a0 = W0_ADR_00005.val;\r\n   __Room_Str (M60_U32.val);\r\n   a1 = M30_U80.val;\r\n   "
     "__Assign_SS();"},
    {"string targets already in a0 get no a0 line",
     {},
     [](Builder& b) { return b.S(opAssign, b.Target("a0", b.StrPtr(0, 5)), b.Str(30)); },
     "   __Room_Str (10);\r\n   a1 = M30_U80.val;\r\n   __Assign_SS();"},
    {"equal to the char literal 0 tests for empty",
     {},
     [](Builder& b) { return b.S(opStringEqual, b.Label("L_T"), b.Str(10), b.code.NewCharLiteral(0)); },
     "   a0 = M10_U80.val;\r\n   __EQNull(L_T);"},
    {"not equal to the char literal 0",
     {},
     [](Builder& b) { return b.S(opStringNotEqual, b.Label("L_T"), b.code.NewCharLiteral(0), b.Str(10)); },
     "   a0 = M10_U80.val;\r\n   __NENull(L_T);"},
    {"equal to a char literal takes a TRUE_ label",
     {},
     [](Builder& b) { return b.S(opStringEqual, b.Label("L_T"), b.Str(10), b.code.NewCharLiteral(65)); },
     "   a0 = M10_U80.val;\r\n   __EQChar_CS(65, TRUE_0, L_T);\r\nTRUE_0:;"},
    {"not equal to a char literal ends with a line break",
     {},
     [](Builder& b) { return b.S(opStringNotEqual, b.Label("L_T"), b.Str(10), b.code.NewCharLiteral(65)); },
     "   a0 = M10_U80.val;\r\n   __NEChar_CS(65, L_T);\r\n"},
    {"char variable against a string tests the char first",
     {},
     [](Builder& b) { return b.S(opStringEqual, b.Label("L_T"), b.CharVar(2), b.Str(10)); },
     "   a0 = M10_U80.val;\r\n   if (M2_U08.val != 0) goto NOT_NULL_0;\r\n   "
     "__EQNull(L_T);\r\nNOT_NULL_0:;\r\n"
     "   __EQChar_RS(M2_U08.val, TRUE_0, L_T);\r\nTRUE_0:;"},
    {"string against a char variable, not equal",
     {},
     [](Builder& b) { return b.S(opStringNotEqual, b.Label("L_T"), b.Str(10), b.CharVar(2)); },
     "   a0 = M10_U80.val;\r\n   if (M2_U08.val != 0) goto NOT_NULL_0;\r\n   "
     "__NENull(L_T);\r\nNOT_NULL_0:;\r\n"
     "   __NEChar_RS(M2_U08.val, L_T);\r\n"},
    {"two string variables",
     {},
     [](Builder& b) { return b.S(opStringEqual, b.Label("L_T"), b.Str(10), b.Str(30)); },
     "   a0 = M10_U80.val;\r\n   a1 = M30_U80.val;\r\n   __Compare_SS();\r\n   __Equal_Str (L_T);"},
    {"string literal against a string",
     {},
     [](Builder& b) {
       return b.S(opStringNotEqual, b.Label("L_T"), b.code.NewStringLiteral("x", 16), b.Str(10));
     },
     "   __CodeLoad_EA (_DB_StrConst_00);\r\n   a0 = M10_U80.val;\r\n   __Compare_SSC();\r\n"
     "   __NotEqual_Str (L_T);"},
    {"two string literals",
     {},
     [](Builder& b) {
       return b.S(opStringEqual, b.Label("L_T"), b.code.NewStringLiteral("x", 16),
                  b.code.NewStringLiteral("y", 16));
     },
     "   messg \"EXCEPTION\";\r\n   __Equal_Str (L_T);"},
    {"string against a program-memory string",
     {},
     [](Builder& b) { return b.S(opStringEqual, b.Label("L_T"), b.Str(10), b.CodeStr("TBL")); },
     "   a0 = M10_U80.val;\r\n   __CodeLoad_ADDR_16 (TBL.val);\r\n   __Compare_SSC();\r\n   __Equal_Str "
     "(L_T);"},
    {"literal against a program-memory string",
     {},
     [](Builder& b) {
       return b.S(opStringEqual, b.Label("L_T"), b.code.NewStringLiteral("x", 16), b.CodeStr("TBL"));
     },
     "   __CodeLoad_EA (_DB_StrConst_00);\r\n   messg \"EXCEPTION Compare_CSCS_ADDR TBL.val\";\r\n"
     "   __Equal_Str (L_T);"},
    {"char variable against a program-memory string",
     {},
     [](Builder& b) { return b.S(opStringEqual, b.Label("L_T"), b.CharVar(2), b.CodeStr("TBL")); },
     "   messg \"EXCEPTION CompareChar_SCR M2_U08.val\";\r\n   __Equal_Str (L_T);"},
    {"a number against a program-memory string has no routine",
     {},
     [](Builder& b) { return b.S(opStringNotEqual, b.Label("L_T"), b.Var(2, 16), b.CodeStr("TBL")); },
     "   UNDEFINED_COMPARE M2_U16.val TBL.val;\r\n   __NotEqual_Str (L_T);"},
    {"a number against a string in RAM has no routine",
     {},
     [](Builder& b) { return b.S(opStringEqual, b.Label("L_T"), b.Str(10), b.Var(2, 16)); },
     "   UNDEFINED_COMPARE M10_U80.val M2_U16.val;\r\n   __Equal_Str (L_T);"},
    {"a program-memory char before a string has no routine",
     {},
     [](Builder& b) {
       TASTPlaceID* c = b.CharVar(2);
       c->KindSet.Add(kind::kProgramMemory);
       return b.S(opAdd, b.Str(10), c, b.Str(30));
     },
     "   UndefinedConcat;"},
    {"concatenate two strings",
     {},
     [](Builder& b) { return b.S(opAdd, b.Str(10), b.Str(30), b.Str(50)); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   a1 = M30_U80.val;\r\n   __Concat_SS (M50_U80.val);"},
    {"concatenate a literal and a string",
     {},
     [](Builder& b) { return b.S(opAdd, b.Str(10), b.code.NewStringLiteral("ab", 24), b.Str(30)); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   __CodeLoad_EA (_DB_StrConst_00);\r\n   "
     "__Assign_CS();\r\n"
     "   a1 = M30_U80.val;\r\n   __Concat_CS();"},
    {"concatenate two literals drops the a0 line",
     {},
     [](Builder& b) {
       return b.S(opAdd, b.Str(10), b.code.NewStringLiteral("a", 16), b.code.NewStringLiteral("b", 16));
     },
     "   messg \"EXCEPTION\";"},
    {"concatenate two char literals keeps the a0 line",
     {},
     [](Builder& b) { return b.S(opAdd, b.Str(10), b.code.NewCharLiteral(65), b.code.NewCharLiteral(66)); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   messg \"EXCEPTION ConcatChar_CC\" 65, 66;"},
    {"concatenate a string and a char variable",
     {},
     [](Builder& b) { return b.S(opAdd, b.Str(10), b.Str(30), b.CharVar(2)); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   a1 = M30_U80.val;\r\n   __ConcatChar_SR "
     "(M2_U08.val);"},
    {"concatenate two char variables",
     {},
     [](Builder& b) { return b.S(opAdd, b.Str(10), b.CharVar(2), b.CharVar(3)); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   __ConcatChar_RR (M2_U08.val, M3_U08.val);"},
    {"concatenation into a0 begins with the first load",
     {},
     [](Builder& b) {
       return b.S(opAdd, b.Target("a0", b.StrPtr(0, 5)), b.code.NewCharLiteral(65), b.Str(30));
     },
     "   __Room_Str (10);\r\n   a1 = M30_U80.val;\r\n   __ConcatChar_CS (65);"},
    {"concatenate a program-memory string and a char literal",
     {},
     [](Builder& b) { return b.S(opAdd, b.Str(10), b.CodeStr("TBL"), b.code.NewCharLiteral(33)); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   __CodeLoad_ADDR_16 (TBL.val);\r\n   messg "
     "\"EXCEPTION ConcatChar_CSC "
     "33\";\r\n"
     "   *a0bptr = 0;"},
    {"concatenate a string and a program-memory string",
     {},
     [](Builder& b) { return b.S(opAdd, b.Str(10), b.Str(30), b.CodeStr("TBL")); },
     "   a0 = M10_U80.val;\r\n   __Room_Str (10);\r\n   a1 = M30_U80.val;\r\n   __Assign_SS();\r\n   "
     "__CodeLoad_ADDR_16 "
     "(TBL.val);\r\n"
     "   __Concat_SC();"},
};
INSTANTIATE_TEST_SUITE_P(Strings, GccRenderTable, ::testing::ValuesIn(kStringCases), CVTEST_NAME_BY(name));

// ---- behaviour across statements ------------------------------------------------------------

TEST_F(GccRenderTest, ExpressionFormIsTheRightHandSideInParentheses) {
  Builder b;
  std::string text;
  b.S(opAdd, b.Var(4, 16), b.Var(4, 16), b.Var(0, 8))->RenderExpression(text);
  EXPECT_EQ(text, "(M4_U16.val + M0_U08.val)");
  b.S(opGoto, b.Label("L_X"))->RenderExpression(text);
  EXPECT_EQ(text, "(goto L_X)");
  TASTPlaceID* v = b.Var(4, 16);
  text = "stale";
  b.S(opAssign, v, b.code.CopyIdPlace(v))->RenderExpression(text);
  EXPECT_EQ(text, "");
}

TEST_F(GccRenderTest, PointerStepFollowsTheMoveOrGoesFirst) {
  struct Case {
    uint8_t mode;
    const char* text;
  } cases[] = {
      {1, "   a0 = a0 + 1; M4_U16.val = M6_U16.val;"},
      {2, "   a1 = a1 - 1; M4_U16.val = M6_U16.val;"},
      {3, "   M4_U16.val = M6_U16.val; a0 = a0 + 1;"},
      {4, "   M4_U16.val = M6_U16.val; a1 = a1 - 1;"},
  };
  for (const Case& c : cases) {
    Builder b;
    TASTPlaceID* d = b.Var(4, 16);
    d->StepMode = c.mode;
    d->StepRegister = c.mode % 2 == 1 ? 0 : 1;
    EXPECT_EQ(Rendered(b.S(opAssign, d, b.Var(6, 16))), c.text) << "mode " << int(c.mode);
  }
  // The step removes the first increment the text carries (an ExprText of the optimiser).
  Builder b;
  TASTPlaceID* d = b.Var(4, 8);
  d->StepMode = 3;
  d->StepRegister = 0;
  TASTPlaceTMPData* t = b.code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, 8);
  t->ExprText = "(*a0bptr++)";
  EXPECT_EQ(Rendered(b.S(opAssign, d, t)), "   M4_U08.val = (*a0bptr); a0 = a0 + 1;");
  // Only assignments step.
  TASTPlaceID* e = b.Var(4, 8);
  e->StepMode = 1;
  e->StepRegister = 0;
  EXPECT_EQ(Rendered(b.S(opAdd, e, b.Var(6, 8), b.Var(8, 8))), "   M4_U08.val = M6_U08.val + M8_U08.val;");
}

TEST_F(GccRenderTest, UniqueLabelsCountPerBaseNameAcrossStatements) {
  Builder b;
  TASTCodeStatement* first = b.S(opStringEqual, b.Label("L_T"), b.CharVar(2), b.Str(10));
  TASTCodeStatement* second = b.S(opStringEqual, b.Label("L_U"), b.Str(10), b.code.NewCharLiteral(7));
  const std::string one = Rendered(first);
  EXPECT_NE(one.find("NOT_NULL_0"), std::string::npos);
  EXPECT_NE(one.find("TRUE_0"), std::string::npos);
  const std::string two = Rendered(second);
  EXPECT_NE(two.find("TRUE_1"), std::string::npos) << two;
  // Rendering again takes new names: each rendering is a new text of the statement.
  EXPECT_NE(Rendered(first).find("NOT_NULL_1"), std::string::npos);
}

TEST_F(GccRenderTest, StorageIsHandedOverDestinationFirstAndStringsInterned) {
  cgtest::RecordingReceiver receiver;
  Builder b;
  TASTPlaceLiteralString* literal = b.code.NewStringLiteral("text", 40);
  TASTCodeStatement* s = b.S(opAssign, b.Str(10), literal);
  Rendered(s);
  ASSERT_EQ(receiver.calls.size(), 1u);  // the literal hands over no RAM
  EXPECT_EQ(receiver.calls[0].key, "M10_U80");
  ASSERT_EQ(pool.strings.size(), 1u);
  EXPECT_EQ(pool.strings[0], "text");
  Rendered(s);  // interned once, handed over on every rendering
  EXPECT_EQ(pool.strings.size(), 1u);
  EXPECT_EQ(receiver.calls.size(), 2u);

  receiver.calls.clear();
  Rendered(b.S(opAdd, b.Var(4, 8), b.Var(5, 8), b.Var(6, 8)));
  ASSERT_EQ(receiver.calls.size(), 3u);
  EXPECT_EQ(receiver.calls[0].key, "M4_U08");
  EXPECT_EQ(receiver.calls[1].key, "M5_U08");
  EXPECT_EQ(receiver.calls[2].key, "M6_U08");
}

TEST_F(GccRenderTest, BitCopyOnTheSixteenBitCoreFallsBackToAnAssignment) {
  Use(kCore16);
  const auto bitCopy = [](Builder& b) {
    TASTPlaceID* d = b.Var(0, 1);
    d->BitPlace = b.code.NewBitPlace(false, 2);
    TASTPlaceID* a = b.Var(4, 1);
    a->BitPlace = b.code.NewBitPlace(false, 5);
    return b.S(opAssign, d, a);
  };
  {
    Options().gccBitOptimise = false;
    Builder b;
    EXPECT_EQ(Rendered(bitCopy(b)), "   M0_U01.b2 = M4_U01.b5;");
    Options().gccBitOptimise = true;
  }
  {
    PreControl().KeepMinimum("_maxram", 16384);
    Builder b;
    EXPECT_EQ(Rendered(bitCopy(b)), "   M0_U01.b2 = M4_U01.b5;");
    PreControl().Reset();
  }
  {
    // Into a register declared at a fixed address: the source bit is tested first.
    Builder b;
    TASTCodeStatement* s = bitCopy(b);
    auto* d = dynamic_cast<TASTPlaceID*>(s->firstPlace);
    d->Symbol->absolute = 1;
    d->StorageText = 0;  // written by its own name
    EXPECT_EQ(Rendered(s),
              "   asm volatile(\"btsc _M4_U01,#5\");\r\n   asm volatile(\"bset _v0,#2\");\r\n"
              "   asm volatile(\"btss _M4_U01,#5\");\r\n   asm volatile(\"bclr _v0,#2\");");
  }
}

TEST_F(GccRenderTest, HelpersOfTheTexts) {
  EXPECT_EQ(TASTCodeStatementGCC::SizePair(16, 8), "0816");
  EXPECT_EQ(TASTCodeStatementGCC::SizePair(8, 16), "0808");
  EXPECT_EQ(TASTCodeStatementGCC::SizePair(32, 16), "1632");
  EXPECT_EQ(TASTCodeStatementGCC::SizePair(1, 1), "0808");
  EXPECT_EQ(TASTCodeStatementGCC::MinBits(12, 40), 16);
  EXPECT_EQ(TASTCodeStatementGCC::HexLiteral("$FF"), "0xFF");
  EXPECT_EQ(TASTCodeStatementGCC::HexLiteral("12$"), "12$");
  EXPECT_EQ(TASTCodeStatementGCC::SignedView("a.val.val"), "a.sval.val");
  EXPECT_EQ(TASTCodeStatementGCC::SignedView("a0"), "a0");
}

TEST_F(GccRenderTest, InstallerKeepsAClassAlreadyInstalled) {
  const TStatementMaker mine = &TASTCodeStatementGCC::Make;
  const auto other = [](uint8_t op, TASTPlace* d, TASTPlace* a, TASTPlace* b) -> TASTCodeStatement* {
    return new TASTCodeStatement(op, d, a, b);
  };
  SetStatementClass(6, other);
  InstallStatementClasses();
  EXPECT_EQ(SetStatementClass(6, nullptr), other);
  InstallStatementClasses();
  EXPECT_EQ(SetStatementClass(6, mine), mine);
}

// ---- meaning check: a rendered function compiled and run -------------------------------------

// The run-time header's part that the function below uses, for the host and the cross compiler:
// the value unions of the data declarations and the function's variables.
const char* const kStandInHeader = R"(typedef struct { union { unsigned char val; signed char sval; }; } BYTE;
typedef struct { union { unsigned short val; signed short sval; }; } WORD;
typedef struct { union { unsigned int val; signed int sval; }; } DWORD;
extern BYTE M0_U08, M2_S08;
extern WORD M4_U16, M6_S16;
extern DWORD M8_U32, M12_U32, M16_U32;
void COMPUTE(void);
)";

const char* const kHarness = R"(#include <stdio.h>
#include "standin.h"
int main(void) {
  COMPUTE();
  printf("%u %u %d %d %u %u %u\n", M0_U08.val, M4_U16.val, M2_S08.sval, M6_S16.sval, M8_U32.val,
         M12_U32.val, M16_U32.val);
  return 0;
}
)";

class GccMeaningTest : public GccRenderTest {
 protected:
  // sum of 0..9, a signed difference, a widening product, a 32-bit shift and a signed jump.
  std::string RenderProgram() {
    Builder b;
    TASTPlaceID* i = b.Var(0, 8);
    TASTPlaceID* s8 = b.Var(2, 8, true);
    TASTPlaceID* sum = b.Var(4, 16);
    TASTPlaceID* r16 = b.Var(6, 16, true);
    TASTPlaceID* big = b.Var(8, 32);
    TASTPlaceID* sh = b.Var(12, 32);
    TASTPlaceID* flag = b.Var(16, 32);
    TASTPlaceLabel* loop = b.Label("L_LOOP");
    TASTPlaceLabel* negative = b.Label("L_NEG");
    b.code.AddLabel(b.code.NewProcLabel("COMPUTE", 0));
    b.S(opAssign, i, b.Lit(0));
    b.S(opAssign, sum, b.Lit(0));
    b.S(opAssign, flag, b.Lit(0));
    b.code.AddLabel(loop);
    b.S(opAdd, sum, sum, i);
    b.S(opAdd, i, i, b.Lit(1));
    b.S(opLess, loop, i, b.Lit(10));
    b.S(opAssign, s8, b.Lit(-5, 8, true));
    b.S(opSubtract, r16, s8, i);
    b.S(opMultiply, big, sum, b.Lit(1000, 16));
    b.S(opShiftLeft, sh, big, b.Lit(4));
    b.S(opLess, negative, r16, b.Lit(0));
    b.S(opAssign, flag, b.Lit(1));  // skipped: the difference is negative
    b.code.AddLabel(negative);
    b.S(opAdd, flag, flag, b.Lit(2));
    b.S(opProcEnd, nullptr);
    std::vector<std::string> lines;
    b.code.Render(lines);
    std::string text =
        "#include \"standin.h\"\nBYTE M0_U08, M2_S08;\nWORD M4_U16, M6_S16;\n"
        "DWORD M8_U32, M12_U32, M16_U32;\n";
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }
  static plat::ProcessResult Run(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& folder) {
    plat::ProcessOptions options;
    options.program = program;
    options.args = args;
    options.workingFolder = folder;
    options.timeoutMs = 60000;
    return plat::RunProcess(options);
  }
  cvtest::ScratchDir scratch;
};

TEST_F(GccMeaningTest, RenderedFunctionComputesOnTheHost) {
  const std::string source = RenderProgram();
  scratch.write("standin.h", kStandInHeader);
  scratch.write("program.c", source);
  scratch.write("harness.c", kHarness);
  const plat::ProcessResult built =
      Run("gcc", {"-std=gnu11", "-O1", "-o", "prog", "program.c", "harness.c"}, scratch.path());
  ASSERT_TRUE(built.Succeeded()) << built.Describe() << "\n" << built.errorOutput << "\n" << source;
  const plat::ProcessResult ran = Run(scratch.file("prog"), {}, scratch.path());
  ASSERT_TRUE(ran.Succeeded()) << ran.Describe();
  // i ends at 10, sum 0..9 = 45, -5 - 10 = -15, 45 * 1000, 45000 << 4, flag 0 + 2.
  EXPECT_EQ(ran.output, "10 45 -5 -15 45000 720000 2\n") << source;
}

// The address of a label of the function: a C label, whose address GCC gives with "&&". On the
// host it lies inside the function's code, after its entry.
const char* const kLabelHarness = R"(#include <stdio.h>
typedef struct { union { unsigned int val; signed int sval; }; } DWORD;
typedef struct { union { unsigned short val; signed short sval; }; } WORD;
DWORD M0_U32;
WORD M4_U16;
void JUMPS(void);
int main(void) {
  JUMPS();
  printf("%u %u %u\n", M0_U32.val - (unsigned int)(unsigned long)&JUMPS, M4_U16.val,
         (unsigned int)(unsigned long)&JUMPS & 0xFFFFu);
  return 0;
}
)";

std::string RenderLabelAddress() {
  Builder b;
  TASTPlaceLabel* target = b.Label("L_TARGET");
  b.code.AddLabel(b.code.NewProcLabel("JUMPS", 0));
  b.S(opAddressOfLabel, b.Var(0, 32), target);
  b.S(opAddressOfLabel, b.Var(4, 16), target);
  b.code.AddLabel(target);
  b.S(opProcEnd, nullptr);
  std::vector<std::string> lines;
  b.code.Render(lines);
  std::string text =
      "typedef struct { union { unsigned int val; signed int sval; }; } DWORD;\n"
      "typedef struct { union { unsigned short val; signed short sval; }; } WORD;\n"
      "extern DWORD M0_U32;\nextern WORD M4_U16;\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST_F(GccMeaningTest, LabelAddressIsACodeAddressInsideTheFunction) {
  const std::string source = RenderLabelAddress();
  scratch.write("program.c", source);
  scratch.write("harness.c", kLabelHarness);
  const plat::ProcessResult built =
      // The target's addresses are 32 bits wide; the host's are cut to their low 32 bits.
      Run("gcc",
          {"-std=gnu11", "-O0", "-Wall", "-Werror", "-Wno-unused-label", "-Wno-pointer-to-int-cast", "-o",
           "prog", "program.c", "harness.c"},
          scratch.path());
  ASSERT_TRUE(built.Succeeded()) << built.Describe() << "\n" << built.errorOutput << "\n" << source;
  const plat::ProcessResult ran = Run(scratch.file("prog"), {}, scratch.path());
  ASSERT_TRUE(ran.Succeeded()) << ran.Describe();
  std::istringstream in(ran.output);
  unsigned offset = 0, low16 = 0, entry16 = 0;
  in >> offset >> low16 >> entry16;
  EXPECT_GT(offset, 0u) << ran.output << source;
  EXPECT_LT(offset, 256u) << "the label lies a few instructions after the entry\n" << source;
  EXPECT_EQ(low16, (entry16 + offset) & 0xFFFFu) << "the 16-bit form holds the low half";
}

TEST_F(GccMeaningTest, LabelAddressCompilesForThePic32) {
  if (!plat::FindProgram("mipsel-linux-gnu-gcc")) GTEST_SKIP() << "mipsel-linux-gnu-gcc is not installed";
  const std::string source = RenderLabelAddress();
  scratch.write("program.c", source);
  const plat::ProcessResult built =
      Run("mipsel-linux-gnu-gcc",
          {"-march=m4k", "-EL", "-msoft-float", "-G0", "-ffreestanding", "-fno-pic", "-mno-abicalls", "-Wall",
           "-Werror", "-Wno-unused-label", "-c", "program.c", "-o", "program.o"},
          scratch.path());
  EXPECT_TRUE(built.Succeeded()) << built.Describe() << "\n" << built.errorOutput << "\n" << source;
}

TEST_F(GccMeaningTest, RenderedFunctionCompilesForThePic32) {
  if (!plat::FindProgram("mipsel-linux-gnu-gcc")) GTEST_SKIP() << "mipsel-linux-gnu-gcc is not installed";
  const std::string source = RenderProgram();
  scratch.write("standin.h", kStandInHeader);
  scratch.write("program.c", source);
  const plat::ProcessResult built =
      Run("mipsel-linux-gnu-gcc",
          {"-march=m4k", "-EL", "-msoft-float", "-G0", "-ffreestanding", "-fno-pic", "-mno-abicalls", "-Wall",
           "-Werror", "-Wno-overflow", "-c", "program.c", "-o", "program.o"},
          scratch.path());
  EXPECT_TRUE(built.Succeeded()) << built.Describe() << "\n" << built.errorOutput << "\n" << source;
  EXPECT_TRUE(plat::FileExists(scratch.file("program.o")));
}

}  // namespace
