#pragma once
// INI files as the system reads and writes them: sections and keys matched without regard to
// ASCII case, the order of sections and keys kept, values kept byte for byte. Reading accepts
// CR LF, LF and CR line ends, a UTF-8 byte-order mark, blanks around names and "=", and ";"
// comment lines (dropped); lines before the first section are dropped, and a section that appears
// twice is read as one. Writing uses CR LF and the spelling of the first writer of a name; a line
// break inside a written name or value becomes a blank, so no value can add a line to the file.
// Changes stay in memory until UpdateFile(), which replaces the file atomically.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

class IniFile {
 public:
  IniFile() = default;
  // Loads the file when it exists and is readable; Loaded() tells.
  explicit IniFile(std::string path);

  const std::string& FileName() const { return path_; }
  bool Loaded() const { return loaded_; }
  void LoadFromText(std::string_view text);
  std::string ToText() const;
  // Writes the whole file (CR LF); false on failure, the old file then untouched.
  bool UpdateFile() const;
  bool SaveAs(const std::string& path) const;

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def = "") const;
  // Delphi ReadInteger: decimal or "$"/"0x" hex, blanks trimmed; anything else gives def.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def = 0) const;
  // Delphi ReadBool: an integer value other than 0 is true; a non-integer gives def.
  bool ReadBool(std::string_view section, std::string_view key, bool def = false) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int64_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;        // key names
  std::vector<std::string> ReadSectionValues(std::string_view section) const;  // "key=value"
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);
  // Appends a line "key=value" even when the key exists (some files repeat keys on purpose).
  void AppendValue(std::string_view section, std::string_view key, std::string_view value);

 private:
  // A line without "=" keeps that form when written back (bare = true).
  struct Entry {
    std::string key, value;
    bool bare = false;
  };
  // Each section indexes its keys (lower-cased) to the first entry of that name, so a read or a
  // write costs the same in a section of ten keys as in one of a hundred thousand.
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> index;
    void Add(Entry entry);
    void Reindex();
    const Entry* Find(const std::string& key) const;
  };
  Section* find(std::string_view section);
  const Section* find(std::string_view section) const;
  Section& obtain(std::string_view section);
  static const Entry* findEntry(const Section& s, std::string_view key);

  std::string path_;
  bool loaded_ = false;
  std::vector<Section> sections_;
};

// Delphi StrToInt rules: optional sign, decimal digits, or "$"/"0x"/"0X" hex; blanks trimmed.
std::optional<int64_t> ParseDelphiInt(std::string_view text);

}  // namespace plat
