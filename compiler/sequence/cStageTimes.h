#pragma once
// TStageTimes: wall-clock times of the compile sequence's stages, printed to stderr when the
// environment variable CORVANE_STAGE_TIMES is set to anything but "" or "0". Normal runs print
// nothing and pay for one getenv per compilation. scripts/bench reads these lines.
//
// Design choice: one line per stage as it ends, "stage <name> <seconds>", then one line
// "peak-memory <KiB>" when the compilation ends, so a run that stops early still shows the stages
// it finished.
#include <chrono>
#include <string>

namespace cv {

class TStageTimes {
 public:
  // Reads the switch and starts the clock of the first stage.
  void Start();
  // Ends the current stage under `name` and starts the next one.
  void Mark(const char* name);
  // Prints the peak resident memory of the process.
  void Finish() const;
  bool Enabled() const { return enabled_; }

  // The switch as the environment sets it.
  static bool SwitchedOn(const char* value);

 private:
  bool enabled_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace cv
