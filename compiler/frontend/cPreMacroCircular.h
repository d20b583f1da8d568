#pragma once
// TPreMacroCircular: the stack of source files whose macro pass is under way. The preprocessor
// pushes a file before it scans it for macros and pops it afterwards; a file that is already on
// the stack is being imported by one of its own imports, and is not scanned a second time.
//
// Paths are compared without regard to ASCII case, as every file name taken from a source is.
#include <string>
#include <vector>

#include "platform/Object.h"

namespace cv {

class TPreMacroCircular : public plat::TObject {
 public:
  void Clear() { stack_.clear(); }
  void Push(const std::string& path) { stack_.push_back(path); }
  // Removes the most recent path; nothing happens on an empty stack.
  void Pop();
  bool Contains(const std::string& path) const;
  size_t Depth() const { return stack_.size(); }

 private:
  std::vector<std::string> stack_;
};

// The process-wide stack.
TPreMacroCircular& PreMacroCircular();

}  // namespace cv
