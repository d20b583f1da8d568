// The command-line switch reader (see cCommandParams.h).
//
// Design choice: every look-up walks the parameters from 1 on and matches by prefix without
// regard to case, so a switch may stand anywhere and the first parameter with a value wins.
#include "compiler/driver/cCommandParams.h"

#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

cCommandParams::cCommandParams(int argc, const char* const* argv) {
  for (int i = 0; i < argc; ++i) params_.emplace_back(argv[i] ? argv[i] : "");
}

cCommandParams::cCommandParams(std::vector<std::string> params) : params_(std::move(params)) {}

bool cCommandParams::HasParam(std::string_view sw) const {
  for (size_t i = 1; i < params_.size(); ++i)
    if (plat::StartsWithNoCase(params_[i], sw)) return true;
  return false;
}

std::string cCommandParams::GetParam(std::string_view sw) const {
  for (size_t i = 1; i < params_.size(); ++i) {
    if (!plat::StartsWithNoCase(params_[i], sw)) continue;
    std::string value = plat::Trim(std::string_view(params_[i]).substr(sw.size()));
    if (!value.empty()) return value;
  }
  return {};
}

std::string cCommandParams::GetFileParam() const {
  for (size_t i = 1; i < params_.size(); ++i)
    if (!params_[i].empty() && plat::FileExists(params_[i])) return params_[i];
  return {};
}

}  // namespace cv
