// The expression nodes' code-list entries, each a plain forward to TASTCode or the place classes.
#include "compiler/codegen/cASTExpCode.h"

#include "compiler/ast/cASTExp.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTExpIDCode.h"
#include "compiler/codegen/cASTExpIDExtCode.h"
#include "compiler/codegen/cASTExpIDSystemCode.h"

namespace cv {

void InstallExpressionCodeServices() {
  TASTExpCodeServices& s = ExpCodeServices();
  s.reserveTemp = [](TASTCode& code, int32_t bits) { code.ReserveTemp(bits); };
  s.newTemp = [](TASTCode& code, const TKindSet& set, uint8_t typeCode, bool isSigned,
                 int32_t bits) -> TASTPlace* { return code.NewTemp(set, typeCode, isSigned, bits); };
  s.newAddressTemp = [](TASTCode& code, const TKindSet& set, uint8_t typeCode, bool isSigned,
                        int32_t pointedToBits, int32_t bits) -> TASTPlace* {
    return code.NewAddressTemp(set, typeCode, isSigned, pointedToBits, bits);
  };
  s.setReferenceMode = [](TASTPlace* place, uint8_t mode) {
    if (auto* storage = dynamic_cast<TASTPlaceOperandAddress*>(place)) storage->AccessMode = mode;
  };
  s.newLabel = [](TASTCode& code, const std::string& prefix, bool makeUnique) -> TASTPlace* {
    return code.NewLabel(prefix, makeUnique);
  };
  s.newOrdinalLiteral = [](TASTCode& code, int64_t value) -> TASTPlace* {
    return code.NewOrdinalLiteral(value);
  };
  s.newTypedOrdinalLiteral = [](TASTCode& code, int32_t bits, bool isSigned, int64_t value) -> TASTPlace* {
    return code.NewTypedOrdinalLiteral(bits, isSigned, value);
  };
  s.newRealLiteral = [](TASTCode& code, long double value) -> TASTPlace* {
    return code.NewRealLiteral(value);
  };
  s.newCharLiteral = [](TASTCode& code, uint8_t value) -> TASTPlace* { return code.NewCharLiteral(value); };
  s.newStringLiteral = [](TASTCode& code, const std::string& text, int32_t bits) -> TASTPlace* {
    return code.NewStringLiteral(text, bits);
  };
  s.addStatement = [](TASTCode& code, uint8_t opcode, TASTPlace* dest, TASTPlace* op1, TASTPlace* op2) {
    code.AddStatement(opcode, dest, op1, op2);
  };
  s.addLabel = [](TASTCode& code, TASTPlace* label) { code.AddLabel(label); };
  InstallIdentifierCodeServices();
  InstallSystemCodeServices();
  InstallExtendedCodeServices();
}

}  // namespace cv
