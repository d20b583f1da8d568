#pragma once
// One emitter per PIC18 mnemonic, and the bank tracker. Every instruction line of the generated
// program is written here, in one fixed form: four blanks, the mnemonic with a capital first
// letter and the rest in lower case, one blank, and the operands separated by commas without
// blanks ("    Movwf count,0"). Numbers are decimal. An operand is written by name, or as the
// decimal text of its address while `Named_operands` is 0.
//
// The design choice a reader needs: the emitters track the bank select register. `Current_bank`
// holds the bank the emitted code has selected, and an emitter that takes a file register writes
// a "Movlb" only when the register lies in the banked window (above `Access_RAM_top` and below
// `Access_SFR_start`) and in another bank. Registers in the access bank get the access operand
// ",0"; banked ones get no access operand, so the assembler uses the BSR. The same test decides
// both, so an operand that caused a "Movlb" always gets the banked form.
//
// At a label that several code paths reach, the tracked bank is the one of the path that falls
// through; a path that jumps there may have selected another. `Emit_label` writes such a label
// and forgets the bank (`Bank_unknown`), so the next banked operand selects its bank again. The
// translator's own labels keep their bank-0 rule instead (every jump to them resets the bank).
//
// Emitters write only in pass 4 and change nothing in passes 1 to 3; the bank operations update
// `Current_bank` in every pass. Emitters never fail and report nothing.
#include <string>
#include <string_view>

namespace b8 {

// --- Bank operations ---

// Looks the operand's address up, keeps it in `Last_operand_address`, and tells whether it lies
// in the access bank.
bool Is_access_address(std::string_view name);
// A "Movlb" before a banked operand whose bank is not the selected one.
void Select_bank(std::string_view name);
// The "Movlb" of a banked operand whatever bank is selected (the SET_BANK statement).
void Force_select_bank(std::string_view name);
// "    Movlb 0" unless bank 0 is known to be selected; then bank 0 is selected.
void Reset_bank();
// "    Movlb 0" every time, unless `All_variables_in_bank_0` is set (then nothing at all).
void Force_reset_bank();
// No bank is known to be selected from here on.
void Forget_bank();
// A label line where code paths join: the label, then no bank and no W content is assumed.
void Emit_label(std::string_view label);

// --- File-register instructions with a destination (0 = W, 1 = the register) ---
// Suffix ",0,0" / ",1,0" in the access bank, ",0" / ",1" when banked.
void Emit_ADDWF(std::string_view reg, int destination);
void Emit_ADDWFC(std::string_view reg, int destination);
void Emit_ANDWF(std::string_view reg, int destination);
void Emit_COMF(std::string_view reg, int destination);
void Emit_DECF(std::string_view reg, int destination);
void Emit_DECFSZ(std::string_view reg, int destination);
void Emit_INCF(std::string_view reg, int destination);
void Emit_INCFSZ(std::string_view reg, int destination);
void Emit_INFSNZ(std::string_view reg, int destination);
void Emit_IORWF(std::string_view reg, int destination);
void Emit_MOVF(std::string_view reg, int destination);  // nothing at all for WREG
void Emit_RLCF(std::string_view reg, int destination);
void Emit_RLNCF(std::string_view reg, int destination);
void Emit_RRCF(std::string_view reg, int destination);
void Emit_RRNCF(std::string_view reg, int destination);
void Emit_SUBFWB(std::string_view reg, int destination);
void Emit_SUBWF(std::string_view reg, int destination);
void Emit_SUBWFB(std::string_view reg, int destination);
void Emit_SWAPF(std::string_view reg, int destination);
void Emit_XORWF(std::string_view reg, int destination);
// Emit_MOVF with destination 0.
void Emit_MOVF_to_W(std::string_view reg);

// --- Single-operand file-register instructions ---
// ",0" in the access bank, nothing when banked.
void Emit_CLRF(std::string_view reg);  // WREG is written normally ("    Clrf WREG,0")
void Emit_SETF(std::string_view reg);
void Emit_MULWF(std::string_view reg);
void Emit_TSTFSZ(std::string_view reg);
void Emit_MOVWF(std::string_view reg);  // nothing at all for WREG
// No access operand at all.
void Emit_CPFSEQ(std::string_view reg);
void Emit_CPFSGT(std::string_view reg);
void Emit_CPFSLT(std::string_view reg);

// --- Bit instructions (bit 0-7) ---
// ",0" in the access bank; no bank selection: the caller has selected the bank.
void Emit_BCF(std::string_view reg, int bit);
void Emit_BSF(std::string_view reg, int bit);
void Emit_BTFSC(std::string_view reg, int bit);
void Emit_BTFSS(std::string_view reg, int bit);
void Emit_BTG(std::string_view reg, int bit);
// The same after `Select_bank` for the register.
void Emit_BCF_after_bank_select(std::string_view reg, int bit);
void Emit_BSF_after_bank_select(std::string_view reg, int bit);
void Emit_BTFSC_after_bank_select(std::string_view reg, int bit);
void Emit_BTFSS_after_bank_select(std::string_view reg, int bit);
void Emit_BTG_after_bank_select(std::string_view reg, int bit);

// --- Literal instructions: the literal text unchanged ---
void Emit_ADDLW(std::string_view literal);
void Emit_ANDLW(std::string_view literal);
void Emit_IORLW(std::string_view literal);
void Emit_MOVLB(std::string_view literal);  // does not change `Current_bank`
void Emit_MOVLW(std::string_view literal);
void Emit_MULLW(std::string_view literal);
void Emit_RETLW(std::string_view literal);
void Emit_SUBLW(std::string_view literal);
void Emit_XORLW(std::string_view literal);
// The same with a number, written as its decimal text.
void Emit_ADDLW(int64_t literal);
void Emit_ANDLW(int64_t literal);
void Emit_MOVLW(int64_t literal);
void Emit_SUBLW(int64_t literal);
void Emit_XORLW(int64_t literal);

// --- Fixed and special lines ---
void Emit_NOP();
void Emit_CLRWDT();
void Emit_RETFIE();
void Emit_RETURN();  // `Reset_bank`, then "    Return 0"
void Emit_CLRW();    // "    Clrf WREG,0" (WREG's address while operands go by address)
void Emit_LIST();    // " LIST"
void Emit_TBLRD(std::string_view mode);
void Emit_LFSR(std::string_view fsr, std::string_view value);
// Register to register, always by name and without a bank selection; nothing when both have
// one address. A destination PCL, TOSL, TOSH or TOSU goes through W instead.
void Emit_MOVFF(std::string_view source, std::string_view destination);

// --- STATUS-flag shorthands (bit 0 C, 1 DC, 2 Z) ---
void Emit_CLRC();
void Emit_SETC();
void Emit_CLRDC();
void Emit_SETDC();
void Emit_CLRZ();
void Emit_SETZ();
void Emit_SKPC();   // skips when C is set
void Emit_SKPNC();  // skips when C is clear
void Emit_SKPDC();
void Emit_SKPNDC();
void Emit_SKPZ();
void Emit_SKPNZ();

// True when the operand's address is that of WREG, whatever its name.
bool Is_WREG(std::string_view name);

}  // namespace b8
