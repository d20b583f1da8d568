// Enumerations: numbering of the members (given values, reals truncated, values that are no
// constants), the underlying type and what is not a member.
#include "compiler/ast/cASTDecEnum.h"

#include <gtest/gtest.h>

#include "DeclTestKit.h"

namespace {

using cv::TASTDecConst;
using cv::TASTDecEnum;
using decltest::DeclTree;
using decltest::Ord;

// ENUM name [As type] with its members added as the parser adds them: each a constant of
// visibility 1 whose value is set when "=" is given.
class EnumBuilder {
 public:
  EnumBuilder(DeclTree& t, const std::string& name, const std::string& type = "") {
    auto e = std::make_unique<TASTDecEnum>(t.module.get(), cv::TPosition{2, 6}, cv::kScopePrivate, name);
    if (!type.empty()) e->SetBaseType(type);
    node = t.module->items.Append(std::move(e));
  }
  EnumBuilder& Member(const std::string& name, std::unique_ptr<cv::TASTExp> value = nullptr) {
    auto c = std::make_unique<TASTDecConst>(node, cv::TPosition{++line_, 3}, cv::kScopePublic, name);
    if (value) c->SetValue(std::move(value));
    node->AddMember(std::move(c));
    return *this;
  }
  int64_t Value(const std::string& member) const {
    const cv::TSym* s = node->FindLocalSymbol(member);
    return s != nullptr ? s->ordinalValue : -999;
  }

  TASTDecEnum* node = nullptr;

 private:
  int line_ = 2;
};

TEST(Enumeration, MembersAreNumberedInOrder) {
  DeclTree t;
  EnumBuilder e(t, "Colour");
  e.Member("Red").Member("Green", Ord(5)).Member("Blue").Member("Cut", decltest::Real(2.7L)).Member("After");
  e.Member("Minus", decltest::Real(-1.5L)).Member("Next");
  // A value that is no constant takes the next number.
  e.Member("Named", decltest::Ident("somewhere"));
  EXPECT_EQ(e.Value("Red"), 0);
  EXPECT_EQ(e.Value("Green"), 5);
  EXPECT_EQ(e.Value("Blue"), 6);
  EXPECT_EQ(e.Value("Cut"), 2);
  EXPECT_EQ(e.Value("After"), 3);
  // -1.5 is truncated to -1, which the unsigned Byte underneath holds as 255.
  EXPECT_EQ(e.Value("Minus"), 255);
  EXPECT_EQ(e.Value("Next"), 0);
  EXPECT_EQ(e.Value("Named"), 1);
  EXPECT_EQ(e.node->members.Count(), 8);
  // Every member is typed by the underlying type.
  for (cv::TASTLink* m = e.node->members.First(); m != nullptr; m = m->Next())
    EXPECT_EQ(dynamic_cast<TASTDecConst*>(m)->Typecast(), t.root->FindScopeSymbol("Byte"));
  EXPECT_TRUE(decltest::Lines().empty()) << decltest::Lines().front();

  EnumBuilder s(t, "Signed", "SByte");
  s.Member("Low", decltest::Real(-1.5L)).Member("Zero");
  EXPECT_EQ(s.Value("Low"), -1);
  EXPECT_EQ(s.Value("Zero"), 0);
}

TEST(Enumeration, TheUnderlyingTypeGivesSizeAndSign) {
  DeclTree t;
  // A library module's TYPE Word = UShort, made global.
  auto word = std::make_unique<cv::TSym>("Word");
  word->objectByte = 0;
  word->kinds = {cv::kind::kType};
  word->elementSize = 16;
  word->baseType = cv::basetype::kOrdinal;
  t.root->AddSymbol(std::move(word));
  struct Case {
    const char* type;
    int32_t bits;
    bool isSigned;
  };
  for (const Case& c : {Case{"", 8, false}, Case{"Word", 16, false}, Case{"SByte", 8, true},
                        Case{"Integer", 32, true}, Case{"NoSuchType", 8, false}}) {
    EnumBuilder e(t, std::string("E") + c.type, c.type);
    const cv::TSym* s = e.node->symbol;
    ASSERT_NE(s, nullptr) << c.type;
    EXPECT_EQ(s->kinds, (cv::TKindSet{cv::kind::kType, cv::kind::kEnumeration})) << c.type;
    EXPECT_EQ(s->baseType, cv::basetype::kEnumeration) << c.type;
    EXPECT_EQ(s->SizeInBits(), c.bits) << c.type;
    EXPECT_EQ(s->isSigned != 0, c.isSigned) << c.type;
  }
}

TEST(Enumeration, NodesThatAreNoConstantsAreFreed) {
  DeclTree t;
  EnumBuilder e(t, "Mode");
  int freed = 0;
  EXPECT_EQ(e.node->AddMember(std::make_unique<asttest::TCountedNode>(e.node, &freed)), nullptr);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(e.node->members.Count(), 0);
}

}  // namespace
