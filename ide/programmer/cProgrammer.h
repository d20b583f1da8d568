#pragma once
// The installed programmers: the list of entries the user can pick from, the current one, how
// they are kept in the settings store ("AvailableProgrammer", "CurrentProgrammer"), the two
// built-in loader entries and the turning of an entry's parameter text into a command line.
//
// The design choice a reader needs: a programmer is started from an argument vector, never from a
// command string. CommandLine keeps the text form for display and for plug-in requests, while
// CommandArguments splits the template into words first (double quotes group a word) and then
// replaces the macros inside single words, so a HEX path with blanks or quotes stays one argument.
// A device name outside [A-Za-z0-9]+ is refused before anything is started.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class Settings;
}

namespace ide {

inline constexpr const char* kAvailableProgrammerKey =
    "\\Software\\OstraleUK\\CorvaneIDE\\AvailableProgrammer";
inline constexpr const char* kCurrentProgrammerKey = "\\Software\\OstraleUK\\CorvaneIDE\\CurrentProgrammer";
inline constexpr const char* kNotDefined = "[not-defined]";
inline constexpr const char* kLoaderDisplayName = "Corvane Loader";
inline constexpr const char* kXBeeLoaderDisplayName = "Corvane XBee Loader";
inline constexpr const char* kLoaderFileName = "cvloader";
inline constexpr const char* kLoaderParams =
    "$long-hex-filename$ -ccorvane -dtr=on -mcu=$target-device$ -bid=$board-id$";
inline constexpr const char* kXBeeLoaderParams = "$long-hex-filename$ -b38400 -cCOM60 -dtr=on";

struct TProgrammerObject {
  std::string Filename;  // without folder
  std::string Hook;      // a program in <ProgramFolder>/ProgrammerHook; empty for none
  std::string Path = kNotDefined;
  std::string DisplayName;
  std::string Params;
};

// The lead part (before the first "[", trimmed) and the key list (between it and the first "]"
// after it, trimmed); without both brackets the lead part is the whole text.
struct TProgrammerParams {
  std::string lead;
  std::string keys;
};
TProgrammerParams SplitProgrammerParams(const std::string& params);

// A device name a programmer may receive: one or more ASCII letters and digits.
bool IsSafeDeviceName(const std::string& device);

// Splits a command template into words at blanks; a double quote opens and closes a group in
// which blanks belong to the word (the quotes themselves are dropped).
std::vector<std::string> SplitCommandWords(const std::string& text);

class TProgrammer {
 public:
  TProgrammer();  // empty list, no redirect

  void AddBuiltIns();
  void Load(const plat::Settings& store);
  void Save(plat::Settings& store) const;
  void ClearEntries() { entries_.clear(); }

  void Add(const std::string& displayName, const std::string& path, const std::string& hook,
           const std::string& params, const std::string& filename);
  bool Select(const std::string& displayName);
  TProgrammerObject* Find(const std::string& displayName);
  const TProgrammerObject* Find(const std::string& displayName) const;
  bool Exists(const std::string& displayName) const { return Find(displayName) != nullptr; }
  void Remove(const std::string& displayName);
  void UpdateCurrent(const std::string& path, const std::string& filename, const std::string& params);
  void SetPath(const std::string& folder);
  void ListNames(std::vector<std::string>& names) const;

  const TProgrammerObject& Current() const { return current_; }
  const std::vector<std::unique_ptr<TProgrammerObject>>& Entries() const { return entries_; }
  std::string DisplayName() const { return current_.DisplayName; }
  std::string Filename() const { return current_.Filename; }
  std::string Hook() const { return current_.Hook; }
  std::string Path() const { return current_.Path; }
  bool HasHook() const;
  std::string HookFolder() const;  // <ProgramFolder>/ProgrammerHook

  std::string ParamText() const { return " " + current_.Params; }
  std::string LeadParams() const { return " " + SplitProgrammerParams(current_.Params).lead; }
  std::string KeyList() const { return SplitProgrammerParams(current_.Params).keys; }
  std::string CommandLine() const { return ExpandMacros(LeadParams()); }
  // The text form: macros replaced at their first occurrence; for "mplab" the project file; with
  // a hook the programmer's quoted full path in front.
  std::string ExpandMacros(const std::string& text) const;
  // The argument vector of CommandLine (see the file comment); nothing when the device name is
  // not safe, with the reason in *error.
  std::optional<std::vector<std::string>> CommandArguments(std::string* error = nullptr) const;
  std::optional<std::vector<std::string>> ExpandArguments(const std::string& text,
                                                          std::string* error = nullptr) const;

  std::string HexFile;
  std::string Device;
  bool PluginRedirect = false;
  std::string PluginRedirectName;
  // The board id of the selected toolsuite (1 when none is selected); tests set their own.
  std::function<int32_t()> BoardId;
  // The folder of the IDE; empty: the compiler's ProgramFolder().
  std::string ProgramFolderOverride;

 private:
  std::string programFolder() const;
  bool isMplab() const;
  std::string mplabProject(const std::string& options) const;

  TProgrammerObject current_;
  std::vector<std::unique_ptr<TProgrammerObject>> entries_;
};

// The one programmer list of the IDE (built-ins, then the store), saved by the main window at exit.
TProgrammer& Programmers();

}  // namespace ide
