#include "support/Backend8Files.h"

#include <cstdio>
#include <fstream>
#include <regex>

#include "compiler/driver/cStreamIMC.h"
#include "platform/Paths.h"

namespace cvtest {

void Write_scrambled(const std::string& path, const std::string& text) {
  plat::WriteFileAtomic(path, cv::EncodeIntermediate(text));
}

namespace {
std::string Value_line(const char* name, uint32_t value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s=0x%04X", name, value);
  return buf;
}
}  // namespace

std::string Device_file_text(const Device_values& v, const Register_list& registers) {
  std::string t;
  auto line = [&](const std::string& s) { t += s + "\r\n"; };
  line(Value_line("_maxram", v.maxram));
  line(Value_line("_maxrom", v.maxrom));
  line(Value_line("_ports", 3));
  line(Value_line("_adc", 17));
  line(Value_line("_adres", 10));
  line(Value_line("_eeprom", v.eeprom));
  line(Value_line("_ram_banks", v.ram_banks));
  line(Value_line("_maxaccess", v.access_top));
  line("_lfsr=0x01");
  line(Value_line("_usart", 2));
  line(Value_line("_usb", 0));
  line(Value_line("_flash_write", 64));
  line(Value_line("_mssp", 2));
  line(Value_line("_eeprom_start", v.eeprom_start));
  line("_debug=0x01");
  line("");
  line("** HARDWARE REGISTERS **");
  for (const auto& [name, address] : registers) line(Value_line(name.c_str(), address));
  line("** EOF **");
  return t;
}

Register_list Device_header_registers(const std::string& device) {
  Register_list list;
  std::ifstream in("/usr/share/gputils/header/p" + device + ".inc");
  static const std::regex equ(R"(^([A-Za-z_][A-Za-z0-9_]*)\s+EQU\s+H'([0-9A-Fa-f]+)')");
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, equ)) continue;
    uint32_t a = static_cast<uint32_t>(std::stoul(m[2].str(), nullptr, 16));
    if (a >= 0xF00 && a <= 0xFFF) list.emplace_back(m[1].str(), a);
  }
  return list;
}

}  // namespace cvtest
