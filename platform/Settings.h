#pragma once
// The typed settings store that stands in for the registry. Keys are the registry paths the
// system uses ("\Software\OstraleUK\CorvaneIDE\Editor"), matched without regard to case, with
// or without the leading "\". Values keep their type: integer, string or binary. The store is one
// INI-shaped file per user, $XDG_CONFIG_HOME/corvane/registry.ini (else ~/.config/...). The file
// is read once when the store is made; changes stay in memory until `Flush` (or the store's end,
// which for the user's store is the program's exit) writes the file once, whole, through a new
// file and a rename, so a crash while writing loses nothing. A flush re-reads the file first and
// lays this store's changes over it, so values another program wrote meanwhile survive; a flush
// without a change leaves the file alone.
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
  ~Settings();                              // flushes
  Settings(const Settings&) = delete;       // two stores of one file would each write it
  Settings& operator=(const Settings&) = delete;

  bool KeyExists(std::string_view key) const;
  bool ValueExists(std::string_view key, std::string_view name) const;
  std::optional<int32_t> ReadInteger(std::string_view key, std::string_view name) const;
  std::optional<std::string> ReadString(std::string_view key, std::string_view name) const;
  std::optional<std::vector<uint8_t>> ReadBinary(std::string_view key, std::string_view name) const;
  int32_t ReadInteger(std::string_view key, std::string_view name, int32_t def) const;
  std::string ReadString(std::string_view key, std::string_view name, std::string_view def) const;

  // Each write creates the key when missing; the change reaches the file on the next flush.
  // True except for a delete of what does not exist.
  bool CreateKey(std::string_view key);
  bool WriteInteger(std::string_view key, std::string_view name, int32_t value);
  bool WriteString(std::string_view key, std::string_view name, std::string_view value);
  bool WriteBinary(std::string_view key, std::string_view name, const std::vector<uint8_t>& value);
  bool DeleteValue(std::string_view key, std::string_view name);
  bool DeleteKey(std::string_view key);  // with its sub-keys

  std::vector<std::string> SubKeys(std::string_view key) const;  // direct children, as written
  std::vector<std::string> ValueNames(std::string_view key) const;

  // Writes the file when something changed since it was last read or written; false when that
  // write failed (the changes stay in memory and the next flush tries again).
  bool Flush();
  bool HasUnsavedChanges() const { return !pending_.empty(); }
  // Re-reads the file (another program may have changed it); changes not flushed are dropped.
  void Reload();
  // The number of times any store of this process has written its file.
  static uint64_t FileWritesSoFar();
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
  std::string text() const;      // the file's content for the store as it is
  std::string contents() const;  // what the store holds, in no particular order
  bool save(const std::string& text) const;
  void load();

  std::string file_;
  std::vector<Key> keys_;
  // One change of the store, kept until it is flushed.
  struct Change {
    enum class Op { CreateKey, SetValue, DeleteValue, DeleteKey } op;
    std::string key;
    std::string name;
    char type;
    std::string data;
  };
  bool apply(const Change& c);  // true when the store changed
  bool record(Change c);        // applies and keeps it when it changed something
  std::vector<Change> pending_;
};

}  // namespace plat
