// Identifier expressions: lookup order and overload binding, the constant-index folds, the cast
// and constant folds, the checks with their numbered diagnostics, use counting and the listing.
#include "compiler/ast/cASTExpID.h"

#include <gtest/gtest.h>

#include "IdTestKit.h"
#include "compiler/ast/cASTDecConstArray.h"
#include "compiler/ast/cASTDecOption.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/codegen/cASTCode.h"

namespace {

using cv::TASTExpConstOrdinal;
using cv::TASTExpConstString;
using cv::TASTExpID;
using cv::TKindSet;
using cv::TSym;
using decltest::Err;
using decltest::Lines;
using decltest::Ord;
using decltest::Real;
using idtest::IdTree;
namespace kind = cv::kind;
namespace basetype = cv::basetype;

// ---- constant indexes -------------------------------------------------------------------------------

struct IndexCase {
  const char* what;
  bool string;  // a string of length 10, else an array of `count` bytes
  int32_t count;
  uint8_t passing;  // 0 a module variable, else the parameter's passing mode
  int64_t index;
  bool folds;      // the index is folded away
  int32_t offset;  // the item's bit offset afterwards
  bool subrange;   // error 45 from the checks
};

void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << c.what;
}

class ConstantIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ConstantIndex, FoldsOnlyInRangeIndexes) {
  const IndexCase& c = GetParam();
  IdTree t;
  TSym* item = c.string ? t.String("s", 10) : t.ByteArray("a", c.count);
  if (c.passing != 0) {
    item->passingMode = c.passing;
    item->storageClass = cv::storage::kParameter;
  }
  auto id = t.Id(c.string ? "s" : "a", IdTree::Args(Ord(c.index)), true);
  id->Resolve();
  id->CheckTypes();
  EXPECT_EQ(id->ConstIndexed, c.folds && !c.string) << c.what;
  EXPECT_EQ(id->Arguments.IsEmpty(), c.folds) << c.what;
  EXPECT_EQ(id->GetBitOffset(), c.offset) << c.what;
  if (c.folds && c.string) {
    // a character at a folded index is a scalar of one character
    EXPECT_TRUE(id->TypeSet.Has(kind::kVariable)) << c.what;
    EXPECT_FALSE(id->Kept) << c.what;
    EXPECT_EQ(id->GetBitSize(), 8) << c.what;
  }
  const bool reported = !Lines().empty() && Lines().back() == Err(45, {7, 3});
  EXPECT_EQ(reported, c.subrange) << c.what << ": " << ::testing::PrintToString(Lines());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstantIndex,
    ::testing::Values(IndexCase{"last element", false, 4, 0, 3, true, 24, false},
                      IndexCase{"one past the end", false, 4, 0, 4, false, 32, true},
                      IndexCase{"index 0 of an empty array", false, 0, 0, 0, false, 0, false},
                      IndexCase{"negative index by value", false, 4, 0, -1, false, -8, true},
                      IndexCase{"open array by reference", false, 0, 2, 7, true, 56, false},
                      IndexCase{"character of a string", true, 0, 0, 2, true, 16, false},
                      IndexCase{"negative index into a ByRef string", true, 0, 2, -1, false, -8, true}));

// ---- lookup and binding -----------------------------------------------------------------------------

TEST(Identifier, AGlobalNameIsFoundBeforeALocalOfTheSameName) {
  IdTree t;
  auto global = std::make_unique<TSym>("speed");
  global->kinds = TKindSet{kind::kVariable};
  global->scope = cv::kScopeGlobal;
  TSym* g = t.root->AddSymbol(std::move(global));
  auto* sub = t.module->items.Append(std::make_unique<cv::TASTDecSub>(
      TKindSet{kind::kDefined}, cv::TPosition{4, 1}, cv::kScopePrivate, "Work", t.module.get()));
  TSym* local = t.Byte("speed");
  (void)local;
  auto id = t.Id("speed", {}, false, sub);
  EXPECT_EQ(id->Symbol, g);
  EXPECT_EQ(id->RootSymbol, g);
}

TEST(Identifier, OptionsOfValueKindsStayInvisible) {
  IdTree t;
  TSym* option = t.Data("clock", {kind::kOption}, basetype::kOrdinal, 8);
  TSym* fuse = t.Data("osc", {kind::kOption, kind::kFuse}, basetype::kOrdinal, 8);
  EXPECT_EQ(t.Id("clock")->Symbol, nullptr);
  EXPECT_EQ(t.Id("osc")->Symbol, fuse);
  (void)option;
}

TEST(Identifier, InsideAnOverloadedFunctionItsBareNameIsThatOverload) {
  IdTree t;
  auto* first = t.module->items.Append(std::make_unique<cv::TASTDecFunc>(
      TKindSet{kind::kDefined}, cv::TPosition{4, 1}, cv::kScopePrivate, "Twice", t.module.get()));
  auto* second = t.module->items.Append(std::make_unique<cv::TASTDecFunc>(
      TKindSet{kind::kDefined}, cv::TPosition{9, 1}, cv::kScopePrivate, "Twice", t.module.get()));
  ASSERT_NE(first->symbol, nullptr);
  ASSERT_NE(second->symbol, nullptr);
  TSym* head = t.module->FindSymbol("Twice");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(head->overloadMark, 0) << "the two functions form an overload set";
  auto inside = t.Id("Twice", {}, false, second);
  EXPECT_EQ(inside->Symbol, second->symbol);
  EXPECT_TRUE(inside->IsVariable) << "the function's result inside its body";
}

TEST(Identifier, ASelectedOverloadReplacesTheSymbolOfACallWithArguments) {
  IdTree t;
  // Put() and Put(b As Byte): the call with one argument takes the second.
  auto* first = t.module->items.Append(std::make_unique<cv::TASTDecSub>(
      TKindSet{kind::kDefined}, cv::TPosition{4, 1}, cv::kScopePrivate, "Put", t.module.get()));
  first->EndHeading();
  auto* second = t.module->items.Append(std::make_unique<cv::TASTDecSub>(
      TKindSet{kind::kDefined}, cv::TPosition{9, 1}, cv::kScopePrivate, "Put", t.module.get()));
  auto group = std::make_unique<cv::TASTDecFormalBlock>(second);
  TSym* b = group->AddFormal("b", {9, 10}, false)->symbol;
  b->kinds = TKindSet{kind::kVariable};
  b->baseType = basetype::kOrdinal;
  b->elementSize = 8;
  b->baseVariable = b;
  second->AddMember(std::move(group));
  second->EndHeading();
  auto call = t.Id("Put", IdTree::Args(Ord(1)), true);
  EXPECT_EQ(call->Symbol, second->symbol);
  EXPECT_TRUE(call->TypeSet.Has(kind::kSub));
}

// ---- folds -------------------------------------------------------------------------------------------

TEST(Identifier, ABuiltInTypeAppliedToAConstantFoldsToTheConvertedConstant) {
  IdTree t;
  auto cast = t.Id("UShort", IdTree::Args(Ord(300)), true);
  ASSERT_TRUE(cast->IsConstantCast());
  std::unique_ptr<cv::TASTExp> folded = cast->FoldConstantCast();
  auto* c = cv::AsOrdinalConstant(folded.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Value, 300);
  EXPECT_EQ(c->GetBitSize(), 16);
  // a variable argument is no constant cast
  t.Byte("x");
  EXPECT_FALSE(t.Id("UShort", IdTree::Args(t.Id("x")), true)->IsConstantCast());
}

TEST(Identifier, EnumerationValuesFoldThroughTypeNames) {
  IdTree t;
  TSym* red = t.Data("Red", {kind::kConstant}, basetype::kEnumeration, 8);
  TSym* green = t.Data("Green", {kind::kConstant}, basetype::kEnumeration, 8);
  red->ordinalValue = 0;
  green->ordinalValue = 2;
  struct Case {
    const char* type;
    const char* value;
    int64_t ordinal;   // for an ordinal answer
    uint8_t typeCode;  // of an ordinal answer
    const char* text;  // for a string answer
  };
  const Case cases[] = {
      {"byte", "Green", 2, basetype::kOrdinal, nullptr},
      {"boolean", "Green", 1, basetype::kBoolean, nullptr},
      {"boolean", "Red", 0, basetype::kBoolean, nullptr},
      {"char", "Green", 0, 0, "2"},
      {"string", "Green", 0, 0, "Green"},
  };
  for (const Case& c : cases) {
    auto cast = t.Id(c.type, IdTree::Args(t.Id(c.value)), true);
    ASSERT_TRUE(cast->IsNamedConstantCast()) << c.type << "(" << c.value << ")";
    std::unique_ptr<cv::TASTExp> folded = cast->FoldNamedConstantCast();
    if (c.text != nullptr) {
      auto* s = cv::AsStringConstant(folded.get());
      ASSERT_NE(s, nullptr) << c.type;
      EXPECT_EQ(s->Text, c.text) << c.type;
    } else {
      auto* o = cv::AsOrdinalConstant(folded.get());
      ASSERT_NE(o, nullptr) << c.type;
      EXPECT_EQ(o->Value, c.ordinal) << c.type << "(" << c.value << ")";
      EXPECT_EQ(o->TypeCode, c.typeCode) << c.type;
    }
  }
}

TEST(Identifier, AConstantArrayElementFoldsAndWithdrawsTheUse) {
  IdTree t;
  // CONST Table() As Byte = {10, 11, 12, 13}
  auto array = std::make_unique<cv::TASTDecConstArray>(t.module.get(), cv::TPosition{3, 7}, cv::kScopePrivate,
                                                       "Table");
  array->SetElementType("Byte", {3, 20});
  for (int64_t value : {10, 11, 12, 13}) array->AddElement(Ord(value));
  std::unique_ptr<cv::TASTNode> block = array->CreateVarBlock();
  TSym* table = array->symbol;
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->constArrayNode, array.get());
  auto hit = t.Id("Table", IdTree::Args(Ord(2)), true);
  const int32_t counted = table->useCount;
  auto element = hit->FoldConstArrayElement();
  ASSERT_NE(cv::AsOrdinalConstant(element.get()), nullptr);
  EXPECT_EQ(cv::AsOrdinalConstant(element.get())->Value, 12);
  EXPECT_EQ(table->useCount, counted - 1);
  auto miss = t.Id("Table", IdTree::Args(Ord(9)), true);
  const int32_t before = table->useCount;
  EXPECT_EQ(miss->FoldConstArrayElement(), nullptr);
  EXPECT_EQ(table->useCount, before + 1);
  // a run-time index is never folded
  t.Byte("i");
  EXPECT_EQ(t.Id("Table", IdTree::Args(t.Id("i")), true)->FoldConstArrayElement(), nullptr);
}

// ---- casts -------------------------------------------------------------------------------------------

TEST(Identifier, CastsWrapOrResizeTheirArgument) {
  IdTree t;
  t.Byte("b");
  t.Word("w");
  TSym* s = t.Data("sw", {kind::kVariable}, basetype::kOrdinal, 16);
  s->isSigned = 1;
  // unsigned widening of an identifier copies it into a temporary of the cast's size
  auto widen = t.Id("UShort", IdTree::Args(t.Id("b")), true);
  widen->Resolve();
  EXPECT_TRUE(widen->WidenCopy);
  // unsigned narrowing resizes the argument
  auto narrow = t.Id("byte", IdTree::Args(t.Id("w")), true);
  narrow->Resolve();
  EXPECT_FALSE(narrow->WidenCopy);
  EXPECT_EQ(narrow->Argument(0)->GetBitSize(), 8);
  // a signed cast of a smaller identifier sign-extends it (the toolsuite extends signs)
  auto extend = t.Id("Integer", IdTree::Args(t.Id("sw")), true);
  extend->Resolve();
  auto* wrapper = dynamic_cast<cv::TASTExpSignExtend*>(extend->Argument(0));
  ASSERT_NE(wrapper, nullptr);
  EXPECT_TRUE(wrapper->OwnTemporary);
  EXPECT_EQ(wrapper->GetBitSize(), 32);
  // an extension no wider than the cast (32 bits, or 64, which are 32) needs none: the wrapper
  // stays, for without it the cast would hand on the 16-bit place of its argument
  for (int32_t bits : {32, 64}) {
    EXPECT_FALSE(extend->NeedsSignExtension(bits)) << bits;
    EXPECT_EQ(dynamic_cast<cv::TASTExpSignExtend*>(extend->Argument(0)), wrapper) << bits;
  }
  // the wrapper is taken out again when a wider sign extension of the cast is asked for: that one
  // extends the argument itself
  TSym* sb = t.Data("sb", {kind::kVariable}, basetype::kOrdinal, 8);
  sb->isSigned = 1;
  auto shortOfByte = t.Id("Short", IdTree::Args(t.Id("sb")), true);
  shortOfByte->Resolve();
  ASSERT_NE(dynamic_cast<cv::TASTExpSignExtend*>(shortOfByte->Argument(0)), nullptr);
  EXPECT_TRUE(shortOfByte->NeedsSignExtension(32));
  EXPECT_EQ(dynamic_cast<cv::TASTExpSignExtend*>(shortOfByte->Argument(0)), nullptr);
  EXPECT_EQ(shortOfByte->Argument(0)->Name, "sb");
  // a real cast of an ordinal gets a conversion node (no routine declared)
  auto real = t.Id("Single", IdTree::Args(t.Id("w")), true);
  real->Resolve();
  EXPECT_NE(dynamic_cast<cv::TASTExpOrdToReal*>(real->Argument(0)), nullptr);
}

// ---- checks ------------------------------------------------------------------------------------------

struct CheckCase {
  const char* what;
  std::function<std::unique_ptr<TASTExpID>(IdTree&)> make;
  int number;         // -1: no diagnostic
  const char* extra;  // the name given with the diagnostic
  cv::TPosition at = {7, 3};
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.what;
}

class Checks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Checks, ReportTheNumberedDiagnostic) {
  const CheckCase& c = GetParam();
  IdTree t;
  t.Byte("x");
  t.ByteArray("a", 4);
  std::unique_ptr<TASTExpID> id = c.make(t);
  cv::ASTError().Clear();
  id->Resolve();
  id->CheckTypes();
  if (c.number < 0) {
    EXPECT_TRUE(Lines().empty()) << c.what << ": " << ::testing::PrintToString(Lines());
  } else {
    EXPECT_EQ(Lines(), std::vector<std::string>{Err(c.number, c.at, c.extra)}) << c.what;
  }
}

std::unique_ptr<TASTExpID> Undeclared(IdTree& t) {
  return t.Id("nothere");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Checks,
    ::testing::Values(
        CheckCase{"undeclared name", Undeclared, 6, "nothere"},
        CheckCase{"undeclared bare name",
                  [](IdTree& t) {
                    auto id = Undeclared(t);
                    id->SetNameOnly(true);
                    return id;
                  },
                  -1, ""},
        CheckCase{"empty parentheses after a scalar", [](IdTree& t) { return t.Id("x", {}, true); }, 100,
                  "x"},
        CheckCase{"index that is not ordinal",
                  [](IdTree& t) { return t.Id("a", IdTree::Args(Real(1.5)), true); }, 21, "a"},
        CheckCase{"two indexes",
                  [](IdTree& t) { return t.Id("a", IdTree::Args(t.Id("x"), t.Id("x")), true); }, 81, "a"},
        CheckCase{"index beyond the bounds", [](IdTree& t) { return t.Id("a", IdTree::Args(Ord(9)), true); },
                  45, ""},
        CheckCase{"procedure variable given an argument",
                  [](IdTree& t) {
                    t.Data("handler", {kind::kVariable, kind::kSub}, basetype::kOrdinal, 16);
                    auto id = t.Id("handler", IdTree::Args(Ord(1)), false);
                    id->Kept = false;
                    return id;
                  },
                  85, "handler"},
        CheckCase{"array followed by a member without an index",
                  [](IdTree& t) {
                    auto id = t.Id("a");
                    static cv::TASTExp member(nullptr);
                    id->FollowingMember = &member;
                    return id;
                  },
                  69, "a"},
        CheckCase{"type name without an argument", [](IdTree& t) { return t.Id("byte", {}, true); }, 31,
                  "byte"},
        CheckCase{"cast of a whole array",
                  [](IdTree& t) { return t.Id("byte", IdTree::Args(t.Id("a")), true); }, 76, ""},
        CheckCase{"cast with two arguments",
                  [](IdTree& t) { return t.Id("byte", IdTree::Args(t.Id("x"), t.Id("x")), true); }, 76, ""},
        CheckCase{"cast to a user type of another size",
                  [](IdTree& t) {
                    TSym* type = t.Data("TPair", {kind::kType}, basetype::kOrdinal, 16);
                    type->userDeclared = 1;
                    return t.Id("TPair", IdTree::Args(t.Id("x")), true);
                  },
                  77, ""},
        CheckCase{"cast of a module name",
                  [](IdTree& t) {
                    t.Data("Utils", {kind::kModule}, basetype::kNone, 0);
                    return t.Id("byte", IdTree::Args(t.Id("Utils")), true);
                  },
                  75, ""},
        CheckCase{"leading point outside WITH",
                  [](IdTree& t) {
                    auto id = t.Id("x");
                    id->WithMember = true;
                    return id;
                  },
                  168, ""},
        CheckCase{"pointer register not placed ABSOLUTE",
                  [](IdTree& t) {
                    auto id = t.Id("x");
                    id->SetIncrement(0, 1);
                    return id;
                  },
                  186, ""}));

TEST(Identifier, RecursionRules) {
  IdTree t;
  auto* sub = t.module->items.Append(std::make_unique<cv::TASTDecSub>(
      TKindSet{kind::kDefined}, cv::TPosition{4, 1}, cv::kScopePrivate, "Work", t.module.get()));
  auto self = t.Id("Work", {}, true, sub);
  self->CheckTypes();
  EXPECT_EQ(Lines(), std::vector<std::string>{Err(80, {7, 3})});
  cv::ASTError().Clear();
  // the bare name (an address taken, an event assigned) is no recursion
  auto bare = t.Id("Work", {}, false, sub);
  bare->SetNameOnly(true);
  bare->CheckTypes();
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());

  auto* fn = t.module->items.Append(std::make_unique<cv::TASTDecFunc>(
      TKindSet{kind::kDefined}, cv::TPosition{9, 1}, cv::kScopePrivate, "Text", t.module.get()));
  fn->symbol->baseType = basetype::kChar;
  fn->symbol->length = 10;
  auto again = t.Id("Text", IdTree::Args(Ord(1)), true, fn);
  again->CheckTypes();
  for (const std::string& line : Lines()) EXPECT_EQ(line.find("Recursion"), std::string::npos) << line;
}

TEST(Identifier, AFunctionFollowedByAMemberIsReportedAtTheMember) {
  IdTree t;
  t.module->items.Append(std::make_unique<cv::TASTDecFunc>(TKindSet{kind::kDefined}, cv::TPosition{9, 1},
                                                           cv::kScopePrivate, "Read", t.module.get()));
  auto id = t.Id("Read");
  cv::TASTExp member(nullptr);
  member.position = {7, 12};
  id->FollowingMember = &member;
  id->CheckTypes();
  EXPECT_EQ(Lines(), std::vector<std::string>{Err(74, {7, 12})});
}

// ---- use counting ------------------------------------------------------------------------------------

TEST(Identifier, CountUseCountsOncePerNode) {
  IdTree t;
  TSym* x = t.Byte("x");
  auto id = std::make_unique<TASTExpID>(t.module.get(), cv::TPosition{7, 3}, "x");
  id->SetSymbol(x);
  id->SetRootSymbol(x);
  id->CountUse(false);  // a fresh node withdraws nothing
  EXPECT_EQ(x->useCount, 0);
  id->CountUse(true);
  id->CountUse(true);
  id->CountUse(true);
  EXPECT_EQ(x->useCount, 1);
  EXPECT_EQ(id->UseDepth, 3);
}

TEST(Identifier, BindingAtModuleLevelCountsTheAliasRootToo) {
  IdTree t;
  TSym* root = t.Word("w");
  TSym* low = t.Byte("lo");
  low->aliasFlag = 1;
  low->baseVariable = root;
  auto id = t.Id("lo");
  EXPECT_EQ(id->RootSymbol, root);
  EXPECT_EQ(low->useCount, 1);
  EXPECT_GE(root->useCount, 1);
}

// ---- listing -----------------------------------------------------------------------------------------

TEST(Identifier, DumpListsTheSymbolAndTheIndexExpression) {
  IdTree t;
  t.ByteArray("a", 4);
  t.Byte("i");
  auto id = t.Id("a", IdTree::Args(t.Id("i")), true);
  id->Resolve();
  std::vector<std::string> lines;
  id->Dump(lines);
  ASSERT_GE(lines.size(), 18u);
  const std::vector<std::string> head = {"-------------------------------",
                                         "SYM ID         : a",
                                         "ROOT SYM ID    : a",
                                         "SCOPE          : Private",
                                         "'TYPE           : Array",
                                         "SUB TYPE       : Ordinal",
                                         "EXP TYPE       : Atomic",
                                         "SIGNED         : FALSE",
                                         "SIZE           : 32 (4)",
                                         "OFFSET",
                                         "  TOTAL        : 0",
                                         "  BYTE         : 0",
                                         "  BIT          : 0",
                                         "ARRAY DETAILS",
                                         "  ARRAY BOUNDS : 4",
                                         "  STRING BOUNDS: 0",
                                         "  ELEMENT SIZE : 8 (1)",
                                         "----------------",
                                         "EXPID EXPRESSION"};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(head.size())), head);
  EXPECT_EQ(lines[head.size() + 1], "SYM ID         : i");
  std::vector<std::string> none;
  TASTExpID unbound(t.module.get(), {1, 1}, "z");
  unbound.Dump(none);
  EXPECT_EQ(none, std::vector<std::string>{"SYM ID         : *** NIL ***"});
}

// ---- access analysis ---------------------------------------------------------------------------------

TEST(Identifier, AReadBeforeAnyWriteWarnsOnce) {
  IdTree t;
  TSym* x = t.Byte("x");
  auto read = t.Id("x");
  read->SetAccessMode(1);
  auto write = t.Id("x");
  write->SetAccessMode(0);
  cv::TASTCode code;
  read->AnalyseAccess(code);
  EXPECT_EQ(Lines(), std::vector<std::string>{decltest::Warn(1, {7, 3}, "x")});
  cv::ASTError().Clear();
  write->AnalyseAccess(code);
  EXPECT_EQ(x->currentAccess, write.get());
  read->AnalyseAccess(code);
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());

  // inside a called procedure's body a module variable may have been written by the caller
  t.Byte("z");
  auto other = t.Id("z");
  other->SetAccessMode(1);
  code.CalleeContext = 1;
  other->AnalyseAccess(code);
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
  code.CalleeContext = 0;
  other->AnalyseAccess(code);
  EXPECT_EQ(Lines(), std::vector<std::string>{decltest::Warn(1, {7, 3}, "z")});
}

}  // namespace

namespace {

// ---- same-variable test ------------------------------------------------------------------------------

TEST(Identifier, SameVariableMeansTheSameItem) {
  IdTree t;
  t.Byte("x");
  t.Byte("z");
  t.ByteArray("a", 4);
  t.Byte("i");
  auto resolved = [](std::unique_ptr<TASTExpID> id) {
    id->Resolve();
    return id;
  };
  EXPECT_TRUE(resolved(t.Id("x"))->IsSameVariable(resolved(t.Id("x")).get()));
  EXPECT_FALSE(resolved(t.Id("x"))->IsSameVariable(resolved(t.Id("z")).get()));
  // whole arrays, and elements at the same folded index, are the same item
  EXPECT_TRUE(resolved(t.Id("a"))->IsSameVariable(resolved(t.Id("a")).get()));
  auto two = resolved(t.Id("a", IdTree::Args(Ord(2)), true));
  EXPECT_TRUE(two->IsSameVariable(resolved(t.Id("a", IdTree::Args(Ord(2)), true)).get()));
  EXPECT_FALSE(two->IsSameVariable(resolved(t.Id("a", IdTree::Args(Ord(3)), true)).get()));
  EXPECT_FALSE(two->IsSameVariable(resolved(t.Id("a")).get()));
  // a run-time index may name any element
  auto indexed = resolved(t.Id("a", IdTree::Args(t.Id("i")), true));
  EXPECT_FALSE(indexed->IsSameVariable(resolved(t.Id("a", IdTree::Args(t.Id("i")), true)).get()));
}

}  // namespace

namespace {

// ---- option statements ---------------------------------------------------------------------------------

TEST(Identifier, AnOptionWrittenAsAModuleStatementBecomesAnOptionDeclaration) {
  IdTree t;
  auto owned = std::make_unique<cv::TASTModule>(t.root.get(), cv::TPosition{1, 1}, "/src/m.bas", "M");
  cv::TASTModule* module = owned.get();
  auto* defining = module->Declarations().Append(
      std::make_unique<cv::TASTDecDeclare>(module, cv::TPosition{2, 1}, cv::kScopePublic, "LCD_DATA"));
  ASSERT_NE(defining->symbol, nullptr);
  defining->symbol->optionNode = defining;
  auto statement = std::make_unique<TASTExpID>(module, cv::TPosition{9, 1}, "LCD_DATA");
  statement->AddArgument(Ord(4));
  statement->BindSymbol(false);
  ASSERT_EQ(statement->Symbol, defining->symbol);
  std::unique_ptr<cv::TASTNode> made = statement->AsOptionDeclaration();
  auto* option = dynamic_cast<cv::TASTDecDeclare*>(made.get());
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->position, (cv::TPosition{9, 1}));
  EXPECT_EQ(option->Parent(), module) << "made beside the option's own declaration";
  EXPECT_TRUE(statement->Arguments.IsEmpty()) << "the value moved to the declaration";

  // not at module level, or without an argument, it stays a statement
  auto* sub = module->Declarations().Append(std::make_unique<cv::TASTDecSub>(
      TKindSet{kind::kDefined}, cv::TPosition{4, 1}, cv::kScopePrivate, "Work", module));
  auto inside = std::make_unique<TASTExpID>(sub, cv::TPosition{5, 3}, "LCD_DATA");
  inside->AddArgument(Ord(4));
  inside->BindSymbol(false);
  EXPECT_EQ(inside->AsOptionDeclaration(), nullptr);
  auto bare = std::make_unique<TASTExpID>(module, cv::TPosition{10, 1}, "LCD_DATA");
  bare->BindSymbol(false);
  EXPECT_EQ(bare->AsOptionDeclaration(), nullptr);
}

}  // namespace
