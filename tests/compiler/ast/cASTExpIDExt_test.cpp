// The pin maps of the analog and PWM commands and their register steps per core and board,
// DISABLEPWM undoing exactly the pin select of ENABLEPWM.
#include "compiler/ast/cASTExpIDExt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cv::TRegisterStep;
using cv::TRegisterSteps;
using TOp = TRegisterStep::TOp;

TEST(PeripheralMaps, AnalogChannelsOfThePins) {
  struct Case {
    const char* tris;
    int32_t bit;
    int32_t core8, core16, target;
  };
  const Case cases[] = {
      {"trisa", 0, 0, -1, 0},   {"trisa", 4, -1, -1, -1}, {"trisa", 5, 4, -1, -1},   {"trisb", 0, 12, 0, 2},
      {"trisb", 4, 11, 4, -1},  {"trisb", 3, 9, 3, 5},    {"trisb", 13, -1, 13, 11}, {"trisb", 15, -1, 15, 9},
      {"trisc", 2, 14, -1, -1}, {"trisc", 6, 18, -1, -1}, {"trisc", 7, -1, -1, -1},  {"trisd", 0, -1, -1, -1},
  };
  for (const Case& c : cases) {
    const std::string at = std::string(c.tris) + "." + std::to_string(c.bit);
    EXPECT_EQ(cv::AnalogChannel8(c.tris, c.bit), c.core8) << at;
    EXPECT_EQ(cv::AnalogChannel16(c.tris, c.bit, false), c.core16) << at;
    EXPECT_EQ(cv::AnalogChannel16(c.tris, c.bit, true), c.target) << at;
  }
}

TEST(PeripheralMaps, PwmChannelsByBoard) {
  struct Case {
    const char* tris;
    int32_t bit;
    int32_t board;
    uint8_t core;
    int32_t channel;
  };
  const Case cases[] = {
      {"trisb", 7, 1, 1, 1},   {"trisb", 10, 1, 1, 4},  {"trisb", 6, 1, 1, 0},   {"trisb", 9, 2, 1, 1},
      {"trisb", 4, 2, 1, 2},   {"trisa", 2, 2, 1, 4},   {"trisa", 4, 2, 1, 0},   {"trisa", 4, 2, 2, 5},
      {"trisd", 0, 100, 2, 1}, {"trisd", 4, 101, 2, 5}, {"trisd", 5, 100, 2, 0}, {"trisb", 7, 7, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cv::PwmChannel(c.tris, c.bit, c.board, c.core), c.channel)
        << c.tris << "." << c.bit << " board " << c.board << " core " << int(c.core);
}

// Steps as short texts: "R=v", "R.b=v", "R&=v", "R|=v", "unlock", "lock"; "!" marks first use only.
std::vector<std::string> Texts(const TRegisterSteps& steps) {
  std::vector<std::string> out;
  for (const TRegisterStep& s : steps) {
    switch (s.Op) {
      case TOp::Unlock:
        out.push_back("unlock");
        continue;
      case TOp::Lock:
        out.push_back("lock");
        continue;
      case TOp::And:
        out.push_back(s.Register + "&=" + std::to_string(s.Value));
        continue;
      case TOp::Or:
        out.push_back(s.Register + "|=" + std::to_string(s.Value));
        continue;
      case TOp::Assign:
        break;
    }
    std::string t =
        s.Register + (s.Bit >= 0 ? "." + std::to_string(s.Bit) : "") + "=" + std::to_string(s.Value);
    if (s.Bits == 32) t += "/32";
    if (s.FirstUseOnly) t += "!";
    out.push_back(t);
  }
  return out;
}

TEST(PeripheralSteps, EnablePwmPerCoreAndBoard) {
  using V = std::vector<std::string>;
  const V core1Timer = {"PR2=1023!", "T2CON=32!"};
  auto core1 = [&](const V& rest) {
    V v = core1Timer;
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
  };
  EXPECT_EQ(Texts(cv::PwmEnableSteps(1, 1, false, 1)),
            core1({"T2CON.15=0", "OC1R=0", "OC1RS=0", "OC1CON=6", "T2CON.15=1", "unlock", "RPOR3&=57599",
                   "RPOR3|=4608", "lock"}));
  EXPECT_EQ(Texts(cv::PwmEnableSteps(1, 2, false, 2)),
            core1({"T2CON.15=0", "OC2R=0", "OC2RS=0", "OC2CON=6", "T2CON.15=1", "unlock", "RPOR2&=65504",
                   "RPOR2|=19", "lock"}));
  EXPECT_EQ(Texts(cv::PwmEnableSteps(1, 7, false, 1)), core1Timer);  // other boards: the timer only
  EXPECT_EQ(Texts(cv::PwmEnableSteps(2, 1, true, 1)),
            (V{"PR2=4095/32!", "T2CON=80/32!", "T2CON.15=0", "OC3R=0", "OC3RS=0", "OC3CON=32774",
               "T2CON.15=1", "RPB9R=5/32"}));
  EXPECT_EQ(Texts(cv::PwmEnableSteps(2, 2, true, 5)).back(), "RPA4R=6/32");
  EXPECT_EQ(
      Texts(cv::PwmEnableSteps(2, 100, false, 4)),
      (V{"PR2=4095/32!", "T2CON=96/32!", "T2CON.15=0", "OC4R=0", "OC4RS=0", "OC4CON=32774", "T2CON.15=1"}));
  EXPECT_TRUE(cv::PwmEnableSteps(1, 1, false, 0).empty());
}

// DISABLEPWM clears the field ENABLEPWM set: on board 2 channel 1 that is RPOR4's high field,
// not board 1's RPOR3 (which would leave the pin mapped and clear an unrelated field).
TEST(PeripheralSteps, DisablePwmUndoesThePinSelectOfTheSameBoard) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Texts(cv::PwmDisableSteps(1, 1, false, 1)), (V{"OC1CON=0", "unlock", "RPOR3&=57599", "lock"}));
  EXPECT_EQ(Texts(cv::PwmDisableSteps(1, 2, false, 1)), (V{"OC1CON=0", "unlock", "RPOR4&=57599", "lock"}));
  EXPECT_EQ(Texts(cv::PwmDisableSteps(1, 2, false, 2)), (V{"OC2CON=0", "unlock", "RPOR2&=65504", "lock"}));
  EXPECT_EQ(Texts(cv::PwmDisableSteps(1, 100, false, 3)), (V{"OC3CON=0"}));  // no pin select there
  EXPECT_EQ(Texts(cv::PwmDisableSteps(2, 1, true, 2)), (V{"OC1CON=0", "RPB4R=0/32"}));
  EXPECT_EQ(Texts(cv::PwmDisableSteps(2, 100, false, 5)), (V{"OC5CON=0"}));
  // Every field ENABLEPWM selects on core 1 is the one DISABLEPWM clears.
  for (int32_t board : {1, 2})
    for (int32_t channel = 1; channel <= 4; ++channel) {
      const TRegisterSteps on = cv::PwmEnableSteps(1, board, false, channel);
      const TRegisterSteps off = cv::PwmDisableSteps(1, board, false, channel);
      ASSERT_GE(on.size(), 4u);
      ASSERT_EQ(off.size(), 4u);
      EXPECT_EQ(off[2], on[on.size() - 3]) << "board " << board << " channel " << channel;
    }
}

TEST(PeripheralSteps, DutyRegisterFollowsTheBoardsCompareUnit) {
  EXPECT_EQ(cv::DutyRegister(1, false, 1), "OC1RS");
  EXPECT_EQ(cv::DutyRegister(2, true, 1), "OC3RS");
  EXPECT_EQ(cv::DutyRegister(2, true, 2), "OC1RS");
  EXPECT_EQ(cv::DutyRegister(2, true, 3), "OC2RS");
  EXPECT_EQ(cv::DutyRegister(2, true, 4), "OC4RS");
  EXPECT_EQ(cv::DutyRegister(2, false, 1), "OC1RS");
}

}  // namespace
