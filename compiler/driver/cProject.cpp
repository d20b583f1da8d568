// The project's device and clock; the defaults come from the selected toolsuite's row.
#include "compiler/driver/cProject.h"

#include "compiler/driver/cDodevurer.h"
#include "platform/DelphiText.h"

namespace cv {

int64_t TProject::ClockHz() const {
  return plat::Round(clock_ * 1000000.0L);
}

std::string TProject::GetDevice() const {
  return deviceName_.empty() ? DefaultDevice() : deviceName_;
}

long double TProject::GetClock() const {
  return DefaultClock();
}

TProject& Project() {
  static TProject instance;
  return instance;
}

}  // namespace cv
