#pragma once
// The unrolled sequences of the shifts by a constant count: one table per member that carries
// them, a row per count range, each row the member's instruction steps written as text and run
// by a small step interpreter (see the .cpp). The other constant-count members use the table of
// a narrower member with the wider value taken as its low byte or word.
#include <cstdint>
#include <string_view>

namespace b8 {

// Writes the sequence of a shift of the value a (letter B, W or D) by the constant count k into
// the result r (letter A, B, W or D), left or right; false when no table covers the pair (the
// caller has a form of its own). The count is cut as the table says (modulo 256 for a byte result
// of a left shift, modulo 65536 for a word value shifted left into a word).
bool Shift_by_count_table(bool left, char value, char result, std::string_view a, uint32_t k,
                          std::string_view r);

}  // namespace b8
