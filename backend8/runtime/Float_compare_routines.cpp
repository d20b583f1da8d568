// Floating-point comparison routines (see Float_compare_routines.h).
#include "backend8/runtime/Float_compare_routines.h"

#include <string>

#include "backend8/runtime/Routine_lines.h"

namespace b8 {

namespace {

const char* const kByteSuffix[] = {"", "H", "HH", "HHH"};

// One block of the ordered comparisons: the four byte pairs of s against t, exponent first.
// A pair where s is below t gives 0, above t gives 1. At the end, equal numbers give 1 when the
// comparison includes equality and 0 otherwise.
void Ordered_block(Routine_lines& w, const std::string& s, const std::string& t, bool or_equal) {
  for (int i = 0; i < 4; ++i) {
    std::string si = s + kByteSuffix[i];
    std::string ti = t + kByteSuffix[i];
    w.Ins("movf " + ti + ",0,0");
    w.Ins("subwf " + si + ",0,0");
    w.Ins({"btfss STATUS,0,0", "retlw 0"});
    if (i == 3 && or_equal) {
      w.Ins("retlw 1");
      return;
    }
    w.Ins({"btfss STATUS,2,0", "retlw 1"});
  }
  w.Ins("retlw 0");
}

// Zeros first: an exponent of 0 is the value zero whatever the other bytes hold (-100 + 100
// leaves a negative zero), so both zeros are one value. Two zeros answer `equal_answer`; a zero
// against a number is greater exactly when the number is negative (`ordered`), never equal to
// it (the equality). The operands are left as they are.
void Zeros_first(Routine_lines& w, const std::string& name, int equal_answer, bool ordered) {
  w.Ins({"movf QB_SV5,0,0", "bnz " + name + "_AN", "movf QB_SV6,0,0", "bnz " + name + "_AZ"});
  w.Ins("retlw " + std::to_string(equal_answer));
  w.Label(name + "_AZ");
  if (ordered)
    w.Ins({"btfss QB_SV6H,7,0", "retlw 0", "retlw 1"});
  else
    w.Ins("retlw 0");
  w.Label(name + "_AN");
  w.Ins({"movf QB_SV6,0,0", "bnz " + name + "_BN"});
  if (ordered)
    w.Ins({"btfss QB_SV5H,7,0", "retlw 1", "retlw 0"});
  else
    w.Ins("retlw 0");
  w.Label(name + "_BN");
}

void Ordered_comparison(Library_text& out, const std::string& name, bool or_equal) {
  Routine_lines w(out);
  w.Label(name);
  Zeros_first(w, name, or_equal ? 1 : 0, true);
  w.Ins({"movf QB_SV6H,0,0", "xorwf QB_SV5H,0,0", "btfsc WREG,7,0"});
  w.Ins("bra " + name + "O");
  w.Ins("btfsc QB_SV6H,7,0");
  w.Ins("bra " + name + "N");
  w.Label(name + "P");
  Ordered_block(w, "QB_SV5", "QB_SV6", or_equal);
  // Of two negative numbers the one with the smaller magnitude is the greater.
  w.Label(name + "N");
  Ordered_block(w, "QB_SV6", "QB_SV5", or_equal);
  w.Label(name + "O");
  w.Ins({"btfss QB_SV5H,7,0", "retlw 1", "retlw 0"});
}

}  // namespace

void Write_QB_FLOAT_EQUAL_COMP(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_FLOAT_EQUAL_COMP");
  Zeros_first(w, "QB_FLOAT_EQUAL_COMP", 1, false);
  for (int i = 0; i < 4; ++i) {
    w.Ins("movf QB_SV5" + std::string(kByteSuffix[i]) + ",0,0");
    w.Ins("cpfseq QB_SV6" + std::string(kByteSuffix[i]) + ",0");
    w.Ins("retlw 0");
  }
  w.Ins("retlw 1");
}

void Write_QB_FLOAT_GREAT_E_COMP(Library_text& out) {
  Ordered_comparison(out, "QB_FLOAT_GREAT_E_COMP", true);
}

void Write_QB_FLOAT_GREAT_COMP(Library_text& out) {
  Ordered_comparison(out, "QB_FLOAT_GREAT_COMP", false);
}

void Register_float_compare_routines() {
  Register_routine_text("QB_FLOAT_EQUAL_COMP", Write_QB_FLOAT_EQUAL_COMP);
  Register_routine_text("QB_FLOAT_GREAT_E_COMP", Write_QB_FLOAT_GREAT_E_COMP);
  Register_routine_text("QB_FLOAT_GREAT_COMP", Write_QB_FLOAT_GREAT_COMP);
}

}  // namespace b8
