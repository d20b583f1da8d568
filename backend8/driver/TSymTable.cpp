// The back end's name hash table (see TSymTable.h).
#include "backend8/driver/TSymTable.h"

#include "platform/Text.h"

namespace b8 {

TSymTable::TSymTable(uint32_t bucket_count) {
  Resize(bucket_count);
}

uint32_t TSymTable::Hash(std::string_view key, uint32_t bucket_count) {
  uint32_t h = 0;
  for (char c : key) {
    // The character as a signed byte: characters from 128 up add a negative value.
    h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    uint32_t g = h & 0xF0000000u;
    if (g != 0) {
      h ^= g >> 24;
      h ^= g;
    }
  }
  return bucket_count == 0 ? 0 : h % bucket_count;
}

void TSymTable::Add(std::string_view key, int32_t value) {
  std::string k = plat::LowerAscii(key);
  uint32_t i = Hash(k, Bucket_count());
  TSymBucket& b = buckets_[i];
  if (b.Items.empty()) used_.push_back(i);
  b.Items.push_back(TSymItem{std::move(k), value});
  ++item_count_;
}

int32_t TSymTable::Find(std::string_view key) const {
  // A short key is folded on the stack: the translators look names up far more often than they
  // enter them, and most names are short.
  char folded[64];
  std::string long_key;
  std::string_view k;
  if (key.size() <= sizeof folded) {
    for (size_t i = 0; i < key.size(); ++i) {
      const char c = key[i];
      folded[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    k = std::string_view(folded, key.size());
  } else {
    long_key = plat::LowerAscii(key);
    k = long_key;
  }
  const TSymBucket& b = buckets_[Hash(k, Bucket_count())];
  for (const TSymItem& item : b.Items) {
    if (item.Key == k) return item.Value;
  }
  return -1;
}

void TSymTable::Clear() {
  for (uint32_t i : used_) buckets_[i].Items.clear();
  used_.clear();
  item_count_ = 0;
}

void TSymTable::Resize(uint32_t bucket_count) {
  buckets_.clear();
  buckets_.resize(bucket_count == 0 ? 1 : bucket_count);
  used_.clear();
  item_count_ = 0;
}

}  // namespace b8
