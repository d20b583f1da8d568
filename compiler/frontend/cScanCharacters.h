#pragma once
// Character classes shared by the language scanner and the directive scanner. Both scan text
// that has been upper-cased for comparison, so letters are A-Z only; "_" counts as a letter.
#include <cstdint>

namespace cv::scan_chars {

inline bool IsDecimal(uint8_t c) {
  return c >= '0' && c <= '9';
}
inline bool IsHexDigit(uint8_t c) {
  return IsDecimal(c) || (c >= 'A' && c <= 'F');
}
inline bool IsOctDigit(uint8_t c) {
  return c >= '0' && c <= '7';
}
inline bool IsBinDigit(uint8_t c) {
  return c == '0' || c == '1';
}
inline bool IsLetter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || c == '_';
}
inline bool IsWordChar(uint8_t c) {
  return IsLetter(c) || IsDecimal(c);
}
// The type suffixes a name or number may carry.
inline bool IsSuffix(uint8_t c) {
  return c == '!' || c == '#' || c == '$' || c == '%' || c == '&' || c == '@';
}

}  // namespace cv::scan_chars
