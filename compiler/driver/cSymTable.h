#pragma once
// TSymTable: the compiler's one general string-keyed dictionary. A fixed array of buckets, each a
// doubly linked list of items in insertion order, found by the PJW/ELF hash of the stored key.
// Keys fold A-Z to a-z unless the table is case-sensitive; nothing else is folded. Duplicates are
// allowed and the oldest is found and removed first. The table owns its buckets, a bucket its
// items, an item its TSymData, and a TSymData its object: clearing the table frees the payload
// objects. A second payload, `reference`, is never owned: keep objects owned elsewhere there.
//
// (The 8-bit back end has its own, unrelated class of the same name.)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace cv {

using plat::TObject;

// The entry a caller sees.
class TSymData {
 public:
  std::string name;                 // the key as passed to Add
  std::unique_ptr<TObject> object;  // owned payload; null at creation
  void* reference = nullptr;        // not owned
  int32_t value = -1;

  // The owned object as a given class (null when absent or of another class).
  template <class T>
  T* ObjectAs() const {
    return dynamic_cast<T*>(object.get());
  }
};

class TSymItem {
 public:
  std::string key;  // stored key
  TSymData data;
  TSymItem* next = nullptr;
  TSymItem* previous = nullptr;
};

class TSymBucket {
 public:
  TSymBucket() = default;
  ~TSymBucket();
  TSymBucket(const TSymBucket&) = delete;
  TSymBucket& operator=(const TSymBucket&) = delete;
  TSymItem* head = nullptr;
  TSymItem* tail = nullptr;
};

class TSymTable {
 public:
  explicit TSymTable(uint32_t bucketCount);
  ~TSymTable();
  TSymTable(const TSymTable&) = delete;
  TSymTable& operator=(const TSymTable&) = delete;

  // Set directly after creation by the users that need exact-case keys.
  bool caseSensitive = false;

  void Clear();
  uint32_t Hash(std::string_view storedKey) const;
  TSymData* Add(std::string_view key);
  TSymData* Find(std::string_view key) const;
  bool Remove(std::string_view key);

  uint32_t BucketCount() const { return static_cast<uint32_t>(buckets_.size()); }
  // The bucket of a slot, or null while no key has hashed there.
  const TSymBucket* Bucket(uint32_t slot) const { return buckets_[slot].get(); }
  // Every entry, slot by slot from 0, each bucket head to tail.
  void ForEach(const std::function<void(TSymData&)>& visit) const;
  size_t Count() const;
  std::string StoredKey(std::string_view key) const;

  // The PJW/ELF hash itself, before the modulo.
  static uint32_t ElfHash(std::string_view bytes);

  // Bucket counts in use.
  static constexpr uint32_t kSmall = 193;
  static constexpr uint32_t kKeywords = 389;
  static constexpr uint32_t kPreSymbols = 769;
  static constexpr uint32_t kLarge = 6151;

 private:
  std::vector<std::unique_ptr<TSymBucket>> buckets_;
};

}  // namespace cv
