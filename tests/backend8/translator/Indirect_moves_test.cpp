#include "backend8/translator/Indirect_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "support/Backend8Setup.h"
#include "support/ParamName.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

class IndirectMoves : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    if (!cvtest::Load_registers_from_device_header("18f25k22")) GTEST_SKIP() << "no device header";
    Variable("V", 0x20, b8::Type_byte, 1);
    Variable("VW", 0x22, b8::Type_word, 2);
    Variable("N", 0x24, b8::Type_word, 2);
    Variable("P", 0x26, b8::Type_word, 2);
    Variable("I", 0x28, b8::Type_byte, 1);
    Variable("X", 0x29, b8::Type_byte, 1);
    Variable("D", 0x2A, b8::Type_byte, 1);
    Variable("VD", 0x30, b8::Type_dword, 4);
    Variable("VB", 0x150, b8::Type_byte, 1);
    Variable("WB", 0x152, b8::Type_word, 2);
    State.EEPROM_size = 256;
    b8::Clear_label_table();
  }
  // A variable and its byte rows.
  static void Variable(const std::string& name, int32_t address, uint8_t type, int bytes) {
    static const char* const suffix[] = {"", "H", "HH", "HHH"};
    for (int i = 0; i < bytes; ++i) {
      const std::string n = name + suffix[i];
      b8::Append_variable_row(n, n, address + i, i == 0 ? type : b8::Type_byte, 0, b8::Kind_df_variable);
    }
  }
};

struct MoveCase {
  const char* statement;
  Lines code;
};

class Sequences : public IndirectMoves, public ::testing::WithParamInterface<MoveCase> {};

// Each statement after the label TBL (which the code-memory words may name).
TEST_P(Sequences, AreWritten) {
  Lines code = cvtest::Translate_passes({"TBL:", GetParam().statement});
  ASSERT_EQ(State.Message_list, Lines{}) << GetParam().statement;
  Lines expected = {"TBL"};
  expected.insert(expected.end(), GetParam().code.begin(), GetParam().code.end());
  EXPECT_EQ(code, expected) << GetParam().statement;
}

const Lines kLoop16Clear = {"    Movf PRODL,0,0", "    Iorwf PRODH,0,0",  "    Btfsc STATUS,2,0",
                            "NOP;[BRA#] $ + 12",  "    Clrf POSTINC0,0",  "    Decf PRODL,1,0",
                            "    Movlw 0",        "    Subwfb PRODH,1,0", "NOP;[BRA#] $ - 16"};
Lines With(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, Sequences,
    ::testing::Values(
        MoveCase{"CLEAR#VAR_C08 10",
                 {"    Movlw 10", "    Clrf POSTINC0,0", "    Decfsz WREG,1,0", "NOP;[BRA#] $ - 4"}},
        MoveCase{"CLEAR#VAR_C08 0",
                 {"    Movlw 0", "    Clrf POSTINC0,0", "    Decfsz WREG,1,0", "NOP;[BRA#] $ - 4"}},
        MoveCase{
            "CLEAR#VAR_C16 300",
            With({"    Movlw 1", "    Movwf PRODH,0", "    Movlw 44", "    Movwf PRODL,0"}, kLoop16Clear)},
        MoveCase{"CLEAR#VAR_C16 0", With({"    Clrf PRODH,0", "    Clrf PRODL,0"}, kLoop16Clear)},
        MoveCase{"CLEAR#VAR_C16 $FFFF", With({"    Setf PRODH,0", "    Setf PRODL,0"}, kLoop16Clear)},
        MoveCase{"CLEAR#VAR_R16 N", With({"    Movff NH,PRODH", "    Movff N,PRODL"}, kLoop16Clear)},
        MoveCase{"MOVE#II_C08 4",
                 {"    Movlw 4", "    Movff POSTINC1,POSTINC0", "    Decfsz WREG,1,0", "NOP;[BRA#] $ - 6"}},
        MoveCase{"MOVE#II_C16 256",
                 {"    Movlw 1", "    Movwf PRODH,0", "    Clrf PRODL,0", "    Movf PRODL,0,0",
                  "    Iorwf PRODH,0,0", "    Btfsc STATUS,2,0", "NOP;[BRA#] $ + 14",
                  "    Movff POSTINC1,POSTINC0", "    Decf PRODL,1,0", "    Movlw 0", "    Subwfb PRODH,1,0",
                  "NOP;[BRA#] $ - 18"}},
        MoveCase{"MOVE#II_R16 N",
                 {"    Movff NH,PRODH", "    Movff N,PRODL", "    Movf PRODL,0,0", "    Iorwf PRODH,0,0",
                  "    Btfsc STATUS,2,0", "NOP;[BRA#] $ + 14", "    Movff POSTINC1,POSTINC0",
                  "    Decf PRODL,1,0", "    Movlw 0", "    Subwfb PRODH,1,0", "NOP;[BRA#] $ - 18"}},
        MoveCase{"CODEMOVE#II_C08 3",
                 {"    Movlw 3", "    Tblrd *+", "    Movff TABLAT,POSTINC0", "    Decfsz WREG,1,0",
                  "NOP;[BRA#] $ - 8"}},
        MoveCase{"CODEMOVE#II_C16 2",
                 {"    Clrf PRODH,0", "    Movlw 2", "    Movwf PRODL,0", "    Movf PRODL,0,0",
                  "    Iorwf PRODH,0,0", "    Btfsc STATUS,2,0", "NOP;[BRA#] $ + 16", "    Tblrd *+",
                  "    Movff TABLAT,POSTINC0", "    Decf PRODL,1,0", "    Movlw 0", "    Subwfb PRODH,1,0",
                  "NOP;[BRA#] $ - 20"}},
        MoveCase{"CODEMOVE#II_R16 N",
                 {"    Movff NH,PRODH", "    Movff N,PRODL", "    Movf PRODL,0,0", "    Iorwf PRODH,0,0",
                  "    Btfsc STATUS,2,0", "NOP;[BRA#] $ + 16", "    Tblrd *+", "    Movff TABLAT,POSTINC0",
                  "    Decf PRODL,1,0", "    Movlw 0", "    Subwfb PRODH,1,0", "NOP;[BRA#] $ - 20"}}),
    CVTEST_NAME_BY(statement));

INSTANTIATE_TEST_SUITE_P(
    Pointers, Sequences,
    ::testing::Values(
        MoveCase{"MOVE#RI_0808 V", {"    Movff V,INDF0"}},
        MoveCase{"MOVE#RI_0808 WREG", {"    Movwf INDF0,0"}},
        MoveCase{"MOVE#RI_0816 V", {"    Movff V,POSTINC0", "    Clrf POSTINC0,0"}},
        MoveCase{
            "MOVE#RI_0832 V",
            {"    Movff V,POSTINC0", "    Clrf POSTINC0,0", "    Clrf POSTINC0,0", "    Clrf POSTINC0,0"}},
        MoveCase{"MOVE#RI_1616 VW", {"    Movff VW,POSTINC0", "    Movff VWH,POSTINC0"}},
        MoveCase{"MOVE#RI_1632 VW",
                 {"    Movff VW,POSTINC0", "    Movff VWH,POSTINC0", "    Clrf POSTINC0,0",
                  "    Clrf POSTINC0,0"}},
        MoveCase{"MOVE#RI_3232 VD",
                 {"    Movff VD,POSTINC0", "    Movff VDH,POSTINC0", "    Movff VDHH,POSTINC0",
                  "    Movff VDHHH,POSTINC0"}},
        MoveCase{"MOVE#CI_0808 0", {"    Clrf INDF0,0"}}, MoveCase{"MOVE#CI_0808 255", {"    Setf INDF0,0"}},
        MoveCase{"MOVE#CI_0808 7", {"    Movlw 7", "    Movwf INDF0,0"}},
        MoveCase{"MOVE#CI_0816 7", {"    Movlw 7", "    Movwf POSTINC0,0", "    Clrf POSTINC0,0"}},
        MoveCase{
            "MOVE#CI_0832 $FF",
            {"    Setf POSTINC0,0", "    Clrf POSTINC0,0", "    Clrf POSTINC0,0", "    Clrf POSTINC0,0"}},
        MoveCase{"MOVE#CI_1616 300",
                 {"    Movlw 44", "    Movwf POSTINC0,0", "    Movlw 1", "    Movwf POSTINC0,0"}},
        MoveCase{"MOVE#CI_1632 300",
                 {"    Movlw 44", "    Movwf POSTINC0,0", "    Movlw 1", "    Movwf POSTINC0,0",
                  "    Clrf POSTINC0,0", "    Clrf POSTINC0,0"}},
        MoveCase{"MOVE#CI_3232 $01020304",
                 {"    Movlw 4", "    Movwf POSTINC0,0", "    Movlw 3", "    Movwf POSTINC0,0", "    Movlw 2",
                  "    Movwf POSTINC0,0", "    Movlw 1", "    Movwf POSTINC0,0"}},
        MoveCase{"MOVE#II_0808", {"    Movff POSTINC1,POSTINC0"}},
        MoveCase{"MOVE#II_0816", {"    Movff POSTINC1,POSTINC0", "    Clrf POSTINC0,0"}},
        MoveCase{"MOVE#II_0832",
                 {"    Movff POSTINC1,POSTINC0", "    Clrf POSTINC0,0", "    Clrf POSTINC0,0",
                  "    Clrf POSTINC0,0"}},
        MoveCase{"MOVE#II_1616", {"    Movff POSTINC1,POSTINC0", "    Movff POSTINC1,POSTINC0"}},
        MoveCase{"MOVE#II_1632",
                 {"    Movff POSTINC1,POSTINC0", "    Movff POSTINC1,POSTINC0", "    Clrf POSTINC0,0",
                  "    Clrf POSTINC0,0"}},
        MoveCase{"MOVE#II_3232",
                 {"    Movff POSTINC1,POSTINC0", "    Movff POSTINC1,POSTINC0", "    Movff POSTINC1,POSTINC0",
                  "    Movff POSTINC1,POSTINC0"}},
        MoveCase{"MOVE#IR_0808 V", {"    Movff INDF1,V"}},
        MoveCase{"MOVE#IR_0808 WREG", {"    Movf INDF1,0,0"}},
        MoveCase{"MOVE#IR_0816 VW", {"    Movff INDF1,VW", "    Clrf VWH,0"}},
        MoveCase{"MOVE#IR_0832 VD",
                 {"    Movff INDF1,VD", "    Clrf VDH,0", "    Clrf VDHH,0", "    Clrf VDHHH,0"}},
        MoveCase{"MOVE#IR_1616 VW", {"    Movff POSTINC1,VW", "    Movff POSTINC1,VWH"}},
        MoveCase{"MOVE#IR_1632 VD",
                 {"    Movff POSTINC1,VD", "    Movff POSTINC1,VDH", "    Clrf VDHH,0", "    Clrf VDHHH,0"}},
        MoveCase{"MOVE#IR_3232 VD",
                 {"    Movff POSTINC1,VD", "    Movff POSTINC1,VDH", "    Movff POSTINC1,VDHH",
                  "    Movff POSTINC1,VDHHH"}},
        MoveCase{"LOAD#EA 0, Buffer+2", {"    Lfsr 0,Buffer+2"}},
        MoveCase{"LOAD#EA 1, (BUF + 1)", {"    Lfsr 1,(BUF + 1)"}},
        MoveCase{"LOAD#ADDR FSR0L, P", {"    Movff PH,FSR0H", "    Movff P,FSR0L"}},
        MoveCase{"LOAD#ADDR VW, P", {"    Movff PH,VWH", "    Movff P,VW"}}),
    CVTEST_NAME_BY(statement));

INSTANTIATE_TEST_SUITE_P(
    CodeMemory, Sequences,
    ::testing::Values(
        MoveCase{"CODEMOVE#II_0808", {"    Tblrd *+", "    Movff TABLAT,POSTINC0"}},
        MoveCase{"CODEMOVE#II_0816", {"    Tblrd *+", "    Movff TABLAT,POSTINC0", "    Clrf INDF0,0"}},
        MoveCase{"CODEMOVE#II_0832",
                 {"    Tblrd *+", "    Movff TABLAT,POSTINC0", "    Clrf POSTINC0,0", "    Clrf POSTINC0,0",
                  "    Clrf INDF0,0"}},
        MoveCase{"CODEMOVE#II_1616",
                 {"    Tblrd *+", "    Movff TABLAT,POSTINC0", "    Tblrd *+", "    Movff TABLAT,POSTINC0"}},
        MoveCase{"CODEMOVE#II_1632",
                 {"    Tblrd *+", "    Movff TABLAT,POSTINC0", "    Tblrd *+", "    Movff TABLAT,POSTINC0",
                  "    Clrf POSTINC0,0", "    Clrf INDF0,0"}},
        MoveCase{"CODEMOVE#II_3232",
                 {"    Tblrd *+", "    Movff TABLAT,POSTINC0", "    Tblrd *+", "    Movff TABLAT,POSTINC0",
                  "    Tblrd *+", "    Movff TABLAT,POSTINC0", "    Tblrd *+", "    Movff TABLAT,POSTINC0"}},
        MoveCase{"CODEMOVE#IR_0808 V", {"    Tblrd *+", "    Movff TABLAT,V"}},
        MoveCase{"CODEMOVE#IR_0816 VW", {"    Tblrd *+", "    Clrf VWH,0", "    Movff TABLAT,VW"}},
        MoveCase{
            "CODEMOVE#IR_0832 VD",
            {"    Tblrd *+", "    Clrf VDHHH,0", "    Clrf VDHH,0", "    Clrf VDH,0", "    Movff TABLAT,VD"}},
        MoveCase{"CODEMOVE#IR_1616 VW",
                 {"    Tblrd *+", "    Movff TABLAT,VW", "    Tblrd *+", "    Movff TABLAT,VWH"}},
        MoveCase{"CODEMOVE#IR_1632 VD",
                 {"    Tblrd *+", "    Movff TABLAT,VD", "    Tblrd *+", "    Movff TABLAT,VDH",
                  "    Clrf VDHH,0", "    Clrf VDHHH,0"}},
        MoveCase{"CODEMOVE#IR_3232 VD",
                 {"    Tblrd *+", "    Movff TABLAT,VD", "    Tblrd *+", "    Movff TABLAT,VDH",
                  "    Tblrd *+", "    Movff TABLAT,VDHH", "    Tblrd *+", "    Movff TABLAT,VDHHH"}},
        MoveCase{"CODEMOVE#IR_0808 WREG", {"    Tblrd *+", "    Movf TABLAT,0,0"}},
        // The upper byte of the table pointer is always set: below 64 KB of program memory it is 0.
        MoveCase{"CODELOAD#EA Tbl",
                 {"    Movlw ((Tbl >> 8) & 255)", "    Movwf TBLPTRH,0", "    Movlw (Tbl & 255)",
                  "    Movwf TBLPTRL,0", "    Clrf TBLPTRU,0"}},
        MoveCase{"CODELOAD#ADDR P", {"    Movff PH,TBLPTRH", "    Movff P,TBLPTRL", "    Clrf TBLPTRU,0"}},
        MoveCase{
            "CODEPTR TBL, VW",
            {"    Movlw ((TBL >> 8) & 255)", "    Movwf VWH,0", "    Movlw (TBL & 255)", "    Movwf VW,0"}},
        MoveCase{"CODE#PTR", {"    Clrf EECON1,0", "    Bsf EECON1,EEPGD,0"}},
        MoveCase{"CODEGET#BIT P, I, D", {}}, MoveCase{"CODEGET#BITCONST P, 4, D", {}}),
    CVTEST_NAME_BY(statement));

INSTANTIATE_TEST_SUITE_P(
    SignsAndBits, Sequences,
    ::testing::Values(
        MoveCase{"SIGN#EXTEND_0816 V, VW",
                 {"    Movff V,VW", "    Clrf VWH,0", "    Btfsc VW,7,0", "    Decf VWH,1,0"}},
        MoveCase{"SIGN#EXTEND_0816 v, vw",
                 {"    Movff v,vw", "    Clrf vwH,0", "    Btfsc vw,7,0", "    Decf vwH,1,0"}},
        MoveCase{"SIGN#EXTEND_0816 V, WB",
                 {"    Movff V,WB", "    Movlb 1", "    Clrf WBH", "    Btfsc WB,7", "    Decf WBH,1"}},
        MoveCase{"SIGN#EXTEND_0832 V, VD",
                 {"    Movff V,VD", "    Movlw 0", "    Btfsc VD,7,0", "    Movlw 255", "    Movwf VDH,0",
                  "    Movwf VDHH,0", "    Movwf VDHHH,0"}},
        MoveCase{"SIGN#EXTEND_1632 VW, VD",
                 {"    Movff VW,VD", "    Movff VWH,VDH", "    Movlw 0", "    Btfsc VDH,7,0", "    Movlw 255",
                  "    Movwf VDHH,0", "    Movwf VDHHH,0"}},
        MoveCase{"SET#BIT P, I, X",
                 {"    Movff PH,FSR0H", "    Movff P,FSR0L", "    Movf I,0,0", "NOP;#REQ#_CALL QB_INDTOBIT",
                  "    Rrcf X,0,0", "NOP;#REQ#_CALL QB_CTOIND"}},
        MoveCase{"SET#BIT_C08 P, I, 1",
                 {"    Movff PH,FSR0H", "    Movff P,FSR0L", "    Movf I,0,0", "NOP;#REQ#_CALL QB_INDTOBIT",
                  "    Movlw 1", "    Rrcf WREG,1,0", "NOP;#REQ#_CALL QB_CTOIND"}},
        MoveCase{"SET#BITCONST P, 4, X",
                 {"    Movff PH,FSR0H", "    Movff P,FSR0L", "    Movlw 4", "    Movwf QB_SV0,0",
                  "    Rrcf X,0,0", "NOP;#REQ#_CALL QB_CTOIND"}},
        MoveCase{"SET#BITCONST_C08 P, 128, 0",
                 {"    Movff PH,FSR0H", "    Movff P,FSR0L", "    Movlw 128", "    Movwf QB_SV0,0",
                  "    Movlw 0", "    Rrcf WREG,1,0", "NOP;#REQ#_CALL QB_CTOIND"}},
        MoveCase{"GET#BIT P, I, D",
                 {"    Movff PH,FSR0H", "    Movff P,FSR0L", "    Movf I,0,0", "NOP;#REQ#_CALL QB_GETA_BIT",
                  "    Movwf D,0"}},
        MoveCase{"GET#BITCONST P, 4, VB",
                 {"    Movff PH,FSR0H", "    Movff P,FSR0L", "    Movlb 1", "    Clrf VB", "    Movlw 4",
                  "    Andwf INDF0,0,0", "    Btfss STATUS,2,0", "    Bsf VB,0"}}),
    CVTEST_NAME_BY(statement));

TEST_F(IndirectMoves, TheBitMembersRequestTheirRoutinesInEveryPass) {
  struct Case {
    const char* statement;
    bool index, carry, get;
  };
  for (const Case& c :
       {Case{"SET#BIT P, I, X", true, true, false}, Case{"SET#BIT_C08 P, I, 1", true, true, false},
        Case{"SET#BITCONST P, 4, X", false, true, false},
        Case{"SET#BITCONST_C08 P, 4, 1", false, true, false}, Case{"GET#BIT P, I, D", false, false, true},
        Case{"GET#BITCONST P, 4, D", false, false, false}}) {
    cvtest::Set_program({c.statement});
    cvtest::Run_pass(2);
    EXPECT_EQ(b8::Routine_requested(b8::Routine::QB_INDTOBIT), c.index) << c.statement;
    EXPECT_EQ(b8::Routine_requested(b8::Routine::QB_CTOIND), c.carry) << c.statement;
    EXPECT_EQ(b8::Routine_requested(b8::Routine::QB_GETA_BIT), c.get) << c.statement;
  }
}

// Past 64 KB of program memory a label brings its own upper byte; an address held in a word
// reaches the first 64 KB only.
TEST_F(IndirectMoves, TheTablePointersUpperByteComesFromTheLabelPast64K) {
  State.ROM_size = 0x20000;
  EXPECT_EQ(cvtest::Translate_passes({"TBL:", "CODELOAD#EA TBL", "CODELOAD#ADDR P"}),
            (Lines{"TBL", "    Movlw ((TBL >> 8) & 255)", "    Movwf TBLPTRH,0", "    Movlw (TBL & 255)",
                   "    Movwf TBLPTRL,0", "    Movlw upper TBL", "    Movwf TBLPTRU,0",
                   "    Movff PH,TBLPTRH", "    Movff P,TBLPTRL", "    Clrf TBLPTRU,0"}));
  EXPECT_EQ(State.Message_list, Lines{});
}

TEST_F(IndirectMoves, ProgramMemoryNeedsNoSelectionWithoutADataEeprom) {
  State.EEPROM_size = 0;
  EXPECT_EQ(cvtest::Translate_passes({"CODE#PTR"}), Lines{});
  EXPECT_EQ(State.Message_list, Lines{});
}

struct OperandCase {
  const char* statement;
  const char* message;
};

class MissingOperands : public IndirectMoves, public ::testing::WithParamInterface<OperandCase> {};

TEST_P(MissingOperands, AreReportedBeforeAnyCode) {
  EXPECT_EQ(cvtest::Translate_passes({GetParam().statement}), Lines{});
  ASSERT_FALSE(State.Message_list.empty()) << GetParam().statement;
  EXPECT_EQ(State.Message_list[0], std::string("Error at Line [1]\t*** ") + GetParam().message + "! ***");
}

INSTANTIATE_TEST_SUITE_P(Table, MissingOperands,
                         ::testing::Values(OperandCase{"CLEAR#VAR_C08", "Value Missing"},
                                           OperandCase{"LOAD#EA 0", "Comma missing"},
                                           OperandCase{"LOAD#ADDR VW P", "Comma missing"},
                                           OperandCase{"SET#BIT P, I", "Comma missing"},
                                           OperandCase{"GET#BIT P, , D", "Value Missing"},
                                           OperandCase{"SIGN#EXTEND_1632 VW,", "Value Missing"},
                                           OperandCase{"SIGN#EXTEND_1632 NOPE, VD", "' NOPE ' not found"},
                                           OperandCase{"CODELOAD#EA", "Value Missing"},
                                           OperandCase{"CODEPTR VW", "Comma missing"},
                                           OperandCase{"CODEMOVE#IR_1616 NOPE", "' NOPE ' not found"},
                                           OperandCase{"CODEGET#BIT P, I", "Comma missing"}),
                         CVTEST_NAME_BY(statement));

}  // namespace
