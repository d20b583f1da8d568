#pragma once
// Texts of test cases as they are printed in case names and failure messages: line ends, tabs and
// bytes outside printable ASCII written as escapes, so a name is one clean line.
#include <cstdio>
#include <string>
#include <string_view>

namespace cvtest {

inline std::string Escaped(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace cvtest
