// The string statements in both spellings: every row of the assignment, comparison and
// concatenation tables (RAM and program-memory variants) against its native line and its
// PICBasic PRO line, the label numbering of each toolsuite, the code-string flag of PICBasic PRO,
// the width of program-memory addresses, and the way the native renderer reaches these rows.
#include "compiler/codegen/cASTCodeStatementStrings.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "RenderTestKit.h"
#include "compiler/codegen/cASTCodeStatementNative.h"
#include "support/ParamName.h"

namespace {

using namespace cv;
using cgtest::ListBuilder;

// A pointer temporary to a string.
TASTPlaceTMPAddress* StringPointer(ListBuilder& b, int32_t address, int32_t number) {
  TASTPlaceTMPAddress* p = b.Pointer(address, number, 88);
  p->KindSet.Add(kind::kString);
  return p;
}

struct StringCase {
  std::string name;
  std::function<TASTCodeStatement*(ListBuilder&)> build;
  std::string native;
  std::string pbp;
  bool codeStringMacro = false;  // PICBasic PRO writes a program-memory string macro
};

std::ostream& operator<<(std::ostream& os, const StringCase& c) {
  return os << c.name;
}

std::string RenderWith(const TStringSpelling& spelling, const TASTCodeStatement& s) {
  switch (s.opcode) {
    case opAssign:
      return RenderStringAssign(spelling, s);
    case opStringEqual:
    case opStringNotEqual:
      return RenderStringCompare(spelling, s);
    default:
      return RenderStringConcat(spelling, s);
  }
}

class StringTest : public ::testing::Test {
 protected:
  cgtest::SettingsGuard settings;
  cgtest::Toolsuite suite{0, 0, 0};
  cgtest::LargeRomGuard rom;
  TASTCode code;
  ListBuilder b{code};
};

class StringCaseTest : public StringTest, public ::testing::WithParamInterface<StringCase> {};

// Each spelling with its own toolsuite selected and the label numbers from the start.
TEST_P(StringCaseTest, NativeAndPicBasicProLines) {
  const StringCase& c = GetParam();
  TASTCodeStatement* s = c.build(b);

  suite.Select(0, 0);
  ASTUnique().Reset();
  EXPECT_EQ(RenderWith(NativeStringSpelling(), *s), c.native) << "native";

  suite.Select(1, 0, 1);
  ASTUnique().Reset();
  int flagged = 0;
  EXPECT_EQ(RenderWith(PBPStringSpelling([&] { ++flagged; }), *s), c.pbp) << "PICBasic PRO";
  EXPECT_EQ(flagged > 0, c.codeStringMacro);
}

// ---- assignment -----------------------------------------------------------------------------

const StringCase kAssignCases[] = {
    {"char literal into one character",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("d", 8), b.Char(65)); }, "   d = 65",
     "   d = 65"},
    {"string into one character",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("d", 8), b.StringVar("t")); },
     "   Load#ADDR a1, t\r\n   Move#IR_0808 d", "   a1 = t\r\n   @ Move#IR_0808 d"},
    {"character through a pointer into one character",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("d", 8), b.Pointer(2, 2, 8)); },
     "   Load#ADDR a1, W2_ADR_00002\r\n   Move#IR_0808 d", "   a1 = W2_ADR_00002\r\n   @ Move#IR_0808 d"},
    {"char variable into one character",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("d", 8), b.CharVar("c")); }, "   d = c",
     "   d = c"},
    {"char literal through a pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 8), b.Char(65)); },
     "   Load#ADDR a0, W0_ADR_00001\r\n   Move#CI_0808 65", "   a0 = W0_ADR_00001\r\n   @ Move#CI_0808 65"},
    {"character from pointer to pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 8), b.Pointer(2, 2, 8)); },
     "   Load#ADDR a0, W0_ADR_00001\r\n   Load#ADDR a1, W2_ADR_00002\r\n   Move#II_0808",
     "   a0 = W0_ADR_00001\r\n   a1 = W2_ADR_00002\r\n   @ Move#II_0808"},
    {"char variable through a pointer",
     [](ListBuilder& b) { return b.Add(opAssign, b.Pointer(0, 1, 8), b.CharVar("c")); },
     "   Load#ADDR a0, W0_ADR_00001\r\n   Move#RI_0808 c", "   a0 = W0_ADR_00001\r\n   @ Move#RI_0808 c"},
    {"character pointer already in a0",
     [](ListBuilder& b) { return b.Add(opAssign, b.Target("a0", b.Pointer(0, 1, 8)), b.CharVar("c")); },
     "   Move#RI_0808 c", "   @ Move#RI_0808 c"},
    {"string literal", [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.Str("Hi")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#EA Hi\r\n   Assign#CS",
     "   a0 = s\r\n   @ CodeLoad#EA Hi\r\n   @ Assign#CS", true},
    {"char literal into a string",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.Char(65)); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   AssignChar#CS 65", "   a0 = s\r\n   @ AssignChar#CS 65"},
    {"char variable into a string",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.CharVar("c")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   AssignChar#RS c", "   a0 = s\r\n   @ AssignChar#RS c"},
    {"string into a string",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.StringVar("t")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   Load#ADDR a1, t\r\n   Assign#SS",
     "   a0 = s\r\n   a1 = t\r\n   @ Assign#SS"},
    {"both string pointers in their registers",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Target("a0", StringPointer(b, 0, 1)), b.Target("a1", StringPointer(b, 2, 2)));
     },
     "   Room#Str 65535\r\n   Assign#SS", "   @ Assign#SS"},
    {"program-memory string",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.InCode(b.StringVar("cs"))); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#ADDR cs\r\n   Assign#CS",
     "   a0 = s\r\n   @ CodeLoad#ADDR_16 cs\r\n   @ Assign#CS", true},
    {"program-memory string into a string in a0",
     [](ListBuilder& b) {
       return b.Add(opAssign, b.Target("a0", StringPointer(b, 0, 1)), b.InCode(b.StringVar("cs")));
     },
     "   Room#Str 65535\r\n   CodeLoad#ADDR cs\r\n   Assign#CS", "   @ CodeLoad#ADDR_16 cs\r\n   @ Assign#CS",
     true},
    {"program-memory character is no string",
     [](ListBuilder& b) { return b.Add(opAssign, b.StringVar("s"), b.InCode(b.CharVar("c"))); }, "", ""},
};
INSTANTIATE_TEST_SUITE_P(Assign, StringCaseTest, ::testing::ValuesIn(kAssignCases), CVTEST_NAME_BY(name));

// ---- comparison -----------------------------------------------------------------------------

TASTCodeStatement* Equal(ListBuilder& b, TASTPlace* a, TASTPlace* c) {
  return b.Add(opStringEqual, b.Label("Same"), a, c);
}
TASTCodeStatement* Differ(ListBuilder& b, TASTPlace* a, TASTPlace* c) {
  return b.Add(opStringNotEqual, b.Label("Other"), a, c);
}

const StringCase kCompareCases[] = {
    {"two string literals", [](ListBuilder& b) { return Equal(b, b.Str("Hi"), b.Str("Ho")); },
     "   EXCEPTION\r\n   Equal#Str Same", "   @ messg \"EXCEPTION\"\r\n   @ Equal#Str _Same"},
    {"string is empty", [](ListBuilder& b) { return Equal(b, b.StringVar("s"), b.Char(0)); },
     "   Load#ADDR a0, s\r\n   IF INDF0 = 0 THEN Same", "   a0 = s\r\n   if INDF0 = 0 then Same"},
    {"string is not empty", [](ListBuilder& b) { return Differ(b, b.StringVar("s"), b.Char(0)); },
     "   Load#ADDR a0, s\r\n   IF INDF0 <> 0 THEN Other", "   a0 = s\r\n   if INDF0 <> 0 then Other"},
    {"empty string first", [](ListBuilder& b) { return Equal(b, b.Char(0), b.StringVar("s")); },
     "   Load#ADDR a0, s\r\n   IF INDF0 = 0 THEN Same", "   a0 = s\r\n   if INDF0 = 0 then Same"},
    {"string equals a character", [](ListBuilder& b) { return Equal(b, b.StringVar("s"), b.Char(65)); },
     "   Load#ADDR a0, s\r\n   IF POSTINC0 <> 65 THEN TRUE_0\r\n   IF INDF0 = 0 THEN Same\r\nTRUE_0:",
     "   a0 = s\r\n   if POSTINC0 <> 65 then TRUE_0\r\n   if INDF0 = 0 then Same\r\nTRUE_0:"},
    {"string differs from a character",
     [](ListBuilder& b) { return Differ(b, b.StringVar("s"), b.Char(65)); },
     "   Load#ADDR a0, s\r\n   IF POSTINC0 <> 65 THEN Other\r\n   IF INDF0 <> 0 THEN Other\r\n",
     "   a0 = s\r\n   if POSTINC0 <> 65 then Other\r\n   if INDF0 <> 0 then Other\r\n"},
    {"string equals a char variable",
     [](ListBuilder& b) { return Equal(b, b.StringVar("s"), b.CharVar("c")); },
     "   Load#ADDR a0, s\r\n   IF c <> 0 THEN NOT_NULL_0\r\n   IF INDF0 = 0 THEN Same\r\nNOT_NULL_0:\r\n"
     "   IF POSTINC0 <> c THEN TRUE_1\r\n   IF INDF0 = 0 THEN Same\r\nTRUE_1:",
     "   a0 = s\r\n   if c <> 0 then NOT_NULL_0\r\n   if INDF0 = 0 then Same\r\nNOT_NULL_0:\r\n"
     "   if POSTINC0 <> c then TRUE_0\r\n   if INDF0 = 0 then Same\r\nTRUE_0:"},
    {"char variable differs from a string",
     [](ListBuilder& b) { return Differ(b, b.CharVar("c"), b.StringVar("s")); },
     "   Load#ADDR a0, s\r\n   IF c <> 0 THEN NOT_NULL_0\r\n   IF INDF0 <> 0 THEN Other\r\nNOT_NULL_0:\r\n"
     "   IF POSTINC0 <> c THEN Other\r\n   IF INDF0 <> 0 THEN Other\r\n",
     "   a0 = s\r\n   if c <> 0 then NOT_NULL_0\r\n   if INDF0 <> 0 then Other\r\nNOT_NULL_0:\r\n"
     "   if POSTINC0 <> c then Other\r\n   if INDF0 <> 0 then Other\r\n"},
    {"literal and string", [](ListBuilder& b) { return Equal(b, b.Str("Hi"), b.StringVar("s")); },
     "   CodeLoad#EA Hi\r\n   Load#ADDR a0, s\r\n   Compare#SSC\r\n   Equal#Str Same",
     "   @ CodeLoad#EA Hi\r\n   a0 = s\r\n   @ Compare#SSC\r\n   @ Equal#Str _Same"},
    {"string and literal", [](ListBuilder& b) { return Differ(b, b.StringVar("s"), b.Str("Hi")); },
     "   Load#ADDR a0, s\r\n   CodeLoad#EA Hi\r\n   Compare#SSC\r\n   NotEqual#Str Other",
     "   a0 = s\r\n   @ CodeLoad#EA Hi\r\n   @ Compare#SSC\r\n   @ NotEqual#Str _Other"},
    {"two strings", [](ListBuilder& b) { return Equal(b, b.StringVar("s"), b.StringVar("t")); },
     "   Load#ADDR a0, s\r\n   Load#ADDR a1, t\r\n   Compare#SS \r\n   Equal#Str Same",
     "   a0 = s\r\n   a1 = t\r\n   @ Compare#SS \r\n   @ Equal#Str _Same"},
    {"two strings in their registers",
     [](ListBuilder& b) {
       return Equal(b, b.Target("a0", StringPointer(b, 0, 1)), b.Target("a1", StringPointer(b, 2, 2)));
     },
     "   Compare#SS \r\n   Equal#Str Same", "   @ Compare#SS \r\n   @ Equal#Str _Same"},
    {"two characters have no operation",
     [](ListBuilder& b) { return Equal(b, b.CharVar("c"), b.CharVar("e")); },
     "   UNDEFINED_COMPARE c e\r\n   Equal#Str Same", "   UNDEFINED_COMPARE c e\r\n   @ Equal#Str _Same"},

    // A side in program memory.
    {"two program-memory strings",
     [](ListBuilder& b) { return Equal(b, b.InCode(b.StringVar("cs")), b.InCode(b.StringVar("ct"))); },
     "   CodeLoad#ADDR cs\r\n   Compare#CSCS_ADDR ct\r\n   Equal#Str Same",
     "   @ CodeLoad#ADDR_16 cs\r\n   @ messg \"EXCEPTION Compare#CSCS_ADDR ct\"\r\n   @ Equal#Str _Same"},
    {"literal and program-memory string",
     [](ListBuilder& b) { return Equal(b, b.Str("Hi"), b.InCode(b.StringVar("cs"))); },
     "   CodeLoad#EA Hi\r\n   Compare#CSCS_ADDR cs\r\n   Equal#Str Same",
     "   @ CodeLoad#EA Hi\r\n   @ messg \"EXCEPTION Compare#CSCS_ADDR cs\"\r\n   @ Equal#Str _Same"},
    {"program-memory string and literal",
     [](ListBuilder& b) { return Differ(b, b.InCode(b.StringVar("cs")), b.Str("Ho")); },
     "   CodeLoad#ADDR cs\r\n   Compare#CSCS_EA Ho\r\n   NotEqual#Str Other",
     "   @ CodeLoad#ADDR_16 cs\r\n   @ messg \"EXCEPTION Compare#CSCS_EA  Ho\"\r\n   @ NotEqual#Str _Other"},
    {"program-memory string and RAM string",
     [](ListBuilder& b) { return Equal(b, b.InCode(b.StringVar("cs")), b.StringVar("s")); },
     "   CodeLoad#ADDR cs\r\n   Load#ADDR a0, s\r\n   Compare#SSC\r\n   Equal#Str Same",
     "   @ CodeLoad#ADDR_16 cs\r\n   a0 = s\r\n   @ Compare#SSC\r\n   @ Equal#Str _Same"},
    {"RAM string and program-memory string",
     [](ListBuilder& b) { return Equal(b, b.StringVar("s"), b.InCode(b.StringVar("cs"))); },
     "   Load#ADDR a0, s\r\n   CodeLoad#ADDR cs\r\n   Compare#SSC\r\n   Equal#Str Same",
     "   a0 = s\r\n   @ CodeLoad#ADDR_16 cs\r\n   @ Compare#SSC\r\n   @ Equal#Str _Same"},
    {"character and program-memory string",
     [](ListBuilder& b) { return Equal(b, b.Char(65), b.InCode(b.StringVar("cs"))); },
     "   CodeLoad#ADDR cs\r\n   CompareChar#SCC 65\r\n   Equal#Str Same",
     "   @ messg \"EXCEPTION CompareChar#SCC 65\"\r\n   @ Equal#Str _Same"},
    {"program-memory string and character",
     [](ListBuilder& b) { return Equal(b, b.InCode(b.StringVar("cs")), b.Char(66)); },
     "   CodeLoad#ADDR cs\r\n   CompareChar#SCC 66\r\n   Equal#Str Same",
     "   @ messg \"EXCEPTION CompareChar#SCC 66\"\r\n   @ Equal#Str _Same"},
    {"char variable and program-memory string",
     [](ListBuilder& b) { return Equal(b, b.CharVar("c"), b.InCode(b.StringVar("cs"))); },
     "   CodeLoad#ADDR cs\r\n   CompareChar#SCR c\r\n   Equal#Str Same",
     "   @ messg \"EXCEPTION CompareChar#SCR c\"\r\n   @ Equal#Str _Same"},
    {"program-memory string and char variable",
     [](ListBuilder& b) { return Equal(b, b.InCode(b.StringVar("cs")), b.CharVar("c")); },
     "   CodeLoad#ADDR cs\r\n   CompareChar#SCR c\r\n   Equal#Str Same",
     "   @ messg \"EXCEPTION CompareChar#SCR cs\"\r\n   @ Equal#Str _Same"},
    {"program-memory character and char variable",
     [](ListBuilder& b) { return Equal(b, b.InCode(b.CharVar("k")), b.CharVar("c")); },
     "   UNDEFINED_COMPARE k c\r\n   Equal#Str Same", "   UNDEFINED_COMPARE k c\r\n   @ Equal#Str _Same"},
};
INSTANTIATE_TEST_SUITE_P(Compare, StringCaseTest, ::testing::ValuesIn(kCompareCases), CVTEST_NAME_BY(name));

// ---- concatenation --------------------------------------------------------------------------

TASTCodeStatement* Concat(ListBuilder& b, TASTPlace* a, TASTPlace* c) {
  return b.Add(opAdd, b.StringVar("s"), a, c);
}

const StringCase kConcatCases[] = {
    {"two literals drop the destination line",
     [](ListBuilder& b) { return Concat(b, b.Str("Hi"), b.Str("Ho")); }, "   EXCEPTION",
     "   @ messg \"EXCEPTION\""},
    {"literal then string", [](ListBuilder& b) { return Concat(b, b.Str("Hi"), b.StringVar("t")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#EA Hi\r\n   Load#ADDR a1, t\r\n   Concat#CS",
     "   a0 = s\r\n   @ CodeLoad#EA Hi\r\n   a1 = t\r\n   @ Concat#CS", true},
    {"string then literal", [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.Str("Hi")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   Load#ADDR a1, t\r\n   CodeLoad#EA Hi\r\n   Concat#SC",
     "   a0 = s\r\n   a1 = t\r\n   @ CodeLoad#EA Hi\r\n   @ Concat#SC", true},
    {"two strings", [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.StringVar("u")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   Load#ADDR a1, t\r\n   Concat#SS u",
     "   a0 = s\r\n   a1 = t\r\n   @ Concat#SS u"},
    {"two characters", [](ListBuilder& b) { return Concat(b, b.Char(65), b.Char(66)); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   ConcatChar#CC 65, 66",
     "   a0 = s\r\n   @ messg \"EXCEPTION ConcatChar#CC\" 65, 66"},
    {"character then string", [](ListBuilder& b) { return Concat(b, b.Char(65), b.StringVar("t")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   Load#ADDR a1, t\r\n   ConcatChar#CS 65",
     "   a0 = s\r\n   a1 = t\r\n   @ ConcatChar#CS 65"},
    {"string then character", [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.Char(66)); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   Load#ADDR a1, t\r\n   ConcatChar#SC 66",
     "   a0 = s\r\n   a1 = t\r\n   @ ConcatChar#SC 66"},
    {"character then char variable", [](ListBuilder& b) { return Concat(b, b.Char(65), b.CharVar("c")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   ConcatChar#CR 65, c",
     "   a0 = s\r\n   @ ConcatChar#CR 65, c"},
    {"char variable then character", [](ListBuilder& b) { return Concat(b, b.CharVar("c"), b.Char(66)); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   ConcatChar#RC c, 66",
     "   a0 = s\r\n   @ ConcatChar#RC c, 66"},
    {"char variable then literal", [](ListBuilder& b) { return Concat(b, b.CharVar("c"), b.Str("Hi")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#EA Hi\r\n   ConcatChar#RCS c",
     "   a0 = s\r\n   @ CodeLoad#EA Hi\r\n   @ ConcatChar#RCS c", true},
    {"char variable then string", [](ListBuilder& b) { return Concat(b, b.CharVar("c"), b.StringVar("t")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   Load#ADDR a1, t\r\n   ConcatChar#RS c",
     "   a0 = s\r\n   a1 = t\r\n   @ ConcatChar#RS c"},
    {"literal then char variable", [](ListBuilder& b) { return Concat(b, b.Str("Hi"), b.CharVar("c")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#EA Hi\r\n   ConcatChar#CSR c",
     "   a0 = s\r\n   @ CodeLoad#EA Hi\r\n   @ ConcatChar#CSR c", true},
    {"string then char variable", [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.CharVar("c")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   Load#ADDR a1, t\r\n   ConcatChar#SR c",
     "   a0 = s\r\n   a1 = t\r\n   @ ConcatChar#SR c"},
    {"two char variables", [](ListBuilder& b) { return Concat(b, b.CharVar("c"), b.CharVar("e")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   ConcatChar#RR c, e", "   a0 = s\r\n   @ ConcatChar#RR c, e"},
    {"destination already in a0",
     [](ListBuilder& b) {
       return b.Add(opAdd, b.Target("a0", StringPointer(b, 0, 1)), b.StringVar("t"), b.StringVar("u"));
     },
     "   Room#Str 65535\r\n   Load#ADDR a1, t\r\n   Concat#SS u", "   a1 = t\r\n   @ Concat#SS u"},
    {"an ordinal has no operation", [](ListBuilder& b) { return Concat(b, b.Lit(5), b.StringVar("t")); },
     "   UndefinedConcat 5, t", "   UndefinedConcat 5, t"},

    // A side in program memory.
    {"two program-memory strings",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.InCode(b.StringVar("ct"))); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#ADDR cs\r\n   Concat#CSCS_ADDR ct",
     "   a0 = s\r\n   @ CodeLoad#ADDR_16 cs\r\n   @ messg \"EXCEPTION Concat#CSCS_ADDR ct\""},
    {"literal then program-memory string",
     [](ListBuilder& b) { return Concat(b, b.Str("Hi"), b.InCode(b.StringVar("cs"))); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#EA Hi\r\n   Concat#CSCS_ADDR cs",
     "   a0 = s\r\n   @ CodeLoad#EA Hi\r\n   @ messg \"EXCEPTION Concat#CSCS_ADDR cs\""},
    {"program-memory string then literal",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.Str("Ho")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#ADDR cs\r\n   Concat#CSCS_EA Ho",
     "   a0 = s\r\n   @ CodeLoad#ADDR_16 cs\r\n   @ messg \"EXCEPTION Concat#CSCS_EA Ho\""},
    {"program-memory string then RAM string",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.StringVar("t")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#ADDR cs\r\n   Load#ADDR a1, t\r\n   Concat#CS",
     "   a0 = s\r\n   @ CodeLoad#ADDR_16 cs\r\n   a1 = t\r\n   @ Concat#CS", true},
    {"RAM string then program-memory string",
     [](ListBuilder& b) { return Concat(b, b.StringVar("t"), b.InCode(b.StringVar("cs"))); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   Load#ADDR a1, t\r\n   CodeLoad#ADDR cs\r\n   Concat#SC",
     "   a0 = s\r\n   a1 = t\r\n   @ CodeLoad#ADDR_16 cs\r\n   @ Concat#SC", true},
    {"character then program-memory string",
     [](ListBuilder& b) { return Concat(b, b.Char(65), b.InCode(b.StringVar("cs"))); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#ADDR cs\r\n   ConcatChar#CCS 65",
     "   a0 = s\r\n   @ CodeLoad#ADDR_16 cs\r\n   @ messg \"EXCEPTION ConcatChar#CCS 65\""},
    {"program-memory string then character",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.Char(66)); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#ADDR cs\r\n   ConcatChar#CSC 66\r\n   POSTINC0 = 0",
     "   a0 = s\r\n   @ CodeLoad#ADDR_16 cs\r\n   @ messg \"EXCEPTION ConcatChar#CSC 66\"\r\n   POSTINC0 = "
     "0"},
    {"char variable then program-memory string",
     [](ListBuilder& b) { return Concat(b, b.CharVar("c"), b.InCode(b.StringVar("cs"))); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#ADDR cs\r\n   ConcatChar#RCS c",
     "   a0 = s\r\n   @ CodeLoad#ADDR_16 cs\r\n   @ ConcatChar#RCS c", true},
    {"program-memory string then char variable",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.StringVar("cs")), b.CharVar("c")); },
     "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#ADDR cs\r\n   ConcatChar#CSR c",
     "   a0 = s\r\n   @ CodeLoad#ADDR_16 cs\r\n   @ ConcatChar#CSR c", true},
    {"program-memory character has no operation",
     [](ListBuilder& b) { return Concat(b, b.InCode(b.CharVar("k")), b.CharVar("c")); },
     "   UndefinedConcat ", "   UndefinedConcat "},
};
INSTANTIATE_TEST_SUITE_P(Concat, StringCaseTest, ::testing::ValuesIn(kConcatCases), CVTEST_NAME_BY(name));

// ---- what the back end reads ----------------------------------------------------------------

TEST_F(StringTest, NativeLinesUseStatementWordsOfTheBackEnd) {
  // The combinations the back end has no operation for are written so that it reports them.
  const std::set<std::string> expectedUnknown = {"EXCEPTION", "UNDEFINED_COMPARE", "UNDEFINEDCONCAT",
                                                 "CONCATCHAR#CC"};
  auto check = [&](const auto& table) {
    for (const StringCase& c : table) {
      const std::string text = RenderWith(NativeStringSpelling(), *c.build(b));
      EXPECT_EQ(cgtest::BackEndWordProblems(text, expectedUnknown), std::vector<std::string>{}) << c.name;
    }
  };
  check(kAssignCases);
  check(kCompareCases);
  check(kConcatCases);
}

// ---- spellings and dispatch -------------------------------------------------------------------

TEST_F(StringTest, ProgramMemoryAddressWidthFollowsTheDevice) {
  TASTCodeStatement* s = b.Add(opAssign, b.StringVar("s"), b.InCode(b.StringVar("cs")));
  rom.Set(false);
  EXPECT_EQ(CodeAddressWidth(), "16");
  EXPECT_EQ(RenderStringAssign(PBPStringSpelling({}), *s),
            "   a0 = s\r\n   @ CodeLoad#ADDR_16 cs\r\n   @ Assign#CS");
  rom.Set(true);
  EXPECT_EQ(CodeAddressWidth(), "32");
  EXPECT_EQ(RenderStringAssign(PBPStringSpelling({}), *s),
            "   a0 = s\r\n   @ CodeLoad#ADDR_32 cs\r\n   @ Assign#CS");
  // The native text names no width.
  EXPECT_EQ(RenderStringAssign(NativeStringSpelling(), *s),
            "   Load#ADDR a0, s\r\n   Room#Str 11\r\n   CodeLoad#ADDR cs\r\n   Assign#CS");
}

TEST(HexLiteralTest, OnlyALeadingDollarChanges) {
  EXPECT_EQ(HexLiteral("$FF"), "0xFF");
  EXPECT_EQ(HexLiteral("65"), "65");
  EXPECT_EQ(HexLiteral("x$1"), "x$1");
  EXPECT_EQ(HexLiteral(""), "");
}

TEST_F(StringTest, NativeStatementsReachTheStringRowsAndHandOverTheirLiterals) {
  cgtest::StatementClassGuard classes;
  classes.Install(0, CreateNativeStatement);
  cgtest::ConstantPool pool;
  b.Add(opAdd, b.StringVar("s"), b.Str("Hi"), b.StringVar("t"));
  b.Add(opStringNotEqual, b.Label("Other"), b.StringVar("s"), b.Str("Hi"));
  b.Add(opAssign, b.StringVar("s"), b.Char(65));
  // An assignment of an address is no string copy.
  b.Add(opAssign, b.Var("w", 16), b.Through(b.StringVar("t"), kAccessAddressOf));
  // The join and the assignment name the destination's room (s is 11 bytes); the compare none.
  const std::vector<std::string> expected = {
      "   Load#ADDR a0, s",
      "   Room#Str 11",
      "   CodeLoad#EA _DB_StrConst_00",
      "   Load#ADDR a1, t",
      "   Concat#CS",
      "   Load#ADDR a0, s",
      "   CodeLoad#EA _DB_StrConst_00",
      "   Compare#SSC",
      "   NotEqual#Str Other",
      "   Load#ADDR a0, s",
      "   Room#Str 11",
      "   AssignChar#CS 65",
      "   LET w = t",
  };
  EXPECT_EQ(cgtest::RenderedLines(code), expected);
  // Two literals of one text share one constant.
  EXPECT_EQ(pool.strings, std::vector<std::string>{"Hi"});
}

}  // namespace
