#pragma once
// What the two language grammars (the declaration pass TCorvanePass and the main parser
// TCorvaneBasic) read alike, token for token: the type words and their names, the words that
// open a declaration, the statement a word opens, the number, conversion and system words, the
// words after EXIT and CONTINUE, and the two-operand and compound-assignment operators with the
// operator codes the expression nodes take. The grammars reach them as members of their common
// base TCorvaneLanguageGrammar (IsBasicType, TypeWord, DeclarationWord, StatementWord,
// StartsBlockItem, StartsDesignator, ConversionName, SystemKind, LeaveTarget, BinaryCode,
// CompoundCode), defined in CorvaneGrammarWords.cpp; each grammar's production then only
// builds or skips what the shared choice names.
//
// Design choice: a terminal is compared in the declaration pass's numbering (ToPassNumber of the
// grammar's own), so one table serves both grammars although "." and VOLATILE exchange numbers.
#include <cstdint>

namespace cv {

// The operator codes of the expression nodes (binary, unary and constant expressions).
inline constexpr uint8_t kOpAdd = 2;
inline constexpr uint8_t kOpSubtract = 3;
inline constexpr uint8_t kOpOr = 4;
inline constexpr uint8_t kOpXor = 5;
inline constexpr uint8_t kOpMultiply = 6;
inline constexpr uint8_t kOpDivide = 7;
inline constexpr uint8_t kOpMod = 8;
inline constexpr uint8_t kOpAnd = 9;
inline constexpr uint8_t kOpShl = 10;
inline constexpr uint8_t kOpShr = 11;
inline constexpr uint8_t kOpEqual = 12;
inline constexpr uint8_t kOpLess = 13;
inline constexpr uint8_t kOpGreater = 14;
inline constexpr uint8_t kOpLessEqual = 15;
inline constexpr uint8_t kOpGreaterEqual = 16;
inline constexpr uint8_t kOpNotEqual = 17;
inline constexpr uint8_t kOpIs = 18;
inline constexpr uint8_t kOpIsNot = 19;
inline constexpr uint8_t kOpNegate = 20;
inline constexpr uint8_t kOpPlus = 21;
inline constexpr uint8_t kOpNot = 22;
inline constexpr uint8_t kOpPower = 23;
inline constexpr uint8_t kOpConcat = 24;

// The module-level declaration a word opens.
enum class TDeclarationWord : uint8_t {
  none,         // no declaration starts here
  access,       // PRIVATE, PUBLIC: the declaration follows
  dim,          // DIM
  imports,      // IMPORTS
  config,       // CONFIG
  constant,     // CONST
  newType,      // TYPE
  procedure,    // SUB, FUNCTION, INLINE, NOTINLINE, OVERLOADS
  eeprom,       // EEPROM
  enumeration,  // ENUM
  structure,    // STRUCTURE
  system,       // SYSTEM
  compound,     // COMPOUND
  macro,        // MACRO
  external,     // EXTERNAL
  interrupt,    // INTERRUPT
  event,        // EVENT
};

// The statement production a statement's first word opens.
enum class TStatementWord : uint8_t {
  none,        // no statement starts here
  call,        // CALL, RAISEEVENT
  branch,      // GOTO, EXIT, CONTINUE, RETURN
  loop,        // WHILE, DO, FOR
  select,      // SELECT
  with,        // WITH
  ifThen,      // IF
  asmBlock,    // ASM
  save,        // SAVE
  interrupt,   // ENABLE, DISABLE
  ifSym,       // IFSYM
  assignment,  // a designator, "." or a pointer step: an assignment or a call by name
};

}  // namespace cv
