// Floating-point addition and subtraction (see Float_addition.h).
#include "backend8/runtime/Float_addition.h"

#include <string>

#include "backend8/runtime/Routine_lines.h"

namespace b8 {

void Write_QB_FLOAT_SUBTRACTION(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_FLOAT_SUBTRACTION");
  w.Ins({"movlw 128", "xorwf QB_SV6H,1,0"});  // a - b = a + (-b); the addition follows
}

void Write_QB_FLOAT_ADDITION(Library_text& out) {
  Routine_lines w(out);
  // Order the operands: QB_SV0H = exponent of a - exponent of b; swap when b's is the larger.
  w.Label("QB_FLOAT_ADDITION");
  w.Ins(
      {"movf QB_SV6,0,0", "subwf QB_SV5,0,0", "movwf QB_SV0H,0", "bc QB_FLOAT_ADDITION1", "negf QB_SV0H,0"});
  for (const char* b : {"", "H", "HH", "HHH"}) {
    std::string a5 = std::string("QB_SV5") + b;
    std::string b6 = std::string("QB_SV6") + b;
    w.Ins("movff " + a5 + ",QB_SV4");
    w.Ins("movff " + b6 + "," + a5);
    w.Ins("movff QB_SV4," + b6);
  }
  // A difference of 26 or more, or a zero second operand: the result is a unchanged.
  w.Label("QB_FLOAT_ADDITION1");
  w.Ins({"movlw 26", "cpfslt QB_SV0H,0", "bra QB_FLOAT_ADDITIONreturn", "movf QB_SV6,1,0",
         "bz QB_FLOAT_ADDITIONreturn"});
  // Guard byte, sign of the result so far (QB_SV4 bit 7), signs differ (QB_SV4H bit 7), and the
  // leading 1 of both mantissas.
  w.Ins({"clrf QB_SV0,0", "movf QB_SV5H,0,0", "movwf QB_SV4,0", "xorwf QB_SV6H,0,0", "movwf QB_SV4H,0",
         "bsf QB_SV5H,7,0", "bsf QB_SV6H,7,0"});
  // Align b by whole bytes; each byte shift overwrites the guard.
  w.Label("QB_FLOAT_ADDITION2");
  w.Ins({"movlw 8", "subwf QB_SV0H,1,0", "bnc QB_FLOAT_ADDITION3", "movff QB_SV6HHH,QB_SV0",
         "movff QB_SV6HH,QB_SV6HHH", "movff QB_SV6H,QB_SV6HH", "clrf QB_SV6H,0", "bra QB_FLOAT_ADDITION2"});
  // Then by the remaining 0 to 7 bits (W is still 8).
  w.Label("QB_FLOAT_ADDITION3");
  w.Ins({"addwf QB_SV0H,1,0", "bz QB_FLOAT_ADDITION5"});
  w.Label("QB_FLOAT_ADDITION4");
  w.Ins({"bcf STATUS,0,0", "rrcf QB_SV6H,1,0", "rrcf QB_SV6HH,1,0", "rrcf QB_SV6HHH,1,0", "rrcf QB_SV0,1,0",
         "decfsz QB_SV0H,1,0", "bra QB_FLOAT_ADDITION4"});
  // Equal signs add the magnitudes.
  w.Label("QB_FLOAT_ADDITION5");
  w.Ins({"btfss QB_SV4H,7,0", "bra QB_FLOAT_ADDITION11"});
  // Signs differ: subtract the magnitudes; a borrow means b's was the larger, so the difference
  // is negated and the sign flipped.
  w.Ins({"movf QB_SV6HHH,0,0", "subwf QB_SV5HHH,1,0", "movf QB_SV6HH,0,0", "subwfb QB_SV5HH,1,0",
         "movf QB_SV6H,0,0", "subwfb QB_SV5H,1,0", "bc QB_FLOAT_ADDITION6", "bsf STATUS,0,0", "movlw 0",
         "subfwb QB_SV5HHH,1,0", "subfwb QB_SV5HH,1,0", "subfwb QB_SV5H,1,0", "movlw 128",
         "xorwf QB_SV4,1,0"});
  // The guard is subtracted too: a non-zero guard borrows one from the mantissa.
  w.Label("QB_FLOAT_ADDITION6");
  w.Ins({"negf QB_SV0,0", "bz QB_FLOAT_ADDITION7", "decf QB_SV5HHH,1,0", "movlw 0", "subwfb QB_SV5HH,1,0",
         "subwfb QB_SV5H,1,0"});
  // Normalise by whole bytes, at most four times.
  w.Label("QB_FLOAT_ADDITION7");
  w.Ins({"movlw 4", "movwf QB_SV0H,0"});
  w.Label("QB_FLOAT_ADDITION8");
  w.Ins({"tstfsz QB_SV5H,0", "bra QB_FLOAT_ADDITION9", "movff QB_SV5HH,QB_SV5H", "movff QB_SV5HHH,QB_SV5HH",
         "movff QB_SV0,QB_SV5HHH", "clrf QB_SV0,0", "movlw 8", "subwf QB_SV5,1,0",
         // An exponent that borrows or reaches 0 gives zero.
         "bnc QB_FLOAT_ADDITIONRES0", "bz QB_FLOAT_ADDITIONRES0", "decfsz QB_SV0H,1,0",
         "bra QB_FLOAT_ADDITION8", "bra QB_FLOAT_ADDITIONRES0"});
  // Then by bits, the guard's bits moving up into the mantissa.
  w.Label("QB_FLOAT_ADDITION9");
  w.Ins({"btfsc QB_SV5H,7,0", "bra QB_FLOAT_ADDITION10", "bcf STATUS,0,0", "rlcf QB_SV0,1,0",
         "rlcf QB_SV5HHH,1,0", "rlcf QB_SV5HH,1,0", "rlcf QB_SV5H,1,0", "decfsz QB_SV5,1,0",
         "bra QB_FLOAT_ADDITION9", "bra QB_FLOAT_ADDITIONRES0"});
  // Rounding after a subtraction; the guard is cleared so that a carry cannot round twice.
  w.Label("QB_FLOAT_ADDITION10");
  w.Ins({"btfss QB_SV7,6,0", "bra QB_FLOAT_ADDITIONSET_SIGN", "btfss QB_SV0,7,0",
         "bra QB_FLOAT_ADDITIONSET_SIGN", "clrf QB_SV0,0", "bra QB_FLOAT_ADDITIONINCREMENT"});
  // Equal signs: add the magnitudes.
  w.Label("QB_FLOAT_ADDITION11");
  w.Ins({"movf QB_SV6HHH,0,0", "addwf QB_SV5HHH,1,0", "movf QB_SV6HH,0,0", "addwfc QB_SV5HH,1,0",
         "movf QB_SV6H,0,0", "addwfc QB_SV5H,1,0", "bnc QB_FLOAT_ADDITION13"});
  // A carry out of the top becomes the leading 1; the lowest bit goes into the guard.
  w.Label("QB_FLOAT_ADDITIONADJUST_RIGHT");
  w.Ins({"rrcf QB_SV5H,1,0", "rrcf QB_SV5HH,1,0", "rrcf QB_SV5HHH,1,0", "rrcf QB_SV0,1,0",
         "infsnz QB_SV5,1,0", "bra QB_FLOAT_ADDITIONOVERFLOW"});
  w.Label("QB_FLOAT_ADDITION13");
  w.Ins({"btfss QB_SV7,6,0", "bra QB_FLOAT_ADDITIONSET_SIGN", "btfss QB_SV0,7,0",
         "bra QB_FLOAT_ADDITIONSET_SIGN"});
  w.Label("QB_FLOAT_ADDITIONINCREMENT");
  w.Ins({"incfsz QB_SV5HHH,1,0", "bra QB_FLOAT_ADDITIONSET_SIGN", "incfsz QB_SV5HH,1,0",
         "bra QB_FLOAT_ADDITIONSET_SIGN", "incfsz QB_SV5H,1,0", "bra QB_FLOAT_ADDITIONSET_SIGN",
         "bsf STATUS,0,0", "bra QB_FLOAT_ADDITIONADJUST_RIGHT"});
  w.Label("QB_FLOAT_ADDITIONRES0");
  w.Ins({"clrf QB_SV5,0", "bra QB_FLOAT_ADDITIONMANTISSA"});
  w.Label("QB_FLOAT_ADDITIONOVERFLOW");
  w.Ins({"bsf QB_SV7,1,0", "setf QB_SV5,0"});
  w.Label("QB_FLOAT_ADDITIONMANTISSA");
  w.Ins({"clrf QB_SV5HHH,0", "clrf QB_SV5HH,0", "movlw 128", "movwf QB_SV5H,0"});
  // A positive result loses the leading 1 in bit 7; a negative one keeps it as the sign.
  w.Label("QB_FLOAT_ADDITIONSET_SIGN");
  w.Ins({"btfss QB_SV4,7,0", "bcf QB_SV5H,7,0"});
  w.Label("QB_FLOAT_ADDITIONreturn");
  w.Ins({"movf QB_SV5HHH,0,0", "return 0"});
}

void Register_float_addition() {
  Register_routine_text("QB_FLOAT_SUBTRACTION", Write_QB_FLOAT_SUBTRACTION);
  Register_routine_text("QB_FLOAT_ADDITION", Write_QB_FLOAT_ADDITION);
}

}  // namespace b8
