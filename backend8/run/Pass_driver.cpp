// The four passes, the statement loop and the steps after the last pass (see Pass_driver.h).
#include "backend8/run/Pass_driver.h"

#include <exception>
#include <vector>

#include "backend8/driver/Assembler_run.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Progress_messages.h"
#include "backend8/driver/Source_marks.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/optimiser/Marker_prediction.h"
#include "backend8/optimiser/Optimiser.h"
#include "backend8/run/Backend_program.h"
#include "backend8/run/Statement_handlers.h"
#include "backend8/runtime/Library_18.h"
#include "backend8/translator/Statement_dispatcher.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace b8 {

// --- Reading lines and statements ---

char Next_statement() {
  char c = Skip_blanks();
  if (c == ':' && State.Statement_position < State.Statement_length) return ':';
  State.Statement_position = State.Statement_length;
  return 0;
}

namespace {

char At(int32_t i) {
  return (i >= 0 && i < State.Statement_length) ? State.Statement_text[static_cast<size_t>(i)] : 0;
}

// A statement word: word characters, "." and "#"; the position stays on the character after it.
std::string Read_statement_characters() {
  std::string w;
  while (State.Statement_position < State.Statement_length) {
    char c = At(State.Statement_position);
    if (!Is_word_character(c) && c != '.' && c != '#') break;
    w += c;
    ++State.Statement_position;
  }
  return w;
}

// The start of a statement that has no word of its own: "@" (a line of assembler text), a
// comment, or "//" (a comment, or the compiler's "// ON_ERROR" position line). True when handled.
bool Read_special_start() {
  const int32_t p = State.Statement_position;
  char c = At(p);
  if (c == '@') {
    State.Statement_word = "S_ASM";
    ++State.Statement_position;
    return true;
  }
  if (c == '\'' || c == ';') {
    // A comment takes the rest of the line, ":" included.
    State.Statement_word = "REM";
    State.Statement_position = State.Statement_length;
    return true;
  }
  if (c == '/' && At(p + 1) == '/') {
    State.Statement_position += 2;
    Skip_blanks();
    std::string w = Read_statement_characters();
    if (w == "ON_ERROR") {
      State.Statement_word = w;
    } else {
      State.Statement_word = "REM";
      State.Statement_position = State.Statement_length;
    }
    return true;
  }
  return false;
}

bool Is_interrupt_label(const std::string& label) {
  return (!State.High_interrupt_label.empty() && label == State.High_interrupt_label) ||
         (!State.Low_interrupt_label.empty() && label == State.Low_interrupt_label);
}

}  // namespace

void Read_statement_word(int32_t start) {
  State.Statement_position = start;
  State.Statement_word.clear();
  State.Token_text.clear();
  if (Read_special_start()) return;
  std::string word = Read_statement_characters();
  if (At(State.Statement_position) != ':') {
    State.Statement_word = word;
    return;
  }
  // "name:" is a label; what follows the colon may be a statement.
  State.W_unknown = true;
  const int32_t colon = State.Statement_position;
  const char after = At(colon + 1);
  State.Statement_position = colon + 1;
  const bool data_label = after == '-' || Peek_word() == "CDATA";
  const bool bank0_label = after == '+';
  State.Statement_position = colon;
  Emit_line(word);
  if (Is_interrupt_label(word) || data_label) {
    // the handler and data labels keep the bank as it is
  } else if (bank0_label) {
    Emit_MOVLB("0");
    State.Current_bank = 0;
  } else {
    Reset_bank();
  }
  Add_label(word);
  State.Statement_position = colon + ((after == '-' || after == '+' || after == ':') ? 2 : 1);
  Skip_blanks();
  if (State.Statement_position >= State.Statement_length) {
    State.No_statement_word = true;
    return;
  }
  if (Read_special_start()) return;
  State.Statement_word = Read_statement_characters();
  if (State.Statement_word.empty()) State.No_statement_word = true;
}

void Translate_line(int line_argument) {
  State.Statement_error_reported = false;
  do {
    State.No_statement_word = false;
    Read_statement_word(State.Statement_position);
    if (!State.No_statement_word) {
      Dispatch_statement(line_argument);
      if (State.Statement_word.empty()) return;
    }
    if (State.Statement_position < State.Statement_length) {
      if (Next_statement() == ':' && State.Statement_position < State.Statement_length) {
        ++State.Statement_position;
        Skip_blanks();
      }
    }
  } while (State.Statement_position < State.Statement_length - 1);
}

bool Translate_lines(int line_argument) {
  if (State.Pass_number >= 2) Qb_message().Send_outcome(State.Pass_number - 1);
  while (State.Line_index < State.Line_count) {
    if (Read_line() && State.Statement_length > 0) {
      State.Statement_position = 0;
      State.Statement_word.clear();
      Translate_line(line_argument);
      if (State.Pass_number >= 2 && (State.Statement_word == "ENDM" || State.Statement_word == "ENDM-"))
        break;
    }
    ++State.Line_index;
    if (State.Pass_number >= 2) Qb_message().Send_progress(State.Pass_number - 1, State.Line_index);
  }
  return true;
}

void Reset_pass_state() {
  Install_statement_handlers();
  Backend_state& s = State;
  s.Line_index = 0;
  s.Statement_position = 0;
  s.Statement_error_reported = false;
  s.Code_list.clear();
  s.Constant_list.clear();
  s.String_literal_list.clear();
  s.In_constant_block = false;
  s.Constants_present = false;
  s.String_literals_present = false;
  s.Label_counter = 1;
  s.Compare_label_counter = 1;
  s.String_label_counter = 1;
  s.Halt_label_counter = 1;
  s.Current_bank = 0;
  s.W_tracking = false;
  s.Named_operands = 1;
  s.Eeprom_count = 0;
  s.Eeprom_data.clear();
  s.Declared_variable_count = 0;
  s.Save_area_address = s.RAM_limit;
  s.Bootloader_mode = 1;
  s.Upper_64K_access = false;
  s.Config_present = false;
  s.Watchdog_on = false;
  s.High_interrupt_used = false;
  s.Low_interrupt_used = false;
  s.Clock_set = false;
  s.Routine_requests.fill(0);
  s.Signed_multiply_request = 0;
}

bool Save_results_file() {
  if (State.Results_path.empty()) return false;
  if (plat::WriteFileReplacing(State.Results_path, plat::JoinLinesCrLf(State.Message_list))) return true;
  Note_unwritable(State.Results_path);
  return false;
}

// --- The run ---

namespace {

void Prepare_table_for_pass() {
  Clear_variable_table();
  Load_hardware_registers();
}

void Declare_system_variables() {
  State.Current_operand.Type_code = 0;
  State.Next_free_address = 0;
  for (const std::string& name : System_variable_names()) Declare_system_variable(name);
}

// The device file cannot be read: the run ends before any pass output, with its own report.
bool Device_file_failure() {
  bool missing = !plat::FileExists(plat::ChangeFileExt(State.Input_path, ".inf"));
  State.Message_list.clear();
  State.Message_list.push_back("ERROR");
  State.Message_list.push_back(missing ? "    Device file not found!" : "    Device file not readable!");
  Qb_message().Send_outcome(130);
  Save_results_file();
  State.Message_list.clear();
  return false;
}

// The first assembly, or the check after the post-pass: the error lines its failure adds.
void Check_assembly(bool second) {
  switch (Check_assembler_errors()) {
    case 2:
      State.Assembler_failed = true;
      State.Message_list.push_back(second ? "ASSEMBLER ERROR/s!" : "ASSEMBLER ERROR");
      ++State.Error_count;
      break;
    case 1:
      State.Assembler_failed = true;
      State.Message_list.push_back("ERROR");
      State.Message_list.push_back("MPASM failed");
      ++State.Error_count;
      break;
    default:
      Update_code_size();
      break;
  }
}

// A program that fills the device's program memory is refused. The size is known only after a
// successful assembly, and only a device file with a program-memory size can refuse it.
void Check_code_size() {
  if (State.Error_count != 0 || State.ROM_size <= 0) return;
  if (static_cast<int64_t>(State.Code_size) < static_cast<int64_t>(State.ROM_size) - 1) return;
  State.Code_list.clear();
  State.Message_list.clear();
  State.Message_list.push_back("Program code too large");
  ++State.Error_count;
}

void Run_passes() {
  State.W_unknown = true;
  State.Last_W_literal.clear();
  Qb_message().Set_maximum(State.Line_count);
  State.Device_name = "18F452";
}

void Write_assembler_source() {
  Optimise_before_assembly();
  Write_assembler_file();
  Read_working_file();
  plat::DeleteFile(State.Working_file_path);
  if (State.Error_count != 0) return;  // the writer failed: no source, no assembler
  Hide_source_marks(State.Code_list);
  Write_work_file(State.Assembler_source_path, plat::JoinLinesCrLf(State.Code_list));
  State.Code_list.clear();
}

}  // namespace

bool Translate_program() {
  try {
    State.Assembler_failed = false;
    State.Assembler_exit_code = -1;
    State.Code_list.clear();
    Clear_label_table();
    if (!Load_program()) {
      ++State.Error_count;
      State.Message_list.push_back(State.Start_message);
    } else {
      Run_passes();
      // Pass 1: labels, DEVICE and the interrupt handlers.
      State.Pass_number = 1;
      Reset_pass_state();
      State.Clock_frequency = 4000000;
      State.Error_count = 0;
      if (!Read_device_file()) return Device_file_failure();
      Prepare_table_for_pass();
      Translate_lines(0);
      // Pass 2: the variable table.
      State.Pass_number = 2;
      Reset_pass_state();
      State.Error_count = 0;
      if (!Read_device_file()) return Device_file_failure();
      Prepare_table_for_pass();
      Declare_system_variables();
      Translate_lines(0);
      // Pass 3: the table again, arranged, and the errors.
      State.Pass_number = 3;
      Reset_pass_state();
      State.Error_count = 0;
      Prepare_table_for_pass();
      State.Arranged_row_count = 0;
      Declare_system_variables();
      State.Current_operand.Type_code = 0;
      State.Next_free_address = 0;
      Arrange_variables();
      Translate_lines(0);
      if (State.Error_count == 0) {
        // Pass 4: the code.
        State.Pass_number = 4;
        Reset_pass_state();
        Translate_lines(0);
        if (State.Config_present) {
          for (const std::string& line : State.Config_list) Emit_line(line);
          State.Config_list.clear();
        }
        Emit_line(" LIST");
        Emit_line("QB#ASMEND");
        Emit_line("    END");
        State.Statement_position = State.Statement_length;
        State.Line_count = State.Line_index;
      }
      State.Code_size = 0;
      bool assembled_once = false;
      if (State.Error_count == 0) {
        Write_assembler_source();
        if (State.Error_count == 0) {
          State.Line_list.clear();
          State.Code_list.clear();
          assembled_once =
              !Mark_labels_wanted() && Assemble_with_predicted_markers(Assembler_services_of_driver());
          if (assembled_once) {
            // the outputs are final: only the checks after the last run remain
          } else if (!Run_assembler()) {
            State.Assembler_failed = true;
            State.Message_list.push_back("ASSEMBLER ERROR");
            ++State.Error_count;
          } else {
            Check_assembly(false);
          }
        }
      }
      if (!assembled_once) Check_code_size();
      if (State.Error_count == 0) {
        if (!assembled_once) {
          Qb_message().Send_outcome(4);
          Optimise_after_assembly();
        }
        Check_assembly(true);
        Check_code_size();
      }
    }
    const bool success = State.Error_count == 0;
    if (success) {
      State.Message_list.insert(State.Message_list.begin(), Success_line());
      State.Message_list.push_back("SUCCESS");
    } else {
      State.Message_list.insert(State.Message_list.begin(),
                                State.Assembler_failed ? "ASSEMBLER ERROR" : "ERROR");
      Qb_message().Send_outcome(State.Assembler_failed ? 129 : 130);
    }
    const bool saved = Save_results_file();
    State.Message_list.clear();
    // A success the compiler cannot read is no success: the caller hears an error instead.
    if (success && saved) Qb_message().Send_outcome(128);
    if (success && !saved) Qb_message().Send_outcome(130);
    return success;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace b8
