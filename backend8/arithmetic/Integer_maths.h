#pragma once
// The shared core of the arithmetic: the operation dispatcher, the signature letters, the
// byte-name builders, the constant splitter, the local-label maker, and the unary complement and
// negate members of assignments.
//
// Every two-operand operator of an expression reaches the arithmetic through `Dispatch_operation`,
// with its places in the operation globals of `State` (`Operand1_name` ... `Result_bit`,
// `Operand_signature`, `Operation_code`) as the expression parser leaves them. The dispatcher folds
// negated and complemented constants into plain constants of the right width, looks the
// signature up among the 216 that have members, and calls the one member of the operation's
// integer or float unit, or reports an error. It emits nothing itself and keeps no state.
//
// The design choice a reader needs: byte names are built into fixed buffers, six sets of them, and
// a builder returns a reference to its own buffer, valid until that builder runs again. A member
// takes one set per variable whose upper byte names it needs at the same time (the unary members:
// destination H from set 1, dword destination set 3, float destination set 5; source H set 2,
// dword source set 4, float source set 6; the two-operand members: operand 1 set 3, operand 2
// set 4, result set 5), and builds its names after any member it calls has returned.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace b8 {

// --- The dispatcher (signature letters: Type_letter in Backend_state.h) ---

void Dispatch_operation();

// --- Constant parts and local labels ---

// Written by `Split_word_constant`: the value shifted right by 8 (not cut to 8 bits) and its low
// byte, as numbers and as signed decimal texts.
extern int64_t Constant_low_part;
extern int64_t Constant_high_part;
extern std::string Constant_low_text;
extern std::string Constant_high_text;
void Split_word_constant(std::string_view text);

// Six label texts "E@LB" + number, filled by `Make_local_labels`.
extern std::array<std::string, 6> Local_labels;
// Buffers 1 to n (at most 6) get the next numbers of `Label_counter` appended, which advances by
// one for each; the others hold the bare "E@LB".
void Make_local_labels(uint8_t count);

// --- Unary members: source kind, destination kind ---
// (source, destination); a bit adds its bit number right after its name.

void Complement_BB(std::string_view s, std::string_view d);
void Complement_BT(std::string_view s, std::string_view d, uint8_t n);
void Complement_BW(std::string_view s, std::string_view d);
void Complement_BD(std::string_view s, std::string_view d);
void Complement_CB(std::string_view k, std::string_view d);
void Complement_CT(std::string_view k, std::string_view d, uint8_t n);
void Complement_CW(std::string_view k, std::string_view d);
void Complement_CD(std::string_view k, std::string_view d);
void Complement_TB(std::string_view s, uint8_t m, std::string_view d);
void Complement_TT(std::string_view s, uint8_t m, std::string_view d, uint8_t n);
void Complement_TW(std::string_view s, uint8_t m, std::string_view d);
void Complement_TD(std::string_view s, uint8_t m, std::string_view d);
void Complement_WB(std::string_view s, std::string_view d);
void Complement_WT(std::string_view s, std::string_view d, uint8_t n);
void Complement_WW(std::string_view s, std::string_view d);
void Complement_WD(std::string_view s, std::string_view d);
void Complement_DB(std::string_view s, std::string_view d);
void Complement_DT(std::string_view s, std::string_view d, uint8_t n);
void Complement_DW(std::string_view s, std::string_view d);
void Complement_DD(std::string_view s, std::string_view d);

void Negate_BB(std::string_view s, std::string_view d);
void Negate_BT(std::string_view s, std::string_view d, uint8_t n);
void Negate_BW(std::string_view s, std::string_view d);
void Negate_BD(std::string_view s, std::string_view d);
void Negate_CB(std::string_view k, std::string_view d);
void Negate_CT(std::string_view k, std::string_view d, uint8_t n);
void Negate_CW(std::string_view k, std::string_view d);
void Negate_CD(std::string_view k, std::string_view d);
void Negate_TB(std::string_view s, uint8_t m, std::string_view d);
void Negate_TT(std::string_view s, uint8_t m, std::string_view d, uint8_t n);
void Negate_TW(std::string_view s, uint8_t m, std::string_view d);
void Negate_TD(std::string_view s, uint8_t m, std::string_view d);
void Negate_WB(std::string_view s, std::string_view d);
void Negate_WT(std::string_view s, std::string_view d, uint8_t n);
void Negate_WW(std::string_view s, std::string_view d);
void Negate_WD(std::string_view s, std::string_view d);
void Negate_DB(std::string_view s, std::string_view d);
void Negate_DT(std::string_view s, std::string_view d, uint8_t n);
void Negate_DW(std::string_view s, std::string_view d);
void Negate_DD(std::string_view s, std::string_view d);
// A float source: into a byte, word or dword (the destination's type code 0, 1 or 4), a bit, or
// another float.
void Negate_float_to_integer(std::string_view s, std::string_view d, uint8_t type_code);
void Negate_FT(std::string_view s, std::string_view d, uint8_t n);
void Negate_FF(std::string_view s, std::string_view d);

// The assignment handler's way to the unary members: "-" or "~" before a source of the type code
// given (byte, word, dword, bit, integer constant, float) into a destination of the type code
// given (byte, word, dword, bit, float), each bit with its bit number. A byte, word, dword or bit
// into a float goes through a system variable (QB_SV0, or QB_SV5 for a negated dword) and the
// mover into the float. False, and nothing written, for a pair without a member (a complemented
// float among them, which the handler refuses itself).
bool Move_unary(char prefix, uint8_t source_type, std::string_view s, uint8_t source_bit,
                uint8_t destination_type, std::string_view d, uint8_t destination_bit);

}  // namespace b8
