#pragma once
// The ordered tables a COFF writer fills while it reads a ".idf" text and then lays out: section
// headers, raw bytes, line-number entries, symbol-table items and the string table. A position
// in a table is the item's number in the file (a symbol's position is its symbol-table index).
//
// Design choice: the string table grows as needed up to the format's limit of 1,048,576 bytes
// (its length word included); a string that would pass the limit is not stored, and its caller
// gets "no offset" (a name is then kept inline, cut to its first 8 characters).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/codegen/cCOFFItems.h"

namespace cv::coff {

class TStringTable {
 public:
  static constexpr size_t kLimit = 1048576;
  TStringTable() { Reset(); }
  // The empty table: the length word 4 and no strings.
  void Reset() { strings_.clear(); }
  // Appends the string and its zero byte; the offset from the start of the table, or none
  // when the table would pass its limit.
  std::optional<uint32_t> Add(const std::string& text);
  uint32_t Length() const { return static_cast<uint32_t>(4 + strings_.size()); }
  void Write(TCOFFBytes& out) const;

 private:
  std::string strings_;
};

class TSectionTable {
 public:
  size_t Add(std::unique_ptr<TSectionHeader> header);
  size_t Count() const { return headers_.size(); }
  TSectionHeader& At(size_t i) { return *headers_[i]; }
  const TSectionHeader& At(size_t i) const { return *headers_[i]; }
  void Clear() { headers_.clear(); }
  // Names a header by the naming rule.
  void Name(TSectionHeader& header, const std::string& name, TStringTable& strings) const;
  // Raw-data offsets of the sections with data grow by the raw base.
  void FixRawPointers(uint32_t rawBase);
  // Line-number offsets of the sections with line entries grow by the line base.
  void FixLinePointers(uint32_t lineBase);
  void Write(TCOFFBytes& out) const;

 private:
  std::vector<std::unique_ptr<TSectionHeader>> headers_;
};

class TRAWTable {
 public:
  size_t Add(uint8_t byte) {
    bytes_.push_back(byte);
    return bytes_.size() - 1;
  }
  // Low byte first; the position of the first.
  size_t AddWord(uint16_t word) {
    const size_t at = Add(static_cast<uint8_t>(word));
    Add(static_cast<uint8_t>(word >> 8));
    return at;
  }
  size_t Count() const { return bytes_.size(); }
  void Clear() { bytes_.clear(); }
  void Write(TCOFFBytes& out) const { out.bytes.insert(out.bytes.end(), bytes_.begin(), bytes_.end()); }
  uint32_t rawBase = 0;

 private:
  std::vector<uint8_t> bytes_;
};

struct TLineItem {
  TLineNumber entry;
  int32_t moduleNumber = 0;    // until resolved
  int32_t functionNumber = 0;  // kept
};

class TLineTable {
 public:
  // An absent item adds nothing; the position of the item otherwise.
  size_t Add(std::unique_ptr<TLineItem> item);
  size_t Count() const { return items_.size(); }
  TLineItem& At(size_t i) { return *items_[i]; }
  const TLineItem& At(size_t i) const { return *items_[i]; }
  void Clear() { items_.clear(); }
  void Write(TCOFFBytes& out, TCOFFLayout layout) const;
  uint32_t lineBase = 0;

 private:
  std::vector<std::unique_ptr<TLineItem>> items_;
};

class TSymTable {
 public:
  size_t Add(std::unique_ptr<TCOFFSym> item);
  size_t Count() const { return items_.size(); }
  TCOFFSym& At(size_t i) { return *items_[i]; }
  const TCOFFSym& At(size_t i) const { return *items_[i]; }
  void Clear() { items_.clear(); }
  // Names a symbol entry by the naming rule; the string-table offset, or 0 for an inline name.
  uint32_t Name(TSymEntry& entry, const std::string& name, TStringTable& strings) const;
  void Write(TCOFFBytes& out, TCOFFLayout layout) const;

 private:
  std::vector<std::unique_ptr<TCOFFSym>> items_;
};

// The name of a section or symbol by the naming rule.
TCOFFName MakeName(const std::string& name, TStringTable& strings);

}  // namespace cv::coff
