// The assignment of one operand and the hand-over of expressions (see Assignments.h).
#include "backend8/translator/Assignments.h"

#include <string>

#include "backend8/arithmetic/Integer_maths.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/translator/Statement_dispatcher.h"

namespace b8 {

namespace {

// The destination kinds of the move table.
enum class Kind { Byte, Word, Dword, Bit, Float, Other };

Kind Kind_of(uint8_t type) {
  switch (type) {
    case Type_byte:
      return Kind::Byte;
    case Type_word:
      return Kind::Word;
    case Type_dword:
      return Kind::Dword;
    case Type_bit:
      return Kind::Bit;
    case Type_float:
      return Kind::Float;
    default:
      return Kind::Other;
  }
}

// The label loaders: the label's code address as assembler expressions.
void Move_label(const std::string& label, const Operand& d) {
  switch (Kind_of(d.Type_code)) {
    case Kind::Byte:
      Move_expression_to_byte(label, d.Name);
      break;
    case Kind::Word:
      Move_expression_to_word(label, d.Name);
      break;
    case Kind::Dword:
      Move_expression_to_dword(label, d.Name);
      break;
    case Kind::Bit:
      Move_expression_to_bit(label, d.Name, d.Bit_or_size);
      break;
    case Kind::Float:
      Move_expression_to_word(label, "QB_SV0");
      Move_WF("QB_SV0", d.Name);
      break;
    case Kind::Other:
      break;
  }
}

// One row of the move table: the source s into the destination d.
void Move(const Operand& s, const Operand& d) {
  const std::string& sn = s.Name;
  const std::string& dn = d.Name;
  const int sb = s.Bit_or_size;
  const int db = d.Bit_or_size;
  const Kind to = Kind_of(d.Type_code);
  switch (s.Type_code) {
    case Type_byte:
      if (to == Kind::Byte) Move_BB(sn, dn);
      if (to == Kind::Word) Move_BW(sn, dn);
      if (to == Kind::Dword) Move_BD(sn, dn);
      if (to == Kind::Bit) Move_BT(sn, dn, db);
      if (to == Kind::Float) Move_BF(sn, dn);
      break;
    case Type_word:
      if (to == Kind::Byte) Move_WB(sn, dn);
      if (to == Kind::Word) Move_WW(sn, dn);
      if (to == Kind::Dword) Move_WD(sn, dn);
      if (to == Kind::Bit) Move_WT(sn, dn, db);
      if (to == Kind::Float) Move_WF(sn, dn);
      break;
    case Type_dword:
      if (to == Kind::Byte) Move_DB(sn, dn);
      if (to == Kind::Word) Move_DW(sn, dn);
      if (to == Kind::Dword) Move_DD(sn, dn);
      if (to == Kind::Bit) Move_DT(sn, dn, db);
      if (to == Kind::Float) Move_DF(sn, dn);
      break;
    case Type_bit:
      if (to == Kind::Byte) Move_TB(sn, sb, dn);
      if (to == Kind::Word) Move_TW(sn, sb, dn);
      if (to == Kind::Dword) Move_TD(sn, sb, dn);
      if (to == Kind::Bit) Move_TT(sn, sb, dn, db);
      if (to == Kind::Float) Move_TF(sn, sb, dn);
      break;
    case Type_constant:
      if (to == Kind::Byte) Move_CB(sn, dn);
      if (to == Kind::Word) Move_CW(sn, dn);
      if (to == Kind::Dword) Move_CD(sn, dn);
      if (to == Kind::Bit) Move_CT(sn, dn, db);
      if (to == Kind::Float) Move_CF(sn, dn);
      break;
    case Type_real:
      if (to == Kind::Byte) Move_RB(sn, dn);
      if (to == Kind::Word) Move_RW(sn, dn);
      if (to == Kind::Dword) Move_RD(sn, dn);
      if (to == Kind::Bit) Move_RT(sn, dn, db);
      if (to == Kind::Float) Move_CF(sn, dn);
      break;
    case Type_float:
      if (to == Kind::Byte) Move_FB(sn, dn);
      if (to == Kind::Word) Move_FW(sn, dn);
      if (to == Kind::Dword) Move_FD(sn, dn);
      if (to == Kind::Bit) Move_FT(sn, dn, db);
      if (to == Kind::Float) Move_FF(sn, dn);
      break;
    case Type_label:
      Move_label(sn, d);
      break;
    default:
      break;  // array elements, arrays and the rest produce nothing
  }
}

// A "-" or "~" before the source. The forms into a float that the moves do themselves are
// translated, and so is a real-number constant into an integer (its value cut toward zero, then
// negated or complemented); the others go to the unary members of the arithmetic.
void Move_with_prefix(char prefix, const Operand& s, const Operand& d) {
  const bool into_float = d.Type_code == Type_float;
  if (s.Type_code == Type_float && prefix == '~') {
    Report_error(21, "FLOAT");
  } else if (s.Type_code == Type_real && prefix == '~' && into_float) {
    Report_error(74, "");
  } else if (into_float && (s.Type_code == Type_constant || s.Type_code == Type_real)) {
    if (prefix == '-') {
      Move_CF("-" + s.Name, d.Name);
    } else {
      uint32_t v = ~static_cast<uint32_t>(static_cast<int32_t>(Read_constant(s.Name)));
      Move_CF(std::to_string(static_cast<int32_t>(v)), d.Name);
    }
  } else if (s.Type_code == Type_real && Kind_of(d.Type_code) != Kind::Other) {
    const uint32_t v = static_cast<uint32_t>(static_cast<uint64_t>(Truncate_real(Read_real_text(s.Name))));
    Operand c = s;
    c.Type_code = Type_constant;
    c.Name = std::to_string(static_cast<int32_t>(prefix == '-' ? 0u - v : ~v));
    Move(c, d);
  } else if (s.Type_code == Type_label) {
    // A code address has no negative or complement that a variable could hold.
    Report_error(21, "LABEL");
  } else if (!Move_unary(prefix, s.Type_code, s.Name, static_cast<uint8_t>(s.Bit_or_size), d.Type_code,
                         d.Name, static_cast<uint8_t>(d.Bit_or_size))) {
    Report_no_translation(prefix == '-' ? "Negate" : "Complement");
  }
}

// "    Lfsr n," + the variable's name when the destination is FSR0L, FSR1L or FSR2L; false for any
// other destination.
bool Load_pointer_register(const std::string& destination, const std::string& variable) {
  const uint32_t at = Find_variable_address(destination);
  static const char* const kPointers[] = {"FSR0L", "FSR1L", "FSR2L"};
  for (int n = 0; n < 3; ++n) {
    if (Find_variable_row(kPointers[n]) >= 0 && at == Find_variable_address(kPointers[n])) {
      Emit_LFSR(std::to_string(n), variable);
      return true;
    }
  }
  return false;
}

// VARPTR: the RAM address of a variable into the destination.
void Varptr_load(const Operand& d) {
  const bool bracket = Open_bracket();
  const std::string word = Read_word_dot();
  if (word.empty()) {
    Report_error_code(15);
    return;
  }
  const uint32_t serial = State.Report_serial;
  Evaluate_operand(1, word);
  if (State.Report_serial != serial) return;
  const std::string name = State.Current_operand.Name;
  const std::string address = std::to_string(Find_variable_address(word));
  switch (d.Type_code) {
    case Type_byte:
    case Type_word:
      // A pointer register takes the whole address by name, in one instruction: its high byte
      // belongs to the pointer whatever the destination's width.
      if (Load_pointer_register(d.Name, name)) break;
      if (d.Type_code == Type_byte) {
        Move_CB(address, d.Name);
      } else {
        Move_CW(address, d.Name);
      }
      break;
    case Type_array:
      Move_CB(address, d.Name);
      break;
    case Type_dword:
      Move_CD(address, d.Name);
      break;
    case Type_bit:
      Move_CT(address, d.Name, d.Bit_or_size);
      break;
    case Type_float:
      Move_CF(address, d.Name);
      break;
    case Type_string:
      Report_error_code(47);
      return;
    default:
      break;
  }
  if (bracket) {
    const char c = Skip_blanks();
    if (State.Statement_position >= State.Statement_length || (c != ')' && c != ']')) {
      Report_error(1, "Parenthasis missing");
      return;
    }
    ++State.Statement_position;
  }
}

// A keyword as the source: VARPTR loads an address, any other keyword produces nothing.
void Keyword_source(const Operand& d) {
  const uint8_t saved_type = State.Current_operand.Type_code;
  if (Peek_word() == "VARPTR") {
    Read_word_dot();
    Varptr_load(d);
  }
  State.Current_operand.Type_code = saved_type;
  Skip_blanks();
}

}  // namespace

void Assign_statement() {
  const uint32_t serial = State.Report_serial;
  Evaluate_operand(1, State.Statement_word);
  if (State.Report_serial != serial) return;
  const Operand destination = State.Current_operand;
  if (Skip_blanks() != '=' || State.Statement_position >= State.Statement_length) {
    Report_error(1, "'=' missing");
    return;
  }
  ++State.Statement_position;
  char prefix = 0;
  char c = Skip_blanks();
  if ((c == '-' || c == '~') && State.Statement_position < State.Statement_length) {
    prefix = c;
    ++State.Statement_position;
  }
  const std::string next = Peek_word();
  if (Statement_word_code(next) != -1) {
    Keyword_source(destination);
    return;
  }
  if (Count_expression_terms() > 1) {
    if (prefix != 0) --State.Statement_position;
    Parse_expression(destination.Type_code, destination.Name, static_cast<uint8_t>(destination.Bit_or_size));
    Skip_blanks();
    return;
  }
  const std::string word = Read_word_dot();
  if (word.empty()) {
    Report_error_code(15);
    return;
  }
  Evaluate_operand(1, word);
  if (State.Report_serial != serial) return;
  const Operand source = State.Current_operand;
  if (prefix == 0) {
    Move(source, destination);
  } else {
    Move_with_prefix(prefix, source, destination);
  }
  Skip_blanks();
}

void Register_assignment_statement() {
  Register_assignment([](int) { Assign_statement(); });
}

}  // namespace b8
