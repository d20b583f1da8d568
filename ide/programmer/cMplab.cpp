// The project file for the chip maker's IDE (see cMplab.h).
#include "ide/programmer/cMplab.h"

#include <charconv>

#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

namespace {

bool ParseNumber(const std::string& text, int base, long& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, out, base);
  return r.ec == std::errc() && r.ptr == end;
}

void ReplaceFirst(std::string& text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
}

std::vector<std::string> FileLines(const std::string& path, bool& found) {
  std::string bytes;
  found = plat::FileExists(path) && plat::ReadFileBytes(path, bytes);
  return found ? plat::SplitLines(bytes) : std::vector<std::string>{};
}

}  // namespace

TMPLAB::TMPLAB(std::string programFolder) : folder_(std::move(programFolder)) {}

void TMPLAB::AddDevice(const std::string& row) {
  const std::string lower = plat::LowerAscii(row);
  const size_t eq = lower.find('=');
  if (eq == std::string::npos) return;
  const std::string name = plat::Trim(lower.substr(0, eq));
  std::string id = plat::Trim(lower.substr(eq + 1));
  int base = 10;
  if (id.rfind("0x", 0) == 0) {
    id = id.substr(2);
    base = 16;
  }
  long value = 0;
  if (!ParseNumber(id, base, value) || value < 0 || value > 0xFFFF) value = 0;
  devices_.emplace(name, static_cast<uint16_t>(value));  // a repeated name keeps the first row
}

std::string TMPLAB::DeviceIdText(const std::string& device) const {
  const auto it = devices_.find(plat::LowerAscii(plat::Trim(device)));
  const unsigned id = it == devices_.end() ? 0 : it->second;
  static const char* const kHex = "0123456789ABCDEF";
  std::string out = "0x";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(id >> shift) & 0xF];
  return out;
}

int TMPLAB::DevelopmentMode() const {
  const std::string text = plat::LowerAscii(plat::Trim(OptionText));
  int mode = 1;
  if (text.empty()) return mode;
  for (const std::string& raw : plat::Split(text, ',')) {
    const std::string item = plat::Trim(raw);
    const size_t eq = item.find('=');
    if (eq == std::string::npos || plat::Trim(item.substr(0, eq)) != "mode") continue;
    long n = 0;
    mode = ParseNumber(plat::Trim(item.substr(eq + 1)), 10, n) && n >= INT32_MIN && n <= INT32_MAX
               ? static_cast<int>(n)
               : 1;
  }
  return mode;
}

void TMPLAB::loadTables() {
  bool found = false;
  devices_.clear();
  const std::vector<std::string> rows = FileLines(plat::JoinPath(folder_, "mplab-device.tpl"), found);
  if (found) {
    for (const std::string& row : rows) AddDevice(row);
  } else {
    for (const auto& [name, id] : MplabBuiltInDevices()) AddDevice(std::string(name) + "=" + id);
  }
  Lines = FileLines(plat::JoinPath(folder_, "mplab.tpl"), found);
  if (!found) Lines.assign(MplabBuiltInTemplate().begin(), MplabBuiltInTemplate().end());
}

std::string TMPLAB::WriteProject(const std::string& hexFile, const std::string& device) {
  loadTables();
  const std::string project = plat::RemoveFileExt(hexFile) + ".pjt";
  std::string text = plat::JoinCrLf(Lines);
  ReplaceFirst(text, "$hex-filename$", plat::ExtractFileName(hexFile));
  ReplaceFirst(text, "$target-device$", DeviceIdText(device));
  ReplaceFirst(text, "$dev-mode$", std::to_string(DevelopmentMode()));
  Lines = plat::SplitLines(text);
  if (!plat::WriteFileAtomic(project, plat::JoinLinesCrLf(Lines))) return {};
  return project;
}

}  // namespace ide
