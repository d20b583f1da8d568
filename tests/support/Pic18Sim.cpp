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

namespace {
// The text gpsim prints for the script's last symbol; nothing a program or gpsim prints is like it.
constexpr const char* kScriptEnd = "cvtest script ends here";
}  // namespace

GpsimRun RunGpsimScript(const std::string& folder, const std::string& scriptName,
                        std::vector<std::string> lines, int timeoutMs) {
  GpsimRun run;
  // gpsim's "quit" tears the processor down by taking each register's name out of a symbol table
  // that holds every program word: about 90 us a word, half a second for a 10K-word image and most
  // of a short run. So the script ends by printing a marker; once it has arrived, gpsim has printed
  // all the script asked for and is stopped rather than left to quit. "quit" stays last, for a
  // gpsim that would not print the marker.
  lines.push_back(std::string("symbol cvtest_script_end=\"") + kScriptEnd + "\"");
  lines.push_back("cvtest_script_end");
  lines.push_back("quit");
  const std::string scriptPath = plat::JoinPath(folder, scriptName);
  if (!plat::WriteFileAtomic(scriptPath, plat::JoinLinesCrLf(lines))) return run;
  std::string seen;
  bool ended = false;
  plat::ProcessOptions o;
  o.program = "gpsim";
  o.args = {"-i", "-S", "disable", "-c", scriptPath};
  o.workingFolder = folder;
  o.timeoutMs = timeoutMs;
  o.input = "";  // stdin at its end at once, as from /dev/null
  o.onOutput = [&](std::string_view piece) {
    if (ended) return;
    const std::string tail = std::string(kScriptEnd) + "\n";
    const size_t from = seen.size() > tail.size() ? seen.size() - tail.size() : 0;  // what is new
    seen.append(piece);
    ended = seen.find(tail, from) != std::string::npos;
  };
  o.tickMs = 2;
  o.onTick = [&] { return !ended; };
  const plat::ProcessResult p = plat::RunProcess(o);
  run.started = p.Started();
  run.finished = ended || p.status == plat::ProcessResult::Status::Exited;
  run.output = p.output;
  const size_t marker = run.output.find(std::string(kScriptEnd) + "\n");
  if (marker != std::string::npos) run.output.resize(marker);
  run.output += p.errorOutput;
  return run;
}

SimResult Simulate(const std::string& folder, const std::string& model, const std::string& hexPath,
                   const std::vector<std::string>& commands, int timeoutMs) {
  SimResult r;
  std::vector<std::string> script = {"load " + model + " " + hexPath};
  script.insert(script.end(), commands.begin(), commands.end());
  const GpsimRun run = RunGpsimScript(folder, "run.stc", std::move(script), timeoutMs);
  r.ran = run.finished;
  r.output = run.output;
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
