// The compiler's string-keyed dictionary (see cSymTable.h): buckets of items in insertion order,
// the PJW/ELF hash, look-up, removal and the freeing of the payload.
//
// Design choice: keys are stored folded (A-Z to a-z unless the table is case-sensitive) and
// hashed in that form, so a look-up folds once and then compares bytes.
#include "compiler/driver/cSymTable.h"

#include "platform/Text.h"

namespace cv {

TSymBucket::~TSymBucket() {
  TSymItem* item = head;
  while (item) {
    TSymItem* next = item->next;
    delete item;
    item = next;
  }
}

TSymTable::TSymTable(uint32_t bucketCount) : buckets_(bucketCount) {}

TSymTable::~TSymTable() {
  Clear();
}

void TSymTable::Clear() {
  for (auto& slot : buckets_) slot.reset();
}

uint32_t TSymTable::ElfHash(std::string_view bytes) {
  uint32_t h = 0;
  for (unsigned char c : bytes) {
    h = (h << 4) + c;
    uint32_t g = h & 0xF0000000u;
    if (g != 0) {
      h ^= g >> 24;
      h ^= g;
    }
  }
  return h;
}

uint32_t TSymTable::Hash(std::string_view storedKey) const {
  if (buckets_.empty()) return 0;
  return ElfHash(storedKey) % static_cast<uint32_t>(buckets_.size());
}

std::string TSymTable::StoredKey(std::string_view key) const {
  return caseSensitive ? std::string(key) : plat::LowerAscii(key);
}

TSymData* TSymTable::Add(std::string_view key) {
  // A table created with no buckets (a node without a scope table) stores nothing.
  if (buckets_.empty()) return nullptr;
  std::string stored = StoredKey(key);
  auto& slot = buckets_[Hash(stored)];
  if (!slot) slot = std::make_unique<TSymBucket>();
  auto* item = new TSymItem;
  item->key = std::move(stored);
  item->data.name = std::string(key);
  item->previous = slot->tail;
  if (slot->tail)
    slot->tail->next = item;
  else
    slot->head = item;
  slot->tail = item;
  return &item->data;
}

TSymData* TSymTable::Find(std::string_view key) const {
  if (buckets_.empty()) return nullptr;
  // A look-up folds the key on the stack when it is short: most keys are, and the compiler looks
  // names up far more often than it stores them.
  char folded[64];
  std::string longKey;
  std::string_view stored;
  if (caseSensitive) {
    stored = key;
  } else if (key.size() <= sizeof folded) {
    for (size_t i = 0; i < key.size(); ++i) {
      const char c = key[i];
      folded[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    stored = std::string_view(folded, key.size());
  } else {
    longKey = StoredKey(key);
    stored = longKey;
  }
  const auto& slot = buckets_[Hash(stored)];
  if (!slot) return nullptr;
  for (TSymItem* item = slot->head; item; item = item->next)
    if (item->key == stored) return &item->data;
  return nullptr;
}

bool TSymTable::Remove(std::string_view key) {
  if (buckets_.empty()) return false;
  std::string stored = StoredKey(key);
  auto& slot = buckets_[Hash(stored)];
  if (!slot) return false;
  TSymItem* item = slot->head;
  while (item && item->key != stored) item = item->next;
  if (!item) return false;
  if (item->previous)
    item->previous->next = item->next;
  else
    slot->head = item->next;
  if (item->next)
    item->next->previous = item->previous;
  else
    slot->tail = item->previous;
  delete item;
  if (!slot->head) slot.reset();
  return true;
}

void TSymTable::ForEach(const std::function<void(TSymData&)>& visit) const {
  for (const auto& slot : buckets_) {
    if (!slot) continue;
    for (TSymItem* item = slot->head; item; item = item->next) visit(item->data);
  }
}

size_t TSymTable::Count() const {
  size_t n = 0;
  ForEach([&n](TSymData&) { ++n; });
  return n;
}

}  // namespace cv
