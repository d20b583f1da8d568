// The character table's rows and its layout in the settings store: chosen rows in full, the shape
// of all 128, and loading and saving under the tool's keys with missing, mistyped and damaged
// values.
#include "plugins/charlisto/cCodeTable.h"

#include <gtest/gtest.h>

#include "plugins/charlisto/cCharlistoLayout.h"
#include "support/TestPaths.h"

namespace {

struct RowCase {
  int code;
  const char* dec;
  const char* hex;
  const char* bin;
  const char* symbol;
  const char* description;
  bool grey;
};

class CodeRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(CodeRows, HoldTheirFiveTexts) {
  const RowCase c = GetParam();
  const plg::TCodeRow& row = plg::CodeTable()[c.code];
  EXPECT_EQ(row.Decimal, c.dec);
  EXPECT_EQ(row.Hexadecimal, c.hex);
  EXPECT_EQ(row.Binary, c.bin);
  EXPECT_EQ(row.Symbol, c.symbol);
  EXPECT_EQ(row.Description, c.description);
  EXPECT_EQ(plg::IsControlRow(row), c.grey);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CodeRows,
    ::testing::Values(RowCase{0, "000", "000", "00000000", "NUL", "Null character", true},
                      RowCase{9, "009", "009", "00001001", "HT", "Horizontal Tab", true},
                      RowCase{30, "030", "01E", "00011110", "RS", "Request to Send, Record Separator", true},
                      RowCase{31, "031", "01F", "00011111", "US", "Unit Separator", true},
                      RowCase{32, "032", "020", "00100000", "SP", "Space", false},
                      RowCase{41, "041", "029", "00101001", ")", "right Closing Parenthesis", false},
                      RowCase{48, "048", "030", "00110000", "0", "", false},
                      RowCase{64, "064", "040", "01000000", "@", "AT Symbol", false},
                      RowCase{65, "065", "041", "01000001", "A", "", false},
                      RowCase{92, "092", "05C", "01011100", "\\", "Back Slash", false},
                      RowCase{96, "096", "060", "01100000", "`", "", false},
                      RowCase{122, "122", "07A", "01111010", "z", "", false},
                      RowCase{126, "126", "07E", "01111110", "~", "Tilde", false},
                      RowCase{127, "127", "07F", "01111111", "DEL", "Delete", true}));

TEST(CodeTable, EveryRowIsWellFormed) {
  const auto& table = plg::CodeTable();
  for (int code = 0; code < plg::kCodeCount; ++code) {
    const plg::TCodeRow& row = table[code];
    EXPECT_EQ(std::stoi(row.Decimal), code);
    EXPECT_EQ(std::stoi(row.Hexadecimal, nullptr, 16), code);
    EXPECT_EQ(std::stoi(row.Binary, nullptr, 2), code);
    EXPECT_EQ(row.Decimal.size(), 3u);
    EXPECT_EQ(row.Hexadecimal.size(), 3u);
    EXPECT_EQ(row.Binary.size(), 8u);
    const bool plain = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
                       (code >= 'a' && code <= 'z') || code == '`';
    EXPECT_EQ(row.Description.empty(), plain) << code;
    if (code > 32 && code < 127) {
      EXPECT_EQ(row.Symbol, std::string(1, static_cast<char>(code)));
    }
  }
}

class Layout : public ::testing::Test {
 protected:
  cvtest::ScratchDir scratch_;
  plat::Settings store_{scratch_.file("registry.ini")};
};

TEST_F(Layout, AFirstStartKeepsTheDefaultsAndCreatesNoKey) {
  plg::TCharlistoLayout layout;
  plg::LoadLayout(store_, layout);
  EXPECT_TRUE(layout.StayOnTop);
  EXPECT_EQ(layout.SelectedColumn, 0);
  EXPECT_EQ(layout.Position, (std::array<int, 5>{0, 1, 2, 3, 4}));
  EXPECT_EQ(layout.Width, (std::array<int, 5>{46, 40, 40, 70, 252}));
  EXPECT_FALSE(store_.KeyExists(plg::kCharlistoKey)) << "loading creates nothing";
}

TEST_F(Layout, SavedLayoutComesBackFromTheStoreFile) {
  plg::TCharlistoLayout saved;
  saved.StayOnTop = false;
  saved.SelectedColumn = 3;
  saved.Position = {4, 0, 1, 2, 3};
  saved.Width = {50, 41, 42, 80, 200};
  ASSERT_TRUE(plg::SaveLayout(store_, saved));
  EXPECT_EQ(store_.ReadInteger("\\Software\\OstraleUK\\QuorvelIDE\\Plugin\\Charlisto", "StayOnTop"), 0);
  EXPECT_EQ(store_.ReadInteger("\\Software\\OstraleUK\\QuorvelIDE\\Plugin\\Charlisto\\Columns", "Pos0"), 4);
  EXPECT_EQ(store_.ReadInteger("\\Software\\OstraleUK\\QuorvelIDE\\Plugin\\Charlisto\\Columns", "Width3"),
            80);

  ASSERT_TRUE(store_.Flush());
  plat::Settings reread(scratch_.file("registry.ini"));
  plg::TCharlistoLayout loaded;
  plg::LoadLayout(reread, loaded);
  EXPECT_FALSE(loaded.StayOnTop);
  EXPECT_EQ(loaded.SelectedColumn, 3);
  EXPECT_EQ(loaded.Position, saved.Position);
  EXPECT_EQ(loaded.Width, saved.Width);
}

TEST_F(Layout, AKeyWithoutStayOnTopOrWithAMistypedOneUnticksIt) {
  store_.CreateKey(plg::kCharlistoKey);
  plg::TCharlistoLayout layout;
  plg::LoadLayout(store_, layout);
  EXPECT_FALSE(layout.StayOnTop) << "the key exists without the value";

  store_.WriteString(plg::kCharlistoKey, "StayOnTop", "1");
  layout = {};
  plg::LoadLayout(store_, layout);
  EXPECT_FALSE(layout.StayOnTop) << "a string is no boolean";

  store_.WriteInteger(plg::kCharlistoKey, "StayOnTop", 7);
  layout = {};
  plg::LoadLayout(store_, layout);
  EXPECT_TRUE(layout.StayOnTop) << "any integer but 0 is true";
}

TEST_F(Layout, UnreadableColumnValuesAreSkippedAndWidthsKeptInBounds) {
  store_.WriteString(plg::kCharlistoColumnsKey, "Selected", "three");
  store_.WriteString(plg::kCharlistoColumnsKey, "Pos1", "x");
  store_.WriteInteger(plg::kCharlistoColumnsKey, "Pos2", 0);
  store_.WriteInteger(plg::kCharlistoColumnsKey, "Width0", 5);
  store_.WriteInteger(plg::kCharlistoColumnsKey, "Width3", -40);
  store_.WriteInteger(plg::kCharlistoColumnsKey, "Width4", 1 << 30);
  store_.WriteBinary(plg::kCharlistoColumnsKey, "Width1", {1, 2});
  plg::TCharlistoLayout layout;
  layout.SelectedColumn = 2;
  plg::LoadLayout(store_, layout);
  EXPECT_EQ(layout.SelectedColumn, 0) << "unreadable: 0";
  EXPECT_EQ(layout.Position, (std::array<int, 5>{0, 1, 0, 3, 4}));
  EXPECT_EQ(layout.Width, (std::array<int, 5>{46, 40, 40, 58, plg::kMaximumWidth}));
  EXPECT_FALSE(layout.StayOnTop) << "the Columns key's parent exists, without StayOnTop";
}

struct OrderCase {
  std::array<int, 5> positions;
  std::array<int, 5> order;
};

class ColumnOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ColumnOrder, AnyStoredPositionsGiveAValidOrder) {
  EXPECT_EQ(plg::VisualOrder(GetParam().positions), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ColumnOrder,
    ::testing::Values(OrderCase{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
                      OrderCase{{4, 0, 1, 2, 3}, {1, 2, 3, 4, 0}},  // CHAR dragged to the end
                      OrderCase{{1, 2, 0, 4, 3}, {2, 0, 1, 4, 3}},
                      OrderCase{{0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}},       // ties keep the column order
                      OrderCase{{9, -3, 2, 2, 100}, {1, 2, 3, 0, 4}}));  // damaged values

}  // namespace
