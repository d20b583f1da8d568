#pragma once
// Working registers: the temporaries that code generation reserves while it prepares and
// generates one statement or procedure. A TASTRegisterStack is the owning list of the reserved
// temporaries of one register scope, with the total of their sizes and the total of the
// long-lived ones. Temporaries are numbered from 1 within a scope: a new one takes the index of
// the last one in the list plus 1, so indexes freed at the end of the list are used again (the
// code list names its temporaries D01, DL02 ... from these indexes).
#include <cstdint>
#include <memory>

#include "compiler/ast/cSymbol.h"

namespace cv {

class TASTRegister {
 public:
  TASTRegister(int32_t sizeBits, int32_t index, bool longLived)
      : sizeBits(sizeBits), index(index), longLived(longLived ? 1 : 0) {}

  TASTRegister* next = nullptr;
  TASTRegister* previous = nullptr;
  int32_t sizeBits = 0;
  int32_t index = 0;
  uint8_t longLived = 0;
};

class TASTRegisterStack {
 public:
  TASTRegisterStack() = default;
  ~TASTRegisterStack() { Clear(); }
  TASTRegisterStack(const TASTRegisterStack&) = delete;
  TASTRegisterStack& operator=(const TASTRegisterStack&) = delete;

  // Links the register at the end; the totals grow by its size.
  void Append(std::unique_ptr<TASTRegister> reg);
  // A new short-lived or long-lived register with index lastIndex + 1, appended; answered.
  TASTRegister* ReserveShort(int32_t lastIndex, int32_t sizeBits);
  TASTRegister* ReserveLong(int32_t lastIndex, int32_t sizeBits);
  // Index of the last register; 0 when the list is empty.
  int32_t LastIndex() const { return last_ ? last_->index : 0; }
  // Removes and frees every short-lived register; the long-lived ones stay where they are.
  void FreeShort();
  // Removes and frees the most recent long-lived register.
  void FreeLastLong();
  // Takes the register out of the list (the totals shrink by its size); the caller owns it.
  std::unique_ptr<TASTRegister> Unlink(TASTRegister* reg);
  void Delete(TASTRegister* reg) { Unlink(reg).reset(); }
  // Frees every register; both totals become 0.
  void Clear();

  TASTRegister* First() const { return first_; }
  TASTRegister* Last() const { return last_; }
  // The totals are kept in 64 bits so that adding and taking away temporaries as large as a
  // declaration may be stays exact; they are read held within the size limit.
  int32_t TotalBits() const { return SizeSum(totalBits_, 0); }
  int32_t LongTotalBits() const { return SizeSum(longTotalBits_, 0); }

 private:
  bool Holds(const TASTRegister* reg) const;

  TASTRegister* first_ = nullptr;
  TASTRegister* last_ = nullptr;
  int64_t totalBits_ = 0;
  int64_t longTotalBits_ = 0;
};

}  // namespace cv
