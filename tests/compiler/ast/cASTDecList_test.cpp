#include "compiler/ast/cASTDecList.h"

#include <gtest/gtest.h>

#include "AstTestKit.h"
#include "support/FakeCodeList.h"
#include "support/ParamName.h"

namespace {

using asttest::SuiteKit;
using asttest::TFakeVarBlock;
using cv::TASTDecList;
using cv::TASTLink;
using cv::TSym;

// A declaration list in a scope, with the built-in Bit and Byte types as type symbols.
class DeclarationList : public ::testing::Test {
 protected:
  DeclarationList() {
    bit.objectByte = 0;
    bit.kinds = {cv::kind::kType};
    bit.elementSize = 1;
    byte.objectByte = 0;
    byte.kinds = {cv::kind::kType};
    byte.elementSize = 8;
    SuiteKit::Select("Corvane 8");
  }

  TFakeVarBlock& AddBlock(TSym* type) {
    auto block = std::make_unique<TFakeVarBlock>(&scope, type, &freed);
    return *list.VarBlocks().Append(std::move(block));
  }
  TFakeVarBlock& AddOverlay() {
    auto block = std::make_unique<TFakeVarBlock>(&scope, &bit, &freed);
    return *list.Overlays().Append(std::move(block));
  }
  static TFakeVarBlock& Block(TASTLink* link) { return dynamic_cast<TFakeVarBlock&>(*link); }
  static std::vector<std::string> Names(TASTLink* link) {
    std::vector<std::string> out;
    for (TSym* v : Block(link).VariableSymbols()) out.push_back(v->name);
    return out;
  }

  SuiteKit kit;
  asttest::DiagnosticsGuard guard;
  TSym bit{"Bit"};
  TSym byte{"Byte"};
  cv::TSymTable registry{193};  // outlives the blocks that hold its entries
  cv::TASTNode scope{nullptr, 53};
  TASTDecList list{&scope, 0};
  int freed = 0;
};

TEST_F(DeclarationList, ABitLineWithScalarsAndArraysSplitsIntoAnOverlayAndAVariableBlock) {
  TFakeVarBlock& dim = AddBlock(&bit);
  dim.AddVariable("flagA", 1);
  dim.AddVariable("flags", 1, 8).bitOffset = 3;
  dim.AddVariable("flagB", 1);
  cv::TSymData* entry = registry.Add("Main.5.3");
  dim.AttachRegistration(entry);

  list.SplitBitBlocks();

  ASSERT_NE(list.VarBlocks().First(), nullptr);
  EXPECT_EQ(list.VarBlocks().First(), list.VarBlocks().Last());
  EXPECT_EQ(Names(list.VarBlocks().First()), (std::vector<std::string>{"flags"}));
  EXPECT_EQ(Block(list.VarBlocks().First()).VariableSymbols()[0]->bitOffset, 0) << "arrays restart at bit 0";
  ASSERT_NE(list.Overlays().First(), nullptr);
  EXPECT_EQ(Names(list.Overlays().First()), (std::vector<std::string>{"flagA", "flagB"}));
  EXPECT_EQ(entry->reference, list.VarBlocks().First()) << "the array block takes the registration";
  EXPECT_EQ(freed, 1) << "the old block is freed once";
}

TEST_F(DeclarationList, OnlyScalarBitsGiveNoEmptyArrayBlock) {
  TFakeVarBlock& dim = AddBlock(&bit);
  dim.AddVariable("a", 1);
  cv::TSymData* entry = registry.Add("k");
  dim.AttachRegistration(entry);
  TFakeVarBlock& bytes = AddBlock(&byte);
  bytes.AddVariable("b", 8);
  list.SplitBitBlocks();
  EXPECT_EQ(list.VarBlocks().First(), &bytes) << "blocks of other types stay";
  EXPECT_EQ(list.VarBlocks().First(), list.VarBlocks().Last());
  EXPECT_EQ(entry->reference, list.Overlays().First()) << "the scalar block takes the registration";
  EXPECT_EQ(freed, 2) << "the old block and the empty array block";
}

TEST_F(DeclarationList, ATypeDerivedFromBitCountsAsBit) {
  TSym flag("TFlag");
  flag.objectByte = 0;
  flag.kinds = {cv::kind::kType};
  flag.elementSize = 0;
  flag.typeSource = &bit;
  AddBlock(&flag).AddVariable("x", 1);
  list.SplitBitBlocks();
  EXPECT_TRUE(list.VarBlocks().IsEmpty());
  EXPECT_FALSE(list.Overlays().IsEmpty());
}

struct AlignCase {
  const char* suite;
  std::vector<int32_t> blockBits;  // used bits of each block, in source order
  std::vector<int32_t> order;      // the resulting order, by source index
};

class AlignmentOrder : public DeclarationList, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignmentOrder, WordAlignedBlocksComeFirstOnTheWideCores) {
  const AlignCase& c = GetParam();
  SuiteKit::Select(c.suite);
  std::vector<TASTLink*> made;
  for (size_t i = 0; i < c.blockBits.size(); ++i) {
    TFakeVarBlock& b = AddBlock(&byte);
    b.AddVariable("v" + std::to_string(i), c.blockBits[i]);
    made.push_back(&b);
  }
  list.OrderByAlignment();
  std::vector<int32_t> order;
  for (TASTLink* b = list.VarBlocks().First(); b != nullptr; b = b->Next())
    for (size_t i = 0; i < made.size(); ++i)
      if (made[i] == b) order.push_back(static_cast<int32_t>(i));
  EXPECT_EQ(order, c.order);
}

INSTANTIATE_TEST_SUITE_P(Cores, AlignmentOrder,
                         ::testing::Values(AlignCase{"Corvane 8", {24, 16, 32}, {0, 1, 2}},
                                           AlignCase{"Corvane 16", {24, 16, 32}, {2, 1, 0}},
                                           AlignCase{"Corvane 32", {8, 32, 48, 64, 24}, {1, 3, 2, 0, 4}}),
                         CVTEST_NAME_BY(suite));

TEST_F(DeclarationList, ElevenUsedBitsTakeOffsetsInTwoBytes) {
  TFakeVarBlock& first = AddOverlay();
  TFakeVarBlock& second = AddOverlay();
  std::vector<TSym*> bits;
  for (int i = 0; i < 6; ++i) bits.push_back(&first.AddVariable("a" + std::to_string(i), 1));
  TSym& unused = first.AddVariable("unused", 1, 0, false);
  unused.bitOffset = 99;
  for (int i = 0; i < 5; ++i) bits.push_back(&second.AddVariable("b" + std::to_string(i), 1));
  list.AssignBitOffsets();
  std::vector<int32_t> offsets;
  for (TSym* b : bits) offsets.push_back(b->bitOffset);
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2}));
  EXPECT_EQ(unused.bitOffset, 99) << "unused variables take no offset";
  EXPECT_EQ(list.VariableBits(), 16);
}

TEST_F(DeclarationList, AliasesTakeNoBitOffset) {
  TFakeVarBlock& overlay = AddOverlay();
  TSym& a = overlay.AddVariable("a", 1);
  TSym& alias = overlay.AddVariable("alias", 1);
  alias.aliasFlag = 1;
  alias.bitOffset = 5;
  TSym& overAlias = overlay.AddVariable("overAlias", 1);
  overAlias.aliasTarget = &alias;
  overAlias.bitOffset = 6;
  TSym& b = overlay.AddVariable("b", 1);
  list.AssignBitOffsets();
  EXPECT_EQ(a.bitOffset, 0);
  EXPECT_EQ(alias.bitOffset, 5);
  EXPECT_EQ(overAlias.bitOffset, 6);
  EXPECT_EQ(b.bitOffset, 1);
}

TEST_F(DeclarationList, LaterOverlayBlocksMergeIntoTheFirst) {
  AddOverlay().AddVariable("a", 1);
  AddOverlay().AddVariable("b", 1);
  TFakeVarBlock& third = AddOverlay();
  third.AddVariable("c", 1);
  third.AddVariable("d", 1);
  list.MergeBitBlocks();
  EXPECT_EQ(list.Overlays().First(), list.Overlays().Last());
  EXPECT_EQ(Names(list.Overlays().First()), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(freed, 2);
}

TEST_F(DeclarationList, ResolveRunsTheStepsInOrder) {
  TFakeVarBlock& dim = AddBlock(&bit);
  dim.AddVariable("a", 1);
  dim.AddVariable("b", 1);
  TFakeVarBlock& again = AddBlock(&bit);
  again.AddVariable("c", 1);
  list.Resolve();
  ASSERT_EQ(list.Overlays().First(), list.Overlays().Last()) << "split, then merged";
  std::vector<int32_t> offsets;
  for (TSym* v : Block(list.Overlays().First()).VariableSymbols()) offsets.push_back(v->bitOffset);
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(DeclarationList, UsedBitsSkipAliasesAbsolutesFixedRegistersAndUnusedVariables) {
  TFakeVarBlock& block = AddBlock(&byte);
  block.AddVariable("plain", 8);
  block.AddVariable("array", 8, 4);
  block.AddVariable("alias", 8).aliasFlag = 1;
  block.AddVariable("absolute", 8).absolute = 1;
  block.AddVariable("register", 8).storageClass = cv::storage::kFixedRegister;
  block.AddVariable("unused", 8, 0, false);
  EXPECT_EQ(TASTDecList::UsedVariableBits(block), 8 + 32);
}

TEST_F(DeclarationList, WordsWidenOnTheThirtyTwoBitCore) {
  SuiteKit::Select("Corvane 32");
  TFakeVarBlock& block = AddBlock(&byte);
  block.AddVariable("w", 16);
  block.AddVariable("b", 8);
  EXPECT_EQ(TASTDecList::UsedVariableBits(block), 32 + 8);
}

struct StorageCase {
  const char* suite;
  int32_t storage;
};

class StorageBits : public DeclarationList, public ::testing::WithParamInterface<StorageCase> {};

TEST_P(StorageBits, BlocksRoundToBytesOverlaysAddPlainBitsTotalRoundsToTheCore) {
  SuiteKit::Select(GetParam().suite);
  TFakeVarBlock& one = AddBlock(&byte);
  for (const char* name : {"x", "y", "z"}) one.AddVariable(name, 8);
  one.AddVariable("flag", 1);  // 25 bits: 32 after rounding to bytes
  TFakeVarBlock& overlay = AddOverlay();
  overlay.AddVariable("p", 1);
  overlay.AddVariable("q", 1);
  // 32 + 2 = 34 bits, then rounded to the core's word.
  EXPECT_EQ(list.StorageBits(), GetParam().storage);
  EXPECT_EQ(list.VariableBits(), 8);
}

INSTANTIATE_TEST_SUITE_P(Cores, StorageBits,
                         ::testing::Values(StorageCase{"Corvane 8", 40}, StorageCase{"Corvane 16", 48},
                                           StorageCase{"Corvane 32", 64}),
                         CVTEST_NAME_BY(suite));

TEST_F(DeclarationList, StorageRoundsUpToTheWideCoresWord) {
  AddBlock(&byte).AddVariable("x", 8);
  EXPECT_EQ(list.StorageBits(), 8);
  SuiteKit::Select("Corvane 16");
  EXPECT_EQ(list.StorageBits(), 16);
  SuiteKit::Select("Corvane 32");
  EXPECT_EQ(list.StorageBits(), 32);
}

TEST_F(DeclarationList, GenerateRoundsTheFrameCountersAfterTheBlocks) {
  cvtest::TRecordingCodeList code;
  list.Generate(code);
  EXPECT_EQ(code.log, std::vector<std::string>{"RoundFrameCounters"});
}

TEST_F(DeclarationList, ClearFreesBothLists) {
  AddBlock(&byte);
  AddOverlay();
  list.Clear();
  EXPECT_TRUE(list.VarBlocks().IsEmpty());
  EXPECT_TRUE(list.Overlays().IsEmpty());
  EXPECT_EQ(freed, 2);
}

}  // namespace
