#include "backend8/translator/Inline_assembler.h"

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

class InlineAssembler : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    cvtest::Var("B0", 0x20);
    cvtest::Var("B1", 0x150);
    b8::Append_variable_row("W0", "W0", 0x22, b8::Type_word, 0, b8::Kind_df_variable);
    b8::Append_variable_row("W0H", "W0H", 0x23, b8::Type_byte, 0, b8::Kind_df_variable);
    b8::Append_variable_row("T0", "B0", 0x20, b8::Type_bit, 2, b8::Kind_df_variable);
    b8::Append_variable_row("SEVEN", "SEVEN", 7, b8::Type_constant, 0, b8::Kind_df_variable);
    b8::Clear_label_table();
  }
  static Lines Code(const Lines& program) { return cvtest::Translate_passes(program); }
  static std::string First_report() { return State.Message_list.empty() ? "" : State.Message_list[0]; }
};

struct LineCase {
  const char* statement;
  Lines code;
};

class Instructions : public InlineAssembler, public ::testing::WithParamInterface<LineCase> {};

// Each word with its operands, after the label "HERE" that the literals may name.
TEST_P(Instructions, WriteTheirLine) {
  Lines code = Code({"HERE:", GetParam().statement, "THERE:"});
  ASSERT_EQ(State.Message_list, Lines{}) << GetParam().statement;
  Lines expected = {"HERE"};
  expected.insert(expected.end(), GetParam().code.begin(), GetParam().code.end());
  expected.push_back("THERE");
  EXPECT_EQ(code, expected) << GetParam().statement;
}

INSTANTIATE_TEST_SUITE_P(
    Registers, Instructions,
    ::testing::Values(
        LineCase{"ASM#ADDWF B0, F", {"    Addwf B0,1"}}, LineCase{"ASM#ADDWF B0,1", {"    Addwf B0,1"}},
        LineCase{"ASM#ADDWF B0", {"    Addwf B0,1"}}, LineCase{"ASM#ADDWF B0, W", {"    Addwf B0,0"}},
        LineCase{"ASM#ADDWF B0, WREG", {"    Addwf B0,0"}}, LineCase{"ASM#XORWF B0,0", {"    Xorwf B0,0"}},
        LineCase{"ASM#DCFSNZ B1, F", {"    Dcfsnz B1,1"}},
        LineCase{"ASM#SUBWFB W0.HIGHBYTE", {"    Subwfb W0H,1"}}, LineCase{"ASM#MOVFW B1", {"    Movf B1,0"}},
        LineCase{"ASM#TSTF B1", {"    Movf B1,1"}}, LineCase{"ASM#CLRF W0.HIGHBYTE", {"    Clrf W0H"}},
        LineCase{"ASM#MOVWF 0x20", {"    Movwf 32"}}, LineCase{"ASM#CPFSGT B0", {"    Cpfsgt B0"}},
        LineCase{"ASM#MULWF B1", {"    Mulwf B1"}}, LineCase{"ASM#SETF (Buf + 1)", {"    Setf (Buf + 1)"}}),
    CVTEST_NAME_BY(statement));

INSTANTIATE_TEST_SUITE_P(Bits, Instructions,
                         ::testing::Values(LineCase{"ASM#BSF T0", {"    Bsf B0,2"}},
                                           LineCase{"ASM#BCF STATUS, Z", {"    Bcf STATUS,Z"}},
                                           LineCase{"ASM#BTFSC B0, 9", {"    Btfsc B0,9"}},
                                           LineCase{"ASM#BTG PORTB, $3", {"    Btg PORTB,3"}},
                                           LineCase{"ASM#BTFSS B0, %101", {"    Btfss B0,5"}},
                                           LineCase{"ASM#BSF B0, SEVEN", {"    Bsf B0,7"}},
                                           LineCase{"ASM#BCF PORTB, rb4", {"    Bcf PORTB,rb4"}},
                                           LineCase{"ASM#BSF STATUS, OV", {"    Bsf STATUS,OV"}}),
                         CVTEST_NAME_BY(statement));

INSTANTIATE_TEST_SUITE_P(
    Literals, Instructions,
    ::testing::Values(LineCase{"ASM#MOVLW 5", {"    Movlw 5"}}, LineCase{"ASM#MOVLW -5", {"    Movlw -5"}},
                      LineCase{"ASM#SUBLW +5", {"    Sublw +5"}}, LineCase{"ASM#ADDLW $10", {"    Addlw 16"}},
                      LineCase{"ASM#MOVLW HIGH HERE", {"    Movlw HIGH HERE"}},
                      LineCase{"ASM#MOVLW LOW B1", {"    Movlw LOW 336"}},
                      LineCase{"ASM#ANDLW B1", {"    Andlw 336"}},
                      LineCase{"ASM#IORLW (1 << 3) | 1", {"    Iorlw (1 << 3) | 1"}},
                      LineCase{"ASM#XORLW 255 extra words", {"    Xorlw 255"}},
                      LineCase{"ASM#MULLW 3", {"    Mullw 3"}}, LineCase{"ASM#RETLW \"A\"", {"    Retlw 65"}},
                      LineCase{"ASM#LFSR 0, B1", {"    Lfsr 0,336"}},
                      LineCase{"ASM#LFSR (1, HERE)", {"    Lfsr 1,HERE"}},
                      LineCase{"ASM#LFSR 2, HIGH HERE", {"    Lfsr 2,HIGH HERE"}}),
    CVTEST_NAME_BY(statement));

INSTANTIATE_TEST_SUITE_P(
    Others, Instructions,
    ::testing::Values(
        LineCase{"ASM#MOVFF B0, B1", {"    Movff B0,B1"}},
        LineCase{"ASM#MOVFF W0.HIGHBYTE, B1", {"    Movff W0H,B1"}},
        LineCase{"ASM#MOVFF (Buf+1, PortB)", {"    Movff Buf+1,PortB"}},
        LineCase{"ASM#TBLRD * +", {"    Tblrd *+"}}, LineCase{"ASM#TBLWR +*", {"    Tblwr +*"}},
        LineCase{"ASM#SLEEP", {"    Sleep"}}, LineCase{"ASM#DAW", {"    Daw"}},
        LineCase{"ASM#RESET", {"    Reset"}}, LineCase{"ASM#PUSH", {"    Push"}},
        LineCase{"ASM#POP", {"    Pop"}}, LineCase{"ASM#CLRW", {"    Clrf WREG,0"}},
        LineCase{"ASM#CLRWDT", {"    Clrwdt"}}, LineCase{"ASM#NOP", {"    Nop"}},
        LineCase{"ASM#RETFIE FAST", {"    Retfie 1"}}, LineCase{"ASM#RETFIE", {"    Retfie"}},
        LineCase{"ASM#RETURN 1", {"    Return 1"}}, LineCase{"ASM#RETURN", {"    Return 0"}},
        LineCase{"ASM#CALL THERE, FAST", {"    Call THERE, FAST"}},
        LineCase{"ASM#RCALL THERE", {"NOP;[RCALL#] THERE"}}, LineCase{"ASM#BRA $ + 4", {"NOP;[BRA#] $ + 4"}},
        LineCase{"ASM#BN THERE", {"NOP;[BN#] THERE"}}, LineCase{"ASM#BNN THERE", {"NOP;[BNN#] THERE"}},
        LineCase{"ASM#BOV THERE", {"NOP;[BOV#] THERE"}}, LineCase{"ASM#BNOV THERE", {"NOP;[BNOV#] THERE"}},
        LineCase{"ASM#BC THERE", {"NOP;[BC#] THERE"}}, LineCase{"ASM#BNC THERE", {"NOP;[BNC#] THERE"}},
        LineCase{"ASM#BZ THERE", {"NOP;[BZ#] THERE"}}, LineCase{"ASM#BNZ THERE ' back", {"NOP;[BNZ#] THERE"}},
        LineCase{"ASM#GOTO THERE", {"NOP;[GOTO#] THERE"}},
        LineCase{"ASM#BDC THERE", {"    Btfsc STATUS,1", "NOP;[GOTO#] THERE"}},
        LineCase{"ASM#BNDC THERE", {"    Btfss STATUS,1", "NOP;[GOTO#] THERE"}},
        LineCase{"ASM#SKIP", {"NOP;[BRA#] $ + 4"}}, LineCase{"ASM#CLRC", {"    Bcf STATUS,C"}},
        LineCase{"ASM#CLRDC", {"    Bcf STATUS,1"}}, LineCase{"ASM#CLRZ", {"    Bcf STATUS,Z"}},
        LineCase{"ASM#SETC", {"    Bsf STATUS,C"}}, LineCase{"ASM#SETDC", {"    Bsf STATUS,1"}},
        LineCase{"ASM#SETZ", {"    Bsf STATUS,Z"}}, LineCase{"ASM#SKPC", {"    Btfss STATUS,C"}},
        LineCase{"ASM#SKPDC", {"    Btfss STATUS,1"}}, LineCase{"ASM#SKPZ", {"    Btfss STATUS,Z"}},
        LineCase{"ASM#SKPNC", {"    Btfsc STATUS,C"}}, LineCase{"ASM#SKPNDC", {"    Btfsc STATUS,1"}},
        LineCase{"ASM#SKPNZ", {"    Btfsc STATUS,Z"}}),
    CVTEST_NAME_BY(statement));

struct RefusedCase {
  const char* statement;
  const char* message;
};

class RefusedInstructions : public InlineAssembler, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedInstructions, AreReportedAndStopTheProgram) {
  EXPECT_EQ(Code({GetParam().statement}), Lines{});
  EXPECT_EQ(First_report(), std::string("Error at Line [1]\t*** ") + GetParam().message + "! ***")
      << GetParam().statement;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedInstructions,
    ::testing::Values(
        RefusedCase{"ASM#CLRF T0", "BIT variables not compatible with mnemonic"},
        RefusedCase{"ASM#BSF B0, B1", "Cannot assign variable as BIT"},
        RefusedCase{"ASM#BSF B0 3", "Comma missing"}, RefusedCase{"ASM#BSF B0,", "Value Missing"},
        RefusedCase{"ASM#CLRF", "Value Missing"}, RefusedCase{"ASM#MOVWF NOPE", "' NOPE ' not found"},
        RefusedCase{"ASM#LFSR", "Value Missing"}, RefusedCase{"ASM#LFSR 2 B1", "Comma missing"},
        RefusedCase{"ASM#MOVFF B0, TOSL", "PCL, TOSL, TOSH, or TOSU cannot be destination for MOVFF"},
        RefusedCase{"ASM#MOVFF (B0, pcl)", "PCL, TOSL, TOSH, or TOSU cannot be destination for MOVFF"},
        RefusedCase{"ASM#MOVFF (B0, B1", "')' missing"}, RefusedCase{"ASM#MOVFF B0", "Comma missing"},
        RefusedCase{"ASM#MOVFF , B1", "Value Missing"}, RefusedCase{"ASM#MOVFF (, B1)", "Value Missing"},
        RefusedCase{"ASM#GOTO", "Syntax Error"}, RefusedCase{"ASM#BDC ' nowhere", "Syntax Error"},
        RefusedCase{"ASM#FOO = 1", "' ASM#FOO ' not found"}),
    CVTEST_NAME_BY(statement));

TEST_F(InlineAssembler, AnInlineBankSelectionLeavesTheBankTrackingAlone) {
  EXPECT_EQ(
      Code({"ASM#MOVLB 1", "B1 = 0", "SET_BANK B1", "ASM#MOVLB 0", "B1 = 0"}),
      (Lines{"    Movlb 1", "    Movlb 1", "    Clrf B1", "    Movlb 1", "    Movlb 0", "    Clrf B1"}));
  // Nor does an inline return reset the bank.
  EXPECT_EQ(Code({"SET_BANK B1", "ASM#RETURN"}), (Lines{"    Movlb 1", "    Return 0"}));
}

// --- ASM blocks and "@" lines ---

TEST_F(InlineAssembler, AnAsmBlockIsCopiedAsWrittenBetweenItsMarkers) {
  EXPECT_EQ(
      Code({"B0 = 1", "ASM", "  movlw 5 ; Five", "", "Loop: bra Loop", "ENDASM", "B0 = 2"}),
      (Lines{"    Movlw 1", "    Movwf B0,0", " LIST", ";[QB#START_OF_ASM]", "  movlw 5 ; Five",
             "Loop: bra Loop", "    Movlb 0", ";[QB#END_OF_ASM]", " LIST", "    Movlw 2", "    Movwf B0,0"}));
  EXPECT_EQ(State.Message_list, Lines{});
}

TEST_F(InlineAssembler, AnAsmBlockStartsAndEndsInBankZero) {
  EXPECT_EQ(Code({"SET_BANK B1", "ASM", "  nop", "ENDASM", "B1 = 1"}),
            (Lines{"    Movlb 1", " LIST", ";[QB#START_OF_ASM]", "    Movlb 0", "  nop", "    Movlb 0",
                   ";[QB#END_OF_ASM]", " LIST", "    Movlw 1", "    Movlb 1", "    Movwf B1"}));
}

TEST_F(InlineAssembler, TheMinusFormsLeaveTheBankAsItIs) {
  EXPECT_EQ(Code({"SET_BANK B1", "ASM-", "  nop", "ENDASM-", "B1 = 1"}),
            (Lines{"    Movlb 1", " LIST", ";[QB#START_OF_ASM]", "  nop", ";[QB#END_OF_ASM]", " LIST",
                   "    Movlw 1", "    Movwf B1"}));
}

TEST_F(InlineAssembler, AnAsmBlockWithoutItsEndIsReportedAtItsStart) {
  EXPECT_EQ(Code({"B0 = 1", "ASM", "  nop", "  nop"}), Lines{});
  EXPECT_EQ(First_report(), "Error at Line [2]\t*** ASM error! ***");
  EXPECT_EQ(State.Error_count, 1);
}

TEST_F(InlineAssembler, AnAtLineIsOneLineOfAssemblerText) {
  EXPECT_EQ(Code({"@ Movwf PORTB,0", "HERE: @  nop : B0 = 1", "B1 = 1"}),
            (Lines{" LIST", ";[QB#START_OF_ASM]", "  Movwf PORTB,0", ";[QB#END_OF_ASM]", " LIST", "HERE",
                   " LIST", ";[QB#START_OF_ASM]", "   nop : B0 = 1", ";[QB#END_OF_ASM]", " LIST",
                   "    Movlw 1", "    Movlb 1", "    Movwf B1"}));
}

}  // namespace
