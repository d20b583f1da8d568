#pragma once
// SynGCC, the lexer definition of the C sources the compiler generates for GCC (toolsuite kind 6).
// Its base style "Default" sets only the background, so font and text colour are the editor
// control's own; the reserved words are compared with regard to case; there is no folding.
#include <span>

#include "ide/editor/core/LexerDefinition.h"

namespace ide {

// Style indices of the C definition.
enum TGccStyle : int {
  gsDefault = 0,
  gsMarkedBlock,
  gsSymbol,
  gsNumber,
  gsString,
  gsIdentifier,
  gsReservedWord,
  gsComment,
  gsPreprocessor
};

TLexerDefinition SynGCC();

// The 88 words of its "Key words" rule.
std::span<const char* const> GccKeywords();

}  // namespace ide
