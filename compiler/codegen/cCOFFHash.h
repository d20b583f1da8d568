#pragma once
// TCOFFHash: the key map of the COFF writers, from a key text (letter case ignored) to a number
// and, apart from it, to an object. The first registration of a key wins; a missing key gives
// 0 and no object. One instance serves both writers, so only one conversion runs at a time.
#include <cstdint>
#include <string_view>

#include "compiler/driver/cSymTable.h"

namespace cv {

class TCOFFHash {
 public:
  TCOFFHash() : table_(TSymTable::kLarge) {}
  void SetIndex(std::string_view key, int64_t value);
  void SetObject(std::string_view key, void* object);
  int64_t GetIndex(std::string_view key) const;
  void* GetObject(std::string_view key) const;
  void Clear() {
    table_.Clear();
    objects_.Clear();
  }

 private:
  TSymTable table_;
  TSymTable objects_{TSymTable::kLarge};
};

TCOFFHash& COFFHash();

}  // namespace cv
