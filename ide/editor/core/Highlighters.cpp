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
  switch (cv::GeneratedLanguage(dodevurerKind)) {
    case cv::TGeneratedLanguage::C:
      return THighlighter::SynGCC;
    case cv::TGeneratedLanguage::Allied8:
    case cv::TGeneratedLanguage::Allied16:
      return THighlighter::SynGDS;
    case cv::TGeneratedLanguage::PBP:
      return THighlighter::SynPBP;
    case cv::TGeneratedLanguage::Native:
    case cv::TGeneratedLanguage::None:
      break;
  }
  return THighlighter::SynVB;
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
