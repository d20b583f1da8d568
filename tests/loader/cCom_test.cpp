// The termios serial port on a pseudo-terminal pair: opening by path and by name, the exclusive
// open, raw bytes both ways, read time-outs, purges, the refused modem lines, and what a closed
// port does.
#include "loader/cCom.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using ldr::TCom;
using ldr::TLineFunction;

// A pseudo-terminal pair; the test holds both ends and plays the device on the master.
class Pty : public ::testing::Test {
 protected:
  void SetUp() override {
    termios raw{};
    cfmakeraw(&raw);
    char name[128] = {};
    ASSERT_EQ(::openpty(&master_, &slave_, name, &raw, nullptr), 0);
    path_ = name;
  }
  void TearDown() override {
    ::close(master_);
    ::close(slave_);
  }
  void DeviceSends(std::vector<uint8_t> bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::vector<uint8_t> DeviceReads(size_t count, int timeoutMs = 1000) {
    std::vector<uint8_t> got;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (got.size() < count && Clock::now() < end) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      uint8_t b = 0;
      if (::read(master_, &b, 1) == 1) got.push_back(b);
    }
    return got;
  }
  static bool WaitForData(TCom& com) {
    const auto end = Clock::now() + std::chrono::seconds(1);
    while (!com.DataWaiting() && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return com.DataWaiting();
  }

  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

TEST_F(Pty, OpensByDevicePathAndByNameBelowDev) {
  for (const std::string& name : {path_, path_.substr(5)}) {  // "/dev/pts/N" and "pts/N"
    SCOPED_TRACE(name);
    TCom com;
    com.Port = name;
    ASSERT_TRUE(com.Open());
    EXPECT_TRUE(com.IsOpen());
    EXPECT_TRUE(com.WriteByte(0x5A));
    EXPECT_EQ(DeviceReads(1), std::vector<uint8_t>{0x5A});
    com.Close();
    EXPECT_FALSE(com.IsOpen());
  }
  EXPECT_EQ(TCom::DevicePath("ttyUSB12"), "/dev/ttyUSB12");
  EXPECT_EQ(TCom::DevicePath("/dev/ttyACM0"), "/dev/ttyACM0");
}

TEST_F(Pty, SecondOpenFailsAndKeepsTheFirst) {
  TCom com;
  com.Port = path_;
  ASSERT_TRUE(com.Open());
  EXPECT_FALSE(com.Open());
  EXPECT_TRUE(com.IsOpen());
  EXPECT_TRUE(com.WriteByte(0x11));
  EXPECT_EQ(DeviceReads(1), std::vector<uint8_t>{0x11});

  // Another program (another port object) cannot share it while it is open.
  TCom other;
  other.Port = path_;
  EXPECT_FALSE(other.Open());
  com.Close();
  EXPECT_TRUE(other.Open());
}

TEST_F(Pty, CountersCountAndRestartWithEachOpen) {
  TCom com;
  com.Port = path_;
  ASSERT_TRUE(com.Open());
  com.WriteByte(1);
  com.WriteByte(2);
  DeviceSends({7});
  uint8_t b = 0;
  ASSERT_TRUE(com.ReadByte(b, 1000));
  EXPECT_EQ(com.BytesWritten, 2u);
  EXPECT_EQ(com.BytesRead, 1u);
  com.Close();
  EXPECT_EQ(com.BytesWritten, 2u);  // kept until the next open
  ASSERT_TRUE(com.Open());
  EXPECT_EQ(com.BytesWritten, 0u);
  EXPECT_EQ(com.BytesRead, 0u);
}

TEST_F(Pty, EveryByteValuePassesUnchangedBothWays) {
  TCom com;
  com.Port = path_;
  ASSERT_TRUE(com.Open());
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  for (uint8_t v : all) ASSERT_TRUE(com.WriteByte(v));
  EXPECT_EQ(DeviceReads(all.size()), all);  // no CR/LF mapping, no XON/XOFF, no signals

  DeviceSends(all);
  std::vector<uint8_t> got;
  uint8_t b = 0;
  while (got.size() < all.size() && com.ReadByte(b, 1000)) got.push_back(b);
  EXPECT_EQ(got, all);
}

TEST_F(Pty, ReadByteWaitsForALateByte) {
  TCom com;
  com.Port = path_;
  ASSERT_TRUE(com.Open());
  std::thread device([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    DeviceSends({0x80});
  });
  uint8_t b = 0;
  EXPECT_TRUE(com.ReadByte(b, 2000));
  EXPECT_EQ(b, 0x80);
  device.join();
}

TEST_F(Pty, ReadByteWithNothingArrivingFailsJustAfterItsTimeOut) {
  TCom com;
  com.Port = path_;
  ASSERT_TRUE(com.Open());
  uint8_t place = 0x42;
  const auto start = Clock::now();
  EXPECT_FALSE(com.ReadByte(place, 150));
  const auto waited = Clock::now() - start;
  EXPECT_GT(waited, std::chrono::milliseconds(150));
  EXPECT_LT(waited, std::chrono::milliseconds(600));
  EXPECT_EQ(place, 0x42);
  EXPECT_EQ(com.ReadWaitingByte(), 0);  // nothing waiting
}

TEST_F(Pty, PurgeAllDropsWaitingInput) {
  TCom com;
  com.Port = path_;
  ASSERT_TRUE(com.Open());
  DeviceSends({1, 2, 3});
  ASSERT_TRUE(WaitForData(com));
  com.PurgeOutput();
  EXPECT_TRUE(com.DataWaiting());  // the output purge leaves input alone
  com.PurgeAll();
  EXPECT_FALSE(com.DataWaiting());
}

TEST_F(Pty, RefusedModemLinesDoNotStopThePort) {
  TCom com;
  com.Port = path_;
  ASSERT_TRUE(com.Open());
  for (TLineFunction f :
       {TLineFunction::SetDtr, TLineFunction::ClrDtr, TLineFunction::SetRts, TLineFunction::ClrRts}) {
    EXPECT_FALSE(com.SetLine(f));  // a pseudo-terminal has no modem lines
  }
  EXPECT_TRUE(com.WriteByte(0x33));
  EXPECT_EQ(DeviceReads(1), std::vector<uint8_t>{0x33});
}

TEST_F(Pty, SetsTheBaudRateAndTakesRatesWithoutATermiosConstant) {
  for (uint32_t baud : {19200u, 38400u, 115200u}) {
    TCom com;
    com.Port = path_;
    com.BaudRate = baud;
    ASSERT_TRUE(com.Open());
    termios t{};
    ASSERT_EQ(::tcgetattr(slave_, &t), 0);
    const speed_t expected = baud == 19200 ? B19200 : baud == 38400 ? B38400 : B115200;
    EXPECT_EQ(cfgetospeed(&t), expected) << baud;
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
  }
  TCom odd;
  odd.Port = path_;
  odd.BaudRate = 31250;
  EXPECT_TRUE(odd.Open());
  EXPECT_TRUE(odd.WriteByte(0x01));
}

TEST(ComClosed, EveryOperationDoesNothingAndFails) {
  TCom com;
  EXPECT_FALSE(com.IsOpen());
  EXPECT_FALSE(com.WriteByte(0x80));
  EXPECT_EQ(com.BytesWritten, 0u);
  uint8_t place = 9;
  EXPECT_FALSE(com.ReadByte(place, 10));
  EXPECT_EQ(place, 9);
  EXPECT_FALSE(com.DataWaiting());
  EXPECT_EQ(com.ReadWaitingByte(), 0);
  EXPECT_FALSE(com.SetLine(TLineFunction::SetDtr));
  com.PurgeAll();
  com.Close();
  EXPECT_FALSE(com.IsOpen());
}

TEST(ComOpen, FailsForAMissingPortAndForAFileThatIsNoTerminal) {
  for (const char* name : {"/dev/cvloader-no-such-port", "COM12", "/dev/null"}) {
    TCom com;
    com.Port = name;
    EXPECT_FALSE(com.Open()) << name;
    EXPECT_FALSE(com.IsOpen());
  }
}

}  // namespace
