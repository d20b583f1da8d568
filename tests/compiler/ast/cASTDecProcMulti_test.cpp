// Compound subs: the declaration over an existing name, member resolution with its errors, the
// member checks, visibility of private members of a public compound, and the member cursor a
// compound call is expanded with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProcTestKit.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"

namespace {

using cv::TASTDecProcMulti;
using cv::TASTDecSub;
using decltest::Err;
using decltest::Lines;
using proctest::ProcTree;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TASTDecProcMulti* Compound(ProcTree& tree, const std::string& name, const std::vector<std::string>& members,
                           uint8_t visibility = cv::kScopePrivate, int line = 30) {
  auto made =
      std::make_unique<TASTDecProcMulti>(tree.module.get(), cv::TPosition{line, 14}, visibility, name);
  int column = 20;
  for (const std::string& m : members) {
    made->AddMemberName(m, {line, column});
    column += 10;
  }
  return tree.module->items.Append(std::move(made));
}

TEST(CompoundSubs, MembersThatTakeOneParameterAreAcceptedAndTheOthersReported) {
  struct TCase {
    const char* what;
    std::vector<std::string> members;
    std::vector<std::string> errors;
  } cases[] = {
      {"two one-parameter subs", {"PutStr", "PutByte"}, {}},
      {"two parameters", {"PutStr", "PutPair"}, {Err(155, {30, 30})}},
      {"a function", {"Twice", "PutByte"}, {Err(152, {30, 20})}},
      {"another compound", {"PutByte", "Both"}, {Err(153, {30, 30})}},
      {"unknown name", {"PutByte", "Nowhere"}, {Err(11, {30, 30})}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ProcTree tree;
    tree.Param(tree.Proc("PutStr", cv::kScopePrivate, 10), "s", "String");
    tree.Param(tree.Proc("PutByte", cv::kScopePrivate, 12), "b", "Byte");
    TASTDecSub* pair = tree.Proc("PutPair", cv::kScopePrivate, 14);
    tree.Param(pair, "a", "Byte");
    tree.Param(pair, "b", "Byte");
    auto* twice = tree.Proc<cv::TASTDecFunc>("Twice", cv::kScopePrivate, 16);
    tree.Param(twice, "n", "Byte");
    twice->SetResultType("Byte", nullptr, {16, 40});
    Compound(tree, "Both", {"PutStr", "PutByte"}, cv::kScopePrivate, 20);
    cv::ASTError().Clear();
    Compound(tree, "Out", c.members);
    tree.Passes();
    EXPECT_EQ(Lines(), c.errors);
  }
}

TEST(CompoundSubs, DeclaringOverAnExistingNameIsARedeclarationUnlessItCompletesAForwardCompound) {
  ProcTree tree;
  tree.Dim({"Out"}, {"Byte"});
  TASTDecProcMulti* clash = Compound(tree, "Out", {});
  EXPECT_THAT(Lines(), ElementsAre(Err(10, {30, 14}, "Out")));
  EXPECT_EQ(clash->symbol, nullptr);
  // A compound prototype that is not defined yet is taken over.
  cv::ASTError().Clear();
  auto forward = std::make_unique<cv::TSym>("Send");
  forward->kinds = cv::TKindSet{cv::kind::kSub, cv::kind::kCompound, cv::kind::kPrototype};
  cv::TSym* proto = tree.module->AddSymbol(std::move(forward));
  TASTDecProcMulti* send = Compound(tree, "Send", {});
  EXPECT_EQ(send->symbol, proto);
  EXPECT_TRUE(proto->Holds(cv::kind::kDefined));
  EXPECT_THAT(Lines(), IsEmpty());
}

TEST(CompoundSubs, AnUnsatisfiedForwardCompoundIsReported) {
  ProcTree tree;
  TASTDecProcMulti* compound = Compound(tree, "Later", {});
  compound->symbol->kinds = cv::TKindSet{cv::kind::kSub, cv::kind::kCompound, cv::kind::kPrototype};
  tree.Passes();
  EXPECT_THAT(Lines(), ElementsAre(Err(165, {30, 14})));
}

TEST(CompoundSubs, PrivateMembersOfAPublicCompoundBecomeVisibleWithTheirOverloads) {
  ProcTree tree;
  TASTDecSub* put = tree.Proc("Put", cv::kScopePrivate, 10);
  tree.Param(put, "b", "Byte");
  TASTDecSub* putWord = tree.Proc("Put", cv::kScopePrivate, 12);
  tree.Param(putWord, "w", "UShort");
  TASTDecSub* open = tree.Proc("Open", cv::kScopePublic, 14);
  Compound(tree, "Out", {"Open", "Put"}, cv::kScopePublic);
  tree.Passes();
  EXPECT_EQ(put->symbol->scope, 2);
  EXPECT_EQ(putWord->symbol->scope, 2);
  EXPECT_EQ(open->symbol->scope, cv::kScopePublic);
}

TEST(CompoundSubs, TheCursorStaysOnTheParameterisedMemberForEveryArgumentAndFinishesWithTheRest) {
  ProcTree tree;
  TASTDecSub* open = tree.Proc("Open", cv::kScopePrivate, 10);
  TASTDecSub* put = tree.Proc("Put", cv::kScopePrivate, 12);
  tree.Param(put, "b", "Byte");
  TASTDecSub* close = tree.Proc("Close", cv::kScopePrivate, 14);
  TASTDecProcMulti* out = Compound(tree, "Out", {"Open", "Put", "Close"});
  tree.Passes();
  ASSERT_THAT(Lines(), IsEmpty());
  EXPECT_EQ(out->ParameterisedCount(), 1);
  EXPECT_EQ(out->ParameterisedMember(), put->symbol);
  std::vector<cv::TSym*> members;
  out->GetMembers(members);
  EXPECT_THAT(members, ElementsAre(open->symbol, put->symbol, close->symbol));
  // "Out(a, b)": Open, then Put for each argument, then Close when finishing.
  out->Rewind();
  EXPECT_FALSE(out->CurrentTakesArgument());
  EXPECT_EQ(out->CurrentMember(), open->symbol);
  EXPECT_TRUE(out->CurrentTakesArgument());
  EXPECT_EQ(out->CurrentMember(), put->symbol);
  EXPECT_EQ(out->CurrentMember(), put->symbol);
  EXPECT_EQ(out->NextMember(), close->symbol);
  EXPECT_EQ(out->CurrentMember(), nullptr);
  EXPECT_EQ(out->NextMember(), nullptr);
  // Rewound, the sequence starts again.
  out->Rewind();
  EXPECT_EQ(out->CurrentMember(), open->symbol);
}

TEST(CompoundSubs, TheCursorOfACompoundWithoutMembersHandsOutNothing) {
  ProcTree tree;
  TASTDecProcMulti* empty = Compound(tree, "None", {});
  tree.Passes();
  empty->Rewind();
  EXPECT_EQ(empty->CurrentMember(), nullptr);
  EXPECT_EQ(empty->NextMember(), nullptr);
  EXPECT_FALSE(empty->CurrentTakesArgument());
  EXPECT_EQ(empty->ParameterisedCount(), 0);
}

TEST(CompoundSubs, ACompoundCallExpandsIntoOneMemberCallPerArgumentThenTheClosingMembers) {
  ProcTree tree;
  TASTDecSub* open = tree.Proc("Open", cv::kScopePrivate, 10);
  TASTDecSub* put = tree.Proc("Put", cv::kScopePrivate, 12);
  tree.Param(put, "b", "Byte");
  TASTDecSub* close = tree.Proc("Close", cv::kScopePrivate, 14);
  TASTDecProcMulti* out = Compound(tree, "Out", {"Open", "Put", "Close"});
  tree.Passes();
  cv::TASTExpID call(tree.module.get(), {50, 5}, "Out");
  call.Symbol = out->symbol;
  call.Arguments.Append(decltest::Ord(1, {50, 10}));
  call.Arguments.Append(decltest::Ord(2, {50, 13}));
  ASSERT_TRUE(call.IsCompoundCall());
  call.StartCompoundCalls();
  std::vector<std::string> calls;
  while (std::unique_ptr<cv::TASTExp> next = call.NextCompoundCall()) {
    auto* member = dynamic_cast<cv::TASTExpID*>(next.get());
    ASSERT_NE(member, nullptr);
    std::string text = member->Symbol->name + "(";
    if (const auto* k = cv::AsOrdinalConstant(member->Argument(0))) text += std::to_string(k->Value);
    calls.push_back(text + ")");
    ASSERT_LT(calls.size(), 10u) << "the expansion does not end";
  }
  EXPECT_THAT(calls, ElementsAre("Open()", "Put(1)", "Put(2)", "Close()"));
  (void)open;
  (void)close;
}

}  // namespace
