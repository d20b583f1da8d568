// Pixello, the TFT image converter: started from the IDE's plug-in toolbar, or alone.
#include <QApplication>

#include "gui/cUiFont.h"
#include "gui/cWindowProgram.h"
#include "plugins/pixello/UnitPixello.h"

int main(int argc, char** argv) {
  const ide::TWindowMode mode = ide::PrepareWindowProgram();
  QApplication app(argc, argv);
  ide::InstallDialogUi(mode);
  QApplication::setFont(plg::UiFont());
  plg::pixello::TQtPixelloDialogs dialogs;
  plg::pixello::TForm1 form(dialogs);
  form.show();
  return app.exec();
}
