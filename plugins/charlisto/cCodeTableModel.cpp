// The character table's model (see cCodeTableModel.h).
#include "plugins/charlisto/cCodeTableModel.h"

#include "plugins/charlisto/cCharlistoLayout.h"
#include "plugins/charlisto/cCodeTable.h"
#include "plugins/common/cAnsiText.h"

namespace plg {

TCodeTableModel::TCodeTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int TCodeTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kCodeCount;
}

int TCodeTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TCodeTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= kCodeCount) return {};
  const TCodeRow& row = CodeTable()[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case 0:
          return AnsiToQString(row.Symbol);
        case 1:
          return AnsiToQString(row.Decimal);
        case 2:
          return AnsiToQString(row.Hexadecimal);
        case 3:
          return AnsiToQString(row.Binary);
        case 4:
          return AnsiToQString(row.Description);
        default:
          return {};
      }
    case Qt::FontRole: {
      QFont font = baseFont_;
      font.setBold(index.column() == selectedColumn_);
      return font;
    }
    case Qt::ForegroundRole:
      if (index.column() == 0 && IsControlRow(row)) return greyText_;
      return {};
    case Qt::TextAlignmentRole:
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant TCodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  if (role == Qt::DisplayRole) return QString::fromLatin1(kColumnTitles[section]);
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

void TCodeTableModel::SetSelectedColumn(int column) {
  selectedColumn_ = column;
  emit dataChanged(index(0, 0), index(kCodeCount - 1, kColumnCount - 1), {Qt::FontRole});
}

void TCodeTableModel::SetBaseFont(const QFont& font) {
  baseFont_ = font;
  emit dataChanged(index(0, 0), index(kCodeCount - 1, kColumnCount - 1), {Qt::FontRole});
}

}  // namespace plg
