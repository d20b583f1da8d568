#pragma once
// The rule rows that the AND, OR and XOR units share word for word: a dword operand read as its
// low word or byte (a logic operation never carries, so the high bytes of a narrower result do
// not depend on them), and the same with the operands exchanged. Each unit applies them to its
// table after its own members and rows, with `Apply_member_rules`.
//
// The design choice a reader needs: the rows stand here once, written with the word "Logic" for
// the unit's own ("Logic_BDA" is And_BDA, Or_BDA and Xor_BDA): a row refers to its partner by
// signature, so one row serves every unit whose table holds the partner.
#include <span>

#include "backend8/arithmetic/Member_rules.h"

namespace b8 {

std::span<const Member_rule> Logic_shared_rules();

}  // namespace b8
