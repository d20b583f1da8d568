// The counting loops of the shift units (see Shift_loops.h). Every loop is
//     Movf n,W / BZ end / head: / Bcf STATUS,0 / Rlcf (or Rrcf) of each work byte / Decfsz WREG,F /
//     BRA head / end:
// with the value placed before it; the left shift rotates from the low byte up, the right shift
// from the high byte down. The end label makes the bank unknown (the zero count and the loop
// reach it with different banks selected); the head label keeps the tracked bank only when the
// loop's last banked byte leaves the bank it found there, else it forgets it too. The forms for
// programs with every variable in bank 0, and the loops over access registers alone, branch by
// distance ("$ + 10", "$ - 6") and take no labels.
#include "backend8/arithmetic/Shift_loops.h"

#include <cstdint>
#include <string>
#include <vector>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8 {

using sv = std::string_view;

namespace {

constexpr sv PRODL = "PRODL";
constexpr sv PRODH = "PRODH";
constexpr sv QB_SV2 = "QB_SV2";

int Width(char letter) {
  return letter == 'W' ? 2 : letter == 'D' ? 4 : 1;
}

int32_t Bank_of(sv name) {
  return static_cast<int32_t>((Find_variable_address(name) >> 8) & 0xFF);
}

struct Loop_shift {
  bool left;
  sv prefix;
  sv sig;
  char z;  // the result letter
  const Operation_places& q;

  char X() const { return sig[0]; }
  std::string B(sv name, int j) const { return Byte_name(name, j); }
  std::string R(int j) const { return Byte_name(q.r, j); }
  std::string A(int j) const { return Byte_name(q.a, j); }

  std::string Label() const {
    ++State.Label_counter;
    return std::string(prefix) + std::to_string(State.Label_counter);
  }

  // The bytes of `name` in rotation order: from the low byte up (left) or the high byte down.
  std::vector<std::string> Rotation(sv name, int width) const {
    std::vector<std::string> out;
    for (int i = 0; i < width; ++i) out.push_back(B(name, left ? i : width - 1 - i));
    return out;
  }

  void Rotate(sv reg) const {
    if (left) {
      Emit_RLCF(reg, To_F);
    } else {
      Emit_RRCF(reg, To_F);
    }
  }

  // True when the count's low byte lies in the result's bytes.
  bool Count_in_result() const {
    if (z == 'A' || z == 'T' || Is_WREG(q.b)) return false;
    const uint32_t n = Find_variable_address(q.b), r = Find_variable_address(q.r);
    return n >= r && n < r + static_cast<uint32_t>(Width(z));
  }

  // Before the value is placed: the count into `save` when it cannot be read from its own place
  // after the placement. Returns the register the count is then read from.
  std::string Keep_count(sv save, bool placement_writes_result) const {
    if (Is_WREG(q.b)) {
      Emit_MOVWF(save);
      return std::string(save);
    }
    if (placement_writes_result && Count_in_result()) {
      Emit_MOVFF(q.b, save);
      return std::string(save);
    }
    return std::string(q.b);
  }

  // The head label: a plain line when the pass that branches back to it arrives with the bank
  // the label line found, else a label that makes the bank unknown.
  void Head(sv head, const std::vector<std::string>& bytes) const {
    int32_t after = State.Current_bank;
    for (const std::string& b : bytes) {
      if (!Is_access_address(b)) after = Bank_of(b);
    }
    if (State.Current_bank == Bank_unknown || after == State.Current_bank || State.Pass_number != 4) {
      Emit_line(head);
    } else {
      Emit_label(head);
    }
  }

  // BZ end / head: / one place over the bytes / Decfsz WREG,F / BRA head / end: (the count in W,
  // the zero flag set from it).
  void Loop(const std::vector<std::string>& bytes, sv head, sv end) const {
    Emit_pseudo_BZ(end);
    Head(head, bytes);
    Emit_CLRC();
    for (const std::string& b : bytes) Rotate(b);
    Emit_DECFSZ("WREG", To_F);
    Emit_pseudo_BRA(head);
    Emit_label(end);
  }

  // The same loop by distances, for bytes that need no bank switch: no labels.
  void Loop_by_distance(const std::vector<std::string>& bytes) const {
    const int k = static_cast<int>(bytes.size());
    Emit_pseudo_BZ("$ + " + std::to_string(2 * (k + 3) + 2));
    Emit_CLRC();
    for (const std::string& b : bytes) Rotate(b);
    Emit_DECFSZ("WREG", To_F);
    Emit_pseudo_BRA("$ - " + std::to_string(2 * (k + 2)));
  }

  // The general form: [count saved] / value placed / Movf count,W / [select] / the loop / end
  // label; `end_first` takes the end label's number first (head L2, end L1).
  template <typename Place>
  void Counted(Place place, const std::vector<std::string>& bytes, sv save, bool writes_result, sv select,
               bool end_first = false) const {
    const std::string l1 = Label(), l2 = Label();
    const std::string from = Keep_count(save, writes_result);
    place();
    Emit_MOVF(from, To_W);
    if (!select.empty()) Select_bank_before_skip(select);
    Loop(bytes, end_first ? l2 : l1, end_first ? l1 : l2);
  }

  // --- Byte results, the six forms shared by both units ---
  void Byte_by_byte() const {
    const bool in_place = Same_place(q.r, q.a);
    const bool on_count = !Is_WREG(q.b) && Same_place(q.r, q.b);
    const std::vector<std::string> bytes{std::string(q.r)};
    const bool bank0 = State.All_variables_in_bank_0 != 0;
    // The count read into W first, then the copy (which leaves the flags alone) before the zero
    // test; an operand 1 in W would be lost by that read, so it takes the general form with a
    // saved count instead.
    if (on_count && !Is_WREG(q.a)) {
      if (bank0) {
        Emit_MOVF(q.r, To_W);
        if (!in_place) Emit_MOVFF(q.a, q.r);
        Loop_by_distance(bytes);
        return;
      }
      const std::string l1 = Label(), l2 = Label();
      Emit_MOVF(q.r, To_W);
      Move_BB(q.a, q.r);
      Emit_pseudo_BZ(l2);
      Select_bank_before_skip(q.r);
      Head(l1, bytes);
      Emit_CLRC();
      Rotate(q.r);
      Emit_DECFSZ("WREG", To_F);
      Emit_pseudo_BRA(l1);
      Emit_label(l2);
      Reset_bank();
      return;
    }
    const auto place = [&] {
      if (!in_place) Move_BB(q.a, q.r);
    };
    if (bank0) {
      const std::string from = Keep_count(PRODH, true);
      place();
      Emit_MOVF(from, To_W);
      Select_bank_before_skip(q.r);
      Loop_by_distance(bytes);
      return;
    }
    Counted(place, bytes, PRODH, true, q.r);
    Reset_bank();
  }

  // --- A result in W ---
  void Into_w() const {
    if (X() == 'B' || (left && (X() == 'W' || X() == 'D'))) {
      // Only the low byte matters to a left shift, and a right shift of a byte has no other.
      Counted([&] { Move_BB(q.a, PRODL); }, {std::string(PRODL)}, PRODH, false, {});
      Emit_MOVF(PRODL, To_W);
      Reset_bank();
    } else if (X() == 'W') {
      Counted(
          [&] {
            Emit_MOVFF(q.a, PRODL);
            Emit_MOVFF(A(1), PRODH);
          },
          {std::string(PRODH), std::string(PRODL)}, QB_SV2, false, {});
      Emit_MOVF(PRODL, To_W);
      if (sig[1] != 'B') Reset_bank();
    } else {
      // A dword shifted right into W: the low byte depends on all four bytes.
      Counted([&] { Move_DD(q.a, QB_SV2); }, Rotation(QB_SV2, 4), PRODH, false, {}, true);
      Emit_MOVF(QB_SV2, To_W);
      Reset_bank();
    }
  }

  // --- A constant shifted by a variable count ---

  // The constant into W, counted by PRODL; a count that is WREG is saved in PRODH and the
  // constant shifted in PRODL.
  void Byte_constant_into_w(uint32_t c8) const {
    if (c8 == 0) {
      Emit_CLRF("WREG");
      return;
    }
    if (Is_WREG(q.b)) {
      Emit_MOVWF(PRODH);
      Move_CB(std::to_string(c8), PRODL);
      Emit_MOVF(PRODH, To_W);
      Loop_by_distance({std::string(PRODL)});
      Move_BA(PRODL);
      return;
    }
    const std::string l = left ? Label() : "Sl@lb" + std::to_string(++State.Label_counter);
    Emit_MOVF(q.b, To_W);
    Emit_MOVWF(PRODL);
    Move_CA(std::to_string(c8));
    Emit_pseudo_BZ(l);
    Emit_CLRC();
    Rotate("WREG");
    Emit_DECFSZ(PRODL, To_F);
    Emit_pseudo_BRA("$ - 6");
    Emit_label(l);
    Reset_bank();
  }

  void Constant_into_w() const {
    const uint32_t c = Constant_bits(q.a);
    if (left || c <= 255) {
      Byte_constant_into_w(c & 255u);
      return;
    }
    const std::string text = Unsigned_text(c);
    if (c >= 16777216u) {
      Counted([&] { Move_CD(text, QB_SV2); }, Rotation(QB_SV2, 4), PRODH, false, {});
      Move_BA(QB_SV2);
    } else if (c >= 65536u) {
      Counted([&] { Load_24_bit_constant(text, QB_SV2); }, Rotation(QB_SV2, 3), PRODH, false, {});
      Move_BA(QB_SV2);
    } else {
      Counted([&] { Move_CW(text, PRODL); }, {std::string(PRODH), std::string(PRODL)}, QB_SV2, false, {});
      Move_BA(PRODL);
    }
  }

  // A constant below 256 into a byte: the byte loop on the result; a result that is the count
  // (or a count in W) reads the count from PRODL.
  void Constant_into_byte() const {
    const uint32_t c8 = Constant_bits(q.a) & 255u;
    if (c8 == 0) {
      Emit_CLRF(q.r);
      return;
    }
    const std::vector<std::string> bytes{std::string(q.r)};
    const bool bank0 = !left && State.All_variables_in_bank_0 != 0;
    const std::string l1 = bank0 ? "" : Label(), l2 = bank0 ? "" : Label();
    std::string from(q.b);
    if (Is_WREG(q.b) || Same_place(q.r, q.b)) {
      if (Is_WREG(q.b)) {
        Emit_MOVWF(PRODL);
      } else {
        Emit_MOVFF(q.r, PRODL);
      }
      Emit_MOVLW(std::to_string(c8));
      Emit_MOVWF(q.r);
      from = PRODL;
    } else {
      Move_CB(std::to_string(c8), q.r);
    }
    Emit_MOVF(from, To_W);
    if (bank0) {
      Loop_by_distance(bytes);
      return;
    }
    Loop(bytes, l1, l2);
    Reset_bank();
  }

  // A constant into a word or dword (left shifts): cleared for 0, else loaded and shifted in place.
  void Constant_into_wide() const {
    const uint32_t c = Constant_bits(q.a);
    const int w = Width(z);
    if (c == 0) {
      for (int j = 0; j < w; ++j) Emit_CLRF(R(j));
      return;
    }
    const std::string text = Unsigned_text(c);
    Counted(
        [&] {
          if (w == 2) {
            Move_CW(text, q.r);
          } else {
            Move_CD(text, q.r);
          }
        },
        Rotation(q.r, w), PRODH, true, {});
    Reset_bank();
  }

  // --- Word and dword results of a variable value ---
  void Left_wide() const {
    const int w = Width(z);
    const bool in_place = Same_place(q.r, q.a);
    switch (X()) {
      case 'B':
        if (w == 2) {
          Counted(
              [&] {
                Move_BB(q.a, q.r);
                Emit_CLRF(R(1));
              },
              Rotation(q.r, 2), PRODH, true, {});
        } else {
          Counted([&] { Move_BD(q.a, q.r); }, Rotation(q.r, 4), PRODH, true, {});
        }
        break;
      case 'W':
      case 'D':
        if (w == 2) {
          Counted(
              [&] {
                if (in_place) return;
                Move_BB(q.a, q.r);
                Move_BB(A(1), R(1));
              },
              Rotation(q.r, 2), PRODH, !in_place, {});
        } else if (X() == 'W') {
          Counted(
              [&] {
                Move_BB(q.a, q.r);
                Move_BB(A(1), R(1));
                Emit_CLRF(R(2));
                Emit_CLRF(R(3));
              },
              Rotation(q.r, 4), PRODH, true, {});
        } else {
          Counted(
              [&] {
                if (!in_place) Move_DD(q.a, q.r);
              },
              Rotation(q.r, 4), PRODH, !in_place, {}, true);
        }
        break;
      default:
        break;
    }
    Reset_bank();
  }

  void Right_wide() const {
    const int w = Width(z);
    const bool in_place = Same_place(q.r, q.a);
    switch (X()) {
      case 'B':
        Counted([&] { Move_BW(q.a, q.r); }, Rotation(q.r, 2), PRODH, true, {});
        Reset_bank();
        if (w == 4) {
          Emit_CLRF(R(2));
          Emit_CLRF(R(3));
        }
        break;
      case 'W':
        if (w == 4) {
          Counted([&] { Move_WD(q.a, q.r); }, Rotation(q.r, 2), PRODH, true, q.r);
        } else if (sig[1] == 'W') {
          Counted(
              [&] {
                if (!in_place) Move_WW(q.a, q.r);
              },
              Rotation(q.r, 2), PRODH, !in_place, {});
        } else {
          Counted([&] { Move_WW(q.a, q.r); }, Rotation(q.r, 2), PRODH, true, q.r);
        }
        Reset_bank();
        break;
      case 'D':
        if (w == 4) {
          Counted(
              [&] {
                if (!in_place) Move_DD(q.a, q.r);
              },
              Rotation(q.r, 4), PRODH, !in_place, {}, true);
          Reset_bank();
        } else {
          Dword_through_scratch();
        }
        break;
      default:
        break;
    }
  }

  // A dword shifted right into a byte, a word or a bit: in QB_SV2, the end label before the store,
  // so that a zero count stores the unshifted bytes.
  void Dword_through_scratch() const {
    Counted([&] { Move_DD(q.a, QB_SV2); }, Rotation(QB_SV2, 4), PRODH, false, q.r, true);
    if (z == 'B') {
      Move_BB(QB_SV2, q.r);
    } else if (z == 'W') {
      Move_WW(QB_SV2, q.r);
    } else {
      Move_DT(QB_SV2, q.r, q.p);
    }
    Reset_bank();
  }

  // A word shifted right into a byte: the word in PRODL:PRODH, a loop by distances over the two
  // access registers, then the low byte.
  void Right_word_into_byte() const {
    const std::string from = Keep_count(QB_SV2, false);
    Move_WW(q.a, PRODL);
    Emit_MOVF(from, To_W);
    Loop_by_distance({std::string(PRODH), std::string(PRODL)});
    Move_BB(PRODL, q.r);
    Reset_bank();
  }

  void Run() const {
    if (X() == 'C') {
      if (z == 'A') {
        Constant_into_w();
      } else if (z == 'B') {
        Constant_into_byte();
      } else {
        Constant_into_wide();
      }
      return;
    }
    if (z == 'A') {
      Into_w();
    } else if (z == 'B') {
      if (left || X() == 'B') {
        Byte_by_byte();
      } else if (X() == 'W') {
        Right_word_into_byte();
      } else {
        Dword_through_scratch();
      }
    } else if (z == 'T') {
      Dword_through_scratch();  // the right shifts of a dword into a bit; the others have a routine
    } else if (left) {
      Left_wide();
    } else {
      Right_wide();
    }
  }
};

}  // namespace

void Shift_by_variable(bool left, sv prefix, sv sig, char result, const Operation_places& q) {
  Loop_shift{left, prefix, sig, result, q}.Run();
}

}  // namespace b8
