// CDATA, EDATA and TOGGLE (see Data_tables.h).
#include "backend8/translator/Data_tables.h"

#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/translator/Statement_dispatcher.h"

namespace b8 {

namespace {

constexpr size_t kCdataItemLimit = 32767;

enum class Data_kind { Code, Eeprom };

// A number as byte items, low byte first: one for 0 to 255, two up to 65,535, else four.
void Append_byte_items(uint32_t v, std::vector<std::string>& items) {
  const int count = v <= 255 ? 1 : v <= 65535 ? 2 : 4;
  for (int i = 0; i < count; ++i) items.push_back(std::to_string((v >> (8 * i)) & 255));
}

// The items of one operand; false when the operand is refused (reported).
bool Append_operand_items(Data_kind kind, const std::string& word, std::vector<std::string>& items) {
  Evaluate_operand(1, word);
  const Operand op = State.Current_operand;
  switch (op.Type_code) {
    case Type_label:
      items.push_back(op.Name + "&255");
      items.push_back(op.Name + ">>8");
      return true;
    case Type_real:
      Float_literal_to_bytes(op.Name);
      for (const std::string& b : State.Float_byte_texts) items.push_back(b);
      return true;
    case Type_constant:
      Append_byte_items(static_cast<uint32_t>(op.Value), items);
      return true;
    default:
      break;
  }
  if (kind == Data_kind::Code) {
    // A variable or register in a code table stands for its RAM address.
    Append_byte_items(Find_variable_address(word), items);
    return true;
  }
  // The EEPROM is written when the device is programmed: a variable has no value to put there.
  Report_error(21, word);
  return false;
}

// Reads the operand list of a data statement into items; false after a reported error.
bool Read_data_items(Data_kind kind, std::vector<std::string>& items, size_t limit, const char* limit_text) {
  const uint32_t serial = State.Report_serial;
  State.Separator_count = 0;
  for (;;) {
    const std::string word = Read_word_dot();
    if (word.empty()) {
      Report_error_code(15);
      return false;
    }
    if (!Append_operand_items(kind, word, items)) return false;
    if (State.Report_serial != serial) return false;
    if (items.size() > limit) {
      Report_error(1, limit_text);
      return false;
    }
    const char c = Skip_blanks();
    if (State.Statement_position >= State.Statement_length || Is_statement_terminator(c)) return true;
    if (!Next_operand_separator()) return false;
  }
}

}  // namespace

void Cdata_statement() {
  if (State.Pass_number < 3) return;
  std::vector<std::string> items;
  if (!Read_data_items(Data_kind::Code, items, kCdataItemLimit, "CDATA holds at most 32767 items")) return;
  for (size_t i = 0; i < items.size(); i += 6) {
    std::string line = "    DB ";
    for (size_t j = i; j < items.size() && j < i + 6; ++j) {
      if (j > i) line += ",";
      line += items[j];
    }
    Emit_line(line);
  }
}

void Edata_statement() {
  Request_routine(Routine::Eeprom_flag);
  const size_t room = static_cast<size_t>(Eeprom_table_size);
  Read_data_items(Data_kind::Eeprom, State.Eeprom_data, room, "EDATA holds at most 1024 items");
  if (State.Eeprom_data.size() > room) State.Eeprom_data.resize(room);
  State.Eeprom_count = static_cast<uint32_t>(State.Eeprom_data.size());
}

void Toggle_bit(std::string_view reg, int bit) {
  std::string name(reg);
  if ((bit & 8) != 0) {
    name += "H";
    bit -= 8;
  }
  Emit_BTG_after_bank_select(name, bit);
}

void Toggle_pin(std::string_view reg, int bit) {
  Toggle_bit(reg, bit);
  const std::string tris = Port_to_TRIS(reg);
  Select_bank(tris);
  Emit_BCF(tris, bit);
}

void Toggle_statement() {
  const std::string word = Read_word_dot();
  if (word.empty()) {
    Report_error_code(15);
    return;
  }
  Evaluate_operand(1, word);
  const Operand op = State.Current_operand;
  switch (op.Type_code) {
    case Type_bit:
      Toggle_pin(op.Name, op.Bit_or_size);
      break;
    case Type_array:
      Report_error(21, op.Name);
      break;
    case Type_dword:
    case Type_real:
    case Type_float:
      Report_error(21, word);
      break;
    case Type_string:
      Report_error_code(47);
      break;
    default:
      break;  // a byte, a word or a constant: there is no pin to toggle
  }
}

void Register_data_table_statements() {
  using enum Statement_group;
  Register_statement(Short_statements, [](int) { Cdata_statement(); }, {{"CDATA", 8}});
  Register_statement(Short_statements, [](int) { Edata_statement(); }, {{"EDATA", 22}});
  Register_statement(Short_statements, [](int) { Toggle_statement(); }, {"TOGGLE"});
}

}  // namespace b8
