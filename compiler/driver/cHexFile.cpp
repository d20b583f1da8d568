// Intel HEX records into the image, and the image back into records.
//
// Record types: 00 data, 01 end of file (ends the load whatever its checksum), 04 extended
// linear address (two bytes, high first). The start-address records 03 and 05 carry no memory
// bytes and are checked and skipped; an extended segment address (02) is accepted only with a
// segment of 0, since segment-addressed data would land somewhere else than the file means. Any
// other type, a 02/03/04/05 record of the wrong length, a line that ends before its checksum or
// goes on after it, and a wrong checksum are bad records, which end the load as a failure.
#include "compiler/driver/cHexFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {
namespace {

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the bytes of a record as pairs of hexadecimal digits; blanks between pairs are skipped.
class RecordReader {
 public:
  explicit RecordReader(std::string_view digits) : rest_(TrimView(digits)) {}

  // False when the line has ended; a pair that is not hexadecimal reads as 0.
  bool Next(uint8_t& byte) {
    if (rest_.size() < 2) return false;
    const int high = HexDigit(rest_[0]);
    const int low = HexDigit(rest_[1]);
    byte = (high < 0 || low < 0) ? 0 : static_cast<uint8_t>(high * 16 + low);
    sum_ += byte;
    rest_ = TrimView(rest_.substr(2));
    return true;
  }
  // Reads count bytes into the sum only.
  bool Skip(int count) {
    uint8_t b = 0;
    for (int i = 0; i < count; ++i) {
      if (!Next(b)) return false;
    }
    return true;
  }
  bool SumIsZero() const { return (sum_ & 0xFF) == 0; }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
  unsigned sum_ = 0;
};

void AppendRecord(std::string& out, uint8_t type, uint16_t address, const uint8_t* data, size_t count) {
  char field[3];
  unsigned sum = 0;
  auto put = [&](uint8_t b) {
    std::snprintf(field, sizeof field, "%02X", b);
    out += field;
    sum += b;
  };
  out += ':';
  put(static_cast<uint8_t>(count));
  put(static_cast<uint8_t>(address >> 8));
  put(static_cast<uint8_t>(address & 0xFF));
  put(type);
  for (size_t i = 0; i < count; ++i) put(data[i]);
  put(static_cast<uint8_t>(-sum & 0xFF));
  out += plat::kCrLf;
}

}  // namespace

THexFile::THexFile() {
  Clear();
}

void THexFile::Clear() {
  fileName_.clear();
  upperAddress_ = 0;
  highData_ = false;
  raw_ = false;
  usedCount_ = 0;
  eepromCount_ = 0;
  direct_.assign(kDirectTop + 1, Entry{0xFF, 0, 0});
  overflow_.clear();
  eeprom_.assign(kEepromEntries, EepromEntry{0xFF, 0});
}

bool THexFile::LoadFromFile(const std::string& path, bool raw) {
  fileName_.clear();
  if (!plat::FileExists(path)) return false;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  std::string text;
  if (error || size > kMaxFileSize || !plat::ReadFileBytes(path, text)) return false;
  if (!LoadFromText(text, raw)) return false;
  fileName_ = path;
  return true;
}

bool THexFile::LoadFromText(std::string_view text, bool raw) {
  Clear();
  raw_ = raw;
  for (const std::string& line : plat::SplitLines(text)) {
    const int result = ParseLine(line);
    if (result == kEndOfFile) break;
    if (result == kBadRecord) return false;
  }
  return true;
}

int THexFile::ParseLine(std::string_view line) {
  line = TrimView(line);
  if (line.empty() || line.front() != ':') return kBadRecord;
  RecordReader record(line.substr(1));
  uint8_t count = 0, high = 0, low = 0, type = 0;
  if (!record.Next(count) || !record.Next(high) || !record.Next(low) || !record.Next(type)) {
    return kBadRecord;
  }
  const uint32_t address = high * 256u + low;
  switch (type) {
    case 0x00:
      for (uint32_t i = 0; i < count; ++i) {
        uint8_t value = 0;
        if (!record.Next(value)) return kBadRecord;
        StoreByte(address + i, value);
      }
      break;
    case 0x01:
      return kEndOfFile;
    case 0x02: {  // extended segment address
      uint8_t a = 0, b = 0;
      if (count != 2 || !record.Next(a) || !record.Next(b) || a != 0 || b != 0) return kBadRecord;
      break;
    }
    case 0x03:  // start segment address
    case 0x05:  // start linear address
      if (count != 4 || !record.Skip(4)) return kBadRecord;
      break;
    case 0x04: {  // extended linear address
      uint8_t a = 0, b = 0;
      if (count != 2 || !record.Next(a) || !record.Next(b)) return kBadRecord;
      upperAddress_ = static_cast<uint16_t>(a << 8 | b);
      break;
    }
    default:
      return kBadRecord;
  }
  uint8_t checksum = 0;
  if (!record.Next(checksum) || !record.AtEnd()) return kBadRecord;
  return record.SumIsZero() ? kRecordTaken : kBadRecord;
}

// The low address is the record address plus the byte's index, so a record may run past 0xFFFF
// into the next 64 KiB, as the writers of these files expect.
void THexFile::StoreByte(uint32_t lowAddress, uint8_t value) {
  const uint32_t full = (static_cast<uint32_t>(upperAddress_) << 16) + lowAddress;
  if (raw_) {
    SetEntry(static_cast<int32_t>(full), value, 0);
    return;
  }
  if (full >= static_cast<uint32_t>(kHighDataStart)) highData_ = true;
  if (upperAddress_ == 0x0030) return;
  if (upperAddress_ == 0x00F0) {
    if (lowAddress < static_cast<uint32_t>(kEepromEntries)) {
      EepromEntry& e = eeprom_[lowAddress];
      if (!e.used) ++eepromCount_;
      e = EepromEntry{value, 1};
    }
    return;
  }
  SetEntry(static_cast<int32_t>(full), value, 0);
}

bool THexFile::IsUsed(int32_t address) const {
  if (address >= 0 && address <= kDirectTop) return direct_[address].used != 0;
  const TCodeItemEx* item = FindOverflow(address);
  return item && item->used;
}

uint16_t THexFile::GetEntry(int32_t address) const {
  uint8_t extra = 0;
  return GetEntry(address, extra);
}

uint16_t THexFile::GetEntry(int32_t address, uint8_t& extra) const {
  if (address >= 0 && address <= kDirectTop) {
    const Entry& e = direct_[address];
    extra = e.extra;
    return static_cast<uint16_t>(e.value | e.used << 8);
  }
  const TCodeItemEx* item = FindOverflow(address);
  if (!item) {
    extra = 0;
    return 0x00FF;
  }
  extra = item->extra;
  return static_cast<uint16_t>(item->value | item->used << 8);
}

TCodeItemEx& THexFile::OverflowAt(int32_t address) {
  auto [it, inserted] = overflow_.try_emplace(address);
  if (inserted) it->second.address = address;
  return it->second;
}

void THexFile::SetEntry(int32_t address, uint8_t value, uint8_t extra) {
  if (address >= 0 && address <= kDirectTop) {
    Entry& e = direct_[address];
    if (!e.used) ++usedCount_;
    e = Entry{value, 1, extra};
    return;
  }
  TCodeItemEx& item = OverflowAt(address);
  if (!item.used) ++usedCount_;
  item.value = value;
  item.used = 1;
  item.extra = extra;
}

const TCodeItemEx* THexFile::FindOverflow(int32_t address) const {
  auto it = overflow_.find(address);
  return it == overflow_.end() ? nullptr : &it->second;
}

uint16_t THexFile::GetEepromEntry(int32_t index) const {
  if (index < 0 || index >= kEepromEntries) return 0x00FF;
  const EepromEntry& e = eeprom_[index];
  return static_cast<uint16_t>(e.value | e.used << 8);
}

// Every location of the block is marked, also one beyond the direct map that holds no data, so a
// block is seen as marked from each of its locations (the bootloader tool erases a block once).
int32_t THexFile::MarkBlock(int32_t address, int32_t blockSize, uint8_t extra) {
  if (blockSize < 1) return address;
  int64_t start = address / blockSize * static_cast<int64_t>(blockSize);
  if (start > address) start -= blockSize;  // rounded down also below 0
  const int64_t end = start + blockSize - 1;
  if (start < std::numeric_limits<int32_t>::min() || end > std::numeric_limits<int32_t>::max()) {
    return static_cast<int32_t>(std::max<int64_t>(start, std::numeric_limits<int32_t>::min()));
  }
  const int64_t directFrom = std::max<int64_t>(start, 0);
  const int64_t directTo = std::min<int64_t>(end, kDirectTop);
  for (int64_t a = directFrom; a <= directTo; ++a) direct_[a].extra = extra;
  const bool inDirectMap = start >= 0 && end <= kDirectTop;
  if (!inDirectMap) {
    if (blockSize <= kMaxMarkedBlock) {
      for (int64_t a = start; a <= end; ++a) {
        if (a < 0 || a > kDirectTop) OverflowAt(static_cast<int32_t>(a)).extra = extra;
      }
    } else {
      auto it = overflow_.lower_bound(static_cast<int32_t>(start));
      for (; it != overflow_.end() && it->first <= end; ++it) it->second.extra = extra;
    }
  }
  return static_cast<int32_t>(start);
}

std::string THexFile::SaveToText() const {
  // Used bytes by file address (unsigned): the direct map, then the overflow entries above it,
  // then those whose address reads as negative (upper address 0x8000 and above).
  std::vector<std::pair<uint32_t, uint8_t>> bytes;
  for (int32_t a = 0; a <= kDirectTop; ++a) {
    if (direct_[a].used) bytes.emplace_back(static_cast<uint32_t>(a), direct_[a].value);
  }
  for (bool negative : {false, true}) {
    for (const auto& [address, item] : overflow_) {
      if ((address < 0) == negative && item.used) {
        bytes.emplace_back(static_cast<uint32_t>(address), item.value);
      }
    }
  }
  for (int32_t i = 0; i < kEepromEntries; ++i) {
    if (eeprom_[i].used) bytes.emplace_back(0x00F00000u + static_cast<uint32_t>(i), eeprom_[i].value);
  }

  std::string out;
  bool haveUpper = false;
  uint32_t upper = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    const uint32_t first = bytes[i].first;
    if (!haveUpper || first >> 16 != upper) {
      upper = first >> 16;
      haveUpper = true;
      const uint8_t data[2] = {static_cast<uint8_t>(upper >> 8), static_cast<uint8_t>(upper)};
      AppendRecord(out, 0x04, 0, data, 2);
    }
    // A record holds up to 16 consecutive bytes and never crosses into the next 64 KiB.
    uint8_t data[16];
    size_t n = 0;
    while (i < bytes.size() && n < 16 && bytes[i].first == first + n && bytes[i].first >> 16 == upper) {
      data[n++] = bytes[i++].second;
    }
    AppendRecord(out, 0x00, static_cast<uint16_t>(first & 0xFFFF), data, n);
  }
  out += ":00000001FF";
  out += plat::kCrLf;
  return out;
}

bool THexFile::SaveToFile(const std::string& path) const {
  return plat::WriteFileReplacing(path, SaveToText());
}

THexFile& HexFile() {
  static THexFile image;
  return image;
}

}  // namespace cv
