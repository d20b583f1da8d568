#include "compiler/ast/cSymbol.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "AstTestKit.h"
#include "compiler/driver/cDodevurer.h"
#include "support/ParamName.h"

namespace {

using asttest::SuiteKit;
using cv::TKindSet;
using cv::TSym;
namespace kind = cv::kind;

// ---- five-byte sets --------------------------------------------------------------------------

TEST(KindSet, MembersSitInTheirByteAndBit) {
  TKindSet s{0, 9, 32, 39};
  EXPECT_TRUE(s.Has(0));
  EXPECT_TRUE(s.Has(9));
  EXPECT_TRUE(s.Has(32));
  EXPECT_TRUE(s.Has(39));
  EXPECT_FALSE(s.Has(8));
  // The layout the toolsuite's pointer-width query reads: member n at byte n / 8, bit n % 8.
  const std::array<uint8_t, 5> expected{0x01, 0x02, 0x00, 0x00, 0x81};
  EXPECT_EQ(s.Bytes(), expected);
  s.Remove(39);
  s.Remove(9);
  EXPECT_FALSE(s.Has(39));
  EXPECT_FALSE(s.Has(9));
  EXPECT_EQ(TKindSet::FromBytes(s.Bytes()), s);
}

TEST(KindSet, MembersOutsideTheRangeAreIgnored) {
  TKindSet s;
  s.Add(40);
  s.Add(-1);
  s.Add(1000);
  EXPECT_TRUE(s.Empty());
  EXPECT_FALSE(s.Has(40));
  EXPECT_FALSE(s.Has(-1));
}

struct KindInCase {
  const char* what;
  TKindSet set;
  TKindSet mask;
  bool shared;
};

class SymKindInTable : public ::testing::TestWithParam<KindInCase> {};

TEST_P(SymKindInTable, TrueExactlyWhenTheSetsShareAMember) {
  const KindInCase& c = GetParam();
  EXPECT_EQ(cv::SymKindIn(c.set, c.mask), c.shared) << c.what;
  EXPECT_EQ(cv::SymKindIn(c.mask, c.set), c.shared) << c.what << " (reversed)";
}

INSTANTIATE_TEST_SUITE_P(Sets, SymKindInTable,
                         ::testing::Values(KindInCase{"one common member", {13, 17}, {17, 18}, true},
                                           KindInCase{"disjoint", {13, 14}, {17, 18}, false},
                                           KindInCase{"empty set", {}, {0, 1, 2}, false},
                                           KindInCase{"untyped default", {0}, {0}, true},
                                           KindInCase{"highest byte", {33}, {33, 34}, true},
                                           KindInCase{"same byte other bit", {16}, {17}, false}),
                         CVTEST_NAME_BY(what));

// ---- sizes -------------------------------------------------------------------------------

struct SizeCase {
  const char* what;
  const char* suite;
  TKindSet kinds;
  uint8_t baseType;
  int32_t elementSize;
  int32_t elementCount;
  int32_t length;
  uint8_t passingMode;
  bool largeRom;
  int32_t sizeInBits;
  int32_t frameSlot;
};

class SymbolSizes : public ::testing::TestWithParam<SizeCase> {
 protected:
  SuiteKit kit;
  asttest::DiagnosticsGuard guard;
};

TEST_P(SymbolSizes, FollowKindPassingModeAndCore) {
  const SizeCase& c = GetParam();
  SuiteKit::Select(c.suite);
  cv::SetLargeRomQuery([large = c.largeRom] { return large; });
  TSym s("x");
  s.kinds = c.kinds;
  s.baseType = c.baseType;
  s.elementSize = c.elementSize;
  s.elementCount = c.elementCount;
  s.length = c.length;
  s.passingMode = c.passingMode;
  EXPECT_EQ(s.SizeInBits(), c.sizeInBits) << c.what;
  EXPECT_EQ(s.FrameSlotSize(), c.frameSlot) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SymbolSizes,
    ::testing::Values(
        SizeCase{"byte scalar", "Corvane 8", {13}, 3, 8, 0, 0, 1, false, 8, 8},
        SizeCase{"array of ten bytes", "Corvane 8", {14}, 3, 8, 10, 0, 1, false, 80, 80},
        SizeCase{"string array 3 x 5 chars", "Corvane 8", {15}, 2, 8, 3, 5, 0, false, 120, 120},
        SizeCase{"string of 10 chars", "Corvane 8", {16}, 2, 8, 0, 10, 0, false, 80, 80},
        SizeCase{
            "char-typed with a length counts as string", "Corvane 8", {13}, 2, 8, 0, 4, 0, false, 32, 32},
        SizeCase{
            "structure variable takes its element size", "Corvane 8", {13}, 6, 24, 0, 3, 1, false, 24, 24},
        SizeCase{"ByRef bit on core 0: pointer + 8", "Corvane 8", {13}, 3, 1, 0, 0, 2, false, 24, 24},
        SizeCase{"ByRef word on core 0", "Corvane 8", {13}, 3, 16, 0, 0, 2, false, 16, 16},
        // A ByRef string's slot: the pointer, then the caller's room as wide as the pointer.
        SizeCase{"ByRef string keeps its own size", "Corvane 8", {16}, 2, 8, 0, 10, 2, false, 80, 32},
        SizeCase{"ByRef string on core 2", "Corvane 32", {16}, 2, 8, 0, 10, 2, false, 80, 64},
        SizeCase{"ByRefConst string has no room", "Corvane 8", {16}, 2, 8, 0, 10, 3, false, 80, 16},
        SizeCase{"ByRef open array", "Corvane 8", {14, 34}, 3, 8, 0, 0, 2, false, 16, 32},
        SizeCase{"ByRef open string array", "Corvane 8", {15}, 2, 8, 0, 5, 2, false, 40, 40},
        SizeCase{"ByRefConst small ROM", "Corvane 8", {13}, 3, 16, 0, 0, 3, false, 16, 16},
        SizeCase{"ByRefConst large ROM", "Corvane 8", {13}, 3, 16, 0, 0, 3, true, 32, 32},
        SizeCase{"ByRef on core 2", "Corvane 32", {13}, 3, 8, 0, 0, 2, false, 32, 32},
        SizeCase{"ByRef bit on core 2", "Corvane 32", {13}, 3, 1, 0, 0, 2, false, 40, 40},
        // Sizes past the limit (already reported by their declaration) are held at it.
        SizeCase{"string array past 32 bits held",
                 "Corvane 8",
                 {15},
                 2,
                 8,
                 100000,
                 100000,
                 0,
                 false,
                 cv::kMaxSizeBits,
                 cv::kMaxSizeBits},
        SizeCase{"word array past 32 bits held",
                 "Corvane 8",
                 {14},
                 3,
                 16,
                 2147483647,
                 0,
                 1,
                 false,
                 cv::kMaxSizeBits,
                 cv::kMaxSizeBits},
        SizeCase{"ByRef string past the limit held",
                 "Corvane 8",
                 {16},
                 2,
                 8,
                 0,
                 2147483647,
                 2,
                 false,
                 cv::kMaxSizeBits,
                 32}),
    CVTEST_NAME_BY(what));

// ---- size arithmetic -----------------------------------------------------------------------

struct SizeProductCase {
  const char* what;
  std::vector<int64_t> factors;
  std::optional<int32_t> product;  // nothing: refused
  int32_t held;
};

class SizeArithmetic : public ::testing::TestWithParam<SizeProductCase> {};

// The checked product refuses what the held product keeps at the limit; both stay within 32 bits
// whatever the factors (three factors of 2^31-1 would pass even 64 bits).
TEST_P(SizeArithmetic, ProductsAreCheckedOrHeld) {
  const SizeProductCase& c = GetParam();
  const auto call = [&c](auto function) {
    switch (c.factors.size()) {
      case 1:
        return function({c.factors[0]});
      case 2:
        return function({c.factors[0], c.factors[1]});
      default:
        return function({c.factors[0], c.factors[1], c.factors[2]});
    }
  };
  EXPECT_EQ(call([](std::initializer_list<int64_t> f) { return cv::SizeProduct(f); }), c.product) << c.what;
  EXPECT_EQ(call([](std::initializer_list<int64_t> f) { return cv::HeldSizeProduct(f); }), c.held) << c.what;
}

constexpr int32_t kLimit = cv::kMaxSizeBits;

INSTANTIATE_TEST_SUITE_P(
    Cases, SizeArithmetic,
    ::testing::Values(SizeProductCase{"plain string", {8, 12}, 96, 96},
                      SizeProductCase{"at the limit", {8, 134217728}, kLimit, kLimit},
                      SizeProductCase{"one past the limit", {8, 134217729}, std::nullopt, kLimit},
                      SizeProductCase{"three factors at the limit", {8, 1024, 131072}, kLimit, kLimit},
                      SizeProductCase{
                          "three largest signed", {2147483647, 2147483647, 2147483647}, std::nullopt, kLimit},
                      SizeProductCase{"past 32 bits", {4294967297}, std::nullopt, kLimit},
                      SizeProductCase{"zero factor", {8, 0}, 0, 0},
                      SizeProductCase{"negative factor", {8, -1}, std::nullopt, -8},
                      SizeProductCase{"negative past the limit", {-4294967297, 8}, std::nullopt, -kLimit}),
    CVTEST_NAME_BY(what));

TEST(SizeArithmetic, SumsAndDeclaredCountsStayWithinTheLimit) {
  EXPECT_EQ(cv::SizeSum(100, 28), 128);
  EXPECT_EQ(cv::SizeSum(kLimit, 8), kLimit);
  EXPECT_EQ(cv::SizeSum(2147483647, 2147483647), kLimit);
  EXPECT_EQ(cv::SizeSum(-kLimit, -8), -kLimit);
  EXPECT_EQ(cv::DeclaredCount(kLimit), kLimit);
  EXPECT_EQ(cv::DeclaredCount(int64_t{kLimit} + 1), std::nullopt);
  EXPECT_EQ(cv::DeclaredCount(4294967297), std::nullopt);
  EXPECT_EQ(cv::DeclaredCount(-4294967297), -1);
  EXPECT_EQ(cv::DeclaredCount(0), 0);
}

// SizeFits is the declaration's whole-size check: the same factors SizeInBits multiplies.
TEST(SizeArithmetic, ASymbolFitsWhenItsWholeSizeDoes) {
  TSym s("x");
  s.kinds = TKindSet{kind::kStringArray};
  s.elementSize = 8;
  s.elementCount = 1024;
  s.length = 131072;
  EXPECT_TRUE(s.SizeFits());
  s.elementCount = 1025;
  EXPECT_FALSE(s.SizeFits());
  s.elementCount = -1;  // reported as a length of 0 or less, not as a size past the limit
  EXPECT_TRUE(s.SizeFits());
  s.kinds = TKindSet{kind::kArray};
  s.elementSize = 1 << 20;  // a structure of 128 KB
  s.elementCount = 1024;
  EXPECT_TRUE(s.SizeFits());
  s.elementCount = 1025;
  EXPECT_FALSE(s.SizeFits());
}

struct ResultCase {
  const char* what;
  const char* suite;
  TKindSet kinds;
  int32_t elementSize;
  int32_t result;
};

class ResultSizes : public ::testing::TestWithParam<ResultCase> {
 protected:
  SuiteKit kit;
};

TEST_P(ResultSizes, OfFunctionsOnly) {
  const ResultCase& c = GetParam();
  SuiteKit::Select(c.suite);
  TSym s("f");
  s.kinds = c.kinds;
  s.elementSize = c.elementSize;
  EXPECT_EQ(s.ResultSize(), c.result) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultSizes,
                         ::testing::Values(ResultCase{"Boolean result takes a byte", "Corvane 8", {18}, 1, 8},
                                           ResultCase{"word result on core 0", "Corvane 8", {18}, 16, 16},
                                           ResultCase{
                                               "word result widened on core 2", "Corvane 32", {18}, 16, 32},
                                           ResultCase{"byte result on core 2", "Corvane 32", {18}, 8, 8},
                                           ResultCase{"a sub has no result", "Corvane 8", {17}, 16, 0},
                                           ResultCase{"a variable has no result", "Corvane 8", {13}, 16, 0}),
                         CVTEST_NAME_BY(what));

TEST(SymbolFrame, FunctionsSubsAndOthers) {
  SuiteKit kit;
  SuiteKit::Select("Corvane 8");
  TSym f("f");
  f.kinds = {kind::kFunction};
  f.elementSize = 16;
  f.frameBase = 64;
  f.parameterArea = 24;
  f.localsArea = 16;
  f.temporariesArea = 8;
  EXPECT_EQ(f.FrameSize(), 16 + 24 + 16 + 8);
  EXPECT_EQ(f.FrameEnd(), 64 + 64 - 8);
  EXPECT_EQ(f.LocalsStart(), 64 + 24);
  EXPECT_EQ(f.LocalsEnd(), 64 + 24 + 16);
  EXPECT_EQ(f.ResultOffset(), 16 + 64 + 24 + 16);

  for (int member : {kind::kSub, kind::kEventReference, kind::kInterrupt}) {
    TSym p("p");
    p.kinds = {member};
    p.parameterArea = 8;
    p.localsArea = 8;
    p.temporariesArea = 16;
    EXPECT_EQ(p.FrameSize(), 32) << member;
    EXPECT_EQ(p.ResultOffset(), p.LocalsEnd()) << "a sub's temporaries start where its locals end";
  }
  TSym v("v");
  v.kinds = {kind::kVariable};
  v.parameterArea = 8;
  EXPECT_EQ(v.FrameSize(), 0);
  EXPECT_EQ(v.FrameEnd(), -8);
}

// ---- use counts and links --------------------------------------------------------------

TEST(SymbolUse, CountUseFollowsTheBaseVariableAndStops) {
  TSym root("root"), alias("alias"), target("target"), reg("reg");
  alias.SetAliasBase(&root);
  alias.aliasTarget = &target;  // not followed: the base variable comes first
  root.aliasTarget = &reg;      // the base variable's own chain goes on
  alias.CountUse(true);
  EXPECT_EQ(alias.useCount, 1);
  EXPECT_EQ(root.useCount, 1);
  EXPECT_EQ(target.useCount, 0);
  EXPECT_EQ(reg.useCount, 1);
  EXPECT_TRUE(root.aliasedFlag);
  EXPECT_TRUE(alias.IsUsed());
}

TEST(SymbolUse, LoweringAtZeroStaysAndStillLowersTheBase) {
  TSym root("root"), alias("alias");
  alias.SetAliasBase(&root);
  root.useCount = 2;
  alias.CountUse(false);
  EXPECT_EQ(alias.useCount, 0);
  EXPECT_EQ(root.useCount, 1);
}

TEST(SymbolUse, AliasTargetWhenThereIsNoOtherBaseVariable) {
  TSym v("v"), reg("reg");
  v.SetAliasBase(&v);  // a plain variable is its own root
  EXPECT_FALSE(v.aliasedFlag) << "its own root does not make a variable aliased";
  v.aliasTarget = &reg;
  v.CountUse(true);
  EXPECT_EQ(v.useCount, 1);
  EXPECT_EQ(reg.useCount, 1);
}

TEST(SymbolUse, ALoopOfBaseVariablesEnds) {
  TSym a("a"), b("b");
  a.baseVariable = &b;
  b.baseVariable = &a;
  a.CountUse(true);  // must return
  EXPECT_GT(a.useCount, 0);
  EXPECT_GT(b.useCount, 0);
}

TEST(SymbolRecord, DefaultsReferencesAndPlacement) {
  TSym s("Counter");
  EXPECT_TRUE(s.Holds(kind::kUntyped));
  EXPECT_EQ(s.address, -1);
  EXPECT_EQ(s.objectByte, 1);
  EXPECT_EQ(s.unreferenced, 1);
  EXPECT_EQ(s.accessLine, -1);
  EXPECT_EQ(s.moduleIndex, -1);
  EXPECT_EQ(s.procedureId, -1);
  EXPECT_EQ(s.debugTypeNumber, -1);
  EXPECT_FALSE(s.IsString());
  EXPECT_FALSE(s.IsArray());

  s.scope = cv::kScopeGlobal;
  auto reference = TSym::CreateReference(s);
  EXPECT_EQ(reference->name, "Counter");
  EXPECT_EQ(reference->referencedSymbol, &s);
  EXPECT_EQ(reference->scope, cv::kScopePrivate) << "a reference starts at the defaults";

  s.SetRegisterAddress(0xF80);
  EXPECT_EQ(s.address, 0xF80);
  EXPECT_TRUE(s.registerPlaced);
  EXPECT_TRUE(s.registerPlacedByConstant);
  EXPECT_FALSE(s.absolute);
  TSym d("d");
  d.SetFixedAddress(0x20);
  EXPECT_TRUE(d.absolute);
  EXPECT_EQ(d.address, 0x20);
}

}  // namespace
