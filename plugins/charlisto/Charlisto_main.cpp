// Charlisto, the character table: started from the IDE's plug-in toolbar with the hand-over file
// as its first argument, or alone. The client object comes first, before any window.
#include <QApplication>
#include <string>
#include <vector>

#include "gui/cUiFont.h"
#include "gui/cWindowProgram.h"
#include "platform/Settings.h"
#include "plugins/charlisto/UnitCharlisto.h"
#include "plugins/common/cQVPlugin.h"

int main(int argc, char** argv) {
  const ide::TWindowMode mode = ide::PrepareWindowProgram();
  QApplication app(argc, argv);
  ide::InstallDialogUi(mode);
  QApplication::setFont(plg::UiFont());
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  plg::TQVPlugin plugin(arguments);
  plg::charlisto::TMainForm form(plugin, plat::Settings::User());
  form.show();
  return app.exec();
}
