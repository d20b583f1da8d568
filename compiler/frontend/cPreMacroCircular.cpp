// The stack of files in their macro pass.
#include "compiler/frontend/cPreMacroCircular.h"

#include "platform/Text.h"

namespace cv {

void TPreMacroCircular::Pop() {
  if (!stack_.empty()) stack_.pop_back();
}

bool TPreMacroCircular::Contains(const std::string& path) const {
  for (const std::string& entry : stack_)
    if (plat::EqualsNoCase(entry, path)) return true;
  return false;
}

TPreMacroCircular& PreMacroCircular() {
  static TPreMacroCircular instance;
  return instance;
}

}  // namespace cv
