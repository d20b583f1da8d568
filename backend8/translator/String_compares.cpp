// String comparisons (see String_statements.h): the placing of string constants, the RAM compare
// loop, the ten compare-and-jump members of the condition compiler and the members of the compare
// statement words. RAM with program memory goes through QB_PGMRAM_CMP (its entry QB_PGMRAM_CMPL
// when TBLPTRU is loaded as well), program memory with program memory through QB_PGMPGM_CMP.
#include <algorithm>
#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/translator/String_statements.h"

namespace b8 {

namespace {

constexpr int Bytes_per_line = 20;

void Add_literal_line(std::string line) {
  State.String_literal_list.push_back(std::move(line));
}

// The jump of a condition member on the outcome in Z.
void Jump_on_outcome(bool equal, std::string_view label) {
  Jump_on_bit(equal ? 1 : 0, "STATUS", 2, label);
}

// The RAM string at FSR0 against the program-memory string at TBLPTR.
void Call_program_memory_compare() {
  Request_routine(Routine::QB_PGMRAM_CMP);
  Call_routine(State.Upper_64K_access ? "QB_PGMRAM_CMPL" : "QB_PGMRAM_CMP");
}

void Ram_with_ram(std::string_view a, std::string_view b, bool equal, std::string_view label) {
  Emit_LFSR("0", a);
  Emit_LFSR("1", b);
  Compare_RAM_strings();
  Jump_on_outcome(equal, label);
}

void Ram_with_program_memory(std::string_view ram, std::string_view program_label, bool equal,
                             std::string_view label) {
  Load_TBLPTR_from_label(program_label, true);
  Emit_LFSR("0", ram);
  Call_program_memory_compare();
  Jump_on_outcome(equal, label);
}

// The characters of a condition's constant in program memory. One character goes as its code, the
// empty string as "0", both with the length 1 (the forms the scanner gives a quoted string).
void Place_condition_constant(std::string_view q) {
  if (q.size() == 1) {
    Place_string_literal(std::to_string(static_cast<unsigned char>(q[0])), 1);
  } else if (q.empty()) {
    Place_string_literal("0", 1);
  } else {
    Place_string_literal(q, static_cast<int>(q.size()));
  }
}

void Ram_with_constant(std::string_view ram, std::string_view q, bool equal, std::string_view label) {
  const std::string constant_label = Next_string_label();
  Place_condition_constant(q);
  Ram_with_program_memory(ram, constant_label, equal, label);
}

}  // namespace

std::string Next_string_label() {
  return "QB_STR#LBL" + std::to_string(State.String_label_counter);
}

bool Place_string_literal(std::string_view text, int length) {
  Add_literal_line(Next_string_label());
  ++State.String_label_counter;
  if (length <= 1) {
    Add_literal_line("    DB " + std::string(text) + ",0");
  } else {
    // Twenty values to a line; the terminator shares the last line, or stands alone when the
    // last line is full.
    const size_t n = text.size();
    for (size_t first = 0; first < n; first += Bytes_per_line) {
      std::string line = "    DB ";
      const size_t end = std::min(n, first + Bytes_per_line);
      for (size_t i = first; i < end; ++i) {
        if (i > first) line += ",";
        line += std::to_string(static_cast<unsigned char>(text[i]));
      }
      if (end == n && end - first < Bytes_per_line) line += ",0";
      Add_literal_line(std::move(line));
    }
    if (n % Bytes_per_line == 0) Add_literal_line("    DB 0");
  }
  State.String_literals_present = true;
  return true;
}

void Compare_RAM_strings() {
  Emit_MOVF("POSTINC1", 0);
  Emit_SUBWF("INDF0", 0);  // Z set when the two bytes are equal
  Emit_pseudo_BNZ("$ + 6");
  // At the terminator the branch back is skipped, with Z still set; FSR0 advances either way.
  Emit_TSTFSZ("POSTINC0");
  Emit_pseudo_BRA("$ - 8");
}

void Load_TBLPTR_from_label(std::string_view label, bool upper) {
  const std::string l(label);
  Emit_MOVLW("((" + l + " >> 8) & 255)");
  Emit_MOVWF("TBLPTRH");
  Emit_MOVLW("(" + l + " & 255)");
  Emit_MOVWF("TBLPTRL");
  if (upper && State.Upper_64K_access) {
    Emit_MOVLW("upper " + l);
    Emit_MOVWF("TBLPTRU");
  }
}

void Compare_EZZ(std::string_view a, std::string_view b, std::string_view label) {
  Ram_with_ram(a, b, true, label);
}
void Compare_NEZZ(std::string_view a, std::string_view b, std::string_view label) {
  Ram_with_ram(a, b, false, label);
}
void Compare_EZQ(std::string_view a, std::string_view q, std::string_view label) {
  Ram_with_constant(a, q, true, label);
}
void Compare_NEZQ(std::string_view a, std::string_view q, std::string_view label) {
  Ram_with_constant(a, q, false, label);
}
void Compare_EQZ(std::string_view q, std::string_view b, std::string_view label) {
  Ram_with_constant(b, q, true, label);
}
void Compare_NEQZ(std::string_view q, std::string_view b, std::string_view label) {
  Ram_with_constant(b, q, false, label);
}
void Compare_EZL(std::string_view a, std::string_view l, std::string_view label) {
  Ram_with_program_memory(a, l, true, label);
}
void Compare_NEZL(std::string_view a, std::string_view l, std::string_view label) {
  Ram_with_program_memory(a, l, false, label);
}
void Compare_ELZ(std::string_view l, std::string_view b, std::string_view label) {
  Ram_with_program_memory(b, l, true, label);
}
void Compare_NELZ(std::string_view l, std::string_view b, std::string_view label) {
  Ram_with_program_memory(b, l, false, label);
}

// --- The compare statement words ---

namespace {

void Compare_ss_statement() {
  Compare_RAM_strings();
}

void Compare_ssc_statement() {
  Request_routine(Routine::QB_PGMRAM_CMP);
  Call_routine("QB_PGMRAM_CMP");
}

void Compare_cscs_ea_statement(std::string_view label) {
  Request_routine(Routine::QB_PGMPGM_CMP);
  const std::string l(label);
  Emit_MOVLW("((" + l + " >> 8) & 255)");
  Emit_MOVWF("FSR1H");
  Emit_MOVLW("(" + l + " & 255)");
  Call_routine("QB_PGMPGM_CMP");
}

void Compare_cscs_addr_statement(std::string_view address) {
  Request_routine(Routine::QB_PGMPGM_CMP);
  Move_BB(High_byte_name(address), "FSR1H");
  Move_BA(address);
  Call_routine("QB_PGMPGM_CMP");
}

// The RAM string at FSR0 against one character (in W): Z is set exactly when its first byte is
// the character and its second the terminator, computed as (first - character) | second without
// a branch, whatever form the jump after it takes.
void Compare_one_character_in_W() {
  Emit_SUBWF("POSTINC0", 0);
  Emit_IORWF("INDF0", 0);
}

void Comparechar_sc_statement(std::string_view c) {
  Emit_MOVLW(c);
  Compare_one_character_in_W();
}

void Comparechar_sr_statement(std::string_view v) {
  Emit_MOVF(v, 0);
  Compare_one_character_in_W();
}

// The byte at TBLPTR against a character, TBLPTR left where it was.
void Comparechar_scc_statement(std::string_view c) {
  Emit_TBLRD("*");
  Emit_MOVLW(std::to_string(Read_constant(c) & 255));
  Emit_SUBWF("TABLAT", 0);
}

void Comparechar_scr_statement(std::string_view v) {
  Emit_TBLRD("*");
  Move_BA(v);
  Emit_SUBWF("TABLAT", 0);
}

void Equal_str_statement(std::string_view label, bool equal) {
  Jump_on_outcome(equal, label);
}

}  // namespace

void Register_string_compare_statements() {
  using W = String_word_form;
  Register_string_word(W::None, {"COMPARE#SS"}, [](const String_operands&) { Compare_ss_statement(); });
  Register_string_word(W::None, {"COMPARE#SSC"}, [](const String_operands&) { Compare_ssc_statement(); });
  Register_string_word(W::Label, {"COMPARE#CSCS_EA"},
                       [](const String_operands& o) { Compare_cscs_ea_statement(o.first); });
  Register_string_word(W::Written, {"COMPARE#CSCS_ADDR"},
                       [](const String_operands& o) { Compare_cscs_addr_statement(o.first); });
  Register_string_word(W::Written, {"COMPARECHAR#SC"},
                       [](const String_operands& o) { Comparechar_sc_statement(o.first); });
  Register_string_word(W::Written, {"COMPARECHAR#SR"},
                       [](const String_operands& o) { Comparechar_sr_statement(o.first); });
  Register_string_word(W::Written, {"COMPARECHAR#SCC"},
                       [](const String_operands& o) { Comparechar_scc_statement(o.first); });
  Register_string_word(W::Written, {"COMPARECHAR#SCR"},
                       [](const String_operands& o) { Comparechar_scr_statement(o.first); });
  Register_string_word(W::Label, {"EQUAL#STR"},
                       [](const String_operands& o) { Equal_str_statement(o.first, true); });
  Register_string_word(W::Label, {"NOTEQUAL#STR"},
                       [](const String_operands& o) { Equal_str_statement(o.first, false); });
}

}  // namespace b8
