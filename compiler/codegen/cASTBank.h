#pragma once
// TASTBank: the device's protected RAM ranges ("_ram_protect", or "_ram_protect_a" ... "_ram_protect_z",
// each with its "_length" symbol) that RAM placement and frame placement step over; the compile
// sequence adds the program's Absolute variables before the frames are placed. One bank lives
// with each intermediate code list and is loaded when the list is created, after preprocessing, so
// the device file's symbols are known.
//
// Design choice: ranges are kept in bit addresses of their first and last byte, sorted by start, so
// both tests walk them once in ascending order and a place moved past one range is tested against
// the next with its new address (adjacent ranges move it again).
#include <cstdint>
#include <vector>

#include "platform/Object.h"

namespace cv {

class TSym;

// One protected range: bit addresses of its first and of its last byte.
struct TBankItem {
  int32_t StartBit = 0;
  int32_t EndBit = 0;
};

class TASTBank : public plat::TObject {
 public:
  TASTBank() = default;

  // Empties the list and reads the ranges from the preprocessor symbols; a range is added only when
  // its start and length symbols both exist and are ordinal.
  void Load();
  // Adds one range of whole bytes (what Load does for each pair of symbols) and keeps the order.
  void AddRange(int32_t startByte, int32_t lengthBytes);

  // An item at the address (bytes above the user-RAM start) of the size in bits: when any of its
  // bytes lies in a range, the address becomes the first byte after it. True when it moved.
  bool SkipRange(int32_t& address, int32_t sizeBits) const;
  // A procedure's frame (frame start and size in bits): moved past every range that holds any of
  // its bytes. True when the frame moved.
  bool SkipProtected(TSym& procedure) const;

  const std::vector<TBankItem>& Items() const { return items_; }

 private:
  std::vector<TBankItem> items_;
};

}  // namespace cv
