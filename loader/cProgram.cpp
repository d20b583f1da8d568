// The programming loops of the four device families.
//
// Mid-range and PIC18 erase through the image's mark bytes: before a block is written, every
// location of it whose mark is still 0 has its erase block marked and erased, so an erase block
// goes out once however many write blocks it holds. PIC24 and PIC32 keep a list of erased pages
// instead, and a page enters that list only once the device has confirmed its erase, so a retry
// erases a page whose erase failed again rather than writing into it unerased.
#include "loader/cProgram.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ldr {

namespace {

constexpr int kBlockRetries = 10;

// Mid-range EEPROM data lies in program space, one byte every two HEX units, from one of these.
constexpr int64_t kMidRangeEepromBase = 0x4200;
constexpr int64_t kMidRangeEepromHighBase = 0x1E000;
constexpr int kMidRangeEepromBytes = 1024;
constexpr uint8_t kMidRangeHighByteMask = 0x3F;  // 14-bit words: 6 significant bits up high

// PIC24 configuration words: HEX 0xFFFC00 + 4k is device address 0x7FFE00 + 2k.
constexpr int64_t kPic24ConfigHex = 0xFFFC00;
constexpr uint32_t kPic24ConfigAddress = 0x7FFE00;
constexpr int kPic24ConfigWords = 256;

}  // namespace

// ---- reading program memory back ----------------------------------------------------------

bool TEightLocations::operator==(const TEightLocations& other) const {
  for (int i = 0; i < 8; ++i) {
    if (read[i] != other.read[i] || (read[i] && value[i] != other.value[i])) return false;
  }
  return true;
}

bool ReadEightLocations(TBootProtocol& protocol, const TFamilyInfo& family, int64_t from,
                        TEightLocations& into) {
  // One read command: the listed offsets receive the answer bytes in order, then 0x80 ends it.
  auto readInto = [&](uint32_t address, std::initializer_list<int> offsets) {
    protocol.SendRead(address, family.readForm);
    for (int offset : offsets) {
      uint8_t value = 0;
      if (!protocol.ReadByte(value)) return false;
      into.value[offset] = value;
      into.read[offset] = true;
    }
    uint8_t done = 0;
    return protocol.ReadByte(done) && done == kReplyDone;
  };
  switch (family.kind) {
    case TFamilyKind::MidRange:
      for (int w = 0; w < 4; ++w)
        if (!readInto(static_cast<uint32_t>(from / 2 + w), {2 * w + 1, 2 * w})) return false;
      return true;
    case TFamilyKind::PIC18:
      for (int a = 0; a < 8; ++a)
        if (!readInto(static_cast<uint32_t>(from + a), {a})) return false;
      return true;
    case TFamilyKind::PIC24:
      for (int p : {0, 2})
        if (!readInto(static_cast<uint32_t>(from / 2 + p), {2 * p + 2, 2 * p, 2 * p + 1})) return false;
      return true;
    case TFamilyKind::PIC32:
      break;
  }
  return false;
}

// ---- what an image holds for the device ----------------------------------------------------

namespace {

int64_t UsedIn(const cv::THexFile& image, int64_t from, int64_t to) {
  int64_t n = 0;
  for (int64_t a = from; a < to; ++a)
    n += image.IsUsed(static_cast<int32_t>(static_cast<uint32_t>(a))) ? 1 : 0;
  return n;
}

}  // namespace

int64_t CountDataToWrite(const cv::THexFile& image, const TDevice& device) {
  const TFamilyInfo* family = device.Info();
  if (family && family->kind == TFamilyKind::PIC32) return UsedIn(image, device.FlashStart, device.FlashEnd);
  int64_t n = UsedIn(image, 0, device.HexFlashSize()) + image.EepromUsedCount();
  if (!family) return n;
  const auto beyond = [&](int64_t from, int64_t to) {
    return UsedIn(image, std::max(from, device.HexFlashSize()), to);  // flash is counted already
  };
  switch (family->kind) {
    case TFamilyKind::MidRange:
      n += beyond(kMidRangeEepromBase, kMidRangeEepromBase + 2 * kMidRangeEepromBytes);
      n += beyond(kMidRangeEepromHighBase, kMidRangeEepromHighBase + 2 * kMidRangeEepromBytes);
      break;
    case TFamilyKind::PIC24:
      n += beyond(kPic24ConfigHex, kPic24ConfigHex + 4 * kPic24ConfigWords);
      break;
    default:
      break;
  }
  return n;
}

// ---- shared pieces --------------------------------------------------------------------------

uint8_t TProgram::Value(int64_t address) const {
  return static_cast<uint8_t>(image_.GetEntry(static_cast<int32_t>(static_cast<uint32_t>(address))) & 0xFF);
}

bool TProgram::Used(int64_t address) const {
  return image_.IsUsed(static_cast<int32_t>(static_cast<uint32_t>(address)));
}

bool TProgram::BlockHasData(int64_t address, int64_t count, int64_t end) const {
  const int64_t stop = std::min(address + count, end);
  for (int64_t a = address; a < stop; ++a) {
    if (Used(a)) return true;
  }
  return false;
}

bool TProgram::Reply() {
  const int code = protocol_.ReadReply();
  if (code == kErrNone) return true;
  ErrorCode = code;
  return false;
}

bool TProgram::WriteLocation(uint32_t address, TAddressForm form, std::vector<uint8_t> data) {
  protocol_.SendWriteLocation(address, form, data);
  ReportProgress(1);
  return Reply();
}

void TProgram::StartProgress() {
  done_ = 0;
  lastPercent_ = 0;
  total_ = CountDataToWrite(image_, device_);  // what is written, so the bar ends at 100 %
}

void TProgram::ReportProgress(int steps) {
  const int64_t total = total_;
  if (!progress_ || total <= 0 || steps <= 0) return;
  done_ += steps;
  const int percent =
      static_cast<int>(std::lround(static_cast<double>(done_) * 100.0 / static_cast<double>(total)));
  if (percent == lastPercent_) return;
  lastPercent_ = percent;
  progress_(percent);
}

bool TProgram::Program() {
  ErrorCode = kErrNotSupported;
  const TFamilyInfo* family = device_.Info();
  if (!family || !device_.GeometryUsable()) return false;
  StartProgress();
  bool ok = false;
  switch (family->kind) {
    case TFamilyKind::MidRange:
      ok = ProgramMidRange();
      break;
    case TFamilyKind::PIC18:
      ok = ProgramPIC18();
      break;
    case TFamilyKind::PIC24:
      ok = ProgramPIC24();
      break;
    case TFamilyKind::PIC32:
      ok = ProgramPIC32();
      break;
  }
  if (ok && family->kind != TFamilyKind::PIC32) ok = VerifyJumps();
  if (ok) ErrorCode = kErrNone;
  return ok;
}

bool TProgram::VerifyJumps() {
  const TFamilyInfo& family = *device_.Info();
  // Mid-range words carry 14 bits: the high byte was written, and reads back, masked.
  const uint8_t oddMask = family.kind == TFamilyKind::MidRange ? kMidRangeHighByteMask : 0xFF;
  for (const int64_t from : {int64_t{0}, device_.HexFlashSize() - device_.JumpAreaSize()}) {
    if (!BlockHasData(from, 8, device_.HexFlashSize())) continue;  // nothing was written there
    TEightLocations device;
    if (!ReadEightLocations(protocol_, family, from, device)) {
      ErrorCode = kErrNoReply;
      return false;
    }
    for (int i = 0; i < 8; ++i) {
      if (!device.read[i] || !Used(from + i)) continue;
      const uint8_t mask = i % 2 == 1 ? oddMask : 0xFF;
      if ((device.value[i] & mask) != (Value(from + i) & mask)) {
        ErrorCode = kErrVerify;
        return false;
      }
    }
  }
  return true;
}

// ---- mid-range and PIC18 ------------------------------------------------------------------

bool TProgram::ProgramMarkedBlocks(const TFamilyInfo& family, bool erase, uint8_t oddMask) {
  const int64_t end = device_.HexFlashSize();
  const int64_t n = device_.WriteSize;
  const int64_t divisor = family.addressDivisor;
  for (int64_t a = 0; a < end;) {
    if (!BlockHasData(a, n, end)) {
      a += n;
      continue;
    }
    const int64_t stop = std::min(a + n, end);
    if (erase) {
      for (int64_t i = a; i < stop; ++i) {
        uint8_t mark = 0;
        image_.GetEntry(static_cast<int32_t>(i), mark);
        if (mark != 0) continue;
        const int64_t block = image_.MarkBlock(static_cast<int32_t>(i), device_.EraseSize, 1);
        protocol_.SendErase(static_cast<uint32_t>(block / divisor), family.eraseForm);
        if (!Reply()) return false;
      }
    }
    std::vector<uint8_t> data;
    int used = 0;
    for (int64_t i = a; i < stop; ++i) {
      data.push_back(i % 2 == 1 ? static_cast<uint8_t>(Value(i) & oddMask) : Value(i));
      if (Used(i)) ++used;
    }
    protocol_.SendWriteBlock(static_cast<uint32_t>(a / divisor), family.writeForm, data);
    ReportProgress(used);
    if (!Reply()) return false;
    a = stop;
  }
  return true;
}

bool TProgram::ProgramPIC18() {
  if (!ProgramMarkedBlocks(*device_.Info(), true, 0xFF)) return false;
  // Configuration records were dropped when the image was loaded; only EEPROM data follows.
  for (int32_t e = 0; e < cv::THexFile::EepromSize(); ++e) {
    const uint16_t entry = image_.GetEepromEntry(e);
    if ((entry & 0x100) == 0) continue;
    if (!WriteLocation(static_cast<uint32_t>(e), device_.Info()->locationForm, {static_cast<uint8_t>(entry)}))
      return false;
  }
  return true;
}

bool TProgram::ProgramMidRange() {
  if (!ProgramMarkedBlocks(*device_.Info(), !device_.NoErase, kMidRangeHighByteMask)) return false;
  const int64_t base = (device_.BootRegionEnd() >= kMidRangeEepromBase || image_.HighData())
                           ? kMidRangeEepromHighBase
                           : kMidRangeEepromBase;
  for (int k = 0; k < kMidRangeEepromBytes; ++k) {
    const int64_t location = base + 2 * k;
    if (!Used(location)) continue;
    const uint32_t address = static_cast<uint32_t>((base + k) & 0xFFFF);
    if (!WriteLocation(address, device_.Info()->locationForm, {Value(location)})) return false;
  }
  return true;
}

// ---- PIC24 --------------------------------------------------------------------------------

bool TProgram::ProgramPIC24() {
  const int64_t end = device_.HexFlashSize();
  const int64_t writeBytes = device_.WriteSize;
  const int64_t n = writeBytes / 3 * 4;
  const int64_t page = device_.EraseSize / 3 * 2;  // program-counter units
  int retries = kBlockRetries;
  int64_t retryFrom = 0;  // the block whose erase pass issued the latest erase
  int64_t failedAt = -1;  // the furthest block that failed and has not been written since

  for (int64_t a = 0; a < end;) {
    if (!BlockHasData(a, n, end)) {
      a += n;
      continue;
    }
    bool ok = true;
    for (int64_t i = a; ok && i < a + writeBytes && i < end; ++i) {
      const int64_t p = page * ((i / 2) / page);
      if (erasedPages_.count(p)) continue;
      retryFrom = a;
      protocol_.SendErase(static_cast<uint32_t>(p), device_.Info()->eraseForm);
      ok = Reply();
      if (ok) erasedPages_.insert(p);
    }
    int64_t next = a;
    if (ok) {
      std::vector<uint8_t> data;
      int steps = 0;
      int64_t location = a;
      for (int64_t left = writeBytes; location < end && left > 0; location += 4, left -= 3) {
        data.push_back(Value(location + 2));  // upper
        if (Used(location + 2)) steps += 4;
        data.push_back(Value(location));      // low
        data.push_back(Value(location + 1));  // high
      }
      protocol_.SendWriteBlock(static_cast<uint32_t>(a / 2), device_.Info()->writeForm, data);
      ReportProgress(steps);
      ok = Reply();
      next = location;
    }
    if (ok) {
      if (a >= failedAt) {
        retries = kBlockRetries;
        failedAt = -1;
      }
      a = next;
    } else if (retries > 0) {
      --retries;
      failedAt = std::max(failedAt, a);
      a = retryFrom;
    } else {
      return false;
    }
  }

  for (int k = 0; k < kPic24ConfigWords; ++k) {
    const int64_t h = kPic24ConfigHex + 4 * k;
    if (!Used(h) && !Used(h + 1)) continue;
    if (!WriteLocation(kPic24ConfigAddress + 2 * k, device_.Info()->locationForm, {Value(h), Value(h + 1)}))
      return false;
  }
  return true;
}

// ---- PIC32 --------------------------------------------------------------------------------

bool TProgram::ProgramPIC32() {
  const int64_t base = device_.FlashStart;
  const int64_t end = device_.FlashEnd;
  const int64_t writeBytes = device_.WriteSize;
  const int64_t eraseSize = device_.EraseSize;
  int retries = kBlockRetries;
  bool haveErased = false;
  int64_t lastErased = 0;
  int64_t retryFrom = -1;
  int64_t failedAt = -1;

  for (int64_t a = base; a < end;) {
    if (!BlockHasData(a, writeBytes, end)) {
      a += writeBytes;
      continue;
    }
    bool ok = true;
    const int64_t p = base + eraseSize * ((a - base) / eraseSize);
    if ((!haveErased || p > lastErased) && !erasedPages_.count(eraseSize * (p / eraseSize))) {
      protocol_.SendErase(static_cast<uint32_t>(p), device_.Info()->eraseForm);
      retryFrom = a;
      ok = Reply();
      if (ok) {
        lastErased = p;
        haveErased = true;
        erasedPages_.insert(p);
      }
    }
    int64_t next = a;
    if (ok) {
      std::vector<uint8_t> data;
      int steps = 0;
      int64_t location = a;
      for (int64_t left = writeBytes; location < end && left > 0; location += 4, left -= 4) {
        for (int b = 3; b >= 0; --b) data.push_back(Value(location + b));
        if (Used(location + 3)) steps += 4;
      }
      protocol_.SendWriteBlock(static_cast<uint32_t>(a), device_.Info()->writeForm, data);
      ReportProgress(steps);
      ok = Reply();
      next = location;
    }
    if (ok) {
      if (a >= failedAt) {
        retries = kBlockRetries;
        failedAt = -1;
      }
      a = next;
    } else if (retries > 0) {
      --retries;
      failedAt = std::max(failedAt, a);
      a = retryFrom >= 0 ? retryFrom : a;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace ldr
