#pragma once
// What the statement nodes use of the intermediate code list (TASTCode) and of its places, beyond what the
// expression nodes use (cASTExpCodeList.h). The code list sits above the tree, so code generation installs
// these entries (InstallStatementCodeServices, whenever a list is created) and the statements call them
// through the inline wrappers below.
//
// Design choice: an entry that is not installed does nothing and answers none or false, as the
// expression entries do, so the statements can be driven through every pass before code
// generation exists; the wrappers keep each call site one line.
#include <cstdint>
#include <functional>
#include <string>

#include "compiler/ast/cASTCodeStatement.h"
#include "compiler/ast/cASTExpCodeList.h"

namespace cv {

struct TASTStatCodeServices {
  // ---- temporaries ----
  std::function<void(TASTCode&)> freeTemps;                      // TASTCode.FreeTemps
  std::function<void(TASTCode&, int32_t bits)> reserveLongTemp;  // TASTCode.ReserveLongTemp
  std::function<void(TASTCode&)> freeLastLongTemp;               // TASTCode.FreeLastLongTemp
  std::function<TASTPlace*(TASTCode&, const TKindSet&, uint8_t typeCode, bool isSigned, int32_t bits)>
      newLongTemp;  // TASTCode.NewLongTemp
  // ---- lines ----
  std::function<void(TASTCode&, int32_t fileIndex, TPosition)> addSourceLine;
  std::function<void(TASTCode&, const std::string&)> addText;
  std::function<void(TASTCode&, const std::string&)> addAsmLine;
  std::function<void(TASTCode&, const std::string& operands)> addAsmVolatile;
  std::function<TASTCodeStatement*(TASTCode&)> lastStatement;
  std::function<void(TASTCode&)> deleteLastStatement;
  // ---- EXIT and CONTINUE targets ----
  std::function<void(TASTCode&, TASTPlace* label, TASTNode* node)> pushExitLabel;
  std::function<void(TASTCode&)> popExitLabel;
  std::function<void(TASTCode&, TASTPlace* label, TASTNode* node)> pushContinueLabel;
  std::function<void(TASTCode&)> popContinueLabel;
  // ---- places ----
  // An identifier place of the symbol (TASTCode.NewIdPlace).
  std::function<TASTPlace*(TASTCode&, TSym*, int32_t bits, bool isSigned)> newIdPlace;
  // A copy of an identifier place marked signed (an unsigned counter read against a signed step).
  std::function<TASTPlace*(TASTCode&, const TASTPlace*)> signedCopy;
  // A copy of a data place with its address set (the frame area saved by SAVE).
  std::function<TASTPlace*(TASTCode&, const TASTPlace*, int32_t address)> copyAtAddress;
  std::function<std::string(const TASTPlace*)> placeText;  // TASTPlace.GetText
  std::function<void(TASTPlace*)> registerStorage;         // TASTPlace.RegisterStorage
  std::function<void(TASTPlace*, bool)> setLabelKept;      // the label place's keep flag
  // The place is reached through an index (an array element) or a pointer.
  std::function<bool(const TASTPlace*)> isIndexed;
  std::function<bool(const TASTPlace*)> isIndirect;
  // A variable place of a port pin: its latch name (empty for other places) and the renaming of
  // the place onto the latch register.
  std::function<std::string(const TASTPlace*)> pinLatchName;
  std::function<void(TASTPlace*, const std::string& name, TSym* latch)> moveToRegister;
  // The first user RAM byte (TASTDataPlaceRAM.RAMStart).
  std::function<int32_t()> ramStart;
};

TASTStatCodeServices& StatCodeServices();

// ---- wrappers ----
inline void CodeFreeTemps(TASTCode& code) {
  if (const auto& f = StatCodeServices().freeTemps) f(code);
}
inline void CodeReserveLongTemp(TASTCode& code, int32_t bits) {
  if (const auto& f = StatCodeServices().reserveLongTemp) f(code, bits);
}
inline void CodeFreeLastLongTemp(TASTCode& code) {
  if (const auto& f = StatCodeServices().freeLastLongTemp) f(code);
}
inline TASTPlace* CodeNewLongTemp(TASTCode& code, const TKindSet& kinds, uint8_t typeCode, bool isSigned,
                                  int32_t bits) {
  const auto& f = StatCodeServices().newLongTemp;
  return f ? f(code, kinds, typeCode, isSigned, bits) : nullptr;
}
inline void CodeAddSourceLine(TASTCode& code, int32_t fileIndex, TPosition position) {
  if (const auto& f = StatCodeServices().addSourceLine) f(code, fileIndex, position);
}
inline void CodeAddText(TASTCode& code, const std::string& text) {
  if (const auto& f = StatCodeServices().addText) f(code, text);
}
inline void CodeAddAsmLine(TASTCode& code, const std::string& text) {
  if (const auto& f = StatCodeServices().addAsmLine) f(code, text);
}
inline void CodeAddAsmVolatile(TASTCode& code, const std::string& operands) {
  if (const auto& f = StatCodeServices().addAsmVolatile) f(code, operands);
}
inline TASTCodeStatement* CodeLastStatement(TASTCode& code) {
  const auto& f = StatCodeServices().lastStatement;
  return f ? f(code) : nullptr;
}
inline void CodeDeleteLastStatement(TASTCode& code) {
  if (const auto& f = StatCodeServices().deleteLastStatement) f(code);
}
inline void CodePushExitLabel(TASTCode& code, TASTPlace* label, TASTNode* node) {
  if (const auto& f = StatCodeServices().pushExitLabel) f(code, label, node);
}
inline void CodePopExitLabel(TASTCode& code) {
  if (const auto& f = StatCodeServices().popExitLabel) f(code);
}
inline void CodePushContinueLabel(TASTCode& code, TASTPlace* label, TASTNode* node) {
  if (const auto& f = StatCodeServices().pushContinueLabel) f(code, label, node);
}
inline void CodePopContinueLabel(TASTCode& code) {
  if (const auto& f = StatCodeServices().popContinueLabel) f(code);
}
inline TASTPlace* CodeNewIdPlace(TASTCode& code, TSym* symbol, int32_t bits, bool isSigned) {
  const auto& f = StatCodeServices().newIdPlace;
  return f ? f(code, symbol, bits, isSigned) : nullptr;
}
inline TASTPlace* CodeSignedCopy(TASTCode& code, const TASTPlace* place) {
  const auto& f = StatCodeServices().signedCopy;
  return f ? f(code, place) : nullptr;
}
inline TASTPlace* CodeCopyAtAddress(TASTCode& code, const TASTPlace* place, int32_t address) {
  const auto& f = StatCodeServices().copyAtAddress;
  return f ? f(code, place, address) : nullptr;
}
inline std::string CodePlaceText(const TASTPlace* place) {
  const auto& f = StatCodeServices().placeText;
  return f && place != nullptr ? f(place) : std::string();
}
inline void CodeRegisterStorage(TASTPlace* place) {
  if (const auto& f = StatCodeServices().registerStorage; f && place != nullptr) f(place);
}
inline void CodeSetLabelKept(TASTPlace* place, bool kept) {
  if (const auto& f = StatCodeServices().setLabelKept; f && place != nullptr) f(place, kept);
}
inline bool CodeIsIndexed(const TASTPlace* place) {
  const auto& f = StatCodeServices().isIndexed;
  return f && place != nullptr && f(place);
}
inline bool CodeIsIndirect(const TASTPlace* place) {
  const auto& f = StatCodeServices().isIndirect;
  return f && place != nullptr && f(place);
}
inline std::string CodePinLatchName(const TASTPlace* place) {
  const auto& f = StatCodeServices().pinLatchName;
  return f && place != nullptr ? f(place) : std::string();
}
inline void CodeMoveToRegister(TASTPlace* place, const std::string& name, TSym* latch) {
  if (const auto& f = StatCodeServices().moveToRegister; f && place != nullptr) f(place, name, latch);
}
inline int32_t CodeRamStart() {
  const auto& f = StatCodeServices().ramStart;
  return f ? f() : 0;
}

}  // namespace cv
