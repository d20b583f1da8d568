// Binary operators: sign promotion and result sizes, the `nothing` and string forms of Resolve,
// the type checks, run-time routine replacement, and the code of conditions and values.
#include "compiler/ast/cASTExpBinOp.h"

#include <gtest/gtest.h>

#include "ExpTestKit.h"
#include "compiler/ast/cASTExpAlias.h"
#include "compiler/ast/cASTExpUnary.h"

namespace {

using namespace exptest;
using cv::TASTExpBinOp;

class BinOp : public ::testing::Test {
 protected:
  void SetUp() override { asttest::SuiteKit::Select("Corvane 8"); }
  asttest::SuiteKit kit;
  asttest::DiagnosticsGuard guard;
  TRoutineScope scope;
  TSymbols syms;

  std::unique_ptr<TASTExp> Var(const char* name, uint8_t type, int32_t bits, bool isSigned,
                               TPosition at = {2, 3}) {
    return std::make_unique<TVar>(syms.Make(name, type, bits, isSigned), at);
  }
  std::unique_ptr<TASTExp> Int(int32_t bits, bool isSigned, TPosition at = {2, 3}) {
    return Var(isSigned ? "s" : "u", cv::basetype::kOrdinal, bits, isSigned, at);
  }
  // A resolved operator node.
  std::unique_ptr<TASTExp> Resolved(uint8_t op, std::unique_ptr<TASTExp> l, std::unique_ptr<TASTExp> r) {
    auto e = Bin(&scope, op, std::move(l), std::move(r));
    e->Resolve();
    return e;
  }
  static TASTExpBinOp& AsOp(const std::unique_ptr<TASTExp>& e) {
    auto* op = dynamic_cast<TASTExpBinOp*>(e.get());
    EXPECT_NE(op, nullptr);
    return *op;
  }
  static bool Extended(const std::unique_ptr<TASTExp>& operand) {
    return dynamic_cast<cv::TASTExpSignExtend*>(operand.get()) != nullptr;
  }
};

TEST_F(BinOp, SignPromotionAndSizes) {
  struct Case {
    const char* what;
    uint8_t op;
    int32_t lBits;
    bool lSigned;
    int32_t rBits;
    bool rSigned;
    int32_t bits;
    bool isSigned;
    bool extendLeft, extendRight;
  };
  const Case cases[] = {
      {"s8 + u8", cv::opAdd, 8, true, 8, false, 16, true, true, true},
      {"u8 + s8", cv::opAdd, 8, false, 8, true, 16, true, true, true},
      {"s16 + u8", cv::opAdd, 16, true, 8, false, 16, true, false, true},
      {"u8 + s16", cv::opAdd, 8, false, 16, true, 16, true, true, false},
      {"s8 + u16", cv::opAdd, 8, true, 16, false, 32, true, true, true},
      {"s32 + u32", cv::opAdd, 32, true, 32, false, 32, true, true, true},
      {"s16 - s8", cv::opSubtract, 16, true, 8, true, 16, true, false, true},
      {"s8 + s8", cv::opAdd, 8, true, 8, true, 16, true, false, false},
      {"u8 + u8", cv::opAdd, 8, false, 8, false, 16, false, false, false},
      {"u8 - u8", cv::opSubtract, 8, false, 8, false, 8, false, false, false},
      {"u8 * u8", cv::opMultiply, 8, false, 8, false, 16, false, false, false},
      {"u1 * u8", cv::opMultiply, 1, false, 8, false, 8, false, false, false},
      {"u8 << u8", cv::opShiftLeft, 8, false, 8, false, 32, false, false, false},
      {"u32 + u32", cv::opAdd, 32, false, 32, false, 32, false, false, false},
      {"u1 + u1", cv::opAdd, 1, false, 1, false, 1, false, false, false},
      {"s8 < u8", cv::opLess, 8, true, 8, false, 1, false, true, true},
  };
  for (const auto& c : cases) {
    auto e = Resolved(c.op, Int(c.lBits, c.lSigned), Int(c.rBits, c.rSigned));
    auto& op = AsOp(e);
    EXPECT_EQ(op.GetBitSize(), c.bits) << c.what;
    EXPECT_EQ(op.Signed, c.isSigned) << c.what;
    EXPECT_EQ(Extended(op.Left), c.extendLeft) << c.what;
    EXPECT_EQ(Extended(op.Right), c.extendRight) << c.what;
    if (c.extendLeft) {
      EXPECT_EQ(op.Left->GetBitSize(), std::min(c.bits == 1 ? 16 : c.bits, 32)) << c.what;
    }
  }
}

TEST_F(BinOp, SubtractionWidensForPicBasicPro) {
  asttest::SuiteKit::Select("PICBasic PRO");
  auto e = Resolved(cv::opSubtract, Int(8, false), Int(8, false));
  EXPECT_EQ(e->GetBitSize(), 16);
}

TEST_F(BinOp, NoExtensionNodesWithoutTheSignExtendOption) {
  asttest::SuiteKit::Select("Gravine");
  auto e = Resolved(cv::opAdd, Int(8, true), Int(8, false));
  auto& op = AsOp(e);
  EXPECT_EQ(op.GetBitSize(), 16);
  EXPECT_FALSE(Extended(op.Left));
  EXPECT_FALSE(Extended(op.Right));
}

TEST_F(BinOp, UnsignedConstantFacingASignedOperandBecomesSigned) {
  auto e = Resolved(cv::opAdd, Int(8, true), Ord(5));
  auto& op = AsOp(e);
  EXPECT_TRUE(op.Right->Signed);
  EXPECT_FALSE(Extended(op.Right));
  EXPECT_EQ(op.GetBitSize(), 16);  // equal signed sizes: the addition rule
  auto wide = Resolved(cv::opAdd, Int(16, true), Ord(5));
  EXPECT_EQ(AsOp(wide).Right->GetBitSize(), 16);  // a constant takes the size, unwrapped
  EXPECT_FALSE(Extended(AsOp(wide).Right));
}

TEST_F(BinOp, OrdinalFacingARealIsConverted) {
  auto* f = syms.Make("f", cv::basetype::kReal, 32, true);
  auto withConstant = Bin(&scope, cv::opAdd, std::make_unique<TVar>(f, TPosition{1, 1}), Ord(3));
  ASSERT_NE(cv::AsRealConstant(AsOp(withConstant).Right.get()), nullptr);
  EXPECT_EQ(cv::AsRealConstant(AsOp(withConstant).Right.get())->Value, 3.0L);

  auto withVariable = Bin(&scope, cv::opAdd, Int(16, false), std::make_unique<TVar>(f, TPosition{1, 1}));
  auto* conversion = dynamic_cast<cv::TASTExpOrdToReal*>(AsOp(withVariable).Left.get());
  ASSERT_NE(conversion, nullptr);
  EXPECT_EQ(conversion->TypeCode, cv::basetype::kReal);
  EXPECT_EQ(AsOp(withVariable).TypeCode, cv::basetype::kReal);

  scope.Declare("__fpitof");
  auto withRoutine = Bin(&scope, cv::opAdd, Int(16, false), std::make_unique<TVar>(f, TPosition{1, 1}));
  auto* call = AsCall(AsOp(withRoutine).Left);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->Name, "__fpitof");
  ASSERT_EQ(call->ArgumentTotal(), 1);
  EXPECT_EQ(call->UseDepth, 1);  // the operand is used, so the call counts its use
}

TEST_F(BinOp, NothingBecomesTheOtherTypesEmptyValue) {
  auto nothing = [] {
    auto k = Ord(0);
    cv::TKindSet set = k->TypeSet;
    set.Add(cv::kind::kNothing);
    k->SetTypeFlags(set);
    return k;
  };
  auto boolean = Resolved(cv::opEqual, Var("b", cv::basetype::kBoolean, 1, false), nothing());
  auto* falseConstant = cv::AsOrdinalConstant(AsOp(boolean).Right.get());
  ASSERT_NE(falseConstant, nullptr);
  EXPECT_EQ(falseConstant->TypeCode, cv::basetype::kBoolean);
  EXPECT_EQ(falseConstant->Value, 0);
  auto text = Resolved(cv::opEqual, Var("t", cv::basetype::kString, 8, false), nothing());
  auto* nul = cv::AsStringConstant(AsOp(text).Right.get());
  ASSERT_NE(nul, nullptr);
  EXPECT_EQ(nul->TypeCode, cv::basetype::kChar);
  EXPECT_EQ(nul->Text, std::string(1, '\0'));
}

TEST_F(BinOp, StringEqualityFormAndItsReturnForTwoCharacters) {
  auto strings = [&](int32_t bits) {
    auto l = Var("a", cv::basetype::kString, bits, false);
    auto r = Var("b", cv::basetype::kString, bits, false);
    l->SetTypeFlags(cv::TKindSet{cv::kind::kString});
    r->SetTypeFlags(cv::TKindSet{cv::kind::kString});
    return Resolved(cv::opEqual, std::move(l), std::move(r));
  };
  auto wide = strings(80);
  EXPECT_EQ(AsOp(wide).Operator, cv::opStringEqual);
  // The comparison answers one bit, however long its strings (sized as their join, it widened
  // the other operand of an OR it stood in).
  EXPECT_EQ(AsOp(wide).GetBitSize(), 1);
  EXPECT_FALSE(AsOp(wide).Signed);
  cv::TASTCode code;
  auto narrow = strings(8);
  EXPECT_EQ(AsOp(narrow).Operator, cv::opStringEqual);
  narrow->PrepareCode(code);
  EXPECT_EQ(AsOp(narrow).Operator, cv::opEqual);
}

struct CheckCase {
  const char* what;
  uint8_t op;
  uint8_t lType, rType;
  const char* error;  // empty: no diagnostic
};

TEST_F(BinOp, TypeChecks) {
  const CheckCase cases[] = {
      {"int + int", cv::opAdd, cv::basetype::kOrdinal, cv::basetype::kOrdinal, ""},
      {"int ^ int", 23, cv::basetype::kOrdinal, cv::basetype::kOrdinal,
       "Unable to locate a system library call"},
      {"int IS int", 18, cv::basetype::kOrdinal, cv::basetype::kOrdinal, "Operator not applicable"},
      {"int + real", cv::opAdd, cv::basetype::kBoolean, cv::basetype::kReal, "Incompatible types"},
      {"bool + bool", cv::opAdd, cv::basetype::kBoolean, cv::basetype::kBoolean, "Operator not applicable"},
      {"bool AND bool", cv::opAnd, cv::basetype::kBoolean, cv::basetype::kBoolean, ""},
      {"real MOD real", cv::opModulo, cv::basetype::kReal, cv::basetype::kReal, "Operator not applicable"},
      {"real < real", cv::opLess, cv::basetype::kReal, cv::basetype::kReal, ""},
      {"char - char", cv::opSubtract, cv::basetype::kChar, cv::basetype::kChar, "Operator not applicable"},
      {"char = int", cv::opEqual, cv::basetype::kChar, cv::basetype::kOrdinal, "Incompatible types"},
      {"char = char", cv::opEqual, cv::basetype::kChar, cv::basetype::kChar, ""},
  };
  for (const auto& c : cases) {
    cv::ASTError().Clear();
    auto e = Bin(&scope, c.op, Var("l", c.lType, c.lType == cv::basetype::kReal ? 32 : 8, false, {9, 2}),
                 Var("r", c.rType, c.rType == cv::basetype::kReal ? 32 : 8, false, {9, 6}));
    e->CheckTypes();
    const auto lines = asttest::Diagnostics();
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(lines.empty()) << c.what << ": " << ::testing::PrintToString(lines);
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.what << ": " << ::testing::PrintToString(lines);
      EXPECT_NE(lines[0].find(c.error), std::string::npos) << c.what << ": " << lines[0];
      EXPECT_NE(lines[0].find(", 9, 2,"), std::string::npos) << c.what << ": " << lines[0];
    }
  }
}

TEST_F(BinOp, ArraysAndConcatenationAreNotOperands) {
  auto array = Var("a", cv::basetype::kOrdinal, 8, false, {4, 1});
  array->SetTypeFlags(cv::TKindSet{cv::kind::kArray});
  auto e = Bin(&scope, cv::opAdd, std::move(array), Int(8, false));
  e->CheckTypes();
  ASSERT_EQ(asttest::Diagnostics().size(), 1u);
  EXPECT_NE(asttest::Diagnostics()[0].find("Operator not applicable"), std::string::npos);
  cv::ASTError().Clear();
  auto amp = Bin(&scope, 24, Int(8, false), Int(8, false));
  amp->CheckTypes();
  EXPECT_EQ(asttest::Diagnostics().size(), 1u);
}

TEST_F(BinOp, EnumerationChecks) {
  cv::TSym colours("Colours");
  cv::TSym sizes("Sizes");
  cv::TASTLink colourDeclaration(nullptr);
  cv::TASTLink sizeDeclaration(nullptr);
  colours.declaringNode = &colourDeclaration;
  sizes.declaringNode = &sizeDeclaration;
  auto enumVar = [&](cv::TSym* type) {
    auto v = Var("e", cv::basetype::kEnumeration, 8, false, {8, 1});
    v->Symbol->elementType = type;
    return v;
  };
  auto same = Bin(&scope, cv::opEqual, enumVar(&colours), enumVar(&colours));
  same->CheckTypes();
  EXPECT_TRUE(asttest::Diagnostics().empty());
  EXPECT_EQ(same->Parent(), &colourDeclaration);
  EXPECT_TRUE(same->TypeSet.Has(cv::kind::kEnumeration));

  auto other = Bin(&scope, cv::opEqual, enumVar(&colours), enumVar(&sizes));
  other->CheckTypes();
  ASSERT_EQ(asttest::Diagnostics().size(), 1u);
  EXPECT_NE(asttest::Diagnostics()[0].find("Enumeration types are different"), std::string::npos);

  cv::ASTError().Clear();
  auto added = Bin(&scope, cv::opAdd, enumVar(&colours), enumVar(&colours));
  added->CheckTypes();
  ASSERT_EQ(asttest::Diagnostics().size(), 1u);
  EXPECT_NE(asttest::Diagnostics()[0].find("Incompatible types"), std::string::npos);
}

// ---- run-time routines ----

TEST_F(BinOp, RoutineReplacesTheOperatorOnlyWhenDeclared) {
  auto singles = [&] {
    return Bin(&scope, cv::opAdd, Var("x", cv::basetype::kReal, 32, true),
               Var("y", cv::basetype::kReal, 32, true));
  };
  auto plain = singles();
  EXPECT_EQ(AsOp(plain).Operator, cv::opAdd);
  scope.Declare("__fpadd");
  auto called = singles();
  auto* call = AsCall(called);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->Name, "__fpadd");
  ASSERT_EQ(call->ArgumentTotal(), 2);
  EXPECT_EQ(call->Argument(0)->Name, "x");
  EXPECT_EQ(call->Argument(1)->Name, "y");
  EXPECT_EQ(call->Parent(), &scope);
  EXPECT_EQ(call->Symbol, scope.FindLocalSymbol("__fpadd")) << "bound to the routine";
}

TEST_F(BinOp, UnsignedDivisionRoutinesBySize) {
  scope.Declare("__uidiv");
  scope.Declare("__uidiv32");
  struct Case {
    int32_t l, r;
    const char* routine;
  };
  for (const Case c : {Case{32, 32, "__uidiv32"}, Case{16, 16, "__uidiv"}, Case{16, 32, "__uidiv"}}) {
    auto e = Bin(&scope, cv::opDivide, Int(c.l, false), Int(c.r, false));
    auto* call = AsCall(e);
    ASSERT_NE(call, nullptr) << c.l << "/" << c.r;
    EXPECT_EQ(call->Name, c.routine) << c.l << "/" << c.r;
  }
  // Only "__uidiv" declared: a 32-bit division stays an operator.
  TRoutineScope onlyPlain({"__uidiv"});
  auto e = Bin(&onlyPlain, cv::opDivide, Int(32, false), Int(32, false));
  EXPECT_NE(dynamic_cast<TASTExpBinOp*>(e.get()), nullptr);
}

TEST_F(BinOp, ComparisonRoutinesAnswerLessEqualGreater) {
  scope.Declare("__sicomp");
  struct Case {
    uint8_t op;
    int64_t answer;
    uint8_t finalOp;
  };
  for (const Case c : {Case{cv::opEqual, 1, cv::opEqual}, Case{cv::opLess, 0, cv::opEqual},
                       Case{cv::opGreater, 2, cv::opEqual}, Case{cv::opNotEqual, 1, cv::opNotEqual}}) {
    auto e = Bin(&scope, c.op, Int(16, true), Int(16, true));
    auto& op = AsOp(e);
    EXPECT_EQ(op.Operator, c.finalOp) << int(c.op);
    auto* call = AsCall(op.Left);
    ASSERT_NE(call, nullptr) << int(c.op);
    EXPECT_EQ(call->Name, "__sicomp");
    EXPECT_EQ(call->CallMarker, c.op == cv::opNotEqual ? 0 : 2);
    ASSERT_NE(cv::AsOrdinalConstant(op.Right.get()), nullptr);
    EXPECT_EQ(cv::AsOrdinalConstant(op.Right.get())->Value, c.answer);
    // A second rewrite leaves the rebuilt comparison alone: the same call, no new one.
    cv::RewriteExpression(e);
    EXPECT_EQ(AsCall(AsOp(e).Left), call);
    EXPECT_EQ(AsCall(call->Argument(0)), nullptr) << "the call's operands are no calls";
  }
}

TEST_F(BinOp, LessOrEqualThroughARoutineIsAnOrOfTwoEqualities) {
  scope.Declare("__sicomp");
  for (auto [op, first] : {std::pair{cv::opLessEqual, 0}, std::pair{cv::opGreaterEqual, 1}}) {
    auto e = Bin(&scope, static_cast<uint8_t>(op), Int(16, true), Int(16, true));
    cv::RewriteExpression(e);
    auto& either = AsOp(e);
    EXPECT_EQ(either.Operator, cv::opOr);
    EXPECT_EQ(either.TypeCode, cv::basetype::kBoolean);
    auto* left = dynamic_cast<TASTExpBinOp*>(either.Left.get());
    auto* right = dynamic_cast<TASTExpBinOp*>(either.Right.get());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->Operator, cv::opEqual);
    EXPECT_EQ(right->Operator, cv::opEqual);
    auto* call = AsCall(left->Left);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->Name, "__sicomp");
    auto* alias = dynamic_cast<cv::TASTExpAlias*>(right->Left.get());
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->Aliased, call);
    EXPECT_EQ(cv::AsOrdinalConstant(left->Right.get())->Value, first);
    EXPECT_EQ(cv::AsOrdinalConstant(right->Right.get())->Value, first + 1);
    EXPECT_EQ(AsCall(right->Left), nullptr) << "one call, the second equality reads it through the alias";
  }
}

TEST_F(BinOp, StringsUseOnlyTheStringComparison) {
  scope.Declare("__strcomp");
  auto text = [&] { return Var("t", cv::basetype::kString, 80, false); };
  auto less = Bin(&scope, cv::opLess, text(), text());
  EXPECT_NE(dynamic_cast<TASTExpBinOp*>(less.get()), nullptr);
  auto equal = Bin(&scope, cv::opEqual, text(), text());
  auto* call = AsCall(AsOp(equal).Left);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->Name, "__strcomp");
}

TEST_F(BinOp, PowerNeedsARoutine) {
  auto without = Bin(&scope, 23, Int(8, false), Int(8, false));
  without->CheckTypes();
  ASSERT_EQ(asttest::Diagnostics().size(), 1u);
  EXPECT_NE(asttest::Diagnostics()[0].find("Unable to locate a system library call"), std::string::npos);
  scope.Declare("__uiexpon");
  auto with = Bin(&scope, 23, Int(8, false), Int(8, false));
  ASSERT_NE(AsCall(with), nullptr);
  EXPECT_EQ(AsCall(with)->Name, "__uiexpon");
}

TEST_F(BinOp, WithoutTheRoutineTheOperandsStayWithTheOperator) {
  auto e = Bin(&scope, cv::opAdd, Var("x", cv::basetype::kReal, 32, true),
               Var("y", cv::basetype::kReal, 32, true));
  auto& op = AsOp(e);
  EXPECT_EQ(op.Operator, cv::opAdd);
  ASSERT_NE(op.Left, nullptr);
  ASSERT_NE(op.Right, nullptr);
  EXPECT_EQ(op.Left->Owner, &op);
  EXPECT_EQ(op.Right->Name, "y");
}

TEST_F(BinOp, StringConcatenationCall) {
  // String identifiers: only names of strings are concatenated by the routine.
  auto text = [&](const char* name) {
    auto v = BoundId(&scope, syms.Make(name, cv::basetype::kString, 80, false));
    v->SetTypeFlags(cv::TKindSet{cv::kind::kString});
    return v;
  };
  std::unique_ptr<TASTExp> l = text("a");
  std::unique_ptr<TASTExp> r = text("b");
  EXPECT_EQ(cv::NewStrConcatCall(&scope, cv::opAdd, l, r), nullptr);  // not declared
  scope.Declare("__strconcat");
  EXPECT_EQ(cv::NewStrConcatCall(&scope, cv::opSubtract, l, r), nullptr);
  ASSERT_NE(l, nullptr);
  for (uint8_t op : {uint8_t{cv::opAdd}, uint8_t{24}}) {
    std::unique_ptr<TASTExp> a = text("a");
    std::unique_ptr<TASTExp> b = text("b");
    auto call = cv::NewStrConcatCall(&scope, op, a, b);
    ASSERT_NE(call, nullptr) << int(op);
    ASSERT_NE(AsCall(call), nullptr);
    EXPECT_EQ(AsCall(call)->Name, "__strconcat");
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
  }
  std::unique_ptr<TASTExp> constant = Str("xy");
  EXPECT_EQ(cv::NewStrConcatCall(&scope, cv::opAdd, l, constant), nullptr);  // not an identifier
}

TEST_F(BinOp, StringConversionRoutines) {
  cv::TASTExp id(&scope);  // the identifier applying the type
  id.position = TPosition{6, 2};
  auto type = std::make_unique<cv::TSym>("Int16");
  type->kinds = cv::TKindSet{cv::kind::kType};
  type->baseType = cv::basetype::kOrdinal;
  type->elementSize = 16;
  type->isSigned = 1;
  auto argument = Var("s", cv::basetype::kString, 80, false);
  argument->SetTypeFlags(cv::TKindSet{cv::kind::kString});
  EXPECT_EQ(cv::StringConversionRoutineAt(id, type.get(), argument.get()), nullptr);
  ASSERT_EQ(asttest::Diagnostics().size(), 1u);
  EXPECT_NE(asttest::Diagnostics()[0].find(", 6, 2,"), std::string::npos);
  cv::ASTError().Clear();
  scope.Declare("__strtosi");
  cv::TSym* plain = cv::StringConversionRoutineAt(id, type.get(), argument.get());
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->name, "__strtosi");
  scope.Declare("__strtosi_16");
  EXPECT_EQ(cv::StringConversionRoutineAt(id, type.get(), argument.get())->name, "__strtosi_16");
  auto stringType = std::make_unique<cv::TSym>("String");
  stringType->kinds = cv::TKindSet{cv::kind::kStringType};
  scope.Declare("__fptostr");
  EXPECT_EQ(cv::StringConversionRoutineAt(id, stringType.get(), Var("f", cv::basetype::kReal, 32, true).get())
                ->name,
            "__fptostr");
  EXPECT_TRUE(asttest::Diagnostics().empty());
}

// ---- code ----

class BinOpCode : public BinOp {
 protected:
  cv::TASTCode code;
  cv::TASTPlaceLabel* isTrue = nullptr;
  cv::TASTPlaceLabel* isFalse = nullptr;
  void Condition(std::unique_ptr<TASTExp>& e) {
    isTrue = code.NewLabel("T", false);
    isFalse = code.NewLabel("F", false);
    e->Resolve();
    e->TrueLabel = isTrue;
    e->FalseLabel = isFalse;
    e->SetBranchMode(true);
    e->PrepareCode(code);
    e->Generate(code);
  }
  std::unique_ptr<TASTExp> Less() { return Bin(&scope, cv::opLess, Int(8, false), Int(8, false)); }
};

TEST_F(BinOpCode, AndOfTwoComparisonsInACondition) {
  auto e = Bin(&scope, cv::opAnd, Less(), Less());
  Condition(e);
  const auto items = Statements(code);
  ASSERT_EQ(items.size(), 5u) << ::testing::PrintToString(items);
  auto* leftTrue = AsOp(e).Left->TrueLabel;
  auto* label = dynamic_cast<cv::TASTPlaceLabel*>(leftTrue);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Name.rfind("LABEL_", 0), 0u) << label->Name;
  EXPECT_EQ(items[0], "13:" + label->Name);
  EXPECT_EQ(items[1], "40:F");
  EXPECT_EQ(items[2], "0:" + label->Name);
  EXPECT_EQ(items[3], "13:T");
  EXPECT_EQ(items[4], "40:F");
}

TEST_F(BinOpCode, OrOfTwoComparisonsInACondition) {
  auto e = Bin(&scope, cv::opOr, Less(), Less());
  Condition(e);
  const auto items = Statements(code);
  ASSERT_EQ(items.size(), 5u) << ::testing::PrintToString(items);
  auto* label = dynamic_cast<cv::TASTPlaceLabel*>(AsOp(e).Left->FalseLabel);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Name.rfind("LABEL_", 0), 0u) << label->Name;
  EXPECT_EQ(items[0], "13:T");
  EXPECT_EQ(items[1], "40:" + label->Name);
  EXPECT_EQ(items[2], "0:" + label->Name);
  EXPECT_EQ(items[3], "13:T");
  EXPECT_EQ(items[4], "40:F");
}

TEST_F(BinOpCode, ComparisonAsAValue) {
  auto e = Less();
  e->Resolve();
  e->PrepareCode(code);
  e->Generate(code);
  const auto items = Statements(code);
  ASSERT_EQ(items.size(), 4u) << ::testing::PrintToString(items);
  EXPECT_EQ(items[0], "32");
  EXPECT_EQ(items[1].rfind("13:TRUE_", 0), 0u) << items[1];
  EXPECT_EQ(items[2], "32");
  EXPECT_EQ(items[3], "0:" + items[1].substr(3));
  auto* result = dynamic_cast<cv::TASTPlaceTMPData*>(e->ResultPlace);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->TypeCode, cv::basetype::kOrdinal);
  EXPECT_EQ(result->Signed, 0);
  EXPECT_EQ(code.FirstStatement->firstPlace, e->ResultPlace);
}

TEST_F(BinOpCode, Unsigned16BelowTheLargestValueGoesThroughATemporary) {
  auto e = Bin(&scope, cv::opLess, Int(16, false), Ord(65535));
  e->Resolve();
  e->PrepareCode(code);
  e->Generate(code);
  const auto items = Statements(code);
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[0], "32");  // 65535 copied into a 16-bit temporary
  auto* temp = dynamic_cast<cv::TASTPlaceTMPData*>(code.FirstStatement->firstPlace);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->SizeBits, 16);
  EXPECT_EQ(code.FirstStatement->next->next->operand2, temp);
}

TEST_F(BinOpCode, ArithmeticValueIntoTheTargetOrATemporary) {
  auto e = Resolved(cv::opAdd, Int(8, false), Int(8, false));
  e->PrepareCode(code);
  e->Generate(code);
  ASSERT_NE(code.LastStatement, nullptr);
  EXPECT_EQ(code.LastStatement->opcode, cv::opAdd);
  auto* temp = dynamic_cast<cv::TASTPlaceTMPData*>(e->ResultPlace);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->SizeBits, 16);

  cv::TASTCode other;
  auto* target = other.NewTemp(cv::TKindSet{cv::kind::kVariable}, cv::basetype::kOrdinal, false, 16);
  auto f = Resolved(cv::opAdd, Int(8, false), Int(8, false));
  f->SetTargetPlace(target);
  f->PrepareCode(other);
  f->Generate(other);
  EXPECT_EQ(f->ResultPlace, target);
  EXPECT_EQ(other.LastStatement->firstPlace, target);
}

TEST_F(BinOpCode, OneBitOperandIsWidenedFirst) {
  auto e = Resolved(cv::opAnd, Int(1, false), Int(8, false));
  e->PrepareCode(code);
  e->Generate(code);
  const auto items = Statements(code);
  ASSERT_EQ(items.size(), 2u) << ::testing::PrintToString(items);
  EXPECT_EQ(items[0], "32");
  auto* widened = dynamic_cast<cv::TASTPlaceTMPData*>(code.FirstStatement->firstPlace);
  ASSERT_NE(widened, nullptr);
  EXPECT_EQ(widened->SizeBits, 8);
  EXPECT_EQ(code.LastStatement->operand1, widened);
}

}  // namespace

namespace {

using namespace exptest;

// The temporary space PrepareCode reserves, by operator, mode and toolsuite.
class BinOpReservations : public BinOp {
 protected:
  int32_t Reserved(std::unique_ptr<TASTExp> e, bool branch = false, bool useTarget = false) {
    cv::TASTCode code;
    code.PushRegisterScope();
    e->Resolve();
    if (branch) {
      e->TrueLabel = code.NewLabel("T", false);
      e->FalseLabel = code.NewLabel("F", false);
      e->SetBranchMode(true);
    }
    e->SetUseTarget(useTarget);
    e->PrepareCode(code);
    return code.TempHighWater();
  }
};

TEST_F(BinOpReservations, ByOperatorAndMode) {
  EXPECT_EQ(Reserved(Bin(&scope, cv::opAdd, Int(8, false), Int(8, false))), 16);
  EXPECT_EQ(Reserved(Bin(&scope, cv::opAdd, Int(8, false), Int(8, false)), false, true), 0);
  EXPECT_EQ(Reserved(Bin(&scope, cv::opLess, Int(8, false), Int(8, false))), 8);
  EXPECT_EQ(Reserved(Bin(&scope, cv::opLess, Int(8, false), Int(8, false)), true), 0);
  EXPECT_EQ(Reserved(Bin(&scope, cv::opLess, Int(16, false), Ord(65535))), 24);
  EXPECT_EQ(Reserved(Bin(&scope, cv::opAnd, Int(1, false), Int(8, false))), 16);
  EXPECT_EQ(Reserved(Bin(&scope, cv::opXor, Int(8, false), Int(8, false)), true), 8);
  auto either = Bin(&scope, cv::opOr, Bin(&scope, cv::opLess, Int(8, false), Int(8, false)),
                    Bin(&scope, cv::opLess, Int(8, false), Int(8, false)));
  EXPECT_EQ(Reserved(std::move(either), true), 0);
}

TEST_F(BinOpReservations, RemainderOnTheGccBackEndWidensItsRightOperand) {
  asttest::SuiteKit::Select("Corvane 16");
  EXPECT_EQ(Reserved(Bin(&scope, cv::opModulo, Int(8, false), Int(16, false))), 48);
  EXPECT_EQ(Reserved(Bin(&scope, cv::opModulo, Int(32, false), Int(32, false))), 32);
}

}  // namespace

namespace {

using namespace exptest;

class StringOperators : public BinOp {
 protected:
  std::unique_ptr<TASTExp> Text(const char* name, int32_t bits, TPosition at = {2, 3}) {
    auto v = Var(name, cv::basetype::kString, bits, false, at);
    v->SetTypeFlags(cv::TKindSet{cv::kind::kString});
    return v;
  }
};

TEST_F(StringOperators, OnlyConcatenationAndEqualityApply) {
  struct Case {
    uint8_t op;
    int32_t bits;
    bool error;
  };
  const Case cases[] = {
      {cv::opAdd, 80, false}, {cv::opEqual, 80, false}, {cv::opNotEqual, 80, false},
      {cv::opLess, 80, true}, {cv::opLess, 8, false},   {cv::opSubtract, 80, true},
  };
  for (const auto& c : cases) {
    cv::ASTError().Clear();
    auto e = Bin(&scope, c.op, Text("a", c.bits, {3, 1}), Text("b", c.bits, {3, 5}));
    e->Resolve();
    e->CheckTypes();
    EXPECT_EQ(asttest::Diagnostics().size(), c.error ? 1u : 0u)
        << int(c.op) << " " << c.bits << ": " << ::testing::PrintToString(asttest::Diagnostics());
  }
}

TEST_F(StringOperators, ConcatenationValueGoesThroughAnAddressTemporary) {
  cv::TASTCode code;
  auto e = Bin(&scope, cv::opAdd, Text("a", 80), Text("b", 80));
  e->Resolve();
  EXPECT_EQ(e->GetBitSize(), 168);
  e->PrepareCode(code);
  e->Generate(code);
  const auto items = Statements(code);
  ASSERT_EQ(items.size(), 2u) << ::testing::PrintToString(items);
  EXPECT_EQ(items[0], "32");
  EXPECT_EQ(items[1], "2");
  auto* address = dynamic_cast<cv::TASTPlaceTMPAddress*>(e->ResultPlace);
  ASSERT_NE(address, nullptr);
  auto* data = dynamic_cast<cv::TASTPlaceTMPData*>(code.FirstStatement->operand1);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->AccessMode, cv::kAccessAddressOf);
  EXPECT_EQ(code.LastStatement->firstPlace, address);
}

TEST_F(StringOperators, TargetIsHandedToBothParts) {
  cv::TASTCode code;
  auto* target = code.NewTemp(cv::TKindSet{cv::kind::kString}, cv::basetype::kString, false, 168);
  auto e = Bin(&scope, cv::opAdd, Text("a", 80), Text("b", 80));
  e->SetTargetPlace(target);
  e->SetUseTarget(true);
  auto& op = AsOp(e);
  EXPECT_EQ(op.Left->TargetPlace, target);
  EXPECT_EQ(op.Right->TargetPlace, target);
  EXPECT_TRUE(op.Left->UseTarget);
  // Two signed 16-bit factors never compute into the target.
  auto product = Bin(&scope, cv::opMultiply, Int(16, true), Int(16, true));
  product->SetTargetPlace(target);
  product->SetUseTarget(true);
  EXPECT_EQ(product->TargetPlace, nullptr);
  EXPECT_FALSE(product->UseTarget);
}

}  // namespace

namespace {

using namespace exptest;

TEST_F(BinOp, ConversionCalls) {
  std::unique_ptr<TASTExp> operand = Var("f", cv::basetype::kReal, 32, true);
  EXPECT_EQ(cv::NewConversionCall(&scope, cv::opRealToOrdinal, operand), nullptr);  // not declared
  ASSERT_NE(operand, nullptr);
  scope.Declare("__fpftoi");
  EXPECT_EQ(cv::NewConversionCall(&scope, cv::opRealToReal, operand), nullptr);  // no routine for 29
  EXPECT_EQ(cv::NewConversionCall(nullptr, cv::opRealToOrdinal, operand), nullptr);
  operand->Symbol->useCount = 0;  // an unused operand: the call's use is not counted
  auto call = cv::NewConversionCall(&scope, cv::opRealToOrdinal, operand);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(operand, nullptr);
  auto* made = AsCall(call);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name, "__fpftoi");
  EXPECT_EQ(made->UseDepth, 0);
  ASSERT_EQ(made->ArgumentTotal(), 1);
  EXPECT_EQ(made->Argument(0)->Name, "f");
}

TEST_F(BinOp, DumpListsBothOperands) {
  auto e = Bin(&scope, cv::opAdd, Int(8, false), Str("ab"));
  std::vector<std::string> lines;
  e->Dump(lines);
  ASSERT_EQ(lines.size(), 1u);  // the stand-in variable writes nothing
  EXPECT_EQ(lines[0], "CONST STRING   : \"ab\"");
}

}  // namespace
