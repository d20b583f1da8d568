// The results of the last compilation in the project file (see cCompilerResults.h): the fold of
// the results file into the five sections, their reading back as items and success values, and
// the console's result lines.
//
// Design choice: the fold erases and rewrites only the five results sections through one INI
// object, and gives up before writing when a project file exists but could not be read, so the
// IDE's own sections are never lost.
#include "compiler/driver/cCompilerResults.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

#include "compiler/driver/cASTError.h"
#include "platform/CommaText.h"
#include "platform/DelphiText.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr const char* kItemSections[] = {kSectionMessage, kSectionWarning, kSectionError};
constexpr const char* kAllSections[] = {kSectionSuccess, kSectionMessage, kSectionWarning, kSectionError,
                                        kSectionAssembler};
constexpr int32_t kRomUnitBytes = 16;

std::optional<int32_t> ParseInt32(std::string_view text) {
  std::optional<int64_t> v = plat::ParseDelphiInt(text);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*v);
}

std::string Replaced(std::string_view s, char from, char to) {
  std::string r(s);
  std::replace(r.begin(), r.end(), from, to);
  return r;
}

// Field k (1-4) of an item value: the text after its k-th comma up to the next comma; field 4
// runs to the end. Trimmed; a field in double quotes loses both, and a last double quote goes
// when it is the only one. The closing quote of a quoted field goes even when the text holds
// quotes of its own (")" expected): taking it off only when it was the first quote left kept a
// stray one on such a text.
std::string ItemField(std::string_view value, int k) {
  size_t start = 0;
  for (int i = 0; i < k; ++i) {
    const size_t comma = value.find(',', start);
    if (comma == std::string_view::npos) return std::string();
    start = comma + 1;
  }
  size_t end = value.size();
  if (k < 4) {
    const size_t comma = value.find(',', start);
    if (comma != std::string_view::npos) end = comma;
  }
  std::string field = plat::Trim(value.substr(start, end - start));
  const bool quoted = !field.empty() && field.front() == '"';
  if (quoted) field.erase(0, 1);
  if (!field.empty() && field.back() == '"' && (quoted || field.find('"') == field.size() - 1))
    field.pop_back();
  return field;
}

int64_t FileTimeSeconds(const std::string& path) {
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(path, ec);
  if (ec) return 0;
  const auto system = std::chrono::file_clock::to_sys(stamp);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// The "value" part of an INI section line "key=value".
std::string ValuePart(const std::string& keyValue) {
  const size_t eq = keyValue.find('=');
  return eq == std::string::npos ? std::string() : keyValue.substr(eq + 1);
}

std::string Percentage(float value, char decimalSeparator) {
  return Replaced(plat::FloatToStrFixed(value, 2), '.', decimalSeparator);
}

const char* KindWord(uint8_t kind) {
  switch (kind) {
    case kResultError:
      return "Error";
    case kResultWarning:
      return "Warning";
    case kResultMessage:
      return "Message";
    case kResultHint:
      return "Hint";
    default:
      return "Asm Error";
  }
}

}  // namespace

std::string ProjectIniFile(std::string_view sourcePath) {
  return plat::ChangeFileExt(sourcePath, ".cvp");
}

TCompilerResults::TCompilerResults() {
  items_.reserve(32);
}

// ---------------------------------------------------------------------------------------------
// Fold

bool TCompilerResults::FoldResultsFile(const std::string& sourcePath) {
  const std::string resultsPath = CompileResultsFile(sourcePath);
  const std::string projectPath = ProjectIniFile(sourcePath);

  std::vector<std::string> lines;
  std::string bytes;
  if (plat::FileExists(resultsPath) && plat::ReadFileBytes(resultsPath, bytes))
    lines = plat::SplitLines(bytes);

  bool ok = true;
  plat::IniFile ini(projectPath);
  if (plat::FileExists(projectPath) && !ini.Loaded()) {
    ok = false;  // never replace a project file we could not read
  } else {
    bool changed = false;
    for (const char* section : kAllSections) {
      if (ini.SectionExists(section)) {
        ini.EraseSection(section);
        changed = true;
      }
    }

    // Success block: "SUCCESS", then the DEVICE, ROM and RAM lines.
    if (lines.size() > 3 && plat::UpperAscii(plat::Trim(lines[0])) == "SUCCESS") {
      struct {
        const char* first;
        const char* second;
      } keys[] = {{"Device", "Clock"}, {"ROM_Used", "ROM_Available"}, {"RAM_Used", "RAM_Available"}};
      for (size_t i = 0; i < 3; ++i) {
        const std::vector<std::string> items = plat::SplitCommaText(lines[i + 1]);
        if (items.size() > 2) {
          ini.WriteString(kSectionSuccess, keys[i].first, items[1]);
          ini.WriteString(kSectionSuccess, keys[i].second, items[2]);
          changed = true;
        }
      }
    }

    // Items, numbered over the four item sections together.
    int n = 0;
    bool assembler = false;
    for (const std::string& line : lines) {
      const std::vector<std::string> items = plat::SplitCommaText(line);
      const std::string head = items.empty() ? std::string() : plat::LowerAscii(plat::Trim(items[0]));
      const char* section = nullptr;
      if (items.size() > 4) {
        if (head == "message")
          section = kSectionMessage;
        else if (head == "warning")
          section = kSectionWarning;
        else if (head == "error")
          section = kSectionError;
      }
      const std::string key = "ITEM_" + std::to_string(n);
      if (section) {
        ini.WriteString(section, key, Replaced(line, '"', '|'));
      } else if (plat::LowerAscii(plat::Trim(line)).find("assembler errors") != std::string::npos) {
        assembler = true;
        continue;
      } else if (assembler) {
        ini.WriteString(kSectionAssembler, key, line);
      } else {
        continue;  // HINT lines, the success block, anything else
      }
      ++n;
      changed = true;
    }

    if (changed) ok = ini.UpdateFile();
  }

  if (plat::FileExists(resultsPath)) plat::DeleteFile(resultsPath);
  return ok;
}

// ---------------------------------------------------------------------------------------------
// Reading back

void TCompilerResults::Clear() {
  items_.clear();
  hasErrors_ = hasWarnings_ = hasMessages_ = false;
  projectPath_.clear();
  device_.clear();
  clock_.clear();
  romUnitWidth_ = romUsed_ = romAvailable_ = ramUsed_ = ramAvailable_ = 0;
}

void TCompilerResults::LoadFromFile(const std::string& sourcePath) {
  Clear();
  hexDate_ = 0;  // never the date of another source's image
  const std::string path = ProjectIniFile(sourcePath);
  if (!plat::FileExists(path)) return;
  const plat::IniFile ini(path);
  if (!ini.Loaded()) return;
  projectPath_ = path;

  if (ini.SectionExists(kSectionSuccess)) {
    device_ = ini.ReadString(kSectionSuccess, "Device");
    clock_ = ini.ReadString(kSectionSuccess, "Clock");
    romUsed_ = ini.ReadInteger(kSectionSuccess, "ROM_Used", 0);
    romAvailable_ = ini.ReadInteger(kSectionSuccess, "ROM_Available", 0);
    ramUsed_ = ini.ReadInteger(kSectionSuccess, "RAM_Used", 0);
    ramAvailable_ = ini.ReadInteger(kSectionSuccess, "RAM_Available", 0);
    romUnitWidth_ = kRomUnitBytes;
    const std::string hex = plat::ChangeFileExt(sourcePath, ".hex");
    if (plat::FileExists(hex)) hexDate_ = FileTimeSeconds(hex);
  }

  for (const char* section : kItemSections)
    for (const std::string& keyValue : ini.ReadSectionValues(section)) AddItem(section, ValuePart(keyValue));
  for (const std::string& keyValue : ini.ReadSectionValues(kSectionAssembler))
    AddAssemblerItem(ValuePart(keyValue));
}

void TCompilerResults::AddItem(std::string_view section, std::string_view rawValue) {
  const std::string value = Replaced(plat::Trim(rawValue), '|', '"');
  auto item = std::make_unique<TResultsItem>();
  if (plat::EqualsNoCase(section, kSectionError)) {
    item->SetKind(kResultError);
    hasErrors_ = true;
  } else if (plat::EqualsNoCase(section, kSectionWarning)) {
    item->SetKind(kResultWarning);
    hasWarnings_ = true;
  } else {
    item->SetKind(kResultHint);  // messages come back as hints
    hasMessages_ = true;
  }
  const std::string file = ItemField(value, 1);
  if (!file.empty() && plat::FileExists(file)) item->fileName = file;
  item->line = ParseInt32(ItemField(value, 2)).value_or(0);
  item->column = ParseInt32(ItemField(value, 3)).value_or(0);
  item->text = ItemField(value, 4);
  items_.push_back(std::move(item));
}

void TCompilerResults::AddAssemblerItem(std::string_view value) {
  auto item = std::make_unique<TResultsItem>();
  item->SetKind(kResultAssemblerError);
  item->text = std::string(value);
  hasErrors_ = true;
  items_.push_back(std::move(item));
}

bool TCompilerResults::HasSuccessData() const {
  return !plat::Trim(device_).empty() && ramAvailable_ > 0 && romAvailable_ > 0;
}

TCompilerResults& CompilerResults() {
  static TCompilerResults instance;
  return instance;
}

// ---------------------------------------------------------------------------------------------
// Console lines

std::string ConsoleItemLine(const TResultsItem& item) {
  if (!item.fileName.empty() && item.line != 0)
    return std::string(KindWord(item.kind)) + "[] " + item.fileName + " " + std::to_string(item.line) +
           " : " + item.text;
  return ResultItemText(item);
}

std::vector<std::string> ConsoleUsageLines(const TCompilerResults& results, char decimalSeparator) {
  // A zero size gives no percentage at all: both are then 0 (a float division would not fail,
  // it would print "inf" or "nan").
  float rom = 0, ram = 0;
  if (results.RomAvailable() != 0 && results.RamAvailable() != 0) {
    rom = static_cast<float>(100.0L / results.RomAvailable() * results.RomUsed());
    ram = static_cast<float>(100.0L / results.RamAvailable() * results.RamUsed());
  }
  return {"ROM used : " + std::to_string(results.RomUsed()) + " Bytes (" + Percentage(rom, decimalSeparator) +
              "%)",
          "RAM used : " + std::to_string(results.RamUsed()) + " Bytes (" + Percentage(ram, decimalSeparator) +
              "%)"};
}

std::vector<std::string> ConsoleResultLines(const TCompilerResults& results, char decimalSeparator) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < results.Count(); ++i) lines.push_back(ConsoleItemLine(results.Items(i)));
  if (results.Succeeded()) {
    for (std::string& l : ConsoleUsageLines(results, decimalSeparator)) lines.push_back(std::move(l));
  }
  return lines;
}

}  // namespace cv
