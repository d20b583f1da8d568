#pragma once
// The table of the main window's commands: every menu item and toolbar item, in the order the
// menus and toolbars show them. A row places one command into one container (a menu by its path
// such as "View/&Toolbars", or a toolbar by its name); rows that name the same command share one
// QAction, so a toolbar button and its menu item are always in the same state.
//
// The design choice a reader needs: the table is data, not code. Later modules add their rows
// (AddActionRows) before the window is built, and the window builds menus and toolbars from the
// table in one pass, so the order of items is decided in one place.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace ide {

// Row flags.
enum TActionFlag : uint8_t {
  afNone = 0,
  afSeparator = 1,  // a separator line, no command
  afHidden = 2,     // hidden at start
  afDisabled = 4,   // disabled at start
  afCheckable = 8,  // a check item
  afChecked = 16,   // checked at start
  afSubmenu = 32,   // the row is a sub-menu of that name inside the container
  afDropDown = 64,  // a toolbar button that opens the sub-menu of the same command name
};

struct TActionRow {
  std::string container;  // "File", "View/&Toolbars", "ToolbarStandard", ...
  std::string name;       // command name, shared between rows; "" for a separator
  std::string caption;    // the item's text
  uint8_t flags = afNone;
  std::string shortcut;  // key sequence in portable text, "" for none
};

// The main window's menus in menu-bar order.
inline constexpr const char* kMenuFile = "File";
inline constexpr const char* kMenuEdit = "Edit";
inline constexpr const char* kMenuView = "View";
inline constexpr const char* kMenuProject = "Project";
inline constexpr const char* kMenuPlugin = "Plugin";
inline constexpr const char* kMenuHelp = "Help";
inline constexpr const char* kMenuToolbars = "View/&Toolbars";

// The toolbars of the dock, with their captions, in dock order.
struct TToolbarDef {
  const char* name;
  const char* caption;
};
const std::vector<TToolbarDef>& ToolbarDefinitions();

// The whole table: the main window's own rows followed by every row added so far.
const std::vector<TActionRow>& MainActionRows();
// Adds rows at the end of the table (or after the last row of their container, so a menu's
// items stay together); must run before the main window is created.
void AddActionRows(const std::vector<TActionRow>& rows);

// The rows of one container, in table order.
std::vector<TActionRow> RowsOf(const std::string& container);

}  // namespace ide
