#pragma once
// TProject: the target device and the clock of the project. The console program sets the device
// from its command line; the compile sequence sets the clock at the start of every compilation and
// again when the source's CLOCK clause is read. When no device was given, the selected toolsuite's
// default device stands in, so a compilation always has a device.
//
// Design choice: GetClock answers the toolsuite's default and never reads the clock field; the
// field is what the code generators use for timing once the compilation has set it.
#include <cstdint>
#include <string>

namespace cv {

class TProject {
 public:
  // The device given on the command line, kept as written.
  void SetDevice(const std::string& name) { deviceName_ = name; }
  const std::string& DeviceName() const { return deviceName_; }
  void SetClock(long double mhz) { clock_ = mhz; }
  long double Clock() const { return clock_; }
  // The clock in Hz, the integer nearest to the clock times 1000000.
  int64_t ClockHz() const;

  // The device name, or the selected toolsuite's default device when it is empty.
  std::string GetDevice() const;
  // The selected toolsuite's default clock in MHz.
  long double GetClock() const;

 private:
  std::string deviceName_;
  long double clock_ = 0;
};

// The process-wide project; created before the preprocessor store, which reads it.
TProject& Project();

}  // namespace cv
