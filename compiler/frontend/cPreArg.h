#pragma once
// TPreArg: one piece of text of a macro with the place it was read from: a declaration's
// parameter, a call's argument, or a parameter name found in a declaration's body. The offset is
// the 0-based index of the text's first character in the module text as it was read.
#include <cstdint>
#include <string>

#include "platform/Object.h"

namespace cv {

class TPreArg : public plat::TObject {
 public:
  TPreArg() = default;
  TPreArg(std::string text, int32_t offset) : text(std::move(text)), offset(offset) {}

  std::string text;
  int32_t offset = 0;
};

}  // namespace cv
