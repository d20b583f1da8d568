// Millisecond delay routine (see Millisecond_delay.h).
#include "backend8/runtime/Millisecond_delay.h"

#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/runtime/Routine_lines.h"

namespace b8 {

uint32_t Millisecond_pass_microseconds(uint32_t clock_hz) {
  uint32_t m = clock_hz / 1000000;
  if (m == 0) m = 1;  // below 1 MHz: no division by zero
  return 1000 - ((m / 2) + 36) / m;
}

void Write_QBDLYMS(Library_text& out) {
  const uint32_t u = Millisecond_pass_microseconds(State.Clock_frequency);
  Routine_lines w(out);
  w.Label("QBDLYMS");
  w.Ins("clrf QB_SV1H,0");
  w.Label("QBDLYMS16");
  w.Ins("movwf QB_SV1,0");
  w.Label("QBDLYMS_P");
  // Count down by one (adding 255); return when the count was 0 before the decrement.
  w.Ins({"movlw 255", "addwf QB_SV1,1,0", "btfss STATUS,0,0", "addwf QB_SV1H,1,0", "nop", "btfss STATUS,0,0",
         "return 0"});
  w.Ins("movlw " + std::to_string(u / 256));
  w.Ins("movwf QB_SV0H,0");
  w.Ins("movlw " + std::to_string(u % 256));
  w.Ins({"rcall QBDLYUS16", "bra $ - 22"});
}

void Register_millisecond_delay() {
  Register_routine_text("QBDLYMS", Write_QBDLYMS);
}

}  // namespace b8
