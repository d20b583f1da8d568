// Multiplication and shift routines (see Multiply_shift_routines.h).
#include "backend8/runtime/Multiply_shift_routines.h"

#include "backend8/driver/Backend_state.h"
#include "backend8/runtime/Routine_lines.h"

namespace b8 {

void Write_QB_SIGN_MULT16x16(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_SIGN_MULT16x16");
  w.Ins({"movlw 0", "btfsc QB_SV0H,7,0", "movlw 255", "movwf QB_SV0HH,0", "movwf QB_SV0HHH,0"});
  w.Label("QB_SIGN_MULT_NUM_16x16");
  w.Ins({"movlw 0", "btfsc QB_SV2H,7,0", "movlw 255", "movwf QB_SV2HH,0", "movwf QB_SV2HHH,0"});
}

void Write_QB_MULT32x32(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_MULT32x32");
  w.Ins({"movlw 32", "movwf QB_SV5,0", "clrf QB_SV3,0", "clrf QB_SV3H,0", "clrf QB_SV3HH,0",
         "clrf QB_SV3HHH,0"});
  w.Label("QB_MULT32x32LP");
  // A multiplier bit of 1 adds the multiplicand into the high half; the carry is its 33rd bit.
  w.Ins({"bcf STATUS,0,0", "btfss QB_SV0,0,0", "bra QB_MULT32x32SK", "movf QB_SV2,0,0", "addwf QB_SV3,1,0",
         "movf QB_SV2H,0,0", "btfsc STATUS,0,0", "incfsz QB_SV2H,0,0", "addwf QB_SV3H,1,0",
         "movf QB_SV2HH,0,0", "btfsc STATUS,0,0", "incfsz QB_SV2HH,0,0", "addwf QB_SV3HH,1,0",
         "movf QB_SV2HHH,0,0", "btfsc STATUS,0,0", "incfsz QB_SV2HHH,0,0", "addwf QB_SV3HHH,1,0"});
  w.Label("QB_MULT32x32SK");
  // The 64-bit pair QB_SV3:QB_SV0 moves right by one.
  w.Ins({"rrcf QB_SV3HHH,1,0", "rrcf QB_SV3HH,1,0", "rrcf QB_SV3H,1,0", "rrcf QB_SV3,1,0",
         "rrcf QB_SV0HHH,1,0", "rrcf QB_SV0HH,1,0", "rrcf QB_SV0H,1,0", "rrcf QB_SV0,1,0",
         "decfsz QB_SV5,1,0", "bra QB_MULT32x32LP", "return 0"});
}

void Write_QB_MULT16x16(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_MULT16x16");
  w.Ins({"movf QB_SV1,0,0",   "mulwf QB_SV5,0",  "movff PRODH,QB_SV2H", "movff PRODL,QB_SV2",  // low x low
         "movf QB_SV1H,0,0",  "mulwf QB_SV5H,0", "movff PRODH,QB_SV0H", "movff PRODL,QB_SV0",  // high x high
         "movf QB_SV1,0,0",   "mulwf QB_SV5H,0", "movf PRODL,0",        "addwf QB_SV2H,1,0",  "movf PRODH,0",
         "addwfc QB_SV0,1,0", "clrf WREG",       "addwfc QB_SV0H,1,0",  // first cross product
         "movf QB_SV1H,0,0",  "mulwf QB_SV5",    "movf PRODL,0",        "addwf QB_SV2H,1,0",  "movf PRODH,0",
         "addwfc QB_SV0,1,0", "clrf WREG,0",     "addwfc QB_SV0H,1,0",  // second cross product
         "movf QB_SV2,0,0",   "return 0"});
}

void Write_QB_SHFT_RGHT32(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_SHFT_RGHT32");
  if (State.Watchdog_on) w.Ins("clrwdt");  // once per call, before the loop
  // W is tested before every pass: the loop runs exactly W times.
  w.Ins({"incf WREG,1,0", "decf WREG,1,0", "btfsc STATUS,2,0", "return 0", "bcf STATUS,0,0",
         "rrcf QB_SV2HHH,1,0", "rrcf QB_SV2HH,1,0", "rrcf QB_SV2H,1,0", "rrcf QB_SV2,1,0", "bra $ - 16"});
}

void Write_QB_SHFT_LEFT(Library_text& out) {
  Routine_lines w(out);
  // The loop body stands ahead of the entry, which counts W down.
  w.Ins({"bcf STATUS,0,0", "rlcf PRODL,1,0", "rlcf PRODH,1,0"});
  w.Label("QB_SHFT_LEFT");
  w.Ins({"addlw 255", "bc $ - 8", "movf PRODL,0,0", "return 0"});
}

void Write_QB_SHFT_RGHT(Library_text& out) {
  Routine_lines w(out);
  w.Ins({"bcf STATUS,0,0", "rrcf PRODH,1,0", "rrcf PRODL,1,0"});
  w.Label("QB_SHFT_RGHT");
  w.Ins({"addlw 255", "bc $ - 8", "movf PRODL,0,0", "return 0"});
}

void Register_multiply_shift_routines() {
  Register_routine_text("QB_SIGN_MULT16x16", Write_QB_SIGN_MULT16x16);
  Register_routine_text("QB_MULT32x32", Write_QB_MULT32x32);
  Register_routine_text("QB_MULT16x16", Write_QB_MULT16x16);
  Register_routine_text("QB_SHFT_RGHT32", Write_QB_SHFT_RGHT32);
  Register_routine_text("QB_SHFT_LEFT", Write_QB_SHFT_LEFT);
  Register_routine_text("QB_SHFT_RGHT", Write_QB_SHFT_RGHT);
}

}  // namespace b8
