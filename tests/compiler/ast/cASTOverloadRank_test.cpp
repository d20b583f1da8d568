// The overload cost ranking: the whole 12 x 12 table reached through real formal symbols and
// argument expressions of each rank class (so the classification is tested with the matrix),
// the string cell that depends on passing mode and writability, and structures.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTOverloadRank.h"
#include "compiler/ast/cSymbol.h"

namespace {

using cv::kNoOverload;
using cv::TASTExp;
using cv::TSym;
namespace kind = cv::kind;
namespace bt = cv::basetype;

constexpr int32_t X = kNoOverload;

// A formal of the class (by value unless said).
std::unique_ptr<TSym> Formal(int rankClass) {
  auto f = std::make_unique<TSym>("f");
  f->kinds = cv::TKindSet{kind::kVariable};
  f->passingMode = cv::kByValue;
  auto ordinal = [&](int32_t bits, bool isSigned) {
    f->baseType = bt::kOrdinal;
    f->elementSize = bits;
    f->isSigned = isSigned ? 1 : 0;
  };
  switch (rankClass) {
    case 1:
      f->baseType = bt::kBoolean;
      f->elementSize = 1;
      break;
    case 2:
      ordinal(1, false);
      break;
    case 3:
      f->baseType = bt::kChar;
      f->elementSize = 8;
      break;
    case 4:
      ordinal(8, false);
      break;
    case 5:
      ordinal(8, true);
      break;
    case 6:
      ordinal(16, false);
      break;
    case 7:
      ordinal(16, true);
      break;
    case 8:
      ordinal(32, false);
      break;
    case 9:
      ordinal(32, true);
      break;
    case 10:
      f->baseType = bt::kReal;
      f->elementSize = 32;
      f->isSigned = 1;
      break;
    case 11:
      f->baseType = bt::kChar;
      f->elementSize = 8;
      f->length = 20;
      f->kinds = cv::TKindSet{kind::kString};
      f->passingMode = cv::kByRef;
      break;
    case 12:
      f->baseType = bt::kChar;
      f->elementSize = 8;
      f->length = 20;
      f->kinds = cv::TKindSet{kind::kString};
      f->passingMode = cv::kByRefConst;
      break;
    default:
      break;
  }
  return f;
}

// An argument expression of the class.
std::unique_ptr<TASTExp> Argument(int rankClass) {
  auto a = std::make_unique<TASTExp>(nullptr);
  a->SetTypeFlags(cv::TKindSet{kind::kVariable});
  a->SetTypeClass(cv::kTypeClassScalar);
  auto ordinal = [&](int32_t bits, bool isSigned) {
    a->TypeCode = bt::kOrdinal;
    a->SetBitSize(bits);
    a->Signed = isSigned;
  };
  switch (rankClass) {
    case 1:
      a->TypeCode = bt::kBoolean;
      a->SetBitSize(1);
      break;
    case 2:
      ordinal(1, false);
      break;
    case 3:
      a->TypeCode = bt::kChar;
      a->SetBitSize(8);
      break;
    case 4:
      ordinal(8, false);
      break;
    case 5:
      ordinal(8, true);
      break;
    case 6:
      ordinal(16, false);
      break;
    case 7:
      ordinal(16, true);
      break;
    case 8:
      ordinal(32, false);
      break;
    case 9:
      ordinal(32, true);
      break;
    case 10:
      a->TypeCode = bt::kReal;
      a->SetBitSize(32);
      break;
    case 11:
      a->TypeCode = bt::kChar;
      a->SetTypeClass(cv::kTypeClassString);
      a->ElementBits = 8;
      break;
    case 12:
      a->TypeCode = bt::kString;
      a->SetTypeFlags(cv::TKindSet{kind::kConstant});
      a->SetTypeClass(cv::kTypeClassString);
      break;
    default:
      break;
  }
  return a;
}

// Rows: argument class; columns: formal class. The string/string cell is 0 here (a by-reference
// string formal); its by-value variant is tested below.
const std::array<std::array<int32_t, 12>, 12> kExpected{{
    {0, X, X, X, X, X, X, X, X, X, X, X},
    {X, 0, 7, 1, 2, 3, 4, 5, 6, 8, X, X},
    {X, 101, 0, 1, 100, 3, 4, 5, 6, X, 2, X},
    {X, 101, 5, 0, 100, 1, 2, 3, 4, 6, X, X},
    {X, 104, 101, 100, 0, 102, 1, 103, 2, 3, X, X},
    {X, 104, 102, 101, 103, 0, 100, 1, 2, 3, X, X},
    {X, 105, 104, 103, 100, 101, 0, 102, 1, 2, X, X},
    {X, 106, 104, 103, 105, 101, 102, 0, 100, 1, X, X},
    {X, 106, 105, 104, 101, 103, 100, 102, 0, 1, X, X},
    {X, 107, 106, 105, 104, 103, 102, 101, 100, 0, X, X},
    {X, X, 2, X, X, X, X, X, X, X, 0, X},
    {X, X, 3, X, X, X, X, X, X, X, 1, 0},
}};

}  // namespace

TEST(OverloadRank, EveryArgumentAndFormalClassPairCostsItsTableValue) {
  for (int a = 1; a <= 12; ++a) {
    auto argument = Argument(a);
    ASSERT_EQ(cv::RankClassOfArgument(*argument), a) << "argument class " << a;
    for (int f = 1; f <= 12; ++f) {
      auto formal = Formal(f);
      ASSERT_EQ(cv::RankClassOfFormal(*formal), f) << "formal class " << f;
      EXPECT_EQ(cv::OverloadCost(*formal, *argument), kExpected[a - 1][f - 1])
          << "argument class " << a << ", formal class " << f;
    }
  }
}

TEST(OverloadRank, CostsBelowOneHundredWidenAndCostsAboveNarrowOrChangeSign) {
  struct TCase {
    int argument, formal;
    bool cheap;
  } cases[] = {
      {4, 6, true},    // Byte -> UShort
      {4, 8, true},    // Byte -> UInteger
      {6, 9, true},    // UShort -> Integer
      {5, 7, true},    // SByte -> Short
      {6, 4, false},   // UShort -> Byte
      {9, 7, false},   // Integer -> Short
      {4, 5, false},   // Byte -> SByte
      {10, 9, false},  // real -> Integer
  };
  for (const TCase& c : cases) {
    const int32_t cost = cv::OverloadCost(*Formal(c.formal), *Argument(c.argument));
    EXPECT_EQ(cost < 100, c.cheap) << c.argument << " -> " << c.formal << " costs " << cost;
  }
}

TEST(OverloadRank, AStringVariableToAByValueStringFormalCostsOneAndAConstantDoesNot) {
  auto byValue = Formal(11);
  byValue->passingMode = cv::kByValue;
  auto variable = Argument(11);
  variable->IsVariable = true;
  EXPECT_EQ(cv::OverloadCost(*byValue, *variable), 1);
  auto byRef = Formal(11);
  EXPECT_EQ(cv::OverloadCost(*byRef, *variable), 0);
  // Not writable: a string item that is no variable.
  auto item = Argument(11);
  item->IsVariable = false;
  EXPECT_EQ(cv::OverloadCost(*byValue, *item), 0);
  // A string constant: 0 to BYREFCONST, 1 to a string formal, 3 to a Char formal.
  auto constant = Argument(12);
  EXPECT_EQ(cv::OverloadCost(*Formal(12), *constant), 0);
  EXPECT_EQ(cv::OverloadCost(*byValue, *constant), 1);
  EXPECT_EQ(cv::OverloadCost(*Formal(3), *constant), 3);
}

TEST(OverloadRank, AOneCharacterLiteralFitsAConstantReferenceStringBetweenCharAndString) {
  // "c" is typed Char; as a constant it may be handed to a BYREFCONST string, a Char variable may not.
  auto literal = Argument(3);
  literal->SetTypeFlags(cv::TKindSet{kind::kConstant});
  EXPECT_EQ(cv::OverloadCost(*Formal(12), *literal), 1);
  EXPECT_EQ(cv::OverloadCost(*Formal(3), *literal), 0);
  EXPECT_EQ(cv::OverloadCost(*Formal(11), *literal), 2);
  EXPECT_EQ(cv::OverloadCost(*Formal(12), *Argument(3)), X);
}

TEST(OverloadRank, FormalClassesFollowTheirTestOrder) {
  // A string passed by constant reference is class 12 before the string kinds; a Char with a
  // length is a string; an ordinal of another size and a structure have no class.
  TSym stringArray("s");
  stringArray.kinds = cv::TKindSet{kind::kStringArray};
  stringArray.baseType = bt::kChar;
  EXPECT_EQ(cv::RankClassOfFormal(stringArray), cv::rank::kString);
  TSym sized("c");
  sized.kinds = cv::TKindSet{kind::kVariable};
  sized.baseType = bt::kChar;
  sized.length = 4;
  EXPECT_EQ(cv::RankClassOfFormal(sized), cv::rank::kString);
  TSym odd("o");
  odd.baseType = bt::kOrdinal;
  odd.elementSize = 24;
  EXPECT_EQ(cv::RankClassOfFormal(odd), cv::rank::kNone);
  auto byte = Argument(4);
  EXPECT_EQ(cv::OverloadCost(odd, *byte), kNoOverload);
}

TEST(OverloadRank, AStructureFitsOnlyAFormalOfTheSameStructureType) {
  TSym point("TPoint");
  TSym other("TOther");
  TSym formal("p");
  formal.baseType = bt::kStructure;
  formal.elementType = &point;
  TSym variable("here");
  variable.elementType = &point;
  TSym elsewhere("there");
  elsewhere.elementType = &other;
  TASTExp argument(nullptr);
  argument.TypeCode = bt::kStructure;
  argument.Symbol = &variable;
  EXPECT_EQ(cv::OverloadCost(formal, argument), 0);
  argument.Symbol = &elsewhere;
  EXPECT_EQ(cv::OverloadCost(formal, argument), kNoOverload);
  argument.Symbol = nullptr;
  EXPECT_EQ(cv::OverloadCost(formal, argument), kNoOverload);
}
