#pragma once
// The code-list operations of the expression nodes, each through the entry the code list installed
// (ExpCodeServices): the nodes write statements without including the code list, which builds on
// the tree. A missing entry answers none and writes nothing.
#include <cstdint>
#include <string>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTOpcodes.h"

namespace cv {

inline void CodeReserveTemp(TASTCode& code, int32_t bits) {
  if (const auto& f = ExpCodeServices().reserveTemp) f(code, bits);
}
inline TASTPlace* CodeNewTemp(TASTCode& code, const TKindSet& kindSet, uint8_t typeCode, bool isSigned,
                              int32_t bits) {
  const auto& f = ExpCodeServices().newTemp;
  return f ? f(code, kindSet, typeCode, isSigned, bits) : nullptr;
}
inline TASTPlace* CodeNewAddressTemp(TASTCode& code, const TKindSet& kindSet, uint8_t typeCode, bool isSigned,
                                     int32_t pointedToBits, int32_t bits) {
  const auto& f = ExpCodeServices().newAddressTemp;
  return f ? f(code, kindSet, typeCode, isSigned, pointedToBits, bits) : nullptr;
}
inline void CodeSetReferenceMode(TASTPlace* place, uint8_t mode) {
  if (const auto& f = ExpCodeServices().setReferenceMode) f(place, mode);
}
inline TASTPlace* CodeNewLabel(TASTCode& code, const std::string& prefix, bool makeUnique) {
  const auto& f = ExpCodeServices().newLabel;
  return f ? f(code, prefix, makeUnique) : nullptr;
}
inline TASTPlace* CodeNewOrdinalLiteral(TASTCode& code, int64_t value) {
  const auto& f = ExpCodeServices().newOrdinalLiteral;
  return f ? f(code, value) : nullptr;
}
inline TASTPlace* CodeNewTypedOrdinalLiteral(TASTCode& code, int32_t bits, bool isSigned, int64_t value) {
  const auto& f = ExpCodeServices().newTypedOrdinalLiteral;
  return f ? f(code, bits, isSigned, value) : nullptr;
}
inline TASTPlace* CodeNewRealLiteral(TASTCode& code, long double value) {
  const auto& f = ExpCodeServices().newRealLiteral;
  return f ? f(code, value) : nullptr;
}
inline TASTPlace* CodeNewCharLiteral(TASTCode& code, uint8_t value) {
  const auto& f = ExpCodeServices().newCharLiteral;
  return f ? f(code, value) : nullptr;
}
inline TASTPlace* CodeNewStringLiteral(TASTCode& code, const std::string& text, int32_t bits) {
  const auto& f = ExpCodeServices().newStringLiteral;
  return f ? f(code, text, bits) : nullptr;
}
inline void CodeAddStatement(TASTCode& code, uint8_t opcode, TASTPlace* dest, TASTPlace* op1 = nullptr,
                             TASTPlace* op2 = nullptr) {
  if (const auto& f = ExpCodeServices().addStatement) f(code, opcode, dest, op1, op2);
}
inline void CodeAddLabel(TASTCode& code, TASTPlace* label) {
  if (const auto& f = ExpCodeServices().addLabel) f(code, label);
}

}  // namespace cv
