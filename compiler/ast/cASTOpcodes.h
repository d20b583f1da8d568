#pragma once
// The one operation numbering of the compiler: the operator codes of expression nodes, the opcodes
// of the intermediate statements and the kind codes of system identifiers. It lives with the tree
// because the expression nodes build on it; the code list (cASTCode) includes it.
#include <cstdint>

namespace cv {

// Operation numbers. D is the statement's first place, A and B its operands.
enum : uint8_t {
  opLabel = 0,         // D a label (defined here) or a text line
  opSystemDefine = 1,  // D's text written as it stands
  opAdd = 2,           // D := A + B; strings: concatenation
  opSubtract = 3,      // D := A - B
  opOr = 4,            // bitwise
  opXor = 5,
  opMultiply = 6,
  opDivide = 7,
  opModulo = 8,
  opAnd = 9,         // bitwise
  opShiftLeft = 10,  // D := A shl B
  opShiftRight = 11,
  opEqual = 12,  // if A = B then goto D
  opLess = 13,
  opGreater = 14,
  opLessEqual = 15,
  opGreaterEqual = 16,
  opNotEqual = 17,
  opNegate = 20,       // D := -A
  opUnaryPlus = 21,    // D := +A
  opNot = 22,          // D := bitwise not A
  opStringEqual = 25,  // if string A = string B then goto D
  opStringNotEqual = 26,
  opOrdinalToReal = 27,
  opRealToOrdinal = 28,
  opRealToReal = 29,    // between 32 and 64 bits
  opSignExtend = 31,    // D := A sign-extended to D's size
  opAssign = 32,        // D := A
  opBlockCopy = 33,     // between a RAM byte address (ordinal literal) and a place
  opCall = 34,          // call the subroutine at label D
  opInternalCall = 35,  // D's text written as a call line
  opProcEnd = 36,       // end of a procedure or program body
  opInterruptReturn = 37,
  opFastInterruptReturn = 38,
  opGoto = 40,
  opEnd = 41,     // end of the program
  opExit = 43,    // texts only: no node creates statements with 43, 45, 48, 49, 52-56
  opReturn = 44,  // early return out of a procedure
  opContinue = 45,
  opAddressOfLabel = 47,  // D := program address of label A
  opBitOf = 48,
  opBitMask = 49,
  opHigh = 52,
  opLow = 53,
  opToggle = 54,
  opInput = 55,
  opOutput = 56,
  opClearVar = 57,  // clear D; A the byte count (literal) or D's count place
  opDelayMs = 58,   // delay of D milliseconds
  opDelayUs = 59,   // delay of D microseconds
  opDelay32 = 60,   // never a statement: names the C back end's delay routine
};

}  // namespace cv
