// Constant folding of binary operators: the table of constant kinds under the operators, the
// errors at their positions with the node kept, the 64-bit corner values, the comparisons decided
// without constants, and the Simplify rules one by one.
#include <gtest/gtest.h>

#include <functional>

#include "ExpTestKit.h"
#include "compiler/ast/cASTExpAlias.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/driver/cASTErrorText.h"

namespace {

using namespace exptest;
using cv::TASTExpBinOp;
using cv::TASTExpConstOrdinal;
using cv::TASTExpConstReal;
using cv::TASTExpConstString;

class Fold : public ::testing::Test {
 protected:
  void SetUp() override { asttest::SuiteKit::Select("Corvane 8"); }
  asttest::SuiteKit kit;
  asttest::DiagnosticsGuard guard;
  TRoutineScope scope;
  TSymbols syms;

  std::vector<std::string> Errors() { return asttest::Diagnostics(); }
  // The one diagnostic's text holds the number's text and the position.
  void ExpectOneError(const std::string& text, TPosition at) {
    const auto lines = Errors();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find(text), std::string::npos) << lines[0];
    const std::string pos = ", " + std::to_string(at.line) + ", " + std::to_string(at.column) + ",";
    EXPECT_NE(lines[0].find(pos), std::string::npos) << lines[0];
  }
};

struct OrdinalFold {
  int64_t a;
  uint8_t op;
  int64_t b;
  int64_t value;
  int32_t bits;
  bool isSigned;
};

TEST_F(Fold, OrdinalPairsFoldToSizedConstants) {
  const OrdinalFold cases[] = {
      {2, cv::opAdd, 3, 5, 8, false},           {3, cv::opMultiply, 4, 12, 8, false},
      {5, cv::opSubtract, 7, -2, 8, true},      {200, cv::opAdd, 100, 300, 16, false},
      {7, cv::opDivide, 2, 3, 8, false},        {-7, cv::opDivide, 2, -3, 8, true},
      {7, cv::opModulo, 3, 1, 1, false},        {-7, cv::opModulo, 3, -1, 8, true},
      {12, cv::opAnd, 10, 8, 8, false},         {12, cv::opOr, 3, 15, 8, false},
      {12, cv::opXor, 10, 6, 8, false},         {1, cv::opShiftLeft, 3, 8, 8, false},
      {1, cv::opShiftLeft, 67, 8, 8, false},  // the count is taken modulo 64
      {256, cv::opShiftRight, 4, 16, 8, false}, {-1, cv::opShiftRight, 60, 15, 8, false},  // a logical shift
      {65535, cv::opAdd, 1, 65536, 32, false},
  };
  for (const auto& c : cases) {
    auto e = Bin(&scope, c.op, Ord(c.a), Ord(c.b));
    auto* k = cv::AsOrdinalConstant(e.get());
    ASSERT_NE(k, nullptr) << c.a << " op " << int(c.op) << " " << c.b;
    EXPECT_EQ(k->Value, c.value) << c.a << " op " << int(c.op) << " " << c.b;
    EXPECT_EQ(k->GetBitSize(), c.bits) << c.a << " op " << int(c.op);
    EXPECT_EQ(k->Signed, c.isSigned) << c.a << " op " << int(c.op);
    EXPECT_EQ(k->TypeCode, cv::basetype::kOrdinal);
  }
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(Fold, ComparisonsGiveBooleans) {
  struct Case {
    std::function<std::unique_ptr<TASTExp>()> left, right;
    uint8_t op;
    bool answer;
  };
  const Case cases[] = {
      {[] { return Ord(5); }, [] { return Ord(7); }, cv::opLess, true},
      {[] { return Ord(-1); }, [] { return Ord(1); }, cv::opLess, true},  // signed comparison
      {[] { return Ord(7); }, [] { return Ord(7); }, cv::opGreaterEqual, true},
      {[] { return Ord(7); }, [] { return Ord(7); }, cv::opNotEqual, false},
      {[] { return Real(1.5L); }, [] { return Real(1.5L); }, cv::opEqual, true},
      {[] { return Real(1.5L); }, [] { return Ord(2); }, cv::opLess, true},
      {[] { return Str("ab"); }, [] { return Str("ab"); }, cv::opEqual, true},
      {[] { return Str("ab"); }, [] { return Str("b"); }, cv::opLess, true},
      {[] { return Str("ab"); }, [] { return Str("abc"); }, cv::opLess, true},
      {[] { return Str("b"); }, [] { return Str("ab"); }, cv::opLessEqual, false},
      {[] { return Bool(true); }, [] { return Bool(true); }, cv::opEqual, true},
  };
  for (const auto& c : cases) {
    auto e = Bin(&scope, c.op, c.left(), c.right());
    auto* k = cv::AsOrdinalConstant(e.get());
    ASSERT_NE(k, nullptr) << int(c.op);
    EXPECT_EQ(k->TypeCode, cv::basetype::kBoolean);
    EXPECT_EQ(k->GetBitSize(), 1);
    EXPECT_EQ(k->Value, c.answer ? 1 : 0) << int(c.op);
  }
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(Fold, BooleansStringsAndReals) {
  auto both = Bin(&scope, cv::opAnd, Bool(true), Bool(false));
  EXPECT_EQ(cv::AsOrdinalConstant(both.get())->Value, 0);
  EXPECT_EQ(cv::AsOrdinalConstant(both.get())->TypeCode, cv::basetype::kBoolean);
  auto either = Bin(&scope, cv::opOr, Bool(true), Bool(false));
  EXPECT_EQ(cv::AsOrdinalConstant(either.get())->Value, 1);
  auto differ = Bin(&scope, cv::opXor, Bool(true), Bool(true));
  EXPECT_EQ(cv::AsOrdinalConstant(differ.get())->Value, 0);

  auto joined = Bin(&scope, cv::opAdd, Str("ab"), Str("cd"));
  ASSERT_NE(cv::AsStringConstant(joined.get()), nullptr);
  EXPECT_EQ(cv::AsStringConstant(joined.get())->Text, "abcd");
  EXPECT_EQ(joined->GetBitSize(), 40);
  auto amp = Bin(&scope, 24, Str("a"), Str("b"));
  EXPECT_EQ(cv::AsStringConstant(amp.get())->Text, "ab");

  auto sum = Bin(&scope, cv::opAdd, Real(1.5L), Ord(2));
  ASSERT_NE(cv::AsRealConstant(sum.get()), nullptr);
  EXPECT_EQ(cv::AsRealConstant(sum.get())->Value, 3.5L);
  auto quotient = Bin(&scope, cv::opDivide, Ord(1), Real(4.0L));
  EXPECT_EQ(cv::AsRealConstant(quotient.get())->Value, 0.25L);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// Joined string constants stop at the compiler's limit, as the preprocessor's do.
TEST_F(Fold, JoinedStringsStopAtTheLimit) {
  const std::string half(cv::kMaxStringConstant / 2, 'x');
  auto full = Bin(&scope, cv::opAdd, Str(half), Str(half));
  ASSERT_NE(cv::AsStringConstant(full.get()), nullptr);
  EXPECT_EQ(cv::AsStringConstant(full.get())->Text.size(), cv::kMaxStringConstant);
  EXPECT_TRUE(Errors().empty());
  auto over = Bin(&scope, cv::opAdd, Str(half), Str(half + "y"));
  EXPECT_EQ(cv::AsStringConstant(over.get()), nullptr);  // the operator stays, unfolded
  ExpectOneError(cv::GeneralErrorText(cv::kStringTooLong), {3, 1});
}

// Pairs that must not fold: the error, where it is reported, and the node left in place.
TEST_F(Fold, BadPairsReportAtThePositionAndKeepTheNode) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<TASTExp>()> left, right;
    uint8_t op;
    const char* text;
    bool atRight;
  };
  const TPosition l{5, 2};
  const TPosition r{5, 8};
  const Case cases[] = {
      {"7 / 0", [&] { return Ord(7, l); }, [&] { return Ord(0, r); }, cv::opDivide, "Divide by zero", true},
      {"7 MOD 0", [&] { return Ord(7, l); }, [&] { return Ord(0, r); }, cv::opModulo, "Divide by zero", true},
      {"1.0 / 0.0", [&] { return Real(1, l); }, [&] { return Real(0, r); }, cv::opDivide, "Divide by zero",
       true},
      {"TRUE + 1", [&] { return Bool(true, l); }, [&] { return Ord(1, r); }, cv::opAdd,
       "Operator not applicable", false},
      {"TRUE + TRUE", [&] { return Bool(true, l); }, [&] { return Bool(true, r); }, cv::opAdd,
       "Operator not applicable", false},
      {"TRUE * 1.5", [&] { return Bool(true, l); }, [&] { return Real(1.5L, r); }, cv::opMultiply,
       "Operator not applicable", false},
      {"\"ab\" + 1", [&] { return Str("ab", l); }, [&] { return Ord(1, r); }, cv::opAdd,
       "Operator not applicable", false},
      {"1 + \"ab\"", [&] { return Ord(1, l); }, [&] { return Str("ab", r); }, cv::opAdd,
       "Operator not applicable", false},
      {"\"ab\" - \"cd\"", [&] { return Str("ab", l); }, [&] { return Str("cd", r); }, cv::opSubtract,
       "Operator not applicable", false},
      {"1.5 AND 2.5", [&] { return Real(1.5L, l); }, [&] { return Real(2.5L, r); }, cv::opAnd,
       "Operator not applicable", false},
      {"1.5 << 2.0", [&] { return Real(1.5L, l); }, [&] { return Real(2, r); }, cv::opShiftLeft,
       "Operator not applicable", false},
  };
  for (const auto& c : cases) {
    cv::ASTError().Clear();
    auto e = Bin(&scope, c.op, c.left(), c.right());
    ASSERT_NE(dynamic_cast<TASTExpBinOp*>(e.get()), nullptr) << c.what;
    SCOPED_TRACE(c.what);
    ExpectOneError(c.text, c.atRight ? r : l);
  }
}

TEST_F(Fold, EnumerationValues) {
  cv::TASTLink colours(nullptr);
  cv::TASTLink sizes(nullptr);
  auto value = [](cv::TASTNode* enumeration, int64_t v, TPosition at) {
    auto k = Ord(v, at);
    k->SetParent(enumeration);
    cv::TKindSet set = k->TypeSet;
    set.Add(cv::kind::kEnumeration);
    k->SetTypeFlags(set);
    return k;
  };
  auto same = Bin(&scope, cv::opEqual, value(&colours, 1, {2, 1}), value(&colours, 1, {2, 5}));
  ASSERT_NE(cv::AsOrdinalConstant(same.get()), nullptr);
  EXPECT_EQ(cv::AsOrdinalConstant(same.get())->Value, 1);
  EXPECT_TRUE(Errors().empty());

  auto mixed = Bin(&scope, cv::opEqual, value(&colours, 1, {2, 1}), value(&sizes, 1, {2, 5}));
  EXPECT_NE(dynamic_cast<TASTExpBinOp*>(mixed.get()), nullptr);
  ExpectOneError("Enumeration types are different", {2, 1});

  cv::ASTError().Clear();
  auto plain = Bin(&scope, cv::opEqual, value(&colours, 1, {2, 1}), Ord(1, {2, 5}));
  EXPECT_NE(dynamic_cast<TASTExpBinOp*>(plain.get()), nullptr);
  ExpectOneError("Enumeration expected", {2, 5});

  cv::ASTError().Clear();
  auto added = Bin(&scope, cv::opAdd, value(&colours, 1, {2, 1}), value(&colours, 2, {2, 5}));
  ExpectOneError("Operator not applicable", {2, 1});
  ASSERT_NE(cv::AsOrdinalConstant(added.get()), nullptr);  // reported, then folded on
  EXPECT_EQ(cv::AsOrdinalConstant(added.get())->Value, 3);
}

TEST_F(Fold, ExtremeValuesWrapWithoutUndefinedBehaviour) {
  // Constants outside the constant range keep their value (with error 9), so a fold can meet them.
  struct Case {
    int64_t a;
    uint8_t op;
    int64_t b;
    int64_t value;
  };
  const Case cases[] = {
      {INT64_MIN, cv::opDivide, -1, INT64_MIN},
      {INT64_MIN, cv::opModulo, -1, 0},
      {INT64_MAX, cv::opAdd, 1, INT64_MIN},
      {INT64_MIN, cv::opSubtract, 1, INT64_MAX},
      {INT64_MAX, cv::opMultiply, 2, -2},
      {1, cv::opShiftLeft, -1, INT64_MIN},
      {1, cv::opShiftLeft, 64, 1},
      {INT64_MIN, cv::opShiftRight, 63, 1},
  };
  for (const auto& c : cases) {
    cv::ASTError().Clear();
    auto e = Bin(&scope, c.op, Ord(c.a), Ord(c.b));
    auto* k = cv::AsOrdinalConstant(e.get());
    ASSERT_NE(k, nullptr) << c.a << " op " << int(c.op);
    EXPECT_EQ(k->Value, c.value) << c.a << " op " << int(c.op) << " " << c.b;
  }
  // A result outside the range is reported once, at the left operand.
  cv::ASTError().Clear();
  auto big = Bin(&scope, cv::opMultiply, Ord(65536, {6, 3}), Ord(65536, {6, 9}));
  EXPECT_EQ(cv::AsOrdinalConstant(big.get())->TypeCode, cv::basetype::kNone);
  ExpectOneError("Constant value out of range", {6, 3});
}

// The power of two constants is the value of the run-time routine the operator would call: whole
// operands wrap at 32 bits (signed when either is), a negative exponent leaves only the bases 1
// and -1 whole, 0 ^ 0 is 1; reals are single-precision values of the routine, and a real power
// that overflows is left to the routine, unreported.
TEST_F(Fold, PowersOfConstants) {
  const struct {
    int64_t a, b, value;
  } whole[] = {
      {3, 4, 81},
      {7, 1, 7},
      {0, 0, 1},
      {0, 5, 0},
      {2, 31, 2147483648LL},
      {2, 32, 0},  // wraps at 32 bits
      {3, 21, 1870418611},
      {-2, 31, -2147483648LL},
      {-3, 3, -27},
      {-3, 21, -1870418611},
      {2, -1, 0},
      {0, -1, 0},
      {1, -5, 1},
      {-1, -3, -1},
      {-1, -4, 1},
      {-1, 7, -1},
  };
  for (const auto& c : whole) {
    cv::ASTError().Clear();
    auto e = Bin(&scope, 23, Ord(c.a), Ord(c.b));
    auto* k = cv::AsOrdinalConstant(e.get());
    ASSERT_NE(k, nullptr) << c.a << " ^ " << c.b;
    EXPECT_EQ(k->Value, c.value) << c.a << " ^ " << c.b;
    EXPECT_EQ(k->TypeCode, cv::basetype::kOrdinal);
    EXPECT_TRUE(Errors().empty()) << c.a << " ^ " << c.b << ::testing::PrintToString(Errors());
  }
  const struct {
    long double a, b, value;
  } reals[] = {
      {1.5L, 2, 2.25L}, {2, -2, 0.25L}, {-2, 3, -8},   {-0.5L, -3, -8},
      {0, 0, 1},        {0, 3, 0},      {-8, 0.5L, 0},  // no real root of a negative base
      {0, 0.5L, 0},
  };
  for (const auto& c : reals) {
    auto e = Bin(&scope, 23, Real(c.a), Real(c.b));
    auto* k = cv::AsRealConstant(e.get());
    ASSERT_NE(k, nullptr) << static_cast<double>(c.a) << " ^ " << static_cast<double>(c.b);
    EXPECT_EQ(k->Value, c.value) << static_cast<double>(c.a) << " ^ " << static_cast<double>(c.b);
  }
  // A broken exponent goes through the logarithm, within a few units of single precision.
  const struct {
    long double a, b, value;
  } roots[] = {{4, 0.5L, 2},
               {10, 0.5L, 3.16227766L},
               {2, 0.5L, 1.41421356L},
               {27, 1.0L / 3, 3},
               {0.25L, 1.5L, 0.125L}};
  for (const auto& c : roots) {
    auto e = Bin(&scope, 23, Real(c.a), Real(c.b));
    auto* k = cv::AsRealConstant(e.get());
    ASSERT_NE(k, nullptr) << static_cast<double>(c.a) << " ^ " << static_cast<double>(c.b);
    EXPECT_NEAR(static_cast<double>(k->Value), static_cast<double>(c.value),
                4e-7 * static_cast<double>(c.value))
        << static_cast<double>(c.a) << " ^ " << static_cast<double>(c.b);
  }
  // An ordinal facing a real becomes real first.
  auto mixed = Bin(&scope, 23, Ord(2), Real(-1));
  ASSERT_NE(cv::AsRealConstant(mixed.get()), nullptr);
  EXPECT_EQ(cv::AsRealConstant(mixed.get())->Value, 0.5L);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  // Beyond single precision (and 1 / 0) the operator stays for the routine, without an error.
  for (const auto& [a, b] : {std::pair<long double, long double>{2, 200}, {0, -1}, {10, 39.5L}}) {
    auto over = Bin(&scope, 23, Real(a), Real(b));
    EXPECT_NE(dynamic_cast<TASTExpBinOp*>(over.get()), nullptr)
        << static_cast<double>(a) << " ^ " << static_cast<double>(b);
  }
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  // A Boolean has no power.
  auto truth = Bin(&scope, 23, Bool(true, {4, 2}), Bool(true, {4, 9}));
  EXPECT_NE(dynamic_cast<TASTExpBinOp*>(truth.get()), nullptr);
  ExpectOneError("Operator not applicable", {4, 2});
}

TEST_F(Fold, ComparisonsDecidedWithoutConstants) {
  auto* c = syms.Make("c", cv::basetype::kChar, 8, false);
  auto twoChars = Bin(&scope, cv::opEqual, Str("ab"), std::make_unique<TVar>(c, TPosition{1, 1}));
  ASSERT_NE(cv::AsOrdinalConstant(twoChars.get()), nullptr);
  EXPECT_EQ(cv::AsOrdinalConstant(twoChars.get())->Value, 0);
  auto notEqual = Bin(&scope, cv::opNotEqual, std::make_unique<TVar>(c, TPosition{1, 1}), Str("ab"));
  EXPECT_EQ(cv::AsOrdinalConstant(notEqual.get())->Value, 1);
  // One character against a Char item is a real comparison.
  auto oneChar = Bin(&scope, cv::opEqual, Str("a"), std::make_unique<TVar>(c, TPosition{1, 1}));
  EXPECT_NE(dynamic_cast<TASTExpBinOp*>(oneChar.get()), nullptr);

  auto* n = syms.Make("n", cv::basetype::kOrdinal, 8, false);
  auto fraction = Bin(&scope, cv::opEqual, std::make_unique<TVar>(n, TPosition{1, 1}), Real(2.5L));
  ASSERT_NE(cv::AsOrdinalConstant(fraction.get()), nullptr);
  EXPECT_EQ(cv::AsOrdinalConstant(fraction.get())->Value, 0);
  auto whole = Bin(&scope, cv::opNotEqual, std::make_unique<TVar>(n, TPosition{1, 1}), Real(2.0L));
  EXPECT_NE(dynamic_cast<TASTExpBinOp*>(whole.get()), nullptr);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(Fold, NameTextsGoToTheFoldedConstant) {
  std::unique_ptr<TASTExp> e =
      std::make_unique<TASTExpBinOp>(&scope, cv::opAdd, Ord(2), Ord(3), TPosition{1, 1});
  e->NameText1 = "first";
  e->NameText2 = "second";
  cv::RewriteExpression(e);
  ASSERT_NE(cv::AsOrdinalConstant(e.get()), nullptr);
  EXPECT_EQ(e->NameText1, "first");
  EXPECT_EQ(e->NameText2, "second");
  EXPECT_EQ(e->Owner, nullptr);
}

TEST_F(Fold, NestedConstantExpressionFoldsWhole) {
  // (2 + 3) * (10 - 4) as the parsers build it: operands first.
  auto sum = std::make_unique<TASTExpBinOp>(&scope, cv::opAdd, Ord(2), Ord(3), TPosition{1, 1});
  auto difference = std::make_unique<TASTExpBinOp>(&scope, cv::opSubtract, Ord(10), Ord(4), TPosition{1, 9});
  auto e = Bin(&scope, cv::opMultiply, std::move(sum), std::move(difference));
  ASSERT_NE(cv::AsOrdinalConstant(e.get()), nullptr);
  EXPECT_EQ(cv::AsOrdinalConstant(e.get())->Value, 30);
}

// ---- Simplify ----

class Simplify : public Fold {
 protected:
  std::unique_ptr<TASTExp> Var(cv::TSym* s) { return std::make_unique<TVar>(s, TPosition{7, 4}); }
};

TEST_F(Simplify, IdentitiesDropTheConstant) {
  auto* x = syms.Make("x", cv::basetype::kOrdinal, 16, false);
  auto* f = syms.Make("f", cv::basetype::kReal, 32, true);
  struct Case {
    const char* what;
    cv::TSym* var;
    uint8_t op;
    std::function<std::unique_ptr<TASTExp>()> constant;
  };
  const Case cases[] = {
      {"x + 0", x, cv::opAdd, [] { return Ord(0); }},
      {"x - 0", x, cv::opSubtract, [] { return Ord(0); }},
      {"f - 0.0", f, cv::opSubtract, [] { return Real(0); }},
      {"x * 1", x, cv::opMultiply, [] { return Ord(1); }},
      {"x / 1", x, cv::opDivide, [] { return Ord(1); }},
      {"f / 1.0", f, cv::opDivide, [] { return Real(1); }},
  };
  for (const auto& c : cases) {
    auto e = Bin(&scope, c.op, Var(c.var), c.constant());
    EXPECT_EQ(dynamic_cast<TVar*>(e.get()) != nullptr && e->Symbol == c.var, true) << c.what;
  }
  // 0 + x: the constant moves to the right first.
  auto swapped = Bin(&scope, cv::opAdd, Ord(0), Var(x));
  EXPECT_NE(dynamic_cast<TVar*>(swapped.get()), nullptr);
}

TEST_F(Simplify, TimesZeroIsZeroAndWithdrawsTheUse) {
  auto* x = syms.Make("x", cv::basetype::kOrdinal, 16, false);
  x->useCount = 1;
  auto e = Bin(&scope, cv::opMultiply, Var(x), Ord(0));
  ASSERT_NE(cv::AsOrdinalConstant(e.get()), nullptr);
  EXPECT_EQ(cv::AsOrdinalConstant(e.get())->Value, 0);
  EXPECT_EQ(x->useCount, 0);
}

TEST_F(Simplify, DivisionByRealTwoBecomesAMultiplication) {
  auto* f = syms.Make("f", cv::basetype::kReal, 32, true);
  auto e = Bin(&scope, cv::opDivide, Var(f), Real(2.0L));
  auto* op = dynamic_cast<TASTExpBinOp*>(e.get());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Operator, cv::opMultiply);
  ASSERT_NE(cv::AsRealConstant(op->Right.get()), nullptr);
  EXPECT_EQ(cv::AsRealConstant(op->Right.get())->Value, 0.5L);
}

// The rule for 1-bit left operands gives 0 only where 0 is the answer for either bit value.
TEST_F(Simplify, OneBitOperandBecomesZeroOnlyWhereThatIsRight) {
  auto* bit = syms.Make("b", cv::basetype::kOrdinal, 1, false);
  struct Case {
    uint8_t op;
    int64_t right;
    const char* result;  // "zero", "same" (the bit itself) or "kept" (the operator stays)
  };
  const Case cases[] = {
      {cv::opDivide, 2, "zero"},     {cv::opDivide, 5, "zero"},     {cv::opDivide, 1, "same"},
      {cv::opShiftRight, 1, "zero"}, {cv::opShiftRight, 3, "zero"}, {cv::opShiftRight, 0, "kept"},
      {cv::opModulo, 2, "kept"},     {cv::opShiftLeft, 3, "kept"},
  };
  for (const auto& c : cases) {
    auto e = Bin(&scope, c.op, Var(bit), Ord(c.right));
    const std::string what = std::to_string(c.op) + " by " + std::to_string(c.right);
    if (std::string(c.result) == "zero") {
      ASSERT_NE(cv::AsOrdinalConstant(e.get()), nullptr) << what;
      EXPECT_EQ(cv::AsOrdinalConstant(e.get())->Value, 0) << what;
    } else if (std::string(c.result) == "same") {
      EXPECT_NE(dynamic_cast<TVar*>(e.get()), nullptr) << what;
    } else {
      EXPECT_NE(dynamic_cast<TASTExpBinOp*>(e.get()), nullptr) << what;
    }
  }
}

TEST_F(Simplify, VariableAgainstItself) {
  auto* x = syms.Make("x", cv::basetype::kOrdinal, 16, false);
  auto* f = syms.Make("f", cv::basetype::kReal, 32, true);
  auto* c = syms.Make("c", cv::basetype::kChar, 8, false);
  struct Case {
    cv::TSym* var;
    uint8_t op;
    const char* expected;  // "0", "1", "0.0", "", "true", "false"
  };
  const Case cases[] = {
      {x, cv::opSubtract, "0"},     {x, cv::opModulo, "0"},          {x, cv::opDivide, "1"},
      {f, cv::opSubtract, "0.0"},   {c, cv::opSubtract, "\"\""},     {x, cv::opEqual, "true"},
      {x, cv::opLessEqual, "true"}, {f, cv::opGreaterEqual, "true"}, {x, cv::opLess, "false"},
      {x, cv::opGreater, "false"},  {c, cv::opNotEqual, "false"},
  };
  for (const auto& k : cases) {
    auto e = Bin(&scope, k.op, Var(k.var), Var(k.var));
    const std::string expected = k.expected;
    const std::string what = k.var->name + " op " + std::to_string(k.op);
    if (expected == "true" || expected == "false") {
      auto* b = cv::AsOrdinalConstant(e.get());
      ASSERT_NE(b, nullptr) << what;
      EXPECT_EQ(b->TypeCode, cv::basetype::kBoolean) << what;
      EXPECT_EQ(b->Value, expected == "true" ? 1 : 0) << what;
    } else if (expected == "0.0") {
      ASSERT_NE(cv::AsRealConstant(e.get()), nullptr) << what;
      EXPECT_EQ(cv::AsRealConstant(e.get())->Value, 0.0L);
    } else if (expected == "\"\"") {
      ASSERT_NE(cv::AsStringConstant(e.get()), nullptr) << what;
      EXPECT_EQ(cv::AsStringConstant(e.get())->Text, "");
    } else {
      ASSERT_NE(cv::AsOrdinalConstant(e.get()), nullptr) << what;
      EXPECT_EQ(cv::AsOrdinalConstant(e.get())->Value, std::stoi(expected)) << what;
    }
  }
  // Two different variables stay an operation.
  auto* y = syms.Make("y", cv::basetype::kOrdinal, 16, false);
  EXPECT_NE(dynamic_cast<TASTExpBinOp*>(Bin(&scope, cv::opSubtract, Var(x), Var(y)).get()), nullptr);
}

TEST_F(Simplify, Unsigned16BelowAConstantAbove65535) {
  auto* w = syms.Make("w", cv::basetype::kOrdinal, 16, false);
  auto e = Bin(&scope, cv::opLess, Var(w), Ord(70000));
  ASSERT_NE(cv::AsOrdinalConstant(e.get()), nullptr);
  EXPECT_EQ(cv::AsOrdinalConstant(e.get())->Value, 1);
  EXPECT_NE(dynamic_cast<TASTExpBinOp*>(Bin(&scope, cv::opLess, Var(w), Ord(65535)).get()), nullptr);
  asttest::SuiteKit::Select("Corvane 16");  // not the native intermediate text
  EXPECT_NE(dynamic_cast<TASTExpBinOp*>(Bin(&scope, cv::opLess, Var(w), Ord(70000)).get()), nullptr);
}

TEST_F(Simplify, NothingTests) {
  // A sub without a handled event, and one with.
  cv::TASTDecSub subDeclaration(cv::TKindSet{}, {1, 5}, cv::kScopePrivate, "Plain", &scope);
  cv::TASTDecSub otherDeclaration(cv::TKindSet{}, {2, 5}, cv::kScopePrivate, "Handler", &scope);
  HandleAnEvent(otherDeclaration);
  ASSERT_NE(otherDeclaration.HandledEvent(), nullptr);
  auto nothing = [] {
    auto k = Ord(0);
    cv::TKindSet set = k->TypeSet;
    set.Add(cv::kind::kNothing);
    k->SetTypeFlags(set);
    return k;
  };
  auto handlerVar = [&](cv::TASTNode* declaration) {
    auto* s = syms.Make("OnTick", cv::basetype::kNone, 16, false);
    s->declaringNode = declaration;
    auto v = Var(s);
    v->SetTypeFlags(cv::TKindSet{cv::kind::kSub});
    return v;
  };
  struct Case {
    cv::TASTNode* declaration;
    uint8_t op;
    bool nothingFirst;
    int64_t answer;
  };
  const Case cases[] = {
      {&subDeclaration, cv::opEqual, false, 1},
      {&subDeclaration, 18, true, 1},
      {&subDeclaration, 19, false, 0},
      {&otherDeclaration, cv::opEqual, false, 0},
      {&otherDeclaration, cv::opNotEqual, true, 1},
      {&otherDeclaration, 19, false, 1},
  };
  for (const auto& c : cases) {
    auto e = c.nothingFirst ? Bin(&scope, c.op, nothing(), handlerVar(c.declaration))
                            : Bin(&scope, c.op, handlerVar(c.declaration), nothing());
    auto* b = cv::AsOrdinalConstant(e.get());
    ASSERT_NE(b, nullptr) << int(c.op);
    EXPECT_EQ(b->TypeCode, cv::basetype::kBoolean);
    EXPECT_EQ(b->Value, c.answer) << int(c.op) << (c.nothingFirst ? " nothing first" : "");
  }
  // A string IS nothing becomes an equality test.
  auto* s = syms.Make("s", cv::basetype::kString, 8, false, 10);
  auto text = Bin(&scope, 18, Var(s), nothing());
  auto* op = dynamic_cast<TASTExpBinOp*>(text.get());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Operator, cv::opEqual);
}

}  // namespace
