// The listing reader: its word and column scanners, the symbol table, the code lines with gpasm's
// page headings, wrapped and macro lines, and the final clean-up, on hand-made listings laid out
// in gpasm's fixed columns and on a listing that gpasm itself wrote.
#include "backend8/driver/Listing_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Backend8Setup.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

// One listing line in gpasm's columns: location (0-5), words (7-20), line number (22-26),
// source from column 28.
std::string Lst(const std::string& location, const std::string& words, const std::string& line_number,
                const std::string& source) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-6s %-14s %5s ", location.c_str(), words.c_str(), line_number.c_str());
  return buf + source;
}

// --- Scanners ---

// A test-name part from a case description.
std::string Name_of(const char* what) {
  std::string s;
  for (const char* p = what; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return s;
}

struct Word_case {
  const char* what;
  const char* word;
  const char* line;
  size_t position;
};
void PrintTo(const Word_case& c, std::ostream* os) {
  *os << c.what;
}

class FindWordInLine : public ::testing::TestWithParam<Word_case> {};

TEST_P(FindWordInLine, GivesThePositionOfTheWholeWord) {
  const Word_case& c = GetParam();
  EXPECT_EQ(b8::Find_word_in_line(c.word, c.line), c.position) << '"' << c.line << '"';
}

const Word_case kWordCases[] = {
    {"marker at the start", "NOP;#REQ#_CALL", "NOP;#REQ#_CALL QB_DVD16X16", 1},
    {"part of another word", "CALL", "    RCALL SUB", 0},
    {"second word", "CALL", "CALLX CALL Y", 7},
    {"LIST two blanks P", "LIST", "  LIST  P=18F452", 0},
    {"LIST one blank P", "LIST", "  LIST P=18F452", 3},
    {"LIST two blanks no P", "LIST", "  LIST  F = INHX32, X = ON", 3},
    {"THEN of an IF", "THEN", "IF X = 1 THEN LBL", 10},
    {"last character starts no word", "B", "A B", 0},
    {"one character word before a blank", "B", "A B ", 3},
    {"tab is part of the word", "CALL", "\tCALL X", 0},
    {"word in the source column", "QB#ASMEND", "000010                00026 QB#ASMEND", 29},
    {"empty line", "X", "", 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, FindWordInLine, ::testing::ValuesIn(kWordCases),
                         [](const auto& info) { return Name_of(info.param.what); });

TEST(ListingColumns, LocationAndSourceText) {
  EXPECT_EQ(b8::Parse_listing_columns(Lst("000010", "0E05", "00014", "    Movlw 5")), 16);
  EXPECT_EQ(b8::Parse_listing_columns(Lst("1000AB", "", "00001", "X")), 0x1000AB);
  EXPECT_EQ(b8::Parse_listing_columns("  00000030            00007 cnt equ 48"), -1);      // an EQU value
  EXPECT_EQ(b8::Parse_listing_columns(Lst("F00000", "0201", "00003", "    db 1,2")), -1);  // EEPROM data
  EXPECT_EQ(b8::Parse_listing_columns(""), -1);
  EXPECT_EQ(b8::Hex_text_value("4Ez"), 0x4E);
  EXPECT_EQ(b8::Hex_text_value("00000FC2"), 0xFC2);
  EXPECT_EQ(b8::Hex_text_value("g1"), 0);
  EXPECT_EQ(b8::Listing_source_text(Lst("000004", "0E05", "00014", "    Movlw 5")), "    Movlw 5");
  EXPECT_EQ(b8::Listing_source_text("000004 0E05           00014"), "");  // 27 characters
}

struct Upper_case {
  const char* what;
  const char* in;
  const char* out;
};
void PrintTo(const Upper_case& c, std::ostream* os) {
  *os << c.what;
}

class UpperCodeText : public ::testing::TestWithParam<Upper_case> {};

TEST_P(UpperCodeText, CapitalisesAllButLiterals) {
  EXPECT_EQ(b8::Upper_code_text(GetParam().in), GetParam().out);
}

const Upper_case kUpperCases[] = {
    {"character literal", "    movlw 'a'", "    MOVLW 'a'"},
    {"string and comment", "    db \"Hello\",0 ; text", "    DB \"Hello\",0 ; TEXT"},
    {"quote inside a comment", "    movlw 'x' ; it's", "    MOVLW 'x' ; IT'S"},
    {"escaped quote", "    db \"a\\\"b\",c", "    DB \"a\\\"b\",C"},
    {"marker", "nop;[call#] sub_1", "NOP;[CALL#] SUB_1"},
    {"literal inside a comment", "    nop ; 'q'", "    NOP ; 'Q'"},
    {"bytes above 127", "lbl\xe9x", "LBL\xe9X"},
    {"empty", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, UpperCodeText, ::testing::ValuesIn(kUpperCases),
                         [](const auto& info) { return Name_of(info.param.what); });

// Every byte value at every place of a long line, without quotes or with a comment: the
// capitals come eight bytes at a time, so a byte next to a letter, or at either end of a block
// of eight, must come out as the plain rule makes it (a to z in capitals, all else unchanged).
TEST(UpperCodeTextBytes, EveryByteAtEveryOffsetFollowsThePlainRule) {
  const auto plain = [](std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
  };
  std::string bytes;
  for (int b = 0; b < 256; ++b)
    if (b != '\'' && b != '"' && b != ';') bytes.push_back(static_cast<char>(b));
  for (size_t offset = 0; offset < 9; ++offset) {
    const std::string line = std::string(offset, 'q') + bytes + "zA`{@[";
    EXPECT_EQ(b8::Upper_code_text(line), plain(line)) << "offset " << offset;
    // From a comment on, the rest of the line too, a literal before it kept as it is.
    const std::string commented = "'x' a" + std::string(offset, 'm') + ";" + bytes;
    EXPECT_EQ(b8::Upper_code_text(commented), "'x' A" + plain(commented.substr(5))) << "offset " << offset;
  }
}

TEST(LineScanner, WordsStopAtBlanksAndCommas) {
  b8::Set_listing_line("\t NOP;#REQ#_BJUMP 1,PORTB,3,L1");
  EXPECT_EQ(b8::Read_line_word(), "NOP;#REQ#_BJUMP");
  EXPECT_EQ(State.Listing_line[State.Listing_position], ' ');  // on the character that ended it
  EXPECT_EQ(b8::Read_line_word(), "1");
  EXPECT_EQ(b8::Skip_line_blanks(), ',');
  EXPECT_EQ(b8::Read_line_rest(), ",PORTB,3,L1");
  EXPECT_EQ(b8::Skip_line_blanks(), '\0');
  EXPECT_EQ(b8::Read_line_word(), "");

  b8::Set_listing_line("NOP;[BRA#]   $ + 10");
  b8::Read_line_word();
  EXPECT_EQ(b8::Read_line_rest(), "$ + 10");  // the target as written
}

// --- Label table ---

TEST(LabelTable, EntriesAndLookup) {
  b8::Clear_listing_labels();
  EXPECT_EQ(b8::Label_entry_value("START,64", "START"), 64);
  EXPECT_EQ(b8::Label_entry_value("START,64", "STAR"), -1);
  EXPECT_EQ(b8::Label_entry_value("START,64", "START,64"), -1);
  EXPECT_EQ(b8::Label_entry_value("", ""), -1);
  b8::Add_label_entry(" LOOP ", 10);
  b8::Add_label_entry("LOOP", 20);  // a second entry of a name never wins
  EXPECT_EQ(b8::Find_label_address("LOOP"), 10);
  EXPECT_EQ(b8::Find_label_address("loop"), -1);  // names are compared exactly
  EXPECT_EQ(State.Listing_labels, (Lines{"LOOP,10", "LOOP,20"}));
}

// --- Reading listing files ---

class ListingFile : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    State.Listing_path = dir_.file("ASL.lst");
  }
  void Write(const Lines& lines) { dir_.write("ASL.lst", plat::JoinLinesCrLf(lines)); }

  cvtest::ScratchDir dir_;
};

const std::string kBanner =
    "gpasm-1.4.0 #1107 (Jan  1 2021)       ASL.QBA   12-27-2026  16:34:39        PAGE  1";

Lines Symbol_section() {
  return {"\f" + kBanner,
          "",
          "",
          "SYMBOL TABLE",
          "  LABEL                             VALUE",
          "",
          "START                             00000040",
          "ZERO                              0",
          "NEG                               FFFFFFFF",
          "DEC                               12",
          "lower                             0000001A",
          "BAD                               1A",
          "clrw                              Clrf 4072,0",
          "\f" + kBanner,
          "",
          "",
          "SYMBOL TABLE",
          "  LABEL                             VALUE ",
          "",
          "LATER                             00000100",
          "",
          "",
          "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)",
          "AFTER                             00000002",
          "Program Memory Bytes Used:    16"};
}

TEST_F(ListingFile, SymbolTableOverPagesUpToMemoryUsage) {
  Lines l = {kBanner, Lst("000000", "0000", "00009", "    NOP;#REQ#_GOTO QBCDSTD")};
  Lines s = Symbol_section();
  l.insert(l.end(), s.begin(), s.end());
  Write(l);
  ASSERT_TRUE(b8::Read_listing_symbol_table());
  // Hex values from "00", decimal ones otherwise; a value starting with a letter, or a text
  // that is no number, is no symbol; nothing after MEMORY USAGE is read.
  EXPECT_EQ(State.Listing_labels, (Lines{"", "START,64", "ZERO,0", "DEC,12", "LOWER,26", "LATER,256"}));
  EXPECT_EQ(b8::Find_label_address("START"), 64);
  EXPECT_EQ(b8::Find_label_address("AFTER"), -1);
}

TEST_F(ListingFile, SymbolTableMissingOrUnreadable) {
  Write({kBanner, Lst("000000", "0000", "00009", "START"), "MEMORY USAGE MAP"});
  EXPECT_FALSE(b8::Read_listing_symbol_table());
  EXPECT_EQ(State.Listing_labels, (Lines{""}));

  plat::DeleteFile(State.Listing_path);
  EXPECT_FALSE(b8::Read_listing_symbol_table());
  EXPECT_EQ(State.Listing_labels, (Lines{""}));
}

TEST_F(ListingFile, OverlongSymbolLineEndsTheTable) {
  Write({"SYMBOL TABLE", "  LABEL    VALUE", "FIRST   00000002", std::string(350, 'X') + " 00000004",
         "LATER   00000006"});
  ASSERT_TRUE(b8::Read_listing_symbol_table());
  EXPECT_EQ(State.Listing_labels, (Lines{"", "FIRST,2"}));
}

TEST_F(ListingFile, CodeLinesKeepOnlySourceLinesOfTheProgram) {
  const std::string wrapped_head = "    db \"" + std::string(200, 'a');  // cut by the wrap
  const std::string full = wrapped_head + std::string(40, 'b') + "\",0 ; note";
  const std::string first = Lst("000020", "6161 6161 6161", "00031", full).substr(0, 255);
  const std::string second =
      std::string(28, ' ') + Lst("000020", "6161 6161 6161", "00031", full).substr(255);
  Write({
      kBanner,  // first page heading
      "",
      "LOC    OBJECT CODE    LINE  SOURCE TEXT",                          // column heading
      "  VALUE",                                                          // short line
      Lst("", "", "00001", " processor PIC18F25K22"),                     // a directive without address
      Lst("", "", "00005", " LIST  f = INHX32, x = on, n = 0, c = 255"),  // LIST at 30
      Lst("", "", "00006", "   LIST"),                                    // LIST at 32
      Lst("", "", "00007", "    LIST"),                                   // LIST at 33: kept
      Lst("", "", "00008", " NOLIST"),                                    // NOLIST at 30
      Lst("", "", "00009", ""),                                           // empty source
      Lst("", "", "00010", "   "),                                        // blank source
      "  00000030            00011 cnt equ 48",                           // EQU value line
      "Message[308]: some note from the assembler",
      "\f" + kBanner,  // later page heading
      Lst("000004", "", "00013", "START"),
      Lst("000004", "0E05", "00014", "    movlw 'a'"),
      "000006 0000           00015",              // 27 characters
      Lst("000006", "", "00016", "    MYM"),      // a macro call
      Lst("000006", "0000", "    M", "    nop"),  // its expansion
      Lst("000008", "0000", "00017", "NOP;#REQ#_BJUMP 1,PORTB,3,START"),
      first,
      second,                          // the wrap goes on
      Lst("", "", "00032", "  LIST"),  // skipped
      std::string(28, ' ') + "orphan continuation of a skipped line",
      Lst("000040", "", "00040", "QB#ASMEND"),
      Lst("", "", "00041", "    END"),
      "SYMBOL TABLE",
  });
  ASSERT_TRUE(b8::Read_listing_code_lines());
  Lines expected = {
      Lst("", "", "00001", " PROCESSOR PIC18F25K22"),
      Lst("", "", "00007", "    LIST"),
      "  00000030            00011 CNT EQU 48",
      Lst("000004", "", "00013", "START"),
      Lst("000004", "0E05", "00014", "    MOVLW 'a'"),
      Lst("000006", "", "00016", "    MYM"),
      Lst("000008", "0000", "00017", "NOP;#REQ#_BJUMP 1,PORTB,3,START"),
      Lst("000020", "6161 6161 6161", "00031",
          "    DB \"" + std::string(200, 'a') + std::string(40, 'b') + "\",0 ; NOTE"),
      Lst("000040", "", "00040", "QB#ASMEND"),  // the last line, whatever follows
  };
  EXPECT_EQ(State.Listing_lines, expected);
}

TEST_F(ListingFile, CodeLinesFailOnMissingFileAndOverlongLine) {
  plat::DeleteFile(State.Listing_path);
  EXPECT_FALSE(b8::Read_listing_code_lines());
  // A code line cut short would lose code in the rewrite: the reading fails instead.
  Write({Lst("000000", "0E01", "00001", "    movlw 1"), Lst("000002", "0E01", "00002", std::string(340, 'x')),
         Lst("000004", "", "00003", "QB#ASMEND")});
  EXPECT_FALSE(b8::Read_listing_code_lines());
  EXPECT_TRUE(State.Listing_lines.empty());
  // Without lines to keep the reading still succeeds.
  Write({kBanner});
  EXPECT_TRUE(b8::Read_listing_code_lines());
  EXPECT_TRUE(State.Listing_lines.empty());
}

TEST_F(ListingFile, LoadListingLineAndSource) {
  State.Listing_lines = {Lst("00000A", "0000", "00017", "NOP;[CALL#] SUB1") + "   ", "  00000030   00011 X"};
  State.Listing_line_index = 0;
  b8::Load_listing_line();
  EXPECT_EQ(State.Listing_line, Lst("00000A", "0000", "00017", "NOP;[CALL#] SUB1"));  // trailing blanks gone
  EXPECT_EQ(State.Listing_line_address, 10);
  b8::Load_listing_source();
  EXPECT_EQ(State.Listing_line, "NOP;[CALL#] SUB1");
  EXPECT_EQ(State.Listing_position, 0u);
  EXPECT_EQ(State.Listing_line_address, 10);
  State.Listing_line_index = 1;
  b8::Load_listing_source();
  EXPECT_EQ(State.Listing_line, "");  // shorter than the source column
  EXPECT_EQ(State.Listing_line_address, -1);
}

TEST_F(ListingFile, CleanListingDropsListDirectivesAndCapitalises) {
  Write({kBanner, Lst("", "", "00005", " LIST  f = INHX32"), Lst("", "", "00006", " LIST"),
         Lst("", "", "00007", "\tnolist "), Lst("000004", "0E61", "00014", "    movlw 'a' ; list"),
         "\f" + kBanner, "SYMBOL TABLE", "start   00000004"});
  ASSERT_TRUE(b8::Clean_listing_file());
  std::string text = dir_.read("ASL.lst");
  EXPECT_EQ(plat::SplitLines(text),
            (Lines{plat::UpperAscii(kBanner), Lst("", "", "00005", " LIST  F = INHX32"),
                   Lst("000004", "0E61", "00014", "    MOVLW 'a' ; LIST"), "\f" + plat::UpperAscii(kBanner),
                   "SYMBOL TABLE", "START   00000004"}));
  EXPECT_NE(text.find("\r\n"), std::string::npos);

  plat::DeleteFile(State.Listing_path);
  EXPECT_FALSE(b8::Clean_listing_file());
  EXPECT_FALSE(plat::FileExists(State.Listing_path));
}

// --- A listing that gpasm wrote ---

TEST_F(ListingFile, ReadsBackWhatGpasmWrote) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  const std::string long_comment = "    movlw 1 ; " + std::string(300, 'c');
  const Lines source = {" processor PIC18F25K22",
                        " radix DEC",
                        " errorlevel 2",
                        " expand",
                        " LIST  f = INHX32, x = on, mm = ON, n = 0, c = 255",
                        " #include <P18F25K22.INC>",
                        "cnt equ 48",
                        "TWICE macro",
                        "    nop",
                        "    nop",
                        "    endm",
                        "    org 0X00",
                        "    NOP;#REQ#_GOTO QBCDSTD",
                        "QBCDSTD",
                        " LIST",
                        "Start",
                        "    Movlw 5",
                        long_comment,
                        "    TWICE",
                        "NOP;[CALL#] Sub1",
                        "    goto Far_away",
                        ";[QB#START_OF_ASM]",
                        " LIST",
                        "    movlw 'a'",
                        ";[QB#END_OF_ASM]",
                        "Sub1",
                        "    Return 0",
                        "    org 0x200",
                        "Far_away",
                        "    bra Far_away",
                        " LIST",
                        "QB#ASMEND",
                        "    END"};
  cvtest::AssembleResult a = cvtest::Assemble(dir_.path(), "ASL", plat::JoinLinesCrLf(source));
  ASSERT_TRUE(a.Ok()) << a.output;

  ASSERT_TRUE(b8::Read_listing_symbol_table());
  // Every label of the program with gpasm's value; the device header's symbols come too.
  for (const char* label : {"Start", "Sub1", "Far_away", "QBCDSTD", "QB#ASMEND", "cnt"}) {
    ASSERT_TRUE(a.symbols.count(label)) << label;
    EXPECT_EQ(b8::Find_label_address(plat::UpperAscii(label)), int64_t(a.symbols[label])) << label;
  }
  EXPECT_EQ(b8::Find_label_address("PORTB"), 0xF81);
  EXPECT_EQ(b8::Find_label_address("FAR_AWAY"), 0x200);

  ASSERT_TRUE(b8::Read_listing_code_lines());
  Lines sources;
  for (const std::string& l : State.Listing_lines) sources.push_back(b8::Listing_source_text(l));
  ASSERT_FALSE(sources.empty());
  EXPECT_EQ(sources.front(), " PROCESSOR PIC18F25K22");  // gpasm's banner is no code line
  EXPECT_EQ(sources.back(), "QB#ASMEND");
  // The wrapped comment is one line again; the macro's expansion is not copied; no LIST line.
  EXPECT_EQ(std::count(sources.begin(), sources.end(), plat::UpperAscii(long_comment)), 1);
  EXPECT_EQ(std::count(sources.begin(), sources.end(), "    NOP"), 2);  // the macro body only
  EXPECT_EQ(std::count(sources.begin(), sources.end(), "    MOVLW 'a'"), 1);
  for (const std::string& s : sources) {
    // The writer's own LIST lines are gone; indented ones (the device header's) stay.
    if (plat::Trim(s) == "LIST") {
      EXPECT_GT(s.find("LIST"), 3u) << s;
    }
    EXPECT_EQ(s.find("GPASM"), std::string::npos) << s;
  }
  // Addresses of code lines: the call marker after Start's Movlw, the comment's Movlw and the two
  // NOPs of the macro.
  for (size_t i = 0; i < State.Listing_lines.size(); ++i) {
    if (sources[i] == "NOP;[CALL#] SUB1") {
      EXPECT_EQ(b8::Parse_listing_columns(State.Listing_lines[i]), int64_t(a.symbols["Start"] + 8));
    }
    if (sources[i] == "FAR_AWAY") {
      EXPECT_EQ(b8::Parse_listing_columns(State.Listing_lines[i]), 0x200);
    }
  }
}

}  // namespace
