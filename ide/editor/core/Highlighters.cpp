// The choice of definition by extension and toolsuite kind.
#include "ide/editor/core/Highlighters.h"

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "ide/editor/core/SynGCC.h"
#include "ide/editor/core/SynGDS.h"
#include "ide/editor/core/SynPBP.h"
#include "ide/editor/core/SynVB.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

THighlighter ChooseHighlighter(std::string_view path, uint8_t dodevurerKind) {
  const std::string extension = plat::ExtractFileExt(path);
  if (extension.empty() || !plat::EqualsNoCase(extension, cv::GeneratedFileExtension(dodevurerKind)))
    return THighlighter::SynVB;
  switch (dodevurerKind) {
    case 6:
      return THighlighter::SynGCC;
    case 2:
    case 3:
    case 5:
      return THighlighter::SynGDS;
    case 1:
      return THighlighter::SynPBP;
    default:
      return THighlighter::SynVB;
  }
}

THighlighter ChooseHighlighter(std::string_view path) {
  return ChooseHighlighter(path, cv::GetDodevurerKind());
}

TLexerDefinition DefinitionOf(THighlighter highlighter) {
  switch (highlighter) {
    case THighlighter::SynPBP:
      return SynPBP();
    case THighlighter::SynGDS:
      return SynGDS();
    case THighlighter::SynGCC:
      return SynGCC();
    case THighlighter::SynVB:
      break;
  }
  return SynVB();
}

}  // namespace ide
