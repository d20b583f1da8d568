#pragma once
// Tagged values of the component-stream encoding, the format of the plug-in descriptors and of the
// IDE's side files: a one-byte tag, then its payload, little-endian. Integers take the smallest of
// tag 2 (1 signed byte), 3 (2 bytes), 4 (4 bytes) and 19 (8 bytes, only beyond 32 bits); booleans
// are tag 8 (false) and 9 (true) without payload; strings are tag 6 with a 1-byte length or, when
// longer than 255 bytes, tag 12 with a 4-byte length, then the bytes.
//
// The design choice a reader needs: the reader decodes from bytes held in memory and the first
// failure sticks (a wrong tag, a value or a length past the end): every later read gives a neutral
// value and ok() stays false, so a caller reads a group of values and checks once, and a damaged
// file can never make it read outside its bytes or allocate by a length it holds.
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

enum TValueTag : uint8_t {
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaString = 6,
  vaFalse = 8,
  vaTrue = 9,
  vaLString = 12,
  vaInt64 = 19,
};

class TValueWriter {
 public:
  void Integer(int64_t value);
  void Boolean(bool value);
  void String(std::string_view bytes);
  const std::string& Bytes() const { return out_; }

 private:
  void Put(uint64_t value, int bytes);
  std::string out_;
};

class TValueReader {
 public:
  explicit TValueReader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }

  // A 64-bit integer of any integer tag.
  int64_t Integer();
  // An integer that must fit 32 bits (a tag-19 value beyond them fails).
  int32_t Integer32();
  bool Boolean();
  std::string String();

 private:
  void Fail() { ok_ = false; }
  int Tag();
  uint64_t Unsigned(size_t n);

  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace plat
