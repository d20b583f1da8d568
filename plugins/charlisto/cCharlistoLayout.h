#pragma once
// The character table's layout as the settings store keeps it: the stay-on-top choice under the
// tool's key, and the selected (bold) column with every column's position and width under its
// "Columns" sub-key. Reading follows the registry habits of the tool: a key that does not exist is
// not created, a missing value keeps its default, a value of the wrong type is skipped.
#include <array>

#include "platform/Settings.h"

namespace plg {

inline constexpr const char* kCharlistoKey = "\\Software\\OstraleUK\\QuorvelIDE\\Plugin\\Charlisto";
inline constexpr const char* kCharlistoColumnsKey =
    "\\Software\\OstraleUK\\QuorvelIDE\\Plugin\\Charlisto\\Columns";

inline constexpr int kColumnCount = 5;
// Header texts, widths and minimum widths of the columns in their first order.
inline constexpr const char* kColumnTitles[kColumnCount] = {"CHAR", "DEC", "HEX", "BIN", "Description"};
inline constexpr std::array<int, kColumnCount> kDefaultWidths = {46, 40, 40, 70, 252};
// The description column has no minimum of its own: the header's least width of 10 holds there.
inline constexpr std::array<int, kColumnCount> kMinimumWidths = {46, 40, 40, 58, 10};
// Widths read from the store are capped at this, so a damaged value cannot make a column absurd.
inline constexpr int kMaximumWidth = 4000;

struct TCharlistoLayout {
  bool StayOnTop = true;
  int SelectedColumn = 0;
  std::array<int, kColumnCount> Position = {0, 1, 2, 3, 4};
  std::array<int, kColumnCount> Width = kDefaultWidths;
};

// Reads what the store holds into the layout (LoadLayout's rules).
void LoadLayout(const plat::Settings& store, TCharlistoLayout& layout);
// Writes the whole layout, creating the keys; false when the store could not be saved.
bool SaveLayout(plat::Settings& store, const TCharlistoLayout& layout);

// The column to show in each visual slot, from the columns' positions: columns sorted by position,
// a tie keeping the column order, so any set of stored positions gives a valid order.
std::array<int, kColumnCount> VisualOrder(const std::array<int, kColumnCount>& positions);

// A width as the header accepts it: at least the column's minimum, at most kMaximumWidth.
int ClampWidth(int column, int width);

}  // namespace plg
