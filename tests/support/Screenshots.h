#pragma once
// Screenshots of widget tests, kept for review as PNG files in the build's test-artefact folder
// build/test-artefacts/ (beside the kit folder), one file per picture, named by the test.
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <string>

#include "support/TestPaths.h"

namespace cvtest {

inline std::string ArtefactDir() {
  const std::filesystem::path dir = std::filesystem::path(KitDir()).parent_path() / "test-artefacts";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}

// Grabs the widget as it is drawn now; true when the file was written.
inline bool SaveScreenshot(QWidget& widget, const std::string& name) {
  const QImage picture = widget.grab().toImage();
  return !picture.isNull() &&
         picture.save(QString::fromStdString(ArtefactDir() + "/" + name + ".png"), "PNG");
}

}  // namespace cvtest
