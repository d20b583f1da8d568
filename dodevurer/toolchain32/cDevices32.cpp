// The PIC32MX device table (see cDevices32.h).
#include "dodevurer/toolchain32/cDevices32.h"

#include "platform/Text.h"

namespace ts::tc32 {

std::string TDevice32::Family() const {
  char last = name.back();
  bool letter = (last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z');
  return letter ? name.substr(0, name.size() - 1) : name;
}

const std::vector<TDevice32>& Devices() {
  static const std::vector<TDevice32> kDevices = {
      // The default of the 32-bit core and the Corvane R2 board comes first.
      {"32MX150F128B", TSeries::MX1, 128 * 1024, 32 * 1024, 50000000},
      {"32MX170F256B", TSeries::MX1, 256 * 1024, 64 * 1024, 50000000},
      {"32MX250F128B", TSeries::MX1, 128 * 1024, 32 * 1024, 50000000},
      {"32MX270F256B", TSeries::MX1, 256 * 1024, 64 * 1024, 50000000},
      // chipKIT Uno.
      {"32MX320F128H", TSeries::MX3, 128 * 1024, 16 * 1024, 80000000},
      {"32MX340F512H", TSeries::MX3, 512 * 1024, 32 * 1024, 80000000},
      {"32MX360F512L", TSeries::MX3, 512 * 1024, 32 * 1024, 80000000},
      {"32MX440F256H", TSeries::MX3, 256 * 1024, 32 * 1024, 80000000},
      {"32MX460F512L", TSeries::MX3, 512 * 1024, 32 * 1024, 80000000},
      {"32MX795F512H", TSeries::MX3, 512 * 1024, 128 * 1024, 80000000},
      // chipKIT Max32.
      {"32MX795F512L", TSeries::MX3, 512 * 1024, 128 * 1024, 80000000},
  };
  return kDevices;
}

const TDevice32* FindDevice(std::string_view name) {
  if (plat::StartsWithNoCase(name, "PIC")) name.remove_prefix(3);
  for (const auto& d : Devices())
    if (plat::EqualsNoCase(d.name, name)) return &d;
  return nullptr;
}

std::vector<std::string> Families() {
  std::vector<std::string> out;
  for (const auto& d : Devices()) {
    std::string f = d.Family();
    bool seen = false;
    for (const auto& o : out) seen = seen || o == f;
    if (!seen) out.push_back(f);
  }
  return out;
}

const TDevice32* FamilyDevice(std::string_view family) {
  for (const auto& d : Devices())
    if (plat::EqualsNoCase(d.Family(), family)) return &d;
  return nullptr;
}

bool InProgramFlash(uint32_t physical) {
  return physical >= TDevice32::kProgramFlashPhysical &&
         physical < TDevice32::kProgramFlashPhysical + 0x80000;
}

bool InBootFlash(uint32_t physical) {
  return physical >= TDevice32::kBootFlashPhysical && physical < TDevice32::kBootFlashPhysical + 0x3000;
}

}  // namespace ts::tc32
