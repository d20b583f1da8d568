#include "support/Runtime_harness.h"

#include <cstdio>
#include <regex>

#include "backend8/driver/Backend_state.h"
#include "backend8/runtime/Library_18.h"
#include "backend8/runtime/Runtime_library.h"
#include "platform/Text.h"
#include "support/Backend8Setup.h"

namespace cvtest {

bool Prepare_runtime_state(const std::string& temp_folder) {
  Reset_backend8_state();
  if (!Load_registers_from_device_header("18f25k22")) return false;
  b8::Clear_routine_texts();
  b8::Register_runtime_library();
  auto& s = b8::State;
  s.Include_folder = "/usr/share/gputils/header/";
  s.Temp_folder = temp_folder + "/";
  s.Working_file_path = s.Temp_folder + "WKNG.QBL";
  s.EEPROM_size = 256;
  s.EEPROM_start = 0xF00000;
  return true;
}

uint32_t Runtime_run::Value(uint32_t address, int bytes) const {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | At(address + static_cast<uint32_t>(i));
  return v;
}

namespace {

// "    NOP;#REQ#_CALL X" and "    NOP;#REQ#_GOTO X" as the optimiser's short forms.
std::string Resolve_marker(const std::string& line) {
  static const std::regex marker(R"(^\s*NOP;#REQ#_(CALL|GOTO) (\S+)\s*$)");
  std::smatch m;
  if (!std::regex_match(line, m, marker)) return line;
  return (m[1] == "CALL" ? "    rcall " : "    bra ") + m[2].str();
}

// "0df0:  00 01 ... 0f    ................" lines of "dump r".
void Read_ram_dump(const std::string& output, std::vector<uint8_t>& ram) {
  static const std::regex row(R"(^([0-9a-fA-F]{4}):\s+((?:[0-9a-fA-F]{2} ){16}))");
  for (const std::string& line : plat::SplitLines(output)) {
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    uint32_t base = static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16));
    std::string bytes = m[2].str();
    for (uint32_t i = 0; i < 16 && base + i < ram.size(); ++i) {
      ram[base + i] = static_cast<uint8_t>(std::stoul(bytes.substr(i * 3, 2), nullptr, 16));
    }
  }
}

}  // namespace

Runtime_run Run_runtime_program(const std::string& folder, const std::vector<std::string>& caller,
                                const Run_options& options) {
  Runtime_run r;
  for (const std::string& l : b8::Build_assembler_front()) r.source.push_back(Resolve_marker(l));
  r.source.insert(r.source.end(), caller.begin(), caller.end());
  r.source.insert(r.source.end(), {"QB_TEST_END", "    bra QB_TEST_END", "QB#ASMEND", "    END"});
  AssembleResult a = Assemble(folder, "ASL", plat::JoinLinesCrLf(r.source));
  r.messages = a.output;
  r.symbols = a.symbols;
  if (!a.Ok() || !a.symbols.count("QB_TEST_END")) return r;
  r.assembled = true;

  // The simulator does not take the configuration words from the HEX image: the watchdog is set
  // through its CONFIG2H (bits 1-0 on, bits 5-2 the postscaler; 0x03 is on at 1:1).
  std::vector<std::string> commands = {options.hardware_watchdog ? "p18f26k22.CONFIG2H = 0x03"
                                                                 : "p18f26k22.CONFIG2H = 0x3c"};
  for (const std::string& label : options.cycle_labels) {
    auto it = a.symbols.find(label);
    if (it != a.symbols.end()) commands.push_back("break e " + std::to_string(it->second));
  }
  commands.push_back("break e " + std::to_string(a.symbols["QB_TEST_END"]));
  commands.push_back("break c " + std::to_string(options.cycle_limit));
  for (int i = 0; i < options.cycle_reads; ++i) {
    commands.push_back("run");
    commands.push_back("cycles");
  }
  commands.push_back("run");
  commands.push_back("echo PC_AT_END");
  commands.push_back("pc");
  commands.push_back("dump r");
  SimResult s = Simulate(folder, "p18f26k22", a.hexPath, commands, 120000);
  r.messages += s.output;
  if (!s.ran) return r;

  // Cycle readings in order; the program counter at the end tells whether the caller finished.
  static const std::regex cycles(R"(^\s*(?:\*\*gpsim> )*(\d+) = 0x[0-9A-Fa-f]+\s*$)");
  static const std::regex pc(R"(pc = 0x([0-9A-Fa-f]+))");
  bool after_end = false, pc_read = false;
  for (const std::string& line : plat::SplitLines(s.output)) {
    std::smatch m;
    if (line.find("PC_AT_END") != std::string::npos) after_end = true;
    if (!after_end && std::regex_search(line, m, cycles)) r.cycles.push_back(std::stoull(m[1].str()));
    if (line.find("Reset on") != std::string::npos) r.reset_seen = true;
    if (after_end && !pc_read && std::regex_search(line, m, pc)) {
      pc_read = true;
      r.finished = std::stoul(m[1].str(), nullptr, 16) == a.symbols["QB_TEST_END"];
    }
  }
  if (r.reset_seen) r.finished = false;
  r.ram.assign(4096, 0);
  Read_ram_dump(s.output, r.ram);
  return r;
}

void Runtime_test::SetUp() {
  if (!Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  ASSERT_TRUE(Prepare_runtime_state(dir_.path())) << "the 18F25K22 device header is not installed";
}

std::string Hex(uint32_t value) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%X", value);
  return b;
}

std::string Save(const std::string& reg, uint32_t to) {
  return "    movff " + reg + "," + Hex(to);
}

void Load_byte(std::vector<std::string>& caller, const std::string& reg, uint8_t value) {
  if (value == 0) {
    caller.push_back("    clrf " + reg + ",0");
  } else {
    caller.push_back("    movlw " + std::to_string(value));
    caller.push_back("    movwf " + reg + ",0");
  }
}

namespace {
const char* const kByteSuffix[] = {"", "H", "HH", "HHH"};
}

void Load_value(std::vector<std::string>& caller, const std::string& name, uint32_t value, int bytes) {
  for (int i = 0; i < bytes && i < 4; ++i) {
    Load_byte(caller, name + kByteSuffix[i], static_cast<uint8_t>(value >> (8 * i)));
  }
}

void Save_value(std::vector<std::string>& caller, const std::string& name, int bytes, uint32_t to) {
  for (int i = 0; i < bytes && i < 4; ++i) {
    caller.push_back(Save(name + kByteSuffix[i], to + static_cast<uint32_t>(i)));
  }
}

}  // namespace cvtest
