// Structures: member layout per core (the reorder on the 16- and 32-bit cores), unions, bit
// members packed behind the others, size rounding, aliases of members, the member search by
// offset, the errors of member lines, and the built-in types' structure nodes.
#include "compiler/ast/cASTDecStruct.h"

#include <gtest/gtest.h>

#include "DeclTestKit.h"
#include "compiler/codegen/cASTCode.h"
#include "support/FakeCodeList.h"

namespace {

using cv::TASTDecStruct;
using cv::TASTDecVarBlock;
using cv::TSym;
using decltest::DeclTree;
using decltest::Err;
using decltest::Lines;

// A structure in the module, with its member lines added as the parser adds them.
class StructureBuilder {
 public:
  StructureBuilder(DeclTree& t, const std::string& name, int line = 2) : t_(t), line_(line) {
    auto s =
        std::make_unique<TASTDecStruct>(t.module.get(), cv::TPosition{line, 11}, cv::kScopePrivate, name);
    node = t.module->items.Append(std::move(s));
  }
  // One member line: DIM (or UNION) names AS type parts.
  StructureBuilder& Member(const std::vector<std::string>& names, const std::vector<std::string>& type,
                           bool isUnion = false, int64_t size = -1) {
    TASTDecVarBlock* block = t_.NewBlock(node, ++line_);
    block->unionFlag = isUnion ? 1 : 0;
    int column = 5;
    for (const std::string& n : names) block->AddVar(n, {line_, column++});
    for (const std::string& p : type) block->SetType(p, {line_, 20});
    if (size >= 0) block->SetTypeSize(decltest::Ord(size));
    node->AddMember(t_.Take(block));
    return *this;
  }
  TSym* Find(const std::string& member) const { return node->FindLocalSymbol(member); }
  int32_t Size() const { return node->symbol->SizeInBits(); }

  TASTDecStruct* node = nullptr;

 private:
  DeclTree& t_;
  int line_;
};

TSym* DeclareWord(DeclTree& t) {
  auto s = std::make_unique<TSym>("Word");
  s->objectByte = 0;
  s->kinds = {cv::kind::kType};
  s->elementSize = 16;
  s->baseType = cv::basetype::kOrdinal;
  TSym* word = t.module->AddSymbol(std::move(s));
  word->elementType = word;
  return word;
}

struct LayoutCase {
  const char* suite;
  int32_t first, word, last, size;
};

TEST(StructureLayout, ByteWordByteReordersOnTheWiderCores) {
  const LayoutCase cases[] = {
      {"Corvane 8", 0, 8, 24, 32},
      {"Corvane 16", 16, 0, 24, 32},
      {"Gravine 24", 16, 0, 24, 32},
      // On the 32-bit core the 16-bit member counts as a 32-bit word.
      {"Corvane 32", 32, 0, 40, 64},
  };
  for (const LayoutCase& c : cases) {
    DeclTree t(c.suite);
    DeclareWord(t);
    StructureBuilder s(t, "Rec");
    s.Member({"first"}, {"Byte"}).Member({"w"}, {"Word"}).Member({"last"}, {"Byte"});
    EXPECT_EQ(s.Find("first")->bitOffset, c.first) << c.suite;
    EXPECT_EQ(s.Find("w")->bitOffset, c.word) << c.suite;
    EXPECT_EQ(s.Find("last")->bitOffset, c.last) << c.suite;
    EXPECT_EQ(s.Size(), c.size) << c.suite;
    EXPECT_TRUE(s.Find("w")->blockMember) << c.suite;
    EXPECT_TRUE(Lines().empty()) << c.suite;
  }
}

TEST(StructureLayout, UnionsOverlapAndTheNextMemberFollowsTheWidest) {
  DeclTree t;
  DeclareWord(t);
  StructureBuilder s(t, "Overlay");
  s.Member({"asByte"}, {"Byte"}, true).Member({"asWord"}, {"Word"}, true);
  EXPECT_EQ(s.Find("asByte")->bitOffset, 0);
  EXPECT_EQ(s.Find("asWord")->bitOffset, 0);
  EXPECT_EQ(s.Size(), 16);
  s.Member({"tail"}, {"Byte"});
  EXPECT_EQ(s.Find("tail")->bitOffset, 16);
  EXPECT_EQ(s.Size(), 24);
}

TEST(StructureLayout, BitMembersPackBehindTheOthersAndSizesRound) {
  DeclTree t;
  StructureBuilder s(t, "Flags");
  s.Member({"a", "b", "c"}, {"Bit"});
  EXPECT_EQ(s.Size(), 8);  // three bits still take a byte
  s.Member({"count"}, {"Byte"});
  // The bit line was first, but bits lie behind the byte.
  EXPECT_EQ(s.Find("count")->bitOffset, 0);
  EXPECT_EQ(s.Find("a")->bitOffset, 8);
  EXPECT_EQ(s.Find("b")->bitOffset, 9);
  EXPECT_EQ(s.Find("c")->bitOffset, 10);
  EXPECT_EQ(s.Size(), 16);
  EXPECT_NE(s.node->bitBlocks.First(), nullptr);

  StructureBuilder one(t, "One", 20);
  one.Member({"only"}, {"Bit"});
  EXPECT_EQ(one.Size(), 8);
}

TEST(StructureLayout, AnAliasOfAMemberFollowsItsMember) {
  for (const auto& [suite, word, high] :
       {std::tuple<const char*, int32_t, int32_t>{"Corvane 8", 8, 16}, {"Corvane 16", 0, 8}}) {
    DeclTree t(suite);
    StructureBuilder s(t, "Pair");
    s.Member({"b"}, {"Byte"}).Member({"w"}, {"UShort"}).Member({"hi"}, {"w", "HighByte"});
    EXPECT_EQ(s.Find("w")->bitOffset, word) << suite;
    EXPECT_TRUE(s.Find("hi")->aliasFlag) << suite;
    EXPECT_EQ(s.Find("hi")->bitOffset, high) << suite;
    EXPECT_EQ(s.Size(), 24 + (std::string(suite) == "Corvane 16" ? 8 : 0)) << suite;
    s.node->CheckTypes();
    EXPECT_TRUE(Lines().empty()) << suite << ": " << Lines().front();
  }
}

TEST(StructureLayout, MemberAtOffset) {
  DeclTree t;
  DeclareWord(t);
  StructureBuilder s(t, "Rec");
  s.Member({"a"}, {"Byte"}).Member({"w"}, {"Word"}).Member({"c"}, {"Byte"}).Member({"f"}, {"Bit"});
  struct Probe {
    int32_t offset;
    const char* member;  // nullptr: none
  };
  // Between members the one before is answered; past the last member, the last.
  for (const Probe& p : {Probe{0, "a"}, Probe{8, "w"}, Probe{12, "w"}, Probe{24, "c"}, Probe{31, "c"},
                         Probe{32, "f"}, Probe{40, "f"}, Probe{-1, nullptr}}) {
    TSym* found = s.node->MemberAtOffset(p.offset);
    if (p.member == nullptr) {
      EXPECT_EQ(found, nullptr) << p.offset;
    } else {
      ASSERT_NE(found, nullptr) << p.offset;
      EXPECT_EQ(found->name, p.member) << p.offset;
    }
  }
}

TEST(StructureErrors, MemberLinesThatAreNoBlocksAndTypesThatCannotBeMembers) {
  DeclTree t;
  t.Dim({"outside"}, {"Byte"});
  StructureBuilder s(t, "Node", 10);
  int freed = 0;
  auto stray = std::make_unique<asttest::TCountedNode>(s.node, &freed);
  stray->position = {30, 3};
  EXPECT_EQ(s.node->AddMember(std::move(stray)), nullptr);
  EXPECT_EQ(freed, 1);
  s.Member({"self"}, {"Node"}).Member({"far"}, {"outside"}).Member({"near"}, {"Byte"});
  s.Member({"part"}, {"near", "Bits"});  // a member of this structure's own member
  s.node->CheckTypes();
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(37, {11, 20}), Err(43, {12, 20}), Err(11, {30, 3})}));
}

TEST(StructureNumbers, EachStructureGetsItsOwnNumberAtCodePreparation) {
  DeclTree t;
  StructureBuilder a(t, "A");
  StructureBuilder b(t, "B", 10);
  a.Member({"x"}, {"Byte"});
  b.Member({"y"}, {"Byte"});
  cv::TASTCode code;
  a.node->PrepareCode(code);
  b.node->PrepareCode(code);
  EXPECT_NE(a.node->symbol->debugTypeNumber, -1);
  EXPECT_NE(a.node->symbol->debugTypeNumber, b.node->symbol->debugTypeNumber);
}

TEST(StructureDebugInfo, AStructureIsAScopeHoldingItsMembers) {
  DeclTree t;
  StructureBuilder s(t, "Rec");
  s.Member({"count"}, {"Byte"}).Member({"on", "off"}, {"Bit"});
  t.Dim({"rec"}, {"Rec"}, nullptr, 20);
  cvtest::TRecordingDebugInfo builder;
  t.module->items.AddDebugInfo(builder);
  EXPECT_EQ(builder.calls, (std::vector<std::string>{"begin Rec", "symbol count", "symbol on", "symbol off",
                                                     "end", "symbol rec"}));
}

// ---- the built-in types ----------------------------------------------------------------------

struct BuiltinMemberCase {
  const char* type;
  const char* member;
  int32_t bits;
  int32_t bitOffset;
  int32_t count;
  bool view;
};

TEST(BuiltinStructures, TheRootsTypesHaveTheirPartsAsMembers) {
  DeclTree t;
  const BuiltinMemberCase cases[] = {
      {"UShort", "HighByte", 8, 8, 0, false}, {"UShort", "Bits", 16, 0, 16, false},
      {"UShort", "15", 1, 15, 0, false},      {"Integer", "HighWord", 16, 16, 0, false},
      {"Short", "IsSigned", 1, 15, 0, false}, {"Byte", "AsUShort", 16, 0, 0, true},
      {"Char", "AsByte", 8, 0, 0, true},      {"Single", "AsUInteger", 32, 0, 0, false},
  };
  for (const BuiltinMemberCase& c : cases) {
    TSym* type = t.root->FindScopeSymbol(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    auto* node = dynamic_cast<TASTDecStruct*>(type->declaringNode);
    ASSERT_NE(node, nullptr) << c.type;
    EXPECT_EQ(type->objectByte, 0) << c.type;
    EXPECT_EQ(type->elementType, type) << c.type;
    TSym* m = node->FindLocalSymbol(c.member);
    ASSERT_NE(m, nullptr) << c.type << "." << c.member;
    EXPECT_EQ(m->SizeInBits(), c.bits) << c.type << "." << c.member;
    EXPECT_EQ(m->bitOffset, c.bitOffset) << c.type << "." << c.member;
    EXPECT_EQ(m->elementCount, c.count) << c.type << "." << c.member;
    EXPECT_EQ(m->conversionView != 0, c.view) << c.type << "." << c.member;
    EXPECT_EQ(m->objectByte, 0) << c.type << "." << c.member;
  }
  // The built-in structures keep their own sizes; member blocks never lay them out again.
  EXPECT_EQ(t.root->FindScopeSymbol("UShort")->SizeInBits(), 16);
  EXPECT_EQ(t.root->FindScopeSymbol("Byte")->SizeInBits(), 8);
  EXPECT_TRUE(Lines().empty()) << Lines().front();
}

}  // namespace
