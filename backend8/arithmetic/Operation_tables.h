#pragma once
// The member tables of the operation units, by operation code: for each of the ten operations the
// table of its integer unit (125 members) and of its float unit (91 members for the four
// arithmetic operations, 25 for OR, XOR, modulus and the shifts, 21 for AND), indexed by
// `Signature_index`. The dispatcher calls through them, and so do the float units where they hand
// the work to the integer member of a signature.
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

// Operation codes as the expression parser sets them.
inline constexpr int32_t Operation_addition = 0;
inline constexpr int32_t Operation_subtraction = 1;
inline constexpr int32_t Operation_divide = 2;
inline constexpr int32_t Operation_modulus = 3;
inline constexpr int32_t Operation_multiply = 4;
inline constexpr int32_t Operation_and = 7;
inline constexpr int32_t Operation_or = 8;
inline constexpr int32_t Operation_xor = 9;
inline constexpr int32_t Operation_shiftleft = 10;
inline constexpr int32_t Operation_shiftright = 11;

// The word that names the members of an operation ("Addition"); empty for a code that names no
// operation (5, 6, above 11).
std::string_view Member_word(int32_t operation_code);

// The tables; an empty table (all null) for a code that names no operation.
const Member_table& Integer_members(int32_t operation_code);
const Member_table& Float_members(int32_t operation_code);

// Calls the member of the table for the signature with the places; false when the table has no
// member for it.
bool Call_member(const Member_table& table, std::string_view signature, const Operation_places& places);

}  // namespace b8
