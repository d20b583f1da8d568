// Loading and saving the character table's layout (see cCharlistoLayout.h).
#include "plugins/charlisto/cCharlistoLayout.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace plg {

void LoadLayout(const plat::Settings& store, TCharlistoLayout& layout) {
  if (store.KeyExists(kCharlistoKey)) {
    // A registry boolean is an integer; missing or of another type, the tick goes.
    const auto stay = store.ReadInteger(kCharlistoKey, "StayOnTop");
    layout.StayOnTop = stay.has_value() && *stay != 0;
  }
  if (store.KeyExists(kCharlistoColumnsKey)) {
    layout.SelectedColumn = store.ReadInteger(kCharlistoColumnsKey, "Selected").value_or(0);
    for (int n = 0; n < kColumnCount; ++n) {
      const std::string suffix = std::to_string(n);
      if (auto pos = store.ReadInteger(kCharlistoColumnsKey, "Pos" + suffix)) layout.Position[n] = *pos;
      if (auto width = store.ReadInteger(kCharlistoColumnsKey, "Width" + suffix))
        layout.Width[n] = ClampWidth(n, *width);
    }
  }
}

bool SaveLayout(plat::Settings& store, const TCharlistoLayout& layout) {
  bool ok = store.WriteInteger(kCharlistoKey, "StayOnTop", layout.StayOnTop ? 1 : 0);
  ok = store.WriteInteger(kCharlistoColumnsKey, "Selected", layout.SelectedColumn) && ok;
  for (int n = 0; n < kColumnCount; ++n) {
    const std::string suffix = std::to_string(n);
    ok = store.WriteInteger(kCharlistoColumnsKey, "Pos" + suffix, layout.Position[n]) && ok;
    ok = store.WriteInteger(kCharlistoColumnsKey, "Width" + suffix, layout.Width[n]) && ok;
  }
  return ok;
}

std::array<int, kColumnCount> VisualOrder(const std::array<int, kColumnCount>& positions) {
  std::array<int, kColumnCount> order;
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return positions[a] < positions[b]; });
  return order;
}

int ClampWidth(int column, int width) {
  const int minimum = (column >= 0 && column < kColumnCount) ? kMinimumWidths[column] : 0;
  return std::clamp(width, minimum, kMaximumWidth);
}

}  // namespace plg
