#pragma once
// The global state of the 8-bit back end, in one place. The back end is written as procedural
// modules of free functions that share their state through globals: the pass number, the output
// lists behind the one line sink, the device's memory map, the variable table, the operand
// buffers, the emitters' bank and W tracking and the request flags of the run-time library. All
// of it lives in the one struct `Backend_state`, reached through the single instance `State`, so
// that a test (or a new run) starts from a clean slate by assigning `State = Backend_state{}`.
//
// The fields keep the names under which the driver, the translator, the emitters and the
// assembler-file writer refer to them. Each group says which module sets it; the modules that
// only read a field do not say so here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace b8 {

// Request flags of the run-time library, one byte each in `Routine_requests`. The last entry is
// not a routine: it is the flag of the EDATA statement, which makes the writer put the EEPROM
// block into the file.
enum class Routine : uint8_t {
  QB_INDTOBIT,
  QB_CTOIND,
  QB_GETA_BIT,
  QBDLYMS,
  QBDLYUS,
  QB_DIV_U_32X32,
  QB_DIV_S_8X8,
  QB_DIV_S_16X16,
  QB_SDVD32x32,
  QB_DVD16x16,
  QB_MULT32x32,
  QB_MULT16x16,
  QB_SHFT_RGHT32,
  QB_SHFT_LEFT,
  QB_SHFT_RGHT,
  QB_LOAD_MEMSTR,
  QB_PGMRAM_CMP,
  QB_PGMPGM_CMP,
  QB_FLOAT_EQUAL_COMP,
  QB_FLOAT_GREAT_E_COMP,
  QB_FLOAT_GREAT_COMP,
  QB_FLOAT_SUBTRACTION,
  QB_FLOAT_ADDITION,
  QB_FLOAT_DIVIDE,
  QB_FLOAT_MULTIPLY,
  QB_FLOAT_SIGN_32,
  QB_S8_FLOAT,
  QB_S16_FLOAT,
  QB_U8_FLOAT,
  QB_U16_FLOAT,
  QB_INT32_FLOAT,
  Eeprom_flag,
  Count
};
inline constexpr size_t Routine_count = static_cast<size_t>(Routine::Count);

// The name of a routine as it stands in the assembler source ("QB_U8_FLOAT"); "EEPROM" for the
// EEPROM flag.
std::string_view Routine_name(Routine r);

// Value of `Current_bank` after a label where code paths with different banks may meet: no bank
// is assumed, so the next banked operand selects its bank and a bank reset writes its Movlb.
inline constexpr int32_t Bank_unknown = -1;

// Table sizes of the driver.
inline constexpr int32_t Variable_table_size = 30000;
inline constexpr int32_t Eeprom_table_size = 1024;

// Type codes of an operand (the current operand, a variable-table row).
inline constexpr uint8_t Type_byte = 0;
inline constexpr uint8_t Type_word = 1;
inline constexpr uint8_t Type_dword = 4;
inline constexpr uint8_t Type_bit = 8;
inline constexpr uint8_t Type_constant = 11;
inline constexpr uint8_t Type_float = 22;

// Kinds of a variable-table row.
inline constexpr uint8_t Kind_register = 1;         // a register of the device
inline constexpr uint8_t Kind_system_variable = 3;  // QB_SV0 ... QB_SV7 and their byte names
inline constexpr uint8_t Kind_df_variable = 19;     // a variable of a DF block
inline constexpr uint8_t Kind_adf_variable = 100;   // a variable of an ADF block

// The one resolved operand of the translator (filled by the operand evaluator and the table
// lookups, read by every handler).
struct Operand {
  uint8_t Type_code = 0;
  int64_t Value = 0;
  uint32_t Address = 0;
  uint16_t Bit_or_size = 0;
  std::string Name;         // a byte name, a register name, a label or a constant's decimal text
  std::string Second_name;  // the declared name of the row found
  uint8_t Kind = 0;
};

// One bank of the device's RAM: first and last address (both 0 for a bank the device lacks).
struct Bank_range {
  uint32_t First = 0;
  uint32_t Last = 0;
};

struct Backend_state {
  // --- Program and files (driver) ---
  std::string Input_path;
  std::string Include_folder;     // ends in "/"
  std::string Temp_folder;        // ends in "/"
  std::string Working_file_path;  // Temp_folder + "WKNG.QBL"

  // --- Device (driver: device file; translator: DEVICE and XTAL_ACTUAL) ---
  std::string Device_name = "18F452";  // without the "PIC" prefix
  uint32_t Clock_frequency = 4000000;  // Hz
  int32_t RAM_limit = 0;
  int32_t ROM_size = 0;
  uint32_t EEPROM_size = 0;   // bytes; 0 without EEPROM
  uint32_t EEPROM_start = 0;  // program-memory origin of the EEPROM data
  int32_t RAM_bank_count = 0;
  uint32_t RAM_top = 0;
  uint32_t Access_RAM_top = 0x5F;     // last address of the low access RAM
  uint32_t Access_SFR_start = 0xF60;  // Access_RAM_top + 0xF01
  std::array<Bank_range, 16> Bank_ranges{};
  uint32_t WREG_address = 0xFE8;  // looked up once the device file has been read
  int32_t Call_form = 0;          // 2 once the device file has been read

  // --- Passes and output (pass driver) ---
  uint8_t Pass_number = 1;  // 1 to 4; only pass 4 writes
  int32_t Error_count = 0;
  bool In_constant_block = false;          // between CONST and ENDCONST
  std::vector<std::string> Code_list;      // the translated program
  std::vector<std::string> Constant_list;  // lines written inside CONST ... ENDCONST
  std::vector<std::string> Message_list;   // error and result lines of the run
  int32_t Label_counter = 1;
  int32_t Compare_label_counter = 1;
  int32_t String_label_counter = 1;
  int32_t Halt_label_counter = 1;

  // --- Variable table (symbol and variable tables) ---
  // Parallel fields, one entry per row; `Variable_count` rows are in use.
  std::vector<std::string> Variable_name;          // the name as declared (the lookup key)
  std::vector<std::string> Variable_operand_text;  // what an emitter writes for the name
  std::vector<int32_t> Variable_address;
  std::vector<uint8_t> Variable_type_code;
  std::vector<uint16_t> Variable_bit_or_size;
  std::vector<uint8_t> Variable_kind;
  int32_t Variable_count = 0;
  // Lower-case declared name -> first row with that name.
  std::unordered_map<std::string, int32_t> Variable_index;
  bool All_variables_in_bank_0 = false;

  // --- Operands (operand scanner and evaluator, operation dispatcher) ---
  Operand Current_operand;
  std::array<int32_t, 4> Float_bytes{};           // exponent, sign + high, middle, low mantissa
  std::array<std::string, 4> Float_byte_texts{};  // the same as decimal texts
  std::string Operand1_name, Operand2_name, Result_name;
  uint8_t Operand1_type = 0, Operand2_type = 0, Result_type = 0;
  uint8_t Operand1_bit = 0, Operand2_bit = 0, Result_bit = 0;

  // --- Declarations and statement flags (translator) ---
  bool Watchdog_on = false;
  uint8_t Bootloader_mode = 1;
  bool High_interrupt_used = false;
  std::string High_interrupt_label;
  bool Low_interrupt_used = false;
  std::string Low_interrupt_label;
  bool Upper_64K_access = false;
  bool Constants_present = false;
  std::vector<std::string> Eeprom_data;  // one assembler expression per EEPROM byte
  uint32_t Eeprom_count = 0;
  std::vector<std::string> String_literal_list;
  bool String_literals_present = false;

  // --- Emitters: operand form, bank and W tracking ---
  uint8_t Named_operands = 1;  // 1 by name, 0 by decimal address
  int32_t Current_bank = 0;    // 0 to 15, or Bank_unknown
  uint32_t Last_operand_address = 0;
  bool W_unknown = true;
  std::string Last_W_literal;
  bool W_tracking = false;

  // --- Run-time library requests ---
  std::array<uint8_t, Routine_count> Routine_requests{};
  uint8_t Signed_multiply_request = 0;
};

// The back end's state. One run, one thread.
extern Backend_state State;

// Sets the request flag of a run-time routine (in every pass).
void Request_routine(Routine r);
bool Routine_requested(Routine r);

}  // namespace b8
