// Index and bit-mask routines (see Index_routines.h).
#include "backend8/runtime/Index_routines.h"

#include "backend8/runtime/Routine_lines.h"

namespace b8 {

void Write_QB_INDTOBIT(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_INDTOBIT");
  w.Ins({"movwf QB_SV0",  // the index; QB_BITTOMSK reads its bits 0-2
         "andlw 248",
         // The index is a byte: the bit that enters the offset from the carry is 0.
         "bcf STATUS,0,0", "rrcf WREG,1", "rrcf WREG,1", "rrcf WREG,1",  // index / 8
         "addwf FSR0L,1",
         // The offset carries into the high byte, so an array may cross a 256-byte page.
         "btfsc STATUS,0,0", "incf FSR0H,1,0"});
  w.Raw("    NOP;#REQ#_CALL QB_BITTOMSK");
  w.Ins({"movwf QB_SV0", "andwf INDF0,0", "return 0"});
  w.Label("QB_BITTOMSK");
  w.Ins({"movlw ((QB_CONVTABLE >> 8) & 255)", "movwf PCLATH,0", "clrf PCLATU,0",
         "rlcf QB_SV0,0,0",  // 2 x bit number, the carry in bit 0
         "andlw 14", "addwf PCL,1,0"});
  w.Label("QB_CONVTABLE");
  w.Ins({"retlw 1", "retlw 2", "retlw 4", "retlw 8", "retlw 16", "retlw 32", "retlw 64", "retlw 128"});
}

void Write_QB_CTOIND(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_CTOIND");
  // W = mask, or 0 for a clear carry; the masked bit where it differs is flipped.
  w.Ins({"movf QB_SV0,0,0", "btfss STATUS,0,0", "clrf WREG,0", "xorwf INDF0,0,0", "andwf QB_SV0,0,0",
         "xorwf INDF0,1,0", "return 0"});
}

void Write_QB_GETA_BIT(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_GETA_BIT");
  // n + 1 rotations through the carry leave bit n in the carry.
  w.Ins({"movff INDF0,PRODL", "incf WREG,1,0", "rrcf PRODL,1,0", "decfsz WREG,1,0", "bra $ - 4", "movlw 1",
         "btfss STATUS,0,0", "movlw 0", "return 0"});
}

void Register_index_routines() {
  Register_routine_text("QB_INDTOBIT", Write_QB_INDTOBIT);
  Register_routine_text("QB_CTOIND", Write_QB_CTOIND);
  Register_routine_text("QB_GETA_BIT", Write_QB_GETA_BIT);
}

}  // namespace b8
