#pragma once
// The byte streams a compiled library file is read from and written into. A library is small, so
// it is read into memory whole and written into memory first (then to disk in one atomic write);
// these two classes are the in-memory file. Every read says whether the bytes were there: a
// length field read from a file is never trusted further than the bytes that are left.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cv {

class TLibReadStream {
 public:
  explicit TLibReadStream(std::string_view bytes) : bytes_(bytes) {}

  size_t Left() const { return bytes_.size() - position_; }
  size_t Position() const { return position_; }

  // 32-bit little-endian; false (and nothing consumed) when fewer than four bytes are left.
  bool ReadU32(uint32_t& value) {
    if (Left() < 4) return false;
    value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes_[position_ + i]);
    position_ += 4;
    return true;
  }
  bool ReadI32(int32_t& value) {
    uint32_t u = 0;
    if (!ReadU32(u)) return false;
    value = static_cast<int32_t>(u);
    return true;
  }
  // Exactly count bytes; false (and nothing consumed) when fewer are left.
  bool ReadBytes(size_t count, std::string_view& out) {
    if (Left() < count) return false;
    out = bytes_.substr(position_, count);
    position_ += count;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

class TLibWriteStream {
 public:
  void WriteU32(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  void WriteBytes(std::string_view bytes) { bytes_.append(bytes); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace cv
