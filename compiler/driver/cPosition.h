#pragma once
// A source position as the scanners count it: line, then column, both from 1. (-1, -1) stands for
// "no position"; diagnostics that belong to no place in a source (system errors, toolsuite lines)
// carry (0, 0). Diagnostics are ordered by line first and column second.
#include <compare>
#include <cstdint>

namespace cv {

struct TPosition {
  int32_t line = -1;
  int32_t column = -1;

  friend constexpr auto operator<=>(const TPosition&, const TPosition&) = default;
};

inline constexpr TPosition kNoPosition{-1, -1};

}  // namespace cv
