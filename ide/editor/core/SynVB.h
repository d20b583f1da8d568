#pragma once
// SynVB, the lexer definition of the BASIC language, which the editor uses for every BASIC
// page, and the display case of its reserved words.
//
// Design choice: the reserved words come from the compiler's one terminal table (the words its
// scanner reserves), less Access, which is not coloured, and with the literal words True, False,
// Nothing and Pointer, which the scanner reads as names; so the editor colours what the compiler
// reserves. The display case asks the keyword database, a table of its own, so a coloured word the
// database does not know (CheckParam) is always shown as typed. The directive words are the
// highlighter's own: the preprocessor's table also holds #token, device and clock.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ide/editor/core/LexerDefinition.h"

namespace cv {
class TASTDatabase;
}

namespace ide {

// Token kinds of the BASIC definition (kinds 0, 9, 11 and 12 are produced by no rule of it).
enum TBasicTokenKind : int {
  tkComment = 1,
  tkIdentifier = 2,  // also directive words beginning with "#"
  tkSymbol = 3,      // symbol runs and device names
  tkString = 4,
  tkInteger = 5,
  tkReal = 6,
  tkHex = 7,
  tkBinary = 8,
  tkAsm = 10,
};

// Style indices of the BASIC definition, in definition order.
enum TBasicStyle : int {
  bsWindow = 0,
  bsSymbol,
  bsNumber,
  bsString,
  bsIdentifier,
  bsComment,
  bsReservedWord,
  bsPreprocessor,
  bsAsm,
  bsDevice
};

// Folding construct indices of the BASIC definition, in definition order (the order of the
// options dialog's list).
enum TBasicConstruct : int {
  bcFunction = 0,
  bcSub,
  bcInterrupt,
  bcMacro,
  bcForNext,
  bcWhile,
  bcDoLoop,
  bcIfThen,
  bcSelect,
  bcWith,
  bcAsm,
  bcEnum,
  bcStruct,
  bcCommentBlock,
  bcCommentLine,
  bcCommentLineSlash,
  bcIf,
  bcIfdef,
  bcIfndef
};

// The definition with its defaults: base style "Window" in "Courier New" 10 pt; the constructs
// "function", "sub", "interrupt", "macro" and "comment line slash" enabled.
TLexerDefinition SynVB();

// The 119 words of the "keywords" rule (in the compiler's upper-case spelling; the rule ignores
// case) and the 15 of the "preprocessor" rule.
const std::vector<std::string>& BasicKeywords();
std::span<const char* const> BasicPreprocessorWords();

// The keyword display case, the option SymbolFormat.
enum TSymbolFormat : int { sfDefault = 0, sfAsTyped = 1, sfUpperCase = 2, sfLowerCase = 3 };

// The text a reserved word is displayed with on a BASIC page; the stored text never changes. A
// word the keyword database does not know is shown as typed; otherwise sfDefault shows the
// database's spelling, sfUpperCase and sfLowerCase change the letters a to z only, and any other
// value shows the word as typed.
std::string FormatKeyword(std::string_view typed, int symbolFormat, const cv::TASTDatabase& database);
// The same with the word's canonical spelling already looked up (null: not a reserved word).
std::string FormatKeyword(std::string_view typed, int symbolFormat, const std::string* spelling);

}  // namespace ide
