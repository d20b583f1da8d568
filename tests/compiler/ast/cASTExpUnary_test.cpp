// Unary operators and conversions: the folds and their errors, negation of unsigned values, the
// type checks, and the code of NOT in a condition and of the conversions.
#include "compiler/ast/cASTExpUnary.h"

#include <gtest/gtest.h>

#include "ExpTestKit.h"

namespace {

using namespace exptest;
using cv::TASTExpSignExtend;
using cv::TASTExpUnaryOp;

class Unary : public ::testing::Test {
 protected:
  void SetUp() override { asttest::SuiteKit::Select("Corvane 8"); }
  asttest::SuiteKit kit;
  asttest::DiagnosticsGuard guard;
  TSymbols syms;
  cv::TASTCode code;

  static std::unique_ptr<TASTExp> Un(uint8_t op, std::unique_ptr<TASTExp> operand, TPosition at = {4, 2}) {
    std::unique_ptr<TASTExp> node = std::make_unique<TASTExpUnaryOp>(nullptr, op, std::move(operand), at);
    cv::RewriteExpression(node);
    return node;
  }
  std::unique_ptr<TASTExp> Var(uint8_t type, int32_t bits, bool isSigned) {
    return std::make_unique<TVar>(syms.Make("v", type, bits, isSigned), TPosition{4, 5});
  }
};

TEST_F(Unary, ConstantFolds) {
  struct Case {
    const char* what;
    uint8_t op;
    int64_t value;
    uint8_t typeCode;
    int64_t expected;
    uint8_t expectedType;
  };
  const Case cases[] = {
      {"-5", cv::opNegate, 5, cv::basetype::kOrdinal, -5, cv::basetype::kOrdinal},
      {"+5", cv::opUnaryPlus, 5, cv::basetype::kOrdinal, 5, cv::basetype::kOrdinal},
      {"NOT 5", cv::opNot, 5, cv::basetype::kOrdinal, 250, cv::basetype::kOrdinal},
      {"NOT 300", cv::opNot, 300, cv::basetype::kOrdinal, 65235, cv::basetype::kOrdinal},
      {"NOT 0", cv::opNot, 0, cv::basetype::kOrdinal, 1, cv::basetype::kOrdinal},
      {"NOT TRUE", cv::opNot, 1, cv::basetype::kBoolean, 0, cv::basetype::kBoolean},
      {"NOT FALSE", cv::opNot, 0, cv::basetype::kBoolean, 1, cv::basetype::kBoolean},
      {"-2147483648", cv::opNegate, 2147483648LL, cv::basetype::kOrdinal, -2147483648LL,
       cv::basetype::kOrdinal},
  };
  for (const auto& c : cases) {
    auto e = Un(c.op, Ord(c.value, {4, 3}, c.typeCode));
    auto* k = cv::AsOrdinalConstant(e.get());
    ASSERT_NE(k, nullptr) << c.what;
    EXPECT_EQ(k->Value, c.expected) << c.what;
    EXPECT_EQ(k->TypeCode, c.expectedType) << c.what;
  }
  auto real = Un(cv::opNegate, Real(1.5L));
  ASSERT_NE(cv::AsRealConstant(real.get()), nullptr);
  EXPECT_EQ(cv::AsRealConstant(real.get())->Value, -1.5L);
  EXPECT_TRUE(asttest::Diagnostics().empty()) << ::testing::PrintToString(asttest::Diagnostics());
}

TEST_F(Unary, FoldErrorsCarryTheValueAndKeepTheNode) {
  struct Case {
    const char* what;
    uint8_t op;
    std::function<std::unique_ptr<TASTExp>()> operand;
    const char* extra;
  };
  const Case cases[] = {
      {"NOT 1.5", cv::opNot,
       [] {
         return Real(1.5L, {4, 3});
       },
       "Operator not applicable to operand type : 1.5"},
      {"NOT 0.1", cv::opNot,
       [] {
         return Real(static_cast<long double>(0.1), {4, 3});
       },
       "Operator not applicable to operand type : 0.100000000000000006"},
      {"-\"ab\"", cv::opNegate,
       [] {
         return Str("ab", {4, 3});
       },
       "Operator not applicable to operand type : \"ab\""},
      {"-TRUE", cv::opNegate,
       [] {
         return Bool(true, {4, 3});
       },
       "Operator not applicable to operand type : 1"},
  };
  for (const auto& c : cases) {
    cv::ASTError().Clear();
    auto e = Un(c.op, c.operand());
    EXPECT_NE(dynamic_cast<TASTExpUnaryOp*>(e.get()), nullptr) << c.what;
    const auto lines = asttest::Diagnostics();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_NE(lines[0].find(c.extra), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(", 4, 3,"), std::string::npos) << lines[0];
  }
}

TEST_F(Unary, NegatingUnsignedValues) {
  auto byte = Un(cv::opNegate, Var(cv::basetype::kOrdinal, 8, false));
  byte->Resolve();
  auto& negByte = dynamic_cast<TASTExpUnaryOp&>(*byte);
  EXPECT_EQ(negByte.GetBitSize(), 16);
  EXPECT_TRUE(negByte.Signed);
  auto* extension = dynamic_cast<TASTExpSignExtend*>(negByte.Operand.get());
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(extension->GetBitSize(), 16);

  auto word32 = Un(cv::opNegate, Var(cv::basetype::kOrdinal, 32, false));
  word32->Resolve();
  EXPECT_EQ(word32->GetBitSize(), 32);

  asttest::SuiteKit::Select("Gravine");  // SignExtend off
  auto plain = Un(cv::opNegate, Var(cv::basetype::kOrdinal, 8, false));
  plain->Resolve();
  EXPECT_EQ(plain->GetBitSize(), 16);
  EXPECT_EQ(dynamic_cast<TASTExpSignExtend*>(dynamic_cast<TASTExpUnaryOp&>(*plain).Operand.get()), nullptr);
}

// A sum of two Shorts is 32 bits once it is typed; the node over it had copied 16 when it was
// built, and a quotient of it with a Short then widened neither side.
TEST_F(Unary, TakeTheWidthTheirOperandGrowsTo) {
  for (uint8_t op : {cv::opNegate, cv::opNot, cv::opUnaryPlus}) {
    auto sum = std::make_unique<cv::TASTExpBinOp>(nullptr, cv::opAdd, Var(cv::basetype::kOrdinal, 16, true),
                                                  Var(cv::basetype::kOrdinal, 16, true), TPosition{4, 3});
    auto e = Un(op, std::move(sum));
    e->Resolve();
    EXPECT_EQ(e->GetBitSize(), 32) << int(op);
    EXPECT_TRUE(e->Signed) << int(op);
  }
}

TEST_F(Unary, TypeChecks) {
  struct Case {
    uint8_t op;
    uint8_t type;
    bool error;
  };
  const Case cases[] = {
      {cv::opNegate, cv::basetype::kOrdinal, false}, {cv::opNot, cv::basetype::kBoolean, false},
      {cv::opNegate, cv::basetype::kBoolean, true},  {cv::opUnaryPlus, cv::basetype::kBoolean, true},
      {cv::opNot, cv::basetype::kChar, true},        {cv::opNegate, cv::basetype::kString, true},
      {cv::opNot, cv::basetype::kReal, true},        {cv::opNegate, cv::basetype::kReal, false},
  };
  for (const auto& c : cases) {
    cv::ASTError().Clear();
    auto e = Un(c.op, Var(c.type, c.type == cv::basetype::kReal ? 32 : 8, true));
    e->CheckTypes();
    EXPECT_EQ(asttest::Diagnostics().size(), c.error ? 1u : 0u) << int(c.op) << " on type " << int(c.type);
  }
}

TEST_F(Unary, NotInAConditionInvertsTheJumps) {
  auto less =
      Bin(nullptr, cv::opLess, Var(cv::basetype::kOrdinal, 8, false), Var(cv::basetype::kOrdinal, 8, false));
  auto e = Un(cv::opNot, std::move(less));
  e->Resolve();
  auto* isTrue = code.NewLabel("T", false);
  auto* isFalse = code.NewLabel("F", false);
  e->TrueLabel = isTrue;
  e->FalseLabel = isFalse;
  e->SetBranchMode(true);
  e->PrepareCode(code);
  e->Generate(code);
  const auto items = Statements(code);
  // Only the comparison's own statements, with its labels exchanged.
  ASSERT_EQ(items.size(), 2u) << ::testing::PrintToString(items);
  EXPECT_EQ(items[0], "13:F");
  EXPECT_EQ(items[1], "40:T");
}

TEST_F(Unary, SignExtensionCode) {
  // An unsigned operand of the target size: nothing written, the operand's place passed on.
  TASTExpSignExtend same(nullptr, Var(cv::basetype::kOrdinal, 16, false), 16);
  same.PrepareCode(code);
  same.Generate(code);
  EXPECT_EQ(code.FirstStatement, nullptr);
  EXPECT_EQ(same.ResultPlace, same.Operand->ResultPlace);
  // A smaller unsigned operand is assigned; a signed one sign-extended.
  TASTExpSignExtend wider(nullptr, Var(cv::basetype::kOrdinal, 8, false), 16);
  wider.Generate(code);
  ASSERT_NE(code.LastStatement, nullptr);
  EXPECT_EQ(code.LastStatement->opcode, cv::opAssign);
  TASTExpSignExtend signedByte(nullptr, Var(cv::basetype::kOrdinal, 8, true), 16);
  signedByte.Generate(code);
  EXPECT_EQ(code.LastStatement->opcode, cv::opSignExtend);
  EXPECT_EQ(code.LastStatement->operand1, signedByte.Operand->ResultPlace);
  // The size is limited to 32 bits.
  EXPECT_EQ(TASTExpSignExtend(nullptr, Var(cv::basetype::kOrdinal, 32, true), 64).GetBitSize(), 32);
}

TEST_F(Unary, StripSignExtendKeepsTheInnerOperand) {
  auto v = Var(cv::basetype::kOrdinal, 8, true);
  TASTExp* inner = v.get();
  TASTExpUnaryOp negate(nullptr, cv::opNegate, std::make_unique<TASTExpSignExtend>(nullptr, std::move(v), 16),
                        TPosition{1, 1});
  negate.StripSignExtend();
  EXPECT_EQ(negate.Operand.get(), inner);
  negate.StripSignExtend();  // nothing to strip
  EXPECT_EQ(negate.Operand.get(), inner);
}

TEST_F(Unary, ConversionsIntoTargetOrOwnTemporary) {
  auto* target = code.NewTemp(cv::TKindSet{cv::kind::kVariable}, cv::basetype::kReal, true, 32);
  cv::TASTExpOrdToReal toReal(nullptr, Var(cv::basetype::kOrdinal, 16, false),
                              cv::TKindSet{cv::kind::kVariable});
  EXPECT_EQ(toReal.TypeCode, cv::basetype::kReal);
  EXPECT_EQ(toReal.GetBitSize(), 32);
  toReal.SetTargetPlace(target);
  toReal.Generate(code);
  EXPECT_EQ(toReal.ResultPlace, target);
  EXPECT_EQ(code.LastStatement->opcode, cv::opOrdinalToReal);

  cv::TASTExpRealToOrd toOrd(nullptr, Var(cv::basetype::kReal, 32, true), cv::TKindSet{cv::kind::kVariable},
                             cv::basetype::kOrdinal, 16, true);
  toOrd.OwnTemporary = true;
  toOrd.SetTargetPlace(target);
  toOrd.Generate(code);
  EXPECT_NE(toOrd.ResultPlace, target);
  EXPECT_EQ(code.LastStatement->opcode, cv::opRealToOrdinal);
  EXPECT_EQ(code.LastStatement->firstPlace, toOrd.ResultPlace);

  asttest::SuiteKit::Select("Corvane 16");  // double-size reals
  cv::TASTExpOrdToReal wide(nullptr, Var(cv::basetype::kOrdinal, 16, false),
                            cv::TKindSet{cv::kind::kVariable});
  EXPECT_EQ(wide.GetBitSize(), 64);
}

}  // namespace
