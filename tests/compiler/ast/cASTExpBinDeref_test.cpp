// Member access: module-qualified names (public, private, constants), structure fields and
// chains of them, enumeration values, WITH members, and the by-reference test of a member.
#include "compiler/ast/cASTExpBinDeref.h"

#include <gtest/gtest.h>

#include "IdTestKit.h"
#include "compiler/ast/cASTDecStruct.h"

namespace {

using cv::TASTExp;
using cv::TASTExpBinDeref;
using cv::TASTExpID;
using cv::TKindSet;
using cv::TSym;
using decltest::Err;
using decltest::Lines;
using idtest::IdTree;
namespace kind = cv::kind;
namespace basetype = cv::basetype;

// A structure whose member lines are laid out as the parser adds them (members are public).
class Structure {
 public:
  Structure(IdTree& t, const std::string& name) : t_(t) {
    node = t.module->items.Append(
        std::make_unique<cv::TASTDecStruct>(t.module.get(), cv::TPosition{2, 11}, cv::kScopePrivate, name));
  }
  Structure& Member(const std::string& member, const std::string& type) {
    cv::TASTDecVarBlock* block = t_.NewBlock(node, ++line_);
    block->visibility = cv::kScopePublic;
    block->AddVar(member, {line_, 5});
    block->SetType(type, {line_, 20});
    node->AddMember(t_.Take(block));
    return *this;
  }
  TSym* Find(const std::string& member) const { return node->FindLocalSymbol(member); }
  cv::TASTDecStruct* node = nullptr;

 private:
  IdTree& t_;
  int line_ = 2;
};

// A variable of the structure's type.
TSym* Of(IdTree& t, const std::string& name, Structure& type) {
  TSym* v = t.Data(name, {kind::kVariable}, basetype::kStructure, type.node->symbol->SizeInBits());
  v->elementType = type.node->symbol;
  return v;
}

std::unique_ptr<TASTExp> Deref(IdTree& t, std::unique_ptr<TASTExp> base, std::unique_ptr<TASTExp> member,
                               bool with = false) {
  if (with)
    return std::make_unique<cv::TASTExpBinDerefWith>(t.module.get(), std::move(base), std::move(member),
                                                     cv::TPosition{7, 8});
  return std::make_unique<TASTExpBinDeref>(t.module.get(), std::move(base), std::move(member),
                                           cv::TPosition{7, 8});
}

std::unique_ptr<TASTExpID> Member(IdTree& t, const std::string& name) {
  return std::make_unique<TASTExpID>(t.module.get(), cv::TPosition{7, 9}, name);
}

TEST(MemberAccess, AModuleQualifiedNameBindsOnlyPublicNamesAndFoldsConstants) {
  IdTree t;
  asttest::TFakeModule utils(t.root.get(), "Utils", "/src/utils.bas");
  TSym* module = t.Data("Utils", {kind::kModule}, basetype::kNone, 0);
  module->declaringNode = &utils;
  TSym* count = t.Data("count", {kind::kVariable}, basetype::kOrdinal, 8, 0, 0, &utils);
  count->scope = cv::kScopePublic;
  TSym* hidden = t.Data("hidden", {kind::kVariable}, basetype::kOrdinal, 8, 0, 0, &utils);
  hidden->scope = cv::kScopePrivate;
  TSym* limit = t.Data("Limit", {kind::kConstant}, basetype::kOrdinal, 8, 0, 0, &utils);
  limit->scope = cv::kScopePublic;
  limit->ordinalValue = 42;

  auto visible = Deref(t, t.Id("Utils"), Member(t, "count"));
  EXPECT_EQ(visible->Name, "count") << "a module's member is named alone";
  EXPECT_EQ(visible->Symbol, count);
  cv::RewriteExpression(visible);
  auto* id = dynamic_cast<TASTExpID*>(visible.get());
  ASSERT_NE(id, nullptr) << "the member identifier takes the node's place";
  EXPECT_EQ(id->Symbol, count);
  EXPECT_EQ(id->BaseIdentifier, nullptr);

  auto constant = Deref(t, t.Id("Utils"), Member(t, "Limit"));
  cv::RewriteExpression(constant);
  auto* c = cv::AsOrdinalConstant(constant.get());
  ASSERT_NE(c, nullptr) << "a module-qualified constant becomes the constant itself";
  EXPECT_EQ(c->Value, 42);

  auto denied = Deref(t, t.Id("Utils"), Member(t, "hidden"));
  cv::RewriteExpression(denied);
  denied->Resolve();
  denied->CheckTypes();
  EXPECT_EQ(denied->Symbol, nullptr);
  EXPECT_EQ(Lines(), std::vector<std::string>{Err(6, {7, 9}, "hidden")});
}

TEST(MemberAccess, AStructureFieldBecomesItsIdentifierWithTheDottedName) {
  IdTree t;
  Structure point(t, "TPoint");
  point.Member("x", "Byte").Member("y", "Byte");
  TSym* pt = Of(t, "pt", point);
  auto access = Deref(t, t.Id("pt"), Member(t, "y"));
  EXPECT_EQ(access->Name, "pt.y");
  EXPECT_EQ(access->Symbol, point.Find("y"));
  EXPECT_EQ(access->RootSymbol, pt);
  cv::RewriteExpression(access);
  auto* y = dynamic_cast<TASTExpID*>(access.get());
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->Name, "pt.y");
  EXPECT_EQ(y->RootSymbol, pt);
  EXPECT_EQ(y->GetBitOffset(), 8);
  EXPECT_TRUE(y->IsVariable);
  EXPECT_FALSE(y->TypeSet.Has(kind::kProgramMemory));

  // a member of a variable in program memory keeps the program-memory mark
  TSym* rom = Of(t, "origin", point);
  rom->kinds.Add(kind::kProgramMemory);
  auto inRom = Deref(t, t.Id("origin"), Member(t, "x"));
  cv::RewriteExpression(inRom);
  ASSERT_NE(dynamic_cast<TASTExpID*>(inRom.get()), nullptr);
  EXPECT_TRUE(inRom->TypeSet.Has(kind::kProgramMemory));
}

TEST(MemberAccess, AChainIsFoldedFromTheLeftWithTheOffsetsAdded) {
  IdTree t;
  Structure point(t, "TPoint");
  point.Member("x", "Byte").Member("y", "Byte");
  Structure line(t, "TLine");
  line.Member("from", "TPoint").Member("to", "TPoint");
  TSym* ln = Of(t, "ln", line);
  auto inner = Deref(t, t.Id("ln"), Member(t, "to"));
  auto outer = Deref(t, std::move(inner), Member(t, "y"));
  EXPECT_EQ(outer->Name, "ln.to.y");
  EXPECT_EQ(outer->Symbol, point.Find("y"));
  bool changed = false;
  outer->RewriteMembers(outer, changed);
  EXPECT_TRUE(changed);
  auto* y = dynamic_cast<TASTExpID*>(outer.get());
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->Name, "ln.to.y");
  EXPECT_EQ(y->RootSymbol, ln);
  EXPECT_EQ(y->GetBitOffset(), 16 + 8) << "the offset of 'to' and that of 'y'";
}

TEST(MemberAccess, AnEnumerationValueBecomesAConstantOfTheEnumeration) {
  IdTree t;
  asttest::TFakeModule colours(t.module.get(), "Colours", "");
  TSym* type = t.Data("Colour", {kind::kEnumeration}, basetype::kEnumeration, 8);
  type->declaringNode = &colours;
  type->elementType = type;
  auto* green = new cv::TASTDecConst(&colours, cv::TPosition{3, 3}, cv::kScopePublic, "Green");
  colours.items.Append(std::unique_ptr<cv::TASTDecConst>(green));
  green->SetValue(decltest::Ord(2));
  auto access = Deref(t, t.Id("Colour"), Member(t, "Green"));
  cv::RewriteExpression(access);
  auto* c = cv::AsOrdinalConstant(access.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Value, 2);
  EXPECT_TRUE(c->TypeSet.Has(kind::kEnumeration));
  EXPECT_EQ(c->Parent(), &colours);
  EXPECT_EQ(c->position, (cv::TPosition{7, 3})) << "at the base's position";
}

TEST(MemberAccess, InsideWithAFieldNeedsItsLeadingPoint) {
  IdTree t;
  Structure point(t, "TPoint");
  point.Member("x", "Byte");
  Of(t, "pt", point);
  auto plain = Deref(t, t.Id("pt"), Member(t, "x"), true);
  EXPECT_EQ(Lines(), std::vector<std::string>{Err(6, {7, 8}, "x")});
  cv::ASTError().Clear();
  auto dotted = Member(t, "x");
  dotted->WithMember = true;
  auto marked = Deref(t, t.Id("pt"), std::move(dotted), true);
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
  EXPECT_EQ(marked->Symbol, point.Find("x"));
}

TEST(MemberAccess, ByReferenceMeansAByRefOrByRefConstMember) {
  IdTree t;
  Structure point(t, "TPoint");
  point.Member("x", "Byte");
  Of(t, "pt", point);
  auto access = Deref(t, t.Id("pt"), Member(t, "x"));
  TSym* x = point.Find("x");
  const uint8_t saved = x->passingMode;
  x->storageClass = cv::storage::kModule;
  EXPECT_FALSE(access->IsByReference()) << "a module variable is no reference";
  x->passingMode = cv::kByRef;
  EXPECT_TRUE(access->IsByReference());
  x->passingMode = cv::kByRefConst;
  EXPECT_TRUE(access->IsByReference());
  x->passingMode = saved;
}

}  // namespace
