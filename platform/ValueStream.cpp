// Tagged values of the component-stream encoding (see the header).
#include "platform/ValueStream.h"

namespace plat {

void TValueWriter::Put(uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out_ += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void TValueWriter::Integer(int64_t v) {
  const auto u = static_cast<uint64_t>(v);
  if (v >= -128 && v <= 127) {
    out_ += static_cast<char>(vaInt8);
    Put(u, 1);
  } else if (v >= -32768 && v <= 32767) {
    out_ += static_cast<char>(vaInt16);
    Put(u, 2);
  } else if (v >= INT32_MIN && v <= INT32_MAX) {
    out_ += static_cast<char>(vaInt32);
    Put(u, 4);
  } else {
    out_ += static_cast<char>(vaInt64);
    Put(u, 8);
  }
}

void TValueWriter::Boolean(bool v) {
  out_ += static_cast<char>(v ? vaTrue : vaFalse);
}

void TValueWriter::String(std::string_view s) {
  if (s.size() <= 255) {
    out_ += static_cast<char>(vaString);
    Put(s.size(), 1);
  } else {
    out_ += static_cast<char>(vaLString);
    Put(s.size(), 4);
  }
  out_ += s;
}

int TValueReader::Tag() {
  return ok_ ? static_cast<int>(Unsigned(1)) : -1;
}

uint64_t TValueReader::Unsigned(size_t n) {
  if (!ok_ || n > bytes_.size() - at_) return Fail(), 0;
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
  at_ += n;
  return v;
}

int64_t TValueReader::Integer() {
  switch (Tag()) {
    case vaInt8:
      return static_cast<int8_t>(Unsigned(1));
    case vaInt16:
      return static_cast<int16_t>(Unsigned(2));
    case vaInt32:
      return static_cast<int32_t>(Unsigned(4));
    case vaInt64:
      return static_cast<int64_t>(Unsigned(8));
    default:
      return Fail(), 0;
  }
}

int32_t TValueReader::Integer32() {
  const int64_t v = Integer();
  if (v < INT32_MIN || v > INT32_MAX) return Fail(), 0;
  return static_cast<int32_t>(v);
}

bool TValueReader::Boolean() {
  switch (Tag()) {
    case vaFalse:
      return false;
    case vaTrue:
      return true;
    default:
      return Fail(), false;
  }
}

std::string TValueReader::String() {
  size_t length = 0;
  switch (Tag()) {
    case vaString:
      length = Unsigned(1);
      break;
    case vaLString:
      length = Unsigned(4);
      break;
    default:
      return Fail(), std::string();
  }
  if (!ok_ || length > bytes_.size() - at_) return Fail(), std::string();
  std::string s(bytes_.substr(at_, length));
  at_ += length;
  return s;
}

}  // namespace plat
