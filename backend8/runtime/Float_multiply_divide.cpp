// Floating-point multiplication and division (see Float_multiply_divide.h).
#include "backend8/runtime/Float_multiply_divide.h"

#include "backend8/runtime/Routine_lines.h"

namespace b8 {

namespace {

// a's H byte kept in QB_SV3HH, the sign of the result in bit 7 of QB_SV4H.
void Sign_lines(Routine_lines& w) {
  w.Ins({"movf QB_SV5H,0,0", "movwf QB_SV3HH,0", "xorwf QB_SV6H,0,0", "movwf QB_SV4H,0"});
}

// R (QB_SV3HH:QB_SV3H:QB_SV3) minus the divisor, from the low byte up.
void Remainder_minus_divisor(Routine_lines& w) {
  w.Ins({"movf QB_SV6HHH,0,0", "subwf QB_SV3,1,0", "movf QB_SV6HH,0,0", "subwfb QB_SV3H,1,0",
         "movf QB_SV6H,0,0", "subwfb QB_SV3HH,1,0"});
}

}  // namespace

void Write_QB_FLOAT_MULTIPLY(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_FLOAT_MULTIPLY");
  Sign_lines(w);
  // Either exponent 0: zero with the sign of the result.
  w.Ins({"movf QB_SV5,0,0", "btfss STATUS,2,0", "movf QB_SV6,0,0", "bz QB_FLOAT_MULTIPLYRES0"});
  // Exponent: ea + eb - 126; a sum of 256 + 126 or more overflows, one below 126 underflows.
  w.Ins({"addwf QB_SV5,1,0", "movlw 126", "bnc QB_FLOAT_MULTIPLY1", "subwf QB_SV5,1,0",
         "bnc QB_FLOAT_MULTIPLY2", "bra QB_FLOAT_MULTIPLYOVERFLOW"});
  w.Label("QB_FLOAT_MULTIPLY1");
  w.Ins({"subwf QB_SV5,1,0", "bnc QB_FLOAT_MULTIPLYUNDERFLOW"});
  // Multiplier: a's mantissa with its leading 1; the product's high half starts at 0.
  w.Label("QB_FLOAT_MULTIPLY2");
  w.Ins({"movff QB_SV5HHH,QB_SV3", "movff QB_SV5HH,QB_SV3H", "bsf QB_SV3HH,7,0", "bsf QB_SV6H,7,0",
         "clrf QB_SV5HHH,0", "clrf QB_SV5HH,0", "clrf QB_SV5H,0", "movlw 24", "movwf QB_SV4,0"});
  w.Label("QB_FLOAT_MULTIPLY3");
  w.Ins({"rrcf QB_SV3HH,1,0", "rrcf QB_SV3H,1,0", "rrcf QB_SV3,1,0", "bnc QB_FLOAT_MULTIPLY4",
         "movf QB_SV6HHH,0,0", "addwf QB_SV5HHH,1,0", "movf QB_SV6HH,0,0", "addwfc QB_SV5HH,1,0",
         "movf QB_SV6H,0,0", "addwfc QB_SV5H,1,0"});
  w.Label("QB_FLOAT_MULTIPLY4");
  w.Ins({"rrcf QB_SV5H,1,0", "rrcf QB_SV5HH,1,0", "rrcf QB_SV5HHH,1,0", "decfsz QB_SV4,1,0",
         "bra QB_FLOAT_MULTIPLY3"});
  // A product below 2 moves up one bit; the next product bit becomes the rounding bit.
  w.Ins({"btfsc QB_SV5H,7,0", "bra QB_FLOAT_MULTIPLY5", "rlcf QB_SV5HHH,1,0", "rlcf QB_SV5HH,1,0",
         "rlcf QB_SV5H,1,0", "movf QB_SV5,1,0", "bz QB_FLOAT_MULTIPLYUNDERFLOW", "decf QB_SV5,1,0",
         "rlcf QB_SV3HH,0,0"});
  w.Label("QB_FLOAT_MULTIPLY5");
  w.Ins({"btfss QB_SV7,6,0", "bra QB_FLOAT_MULTIPLYSET_SIGN", "bnc QB_FLOAT_MULTIPLYSET_SIGN",
         "incfsz QB_SV5HHH,1,0", "bra QB_FLOAT_MULTIPLYSET_SIGN", "incfsz QB_SV5HH,1,0",
         "bra QB_FLOAT_MULTIPLYSET_SIGN", "incfsz QB_SV5H,1,0", "bra QB_FLOAT_MULTIPLYSET_SIGN",
         "bsf STATUS,0,0", "rrcf QB_SV5H,1,0", "rrcf QB_SV5HH,1,0", "rrcf QB_SV5HHH,1,0", "incfsz QB_SV5,1,0",
         "bra QB_FLOAT_MULTIPLYSET_SIGN", "bra QB_FLOAT_MULTIPLYOVERFLOW"});
  w.Label("QB_FLOAT_MULTIPLYUNDERFLOW");
  w.Ins("bsf QB_SV7,2,0");
  w.Label("QB_FLOAT_MULTIPLYRES0");
  w.Ins({"clrf QB_SV5,0", "bra QB_FLOAT_MULTIPLYMANTISSA"});
  w.Label("QB_FLOAT_MULTIPLYOVERFLOW");
  w.Ins({"bsf QB_SV7,1,0", "setf QB_SV5,0"});
  w.Label("QB_FLOAT_MULTIPLYMANTISSA");
  w.Ins({"clrf QB_SV5HHH,0", "clrf QB_SV5HH,0", "movlw 128", "movwf QB_SV5H,0"});
  w.Label("QB_FLOAT_MULTIPLYSET_SIGN");
  w.Ins({"btfss QB_SV4H,7,0", "bcf QB_SV5H,7,0", "movf QB_SV5HHH,0,0", "return 0"});
}

void Write_QB_FLOAT_DIVIDE(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_FLOAT_DIVIDE");
  Sign_lines(w);
  // A zero divisor is tested first; a zero dividend gives zero with the sign of the result.
  w.Ins({"movf QB_SV6,0,0", "bz QB_FLOAT_DIVIDEDiv0", "movf QB_SV5,1,0", "bz QB_FLOAT_DIVIDERES0"});
  // Exponent: ea - eb + 127, below 0 underflows, 256 or more overflows.
  w.Ins({"subwf QB_SV5,1,0", "movlw 127", "bc QB_FLOAT_DIVIDE1", "addwf QB_SV5,1,0", "bc QB_FLOAT_DIVIDE2",
         "bra QB_FLOAT_DIVIDEUNDERFLOW"});
  w.Label("QB_FLOAT_DIVIDE1");
  w.Ins({"addwf QB_SV5,1,0", "bc QB_FLOAT_DIVIDEOVERFLOW1"});
  // R = a's mantissa, D = b's mantissa, each with its leading 1; the quotient starts at 0.
  w.Label("QB_FLOAT_DIVIDE2");
  w.Ins({"movff QB_SV5HHH,QB_SV3", "movff QB_SV5HH,QB_SV3H", "bsf QB_SV3HH,7,0", "bsf QB_SV6H,7,0",
         "movlw 24", "movwf QB_SV4,0", "clrf QB_SV5HHH,0", "clrf QB_SV5HH,0", "clrf QB_SV5H,0",
         "bra QB_FLOAT_DIVIDE_START"});
  // High bytes equal: the low 16 bits decide.
  w.Label("QB_FLOAT_DIVIDETEST_ZERO_L");
  w.Ins({"movf QB_SV6HHH,0,0", "subwf QB_SV3,0,0", "movf QB_SV6HH,0,0", "subwfb QB_SV3H,0,0",
         "bnc QB_FLOAT_DIVIDESHIFT_IN_C", "movwf QB_SV3H,0", "clrf QB_SV3HH,0", "movf QB_SV6HHH,0,0",
         "subwf QB_SV3,1,0", "bra QB_FLOAT_DIVIDESET_AND_SHIFT_IN_C"});
  // A 1 shifted out of the top of R: R is above D.
  w.Label("QB_FLOAT_DIVIDELOOP");
  w.Ins("bc QB_FLOAT_DIVIDE6");
  w.Label("QB_FLOAT_DIVIDE_START");
  w.Ins({"movf QB_SV6H,0,0", "subwf QB_SV3HH,0,0", "bz QB_FLOAT_DIVIDETEST_ZERO_L",
         "bnc QB_FLOAT_DIVIDESHIFT_IN_C"});
  w.Label("QB_FLOAT_DIVIDE6");
  Remainder_minus_divisor(w);
  w.Label("QB_FLOAT_DIVIDESET_AND_SHIFT_IN_C");
  w.Ins("bsf STATUS,0,0");
  w.Label("QB_FLOAT_DIVIDESHIFT_IN_C");
  w.Ins({"rlcf QB_SV5HHH,1,0", "rlcf QB_SV5HH,1,0", "rlcf QB_SV5H,1,0", "rlcf QB_SV3,1,0", "rlcf QB_SV3H,1,0",
         "rlcf QB_SV3HH,1,0", "decfsz QB_SV4,1,0", "bra QB_FLOAT_DIVIDELOOP"});
  // Without its leading 1 the quotient takes one more step, with the exponent one lower; the
  // carry is parked in bit 7 of QB_SV4H while decf and incf change it.
  w.Ins({"btfsc QB_SV5H,7,0", "bra QB_FLOAT_DIVIDE9", "movf QB_SV5,1,0", "bz QB_FLOAT_DIVIDEUNDERFLOW",
         "rrcf QB_SV4H,1,0", "decf QB_SV5,1,0", "incf QB_SV4,1,0", "rlcf QB_SV4H,1,0",
         "bra QB_FLOAT_DIVIDELOOP"});
  // Rounding: up when twice the final remainder is at least the divisor.
  w.Label("QB_FLOAT_DIVIDE9");
  w.Ins({"btfss QB_SV7,6,0", "bra QB_FLOAT_DIVIDESET_SIGN", "bc QB_FLOAT_DIVIDE10"});
  Remainder_minus_divisor(w);
  w.Ins("bnc QB_FLOAT_DIVIDESET_SIGN");
  w.Label("QB_FLOAT_DIVIDE10");
  w.Ins({"incfsz QB_SV5HHH,1,0", "bra QB_FLOAT_DIVIDESET_SIGN", "incfsz QB_SV5HH,1,0",
         "bra QB_FLOAT_DIVIDESET_SIGN", "incfsz QB_SV5H,1,0", "bra QB_FLOAT_DIVIDESET_SIGN",
         "rrcf QB_SV5H,1,0", "rrcf QB_SV5HH,1,0", "rrcf QB_SV5HHH,1,0", "incfsz QB_SV5,1,0",
         "bra QB_FLOAT_DIVIDESET_SIGN", "bra QB_FLOAT_DIVIDEOVERFLOW1"});
  w.Label("QB_FLOAT_DIVIDEDiv0");
  w.Ins({"bsf QB_SV7,3,0", "bra QB_FLOAT_DIVIDESATURATE"});
  w.Label("QB_FLOAT_DIVIDEUNDERFLOW");
  w.Ins("bsf QB_SV7,2,0");
  w.Label("QB_FLOAT_DIVIDERES0");
  w.Ins({"clrf QB_SV5,0", "bra QB_FLOAT_DIVIDEMANTISSA"});
  w.Label("QB_FLOAT_DIVIDEOVERFLOW1");
  w.Ins("bsf QB_SV7,1,0");
  w.Label("QB_FLOAT_DIVIDESATURATE");
  w.Ins("setf QB_SV5,0");
  w.Label("QB_FLOAT_DIVIDEMANTISSA");
  w.Ins({"clrf QB_SV5HHH,0", "clrf QB_SV5HH,0", "movlw 128", "movwf QB_SV5H,0"});
  w.Label("QB_FLOAT_DIVIDESET_SIGN");
  w.Ins({"btfss QB_SV4H,7,0", "bcf QB_SV5H,7,0", "movf QB_SV5HHH,0,0", "return 0"});
}

void Register_float_multiply_divide() {
  Register_routine_text("QB_FLOAT_DIVIDE", Write_QB_FLOAT_DIVIDE);
  Register_routine_text("QB_FLOAT_MULTIPLY", Write_QB_FLOAT_MULTIPLY);
}

}  // namespace b8
