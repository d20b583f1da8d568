// Declarations, configuration, variable blocks, ORG, the interrupt context and the markers (see
// Declarations.h).
#include "backend8/translator/Declarations.h"

#include <algorithm>
#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/translator/Statement_dispatcher.h"
#include "platform/Text.h"

namespace b8 {

// --- Lines of a block ---

bool Read_next_block_line() {
  while (State.Line_index + 1 < State.Line_count) {
    ++State.Line_index;
    if (Read_line() && State.Statement_length > 0) {
      State.Statement_position = 0;
      State.Statement_error_reported = false;
      return true;
    }
  }
  State.Statement_position = State.Statement_length;
  return false;
}

void End_statement_line() {
  State.Statement_position = State.Statement_length;
  State.Statement_word.clear();
}

// --- DEVICE and the interrupt handlers ---

void Device_statement() {
  if (Skip_blanks() == '=' && State.Statement_position < State.Statement_length) ++State.Statement_position;
  std::string name = Read_word();
  // The name becomes part of a file name and of the processor directive: only letters and digits.
  if (!Is_valid_device_name(name)) {
    Report_error(1, "Invalid device name " + name);
    return;
  }
  State.Device_name = name;
}

namespace {

void Interrupt_statement(bool high) {
  std::string label = Read_word();
  if (label == "GOTO") label = Read_word();
  if (high) {
    State.High_interrupt_label = label;
    State.High_interrupt_used = true;
  } else {
    State.Low_interrupt_label = label;
    State.Low_interrupt_used = true;
  }
}

}  // namespace

void High_interrupt_statement() {
  Interrupt_statement(true);
}

void Low_interrupt_statement() {
  Interrupt_statement(false);
}

// --- DECLARE ---

bool Switch_value(std::string_view word) {
  if (word == "ON" || word == "TRUE" || word == "1") return true;
  if (word == "OFF" || word == "FALSE" || word == "0") return false;
  if (word.empty()) {
    Report_error_code(15);
  } else {
    Report_error(1, "Invalid switch");
  }
  return false;
}

void Declare_statement(int option_given) {
  const std::string option = option_given != 0 ? std::string(Read_word()) : State.Statement_word;
  if (Skip_blanks() == '=' && State.Statement_position < State.Statement_length) ++State.Statement_position;
  if (option == "ACCESS_UPPER_64K") {
    State.Upper_64K_access = Switch_value(Read_word());
    // Only a device with more than 64 KB of program memory has an upper part to reach.
    if (State.ROM_size <= 0x10000) State.Upper_64K_access = false;
  } else if (option == "WATCHDOG") {
    State.Watchdog_on = Switch_value(Read_word());
  } else if (option == "_WREG_TRACKING") {
    Read_word();
    State.W_tracking = false;
  } else if (option == "_OPT2") {
    Read_word();
  } else if (option == "_SHOW_VARS") {
    State.Named_operands = Switch_value(Read_word()) ? 1 : 0;
  } else if (option == "BOOTLOADER") {
    State.Bootloader_mode = Switch_value(Read_word()) ? 1 : 0;
  } else if (option == "XTAL_ACTUAL") {
    // The first clock of a pass stands; a later one is not even read.
    if (!State.Clock_set) {
      State.Clock_frequency = Constant_operand_value();
      --State.Statement_position;
      State.Clock_set = true;
    }
  }
}

// --- CONFIG ---

void Config_block() {
  if (State.Pass_number != 4) return;
  // A second block of the same pass adds its settings to those of the first.
  if (!State.Config_present) State.Config_list.clear();
  State.Config_present = true;
  while (Read_next_block_line()) {
    const std::string& w = State.Statement_text_as_written;
    size_t end = 0;
    while (end < w.size() && !Is_statement_terminator(w[end])) ++end;
    const std::string text = plat::UpperAscii(plat::Trim(w.substr(0, end)));
    if (text.empty()) continue;
    if (text == "CONFIG WDT = ON") State.Watchdog_on = true;
    if (text == "ENDCONFIG") break;
    State.Config_list.push_back(" " + text);
  }
  End_statement_line();
}

// --- DF and ADF ---

namespace {

struct Row_part {
  const char* suffix;
  uint8_t type;
};

// One line "name, offset, type" of a variable block; false when it reported a missing comma.
bool Read_variable_line(bool absolute, bool add_rows) {
  State.Separator_count = 0;
  const std::string name = Read_word();
  if (!Next_operand_separator()) return false;
  const std::string offset = Read_word();
  if (!Next_operand_separator()) return false;
  const std::string type = Read_word();
  if (!add_rows) return true;

  static const Row_part byte_rows[] = {{"", Type_byte}};
  static const Row_part word_rows[] = {{"", Type_word}, {"H", Type_byte}};
  static const Row_part dword_rows[] = {
      {"", Type_dword}, {"H", Type_byte}, {"HH", Type_word}, {"HHH", Type_byte}};
  static const Row_part float_rows[] = {
      {"", Type_float}, {"H", Type_byte}, {"HH", Type_word}, {"HHH", Type_byte}};
  const Row_part* rows = nullptr;
  size_t count = 0;
  if (type == "BYTE") {
    rows = byte_rows;
    count = 1;
  } else if (type == "WORD") {
    rows = word_rows;
    count = 2;
  } else if (type == "DWORD") {
    rows = dword_rows;
    count = 4;
  } else if (type == "FLOAT") {
    rows = float_rows;
    count = 4;
  } else {
    return true;  // no row for a type this back end does not place
  }
  // The system-variable bytes occupy the addresses from 0 of a relocatable block.
  const uint32_t address = Read_constant(offset) + (absolute ? 0u : Relocatable_ram_start);
  if (address > 255 && address < State.Access_SFR_start) State.All_variables_in_bank_0 = false;
  const uint32_t saved = State.Next_free_address;
  for (size_t i = 0; i < count; ++i) {
    const std::string row_name = name + rows[i].suffix;
    Operand& op = State.Current_operand;
    op.Name = row_name;
    op.Type_code = rows[i].type;
    op.Bit_or_size = 0;
    State.Next_free_address = address + static_cast<uint32_t>(i);
    // The high word of an absolute float stays a relocatable row, as the compiler expects.
    const uint8_t kind = absolute && !(type == "FLOAT" && i == 2) ? Kind_adf_variable : Kind_df_variable;
    Add_variable(1, row_name, kind);
  }
  State.Next_free_address = saved;
  return true;
}

void Variable_block(bool absolute) {
  const char* end_word = absolute ? "EADF" : "EDF";
  // The rows enter in passes 2 and 3, where the table is built; pass 4 steps over the block.
  const bool add_rows = State.Pass_number == 2 || State.Pass_number == 3;
  while (Read_next_block_line()) {
    if (State.Statement_text == end_word) break;
    if (!Read_variable_line(absolute, add_rows)) {
      // The block reading stops; the rest of the block is read as statements.
      State.Statement_word.clear();
      return;
    }
  }
  End_statement_line();
}

}  // namespace

void Df_block() {
  Variable_block(false);
}

void Adf_block() {
  Variable_block(true);
}

// --- ORG ---

void Org_statement() {
  const uint32_t value = Constant_operand_value();
  --State.Statement_position;
  Emit_line("    Org " + std::to_string(value));
  State.W_unknown = true;
}

// --- The interrupt context ---

namespace {

// The count word of SAVE#SYSTEM and RESTORE#SYSTEM; the number of bytes to move, or 0 when the
// statement has no effect.
uint16_t Context_byte_count() {
  State.W_unknown = true;
  const uint32_t value = Read_constant(Read_word());
  if (value != 2) return 0;
  return State.System_variable_count;
}

// The copy loop: Lfsr of both pointers, the count into W, a Movff, Decfsz WREG and the branch
// back over the Movff and the Decfsz.
void Copy_loop(int32_t fsr0, int32_t fsr1, int32_t count, std::string_view source, std::string_view dest) {
  Emit_LFSR("0", std::to_string(fsr0));
  Emit_LFSR("1", std::to_string(fsr1));
  Emit_MOVLW(std::to_string(count));
  Emit_MOVFF(source, dest);
  Emit_DECFSZ("WREG", 1);
  Emit_pseudo_BRA("$ - 6");
}

}  // namespace

void Save_system() {
  const int32_t n = Context_byte_count();
  if (n == 0 || State.Pass_number != 4) return;
  const int32_t area = static_cast<int32_t>(State.RAM_top) - n;
  State.Save_area_address = area;
  State.RAM_limit = area;
  Copy_loop(area, n - 1, n, "POSTDEC1", "POSTDEC0");
}

void Restore_system() {
  const int32_t n = Context_byte_count();
  if (n == 0) return;
  Copy_loop(State.Save_area_address, n - 1, n, "POSTDEC0", "POSTDEC1");
}

// --- REMARK and ON_ERROR ---

void Remark_statement() {
  if (State.Pass_number != 4) return;
  Skip_blanks();
  const std::string& w = State.Statement_text_as_written;
  const size_t p =
      static_cast<size_t>(std::clamp<int32_t>(State.Statement_position, 0, State.Statement_length));
  const size_t blank = w.find(' ', p);
  const size_t end = blank == std::string::npos ? w.size() : blank + 1;
  const std::string head = p < w.size() ? w.substr(p, end - p) : std::string();
  const std::string rest = plat::Trim(end < w.size() ? w.substr(end) : std::string());
  Emit_line(head + "; L#MK " + rest);
  State.Statement_position = State.Statement_length;
}

void On_error_statement() {
  if (State.Pass_number < 3) return;
  const std::string& w = State.Statement_text_as_written;
  const size_t p =
      static_cast<size_t>(std::clamp<int32_t>(State.Statement_position, 0, State.Statement_length));
  State.Error_context = p < w.size() ? w.substr(p) : std::string();
  State.Statement_position = State.Statement_length;
}

// --- The halt label ---

void Halt_label() {
  State.W_unknown = true;
  ++State.Halt_label_counter;
  State.Halt_label_text = "QBGLB" + std::to_string(State.Halt_label_counter);
  Emit_label_with_bank_reset(State.Halt_label_text);
}

namespace {

// END and STOP: a halt label and a loop on it (sleeping for END).
void Halt(bool sleep) {
  Halt_label();
  if (State.Watchdog_on) Emit_CLRWDT();
  if (sleep) Emit_line("    Sleep");
  Emit_pseudo_BRA(State.Halt_label_text);
}

}  // namespace

void Register_declaration_statements() {
  using enum Statement_group;
  Register_statement(Every_pass, [](int) { Device_statement(); }, {{"DEVICE", 19}});
  Register_statement(Every_pass, [](int) { High_interrupt_statement(); },
                     {"ON_INTERRUPT", "ON_HARDWARE_INTERRUPT"});
  Register_statement(Every_pass, [](int) { Low_interrupt_statement(); }, {"ON_LOW_INTERRUPT"});
  Register_statement(Comments, [](int) { Remark_statement(); }, {"'", "REMARK"});
  Register_statement(Comments, [](int) { On_error_statement(); }, {"ON_ERROR"});
  Register_statement(Data_blocks, [](int) { Df_block(); }, {"DF"});
  Register_statement(Data_blocks, [](int) { Adf_block(); }, {"ADF"});
  Register_statement(Declarations, [](int) { Declare_statement(1); }, {{"DECLARE", 16}});
  Register_statement(Declarations, [](int) { Declare_statement(0); },
                     {"XTAL_ACTUAL",
                      "_OPT2",
                      "_WREG_TRACKING",
                      {"_SHOW_VARS", 273},
                      {"WATCHDOG", 177},
                      {"ACCESS_UPPER_64K", 372}});
  Register_statement(Save_restore,
                     [](int) {
                       Emit_line("; SAVE SCRATCH");
                       Save_system();
                     },
                     {"SAVE#SYSTEM"});
  Register_statement(Save_restore,
                     [](int) {
                       Emit_line("; RESTORE SCRATCH");
                       Restore_system();
                     },
                     {"RESTORE#SYSTEM"});
  Register_statement(Config, [](int) { Config_block(); }, {{"CONFIG", 10}});
  Register_statement(Short_statements, [](int) { Org_statement(); }, {{"ORG", 53}});
  Register_statement(Short_statements, [](int) { Halt(true); }, {{"END", 23}});
  Register_statement(Short_statements, [](int) { Halt(false); }, {{"STOP", 77}});
}

}  // namespace b8
