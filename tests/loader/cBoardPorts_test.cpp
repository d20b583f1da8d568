// Board port searches over lists of present serial ports.
#include "loader/cBoardPorts.h"

#include <gtest/gtest.h>

namespace {

using ldr::TSerialPortInfo;

TSerialPortInfo Usb(const std::string& tty, uint16_t vid, uint16_t pid, std::string description,
                    std::string manufacturer = {}, std::string serial = {}) {
  TSerialPortInfo p;
  p.portName = tty;
  p.systemLocation = "/dev/" + tty;
  p.hasIds = true;
  p.vendorId = vid;
  p.productId = pid;
  p.description = std::move(description);
  p.manufacturer = std::move(manufacturer);
  p.serialNumber = std::move(serial);
  return p;
}

TSerialPortInfo Plain(const std::string& tty) {
  TSerialPortInfo p;
  p.portName = tty;
  p.systemLocation = "/dev/" + tty;
  return p;
}

struct BoardCase {
  const char* what;
  std::vector<TSerialPortInfo> ports;
  std::string expected;
};

class FindBoardPortCases : public ::testing::TestWithParam<BoardCase> {};

TEST_P(FindBoardPortCases, Finds) {
  EXPECT_EQ(ldr::FindBoardPort(GetParam().ports), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FindBoardPortCases,
    ::testing::Values(
        BoardCase{"nothing present", {}, ""},
        BoardCase{"the board among other ports",
                  {Plain("ttyS0"), Usb("ttyACM0", 0x1781, 0x03E8, "Corvane Board"),
                   Usb("ttyUSB0", 0x0403, 0x6001, "FT232R")},
                  "/dev/ttyACM0"},
        BoardCase{"the product name in any letter case",
                  {Usb("ttyACM3", 0x1781, 0x03E8, "cORVANE board (rev 2)")},
                  "/dev/ttyACM3"},
        BoardCase{"right ids without the product name", {Usb("ttyACM0", 0x1781, 0x03E8, "USB Serial")}, ""},
        BoardCase{"the name on another device", {Usb("ttyACM0", 0x1781, 0x03E9, "Corvane Board")}, ""},
        BoardCase{"the name on a port without ids",
                  {[] {
                    TSerialPortInfo p = Plain("ttyS4");
                    p.description = "Corvane";
                    return p;
                  }()},
                  ""},
        BoardCase{"an empty product text falls back to the manufacturer",
                  {Usb("ttyACM1", 0x1781, 0x03E8, "", "Corvane Systems")},
                  "/dev/ttyACM1"},
        BoardCase{"a product text that lacks it is not replaced by the manufacturer",
                  {Usb("ttyACM1", 0x1781, 0x03E8, "Serial", "Corvane Systems")},
                  ""},
        BoardCase{"two boards: the last listed wins",
                  {Usb("ttyACM0", 0x1781, 0x03E8, "Corvane Board"),
                   Usb("ttyACM1", 0x1781, 0x03E8, "Corvane Board")},
                  "/dev/ttyACM1"}));

TEST(FindPellionPort, MatchesTheBoardsFtdiSerialNumberOnly) {
  const std::vector<TSerialPortInfo> ports = {
      Usb("ttyUSB0", 0x0403, 0xAC75, "FT232R USB UART", "FTDI", "Pellion18"),
      Usb("ttyUSB1", 0x0403, 0xAC76, "FT232R USB UART", "FTDI", "pellion24a"),
      Usb("ttyUSB2", 0x0403, 0xAC76, "FT232R USB UART", "FTDI", "Other24"),
  };
  EXPECT_EQ(ldr::FindPellion18Port(ports), "/dev/ttyUSB0");
  EXPECT_EQ(ldr::FindPellion24Port(ports), "/dev/ttyUSB1");
  // The right serial number on the other board's product id, or on another vendor, is not it.
  EXPECT_EQ(ldr::FindPellion24Port({Usb("ttyUSB0", 0x0403, 0xAC75, "", "", "Pellion24A")}), "");
  EXPECT_EQ(ldr::FindPellion18Port({Usb("ttyUSB0", 0x1234, 0xAC75, "", "", "Pellion18A")}), "");
  EXPECT_EQ(ldr::FindPellion18Port({}), "");
}

}  // namespace
