// Procedure declarations through the semantic passes: overload sets and their errors, formal
// checks, defaults, the recursion guard, the run-time routine flags, external names, events and
// handlers, and function results.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProcTestKit.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTExpConst.h"

namespace {

using cv::TASTDecFunc;
using cv::TASTDecProc;
using cv::TASTDecSub;
using decltest::Err;
using decltest::Lines;
using decltest::Ord;
using decltest::Real;
using decltest::Str;
using proctest::ProcTree;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The numbers of the error lines, in list order.
std::vector<int> ErrorNumbers(const std::vector<int>& wanted) {
  std::vector<int> numbers;
  for (const std::string& line : Lines())
    for (int n : wanted)
      if (line.find("ERROR") != std::string::npos &&
          line.find(cv::SemanticErrorText(n, "")) != std::string::npos) {
        numbers.push_back(n);
        break;
      }
  return numbers;
}

TEST(ProcedureOverloads, IdenticalParametersAtTheSecondAndAScopeThatDiffersFromTheHead) {
  ProcTree tree;
  TASTDecSub* first = tree.Proc("Put", cv::kScopePublic, 10);
  tree.Param(first, "b", "Byte");
  TASTDecSub* same = tree.Proc("Put", cv::kScopePublic, 20);
  tree.Param(same, "v", "Byte");
  TASTDecSub* other = tree.Proc("Put", cv::kScopePrivate, 30);
  tree.Param(other, "w", "UShort");
  tree.Passes();
  EXPECT_TRUE(first->InOverloadSet());
  EXPECT_NE(same->symbol, first->symbol);
  EXPECT_EQ(same->symbol->overloadHead, first->symbol);
  EXPECT_THAT(Lines(), ElementsAre(Err(148, {20, 5}), Err(149, {30, 5})));
}

TEST(ProcedureOverloads, ParameterShapesThatTellOverloadsApart) {
  struct TCase {
    const char* a;
    uint8_t modeA;
    const char* b;
    uint8_t modeB;
    bool identical;
  } cases[] = {
      {"Byte", cv::kByValue, "Byte", cv::kByValue, true},
      {"Byte", cv::kByValue, "SByte", cv::kByValue, false},
      {"Byte", cv::kByValue, "Byte", cv::kByRef, false},
      {"Byte", cv::kByValue, "Char", cv::kByValue, false},
      {"UShort", cv::kByValue, "Short", cv::kByValue, false},
      {"Single", cv::kByValue, "Single", cv::kByValue, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    ProcTree tree;
    tree.Param(tree.Proc("F", cv::kScopePrivate, 10), "x", c.a, c.modeA);
    tree.Param(tree.Proc("F", cv::kScopePrivate, 20), "y", c.b, c.modeB);
    tree.Passes();
    EXPECT_EQ(ErrorNumbers({148}).size(), c.identical ? 1u : 0u);
  }
}

TEST(ProcedureOverloads, OneOverloadsDeclarationAsksAllMembersForItAtTheFirstWithout) {
  ProcTree tree;
  TASTDecSub* plain = tree.Proc("Show", cv::kScopePrivate, 10);
  tree.Param(plain, "b", "Byte");
  TASTDecSub* marked = tree.Proc("Show", cv::kScopePrivate, 20);
  marked->SetOverloads(true);
  tree.Param(marked, "w", "UShort");
  tree.Passes();
  EXPECT_THAT(Lines(), ElementsAre(Err(171, {10, 5})));
}

TEST(ProcedureFormals, ADefaultMustBeFollowedByDefaults) {
  ProcTree tree;
  TASTDecSub* sub = tree.Proc("Beep", cv::kScopePrivate, 10);
  tree.Param(sub, "tone", "Byte", cv::kByValue, Ord(3, {10, 40}));
  cv::TASTDecFormalID* after = tree.Param(sub, "length", "UShort");
  tree.Passes();
  EXPECT_EQ(sub->RequiredCount(), 1);
  EXPECT_THAT(Lines(), ElementsAre(Err(57, after->position, "length")));
}

TEST(ProcedureFormals, FormalChecksReportAtTheFormalWithItsName) {
  struct TCase {
    const char* type;
    uint8_t mode;
    std::unique_ptr<cv::TASTExp> (*value)();
    bool array;
    int error;  // 0: none
  } cases[] = {
      {"Byte", cv::kByValue, nullptr, true, 54},
      {"Byte", cv::kByRef, [] { return Ord(1); }, false, 58},
      {"Boolean", cv::kByValue, [] { return Real(1.5); }, false, 3},
      {"Byte", cv::kByValue, [] { return Ord(300); }, false, 45},
      {"SByte", cv::kByValue, [] { return Ord(-5); }, false, 0},
      {"Byte", cv::kByValue, [] { return Ord(200); }, false, 0},
      {"Single", cv::kByValue, [] { return Ord(2); }, false, 0},
      {"Byte", cv::kByValue, [] { return Real(2.5); }, false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " error " + std::to_string(c.error));
    ProcTree tree;
    TASTDecSub* sub = tree.Proc("P", cv::kScopePrivate, 10);
    auto group = std::make_unique<cv::TASTDecFormalBlock>(sub);
    cv::TASTDecFormalID* formal = group->AddFormal("x", {10, 20}, c.array);
    group->SetPassingMode(c.mode);
    group->AddTypeName(c.type, {10, 30});
    if (c.value) group->SetDefaultValue(c.value());
    sub->AddMember(std::unique_ptr<cv::TASTNode>(group.release()));
    tree.Passes();
    if (c.error == 0)
      EXPECT_THAT(Lines(), IsEmpty());
    else
      EXPECT_THAT(ErrorNumbers({c.error}), ElementsAre(c.error)) << ::testing::PrintToString(Lines());
    (void)formal;
  }
}

TEST(ProcedureFormals, ARealFormalTakesAnOrdinalDefaultAsARealConstant) {
  ProcTree tree;
  TASTDecSub* sub = tree.Proc("Scale");
  cv::TASTDecFormalID* factor = tree.Param(sub, "factor", "Single", cv::kByValue, Ord(2));
  cv::TASTDecFormalID* offset = tree.Param(sub, "offset", "Short", cv::kByValue, Ord(-3));
  tree.Passes();
  const auto* real = cv::AsRealConstant(factor->defaultValue);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->Value, 2.0L);
  EXPECT_EQ(factor->symbol->realValue, 2.0L);
  EXPECT_EQ(factor->symbol->ordinalValue, 0);
  // A signed formal widens a narrower constant default to its own size.
  const auto* narrow = cv::AsOrdinalConstant(offset->defaultValue);
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(narrow->GetBitSize(), 16);
  EXPECT_TRUE(narrow->Signed);
  EXPECT_EQ(offset->symbol->ordinalValue, -3);
}

TEST(ProcedureFormals, FormalsAreWalkedAcrossGroupsInOrderAndTheParameterAreaSumsTheirSlots) {
  ProcTree tree("Corvane 16");
  TASTDecSub* sub = tree.Proc("Mix");
  tree.Param(sub, "a", "Byte");
  tree.Param(sub, "b", "UInteger", cv::kByRef);
  tree.Param(sub, "c", "Bit");
  tree.Passes();
  std::vector<std::string> names;
  for (cv::TASTDecFormalID* f = sub->FirstFormal(); f != nullptr; f = sub->NextFormal(f))
    names.push_back(f->name);
  EXPECT_THAT(names, ElementsAre("a", "b", "c"));
  EXPECT_EQ(sub->ParameterCount(), 3);
  // 8, a 16-bit data pointer and 1, each slot taken up to the 16-bit unit as the parameters are
  // placed: the locals start after the last one (a sum rounded once, 32, ended inside "c").
  EXPECT_EQ(sub->symbol->parameterArea, 48);
}

// A body item that counts a use of a procedure when it is counted itself: a call of it.
class TCallOf : public cv::TASTStatement {
 public:
  TCallOf(cv::TASTNode* parent, TASTDecProc* callee)
      : cv::TASTStatement(parent, 0, {11, 3}), callee_(callee) {}
  void CountUse(bool increment) override { callee_->CountUse(increment); }

 private:
  TASTDecProc* callee_;
};

TEST(ProcedureUse, ARecursiveCallIsACircularReferenceAndCountingEnds) {
  ProcTree tree;
  TASTDecSub* a = tree.Proc("Again", cv::kScopePrivate, 10);
  TASTDecSub* b = tree.Proc("Back", cv::kScopePrivate, 20);
  a->EndHeading();
  b->EndHeading();
  a->AddMember(std::make_unique<TCallOf>(a, b));
  b->AddMember(std::make_unique<TCallOf>(b, a));
  tree.Passes();
  a->CountUse(true);
  EXPECT_THAT(Lines(), ElementsAre(Err(166, {10, 5}, "Again")));
  EXPECT_EQ(a->symbol->useCount, 1);
  EXPECT_EQ(b->symbol->useCount, 1);
  EXPECT_TRUE(b->IsUsed());
}

TEST(ProcedureUse, AUsedProcedureFlagsEveryRunTimeRoutineItsNameBegins) {
  ProcTree tree;
  TASTDecFunc* divide = tree.Proc<TASTDecFunc>("__uidiv");
  divide->SetResultType("UShort", nullptr, {10, 30});
  TASTDecSub* unused = tree.Proc("__fpadd");
  tree.Passes();
  cv::ClearRuntimeRoutineFlags();
  ProcTree::Use(divide);
  cv::TASTCode code;
  divide->AnalyseAccessOnCall(code);
  unused->AnalyseAccessOnCall(code);
  EXPECT_TRUE(cv::RuntimeRoutineFlag(cv::TRuntimeRoutine::uidiv));
  EXPECT_TRUE(cv::RuntimeRoutineFlag(cv::TRuntimeRoutine::uidiv32));
  EXPECT_FALSE(cv::RuntimeRoutineFlag(cv::TRuntimeRoutine::uimod));
  EXPECT_FALSE(cv::RuntimeRoutineFlag(cv::TRuntimeRoutine::fpadd));
  // A used function that never assigns its result is warned about once.
  EXPECT_THAT(Lines(), ElementsAre(decltest::Warn(2, {10, 5}, "__uidiv")));
  divide->AnalyseAccessOnCall(code);
  EXPECT_EQ(Lines().size(), 1u);
  // The unsigned twin of a conversion routine flags the routine, whose library it shares.
  TASTDecFunc* twin = tree.Proc<TASTDecFunc>("__fpitof_u");
  ProcTree::Use(twin);
  twin->AnalyseAccessOnCall(code);
  EXPECT_TRUE(cv::RuntimeRoutineFlag(cv::TRuntimeRoutine::fpitof));
  EXPECT_FALSE(cv::RuntimeRoutineFlag(cv::TRuntimeRoutine::fpftoi));
  cv::ClearRuntimeRoutineFlags();
}

TEST(ProcedureUse, AnExternalNameNeedsTheCBackEnd) {
  for (const char* suite : {"Corvane 8", "Corvane 16"}) {
    SCOPED_TRACE(suite);
    ProcTree tree(suite);
    TASTDecSub* sub = tree.Proc("Blink", cv::kScopePrivate, 12);
    sub->SetExternalName("\"led_blink\"");
    EXPECT_EQ(sub->ExternalName(), "led_blink");
    EXPECT_TRUE(sub->IsInline());
    tree.Passes();
    if (std::string(suite) == "Corvane 8")
      EXPECT_THAT(Lines(), ElementsAre(Err(196, {12, 5})));
    else
      EXPECT_THAT(Lines(), IsEmpty());
  }
}

TEST(ProcedureUse, ExternalArgumentCastsByKindAndType) {
  struct TCase {
    uint8_t base;
    int32_t bits;
    bool isSigned;
    int kindMember;
    uint8_t mode;
    const char* cast;
  } cases[] = {
      {cv::basetype::kOrdinal, 8, false, cv::kind::kVariable, cv::kByRef, "(unsigned char*) "},
      {cv::basetype::kOrdinal, 16, true, cv::kind::kVariable, cv::kByRef, "(short*) "},
      {cv::basetype::kOrdinal, 32, false, cv::kind::kArray, cv::kByRef, "(unsigned long**) "},
      {cv::basetype::kReal, 64, true, cv::kind::kVariable, cv::kByRefConst, "(double*) "},
      {cv::basetype::kReal, 32, true, cv::kind::kArray, cv::kByRef, "(real**) "},
      {cv::basetype::kStructure, 0, false, cv::kind::kVariable, cv::kByRef, "(void*) "},
      {cv::basetype::kChar, 8, false, cv::kind::kString, cv::kByRef, "(char*) "},
      {cv::basetype::kOrdinal, 8, false, cv::kind::kVariable, cv::kByValue, ""},
      {cv::basetype::kBoolean, 1, false, cv::kind::kVariable, cv::kByRef, ""},
  };
  for (const TCase& c : cases) {
    cv::TSym f("f");
    f.baseType = c.base;
    f.elementSize = c.bits;
    f.isSigned = c.isSigned ? 1 : 0;
    f.kinds = cv::TKindSet{c.kindMember};
    f.passingMode = c.mode;
    EXPECT_EQ(cv::ExternalArgumentCast(f), c.cast);
  }
}

TEST(ProcedureEvents, HandlersBindToEventsAndReportWhatDoesNotFit) {
  ProcTree tree;
  TASTDecSub* event = tree.Proc("OnTick", cv::kScopePublic, 5);
  event->SetEvent(true);
  tree.Param(event, "n", "Byte");
  tree.Dim({"counter"}, {"Byte"});
  TASTDecSub* handler = tree.Proc("Tick", cv::kScopePrivate, 10);
  tree.Param(handler, "k", "Byte");
  handler->AddHandles("OnTick", {10, 30});
  TASTDecSub* second = tree.Proc("Tock", cv::kScopePrivate, 20);
  tree.Param(second, "k", "Byte");
  second->AddHandles("OnTick", {20, 30});
  TASTDecSub* wrong = tree.Proc("Count", cv::kScopePrivate, 30);
  wrong->AddHandles("counter", {30, 30});
  TASTDecSub* missing = tree.Proc("Lost", cv::kScopePrivate, 40);
  missing->AddHandles("Nowhere", {40, 30});
  tree.Passes();
  EXPECT_THAT(Lines(), ElementsAre(Err(178, {20, 30}), Err(177, {30, 30}), Err(6, {40, 30}, "Nowhere")));
  ASSERT_NE(handler->HandledEvent(), nullptr);
  EXPECT_EQ(event->symbol->referenceTarget, handler->symbol);
  EXPECT_EQ(handler->symbol->scope, cv::kScopePublic);
  EXPECT_FALSE(handler->IsInline());
}

TEST(ProcedureEvents, AHandlerWithOtherParametersOrDeclaredInlineIsRefused) {
  ProcTree tree;
  TASTDecSub* event = tree.Proc("OnByte", cv::kScopePrivate, 5);
  event->SetEvent(true);
  tree.Param(event, "n", "Byte");
  TASTDecSub* handler = tree.Proc("Take", cv::kScopePrivate, 10);
  tree.Param(handler, "w", "UShort");
  handler->AddHandles("OnByte", {10, 30});
  TASTDecSub* fast = tree.Proc("Fast", cv::kScopePrivate, 20);
  fast->SetInline(true);
  fast->AddHandles("Nothing", {20, 30});
  tree.Passes();
  EXPECT_THAT(ErrorNumbers({125, 179}), ElementsAre(125, 179));
}

TEST(ProcedureFunctions, SizeOfResultErrorsAtTheSizeOfName) {
  struct TCase {
    const char* resultType;
    const char* sizeOf;
    uint8_t mode;
    int error;
  } cases[] = {
      {"Byte", "s", cv::kByValue, 30},   {"String", "s", cv::kByRef, 29},  {"String", "t", cv::kByValue, 8},
      {"String", "n", cv::kByValue, 28}, {"String", "s", cv::kByValue, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.resultType) + " SIZEOF(" + c.sizeOf + ")");
    ProcTree tree;
    auto* f = tree.Proc<TASTDecFunc>("Upper", cv::kScopePrivate, 10);
    auto group = std::make_unique<cv::TASTDecFormalBlock>(f);
    cv::TASTDecFormalID* s = group->AddFormal("s", {10, 20}, false);
    group->SetPassingMode(c.mode);
    group->AddTypeName("String", {10, 25});
    f->AddMember(std::unique_ptr<cv::TASTNode>(group.release()));
    tree.Param(f, "n", "Byte");
    f->SetResultType(c.resultType, nullptr, {10, 50});
    f->SetResultSizeOf(c.sizeOf, {10, 60});
    tree.Passes();
    if (c.error == 0) {
      EXPECT_THAT(ErrorNumbers({8, 28, 29, 30}), IsEmpty());
      EXPECT_EQ(f->SizeOfFormal(), s);
    } else {
      EXPECT_THAT(ErrorNumbers({c.error}), ElementsAre(c.error));
      EXPECT_EQ(f->SizeOfFormal(), nullptr);
    }
  }
}

}  // namespace

namespace {

TEST(ProcedureFunctions, ResultTypesThatAreNoValueTypesAreRefused) {
  struct TCase {
    const char* type;
    bool refused;
  } cases[] = {{"Byte", false}, {"Single", false}, {"Boolean", false}, {"sub", true}, {"Limit", true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.type);
    ProcTree tree;
    auto constant = std::make_unique<cv::TASTDecConst>(tree.module.get(), cv::TPosition{2, 7},
                                                       cv::kScopePrivate, "Limit");
    constant->SetValue(Ord(10));
    tree.module->items.Append(std::move(constant));
    auto* f = tree.Proc<TASTDecFunc>("Get", cv::kScopePrivate, 10);
    f->SetResultType(c.type, nullptr, {10, 30});
    tree.Passes();
    EXPECT_EQ(ErrorNumbers({64}).size(), c.refused ? 1u : 0u) << ::testing::PrintToString(Lines());
  }
}

TEST(ProcedureFunctions, AUsedStringFunctionWithoutASizeIsWarnedAboutWhenGenerated) {
  struct TCase {
    bool sizeGiven;
    bool warned;
  } cases[] = {{false, true}, {true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.sizeGiven);
    ProcTree tree;
    auto* f = tree.Proc<TASTDecFunc>("Name", cv::kScopePrivate, 10);
    f->SetResultType("String", c.sizeGiven ? Ord(20) : Ord(2), {10, 30});
    f->SetResultSizeGiven(c.sizeGiven);
    f->SetResultAssigned(true);
    tree.Passes();
    ProcTree::Use(f);
    cv::TASTCode code;
    f->PrepareCode(code);
    f->Generate(code);
    bool warned = false;
    for (const std::string& line : Lines())
      if (line == decltest::Warn(3, {10, 30}, "Name")) warned = true;
    EXPECT_EQ(warned, c.warned) << ::testing::PrintToString(Lines());
    EXPECT_EQ(f->symbol->length, c.sizeGiven ? 20 : 2);
  }
}

}  // namespace
