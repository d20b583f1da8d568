// The statement nodes' code-list entries, each a plain forward to TASTCode or the place classes.
#include "compiler/codegen/cASTStatCode.h"

#include "compiler/ast/cASTStatCode.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTDataPlaceRAM.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

void InstallStatementCodeServices() {
  TASTStatCodeServices& s = StatCodeServices();
  s.freeTemps = [](TASTCode& code) { code.FreeTemps(); };
  s.reserveLongTemp = [](TASTCode& code, int32_t bits) { code.ReserveLongTemp(bits); };
  s.freeLastLongTemp = [](TASTCode& code) { code.FreeLastLongTemp(); };
  s.newLongTemp = [](TASTCode& code, const TKindSet& kinds, uint8_t typeCode, bool isSigned,
                     int32_t bits) -> TASTPlace* {
    return code.NewLongTemp(kinds, typeCode, isSigned, bits);
  };
  s.addSourceLine = [](TASTCode& code, int32_t fileIndex, TPosition position) {
    code.AddSourceLine(fileIndex, position);
  };
  s.addText = [](TASTCode& code, const std::string& text) { code.AddText(text); };
  s.addAsmLine = [](TASTCode& code, const std::string& text) { code.AddAsmLine(text); };
  s.addAsmVolatile = [](TASTCode& code, const std::string& operands) { code.AddAsmVolatile(operands); };
  s.lastStatement = [](TASTCode& code) { return code.LastStatement; };
  s.deleteLastStatement = [](TASTCode& code) { code.DeleteLastStatement(); };
  s.pushExitLabel = [](TASTCode& code, TASTPlace* label, TASTNode* node) {
    code.PushExitLabel(dynamic_cast<TASTPlaceLabel*>(label), node);
  };
  s.popExitLabel = [](TASTCode& code) { code.PopExitLabel(); };
  s.pushContinueLabel = [](TASTCode& code, TASTPlace* label, TASTNode* node) {
    code.PushContinueLabel(dynamic_cast<TASTPlaceLabel*>(label), node);
  };
  s.popContinueLabel = [](TASTCode& code) { code.PopContinueLabel(); };
  s.newIdPlace = [](TASTCode& code, TSym* symbol, int32_t bits, bool isSigned) -> TASTPlace* {
    return code.NewIdPlace(symbol, bits, isSigned);
  };
  s.signedCopy = [](TASTCode& code, const TASTPlace* place) -> TASTPlace* {
    TASTPlaceID* copy = code.CopyIdPlace(place);
    if (copy == nullptr) return const_cast<TASTPlace*>(place);
    copy->Signed = 1;
    return copy;
  };
  s.copyAtAddress = [](TASTCode& code, const TASTPlace* place, int32_t address) -> TASTPlace* {
    TASTPlaceTMPData* copy = code.CopyTempPlace(place);
    if (copy != nullptr) copy->SetAddress(address);
    return copy;
  };
  s.placeText = [](const TASTPlace* place) { return place->GetText(); };
  s.registerStorage = [](TASTPlace* place) { place->RegisterStorage(); };
  s.setLabelKept = [](TASTPlace* place, bool kept) {
    if (auto* label = dynamic_cast<TASTPlaceLabel*>(place)) label->Kept = kept ? 1 : 0;
  };
  // An element reached through a pointer is not indexed: the value is staged in a temporary and
  // moved through the pointer, since an operation cannot write through one itself.
  s.isIndexed = [](const TASTPlace* place) {
    return (IsTempAddress(place) && !IsIndirect(place)) || HasCountPlace(place);
  };
  s.isIndirect = [](const TASTPlace* place) { return IsIndirect(place); };
  s.pinLatchName = [](const TASTPlace* place) { return PinLatchName(place); };
  s.moveToRegister = [](TASTPlace* place, const std::string& name, TSym* latch) {
    auto* id = dynamic_cast<TASTPlaceID*>(place);
    if (id == nullptr) return;
    id->Name = name;
    // The C program knows a register by its storage (its address), not by its name: there the
    // place stays a view of the latch register's storage.
    id->StorageText = GetDodevurerKind() == 6 && latch != nullptr ? 1 : 0;
    if (latch != nullptr) {
      id->Symbol = latch;
      id->Address = latch->address;
    }
  };
  s.ramStart = [] { return DataPlaceRAM().RAMStart(); };
}

}  // namespace cv
