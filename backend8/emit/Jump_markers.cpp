// Jump and call markers, writing side (see Jump_markers.h).
#include "backend8/emit/Jump_markers.h"

#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Pass_driver.h"
#include "backend8/emit/Instruction_emitters.h"
#include "platform/Text.h"

namespace b8 {

namespace {
void Marker(std::string_view head, std::string_view target) {
  if (State.Pass_number != 4) return;
  std::string s(head);
  s += target;
  Emit_line(s);
  State.W_unknown = true;
}
}  // namespace

void Emit_pseudo_RCALL(std::string_view target) {
  Marker("NOP;[RCALL#] ", target);
}
void Emit_pseudo_CALL(std::string_view target) {
  Marker("NOP;[CALL#] ", target);
}
void Emit_pseudo_GOTO(std::string_view target) {
  Marker("NOP;[GOTO#] ", target);
}
void Emit_pseudo_BRA(std::string_view target) {
  Marker("NOP;[BRA#] ", target);
}
void Emit_pseudo_BZ(std::string_view target) {
  Marker("NOP;[BZ#] ", target);
}
void Emit_pseudo_BNZ(std::string_view target) {
  Marker("NOP;[BNZ#] ", target);
}
void Emit_pseudo_BOV(std::string_view target) {
  Marker("NOP;[BOV#] ", target);
}
void Emit_pseudo_BNOV(std::string_view target) {
  Marker("NOP;[BNOV#] ", target);
}
void Emit_pseudo_BN(std::string_view target) {
  Marker("NOP;[BN#] ", target);
}
void Emit_pseudo_BNN(std::string_view target) {
  Marker("NOP;[BNN#] ", target);
}
void Emit_pseudo_BC(std::string_view target) {
  Marker("NOP;[BC#] ", target);
}
void Emit_pseudo_BNC(std::string_view target) {
  Marker("NOP;[BNC#] ", target);
}

void Emit_required_GOTO(std::string_view label) {
  Marker("NOP;#REQ#_GOTO ", label);
}

void Emit_required_CALL(std::string_view label) {
  Marker("NOP;#REQ#_CALL ", label);
}

void Jump_long(std::string_view label) {
  Emit_pseudo_GOTO(label);
}

void Jump(std::string_view label) {
  Emit_required_GOTO(label);
}

void Jump_after_bank_reset(std::string_view label) {
  Reset_bank();
  Emit_required_GOTO(label);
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

void Call_after_bank_reset(std::string_view label) {
  Reset_bank();
  Emit_required_CALL(label);
}

void Jump_to_statement_label() {
  Skip_blanks();
  std::string label;
  while (State.Statement_position < State.Statement_length &&
         static_cast<size_t>(State.Statement_position) < State.Statement_text.size()) {
    char c = State.Statement_text[static_cast<size_t>(State.Statement_position)];
    if (Is_statement_terminator(c)) break;
    label += c;
    ++State.Statement_position;
  }
  label = plat::TrimRight(label);  // blanks before a comment belong to no label
  if (label.empty()) {
    Report_error(2, "");
    return;
  }
  Jump_long(label);
}

}  // namespace b8
