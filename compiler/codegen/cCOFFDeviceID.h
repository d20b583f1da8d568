#pragma once
// The chip maker's COFF processor ids of the PIC18 devices, looked up by device name (as written
// without the "PIC" prefix, letter case ignored). The PIC18 COFF writer uses it for a ".device"
// line without an id, and the compile sequence for its own device checks.
#include <cstdint>
#include <string_view>

namespace cv {

// The id of the device; 17711 (0x452F, the id of 18F452) for a name that is not in the table.
uint16_t COFFProcessorID(std::string_view deviceName);

}  // namespace cv
