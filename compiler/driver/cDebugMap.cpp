// The map reader: one pass over the lines with three states (inside the external-symbol block,
// inside the memory configuration, past the program region).
#include "compiler/driver/cDebugMap.h"

#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {
namespace {

constexpr const char* kSections[] = {".reset", ".text", ".prog", ".dinit"};

bool IsDelimitedBlank(unsigned char c) {
  return c >= 1 && c <= ' ';
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Hexadecimal digits, at most 32 bits of value; nothing for an empty or bad text.
bool ReadHex(std::string_view digits, uint32_t& value) {
  if (digits.empty()) return false;
  uint64_t v = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else {
      return false;
    }
    v = v * 16 + static_cast<unsigned>(d);
    if (v > 0xFFFFFFFFu) return false;
  }
  value = static_cast<uint32_t>(v);
  return true;
}

int32_t Twice(int32_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(v) * 2u);
}

}  // namespace

TDebugMap::TDebugMap() : symbols_(TSymTable::kLarge) {}

void TDebugMap::Clear() {
  symbols_.Clear();
  configurationLow = configurationHigh = eepromStart = eepromLength = 0;
}

std::vector<std::string> TDebugMap::SplitFields(std::string_view text) {
  std::vector<std::string> fields;
  const size_t end = std::min(text.size(), text.find('\0'));
  size_t p = 0;
  auto skipBlanks = [&] {
    while (p < end && IsDelimitedBlank(static_cast<unsigned char>(text[p]))) ++p;
  };
  skipBlanks();
  while (p < end) {
    std::string field;
    if (text[p] == '"') {
      // A quoted field; a doubled quote inside stands for one.
      ++p;
      while (p < end) {
        if (text[p] == '"') {
          if (p + 1 < end && text[p + 1] == '"') {
            field += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        field += text[p++];
      }
    } else {
      const size_t start = p;
      while (p<end&& static_cast<unsigned char>(text[p])> ' ' && text[p] != ',') ++p;
      field.assign(text.substr(start, p - start));
    }
    fields.push_back(std::move(field));
    skipBlanks();
    if (p < end && text[p] == ',') {
      if (p + 1 == end) fields.emplace_back();
      do {
        ++p;
      } while (p < end && IsDelimitedBlank(static_cast<unsigned char>(text[p])));
    }
  }
  return fields;
}

int32_t TDebugMap::NumberField(std::string_view text, size_t index) {
  const std::vector<std::string> fields = SplitFields(text);
  if (index >= fields.size()) return 0;
  std::string field = plat::LowerAscii(fields[index]);
  std::string_view digits = field;
  if (StartsWith(digits, "0x")) digits.remove_prefix(2);
  uint32_t value = 0;
  return ReadHex(digits, value) ? static_cast<int32_t>(value) : 0;
}

void TDebugMap::Store(std::string_view key, int32_t value) {
  symbols_.Add(key)->value = value;
}

int32_t TDebugMap::SymbolAddress(std::string_view name) const {
  const TSymData* data = symbols_.Find(name);
  return data ? data->value : -1;
}

void TDebugMap::LoadFromFile(const std::string& path) {
  Clear();
  std::string text;
  if (!plat::FileExists(path) || !plat::ReadFileBytes(path, text)) return;
  LoadFromLines(plat::SplitLines(text));
}

void TDebugMap::LoadFromLines(const std::vector<std::string>& lines) {
  Clear();
  bool inSymbols = false;
  bool inMemory = false;
  bool afterProgram = false;
  for (const std::string& line : lines) {
    const std::string test = plat::LowerAscii(plat::Trim(line));

    // External symbols: "address name" lines between two "External Symbols" headings.
    if (StartsWith(test, "external symbols in program memory (by address):")) {
      inSymbols = true;
      continue;
    }
    if (inSymbols) {
      if (StartsWith(test, "external symbols")) {
        inSymbols = false;
        continue;
      }
      const std::string symbolLine = plat::Trim(line);
      const size_t blank = symbolLine.find(' ');
      if (blank == std::string::npos) continue;  // no name on the line
      const std::string name = plat::Trim(std::string_view(symbolLine).substr(blank + 1));
      if (name.empty()) continue;
      Store(name, NumberField(std::string_view(symbolLine).substr(0, blank), 0));
      continue;
    }

    // Section lines: the name at the start of the line, a blank, the address and the size.
    for (const char* section : kSections) {
      const std::string_view name(section);
      if (line.size() > name.size() && StartsWith(line, name) && line[name.size()] == ' ' &&
          !symbols_.Find(name)) {
        const std::string_view rest = std::string_view(line).substr(name.size() + 1);
        Store(name, NumberField(rest, 0));
        Store(std::string(name) + ".size", NumberField(rest, 1));
      }
    }

    // Memory configuration: the regions listed after "program", and eedata.
    if (StartsWith(test, "memory configuration")) {
      inMemory = true;
      continue;
    }
    if (!inMemory) continue;
    if (StartsWith(test, "linker script")) {
      inMemory = false;
      afterProgram = false;
      continue;
    }
    if (StartsWith(test, "program")) {
      afterProgram = true;
      continue;
    }
    const size_t blank = test.find(' ');
    if (blank == std::string::npos) continue;
    const std::string_view rest = std::string_view(test).substr(blank + 1);
    if (StartsWith(test, "eedata")) {
      eepromStart = Twice(NumberField(rest, 0));
      eepromLength = Twice(NumberField(rest, 1));
      continue;
    }
    if (!afterProgram || test.substr(0, blank).find('*') != std::string::npos) continue;
    const int32_t origin = NumberField(rest, 0);
    if (configurationLow == 0 || configurationLow > origin) configurationLow = origin;
    if (configurationHigh == 0 || configurationHigh < origin) configurationHigh = origin;
  }
}

}  // namespace cv
