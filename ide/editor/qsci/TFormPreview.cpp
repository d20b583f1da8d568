// The print preview form.
#include "ide/editor/qsci/TFormPreview.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "gui/cDialogs.h"
#include "platform/Paths.h"

namespace ide {

namespace {

constexpr const char* kHelpTopic = "ide_PrintPreview.htm";
constexpr int kZoomPercent[] = {0, 25, 50, 75, 100, 150, 200};  // index 0: "Page Width"

std::optional<TFormPreview::TPrintChoice> RunPrintDialog(QPrinter& printer, int min, int max,
                                                         QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
  dialog.setMinMax(min, max);
  printer.setFromTo(min, max);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  TFormPreview::TPrintChoice choice;
  switch (dialog.printRange()) {
    case QAbstractPrintDialog::PageRange:
      choice.range = TFormPreview::TPrintChoice::PageRange;
      choice.from = printer.fromPage();
      choice.to = printer.toPage();
      break;
    case QAbstractPrintDialog::Selection:
    case QAbstractPrintDialog::CurrentPage:
      choice.range = TFormPreview::TPrintChoice::Selection;
      break;
    case QAbstractPrintDialog::AllPages:
      break;
  }
  printer.setFromTo(0, 0);
  return choice;
}

}  // namespace

TFormPreview::TFormPreview(QWidget* parent) : QDialog(parent) {
  setObjectName("FormPreview");
  setWindowTitle("Print Preview");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* menus = new QMenuBar(this);
  menus->setNativeMenuBar(false);
  QMenu* file = menus->addMenu("&File");
  printSetup_ = file->addAction("Print Set&up");
  menuPrint_ = file->addAction("&Print");
  menuPrint_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  QAction* closeItem = file->addAction("&Close");
  QMenu* help = menus->addMenu("&Help");
  helpTopics_ = help->addAction("Help &Topics...");
  helpTopics_->setVisible(false);
  aboutItem_ = help->addAction("&About");
  layout->setMenuBar(menus);

  auto* tools = new QToolBar(this);
  tools->setObjectName("ToolbarPreview");
  previous_ = tools->addAction("Previous Page");
  previous_->setObjectName("SpeedPrevious");
  previous_->setToolTip("Previous Page");
  next_ = tools->addAction("Next Page");
  next_->setObjectName("SpeedNext");
  next_->setToolTip("Next Page");
  tools->addSeparator();
  zoom_ = new QComboBox(tools);
  zoom_->setObjectName("ComboZoom");
  zoom_->addItems({"Page Width", "25 %", "50 %", "75 %", "100 %", "150 %", "200 %"});
  zoom_->setCurrentIndex(4);
  tools->addWidget(zoom_);
  tools->addSeparator();
  headerFooter_ = tools->addAction("Header and Footer");
  headerFooter_->setObjectName("SpeedHeaderFooter");
  headerFooter_->setCheckable(true);
  headerFooter_->setChecked(false);
  print_ = tools->addAction("Print");
  print_->setObjectName("SpeedPrint");
  close_ = tools->addAction("Close Preview");
  close_->setObjectName("SpeedClose");
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  layout->addWidget(tools);

  preview_ = new QPrintPreviewWidget(&printer_, this);
  preview_->setObjectName("SynPreview");
  preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
  layout->addWidget(preview_, 1);
  // Paging keys reach the form even while the preview's page view has the focus.
  preview_->installEventFilter(this);
  for (QWidget* child : preview_->findChildren<QWidget*>()) child->installEventFilter(this);

  auto* bar = new QStatusBar(this);
  bar->setSizeGripEnabled(false);
  status_ = new QLabel(bar);
  status_->setObjectName("StatusPanel0");
  bar->addWidget(status_, 1);
  layout->addWidget(bar);

  connect(preview_, &QPrintPreviewWidget::paintRequested, this, &TFormPreview::Paint);
  connect(preview_, &QPrintPreviewWidget::previewChanged, this, &TFormPreview::UpdatePageStatus);
  connect(previous_, &QAction::triggered, this, [this] { GoToPage(CurrentPage() - 1); });
  connect(next_, &QAction::triggered, this, [this] { GoToPage(CurrentPage() + 1); });
  connect(zoom_, &QComboBox::currentIndexChanged, this, [this] {
    ApplyZoom();
    preview_->setFocus();
  });
  connect(headerFooter_, &QAction::triggered, this, &TFormPreview::ApplyPageSetup);
  connect(print_, &QAction::triggered, this, &TFormPreview::PrintAll);
  connect(menuPrint_, &QAction::triggered, this, &TFormPreview::PrintWithDialog);
  connect(printSetup_, &QAction::triggered, this, &TFormPreview::RunPrinterSetup);
  connect(closeItem, &QAction::triggered, this, &QDialog::reject);
  connect(close_, &QAction::triggered, this, &QDialog::reject);
  connect(helpTopics_, &QAction::triggered, this, [this] {
    if (help_) help_(kHelpTopic);
  });
  connect(aboutItem_, &QAction::triggered, this, [this] {
    if (about_) about_();
  });
  UseSystemPrintDialog();
  // Without a window manager the maximised state does nothing: the form still opens at a size
  // that shows a page and its tools.
  setMinimumSize(640, 480);
  setWindowState(windowState() | Qt::WindowMaximized);
  UpdatePageStatus();
}

void TFormPreview::RunPrinterSetup() {
  if (printerSetup_) printerSetup_(printer_);
  ApplyZoom();
  ApplyPageSetup();
}

void TFormPreview::UseSystemPrintDialog() {
  printDialog_ = [this](QPrinter& printer, int min, int max) {
    return RunPrintDialog(printer, min, max, this);
  };
}

void TFormPreview::SetMemo(QsciScintillaBase* view) {
  view_ = view;
  // A hidden form lays the pages out only when they are asked for: printing from the toolbar
  // needs no preview.
  stale_ = true;
  if (isVisible()) RefreshPreview(1);
  update();
}

void TFormPreview::RefreshPreview(int page) {
  stale_ = false;
  preview_->updatePreview();
  preview_->setCurrentPage(std::clamp(page, 1, std::max(1, preview_->pageCount())));
  UpdatePageStatus();
}

void TFormPreview::Paint(QPrinter* printer) {
  QPainter painter(printer);
  if (!painter.isActive()) return;
  if (view_) {
    printer_.Render(*view_, painter);
  } else {
    QRect area(0, 0, printer_.width(), printer_.height());
    printer_.formatPage(painter, true, area, 1);
  }
}

void TFormPreview::ApplyPageSetup() {
  printer_.ApplySetup(PreviewPageSetup(fileName_, headerFooter_->isChecked()));
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  RefreshPreview(stale_ ? 1 : CurrentPage());
}

void TFormPreview::ApplyZoom() {
  const int index = zoom_->currentIndex();
  if (index <= 0) {
    preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    return;
  }
  preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
  preview_->setZoomFactor(kZoomPercent[std::min(index, 6)] / 100.0);
}

int TFormPreview::CurrentPage() const {
  return std::max(1, preview_->currentPage());
}

int TFormPreview::PageCount() {
  if (stale_) RefreshPreview(1);
  return std::max(1, preview_->pageCount());
}

void TFormPreview::UpdatePageStatus() {
  const int page = CurrentPage(), count = std::max(1, preview_->pageCount());
  previous_->setEnabled(page > 1);
  next_->setEnabled(page < count);
  status_->setText(QString("Page %1 of %2").arg(page).arg(count));
}

void TFormPreview::GoToPage(int page) {
  preview_->setCurrentPage(std::clamp(page, 1, PageCount()));
  UpdatePageStatus();
}

bool TFormPreview::PrintRange(int first, int last) {
  ApplyPageSetup();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  printer_.setDocName(QString::fromStdString(plat::ExtractFileName(fileName_)));
  QPainter painter;
  const bool opened = painter.begin(&printer_);
  if (opened) {
    if (view_) {
      printer_.Render(*view_, painter, first, last);
    } else {
      QRect area(0, 0, printer_.width(), printer_.height());
      printer_.formatPage(painter, true, area, 1);
    }
    painter.end();
  }
  QApplication::restoreOverrideCursor();
  if (!opened) ShowMessageBox("The printer could not be opened. Is a printer installed?", mtError, {mbOK});
  return opened;
}

bool TFormPreview::PrintAll() {
  return PrintRange(0, 0);
}

bool TFormPreview::PrintPages(int first, int last) {
  return PrintRange(first, last);
}

void TFormPreview::PrintWithDialog() {
  const int count = PageCount();
  const std::optional<TPrintChoice> choice = printDialog_ ? printDialog_(printer_, 1, count) : std::nullopt;
  if (!choice) return;
  switch (choice->range) {
    case TPrintChoice::AllPages:
      PrintAll();
      break;
    case TPrintChoice::PageRange:
      PrintPages(choice->from, choice->to);
      break;
    case TPrintChoice::Selection:
      break;  // the preview prints whole pages only
  }
}

void TFormPreview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ApplyZoom();
  ApplyPageSetup();
  UpdatePageStatus();
}

bool TFormPreview::HandleKey(int key) {
  const int page = CurrentPage(), count = PageCount();
  switch (key) {
    case Qt::Key_Home:
      if (page > 1) GoToPage(1);
      break;
    case Qt::Key_End:
      if (page < count) GoToPage(count);
      break;
    case Qt::Key_PageDown:
      if (page < count) GoToPage(page + 1);
      break;
    case Qt::Key_PageUp:
      if (page > 1) GoToPage(page - 1);
      break;
    case Qt::Key_Escape:
      reject();
      break;
    case Qt::Key_F1:
      if (help_) help_(kHelpTopic);
      break;
    default:
      UpdatePageStatus();
      return false;
  }
  UpdatePageStatus();
  return true;
}

void TFormPreview::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier && HandleKey(event->key())) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TFormPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier && HandleKey(key->key())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ide
