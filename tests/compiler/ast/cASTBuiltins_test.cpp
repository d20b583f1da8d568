#include "compiler/ast/cASTBuiltins.h"

#include <gtest/gtest.h>

#include "AstTestKit.h"
#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTExpConst.h"
#include "support/ParamName.h"

namespace {

using asttest::SuiteKit;
using cv::TAST;
using cv::TBuiltinMember;
using cv::TBuiltinType;
using cv::TSym;

const TBuiltinType* TypeNamed(const std::vector<TBuiltinType>& types, const std::string& name) {
  for (const TBuiltinType& t : types)
    if (t.name == name) return &t;
  return nullptr;
}

const TBuiltinMember* MemberNamed(const TBuiltinType& type, const std::string& name) {
  for (const TBuiltinMember& m : type.members)
    if (m.name == name) return &m;
  return nullptr;
}

std::vector<std::string> MemberNames(const TBuiltinType& type) {
  std::vector<std::string> out;
  for (const TBuiltinMember& m : type.members) out.push_back(m.name);
  return out;
}

class BuiltinTables : public ::testing::Test {
 protected:
  BuiltinTables() { SuiteKit::Select("Corvane 8"); }
  SuiteKit kit;
  asttest::DiagnosticsGuard guard;
};

TEST_F(BuiltinTables, TypesInRegistrationOrderWithTheirSizes) {
  const auto types = cv::BuiltinTypes();
  std::vector<std::string> names;
  for (const TBuiltinType& t : types) names.push_back(t.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Bit", "Boolean", "Byte", "Char", "UShort", "SByte", "Short",
                                      "UInteger", "Integer", "String", "Single", "Double", "Pointer"}));
  struct Expect {
    const char* name;
    bool structure;
    int32_t bits;
    bool isSigned;
    uint8_t baseType;
  };
  for (const Expect& e : {Expect{"Bit", false, 1, false, 3}, Expect{"Boolean", false, 1, false, 1},
                          Expect{"Byte", true, 8, false, 3}, Expect{"Char", true, 8, false, 2},
                          Expect{"UShort", true, 16, false, 3}, Expect{"SByte", true, 8, true, 3},
                          Expect{"Short", true, 16, true, 3}, Expect{"UInteger", true, 32, false, 3},
                          Expect{"Integer", true, 32, true, 3}, Expect{"String", false, 8, false, 2},
                          Expect{"Single", true, 32, true, 4}, Expect{"Double", true, 32, true, 4},
                          Expect{"Pointer", true, 16, false, 11}}) {
    const TBuiltinType* t = TypeNamed(types, e.name);
    ASSERT_NE(t, nullptr) << e.name;
    EXPECT_EQ(t->structure, e.structure) << e.name;
    EXPECT_EQ(t->bits, e.bits) << e.name;
    EXPECT_EQ(t->isSigned, e.isSigned) << e.name;
    EXPECT_EQ(t->baseType, e.baseType) << e.name;
  }
  EXPECT_TRUE(TypeNamed(types, "String")->kinds.Has(cv::kind::kStringType));
  EXPECT_EQ(TypeNamed(types, "String")->elementTypeName, "char");
  EXPECT_TRUE(TypeNamed(types, "Byte")->kinds.Has(cv::kind::kType));
}

TEST_F(BuiltinTables, BitGroupsByteGroupsAndWordGroups) {
  const auto types = cv::BuiltinTypes();
  const TBuiltinType& byte = *TypeNamed(types, "Byte");
  std::vector<std::string> expected{"Bits", "Booleans"};
  for (int i = 0; i < 8; ++i) {
    expected.push_back(std::to_string(i));
    expected.push_back("Bit" + std::to_string(i));
  }
  EXPECT_EQ(MemberNames(byte), expected);
  EXPECT_EQ(*MemberNamed(byte, "Bits"), (TBuiltinMember{"Bits", "Bit", 8, 0}));
  EXPECT_EQ(*MemberNamed(byte, "Booleans"), (TBuiltinMember{"Booleans", "Boolean", 8, 0}));
  EXPECT_EQ(*MemberNamed(byte, "Bit5"), (TBuiltinMember{"Bit5", "Bit", 0, 5}));

  const TBuiltinType& ushort = *TypeNamed(types, "UShort");
  EXPECT_EQ(*MemberNamed(ushort, "Bytes"), (TBuiltinMember{"Bytes", "Byte", 2, 0}));
  EXPECT_EQ(*MemberNamed(ushort, "HighByte"), (TBuiltinMember{"HighByte", "Byte", 0, 8}));
  EXPECT_EQ(*MemberNamed(ushort, "15"), (TBuiltinMember{"15", "Bit", 0, 15}));
  EXPECT_EQ(MemberNamed(ushort, "IsSigned"), nullptr);

  const TBuiltinType& integer = *TypeNamed(types, "Integer");
  EXPECT_EQ(*MemberNamed(integer, "Words"), (TBuiltinMember{"Words", "UShort", 2, 0}));
  EXPECT_EQ(*MemberNamed(integer, "Byte3"), (TBuiltinMember{"Byte3", "Byte", 0, 24}));
  EXPECT_EQ(*MemberNamed(integer, "HighWord"), (TBuiltinMember{"HighWord", "UShort", 0, 16}));
  EXPECT_EQ(*MemberNamed(integer, "IsSigned"), (TBuiltinMember{"IsSigned", "Boolean", 0, 31}));
  EXPECT_EQ(*MemberNamed(*TypeNamed(types, "SByte"), "IsSigned"),
            (TBuiltinMember{"IsSigned", "Boolean", 0, 7}));
  EXPECT_EQ(*MemberNamed(*TypeNamed(types, "Short"), "IsSigned"),
            (TBuiltinMember{"IsSigned", "Boolean", 0, 15}));

  const TBuiltinType& single = *TypeNamed(types, "Single");
  EXPECT_EQ(MemberNamed(single, "Bit0"), nullptr) << "reals have no Bit-prefixed members";
  EXPECT_NE(MemberNamed(single, "31"), nullptr);
  EXPECT_EQ(*MemberNamed(single, "AsUInteger"), (TBuiltinMember{"AsUInteger", "UInteger", 0, 0}));
  EXPECT_EQ(*MemberNamed(*TypeNamed(types, "Pointer"), "Bits"), (TBuiltinMember{"Bits", "Bit", 16, 0}));
}

struct WidthCase {
  const char* suite;
  int32_t doubleBits;
  int32_t pointerBits;
};

class BuiltinWidths : public BuiltinTables, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(BuiltinWidths, DoubleAndPointerFollowTheToolsuite) {
  SuiteKit::Select(GetParam().suite);
  const auto types = cv::BuiltinTypes();
  const TBuiltinType& d = *TypeNamed(types, "Double");
  EXPECT_EQ(d.bits, GetParam().doubleBits);
  EXPECT_EQ(TypeNamed(types, "Pointer")->bits, GetParam().pointerBits);
  EXPECT_EQ(MemberNamed(*TypeNamed(types, "Pointer"), "Bits")->count, GetParam().pointerBits);
  EXPECT_EQ(MemberNamed(d, "Bytes")->count, GetParam().doubleBits / 8);
  EXPECT_EQ(MemberNamed(d, "Words")->count, GetParam().doubleBits / 16);
  if (GetParam().doubleBits == 64) {
    EXPECT_EQ(*MemberNamed(d, "Byte7"), (TBuiltinMember{"Byte7", "Byte", 0, 56}));
    EXPECT_EQ(*MemberNamed(d, "Word3"), (TBuiltinMember{"Word3", "UShort", 0, 48}));
    EXPECT_EQ(MemberNamed(d, "IsSigned")->bitOffset, 63);
    EXPECT_NE(MemberNamed(d, "63"), nullptr);
  } else {
    EXPECT_EQ(MemberNamed(d, "Byte4"), nullptr);
    EXPECT_EQ(MemberNamed(d, "Word2"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Suites, BuiltinWidths,
                         ::testing::Values(WidthCase{"Corvane 8", 32, 16}, WidthCase{"Gravine 24", 64, 16},
                                           WidthCase{"Corvane 16", 64, 16}, WidthCase{"Corvane 32", 64, 32},
                                           WidthCase{"PICBasic PRO", 32, 16}),
                         CVTEST_NAME_BY(suite));

struct SignBitCase {
  uint8_t mode;
  int32_t bit;
};

class RealSignBits : public BuiltinTables, public ::testing::WithParamInterface<SignBitCase> {};

TEST_P(RealSignBits, ByFloatingPointMode) {
  SuiteKit::SetFloatingPointMode(GetParam().mode);
  const auto types = cv::BuiltinTypes();
  EXPECT_EQ(MemberNamed(*TypeNamed(types, "Single"), "IsSigned")->bitOffset, GetParam().bit);
  EXPECT_EQ(MemberNamed(*TypeNamed(types, "Double"), "IsSigned")->bitOffset, GetParam().bit)
      << "32-bit Double";
}

INSTANTIATE_TEST_SUITE_P(Modes, RealSignBits,
                         ::testing::Values(SignBitCase{0, 15}, SignBitCase{1, 23}, SignBitCase{2, 31},
                                           SignBitCase{3, 31}));

TEST_F(BuiltinTables, ConversionViewsInOrder) {
  std::vector<std::string> seen;
  for (const auto& v : cv::BuiltinConversionViews()) {
    seen.push_back(v.typeName + "." + v.member.name);
    EXPECT_EQ(v.member.name, "As" + v.member.typeName);
    EXPECT_EQ(v.member.bitOffset, 0);
    EXPECT_EQ(v.member.count, 0);
  }
  const std::vector<std::string> wide{"AsUShort",  "AsShort",  "AsUInteger",
                                      "AsInteger", "AsSingle", "AsDouble"};
  std::vector<std::string> expected{"Byte.AsChar", "Char.AsByte"};
  for (const char* type : {"Byte", "Char", "SByte"})
    for (const auto& w : wide) expected.push_back(std::string(type) + "." + w);
  for (const char* type : {"UShort", "Short"})
    for (const char* w : {"AsUInteger", "AsInteger", "AsSingle", "AsDouble"})
      expected.push_back(std::string(type) + "." + w);
  EXPECT_EQ(seen, expected);
}

TEST_F(BuiltinTables, RealSignBitHelper) {
  EXPECT_EQ(cv::RealSignBit(0), 15);
  EXPECT_EQ(cv::RealSignBit(1), 23);
  EXPECT_EQ(cv::RealSignBit(2), 31);
  EXPECT_EQ(cv::RealSignBit(3), 31);
}

// ---- registration in the root -------------------------------------------------------------

struct SystemNameCase {
  const char* name;
  int member;
  int32_t bits;
  uint8_t baseType;
};

class SystemNameSymbols : public BuiltinTables, public ::testing::WithParamInterface<SystemNameCase> {};

TEST_P(SystemNameSymbols, AreBareGlobalSymbols) {
  TAST root;
  const SystemNameCase& c = GetParam();
  TSym* s = root.FindScopeSymbol(c.name);
  ASSERT_NE(s, nullptr) << c.name;
  EXPECT_EQ(s->name, c.name);
  EXPECT_EQ(s->kinds, cv::TKindSet{c.member}) << c.name;
  EXPECT_EQ(s->elementSize, c.bits);
  EXPECT_EQ(s->baseType, c.baseType);
  EXPECT_EQ(s->objectByte, 0);
  EXPECT_EQ(s->scope, cv::kScopeGlobal);
  EXPECT_EQ(s->userDeclared, 0);
  EXPECT_EQ(s->declaringNode, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SystemNameSymbols,
    ::testing::Values(SystemNameCase{"UBound", 18, 32, 3}, SystemNameCase{"AddressOf", 18, 32, 3},
                      SystemNameCase{"LBound", 18, 8, 3}, SystemNameCase{"BitOf", 18, 8, 3},
                      SystemNameCase{"IfSym", 18, 1, 1}, SystemNameCase{"High", 17, 0, 0},
                      SystemNameCase{"DelayMS", 17, 0, 0}, SystemNameCase{"CheckParam", 17, 0, 0},
                      SystemNameCase{"SizeOf", 17, 0, 0}, SystemNameCase{"Continue", 17, 0, 0}),
    CVTEST_NAME_BY(name));

TEST_F(BuiltinTables, TheRootEntersTheTypesAndBareConstants) {
  TAST root;
  TSym* byte = root.FindScopeSymbol("BYTE");
  ASSERT_NE(byte, nullptr);
  EXPECT_EQ(byte->name, "Byte");
  EXPECT_EQ(byte->elementSize, 8);
  EXPECT_EQ(byte->objectByte, 0);
  EXPECT_TRUE(byte->kinds.Has(cv::kind::kType));
  EXPECT_EQ(byte->elementType, byte);
  EXPECT_EQ(byte->userDeclared, 0);
  TSym* text = root.FindScopeSymbol("string");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->elementType, root.FindScopeSymbol("char"));
  TSym* shortType = root.FindScopeSymbol("short");
  EXPECT_EQ(shortType->isSigned, 1);

  TSym* no = root.FindScopeSymbol("False");
  TSym* yes = root.FindScopeSymbol("TRUE");
  TSym* nothing = root.FindScopeSymbol("Nothing");
  ASSERT_TRUE(no && yes && nothing);
  EXPECT_EQ(no->ordinalValue, 0);
  EXPECT_EQ(yes->ordinalValue, 1);
  EXPECT_EQ(yes->baseType, cv::basetype::kBoolean);
  EXPECT_TRUE(yes->kinds.Has(cv::kind::kConstant));
  EXPECT_TRUE(nothing->kinds.Has(cv::kind::kNothing));
  EXPECT_TRUE(nothing->kinds.Has(cv::kind::kConstant));
  EXPECT_EQ(nothing->elementSize, 8);
  // Each is declared by a constant declaration of the root's built-in list, whose value a name
  // that reads it folds to.
  for (TSym* constant : {no, yes, nothing}) {
    auto* declaration = dynamic_cast<cv::TASTDecConst*>(constant->declaringNode);
    ASSERT_NE(declaration, nullptr) << constant->name;
    const auto* value = dynamic_cast<const cv::TASTExpConstOrdinal*>(declaration->Value());
    ASSERT_NE(value, nullptr) << constant->name;
    EXPECT_EQ(value->Value, constant->ordinalValue) << constant->name;
    EXPECT_EQ(value->TypeCode, constant->baseType) << constant->name;
    EXPECT_EQ(constant->userDeclared, 0) << constant->name;
  }
  EXPECT_TRUE(
      dynamic_cast<const cv::TASTExp*>(dynamic_cast<cv::TASTDecConst*>(nothing->declaringNode)->Value())
          ->TypeSet.Has(cv::kind::kNothing));
}

// The names of the structures in the root's built-in list, in order.
std::vector<std::string> BuiltinStructureNames(TAST& root) {
  std::vector<std::string> names;
  for (cv::TASTLink* n = root.BuiltinDeclarations().First(); n != nullptr; n = n->Next()) {
    if (auto* structure = dynamic_cast<cv::TASTDecStruct*>(n))
      names.push_back(structure->symbol != nullptr ? structure->symbol->name : "?");
  }
  return names;
}

TEST_F(BuiltinTables, TheTypesWithPartsBecomeStructuresWithTheirConversionViews) {
  TAST root;
  const std::vector<std::string> structures{"Byte",     "Char",    "UShort", "SByte",  "Short",
                                            "UInteger", "Integer", "Single", "Double", "Pointer"};
  EXPECT_EQ(BuiltinStructureNames(root), structures);
  for (const cv::TBuiltinConversionView& view : cv::BuiltinConversionViews()) {
    TSym* type = root.FindScopeSymbol(view.typeName);
    ASSERT_NE(type, nullptr) << view.typeName;
    ASSERT_NE(type->declaringNode, nullptr) << view.typeName;
    EXPECT_NE(type->declaringNode->FindLocalSymbol(view.member.name), nullptr)
        << view.typeName << "." << view.member.name;
  }
  EXPECT_EQ(root.FindScopeSymbol("bit")->declaringNode, nullptr) << "bare types stay bare symbols";
  EXPECT_EQ(root.FindScopeSymbol("string")->elementType, root.FindScopeSymbol("char"));

  root.Clear();
  EXPECT_EQ(BuiltinStructureNames(root), structures) << "Clear registers the built-ins again";
  EXPECT_NE(root.FindScopeSymbol("byte")->declaringNode, nullptr);
}

}  // namespace
