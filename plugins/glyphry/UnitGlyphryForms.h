#pragma once
// The font converter's two small windows and its preview grid: the data window "Font Data" that
// shows the module text, the range dialog "Range", and the grid in which a glyph appears enlarged,
// one cell per pixel, painted by the cells' texts alone ("@" ink, ".." not yet drawn, "" paper).
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

namespace plg::glyphry {

class TGlyphGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TGlyphGrid(QWidget* parent = nullptr);

  // Resizes to columns x rows cells of the cell size (in pixels); every cell then holds "..".
  void Resize(int columns, int rows, int cellSize);
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int CellSize() const { return cellSize_; }
  void FillAll(const std::string& text);
  void SetCell(int column, int row, const std::string& text);
  const std::string& Cell(int column, int row) const;
  // The cell size for a point size: up to 30 points 8 pixels, to 50 points 4, beyond 2.
  static int CellSizeFor(int pointSize);
  // The colour a cell's text paints it in.
  QColor CellColour(const std::string& text) const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int columns_ = 0;
  int rows_ = 0;
  int cellSize_ = 8;
  std::vector<std::string> cells_;
};

class TFormData : public QWidget {
  Q_OBJECT
 public:
  explicit TFormData(QWidget* parent = nullptr);
  void ShowLines(const std::vector<std::string>& lines);
  QPlainTextEdit* Memo() const { return memo_; }

 private:
  QPlainTextEdit* memo_ = nullptr;
};

class TFormSetRange : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSetRange(QWidget* parent = nullptr);
  QLineEdit* Edit() const { return edit_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  QLineEdit* edit_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace plg::glyphry
