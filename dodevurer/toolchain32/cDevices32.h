#pragma once
// The PIC32MX devices the kit's 32-bit tool chain knows, with the memory figures from their data
// sheets. One table serves the compiler wrapper (device defines), the writer of the linker scripts
// and the build of the per-device objects, so the three can never disagree.
//
// Two layouts exist: PIC32MX1xx/2xx (3 KB boot flash, configuration words at 0x1FC00BF0) and
// PIC32MX3xx to 7xx (12 KB boot flash, configuration words at 0x1FC02FF0).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ts::tc32 {

enum class TSeries { MX1, MX3 };

struct TDevice32 {
  std::string name;  // as the compiler names it: "32MX150F128B"
  TSeries series;
  uint32_t flashBytes;
  uint32_t ramBytes;
  uint32_t maxClockHz;

  uint32_t BootFlashBytes() const { return series == TSeries::MX1 ? 0xC00 : 0x3000; }
  // The four configuration words at the end of boot flash (physical address).
  uint32_t ConfigWordsPhysical() const { return kBootFlashPhysical + BootFlashBytes() - 0x10; }
  // The family: the name without its last letter (the package), as linker scripts are named.
  std::string Family() const;
  int SeriesNumber() const { return series == TSeries::MX1 ? 1 : 3; }

  static constexpr uint32_t kProgramFlashKseg0 = 0x9D000000;
  static constexpr uint32_t kProgramFlashPhysical = 0x1D000000;
  static constexpr uint32_t kBootFlashKseg1 = 0xBFC00000;
  static constexpr uint32_t kBootFlashPhysical = 0x1FC00000;
  static constexpr uint32_t kRamKseg1 = 0xA0000000;
};

const std::vector<TDevice32>& Devices();

// The device of that name, without regard to letter case and with or without a leading "PIC";
// nothing when the kit does not know it.
const TDevice32* FindDevice(std::string_view name);

// The devices' families, each once, in table order.
std::vector<std::string> Families();
// The first device of a family (the families share every figure).
const TDevice32* FamilyDevice(std::string_view family);

// Physical program memory of any PIC32MX: program flash and boot flash, the largest sizes.
bool InProgramFlash(uint32_t physical);
bool InBootFlash(uint32_t physical);
// KSEG0/KSEG1 addresses to physical ones (the top three bits dropped); other addresses are
// taken as physical already.
inline uint32_t PhysicalAddress(uint32_t address) {
  return (address >= 0x80000000u && address < 0xC0000000u) ? (address & 0x1FFFFFFFu) : address;
}
// Data memory of any PIC32MX (512 KB at most), at a KSEG or a physical address.
inline bool InRam(uint32_t address) {
  return PhysicalAddress(address) < 0x00080000u;
}

}  // namespace ts::tc32
