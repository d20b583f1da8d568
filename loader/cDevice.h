#pragma once
// The device block a bootloader announces, and what the tool knows of each device family. The
// family table holds everything that differs between families as data: how HEX addresses map to
// the addresses sent on the wire, how large the bootloader's own area is, where the overlap test
// ends, and whether the HEX image keeps every record. Code that needs a family's algorithm
// switches on the table's kind, never on family numbers.
//
// All sizes and addresses below are HEX-image addresses (one location per HEX byte) unless a
// field says otherwise.
#include <cstdint>

#include "loader/cLoaderProtocol.h"

namespace ldr {

enum class TFamilyKind { MidRange, PIC18, PIC24, PIC32 };

// How large the bootloader's own area above the user program is.
enum class TBootArea {
  Fixed,              // bootArea HEX units, rounded up to a whole erase block
  EraseInstructions,  // EraseSize bytes of 3-byte instructions, 4 HEX units each
  EraseBytes,         // EraseSize
};

struct TFamilyInfo {
  uint8_t first, last;  // family bytes of the row
  TFamilyKind kind;
  int hexPerFlashUnit;  // HEX units per FlashSize unit (0: no FlashSize is sent)
  bool keepAllRecords;  // the HEX image keeps configuration and EEPROM records in place
  TBootArea bootAreaRule;
  int bootArea;             // for TBootArea::Fixed
  int overlapEndTrim;       // the overlap test ends this much below the boot region's end
  int32_t overlapEndFixed;  // or ends here whatever the device's size (0: not fixed)
  TAddressForm readForm, eraseForm, writeForm, locationForm;
  // Mid-range and PIC18: HEX address / divisor is the address an erase or a write block carries
  // (mid-range words, PIC18 bytes). PIC24 and PIC32 compute their wire addresses themselves
  // (program-counter pages and instructions; PIC32 byte addresses).
  int addressDivisor;
};

// The row of a family byte, or null for a family the tool does not program.
const TFamilyInfo* FindFamily(uint32_t family);

class TDevice {
 public:
  uint32_t Family = 0;
  uint16_t DeviceId = 0;
  uint32_t FlashSize = 0;   // 24 bits, device units; not sent by PIC32
  uint32_t FlashStart = 0;  // PIC32 only
  uint32_t FlashEnd = 0;    // PIC32 only
  uint16_t EraseSize = 0;   // mid-range: the low 15 bits of the erase field
  uint8_t WriteSize = 0;
  bool NoErase = false;  // mid-range: bit 15 of the erase field

  void Clear() { *this = TDevice(); }
  const TFamilyInfo* Info() const { return FindFamily(Family); }

  int64_t HexFlashSize() const;
  int64_t JumpAreaSize() const;
  int64_t BootRegionEnd() const;

  // False when a block of a known family gives sizes the programming loops cannot work with:
  // an erase or write size of 0 (for PIC24 below one 3-byte instruction), or a PIC32 flash range
  // that ends where it starts. Such a block is a device error, not a division by zero or an
  // endless scan. A family the tool does not know is not judged here.
  bool GeometryUsable() const;
};

}  // namespace ldr
