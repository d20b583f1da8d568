#pragma once
// The assignment, the default statement of the intermediate text: every statement word the
// dispatcher does not know is the destination of one ("LATB = 170", "COUNT = QB_SV0",
// "PTR = START_LABEL"). The destination is evaluated, an "=" must follow, and the source is one
// operand or an expression.
//
// This build translates the plain moves: one operand without a prefix, moved by destination and
// source kind through the composite moves (byte, word, dword, bit, float, integer and real
// constants, and a label's code address through the expression loaders). An expression goes to
// the expression parser and so to the operation dispatcher; a "-" or "~" prefix needs the unary
// members, and VARPTR its loader: the ones that are not part of this build are reported as not
// supported rather than translated wrongly.
namespace b8 {

void Assign_statement();

}  // namespace b8
