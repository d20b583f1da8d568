#pragma once
// Rule tables of the arithmetic units. Many members of a unit do no work of their own: they hand
// it to another member unchanged (a forward: `Subtraction_BDA` is `Subtraction_BWA`, the dword
// read as its low word), hand it over with the operands exchanged (a mirror: `Multiply_CBA` is
// `Multiply_BCA`), move a bit operand into a byte first (widened: `Addition_TBD` is
// `Addition_BBD` of the bit as a byte), store another member's result in W (stored:
// `Subtraction_TBB` is `Subtraction_TBA` and a Movwf), or run a generator that the unit shares between many
// signatures (the routine call of `Modulus_BBA`, say, which reads the letters it needs from the signature).
// Such members are rows of the unit's rule table, named by their full member name so that a search for the
// member finds its row; only the members with a sequence of their own are functions. Rows that several
// units share word for word stand once, with a word of their own for the unit's ("Logic_BDA" in
// Logic_rules.h), and the translator's compares that mirror another compare are rows of this form too.
//
// The design choice a reader needs: a row refers to its partner by name and the table is filled in
// row order, so a partner is either a member of its own or a row above; `Apply_member_rules`
// refuses (throws) a row whose partner is still empty, so a wrong table fails when it is built,
// not when a program happens to need the member.
#include <span>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

struct Member_rule {
  std::string_view member;   // "Subtraction_BDA"
  std::string_view partner;  // the member it stands for (forward, mirror, widened); empty for a generator
  bool exchanged = false;
  Generator_call generator = nullptr;
  bool widened = false;  // the member's bit operands become bytes first
  bool stored = false;   // the partner's result in W is stored into the member's byte
};

constexpr Member_rule Forward(std::string_view member, std::string_view partner) {
  return Member_rule{member, partner, false, nullptr};
}
constexpr Member_rule Mirror(std::string_view member, std::string_view partner) {
  return Member_rule{member, partner, true, nullptr};
}
constexpr Member_rule Generated(std::string_view member, Generator_call generator) {
  return Member_rule{member, {}, false, generator};
}
// The member's bit operands (the T letters of its signature) are moved into scratch bytes
// (QB_SV5, QB_SV5H for the second of two), and the partner, a member with the bytes in their
// places, does the rest: `Addition_TBD` is `Addition_BBD` of QB_SV5 and the byte. With
// `exchanged` the partner receives the two operands exchanged after the move.
constexpr Member_rule Widened(std::string_view member, std::string_view partner, bool exchanged = false) {
  return Member_rule{member, partner, exchanged, nullptr, true, false};
}
// A member with a byte result that is the partner's result in W, stored with one Movwf:
// `Subtraction_TBB` is `Subtraction_TBA`, then Movwf r.
constexpr Member_rule Stored(std::string_view member, std::string_view partner) {
  return Member_rule{member, partner, false, nullptr, false, true};
}

// The signature of a member name: its last three letters.
std::string_view Member_signature(std::string_view member);

// Fills the entries of the rows, in order. Throws std::logic_error for a row whose partner has no
// entry yet or whose name is not a member name, for a widened row whose partner widens or exchanges
// itself, for a mirror of an entry that widens both operands (the scratch bytes would change
// places), and for a stored row that is no byte member of a W member.
void Apply_member_rules(Member_table& table, std::span<const Member_rule> rules);

}  // namespace b8

// For use inside a function that fills a `Member_table` named `table`: the entry of a member of
// its own (its signature letters separated, as in the signature lists).
#define B8_OWN_MEMBER(WORD, X, Y, Z) B8_TABLE_ENTRY(WORD, X, Y, Z)
