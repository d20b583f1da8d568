#pragma once
// The signed arithmetic statements of the intermediate text ("ADD#SIGNED_0808_16" and its kin):
// addition, subtraction, multiplication, division and modulus of signed bytes, words and dwords,
// the three sign-extension functions and the conversions between signed integers and floats. A
// member takes (operand 1, operand 2, result) as texts; a constant is its decimal text.
//
// The design choice a reader needs: a signed member differs from the unsigned family only where
// a narrower value is widened (its upper bytes become copies of its sign bit), so every member
// that does not widen is a rule row (Member_rules.h) that stands for an unsigned family member
// ("Addition_CWB"), with the operands exchanged or not, and is called through that family's
// member table. A label written after a branch around a sign fill is a join of two
// paths with different banks, so it always leaves the bank unknown (`Emit_label`).
#include <string>
#include <string_view>

namespace b8 {

// A signed member: (operand 1, operand 2, result or target label).
using Signed_call = void (*)(std::string_view, std::string_view, std::string_view);

// The sign-extension functions; none of them writes the low byte (bytes) of the destination.
void Sign_extend_byte_to_word(std::string_view s, std::string_view d);
void Sign_extend_byte_to_dword(std::string_view s, std::string_view d);
void Sign_extend_word_to_dword(std::string_view s, std::string_view d);

// The request setters of the three signed division routines.
void Request_signed_divide_8();
void Request_signed_divide_16();
void Request_signed_divide_32();

// The member of an arithmetic keyword ("ADD#SIGNED_0808_16"), of a conversion keyword
// ("SIGNEDTOREAL_16", called with the destination as its second text), or nullptr.
Signed_call Signed_maths_member(std::string_view keyword);

// Runs the member of the keyword: the unsigned partner of a forwarding row, or the member of its
// own. False when the keyword names no member (nothing is written then).
bool Call_signed_maths(std::string_view keyword, std::string_view a, std::string_view b, std::string_view r);

// The member name of a signed keyword: "ADD#SIGNED_0808_16" gives "Add_signed_0808_16",
// "SIGNEDTOREAL_08" gives "Signedtoreal_08"; empty for any other text.
std::string Signed_member_name(std::string_view keyword);

}  // namespace b8
