#include "support/Pic18Sim.h"

#include <regex>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"

namespace cvtest {

bool Pic18ToolsAvailable() {
  return plat::FindProgram("gpasm") && plat::FindProgram("gpsim");
}

std::optional<int> SimResult::Named(const std::string& name) const {
  const std::regex line("(^|\\s)" + name + R"(\[[^\]]*\]\s*=\s*\$([0-9A-Fa-f]+))");
  std::smatch m;
  std::optional<int> value;
  for (const std::string& text : plat::SplitLines(output))
    if (std::regex_search(text, m, line)) value = static_cast<int>(std::stoul(m[2].str(), nullptr, 16));
  return value;
}

bool AssembleResult::Ok() const {
  if (!ran || exitCode != 0 || hexPath.empty()) return false;
  for (const std::string& l : errorFile) {
    if (l.rfind("Error", 0) == 0) return false;
  }
  return true;
}

namespace {
// The listing's symbol table: "name   0000004E" lines after "SYMBOL TABLE".
std::map<std::string, uint32_t> Read_symbols(const std::string& listing) {
  std::map<std::string, uint32_t> symbols;
  static const std::regex row(R"(^(\S+)\s+([0-9A-Fa-f]{8})\s*$)");
  bool in_table = false;
  for (const std::string& line : plat::SplitLines(listing)) {
    if (line.rfind("SYMBOL TABLE", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    std::smatch m;
    if (std::regex_match(line, m, row))
      symbols.emplace(m[1].str(), static_cast<uint32_t>(std::stoul(m[2].str(), nullptr, 16)));
  }
  return symbols;
}
}  // namespace

AssembleResult Assemble(const std::string& folder, const std::string& base, const std::string& source,
                        int timeoutMs) {
  std::string asmPath = plat::JoinPath(folder, base + ".asm");
  if (!plat::WriteFileAtomic(asmPath, source)) return AssembleResult{};
  return AssembleFile(asmPath, timeoutMs);
}

AssembleResult AssembleFile(const std::string& sourcePath, int timeoutMs) {
  AssembleResult r;
  std::string folder = plat::ExtractFileDir(sourcePath);
  std::string hex = plat::ChangeFileExt(sourcePath, ".hex");
  plat::DeleteFile(hex);
  plat::ProcessOptions o;
  o.program = "gpasm";
  o.args = {"-k", "-w", "2", "-i", "-e", "ON", "-o", hex, sourcePath};
  o.workingFolder = folder;
  o.timeoutMs = timeoutMs;
  plat::ProcessResult p = plat::RunProcess(o);
  r.ran = p.status == plat::ProcessResult::Status::Exited;
  r.exitCode = p.exitCode;
  r.output = p.output + p.errorOutput;
  std::string text;
  if (plat::ReadFileBytes(plat::ChangeFileExt(sourcePath, ".err"), text))
    r.errorFile = plat::SplitLines(text);
  if (plat::ReadFileBytes(plat::ChangeFileExt(sourcePath, ".lst"), r.listing))
    r.symbols = Read_symbols(r.listing);
  if (plat::FileExists(hex)) r.hexPath = hex;
  return r;
}

std::optional<uint8_t> SimResult::Reg(uint32_t address) const {
  auto it = registers.find(address);
  if (it == registers.end()) return std::nullopt;
  return it->second;
}

SimResult Simulate(const std::string& folder, const std::string& model, const std::string& hexPath,
                   const std::vector<std::string>& commands, int timeoutMs) {
  SimResult r;
  std::vector<std::string> script = {"load " + model + " " + hexPath};
  script.insert(script.end(), commands.begin(), commands.end());
  script.push_back("quit");
  std::string scriptPath = plat::JoinPath(folder, "run.stc");
  if (!plat::WriteFileAtomic(scriptPath, plat::JoinLinesCrLf(script))) return r;
  plat::ProcessOptions o;
  o.program = "gpsim";
  o.args = {"-i", "-S", "disable", "-c", scriptPath};
  o.workingFolder = folder;
  o.timeoutMs = timeoutMs;
  o.input = "";  // stdin at its end at once, as from /dev/null
  plat::ProcessResult p = plat::RunProcess(o);
  r.ran = p.status == plat::ProcessResult::Status::Exited;
  r.output = p.output + p.errorOutput;
  // "REG020[...] = $37 = 0b00110111" and "54 = 0x00000036".
  static const std::regex reg(R"(REG([0-9A-Fa-f]+)\[[^\]]*\]\s*=\s*\$([0-9A-Fa-f]+))");
  static const std::regex cycles(R"(^\s*(\d+) = 0x[0-9A-Fa-f]+\s*$)");
  for (const std::string& line : plat::SplitLines(r.output)) {
    std::smatch m;
    if (std::regex_search(line, m, reg)) {
      r.registers[static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16))] =
          static_cast<uint8_t>(std::stoul(m[2].str(), nullptr, 16));
    } else if (std::regex_match(line, m, cycles)) {
      r.cycles = std::stoull(m[1].str());
    }
  }
  return r;
}

}  // namespace cvtest
