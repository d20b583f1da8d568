// The family table and the geometry derived from a device block.
//
// Mid-range words take two HEX units and travel as word addresses; PIC18 and PIC32 are byte
// addressed; PIC24 instructions take four HEX units (low, high, upper, phantom) and travel as
// program-counter addresses, which count two per instruction.
#include "loader/cDevice.h"

#include <array>

namespace ldr {

namespace {

using F = TAddressForm;

// Columns: family bytes, kind, HEX units per FlashSize unit, keep all records, boot area
// rule and size, overlap end trim, fixed overlap end, address forms (read, erase, write, write
// location), address divisor. Family 5 is the PIC18 bootloader that leaves its last 8 bytes to
// the user program.
// clang-format off
constexpr std::array<TFamilyInfo, 5> kFamilies{{
    {1, 1, TFamilyKind::MidRange, 2, false, TBootArea::Fixed, 576, 0, 0x4000, F::Word16Pad, F::Word16Pad, F::Word16Pad, F::Bytes2, 2},
    {4, 4, TFamilyKind::PIC18, 1, false, TBootArea::Fixed, 384, 0, 0, F::Bytes3, F::Bytes3, F::Bytes3, F::Bytes2, 1},
    {5, 5, TFamilyKind::PIC18, 1, false, TBootArea::Fixed, 384, 8, 0, F::Bytes3, F::Bytes3, F::Bytes3, F::Bytes2, 1},
    {161, 172, TFamilyKind::PIC24, 2, true, TBootArea::EraseInstructions, 0, 16, 0, F::Bytes3, F::Bytes3, F::Bytes3, F::Bytes3, 2},
    {177, 177, TFamilyKind::PIC32, 0, true, TBootArea::EraseBytes, 0, 0, 0, F::Bytes4, F::Bytes4, F::Bytes4, F::Bytes4, 1},
}};
// clang-format on

}  // namespace

const TFamilyInfo* FindFamily(uint32_t family) {
  for (const TFamilyInfo& f : kFamilies) {
    if (family >= f.first && family <= f.last) return &f;
  }
  return nullptr;
}

int64_t TDevice::HexFlashSize() const {
  const TFamilyInfo* f = Info();
  if (!f) return FlashSize;
  return static_cast<int64_t>(FlashSize) * f->hexPerFlashUnit;
}

int64_t TDevice::JumpAreaSize() const {
  const TFamilyInfo* f = Info();
  if (f && f->kind == TFamilyKind::MidRange && NoErase && EraseSize != WriteSize && EraseSize > 8)
    return EraseSize;
  return 8;
}

int64_t TDevice::BootRegionEnd() const {
  const TFamilyInfo* f = Info();
  int64_t area = 384;
  TBootArea rule = TBootArea::Fixed;
  if (f) {
    rule = f->bootAreaRule;
    area = f->bootArea;
  }
  switch (rule) {
    case TBootArea::EraseInstructions:
      area = EraseSize / 3 * 4;
      break;
    case TBootArea::EraseBytes:
      area = EraseSize;
      break;
    case TBootArea::Fixed:
      if (EraseSize != 0 && area % EraseSize != 0) area = (area / EraseSize + 1) * EraseSize;
      break;
  }
  return HexFlashSize() + area;
}

bool TDevice::GeometryUsable() const {
  const TFamilyInfo* f = Info();
  if (!f) return true;
  switch (f->kind) {
    case TFamilyKind::PIC24:
      return EraseSize >= 3 && WriteSize >= 3;
    case TFamilyKind::PIC32:
      return EraseSize > 0 && WriteSize > 0 && FlashEnd > FlashStart;
    case TFamilyKind::MidRange:
    case TFamilyKind::PIC18:
      return EraseSize > 0 && WriteSize > 0;
  }
  return false;
}

}  // namespace ldr
