// The string words as the translator writes them: the sequence of every assignment,
// concatenation and compare word, the string tests of the condition compiler with the constants
// they place, the run-time routines each asks for, and the reports of bad operands. What the
// sequences do when they run is checked in gpsim by Strings_run_test.
#include "backend8/translator/String_statements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Variable_tables.h"
#include "support/Backend8Setup.h"
#include "support/ParamName.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Every character is stored through QB_STR_PUT, which keeps to the destination's room.
const Lines kStore = {"NOP;#REQ#_CALL QB_STR_PUT"};
// The RAM copy loop between the local labels QBCPLBL<first> and QBCPLBL<first + 1>.
Lines RamCopy(int first = 2) {
  const std::string loop = "QBCPLBL" + std::to_string(first);
  const std::string done = "QBCPLBL" + std::to_string(first + 1);
  return {loop, "    Movf POSTINC1,0,0", "NOP;[BZ#] " + done, kStore[0], "NOP;[BRA#] " + loop, done};
}
Lines Put(const std::string& load) {
  return {load, kStore[0]};
}
const Lines kRamCompare = {"    Movf POSTINC1,0,0", "    Subwf INDF0,0,0", "NOP;[BNZ#] $ + 6",
                           "    Tstfsz POSTINC0,0", "NOP;[BRA#] $ - 8"};
const Lines kCodeCopy = {"NOP;#REQ#_CALL QB_LOAD_MEMSTR"};
const Lines kTerminate = {"    Clrf INDF0,0"};
Lines Tblptr(const std::string& label) {
  return {"    Movlw ((" + label + " >> 8) & 255)", "    Movwf TBLPTRH,0", "    Movlw (" + label + " & 255)",
          "    Movwf TBLPTRL,0"};
}

class Strings : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    if (!cvtest::Load_registers_from_device_header("18f25k22")) GTEST_SKIP() << "no device header";
    cvtest::Var("V", 0x20);
    cvtest::Var("U", 0x21);
    cvtest::Var("WA", 0x22, 2);
    cvtest::Var("VB", 0x150);
    cvtest::Var("WB", 0x1FF, 2);  // across the boundary of banks 1 and 2
    cvtest::Var("S", 0x60);
    cvtest::Var("S2", 0x260);
    b8::Append_variable_row("FW", "FW", 0x30, b8::Type_word, 0, b8::Kind_df_variable);
    b8::Append_variable_row("FWH", "FWH", 0x31, b8::Type_byte, 0, b8::Kind_df_variable);
    b8::Clear_label_table();
  }
  // The code of the statements after the label TBL, without the label line.
  static Lines Code(const Lines& statements) {
    Lines program = {"TBL:"};
    program.insert(program.end(), statements.begin(), statements.end());
    Lines code = cvtest::Translate_passes(program);
    if (!code.empty() && code.front() == "TBL") code.erase(code.begin());
    return code;
  }
  static std::string First_report() { return State.Message_list.empty() ? "" : State.Message_list[0]; }
};

struct WordCase {
  const char* statement;
  Lines code;
  std::vector<b8::Routine> routines = {};  // the run-time routines it asks for
};

std::ostream& operator<<(std::ostream& os, const WordCase& c) {
  return os << c.statement;
}

class Words : public Strings, public ::testing::WithParamInterface<WordCase> {};

TEST_P(Words, WriteTheirSequenceAndAskForTheirRoutine) {
  const WordCase& c = GetParam();
  EXPECT_EQ(Code({c.statement}), c.code);
  EXPECT_EQ(First_report(), "");
  for (size_t r = 0; r < b8::Routine_count; ++r) {
    const auto routine = static_cast<b8::Routine>(r);
    const bool asked = std::find(c.routines.begin(), c.routines.end(), routine) != c.routines.end();
    EXPECT_EQ(b8::Routine_requested(routine), asked) << b8::Routine_name(routine);
  }
}

using R = b8::Routine;
// Every assignment and join stores through QB_STR_PUT; a program-memory copy asks for its routine.
const std::vector<R> kPut = {R::QB_STR_PUT};
const std::vector<R> kPutAndCopy = {R::QB_STR_PUT, R::QB_LOAD_MEMSTR};
// Program-memory copies only: the routine's own stores ask for QB_STR_PUT when it is written.
const std::vector<R> kCopy = {R::QB_LOAD_MEMSTR};

INSTANTIATE_TEST_SUITE_P(
    Assignment, Words,
    ::testing::Values(WordCase{"ASSIGN#SS", Join({RamCopy(), kTerminate}), kPut},
                      WordCase{"ASSIGN#CS", Join({kCodeCopy, kTerminate}), kCopy},
                      WordCase{"ASSIGNCHAR#CS 65", Join({Put("    Movlw 65"), kTerminate}), kPut},
                      // The terminator makes a second zero; a wider constant gives its low byte.
                      WordCase{"ASSIGNCHAR#CS 0", Join({Put("    Movlw 0"), kTerminate}), kPut},
                      WordCase{"ASSIGNCHAR#CS 255", Join({Put("    Movlw 255"), kTerminate}), kPut},
                      WordCase{"ASSIGNCHAR#CS $141", Join({Put("    Movlw 65"), kTerminate}), kPut},
                      WordCase{"ASSIGNCHAR#RS V", Join({Put("    Movf V,0,0"), kTerminate}), kPut},
                      // A character in another bank is read in its bank.
                      WordCase{"ASSIGNCHAR#RS vb", Join({{"    Movlb 1"}, Put("    Movf vb,0"), kTerminate}),
                               kPut}),
    CVTEST_NAME_BY(statement));

INSTANTIATE_TEST_SUITE_P(
    Concatenation, Words,
    ::testing::Values(
        WordCase{"CONCAT#SS WB",
                 Join({RamCopy(2), {"    Movff WBH,FSR1H", "    Movff WB,FSR1L"}, RamCopy(4), kTerminate}),
                 kPut},
        WordCase{"CONCAT#CS", Join({kCodeCopy, RamCopy(), kTerminate}), kPutAndCopy},
        WordCase{"CONCAT#SC", Join({RamCopy(), kCodeCopy, kTerminate}), kPutAndCopy},
        WordCase{"CONCAT#CSCS_EA TBL", Join({kCodeCopy, Tblptr("TBL"), kCodeCopy, kTerminate}), kCopy},
        WordCase{"CONCAT#CSCS_ADDR WB",
                 Join({kCodeCopy, {"    Movff WB,TBLPTRL", "    Movff WBH,TBLPTRH"}, kCodeCopy, kTerminate}),
                 kCopy},
        WordCase{"CONCAT#SCSC_EA TBL", Join({kCodeCopy, Tblptr("TBL"), kCodeCopy}), kCopy},
        WordCase{"CONCAT#SCSC_ADDR WA",
                 Join({kCodeCopy, {"    Movff WAH,TBLPTRH", "    Movff WA,TBLPTRL"}, kCodeCopy}), kCopy},
        WordCase{"CONCATCHAR#CSR VB", Join({kCodeCopy, {"    Movlb 1"}, Put("    Movf VB,0"), kTerminate}),
                 kPutAndCopy},
        WordCase{"CONCATCHAR#RCS V", Join({Put("    Movf V,0,0"), kCodeCopy, kTerminate}), kPutAndCopy},
        WordCase{"CONCATCHAR#SC 33", Join({RamCopy(), Put("    Movlw 33"), kTerminate}), kPut},
        WordCase{"CONCATCHAR#CS 33", Join({Put("    Movlw 33"), RamCopy(), kTerminate}), kPut},
        WordCase{"CONCATCHAR#CR 33, VB",
                 Join({Put("    Movlw 33"), {"    Movlb 1"}, Put("    Movf VB,0"), kTerminate}), kPut},
        WordCase{"CONCATCHAR#RC V, 0", Join({Put("    Movf V,0,0"), Put("    Movlw 0"), kTerminate}), kPut},
        WordCase{"CONCATCHAR#RR V, VB",
                 Join({Put("    Movf V,0,0"), {"    Movlb 1"}, Put("    Movf VB,0"), kTerminate}), kPut},
        WordCase{"CONCATCHAR#RS U", Join({Put("    Movf U,0,0"), RamCopy(), kTerminate}), kPut},
        WordCase{"CONCATCHAR#SR U", Join({RamCopy(), Put("    Movf U,0,0"), kTerminate}), kPut},
        // Without a terminator: the string goes on in the next statement.
        WordCase{"CONCATCHAR#CCS 255", Join({Put("    Movlw 255"), kCodeCopy}), kPutAndCopy},
        WordCase{"CONCATCHAR#CSC 44", Join({kCodeCopy, Put("    Movlw 44")}), kPutAndCopy}),
    CVTEST_NAME_BY(statement));

// The room of the next destination, zero byte included, as the count of characters it may take
// (QB_SV0 and its high byte): a constant room is written as its count, a word variable's is
// counted down by one unless it is 0.
INSTANTIATE_TEST_SUITE_P(
    Room, Words,
    ::testing::Values(WordCase{"ROOM#STR 8", {"    Clrf QB_SV0H,0", "    Movlw 7", "    Movwf QB_SV0,0"}},
                      WordCase{"ROOM#STR 1", {"    Clrf QB_SV0H,0", "    Clrf QB_SV0,0"}},
                      WordCase{"ROOM#STR 300",
                               {"    Movlw 1", "    Movwf QB_SV0H,0", "    Movlw 43", "    Movwf QB_SV0,0"}},
                      WordCase{"ROOM#STR WA",
                               {"    Movff WAH,QB_SV0H", "    Movff WA,QB_SV0", "    Movf QB_SV0,0,0",
                                "    Iorwf QB_SV0H,0,0", "NOP;[BZ#] QBCPLBL2", "    Decf QB_SV0,1,0",
                                "    Btfss STATUS,0,0", "    Decf QB_SV0H,1,0", "QBCPLBL2"}}),
    CVTEST_NAME_BY(statement));

INSTANTIATE_TEST_SUITE_P(
    Comparison, Words,
    ::testing::Values(
        WordCase{"COMPARE#SS", kRamCompare},
        WordCase{"COMPARE#SSC", {"NOP;#REQ#_CALL QB_PGMRAM_CMP"}, {R::QB_PGMRAM_CMP}},
        WordCase{"COMPARE#CSCS_EA TBL",
                 {"    Movlw ((TBL >> 8) & 255)", "    Movwf FSR1H,0", "    Movlw (TBL & 255)",
                  "NOP;#REQ#_CALL QB_PGMPGM_CMP"},
                 {R::QB_PGMPGM_CMP}},
        WordCase{"COMPARE#CSCS_ADDR WB",
                 {"    Movff WBH,FSR1H", "    Movlb 1", "    Movf WB,0", "NOP;#REQ#_CALL QB_PGMPGM_CMP"},
                 {R::QB_PGMPGM_CMP}},
        // One character: Z = ((first byte - c) | second byte) == 0, with no branch of its own.
        WordCase{"COMPARECHAR#SC 65", {"    Movlw 65", "    Subwf POSTINC0,0,0", "    Iorwf INDF0,0,0"}},
        WordCase{"COMPARECHAR#SR VB",
                 {"    Movlb 1", "    Movf VB,0", "    Subwf POSTINC0,0,0", "    Iorwf INDF0,0,0"}},
        WordCase{"COMPARECHAR#SCC 321", {"    Tblrd *", "    Movlw 65", "    Subwf TABLAT,0,0"}},
        WordCase{"COMPARECHAR#SCR V", {"    Tblrd *", "    Movf V,0,0", "    Subwf TABLAT,0,0"}},
        WordCase{"EQUAL#STR TBL", {"NOP;#REQ#_BJUMP 1,STATUS,2,TBL"}},
        WordCase{"NOTEQUAL#STR TBL", {"NOP;#REQ#_BJUMP 0,STATUS,2,TBL"}}),
    CVTEST_NAME_BY(statement));

// --- The condition compiler's string tests ---

struct ConditionCase {
  const char* name;
  const char* statement;
  Lines code;
  Lines constants;  // `String_literal_list` after the last pass
};

std::ostream& operator<<(std::ostream& os, const ConditionCase& c) {
  return os << c.name;
}

class Conditions : public Strings, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Conditions, CompareAndJump) {
  const ConditionCase& c = GetParam();
  EXPECT_EQ(Code({c.statement}), c.code);
  EXPECT_EQ(First_report(), "");
  EXPECT_EQ(State.String_literal_list, c.constants);
  EXPECT_EQ(State.String_literals_present, !c.constants.empty());
  EXPECT_EQ(b8::Routine_requested(R::QB_PGMRAM_CMP),
            !c.constants.empty() || std::string(c.name).find("label") != std::string::npos);
}

const Lines kCallCompare = {"NOP;#REQ#_CALL QB_PGMRAM_CMP"};

INSTANTIATE_TEST_SUITE_P(
    Table, Conditions,
    ::testing::Values(
        // The constant keeps its letter case (the statement text is upper case).
        ConditionCase{
            "ram_equal_to_constant",
            "IF S = \"Hello\" THEN TBL",
            Join({Tblptr("QB_STR#LBL1"), {"    Lfsr 0,S"}, kCallCompare, {"NOP;#REQ#_BJUMP 1,STATUS,2,TBL"}}),
            {"QB_STR#LBL1", "    DB 72,101,108,108,111,0"}},
        ConditionCase{
            "constant_unequal_to_ram",
            "IF \"ab\" <> S2 THEN TBL",
            Join(
                {Tblptr("QB_STR#LBL1"), {"    Lfsr 0,S2"}, kCallCompare, {"NOP;#REQ#_BJUMP 0,STATUS,2,TBL"}}),
            {"QB_STR#LBL1", "    DB 97,98,0"}},
        // One character and the empty string are placed as the scanner reads them.
        ConditionCase{
            "one_character",
            "IF S != \"A\" THEN TBL",
            Join({Tblptr("QB_STR#LBL1"), {"    Lfsr 0,S"}, kCallCompare, {"NOP;#REQ#_BJUMP 0,STATUS,2,TBL"}}),
            {"QB_STR#LBL1", "    DB 65,0"}},
        ConditionCase{
            "empty_string",
            "IF \"\" == S THEN TBL",
            Join({Tblptr("QB_STR#LBL1"), {"    Lfsr 0,S"}, kCallCompare, {"NOP;#REQ#_BJUMP 1,STATUS,2,TBL"}}),
            {"QB_STR#LBL1", "    DB 0,0"}},
        ConditionCase{
            "ram_equal_to_label",
            "IF S = TBL THEN TBL",
            Join({Tblptr("TBL"), {"    Lfsr 0,S"}, kCallCompare, {"NOP;#REQ#_BJUMP 1,STATUS,2,TBL"}}),
            {}},
        ConditionCase{
            "label_unequal_to_ram",
            "IF TBL <> S2 THEN TBL",
            Join({Tblptr("TBL"), {"    Lfsr 0,S2"}, kCallCompare, {"NOP;#REQ#_BJUMP 0,STATUS,2,TBL"}}),
            {}},
        // A THEN inside the constant is no keyword; an escaped quote stays in the string.
        ConditionCase{
            "then_inside_the_constant",
            "IF S = \"GO THEN \\\"X\" THEN TBL",
            Join({Tblptr("QB_STR#LBL1"), {"    Lfsr 0,S"}, kCallCompare, {"NOP;#REQ#_BJUMP 1,STATUS,2,TBL"}}),
            {"QB_STR#LBL1", "    DB 71,79,32,84,72,69,78,32,34,88,0"}},
        ConditionCase{
            "statement_separator_inside_the_constant",
            "IF S = \"A:B'C\" THEN TBL",
            Join({Tblptr("QB_STR#LBL1"), {"    Lfsr 0,S"}, kCallCompare, {"NOP;#REQ#_BJUMP 1,STATUS,2,TBL"}}),
            {"QB_STR#LBL1", "    DB 65,58,66,39,67,0"}},
        // Names and constants are held in 40-character buffers: a longer constant is cut to 39.
        ConditionCase{
            "constant_cut_to_39_characters",
            "IF S = \"0123456789012345678901234567890123456789XYZ\" THEN TBL",
            Join({Tblptr("QB_STR#LBL1"), {"    Lfsr 0,S"}, kCallCompare, {"NOP;#REQ#_BJUMP 1,STATUS,2,TBL"}}),
            {"QB_STR#LBL1", "    DB 48,49,50,51,52,53,54,55,56,57,48,49,50,51,52,53,54,55,56,57",
             "    DB 48,49,50,51,52,53,54,55,56,57,48,49,50,51,52,53,54,55,56,0"}}),
    CVTEST_NAME_BY(name));

TEST_F(Strings, RamStringsCompareWithTheLoopAndJumpOnZ) {
  State.Code_list.clear();
  b8::Compare_EZZ("S", "S2", "T");
  b8::Compare_NEZZ("S2", "S", "T");
  EXPECT_EQ(State.Code_list, Join({{"    Lfsr 0,S", "    Lfsr 1,S2"},
                                   kRamCompare,
                                   {"NOP;#REQ#_BJUMP 1,STATUS,2,T"},
                                   {"    Lfsr 0,S2", "    Lfsr 1,S"},
                                   kRamCompare,
                                   {"NOP;#REQ#_BJUMP 0,STATUS,2,T"}}));
  EXPECT_FALSE(b8::Routine_requested(R::QB_PGMRAM_CMP));
}

TEST_F(Strings, UpperProgramMemoryLoadsTblptruAndCallsTheEntryThatKeepsIt) {
  State.Code_list.clear();
  State.Upper_64K_access = true;
  b8::Compare_ELZ("TBL", "S", "T");
  b8::Compare_NEZQ("S", "xy", "T");
  const Lines upper_tbl = {"    Movlw upper TBL", "    Movwf TBLPTRU,0"};
  const Lines upper_lbl = {"    Movlw upper QB_STR#LBL1", "    Movwf TBLPTRU,0"};
  EXPECT_EQ(State.Code_list,
            Join({Tblptr("TBL"),
                  upper_tbl,
                  {"    Lfsr 0,S", "NOP;#REQ#_CALL QB_PGMRAM_CMPL"},
                  {"NOP;#REQ#_BJUMP 1,STATUS,2,T"},
                  Tblptr("QB_STR#LBL1"),
                  upper_lbl,
                  {"    Lfsr 0,S", "NOP;#REQ#_CALL QB_PGMRAM_CMPL", "NOP;#REQ#_BJUMP 0,STATUS,2,T"}}));
  EXPECT_TRUE(b8::Routine_requested(R::QB_PGMRAM_CMP));
  // The copies of the assignment always read the first 64 KB: the routine clears TBLPTRU.
  State.Code_list.clear();
  b8::Load_TBLPTR_from_label("TBL", false);
  EXPECT_EQ(State.Code_list, Tblptr("TBL"));
}

TEST_F(Strings, ConstantsAreNumberedFromOneInEveryPass) {
  Lines code = Code({"IF S = \"one\" THEN TBL", "IF S2 <> \"two\" THEN TBL"});
  EXPECT_EQ(State.String_literal_list,
            (Lines{"QB_STR#LBL1", "    DB 111,110,101,0", "QB_STR#LBL2", "    DB 116,119,111,0"}));
  EXPECT_EQ(code[0], "    Movlw ((QB_STR#LBL1 >> 8) & 255)");
  EXPECT_NE(std::find(code.begin(), code.end(), "    Movlw ((QB_STR#LBL2 >> 8) & 255)"), code.end());
  EXPECT_EQ(State.String_label_counter, 3);
}

struct PlaceCase {
  int length;
  Lines lines;  // after the label line
};

class Placing : public Strings, public ::testing::WithParamInterface<PlaceCase> {};

// Twenty values to a line; the terminator shares the last line, or has one of its own after a
// full one.
TEST_P(Placing, PutsTwentyValuesToALine) {
  const PlaceCase& c = GetParam();
  std::string text;
  for (int i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
  State.String_label_counter = 7;
  EXPECT_TRUE(b8::Place_string_literal(text, c.length));
  Lines expected = {"QB_STR#LBL7"};
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  EXPECT_EQ(State.String_literal_list, expected);
  EXPECT_TRUE(State.String_literals_present);
  EXPECT_EQ(State.String_label_counter, 8);
}

std::string Values(int from, int count) {
  std::string s;
  for (int i = from; i < from + count; ++i) s += (i > from ? "," : "") + std::to_string('a' + i % 26);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, Placing,
    ::testing::Values(PlaceCase{2, {"    DB 97,98,0"}}, PlaceCase{5, {"    DB " + Values(0, 5) + ",0"}},
                      PlaceCase{19, {"    DB " + Values(0, 19) + ",0"}},
                      PlaceCase{20, {"    DB " + Values(0, 20), "    DB 0"}},
                      PlaceCase{21, {"    DB " + Values(0, 20), "    DB " + Values(20, 1) + ",0"}},
                      PlaceCase{25, {"    DB " + Values(0, 20), "    DB " + Values(20, 5) + ",0"}},
                      PlaceCase{40, {"    DB " + Values(0, 20), "    DB " + Values(20, 20), "    DB 0"}}),
    [](const auto& info) { return "length_" + std::to_string(info.param.length); });

TEST_F(Strings, PlacingTextsOfLengthZeroOrOneWritesThemUnchanged) {
  b8::Place_string_literal("66", 1);
  b8::Place_string_literal("0", 0);
  EXPECT_EQ(State.String_literal_list, (Lines{"QB_STR#LBL1", "    DB 66,0", "QB_STR#LBL2", "    DB 0,0"}));
}

// --- Bad operands ---

struct BadCase {
  const char* statement;
  const char* report;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) {
  return os << c.statement;
}

class BadOperands : public Strings, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadOperands, AreReportedAndTheProgramIsNotTranslated) {
  EXPECT_EQ(Code({GetParam().statement}), Lines{});
  EXPECT_EQ(First_report(), std::string("Error at Line [2]\t*** ") + GetParam().report + "! ***");
  EXPECT_EQ(State.Error_count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadOperands,
    ::testing::Values(
        BadCase{"ASSIGNCHAR#CS", "Value Missing"}, BadCase{"ASSIGNCHAR#RS   ", "Value Missing"},
        BadCase{"CONCAT#SS", "Value Missing"}, BadCase{"CONCAT#CSCS_EA", "Value Missing"},
        BadCase{"CONCAT#CSCS_ADDR", "Value Missing"}, BadCase{"CONCAT#SCSC_EA", "Value Missing"},
        BadCase{"CONCATCHAR#CSR", "Value Missing"}, BadCase{"CONCATCHAR#RCS", "Value Missing"},
        BadCase{"CONCATCHAR#CCS", "Value Missing"}, BadCase{"CONCATCHAR#CR 65,", "Value Missing"},
        BadCase{"CONCATCHAR#RR V", "Comma missing"}, BadCase{"EQUAL#STR", "Value Missing"},
        BadCase{"NOTEQUAL#STR", "Value Missing"}, BadCase{"COMPARECHAR#SC", "Value Missing"},
        BadCase{"COMPARECHAR#SCR", "Value Missing"}, BadCase{"COMPARE#CSCS_ADDR", "Value Missing"},
        BadCase{"COMPARE#CSCS_EA", "Value Missing"}, BadCase{"ASSIGNCHAR#RS NOPE", "' NOPE ' not found"},
        BadCase{"CONCATCHAR#RR V, NOPE", "' NOPE ' not found"},
        BadCase{"CONCATCHAR#CSR NOPE", "' NOPE ' not found"},
        BadCase{"COMPARE#CSCS_ADDR NOPE", "' NOPE ' not found"},
        BadCase{"IF \"AB\" = FW THEN TBL", "Variable Expected"},
        BadCase{"IF FW <> \"AB\" THEN TBL", "Variable Expected"},
        BadCase{"IF S < \"AB\" THEN TBL", "Unknown Comparison"},
        BadCase{"IF S = \"AB THEN TBL", "Quote missing"}),
    CVTEST_NAME_BY(statement));

}  // namespace
