#pragma once
// The terminals of the two language grammars (the declaration pass TCorvanePass and the main
// parser TCorvaneBasic): one list, in the declaration pass's numbering, from which both grammars'
// symbol constants, the keyword table of the scanner and the terminal names of the error texts are
// made. The two grammars number every terminal alike except "." and "VOLATILE", which exchange 43
// and 47; that exchange is the one table kNumberingSwaps, and everything that hands out a token
// number (the scanner, the constants, the error texts) goes through it.
//
// Grammar code names terminals as PassSym::tEnd or BasicSym::tDot; a decision set of a grammar is
// a TCocoSet of its own constants.
#include <cstdint>
#include <string_view>

namespace cv {

// X(name, number in the declaration pass, the terminal as the error texts show it)
// Numbers 0 to 7 are shown by name; every other terminal is shown as written in the language.
// clang-format off
#define CORVANE_TERMINALS(X) \
  X(tEof, 0, "EOF") \
  X(tIdentifier, 1, "TokenIdentifier") \
  X(tString, 2, "TokenString") \
  X(tNumber, 3, "TokenNumber") \
  X(tHex, 4, "TokenHex") \
  X(tOct, 5, "TokenOct") \
  X(tBin, 6, "TokenBin") \
  X(tEol, 7, "EOL") \
  X(tColon, 8, ":") \
  X(tEnd, 9, "END") \
  X(tModule, 10, "MODULE") \
  X(tDevice, 11, "DEVICE") \
  X(tAssign, 12, "=") \
  X(tClock, 13, "CLOCK") \
  X(tPrivate, 14, "PRIVATE") \
  X(tPublic, 15, "PUBLIC") \
  X(tDim, 16, "DIM") \
  X(tImports, 17, "IMPORTS") \
  X(tConfig, 18, "CONFIG") \
  X(tComma, 19, ",") \
  X(tLParen, 20, "(") \
  X(tRParen, 21, ")") \
  X(tAs, 22, "AS") \
  X(tLBrace, 23, "{") \
  X(tRBrace, 24, "}") \
  X(tTo, 25, "TO") \
  X(tConst, 26, "CONST") \
  X(tAbsolute, 27, "ABSOLUTE") \
  X(tType, 28, "TYPE") \
  X(tSub, 29, "SUB") \
  X(tEeprom, 30, "EEPROM") \
  X(tNew, 31, "NEW") \
  X(tEnum, 32, "ENUM") \
  X(tByte, 33, "BYTE") \
  X(tSbyte, 34, "SBYTE") \
  X(tShort, 35, "SHORT") \
  X(tUshort, 36, "USHORT") \
  X(tInteger, 37, "INTEGER") \
  X(tUinteger, 38, "UINTEGER") \
  X(tLong, 39, "LONG") \
  X(tUlong, 40, "ULONG") \
  X(tStructure, 41, "STRUCTURE") \
  X(tUnion, 42, "UNION") \
  X(tDot, 43, ".") \
  X(tCbool, 44, "CBOOL") \
  X(tCbit, 45, "CBIT") \
  X(tStringType, 46, "STRING") \
  X(tVolatile, 47, "VOLATILE") \
  X(tSystem, 48, "SYSTEM") \
  X(tPort, 49, "PORT") \
  X(tBoolean, 50, "BOOLEAN") \
  X(tBit, 51, "BIT") \
  X(tChar, 52, "CHAR") \
  X(tSingle, 53, "SINGLE") \
  X(tDouble, 54, "DOUBLE") \
  X(tCompound, 55, "COMPOUND") \
  X(tMacro, 56, "MACRO") \
  X(tExternal, 57, "EXTERNAL") \
  X(tFunction, 58, "FUNCTION") \
  X(tOverloads, 59, "OVERLOADS") \
  X(tInline, 60, "INLINE") \
  X(tNotinline, 61, "NOTINLINE") \
  X(tAccess, 62, "ACCESS") \
  X(tHandles, 63, "HANDLES") \
  X(tSizeof, 64, "SIZEOF") \
  X(tOptional, 65, "OPTIONAL") \
  X(tByval, 66, "BYVAL") \
  X(tByref, 67, "BYREF") \
  X(tByrefconst, 68, "BYREFCONST") \
  X(tInterrupt, 69, "INTERRUPT") \
  X(tEvent, 70, "EVENT") \
  X(tStatic, 71, "STATIC") \
  X(tCall, 72, "CALL") \
  X(tRaiseevent, 73, "RAISEEVENT") \
  X(tPowerAssign, 74, "^=") \
  X(tMultiplyAssign, 75, "*=") \
  X(tDivideAssign, 76, "/=") \
  X(tIntDivideAssign, 77, "\\=") \
  X(tAddAssign, 78, "+=") \
  X(tSubtractAssign, 79, "-=") \
  X(tConcatAssign, 80, "&=") \
  X(tShlAssign, 81, "<<=") \
  X(tShrAssign, 82, ">>=") \
  X(tCbyte, 83, "CBYTE") \
  X(tCsbyte, 84, "CSBYTE") \
  X(tCchar, 85, "CCHAR") \
  X(tCshort, 86, "CSHORT") \
  X(tCushort, 87, "CUSHORT") \
  X(tCint, 88, "CINT") \
  X(tCuint, 89, "CUINT") \
  X(tClng, 90, "CLNG") \
  X(tCulng, 91, "CULNG") \
  X(tCsng, 92, "CSNG") \
  X(tCdbl, 93, "CDBL") \
  X(tCstr, 94, "CSTR") \
  X(tLBracket, 95, "[") \
  X(tRBracket, 96, "]") \
  X(tUbound, 97, "UBOUND") \
  X(tLbound, 98, "LBOUND") \
  X(tHigh, 99, "HIGH") \
  X(tLow, 100, "LOW") \
  X(tToggle, 101, "TOGGLE") \
  X(tInput, 102, "INPUT") \
  X(tOutput, 103, "OUTPUT") \
  X(tErase, 104, "ERASE") \
  X(tDelayms, 105, "DELAYMS") \
  X(tDelayus, 106, "DELAYUS") \
  X(tAddressof, 107, "ADDRESSOF") \
  X(tBitof, 108, "BITOF") \
  X(tCheckparam, 109, "CHECKPARAM") \
  X(tGoto, 110, "GOTO") \
  X(tExit, 111, "EXIT") \
  X(tDo, 112, "DO") \
  X(tFor, 113, "FOR") \
  X(tWhile, 114, "WHILE") \
  X(tSelect, 115, "SELECT") \
  X(tContinue, 116, "CONTINUE") \
  X(tReturn, 117, "RETURN") \
  X(tWith, 118, "WITH") \
  X(tIf, 119, "IF") \
  X(tThen, 120, "THEN") \
  X(tElse, 121, "ELSE") \
  X(tElseif, 122, "ELSEIF") \
  X(tCase, 123, "CASE") \
  X(tIs, 124, "IS") \
  X(tLoop, 125, "LOOP") \
  X(tUntil, 126, "UNTIL") \
  X(tStep, 127, "STEP") \
  X(tNext, 128, "NEXT") \
  X(tAsm, 129, "ASM") \
  X(tSave, 130, "SAVE") \
  X(tRestore, 131, "RESTORE") \
  X(tEnable, 132, "ENABLE") \
  X(tDisable, 133, "DISABLE") \
  X(tIfsym, 134, "IFSYM") \
  X(tNot, 135, "NOT") \
  X(tXor, 136, "XOR") \
  X(tOr, 137, "OR") \
  X(tOrelse, 138, "ORELSE") \
  X(tAnd, 139, "AND") \
  X(tAndalso, 140, "ANDALSO") \
  X(tLess, 141, "<") \
  X(tGreater, 142, ">") \
  X(tLessEqual, 143, "<=") \
  X(tGreaterEqual, 144, ">=") \
  X(tNotEqual, 145, "<>") \
  X(tIsnot, 146, "ISNOT") \
  X(tShl, 147, "<<") \
  X(tShr, 148, ">>") \
  X(tAmpersand, 149, "&") \
  X(tPlus, 150, "+") \
  X(tMinus, 151, "-") \
  X(tMod, 152, "MOD") \
  X(tIntDivide, 153, "\\") \
  X(tStar, 154, "*") \
  X(tSlash, 155, "/") \
  X(tCaret, 156, "^") \
  X(tDerefParen, 157, "*(")
// clang-format on

// Token kinds beyond the terminals (the same in both numberings).
inline constexpr int kLastTerminal = 157;
inline constexpr int kErrorToken = 158;        // a character that starts no token, a broken-off token
inline constexpr int kLineOffsetMarker = 159;  // "?Ln" + digits
inline constexpr int kPositionMarker = 160;    // "?Lk" + five line and three column digits
inline constexpr int kTokenKindCount = 161;

// Which grammar's numbering a number is in.
enum class TCorvaneNumbering { Pass, Basic };

// The terminals whose numbers differ between the grammars: (pass number, main-parser number).
struct TNumberingSwap {
  int passNumber;
  int basicNumber;
};
inline constexpr TNumberingSwap kNumberingSwaps[] = {{43, 47}, {47, 43}};

// A number of the declaration pass's numbering in the given numbering.
constexpr int FromPassNumber(int passNumber, TCorvaneNumbering numbering) {
  if (numbering == TCorvaneNumbering::Basic) {
    for (const auto& s : kNumberingSwaps)
      if (s.passNumber == passNumber) return s.basicNumber;
  }
  return passNumber;
}
// A number of the given numbering in the declaration pass's numbering.
constexpr int ToPassNumber(int number, TCorvaneNumbering numbering) {
  if (numbering == TCorvaneNumbering::Basic) {
    for (const auto& s : kNumberingSwaps)
      if (s.basicNumber == number) return s.passNumber;
  }
  return number;
}

// Symbol constants of the declaration pass.
namespace PassSym {
#define CORVANE_PASS_SYM(name, number, text) inline constexpr int name = number;
CORVANE_TERMINALS(CORVANE_PASS_SYM)
#undef CORVANE_PASS_SYM
}  // namespace PassSym

// Symbol constants of the main parser.
namespace BasicSym {
#define CORVANE_BASIC_SYM(name, number, text) \
  inline constexpr int name = FromPassNumber(number, TCorvaneNumbering::Basic);
CORVANE_TERMINALS(CORVANE_BASIC_SYM)
#undef CORVANE_BASIC_SYM
}  // namespace BasicSym

// The terminal as the error texts name it, by pass number ("EOF", "TokenIdentifier", "END", "<<=");
// empty outside 0 to 157.
std::string_view TerminalName(int passNumber);

// The token kind of a reserved word, in the pass numbering, for an upper-case word without a
// suffix character; tIdentifier when the word is not reserved.
int KeywordKind(std::string_view upperWord);

}  // namespace cv
