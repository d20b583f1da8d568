#pragma once
// Readable names for table-driven tests: the first text of a case with every character that a
// test name cannot hold replaced by "_", and the case's index appended so that names stay unique.
#include <cctype>
#include <string>

namespace cvtest {

inline std::string ParamName(const std::string& text, size_t index) {
  std::string out;
  for (unsigned char c : text.substr(0, 40)) out += std::isalnum(c) ? static_cast<char>(c) : '_';
  return out + "_" + std::to_string(index);
}

// A name generator for INSTANTIATE_TEST_SUITE_P over cases whose member `field` is a text.
#define CVTEST_NAME_BY(field) \
  [](const auto& info) { return ::cvtest::ParamName(info.param.field, info.index); }

}  // namespace cvtest
