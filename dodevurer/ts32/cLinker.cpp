// The 32-bit driver's linker-script writer (see cLinker.h).
#include "dodevurer/ts32/cLinker.h"

#include <charconv>

#include "platform/Paths.h"
#include "platform/Text.h"

namespace ts::ts32 {

bool TLinker::LoadScript(const std::string& scriptPath) {
  std::string bytes;
  if (!plat::FileExists(scriptPath) || !plat::ReadFileBytes(scriptPath, bytes)) return false;
  Lines = plat::SplitLines(bytes);
  Path = scriptPath;
  return true;
}

long long TLinker::ReadMapSize(const std::string& cSourcePath) {
  std::string bytes;
  if (!plat::ReadFileBytes(cSourcePath, bytes)) return 0;
  for (const auto& line : plat::SplitLines(bytes)) {
    if (line.find("unsigned char map[") == std::string::npos) continue;
    size_t open = line.find('[');
    size_t close = line.find(']', open + 1);
    if (close == std::string::npos) continue;
    std::string figure = plat::Trim(std::string_view(line).substr(open + 1, close - open - 1));
    long long value = 0;
    auto [end, ec] = std::from_chars(figure.data(), figure.data() + figure.size(), value);
    if (ec != std::errc() || end != figure.data() + figure.size() || figure.empty()) return 0;
    return value;
  }
  return 0;
}

bool TLinker::AddReservedSection(const std::string& sectionName, const std::string& cSourcePath) {
  long long size = ReadMapSize(cSourcePath);
  if (size <= 0) return false;
  for (size_t i = 0; i + 1 < Lines.size(); ++i) {
    std::string t = plat::Trim(Lines[i]);
    if (t.rfind(".sdata ALIGN(4)", 0) != 0 && t.rfind(".sbss ALIGN(4)", 0) != 0) continue;
    std::vector<std::string> section = {
        "  ." + sectionName + "   :",
        "  {",
        "    KEEP (*(." + sectionName + "))",
        "    . = ALIGN(4);",
        "    . += " + std::to_string(size) + ";",
        "  } >kseg1_data_mem",
        "",
    };
    Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(i), section.begin(), section.end());
    return true;
  }
  return false;
}

std::string TLinker::SaveToTemp(const std::string& tempFolder) const {
  if (Path.empty() || tempFolder.empty()) return {};
  std::string copy = plat::JoinPath(tempFolder, plat::ExtractFileName(Path));
  if (!plat::WriteFileAtomic(copy, plat::JoinLinesCrLf(Lines))) return {};
  return copy;
}

}  // namespace ts::ts32
