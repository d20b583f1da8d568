#pragma once
// The operand evaluator and the expression parser. `Evaluate_operand` turns one operand word of
// the intermediate text into a resolved operand in `Current_operand`: a register or variable byte
// name, a constant as decimal text, a real-number constant as written, a bit of a byte, a label.
// Word suffixes pick bytes and words of a variable ("X.HIGHBYTE", "D.WORD1"), numeric suffixes
// name a bit ("D.13" is bit 5 of DH: nothing addresses a byte by offset).
//
// `Parse_expression` reads an expression with the usual precedence (shifts lowest, then + - ^ |,
// then & * / //) and hands every two-operand operator to the operation dispatcher of the
// arithmetic, with the operands in the operation globals. The design choice a reader needs: the
// parser does not build a tree. Each operator is dispatched as soon as its right-hand side has
// been read, into the statement's own result, and the result then stands in for the operator's
// value as the left operand of whatever follows ("A = B + C * D" computes C * D into A, then
// B + A into A). The compiler writes three-address code, so in practice an expression holds one
// operator.
#include <cstdint>
#include <string>
#include <string_view>

namespace b8 {

// Fills `Current_operand` from an operand word; mode 1 reports names that have no row.
void Evaluate_operand(int mode, std::string_view word);

// The value of the operand at the position: a constant, or the address of a variable, register
// or label (ORG, DECLARE and the inline assembler use it).
uint32_t Constant_operand_value();

// Parses the expression at the position and dispatches every operator with the given result;
// the position ends on the character after the expression.
void Parse_expression(uint8_t result_type, std::string_view result_name, uint8_t result_bit);
// The number of terms of the expression at the position (1 for a single operand, 0 for none);
// the position does not move.
int Count_expression_terms();

// The operation dispatcher the parser calls: the one a test puts in, else the standard one, which
// the run installs (the arithmetic's `Dispatch_operation`; this unit sits below the arithmetic and
// knows it only so). Without either, an operator is reported as not available.
using Operation_dispatcher = void (*)();
void Set_operation_dispatcher(Operation_dispatcher dispatcher);
void Set_standard_operation_dispatcher(Operation_dispatcher dispatcher);

// True for "GPIO", "PORTA" to "PORTH", "PORTJ", "LATA" to "LATH" and "LATJ".
bool Is_port_register(std::string_view name);
// The direction register of a port; any other name reports "Unknown PORT" and gives "TRISB".
std::string Port_to_TRIS(std::string_view name);

}  // namespace b8
