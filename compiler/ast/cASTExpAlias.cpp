// An expression that stands for another node: it answers with that node's type, size and result.
#include "compiler/ast/cASTExpAlias.h"

namespace cv {

TASTExpAlias::TASTExpAlias(TASTNode* parent, TASTExp* aliased) : TASTExp(parent), Aliased(aliased) {
  if (aliased == nullptr) return;
  Symbol = aliased->Symbol;
  RootSymbol = aliased->RootSymbol;
  Name = aliased->Name;
  position = aliased->position;
  CopyTypeFrom(aliased);
}

void TASTExpAlias::Resolve() {
  if (Aliased == nullptr) return;
  const uint8_t ownMode = AccessMode;
  CopyTypeFrom(Aliased);
  if (SeparateAccess != 0) SetAccessMode(ownMode);
}

void TASTExpAlias::PrepareCode(TCodeList& code) {
  if (Aliased == nullptr) return;
  SetUseTarget(Aliased->UseTarget);
  if (SeparateAccess == 0) return;
  const uint8_t saved = Aliased->AccessMode;
  Aliased->SetAccessMode(AccessMode);
  Aliased->PrepareCode(code);
  Aliased->SetAccessMode(saved);
}

void TASTExpAlias::Generate(TCodeList& code) {
  if (Aliased == nullptr) return;
  if (SeparateAccess == 0) {
    ResultPlace = Aliased->TargetPlace != nullptr ? Aliased->TargetPlace : Aliased->ResultPlace;
    return;
  }
  const uint8_t savedMode = Aliased->AccessMode;
  TASTPlace* savedResult = Aliased->ResultPlace;
  TASTPlace* savedTarget = Aliased->TargetPlace;
  Aliased->SetAccessMode(AccessMode);
  Aliased->Generate(code);
  ResultPlace = Aliased->ResultPlace;
  Aliased->SetAccessMode(savedMode);
  Aliased->ResultPlace = savedResult;
  Aliased->TargetPlace = savedTarget;
}

int32_t TASTExpAlias::GetBitSize() const {
  return Aliased != nullptr ? Aliased->GetBitSize() : 0;
}

void TASTExpAlias::SetBitSize(int32_t bits) {
  TASTExp::SetBitSize(bits);
  if (Aliased != nullptr) Aliased->SetBitSize(bits);
}

}  // namespace cv
