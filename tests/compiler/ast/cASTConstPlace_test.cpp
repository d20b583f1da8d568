// Constant data placement: the string pool, the EEPROM image, the used elements and block
// addresses, and the constant data as each writer puts it after the generated code.
#include "compiler/ast/cASTConstPlace.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/ast/cASTUnique.h"
#include "compiler/driver/cDodevurer.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"

namespace {

using Lines = std::vector<std::string>;

class ConstPlaceTest : public ::testing::Test {
 protected:
  cvtest::KitFolder kit;
  cv::TASTConstPlace place;

  void SetUp() override {
    for (const char* program :
         {"bin/dodevurer/corvane08/Corvane08", "bin/dodevurer/pbp/tsPBP", "bin/dodevurer/gds/tsGDS",
          "bin/dodevurer/gds16/tsGDS16", "bin/dodevurer/pellion/tsPellion",
          "bin/dodevurer/corvane16/tsCorvane16", "bin/dodevurer/corvane32/tsCorvane32"})
      kit.program(program);
    kit.write("bin/dodevurer/Gravine 24/dodevurer.ini", "[Gravine 24]\r\nConst=asm\r\n");
    kit.use();
    cv::ASTUnique().Reset();
  }

  // Five EEPROM bytes, one string, one array of six bytes.
  void Fill() {
    place.SetEepromSize(5);
    for (uint8_t b = 0; b < 5; ++b) ASSERT_TRUE(place.SetEepromByte(b, static_cast<uint8_t>(b + 1)));
    place.StringConstLabel("AB");
    place.AddArrayLine("Table:");
    place.AddArrayLine("CDATA $10,$20,$30,$40,$50");
    place.AddArrayLine("      $60");
  }

  Lines Write(const char* row) {
    EXPECT_TRUE(cv::SelectDodevurer(row)) << row;
    Lines lines;
    place.WriteConstData(lines);
    return lines;
  }
};

TEST_F(ConstPlaceTest, StringLabelsInOrderOfFirstUse) {
  EXPECT_EQ(place.StringConstLabel("Hello"), "_DB_StrConst_00");
  EXPECT_EQ(place.StringConstLabel("World"), "_DB_StrConst_01");
  EXPECT_EQ(place.StringConstLabel("Hello"), "_DB_StrConst_00");
  EXPECT_EQ(place.StringConstLabel("hello"), "_DB_StrConst_02");  // letter case makes another constant
  EXPECT_EQ(place.FindStringConstLabel("World"), "_DB_StrConst_01");
  EXPECT_EQ(place.FindStringConstLabel("WORLD"), "");
  EXPECT_EQ(cv::TASTConstPlace::LabelText(5), "_DB_StrConst_05");
  EXPECT_EQ(cv::TASTConstPlace::LabelText(123), "_DB_StrConst_123");
}

TEST_F(ConstPlaceTest, EepromBytesAreWrittenOnce) {
  EXPECT_FALSE(place.SetEepromByte(0, 1));  // no image yet
  place.SetEepromSize(4);
  EXPECT_TRUE(place.SetEepromByte(2, 7));
  EXPECT_FALSE(place.SetEepromByte(2, 8));
  EXPECT_FALSE(place.SetEepromByte(4, 1));
  EXPECT_FALSE(place.SetEepromByte(-1, 1));
  EXPECT_TRUE(place.SetEepromByte(1, 9));
  EXPECT_EQ(place.EepromHighMark(), 2);  // the highest written address, not the last
  // Growing the image clears what it held; shrinking does nothing.
  place.SetEepromSize(8);
  EXPECT_TRUE(place.SetEepromByte(2, 8));
  place.SetEepromSize(2);
  EXPECT_TRUE(place.SetEepromByte(7, 1));
}

TEST_F(ConstPlaceTest, UsedElementsAndBlockAddresses) {
  cv::SelectDodevurer("Corvane 8");  // separator "#"
  place.MarkElementUsed("Table", 3);
  EXPECT_TRUE(place.IsElementUsed("table", 3));
  EXPECT_FALSE(place.IsElementUsed("Table", 30));
  cv::SelectDodevurer("Corvane 16");  // separator "_": another element name
  EXPECT_FALSE(place.IsElementUsed("Table", 3));

  EXPECT_EQ(place.ConstAddress("Block"), -1);
  place.SetConstAddress("Block", 0x1200);
  place.SetConstAddress("BLOCK", 0x1400);  // recorded once per name
  EXPECT_EQ(place.ConstAddress("block"), 0x1200);
}

TEST_F(ConstPlaceTest, ResetForgetsEverything) {
  Fill();
  place.RomSize = 65536;
  place.NextEepromAddress = 5;
  place.SetConstAddress("Block", 1);
  place.Reset();
  EXPECT_EQ(place.RomSize, 0);
  EXPECT_EQ(place.NextEepromAddress, 0);
  EXPECT_EQ(place.EepromHighMark(), -1);
  EXPECT_EQ(place.ConstAddress("Block"), -1);
  EXPECT_EQ(place.StringConstLabel("other"), "_DB_StrConst_00");
  EXPECT_TRUE(place.ArrayLines().empty());
  EXPECT_EQ(Write("Corvane 16"),
            (Lines{"", "// String constants...",
                   "__prog__ const char _DB_StrConst_00[] __attribute__((space(prog))) = \"other\";"}));
}

TEST_F(ConstPlaceTest, NothingWithoutASelectedRow) {
  Fill();
  cvtest::KitFolder empty;
  empty.use();
  Lines lines;
  place.WriteConstData(lines);
  EXPECT_TRUE(lines.empty());
}

struct TWriterCase {
  const char* name;
  const char* row;
  Lines want;
};

class ConstWriters : public ConstPlaceTest, public ::testing::WithParamInterface<TWriterCase> {};

TEST_P(ConstWriters, WriteEepromStringsAndArrays) {
  Fill();
  EXPECT_EQ(Write(GetParam().row), GetParam().want);
}

const Lines kNative = {"\r\n' EEPROM data...",
                       "EDATA $01, $02, $03, $04,_",
                       "      $05",
                       "\r\n",
                       "CONST",
                       "' String constants...",
                       "_DB_StrConst_00:",
                       "   asm",
                       "   DB 0x41, 0x42, 0x00",
                       "   endasm",
                       "",
                       "' Array constants...",
                       "Table:",
                       "   asm",
                       "   DB 0x10, 0x20, 0x30, 0x40",
                       "   DB 0x50",
                       "   DB 0x60",
                       "   endasm",
                       "ENDCONST"};

const Lines kAsm = {"\r\n' EEPROM data...",
                    "DATA $01, $02, $03, $04,_",
                    "     $05",
                    "\r\n",
                    "' String constants...",
                    "   asm",
                    "_DB_StrConst_00:",
                    "   DB 0x41, 0x42, 0x00",
                    "   endasm",
                    "",
                    "' Array constants...",
                    "   asm",
                    "Table:",
                    "   DB 0x10, 0x20, 0x30, 0x40",
                    "   DB 0x50",
                    "   DB 0x60",
                    "   endasm"};

const Lines kCode = {"\r\n' EEPROM data...",
                     "edata 0x01, 0x02, 0x03, 0x04,_",
                     "0x05",
                     "\r\n",
                     "' String constants...",
                     "dim _DB_StrConst_00 as code = 0x41, 0x42, 0x00",
                     "",
                     "' Array constants...",
                     "dim Table as code = 0x10,0x20,0x30,0x40,0x50,_",
                     "0x60"};

const Lines kC16 = {"\r\n// EEPROM data...",
                    "char __attribute__((space(eedata), aligned(2))) cveeprom[] = {",
                    "   0x01, 0x02, 0x03, 0x04, ",
                    "   0x05};",
                    "",
                    "// String constants...",
                    "__prog__ const char _DB_StrConst_00[] __attribute__((space(prog))) = \"AB\";",
                    "",
                    "// Array constants...",
                    "__prog__ const unsigned char Table[] __attribute__((space(prog))) = {",
                    "      0x10,0x20,0x30,0x40,0x50,",
                    "      0x60",
                    "};"};

Lines Core2(Lines c) {
  c[6] = "const char _DB_StrConst_00[] = \"AB\";";
  c[9] = "const unsigned char Table[] = {";
  return c;
}

INSTANTIATE_TEST_SUITE_P(Writers, ConstWriters,
                         ::testing::Values(TWriterCase{"Native", "Corvane 8", kNative},
                                           TWriterCase{"PicBasicProAsm", "PICBasic PRO", kAsm},
                                           TWriterCase{"GravineCodeTables", "Gravine", kCode},
                                           TWriterCase{"PellionCodeTables", "Pellion", kCode},
                                           TWriterCase{"Gravine24ConstAsm", "Gravine 24", kAsm},
                                           TWriterCase{"C16", "Corvane 16", kC16},
                                           TWriterCase{"C32", "Corvane 32", Core2(kC16)}),
                         CVTEST_NAME_BY(name));

TEST_F(ConstPlaceTest, StringOfFourCharactersGetsATerminatorLine) {
  place.StringConstLabel("ABCD");
  const Lines native = Write("Corvane 8");
  EXPECT_EQ(Lines(native.begin() + 1, native.end()),
            (Lines{"CONST", "' String constants...", "_DB_StrConst_00:", "   asm",
                   "   DB 0x41, 0x42, 0x43, 0x44", "   DB 0x00", "   endasm", "ENDCONST"}));
  const Lines code = Write("Gravine");
  EXPECT_EQ(
      Lines(code.begin() + 1, code.end()),
      (Lines{"' String constants...", "dim _DB_StrConst_00 as code = 0x41, 0x42, 0x43, 0x44,_", "0x00"}));
}

TEST_F(ConstPlaceTest, CStringLiteralsStayOneString) {
  place.StringConstLabel("say \"hi\"");
  place.StringConstLabel("C:\\dir\\file");
  place.StringConstLabel(
      "a\tb\x01"
      "F");
  place.StringConstLabel(
      "x\x02"
      "G");
  const Lines lines = Write("Corvane 32");
  EXPECT_EQ(lines, (Lines{"", "// String constants...", "const char _DB_StrConst_00[] = \"say \\\"hi\\\"\";",
                          "const char _DB_StrConst_01[] = \"C:\\\\dir\\\\file\";",
                          // A hexadecimal escape before a hexadecimal digit ends the literal.
                          "const char _DB_StrConst_02[] = \"a\\x09\" \"b\\x01\" \"F\";",
                          "const char _DB_StrConst_03[] = \"x\\x02G\";"}));
}

TEST_F(ConstPlaceTest, CArraysWithAddressAndContinuation) {
  place.AddArrayLine("Table: @ $1000");
  place.AddArrayLine("CDATA $01,$02");
  place.AddArrayLine("<br>");
  place.AddArrayLine("      $03");
  place.AddArrayLine("Second:");
  place.AddArrayLine("CDATA $04");
  EXPECT_EQ(
      Write("Corvane 16"),
      (Lines{"", "// Array constants...",
             "__prog__ const unsigned char Table[] __attribute__((space(prog),address(0x001000))) = {",
             "      0x01,0x02,", "};",
             "__prog__ const unsigned char Tableex0[] __attribute__((space(prog))) = {", "      0x03", "};",
             "__prog__ const unsigned char Second[] __attribute__((space(prog))) = {", "      0x04", "};"}));
}

// On the native road an array at a fixed address is reached through an ORG and left through an
// assembler line back to the label before it; its element labels carry the same address, stay in
// the table's block and start no second ORG. An array without an address stays where the code is.
TEST_F(ConstPlaceTest, NativeArraysAtAnAddressGoThereAndComeBack) {
  place.AddArrayLine("_DB_Table_0:@4096");
  place.AddArrayLine("CDATA $01,$02");
  place.AddArrayLine("_DB_Table_0#2:@4096");
  place.AddArrayLine("CDATA $03");
  place.AddArrayLine("_DB_Second_1:");
  place.AddArrayLine("CDATA $04");
  place.AddArrayLine("_DB_Last_2:@8192");
  place.AddArrayLine("CDATA $05");
  const Lines expected = {"\r\n", "CONST", "", "' Array constants...",
                          // The first array, with a label of an element.
                          "_DB_TABLE_0_BACK:", "ORG 4096", "_DB_Table_0:", "   asm", "   DB 0x01, 0x02",
                          "_DB_Table_0#2:", "   DB 0x03", "   endasm", "@    Org _DB_TABLE_0_BACK",
                          // An array without an address.
                          "_DB_Second_1:", "   asm", "   DB 0x04", "   endasm",
                          // An array at an address as the last one.
                          "_DB_LAST_2_BACK:", "ORG 8192", "_DB_Last_2:", "   asm", "   DB 0x05", "   endasm",
                          "@    Org _DB_LAST_2_BACK", "ENDCONST"};
  EXPECT_EQ(Write("Corvane 8"), expected);
}

// A table with the label of an element the code reads on its own ("Table_2" in C, "Table#2" on
// the 8-bit road): the table stays one C array that names the element by a define, and one
// assembler block whose label lies between the data lines. Its fixed address stays the table's.
TEST_F(ConstPlaceTest, ElementLabelsKeepTheTableInOnePiece) {
  auto table = [this](char separator) {
    place.AddArrayLine("Table:@4096");
    place.AddArrayLine("CDATA $01, $02");
    place.AddArrayLine(std::string("Table") + separator + "2:@4096");
    place.AddArrayLine("CDATA $03, $04");
    place.AddArrayLine("Second:");
    place.AddArrayLine("CDATA $05");
  };
  table('_');
  EXPECT_EQ(
      Write("Corvane 16"),
      (Lines{"", "// Array constants...",
             "__prog__ const unsigned char Table[] __attribute__((space(prog),address(0x001000))) = {",
             "      0x01, 0x02,", "      0x03, 0x04", "};", "#define Table_2 (Table[2])",
             "__prog__ const unsigned char Second[] __attribute__((space(prog))) = {", "      0x05", "};"}));
  place.Reset();
  table('#');
  const Lines native = Write("Corvane 8");
  const auto at = std::find(native.begin(), native.end(), "Table#2:");
  ASSERT_NE(at, native.end()) << ::testing::PrintToString(native);
  EXPECT_EQ(std::count(native.begin(), at, "   endasm"), 0) << ::testing::PrintToString(native);
  EXPECT_EQ(std::count(native.begin(), native.end(), "   asm"), 2) << "one block a table";
}

TEST_F(ConstPlaceTest, AddressSuffixOfALabel) {
  std::string label = "Table: @ 0x0200";
  place.TakeAddressSuffix(label);
  EXPECT_EQ(label, "Table:");
  EXPECT_EQ(place.PendingAddress(), 0x200);
  label = "Other: @ here";
  place.TakeAddressSuffix(label);
  EXPECT_EQ(label, "Other:");
  EXPECT_EQ(place.PendingAddress(), -1);
  label = "Plain:";
  place.TakeAddressSuffix(label);
  EXPECT_EQ(label, "Plain:");
  EXPECT_EQ(place.PendingAddress(), -1);
}

TEST_F(ConstPlaceTest, DataLinesOfFourItems) {
  Lines lines;
  cv::TASTConstPlace::WriteDataLines("  0x01, 0x02,0x03 ,0x04,0x05  ", lines);
  EXPECT_EQ(lines, (Lines{"   DB 0x01, 0x02, 0x03, 0x04", "   DB 0x05"}));
  lines.clear();
  cv::TASTConstPlace::WriteDataLines("", lines);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
