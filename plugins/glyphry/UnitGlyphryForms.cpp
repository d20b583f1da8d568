// The font converter's grid, data window and range dialog (see UnitGlyphryForms.h).
#include "plugins/glyphry/UnitGlyphryForms.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "gui/cUiFont.h"
#include "plugins/common/cAnsiText.h"

namespace plg::glyphry {

namespace {
constexpr int kGridLine = 1;
const std::string kNoText;
}  // namespace

TGlyphGrid::TGlyphGrid(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

int TGlyphGrid::CellSizeFor(int pointSize) {
  if (pointSize <= 30) return 8;
  if (pointSize <= 50) return 4;
  return 2;
}

void TGlyphGrid::Resize(int columns, int rows, int cellSize) {
  columns_ = std::max(0, columns);
  rows_ = std::max(0, rows);
  cellSize_ = std::max(1, cellSize);
  cells_.assign(static_cast<size_t>(columns_) * rows_, "..");
  // Column count times (cell + grid line) less the last line, likewise for the rows.
  setFixedSize(std::max(0, columns_ * (cellSize_ + kGridLine) - 1),
               std::max(0, rows_ * (cellSize_ + kGridLine) - 1));
  update();
}

void TGlyphGrid::FillAll(const std::string& text) {
  std::fill(cells_.begin(), cells_.end(), text);
  update();
}

void TGlyphGrid::SetCell(int column, int row, const std::string& text) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  cells_[static_cast<size_t>(row) * columns_ + column] = text;
  update();
}

const std::string& TGlyphGrid::Cell(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return kNoText;
  return cells_[static_cast<size_t>(row) * columns_ + column];
}

QColor TGlyphGrid::CellColour(const std::string& text) const {
  if (text == "@") return Qt::black;
  if (text == "..") return palette().color(QPalette::Button);
  return Qt::white;
}

void TGlyphGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Mid));  // the grid lines show between the cells
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      p.fillRect(column * (cellSize_ + kGridLine), row * (cellSize_ + kGridLine), cellSize_, cellSize_,
                 CellColour(Cell(column, row)));
    }
  }
}

void TGlyphGrid::mousePressEvent(QMouseEvent* event) {
  event->accept();
  setFocus();
  emit clicked();
}

TFormData::TFormData(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle("Font Data");
  resize(640, 480);
  memo_ = new QPlainTextEdit(this);
  QFont mono("Courier New");
  mono.setStyleHint(QFont::TypeWriter);
  if (!QFontDatabase::families().contains("Courier New"))
    mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  memo_->setFont(mono);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setPlainText("NO DATA");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo_);
}

void TFormData::ShowLines(const std::vector<std::string>& lines) {
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) text << AnsiToQString(line);
  memo_->setUpdatesEnabled(false);
  memo_->setPlainText(text.join('\n'));
  memo_->setUpdatesEnabled(true);
}

TFormSetRange::TFormSetRange(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Range");
  setFont(UiFont());
  auto* label = new QLabel("ASCII Range : ", this);
  edit_ = new QLineEdit(this);
  ok_ = new QPushButton("Ok", this);
  cancel_ = new QPushButton("Cancel", this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* row = new QHBoxLayout();
  row->addWidget(label);
  row->addWidget(edit_, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(buttons);
  setFixedSize(360, sizeHint().height());
}

}  // namespace plg::glyphry
