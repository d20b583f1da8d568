// The code of identifier expressions, read back from the code list as opcodes and place keys:
// the access forms by reach and access mode (with the reservations PrepareCode makes for them),
// argument passing of calls (sweeps, postponed moves, defaults, open-array descriptors, Boolean
// conditions), result copies of function calls, the computed call and the pointer registers.
#include "compiler/codegen/cASTExpIDCode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "compiler/ast/ExpTestKit.h"
#include "compiler/ast/IdTestKit.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/driver/cASTErrorText.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreExp.h"

namespace {

using cv::TASTExp;
using cv::TASTExpID;
using cv::TASTPlace;
using cv::TKindSet;
using cv::TSym;
using decltest::Err;
using decltest::Lines;
using decltest::Ord;
using idtest::IdTree;
namespace kind = cv::kind;
namespace basetype = cv::basetype;

// A place as a short key: access mark (* through a pointer, & address-of, @ the reference a
// parameter holds), name, +byte offset, :size, and .bit place.
std::string Key(const TASTPlace* p) {
  if (p == nullptr) return "-";
  if (auto* text = dynamic_cast<const cv::TASTPlaceLabelComment*>(p)) return "text(" + text->Name + ")";
  if (auto* label = dynamic_cast<const cv::TASTPlaceLabel*>(p)) return label->Name + ":";
  if (auto* bit = dynamic_cast<const cv::TASTPlaceBitplace*>(p))
    return (bit->AsMask ? "mask" : "bit") + std::to_string(bit->Value);
  if (auto* literal = dynamic_cast<const cv::TASTPlaceLiteralOrdinal*>(p))
    return "#" + std::to_string(literal->Value);
  if (auto* o = dynamic_cast<const cv::TASTPlaceOperandAddress*>(p)) {
    static const char* const kMarks[] = {"", "*", "&", "@"};
    std::string key = (o->AccessMode < 4 ? kMarks[o->AccessMode] : "?") + o->Name;
    if (o->ByteOffset != 0) key += "+" + std::to_string(o->ByteOffset);
    key += ":" + std::to_string(o->SizeBits);
    if (o->BitPlace != nullptr) key += "." + Key(o->BitPlace);
    return key;
  }
  return p->GetText();
}

std::vector<std::string> Statements(const cv::TASTCode& code) {
  std::vector<std::string> out;
  for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) {
    std::string line = std::to_string(s->opcode) + " " + Key(s->firstPlace);
    if (s->operand1 != nullptr) line += " " + Key(s->operand1);
    if (s->operand2 != nullptr) line += " " + Key(s->operand2);
    out.push_back(line);
  }
  return out;
}

using Lines_t = std::vector<std::string>;

// ---- the access forms ---------------------------------------------------------------------------------

// The symbols of the access cases (core 0: 16-bit pointers, 8-bit data).
struct AccessTree : IdTree {
  AccessTree() {
    Byte("x");
    Byte("i");
    Word("w");
    TSym* p = Word("p");
    Param(p, cv::kByRef);
    Data("arr", {kind::kArray}, basetype::kOrdinal, 16, 4);
    Data("b3", {kind::kArray}, basetype::kOrdinal, 24, 4);
    Data("big", {kind::kArray}, basetype::kOrdinal, 1024, 2);
    Data("bytes", {kind::kArray}, basetype::kOrdinal, 8, 4);
    TSym* flag = Data("flag", {kind::kVariable}, basetype::kOrdinal, 1);
    flag->bitOffset = 3;
    Param(Data("open", {kind::kArray}, basetype::kOrdinal, 8, 0), cv::kByRef);
    Param(Data("openBits", {kind::kArray}, basetype::kOrdinal, 1, 0), cv::kByRef);
    Param(Data("fixed", {kind::kArray}, basetype::kOrdinal, 16, 4), cv::kByRef);
    Data("names", {kind::kStringArray}, basetype::kChar, 8, 3, 10);
    TSym* y = Data("y", {kind::kVariable}, basetype::kOrdinal, 8);
    y->bitOffset = 16;
    y->blockMember = 1;
    Data("pt", {kind::kVariable}, basetype::kStructure, 24);
    String("s", 10);
    Param(String("rs", 10), cv::kByRef);
    Param(Data("flagRef", {kind::kVariable}, basetype::kOrdinal, 1), cv::kByRef);
    Data("bits", {kind::kArray}, basetype::kOrdinal, 1, 16);
    Param(Data("ps", {kind::kVariable}, basetype::kStructure, 24), cv::kByRef);
    Param(Data("rnames", {kind::kStringArray}, basetype::kChar, 8, 3, 10), cv::kByRef);
  }
  static void Param(TSym* s, uint8_t mode) {
    s->passingMode = mode;
    s->storageClass = cv::storage::kParameter;
  }
};

struct AccessCase {
  const char* what;
  const char* name;
  const char* index;  // a variable index, a constant index (digits), or none
  uint8_t mode;
  Lines_t statements;
  const char* result;
  const char* count = nullptr;  // the result's byte count, when it has one
  bool throughBase = false;     // reached through the base pointer A01 (member y of pt)
  const char* root = nullptr;   // a member named directly inside this variable
};

std::unique_ptr<TASTExpID> Make(AccessTree& t, cv::TASTCode& code, const AccessCase& c,
                                std::unique_ptr<TASTExpID>& base) {
  std::unique_ptr<TASTExpID> id;
  if (c.throughBase) {
    base = std::make_unique<TASTExpID>(t.module.get(), cv::TPosition{7, 1}, "pt");
    base->ResultPlace = code.NewAddressTemp(TKindSet{kind::kVariable}, basetype::kStructure, false, 24, 16);
    id = std::make_unique<TASTExpID>(t.module.get(), cv::TPosition{7, 3}, c.name);
    id->SetSymbol(t.Find(c.name));
    id->SetRootSymbol(t.Find("pt"));
    id->TakeTypeFromSymbol(id->Symbol);
    id->BaseIdentifier = base.get();
  } else if (c.root != nullptr) {
    id = std::make_unique<TASTExpID>(t.module.get(), cv::TPosition{7, 3}, c.name);
    id->SetSymbol(t.Find(c.name));
    id->SetRootSymbol(t.Find(c.root));
    id->TakeTypeFromSymbol(id->Symbol);
  } else if (c.index != nullptr && std::isdigit(static_cast<unsigned char>(c.index[0]))) {
    id = t.Id(c.name, IdTree::Args(Ord(std::atoi(c.index))), true);
  } else if (c.index != nullptr) {
    id = t.Id(c.name, IdTree::Args(t.Id(c.index)), true);
  } else {
    id = t.Id(c.name);
  }
  id->Resolve();
  id->SetAccessMode(c.mode);
  return id;
}

void PrintTo(const AccessCase& c, std::ostream* os) {
  *os << c.what;
}

class AccessForms : public ::testing::TestWithParam<AccessCase> {};

TEST_P(AccessForms, WriteTheirStatementsAndResult) {
  const AccessCase& c = GetParam();
  AccessTree t;
  cv::TASTCode code;
  std::unique_ptr<TASTExpID> base;
  auto id = Make(t, code, c, base);
  const cv::TASTCodeStatement* before = code.LastStatement;
  EXPECT_EQ(before, nullptr);
  id->Generate(code);
  EXPECT_EQ(Statements(code), c.statements) << c.what;
  EXPECT_EQ(Key(id->ResultPlace), c.result == nullptr ? "-" : c.result) << c.what;
  auto* o = dynamic_cast<cv::TASTPlaceOperandAddress*>(id->ResultPlace);
  const std::string count = o != nullptr ? Key(o->CountPlace) : "-";
  EXPECT_EQ(count, c.count == nullptr ? "-" : c.count) << c.what;
  EXPECT_TRUE(Lines().empty()) << c.what << ": " << ::testing::PrintToString(Lines());
}

TEST_P(AccessForms, PrepareCodeReservesWhatGenerateMakes) {
  const AccessCase& c = GetParam();
  AccessTree t;
  int32_t prepared = 0;
  int32_t generated = 0;
  {
    cv::TASTCode code;
    std::unique_ptr<TASTExpID> base;
    auto id = Make(t, code, c, base);
    id->PrepareCode(code);
    prepared = code.TempHighWater();
  }
  {
    cv::TASTCode code;
    std::unique_ptr<TASTExpID> base;
    auto id = Make(t, code, c, base);
    id->Generate(code);
    generated = code.TempHighWater();
  }
  EXPECT_EQ(prepared, generated) << c.what;
}

// Inside ADDRESSOF and ERASE both walks read the argument in address context, where a reference
// needs no pointer copy: the preparing walk must not reserve one either.
TEST_P(AccessForms, InAddressContextPrepareCodeReservesWhatGenerateMakes) {
  const AccessCase& c = GetParam();
  AccessTree t;
  auto highWater = [&](bool prepare) {
    cv::TASTCode code;
    std::unique_ptr<TASTExpID> base;
    auto id = Make(t, code, c, base);
    code.AccessContext = 1;
    if (prepare)
      id->PrepareCode(code);
    else
      id->Generate(code);
    return code.TempHighWater();
  };
  EXPECT_EQ(highWater(true), highWater(false)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AccessForms,
    ::testing::Values(
        AccessCase{"byte read by value", "x", nullptr, 1, {}, "x:8"},
        AccessCase{"byte address by value", "x", nullptr, 4, {}, "&x:8"},
        AccessCase{"byte without code", "x", nullptr, 5, {}, nullptr},
        AccessCase{
            "word read by reference", "p", nullptr, 1, {"32 A01:16 @p:16", "32 D02:16 *A01:16"}, "D02:16"},
        AccessCase{"word written by reference", "p", nullptr, 0, {"32 A01:16 @p:16"}, "*A01:16"},
        AccessCase{"word operand by reference", "p", nullptr, 3, {"32 A01:16 @p:16"}, "*A01:16"},
        AccessCase{"word address by reference", "p", nullptr, 4, {}, "p:16"},
        AccessCase{"word element read",
                   "arr",
                   "i",
                   1,
                   {"10 D01:16 i:8 #1", "32 A02:16 &arr:16", "2 A02:16 A02:16 D01:16", "32 D03:16 *A02:16"},
                   "D03:16"},
        AccessCase{"word element written",
                   "arr",
                   "i",
                   0,
                   {"10 D01:16 i:8 #1", "32 A02:16 &arr:16", "2 A02:16 A02:16 D01:16"},
                   "*A02:16"},
        AccessCase{"word element address",
                   "arr",
                   "i",
                   4,
                   {"10 D01:16 i:8 #1", "32 A02:16 &arr:16", "2 A02:16 A02:16 D01:16"},
                   "A02:16"},
        AccessCase{"element without code", "arr", "i", 5, {}, nullptr},
        AccessCase{"3-byte element scaled by a multiplication",
                   "b3",
                   "i",
                   0,
                   {"6 D01:16 i:8 #3", "32 A02:16 &b3:16", "2 A02:16 A02:16 D01:16"},
                   "*A02:24"},
        AccessCase{"128-byte element scaled by a shift",
                   "big",
                   "i",
                   0,
                   {"10 D01:16 i:8 #7", "32 A02:16 &big:16", "2 A02:16 A02:16 D01:16"},
                   "*A02:1024"},
        AccessCase{"byte element not scaled",
                   "bytes",
                   "i",
                   0,
                   {"32 A01:16 &bytes:16", "2 A01:16 A01:16 i:8"},
                   "*A01:8"},
        AccessCase{"bit variable read", "flag", nullptr, 1, {}, "flag:1.bit3"},
        AccessCase{"bit variable address", "flag", nullptr, 4, {}, "&flag:1.bit3"},
        AccessCase{"open byte array by reference, whole",
                   "open",
                   nullptr,
                   2,
                   {"2 D01:16 open+2:16 #1"},
                   "*open:16",
                   "D01:16"},
        AccessCase{"open bit array by reference, whole",
                   "openBits",
                   nullptr,
                   2,
                   {"11 D01:16 openBits+2:16 #3", "2 D01:16 D01:16 #1"},
                   "*openBits:16",
                   "D01:16"},
        AccessCase{"fixed word array by reference, whole", "fixed", nullptr, 2, {}, "*fixed:16", "#8"},
        AccessCase{"fixed word array by reference, counted read", "fixed", nullptr, 1, {}, "*fixed:16", "#2"},
        AccessCase{"string of a string array at a variable index",
                   "names",
                   "i",
                   1,
                   {"6 D01:16 i:8 #10", "32 A02:16 &names:16", "2 A02:16 A02:16 D01:16"},
                   "A02:16"},
        AccessCase{"whole string read by value", "s", nullptr, 1, {"32 A01:16 &s:80"}, "A01:16"},
        AccessCase{"whole string address by value", "s", nullptr, 4, {}, "&s:80"},
        AccessCase{"whole string read by reference", "rs", nullptr, 1, {"32 A01:16 rs:16"}, "A01:16"},
        AccessCase{"character at a variable index",
                   "s",
                   "i",
                   1,
                   {"32 A01:16 &s:16", "2 A01:16 A01:16 i:8", "32 D02:8 *A01:8"},
                   "D02:8"},
        AccessCase{"string of a string array at a constant index",
                   "names",
                   "1",
                   1,
                   {"32 A01:16 &names+10:80"},
                   "A01:16"},
        AccessCase{"string 2 of a by-reference string array",
                   "rnames",
                   "2",
                   1,
                   {"6 D02:16 #10 #2", "2 A01:16 @rnames:16 D02:16"},
                   "A01:16"},
        AccessCase{"string 1 of a by-reference string array",
                   "rnames",
                   "1",
                   1,
                   {"2 A01:16 @rnames:16 #10"},
                   "A01:16"},
        AccessCase{"by-reference string array, whole", "rnames", nullptr, 2, {}, "*rnames:16", "#30"},
        AccessCase{"bit of a by-reference parameter read",
                   "flagRef",
                   nullptr,
                   1,
                   {"32 A01:16 @flagRef:16", "32 D02:8 *A01:1.flagRef+2:8"},
                   "D02:8"},
        AccessCase{"bit element at a variable index",
                   "bits",
                   "i",
                   1,
                   {"9 D02:8 i:8 #7", "11 D01:8 i:8 #3", "32 A03:16 &bits:16", "2 A03:16 A03:16 D01:8",
                    "32 D04:8 *A03:1.D02:8"},
                   "D04:8"},
        AccessCase{"member read through its base",
                   "y",
                   nullptr,
                   1,
                   {"2 A01:16 A01:16 #2", "32 D02:8 *A01:8"},
                   "D02:8",
                   nullptr,
                   true},
        AccessCase{"member of a by-reference structure read",
                   "y",
                   nullptr,
                   1,
                   {"2 A01:16 @ps:16 #2", "32 D02:8 *A01:8"},
                   "D02:8",
                   nullptr,
                   false,
                   "ps"},
        AccessCase{"member written through its base",
                   "y",
                   nullptr,
                   0,
                   {"2 A01:16 A01:16 #2"},
                   "*A01:8",
                   nullptr,
                   true}));

TEST(AccessForms, AnUnusedCountTemporaryStillTakesItsNumber) {
  AccessTree t;
  cv::TASTCode code;
  auto whole = t.Id("fixed");
  whole->Resolve();
  whole->SetAccessMode(2);
  whole->Generate(code);
  EXPECT_TRUE(Statements(code).empty());
  // the count is a literal, yet the 16-bit temporary was made: the next one is the second
  EXPECT_EQ(code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, 8)->Name, "D02");
}

TEST(AccessForms, ATypePromotionMemberRecordsWhereItIsUsedOnTheWideCores) {
  for (const char* suite : {"Corvane 8", "Corvane 16"}) {
    IdTree t(suite);
    TSym* view = t.Word("AsUShort");
    view->conversionView = 1;
    cv::ASTError().SetCurrentFile("/src/main.bas");
    auto id = t.Id("AsUShort");
    id->Resolve();
    cv::TASTCode code;
    id->Generate(code);
    const bool wide = std::string(suite) != "Corvane 8";
    EXPECT_EQ(view->accessLine, wide ? 7 : -1) << suite;
    EXPECT_EQ(view->accessColumn, wide ? 3 : -1) << suite;
    EXPECT_EQ(view->accessFile, wide ? "/src/main.bas" : "") << suite;
  }
}

TEST(AccessForms, AWholeByRefConstStringOutsideAddressContextIsReported) {
  IdTree t;
  TSym* s = t.String("text", 10);
  AccessTree::Param(s, cv::kByRefConst);
  cv::TASTCode code;
  auto id = t.Id("text");
  id->Resolve();
  id->Generate(code);
  EXPECT_EQ(Lines(), std::vector<std::string>{Err(184, {7, 3})});
  EXPECT_NE(id->ResultPlace, nullptr) << "the code is made all the same";
}

// ---- calls --------------------------------------------------------------------------------------------

// The call cases: the procedure declarations give the formals, their defaults and the inline copies.
class Calls : public ::testing::Test {};

// A procedure with byte formals (used by default) and its label name.
template <class P>
P* Procedure(IdTree& t, const std::string& name, const std::vector<std::string>& formals,
             cv::TPosition at = {20, 1}) {
  auto* proc = t.module->items.Append(
      std::make_unique<P>(TKindSet{kind::kDefined}, at, cv::kScopePrivate, name, t.module.get()));
  proc->symbol->codeName = name;
  proc->symbol->baseType = basetype::kOrdinal;
  proc->symbol->elementSize = 8;
  int column = 10;
  for (const std::string& f : formals) {
    auto block = std::make_unique<cv::TASTDecFormalBlock>(proc);
    cv::TASTDecVar* var = block->AddFormal(f, {at.line, column++}, false);
    TSym* s = var->symbol;
    s->kinds = TKindSet{kind::kVariable};
    s->baseType = basetype::kOrdinal;
    s->elementSize = 8;
    s->baseVariable = s;
    s->useCount = 1;
    proc->AddMember(std::move(block));
  }
  proc->EndHeading();
  return proc;
}

cv::TASTDecFormalBlock* GroupOf(cv::TASTDecProc* proc, int n) {
  cv::TASTLink* g = proc->Groups().First();
  for (int i = 0; i < n && g != nullptr; ++i) g = g->Next();
  return dynamic_cast<cv::TASTDecFormalBlock*>(g);
}

TSym* FormalOf(cv::TASTDecProc* proc, int n) {
  auto* block = GroupOf(proc, n);
  return block != nullptr ? dynamic_cast<cv::TASTDecVar*>(block->variables.First())->symbol : nullptr;
}

std::unique_ptr<TASTExpID> Statement(IdTree& t, const std::string& name,
                                     std::vector<std::unique_ptr<TASTExp>> args) {
  auto call = t.Id(name, std::move(args), true);
  call->SetStatementUse(true);
  call->Resolve();
  return call;
}

// Prepares and generates an expression as its holder does: occurrences counted before each. As a
// procedure checks its body, the preparing walk must have reserved the working registers the
// generating walk takes.
void Passes(TASTExp& e, cv::TASTCode& code) {
  e.RestartSymbolCount();
  code.PushRegisterScope();
  e.PrepareCode(code);
  const int32_t prepared = code.TempHighWater();
  code.PopRegisterScope();
  e.RestartSymbolCount();
  code.PushRegisterScope();
  e.Generate(code);
  EXPECT_EQ(code.TempHighWater(), prepared) << "the two walks reserve different working registers";
}

TEST_F(Calls, ACallArgumentGoesFirstAndItsCopyIsMovedStraightIntoTheFormal) {
  IdTree t;
  t.Byte("x");
  Procedure<cv::TASTDecFunc>(t, "Twice", {"n"});
  Procedure<cv::TASTDecSub>(t, "Put", {"a", "b"});
  auto call = Statement(t, "Put", IdTree::Args(t.Id("Twice", IdTree::Args(Ord(1)), true), t.Id("x")));
  cv::TASTCode code;
  Passes(*call, code);
  // the function's result, copied as a list item, is taken from the call directly: the copy was
  // the statement just before the postponed moves
  EXPECT_EQ(Statements(code),
            (Lines_t{"32 n:8 #1", "34 PROC_Twice:", "32 a:8 Twice:8", "32 b:8 x:8", "34 PROC_Put:"}));
}

TEST_F(Calls, ReadyArgumentsAreMovedOnlyAfterAllAreEvaluated) {
  IdTree t;
  t.Byte("x");
  t.ByteArray("bytes", 4);
  t.Byte("i");
  Procedure<cv::TASTDecSub>(t, "Put", {"a", "b"});
  auto call = Statement(t, "Put", IdTree::Args(t.Id("x"), t.Id("bytes", IdTree::Args(t.Id("i")), true)));
  cv::TASTCode code;
  Passes(*call, code);
  EXPECT_EQ(Statements(code), (Lines_t{"32 A01:16 &bytes:16", "2 A01:16 A01:16 i:8", "32 b:8 *A01:8",
                                       "32 a:8 x:8", "34 PROC_Put:"}))
      << "the element's copy was the last statement: it is dropped and its source moved";
}

TEST_F(Calls, AMissingArgumentPassesItsDefault) {
  IdTree t;
  auto* put = Procedure<cv::TASTDecSub>(t, "Put", {"a", "b"});
  GroupOf(put, 1)->SetDefaultValue(Ord(9));
  auto call = Statement(t, "Put", IdTree::Args(Ord(5)));
  cv::TASTCode code;
  Passes(*call, code);
  EXPECT_EQ(Statements(code), (Lines_t{"32 b:8 #9", "32 a:8 #5", "34 PROC_Put:"}));
}

TEST_F(Calls, AnUnusedByValueFormalIsReportedAtItsDeclaration) {
  IdTree t;
  auto* put = Procedure<cv::TASTDecSub>(t, "Put", {"a", "b"}, {20, 1});
  FormalOf(put, 0)->useCount = 0;
  FormalOf(put, 1)->useCount = 0;
  GroupOf(put, 1)->SetDefaultValue(Ord(9));
  cv::ASTError().SetCurrentFile("/src/main.bas");
  auto statement = Statement(t, "Put", IdTree::Args(Ord(5)));
  cv::TASTCode code;
  Passes(*statement, code);
  // the formal's own file (none here) is used, then the current file is back
  const std::string message =
      cv::TASTError::FormatLine(cv::TASTError::THead::Message, "", {20, 10}, cv::MessageKindText(0, "a"));
  EXPECT_EQ(Lines(), (Lines_t{message})) << "the defaulted formal b reports nothing";
  EXPECT_EQ(cv::ASTError().CurrentFile(), "/src/main.bas");
}

TEST_F(Calls, ABooleanConditionSetsTheFormalToZeroThenToOneOnTheTruePath) {
  IdTree t;
  t.Byte("x");
  auto* check = Procedure<cv::TASTDecSub>(t, "Check", {"c"});
  TSym* c = FormalOf(check, 0);
  c->baseType = basetype::kBoolean;
  c->elementSize = 1;
  auto condition = exptest::Bin(t.module.get(), cv::opEqual, t.Id("x"), Ord(3));
  TASTExp* raw = condition.get();
  auto call = Statement(t, "Check", IdTree::Args(std::move(condition)));
  raw->SetBranchMode(true);  // the condition is passed as jumps
  cv::TASTCode code;
  Passes(*call, code);
  const std::string yes = Key(raw->TrueLabel);
  const std::string no = Key(raw->FalseLabel);
  EXPECT_EQ(Statements(code), (Lines_t{"32 c:1 #0", "12 " + yes + " x:8 #3", "40 " + no, "0 " + yes,
                                       "32 c:1 #1", "0 " + no, "34 PROC_Check:"}));
}

TEST_F(Calls, AnOpenArrayIsPassedWithItsDescriptor) {
  IdTree t;
  t.ByteArray("bytes", 4);
  t.Data("names", {kind::kStringArray}, basetype::kChar, 8, 3, 10);
  auto* take = Procedure<cv::TASTDecSub>(t, "Take", {"list", "texts"});
  TSym* list = FormalOf(take, 0);
  list->kinds = TKindSet{kind::kArray};
  list->passingMode = cv::kByRef;
  TSym* texts = FormalOf(take, 1);
  texts->kinds = TKindSet{kind::kStringArray};
  texts->baseType = basetype::kChar;
  texts->passingMode = cv::kByRef;
  auto first = t.Id("bytes");
  first->SetAccessMode(4);
  auto second = t.Id("names");
  second->SetAccessMode(4);
  auto call = Statement(t, "Take", IdTree::Args(std::move(first), std::move(second)));
  cv::TASTCode code;
  Passes(*call, code);
  EXPECT_EQ(Statements(code), (Lines_t{"32 list:16 &bytes:32", "32 list+2:16 #3", "32 texts:16 &names:240",
                                       "32 texts+2:16 #2", "32 texts+4:8 #10", "34 PROC_Take:"}));
}

// A sum of two calls, prepared and generated as an assignment's value is.
Lines_t Sum(IdTree& t, std::unique_ptr<TASTExp> left, std::unique_ptr<TASTExp> right) {
  auto sum = exptest::Bin(t.module.get(), cv::opAdd, std::move(left), std::move(right));
  sum->Resolve();
  cv::TASTCode code;
  Passes(*sum, code);
  return Statements(code);
}

TEST_F(Calls, TwoCallsOfOneFunctionCopyTheFirstResult) {
  IdTree t;
  Procedure<cv::TASTDecFunc>(t, "Twice", {"n"});
  const Lines_t lines =
      Sum(t, t.Id("Twice", IdTree::Args(Ord(1)), true), t.Id("Twice", IdTree::Args(Ord(2)), true));
  ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
  EXPECT_EQ(Lines_t(lines.begin(), lines.begin() + 5),
            (Lines_t{"32 n:8 #1", "34 PROC_Twice:", "32 D01:8 Twice:8", "32 n:8 #2", "34 PROC_Twice:"}));
  EXPECT_NE(lines[5].find(" D01:8 Twice:8"), std::string::npos) << lines[5];
}

TEST_F(Calls, AResultIsCopiedWhenAnotherCallFollowsBeforeItIsUsed) {
  // Two functions that never call each other share frame memory: the second call would overwrite
  // the first result before the addition reads it.
  IdTree t;
  Procedure<cv::TASTDecFunc>(t, "SquareOf", {"n"});
  Procedure<cv::TASTDecFunc>(t, "PlusOne", {"m"});
  const Lines_t lines =
      Sum(t, t.Id("SquareOf", IdTree::Args(Ord(3)), true), t.Id("PlusOne", IdTree::Args(Ord(3)), true));
  ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
  EXPECT_EQ(
      Lines_t(lines.begin(), lines.begin() + 5),
      (Lines_t{"32 n:8 #3", "34 PROC_SquareOf:", "32 D01:8 SquareOf:8", "32 m:8 #3", "34 PROC_PlusOne:"}));
  EXPECT_NE(lines[5].find(" D01:8 PlusOne:8"), std::string::npos) << lines[5];

  // nothing can overwrite a result that is used before any other call: no copy
  IdTree u;
  u.Byte("x");
  Procedure<cv::TASTDecFunc>(u, "SquareOf", {"n"});
  const Lines_t plain = Sum(u, u.Id("SquareOf", IdTree::Args(Ord(3)), true), u.Id("x"));
  ASSERT_EQ(plain.size(), 3u) << ::testing::PrintToString(plain);
  EXPECT_NE(plain[2].find(" SquareOf:8 x:8"), std::string::npos) << plain[2];
}

TEST_F(Calls, AnUndeclaredArgumentMovesNothing) {
  IdTree t;
  Procedure<cv::TASTDecSub>(t, "Put", {"a"});
  auto call = Statement(t, "Put", IdTree::Args(t.Id("nothere")));
  cv::TASTCode code;
  Passes(*call, code);
  EXPECT_EQ(Statements(code), (Lines_t{"34 PROC_Put:"}));
  auto alone = t.Id("nothere");
  alone->Generate(code);
  EXPECT_EQ(alone->ResultPlace, nullptr);
}

TEST_F(Calls, AStringFunctionResultIsReachedThroughAPointer) {
  IdTree t;
  auto* name = Procedure<cv::TASTDecFunc>(t, "Name", {});
  name->symbol->baseType = basetype::kChar;
  name->symbol->length = 10;
  auto call = t.Id("Name", {}, true);
  call->Resolve();
  cv::TASTCode code;
  Passes(*call, code);
  EXPECT_EQ(Statements(code), (Lines_t{"34 PROC_Name:", "32 A01:16 &Name:80"}));
  EXPECT_EQ(Key(call->ResultPlace), "A01:80");
  EXPECT_TRUE(call->ResultPlace->KindSet.Has(kind::kString));
}

// ---- computed calls --------------------------------------------------------------------------------

Lines_t ComputedCall(bool withWreg, bool largeRom = false) {
  IdTree t;
  if (largeRom) {
    cv::PreControl().ConstDirective(
        "_maxrom", std::make_unique<cv::TPreExpOrdinal>(131072, cv::kPreKindOrdinal, cv::TPosition{1, 1}),
        {1, 1});
    EXPECT_TRUE(cv::PreControl().IsLargeRom());
  }
  t.Data("handler", {kind::kVariable, kind::kSub}, basetype::kOrdinal, 16);
  for (const char* reg : {"PCLATU", "PCLATH", "PCL"}) t.Byte(reg);
  if (withWreg) t.Byte("WREG");
  auto call = t.Id("handler");
  call->SetStatementUse(true);
  call->Resolve();
  cv::TASTCode code;
  Passes(*call, code);
  return Statements(code);
}

TEST(ComputedCall, LoadsTheProgramCounterFromTheVariable) {
  const Lines_t lines = ComputedCall(true);
  ASSERT_EQ(lines.size(), 8u) << ::testing::PrintToString(lines);
  const std::string end = lines[0].substr(3, lines[0].find(' ', 3) - 3);
  const std::string execute = lines[1].substr(3);
  EXPECT_EQ(end.rfind("END_EXECUTE_handler", 0), 0u) << end;
  EXPECT_EQ(execute.rfind("EXECUTE_handler", 0), 0u) << execute;
  EXPECT_EQ(lines, (Lines_t{"12 " + end + " handler:16 #0", "34 " + execute, "40 " + end, "0 " + execute,
                            "32 PCLATH:8 handler+1:8", "32 WREG:8 handler:8", "0 text(   @ movwf PCL)",
                            "0 " + end}));
}

TEST(ComputedCall, WithoutWregOnlyTheUpperBytesAreLoaded) {
  const Lines_t lines = ComputedCall(false);
  ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[4], "32 PCLATH:8 handler+1:8");
  for (const std::string& line : lines) EXPECT_EQ(line.find("movwf"), std::string::npos) << line;
}

TEST(ComputedCall, AboveSixtyFourKilobytesTheUpperByteIsLoadedToo) {
  const Lines_t lines = ComputedCall(true, true);
  ASSERT_EQ(lines.size(), 9u) << ::testing::PrintToString(lines);
  EXPECT_EQ(Lines_t(lines.begin() + 4, lines.begin() + 7),
            (Lines_t{"32 PCLATU:8 handler+2:8", "32 PCLATH:8 handler+1:8", "32 WREG:8 handler:8"}));
}

TEST(ComputedCall, ArgumentsAreReported) {
  IdTree t;
  t.Data("handler", {kind::kVariable, kind::kSub}, basetype::kOrdinal, 16);
  for (const char* reg : {"PCLATU", "PCLATH", "PCL"}) t.Byte(reg);
  auto call = t.Id("handler", IdTree::Args(Ord(1)), false);
  call->SetStatementUse(true);
  cv::TASTCode code;
  call->Generate(code);
  EXPECT_EQ(Lines(), std::vector<std::string>{Err(175, {7, 3})});
  EXPECT_TRUE(Statements(code).empty());
}

// ---- pointer registers ------------------------------------------------------------------------------

struct PointerCase {
  const char* what;
  const char* suite;
  const char* name;  // the register's name (its first letters give the width)
  int32_t address;   // offset from the RAM start on the C back ends
  int32_t pre;
  int32_t post;
  uint8_t mode;
  Lines_t statements;
  const char* result;  // none: error 186
  uint8_t stepMode = 0;
  int32_t stepRegister = -1;
};

void PrintTo(const PointerCase& c, std::ostream* os) {
  *os << c.what;
}

class PointerRegisters : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerRegisters, UseTheCoresPointerForm) {
  const PointerCase& c = GetParam();
  IdTree t(c.suite);
  const int32_t start = std::string(c.suite).find("Corvane 1") == 0 || std::string(c.suite) == "Corvane 32"
                            ? cv::Options().RamStart()
                            : 0;
  TSym* reg = t.Data(c.name, {kind::kVariable}, basetype::kOrdinal, 16);
  reg->address = start + c.address;
  reg->systemFlag = 1;
  reg->registerPlaced = 1;
  reg->absolute = 1;
  for (const char* s : {"indf0", "postinc0", "postdec0", "preinc0", "reg1", "WREG10"}) t.Byte(s);
  auto id = t.Id(c.name);
  id->SetIncrement(c.pre, c.post);
  id->Resolve();
  id->SetAccessMode(c.mode);
  id->CheckTypes();
  cv::TASTCode code;
  id->PrepareCode(code);
  EXPECT_EQ(code.TempHighWater(), 0) << "a pointer register reserves nothing";
  id->Generate(code);
  EXPECT_EQ(Statements(code), c.statements) << c.what;
  if (c.result == nullptr) {
    EXPECT_EQ(id->ResultPlace, nullptr) << c.what;
    EXPECT_EQ(Lines(), std::vector<std::string>{Err(186, {7, 3})}) << c.what;
    return;
  }
  EXPECT_TRUE(Lines().empty()) << c.what << ": " << ::testing::PrintToString(Lines());
  EXPECT_EQ(Key(id->ResultPlace), c.result) << c.what;
  auto* place = dynamic_cast<cv::TASTPlaceID*>(id->ResultPlace);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->StepMode, c.stepMode) << c.what;
  if (c.stepRegister >= 0) {
    EXPECT_EQ(place->StepRegister, c.stepRegister) << c.what;
    EXPECT_EQ(place->NoStorage, 1) << c.what;
    EXPECT_EQ(place->StorageText, 0) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PointerRegisters,
    ::testing::Values(
        PointerCase{"PIC18 step up after", "Corvane 8", "fsr0", 4073, 0, 1, 1, {}, "postinc0:8"},
        PointerCase{"PIC18 step down before",
                    "Corvane 8",
                    "fsr0",
                    4073,
                    -1,
                    0,
                    1,
                    {"3 fsr0:16 fsr0:16 #1"},
                    "indf0:8"},
        PointerCase{
            "PIC18 marks on both sides step nothing", "Corvane 8", "fsr0", 4073, 1, 1, 1, {}, "indf0:8"},
        PointerCase{"PIC18 register without indf", "Corvane 8", "fsr1", 4065, 0, 0, 1, {}, nullptr},
        PointerCase{"PIC18 other address", "Corvane 8", "fsrx", 4000, 0, 0, 1, {}, nullptr},
        PointerCase{
            "32-bit core word step down before", "Corvane 32", "wp", 12, -1, 0, 1, {}, "*(--a1wptr):8"},
        PointerCase{"32-bit core double word", "Corvane 32", "dwp", 16, 0, 0, 1, {}, "*(a2dwptr):8"},
        PointerCase{"16-bit C byte step up after", "Corvane 16", "bp", 8, 0, 1, 1, {}, "*(a0bptr++):8", 3, 0},
        PointerCase{
            "16-bit C word step down before", "Corvane 16", "wp", 12, -1, 0, 1, {}, "*(--a1wptr):8", 2, 1},
        PointerCase{"allied 16-bit word read through w13",
                    "Gravine 24",
                    "wr",
                    26,
                    0,
                    1,
                    1,
                    {"0 text(   @ mov [w13++], w11)"},
                    "reg1:16"},
        PointerCase{"allied 16-bit byte read through w12",
                    "Gravine 24",
                    "br",
                    24,
                    0,
                    0,
                    1,
                    {"0 text(   @ clr w10)", "0 text(   @ mov.b [w12], w10)"},
                    "WREG10:8"},
        PointerCase{"allied 16-bit through w15", "Gravine 24", "wr", 30, 0, 0, 1, {}, nullptr}));

TEST(PointerRegisters, AnAllied16BitWriteStoresThroughTheTrailingLine) {
  IdTree t("Gravine 24");
  TSym* reg = t.Data("br", {kind::kVariable}, basetype::kOrdinal, 16);
  reg->address = 24;
  reg->systemFlag = 1;
  reg->registerPlaced = 1;
  t.Byte("reg0");
  auto id = t.Id("br");
  id->SetIncrement(0, -1);
  id->Resolve();
  id->SetAccessMode(0);
  cv::TASTCode code;
  id->Generate(code);
  EXPECT_TRUE(Statements(code).empty());
  ASSERT_NE(id->ResultPlace, nullptr);
  EXPECT_EQ(Key(id->ResultPlace), "reg0:8");
  EXPECT_EQ(id->ResultPlace->TrailingText, "   @ mov.b w10, [w12--]");
}

TEST(PointerRegisters, OnTheSixteenBitCoreARegisterMustBeAPlacedSystemRegister) {
  IdTree t("Corvane 16");
  TSym* reg = t.Data("wp", {kind::kVariable}, basetype::kOrdinal, 16);
  reg->absolute = 1;  // placed with ABSOLUTE, but no SYSTEM register
  auto id = t.Id("wp");
  id->SetIncrement(0, 1);
  id->Resolve();
  id->CheckTypes();
  EXPECT_EQ(Lines(), std::vector<std::string>{Err(186, {7, 3})});
}

}  // namespace
