#pragma once
// The font converter's main window: the user picks an installed font, a point size and (through
// the range dialog) a character range; "Convert" (F9) walks through every glyph of the four styles
// on a 25 ms timer, showing each one enlarged in the preview grid, and delivers the finished module
// as a new page in the IDE or on the clipboard; "Step" (F10) converts one glyph at a time.
//
// The conversion itself is the widget-free engine TGlyphConverter; this window drives it, keeps
// the run's states (idle, running, paused) and shows the status.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <string>

#include "plugins/common/cAppWindow.h"
#include "plugins/glyphry/UnitGlyphryForms.h"
#include "plugins/glyphry/cGlyphConverter.h"

namespace plg::glyphry {

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);

  TGlyphConverter& Converter() { return converter_; }
  TGlyphGrid* Grid() const { return grid_; }
  TFormData* DataForm() const { return dataForm_; }
  TFormSetRange* RangeForm() const { return rangeForm_; }
  QComboBox* FontList() const { return fontList_; }
  QComboBox* SizeList() const { return sizeList_; }
  QAction* ConvertItem() const { return convert_; }
  QAction* StepItem() const { return step_; }
  QAction* SetRangeItem() const { return setRange_; }
  QTimer* StepTimer() const { return stepTimer_; }
  QLabel* SizeLabel() const { return sizeLabel_; }
  QLabel* FontLabel() const { return fontLabel_; }
  QLabel* PreviewLabel() const { return preview_; }
  bool OkIconShown() const { return !okIcon_->isHidden(); }
  bool WarningIconShown() const { return !warnIcon_->isHidden(); }
  bool Paused() const { return paused_; }
  const std::string& Status() const { return status_; }

  // Commands and events.
  void ReMeasure();
  void ConvertCommand();
  void StepCommand();
  void SetRangeCommand();
  void ConvertNextGlyph();
  void ShowFontPreview();
  // The first showing: font list, Arial at 8 points, measuring, "Ready".
  void Start();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool MeasureGlyphs();
  void ShowStatus(const std::string& text);
  void EndRun();
  void SetListsEnabled(bool enabled);
  void ResizeGrid();

  TGlyphConverter converter_;
  TAppWindow appWindow_;
  TFormData* dataForm_ = nullptr;
  TFormSetRange* rangeForm_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QComboBox* fontList_ = nullptr;
  QComboBox* sizeList_ = nullptr;
  QAction* convert_ = nullptr;
  QAction* step_ = nullptr;
  QAction* setRange_ = nullptr;
  QScrollArea* gridArea_ = nullptr;
  QFrame* gridFrame_ = nullptr;
  TGlyphGrid* grid_ = nullptr;
  QLabel* okIcon_ = nullptr;
  QLabel* warnIcon_ = nullptr;
  QLabel* fontLabel_ = nullptr;
  QLabel* sizeLabel_ = nullptr;
  QLabel* preview_ = nullptr;
  QLabel* statusPanel_ = nullptr;
  QTimer* stepTimer_ = nullptr;
  QTimer* previewTimer_ = nullptr;
  bool paused_ = false;
  bool started_ = false;
  std::string status_;
};

}  // namespace plg::glyphry
