// Glyphry, the font converter: started from the IDE's plug-in toolbar, or alone.
#include <QApplication>

#include "plugins/common/cUiFont.h"
#include "plugins/glyphry/UnitGlyphry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setFont(plg::UiFont());
  plg::glyphry::TMainForm form;
  form.show();
  return app.exec();
}
