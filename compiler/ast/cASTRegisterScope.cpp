// Register scopes and their stack.
#include "compiler/ast/cASTRegisterScope.h"

namespace cv {

TASTRegisterScope& TASTRegisterScope::ReserveTemp(int32_t sizeBits) {
  temporaries.ReserveShort(temporaries.LastIndex(), sizeBits);
  UpdateHighWater();
  return *this;
}

TASTRegisterScope& TASTRegisterScope::ReserveLongTemp(int32_t sizeBits) {
  temporaries.ReserveLong(temporaries.LastIndex(), sizeBits);
  UpdateHighWater();
  return *this;
}

void TASTRegisterScope::UpdateHighWater() {
  if (temporaries.TotalBits() > highWater) highWater = temporaries.TotalBits();
}

TASTRegisterScope& TASTRegisterScopeStack::Push() {
  auto* scope = new TASTRegisterScope();
  scope->previous = top_;
  if (top_ != nullptr) top_->next = scope;
  if (bottom_ == nullptr) bottom_ = scope;
  top_ = scope;
  return *scope;
}

void TASTRegisterScopeStack::Pop() {
  if (top_ == nullptr) return;
  TASTRegisterScope* scope = top_;
  top_ = scope->previous;
  if (top_ != nullptr) top_->next = nullptr;
  if (bottom_ == scope) bottom_ = nullptr;
  delete scope;
}

void TASTRegisterScopeStack::Clear() {
  while (top_ != nullptr) Pop();
}

}  // namespace cv
