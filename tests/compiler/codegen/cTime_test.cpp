// The COFF time stamp: time-zone standard bias and the rounding of the date-time conversion.
#include "compiler/codegen/cTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Sets TZ for one test and puts the old value back.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (had_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST(COFFTimeStamp, BiasIsTheStandardOffsetWithoutDaylightSaving) {
  struct {
    const char* zone;
    int32_t bias;
  } cases[] = {{"UTC0", 0}, {"CET-1", -3600}, {"EST5EDT,M3.2.0,M11.1.0", 18000}, {"IST-5:30", -19800}};
  for (const auto& c : cases) {
    ZoneGuard zone(c.zone);
    EXPECT_EQ(cv::TimeZoneBias(), c.bias) << c.zone;
  }
}

TEST(COFFTimeStamp, LocalTimeOneHourEastOfUtcGivesZeroAtTheEpoch) {
  ZoneGuard zone("CET-1");
  EXPECT_EQ(cv::COFFTimeStamp(25569.0 + 1.0 / 24.0), 0);
  EXPECT_EQ(cv::COFFTimeStamp(25569.0), -3600);
}

TEST(COFFTimeStamp, RoundsHalfSecondsToTheEvenNeighbour) {
  ZoneGuard zone("UTC0");
  // m/256 days are m x 337.5 seconds, exactly representable.
  struct {
    int m;
    int64_t stamp;
  } cases[] = {{1, 338}, {3, 1012}, {5, 1688}, {7, 2362}, {-1, -338}, {-3, -1012}};
  for (const auto& c : cases) EXPECT_EQ(cv::COFFTimeStamp(25569.0 + c.m / 256.0), c.stamp) << c.m;
}

TEST(COFFTimeStamp, NowInUtcIsTheUnixTime) {
  ZoneGuard zone("UTC0");
  const int64_t stamp = cv::COFFTimeStamp(cv::NowAsDateTime());
  EXPECT_LE(std::llabs(stamp - static_cast<int64_t>(std::time(nullptr))), 2);
}

}  // namespace
