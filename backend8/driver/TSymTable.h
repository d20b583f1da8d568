#pragma once
// The back end's hash table from a name to a variable-table row. Keys are stored and looked up in
// lower case, so a name is found whatever its letter case; a key entered twice keeps both items
// and the first one wins. The hash is the classic shift-and-fold string hash over the key's bytes
// taken as signed characters; the bucket count is fixed at creation (6151) and changed only by
// `Resize`, which empties the table (30000 buckets for a run, one per possible row).
//
// Items of a bucket stand in the order they were added (the first of a name wins); a vector per
// bucket keeps that order without linked lists.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace b8 {

struct TSymItem {
  std::string Key;  // lower case
  int32_t Value = 0;
};

struct TSymBucket {
  std::vector<TSymItem> Items;  // first item first
};

class TSymTable {
 public:
  explicit TSymTable(uint32_t bucket_count = 6151);

  // Appends an item to its bucket; an existing key is not looked for.
  void Add(std::string_view key, int32_t value);
  // The value of the first item with the key, or -1.
  int32_t Find(std::string_view key) const;
  // Frees every item; the buckets stay.
  void Clear();
  // Frees every item and makes an empty table of the new size (at least one bucket).
  void Resize(uint32_t bucket_count);

  uint32_t Bucket_count() const { return static_cast<uint32_t>(buckets_.size()); }
  size_t Item_count() const { return item_count_; }

  // The bucket index of a key (already lower-cased) for a bucket count.
  static uint32_t Hash(std::string_view key, uint32_t bucket_count);

 private:
  std::vector<TSymBucket> buckets_;
  std::vector<uint32_t> used_;  // buckets that hold items, so that Clear stays cheap
  size_t item_count_ = 0;
};

}  // namespace b8
