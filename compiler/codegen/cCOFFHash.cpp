// The COFF key map on the compiler's string table: numbers in one table, objects (not owned)
// in another, so a key can carry both without one registration blocking the other.
#include "compiler/codegen/cCOFFHash.h"

#include <string>

namespace cv {

TCOFFHash& COFFHash() {
  static TCOFFHash hash;
  return hash;
}

void TCOFFHash::SetIndex(std::string_view key, int64_t value) {
  if (table_.Find(key)) return;
  TSymData* d = table_.Add(key);
  d->value = static_cast<int32_t>(value);
}

void TCOFFHash::SetObject(std::string_view key, void* object) {
  if (objects_.Find(key)) return;
  objects_.Add(key)->reference = object;
}

int64_t TCOFFHash::GetIndex(std::string_view key) const {
  const TSymData* d = table_.Find(key);
  return d ? d->value : 0;
}

void* TCOFFHash::GetObject(std::string_view key) const {
  const TSymData* d = objects_.Find(key);
  return d ? d->reference : nullptr;
}

}  // namespace cv
