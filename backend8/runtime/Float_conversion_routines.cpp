// Integer and floating-point conversion routines (see Float_conversion_routines.h).
#include "backend8/runtime/Float_conversion_routines.h"

#include "backend8/runtime/Routine_lines.h"

namespace b8 {

void Write_QB_FLOAT_SIGN_32(Library_text& out) {
  Routine_lines w(out);
  // E = exponent - 127; below 0 the magnitude is below 1 and the result 0.
  w.Label("QB_FLOAT_SIGN_32");
  w.Ins({"movff QB_SV5H,QB_SV4H", "movlw 127", "subwf QB_SV5,0,0", "movwf QB_SV4,0",
         "bnc QB_FLOAT_SIGN_32RES0", "bsf QB_SV5H,7,0", "clrf QB_SV5,0",
         // The byte below the integer takes the bits shifted out; it is never read (truncation).
         "clrf QB_SV3,0", "sublw 23", "movwf QB_SV4,0", "bc QB_FLOAT_SIGN_32_1",
         // E above 23: the mantissa moves up one byte, 31 - E bits right remain; above 31 overflows.
         "movlw 8", "addwf QB_SV4,1,0", "bnc QB_FLOAT_SIGN_32OVF", "movff QB_SV5H,QB_SV5",
         "movff QB_SV5HH,QB_SV5H", "movff QB_SV5HHH,QB_SV5HH", "clrf QB_SV5HHH,0", "bra QB_FLOAT_SIGN_32_3"});
  w.Label("QB_FLOAT_SIGN_32_1");
  w.Ins({"movlw 8", "subwf QB_SV4,1,0", "bnc QB_FLOAT_SIGN_32_2", "movff QB_SV5HHH,QB_SV3",
         "movff QB_SV5HH,QB_SV5HHH", "movff QB_SV5H,QB_SV5HH", "clrf QB_SV5H,0", "bra QB_FLOAT_SIGN_32_1"});
  w.Label("QB_FLOAT_SIGN_32_2");
  w.Ins("addwf QB_SV4,1,0");
  w.Label("QB_FLOAT_SIGN_32_3");
  w.Ins({"movf QB_SV4,1,0", "bz QB_FLOAT_SIGN_32_5"});
  w.Label("QB_FLOAT_SIGN_32_4");
  w.Ins({"bcf STATUS,0,0", "rrcf QB_SV5,1,0", "rrcf QB_SV5H,1,0", "rrcf QB_SV5HH,1,0", "rrcf QB_SV5HHH,1,0",
         "rrcf QB_SV3,1,0", "decfsz QB_SV4,1,0", "bra QB_FLOAT_SIGN_32_4"});
  // 2^31 or more does not fit; a negative float gives the negated magnitude.
  w.Label("QB_FLOAT_SIGN_32_5");
  w.Ins({"btfsc QB_SV5,7,0", "bra QB_FLOAT_SIGN_32OVF", "btfss QB_SV4H,7,0", "bra QB_FLOAT_SIGN_32_EXIT",
         "bsf STATUS,0,0", "movlw 0", "subfwb QB_SV5HHH,1,0", "subfwb QB_SV5HH,1,0", "subfwb QB_SV5H,1,0",
         "subfwb QB_SV5,1,0", "bra QB_FLOAT_SIGN_32_EXIT"});
  w.Label("QB_FLOAT_SIGN_32RES0");
  w.Ins({"movlw 0", "bra QB_FLOAT_SIGN_32_ASW"});
  w.Label("QB_FLOAT_SIGN_32OVF");
  w.Ins({"bsf QB_SV7,1,0", "movlw 255"});
  // 0 for a magnitude below 1, 2147483647 for an overflow of either sign.
  w.Label("QB_FLOAT_SIGN_32_ASW");
  w.Ins({"movwf QB_SV5,0", "movwf QB_SV5H,0", "movwf QB_SV5HH,0", "movwf QB_SV5HHH,0", "bcf QB_SV5,7,0"});
  w.Label("QB_FLOAT_SIGN_32_EXIT");
  w.Ins({"movf QB_SV5HHH,0,0", "return 0"});
}

void Write_QB_S8_FLOAT(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_S8_FLOAT");
  w.Ins({"movwf QB_SV5,0", "movlw 0", "btfsc QB_SV5,7,0", "movlw 255", "movwf QB_SV5H,0", "movwf QB_SV5HH,0",
         "movwf QB_SV5HHH,0", "bra QB_INT32_FLOAT"});
}

void Write_QB_S16_FLOAT(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_S16_FLOAT");
  w.Ins({"movlw 0", "btfsc QB_SV5H,7,0", "movlw 255", "movwf QB_SV5HH,0", "movwf QB_SV5HHH,0",
         "bra QB_INT32_FLOAT"});
}

void Write_QB_U8_FLOAT(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_U8_FLOAT");
  w.Ins({"movwf QB_SV5,0", "clrf QB_SV5H,0"});  // QB_U16_FLOAT follows
}

void Write_QB_U16_FLOAT(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_U16_FLOAT");
  w.Ins({"clrf QB_SV5HH,0", "clrf QB_SV5HHH,0"});  // QB_INT32_FLOAT follows
}

void Write_QB_INT32_FLOAT(Library_text& out) {
  Routine_lines w(out);
  // Most significant byte first from here on.
  w.Label("QB_INT32_FLOAT");
  w.Ins({"movff QB_SV5,QB_SV0", "movff QB_SV5HHH,QB_SV5", "movff QB_SV0,QB_SV5HHH", "movff QB_SV5HH,QB_SV0",
         "movff QB_SV5H,QB_SV5HH", "movff QB_SV0,QB_SV5H"});
  // Exponent of a 24-bit mantissa in QB_SV5H..QB_SV5HHH; a negative integer is negated.
  w.Label("QB_INT32_FLOAT_INTERNAL");
  w.Ins({"movlw 150", "movwf QB_SV4,0", "clrf QB_SV4H,0", "btfss QB_SV5,7,0", "bra QB_INT32FLOAT1",
         "bsf STATUS,0,0", "movlw 0", "subfwb QB_SV5HHH,1,0", "subfwb QB_SV5HH,1,0", "subfwb QB_SV5H,1,0",
         "subfwb QB_SV5,1,0", "bsf QB_SV4H,7,0"});
  // 2^24 or more: the lowest byte is dropped, rounded into the upper three when rounding is on.
  w.Label("QB_INT32FLOAT1");
  w.Ins({"movf QB_SV5,1,0", "bz QB_INT32FLOAT3", "btfss QB_SV7,6,0", "bra QB_INT32FLOAT2",
         "btfss QB_SV5HHH,7,0", "bra QB_INT32FLOAT2", "incfsz QB_SV5HH,1,0", "bra QB_INT32FLOAT2",
         "incfsz QB_SV5H,1,0", "bra QB_INT32FLOAT2", "incfsz QB_SV5,1,0", "bra QB_INT32FLOAT2",
         "bsf STATUS,0,0", "rrcf QB_SV5,1,0", "rrcf QB_SV5H,1,0", "rrcf QB_SV5HH,1,0", "incf QB_SV4,1,0"});
  w.Label("QB_INT32FLOAT2");
  w.Ins({"movlw 8", "addwf QB_SV4,1,0", "movff QB_SV5HH,QB_SV5HHH", "movff QB_SV5H,QB_SV5HH",
         "movff QB_SV5,QB_SV5H", "bra QB_INT32FLOAT6"});
  // Top byte 0: skip zero bytes in steps of eight.
  w.Label("QB_INT32FLOAT3");
  w.Ins({"tstfsz QB_SV5H,0", "bra QB_INT32FLOAT6", "movlw 8", "subwf QB_SV4,1,0", "movf QB_SV5HH,0,0",
         "bnz QB_INT32FLOAT4", "movlw 8", "subwf QB_SV4,1,0", "movf QB_SV5HHH,0,0", "bz QB_INT32FLOAT7",
         "clrf QB_SV5HHH,0"});
  w.Label("QB_INT32FLOAT4");
  w.Ins({"movwf QB_SV5H,0", "movff QB_SV5HHH,QB_SV5HH", "clrf QB_SV5HHH,0", "bra QB_INT32FLOAT6"});
  w.Label("QB_INT32FLOAT5");
  w.Ins({"bcf STATUS,0,0", "rlcf QB_SV5HHH,1,0", "rlcf QB_SV5HH,1,0", "rlcf QB_SV5H,1,0", "decf QB_SV4,1,0"});
  // Shift until the leading 1 is in bit 7, then exponent and sign.
  w.Label("QB_INT32FLOAT6");
  w.Ins({"btfss QB_SV5H,7,0", "bra QB_INT32FLOAT5", "movff QB_SV4,QB_SV5", "btfss QB_SV4H,7,0",
         "bcf QB_SV5H,7,0"});
  w.Label("QB_INT32FLOAT7");
  w.Ins({"movf QB_SV5HHH,0,0", "return 0"});
}

void Register_float_conversion_routines() {
  Register_routine_text("QB_FLOAT_SIGN_32", Write_QB_FLOAT_SIGN_32);
  Register_routine_text("QB_S8_FLOAT", Write_QB_S8_FLOAT);
  Register_routine_text("QB_S16_FLOAT", Write_QB_S16_FLOAT);
  Register_routine_text("QB_U8_FLOAT", Write_QB_U8_FLOAT);
  Register_routine_text("QB_U16_FLOAT", Write_QB_U16_FLOAT);
  Register_routine_text("QB_INT32_FLOAT", Write_QB_INT32_FLOAT);
}

}  // namespace b8
