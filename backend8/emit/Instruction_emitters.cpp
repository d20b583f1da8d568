// PIC18 instruction emitters and the bank tracker (see Instruction_emitters.h). Each emitter
// checks the pass first, so that nothing, not even the bank, changes outside pass 4; then it
// selects the bank where its kind of instruction does, classifies the operand and builds the line.
#include "backend8/emit/Instruction_emitters.h"

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"

namespace b8 {

namespace {

bool Output_pass() {
  return State.Pass_number == 4;
}

// The operand as written, right after `Is_access_address` classified it.
std::string Operand_text(std::string_view name) {
  if (State.Named_operands != 0) return std::string(name);
  return std::to_string(State.Last_operand_address);
}

std::string Line(std::string_view mnemonic, std::string_view operands) {
  std::string s(mnemonic);
  s += operands;
  return s;
}

// Instructions of the form "mnemonic f,d[,a]".
void File_destination(std::string_view mnemonic, std::string_view reg, int destination,
                      bool always_changes_w = false) {
  if (!Output_pass()) return;
  Select_bank(reg);
  bool access = Is_access_address(reg);
  std::string ops = Operand_text(reg);
  ops += destination != 0 ? ",1" : ",0";
  if (access) ops += ",0";
  Emit_line(Line(mnemonic, ops));
  if (destination == 0 || always_changes_w || Is_WREG(reg)) State.W_unknown = true;
}

// Instructions of the form "mnemonic f[,a]".
void File_single(std::string_view mnemonic, std::string_view reg, bool changes_w) {
  if (!Output_pass()) return;
  Select_bank(reg);
  bool access = Is_access_address(reg);
  std::string ops = Operand_text(reg);
  if (access) ops += ",0";
  Emit_line(Line(mnemonic, ops));
  if (changes_w) State.W_unknown = true;
}

// The compares, written without an access operand: the assembler picks it from the address.
void File_compare(std::string_view mnemonic, std::string_view reg) {
  if (!Output_pass()) return;
  Select_bank(reg);
  std::string ops = State.Named_operands != 0 ? std::string(reg) : std::to_string(Find_variable_address(reg));
  Emit_line(Line(mnemonic, ops));
  State.W_unknown = true;
}

// Instructions of the form "mnemonic f,b[,a]", without a bank selection.
void Bit_instruction(std::string_view mnemonic, std::string_view reg, int bit, bool skip) {
  if (!Output_pass()) return;
  bool access = Is_access_address(reg);
  std::string ops = Operand_text(reg);
  ops += ",";
  ops += std::to_string(bit);
  if (access) ops += ",0";
  Emit_line(Line(mnemonic, ops));
  if (skip) State.W_unknown = true;
}

void Bit_after_bank_select(std::string_view mnemonic, std::string_view reg, int bit, bool skip) {
  if (!Output_pass()) return;
  Select_bank(reg);
  Bit_instruction(mnemonic, reg, bit, skip);
}

void Literal(std::string_view mnemonic, std::string_view literal, bool changes_w) {
  if (!Output_pass()) return;
  Emit_line(Line(mnemonic, literal));
  if (changes_w) State.W_unknown = true;
}

void Fixed(std::string_view text) {
  if (!Output_pass()) return;
  Emit_line(text);
}

std::string Bank_text(uint32_t address) {
  return std::to_string(address >> 8);
}

}  // namespace

bool Is_WREG(std::string_view name) {
  return Find_variable_address(name) == State.WREG_address;
}

// --- Bank operations ---

bool Is_access_address(std::string_view name) {
  uint32_t a = Find_variable_address(name);
  State.Last_operand_address = a;
  return a <= State.Access_RAM_top || a >= State.Access_SFR_start;
}

void Select_bank(std::string_view name) {
  if (Is_access_address(name)) return;
  uint32_t a = State.Last_operand_address;
  if (State.Current_bank != Bank_unknown && (a & 0xF00) == static_cast<uint32_t>(State.Current_bank) * 256) {
    return;
  }
  Emit_MOVLB(Bank_text(a));
  State.Current_bank = static_cast<int32_t>((a >> 8) & 0xFF);
}

void Force_select_bank(std::string_view name) {
  if (Is_access_address(name)) return;
  uint32_t a = State.Last_operand_address;
  Emit_MOVLB(Bank_text(a));
  State.Current_bank = static_cast<int32_t>((a >> 8) & 0xFF);
}

void Reset_bank() {
  if (State.Current_bank != 0) Emit_MOVLB("0");
  State.Current_bank = 0;
}

void Force_reset_bank() {
  if (State.All_variables_in_bank_0) return;
  Emit_MOVLB("0");
  State.Current_bank = 0;
}

void Forget_bank() {
  State.Current_bank = Bank_unknown;
}

void Emit_label(std::string_view label) {
  Emit_line(label);
  Forget_bank();
  State.W_unknown = true;
}

// --- File-register instructions with a destination ---

void Emit_ADDWF(std::string_view reg, int d) {
  File_destination("    Addwf ", reg, d);
}
void Emit_ADDWFC(std::string_view reg, int d) {
  File_destination("    Addwfc ", reg, d);
}
void Emit_ANDWF(std::string_view reg, int d) {
  File_destination("    Andwf ", reg, d);
}
void Emit_COMF(std::string_view reg, int d) {
  File_destination("    Comf ", reg, d);
}
void Emit_DECF(std::string_view reg, int d) {
  File_destination("    Decf ", reg, d);
}
void Emit_DECFSZ(std::string_view reg, int d) {
  File_destination("    Decfsz ", reg, d, true);
}
void Emit_INCF(std::string_view reg, int d) {
  File_destination("    Incf ", reg, d);
}
void Emit_INCFSZ(std::string_view reg, int d) {
  File_destination("    Incfsz ", reg, d, true);
}
void Emit_INFSNZ(std::string_view reg, int d) {
  File_destination("    Infsnz ", reg, d, true);
}
void Emit_IORWF(std::string_view reg, int d) {
  File_destination("    Iorwf ", reg, d);
}
void Emit_RLCF(std::string_view reg, int d) {
  File_destination("    Rlcf ", reg, d);
}
void Emit_RLNCF(std::string_view reg, int d) {
  File_destination("    Rlncf ", reg, d);
}
void Emit_RRCF(std::string_view reg, int d) {
  File_destination("    Rrcf ", reg, d);
}
void Emit_RRNCF(std::string_view reg, int d) {
  File_destination("    Rrncf ", reg, d);
}
void Emit_SUBFWB(std::string_view reg, int d) {
  File_destination("    Subfwb ", reg, d);
}
void Emit_SUBWF(std::string_view reg, int d) {
  File_destination("    Subwf ", reg, d);
}
void Emit_SUBWFB(std::string_view reg, int d) {
  File_destination("    Subwfb ", reg, d);
}
void Emit_SWAPF(std::string_view reg, int d) {
  File_destination("    Swapf ", reg, d);
}
void Emit_XORWF(std::string_view reg, int d) {
  File_destination("    Xorwf ", reg, d);
}

void Emit_MOVF(std::string_view reg, int d) {
  if (!Output_pass() || Is_WREG(reg)) return;
  File_destination("    Movf ", reg, d);
}

void Emit_MOVF_to_W(std::string_view reg) {
  Emit_MOVF(reg, 0);
}

// --- Single-operand file-register instructions ---

void Emit_CLRF(std::string_view reg) {
  File_single("    Clrf ", reg, Is_WREG(reg));
}
void Emit_SETF(std::string_view reg) {
  File_single("    Setf ", reg, Is_WREG(reg));
}
void Emit_MULWF(std::string_view reg) {
  File_single("    Mulwf ", reg, false);
}
void Emit_TSTFSZ(std::string_view reg) {
  File_single("    Tstfsz ", reg, true);
}

void Emit_MOVWF(std::string_view reg) {
  if (!Output_pass() || Is_WREG(reg)) return;
  File_single("    Movwf ", reg, false);
}

void Emit_CPFSEQ(std::string_view reg) {
  File_compare("    Cpfseq ", reg);
}
void Emit_CPFSGT(std::string_view reg) {
  File_compare("    Cpfsgt ", reg);
}
void Emit_CPFSLT(std::string_view reg) {
  File_compare("    Cpfslt ", reg);
}

// --- Bit instructions ---

void Emit_BCF(std::string_view reg, int bit) {
  Bit_instruction("    Bcf ", reg, bit, false);
}
void Emit_BSF(std::string_view reg, int bit) {
  Bit_instruction("    Bsf ", reg, bit, false);
}
void Emit_BTFSC(std::string_view reg, int bit) {
  Bit_instruction("    Btfsc ", reg, bit, true);
}
void Emit_BTFSS(std::string_view reg, int bit) {
  Bit_instruction("    Btfss ", reg, bit, true);
}
void Emit_BTG(std::string_view reg, int bit) {
  Bit_instruction("    Btg ", reg, bit, false);
}

void Emit_BCF_after_bank_select(std::string_view reg, int bit) {
  Bit_after_bank_select("    Bcf ", reg, bit, false);
}
void Emit_BSF_after_bank_select(std::string_view reg, int bit) {
  Bit_after_bank_select("    Bsf ", reg, bit, false);
}
void Emit_BTFSC_after_bank_select(std::string_view reg, int bit) {
  Bit_after_bank_select("    Btfsc ", reg, bit, true);
}
void Emit_BTFSS_after_bank_select(std::string_view reg, int bit) {
  Bit_after_bank_select("    Btfss ", reg, bit, true);
}
void Emit_BTG_after_bank_select(std::string_view reg, int bit) {
  Bit_after_bank_select("    Btg ", reg, bit, false);
}

// --- Literal instructions ---

void Emit_ADDLW(std::string_view literal) {
  Literal("    Addlw ", literal, true);
}
void Emit_ANDLW(std::string_view literal) {
  Literal("    Andlw ", literal, true);
}
void Emit_IORLW(std::string_view literal) {
  Literal("    Iorlw ", literal, true);
}
void Emit_MOVLB(std::string_view literal) {
  Literal("    Movlb ", literal, false);
}
void Emit_MULLW(std::string_view literal) {
  Literal("    Mullw ", literal, false);
}
void Emit_RETLW(std::string_view literal) {
  Literal("    Retlw ", literal, true);
}
void Emit_SUBLW(std::string_view literal) {
  Literal("    Sublw ", literal, true);
}
void Emit_XORLW(std::string_view literal) {
  Literal("    Xorlw ", literal, true);
}

void Emit_ADDLW(int64_t literal) {
  Emit_ADDLW(std::to_string(literal));
}
void Emit_ANDLW(int64_t literal) {
  Emit_ANDLW(std::to_string(literal));
}
void Emit_MOVLW(int64_t literal) {
  Emit_MOVLW(std::to_string(literal));
}
void Emit_SUBLW(int64_t literal) {
  Emit_SUBLW(std::to_string(literal));
}
void Emit_XORLW(int64_t literal) {
  Emit_XORLW(std::to_string(literal));
}

void Emit_MOVLW(std::string_view literal) {
  if (!Output_pass()) return;
  // W tracking (leaving out a Movlw of the value W already holds) stays off: nothing in the
  // intermediate text switches it on. W's content is still remembered for the day it is.
  Emit_line(Line("    Movlw ", literal));
  State.Last_W_literal = std::string(literal);
  State.W_unknown = false;
}

// --- Fixed and special lines ---

void Emit_NOP() {
  Fixed("    Nop");
}
void Emit_CLRWDT() {
  Fixed("    Clrwdt");
}
void Emit_RETFIE() {
  Fixed("    Retfie");
}
void Emit_LIST() {
  Fixed(" LIST");
}

void Emit_RETURN() {
  if (!Output_pass()) return;
  Reset_bank();
  Emit_line("    Return 0");
}

void Emit_CLRW() {
  if (!Output_pass()) return;
  std::string w = State.Named_operands != 0 ? std::string("WREG") : std::to_string(State.WREG_address);
  Emit_line("    Clrf " + w + ",0");
  State.W_unknown = true;
}

void Emit_TBLRD(std::string_view mode) {
  Literal("    Tblrd ", mode, false);
}

void Emit_LFSR(std::string_view fsr, std::string_view value) {
  if (!Output_pass()) return;
  std::string ops(fsr);
  ops += ",";
  ops += value;
  Emit_line(Line("    Lfsr ", ops));
}

void Emit_MOVFF(std::string_view source, std::string_view destination) {
  if (!Output_pass()) return;
  if (destination == "PCL" || destination == "TOSL" || destination == "TOSH" || destination == "TOSU") {
    // Movff cannot write these: go through W.
    Emit_MOVF(source, 0);
    Emit_MOVWF(destination);
    return;
  }
  if (Find_variable_address(source) == Find_variable_address(destination)) return;
  std::string ops(source);
  ops += ",";
  ops += destination;
  Emit_line(Line("    Movff ", ops));
  if (Is_WREG(destination)) State.W_unknown = true;
}

// --- STATUS-flag shorthands ---

void Emit_CLRC() {
  Emit_BCF("STATUS", 0);
}
void Emit_SETC() {
  Emit_BSF("STATUS", 0);
}
void Emit_CLRDC() {
  Emit_BCF("STATUS", 1);
}
void Emit_SETDC() {
  Emit_BSF("STATUS", 1);
}
void Emit_CLRZ() {
  Emit_BCF("STATUS", 2);
}
void Emit_SETZ() {
  Emit_BSF("STATUS", 2);
}
void Emit_SKPC() {
  Emit_BTFSS("STATUS", 0);
}
void Emit_SKPNC() {
  Emit_BTFSC("STATUS", 0);
}
void Emit_SKPDC() {
  Emit_BTFSS("STATUS", 1);
}
void Emit_SKPNDC() {
  Emit_BTFSC("STATUS", 1);
}
void Emit_SKPZ() {
  Emit_BTFSS("STATUS", 2);
}
void Emit_SKPNZ() {
  Emit_BTFSC("STATUS", 2);
}

}  // namespace b8
