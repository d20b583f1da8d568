#pragma once
// The main window's editor rules that need no window: which command a function key in an editor
// view runs, how the programmer plug-in submenu of the editor's context menu is made from the
// redirect plug-in's parameter sets for the current page, and the current page's file name with
// another extension.
//
// The design choice a reader needs: the rules are data and small functions, so the key routing
// and every state of the submenu are tested without a window; TMainFormEditor.cpp only applies
// them to the actions and menus.
#include <optional>
#include <string>
#include <vector>

namespace ide {

// The commands that the function keys run in either editor view, whatever modifiers are down;
// each is the name of a main-window action that the compile and program modules connect to.
inline constexpr const char* kCommandCompile = "Compile";
inline constexpr const char* kCommandCompileAndProgram = "CompileAndProgram";
inline constexpr const char* kCommandProgram = "Program";
inline constexpr const char* kCommandSyntaxCheck = "SyntaxCheck";

struct TKeyRoute {
  int key;  // Qt::Key
  const char* command;
};
// F9 Compile, F10 Compile and Program, F11 Program, F12 Syntax Check.
const std::vector<TKeyRoute>& FunctionKeyRoutes();
// The command of a key; null for a key that runs none.
const char* CommandOfKey(int key);

// The plug-in that programming is redirected to, as the context menu needs it.
struct TRedirectPlugin {
  std::string name;                        // the plug-in's name
  std::vector<std::string> parameterSets;  // the names of its parameter sets for the current page
  std::string popUpName;                   // its "PopUpName" parameter
  std::optional<int> popUpImageIndex;      // its "PopUpImageIndex" parameter, none when missing
};

// The programmer plug-in submenu as the context menu shows it.
struct TProgrammerSubmenu {
  bool visible = false;
  std::string caption;
  int image = -1;                    // -1: none
  std::string hint;                  // the plug-in's name once filled
  std::vector<std::string> entries;  // one per parameter set

  bool operator==(const TProgrammerSubmenu&) const = default;
};

inline constexpr const char* kVirtualBoardsCaption = "Virtual Hardware Boards";

// Hidden without a redirect plug-in or without an open page. A plug-in without parameter sets
// whose name contains "labcenter" (in any case) gives "Virtual Hardware Boards" with image 1;
// one with parameter sets gives its "PopUpName" caption, shown only when that is not blank.
TProgrammerSubmenu ProgrammerSubmenu(const TRedirectPlugin* plugin, bool pageOpen);

// The file name with its extension replaced (the extension given with its point); empty when no
// page is open.
std::string WithExtension(const std::string& fileName, const std::string& extension);

}  // namespace ide
