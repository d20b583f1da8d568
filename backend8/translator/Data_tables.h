#pragma once
// Data tables and TOGGLE. CDATA places a table of constant bytes in program memory at the point
// of the statement ("    DB " lines of up to six items); EDATA collects bytes for the data EEPROM
// in `Eeprom_data`, which the assembler-file writer places at the EEPROM origin; TOGGLE flips a
// port pin and makes it an output.
//
// The design choice a reader needs: both data statements turn every operand into byte items the
// same way, texts the assembler reads: a number gives one, two or four bytes by its size (low
// byte first), a real number its four float bytes (exponent first), a label the two assembler
// expressions of its code address, and a variable its RAM address (CDATA) or its value read as a
// number (EDATA). A statement that would bring more items than its table holds (32,767 for CDATA,
// 1,024 EEPROM bytes per program) is refused with an error rather than cut short.
#include <string_view>

namespace b8 {

void Cdata_statement();
void Edata_statement();
void Toggle_statement();

// Btg of the bit, then Bcf of the same bit in the port's direction register.
void Toggle_pin(std::string_view reg, int bit);
// The bank selection and the Btg of the bit (a bit number of 8 or more lies in the next byte).
void Toggle_bit(std::string_view reg, int bit);

// Enters CDATA, EDATA and TOGGLE into the dispatcher's table.
void Register_data_table_statements();

}  // namespace b8
