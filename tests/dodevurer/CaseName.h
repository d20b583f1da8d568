#pragma once
// Readable names for table cases in test listings: letters and digits kept, every run of other
// characters one "_".
#include <string>

namespace cvtest {

inline std::string CaseName(const std::string& text) {
  std::string out;
  for (char c : text) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (keep)
      out += c;
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  return out.empty() ? "empty" : out;
}

}  // namespace cvtest
