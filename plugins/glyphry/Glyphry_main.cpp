// Glyphry, the font converter: started from the IDE's plug-in toolbar, or alone; without a display
// it runs on the offscreen platform with its messages in the terminal.
#include <QApplication>

#include "gui/cUiFont.h"
#include "gui/cWindowProgram.h"
#include "plugins/glyphry/UnitGlyphry.h"

int main(int argc, char** argv) {
  const ide::TWindowMode mode = ide::PrepareWindowProgram();
  QApplication app(argc, argv);
  ide::InstallDialogUi(mode);
  QApplication::setFont(plg::UiFont());
  plg::glyphry::TMainForm form;
  form.show();
  return app.exec();
}
