// Time-zone bias and COFF time stamp. The bias comes from the C library's time-zone data
// (tzset and the global "timezone", seconds west of UTC for standard time), which is exactly
// the standard bias without any daylight-saving part.
#include "compiler/codegen/cTime.h"

#include <sys/time.h>
#include <cfenv>
#include <cmath>
#include <ctime>

namespace cv {

namespace {
constexpr double kUnixEpochDays = 25569.0;  // 1 January 1970 as a date-time value
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

int32_t TimeZoneBias() {
  tzset();
  return static_cast<int32_t>(timezone);
}

int64_t COFFTimeStamp(double dateTime) {
  const double seconds = (dateTime - kUnixEpochDays) * kSecondsPerDay + TimeZoneBias();
  // Half to the even neighbour, whatever rounding mode the process runs in.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(seconds);
  std::fesetround(saved);
  return static_cast<int64_t>(rounded);
}

double NowAsDateTime() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  const time_t now = tv.tv_sec;
  tm local{};
  tzset();  // localtime_r need not read a changed TZ by itself
  localtime_r(&now, &local);
  // Local wall-clock seconds since 1970 (timegm reads the broken-down time as if it were UTC).
  const double localSeconds = static_cast<double>(timegm(&local)) + tv.tv_usec / 1e6;
  return kUnixEpochDays + localSeconds / kSecondsPerDay;
}

}  // namespace cv
