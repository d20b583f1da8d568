#pragma once
// The string statements of the native intermediate text, of PICBasic PRO source and of the allied
// 8-bit and 16-bit BASIC source: assignment to
// a string or character (opcode 32), comparison with a jump (25 jumps when equal, 26 when not) and
// concatenation (opcode 2 into a string). Strings are characters ended by a zero byte, in RAM or in
// program memory; each line calls one of the back end's string operations ("Assign#", "Compare#",
// "Concat#" and their character forms), after the lines that load the data pointers a0 and a1 or
// the program-memory pointer.
//
// Design choice: the renderers follow the same rules in the same order and differ only in how a
// line is spelled (native "   Assign#SS", PICBasic PRO "   @ Assign#SS", the allied languages
// "   __Assign_SS", with "messg" lines where a library has no routine), so the rules exist once
// here and take the spelling as an argument. The allied languages compare a string with one
// character through routines of their own; the 16-bit one adds "()" to calls without arguments
// and jumps with "then bra".
#include <functional>
#include <string>

#include "compiler/codegen/cASTCodeStatement.h"

namespace cv {

enum class TStringDialect { Native, PBP, Allied8, Allied16 };

struct TStringSpelling {
  TStringDialect dialect = TStringDialect::Native;
  // PICBasic PRO and the allied languages: W, the width of a program-memory address ("16" or "32").
  std::string codeAddressWidth = "16";
  // PICBasic PRO and the allied languages: told whenever a program-memory string macro is written (the
  // code-string-used flag of the run-time routines).
  std::function<void()> onCodeStringUsed;
};

TStringSpelling NativeStringSpelling();
// W from the device's program-memory size (CodeAddressWidth).
TStringSpelling PBPStringSpelling(std::function<void()> onCodeStringUsed);
// The allied 8-bit (kinds 2 and 5) or 16-bit (kind 3) BASIC spelling.
TStringSpelling AlliedStringSpelling(bool sixteenBit, std::function<void()> onCodeStringUsed);

// "32" when the device's program memory is larger than 64 KiB ("_maxrom" above 65536, the one
// large-ROM test of the toolsuite queries), else "16".
std::string CodeAddressWidth();
// A leading "$" of a literal text becomes "0x"; any other text is returned unchanged.
std::string HexLiteral(const std::string& text);

// Opcode 32 with a string or character destination and a character or string source.
std::string RenderStringAssign(const TStringSpelling& spelling, const TASTCodeStatement& statement);
// The same with a source in program memory; empty when the source is no code string.
std::string RenderCodeStringAssign(const TStringSpelling& spelling, const TASTCodeStatement& statement);
// Opcodes 25 and 26.
std::string RenderStringCompare(const TStringSpelling& spelling, const TASTCodeStatement& statement);
std::string RenderCodeStringCompare(const TStringSpelling& spelling, const TASTCodeStatement& statement);
// Opcode 2 with a string destination and character or string operands.
std::string RenderStringConcat(const TStringSpelling& spelling, const TASTCodeStatement& statement);
std::string RenderCodeStringConcat(const TStringSpelling& spelling, const TASTCodeStatement& statement);

}  // namespace cv
