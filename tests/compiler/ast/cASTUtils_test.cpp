#include "compiler/ast/cASTUtils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AstTestKit.h"
#include "support/ParamName.h"

namespace {

using cv::TSym;

// ---- literals ----------------------------------------------------------------------------

struct LiteralCase {
  const char* text;
  bool valid;
  int64_t value;
};

class IntLiterals : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(IntLiterals, ValueOrError) {
  const LiteralCase& c = GetParam();
  std::optional<int64_t> v = cv::ParseIntLiteral(c.text);
  ASSERT_EQ(v.has_value(), c.valid) << "'" << c.text << "'";
  if (c.valid) {
    EXPECT_EQ(*v, c.value) << "'" << c.text << "'";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Notations, IntLiterals,
    ::testing::Values(LiteralCase{"255", true, 255}, LiteralCase{"  42 ", true, 42},
                      LiteralCase{"-5", true, -5}, LiteralCase{"&hff", true, 255},
                      LiteralCase{"&HFF", true, 255}, LiteralCase{"&H7FFFFFFFFFFFFFFF", true, INT64_MAX},
                      LiteralCase{"&HFFFFFFFFFFFFFFFF", true, -1},
                      LiteralCase{"&H10000000000000000", false, 0}, LiteralCase{"&H", false, 0},
                      LiteralCase{"&HG1", false, 0}, LiteralCase{"%101", true, 5},
                      LiteralCase{"&B101", true, 5}, LiteralCase{"&b0", true, 0},
                      // Binary digits add digit shl place: the scanner delivers only 0 and 1.
                      LiteralCase{"%12", true, 4}, LiteralCase{"%1x", false, 0},
                      LiteralCase{"&O17", true, 15}, LiteralCase{"&o777", true, 511},
                      LiteralCase{"&O1A", false, 0}, LiteralCase{"", false, 0}, LiteralCase{"   ", false, 0},
                      LiteralCase{"12a", false, 0}, LiteralCase{"9223372036854775807", true, INT64_MAX},
                      LiteralCase{"9223372036854775808", false, 0},
                      LiteralCase{"-9223372036854775808", true, INT64_MIN}),
    CVTEST_NAME_BY(text));

TEST(StringQuotes, OnlyAPairOfQuotesIsRemoved) {
  EXPECT_EQ(cv::UnquoteString("\"abc\""), "abc");
  EXPECT_EQ(cv::UnquoteString("\"\""), "");
  EXPECT_EQ(cv::UnquoteString("\""), "\"") << "a lone quote stays";
  EXPECT_EQ(cv::UnquoteString("x"), "x");
  EXPECT_EQ(cv::UnquoteString("\"abc"), "\"abc");
  EXPECT_EQ(cv::UnquoteString("abc\""), "abc\"");
}

// ---- ranges --------------------------------------------------------------------------------

TEST(ValueRanges, ThirtyTwoBitLimits) {
  EXPECT_EQ(cv::MaxUnsigned(8), 255u);
  EXPECT_EQ(cv::MaxUnsigned(32), 4294967295u);
  EXPECT_EQ(cv::MaxUnsigned(1), 1u);
  EXPECT_EQ(cv::MinSigned(8), -128);
  EXPECT_EQ(cv::MinSigned(32), INT32_MIN);
  EXPECT_EQ(cv::MaxSigned(16), 32767);
  EXPECT_EQ(cv::MaxSigned(32), INT32_MAX);
  EXPECT_EQ(cv::MaxUnsigned(0), 0u);
}

struct FitCase {
  const char* what;
  uint8_t baseType;
  int32_t bits;
  bool isSigned;
  int64_t value;
  bool fits;
};

class OrdinalFits : public ::testing::TestWithParam<FitCase> {};

TEST_P(OrdinalFits, AgainstTheSymbolsType) {
  const FitCase& c = GetParam();
  TSym s("t");
  s.baseType = c.baseType;
  s.elementSize = c.bits;
  s.isSigned = c.isSigned;
  EXPECT_EQ(cv::OrdinalFitsType(&s, c.value), c.fits) << c.what;
  EXPECT_EQ(cv::RealFitsType(&s, static_cast<long double>(c.value)), c.fits) << c.what << " (as real)";
}

INSTANTIATE_TEST_SUITE_P(Cases, OrdinalFits,
                         ::testing::Values(FitCase{"128 in signed 8", 3, 8, true, 128, false},
                                           FitCase{"-128 in signed 8", 3, 8, true, -128, true},
                                           FitCase{"-129 in signed 8", 3, 8, true, -129, false},
                                           FitCase{"255 in unsigned 8", 3, 8, false, 255, true},
                                           FitCase{"256 in unsigned 8", 3, 8, false, 256, false},
                                           FitCase{"-1 in unsigned 8", 3, 8, false, -1, false},
                                           FitCase{"65535 in unsigned 16", 3, 16, false, 65535, true},
                                           FitCase{"2^32-1 in unsigned 32", 3, 32, false, 4294967295LL, true},
                                           FitCase{"2^32 in unsigned 32", 3, 32, false, 4294967296LL, false},
                                           FitCase{"min in signed 64", 3, 64, true, INT64_MIN, true},
                                           FitCase{"200 in char", 2, 8, false, 200, true},
                                           FitCase{"1 in a bit", 3, 1, false, 1, true},
                                           FitCase{"2 in a bit", 3, 1, false, 2, false},
                                           FitCase{"1 in Boolean", 1, 1, false, 1, true},
                                           FitCase{"2 in Boolean", 1, 1, false, 2, false},
                                           FitCase{"0 in a real", 4, 32, true, 0, false},
                                           FitCase{"0 in a structure", 6, 8, false, 0, false}),
                         CVTEST_NAME_BY(what));

TEST(ValueRanges, RealsAreComparedAsReals) {
  TSym boolean("b");
  boolean.baseType = cv::basetype::kBoolean;
  boolean.elementSize = 1;
  EXPECT_TRUE(cv::RealFitsType(&boolean, 0.5L));
  EXPECT_FALSE(cv::RealFitsType(&boolean, 1.5L));
  TSym sbyte("s");
  sbyte.baseType = cv::basetype::kOrdinal;
  sbyte.elementSize = 8;
  sbyte.isSigned = 1;
  EXPECT_TRUE(cv::RealFitsType(&sbyte, 126.9L));
  EXPECT_FALSE(cv::RealFitsType(&sbyte, 127.5L));
  EXPECT_FALSE(cv::RealFitsType(&sbyte, std::nanl("")));
  EXPECT_FALSE(cv::OrdinalFitsType(nullptr, 0));
}

TEST(ValueRanges, StringsNeedRoomForTheTerminatingZero) {
  EXPECT_TRUE(cv::StringFits(64, "1234567"));
  EXPECT_FALSE(cv::StringFits(64, "12345678"));
  EXPECT_TRUE(cv::StringFits(8, ""));
  EXPECT_FALSE(cv::StringFits(0, ""));
}

// ---- positions --------------------------------------------------------------------------

TEST(Positions, PackedAsColumnHighAndLineLow) {
  const int32_t packed = cv::PackPosition(cv::MakePosition(70000, 5));
  EXPECT_EQ(packed & 0xFFFF, 4464) << "70000 and 0xFFFF";
  EXPECT_EQ(static_cast<uint32_t>(packed) >> 16, 5u);
  const cv::TPosition back = cv::UnpackPosition(packed);
  EXPECT_EQ(back.line, 4464);
  EXPECT_EQ(back.column, 5);
  EXPECT_EQ(cv::UnpackPosition(cv::PackPosition({12, 34})), (cv::TPosition{12, 34}));
}

// ---- opcode texts -----------------------------------------------------------------------

struct OpcodeCase {
  int opcode;
  uint8_t kind;
  const char* text;
};

class OpcodeTexts : public ::testing::TestWithParam<OpcodeCase> {};

TEST_P(OpcodeTexts, ByToolsuiteKind) {
  const OpcodeCase& c = GetParam();
  EXPECT_EQ(cv::OpcodeText(static_cast<uint8_t>(c.opcode), static_cast<cv::TDodevurerKind>(c.kind)), c.text)
      << c.opcode << " kind " << int{c.kind};
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpcodeTexts,
    ::testing::Values(
        OpcodeCase{2, 0, "+"}, OpcodeCase{4, 0, "|"}, OpcodeCase{8, 0, "//"}, OpcodeCase{8, 6, "%"},
        OpcodeCase{12, 1, "="}, OpcodeCase{12, 6, "=="}, OpcodeCase{17, 3, "<>"}, OpcodeCase{17, 6, "!="},
        OpcodeCase{22, 0, "~"}, OpcodeCase{29, 0, "REALTOREAL"}, OpcodeCase{31, 1, "@ Sign#Extend"},
        OpcodeCase{31, 2, "__Sign_Extend"}, OpcodeCase{31, 5, "__Sign_Extend"},
        OpcodeCase{31, 6, "__Sign_Extend"}, OpcodeCase{31, 0, "Sign#Extend"},
        OpcodeCase{31, 3, "Sign#Extend"}, OpcodeCase{36, 0, "return"}, OpcodeCase{36, 6, "}"},
        OpcodeCase{37, 0, "retfie"}, OpcodeCase{37, 1, "@ retfie"}, OpcodeCase{37, 3, "isr_end"},
        OpcodeCase{37, 6, "}"}, OpcodeCase{38, 4, "retfie fast"}, OpcodeCase{38, 1, "@ retfie 1"},
        OpcodeCase{38, 3, "isr_end"}, OpcodeCase{47, 1, "AddrOf#Label_R32"},
        OpcodeCase{47, 3, "__AddrOf_Label_R32"}, OpcodeCase{57, 0, "Clear#Var"}, OpcodeCase{58, 0, "DelayMS"},
        OpcodeCase{58, 1, "Pause"}, OpcodeCase{58, 6, "__DelayMS"}, OpcodeCase{59, 1, "PauseUS"},
        OpcodeCase{59, 6, "DelayUS"}, OpcodeCase{60, 0, "__Delay32"}, OpcodeCase{1, 0, "UNDEFINED"},
        OpcodeCase{33, 0, "UNDEFINED"},
        // Only the low 7 bits select the text.
        OpcodeCase{128 + 40, 0, "goto"}, OpcodeCase{128 + 2, 6, "+"}));

// ---- type names ----------------------------------------------------------------------------

struct TypeNameCase {
  const char* expected;
  uint8_t baseType;
  int32_t bits;
  bool isSigned;
  cv::TKindSet kinds;
  int32_t length;
};

class TypeNames : public ::testing::TestWithParam<TypeNameCase> {};

TEST_P(TypeNames, ByBaseTypeSizeAndSign) {
  const TypeNameCase& c = GetParam();
  TSym s("own");
  s.baseType = c.baseType;
  s.elementSize = c.bits;
  s.isSigned = c.isSigned;
  s.kinds = c.kinds;
  s.length = c.length;
  EXPECT_EQ(cv::SymTypeName(&s), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypeNames,
    ::testing::Values(
        TypeNameCase{"Boolean", 1, 1, false, {13}, 0}, TypeNameCase{"Char", 2, 8, false, {13}, 0},
        TypeNameCase{"String", 2, 8, false, {16}, 10}, TypeNameCase{"String", 5, 8, false, {13}, 0},
        TypeNameCase{"Single", 4, 32, true, {13}, 0}, TypeNameCase{"SByte", 3, 8, true, {13}, 0},
        TypeNameCase{"Short", 3, 16, true, {13}, 0}, TypeNameCase{"Integer", 3, 32, true, {13}, 0},
        TypeNameCase{"Bit", 3, 1, false, {13}, 0}, TypeNameCase{"Byte", 3, 8, false, {14}, 0},
        TypeNameCase{"UShort", 3, 16, false, {13}, 0}, TypeNameCase{"UInteger", 3, 32, false, {13}, 0},
        TypeNameCase{"", 3, 24, false, {13}, 0}, TypeNameCase{"", 3, 1, true, {13}, 0},
        TypeNameCase{"own", 0, 0, false, {2}, 0}, TypeNameCase{"own", 6, 24, false, {13}, 0},
        TypeNameCase{"Pointer", 3, 16, false, {13, 19}, 0}),
    CVTEST_NAME_BY(expected));

TEST(TypeNames, AliasesUserTypesAndReferences) {
  EXPECT_EQ(cv::SymTypeName(nullptr), "");
  TSym word("w");
  word.baseType = cv::basetype::kOrdinal;
  word.elementSize = 16;
  TSym alias("a");
  alias.aliasFlag = 1;
  alias.SetAliasBase(&word);
  alias.baseType = cv::basetype::kOrdinal;
  alias.elementSize = 1;
  EXPECT_EQ(cv::SymTypeName(&alias), "UShort") << "an alias is described by its base variable";

  TSym point("TPoint");
  point.kinds = {cv::kind::kType};
  point.baseType = cv::basetype::kStructure;
  TSym p("p");
  p.baseType = cv::basetype::kStructure;
  p.elementType = &point;
  EXPECT_EQ(cv::SymTypeName(&p), "TPoint");
  point.userDeclared = 0;  // a built-in structure type names no user type
  EXPECT_EQ(cv::SymTypeName(&p), "p");

  TSym sub("Blink");
  sub.kinds = {cv::kind::kSub};
  TSym handler("h");
  handler.referenceTarget = &sub;
  EXPECT_EQ(cv::SymTypeName(&handler), "Pointer");
}

// ---- sizes ---------------------------------------------------------------------------------

TEST(Sizes, ClampRoundAndHex) {
  EXPECT_EQ(cv::ClampBits(32, 16), 16);
  EXPECT_EQ(cv::ClampBits(8, 16), 8);
  EXPECT_EQ(cv::ClampBits(64, 0), 32);
  EXPECT_EQ(cv::ClampBits(16, 0), 16);
  EXPECT_EQ(cv::ClampBits(16, 16), 16);
  EXPECT_EQ(cv::RoundUpToByte(0), 0);
  EXPECT_EQ(cv::RoundUpToByte(1), 8);
  EXPECT_EQ(cv::RoundUpToByte(8), 8);
  EXPECT_EQ(cv::RoundUpToByte(9), 16);
}

struct HexCase {
  int64_t value;
  int32_t bits;
  uint8_t core;
  const char* text;
};

class HexTexts : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexTexts, DigitsByTheSize) {
  const HexCase& c = GetParam();
  EXPECT_EQ(cv::HexOfSize(c.value, c.bits, c.core), c.text)
      << c.value << " / " << c.bits << " core " << int{c.core};
}

INSTANTIATE_TEST_SUITE_P(Table, HexTexts,
                         ::testing::Values(HexCase{-1, 8, 0, "FF"}, HexCase{-1, 16, 0, "FFFF"},
                                           HexCase{-1, 1, 0, "FF"}, HexCase{-1, 32, 0, "FFFFFFFF"},
                                           HexCase{-2, 24, 0, "FFFFFFFE"}, HexCase{5, 8, 0, "05"},
                                           HexCase{5, 16, 0, "0005"}, HexCase{5, 1, 0, "5"},
                                           HexCase{0xABC, 8, 0, "ABC"}, HexCase{5, 8, 2, "00000005"},
                                           HexCase{-1, 8, 2, "FFFFFFFF"},
                                           HexCase{0x123456789LL, 32, 1, "123456789"}));

// ---- the chip maker's float format -----------------------------------------------------

struct FloatCase {
  long double value;
  std::array<uint8_t, 4> bytes;  // in storage order: exponent, sign + high, middle, low
};

class MicrochipFloats : public ::testing::TestWithParam<FloatCase> {};

TEST_P(MicrochipFloats, BytesInStorageOrder) {
  const FloatCase& c = GetParam();
  const uint32_t word = cv::RealToMicrochipFloat(c.value);
  const std::array<uint8_t, 4> bytes{static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                                     static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
  EXPECT_EQ(bytes, c.bytes) << static_cast<double>(c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MicrochipFloats,
    ::testing::Values(FloatCase{1.0L, {0x7F, 0x00, 0x00, 0x00}}, FloatCase{-1.0L, {0x7F, 0x80, 0x00, 0x00}},
                      FloatCase{0.0L, {0x00, 0x00, 0x00, 0x00}}, FloatCase{-0.0L, {0x00, 0x00, 0x00, 0x00}},
                      FloatCase{0.5L, {0x7E, 0x00, 0x00, 0x00}}, FloatCase{2.0L, {0x80, 0x00, 0x00, 0x00}},
                      FloatCase{3.0L, {0x80, 0x40, 0x00, 0x00}}, FloatCase{-3.0L, {0x80, 0xC0, 0x00, 0x00}},
                      FloatCase{10.0L, {0x82, 0x20, 0x00, 0x00}}, FloatCase{0.1L, {0x7B, 0x4C, 0xCC, 0xCD}},
                      // Below the smallest normal single: no exponent to give.
                      FloatCase{1e-40L, {0x00, 0x00, 0x00, 0x00}}));

}  // namespace
