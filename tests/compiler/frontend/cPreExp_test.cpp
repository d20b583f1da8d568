// Directive values: literals, identifiers, every operator with its widths and wrap-around, the
// comparisons and the built-in functions, each as tables of operands, results and error numbers.
#include "compiler/frontend/cPreExp.h"

#include <limits>

#include "PreTestKit.h"
#include "compiler/frontend/cCompilerOptions.h"

namespace {

using namespace pretest;
using namespace cv::pre_op;
using cv::TPreExp;
using cv::TPreExpOrdinal;
using cv::TPreExpReal;
using cv::TPreExpString;

constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// A value as the tables write it: kind, payload, source name; `none` is "nothing".
struct V {
  bool none = false;
  uint8_t kind = cv::kPreKindNone;
  int64_t ord = 0;
  long double real = 0;
  std::string str;
  std::string source;
};
V N() {
  return V{true, cv::kPreKindNone, 0, 0, "", ""};
}
V E(std::string source = "") {
  return V{false, cv::kPreKindNone, 0, 0, "", std::move(source)};
}
V O(int64_t v, std::string source = "") {
  return V{false, cv::kPreKindOrdinal, v, 0, "", std::move(source)};
}
V B(bool v) {
  return V{false, cv::kPreKindBoolean, v ? 1 : 0, 0, "", ""};
}
V R(long double v) {
  return V{false, cv::kPreKindReal, 0, v, "", ""};
}
V S(std::string v) {
  return V{false, cv::kPreKindString, 0, 0, std::move(v), ""};
}

TPreValue Make(const V& v, TPosition pos) {
  if (v.none) return nullptr;
  TPreValue made;
  switch (v.kind) {
    case cv::kPreKindBoolean:
    case cv::kPreKindOrdinal:
      made = std::make_unique<TPreExpOrdinal>(v.ord, v.kind, pos);
      break;
    case cv::kPreKindReal:
      made = std::make_unique<TPreExpReal>(v.real, pos);
      break;
    case cv::kPreKindString:
      made = TPreExpString::Raw(v.str, pos);
      break;
    default:
      made = std::make_unique<TPreExp>(pos);
      break;
  }
  made->sourceName = v.source;
  return made;
}

std::string Describe(const TPreExp* v) {
  if (!v) return "nothing";
  switch (v->kind) {
    case cv::kPreKindBoolean:
      return static_cast<const TPreExpOrdinal*>(v)->value ? "true" : "false";
    case cv::kPreKindOrdinal:
      return "ord " + std::to_string(static_cast<const TPreExpOrdinal*>(v)->value);
    case cv::kPreKindReal:
      return "real " + std::to_string(static_cast<double>(static_cast<const TPreExpReal*>(v)->value));
    case cv::kPreKindString:
      return "str \"" + static_cast<const TPreExpString*>(v)->value + "\"";
    default:
      return "empty";
  }
}

std::string Describe(const V& v) {
  if (v.none) return "nothing";
  TPreValue made = Make(v, {0, 0});
  return Describe(made.get());
}

// Where an expected diagnostic stands.
enum class At { None, Left, Right, Op };

constexpr TPosition kLeft{3, 2};
constexpr TPosition kRight{3, 8};
constexpr TPosition kOp{3, 12};

struct BinaryCase {
  const char* name;
  V left;
  int op;
  V right;
  V result;
  int error = -1;
  At at = At::None;
};

std::ostream& operator<<(std::ostream& os, const BinaryCase& c) {
  return os << c.name;
}

class EvalBinaryTest : public StoreFixture, public ::testing::WithParamInterface<BinaryCase> {};

TEST_P(EvalBinaryTest, GivesTheResultAndTheDiagnostic) {
  const BinaryCase& c = GetParam();
  TPreValue r = store.EvalBinary(c.op, Make(c.left, kLeft), kOp, Make(c.right, kRight));
  EXPECT_EQ(Describe(r.get()), Describe(c.result));
  if (r) {
    EXPECT_EQ(r->position, kLeft) << "results stand at the left operand";
    EXPECT_TRUE(r->sourceName.empty());
  }
  std::vector<std::string> expected;
  if (c.error >= 0)
    expected.push_back(Err(c.error, c.at == At::Left ? kLeft : c.at == At::Right ? kRight : kOp));
  EXPECT_EQ(Lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Integers, EvalBinaryTest,
    ::testing::Values(BinaryCase{"Add", O(2), kAdd, O(3), O(5)},
                      BinaryCase{"SubtractWrapsToUnsigned32", O(1), kSub, O(2), O(4294967295)},
                      BinaryCase{"AddCarriesOutOf32Bits", O(4294967295), kAdd, O(1), O(0)},
                      BinaryCase{"MultiplyKeepsLow32Bits", O(65536), kMul, O(65537), O(65536)},
                      BinaryCase{"Divide", O(7), kDiv, O(2), O(3)},
                      BinaryCase{"DivideIsSignedThenLow32", O(-7), kDiv, O(2), O(4294967293)},
                      BinaryCase{"Mod", O(7), kMod, O(3), O(1)},
                      BinaryCase{"ModIsSignedRemainder", O(-7), kMod, O(3), O(4294967295)},
                      BinaryCase{"And", O(12), kAnd, O(10), O(8)}, BinaryCase{"Or", O(12), kOr, O(3), O(15)},
                      BinaryCase{"Xor", O(12), kXor, O(10), O(6)},
                      BinaryCase{"ShiftLeft", O(1), kShl, O(4), O(16)},
                      BinaryCase{"ShiftLeftPastBit31", O(3), kShl, O(31), O(2147483648)},
                      BinaryCase{"ShiftLeftOutOf32Bits", O(1), kShl, O(32), O(0)},
                      BinaryCase{"ShiftRight", O(256), kShr, O(4), O(16)},
                      BinaryCase{"ShiftRightIsLogicalOn64Bits", O(-1), kShr, O(60), O(15)},
                      BinaryCase{"ValuesBeyond32BitsStillCount", O(0x100000005LL), kSub, O(0x100000000LL),
                                 O(5)}));

INSTANTIATE_TEST_SUITE_P(
    UndefinedArithmetic, EvalBinaryTest,
    ::testing::Values(BinaryCase{"DivideByZero", O(5), kDiv, O(0), N(), 5, At::Right},
                      BinaryCase{"ModByZero", O(5), kMod, O(0), N(), 5, At::Right},
                      BinaryCase{"MostNegativeDividedByMinusOne", O(kMin64), kDiv, O(-1), N(), 5, At::Right},
                      BinaryCase{"MostNegativeModMinusOne", O(kMin64), kMod, O(-1), N(), 5, At::Right},
                      BinaryCase{"MostNegativeDividedByOne", O(kMin64), kDiv, O(1), O(0)},
                      BinaryCase{"AddOverflowsWithoutTrap", O(kMax64), kAdd, O(1), O(0)},
                      BinaryCase{"MultiplyOverflowsWithoutTrap", O(kMax64), kMul, O(2), O(4294967294)},
                      BinaryCase{"SubtractOverflowsWithoutTrap", O(kMin64), kSub, O(1), O(4294967295)},
                      BinaryCase{"ShiftCountIsMaskedTo6Bits", O(1), kShl, O(65), O(2)},
                      BinaryCase{"ShiftCount64IsZero", O(5), kShl, O(64), O(5)},
                      BinaryCase{"NegativeShiftCountIsMasked", O(3), kShl, O(-63), O(6)},
                      BinaryCase{"ShiftRightCountIsMasked", O(256), kShr, O(68), O(16)}));

INSTANTIATE_TEST_SUITE_P(
    Reals, EvalBinaryTest,
    ::testing::Values(BinaryCase{"RealPlusOrdinal", R(1.5), kAdd, O(1), R(2.5)},
                      BinaryCase{"OrdinalPlusReal", O(1), kAdd, R(1.5), R(2.5)},
                      BinaryCase{"RealMinus", R(1.5), kSub, R(2), R(-0.5)},
                      BinaryCase{"RealTimes", R(1.5), kMul, O(2), R(3)},
                      BinaryCase{"RealDivide", O(3), kDiv, R(2), R(1.5)},
                      BinaryCase{"RealDivideByZero", R(1), kDiv, O(0), N(), 5, At::Right},
                      BinaryCase{"RealDivideByRealZero", O(1), kDiv, R(0), N(), 5, At::Right},
                      BinaryCase{"RealResultOutOfRangeKeepsZero", R(1e38L), kMul, O(10), R(0), 9, At::Left},
                      BinaryCase{"RealLeftOfOr", R(1), kOr, O(1), N(), 0, At::Left},
                      BinaryCase{"RealLeftOfMod", R(2.5), kMod, O(2), N(), 0, At::Left},
                      BinaryCase{"RealRightOfAnd", O(1), kAnd, R(2.5), N(), 1, At::Right},
                      BinaryCase{"RealShiftCount", O(1), kShl, R(1), N(), 1, At::Right}));

INSTANTIATE_TEST_SUITE_P(
    BooleansAndStrings, EvalBinaryTest,
    ::testing::Values(BinaryCase{"BooleanLeftOfPlus", B(true), kAdd, O(1), N(), 0, At::Left},
                      BinaryCase{"BooleanRightOfPlus", O(1), kAdd, B(true), N(), 1, At::Right},
                      BinaryCase{"BooleanAndOrdinal", B(true), kAnd, O(1), N(), 0, At::Left},
                      BinaryCase{"OrdinalAndBoolean", O(1), kAnd, B(true), N(), 1, At::Right},
                      BinaryCase{"LogicalAnd", B(true), kAnd, B(false), B(false)},
                      BinaryCase{"LogicalOr", B(true), kOr, B(false), B(true)},
                      BinaryCase{"LogicalXor", B(true), kXor, B(true), B(false)},
                      BinaryCase{"Concatenate", S("ab"), kAdd, S("cd"), S("abcd")},
                      BinaryCase{"StringMinus", S("ab"), kSub, S("cd"), N(), 0, At::Left},
                      BinaryCase{"StringPlusOrdinalIsFalse", S("abc"), kAdd, O(1), B(false)},
                      BinaryCase{"OrdinalPlusStringIsFalse", O(1), kAdd, S("abc"), B(false)},
                      BinaryCase{"StringsEqualExactly", S("abc"), kEq, S("abc"), B(true)},
                      BinaryCase{"StringsCaseCounts", S("abc"), kEq, S("ABC"), B(false)},
                      BinaryCase{"StringsDiffer", S("abc"), kNe, S("ABC"), B(true)},
                      BinaryCase{"StringsHaveNoOrder", S("a"), kLt, S("b"), B(false), 0, At::Left},
                      BinaryCase{"StringAgainstOrdinal", S("1"), kEq, O(1), B(false)}));

INSTANTIATE_TEST_SUITE_P(Comparisons, EvalBinaryTest,
                         ::testing::Values(BinaryCase{"Less", O(1), kLt, O(2), B(true)},
                                           BinaryCase{"SignedOn64Bits", O(-1), kLt, O(0), B(true)},
                                           BinaryCase{"LargeUnsigned", O(4294967295), kGt, O(0), B(true)},
                                           BinaryCase{"GreaterEqual", O(2), kGe, O(2), B(true)},
                                           BinaryCase{"LessEqual", O(3), kLe, O(2), B(false)},
                                           BinaryCase{"NotEqual", O(3), kNe, O(2), B(true)},
                                           BinaryCase{"BooleanCountsAsNumber", O(1), kEq, B(true), B(true)},
                                           BinaryCase{"BooleansOrdered", B(false), kLt, B(true), B(true)},
                                           BinaryCase{"RealAgainstOrdinal", R(1.5), kGt, O(1), B(true)},
                                           BinaryCase{"OrdinalAgainstReal", O(2), kGe, R(2), B(true)},
                                           BinaryCase{"DifferenceBelowZeroIsLarge", O(4294967295), kGt, O(0),
                                                      B(true)}));

INSTANTIATE_TEST_SUITE_P(EmptyAndNothing, EvalBinaryTest,
                         ::testing::Values(BinaryCase{"TwoUnsetAreEqual", E("X"), kEq, E("Y"), B(true)},
                                           BinaryCase{"TwoUnsetDoNotDiffer", E(), kNe, E(), B(false)},
                                           BinaryCase{"UnsetAgainstSet", E("X"), kEq, O(1, "Y"), B(false)},
                                           BinaryCase{"UnsetDiffersFromSet", E("X"), kNe, O(1, "Y"), B(true)},
                                           BinaryCase{"LiteralCountsAsUnset", E("X"), kEq, S("Y"), B(true)},
                                           BinaryCase{"EmptyHasNoOrder", E(), kLt, O(1), B(false)},
                                           BinaryCase{"EmptyPlusOrdinalIsNothing", E(), kAdd, O(1), N()},
                                           BinaryCase{"EmptyPlusStringIsFalse", E(), kAdd, S("a"), B(false)},
                                           BinaryCase{"NothingLeft", N(), kAdd, O(1), N()},
                                           BinaryCase{"NothingRight", O(1), kEq, N(), N()},
                                           BinaryCase{"UnknownOperator", O(1), 18, O(1), N(), 0, At::Left},
                                           BinaryCase{"UnknownOperatorWithOneString", O(1), 99, S("a"),
                                                      B(false)}));

struct UnaryCase {
  const char* name;
  int op;
  V operand;
  V result;
  int error = -1;
  At at = At::None;
};

std::ostream& operator<<(std::ostream& os, const UnaryCase& c) {
  return os << c.name;
}

class EvalUnaryTest : public StoreFixture, public ::testing::WithParamInterface<UnaryCase> {};

TEST_P(EvalUnaryTest, ChangesTheOperandInPlace) {
  const UnaryCase& c = GetParam();
  TPreValue r = store.EvalUnary(c.op, Make(c.operand, kLeft), kOp);
  EXPECT_EQ(Describe(r.get()), Describe(c.result));
  std::vector<std::string> expected;
  if (c.error >= 0) expected.push_back(Err(c.error, c.at == At::Left ? kLeft : kOp));
  EXPECT_EQ(Lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, EvalUnaryTest,
    ::testing::Values(
        UnaryCase{"NotZero", kNot, O(0), O(4294967295)}, UnaryCase{"NotAllOnes", kNot, O(4294967295), O(0)},
        UnaryCase{"NotKeepsLow32Bits", kNot, O(-1), O(0)}, UnaryCase{"NotTrue", kNot, B(true), B(false)},
        UnaryCase{"NotFalse", kNot, B(false), B(true)},
        UnaryCase{"NotReal", kNot, R(1.5), R(1.5), 0, At::Left},
        UnaryCase{"NotString", kNot, S("a"), S("a"), 0, At::Left},
        UnaryCase{"NegateOrdinal", kNeg, O(5), O(-5)},
        UnaryCase{"NegateMostNegative32", kNeg, O(-2147483648LL), O(2147483648LL)},
        UnaryCase{"NegateBeyondRangeIsKept", kNeg, O(4294967295), O(-4294967295LL), 9, At::Left},
        UnaryCase{"NegateMostNegative64Wraps", kNeg, O(kMin64), O(kMin64), 9, At::Left},
        UnaryCase{"NegateReal", kNeg, R(1.5), R(-1.5)},
        UnaryCase{"NegateBoolean", kNeg, B(true), B(true), 0, At::Left},
        UnaryCase{"NegateString", kNeg, S("a"), S("a"), 0, At::Left},
        UnaryCase{"NegateEmpty", kNeg, E(), E()}, UnaryCase{"UnaryPlus", kPlus, O(5), O(5)},
        UnaryCase{"UnaryPlusOnString", kPlus, S("a"), S("a")}, UnaryCase{"OtherCode", 30, O(5), O(5)},
        UnaryCase{"Missing", kNeg, N(), N(), 14, At::Op}));

// ---------------------------------------------------------------------------------------------
// Literals and identifiers

using ValueTest = StoreFixture;

TEST_F(ValueTest, LiteralsOfEachKind) {
  struct {
    uint8_t kind;
    const char* text;
    V result;
    bool error9;
  } cases[] = {
      {2, "&HFF", O(255), false},
      {2, "%101", O(5), false},
      {2, "12a", O(0), true},
      {2, "99999999999999999999", O(0), true},
      {2, "4294967296", O(4294967296LL), true},  // out of range: kept, error 9
      {2, "-2147483648", O(-2147483648LL), false},
      {1, "1", B(true), false},
      {3, "1.5", R(1.5), false},
      {3, "1,5", R(0), true},
      {3, "1E39", R(0), true},
      {4, "\"abc\"", S("abc"), false},
      {4, "\"", S("\""), false},
      {0, "1", N(), false},
      {5, "1", N(), false},
  };
  for (const auto& c : cases) {
    diagnostics.Clear();
    TPreValue v = store.NewLiteral(c.kind, c.text, kLeft);
    EXPECT_EQ(Describe(v.get()), Describe(c.result)) << c.text;
    std::vector<std::string> expected;
    if (c.error9) expected.push_back(Err(9, kLeft));
    EXPECT_EQ(Lines(), expected) << c.text;
  }
}

TEST_F(ValueTest, RealsAreReadAndWrittenWithAPoint) {
  TPreValue v = store.NewLiteral(3, "0.25", kLeft);
  ASSERT_TRUE(v && v->IsReal());
  EXPECT_EQ(static_cast<TPreExpReal*>(v.get())->value, 0.25L);
  Option("R", store.NewLiteral(3, "40.5", {2, 5}));
  auto text = store.GetOptionText("R");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "40.5");
}

TEST_F(ValueTest, IdentifiersTakeTheSymbolsValue) {
  Const("C", Ord(5));
  Define("D");
  Option("OPT");
  Option("OPTV", Str("x"));
  store.VariableDirective("V", Real(2.5), {2, 1});
  diagnostics.Clear();

  struct {
    const char* name;
    V result;
    bool sourceNamed;
  } cases[] = {
      {"undeclared", S("undeclared"), false},  // a name stands for itself
      {"c", O(5), true},                       // case-insensitive
      {"D", E(), true},                        // a define without value: empty
      {"OPT", N(), false},                     // an option without value: nothing
      {"OPTV", S("x"), true},
      {"V", R(2.5), true},
      {"TRUE", B(true), true},
  };
  for (const auto& c : cases) {
    TPreValue v = store.EvalIdentifier(c.name, kLeft);
    EXPECT_EQ(Describe(v.get()), Describe(c.result)) << c.name;
    if (v) {
      EXPECT_EQ(v->sourceName, c.sourceNamed ? c.name : "") << c.name;
      EXPECT_EQ(v->position, kLeft);
    }
  }
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ValueTest, UndeclaredIdentifierEqualsItsOwnNameAsText) {
  TPreValue r = store.EvalBinary(kEq, store.EvalIdentifier("portb", kLeft), kOp,
                                 store.NewLiteral(4, "\"portb\"", kRight));
  EXPECT_EQ(Describe(r.get()), "true");
}

TEST_F(ValueTest, TwoDefinesWithoutValueAreEqual) {
  Define("X");
  Define("Y");
  TPreValue r =
      store.EvalBinary(kEq, store.EvalIdentifier("X", kLeft), kOp, store.EvalIdentifier("Y", kRight));
  EXPECT_EQ(Describe(r.get()), "true");
  r = store.EvalBinary(kEq, store.EvalIdentifier("X", kLeft), kOp,
                       store.EvalIdentifier("Undeclared", kRight));
  EXPECT_EQ(Describe(r.get()), "true") << "neither side is set";
  Define("Z", Ord(1));
  r = store.EvalBinary(kNe, store.EvalIdentifier("X", kLeft), kOp, store.EvalIdentifier("Z", kRight));
  EXPECT_EQ(Describe(r.get()), "true");
}

TEST_F(ValueTest, CopyKeepsClassPayloadAndSourceName) {
  TPreValue v = Make(O(7, "N"), kLeft);
  TPreValue c = store.CopyValue(v.get());
  EXPECT_EQ(Describe(c.get()), "ord 7");
  EXPECT_EQ(c->sourceName, "N");
  EXPECT_NE(c.get(), v.get());
  TPreValue e = store.CopyValue(Make(E("X"), kLeft).get());
  EXPECT_TRUE(e->IsEmpty());
  EXPECT_TRUE(e->sourceName.empty()) << "a copy of an empty value has no source name";
  EXPECT_EQ(store.CopyValue(nullptr), nullptr);
}

TEST_F(ValueTest, NothingIsEvaluatedInsideAnInactiveRegion) {
  store.IfDirective(Bool(false), {5, 1});
  ASSERT_FALSE(store.IsScopeActive());
  EXPECT_EQ(store.EvalIdentifier("X", kLeft), nullptr);
  EXPECT_EQ(store.EvalBinary(kDiv, Ord(1), kOp, Ord(0)), nullptr);
  TPreValue v = store.EvalUnary(kNeg, Ord(4294967295), kOp);
  EXPECT_EQ(Describe(v.get()), "ord 4294967295") << "returned unchanged";
  EXPECT_EQ(store.EvalUnary(kNeg, nullptr, kOp), nullptr);
  store.NewLiteral(2, "12a", kLeft);
  EXPECT_TRUE(Lines().empty()) << "an inactive region reports nothing";
}

// ---------------------------------------------------------------------------------------------
// Built-in functions

class FunctionTest : public StoreFixture {
 protected:
  void SetUp() override {
    Const("_ports", Ord(3));
    Option("LED", Str("portb"));
    Option("LED@", Ord(5));
    Option("WIDE", Str("PORTA"));
    Option("WIDE@", Ord(12));
    Option("FAR", Str("portc"));
    Option("FAR@", Ord(20));
    Option("PD", Str("portd"));
    Define("D");
    Define("S", Str("123"));
    Define("NEG", Str("-5"));
    Define("HEX", Str("$FF"));
    Define("BAD", Str("12a"));
    Define("BIG", Str("99999999999"));
    Define("N", Ord(42));
    Define("T", Bool(true));
    Const("C", Ord(1));
    Define("GONE");
    store.UndefineDirective("GONE", {2, 1});
    diagnostics.Clear();
  }
  TPreValue Id(const std::string& name) { return store.EvalIdentifier(name, kLeft); }
  std::string Call(TPreValue (cv::TPreControl::*fn)(TPreValue, TPosition), TPreValue x) {
    TPreValue r = (store.*fn)(std::move(x), kOp);
    if (r) {
      EXPECT_EQ(r->position, kOp);
    }
    return Describe(r.get());
  }
};

TEST_F(FunctionTest, IsValidPortTriesPortsPlusSixLetters) {
  using F = cv::TPreControl;
  EXPECT_EQ(Call(&F::FnIsValidPort, Str("portc")), "true");
  EXPECT_EQ(Call(&F::FnIsValidPort, Str(" PortB ")), "true") << "trimmed and lower-cased";
  EXPECT_EQ(Call(&F::FnIsValidPort, Str("porti")), "true") << "3 + 6 letters: a to i";
  EXPECT_EQ(Call(&F::FnIsValidPort, Str("portj")), "false");
  EXPECT_EQ(Call(&F::FnIsValidPort, Str("port")), "false");
  EXPECT_EQ(Call(&F::FnIsValidPort, Ord(1)), "false");
  EXPECT_EQ(Call(&F::FnIsValidPort, nullptr), "false");
  EXPECT_EQ(Call(&F::IsValidPort, Str("portb")), "true") << "x IN ports";
}

TEST_F(FunctionTest, PortLettersSkipTheOnesTheDeviceLacks) {
  using F = cv::TPreControl;
  Const("_no_portc", Ord(1));
  EXPECT_EQ(Call(&F::FnIsValidPort, Str("portc")), "false");
  EXPECT_EQ(Call(&F::FnIsValidPort, Str("portj")), "true") << "c skipped: a, b, d .. j";
  EXPECT_EQ(Call(&F::FnGetLat, Id("PD")), "str \"LATD\"") << "a, b, d";
}

TEST_F(FunctionTest, NoPortsSymbolMeansNoValidPort) {
  store.Reset();
  store.PushFileScope(kFile, &lines);
  EXPECT_EQ(Call(&cv::TPreControl::FnIsValidPort, Str("porta")), "false");
}

TEST_F(FunctionTest, HugePortCountNeitherHangsNorPassesZ) {
  using F = cv::TPreControl;
  store.Reset();
  store.PushFileScope(kFile, &lines);
  Const("_ports", Ord(kMax64));
  EXPECT_EQ(Call(&F::FnIsValidPort, Str("portz")), "true");
  EXPECT_EQ(Call(&F::FnIsValidPort, Str("port{")), "false");
  Option("P", Str("portz"));
  EXPECT_EQ(Call(&F::FnGetTris, Id("P")), "str \"TRISZ\"");
}

TEST_F(FunctionTest, GetLatAndGetTrisReadTheNamedSymbol) {
  using F = cv::TPreControl;
  Option("PC", Str("portc"));
  EXPECT_EQ(Call(&F::FnGetLat, Id("PC")), "str \"LATC\"");
  EXPECT_EQ(Call(&F::FnGetLat, Id("PD")), "nothing") << "only the first _ports letters";
  EXPECT_EQ(Call(&F::FnGetTris, Id("PD")), "str \"TRISD\"") << "_ports + 5 letters";
  EXPECT_EQ(Call(&F::FnGetTris, Str("portc")), "nothing") << "a literal names no symbol";
  EXPECT_EQ(Call(&F::FnGetTris, Id("N")), "nothing");
}

TEST_F(FunctionTest, IsValidPortPinLimitsTheBitByCore) {
  using F = cv::TPreControl;
  SuiteKit kit;
  struct {
    const char* suite;
    const char* led;   // bit 5
    const char* wide;  // bit 12
    const char* far;   // bit 20
  } cases[] = {{"Corvane 8", "true", "false", "false"},
               {"Corvane 16", "true", "true", "false"},
               {"Corvane 32", "true", "true", "true"}};
  for (const auto& c : cases) {
    SuiteKit::Select(c.suite);
    EXPECT_EQ(Call(&F::FnIsValidPortPin, Id("LED")), c.led) << c.suite;
    EXPECT_EQ(Call(&F::FnIsValidPortPin, Id("WIDE")), c.wide) << c.suite;
    EXPECT_EQ(Call(&F::FnIsValidPortPin, Id("FAR")), c.far) << c.suite;
  }
  EXPECT_EQ(Call(&F::FnIsValidPortPin, Id("S")), "false") << "no port";
  EXPECT_EQ(Call(&F::FnIsValidPortPin, Str("portb")), "false") << "no bit symbol";
}

TEST_F(FunctionTest, OptionAndDefinedLookAtTheSourceName) {
  using F = cv::TPreControl;
  EXPECT_EQ(Call(&F::FnIsOption, Id("LED")), "true");
  EXPECT_EQ(Call(&F::FnIsOption, Id("S")), "false");
  EXPECT_EQ(Call(&F::FnDefined, Id("S")), "true");
  EXPECT_EQ(Call(&F::FnDefined, Id("D")), "true");
  EXPECT_EQ(Call(&F::FnDefined, Id("GONE")), "false") << "undefined";
  EXPECT_EQ(Call(&F::FnDefined, Id("C")), "false") << "a constant is no define";
  EXPECT_EQ(Call(&F::FnDefined, Id("undeclared")), "false");
  EXPECT_EQ(Call(&F::FnDefined, nullptr), "false");
}

TEST_F(FunctionTest, StrToIntAndIntToStr) {
  using F = cv::TPreControl;
  EXPECT_EQ(Call(&F::FnStrToInt, Id("S")), "ord 123");
  EXPECT_EQ(Call(&F::FnStrToInt, Id("NEG")), "ord -5");
  EXPECT_EQ(Call(&F::FnStrToInt, Id("HEX")), "ord 255");
  EXPECT_EQ(Call(&F::FnStrToInt, Id("BAD")), "nothing");
  EXPECT_EQ(Call(&F::FnStrToInt, Id("BIG")), "nothing") << "beyond 32 bits";
  EXPECT_EQ(Call(&F::FnStrToInt, Id("N")), "nothing");
  EXPECT_EQ(Call(&F::FnStrToInt, Str("123")), "nothing") << "a literal names no symbol";
  EXPECT_EQ(Call(&F::FnIntToStr, Id("N")), "str \"42\"");
  EXPECT_EQ(Call(&F::FnIntToStr, Id("T")), "nothing") << "a boolean is no ordinal";
  EXPECT_EQ(Call(&F::FnIntToStr, Id("S")), "nothing");
}

TEST_F(FunctionTest, PinNumbersAreBelowEightUnsigned) {
  using F = cv::TPreControl;
  EXPECT_EQ(Call(&F::IsPinNumber, Ord(7)), "true");
  EXPECT_EQ(Call(&F::IsPinNumber, Ord(8)), "false");
  EXPECT_EQ(Call(&F::IsPinNumber, Ord(-1)), "false");
  EXPECT_EQ(Call(&F::IsPinNumber, Ord(0x100000003LL)), "true") << "low 32 bits";
  EXPECT_EQ(Call(&F::IsPinNumber, Bool(true)), "false");
  EXPECT_EQ(Call(&F::IsPinNumber, Str("1")), "false");
}

// The directive grammar builds "x IN (a, b TO c)" from the operators; the store must give the
// same answer as the direct tests.
TEST_F(FunctionTest, InListsFromOperators) {
  auto inRange = [&](int64_t x, int64_t lo, int64_t hi) {
    TPreValue ge = store.EvalBinary(kGe, Ord(x), kOp, Ord(lo));
    TPreValue le = store.EvalBinary(kLe, Ord(x), kOp, Ord(hi));
    return Describe(store.EvalBinary(kAnd, std::move(ge), kOp, std::move(le)).get());
  };
  EXPECT_EQ(inRange(4, 3, 5), "true");
  EXPECT_EQ(inRange(6, 3, 5), "false");
  TPreValue eq1 = store.EvalBinary(kEq, Ord(1), kOp, Ord(1));
  TPreValue inPorts = store.IsValidPort(Str("portj"), kOp);
  EXPECT_EQ(Describe(store.EvalBinary(kOr, std::move(eq1), kOp, std::move(inPorts)).get()), "true");
  TPreValue empty = store.EvalBinary(kEq, Ord(1), kOp, store.NewEmptyValue(kRight));
  EXPECT_EQ(Describe(empty.get()), "true") << "x IN () with neither side set";
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
