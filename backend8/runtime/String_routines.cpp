// String load and compare routines (see String_routines.h).
#include "backend8/runtime/String_routines.h"

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/runtime/Routine_lines.h"
#include "backend8/translator/String_statements.h"

namespace b8 {

namespace {

// Table reads of program memory need EEPGD set on a device whose EECON1 also serves the EEPROM.
void Program_memory_select(Routine_lines& w) {
  if (Find_variable_row("EECON1") < 0 || State.EEPROM_size == 0) return;
  w.Ins({"clrf EECON1,0", "bsf EECON1,EEPGD,0"});
}

}  // namespace

void Write_QB_LOAD_MEMSTR(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_LOAD_MEMSTR");
  w.Ins("clrf TBLPTRU,0");
  w.Label("QB_LOAD_MEMSTRL");
  Program_memory_select(w);
  // Copy up to the terminating zero, which is not stored; each character goes through the store
  // (one program word, so the branches keep their distances).
  w.Ins({"tblrd*+", "movf TABLAT,0", "bz $ + 6", "rcall QB_STR_PUT", "bra $ - 8", "return 0"});
}

void Write_QB_STR_PUT(Library_text& out) {
  const std::string low(String_room_counter);
  const std::string high = low + "H";
  Routine_lines w(out);
  w.Label("QB_STR_PUT");
  // W through POSTINC0 while the counter of characters left is above 0; the count goes down by
  // one per store (a borrow out of the high byte means there was none left).
  w.Ins({"decf " + low + ",1,0", "btfss STATUS,0,0", "decf " + high + ",1,0", "btfss STATUS,0,0",
         "bra QB_STR_FULL", "movwf POSTINC0,0", "return 0"});
  w.Label("QB_STR_FULL");
  // The destination is full: the character is dropped and the counter stays at 0.
  w.Ins({"clrf " + low + ",0", "clrf " + high + ",0", "return 0"});
}

void Write_QB_PGMRAM_CMP(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_PGMRAM_CMP");
  w.Ins("clrf TBLPTRU,0");
  w.Label("QB_PGMRAM_CMPL");
  Program_memory_select(w);
  // W = program character - RAM character; leave at a difference or after two equal zeros.
  w.Ins({"movf POSTINC0,0", "tblrd*+", "subwf TABLAT,0", "bnz $ + 6", "tstfsz TABLAT,0", "bra $ - 10",
         "return 0"});
}

void Write_QB_PGMPGM_CMP(Library_text& out) {
  Routine_lines w(out);
  w.Label("QB_PGMPGM_CMP");
  // First string's pointer in PRODH:PRODL, the second's in FSR1H:FSR1L.
  w.Ins({"movff TBLPTRL,PRODL", "movff TBLPTRH,PRODH", "movwf FSR1L,0", "clrf FSR0L,0"});
  w.Label("QB_PGMPGM_CMPlp1");
  w.Ins({"movff PRODL,TBLPTRL", "movff PRODH,TBLPTRH", "tblrd*+", "movff TABLAT,FSR0L", "movff TBLPTRL,PRODL",
         "movff TBLPTRH,PRODH", "movff FSR1L,TBLPTRL", "movff FSR1H,TBLPTRH", "tblrd*+", "movf TABLAT,0,0",
         "subwf FSR0L,1,0", "bnz QB_PGMPGM_CMPext", "andlw 255", "bz QB_PGMPGM_CMPext", "movff TBLPTRL,FSR1L",
         "movff TBLPTRH,FSR1H", "bra QB_PGMPGM_CMPlp1"});
  w.Label("QB_PGMPGM_CMPext");
  w.Ins("return 0");
}

void Register_string_routines() {
  Register_routine_text("QB_LOAD_MEMSTR", Write_QB_LOAD_MEMSTR);
  Register_routine_text("QB_PGMRAM_CMP", Write_QB_PGMRAM_CMP);
  Register_routine_text("QB_PGMPGM_CMP", Write_QB_PGMPGM_CMP);
  Register_routine_text("QB_STR_PUT", Write_QB_STR_PUT);
}

}  // namespace b8
