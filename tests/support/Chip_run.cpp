#include "support/Chip_run.h"

#include <cstdio>
#include <regex>
#include <sstream>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"

namespace cvtest {

namespace {

// The label the END statement halts on.
const char* const kHaltLabel = "QBGLB2";

// Cycles a last few characters need to leave the UART at 9600 baud (about 4200 a character at a
// 16 MHz clock): its transmit register and its shift register, with room to spare.
const uint64_t kDrainCycles = 20000;

// What gpsim prints where a run stops. The UART's characters come on the same stream without line
// ends of their own, so a marker may stand in the middle of a line.
const char* const kRunning = "running...\n";
const char* const kEndMarker = "Hit a Breakpoint!";
const char* const kGuardMarker = "cycle break:";
const char* const kDrainMarker = "stopwatch break";
const char* const kResetMarkers[] = {"Reset due to", "WDT expired reset", "Reset on "};

// The names gpsim gives the CONFIG bytes it models, by address.
struct TConfigName {
  uint32_t address;
  const char* name;
};
const TConfigName kConfigNames[] = {
    {0x300001, "CONFIG1H"}, {0x300003, "CONFIG2H"}, {0x300005, "CONFIG3H"}, {0x300006, "CONFIG4L"}};

std::string Normalised(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

// The first of `markers` at or after `from`: its position, or npos.
size_t First_of(const std::string& text, size_t from, const std::vector<std::string>& markers,
                std::string* which = nullptr) {
  size_t best = std::string::npos;
  for (const std::string& m : markers) {
    const size_t at = text.find(m, from);
    if (at < best) {
      best = at;
      if (which) *which = m;
    }
  }
  return best;
}

std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::optional<uint32_t> Halt_address(const std::string& listing) {
  static const std::regex row(R"(^(\S+)\s+([0-9A-Fa-f]{8})\s*$)");
  bool in_table = false;
  for (const std::string& line : plat::SplitLines(listing)) {
    if (line.rfind("SYMBOL TABLE", 0) == 0) in_table = true;
    std::smatch m;
    if (in_table && std::regex_match(line, m, row) && m[1].str() == kHaltLabel)
      return static_cast<uint32_t>(std::stoul(m[2].str(), nullptr, 16));
  }
  return std::nullopt;
}

std::vector<std::pair<uint32_t, uint8_t>> Config_bytes(const std::string& hexText) {
  std::vector<std::pair<uint32_t, uint8_t>> bytes;
  uint32_t upper = 0;
  for (const std::string& line : plat::SplitLines(hexText)) {
    if (line.size() < 11 || line[0] != ':') continue;
    auto byte_at = [&](size_t i) {
      return static_cast<uint8_t>(std::stoul(line.substr(1 + 2 * i, 2), nullptr, 16));
    };
    const uint8_t count = byte_at(0);
    if (line.size() < 11 + 2u * count) continue;
    const uint32_t offset = (static_cast<uint32_t>(byte_at(1)) << 8) | byte_at(2);
    const uint8_t type = byte_at(3);
    if (type == 4 && count == 2) {
      upper = ((static_cast<uint32_t>(byte_at(4)) << 8) | byte_at(5)) << 16;
    } else if (type == 0) {
      for (uint8_t i = 0; i < count; ++i) {
        const uint32_t address = upper + offset + i;
        if (address >= 0x300000 && address <= 0x30000D) bytes.emplace_back(address, byte_at(4 + i));
      }
    }
  }
  return bytes;
}

std::string Chip_run::Report() const {
  std::ostringstream out;
  const std::string at = cycles ? " after " + std::to_string(*cycles) + " cycles" : "";
  switch (end) {
    case Run_end::Ended:
      out << "ended" << at;
      break;
    case Run_end::Hung:
      out << "hang: still running" << at
          << (simulator_timed_out ? " (the simulator did not stop and was ended)"
                                  : " (the cycle guard ended it)");
      break;
    case Run_end::Reset:
      out << "reset (" << (reset_cause.empty() ? "unknown cause" : reset_cause) << ")" << at;
      break;
    case Run_end::Not_run:
      out << "not run";
      break;
  }
  out << "; UART output so far:";
  if (lines.empty()) out << " none";
  for (const std::string& line : lines) out << "\n  " << line;
  return out.str();
}

Chip_run Run_on_chip(const std::string& folder, const std::string& hexPath, const std::string& listingPath,
                     uint64_t guard, const std::vector<std::string>& reads, const std::string& model,
                     int timeoutMs) {
  Chip_run run;
  std::string hex_text;
  std::string listing;
  if (!plat::ReadFileBytes(hexPath, hex_text) || !plat::ReadFileBytes(listingPath, listing)) return run;
  const std::optional<uint32_t> halt = Halt_address(listing);
  if (!halt) return run;

  std::vector<std::string> script = {"load " + model + " " + hexPath};
  for (const auto& [address, value] : Config_bytes(hex_text))
    for (const TConfigName& c : kConfigNames)
      if (c.address == address) script.push_back(model + "." + c.name + " = " + Hex(value));
  const std::vector<std::string> uart = {
      "module library libgpsim_modules.so.0", "module load usart U1", "node ntx",
      "attach ntx portc6 U1.RXPIN",           "U1.rxbaud = 9600",     "U1.console = true"};
  script.insert(script.end(), uart.begin(), uart.end());
  // Breakpoint 0 is the halt label, 1 the guard. Once the first run stops, breakpoint 0 goes and
  // the stopwatch gives the UART its time to drain; after a guard stop or a reset that second run
  // is not read.
  const std::vector<std::string> body = {"break e " + Hex(*halt),
                                         "break c " + std::to_string(guard),
                                         "run",
                                         "cycles",
                                         "clear 0",
                                         "stopwatch = 0",
                                         "stopwatch.rollover = " + std::to_string(kDrainCycles),
                                         "stopwatch.enable = true",
                                         "break stopwatch",
                                         "run"};
  script.insert(script.end(), body.begin(), body.end());
  script.insert(script.end(), reads.begin(), reads.end());
  const GpsimRun p = RunGpsimScript(folder, "chip_run.stc", std::move(script), timeoutMs);
  if (!p.started) return run;
  run.simulator_timed_out = !p.finished;
  const std::string out = Normalised(p.output);
  run.sim.ran = !run.simulator_timed_out;
  run.sim.output = out;

  // The first run: from its "running..." to the first stop marker.
  std::vector<std::string> stops = {kEndMarker, kGuardMarker};
  for (const char* m : kResetMarkers) stops.push_back(m);
  const size_t start = out.find(kRunning);
  if (start == std::string::npos) {
    run.end = run.simulator_timed_out ? Run_end::Hung : Run_end::Not_run;
    return run;
  }
  const size_t text_from = start + std::string(kRunning).size();
  std::string which;
  const size_t stop = First_of(out, text_from, stops, &which);
  run.uart = out.substr(text_from, stop == std::string::npos ? std::string::npos : stop - text_from);
  if (stop == std::string::npos) {
    run.end = Run_end::Hung;  // only a simulator that never stopped leaves no marker
  } else if (which == kEndMarker) {
    run.end = Run_end::Ended;
  } else if (which == kGuardMarker) {
    run.end = Run_end::Hung;
  } else {
    run.end = Run_end::Reset;
    static const std::regex cause(R"(\n\s*Reset: (\w+))");
    std::smatch m;
    const std::string after = out.substr(stop);
    if (std::regex_search(after, m, cause)) run.reset_cause = m[1].str();
  }
  if (stop != std::string::npos) {
    static const std::regex counter(R"(\n(?:\*\*gpsim> )*(\d+) = 0x[0-9A-Fa-f]+\n)");
    std::smatch m;
    const std::string after = out.substr(stop);
    if (std::regex_search(after, m, counter)) run.cycles = std::stoull(m[1].str());
  }
  // The drain after the end: the characters that were still on their way.
  if (run.end == Run_end::Ended) {
    const size_t again = out.find(kRunning, stop);
    if (again != std::string::npos) {
      const size_t from = again + std::string(kRunning).size();
      const size_t to = out.find(kDrainMarker, from);
      std::string tail = out.substr(from, to == std::string::npos ? std::string::npos : to - from);
      // gpsim puts a space before its marker at the start of a line.
      if (!tail.empty() && tail.back() == ' ') tail.pop_back();
      run.uart += tail;
    }
  }
  run.lines = plat::SplitLines(run.uart);
  if (!run.lines.empty() && run.lines.back().empty()) run.lines.pop_back();

  // The reads after the run.
  static const std::regex reg(R"(REG([0-9A-Fa-f]+)\[[^\]]*\]\s*=\s*\$([0-9A-Fa-f]+))");
  for (const std::string& line : plat::SplitLines(out)) {
    std::smatch m;
    if (std::regex_search(line, m, reg))
      run.sim.registers[static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16))] =
          static_cast<uint8_t>(std::stoul(m[2].str(), nullptr, 16));
  }
  run.sim.cycles = run.cycles;
  return run;
}

}  // namespace cvtest
