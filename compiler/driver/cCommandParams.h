#pragma once
// The command-line switch reader shared by the compiler, the toolsuite drivers and the loader.
// A switch matches every parameter that begins with it, without regard to case, wherever it
// stands on the line; its value is the rest of that parameter, trimmed of blanks, letter case
// kept. Parameter 0 (the program) is never examined.
#include <string>
#include <string_view>
#include <vector>

namespace cv {

class cCommandParams {
 public:
  cCommandParams() = default;
  // argv as main() receives it.
  cCommandParams(int argc, const char* const* argv);
  explicit cCommandParams(std::vector<std::string> params);  // params[0] is the program

  // True when any parameter from 1 on begins with the switch text.
  bool HasParam(std::string_view sw) const;
  // The first non-empty value of a parameter that begins with the switch text; "" when none.
  std::string GetParam(std::string_view sw) const;
  // The first parameter from 1 on that names an existing file; "" when none.
  std::string GetFileParam() const;

  size_t Count() const { return params_.empty() ? 0 : params_.size() - 1; }  // ParamCount
  std::string Param(size_t i) const { return i < params_.size() ? params_[i] : std::string(); }

 private:
  std::vector<std::string> params_;
};

}  // namespace cv
