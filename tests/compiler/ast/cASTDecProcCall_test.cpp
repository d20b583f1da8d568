// What a call asks of the procedure: the overload choice, the argument checks with their error
// numbers and positions, argument binding (conversions and rounding), string fitting, and the
// inline copy of a generated body with labels of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "ProcTestKit.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTOpcodes.h"

namespace {

using cv::TASTDecProc;
using cv::TASTDecSub;
using cv::TASTExp;
using decltest::Err;
using decltest::Lines;
using decltest::Ord;
using decltest::Real;
using decltest::Str;
using proctest::ProcTree;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An identifier argument that reads a variable, as the identifier expression leaves it after
// binding.
std::unique_ptr<TASTExp> Var(cv::TSym* symbol, cv::TPosition at = {50, 12}) {
  auto e = std::make_unique<TASTExp>(nullptr);
  e->position = at;
  e->Name = symbol->name;
  e->Symbol = symbol;
  e->RootSymbol = symbol;
  e->SetTypeFlags(cv::TKindSet{cv::kind::kVariable});
  e->TypeCode = symbol->baseType;
  e->ElementBits = symbol->elementSize;
  e->SetBitSize(symbol->elementSize);
  e->Signed = symbol->isSigned != 0;
  e->IsVariable = true;
  return e;
}

// A call with its argument list.
struct TCall {
  TCall() : call(nullptr), arguments(nullptr) { call.position = {50, 5}; }
  TCall& Add(std::unique_ptr<TASTExp> argument) {
    arguments.Append(std::move(argument));
    return *this;
  }
  TASTExp* Argument(int index) const {
    cv::TASTLink* item = arguments.First();
    for (int i = 0; i < index && item != nullptr; ++i) item = item->Next();
    return dynamic_cast<TASTExp*>(item);
  }
  TASTExp call;
  cv::TASTList arguments;
};

TEST(ProcedureCalls, TheCheapestOverloadIsChosenAndATieIsAmbiguous) {
  ProcTree tree;
  TASTDecSub* byByte = tree.Proc("Put", cv::kScopePrivate, 10);
  tree.Param(byByte, "b", "Byte");
  TASTDecSub* byWord = tree.Proc("Put", cv::kScopePrivate, 20);
  tree.Param(byWord, "w", "UShort");
  TASTDecSub* byWordAndMore = tree.Proc("Put", cv::kScopePrivate, 30);
  tree.Param(byWordAndMore, "w", "UShort");
  tree.Param(byWordAndMore, "more", "Byte", cv::kByValue, Ord(0));
  tree.Dim({"b8", "w16"}, {"Byte"});
  tree.Dim({"x16"}, {"UShort"});
  tree.Passes();
  {
    TCall c;
    c.Add(Var(tree.Find("b8")));
    EXPECT_EQ(byByte->SelectOverload(c.call, c.arguments), byByte->symbol);
  }
  {
    // UShort fits both word overloads at cost 0 (the second by its default): ambiguous.
    TCall c;
    c.Add(Var(tree.Find("x16")));
    EXPECT_EQ(byByte->SelectOverload(c.call, c.arguments), byWord->symbol);
    EXPECT_THAT(Lines(), ElementsAre(Err(151, {50, 5}, "Put")));
  }
  cv::ASTError().Clear();
  {
    // More arguments than any overload has formals: the set head's own symbol, no error.
    TCall c;
    c.Add(Var(tree.Find("b8"))).Add(Var(tree.Find("b8"))).Add(Var(tree.Find("b8")));
    EXPECT_EQ(byByte->SelectOverload(c.call, c.arguments), byByte->symbol);
    EXPECT_THAT(Lines(), IsEmpty());
  }
  // A procedure that is not the set's head answers its own symbol.
  TCall c;
  c.Add(Var(tree.Find("b8")));
  EXPECT_EQ(byWord->SelectOverload(c.call, c.arguments), byWord->symbol);
}

TEST(ProcedureCalls, ArgumentErrorsAtTheirPositions) {
  ProcTree tree;
  TASTDecSub* sub = tree.Proc("Set", cv::kScopePrivate, 10);
  tree.Param(sub, "target", "Byte", cv::kByRef);
  tree.Param(sub, "value", "Byte");
  tree.Dim({"b"}, {"Byte"});
  tree.Dim({"w"}, {"UShort"});
  tree.Dim({"flag"}, {"Boolean"});
  tree.Passes();
  struct TCase {
    const char* what;
    std::function<void(TCall&)> build;
    std::vector<std::string> errors;
  } cases[] = {
      {"fits",
       [&](TCall& c) {
         c.Add(Var(tree.Find("b"))).Add(Ord(3, {50, 20}));
       },
       {}},
      {"missing", [&](TCall& c) { c.Add(Var(tree.Find("b"))); }, {Err(86, {50, 5})}},
      {"extra",
       [&](TCall& c) {
         c.Add(Var(tree.Find("b"))).Add(Ord(1, {50, 20})).Add(Ord(2, {50, 30}));
       },
       {Err(85, {50, 30})}},
      {"literal by reference",
       [&](TCall& c) {
         c.Add(Ord(7, {50, 12})).Add(Ord(1, {50, 20}));
       },
       {Err(82, {50, 12})}},
      {"word by byte reference",
       [&](TCall& c) {
         c.Add(Var(tree.Find("w"))).Add(Ord(1, {50, 20}));
       },
       {Err(83, {50, 12})}},
      {"Boolean to Byte",
       [&](TCall& c) {
         c.Add(Var(tree.Find("b"))).Add(Var(tree.Find("flag"), {50, 20}));
       },
       {Err(2, {50, 20})}},
      {"out of range",
       [&](TCall& c) {
         c.Add(Var(tree.Find("b"))).Add(Ord(300, {50, 20}));
       },
       {Err(45, {50, 20})}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    cv::ASTError().Clear();
    TCall call;
    c.build(call);
    sub->CheckArguments(call.call, call.arguments);
    EXPECT_EQ(Lines(), c.errors);
  }
}

TEST(ProcedureCalls, AliasFormalsOnOverlappingRegistersAreReportedAtTheLaterFormal) {
  ProcTree tree;
  tree.Dim({"PRODL"}, {"Byte"});
  tree.Dim({"PROD32"}, {"UInteger"});
  cv::TSym* low = tree.Find("PRODL");
  cv::TSym* wide = tree.Find("PROD32");
  low->systemFlag = wide->systemFlag = 1;
  low->SetRegisterAddress(0x20);
  wide->SetRegisterAddress(0x20);
  TASTDecSub* sub = tree.Proc("Load", cv::kScopePrivate, 10);
  cv::TASTDecFormalID* whole = tree.Param(sub, "all", "UInteger", cv::kByValue, nullptr, 10);
  cv::TASTDecFormalID* part = tree.Param(sub, "part", "Byte", cv::kByValue, nullptr, 11);
  tree.Passes();
  cv::ASTError().Clear();
  // The formals stand on the registers (ABSOLUTE): aliases with the register as their root.
  for (auto [formal, reg] : {std::pair{whole, wide}, std::pair{part, low}}) {
    formal->symbol->aliasFlag = 1;
    formal->symbol->baseVariable = reg;
  }
  TCall c;
  c.Add(Ord(1, {50, 12})).Add(Ord(2, {50, 20}));
  sub->CheckArguments(c.call, c.arguments);
  EXPECT_THAT(Lines(), ElementsAre(Err(62, part->position, "part")));
  // Apart, nothing is reported.
  cv::ASTError().Clear();
  low->address = 0x24;
  sub->CheckArguments(c.call, c.arguments);
  EXPECT_THAT(Lines(), IsEmpty());
}

TEST(ProcedureCalls, BindingConvertsAndRoundsRealsHalfToEven) {
  ProcTree tree;
  TASTDecSub* sub = tree.Proc("Mix", cv::kScopePrivate, 10);
  tree.Param(sub, "count", "Byte");
  tree.Param(sub, "again", "Byte");
  tree.Param(sub, "gain", "Single");
  tree.Param(sub, "level", "Single");
  tree.Param(sub, "wide", "Short");
  tree.Dim({"b"}, {"Byte"});
  tree.Dim({"s"}, {"SByte"});
  tree.Passes();
  TCall c;
  c.Add(Real(2.5, {50, 10}))
      .Add(Real(3.5, {50, 15}))
      .Add(Var(tree.Find("b"), {50, 20}))
      .Add(Ord(4, {50, 25}))
      .Add(Ord(-2, {50, 30}));
  sub->BindArguments(c.call, c.arguments);
  const auto* two = cv::AsOrdinalConstant(c.Argument(0));
  const auto* four = cv::AsOrdinalConstant(c.Argument(1));
  ASSERT_NE(two, nullptr);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(two->Value, 2);
  EXPECT_EQ(four->Value, 4);
  EXPECT_EQ(two->GetBitSize(), 8);
  // A Byte variable to a Real formal is converted; an ordinal constant becomes a real constant.
  EXPECT_NE(dynamic_cast<cv::TASTExpOrdToReal*>(c.Argument(2)), nullptr);
  const auto* real = cv::AsRealConstant(c.Argument(3));
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->Value, 4.0L);
  // A narrower signed constant is resized to the signed formal.
  EXPECT_EQ(c.Argument(4)->GetBitSize(), 16);
  EXPECT_EQ(c.arguments.Last(), c.Argument(4));
  // The list still holds five arguments in order.
  int count = 0;
  for (cv::TASTLink* item = c.arguments.First(); item != nullptr; item = item->Next()) ++count;
  EXPECT_EQ(count, 5);
}

TEST(ProcedureCalls, RoundHalfEvenKeepsHalvesOnTheEvenNeighbour) {
  struct TCase {
    long double value;
    int64_t rounded;
  } cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {2.4L, 2}, {2.6L, 3}, {0.5L, 0}, {7.0L, 7}};
  for (const TCase& c : cases)
    EXPECT_EQ(cv::RoundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
}

TEST(ProcedureCalls, AByValueStringFormalGrowsToTheStringPassedAndTheAreaFollows) {
  ProcTree tree;
  auto* f = tree.Proc<cv::TASTDecFunc>("Echo", cv::kScopePrivate, 10);
  auto group = std::make_unique<cv::TASTDecFormalBlock>(f);
  cv::TASTDecFormalID* text = group->AddFormal("text", {10, 20}, false);
  group->AddTypeName("String", {10, 25});
  f->AddMember(std::unique_ptr<cv::TASTNode>(group.release()));
  f->SetResultType("String", nullptr, {10, 50});
  f->SetResultSizeOf("text", {10, 60});
  tree.Passes();
  const int32_t before = f->symbol->parameterArea;
  const int32_t length = text->symbol->length;
  TCall c;
  auto argument = Str(std::string(static_cast<size_t>(length) + 10, 'x'), {50, 12});
  c.Add(std::move(argument));
  bool changed = false;
  f->FitStringArguments(c.call, c.arguments, changed);
  EXPECT_TRUE(changed);
  EXPECT_GE(text->symbol->length, length + 11);
  EXPECT_EQ(f->symbol->parameterArea - before, (text->symbol->length - length) * 8);
  // The SIZEOF result follows the formal.
  EXPECT_GE(f->symbol->length, text->symbol->length);
  // A second fit changes nothing.
  changed = false;
  f->FitStringArguments(c.call, c.arguments, changed);
  EXPECT_FALSE(changed);
}

// A body statement that writes a loop: a label and a jump back to it.
class TLoopBody : public cv::TASTStatement {
 public:
  explicit TLoopBody(cv::TASTNode* parent) : cv::TASTStatement(parent, 0, {11, 3}) {}
  void Generate(cv::TCodeList& code) override {
    cv::TASTPlace* again = code.NewLabel("LOOP", true);
    code.AddLabel(again);
    code.AddStatement(cv::opGoto, again);
  }
};

TEST(ProcedureCalls, EachInlineCopyGetsLabelsOfItsOwn) {
  ProcTree tree;
  TASTDecSub* spin = tree.Proc("Spin", cv::kScopePrivate, 10);
  spin->SetInline(true);
  spin->EndHeading();
  spin->AddMember(std::make_unique<TLoopBody>(spin));
  tree.Passes();
  ProcTree::Use(spin);
  ASSERT_TRUE(spin->IsInline());
  cv::TASTCode code;
  spin->PrepareCode(code);
  spin->Generate(code);
  cv::TASTCodeStatement* afterBody = code.LastStatement;
  spin->CopyInlineCode(code);
  cv::TASTCodeStatement* afterFirst = code.LastStatement;
  spin->CopyInlineCode(code);
  // Each copy: the loop label, the jump back to it, the end label (the return is dropped).
  auto copyOf = [](cv::TASTCodeStatement* from, cv::TASTCodeStatement* to) {
    std::vector<cv::TASTCodeStatement*> statements;
    for (cv::TASTCodeStatement* s = from->next; s != nullptr; s = s->next) {
      statements.push_back(s);
      if (s == to) break;
    }
    return statements;
  };
  const auto first = copyOf(afterBody, afterFirst);
  const auto second = copyOf(afterFirst, code.LastStatement);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_GE(first.size(), 2u);
  std::set<std::string> defined;
  for (const auto* copy : {&first, &second}) {
    cv::TASTPlaceLabel* loop = nullptr;
    for (cv::TASTCodeStatement* s : *copy) {
      EXPECT_NE(s->opcode, cv::opProcEnd);
      auto* label = dynamic_cast<cv::TASTPlaceLabel*>(s->firstPlace);
      if (s->opcode == cv::opLabel && label != nullptr) {
        EXPECT_TRUE(defined.insert(label->Name).second) << label->Name << " defined twice";
        if (label->Name.rfind("LOOP", 0) == 0) loop = label;
      }
      if (s->opcode == cv::opGoto) {
        EXPECT_EQ(s->firstPlace, loop) << "the jump leaves its copy";
      }
    }
    EXPECT_NE(loop, nullptr);
  }
}

}  // namespace
