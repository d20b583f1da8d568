// Installs each built renderer class for its toolsuite kinds where the table has none yet.
#include "compiler/codegen/cStatementClasses.h"

#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTCodeStatementGCC.h"
#include "compiler/codegen/cASTCodeStatementGDS.h"
#include "compiler/codegen/cASTCodeStatementNative.h"
#include "compiler/codegen/cASTCodeStatementPBP.h"

namespace cv {

namespace {

// Installs the maker unless the kind already has one.
void InstallIfMissing(uint8_t kind, TStatementMaker maker) {
  TStatementMaker current = SetStatementClass(kind, maker);
  if (current) SetStatementClass(kind, current);
}

}  // namespace

void InstallStatementClasses() {
  InstallIfMissing(0, CreateNativeStatement);
  InstallIfMissing(1, &TASTCodeStatementPBP::Make);
  InstallIfMissing(2, &TASTCodeStatementGDS::Make);
  InstallIfMissing(3, &TASTCodeStatementGDS16::Make);
  InstallIfMissing(4, CreateNativeStatement);
  InstallIfMissing(5, &TASTCodeStatementGDS::Make);
  InstallIfMissing(6, &TASTCodeStatementGCC::Make);
}

}  // namespace cv
