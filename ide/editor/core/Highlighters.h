#pragma once
// Which lexer definition a page uses. A page takes the BASIC definition unless its file
// extension equals, without regard to case, the generated-source extension of the selected
// toolsuite kind: then kind 6 takes the C definition, kinds 2, 3 and 5 the Gravine definition and
// kind 1 the PBP definition. Kinds 0 and 4 always keep the BASIC definition.
#include <cstdint>
#include <string_view>

#include "ide/editor/core/LexerDefinition.h"

namespace ide {

enum class THighlighter { SynVB, SynPBP, SynGDS, SynGCC };

// The definition for a file path and a toolsuite kind.
THighlighter ChooseHighlighter(std::string_view path, uint8_t dodevurerKind);
// The same for the selected toolsuite (GetDodevurerKind).
THighlighter ChooseHighlighter(std::string_view path);

// A fresh copy of the definition with its defaults.
TLexerDefinition DefinitionOf(THighlighter highlighter);

}  // namespace ide
