#pragma once
// The main window's values in the settings store, under "\Software\OstraleUK\CorvaneIDE": the
// first-use mark "ZRQVTU", the "Install" key that plug-ins and outside tools read, the window
// placement ("MainWindow"), the file history ("FileHistory"), the files open at exit
// ("FileItems") and the editor values ("Editor"). The toolbar and dock layout is kept under
// "Toolbars" as one binary value; its sub-key "ToolbarPlugin" marks that a layout was saved.
//
// The design choice a reader needs: these functions hold the store's rules (defaults, the order
// in which a failing read leaves the rest at their defaults, numbered lists that end at their
// first gap) apart from the window, so the window only moves values between them and its
// widgets, and a damaged store can never stop the window from opening.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class Settings;
}

namespace ide {

inline constexpr const char* kIdeKey = "\\Software\\OstraleUK\\CorvaneIDE";
inline constexpr const char* kInstallKey = "\\Software\\OstraleUK\\CorvaneIDE\\Install";
inline constexpr const char* kToolbarsKey = "\\Software\\OstraleUK\\CorvaneIDE\\Toolbars";
inline constexpr const char* kToolbarPluginKey = "\\Software\\OstraleUK\\CorvaneIDE\\Toolbars\\ToolbarPlugin";
inline constexpr const char* kToolbarToolsKey = "\\Software\\OstraleUK\\CorvaneIDE\\Toolbars\\ToolbarTools";
inline constexpr const char* kMainWindowKey = "\\Software\\OstraleUK\\CorvaneIDE\\MainWindow";
inline constexpr const char* kFileHistoryKey = "\\Software\\OstraleUK\\CorvaneIDE\\FileHistory";
inline constexpr const char* kFileItemsKey = "\\Software\\OstraleUK\\CorvaneIDE\\FileItems";
inline constexpr const char* kEditorKey = "\\Software\\OstraleUK\\CorvaneIDE\\Editor";
inline constexpr const char* kFirstUseValue = "ZRQVTU";
inline constexpr const char* kLayoutValue = "Layout";
inline constexpr int kFileHistoryMax = 10;

struct TWindowPlacement {
  int left = 0, top = 0, width = 0, height = 0;
  bool maximized = false;
  bool operator==(const TWindowPlacement&) const = default;
};

// The placement of a first start on a screen of that size.
TWindowPlacement DefaultPlacement(int screenWidth, int screenHeight);

// First use: the root key does not open or "ZRQVTU" cannot be read as an integer.
bool IsFirstUse(const plat::Settings& store);

// "MainWindow": "Maximized" true maximises; otherwise "Top", "Left", "Width", "Height" are read in
// this order onto the defaults, and the first failing read leaves it and the rest at theirs.
TWindowPlacement ReadPlacement(const plat::Settings& store, TWindowPlacement defaults);
// Maximised: only "Maximized" = 1, the earlier placement values stay; else all five.
void WritePlacement(plat::Settings& store, const TWindowPlacement& placement);

// "FileHistory": the values "1" to "10" that exist, in that order; unreadable ones are skipped,
// repeats are ignored.
std::vector<std::string> ReadFileHistory(const plat::Settings& store);
void WriteFileHistory(plat::Settings& store, const std::vector<std::string>& history);
// Puts a path at the front of a history list, without repeats and at most kFileHistoryMax long.
void AddToFileHistory(std::vector<std::string>& history, const std::string& path);

// "FileItems": the values "0", "1", ... up to the first missing (or unreadable) number.
std::vector<std::string> ReadFileItems(const plat::Settings& store);
// Deletes the values "0", "1", ... while they exist, then writes the list as "0", "1", ....
void WriteFileItems(plat::Settings& store, const std::vector<std::string>& files);
// A path on drive A: (its trimmed, lower-cased text contains "a:"); never reopened.
bool IsDriveAPath(const std::string& path);
// The files of "FileItems" to reopen: not on drive A:, existing, not open yet, each once.
std::vector<std::string> FilesToReopen(const std::vector<std::string>& items,
                                       const std::vector<std::string>& alreadyOpen);

// The "Install" key: where plug-ins and outside tools find the IDE's folders.
struct TInstallValues {
  std::string instance;     // the program's file name
  std::string ide;          // ProgramFolder
  std::string compiler;     // the compiler folder
  std::string plugin;       // PluginFolder
  std::string pluginUser;   // UserPluginFolder
  std::string include;      // IncludesFolder
  std::string library;      // LibraryFolder
  std::string libraryUser;  // UserLibraryFolder
};
void WriteInstallKey(plat::Settings& store, const TInstallValues& values);

// "Editor": "LastFile" and "CompileOnly" (false when it cannot be read).
struct TEditorValues {
  std::string lastFile;
  bool compileOnly = false;
};
TEditorValues ReadEditorValues(const plat::Settings& store);
void WriteEditorValues(plat::Settings& store, const TEditorValues& values);

// The toolbar and dock layout: the binary value and the marking sub-key; nothing when no layout
// was saved.
std::optional<std::vector<uint8_t>> ReadToolbarLayout(const plat::Settings& store);
void WriteToolbarLayout(plat::Settings& store, const std::vector<uint8_t>& layout);

}  // namespace ide
