// The compile sequence's stage times: a steady clock read between stages and getrusage for the
// peak memory, printed only while the environment switch is on.
#include "compiler/sequence/cStageTimes.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cv {

bool TStageTimes::SwitchedOn(const char* value) {
  return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

void TStageTimes::Start() {
  enabled_ = SwitchedOn(std::getenv("CORVANE_STAGE_TIMES"));
  if (enabled_) last_ = std::chrono::steady_clock::now();
}

void TStageTimes::Mark(const char* name) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - last_).count();
  std::fprintf(stderr, "stage %s %.6f\n", name, seconds);
  last_ = now;
}

void TStageTimes::Finish() const {
  if (!enabled_) return;
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) std::fprintf(stderr, "peak-memory %ld\n", usage.ru_maxrss);
}

}  // namespace cv
