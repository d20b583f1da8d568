// The font converter's main window (see UnitGlyphry.h).
#include "plugins/glyphry/UnitGlyphry.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/cUiFont.h"
#include "platform/Text.h"
#include "plugins/common/QVPluginMgr.h"
#include "plugins/common/cAnsiText.h"

namespace plg::glyphry {

namespace {

constexpr int kStepIntervalMs = 25;
constexpr int kPreviewMs = 2000;

class TBusyCursor {
 public:
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
  setWindowTitle("Glyphry");
  setFont(UiFont());
  appWindow_.SetMainWindow(this);
  Connect(appWindow_.Handle());

  dataForm_ = new TFormData(this);
  rangeForm_ = new TFormSetRange(this);

  // Menu bar.
  QMenu* file = menuBar()->addMenu("&File");
  QAction* exit = file->addAction("E&xit");
  connect(exit, &QAction::triggered, this, &QWidget::close);
  QMenu* options = menuBar()->addMenu("&Options");
  setRange_ = options->addAction("Set Range...");
  connect(setRange_, &QAction::triggered, this, &TMainForm::SetRangeCommand);
  QMenu* help = menuBar()->addMenu("&Help");
  help->menuAction()->setVisible(false);

  // Toolbar.
  toolBar_ = addToolBar("Toolbar");
  toolBar_->setMovable(false);
  fontList_ = new QComboBox(toolBar_);
  fontList_->setToolTip("Font Name");
  fontList_->setMinimumContentsLength(24);
  sizeList_ = new QComboBox(toolBar_);
  sizeList_->setToolTip("Point Size");
  for (int size = 6; size <= 64; ++size) sizeList_->addItem(QString::number(size));
  toolBar_->addWidget(fontList_);
  toolBar_->addWidget(sizeList_);
  convert_ = toolBar_->addAction("Convert");
  convert_->setToolTip("Create Font Data");
  convert_->setShortcut(Qt::Key_F9);
  convert_->setCheckable(true);
  step_ = toolBar_->addAction("Step");
  step_->setToolTip("Create Font Data, Step Mode");
  step_->setShortcut(Qt::Key_F10);
  // The check mark follows the run, not the click.
  connect(convert_, &QAction::triggered, this, [this] { ConvertCommand(); });
  connect(step_, &QAction::triggered, this, &TMainForm::StepCommand);
  connect(fontList_, &QComboBox::currentIndexChanged, this, [this] { ReMeasure(); });
  connect(sizeList_, &QComboBox::currentIndexChanged, this, [this] { ReMeasure(); });

  // The grid in its frame, with the font preview above it.
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  gridArea_ = new QScrollArea(central);
  gridArea_->setAlignment(Qt::AlignCenter);
  gridArea_->setFrameShape(QFrame::NoFrame);
  gridFrame_ = new QFrame();
  gridFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
  gridFrame_->setLineWidth(1);
  grid_ = new TGlyphGrid(gridFrame_);
  grid_->move(1, 1);
  gridArea_->setWidget(gridFrame_);
  layout->addWidget(gridArea_, 1);
  connect(grid_, &TGlyphGrid::clicked, this, [this] {
    dataForm_->ShowLines(converter_.ModuleText);
    dataForm_->show();
    dataForm_->raise();
  });

  preview_ = new QLabel(central);
  QFont previewFont = font();
  previewFont.setPointSize(28);
  preview_->setFont(previewFont);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setAutoFillBackground(true);
  preview_->hide();

  // Bottom panel.
  auto* bottom = new QWidget(central);
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setContentsMargins(4, 2, 4, 2);
  okIcon_ = new QLabel(bottom);
  okIcon_->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
  warnIcon_ = new QLabel(bottom);
  warnIcon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  warnIcon_->hide();
  fontLabel_ = new QLabel(bottom);
  sizeLabel_ = new QLabel(bottom);
  bottomLayout->addWidget(okIcon_);
  bottomLayout->addWidget(warnIcon_);
  bottomLayout->addWidget(fontLabel_);
  bottomLayout->addSpacing(12);
  bottomLayout->addWidget(sizeLabel_, 1);
  layout->addWidget(bottom);
  setCentralWidget(central);

  statusPanel_ = new QLabel(statusBar());
  statusBar()->addWidget(statusPanel_, 1);
  statusBar()->setSizeGripEnabled(false);

  stepTimer_ = new QTimer(this);
  stepTimer_->setInterval(kStepIntervalMs);
  connect(stepTimer_, &QTimer::timeout, this, &TMainForm::ConvertNextGlyph);
  previewTimer_ = new QTimer(this);
  previewTimer_->setInterval(kPreviewMs);
  connect(previewTimer_, &QTimer::timeout, this, [this] {
    preview_->hide();
    previewTimer_->stop();
  });

  setFixedSize(560, 600);
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!started_) Start();
}

void TMainForm::Start() {
  if (started_) return;
  started_ = true;
  {
    const QSignalBlocker blockFonts(fontList_);
    const QSignalBlocker blockSizes(sizeList_);
    fontList_->addItems(QFontDatabase::families());
    // Arial, as the tool was made for; where it is not installed, the desktop's sans-serif font.
    int index = fontList_->findText("Arial", Qt::MatchFixedString);
    if (index < 0) index = fontList_->findText("DejaVu Sans", Qt::MatchFixedString);
    fontList_->setCurrentIndex(index < 0 ? 0 : index);
    sizeList_->setCurrentIndex(sizeList_->findText("8"));
  }
  converter_.FontName = fontList_->currentText();
  MeasureGlyphs();
  ShowStatus("Ready");
}

bool TMainForm::MeasureGlyphs() {
  TBusyCursor busy;
  ShowStatus("Working...");
  repaint();
  const bool ok = converter_.MeasureGlyphs();
  ResizeGrid();
  return ok;
}

void TMainForm::ResizeGrid() {
  grid_->Resize(converter_.MaxWidth, converter_.MaxHeight, TGlyphGrid::CellSizeFor(converter_.PointSize));
  gridFrame_->setFixedSize(grid_->width() + 2, grid_->height() + 2);
}

void TMainForm::ShowStatus(const std::string& text) {
  status_ = text;
  QString fontText = fontList_->currentText();
  if (converter_.Style != TGlyphStyle::Regular)
    fontText += " (" + QString::fromStdString(converter_.StyleSuffix()) + ")";
  fontLabel_->setText(fontText);
  okIcon_->setVisible(converter_.SizeOk);
  warnIcon_->setVisible(!converter_.SizeOk);
  QPalette palette = sizeLabel_->palette();
  if (converter_.SizeOk) {
    palette.setColor(QPalette::WindowText, this->palette().color(QPalette::WindowText));
    sizeLabel_->setText(QString("%1 point, maximum size will be %2 x %3 pixels")
                            .arg(converter_.PointSize)
                            .arg(converter_.MaxWidth)
                            .arg(converter_.MaxHeight));
  } else {
    palette.setColor(QPalette::WindowText, Qt::red);
    sizeLabel_->setText(QString(" Font size is too large, maximum pixels is %1 x %1").arg(kMaxGlyphBox));
  }
  sizeLabel_->setPalette(palette);
  statusPanel_->setText(" " + AnsiToQString(text));
}

void TMainForm::SetListsEnabled(bool enabled) {
  fontList_->setEnabled(enabled);
  sizeList_->setEnabled(enabled);
}

void TMainForm::ReMeasure() {
  fontList_->setToolTip(fontList_->currentText());
  converter_.ModuleText.clear();
  converter_.GlyphIndex = 0;
  grid_->FillAll("");
  grid_->setFocus();

  converter_.Style = TGlyphStyle::Regular;
  converter_.FontName = fontList_->currentText();
  converter_.PointSize = sizeList_->currentText().toInt();
  repaint();
  const bool ok = MeasureGlyphs();

  convert_->setEnabled(ok);
  convert_->setChecked(false);
  step_->setEnabled(ok);
  ShowStatus("Ready");
  toolBar_->setFocus();
  dataForm_->ShowLines(converter_.ModuleText);
  ShowFontPreview();
}

void TMainForm::ConvertCommand() {
  ShowStatus("Converting...");
  grid_->setFocus();
  if (stepTimer_->isActive()) {
    paused_ = true;
    stepTimer_->stop();
    SetListsEnabled(true);
    step_->setEnabled(true);
    convert_->setChecked(false);
  } else if (paused_) {
    stepTimer_->start();
    SetListsEnabled(false);
    step_->setEnabled(false);
    convert_->setChecked(true);
  } else {
    ReMeasure();
    converter_.GlyphIndex = 0;
    converter_.ModuleText.clear();
    if (!converter_.SizeOk) return;  // "Convert" is disabled for a box that is too large
    stepTimer_->start();
    SetListsEnabled(false);
    step_->setEnabled(false);
    convert_->setChecked(true);
  }
}

void TMainForm::StepCommand() {
  if (stepTimer_->isActive()) return;  // disabled while the timer runs
  if (converter_.GlyphIndex == 0) ReMeasure();
  ConvertNextGlyph();
}

void TMainForm::SetRangeCommand() {
  rangeForm_->Edit()->setText(AnsiToQString(converter_.RangeText));
  if (rangeForm_->exec() != QDialog::Accepted) return;
  converter_.RangeText = QStringToAnsi(rangeForm_->Edit()->text());
  ReMeasure();
}

void TMainForm::ConvertNextGlyph() {
  if (!converter_.SizeOk) {
    SetListsEnabled(true);
    step_->setEnabled(false);
    convert_->setEnabled(false);
    convert_->setChecked(false);
    stepTimer_->stop();
    paused_ = false;
    ShowStatus("Conversion aborted");
    return;
  }
  const int n = static_cast<int>(converter_.Glyphs.size());
  ShowStatus("Converting - character 0x" + Hex2(static_cast<uint32_t>(converter_.GlyphIndex + 32)) + " (" +
             std::to_string(converter_.GlyphIndex + 1) + " of " + std::to_string(n) + ")");
  grid_->FillAll("..");
  const TGlyphConverter::TStep result = converter_.ConvertNextGlyph();
  for (int x = 0; x < converter_.InkWidth(); ++x) {
    for (int y = 0; y < converter_.InkHeight(); ++y) grid_->SetCell(x, y, converter_.Ink(x, y) ? "@" : "");
  }
  switch (result) {
    case TGlyphConverter::TStep::StyleDone:
      ResizeGrid();
      dataForm_->ShowLines(converter_.ModuleText);
      ShowStatus("Converting...");
      break;
    case TGlyphConverter::TStep::ModuleDone:
      dataForm_->ShowLines(converter_.ModuleText);
      EndRun();
      break;
    case TGlyphConverter::TStep::Converted:
    case TGlyphConverter::TStep::Aborted:
      break;
  }
}

void TMainForm::EndRun() {
  SetListsEnabled(true);
  convert_->setChecked(false);
  step_->setEnabled(true);
  stepTimer_->stop();
  paused_ = false;
  const std::string text = plat::JoinLinesCrLf(converter_.ModuleText);
  if (IsConnected() != 0) {
    SetPageNew((converter_.FontIdentifier() + ".bas").c_str());
    SetPageText(text.c_str());
  } else {
    QGuiApplication::clipboard()->setText(AnsiToQString(text));
    ShowStatus("Font data copied to clipboard");
  }
  converter_.Style = TGlyphStyle::Regular;
  converter_.GlyphIndex = 0;
  grid_->FillAll("..");
}

void TMainForm::ShowFontPreview() {
  QFont font(fontList_->currentText());
  font.setPointSize(28);
  preview_->setFont(font);
  preview_->setText(fontList_->currentText());
  preview_->adjustSize();
  const QWidget* area = centralWidget();
  preview_->move((area->width() - preview_->width()) / 2, (area->height() - preview_->height()) / 3);
  previewTimer_->start();
  preview_->show();
  preview_->raise();
}

}  // namespace plg::glyphry
