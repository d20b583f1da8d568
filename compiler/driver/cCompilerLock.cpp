// The process-wide compiler lock (see the header).
#include "compiler/driver/cCompilerLock.h"

namespace cv {

std::recursive_mutex& CompilerLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace cv
