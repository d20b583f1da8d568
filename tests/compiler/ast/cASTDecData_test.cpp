// EEPROM data blocks: the image bytes of typed and untyped items, blocks written in any order,
// the label as a constant of the start address, the end address, and the size, type and
// overwrite checks with their numbers.
#include "compiler/ast/cASTDecData.h"

#include <gtest/gtest.h>

#include "StatTestKit.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTConstPlace.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreExp.h"

namespace {

using exptest::Ord;
using exptest::Real;
using exptest::Str;

struct TItem {
  std::function<std::unique_ptr<cv::TASTExp>()> value;
  const char* type = nullptr;  // "As type", or none
};

class EepromData : public ::testing::Test {
 protected:
  void SetUp() override {
    cv::ASTError().Clear();
    cv::ConstPlace().Reset();
    SetEepromSize(256);
    scope_.SetParent(&tree_);
  }
  void TearDown() override {
    cv::PreControl().Reset();
    cv::ConstPlace().Reset();
    cv::ASTError().Clear();
  }
  static void SetEepromSize(int64_t bytes) {
    cv::PreControl().Reset();
    cv::PreControl().ConstDirective(
        "_eeprom", std::make_unique<cv::TPreExpOrdinal>(bytes, cv::kPreKindOrdinal, cv::TPosition{1, 1}),
        {1, 1});
  }

  // EEPROM(address) = {items}: made, checked and written.
  std::unique_ptr<cv::TASTDecData> Block(std::optional<int64_t> address, const std::vector<TItem>& items,
                                         const char* label = nullptr) {
    auto block = std::make_unique<cv::TASTDecData>(&scope_, cv::TPosition{2, 8});
    if (address) block->SetAddress(Ord(*address, {2, 9}));
    if (label) block->SetName(label, {2, 14});
    int column = 20;
    for (const TItem& item : items) {
      auto value = item.value();
      value->position = {2, column};
      column += 5;
      block->AddItem(std::move(value));
      if (item.type) block->SetItemType(item.type, {2, column - 2});
    }
    block->Resolve();
    block->CheckTypes();
    return block;
  }
  void Write(cv::TASTDecData& block) {
    cv::TASTCode code;
    block.WriteConstData(code);
  }
  uint8_t Byte(size_t address) const { return cv::ConstPlace().EepromImage().at(address); }

  cv::TAST tree_;
  stattest::TScope scope_;
};

TEST_F(EepromData, ItemsBecomeImageBytes) {
  struct TCase {
    const char* what;
    std::vector<TItem> items;
    std::vector<uint8_t> bytes;
  };
  const TCase cases[] = {
      {"1, 2, 3", {{[] { return Ord(1); }}, {[] { return Ord(2); }}, {[] { return Ord(3); }}}, {1, 2, 3}},
      {"\"AB\"", {{[] { return Str("AB"); }}}, {'A', 'B', 0}},
      {"\"A\" As Byte", {{[] { return Str("A"); }, "Byte"}}, {'A'}},
      {"\"A\"", {{[] { return Str("A"); }}}, {'A'}},
      {"\"\"", {{[] { return Str(""); }}}, {0}},
      {"$1234 As UShort", {{[] { return Ord(0x1234); }, "UShort"}}, {0x34, 0x12}},
      {"300 (two bytes, low first)", {{[] { return Ord(300); }}}, {0x2C, 0x01}},
      {"-1 As Short", {{[] { return Ord(-1); }, "Short"}}, {0xFF, 0xFF}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    cv::ConstPlace().Reset();
    auto block = Block(10, c.items);
    Write(*block);
    EXPECT_TRUE(cv::ASTError().Lines().empty()) << cv::ASTError().Lines().front().text;
    ASSERT_EQ(cv::ConstPlace().EepromHighMark(), 10 + static_cast<int32_t>(c.bytes.size()) - 1);
    for (size_t i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(Byte(10 + i), c.bytes[i]) << "byte " << i;
    EXPECT_EQ(block->EndAddress(), 10 + static_cast<int32_t>(c.bytes.size()));
  }
}

TEST_F(EepromData, ALaterBlockAtALowerAddressKeepsTheHigherBytes) {
  auto high = Block(16, {{[] { return Ord(1); }}, {[] { return Ord(2); }}});
  auto low = Block(0, {{[] { return Ord(3); }}});
  Write(*high);
  Write(*low);
  EXPECT_EQ(cv::ConstPlace().EepromHighMark(), 17);
  EXPECT_EQ(Byte(0), 3);
  EXPECT_EQ(Byte(16), 1);
  EXPECT_EQ(Byte(17), 2);
}

TEST_F(EepromData, TheLabelIsAConstantOfTheStartAddress) {
  auto block = Block(16, {{[] { return Ord(7); }}}, "Settings");
  cv::TSym* label = block->LabelSymbol();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->Holds(cv::kind::kConstant));
  EXPECT_EQ(label->baseType, cv::basetype::kOrdinal);
  EXPECT_EQ(label->ordinalValue, 16);
  EXPECT_EQ(label->scope, cv::kScopePublic);
  // Known everywhere: the root finds it too.
  EXPECT_EQ(tree_.FindSymbol("Settings"), label);
  // The same name again.
  Block(20, {{[] { return Ord(1); }}}, "Settings");
  EXPECT_TRUE(stattest::Reported(10));
}

TEST_F(EepromData, FaultyBlocksReportTheirNumbers) {
  struct TCase {
    const char* what;
    int64_t eepromSize;
    std::optional<int64_t> address;
    std::vector<TItem> items;
    int error;
    int column;  // where it is reported (0: not checked)
  };
  auto word = [] { return Ord(1); };
  const TCase cases[] = {
      {"no EEPROM on the device", 0, 0, {{word}}, 133, 20},
      {"251 with two UShorts on 256 bytes", 256, 251, {{word, "UShort"}, {word, "UShort"}}, -1, 0},
      {"251 with three UShorts on 256 bytes",
       256,
       251,
       {{word, "UShort"}, {word, "UShort"}, {word, "UShort"}},
       134,
       30},
      {"a Bit item", 256, 0, {{word, "Bit"}}, 102, 0},
      {"1.5 As Byte", 256, 0, {{[] { return Real(1.5L); }, "Byte"}}, 32, 0},
      {"\"AB\" As Byte", 256, 0, {{[] { return Str("AB"); }, "Byte"}}, 32, 0},
      {"an unknown type", 256, 0, {{word, "Zorg"}}, 32, 0},
      {"a negative address", 256, -2, {{word}}, 18, 9},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    cv::ASTError().Clear();
    SetEepromSize(c.eepromSize);
    Block(c.address, c.items);
    EXPECT_EQ(stattest::FirstReported({133, 134, 102, 32, 18}), c.error);
    if (c.column > 0) {
      EXPECT_EQ(cv::ASTError().Lines().front().position.column, c.column);
    }
  }
}

TEST_F(EepromData, AnAddressWrittenTwiceIsReportedOnce) {
  auto first = Block(4, {{[] { return Ord(1); }}, {[] { return Ord(2); }}});
  auto second = Block(5, {{[] { return Ord(9); }}, {[] { return Ord(8); }}});
  Write(*first);
  Write(*second);
  EXPECT_TRUE(stattest::Reported(135));
  EXPECT_EQ(cv::ASTError().Lines().size(), 1u);
  EXPECT_EQ(Byte(5), 2);  // the first block's byte stays
  EXPECT_EQ(Byte(6), 0);  // the second block stopped writing
}

TEST_F(EepromData, AnAddressMustBeAConstant) {
  exptest::TSymbols symbols;
  cv::TASTDecData block(&scope_, {2, 8});
  block.SetAddress(std::make_unique<exptest::TVar>(symbols.Make("v", cv::basetype::kOrdinal, 8, false),
                                                   cv::TPosition{2, 9}));
  EXPECT_TRUE(stattest::Reported(21));
  EXPECT_EQ(block.Address(), nullptr);
  EXPECT_EQ(block.EndAddress(), 0);
}

}  // namespace
