// The protected RAM ranges: loading them from the device's preprocessor symbols, and the item and
// frame tests that step over them (on the 8-bit core, whose user RAM starts at byte 25).
#include "compiler/codegen/cASTBank.h"

#include <gtest/gtest.h>

#include <memory>

#include "CodegenTestKit.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cASTDataPlace.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreExp.h"

namespace {

void DefineOrdinal(const char* name, int64_t value) {
  cv::PreControl().ConstDirective(
      name, std::make_unique<cv::TPreExpOrdinal>(value, cv::kPreKindOrdinal, cv::TPosition{1, 1}), {1, 1});
}

class BankTest : public ::testing::Test {
 protected:
  cgtest::Toolsuite suite{0, 0};
  cgtest::SettingsGuard guard;
  cv::TASTBank bank;
  void SetUp() override { cv::PreControl().Reset(); }
  void TearDown() override { cv::PreControl().Reset(); }
};

TEST_F(BankTest, LoadsOneRangeOrTheLetteredRangesSorted) {
  DefineOrdinal("_ram_protect_b", 0x40);
  DefineOrdinal("_ram_protect_b_length", 4);
  DefineOrdinal("_ram_protect_a", 0x80);
  DefineOrdinal("_ram_protect_a_length", 2);
  DefineOrdinal("_ram_protect_c", 0x90);  // no length: no range
  bank.Load();
  ASSERT_EQ(bank.Items().size(), 2u);
  EXPECT_EQ(bank.Items()[0].StartBit, 0x40 * 8);
  EXPECT_EQ(bank.Items()[0].EndBit, (0x40 + 3) * 8);
  EXPECT_EQ(bank.Items()[1].StartBit, 0x80 * 8);

  // A single "_ram_protect" wins over the lettered ones.
  DefineOrdinal("_ram_protect", 0x60);
  DefineOrdinal("_ram_protect_length", 16);
  bank.Load();
  ASSERT_EQ(bank.Items().size(), 1u);
  EXPECT_EQ(bank.Items()[0].StartBit, 0x60 * 8);
  EXPECT_EQ(bank.Items()[0].EndBit, 0x6F * 8);
}

TEST_F(BankTest, NonOrdinalSymbolsGiveNoRange) {
  cv::PreControl().ConstDirective("_ram_protect", cv::TPreExpString::Raw("0x60", {1, 1}), {1, 1});
  DefineOrdinal("_ram_protect_length", 16);
  bank.Load();
  EXPECT_TRUE(bank.Items().empty());
}

struct SkipCase {
  const char* what;
  int32_t address, bits;
  int32_t expected;
  bool twoRanges;
};

class SkipRangeTest : public BankTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipRangeTest, ItemMovesPastTheRangesItTouches) {
  const SkipCase& c = GetParam();
  bank.AddRange(0x60, 16);                  // bytes 0x60..0x6F: class addresses 71..86
  if (c.twoRanges) bank.AddRange(0x70, 8);  // 0x70..0x77 right after it
  int32_t at = c.address;
  EXPECT_EQ(bank.SkipRange(at, c.bits), c.expected != c.address);
  EXPECT_EQ(at, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Items, SkipRangeTest,
                         ::testing::Values(SkipCase{"last byte in the range", 70, 16, 87, false},
                                           SkipCase{"just before the range", 69, 16, 69, false},
                                           SkipCase{"first byte in the range", 80, 8, 87, false},
                                           SkipCase{"last byte of the range", 86, 8, 87, false},
                                           SkipCase{"just after the range", 87, 32, 87, false},
                                           SkipCase{"one bit inside", 75, 1, 87, false},
                                           SkipCase{"across the whole range", 60, 256, 87, false},
                                           SkipCase{"moved again past an adjacent range", 70, 16, 95, true},
                                           SkipCase{"first moved into the second", 86, 8, 95, true}),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(BankTest, FrameMovesWhenAnyOfItsBytesIsProtected) {
  bank.AddRange(0x60, 16);  // bits (0x60 - 25) * 8 = 568 .. 688 above the RAM start
  struct {
    int32_t start, bits;
    int32_t expected;
  } cases[] = {
      {560, 16, 696},   // last byte in the range
      {600, 8, 696},    // first byte in the range
      {400, 64, 400},   // ends below the range
      {400, 800, 696},  // encloses the whole range
      {696, 16, 696},   // just after
  };
  for (const auto& c : cases) {
    cv::TSym proc("p");
    proc.kinds.Add(cv::kind::kSub);
    proc.frameBase = c.start;
    proc.localsArea = c.bits;  // a sub's frame: its parameters, locals and temporaries
    ASSERT_EQ(proc.FrameSize(), c.bits);
    EXPECT_EQ(bank.SkipProtected(proc), c.expected != c.start) << c.start;
    EXPECT_EQ(proc.frameBase, c.expected) << c.start;
  }
}

}  // namespace
