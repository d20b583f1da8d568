#pragma once
// The assignment, the default statement of the intermediate text: every statement word the
// dispatcher does not know is the destination of one ("LATB = 170", "COUNT = QB_SV0",
// "PTR = START_LABEL"). The destination is evaluated, an "=" must follow, and the source is one
// operand or an expression.
//
// The plain moves go by destination and source kind through the composite moves (byte, word,
// dword, bit, float, integer and real constants, and a label's code address through the
// expression loaders); VARPTR loads a variable's RAM address, into a pointer register by one
// Lfsr. An expression goes to the expression parser and so to the operation dispatcher. A "-" or
// "~" before a variable needs the unary members, which are a module of their own and not part of
// this build: such an assignment is reported as not supported rather than translated wrongly.
namespace b8 {

void Assign_statement();

// Enters the assignment as the dispatcher's translation of every word that is no statement word.
void Register_assignment_statement();

}  // namespace b8
