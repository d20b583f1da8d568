#pragma once
// Working-register scopes: each scope holds the temporaries reserved inside it and records the
// largest total it reached (the high-water mark). The code list keeps one stack of scopes; the
// tree root opens a scope around each code pass it forwards and compares the marks of the
// preparing and the generating pass, which must reserve the same working registers.
#include <cstdint>
#include <memory>

#include "compiler/ast/cASTRegister.h"

namespace cv {

class TASTRegisterScope {
 public:
  // Reserve a short- or long-lived temporary with the next index and raise the mark; the scope
  // itself is answered.
  TASTRegisterScope& ReserveTemp(int32_t sizeBits);
  TASTRegisterScope& ReserveLongTemp(int32_t sizeBits);
  void UpdateHighWater();
  int32_t LastTempIndex() const { return temporaries.LastIndex(); }
  int32_t TempBits() const { return temporaries.TotalBits(); }
  void FreeTemps() { temporaries.FreeShort(); }
  void FreeLastLongTemp() { temporaries.FreeLastLong(); }
  int32_t HighWater() const { return highWater; }

  uint8_t context = 0;  // 0 main program, other values interrupt context
  TASTRegisterScope* next = nullptr;
  TASTRegisterScope* previous = nullptr;
  TASTRegisterStack temporaries;
  int32_t highWater = 0;
};

class TASTRegisterScopeStack {
 public:
  TASTRegisterScopeStack() = default;
  ~TASTRegisterScopeStack() { Clear(); }
  TASTRegisterScopeStack(const TASTRegisterScopeStack&) = delete;
  TASTRegisterScopeStack& operator=(const TASTRegisterScopeStack&) = delete;

  // A new empty scope (mark 0, context 0) on top; answered.
  TASTRegisterScope& Push();
  // Unlinks and frees the top scope; nothing when the stack is empty.
  void Pop();
  // The top scope, none when empty.
  TASTRegisterScope* Current() const { return top_; }
  TASTRegisterScope* Bottom() const { return bottom_; }
  void Clear();

 private:
  TASTRegisterScope* bottom_ = nullptr;
  TASTRegisterScope* top_ = nullptr;
};

}  // namespace cv
