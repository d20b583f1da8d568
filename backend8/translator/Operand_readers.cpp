// The inline-instruction operand reader and the operand-list readers (see Operand_readers.h).
#include "backend8/translator/Operand_readers.h"

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"

namespace b8 {

namespace {

// A byte, word, dword, float or integer constant: an operand whose evaluated name is what an
// instruction names.
bool Names_a_register(uint8_t type) {
  return type == Type_byte || type == Type_word || type == Type_dword || type == Type_float ||
         type == Type_constant;
}

// The position of the next character that is not blank.
int32_t Start_of_next_word() {
  Skip_blanks();
  return State.Statement_position;
}

// The statement text from `start` to the position, as written.
std::string Written_span(int32_t start) {
  const std::string& w = State.Statement_text_as_written;
  int32_t end = std::min<int32_t>(State.Statement_position, static_cast<int32_t>(w.size()));
  if (start < 0 || start >= end) return std::string();
  return w.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// Steps to the character that ends the statement (or to the end of the line).
void Skip_to_statement_end() {
  while (State.Statement_position < State.Statement_length &&
         !Is_statement_terminator(State.Statement_text[static_cast<size_t>(State.Statement_position)])) {
    ++State.Statement_position;
  }
}

std::string Result(std::string text) {
  State.Token_text = text;
  return text;
}

std::string Literal_operand() {
  char c = Skip_blanks();
  if (c == '(' && State.Statement_position < State.Statement_length) return Result(Read_rest());
  std::string sign;
  if ((c == '-' || c == '+') && State.Statement_position < State.Statement_length) {
    sign.assign(1, c);
    ++State.Statement_position;
  }
  std::string prefix;
  std::string word = Peek_word();
  if (word == "HIGH" || word == "LOW") {
    prefix = word + " ";
    Read_word();
  }
  word = Peek_word();
  Evaluate_operand(0, word);
  std::string text;
  if (!word.empty() && State.Current_operand.Type_code == Type_label) {
    text = State.Current_operand.Name;
    Read_word_dot();
  } else {
    text = std::to_string(static_cast<int32_t>(Constant_operand_value()));
  }
  Skip_to_statement_end();
  return Result(sign + prefix + text);
}

std::string Register_operand() {
  char c = Skip_blanks();
  if (c == '(' && State.Statement_position < State.Statement_length) return Result(Read_rest());
  const std::string word = Read_word_dot();
  if (word.empty()) {
    Report_error_code(15);
    return Result(std::string());
  }
  Evaluate_operand(1, word);
  const Operand& op = State.Current_operand;
  std::string text;
  if (op.Type_code == Type_bit) {
    Report_error(1, "BIT variables not compatible with mnemonic");
    return Result(std::string());
  }
  text = Names_a_register(op.Type_code) ? op.Name : word;
  if (Skip_blanks() == ',' && State.Statement_position < State.Statement_length) ++State.Statement_position;
  return Result(text);
}

std::string Bit_operand() {
  const std::string word = Read_word_dot();
  if (word.empty()) {
    Report_error_code(15);
    return Result(std::string());
  }
  Evaluate_operand(1, word);
  const Operand op = State.Current_operand;
  if (op.Type_code == Type_bit) return Result(op.Name + "," + std::to_string(op.Bit_or_size));
  const std::string reg = Names_a_register(op.Type_code) ? op.Name : word;
  if (!Expect_comma()) return Result(std::string());
  const int32_t start = Start_of_next_word();
  const std::string bit_word = Read_word();
  if (bit_word.empty()) {
    Report_error_code(15);
    return Result(std::string());
  }
  std::string bit;
  const char first = bit_word[0];
  if ((first >= '0' && first <= '9') || first == '$' || first == '%') {
    bit = std::to_string(Read_constant(bit_word) & 255);
  } else if (bit_word == "C" || bit_word == "Z" || bit_word == "DC" || bit_word == "OV") {
    bit = bit_word;
  } else if (Find_variable(0, bit_word)) {
    if (State.Current_operand.Type_code != Type_constant) {
      Report_error(1, "Cannot assign variable as BIT");
      return Result(std::string());
    }
    bit = std::to_string(State.Current_operand.Value);
  } else {
    bit = Written_span(start);  // an assembler symbol of the include file
  }
  return Result(reg + "," + bit);
}

// One operand of a list: empty reports error 15; the evaluated name.
bool List_operand(std::string& name, int mode = 1) {
  const std::string word = Read_word_dot();
  if (word.empty()) {
    Report_error_code(15);
    return false;
  }
  Evaluate_operand(mode, word);
  name = State.Current_operand.Name;
  return true;
}

}  // namespace

std::string Asm_operand(int mode) {
  switch (mode) {
    case Asm_literal:
      return Literal_operand();
    case Asm_register:
      return Register_operand();
    default:
      return Bit_operand();
  }
}

bool Read_two_operands() {
  const uint32_t serial = State.Report_serial;
  std::string name;
  if (!List_operand(name)) return false;
  State.First_operand_text = name;
  if (!Expect_comma() || !List_operand(name)) return false;
  return State.Report_serial == serial;
}

bool Read_three_operands() {
  const uint32_t serial = State.Report_serial;
  std::string name;
  if (!List_operand(name)) return false;
  State.First_operand_text = name;
  if (!Expect_comma() || !List_operand(name)) return false;
  State.Second_operand_text = name;
  if (!Expect_comma() || !List_operand(name)) return false;
  return State.Report_serial == serial;
}

bool Read_evaluated_operand(std::string& name, int mode) {
  const uint32_t serial = State.Report_serial;
  if (!List_operand(name, mode)) return false;
  return State.Report_serial == serial;
}

bool Read_written_operand(std::string& word, bool evaluate) {
  const uint32_t serial = State.Report_serial;
  const int32_t start = Start_of_next_word();
  const std::string read = Read_word_dot();
  if (read.empty()) {
    Report_error_code(15);
    return false;
  }
  // A quoted string stands for what the reader made of it (a character constant's code).
  word = Written_span(start);
  if (word.empty() || word[0] == '"') word = read;
  if (evaluate) Evaluate_operand(1, read);
  return State.Report_serial == serial;
}

}  // namespace b8
