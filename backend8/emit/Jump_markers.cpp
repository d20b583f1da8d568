// Call markers (see Jump_markers.h).
#include "backend8/emit/Jump_markers.h"

#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Pass_driver.h"

namespace b8 {

namespace {
void Marker(std::string_view head, std::string_view label) {
  if (State.Pass_number != 4) return;
  std::string s(head);
  s += label;
  Emit_line(s);
  State.W_unknown = true;
}
}  // namespace

void Emit_pseudo_CALL(std::string_view label) {
  Marker("NOP;[CALL#] ", label);
}

void Emit_required_CALL(std::string_view label) {
  Marker("NOP;#REQ#_CALL ", label);
}

void Call_routine(std::string_view name) {
  if (State.Pass_number != 4) return;
  State.W_unknown = true;
  if (State.Call_form >= 2) {
    Emit_required_CALL(name);
  } else {
    Emit_pseudo_CALL(name);
  }
}

}  // namespace b8
