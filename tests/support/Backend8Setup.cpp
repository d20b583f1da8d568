#include "support/Backend8Setup.h"

#include <fstream>
#include <regex>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/run/Pass_driver.h"
#include "backend8/run/Statement_handlers.h"
#include "platform/Text.h"

namespace cvtest {

namespace {
const char* const kSystemBytes[] = {"QB_SV0",  "QB_SV0H", "QB_SV0HH", "QB_SV0HHH", "QB_SV1",
                                    "QB_SV1H", "QB_SV2",  "QB_SV2H",  "QB_SV2HH",  "QB_SV2HHH",
                                    "QB_SV3",  "QB_SV3H", "QB_SV3HH", "QB_SV3HHH", "QB_SV4",
                                    "QB_SV4H", "QB_SV5",  "QB_SV5H",  "QB_SV5HH",  "QB_SV5HHH",
                                    "QB_SV6",  "QB_SV6H", "QB_SV6HH", "QB_SV6HHH", "QB_SV7"};
}  // namespace

void Reset_backend8_state() {
  b8::Install_statement_handlers();
  b8::State = b8::Backend_state{};
  auto& s = b8::State;
  s.Pass_number = 4;
  s.Access_RAM_top = 0x5F;
  s.Access_SFR_start = 0xF60;
  s.RAM_bank_count = 6;
  s.Bank_ranges[0] = {0x60, 0xFF};
  for (uint32_t k = 1; k < 6; ++k) s.Bank_ranges[k] = {256 * k, 256 * k + 255};
  s.RAM_top = 0x5FF;
  s.WREG_address = 0xFE8;
  s.Call_form = 2;
  s.Device_name = "18F25K22";
  const std::pair<const char*, uint32_t> registers[] = {
      {"WREG", 0xFE8},  {"STATUS", 0xFD8}, {"FSR0L", 0xFE9}, {"FSR0H", 0xFEA}, {"FSR1L", 0xFE1},
      {"FSR1H", 0xFE2}, {"FSR2L", 0xFD9},  {"FSR2H", 0xFDA}, {"PCL", 0xFF9},   {"TOSL", 0xFFD},
      {"TOSH", 0xFFE},  {"TOSU", 0xFFF},   {"PORTA", 0xF80}, {"PORTB", 0xF81}, {"LATB", 0xF8A},
      {"TRISB", 0xF93}, {"PRODL", 0xFF3},  {"PRODH", 0xFF4}, {"ANSELB", 0xF39}};
  for (const auto& [n, a] : registers) Reg(n, a);
  int32_t address = 0;
  for (const char* n : kSystemBytes) {
    b8::Append_variable_row(n, n, address++, b8::Type_byte, 0, b8::Kind_system_variable);
  }
}

void Var(const std::string& name, uint32_t address, int bytes) {
  static const char* const suffix[] = {"", "H", "HH", "HHH"};
  for (int i = 0; i < bytes && i < 4; ++i) {
    std::string n = name + suffix[i];
    b8::Append_variable_row(n, n, static_cast<int32_t>(address) + i, b8::Type_byte, 0, b8::Kind_df_variable);
  }
}

void Reg(const std::string& name, uint32_t address) {
  b8::Append_variable_row(name, name, static_cast<int32_t>(address), b8::Type_byte, 0, b8::Kind_register);
}

std::vector<std::string> Take_lines() {
  std::vector<std::string> lines;
  lines.swap(b8::State.Code_list);
  return lines;
}

void Set_statement(const std::string& text) {
  auto& s = b8::State;
  s.Statement_text_as_written = text;
  s.Statement_text = plat::UpperAscii(text);
  s.Statement_length = static_cast<int32_t>(text.size());
  s.Statement_position = 0;
  s.Statement_error_reported = false;
}

void Set_program(const std::vector<std::string>& lines) {
  auto& s = b8::State;
  s.Line_list.clear();
  for (size_t i = 0; i < lines.size(); ++i) s.Line_list.push_back("[" + std::to_string(i) + "]" + lines[i]);
  s.Line_list.push_back("[" + std::to_string(lines.size()) + "]");
  s.Line_count = static_cast<int32_t>(s.Line_list.size());
  s.Line_index = 0;
  s.Statement_error_reported = false;
  b8::Read_line();
}

void Run_pass(uint8_t pass) {
  b8::State.Pass_number = pass;
  if (pass <= 3) b8::State.Error_count = 0;
  b8::Reset_pass_state();
  b8::Translate_lines(0);
}

std::vector<std::string> Translate_passes(const std::vector<std::string>& lines) {
  b8::State.Message_list.clear();
  Set_program(lines);
  for (uint8_t pass = 1; pass <= 3; ++pass) Run_pass(pass);
  if (b8::State.Error_count != 0) return {};
  Run_pass(4);
  return b8::State.Code_list;
}

bool Load_registers_from_device_header(const std::string& device) {
  std::ifstream in("/usr/share/gputils/header/p" + device + ".inc");
  if (!in) return false;
  static const std::regex equ(R"(^([A-Za-z_][A-Za-z0-9_]*)\s+EQU\s+H'([0-9A-Fa-f]+)')");
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, equ)) continue;
    uint32_t v = static_cast<uint32_t>(std::stoul(m[2].str(), nullptr, 16));
    if (v >= 0xF00 && v <= 0xFFF) Reg(m[1].str(), v);  // registers, not bit numbers
  }
  return true;
}

}  // namespace cvtest
