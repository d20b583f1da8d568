#pragma once
// The time stamp of the COFF file headers: a local date-time value turned into seconds since
// 1 January 1970, corrected by the time zone's standard bias. The daylight-saving shift is left
// out on purpose, as the debugger tools that read the files expect it.
#include <cstdint>

namespace cv {

// The local standard time's bias in seconds (UTC = local time + bias); daylight saving ignored.
int32_t TimeZoneBias();

// (dateTime - 25569) x 86400 + TimeZoneBias(), rounded half to even. dateTime counts days from
// 30 December 1899 at midnight with the time of day as the fraction.
int64_t COFFTimeStamp(double dateTime);

// The current local time as such a date-time value.
double NowAsDateTime();

}  // namespace cv
