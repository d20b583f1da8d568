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
  // The jump area and the bootloader above it receive the relocated vector and nothing else: an
  // image with data there is refused here too, not only by the caller's overlap check.
  if (WillOverwriteBootloader()) return false;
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

namespace {

// PIC18 GOTO: a first word 0xEFkk and a second word 0xFkkk (words little-endian in the image).
bool LooksLikePic18Goto(const TEightLocations& v) {
  return v.value[1] == 0xEF && (v.value[3] & 0xF0) == 0xF0;
}

// Erased program memory (0xFF, mid-range words 0x3FFF): never the jump of a running bootloader.
bool ReadsAsErased(const TFamilyInfo& family, const TEightLocations& v) {
  for (int i = 0; i < 8; ++i) {
    const uint8_t unused = (family.kind == TFamilyKind::MidRange && i % 2 == 1) ? 0xC0 : 0x00;
    if (v.read[i] && (v.value[i] | unused) != 0xFF) return false;
  }
  return true;
}

}  // namespace

// Read and erase commands carry no checksum, so a damaged address byte would read another place
// silently, and programming would then write that place's bytes over the bootloader's jump. The
// read-back is believed only when a second read gives the same bytes, they are no erased memory,
// and, on PIC18, they have the shape of the bootloader's GOTO. The shape alone is not enough: a
// flipped bit in the address of location 0 or 2 reads the jump's target from elsewhere and
// leaves the shape intact.
bool TLoader::ReadResetVector() {
  const TFamilyInfo* family = device_.Info();
  if (!family) return false;
  if (family->kind == TFamilyKind::PIC32) return true;
  TEightLocations first, second;
  if (!ReadEightLocations(protocol_, *family, 0, first)) return false;
  if (!ReadEightLocations(protocol_, *family, 0, second) || !(second == first)) return false;
  if (ReadsAsErased(*family, first)) return false;
  if (family->kind == TFamilyKind::PIC18 && !LooksLikePic18Goto(first)) return false;
  for (int i = 0; i < 8; ++i)
    if (first.read[i]) Store(i, first.value[i]);
  return true;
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
