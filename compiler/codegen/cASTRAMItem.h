#pragma once
// TASTRamItem: one RAM item of the generated program, the storage that an operand place handed to
// RAM placement: the place's data key, its address in bytes within its memory class (or the absolute
// address of an absolute item), its size in bits and whether it holds a real.
//
// Design choice: an item only points at its symbol (which the tree owns); the two symbol marks that
// RAM placement sets (declared, final address) go through the item so the writer never needs to know
// which items have a symbol.
#include <cstdint>
#include <string>

#include "platform/Object.h"

namespace cv {

class TSym;

class TASTRamItem : public plat::TObject {
 public:
  // IsReal is also set when the key names a real (it ends with "_F32", or with "_F64" when it
  // holds no "_F32") and holds none of the integer and address markers.
  TASTRamItem(TSym* symbol, bool real, int32_t sizeBits, int32_t address, std::string key);

  TSym* Symbol = nullptr;  // may be none
  std::string Key;
  int32_t Address = 0;
  int32_t SizeBits = 0;
  bool IsReal = false;

  void SetReal(bool flag) { IsReal = flag; }
  // Sets the declared flag of the item's symbol, when it has one.
  void MarkDeclared();
  // A module item whose symbol has no final address yet: its final address becomes the base plus
  // its address (which stays the offset within the class).
  void FixSymbolAddress(int32_t classBase);
};

}  // namespace cv
