#pragma once
// Composite moves: one operation per pair of source and destination kind, named `Move_` + source
// letter + destination letter. Letters: B byte, W word (16 bits), D dword (32 bits), F float
// (32 bits), T bit (a register and a bit number 0-7), A the W register, C an integer constant and
// R a real-number constant (both as decimal text). A multi-byte variable x is reached byte by
// byte through its byte names: x (least significant), xH, xHH, xHHH.
//
// The design choice a reader needs: a move picks the shortest instruction per byte and relies on
// the emitters for every bank selection. Constants are loaded byte by byte with Clrf for 0, Setf
// for 255 and Movlw + Movwf otherwise, leaving out a Movlw whose value W still holds from the
// byte just before. Bit copies that cross a bank switch carry the bit in a STATUS flag, and a
// port, latch or direction register is read so that its pin is never driven to a wrong level in
// between.
//
// The conversions between floats and integers go through the run-time library: they set the
// routine's request flag (in every pass), bring the value into W or the argument register QB_SV5,
// call the routine and store its result. Float arguments of the arithmetic are loaded into
// QB_SV5 and QB_SV6 with the operand loaders below.
//
// Lines are written in pass 4 only. Comparisons with "QB_SV5" and "QB_SV6" compare the names.
#include <string>
#include <string_view>

namespace b8 {

// Byte j of a multi-byte operand: the name itself for j = 0, then the name with "H", "HH" or
// "HHH" appended, as the variable table names a variable's upper bytes.
std::string Byte_name(std::string_view name, int j);
// The high byte of a word: Byte_name(name, 1), except that the low register of a register pair
// (FSR0L, FSR1L, FSR2L, TBLPTRL, PRODL) gives the pair's high register.
std::string High_byte_name(std::string_view name);

// --- Moves between variables (source first, then destination) ---
void Move_BB(std::string_view source, std::string_view destination);
void Move_WB(std::string_view source, std::string_view destination);
void Move_DB(std::string_view source, std::string_view destination);
void Move_WW(std::string_view source, std::string_view destination);
void Move_DW(std::string_view source, std::string_view destination);
void Move_DD(std::string_view source, std::string_view destination);
void Move_FF(std::string_view source, std::string_view destination);
void Move_BW(std::string_view source, std::string_view destination);
void Move_BD(std::string_view source, std::string_view destination);
void Move_WD(std::string_view source, std::string_view destination);
void Move_BA(std::string_view source);
void Move_WA(std::string_view source);
void Move_DA(std::string_view source);
void Move_AB(std::string_view destination);
void Move_AW(std::string_view destination);
void Move_AD(std::string_view destination);
// W into the destination's low byte, then the source's H byte into the destination's H byte.
void Move_AW_with_high_byte(std::string_view source, std::string_view destination);
// The bit as 0 or 1 into W.
void Move_TA(std::string_view source, int bit);
void Move_TB(std::string_view source, int bit, std::string_view destination);
void Move_TW(std::string_view source, int bit, std::string_view destination);
void Move_TD(std::string_view source, int bit, std::string_view destination);
// Bit 0 of W into the destination bit.
void Move_AT(std::string_view destination, int bit);
// Bit 0 of the source (its low byte) into the destination bit.
void Move_BT(std::string_view source, std::string_view destination, int bit);
void Move_WT(std::string_view source, std::string_view destination, int bit);
void Move_DT(std::string_view source, std::string_view destination, int bit);
void Move_TT(std::string_view source, int source_bit, std::string_view destination, int destination_bit);

// --- Moves of constants (the constant text first) ---
void Move_CA(std::string_view text);
void Move_CB(std::string_view text, std::string_view destination);
void Move_CT(std::string_view text, std::string_view destination, int bit);
void Move_CW(std::string_view text, std::string_view destination);
void Move_CD(std::string_view text, std::string_view destination);
void Load_24_bit_constant(std::string_view text, std::string_view destination);
void Move_CF(std::string_view text, std::string_view destination);
void Move_CF_by_bytes(std::string_view text, std::string_view destination);
void Move_RB(std::string_view text, std::string_view destination);
void Move_RT(std::string_view text, std::string_view destination, int bit);
void Move_RW(std::string_view text, std::string_view destination);
void Move_RD(std::string_view text, std::string_view destination);

// --- Conversions between floats and the other kinds ---
void Move_BF(std::string_view source, std::string_view destination);
void Move_TF(std::string_view source, int bit, std::string_view destination);
void Move_WF(std::string_view source, std::string_view destination);
void Move_DF(std::string_view source, std::string_view destination);
void Move_FB(std::string_view source, std::string_view destination);
void Move_FT(std::string_view source, std::string_view destination, int bit);
void Move_FW(std::string_view source, std::string_view destination);
void Move_FD(std::string_view source, std::string_view destination);

// --- Operand loaders and stores of the float arithmetic ---
void Load_QB_SV5_from_float(std::string_view name);
void Load_QB_SV6_from_float(std::string_view name);
void Store_QB_SV5_to_float(std::string_view name);
void Load_QB_SV5_from_byte(std::string_view name);
void Load_QB_SV5_from_bit(std::string_view name, int bit);
void Load_QB_SV5_from_word(std::string_view name);
void Load_QB_SV5_from_dword(std::string_view name);
void Load_QB_SV5_from_constant(std::string_view text);
void Load_QB_SV6_from_byte(std::string_view name);
void Load_QB_SV6_from_bit(std::string_view name, int bit);
void Load_QB_SV6_from_word(std::string_view name);
void Load_QB_SV6_from_dword(std::string_view name);
void Load_QB_SV6_from_constant(std::string_view text);
// After QB_FLOAT_SIGN_32: bits 31-24 in QB_SV5, 23-16 in QB_SV5H, 15-8 in QB_SV5HH, 7-0 in W.
void Store_float_conversion_result_to_W();
void Store_float_conversion_result_to_byte(std::string_view name);
void Store_float_conversion_result_to_bit(std::string_view name, int bit);
void Store_float_conversion_result_to_word(std::string_view name);
void Store_float_conversion_result_to_dword(std::string_view name);

// Loads an assembly-time expression (a label's code address, say) into a variable.
void Move_expression_to_byte(std::string_view expression, std::string_view byte);
void Move_expression_to_word(std::string_view expression, std::string_view word);
void Move_expression_to_dword(std::string_view expression, std::string_view dword);
void Move_expression_to_bit(std::string_view expression, std::string_view variable, int bit);
// A label line, then `Reset_bank`.
void Emit_label_with_bank_reset(std::string_view label);

}  // namespace b8
