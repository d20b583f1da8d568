#pragma once
// The typed settings store that stands in for the registry. Keys are the registry paths the
// system uses ("\Software\OstraleUK\CorvaneIDE\Editor"), matched without regard to case, with
// or without the leading "\". Values keep their type: integer, string or binary. The store is one
// INI-shaped file per user, $XDG_CONFIG_HOME/corvane/registry.ini (else ~/.config/...), rewritten
// through a new file and a rename after every change, so a crash while writing loses nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Settings {
 public:
  // The current user's store; nothing is read or written before the first call.
  static Settings& User();
  // The default file of the current user's store (empty when neither XDG_CONFIG_HOME nor HOME
  // gives an absolute folder: the store then lives in memory only).
  static std::string DefaultFile();

  explicit Settings(std::string filePath);  // "" keeps everything in memory

  bool KeyExists(std::string_view key) const;
  bool ValueExists(std::string_view key, std::string_view name) const;
  std::optional<int32_t> ReadInteger(std::string_view key, std::string_view name) const;
  std::optional<std::string> ReadString(std::string_view key, std::string_view name) const;
  std::optional<std::vector<uint8_t>> ReadBinary(std::string_view key, std::string_view name) const;
  int32_t ReadInteger(std::string_view key, std::string_view name, int32_t def) const;
  std::string ReadString(std::string_view key, std::string_view name, std::string_view def) const;

  // Each write creates the key when missing and saves the store; false when saving failed.
  bool CreateKey(std::string_view key);
  bool WriteInteger(std::string_view key, std::string_view name, int32_t value);
  bool WriteString(std::string_view key, std::string_view name, std::string_view value);
  bool WriteBinary(std::string_view key, std::string_view name, const std::vector<uint8_t>& value);
  bool DeleteValue(std::string_view key, std::string_view name);
  bool DeleteKey(std::string_view key);  // with its sub-keys

  std::vector<std::string> SubKeys(std::string_view key) const;  // direct children, as written
  std::vector<std::string> ValueNames(std::string_view key) const;

  // Re-reads the file (another program may have changed it).
  void Reload();
  const std::string& FileName() const { return file_; }

 private:
  struct Value {
    char type;
    std::string name;
    std::string data;
  };  // 'i', 's', 'b'
  struct Key {
    std::string path;
    std::vector<Value> values;
  };
  static std::string NormaliseKey(std::string_view key);
  Key* findKey(std::string_view key);
  const Key* findKey(std::string_view key) const;
  Key& obtainKey(std::string_view key);
  bool save() const;
  void load();

  std::string file_;
  std::vector<Key> keys_;
};

}  // namespace plat
