#pragma once
// The variable table of the back end and the lookups on it. The table holds one row per
// byte-sized name (a device register, a system variable, a program variable or one of its byte
// names xH, xHH, xHHH) with its address, type and kind, as parallel fields of `State`. A name is
// found without regard to ASCII case, and for a name entered twice the first row wins.
//
// `Find_variable_address` is the address lookup of every emitter. Here it resolves the names that
// are rows of the table; the translator's operand evaluator, which also knows labels, numbers and
// the bit-suffix forms, takes it over when it joins the driver, keeping this contract: the current
// operand is left as it was, and a name that is nowhere to be found gives the address the current
// operand holds.
#include <cstdint>
#include <string_view>

namespace b8 {

// Empties the table (all rows, the name index and `Variable_count`).
void Clear_variable_table();

// Appends a row; false (and nothing added) when the table already holds `Variable_table_size`
// rows or the name is empty or longer than 32 characters.
bool Append_variable_row(std::string_view name, std::string_view operand_text, int32_t address,
                         uint8_t type_code, uint16_t bit_or_size, uint8_t kind);

// Row number of a declared name, or -1.
int32_t Find_variable_row(std::string_view name);

// Data address of an operand name (see above). The current operand is not changed.
uint32_t Find_variable_address(std::string_view name);

// True when the two operands can be used one after the other without a bank switch: both in the
// low access RAM, both in the access SFR area, one in each of these, or both in the same RAM bank
// of `Bank_ranges`.
bool Same_bank(std::string_view first, std::string_view second);

}  // namespace b8
