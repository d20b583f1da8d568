#pragma once
// The linker scripts of the kit's 32-bit tool chain. The driver links with two scripts: the
// family script (memory of the family, where reset and the exception base lie) and common.ld
// (the output sections). Both come from the device table, written into the kit at build time.
//
// Every section that ends up in flash gets its physical address as load address, so the HEX
// converter writes physical addresses; data memory starts with the small-data section, in front
// of which the driver puts the RAM image of generated C (".vram") at the start of RAM.
//
// With the board's bootloader (the default) the bootloader keeps boot flash and the first 4 KB of
// program flash; the program's entry and its exception base lie at 0x9D001000. Without it
// ("-nobootloader") the program starts from the reset vector at 0xBFC00000, handles the boot
// exception vector itself and has its exception base at 0x9D000000. The configuration words at
// the end of boot flash are never written: they belong to the bootloader or stay erased.
#include <string>

#include "dodevurer/toolchain32/cDevices32.h"

namespace ts::tc32 {

// Bytes of program flash that a board's bootloader keeps.
inline constexpr uint32_t kBootloaderReserve = 0x1000;
// Exception base area: the reset jump (bootloader programs), the general exception vector at
// 0x180 and 64 interrupt vectors of 32 bytes from 0x200.
inline constexpr uint32_t kExceptionArea = 0xA00;
inline constexpr int kVectorCount = 64;
inline constexpr uint32_t kVectorSpacing = 0x20;
// RAM the stack must have left at least.
inline constexpr uint32_t kMinStack = 0x400;

std::string FamilyScript(const TDevice32& device, bool bootloader);
std::string CommonScript();
// File names: "<family>.ld", "<family>-nobootloader.ld", "common.ld".
std::string FamilyScriptName(const TDevice32& device, bool bootloader);

}  // namespace ts::tc32
