#pragma once
// The operation dispatcher of the arithmetic: every two-operand operator of an expression reaches
// the arithmetic members through `Dispatch_operation`, with its places in the operation globals
// of `State` (`Operand1_name` ... `Result_bit`, `Operand_signature`, `Operation_code`), as the
// expression parser leaves them. `Type_letter` gives the signature letter of a type code.
//
// The members themselves (addition, subtraction, ... by signature) are not part of this build
// yet: `Dispatch_operation` reports the operation as not supported, so a program that needs
// arithmetic fails with a numbered error instead of compiling into wrong code.
#include <cstdint>

namespace b8 {

// B byte, W word, D dword, T bit, C constant, A the W register, S negated constant, N complemented
// constant, F float, Z array; '?' for a type code without a letter.
char Type_letter(uint8_t type_code);

void Dispatch_operation();

}  // namespace b8
