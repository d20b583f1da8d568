#pragma once
// The character table as a Qt table model: 128 rows, five columns in their first order (symbol,
// decimal, hexadecimal, binary, description). The model also carries the painting rules, as
// roles: the selected column in bold in every row, and the symbols of the control codes in the
// grey-text colour.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>

namespace plg {

class TCodeTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TCodeTableModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  int SelectedColumn() const { return selectedColumn_; }
  void SetSelectedColumn(int column);
  void SetBaseFont(const QFont& font);
  void SetGreyText(const QColor& colour) { greyText_ = colour; }

 private:
  int selectedColumn_ = 0;
  QFont baseFont_;
  QColor greyText_{128, 128, 128};
};

}  // namespace plg
