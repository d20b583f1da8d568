// String assignment and concatenation (see String_statements.h), and the operand reading of every
// string word. Each member appends at the FSR0 destination: a RAM string from FSR1 with the inline
// copy loop, a program-memory string from TBLPTR through QB_LOAD_MEMSTR, single characters with
// the byte moves; most then close the string with Clrf INDF0. FSR0 ends on the terminator (or, for
// the words without one, on the byte after the last one written), so a following statement can
// append to the same string.
#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/translator/Compare_support.h"
#include "backend8/translator/Operand_readers.h"
#include "backend8/translator/Statement_dispatcher.h"
#include "backend8/translator/String_statements.h"

namespace b8 {

namespace {

using Ops = String_operands;
using W = String_word_form;

// W through the destination pointer while the destination has room (QB_STR_PUT).
void Store_W() {
  Request_routine(Routine::QB_STR_PUT);
  Call_routine("QB_STR_PUT");
}

// FSR1 to FSR0 up to the source's terminator, which is not copied; characters past the room
// are read and dropped.
void Ram_copy_loop() {
  const std::string loop = cmp::New_label();
  const std::string done = cmp::New_label();
  cmp::Local_label(loop);
  Emit_MOVF("POSTINC1", 0);
  Emit_pseudo_BZ(done);
  Store_W();
  Emit_pseudo_BRA(loop);
  cmp::Local_label(done);
}

void Request_program_memory_copy() {
  Request_routine(Routine::QB_LOAD_MEMSTR);
}

void Call_program_memory_copy() {
  Call_routine("QB_LOAD_MEMSTR");
}

// TBLPTR to FSR0 through the routine (which clears TBLPTRU first), without the terminator.
void Program_memory_copy() {
  Request_program_memory_copy();
  Call_program_memory_copy();
}

void Terminate() {
  Emit_CLRF("INDF0");
}

// A character constant (its low eight bits) through the destination pointer.
void Constant_to_pointer(std::string_view c) {
  Move_CA(std::to_string(Read_constant(c) & 255));
  Store_W();
}

void Variable_to_pointer(std::string_view v) {
  Move_BA(v);
  Store_W();
}

bool Is_number(std::string_view text) {
  if (text.empty()) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// The room of the next destination, zero byte included, as the count of characters it may take:
// a constant room is written as its count; a word variable holding the room is copied and
// counted down by one (a room of 0 takes nothing either).
void Set_room(std::string_view room) {
  const std::string counter(String_room_counter);
  if (Is_number(room)) {
    const uint32_t bytes = Read_constant(room);
    Move_CW(std::to_string(bytes > 0 ? bytes - 1 : 0), counter);
    return;
  }
  Move_WW(room, counter);
  const std::string high = Byte_name(counter, 1);
  const std::string kept = cmp::New_label();
  Emit_MOVF(counter, 0);
  Emit_IORWF(high, 0);
  Emit_pseudo_BZ(kept);
  Emit_DECF(counter, 1);
  Emit_BTFSS("STATUS", 0);
  Emit_DECF(high, 1);
  cmp::Local_label(kept);
}

// A word holding an address into a register pair (its low register named).
void Word_to_pair(std::string_view w, std::string_view low_register) {
  Move_WW(w, low_register);
}

// --- Operand reading ---

bool Read_operands(W form, Ops& o) {
  switch (form) {
    case W::None:
      return true;
    case W::Evaluated:
      return Read_evaluated_operand(o.first);
    case W::Written:
      return Read_written_operand(o.first, true);
    case W::Label:
      return Read_written_operand(o.first, false);
    case W::Two_written:
      return Read_written_operand(o.first, true) && Expect_comma() && Read_written_operand(o.second, true);
  }
  return false;
}

}  // namespace

void Register_string_word(String_word_form form, std::initializer_list<std::string_view> words,
                          String_member member) {
  const Statement_handler handler = [form, member](int) {
    Ops o;
    if (Read_operands(form, o)) member(o);
  };
  for (std::string_view word : words) Register_statement(Statement_group::Moves, handler, {word});
}

void Register_string_statements() {
  Register_string_word(W::Written, {"ROOM#STR"}, [](const Ops& o) { Set_room(o.first); });

  // Assignment: the destination string starts afresh at FSR0.
  Register_string_word(W::None, {"ASSIGN#SS"}, [](const Ops&) {
    Ram_copy_loop();
    Terminate();
  });
  Register_string_word(W::None, {"ASSIGN#CS"}, [](const Ops&) {
    Program_memory_copy();
    Terminate();
  });
  Register_string_word(W::Written, {"ASSIGNCHAR#CS"}, [](const Ops& o) {
    Constant_to_pointer(o.first);
    Terminate();
  });
  Register_string_word(W::Written, {"ASSIGNCHAR#RS"}, [](const Ops& o) {
    Variable_to_pointer(o.first);
    Terminate();
  });

  // Two strings.
  Register_string_word(W::Written, {"CONCAT#SS"}, [](const Ops& o) {
    Ram_copy_loop();
    Word_to_pair(o.first, "FSR1L");
    Ram_copy_loop();
    Terminate();
  });
  Register_string_word(W::None, {"CONCAT#CS"}, [](const Ops&) {
    Program_memory_copy();
    Ram_copy_loop();
    Terminate();
  });
  Register_string_word(W::None, {"CONCAT#SC"}, [](const Ops&) {
    Request_program_memory_copy();
    Ram_copy_loop();
    Call_program_memory_copy();
    Terminate();
  });
  Register_string_word(W::Evaluated, {"CONCAT#CSCS_EA"}, [](const Ops& o) {
    Program_memory_copy();
    Load_TBLPTR_from_label(o.first, false);
    Program_memory_copy();
    Terminate();
  });
  Register_string_word(W::Evaluated, {"CONCAT#CSCS_ADDR"}, [](const Ops& o) {
    Program_memory_copy();
    Emit_MOVFF(o.first, "TBLPTRL");
    Emit_MOVFF(High_byte_name(o.first), "TBLPTRH");
    Program_memory_copy();
    Terminate();
  });
  // The same pieces without the terminator: the string goes on in the next statement.
  Register_string_word(W::Label, {"CONCAT#SCSC_EA"}, [](const Ops& o) {
    Program_memory_copy();
    Load_TBLPTR_from_label(o.first, false);
    Program_memory_copy();
  });
  Register_string_word(W::Written, {"CONCAT#SCSC_ADDR"}, [](const Ops& o) {
    Program_memory_copy();
    Word_to_pair(o.first, "TBLPTRL");
    Program_memory_copy();
  });

  // A string and a character.
  Register_string_word(W::Evaluated, {"CONCATCHAR#CSR"}, [](const Ops& o) {
    Program_memory_copy();
    Variable_to_pointer(o.first);
    Terminate();
  });
  Register_string_word(W::Evaluated, {"CONCATCHAR#RCS"}, [](const Ops& o) {
    Request_program_memory_copy();
    Variable_to_pointer(o.first);
    Call_program_memory_copy();
    Terminate();
  });
  Register_string_word(W::Written, {"CONCATCHAR#SC"}, [](const Ops& o) {
    Ram_copy_loop();
    Constant_to_pointer(o.first);
    Terminate();
  });
  Register_string_word(W::Written, {"CONCATCHAR#CS"}, [](const Ops& o) {
    Constant_to_pointer(o.first);
    Ram_copy_loop();
    Terminate();
  });
  Register_string_word(W::Written, {"CONCATCHAR#RS"}, [](const Ops& o) {
    Variable_to_pointer(o.first);
    Ram_copy_loop();
    Terminate();
  });
  Register_string_word(W::Written, {"CONCATCHAR#SR"}, [](const Ops& o) {
    Ram_copy_loop();
    Variable_to_pointer(o.first);
    Terminate();
  });
  Register_string_word(W::Written, {"CONCATCHAR#CCS"}, [](const Ops& o) {
    Request_program_memory_copy();
    Constant_to_pointer(o.first);
    Call_program_memory_copy();
  });
  Register_string_word(W::Written, {"CONCATCHAR#CSC"}, [](const Ops& o) {
    Program_memory_copy();
    Constant_to_pointer(o.first);
  });

  // Two characters.
  Register_string_word(W::Two_written, {"CONCATCHAR#CR"}, [](const Ops& o) {
    Constant_to_pointer(o.first);
    Variable_to_pointer(o.second);
    Terminate();
  });
  Register_string_word(W::Two_written, {"CONCATCHAR#RC"}, [](const Ops& o) {
    Variable_to_pointer(o.first);
    Constant_to_pointer(o.second);
    Terminate();
  });
  Register_string_word(W::Two_written, {"CONCATCHAR#RR"}, [](const Ops& o) {
    Variable_to_pointer(o.first);
    Variable_to_pointer(o.second);
    Terminate();
  });

  Register_string_compare_statements();
}

}  // namespace b8
