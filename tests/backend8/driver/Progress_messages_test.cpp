#include "backend8/driver/Progress_messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/LocalIpc.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

using plat::IpcMessage;

struct SwitchCase {
  std::vector<std::string> arguments;
  plat::WindowHandle window;
};

class WindowSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(WindowSwitch, IsRead) {
  b8::TQBMessage m(GetParam().arguments);
  EXPECT_EQ(m.Window(), GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowSwitch,
    ::testing::Values(SwitchCase{{"Corvane08", "x.bin", "-win123", "inc", "tmp"}, 123},
                      SwitchCase{{"Corvane08", "x.bin", "-win0"}, 0}, SwitchCase{{"Corvane08", "-winabc"}, 0},
                      SwitchCase{{"Corvane08", "-win12abc"}, 0}, SwitchCase{{"Corvane08", "-WIN5"}, 0},
                      SwitchCase{{"Corvane08", "-win7", "-win8"}, 7},
                      SwitchCase{{"Corvane08", "-win", "9"}, 0}, SwitchCase{{"Corvane08", "-win-3"}, -3},
                      SwitchCase{{"Corvane08", "-win 12"}, 0}, SwitchCase{{"Corvane08"}, 0},
                      SwitchCase{{}, 0}));

class Messages : public ::testing::Test {
 protected:
  void SetUp() override { env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc")); }
  b8::TQBMessage For(const plat::LocalIpcTestReceiver& r) {
    return b8::TQBMessage({"Corvane08", "x.bin", "-win" + std::to_string(r.Handle())});
  }
  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
};

TEST_F(Messages, TheTwoRegisteredNumbers) {
  b8::TQBMessage m;
  EXPECT_EQ(m.Progress_message(), plat::RegisterWindowMessage("NY_Jvcipovk_69757519"));
  EXPECT_EQ(m.Outcome_message(), plat::RegisterWindowMessage("QB_Notify_27092005"));
  EXPECT_EQ(m.Maximum(), 100);
  EXPECT_EQ(m.Last_percentage(), 0);
}

TEST_F(Messages, ProgressIsSentOnlyWhenThePercentageChanges) {
  plat::LocalIpcTestReceiver r;
  ASSERT_TRUE(r.Valid());
  b8::TQBMessage m = For(r);
  m.Set_maximum(0);  // ignored
  m.Set_maximum(-5);
  EXPECT_EQ(m.Maximum(), 100);
  m.Set_maximum(200);
  m.Send_progress(1, 1);    // 0 %: as the last one sent
  m.Send_progress(1, 100);  // 50 %
  m.Send_progress(1, 101);  // still 50 %
  m.Send_progress(2, 102);  // 51 %
  m.Send_progress(3, 0);    // back to 0 %
  ASSERT_TRUE(r.WaitForCount(3, 2000));
  std::vector<IpcMessage> got = r.Messages();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].message, m.Progress_message());
  EXPECT_EQ(got[0].wParam, 1);
  EXPECT_EQ(got[0].lParam, 50);
  EXPECT_EQ(got[1].wParam, 2);
  EXPECT_EQ(got[1].lParam, 51);
  EXPECT_EQ(got[2].lParam, 0);
  EXPECT_TRUE(got[0].waitsForReply);  // a synchronous send
}

TEST_F(Messages, OutcomeCarriesTheCodeAndTheValue) {
  plat::LocalIpcTestReceiver r;
  b8::TQBMessage m = For(r);
  m.Send_outcome(5);
  m.Send_outcome(128, 0);
  ASSERT_TRUE(r.WaitForCount(2, 2000));
  EXPECT_EQ(r.Messages()[0].message, m.Outcome_message());
  EXPECT_EQ(r.Messages()[0].wParam, 5);
  EXPECT_EQ(r.Messages()[0].lParam, 0);
  EXPECT_EQ(r.Messages()[1].wParam, 128);
}

TEST_F(Messages, WindowZeroSendsNothing) {
  plat::LocalIpcTestReceiver r;
  b8::TQBMessage m({"Corvane08", "x.bin", "-win0"});
  m.Send_outcome(128);
  m.Send_progress(1, 50);
  EXPECT_FALSE(r.WaitForCount(1, 200));
  EXPECT_EQ(m.Last_percentage(), 0);
}

TEST_F(Messages, AHungReceiverCostsOneTimeOutAndIsThenLeftAlone) {
  plat::LocalIpcTestReceiver r;
  r.SetHung(true);
  b8::TQBMessage m = For(r);
  m.Set_time_limits({200, 200, 300});
  auto start = std::chrono::steady_clock::now();
  m.Send_outcome(5);
  EXPECT_TRUE(m.Receiver_hung());
  for (int i = 1; i <= 50; ++i) m.Send_progress(1, i);
  m.Send_outcome(128);
  auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(ms, 1500);
  EXPECT_GE(ms, 250);  // the outcome-5 wait was the assembling one
  EXPECT_EQ(r.Messages().size(), 1u);
}

TEST_F(Messages, AReceiverThatHasGoneIsNoticedAtOnce) {
  plat::WindowHandle gone;
  {
    plat::LocalIpcTestReceiver r;
    gone = r.Handle();
  }
  b8::TQBMessage m({"Corvane08", "-win" + std::to_string(gone)});
  auto start = std::chrono::steady_clock::now();
  for (int code : {1, 2, 3, 5, 4, 5, 128}) m.Send_outcome(code);
  auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(ms, 500);
  EXPECT_FALSE(m.Receiver_hung());
}

}  // namespace
