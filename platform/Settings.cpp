// The registry stand-in. The store is held in memory; each change that alters it is kept in a
// list, and a flush re-reads the file, lays the list over it and writes the file whole: a program
// that changes a hundred values while it closes writes the file once, and values that another
// program wrote in the meantime survive.
//
// File layout (INI-shaped, CR LF): one section per key, named by its path with "\" between the
// parts, parents before children; one line per value, "name=<type>:<data>" with the types
//   i:  a 32-bit integer in decimal            ("TabWidth=i:3")
//   s:  a string                               ("FontName=s:Consolas")
//   b:  binary data as lower-case hex pairs    ("Layout=b:0a1bff")
// Bytes that the INI shape cannot carry are written as "%HH": "%" itself, control bytes (CR,
// LF, NUL ...), blanks at either end of a name, string or key part, "=" in a name, and ";" or
// "[" at the start of a name. So every string, name and key part round-trips byte for byte.
// Lines that do not fit (no type, a bad number or bad hex) are kept as strings of their text,
// so a hand-edited file never loses a line on the next rewrite.
//
// As in the registry, creating a key creates its parents, and names of keys and values match
// without regard to ASCII case while the first writer's spelling is kept.
#include "platform/Settings.h"

#include <algorithm>
#include <atomic>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace plat {

namespace {

constexpr char kHex[] = "0123456789abcdef";

std::atomic<uint64_t> fileWrites{0};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class Part { KeyPart, Name, Data };

std::string Escape(std::string_view s, Part part) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    bool atEnd = i == 0 || i + 1 == s.size();
    bool escape = c == '%' || c < 0x20 || c == 0x7F || (c == ' ' && atEnd && part != Part::Data) ||
                  (c == ' ' && i + 1 == s.size()) || (part == Part::Name && c == '=') ||
                  (part == Part::Name && i == 0 && (c == ';' || c == '['));
    if (escape) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];  // a lone "%" of a hand-edited file stays as it is
    }
  }
  return out;
}

std::vector<std::string> KeyParts(std::string_view key) {
  std::vector<std::string> parts;
  for (auto& p : Split(key, '\\'))
    if (!p.empty()) parts.push_back(std::move(p));
  return parts;
}

std::string JoinParts(const std::vector<std::string>& parts, size_t count) {
  std::string r;
  for (size_t i = 0; i < count; ++i) {
    if (i) r += '\\';
    r += parts[i];
  }
  return r;
}

}  // namespace

Settings& Settings::User() {
  static Settings store(DefaultFile());
  return store;
}

std::string Settings::DefaultFile() {
  if (auto config = EnvPath("XDG_CONFIG_HOME")) return JoinPath(*config, "corvane/registry.ini");
  if (auto home = EnvPath("HOME")) return JoinPath(*home, ".config/corvane/registry.ini");
  return {};
}

Settings::Settings(std::string filePath) : file_(std::move(filePath)) {
  load();
}

Settings::~Settings() {
  Flush();  // a failure here has nobody left to tell; the file keeps its last good content
}

uint64_t Settings::FileWritesSoFar() {
  return fileWrites.load();
}

bool Settings::Flush() {
  if (pending_.empty()) return true;
  if (file_.empty()) {  // a store in memory only
    pending_.clear();
    return true;
  }
  // Another program may have written the file since it was read: its values are kept and only
  // this store's own changes are laid over them. Changes that end where they started (a key
  // deleted and written again with the same values, which moves it to the end) leave the file
  // alone.
  load();
  const std::string before = contents();
  for (const auto& c : pending_) apply(c);
  if (contents() != before && !save(text())) return false;
  pending_.clear();
  return true;
}

std::string Settings::NormaliseKey(std::string_view key) {
  auto parts = KeyParts(key);
  return JoinParts(parts, parts.size());
}

Settings::Key* Settings::findKey(std::string_view key) {
  return const_cast<Key*>(static_cast<const Settings*>(this)->findKey(key));
}

const Settings::Key* Settings::findKey(std::string_view key) const {
  std::string path = NormaliseKey(key);
  for (const auto& k : keys_)
    if (EqualsNoCase(k.path, path)) return &k;
  return nullptr;
}

Settings::Key& Settings::obtainKey(std::string_view key) {
  auto parts = KeyParts(key);
  // Parents first, each in the spelling it already has or, when new, in this caller's.
  Key* found = nullptr;
  for (size_t n = 1; n <= parts.size(); ++n) {
    std::string path = JoinParts(parts, n);
    found = findKey(path);
    if (!found) {
      keys_.push_back(Key{path, {}});
      found = &keys_.back();
    }
    // Keep the stored spelling of the parents for the next, longer path.
    auto stored = KeyParts(found->path);
    for (size_t i = 0; i < n && i < stored.size(); ++i) parts[i] = stored[i];
  }
  if (found) return *found;
  // The root key: values may live there too.
  if (Key* root = findKey("")) return *root;
  keys_.push_back(Key{"", {}});
  return keys_.back();
}

bool Settings::KeyExists(std::string_view key) const {
  return NormaliseKey(key).empty() || findKey(key) != nullptr;
}

bool Settings::ValueExists(std::string_view key, std::string_view name) const {
  const Key* k = findKey(key);
  if (!k) return false;
  return std::any_of(k->values.begin(), k->values.end(),
                     [&](const Value& v) { return EqualsNoCase(v.name, name); });
}

std::optional<int32_t> Settings::ReadInteger(std::string_view key, std::string_view name) const {
  if (const Key* k = findKey(key))
    for (const auto& v : k->values)
      if (EqualsNoCase(v.name, name)) {
        if (v.type != 'i') return std::nullopt;
        auto n = ParseDelphiInt(v.data);
        return n ? std::optional<int32_t>(static_cast<int32_t>(*n)) : std::nullopt;
      }
  return std::nullopt;
}

std::optional<std::string> Settings::ReadString(std::string_view key, std::string_view name) const {
  if (const Key* k = findKey(key))
    for (const auto& v : k->values)
      if (EqualsNoCase(v.name, name))
        return v.type == 's' ? std::optional<std::string>(v.data) : std::nullopt;
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> Settings::ReadBinary(std::string_view key, std::string_view name) const {
  if (const Key* k = findKey(key))
    for (const auto& v : k->values)
      if (EqualsNoCase(v.name, name)) {
        if (v.type != 'b') return std::nullopt;
        return std::vector<uint8_t>(v.data.begin(), v.data.end());
      }
  return std::nullopt;
}

int32_t Settings::ReadInteger(std::string_view key, std::string_view name, int32_t def) const {
  return ReadInteger(key, name).value_or(def);
}

std::string Settings::ReadString(std::string_view key, std::string_view name, std::string_view def) const {
  auto v = ReadString(key, name);
  return v ? *v : std::string(def);
}

namespace {
// True when the value is new or differs from what it was.
template <class Values>
bool SetValue(Values& values, char type, std::string_view name, std::string data) {
  for (auto& v : values)
    if (EqualsNoCase(v.name, name)) {
      if (v.type == type && v.data == data) return false;
      v.type = type;  // the value takes the new type, as a registry write does
      v.data = std::move(data);
      return true;
    }
  values.push_back({type, std::string(name), std::move(data)});
  return true;
}
}  // namespace

bool Settings::apply(const Change& c) {
  switch (c.op) {
    case Change::Op::CreateKey: {
      size_t before = keys_.size();
      obtainKey(c.key);
      return keys_.size() != before;
    }
    case Change::Op::SetValue: {
      size_t before = keys_.size();
      bool changed = SetValue(obtainKey(c.key).values, c.type, c.name, c.data);
      return changed || keys_.size() != before;
    }
    case Change::Op::DeleteValue: {
      Key* k = findKey(c.key);
      if (!k) return false;
      auto before = k->values.size();
      std::erase_if(k->values, [&](const Value& v) { return EqualsNoCase(v.name, c.name); });
      return k->values.size() != before;
    }
    case Change::Op::DeleteKey: {
      std::string path = NormaliseKey(c.key);
      if (path.empty() || !findKey(path)) return false;  // the root is never deleted
      std::string prefix = path + "\\";
      std::erase_if(keys_, [&](const Key& k) {
        return EqualsNoCase(k.path, path) || StartsWithNoCase(k.path, prefix);
      });
      return true;
    }
  }
  return false;
}

bool Settings::record(Change c) {
  if (!apply(c)) return false;
  pending_.push_back(std::move(c));
  return true;
}

bool Settings::CreateKey(std::string_view key) {
  record({Change::Op::CreateKey, std::string(key), {}, 0, {}});
  return true;
}

bool Settings::WriteInteger(std::string_view key, std::string_view name, int32_t value) {
  record({Change::Op::SetValue, std::string(key), std::string(name), 'i', std::to_string(value)});
  return true;
}

bool Settings::WriteString(std::string_view key, std::string_view name, std::string_view value) {
  record({Change::Op::SetValue, std::string(key), std::string(name), 's', std::string(value)});
  return true;
}

bool Settings::WriteBinary(std::string_view key, std::string_view name, const std::vector<uint8_t>& value) {
  record({Change::Op::SetValue, std::string(key), std::string(name), 'b',
          std::string(value.begin(), value.end())});
  return true;
}

bool Settings::DeleteValue(std::string_view key, std::string_view name) {
  return record({Change::Op::DeleteValue, std::string(key), std::string(name), 0, {}});
}

bool Settings::DeleteKey(std::string_view key) {
  return record({Change::Op::DeleteKey, std::string(key), {}, 0, {}});
}

std::vector<std::string> Settings::SubKeys(std::string_view key) const {
  std::vector<std::string> names;
  std::string path = NormaliseKey(key);
  if (!KeyExists(path)) return names;
  std::string prefix = path.empty() ? "" : path + "\\";
  for (const auto& k : keys_) {
    if (k.path.empty() || !StartsWithNoCase(k.path, prefix)) continue;
    std::string rest = k.path.substr(prefix.size());
    if (rest.find('\\') == std::string::npos) names.push_back(rest);
  }
  return names;
}

std::vector<std::string> Settings::ValueNames(std::string_view key) const {
  std::vector<std::string> names;
  if (const Key* k = findKey(key))
    for (const auto& v : k->values) names.push_back(v.name);
  return names;
}

void Settings::Reload() {
  load();
  pending_.clear();
}

std::string Settings::contents() const {
  std::vector<std::string> keys;
  for (const auto& k : keys_) {
    std::vector<std::string> values;
    for (const auto& v : k.values) values.push_back(LowerAscii(v.name) + '\0' + v.type + v.data);
    std::sort(values.begin(), values.end());
    std::string key = LowerAscii(k.path);
    for (const auto& v : values) key += '\n' + std::to_string(v.size()) + ':' + v;
    keys.push_back(std::move(key));
  }
  std::sort(keys.begin(), keys.end());
  std::string all;
  for (const auto& k : keys) all += std::to_string(k.size()) + ':' + k;
  return all;
}

std::string Settings::text() const {
  std::string text;
  for (const auto& k : keys_) {
    std::string section;
    auto parts = KeyParts(k.path);
    for (size_t i = 0; i < parts.size(); ++i) section += (i ? "\\" : "") + Escape(parts[i], Part::KeyPart);
    if (!text.empty()) text += kCrLf;
    text += "[" + section + "]" + kCrLf;
    for (const auto& v : k.values) {
      text += Escape(v.name, Part::Name) + "=" + v.type + ":";
      if (v.type == 'b') {
        for (unsigned char c : v.data) {
          text += kHex[c >> 4];
          text += kHex[c & 15];
        }
      } else {
        text += Escape(v.data, Part::Data);
      }
      text += kCrLf;
    }
  }
  return text;
}

bool Settings::save(const std::string& text) const {
  std::string dir = ExtractFileDir(file_);
  if (!dir.empty() && !CreateDirectories(dir)) return false;
  ++fileWrites;
  return WriteFileAtomic(file_, text);
}

void Settings::load() {
  keys_.clear();
  if (file_.empty()) return;
  IniFile ini(file_);
  for (const auto& section : ini.ReadSections()) {
    std::vector<std::string> parts;
    for (const auto& p : KeyParts(section)) parts.push_back(Unescape(p));
    Key& key = obtainKey(JoinParts(parts, parts.size()));
    for (const auto& line : ini.ReadSectionValues(section)) {
      size_t eq = line.find('=');
      std::string name = Unescape(line.substr(0, eq));
      std::string raw = line.substr(eq + 1);
      char type = 's';
      std::string data = Unescape(raw);  // a line of no known form is kept as its text
      if (raw.size() >= 2 && raw[1] == ':') {
        std::string body = raw.substr(2);
        if (raw[0] == 'i') {
          auto n = ParseDelphiInt(body);
          if (n && *n >= INT32_MIN && *n <= INT32_MAX) {
            type = 'i';
            data = std::to_string(*n);
          }
        } else if (raw[0] == 's') {
          data = Unescape(body);
        } else if (raw[0] == 'b' && body.size() % 2 == 0 &&
                   std::all_of(body.begin(), body.end(), [](char c) { return HexValue(c) >= 0; })) {
          type = 'b';
          data.clear();
          for (size_t i = 0; i < body.size(); i += 2)
            data += static_cast<char>(HexValue(body[i]) * 16 + HexValue(body[i + 1]));
        }
      }
      SetValue(key.values, type, name, std::move(data));
    }
  }
}

}  // namespace plat
