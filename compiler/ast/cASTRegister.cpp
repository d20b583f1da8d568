// The owning list of reserved temporaries.
#include "compiler/ast/cASTRegister.h"

namespace cv {

void TASTRegisterStack::Append(std::unique_ptr<TASTRegister> reg) {
  if (!reg) return;
  TASTRegister* r = reg.release();
  r->previous = last_;
  r->next = nullptr;
  if (last_ != nullptr) last_->next = r;
  if (first_ == nullptr) first_ = r;
  last_ = r;
  totalBits_ += r->sizeBits;
  if (r->longLived) longTotalBits_ += r->sizeBits;
}

TASTRegister* TASTRegisterStack::ReserveShort(int32_t lastIndex, int32_t sizeBits) {
  auto reg = std::make_unique<TASTRegister>(sizeBits, lastIndex + 1, false);
  TASTRegister* r = reg.get();
  Append(std::move(reg));
  return r;
}

TASTRegister* TASTRegisterStack::ReserveLong(int32_t lastIndex, int32_t sizeBits) {
  auto reg = std::make_unique<TASTRegister>(sizeBits, lastIndex + 1, true);
  TASTRegister* r = reg.get();
  Append(std::move(reg));
  return r;
}

bool TASTRegisterStack::Holds(const TASTRegister* reg) const {
  for (const TASTRegister* r = first_; r != nullptr; r = r->next)
    if (r == reg) return true;
  return false;
}

std::unique_ptr<TASTRegister> TASTRegisterStack::Unlink(TASTRegister* reg) {
  if (reg == nullptr || !Holds(reg)) return nullptr;
  if (reg->previous != nullptr) reg->previous->next = reg->next;
  if (reg->next != nullptr) reg->next->previous = reg->previous;
  if (first_ == reg) first_ = reg->next;
  if (last_ == reg) last_ = reg->previous;
  reg->next = nullptr;
  reg->previous = nullptr;
  totalBits_ -= reg->sizeBits;
  if (reg->longLived) longTotalBits_ -= reg->sizeBits;
  return std::unique_ptr<TASTRegister>(reg);
}

void TASTRegisterStack::FreeShort() {
  for (TASTRegister* r = first_; r != nullptr;) {
    TASTRegister* next = r->next;
    if (!r->longLived) Delete(r);
    r = next;
  }
}

void TASTRegisterStack::FreeLastLong() {
  for (TASTRegister* r = last_; r != nullptr; r = r->previous) {
    if (r->longLived) {
      Delete(r);
      return;
    }
  }
}

void TASTRegisterStack::Clear() {
  TASTRegister* r = first_;
  while (r != nullptr) {
    TASTRegister* next = r->next;
    delete r;
    r = next;
  }
  first_ = nullptr;
  last_ = nullptr;
  totalBits_ = 0;
  longTotalBits_ = 0;
}

}  // namespace cv
