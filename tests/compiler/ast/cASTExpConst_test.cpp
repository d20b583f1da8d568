// Constant expression nodes: typing from the value, error 9, table bytes, conversion to declared
// types, real literals, dumps and the root's constant-expression services.
#include "compiler/ast/cASTExpConst.h"

#include <gtest/gtest.h>

#include "AstTestKit.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/driver/cASTErrorText.h"

namespace {

using cv::TASTExpConstOrdinal;
using cv::TASTExpConstReal;
using cv::TASTExpConstString;
using cv::TPosition;

constexpr TPosition kAt{4, 7};

struct OrdinalCase {
  int64_t value;
  int32_t bits;
  bool isSigned;
};

TEST(OrdinalConstant, ValueDecidesSizeAndSign) {
  asttest::DiagnosticsGuard guard;
  const OrdinalCase cases[] = {
      {0, 1, false},      {1, 1, false},
      {2, 8, false},      {255, 8, false},
      {256, 16, false},   {65535, 16, false},
      {65536, 32, false}, {4294967295LL, 32, false},
      {-1, 8, true},      {-128, 8, true},
      {-129, 16, true},   {-32768, 16, true},
      {-32769, 32, true}, {-2147483648LL, 32, true},
  };
  for (const auto& c : cases) {
    auto k = TASTExpConstOrdinal::FromValue(nullptr, kAt, c.value);
    EXPECT_EQ(k->GetBitSize(), c.bits) << c.value;
    EXPECT_EQ(k->Signed, c.isSigned) << c.value;
    EXPECT_EQ(k->TypeCode, cv::basetype::kOrdinal) << c.value;
    EXPECT_TRUE(k->TypeSet.Has(cv::kind::kConstant));
  }
  EXPECT_TRUE(asttest::Diagnostics().empty());
}

TEST(OrdinalConstant, OutOfRangeGivesError9AndTypeCode0) {
  for (int64_t value : {int64_t{4294967296LL}, int64_t{-2147483649LL}, INT64_MAX, INT64_MIN}) {
    asttest::DiagnosticsGuard guard;
    auto k = TASTExpConstOrdinal::FromValue(nullptr, kAt, value);
    EXPECT_EQ(k->TypeCode, cv::basetype::kNone) << value;
    EXPECT_EQ(k->Value, value);
    const auto lines = asttest::Diagnostics();
    ASSERT_EQ(lines.size(), 1u) << value;
    EXPECT_NE(lines[0].find("Constant value out of range"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(", 4, 7, "), std::string::npos) << lines[0];
  }
}

TEST(OrdinalConstant, LiteralsAndBadLiterals) {
  asttest::DiagnosticsGuard guard;
  TASTExpConstOrdinal hex(nullptr, kAt, "&HFF");
  EXPECT_EQ(hex.Value, 255);
  EXPECT_EQ(hex.GetBitSize(), 8);
  TASTExpConstOrdinal binary(nullptr, kAt, "%101");
  EXPECT_EQ(binary.Value, 5);
  EXPECT_TRUE(asttest::Diagnostics().empty());
  TASTExpConstOrdinal bad(nullptr, kAt, "12x");
  EXPECT_EQ(bad.TypeCode, cv::basetype::kNone);
  EXPECT_EQ(asttest::Diagnostics().size(), 1u);
}

TEST(OrdinalConstant, MaxValueAndMask) {
  EXPECT_EQ(TASTExpConstOrdinal::FromValue(nullptr, kAt, 1)->MaxValue(), 1);
  EXPECT_EQ(TASTExpConstOrdinal::FromValue(nullptr, kAt, 0, cv::basetype::kBoolean)->MaxValue(), 1);
  EXPECT_EQ(TASTExpConstOrdinal::FromValue(nullptr, kAt, 7)->MaxValue(), 255);
  EXPECT_EQ(TASTExpConstOrdinal::FromValue(nullptr, kAt, 300)->MaxValue(), 65535);
  EXPECT_EQ(TASTExpConstOrdinal::FromValue(nullptr, kAt, 70000)->MaxValue(), 4294967295LL);
  EXPECT_EQ(cv::TASTExpConst::MaskToSize(1, 3), 1);
  EXPECT_EQ(cv::TASTExpConst::MaskToSize(8, 0x1234), 0x34);
  EXPECT_EQ(cv::TASTExpConst::MaskToSize(16, -1), 0xFFFF);
  EXPECT_EQ(cv::TASTExpConst::MaskToSize(32, -1), -1);
}

TEST(StringConstant, LengthDecidesCharOrString) {
  TASTExpConstString empty(nullptr, kAt, "\"\"");
  EXPECT_EQ(empty.Text, "");
  EXPECT_EQ(empty.TypeCode, cv::basetype::kChar);
  EXPECT_EQ(empty.TypeClass, cv::kTypeClassScalar);
  EXPECT_EQ(empty.GetBitSize(), 8);
  EXPECT_EQ(empty.CharCode(), 0);
  TASTExpConstString one(nullptr, kAt, "\"A\"");
  EXPECT_EQ(one.TypeCode, cv::basetype::kChar);
  EXPECT_EQ(one.CharCode(), 65);
  TASTExpConstString two(nullptr, kAt, "\"ab\"");
  EXPECT_EQ(two.Text, "ab");
  EXPECT_EQ(two.TypeCode, cv::basetype::kString);
  EXPECT_EQ(two.TypeClass, cv::kTypeClassString);
  EXPECT_EQ(two.GetBitSize(), 24);
  // A value is kept as it stands: its quotes are part of the text.
  auto quoted = TASTExpConstString::FromValue(nullptr, kAt, "\"x\"");
  EXPECT_EQ(quoted->Text, "\"x\"");
}

TEST(ConstantHexBytes, StringsOrdinalsAndReals) {
  cv::TSym scalar("b");
  scalar.kinds = cv::TKindSet{cv::kind::kVariable};
  cv::TSym stringVar("s");
  stringVar.kinds = cv::TKindSet{cv::kind::kString};
  std::string text = "unchanged";

  auto ab = TASTExpConstString::FromValue(nullptr, kAt, "ab");
  ab->HexBytes(&scalar, 4, text);
  EXPECT_EQ(text, "$61, $62, $00, $00");
  auto a = TASTExpConstString::FromValue(nullptr, kAt, "A");
  a->HexBytes(&scalar, 4, text);
  EXPECT_EQ(text, "$41");
  a->HexBytes(&stringVar, 3, text);
  EXPECT_EQ(text, "$41, $00, $00");
  auto empty = TASTExpConstString::FromValue(nullptr, kAt, "");
  empty->HexBytes(&stringVar, 3, text);
  EXPECT_EQ(text, "$00, $00");
  empty->HexBytes(&scalar, 1, text);
  EXPECT_EQ(text, "$00");

  auto word = TASTExpConstOrdinal::FromValue(nullptr, kAt, 0x12345678);
  const char* bytes[] = {"$78", "$56", "$34", "$12"};
  for (int n = 0; n < 4; ++n) {
    word->HexBytes(&scalar, n, text);
    EXPECT_EQ(text, bytes[n]) << n;
  }
  word->HexBytes(&scalar, 4, text);
  EXPECT_EQ(text, "");
  auto negative = TASTExpConstOrdinal::FromValue(nullptr, kAt, -2);
  negative->HexBytes(&scalar, 3, text);
  EXPECT_EQ(text, "$FF");

  // 1.0 in the chip maker's layout: exponent 0x7F, then zero sign and mantissa.
  auto one = TASTExpConstReal::FromValue(nullptr, kAt, 1.0L);
  one->HexBytes(&scalar, 0, text);
  EXPECT_EQ(text, "$7F");
  one->HexBytes(&scalar, 1, text);
  EXPECT_EQ(text, "$00");
  auto minusTwo = TASTExpConstReal::FromValue(nullptr, kAt, -2.0L);
  minusTwo->HexBytes(&scalar, 0, text);
  EXPECT_EQ(text, "$80");
  minusTwo->HexBytes(&scalar, 1, text);
  EXPECT_EQ(text, "$80");
}

// A type symbol of a base type, size and signedness.
std::unique_ptr<cv::TSym> TypeSym(uint8_t baseType, int32_t bits, bool isSigned, int32_t length = 0) {
  auto s = std::make_unique<cv::TSym>("T");
  s->kinds = cv::TKindSet{cv::kind::kType};
  s->baseType = baseType;
  s->elementSize = bits;
  s->isSigned = isSigned ? 1 : 0;
  s->length = length;
  return s;
}

struct ConvertCase {
  int64_t value;
  uint8_t baseType;
  int32_t bits;
  bool isSigned;
  int64_t expected;
};

TEST(ConvertConstant, OrdinalsIntoOrdinalTypes) {
  asttest::DiagnosticsGuard guard;
  const ConvertCase cases[] = {
      {300, cv::basetype::kOrdinal, 8, false, 44},       // cut to 8 bits
      {70000, cv::basetype::kOrdinal, 16, false, 4464},  // cut to 16 bits
      {-1, cv::basetype::kOrdinal, 8, false, 255},
      {-1, cv::basetype::kOrdinal, 32, false, 4294967295LL},
      {3, cv::basetype::kBoolean, 1, false, 1},
      {200, cv::basetype::kOrdinal, 8, true, -56},  // unsigned into the signed range
      {5, cv::basetype::kOrdinal, 8, true, 5},
      {40000, cv::basetype::kOrdinal, 16, true, 40000 - 65536},
      {200, cv::basetype::kOrdinal, 16, true, 200},  // smaller unsigned source: unchanged
      {-5, cv::basetype::kOrdinal, 16, true, -5},    // signed, not wider: unchanged
      {-300, cv::basetype::kOrdinal, 8, true, -44},  // signed, wider: high bits dropped, sign kept
      {4000000000LL, cv::basetype::kOrdinal, 32, true, 4000000000LL},
  };
  for (const auto& c : cases) {
    auto k = TASTExpConstOrdinal::FromValue(nullptr, kAt, c.value);
    auto type = TypeSym(c.baseType, c.bits, c.isSigned);
    auto converted = k->ConvertConstant(type.get());
    auto* ordinal = cv::AsOrdinalConstant(converted.get());
    ASSERT_NE(ordinal, nullptr) << c.value;
    EXPECT_EQ(ordinal->Value, c.expected) << c.value << " into " << c.bits;
    EXPECT_EQ(ordinal->TypeCode, c.baseType);
    EXPECT_EQ(ordinal->GetBitSize(), c.bits);
    EXPECT_EQ(ordinal->Signed, c.isSigned);
  }
  EXPECT_TRUE(asttest::Diagnostics().empty());
}

TEST(ConvertConstant, RealsCharsAndStrings) {
  asttest::DiagnosticsGuard guard;
  auto int32 = TypeSym(cv::basetype::kOrdinal, 32, true);
  for (auto [real, expected] : {std::pair{2.9L, 2}, std::pair{-2.9L, -2}}) {
    auto k = TASTExpConstReal::FromValue(nullptr, kAt, real);
    auto converted = k->ConvertConstant(int32.get());
    ASSERT_NE(cv::AsOrdinalConstant(converted.get()), nullptr);
    EXPECT_EQ(cv::AsOrdinalConstant(converted.get())->Value, expected);
  }
  // A positive real into a narrower signed type keeps its value (not -126).
  auto int8 = TypeSym(cv::basetype::kOrdinal, 8, true);
  auto two = TASTExpConstReal::FromValue(nullptr, kAt, 2.5L)->ConvertConstant(int8.get());
  EXPECT_EQ(cv::AsOrdinalConstant(two.get())->Value, 2);

  auto single = TypeSym(cv::basetype::kReal, 32, true);
  auto big = TASTExpConstOrdinal::FromValue(nullptr, kAt, 4000000000LL)->ConvertConstant(single.get());
  ASSERT_NE(cv::AsRealConstant(big.get()), nullptr);
  EXPECT_EQ(cv::AsRealConstant(big.get())->Value, 4000000000.0L);

  auto charType = TypeSym(cv::basetype::kChar, 8, false);
  auto fromCode = TASTExpConstOrdinal::FromValue(nullptr, kAt, 65)->ConvertConstant(charType.get());
  ASSERT_NE(cv::AsStringConstant(fromCode.get()), nullptr);
  EXPECT_EQ(cv::AsStringConstant(fromCode.get())->Text, "A");
  auto firstChar = TASTExpConstString::FromValue(nullptr, kAt, "xyz")->ConvertConstant(charType.get());
  EXPECT_EQ(cv::AsStringConstant(firstChar.get())->Text, "x");

  auto stringType = TypeSym(cv::basetype::kChar, 8, false, 20);
  stringType->kinds.Add(cv::kind::kStringType);
  EXPECT_EQ(TASTExpConstString::FromValue(nullptr, kAt, "xyz")->ConvertConstant(stringType.get()), nullptr);
  EXPECT_EQ(TASTExpConstString::FromValue(nullptr, kAt, "7")->ConvertConstant(int32.get()), nullptr);
  EXPECT_EQ(TASTExpConstString::FromValue(nullptr, kAt, "7")->ConvertConstant(single.get()), nullptr);
  EXPECT_EQ(TASTExpConstString::FromValue(nullptr, kAt, "7")->ConvertConstant(nullptr), nullptr);
}

TEST(RealConstant, LiteralFormsReadAlike) {
  asttest::DiagnosticsGuard guard;
  EXPECT_EQ(*cv::ParseRealLiteral(".5"), *cv::ParseRealLiteral("0.5"));
  EXPECT_EQ(*cv::ParseRealLiteral("5e-1"), *cv::ParseRealLiteral("0.5"));
  EXPECT_EQ(*cv::ParseRealLiteral("0.5"), 0.5L);
  EXPECT_EQ(*cv::ParseRealLiteral("123.45"), *cv::ParseRealLiteral("1.2345e2"));
  EXPECT_EQ(*cv::ParseRealLiteral("0.00123"), *cv::ParseRealLiteral("1.23e-3"));
  EXPECT_EQ(*cv::ParseRealLiteral("-2.5"), -2.5L);
  EXPECT_EQ(*cv::ParseRealLiteral("12"), 12.0L);
  EXPECT_EQ(*cv::ParseRealLiteral("0.0"), 0.0L);
  EXPECT_FALSE(cv::ParseRealLiteral("1.2.3").has_value());
  EXPECT_FALSE(cv::ParseRealLiteral("").has_value());

  asttest::SuiteKit kit;
  asttest::SuiteKit::Select("Corvane 8");
  TASTExpConstReal r(nullptr, kAt, "1.5");
  EXPECT_EQ(r.Value, 1.5L);
  EXPECT_EQ(r.TypeCode, cv::basetype::kReal);
  EXPECT_TRUE(r.Signed);
  EXPECT_EQ(r.GetBitSize(), 32);
  EXPECT_TRUE(asttest::Diagnostics().empty());
  TASTExpConstReal bad(nullptr, kAt, "1.5x");
  EXPECT_EQ(bad.TypeCode, cv::basetype::kNone);
  EXPECT_EQ(asttest::Diagnostics().size(), 1u);
}

TEST(RealConstant, DoubleRealsForKinds3And6) {
  asttest::SuiteKit kit;
  asttest::SuiteKit::Select("Gravine 24");
  EXPECT_EQ(TASTExpConstReal::FromValue(nullptr, kAt, 1.0L)->GetBitSize(), 64);
  asttest::SuiteKit::Select("Corvane 8");
  EXPECT_EQ(TASTExpConstReal::FromValue(nullptr, kAt, 1.0L)->GetBitSize(), 32);
}

TEST(ConstantDump, Texts) {
  asttest::DiagnosticsGuard guard;
  std::vector<std::string> lines;
  TASTExpConstString(nullptr, kAt, "\"hi\"").Dump(lines);
  TASTExpConstOrdinal::FromValue(nullptr, kAt, 1, cv::basetype::kBoolean)->Dump(lines);
  TASTExpConstOrdinal::FromValue(nullptr, kAt, 300)->Dump(lines);
  TASTExpConstOrdinal::FromValue(nullptr, kAt, -5)->Dump(lines);
  TASTExpConstOrdinal::FromValue(nullptr, kAt, 1LL << 40)->Dump(lines);
  TASTExpConstReal::FromValue(nullptr, kAt, static_cast<long double>(0.1))->Dump(lines);  // a double 0.1
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "CONST STRING   : \"hi\"");
  EXPECT_EQ(lines[1], "CONST ORDINAL  : 1 [BOOL]");
  EXPECT_EQ(lines[2], "CONST ORDINAL  : 300 [16BIT]");
  EXPECT_EQ(lines[3], "CONST ORDINAL  : -5 [8BIT][SIGNED]");
  EXPECT_EQ(lines[4], "CONST ORDINAL  : 1099511627776[BADN]");
  EXPECT_EQ(lines[5], "CONST REAL     : 0.100000000000000006 [F32BIT][SIGNED]");
}

TEST(ConstantTokens, LiteralTextsBecomeConstantsAndAnEmptyTextIsError9) {
  asttest::DiagnosticsGuard guard;
  auto fromText = cv::OrdinalFromText(nullptr, kAt, "&H10");
  EXPECT_EQ(fromText->Value, 16);
  EXPECT_EQ(fromText->position, kAt);
  EXPECT_EQ(cv::RealFromText(nullptr, kAt, "2.5")->Value, 2.5L);
  EXPECT_EQ(TASTExpConstString(nullptr, kAt, "\"abc\"").Text, "abc");
  EXPECT_TRUE(asttest::Diagnostics().empty());

  auto error9 = [](TPosition at) {
    return cv::TASTError::FormatLine(cv::TASTError::THead::Error, cv::ASTError().CurrentFile(), at,
                                     cv::SemanticErrorText(9, ""));
  };
  EXPECT_EQ(cv::OrdinalFromText(nullptr, {8, 4}, "")->TypeCode, cv::basetype::kNone);
  EXPECT_EQ(cv::RealFromText(nullptr, {9, 4}, "")->TypeCode, cv::basetype::kNone);
  EXPECT_EQ(asttest::Diagnostics(), (std::vector<std::string>{error9({8, 4}), error9({9, 4})}));
}

TEST(ConstantGenerate, LiteralPlacesAndBooleanBranch) {
  asttest::DiagnosticsGuard guard;
  cv::TASTCode code;
  auto k = TASTExpConstOrdinal::FromValue(nullptr, kAt, -3);
  k->Generate(code);
  auto* literal = dynamic_cast<cv::TASTPlaceLiteralOrdinal*>(k->ResultPlace);
  ASSERT_NE(literal, nullptr);
  EXPECT_EQ(literal->SizeBits, 8);
  EXPECT_EQ(literal->Signed, 1);

  auto yes = TASTExpConstOrdinal::FromValue(nullptr, kAt, 1, cv::basetype::kBoolean);
  yes->TrueLabel = code.NewLabel("T", false);
  yes->FalseLabel = code.NewLabel("F", false);
  yes->SetBranchMode(true);
  yes->Generate(code);
  ASSERT_NE(code.LastStatement, nullptr);
  EXPECT_EQ(code.LastStatement->opcode, cv::opGoto);
  EXPECT_EQ(code.LastStatement->firstPlace, yes->TrueLabel);

  auto s = TASTExpConstString::FromValue(nullptr, kAt, "ab");
  s->Generate(code);
  EXPECT_NE(dynamic_cast<cv::TASTPlaceLiteralString*>(s->ResultPlace), nullptr);
  auto c = TASTExpConstString::FromValue(nullptr, kAt, "a");
  c->Generate(code);
  EXPECT_NE(dynamic_cast<cv::TASTPlaceLiteralChar*>(c->ResultPlace), nullptr);
}

}  // namespace
