#pragma once
// The files the compiler hands to the 8-bit back end, made by hand for tests: the scrambled
// intermediate text and the scrambled device file with its fifteen values and register section,
// written with the compiler's own scrambler.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cvtest {

// Writes the text through the compiler's scrambler (magic, then the scrambled bytes).
void Write_scrambled(const std::string& path, const std::string& text);

struct Device_values {
  uint32_t maxram = 0x600;
  uint32_t maxrom = 0x8000;
  uint32_t eeprom = 0x100;
  uint32_t ram_banks = 6;
  uint32_t access_top = 0x5F;  // _maxaccess less 1
  uint32_t eeprom_start = 0xF00000;
};

using Register_list = std::vector<std::pair<std::string, uint32_t>>;

// The device file's text as the compiler writes it (CR LF lines).
std::string Device_file_text(const Device_values& values, const Register_list& registers);

// The special-function registers of a device from gputils' header (empty when not installed).
Register_list Device_header_registers(const std::string& device);

}  // namespace cvtest
