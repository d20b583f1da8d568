// EEPROM data blocks: label, start address, typed items, the size checks and the image bytes.
#include "compiler/ast/cASTDecData.h"

#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTStat.h"

namespace cv {

TASTDecData::TASTDecData(TASTNode* parent, TPosition pos) : TASTDec(parent, 0) {
  position = pos;
}

TASTDecData::~TASTDecData() = default;

void TASTDecData::Report(int number, TPosition at, std::string_view extra) const {
  StatError(number, at, extra);
}

void TASTDecData::SetName(const std::string&, TPosition) {}
void TASTDecData::SetAddress(std::unique_ptr<TASTExp> expression) {
  address_ = std::move(expression);
  if (address_) address_->SetParent(this);
}
void TASTDecData::AddItem(std::unique_ptr<TASTExp> expression) {
  if (!expression) return;
  expression->SetParent(this);
  items_.Append(std::move(expression));
}
void TASTDecData::SetItemType(const std::string&, TPosition) {}
int32_t TASTDecData::EndAddress() const {
  return 0;
}
int64_t TASTDecData::EepromSize() {
  return 0;
}
int32_t TASTDecData::StorageBits() {
  return 0;
}
void TASTDecData::CheckTypes() {}
void TASTDecData::WriteConstData(TASTCode&) {}

}  // namespace cv
