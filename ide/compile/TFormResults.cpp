// The results panel: the success summary with its animated bars and the message tree.
#include "ide/compile/TFormResults.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

#include "compiler/driver/cCompilerResults.h"

namespace ide {

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

// The pictures of the message lines: error, warning, message.
QIcon KindPicture(int index) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 1: {
      p.setBrush(QColor(0xF2, 0x9E, 0x02));
      p.setPen(QColor(0x80, 0x50, 0x00));
      const QPointF triangle[3] = {{8, 1.5}, {15, 14.5}, {1, 14.5}};
      p.drawPolygon(triangle, 3);
      p.setPen(QPen(Qt::black, 2));
      p.drawLine(8, 6, 8, 10);
      p.drawPoint(8, 12);
      break;
    }
    case 2:
      p.setBrush(QColor(0x00, 0x80, 0x00));
      p.setPen(QColor(0x00, 0x50, 0x00));
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      p.setPen(QPen(Qt::white, 2));
      p.drawLine(8, 7, 8, 12);
      p.drawPoint(8, 4);
      break;
    default:
      p.setBrush(QColor(0x80, 0x00, 0x00));
      p.setPen(QColor(0x50, 0x00, 0x00));
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      p.setPen(QPen(Qt::white, 2));
      p.drawLine(5, 5, 11, 11);
      p.drawLine(11, 5, 5, 11);
      break;
  }
  return QIcon(pixmap);
}

// The full bar picture: a framed gradient, 104 pixels for 100 percent plus the frame.
const QPixmap& BarPicture() {
  static const QPixmap picture = [] {
    QPixmap pixmap(TFormResults::kBarPictureWidth + 2, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, pixmap.width(), 0);
    g.setColorAt(0, QColor(0x30, 0xB0, 0x30));
    g.setColorAt(0.7, QColor(0xE0, 0xC0, 0x20));
    g.setColorAt(1, QColor(0xD0, 0x30, 0x20));
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(g);
    p.drawRect(0, 0, pixmap.width() - 1, 13);
    return pixmap;
  }();
  return picture;
}

std::string TwoDecimals(double value) {
  QString text = QString::number(value, 'f', 2);
  const QString point = QLocale().decimalPoint();
  if (point != ".") text.replace('.', point);
  return text.toStdString();
}

}  // namespace

QColor ColourOfValue(int32_t value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

TResultsBar::TResultsBar(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setFixedSize(107, 14);
}

void TResultsBar::paintEvent(QPaintEvent*) {
  const QPixmap& picture = BarPicture();
  const QColor background = parentWidget()->palette().color(QPalette::Base);
  QPixmap bitmap(picture.size());
  bitmap.fill(background);
  QPainter b(&bitmap);
  b.drawPixmap(0, 0, picture);
  // The part beyond the current value is covered again: one percent is one pixel.
  const int from = static_cast<int>(std::lround(current)) + 2;
  const int to = picture.width() - 2;
  if (to > from) b.fillRect(QRect(from, 2, to - from, 10), background);
  b.end();
  QPainter p(this);
  p.drawPixmap(0, 0, bitmap);
}

TFormResults::TFormResults(QWidget* parent) : QWidget(parent) {
  setObjectName("FormResults");
  setWindowTitle("Results");
  resize(560, 124);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  panelSuccess_ = new QWidget(this);
  panelSuccess_->setObjectName("PanelSuccess");
  panelSuccess_->setAutoFillBackground(true);
  panelSuccess_->setBackgroundRole(QPalette::Base);
  panelSuccess_->installEventFilter(this);
  const QFont font = QWidget::font();
  auto label = [&](const char* name, int x, int y) {
    auto* l = new QLabel(panelSuccess_);
    l->setObjectName(name);
    l->setFont(font);
    l->move(x, y);
    l->installEventFilter(this);
    return l;
  };
  labelTitle_ = label("LabelTitle", 8, 6);
  QFont bold = font;
  bold.setBold(true);
  labelTitle_->setFont(bold);
  labelVersion_ = label("LabelVersion", 8, 26);
  labelVersion_->setCursor(Qt::PointingHandCursor);
  labelDate_ = label("LabelDate", 0, 6);
  labelTime_ = label("LabelTime", 0, 26);
  barCode_ = new TResultsBar("BarCode", panelSuccess_);
  barCode_->move(8, 54);
  barCode_->installEventFilter(this);
  barData_ = new TResultsBar("BarData", panelSuccess_);
  barData_->move(8, 76);
  barData_->installEventFilter(this);
  labelCode_ = label("LabelCode", 122, 52);
  labelData_ = label("LabelData", 122, 74);
  layout->addWidget(panelSuccess_);

  panelFail_ = new QWidget(this);
  panelFail_->setObjectName("PanelFail");
  auto* failLayout = new QVBoxLayout(panelFail_);
  failLayout->setContentsMargins(0, 0, 0, 0);
  tree_ = new QTreeView(panelFail_);
  tree_->setObjectName("TreeView");
  tree_->setFont(font);
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  tree_->setFrameShape(QFrame::NoFrame);
  tree_->setSelectionMode(QAbstractItemView::NoSelection);
  tree_->setFocusPolicy(Qt::NoFocus);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setMouseTracking(true);
  tree_->viewport()->installEventFilter(this);
  model_ = new QStandardItemModel(this);
  tree_->setModel(model_);
  failLayout->addWidget(tree_);
  layout->addWidget(panelFail_);

  timer_.setInterval(kTimerInterval);
  connect(&timer_, &QTimer::timeout, this, &TFormResults::TimerTick);
  ShowView(1);
}

const cv::TCompilerResults& TFormResults::Results() const {
  return cv::CompilerResults();
}

bool TFormResults::HasSuccess() const {
  return Results().HasSuccessData();
}

bool TFormResults::HasMessages() const {
  return Results().HasErrors() || Results().HasWarnings() || Results().HasMessages();
}

QLabel* TFormResults::Label(const std::string& name) const {
  return panelSuccess_->findChild<QLabel*>(QString::fromStdString(name));
}

void TFormResults::ShowView(int view) {
  if (view == 0 && !HasMessages()) view = 1;
  if (view == 1 && !HasSuccess()) view = 0;
  if (view == 1) {
    view_ = 1;
    panelSuccess_->show();
    panelFail_->hide();
  } else if (HasMessages()) {
    view_ = 0;
    panelFail_->show();
    panelSuccess_->hide();
  }
  Refill();
}

bool TFormResults::CanToggle() const {
  return view_ == 0 ? HasSuccess() : HasMessages();
}

void TFormResults::Toggle() {
  if (!CanToggle()) return;
  ShowView(view_ == 0 ? 1 : 0);
  if (OnToggle) OnToggle();
}

void TFormResults::ClearTree() {
  model_->clear();
}

void TFormResults::Refill() {
  ClearTree();
  const cv::TCompilerResults& results = Results();
  for (size_t i = 0; i < results.Count(); ++i) {
    const cv::TResultsItem& item = results.Items(i);
    auto* line =
        new QStandardItem(KindPicture(item.imageIndex), QString::fromStdString(cv::ResultItemText(item)));
    line->setData(QVariant::fromValue(static_cast<qulonglong>(i)), kNodeRole);
    line->setToolTip(line->text());
    model_->appendRow(line);
  }
  FillSuccess();
}

int TFormResults::LineCount() const {
  return model_->rowCount();
}

ResultsNode TFormResults::Node(int row) const {
  ResultsNode node;
  const cv::TCompilerResults& results = Results();
  if (row < 0 || row >= model_->rowCount() || static_cast<size_t>(row) >= results.Count()) return node;
  const cv::TResultsItem& item = results.Items(static_cast<size_t>(row));
  node.Text = model_->item(row)->text().toStdString();
  node.FileName = item.fileName;
  node.Line = item.line;
  node.Column = item.column;
  node.Kind = item.kind;
  node.ImageIndex = item.imageIndex;
  node.BackColour = item.colour;
  node.TextColour = item.background;
  return node;
}

void TFormResults::LoadProjectResults(const std::string& sourcePath) {
  cv::CompilerResults().LoadFromFile(sourcePath);
  Refill();
}

void TFormResults::FillSuccess() {
  if (!HasSuccess()) return;
  const cv::TCompilerResults& r = Results();
  labelTitle_->setText(
      QString::fromStdString("Compilation Success for " + r.Device() + " (" + r.Clock() + " MHz)"));
  labelTitle_->adjustSize();
  SetVersionText(versionText_);
  const std::string unit = r.RomUnitWidth() < 15 ? "words" : "bytes";
  double code = 0;
  double data = 0;
  if (r.RomAvailable() != 0 && r.RamAvailable() != 0) {
    code = 100.0 / r.RomAvailable() * r.RomUsed();
    data = 100.0 / r.RamAvailable() * r.RamUsed();
  }
  labelCode_->setText(QString::fromStdString(std::to_string(r.RomUsed()) + " program " + unit +
                                             " used from a possible " + std::to_string(r.RomAvailable()) +
                                             " (" + TwoDecimals(code) + "%)"));
  labelData_->setText(
      QString::fromStdString(std::to_string(r.RamUsed()) + " variable bytes used from a possible " +
                             std::to_string(r.RamAvailable()) + " (" + TwoDecimals(data) + "%)"));
  labelCode_->adjustSize();
  labelData_->adjustSize();
  const double ticks = static_cast<double>(kAnimationMs) / kTimerInterval;
  barCode_->target = code;
  barData_->target = data;
  barCode_->step = code / ticks;
  barData_->step = data / ticks;
  barCode_->current = code;
  barData_->current = data;
  barCode_->update();
  barData_->update();
}

std::string TFormResults::SuccessSummary() const {
  const cv::TCompilerResults& r = Results();
  const std::string unit = r.RomUnitWidth() < 15 ? "words" : "bytes";
  return std::to_string(r.RomUsed()) + " program " + unit + " used, " + std::to_string(r.RamUsed()) +
         " variable bytes used";
}

void TFormResults::SetVersionText(const std::string& text) {
  versionText_ = text;
  labelVersion_->setText("No version information (click to enable)");
  const QString trimmed = QString::fromStdString(text).trimmed();
  if (HasSuccess() && !trimmed.isEmpty()) {
    labelVersion_->setText("version " + QString::fromStdString(text));
    const int64_t date = Results().HexDate();
    if (date == 0) {
      labelDate_->clear();
      labelTime_->clear();
    } else {
      const QDateTime when = QDateTime::fromSecsSinceEpoch(date);
      labelDate_->setText(QLocale().toString(when.date(), QLocale::LongFormat));
      labelTime_->setText(QLocale().toString(when.time(), QLocale::LongFormat));
    }
    PlaceRightLabels();
  }
  labelVersion_->adjustSize();
}

void TFormResults::PlaceRightLabels() {
  for (QLabel* l : {labelDate_, labelTime_}) {
    l->adjustSize();
    l->move(panelSuccess_->width() - 8 - l->width(), l->y());
  }
}

std::optional<ResultsNode> TFormResults::FirstProblemItem() const {
  for (int kind : {0, 1})
    for (int row = 0; row < LineCount(); ++row) {
      ResultsNode node = Node(row);
      if (node.Kind == kind) return node;
    }
  return std::nullopt;
}

void TFormResults::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  barCode_->current = 0;
  barData_->current = 0;
  timer_.start();
}

void TFormResults::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceRightLabels();
}

void TFormResults::TimerTick() {
  for (TResultsBar* bar : {barCode_, barData_}) {
    bar->current = std::min(bar->current + bar->step, bar->target);
    bar->update();
  }
  if (barCode_->current >= barCode_->target && barData_->current >= barData_->target) timer_.stop();
}

void TFormResults::Underline(bool on) {
  QFont f = labelVersion_->font();
  f.setUnderline(on);
  labelVersion_->setFont(f);
}

bool TFormResults::eventFilter(QObject* watched, QEvent* event) {
  if (!tree_) return QWidget::eventFilter(watched, event);
  if (watched == tree_->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      const QModelIndex index = tree_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      const bool hot = index.isValid() && Node(index.row()).Line > 0;
      tree_->viewport()->setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
    } else if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QModelIndex index = tree_->indexAt(mouse->position().toPoint());
      if (mouse->button() == Qt::LeftButton && index.isValid() && OnItemClick) OnItemClick(Node(index.row()));
    }
  } else if (watched == labelVersion_) {
    if (event->type() == QEvent::Enter) Underline(true);
    if (event->type() == QEvent::MouseButtonRelease) {
      Underline(false);
      if (OnVersionClick) OnVersionClick();
    }
  } else if (event->type() == QEvent::Enter) {
    Underline(false);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ide
