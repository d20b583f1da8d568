#pragma once
// SynPBP, the lexer definition of PICBasic PRO sources (the generated source of toolsuite kind 1).
// It names no base style: text outside tokens, and the font, are the editor control's own. There
// is no number rule and no folding; reserved words are always shown as typed.
#include <span>

#include "ide/editor/core/LexerDefinition.h"

namespace ide {

// Style indices of the PBP definition.
enum TPbpStyle : int {
  psWindow = 0,
  psPreprocessor,
  psString,
  psIdentifier,
  psReservedWord,
  psComment,
  psAsm
};

TLexerDefinition SynPBP();

// The 269 words of its "keywords" rule and the 14 of its "preprocessor" rule.
std::span<const char* const> PbpKeywords();
std::span<const char* const> PbpPreprocessorWords();

}  // namespace ide
