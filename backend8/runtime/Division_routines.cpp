// Integer division routines (see Division_routines.h).
#include "backend8/runtime/Division_routines.h"

#include <string>

#include "backend8/runtime/Routine_lines.h"

namespace b8 {

namespace {

const char* const kByteSuffix[] = {"", "H", "HH", "HHH"};

std::string Byte(const std::string& x, int i) {
  return x + kByteSuffix[i];
}

void Clear4(Routine_lines& w, const std::string& x) {
  for (int i = 0; i < 4; ++i) w.Ins("clrf " + Byte(x, i) + ",0");
}

void Rotate_left4(Routine_lines& w, const std::string& x) {
  for (int i = 0; i < 4; ++i) w.Ins("rlcf " + Byte(x, i) + ",1,0");
}

// Two's complement of a four-byte value.
void Negate4(Routine_lines& w, const std::string& x) {
  for (int i = 0; i < 4; ++i) w.Ins("comf " + Byte(x, i) + ",1,0");
  w.Ins("incf " + x + ",1,0");
  for (int i = 1; i < 4; ++i) {
    w.Ins("btfsc STATUS,2,0");
    w.Ins("incf " + Byte(x, i) + ",1,0");
  }
}

// D = D - S over four bytes; the carry ends as the no-borrow flag.
void Subtract4(Routine_lines& w, const std::string& s, const std::string& d) {
  w.Ins("movf " + s + ",0,0");
  w.Ins("subwf " + d + ",1,0");
  for (int i = 1; i < 4; ++i) {
    w.Ins("movf " + Byte(s, i) + ",0,0");
    w.Ins("btfss STATUS,0,0");
    w.Ins("incfsz " + Byte(s, i) + ",0,0");
    w.Ins("subwf " + Byte(d, i) + ",1,0");
  }
}

// Zero test of the divisor QB_SV2: "bz" to the label when all four bytes are 0.
void Divisor_test4(Routine_lines& w, const std::string& zero_label) {
  w.Ins({"movf QB_SV2HHH,0,0", "iorwf QB_SV2HH,0,0", "iorwf QB_SV2H,0,0", "iorwf QB_SV2,0,0"});
  w.Ins("bz " + zero_label);
}

// Remainder QB_SV3 against divisor QB_SV2, top byte first; `unequal` is the operand of the three
// "bnz" lines, which all reach the "bnc" that follows the low-byte compare.
void Compare4(Routine_lines& w, const std::string& unequal1, const std::string& unequal2,
              const std::string& unequal3) {
  w.Ins({"movf QB_SV2HHH,0,0", "subwf QB_SV3HHH,0,0"});
  w.Ins("bnz " + unequal1);
  w.Ins({"movf QB_SV2HH,0,0", "subwf QB_SV3HH,0,0"});
  w.Ins("bnz " + unequal2);
  w.Ins({"movf QB_SV2H,0,0", "subwf QB_SV3H,0,0"});
  w.Ins("bnz " + unequal3);
  w.Ins({"movf QB_SV2,0,0", "subwf QB_SV3,0,0"});
}

// Two-byte negation of x:xH.
void Negate2(Routine_lines& w, const std::string& x) {
  w.Ins("comf " + x + ",1,0");
  w.Ins("comf " + x + "H,1,0");
  w.Ins("incf " + x + ",1,0");
  w.Ins("btfsc STATUS,2,0");
  w.Ins("incf " + x + "H,1,0");
}

}  // namespace

void Write_QB_DIV_U_32X32(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_DIV_U_32X32");
  Clear4(w, "QB_SV5");
  Clear4(w, "QB_SV3");
  Divisor_test4(w, "DIV_U_32X32_EXIT");
  w.Ins({"movlw 32", "movwf PRODL"});
  w.Label("DIV_U_32X32_LOOP");
  w.Ins("bcf STATUS,0,0");
  Rotate_left4(w, "QB_SV0");
  Rotate_left4(w, "QB_SV3");
  // Each "bnz" reaches the "bnc" below it: the first unequal byte pair decides.
  Compare4(w, "$ + 18", "$ + 12", "$ + 6");
  w.Ins("bnc DIV_U_32X32_SKIP");
  Subtract4(w, "QB_SV2", "QB_SV3");
  w.Ins("bsf STATUS,0,0");
  w.Label("DIV_U_32X32_SKIP");
  Rotate_left4(w, "QB_SV5");
  w.Ins({"decfsz PRODL,1,0", "bra DIV_U_32X32_LOOP"});
  w.Label("DIV_U_32X32_EXIT");
  w.Ins("return 0");
}

void Write_QB_DIV_S_8X8(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_DIV_S_8X8");
  w.Ins({"Movwf PRODL,0",      "Xorwf PRODH,0,0",     "Andlw 128",
         "Movwf QB_SV0H,0",                        // sign of the quotient in bit 7
         "Btfsc PRODL,7,0",    "Bsf QB_SV0H,6,0",  // sign of the dividend, the remainder's, in bit 6
         "Btfss PRODL,7,0",    "Bra $ + 6",           "Comf PRODL,1,0", "Incf PRODL,1,0", "Btfss PRODH,7,0",
         "Bra $ + 6",          "Comf PRODH,1,0",      "Incf PRODH,1,0", "Movf PRODH,0,0", "Clrf QB_SV1H,0",
         "Subwf PRODL,0,0",
         "Bc $ + 8",  // steps over the four-byte Movff
         "Movff PRODL,QB_SV1", "Bra QB_DIVS8X8_SKIP", "Clrf QB_SV1,0",  "Movlw 8",        "Movwf QB_SV0,0"});
  w.Label("QB_DIVS8X8_LOOP");
  w.Ins({"Rlcf PRODL,1,0", "Rlcf QB_SV1,1,0", "Movf PRODH,0,0", "Subwf QB_SV1,0,0", "Btfsc STATUS,0,0",
         "Movwf QB_SV1,0", "Rlcf QB_SV1H,1,0", "Decfsz QB_SV0,1,0", "Bra QB_DIVS8X8_LOOP"});
  w.Label("QB_DIVS8X8_SKIP");
  w.Ins({"Btfss QB_SV0H,7,0", "Bra QB_DIVS8X8_EXIT", "Comf QB_SV1H,1,0", "Incf QB_SV1H,1,0"});
  w.Label("QB_DIVS8X8_EXIT");
  w.Ins({"Btfsc QB_SV0H,6,0", "Negf QB_SV1,0", "Movf QB_SV1H,0,0", "Return"});
}

void Write_QB_DIV_S_16X16(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_DIV_S_16X16");
  w.Ins({"movf QB_SV4H,0,0", "xorwf QB_SV2H,0,0", "andlw 128", "movwf PRODH"});
  // Bit 6 of PRODH: the dividend's sign, which the remainder takes.
  w.Ins({"btfsc QB_SV4H,7,0", "bsf PRODH,6,0"});
  w.Ins({"btfss QB_SV4H,7,0", "bra $ + 12"});
  Negate2(w, "QB_SV4");
  w.Ins({"btfss QB_SV2H,7,0", "bra $ + 12"});
  Negate2(w, "QB_SV2");
  w.Ins({"clrf QB_SV1,0", "clrf QB_SV0,0", "clrf QB_SV0H,0", "clrf QB_SV1H,0"});
  w.Ins({"movf QB_SV2H,0,0", "bnz $ + 6", "movf QB_SV2,0,0", "bz QB_DIV_S_16X16_SKIP2"});
  w.Ins({"movlw 16", "movwf PRODL,0"});
  w.Label("QB_DIV_S_16X16_LOOP");
  w.Ins({"bcf STATUS,0,0", "rlcf QB_SV4,1,0", "rlcf QB_SV4H,1,0", "rlcf QB_SV1,1,0", "rlcf QB_SV1H,1,0"});
  w.Ins({"movf QB_SV2H,0,0", "subwf QB_SV1H,0,0", "bnz $ + 6", "movf QB_SV2,0,0", "subwf QB_SV1,0,0",
         "bnc QB_DIV_S_16X16_SKIP1"});
  w.Ins({"movf QB_SV2,0,0", "subwf QB_SV1,1,0", "btfss STATUS,0,0", "decf QB_SV1H,1,0", "movf QB_SV2H,0,0",
         "subwf QB_SV1H,1,0", "bsf STATUS,0,0"});
  w.Label("QB_DIV_S_16X16_SKIP1");
  w.Ins({"rlcf QB_SV0,1,0", "rlcf QB_SV0H,1,0", "decfsz PRODL,1,0", "bra QB_DIV_S_16X16_LOOP"});
  w.Label("QB_DIV_S_16X16_SKIP2");
  w.Ins({"btfss PRODH,7,0", "bra QB_DIV_S_16X16_EXIT"});
  Negate2(w, "QB_SV0");
  w.Label("QB_DIV_S_16X16_EXIT");
  w.Ins({"btfss PRODH,6,0", "bra QB_DIV_S_16X16_DONE"});
  Negate2(w, "QB_SV1");
  w.Label("QB_DIV_S_16X16_DONE");
  w.Ins({"movf QB_SV0,0,0", "return 0"});
}

void Write_QB_SDVD32x32(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_SDVD32x32");
  w.Ins({"movf QB_SV0HHH,0,0", "xorwf QB_SV2HHH,0,0", "andlw 128", "movwf PRODH,0"});
  // Bit 6 of PRODH: the dividend's sign, which the remainder takes.
  w.Ins({"btfsc QB_SV0HHH,7,0", "bsf PRODH,6,0"});
  w.Ins({"btfss QB_SV0HHH,7,0", "bra DIV_S_32X32_SKIP1"});
  Negate4(w, "QB_SV0");
  w.Label("DIV_S_32X32_SKIP1");
  w.Ins({"btfss QB_SV2HHH,7,0", "bra DIV_S_32X32_SKIP2"});
  Negate4(w, "QB_SV2");
  w.Label("DIV_S_32X32_SKIP2");
  Clear4(w, "QB_SV5");
  Clear4(w, "QB_SV3");
  Divisor_test4(w, "DIV_S_32X32_SKIP5");
  w.Ins({"movlw 32", "movwf PRODL,0"});
  w.Label("DIV_S_32X32_LOOP");
  w.Ins("bcf STATUS,0,0");
  Rotate_left4(w, "QB_SV0");
  Rotate_left4(w, "QB_SV3");
  Compare4(w, "DIV_S_32X32_SKIP3", "DIV_S_32X32_SKIP3", "DIV_S_32X32_SKIP3");
  w.Label("DIV_S_32X32_SKIP3");
  w.Ins("bnc DIV_S_32X32_SKIP4");
  Subtract4(w, "QB_SV2", "QB_SV3");
  w.Ins("bsf STATUS,0,0");
  w.Label("DIV_S_32X32_SKIP4");
  Rotate_left4(w, "QB_SV5");
  w.Ins({"decfsz PRODL,1,0", "bra DIV_S_32X32_LOOP"});
  w.Label("DIV_S_32X32_SKIP5");
  w.Ins({"btfss PRODH,7,0", "bra DIV_S_32X32_EXIT"});
  Negate4(w, "QB_SV5");
  w.Label("DIV_S_32X32_EXIT");
  w.Ins({"btfss PRODH,6,0", "bra DIV_S_32X32_DONE"});
  Negate4(w, "QB_SV3");
  w.Label("DIV_S_32X32_DONE");
  w.Ins("return 0");
}

void Write_QB_DVD16x16(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_DVD16x16");
  w.Ins({"clrf QB_SV2H,0", "clrf QB_SV2,0"});
  w.Label("QB_DVD16x162");
  w.Ins({"movlw 16", "movwf QB_SV5,0"});
  w.Label("QB_DVD16x16LP");
  w.Ins({"rlcf QB_SV0H,0,0",  // only the carry is used: the dividend's top bit
         "rlcf QB_SV2,1,0", "rlcf QB_SV2H,1,0", "movf QB_SV1,0,0", "subwf QB_SV2,1,0", "movf QB_SV1H,0,0",
         "btfss STATUS,0,0", "incfsz QB_SV1H,0,0", "subwf QB_SV2H,1,0", "bc QB_DVD16x16LP2",
         // No room: the divisor is added back and the quotient bit is 0.
         "movf QB_SV1,0,0", "addwf QB_SV2,1,0", "movf QB_SV1H,0,0", "btfsc STATUS,0,0", "incfsz QB_SV1H,0,0",
         "addwf QB_SV2H,1,0", "bcf STATUS,0,0"});
  w.Label("QB_DVD16x16LP2");
  w.Ins({"rlcf QB_SV0,1,0", "rlcf QB_SV0H,1,0", "decfsz QB_SV5,1,0", "bra QB_DVD16x16LP", "movf QB_SV0,0,0",
         "return 0"});
}

void Register_division_routines() {
  Register_routine_text("QB_DIV_U_32X32", Write_QB_DIV_U_32X32);
  Register_routine_text("QB_DIV_S_8X8", Write_QB_DIV_S_8X8);
  Register_routine_text("QB_DIV_S_16X16", Write_QB_DIV_S_16X16);
  Register_routine_text("QB_SDVD32x32", Write_QB_SDVD32x32);
  Register_routine_text("QB_DVD16x16", Write_QB_DVD16x16);
}

}  // namespace b8
