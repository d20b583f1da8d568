#include "support/Kit_program.h"

#include <regex>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace cvtest {

namespace {

std::map<std::string, uint32_t> Listing_symbols(const std::string& listing) {
  std::map<std::string, uint32_t> symbols;
  static const std::regex row(R"(^(\S+)\s+([0-9A-Fa-f]{8})\s*$)");
  bool in_table = false;
  for (const std::string& line : plat::SplitLines(listing)) {
    if (line.rfind("SYMBOL TABLE", 0) == 0) in_table = true;
    std::smatch m;
    if (in_table && std::regex_match(line, m, row))
      symbols.emplace(m[1].str(), static_cast<uint32_t>(std::stoul(m[2].str(), nullptr, 16)));
  }
  return symbols;
}

void Read_ram_dump(const std::string& output, std::vector<uint8_t>& ram) {
  static const std::regex row(R"(^([0-9a-fA-F]{4}):\s+((?:[0-9a-fA-F]{2} ){16}))");
  for (const std::string& line : plat::SplitLines(output)) {
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    uint32_t base = static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16));
    std::string bytes = m[2].str();
    for (uint32_t i = 0; i < 16 && base + i < ram.size(); ++i)
      ram[base + i] = static_cast<uint8_t>(std::stoul(bytes.substr(i * 3, 2), nullptr, 16));
  }
}

std::string Read(const std::string& path) {
  std::string text;
  plat::ReadFileBytes(path, text);
  return text;
}

}  // namespace

Kit_build Build_with_kit(const std::string& folder, const std::vector<std::string>& program,
                         const Device_values& device) {
  for (const char* f : {"tmp"}) plat::CreateDirectories(plat::JoinPath(folder, f));
  const std::string input = plat::JoinPath(folder, "prog.bin");
  Write_scrambled(input, plat::JoinLinesCrLf(program));
  Write_scrambled(plat::JoinPath(folder, "prog.inf"),
                  Device_file_text(device, Device_header_registers("18f25k22")));
  for (const char* ext : {".hex", ".qve", ".asm", ".lst"}) plat::DeleteFile(plat::ChangeFileExt(input, ext));
  plat::ProcessOptions o;
  o.program = plat::JoinPath(KitDir(), "bin/dodevurer/corvane08/Corvane08");
  o.args = {input, "-win0", KitDir() + "/Includes", plat::JoinPath(folder, "tmp")};
  o.workingFolder = folder;
  o.timeoutMs = 120000;
  plat::RunProcess(o);
  Kit_build b;
  b.results = plat::SplitLines(Read(plat::ChangeFileExt(input, ".qve")));
  b.assembler_source = Read(plat::ChangeFileExt(input, ".asm"));
  b.symbols = Listing_symbols(Read(plat::ChangeFileExt(input, ".lst")));
  if (plat::FileExists(plat::ChangeFileExt(input, ".hex"))) b.hex_path = plat::ChangeFileExt(input, ".hex");
  return b;
}

Kit_run Run_with_stops(const std::string& folder, const Kit_build& build,
                       const std::vector<std::string>& stops, int reads, const std::string& end_label,
                       uint64_t cycle_limit) {
  Kit_run r;
  auto end = build.symbols.find(end_label);
  if (build.hex_path.empty() || end == build.symbols.end()) return r;
  std::vector<std::string> commands = {"p18f26k22.CONFIG2H = 0x3c"};  // the watchdog off
  for (const std::string& s : stops) {
    auto it = build.symbols.find(s);
    if (it != build.symbols.end()) commands.push_back("break e " + std::to_string(it->second));
  }
  commands.push_back("break e " + std::to_string(end->second));
  commands.push_back("break c " + std::to_string(cycle_limit));
  for (int i = 0; i < reads; ++i) {
    commands.push_back("run");
    commands.push_back("cycles");
  }
  commands.push_back("run");
  commands.push_back("echo PC_AT_END");
  commands.push_back("pc");
  commands.push_back("dump r");
  SimResult s = Simulate(folder, "p18f26k22", build.hex_path, commands, 120000);
  r.ran = s.ran;
  r.output = s.output;
  static const std::regex cycles(R"(^\s*(?:\*\*gpsim> )*(\d+) = 0x[0-9A-Fa-f]+\s*$)");
  static const std::regex pc(R"(pc = 0x([0-9A-Fa-f]+))");
  bool after_end = false;
  bool pc_read = false;
  for (const std::string& line : plat::SplitLines(s.output)) {
    std::smatch m;
    if (line.find("PC_AT_END") != std::string::npos) after_end = true;
    if (!after_end && std::regex_search(line, m, cycles)) r.cycles.push_back(std::stoull(m[1].str()));
    if (after_end && !pc_read && std::regex_search(line, m, pc)) {
      pc_read = true;
      r.reached_end = std::stoul(m[1].str(), nullptr, 16) == end->second;
    }
  }
  r.ram.assign(4096, 0);
  Read_ram_dump(s.output, r.ram);
  return r;
}

}  // namespace cvtest
