// The assignment statement: the constant conversions and range checks, the routine calls and
// conversion nodes of mixed ordinal and real assignments, the jump shapes of Boolean values, the
// compound forms, the removal of a self-assignment, and the checks with their numbers.
#include "compiler/ast/cASTStatAssign.h"

#include <gtest/gtest.h>

#include "StatTestKit.h"
#include "compiler/ast/cASTExpUnary.h"
#include "support/CodeListRunner.h"

namespace {

using cv::basetype::kBoolean;
using cv::basetype::kOrdinal;
using exptest::Bin;
using exptest::Ord;
using exptest::Real;
using exptest::Str;
using exptest::TVar;

class Assignment : public ::testing::Test {
 protected:
  void SetUp() override { cv::ASTError().Clear(); }
  void TearDown() override { cv::ASTError().Clear(); }

  std::unique_ptr<TVar> Ref(cv::TSym* s) { return std::make_unique<TVar>(s, cv::TPosition{7, 5}); }
  std::unique_ptr<TVar> Flag(cv::TSym* s) {
    return std::make_unique<stattest::TFlagVar>(s, cv::TPosition{7, 9});
  }

  std::unique_ptr<cv::TASTStatAssign> Assign(cv::TSym* target, std::unique_ptr<cv::TASTExp> value) {
    auto a = std::make_unique<cv::TASTStatAssign>(&scope_, cv::TPosition{7, 1});
    a->SetTarget(Ref(target));
    a->SetValue(std::move(value));
    return a;
  }

  // All passes, then the code on the runner with the variables' start values.
  cvtest::TRunResult Run(cv::TASTNode& statement,
                         const std::vector<std::pair<cv::TSym*, int64_t>>& start = {}) {
    stattest::Check(statement);
    code_ = std::make_unique<cv::TASTCode>();
    stattest::Emit(statement, *code_);
    runner_ = std::make_unique<cvtest::TCodeListRunner>(*code_);
    for (const auto& [symbol, value] : start) runner_->Set(symbol, value);
    return runner_->Run(10'000);
  }
  // The code as "opcode first operand1 operand2" lines, for failure messages.
  std::string Listing() const {
    std::string out;
    auto text = [](const cv::TASTPlace* p) { return p != nullptr ? p->GetText() : std::string("-"); };
    for (const cv::TASTCodeStatement* s = code_->FirstStatement; s != nullptr; s = s->next)
      out += std::to_string(s->opcode) + " " + text(s->firstPlace) + " " + text(s->operand1) + " " +
             text(s->operand2) + "\n";
    return out;
  }
  bool HasLabel(const std::string& prefix) const {
    for (const cv::TASTCodeStatement* s = code_->FirstStatement; s != nullptr; s = s->next)
      if (auto* l = dynamic_cast<const cv::TASTPlaceLabel*>(s->firstPlace);
          l != nullptr && s->opcode == 0 && l->Name.rfind(prefix, 0) == 0)
        return true;
    return false;
  }

  exptest::TRoutineScope scope_;
  exptest::TSymbols symbols_;
  std::unique_ptr<cv::TASTCode> code_;
  std::unique_ptr<cvtest::TCodeListRunner> runner_;
};

TEST_F(Assignment, ConstantsAreConvertedAndRangeChecked) {
  struct TCase {
    const char* what;
    int32_t bits;
    bool isSigned;
    std::function<std::unique_ptr<cv::TASTExp>()> value;
    int error;       // -1: none
    int64_t stored;  // when no error
  };
  const TCase cases[] = {
      {"3.7 to a Byte", 8, false, [] { return Real(3.7L); }, -1, 4},
      {"-2.7 to an SByte", 8, true, [] { return Real(-2.7L); }, -1, -3},
      {"300 to a Byte", 8, false, [] { return Ord(300); }, 45, 0},
      {"255 to a Byte", 8, false, [] { return Ord(255); }, -1, 255},
      {"-1 to a Byte", 8, false, [] { return Ord(-1); }, 45, 0},
      {"-1 to an SByte", 8, true, [] { return Ord(-1); }, -1, -1},
      {"-1 to a signed Integer", 16, true, [] { return Ord(-1); }, -1, -1},
      {"70000 to a Word", 16, false, [] { return Ord(70000); }, 45, 0},
      {"1e3 to a Byte", 8, false, [] { return Real(1000.0L); }, 45, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    cv::ASTError().Clear();
    cv::TSym* r = symbols_.Make("r", kOrdinal, c.bits, c.isSigned);
    auto a = Assign(r, c.value());
    const cvtest::TRunResult result = Run(*a, {{r, 77}});
    if (c.error >= 0) {
      EXPECT_TRUE(stattest::Reported(c.error));
      EXPECT_EQ(cv::ASTError().Lines().front().position.line, 3);  // at the value
      continue;
    }
    EXPECT_TRUE(cv::ASTError().Lines().empty()) << cv::ASTError().Lines().front().text;
    EXPECT_TRUE(result.ended) << result.error;
    EXPECT_EQ(runner_->Get(r), c.stored);
  }
}

TEST_F(Assignment, OrdinalsAndRealsMeetThroughARoutineOrAConversionNode) {
  cv::TSym* real = symbols_.Make("f", cv::basetype::kReal, 32, true);
  cv::TSym* whole = symbols_.Make("w", kOrdinal, 16, false);
  {
    auto a = Assign(real, Ref(whole));
    stattest::Check(*a);
    EXPECT_NE(dynamic_cast<cv::TASTExpOrdToReal*>(a->Value()), nullptr);
    a = Assign(whole, Ref(real));
    stattest::Check(*a);
    auto* back = dynamic_cast<cv::TASTExpRealToOrd*>(a->Value());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetBitSize(), 16);
  }
  scope_.Declare("__fpitof");
  scope_.Declare("__fpftoi");
  for (const char* routine : {"__fpitof", "__fpftoi"}) {
    SCOPED_TRACE(routine);
    auto a = std::string(routine) == "__fpitof" ? Assign(real, Ref(whole)) : Assign(whole, Ref(real));
    stattest::Check(*a);
    auto* call = exptest::AsCall(a->Value());
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->Name, routine);
  }
}

// b = x > 3 stores 0, then 1 on the true path; b = b And c reads b, so each path stores its own.
TEST_F(Assignment, BooleanValuesCompileToJumpsAndTwoStores) {
  struct TCase {
    bool readsTarget;
    int64_t x, b, c;
    int64_t expected;
  };
  const TCase cases[] = {
      {false, 5, 7, 0, 1}, {false, 2, 7, 0, 0}, {true, 0, 1, 1, 1}, {true, 0, 1, 0, 0}, {true, 0, 0, 1, 0}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.readsTarget ? "b = b And c" : "b = x > 3");
    cv::TSym* b = symbols_.Make("b", kBoolean, 8, false);
    cv::TSym* c = symbols_.Make("c", kBoolean, 8, false);
    cv::TSym* x = symbols_.Make("x", kOrdinal, 8, false);
    auto value = t.readsTarget ? Bin(&scope_, cv::opAnd, Flag(b), Flag(c))
                               : Bin(&scope_, cv::opGreater, Ref(x), Ord(3));
    auto a = Assign(b, std::move(value));
    const cvtest::TRunResult result = Run(*a, {{b, t.b}, {c, t.c}, {x, t.x}});
    EXPECT_TRUE(result.ended) << result.error;
    EXPECT_EQ(runner_->Get(b), t.expected) << Listing();
    EXPECT_EQ(HasLabel("CONTINUE_"), t.readsTarget);
  }
}

TEST_F(Assignment, CompoundAssignmentsReadTheTargetThroughAnAlias) {
  struct TCase {
    const char* what;
    uint8_t op;
    int64_t start, operand, expected;
  };
  const TCase cases[] = {{"x += 5", cv::opAdd, 10, 5, 15},
                         {"x -= 3", cv::opSubtract, 10, 3, 7},
                         {"x *= 2", cv::opMultiply, 10, 2, 20}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    cv::TSym* x = symbols_.Make("x", kOrdinal, 8, false);
    auto target = Ref(x);
    cv::TASTExp* raw = target.get();
    auto operation = std::make_unique<cv::TASTExpBinOp>(&scope_, c.op, std::move(target), Ord(c.operand),
                                                        cv::TPosition{7, 3});
    cv::TASTStatAssign a(&scope_, {7, 1});
    a.SetOperatorValue(raw, std::move(operation));
    EXPECT_EQ(a.Target(), raw);
    EXPECT_EQ(a.OperatorCode(), 0);
    const cvtest::TRunResult result = Run(a, {{x, c.start}});
    EXPECT_TRUE(result.ended) << result.error;
    EXPECT_EQ(runner_->Get(x), c.expected);
  }
}

TEST_F(Assignment, StringAppendBecomesOneConcatenationCall) {
  scope_.Declare("__strconcat");
  auto text = [&](const char* name) {
    cv::TSym* s = symbols_.Make(name, cv::basetype::kChar, 8, false, 10);
    s->kinds = cv::TKindSet{cv::kind::kString};
    return s;
  };
  cv::TSym* s = text("s");
  cv::TSym* t = text("t");
  // s = s + t with the names as identifiers.
  auto target = exptest::BoundId(&scope_, s, {7, 1});
  cv::TASTExp* raw = target.get();
  cv::TASTStatAssign a(&scope_, {7, 1});
  a.SetOperatorValue(
      raw, std::make_unique<cv::TASTExpBinOp>(&scope_, cv::opAdd, std::move(target),
                                              exptest::BoundId(&scope_, t, {7, 5}), cv::TPosition{7, 3}));
  ASSERT_TRUE(a.IsCallForm());
  auto* call = exptest::AsCall(a.Target());
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->Name, "__strconcat");
  EXPECT_EQ(a.Value(), nullptr);
  ASSERT_EQ(call->ArgumentTotal(), 2);
  EXPECT_EQ(call->Argument(0)->Symbol, s);
  EXPECT_EQ(call->Argument(1)->Symbol, t);
}

TEST_F(Assignment, NothingIntoAStringIsTheEmptyString) {
  cv::TSym* s = symbols_.Make("s", cv::basetype::kChar, 8, false, 10);
  s->kinds = cv::TKindSet{cv::kind::kString};
  cv::TSym* nothing = symbols_.Make("nothing", kOrdinal, 8, false);
  nothing->kinds = cv::TKindSet{cv::kind::kConstant, cv::kind::kNothing};
  auto a = Assign(s, Ref(nothing));
  a->Resolve();
  const auto* empty = cv::AsStringConstant(a->Value());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Text, "");
}

// A string keeps the room it was declared with, whatever is assigned to it (what does not fit is
// cut when it runs, a constant refused when the code is prepared); only a string without a room
// of its own yet takes the size of the constant assigned to it, and never shrinks.
TEST_F(Assignment, AStringKeepsItsDeclaredRoom) {
  cv::TSym* s = symbols_.Make("s", cv::basetype::kChar, 8, false, 4);
  s->kinds = cv::TKindSet{cv::kind::kString};
  auto a = Assign(s, Str("hello world"));
  a->Resolve();
  a->PropagateSizes();
  EXPECT_EQ(s->length, 4);
  cv::TSym* open = symbols_.Make("o", cv::basetype::kChar, 8, false, 0);
  open->kinds = cv::TKindSet{cv::kind::kString};
  auto b = Assign(open, Str("hello world"));
  b->Resolve();
  b->PropagateSizes();
  EXPECT_EQ(open->length, 12);  // eleven characters and the terminator
  auto shorter = Assign(open, Str("hi"));
  shorter->Resolve();
  shorter->PropagateSizes();
  EXPECT_EQ(open->length, 12);
}

TEST_F(Assignment, AVariableAssignedToItselfIsRemoved) {
  cv::TSym* x = symbols_.Make("x", kOrdinal, 8, false);
  x->useCount = 2;  // the target's and the value's
  auto a = Assign(x, Ref(x));
  Run(*a);
  EXPECT_TRUE(a->IsDead());
  EXPECT_EQ(x->useCount, 0);
  EXPECT_EQ(code_->FirstStatement, nullptr);
}

// PORTB = 5 writes the port's latch register when the latch is declared.
TEST_F(Assignment, APortPinIsWrittenThroughItsLatch) {
  cv::TSym* port = symbols_.Make("PORTB", kOrdinal, 8, false);
  port->portPinFlag = 1;
  auto latch = std::make_unique<cv::TSym>("LATB");
  latch->kinds = cv::TKindSet{cv::kind::kVariable};
  latch->baseType = kOrdinal;
  latch->elementSize = 8;
  latch->address = 0xF8A;
  cv::TSym* lat = scope_.AddSymbol(std::move(latch));
  auto a = Assign(port, Ord(5));
  Run(*a);
  const cv::TASTCodeStatement* store = nullptr;
  for (const cv::TASTCodeStatement* s = code_->FirstStatement; s != nullptr; s = s->next)
    if (s->opcode == cv::opAssign) store = s;
  ASSERT_NE(store, nullptr);
  const auto* place = dynamic_cast<const cv::TASTPlaceID*>(store->firstPlace);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->Symbol, lat);
  EXPECT_EQ(place->Name, "LATB");
  EXPECT_EQ(place->Address, 0xF8A);
}

TEST_F(Assignment, IllegalAssignmentsReportTheirNumbers) {
  cv::TASTLink colours(nullptr);
  cv::TASTLink sizes(nullptr);
  auto enumType = [&](const char* name, cv::TASTNode* declaration) {
    cv::TSym* e = symbols_.Make(name, cv::basetype::kEnumeration, 8, false);
    e->kinds = cv::TKindSet{cv::kind::kType, cv::kind::kEnumeration};
    e->declaringNode = declaration;
    return e;
  };
  cv::TSym* colour = enumType("Colour", &colours);
  cv::TSym* size = enumType("Size", &sizes);
  auto enumVar = [&](const char* name, cv::TSym* type) {
    cv::TSym* v = symbols_.Make(name, cv::basetype::kEnumeration, 8, false);
    v->elementType = type;
    return v;
  };
  cv::TSym* c1 = enumVar("c1", colour);
  cv::TSym* c2 = enumVar("c2", colour);
  cv::TSym* s1 = enumVar("s1", size);
  cv::TSym* constant = symbols_.Make("k", kOrdinal, 8, false);
  constant->kinds = cv::TKindSet{cv::kind::kConstant};
  cv::TSym* byte = symbols_.Make("b", kOrdinal, 8, false);
  cv::TSym* flag = symbols_.Make("f", kBoolean, 8, false);
  cv::TSym* real = symbols_.Make("r", cv::basetype::kReal, 32, true);
  struct TCase {
    const char* what;
    cv::TSym* target;
    std::function<std::unique_ptr<cv::TASTExp>()> value;
    int error;
  };
  const TCase cases[] = {
      {"to a constant", constant, [] { return Ord(1); }, 65},
      {"a Boolean to an enumeration", c1, [&] { return Ref(flag); }, 1},
      {"two enumerations", c1, [&] { return Ref(s1); }, 182},
      {"an ordinal to an enumeration", c1, [&] { return Ref(byte); }, 181},
      {"a string to a Byte", byte, [] { return Str("hello"); }, 1},
      {"a Boolean to a real", real, [&] { return Ref(flag); }, 1},
      {"the same enumeration", c1, [&] { return Ref(c2); }, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    cv::ASTError().Clear();
    auto a = Assign(c.target, c.value());
    a->Resolve();
    a->CheckTypes();
    EXPECT_EQ(stattest::FirstReported({65, 182, 181, 1}), c.error);
    EXPECT_LE(cv::ASTError().Lines().size(), 1u);
  }
}

}  // namespace
