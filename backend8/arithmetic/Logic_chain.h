#pragma once
// The byte-chain generator that the OR and XOR units share: one generator, parameterised by the
// operation's register instruction (Iorwf or Xorwf), its literal instruction (Iorlw or Xorlw) and
// the fold of two constants, writes the sequence of every signature that has one of its own.
// The units hold the rule tables that name the members: a row runs the generator for its
// signature, or stands for another member (a dword read as its low word, operands exchanged).
#include <cstdint>
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

struct Logic_operation {
  void (*register_form)(std::string_view reg, int destination);
  void (*literal_form)(std::string_view literal);
  uint32_t (*fold)(uint32_t, uint32_t);
  bool is_or;  // the OR has single-bit forms and sets a result bit from an odd constant directly
};

const Logic_operation& Or_operation();
const Logic_operation& Xor_operation();

// The sequence of the signature (one of the signatures the units mark as generated).
void Logic_member(const Logic_operation& op, std::string_view signature, const Operation_places& q);

}  // namespace b8
