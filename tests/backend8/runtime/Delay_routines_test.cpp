// The delay routines timed in the simulator. Every band's microsecond text is called with a set
// of counts and its cost read from the cycle counter (from the first line of QBDLYUS16 to the end
// of its return), with the watchdog off and on; the millisecond routine likewise per pass at a
// range of clocks. Checked against the counting rate of each band and the fixed counts the texts
// promise. The clock-dependent choices (band, watchdog forms, the per-millisecond constant) are
// checked on the written lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/runtime/Library_18.h"
#include "backend8/runtime/Microsecond_delay.h"
#include "backend8/runtime/Millisecond_delay.h"
#include "backend8/runtime/Runtime_library.h"
#include "support/Backend8Setup.h"
#include "support/Runtime_harness.h"

namespace {

using b8::Routine;
using b8::State;
using Lines = std::vector<std::string>;

// One call of a delay entry: W and up to two more registers loaded before it.
struct Delay_call {
  std::string entry;
  uint8_t w = 0;
  std::string reg;  // empty: none
  uint8_t reg_value = 0;
  std::string reg2;
  uint8_t reg2_value = 0;
};

Delay_call Call(std::string entry, uint8_t w, std::string reg = "", uint8_t v = 0, std::string reg2 = "",
                uint8_t v2 = 0) {
  return {std::move(entry), w, std::move(reg), v, std::move(reg2), v2};
}
Delay_call Us16(uint32_t n) {
  return Call("QBDLYUS16", n & 255, "QB_SV0H", static_cast<uint8_t>(n >> 8));
}
Delay_call Ms16(uint32_t n) {
  return Call("QBDLYMS16", n & 255, "QB_SV1H", static_cast<uint8_t>(n >> 8));
}

class DelayTiming : public cvtest::Runtime_test {
 protected:
  // The cost of each call without the two cycles of the call instruction itself.
  std::vector<int64_t> Costs(const std::vector<Delay_call>& calls, uint64_t cycle_limit = 400000000) {
    Lines c, labels;
    for (size_t i = 0; i < calls.size(); ++i) {
      const Delay_call& k = calls[i];
      if (!k.reg.empty()) cvtest::Load_byte(c, k.reg, k.reg_value);
      if (!k.reg2.empty()) cvtest::Load_byte(c, k.reg2, k.reg2_value);
      c.push_back("    movlw " + std::to_string(k.w));
      std::string n = std::to_string(i);
      c.insert(c.end(), {"QB_T_BEFORE" + n, "    call " + k.entry, "QB_T_AFTER" + n});
      labels.push_back("QB_T_BEFORE" + n);
      labels.push_back("QB_T_AFTER" + n);
      // The millisecond routine leaves 255 in its count bytes.
      if (k.entry.rfind("QBDLYMS", 0) == 0)
        c.insert(c.end(), {cvtest::Save("QB_SV1", 0x100 + 2 * uint32_t(i)),
                           cvtest::Save("QB_SV1H", 0x101 + 2 * uint32_t(i))});
    }
    cvtest::Run_options o;
    o.cycle_labels = labels;
    o.cycle_reads = static_cast<int>(labels.size());
    o.cycle_limit = cycle_limit;
    o.hardware_watchdog = hardware_watchdog_;
    last_ = Run(c, o);
    EXPECT_TRUE(last_.finished) << last_.messages.substr(0, 3000);
    std::vector<int64_t> costs;
    for (size_t i = 0; i + 1 < last_.cycles.size(); i += 2) {
      costs.push_back(static_cast<int64_t>(last_.cycles[i + 1]) - static_cast<int64_t>(last_.cycles[i]) - 2);
    }
    EXPECT_EQ(costs.size(), calls.size());
    costs.resize(calls.size(), -1);
    return costs;
  }
  cvtest::Runtime_run last_;
  bool hardware_watchdog_ = false;
};

// --- The microsecond texts, band by band ---

struct Band {
  uint32_t band;  // 3: every clock below 4 MHz; 64: 64 MHz and above
  // Cycles per counted microsecond of the counting loop, as a fraction.
  int64_t rate_num;
  int64_t rate_den;
  // The texts that count the high byte upwards spend an outer pass every 256 microseconds. In
  // bands 14, 15, 17 and 24 that pass costs more than the microseconds it counts: 1, 7, 10 and
  // 1 cycles (the extra nop, the short waits "movlw 2" and "movlw 3", the extra bra).
  int64_t outer_extra;
  int64_t cost_of_100;  // when given, the exact cost of the count 100; -1 otherwise
};

std::vector<Band> Bands() {
  std::vector<Band> b = {
      {3, 9, 10, 0, -1}, {4, 1, 1, 0, -1},  {5, 4, 3, 0, -1},   {6, 2, 1, 0, -1},   {7, 2, 1, 0, -1},
      {8, 2, 1, 0, -1},  {9, 2, 1, 0, -1},  {10, 5, 2, 0, -1},  {11, 3, 1, 0, -1},  {12, 3, 1, 0, -1},
      {13, 3, 1, 0, -1}, {14, 4, 1, 1, -1}, {15, 4, 1, 7, -1},  {16, 4, 1, 0, -1},  {17, 4, 1, 10, -1},
      {18, 9, 2, 0, -1}, {19, 5, 1, 0, -1}, {20, 5, 1, 0, 496}, {21, 11, 2, 0, -1}, {22, 23, 4, 0, -1},
      {23, 6, 1, 0, -1}, {24, 6, 1, 1, -1},
  };
  // The four-step and one-step texts: F / 4 per microsecond, exact.
  for (uint32_t f = 25; f <= 64; ++f) {
    int64_t given = f == 37 ? 921 : f == 40 ? 995 : f == 64 ? 1596 : -1;
    b.push_back({f, f, 4, 0, given});
  }
  return b;
}

uint32_t Clock_of(uint32_t band) {
  return band == 3 ? 3999999 : band * 1000000 + 345678;
}

class MicrosecondBand : public DelayTiming, public ::testing::WithParamInterface<Band> {
 protected:
  // Counts 0, 1, 2; two counts of one outer pass; one three passes on; 100; and QBDLYUS with 0
  // and a high byte that it must clear.
  std::vector<int64_t> Timed(bool watchdog) {
    State.Clock_frequency = Clock_of(GetParam().band);
    State.Watchdog_on = watchdog;
    State.Routine_requests.fill(0);
    b8::Request_routine(Routine::QBDLYUS);
    return Costs({Us16(0), Us16(1), Us16(2), Us16(0x33C), Us16(0x3F0), Us16(0x3F0 + 3840), Us16(100),
                  Call("QBDLYUS", 0, "QB_SV0H", 5)});
  }
};

TEST_P(MicrosecondBand, CountsAtItsRate) {
  const Band& b = GetParam();
  std::vector<int64_t> t = Timed(false);
  // A small count is a short wait: 0 never means 256 or 65536.
  for (int i = 0; i < 3; ++i) EXPECT_LT(t[i], 60) << "count " << i;
  // Within one outer pass only the counting loop runs: 180 microseconds at the band's rate.
  EXPECT_EQ((t[4] - t[3]) * b.rate_den, 180 * b.rate_num) << "counting loop";
  // Fifteen outer passes later (3840 microseconds, a multiple of every step): the time counted,
  // and what the outer passes cost beyond it.
  EXPECT_EQ((t[5] - t[4]) * b.rate_den, 3840 * b.rate_num + 15 * b.outer_extra * b.rate_den)
      << "outer passes";
  if (b.cost_of_100 >= 0) {
    EXPECT_EQ(t[6], b.cost_of_100);
  }
  if (b.band == 22 || b.band >= 25) {
    // The loops of four counted microseconds lie a few cycles below the time they stand for.
    int64_t below = 100 * b.rate_num / b.rate_den - t[6];
    EXPECT_GE(below, 0);
    EXPECT_LE(below, 8);
  }
  EXPECT_EQ(t[7], t[0] + 1) << "QBDLYUS clears the high byte and runs into QBDLYUS16";
  // The watchdog forms cost the same cycles.
  EXPECT_EQ(Timed(true), t) << "with the watchdog on";
}

INSTANTIATE_TEST_SUITE_P(Table, MicrosecondBand, ::testing::ValuesIn(Bands()),
                         [](const ::testing::TestParamInfo<Band>& i) {
                           return i.param.band == 3 ? std::string("below4")
                                                    : "band" + std::to_string(i.param.band);
                         });

TEST_F(DelayTiming, FixedCountsOfTwentyAndSeventeenMegahertz) {
  State.Clock_frequency = 20000000;
  b8::Request_routine(Routine::QBDLYUS);
  std::vector<int64_t> t = Costs({Call("QBDLYUS", 0), Us16(65535), Us16(4), Us16(137), Us16(255)});
  EXPECT_EQ(t[0], 12) << "QBDLYUS with 0, entered at its first line";
  EXPECT_EQ(t[1], 65535 * 5 - 4);
  EXPECT_EQ(t[2], 5 * 4 - 4);
  EXPECT_EQ(t[3], 5 * 137 - 4);
  EXPECT_EQ(t[4], 5 * 255 - 4);
  // Band 17: W holds the step whenever its inner loop runs, also after the outer part's wait.
  State.Clock_frequency = 17000000;
  EXPECT_EQ(Costs({Us16(256)})[0], 1040);
}

TEST_F(DelayTiming, BandsWithoutGivenTextLieBetweenTheirNeighbours) {
  std::vector<int64_t> below;
  for (uint32_t band : {25, 26, 27, 46, 47, 48}) {
    State.Clock_frequency = band * 1000000;
    State.Routine_requests.fill(0);
    b8::Request_routine(Routine::QBDLYUS);
    below.push_back(int64_t{band} * 100 / 4 - Costs({Us16(100)})[0]);
  }
  EXPECT_EQ(below, (std::vector<int64_t>{2, 3, 4, 4, 5, 7}));
}

// --- The millisecond routine ---

class MillisecondClock : public DelayTiming, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(MillisecondClock, OnePassPerMillisecond) {
  const uint32_t clock = GetParam();
  State.Clock_frequency = clock;
  b8::Request_routine(Routine::QBDLYMS);  // the writer adds the microsecond routine
  const uint32_t u = b8::Millisecond_pass_microseconds(clock);
  std::vector<int64_t> t = Costs({Call("QBDLYMS", 0, "QB_SV1H", 7), Call("QBDLYMS", 1), Call("QBDLYMS", 3),
                                  Ms16(300), Us16(u), Call("QBDLYMS_P", 123, "QB_SV1", 10, "QB_SV1H", 0)});
  const int64_t pass = (t[2] - t[1]) / 2;
  EXPECT_EQ(t[2] - t[1], 2 * pass);
  // A pass is the microsecond routine's cost for U plus the loop's own 14 cycles.
  EXPECT_EQ(pass, t[4] + 14);
  EXPECT_LT(t[0], 20) << "a count of 0 makes no pass";
  EXPECT_EQ(t[1], t[0] + pass) << "a count of 1 makes one pass";
  EXPECT_EQ(t[3], t[1] + 299 * pass - 1) << "QBDLYMS16 skips the clear of the high byte";
  EXPECT_EQ(t[5], t[1] + 9 * pass - 2) << "QBDLYMS_P finds its count in QB_SV1";
  // One millisecond at the rate of the clock's band: within 1 % of 1000 counted microseconds.
  const uint32_t band = b8::Microsecond_band(clock);
  auto bands = Bands();
  const Band& b = *std::find_if(bands.begin(), bands.end(), [&](const Band& x) { return x.band == band; });
  const double ms = 1000.0 * static_cast<double>(b.rate_num) / static_cast<double>(b.rate_den);
  EXPECT_NEAR(static_cast<double>(pass), ms, ms / 100) << "cycles per pass";
  for (uint32_t i : {0, 1, 2, 3, 5}) {
    EXPECT_EQ(last_.Value(0x100 + 2 * i, 2), 0xFFFFu) << "count bytes after call " << i;
  }
  if (clock == 20000000) {
    EXPECT_EQ(pass, 5000);
  }
}

INSTANTIATE_TEST_SUITE_P(Clocks, MillisecondClock,
                         ::testing::Values(4000000, 8000000, 10000000, 16000000, 18432000, 20000000, 32000000,
                                           40000000, 48000000, 64000000),
                         [](const ::testing::TestParamInfo<uint32_t>& i) {
                           return "Hz" + std::to_string(i.param);
                         });

TEST_F(DelayTiming, LongestMillisecondCount) {
  State.Clock_frequency = 4000000;
  b8::Request_routine(Routine::QBDLYMS);
  std::vector<int64_t> t = Costs({Ms16(1), Ms16(2), Ms16(65535)}, 100000000);
  EXPECT_EQ(t[2], t[0] + 65534 * (t[1] - t[0]));
}

// --- The watchdog ---

struct Watchdog_case {
  uint32_t clock;
  bool clears;  // the texts with their watchdog forms
};

class DelayWatchdog : public DelayTiming, public ::testing::WithParamInterface<Watchdog_case> {};

// With the watchdog timer at its shortest period, a long delay runs to its end only when the
// texts clear it.
TEST_P(DelayWatchdog, LongDelaysClearTheWatchdog) {
  const Watchdog_case& k = GetParam();
  State.Clock_frequency = k.clock;
  State.Watchdog_on = k.clears;
  b8::Request_routine(Routine::QBDLYMS);
  hardware_watchdog_ = true;
  Lines c;
  cvtest::Load_byte(c, "QB_SV1H", 0);
  c.push_back("    movlw 60");
  c.push_back("    call QBDLYMS16");
  c.push_back("    clrwdt");
  cvtest::Load_byte(c, "QB_SV0H", 255);
  c.push_back("    movlw 255");
  c.push_back("    call QBDLYUS16");
  cvtest::Runtime_run r = Run(c, {{}, 0, 100000000, true});
  ASSERT_TRUE(r.assembled) << r.messages;
  EXPECT_EQ(r.finished, k.clears) << r.messages.substr(0, 2000);
  EXPECT_EQ(r.reset_seen, !k.clears);
}

INSTANTIATE_TEST_SUITE_P(Clocks, DelayWatchdog,
                         ::testing::Values(Watchdog_case{3000000, true}, Watchdog_case{4000000, true},
                                           Watchdog_case{13000000, true}, Watchdog_case{20000000, true},
                                           Watchdog_case{22000000, true}, Watchdog_case{40000000, true},
                                           Watchdog_case{64000000, true}, Watchdog_case{20000000, false}),
                         [](const ::testing::TestParamInfo<Watchdog_case>& i) {
                           return "Hz" + std::to_string(i.param.clock) +
                                  (i.param.clears ? "" : "_without_clears");
                         });

// --- Written texts ---

class DelayTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    b8::Clear_routine_texts();
    b8::Register_runtime_library();
  }
  // The microsecond routine's lines for a clock.
  static Lines Microsecond_text(uint32_t clock, bool watchdog) {
    State.Clock_frequency = clock;
    State.Watchdog_on = watchdog;
    State.Routine_requests.fill(0);
    b8::Request_routine(Routine::QBDLYUS);
    Lines all = b8::Build_assembler_front();
    auto b = std::find(all.begin(), all.end(), "QBDLYUS");
    auto e = std::find(b, all.end(), "QBCDSTD");
    return Lines(b, e);
  }
};

TEST_F(DelayTexts, ClockChoosesTheBand) {
  struct Case {
    uint32_t clock;
    uint32_t band;
  };
  const Case cases[] = {{0, 3},         {3999999, 3},   {4000000, 4},   {4999999, 4},   {26500000, 26},
                        {47000000, 47}, {63999999, 63}, {64000000, 64}, {80000000, 64}, {4294967295u, 64}};
  for (const Case& k : cases) {
    EXPECT_EQ(b8::Microsecond_band(k.clock), k.band) << k.clock;
    Lines l = Microsecond_text(k.clock, false);
    ASSERT_GE(l.size(), 4u);
    // Every text begins alike; QB_SV0H is at address 1 here.
    EXPECT_EQ(Lines(l.begin(), l.begin() + 3), (Lines{"QBDLYUS", "    clrf 1,0", "QBDLYUS16"})) << k.clock;
    EXPECT_NE(std::find(l.begin(), l.end(), "    return 0"), l.end()) << k.clock;
  }
  // The band's own lines: the first one after the label tells the texts apart.
  EXPECT_EQ(Microsecond_text(3999999, false)[3], "    movwf 0,0");
  EXPECT_EQ(Microsecond_text(4000000, false)[3], "    addlw 232");
  EXPECT_EQ(Microsecond_text(64000000, false)[3], "    addlw 254");
}

TEST_F(DelayTexts, WatchdogFormsChangeOnlyTheirItems) {
  for (uint32_t band = 3; band <= 64; ++band) {
    Lines off = Microsecond_text(Clock_of(band), false);
    Lines on = Microsecond_text(Clock_of(band), true);
    EXPECT_EQ(std::count(off.begin(), off.end(), "    clrwdt"), 0) << band;
    EXPECT_GE(std::count(on.begin(), on.end(), "    clrwdt"), 1) << band;
    EXPECT_LE(off.size(), on.size()) << band;
  }
  Lines off13 = Microsecond_text(13000000, false), on13 = Microsecond_text(13000000, true);
  EXPECT_EQ(on13.size(), off13.size() + 1) << "its bra $ + 2* becomes clrwdt and nop";
  Lines off4 = Microsecond_text(4000000, false), on4 = Microsecond_text(4000000, true);
  ASSERT_EQ(on4.size(), off4.size());
  size_t differing = 0;
  for (size_t i = 0; i < on4.size(); ++i) {
    if (on4[i] != off4[i]) {
      ++differing;
      EXPECT_EQ(off4[i], "    nop");
      EXPECT_EQ(on4[i], "    clrwdt");
    }
  }
  EXPECT_EQ(differing, 1u);
}

TEST_F(DelayTexts, MillisecondConstantFollowsTheClock) {
  struct Case {
    uint32_t clock;
    uint32_t u;
  };
  // Below 1 MHz the clock counts as 1 MHz.
  const Case cases[] = {{4000000, 991},   {20000000, 998}, {40000000, 999}, {64000000, 999},
                        {80000000, 1000}, {1000000, 964},  {999999, 964},   {0, 964}};
  for (const Case& k : cases) {
    EXPECT_EQ(b8::Millisecond_pass_microseconds(k.clock), k.u) << k.clock;
    State.Clock_frequency = k.clock;
    State.Routine_requests.fill(0);
    b8::Request_routine(Routine::QBDLYMS);
    Lines all = b8::Build_assembler_front();
    auto ms = std::find(all.begin(), all.end(), "QBDLYMS");
    ASSERT_NE(ms, all.end());
    // Lines 13 and 15 of the text hand U to the microsecond routine.
    EXPECT_EQ(*(ms + 12), "    movlw " + std::to_string(k.u / 256)) << k.clock;
    EXPECT_EQ(*(ms + 14), "    movlw " + std::to_string(k.u % 256)) << k.clock;
    EXPECT_EQ(*(ms + 16), "    bra $ - 22");
    // The microsecond routine of the same band follows right behind.
    EXPECT_EQ(*(ms + 17), "QBDLYUS") << k.clock;
  }
  // The millisecond text has no watchdog form.
  State.Clock_frequency = 20000000;
  Lines off = b8::Build_assembler_front();
  State.Watchdog_on = true;
  Lines on = b8::Build_assembler_front();
  auto a = std::find(off.begin(), off.end(), "QBDLYMS"), b = std::find(on.begin(), on.end(), "QBDLYMS");
  EXPECT_EQ(Lines(a, a + 17), Lines(b, b + 17));
}

}  // namespace
