#pragma once
// SynGDS, the lexer definition of the allied Gravine BASIC sources (the generated source of
// toolsuite kinds 2, 3 and 5): the BASIC definition's ten styles and most of its rules, an
// assembler-line rule, no "//" comment, its own 28 reserved words and no folding. The editor
// font option does not apply, and reserved words are always shown as typed.
#include <span>

#include "ide/editor/core/LexerDefinition.h"

namespace ide {

TLexerDefinition SynGDS();

// The 28 words of its "keywords" rule (its "preprocessor" rule has the BASIC definition's words).
std::span<const char* const> GdsKeywords();

}  // namespace ide
