#pragma once
// The one compiler lock. The compiler's process-wide objects (diagnostics, preprocessor store,
// macro registry, file finder, unique numbers, constant placement) serve one compilation at a
// time; a compilation and the IDE's background re-parse each hold this lock for their whole run,
// so the two never touch those objects at the same time. The lock is recursive: a holder may
// take it again (a library build compiles inside a compilation).
#include <mutex>

namespace cv {

std::recursive_mutex& CompilerLock();

}  // namespace cv
