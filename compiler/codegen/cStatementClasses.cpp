// Installs each built renderer class for its toolsuite kinds where the table has none yet: the
// language column of the kind table picks the class.
#include "compiler/codegen/cStatementClasses.h"

#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTCodeStatementGCC.h"
#include "compiler/codegen/cASTCodeStatementGDS.h"
#include "compiler/codegen/cASTCodeStatementNative.h"
#include "compiler/codegen/cASTCodeStatementPBP.h"
#include "compiler/driver/cDodevurerKind.h"

namespace cv {

namespace {

// Installs the maker unless the kind already has one.
void InstallIfMissing(uint8_t kind, TStatementMaker maker) {
  TStatementMaker current = SetStatementClass(kind, maker);
  if (current) SetStatementClass(kind, current);
}

// The renderer class of each language of generated source.
TStatementMaker RendererOf(TGeneratedLanguage language) {
  switch (language) {
    case TGeneratedLanguage::Native:
      return CreateNativeStatement;
    case TGeneratedLanguage::PBP:
      return &TASTCodeStatementPBP::Make;
    case TGeneratedLanguage::Allied8:
      return &TASTCodeStatementGDS::Make;
    case TGeneratedLanguage::Allied16:
      return &TASTCodeStatementGDS16::Make;
    case TGeneratedLanguage::C:
      return &TASTCodeStatementGCC::Make;
    case TGeneratedLanguage::None:
      break;
  }
  return nullptr;
}

}  // namespace

void InstallStatementClasses() {
  for (uint8_t kind = 0; kind < kDodevurerKindCount; ++kind)
    if (TStatementMaker maker = RendererOf(GeneratedLanguage(kind))) InstallIfMissing(kind, maker);
}

}  // namespace cv
