#pragma once
// Small helpers that the members of the arithmetic units share: reading a constant's text as the
// bits of a 32-bit two's-complement number and its bytes as decimal texts, the same-place test,
// the bank selection before a skip pair and the skip pair that sets a result bit from the zero
// flag. Every line still comes from the emitters, which write in pass 4 only; byte names come
// from `Byte_name` (Composite_moves.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

// Destinations of the file-register emitters.
inline constexpr int To_W = 0;
inline constexpr int To_F = 1;

// The constant's text read as a number: leading blanks, an optional sign, digits, reading stops
// at the first other character; the value wraps modulo 2^32. The result is its 32-bit
// two's-complement form.
uint32_t Constant_bits(std::string_view text);
// Byte j (0 lowest) of the bits (the literal emitters take it as a number and write its decimal
// text).
uint32_t Byte_of(uint32_t bits, int j);
// The bits as signed decimal text (bit 31 set gives a minus sign).
std::string Signed_text(uint32_t bits);
// The bits as unsigned decimal text.
std::string Unsigned_text(uint32_t bits);
// A result known at compile time: the constant text moved into the result of the signature's
// third letter (A W, B byte, T bit, W word, D dword) at the places' result and bit.
void Store_constant_result(char result, std::string_view value, const Operation_places& q);
// A result held in W stored by the signature's third letter: B the byte, T bit 0 into the bit,
// W and D the byte with its upper bytes cleared; A leaves it in W.
void Store_W_result(char result, const Operation_places& q);

// True when the two names have one address (two names of one register count as the same place).
bool Same_place(std::string_view x, std::string_view y);

// `Select_bank` of the register, in pass 4 only (as the emitters do), before a skip so that no
// bank switch falls between the skip and the instruction it skips.
void Select_bank_before_skip(std::string_view reg);

// The skip pair "bit from Z": the result bit set exactly when the last result was not zero.
void Bit_from_not_zero(std::string_view r, uint8_t p);

// "QB_SV5" and its byte names, the scratch and result register of the members.
inline constexpr std::string_view QB_SV5 = "QB_SV5";
inline constexpr std::string_view QB_SV5H = "QB_SV5H";

}  // namespace b8
