// Identification, image preparation and the baud switch.
//
// The jump area is the last JumpAreaSize HEX units of user program memory: the bootloader jumps
// there after its own start, so the user program's first instructions are copied into it and
// the device's own reset vector (read back from the device) takes their place at address 0.
#include "loader/cLoader.h"

#include <chrono>
#include <thread>

namespace ldr {

namespace {

constexpr int kBaudBytes = 3;
constexpr int kJumpCopy = 8;                // HEX units copied into the jump area
constexpr uint8_t kMidRangeJumpLow = 0x8A;  // 0x018A: clears the page-select register
constexpr uint8_t kMidRangeJumpHigh = 0x01;
constexpr uint16_t kMidRangeNoEraseBit = 0x8000;

}  // namespace

TLoader::TLoader(TComPort& com, TDevice& device, cv::THexFile& image, TProgram& program,
                 TLoaderDialogs& dialogs, const TLoaderTimings& timings)
    : com_(com),
      device_(device),
      image_(image),
      program_(program),
      dialogs_(dialogs),
      timings_(timings),
      protocol_(com, timings) {}

template <typename T>
bool TLoader::ReadField(int count, T& field) {
  uint32_t value = 0;
  if (!protocol_.ReadNumber(count, value)) return false;
  field = static_cast<T>(value);
  return true;
}

bool TLoader::ReadFirmwareVersion() {
  return ReadField(1, FirmwareVersion);
}

bool TLoader::ReadBaudRate() {
  uint32_t value = 0;
  const bool complete = protocol_.ReadNumber(kBaudBytes, value);
  DeviceBaud = value;
  return complete;
}

bool TLoader::ReadDeviceInfo() {
  if (!ReadField(1, device_.Family)) return false;
  if (!ReadField(2, device_.DeviceId)) return false;
  const TFamilyInfo* family = device_.Info();
  if (family && family->kind == TFamilyKind::PIC32) {
    if (!ReadField(4, device_.FlashStart)) return false;
    if (!ReadField(4, device_.FlashEnd)) return false;
  } else {
    if (!ReadField(3, device_.FlashSize)) return false;
  }
  uint16_t erase = 0;
  if (!ReadField(2, erase)) return false;
  if (family && family->kind == TFamilyKind::MidRange) {
    device_.NoErase = (erase & kMidRangeNoEraseBit) != 0;
    device_.EraseSize = erase & static_cast<uint16_t>(~kMidRangeNoEraseBit);
  } else {
    device_.NoErase = false;
    device_.EraseSize = erase;
  }
  return ReadField(1, device_.WriteSize);
}

bool TLoader::KeepAllFor(const TDevice& device) {
  const TFamilyInfo* family = device.Info();
  return !family || family->keepAllRecords;
}

bool TLoader::LoadHexFile(const std::string& path, bool keepAll) {
  return image_.LoadFromFile(path, keepAll);
}

bool TLoader::WillOverwriteBootloader() const {
  const TFamilyInfo* family = device_.Info();
  const int64_t start = device_.HexFlashSize() - device_.JumpAreaSize();
  int64_t end = device_.BootRegionEnd();
  if (family && family->overlapEndFixed != 0) {
    end = family->overlapEndFixed;
  } else if (family) {
    end -= family->overlapEndTrim;
  }
  for (int64_t a = start; a < end; ++a) {
    if (image_.IsUsed(static_cast<int32_t>(a))) return true;
  }
  return false;
}

void TLoader::CopyLocation(int64_t from, int64_t to) {
  uint8_t mark = 0;
  const uint16_t entry = image_.GetEntry(static_cast<int32_t>(from), mark);
  image_.SetEntry(static_cast<int32_t>(to), static_cast<uint8_t>(entry), mark);
}

// A location read back keeps its mark byte and becomes used.
void TLoader::Store(int64_t address, uint8_t value) {
  uint8_t mark = 0;
  image_.GetEntry(static_cast<int32_t>(address), mark);
  image_.SetEntry(static_cast<int32_t>(address), value, mark);
}

bool TLoader::RelocateResetVector() {
  const TFamilyInfo* family = device_.Info();
  if (!family) return false;
  // PIC32 bootloaders start the user program themselves: nothing to move (and no FlashSize).
  if (family->kind == TFamilyKind::PIC32) return true;
  const int64_t jump = device_.HexFlashSize() - device_.JumpAreaSize();
  if (jump <= 0) return false;
  switch (family->kind) {
    case TFamilyKind::MidRange:
      image_.SetEntry(static_cast<int32_t>(jump), kMidRangeJumpLow, 0);
      image_.SetEntry(static_cast<int32_t>(jump + 1), kMidRangeJumpHigh, 0);
      for (int i = 0; i < kJumpCopy - 2; ++i) CopyLocation(i, jump + 2 + i);
      return true;
    case TFamilyKind::PIC18:
    case TFamilyKind::PIC24:
      for (int i = 0; i < kJumpCopy; ++i) CopyLocation(i, jump + i);
      return true;
    case TFamilyKind::PIC32:
      break;
  }
  return true;
}

bool TLoader::ReadResetVector() {
  const TFamilyInfo* family = device_.Info();
  if (!family) return false;
  // Reads one data byte per listed location, then the closing 0x80.
  auto readInto = [&](std::initializer_list<int64_t> locations) {
    for (int64_t location : locations) {
      uint8_t value = 0;
      if (!protocol_.ReadByte(value)) return false;
      Store(location, value);
    }
    uint8_t done = 0;
    return protocol_.ReadByte(done) && done == kReplyDone;
  };
  switch (family->kind) {
    case TFamilyKind::MidRange:
      for (int64_t w = 0; w < 4; ++w) {
        protocol_.SendRead(static_cast<uint32_t>(w), family->readForm);
        if (!readInto({2 * w + 1, 2 * w})) return false;
      }
      return true;
    case TFamilyKind::PIC18:
      for (int64_t a = 0; a < kJumpCopy; ++a) {
        protocol_.SendRead(static_cast<uint32_t>(a), family->readForm);
        if (!readInto({a})) return false;
      }
      return true;
    case TFamilyKind::PIC24:
      for (int64_t p : {0, 2}) {
        protocol_.SendRead(static_cast<uint32_t>(p), family->readForm);
        if (!readInto({2 * p + 2, 2 * p, 2 * p + 1})) return false;
      }
      return true;
    case TFamilyKind::PIC32:
      return true;
  }
  return false;
}

bool TLoader::SwitchBaudRate() {
  if (com_.BaudRate == DeviceBaud) return true;
  protocol_.SendSwitchBaud();
  com_.Close();
  com_.BaudRate = DeviceBaud;
  const bool reopened = com_.Open();
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  while (Clock::now() - start <= std::chrono::milliseconds(timings_.BaudSettle)) {
    dialogs_.PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(timings_.BaudSettlePoll));
  }
  return reopened;
}

}  // namespace ldr
