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
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend8/driver/Assembler_run.h"
#include "backend8/driver/TSymTable.h"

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
  QB_STR_PUT,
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
inline constexpr int32_t Label_table_size = 20000;
inline constexpr int32_t Eeprom_table_size = 1024;
inline constexpr size_t Name_length_limit = 32;        // a table field holds 32 characters
inline constexpr size_t Statement_length_limit = 349;  // a statement buffer holds 349 characters
inline constexpr size_t Token_length_limit = 247;      // `Token_text` and `Statement_word`
inline constexpr int32_t Error_report_limit = 20;      // reports are taken while Error_count <= 20

// Type codes of an operand (the current operand, a variable-table row).
inline constexpr uint8_t Type_byte = 0;
inline constexpr uint8_t Type_word = 1;
inline constexpr uint8_t Type_label = 3;
inline constexpr uint8_t Type_dword = 4;
inline constexpr uint8_t Type_bit = 8;
inline constexpr uint8_t Type_constant = 11;
inline constexpr uint8_t Type_W_register = 12;  // a result that stays in W
inline constexpr uint8_t Type_real = 13;        // a real-number constant, as written
inline constexpr uint8_t Type_negated_constant = 14;
inline constexpr uint8_t Type_complemented_constant = 15;
inline constexpr uint8_t Type_array_element = 20;
inline constexpr uint8_t Type_float = 22;
inline constexpr uint8_t Type_array = 24;
inline constexpr uint8_t Type_string = 25;  // refused (error 47) where a value is due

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
  // --- Program and files (back-end program) ---
  std::string Input_path;
  std::string Include_folder;             // ends in "/"
  std::string Temp_folder;                // ends in "/"
  std::string Program_folder;             // of the running program, without a trailing "/"
  std::string Results_path;               // Input_path with ".qve"
  std::string Assembler_source_path;      // Temp_folder + "ASL.QBA"
  std::string Working_file_path;          // Temp_folder + "WKNG.QBL"
  std::vector<std::string> Line_list;     // "[i]" + line i of the intermediate text, + one empty
  std::vector<std::string> Scratch_list;  // device file, error file, results file
  std::string Start_message;              // "    BASIC file not found!" once found missing
  bool Assembler_failed = false;
  // An output beside the input (results file, HEX, listing ...) could not be written: the run
  // then ends with exit code 1 and an error outcome, never as a success.
  bool Output_unwritable = false;
  int Assembler_exit_code = -1;  // of the last assembler run; -1 when none ran
  uint32_t Code_size = 0;        // bytes, from the listing, less the EEPROM data

  // --- Device (driver: device file; translator: DEVICE and XTAL_ACTUAL) ---
  std::string Device_name = "18F452";  // without the "PIC" prefix
  uint32_t Clock_frequency = 4000000;  // Hz
  int32_t RAM_limit = 0;
  int32_t ROM_size = 0;
  uint32_t EEPROM_size = 0;   // bytes; 0 without EEPROM
  uint32_t EEPROM_start = 0;  // program-memory origin of the EEPROM data
  int32_t RAM_bank_count = 0;
  bool Debug_flag = false;  // the device file's last value; not used further
  uint32_t RAM_top = 0;
  uint32_t Access_RAM_top = 0x5F;     // last address of the low access RAM
  uint32_t Access_SFR_start = 0xF60;  // Access_RAM_top + 0xF01
  std::array<Bank_range, 16> Bank_ranges{};
  uint32_t WREG_address = 0xFE8;  // looked up once the device file has been read
  int32_t Call_form = 0;          // 2 once the device file has been read

  // --- Statement scanner (pass driver; the readers move the position) ---
  std::string Statement_text;             // the statement line, upper case, trimmed
  std::string Statement_text_as_written;  // the same with its letter case
  std::string Raw_line_text;              // the line after its "]", as written
  int32_t Statement_position = 0;         // 0-based index into Statement_text
  int32_t Statement_length = 0;
  std::string Statement_word;
  bool No_statement_word = false;  // a label alone on its line

  // --- Passes and output (pass driver) ---
  uint8_t Pass_number = 1;  // 1 to 4; only pass 4 writes
  int32_t Line_index = 0;   // the entry of Line_list being translated
  int32_t Line_count = 0;
  int32_t Line_number = 0;  // from the entry's "[n]"
  int32_t Error_count = 0;
  bool Statement_error_reported = false;
  uint32_t Report_serial = 0;            // raised by every report, in every pass: a reader can see one came
  std::string Error_context;             // from ON_ERROR; after "Error " in every report
  bool In_constant_block = false;        // between CONST and ENDCONST
  std::vector<std::string> Config_list;  // CONFIG lines, emitted after pass 4
  bool Config_present = false;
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
  // Declared name (any case) -> row; for a name entered twice the first row wins.
  TSymTable Variable_index{6151};
  bool All_variables_in_bank_0 = false;
  uint32_t Next_free_address = 0;    // the RAM address of the next row added in allocation mode
  uint32_t Next_eeprom_address = 0;  // the EEPROM address of the next row added outside it
  int32_t Arranged_row_count = 0;    // rows the variable arranger placed (the RAM figure)
  uint16_t System_variable_count = 0;
  int32_t Declared_variable_count = 0;
  // The labels of pass 1, in order (compared exactly), and the same as a set for the lookup.
  std::vector<std::string> Label_table;
  // Looked up by views (the operand evaluator asks for every word it reads); the hash is the
  // string's own, so the set is laid out as a plain string set would be.
  struct Label_hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_set<std::string, Label_hash, std::equal_to<>> Label_set;

  // --- Operands (operand scanner and evaluator, operation dispatcher) ---
  std::string Token_text;  // the last word a reader read
  std::string Value_text;  // decimal text of the last constant read
  std::string Constant_high_byte_text, Constant_low_byte_text;
  int32_t Separator_count = 0;
  Operand Current_operand;
  std::array<int32_t, 4> Float_bytes{};           // exponent, sign + high, middle, low mantissa
  std::array<std::string, 4> Float_byte_texts{};  // the same as decimal texts
  // The expression parser's lookahead and pending places.
  char Lookahead = 0;
  char Operand_prefix = ' ';
  std::string Pending_name;
  uint8_t Pending_type = 0;
  uint8_t Pending_bit = 0;
  std::string Pending_result_name;
  uint8_t Pending_result_type = 0;
  uint8_t Pending_result_bit = 0;
  // The places of one operation, as the operation dispatcher reads them.
  std::string Operand1_name, Operand2_name, Result_name;
  uint8_t Operand1_type = 0, Operand2_type = 0, Result_type = 0;
  uint8_t Operand1_bit = 0, Operand2_bit = 0, Result_bit = 0;
  std::string Operand1_letter, Operand2_letter, Result_letter;
  std::string Operand_signature;  // the three letters: operand 1, operand 2, result
  int32_t Operation_code = 0;     // 0 "+", 1 "-", 2 "/", 3 "//", 4 "*", 7 "&", 8 "|", 9 "^", 10 "<<", 11 ">>"

  // --- Declarations and statement flags (translator) ---
  bool Watchdog_on = false;
  uint8_t Bootloader_mode = 1;
  bool High_interrupt_used = false;
  std::string High_interrupt_label;
  bool Low_interrupt_used = false;
  std::string Low_interrupt_label;
  bool Upper_64K_access = false;
  bool Clock_set = false;
  int32_t Save_area_address = 0;
  std::string Halt_label_text;
  bool Constants_present = false;
  std::vector<std::string> Eeprom_data;  // one assembler expression per EEPROM byte
  uint32_t Eeprom_count = 0;
  std::vector<std::string> String_literal_list;
  bool String_literals_present = false;
  // The first two operand names of the last two- or three-operand statement.
  std::string First_operand_text, Second_operand_text;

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

  // --- Optimiser and listing reader ---
  std::string Listing_path;  // the assembler listing beside the working assembler file
  // The listing file as last read or written (Read_listing_lines), and its path.
  std::string Listing_file_path;
  Listing_file Listing_file_kept;
  // The listing's label table (not the translator's labels of pass 1): "NAME,value" texts in
  // listing order, entry 0 empty; the index maps each name to the value of its first entry.
  std::vector<std::string> Listing_labels;
  std::unordered_map<std::string, int64_t> Listing_label_index;
  // The kept code lines of the listing, whole and in capitals.
  std::vector<std::string> Listing_lines;
  // Line scanning state shared by the optimiser and the readers.
  size_t Listing_line_index = 0;      // the line of `Listing_lines` last loaded
  std::string Listing_line;           // the current line
  size_t Listing_position = 0;        // scan position in it (0-based)
  std::string Listing_word;           // the word read last
  int64_t Listing_line_address = -1;  // location counter of the current line, -1 for none
};

// The back end's state. One run, one thread.
extern Backend_state State;

// Sets the request flag of a run-time routine (in every pass).
void Request_routine(Routine r);
bool Routine_requested(Routine r);

// The signature letter of a type code: B byte, W word, D dword, T bit, C constant, A the W
// register, S negated constant, N complemented constant, F float, Z array; '?' for a type code
// without a letter, which matches no signature.
char Type_letter(uint8_t type_code);

}  // namespace b8
