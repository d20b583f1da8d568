// The INI reader and writer. The whole file lives in memory as a list of sections, each a list
// of entries, in file order, which keeps order and duplicates exactly as written. Sections are few
// and found by a scan; the keys of each section are indexed (lower-cased name to the first entry
// of that name), since a project file can hold a hundred thousand result items in one section and
// folding them must not scan the section once per item.
//
// Reading follows the class library's in-memory INI class: names and values are trimmed, a line
// without "=" is a key with an empty value (and is written back without "="), comment lines and
// blank lines are dropped. Keys that repeat stay repeated; the first one is the one that is read.
#include "platform/IniFile.h"

#include <limits>

#include "platform/Paths.h"
#include "platform/Text.h"

namespace plat {

namespace {

struct ParsedInt {
  int64_t value;
  bool hex;
};

// Optional sign, then decimal digits or "$"/"0x"/"0X" and hex digits; blanks around are trimmed.
std::optional<ParsedInt> ParseInt(std::string_view text) {
  std::string t = Trim(text);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  bool hex = false;
  if (i < t.size() && t[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i == t.size()) return std::nullopt;
  uint64_t v = 0;
  if (hex) {
    if (t.size() - i > 16) return std::nullopt;
    for (; i < t.size(); ++i) {
      char c = t[i];
      int d = (c >= '0' && c <= '9')   ? c - '0'
              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                       : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<uint64_t>(d);
    }
    // Hex gives the bit pattern, as the class library's conversion does ("$FFFFFFFF" is -1 in 32 bits).
    int64_t s = static_cast<int64_t>(v);
    return ParsedInt{negative ? static_cast<int64_t>(0 - v) : s, true};
  }
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c < '0' || c > '9') return std::nullopt;
    uint64_t d = static_cast<uint64_t>(c - '0');
    if (v > (limit - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return ParsedInt{negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v), false};
}

// Names and values never carry a line break (or NUL) into the file.
std::string OneLine(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return r;
}

}  // namespace

std::optional<int64_t> ParseDelphiInt(std::string_view text) {
  auto p = ParseInt(text);
  if (!p) return std::nullopt;
  return p->value;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  std::string bytes;
  if (!path_.empty() && ReadFileBytes(path_, bytes)) {
    LoadFromText(bytes);
    loaded_ = true;
  }
}

void IniFile::LoadFromText(std::string_view text) {
  sections_.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Section* current = nullptr;
  for (const auto& raw : SplitLines(text)) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.back() == ']' ? line.size() - 1 : line.find(']');
      if (close != std::string::npos) {
        // "[name]", or "[name] trailing text" as the system's own reader tolerated it.
        current = &obtain(Trim(std::string_view(line).substr(1, close - 1)));
        continue;
      }
    }
    if (!current) continue;  // before the first section
    Entry e;
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      e.key = line;
      e.bare = true;
    } else {
      e.key = Trim(std::string_view(line).substr(0, eq));
      e.value = Trim(std::string_view(line).substr(eq + 1));
    }
    current->Add(std::move(e));
  }
}

void IniFile::Section::Add(Entry entry) {
  index.emplace(LowerAscii(entry.key), entries.size());  // a repeated key keeps its first entry
  entries.push_back(std::move(entry));
}

void IniFile::Section::Reindex() {
  index.clear();
  for (size_t i = 0; i < entries.size(); ++i) index.emplace(LowerAscii(entries[i].key), i);
}

const IniFile::Entry* IniFile::Section::Find(const std::string& key) const {
  auto found = index.find(LowerAscii(key));
  return found == index.end() ? nullptr : &entries[found->second];
}

std::string IniFile::ToText() const {
  std::string out;
  for (size_t i = 0; i < sections_.size(); ++i) {
    if (i) out += kCrLf;
    out += "[" + sections_[i].name + "]" + kCrLf;
    for (const auto& e : sections_[i].entries) {
      out += e.key;
      if (!e.bare) out += "=" + e.value;
      out += kCrLf;
    }
  }
  return out;
}

bool IniFile::UpdateFile() const {
  return !path_.empty() && WriteFileAtomic(path_, ToText());
}

bool IniFile::SaveAs(const std::string& path) const {
  return !path.empty() && WriteFileAtomic(path, ToText());
}

IniFile::Section* IniFile::find(std::string_view section) {
  return const_cast<Section*>(static_cast<const IniFile*>(this)->find(section));
}

const IniFile::Section* IniFile::find(std::string_view section) const {
  std::string name = Trim(OneLine(section));
  for (const auto& s : sections_)
    if (EqualsNoCase(s.name, name)) return &s;
  return nullptr;
}

IniFile::Section& IniFile::obtain(std::string_view section) {
  if (Section* s = find(section)) return *s;
  sections_.push_back(Section{Trim(OneLine(section)), {}, {}});
  return sections_.back();
}

const IniFile::Entry* IniFile::findEntry(const Section& s, std::string_view key) {
  return s.Find(Trim(OneLine(key)));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const Section* s = find(section);
  const Entry* e = s ? findEntry(*s, key) : nullptr;
  return e ? e->value : std::string(def);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  if (!ValueExists(section, key)) return def;
  auto p = ParseInt(ReadString(section, key));
  if (!p) return def;
  if (p->value >= std::numeric_limits<int32_t>::min() && p->value <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(p->value);
  // A 32-bit hex pattern such as "$80000000" reads as the 32-bit number it spells.
  if (p->hex && p->value > 0 && p->value <= 0xFFFFFFFFLL)
    return static_cast<int32_t>(static_cast<uint32_t>(p->value));
  return def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Section& s = obtain(section);
  std::string name = Trim(OneLine(key));
  std::string v = Trim(OneLine(value));
  if (auto found = s.index.find(LowerAscii(name)); found != s.index.end()) {
    Entry& e = s.entries[found->second];
    e.value = std::move(v);  // the first writer's spelling of the key stays
    e.bare = false;
    return;
  }
  s.Add(Entry{std::move(name), std::move(v), false});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(std::string_view section) const {
  return find(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  const Section* s = find(section);
  return s && findEntry(*s, key);
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const auto& s : sections_) names.push_back(s.name);
  return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = find(section))
    for (const auto& e : s->entries) keys.push_back(e.key);
  return keys;
}

std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::string> lines;
  if (const Section* s = find(section))
    for (const auto& e : s->entries) lines.push_back(e.key + "=" + e.value);
  return lines;
}

void IniFile::EraseSection(std::string_view section) {
  std::string name = Trim(OneLine(section));
  for (auto it = sections_.begin(); it != sections_.end(); ++it) {
    if (EqualsNoCase(it->name, name)) {
      sections_.erase(it);
      return;
    }
  }
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  Section* s = find(section);
  if (!s) return;
  // Every copy goes, so the key no longer reads after a delete even when AppendValue repeated it.
  std::string name = Trim(OneLine(key));
  if (std::erase_if(s->entries, [&](const Entry& e) { return EqualsNoCase(e.key, name); }) > 0) s->Reindex();
}

void IniFile::AppendValue(std::string_view section, std::string_view key, std::string_view value) {
  obtain(section).Add(Entry{Trim(OneLine(key)), Trim(OneLine(value)), false});
}

}  // namespace plat
