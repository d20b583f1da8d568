// Function-key routes, the programmer submenu and file names with another extension.
#include "ide/main/cEditorMenu.h"

#include <Qt>

#include "compiler/driver/cFileTypes.h"
#include "platform/Text.h"

namespace ide {

const std::vector<TKeyRoute>& FunctionKeyRoutes() {
  static const std::vector<TKeyRoute> routes = {
      {Qt::Key_F9, kCommandCompile},
      {Qt::Key_F10, kCommandCompileAndProgram},
      {Qt::Key_F11, kCommandProgram},
      {Qt::Key_F12, kCommandSyntaxCheck},
  };
  return routes;
}

const char* CommandOfKey(int key) {
  for (const TKeyRoute& route : FunctionKeyRoutes())
    if (route.key == key) return route.command;
  return nullptr;
}

TProgrammerSubmenu ProgrammerSubmenu(const TRedirectPlugin* plugin, bool pageOpen) {
  TProgrammerSubmenu menu;
  if (!plugin || !pageOpen) return menu;
  auto fill = [&] {
    menu.hint = plugin->name;
    menu.entries = plugin->parameterSets;
    menu.visible = true;
  };
  if (plugin->parameterSets.empty()) {
    if (plat::LowerAscii(plugin->name).find("labcenter") != std::string::npos) {
      menu.caption = kVirtualBoardsCaption;
      fill();
      menu.image = 1;
    }
    return menu;
  }
  menu.caption = plugin->popUpName;
  if (plat::Trim(menu.caption).empty()) return menu;
  fill();
  menu.image = plugin->popUpImageIndex.value_or(-1);
  return menu;
}

std::string WithExtension(const std::string& fileName, const std::string& extension) {
  if (fileName.empty()) return {};
  return cv::SourceWithoutExtension(fileName) + extension;
}

}  // namespace ide
