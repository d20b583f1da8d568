#pragma once
// The symbol and variable tables of the back end. The variable table holds one row per byte-sized
// name (a device register, a system variable, a program variable or one of its byte names xH,
// xHH, xHHH) with its address, type and kind, as parallel fields of `State`; the hash table
// `TSymTable` finds a row by name without regard to ASCII case, the first row of a name winning.
// Labels stand in a table of their own, filled in pass 1 and compared exactly.
//
// The design choice a reader needs: every name an emitter writes is turned into an address by
// `Find_variable_address`, which runs the full operand evaluator (labels, numbers, byte and bit
// suffixes) in its quiet mode and then puts the current operand back as it was, so that an
// emitter can classify an operand in the middle of a handler without disturbing the operand the
// handler is working on. The variable arranger places the system variables at the start of
// pass 3 and rebuilds the table with the registers first.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/driver/cDodevurerKind.h"

namespace b8 {

// The first address of the relocatable variables: the system variables take the bytes below it.
// It is the compiler's user-RAM start of the native kinds, so the offsets of the compiler's data
// lines land where the compiler laid them out.
inline constexpr uint32_t Relocatable_ram_start = cv::kNativeRamStart;

// Empties the variable table (all rows, the hash table and `Variable_count`).
void Clear_variable_table();

// Appends a row and enters its name into the hash table; false (and nothing added) when the table
// already holds `Variable_table_size` rows, or the name is empty or longer than 32 characters.
bool Append_variable_row(std::string_view name, std::string_view operand_text, int32_t address,
                         uint8_t type_code, uint16_t bit_or_size, uint8_t kind);

// Row number of a declared name, or -1.
int32_t Find_variable_row(std::string_view name);

// Loads the row of the name into the current operand: type, bit or size, address (as value and
// address), kind, operand text (as its name) and declared name (as its second name). False when
// the name has no row; mode 1 then reports "' name ' not found" (code 1). The name is looked up
// exactly as given: a leading "-" or "~" is part of it.
bool Find_variable(int mode, std::string_view name);

// The data address of an operand as the evaluator reads it (a row, a byte or bit suffix form, a
// label); the current operand's name, type, bit and address are left as they were. For a name
// that is nowhere to be found the result is the address of the last name that was found.
uint32_t Find_variable_address(std::string_view name);

// 1 when the name is in the label table (exact letter case), else -1; always -1 in pass 1 and for
// an empty name.
int32_t Find_label(std::string_view name);
// Enters a label in pass 1 (32 characters at most; a full table takes no more labels).
void Add_label(std::string_view name);
void Clear_label_table();

// True when the two operands can be used one after the other without a bank switch: both in the
// low access RAM, both in the access SFR area, one in each of these, or both in the same RAM bank
// of `Bank_ranges`.
bool Same_bank(std::string_view first, std::string_view second);

// Places the system variables and rebuilds the table: registers first, then the system variables
// in name order at consecutive addresses from 0, then the DF and ADF rows; returns true.
bool Arrange_variables();

// Appends a row named `name` with the current operand's name (as operand text), type and bit or
// size; the address is `Next_free_address` for memory 1, the EEPROM address counter otherwise. A
// system-variable name gets kind 3 whatever kind is given. Rows added with memory 1 count in
// `Declared_variable_count`. False when the row cannot be added.
bool Add_variable(int memory, std::string_view name, uint8_t kind);
// Appends a row whose declared and operand names are the name, at `Next_free_address`, with the
// current operand's type and bit or size and the kind given.
bool Add_register(std::string_view name, uint8_t kind);
// Moves the address counters past a gap between the first four RAM banks.
void Skip_reserved_RAM();

// The system-variable bytes of the run-time library (kind 3): QB_SV0 to QB_SV7 and their upper bytes.
bool Is_system_variable(std::string_view name);
// Adds a system-variable byte (kind 3) at the running address unless the name is known already.
void Declare_system_variable(std::string_view name);
// The 25 system-variable bytes (as many as `Relocatable_ram_start`), in the order the driver
// declares them.
const std::vector<std::string>& System_variable_names();

}  // namespace b8
