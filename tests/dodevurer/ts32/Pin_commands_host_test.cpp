// The pin and peripheral commands of the 32-bit core proven where their effect can be read back:
// BASIC programs compiled by the kit's console compiler for the Corvane 32 toolsuite, their C
// built for the host against the stand-in device of tests/support/host32 and run there, so that
// the special function registers the commands wrote (the port's latch, direction and invert
// registers, the converter's control, the timer and the output compare unit) are copied into
// variables the test reads from the program's RAM.
//
// The host's registers are plain memory: a write to an invert register does not change the
// latch, so a toggle is proven by the bit it writes into the invert register.
#include <gtest/gtest.h>

#include <string>

#include "dodevurer/ts32/HostProgram32.h"
#include "support/TestPaths.h"

namespace {

using cvtest32::BasicBuild;
using cvtest32::CompileBasic;
using cvtest32::Named;
using cvtest32::Ram;

class PinCommandsOnTheHost : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_HOST32(); }
  cvtest::ScratchDir scratch;
};

// A pin named directly (a bit of the port or of the latch) and a pin passed by reference: each
// command changes its own pin's latch and direction bits and leaves the port's others alone.
TEST_F(PinCommandsOnTheHost, LatchAndDirectionBitsAfterEachPinCommand) {
  const BasicBuild b = CompileBasic(scratch, "pins",
                                    "Device = 32MX150F128B\r\n"
                                    "Clock = 40\r\n"
                                    "#option _showvar = true\r\n"
                                    "Dim Lat1 As LongWord\r\n"
                                    "Dim Tris1 As LongWord\r\n"
                                    "Dim Inv1 As LongWord\r\n"
                                    "Dim Lat2 As LongWord\r\n"
                                    "Dim Tris2 As LongWord\r\n"
                                    "Dim Inv2 As LongWord\r\n"
                                    "Dim Led As LATB.5\r\n"
                                    "Sub PinHigh(ByRef pPin As Bit)\r\n"
                                    "   High(pPin)\r\n"
                                    "End Sub\r\n"
                                    "Sub PinLow(ByRef pPin As Bit)\r\n"
                                    "   Low(pPin)\r\n"
                                    "End Sub\r\n"
                                    "Sub PinToggle(ByRef pPin As Bit)\r\n"
                                    "   Toggle(pPin)\r\n"
                                    "End Sub\r\n"
                                    "Sub PinInput(ByRef pPin As Bit)\r\n"
                                    "   Input(pPin)\r\n"
                                    "End Sub\r\n"
                                    "Sub Main()\r\n"
                                    "   LATB = $00F0\r\n"
                                    "   TRISB = $FFFF\r\n"
                                    "   LATBINV = 0\r\n"
                                    "   PORTBINV = 0\r\n"
                                    "   High(PORTB.0)\r\n"
                                    "   Low(PORTB.4)\r\n"
                                    "   Toggle(PORTB.6)\r\n"
                                    "   Output(PORTB.8)\r\n"
                                    "   High(LATB.9)\r\n"
                                    "   Toggle(Led)\r\n"
                                    "   PORTB.10 = 1\r\n"
                                    "   Lat1 = LATB\r\n"
                                    "   Tris1 = TRISB\r\n"
                                    "   Inv1 = LATBINV\r\n"
                                    "   TRISB = 0\r\n"
                                    "   Input(PORTB.1)\r\n"
                                    "   PinHigh(PORTB.11)\r\n"
                                    "   PinInput(PORTB.12)\r\n"
                                    "   PinLow(PORTB.7)\r\n"
                                    "   PinToggle(PORTB.3)\r\n"
                                    "   Lat2 = LATB\r\n"
                                    "   Tris2 = TRISB\r\n"
                                    "   Inv2 = PORTBINV\r\n"
                                    "End Sub\r\n");
  ASSERT_FALSE(b.c.empty()) << b.output;
  EXPECT_EQ(b.output.find("Error"), std::string::npos) << b.output;
  EXPECT_FALSE(b.hex.empty()) << "the same C builds for the PIC32\n" << b.output;
  const Ram ram = cvtest32::RunOnHost(scratch, b.c);
  ASSERT_EQ(ram.error, "") << b.c;
  // $F0, pin 0 high, pin 4 low, pin 9 high through the latch, pin 10 stored through the port
  // into the latch; the toggles leave the latch to the invert register.
  EXPECT_EQ(ram.U(Named(ram, "Lat1"), 4), 0x6E1u);
  // Every pin a command touched is an output: 0, 4, 5, 6, 8 and 9.
  EXPECT_EQ(ram.U(Named(ram, "Tris1"), 4), 0xFC8Eu);
  EXPECT_EQ(ram.U(Named(ram, "Inv1"), 4), 0x60u) << "pins 5 and 6 toggled";
  // Through a reference: pin 11 high and pin 7 low in the latch, pins 1 and 12 inputs, pins 7,
  // 11 and 3 outputs, and the toggle of pin 3 written into the port's invert register.
  EXPECT_EQ(ram.U(Named(ram, "Lat2"), 4), 0xE61u);
  EXPECT_EQ(ram.U(Named(ram, "Tris2"), 4), 0x1002u);
  EXPECT_EQ(ram.U(Named(ram, "Inv2"), 4), 0x8u);
}

// The converter's reference and the PWM unit: the registers hold what the commands wrote, the
// 16-bit writes leave the upper half of a 32-bit register as it was. The timer is set up only
// when the program names its registers nowhere else, so the test reads them through variables
// placed at their addresses.
TEST_F(PinCommandsOnTheHost, ReferencePwmAndDutyRegisters) {
  const BasicBuild b = CompileBasic(scratch, "pwm",
                                    "Device = 32MX150F128B\r\n"
                                    "Clock = 40\r\n"
                                    "#option _showvar = true\r\n"
                                    "Dim Ref As LongWord\r\n"
                                    "Dim Period As LongWord\r\n"
                                    "Dim Timer As LongWord\r\n"
                                    "Dim Control As LongWord\r\n"
                                    "Dim Compare As LongWord\r\n"
                                    "Dim Duty As LongWord\r\n"
                                    "Dim Stopped As LongWord\r\n"
                                    "Dim PeriodView As LongWord Absolute $BF800820\r\n"
                                    "Dim TimerView As LongWord Absolute $BF800800\r\n"
                                    "Sub Main()\r\n"
                                    "   AD1CON2 = $FFFFFFFF\r\n"
                                    "   AnalogReference(3)\r\n"
                                    "   Ref = AD1CON2\r\n"
                                    "   OC2R = $1234\r\n"
                                    "   EnablePWM(PORTB.4)\r\n"
                                    "   SetDuty(PORTB.4, 300)\r\n"
                                    "   Period = PeriodView\r\n"
                                    "   Timer = TimerView\r\n"
                                    "   Control = OC2CON\r\n"
                                    "   Compare = OC2R\r\n"
                                    "   Duty = OC2RS\r\n"
                                    "   DisablePWM(PORTB.4)\r\n"
                                    "   Stopped = OC2CON\r\n"
                                    "End Sub\r\n");
  ASSERT_FALSE(b.c.empty()) << b.output;
  EXPECT_EQ(b.output.find("Error"), std::string::npos) << b.output;
  const Ram ram = cvtest32::RunOnHost(scratch, b.c);
  ASSERT_EQ(ram.error, "") << b.c;
  EXPECT_EQ(ram.U(Named(ram, "Ref"), 4), 0xFFFF7FFFu) << "VCFG = 3 in bits 15-13 of the low half";
  EXPECT_EQ(ram.U(Named(ram, "Period"), 4), 4095u);
  EXPECT_EQ(ram.U(Named(ram, "Timer"), 4), 0x8060u) << "timer 2 on, prescaler 1:64";
  EXPECT_EQ(ram.U(Named(ram, "Control"), 4), 0x8006u) << "RB4 is output compare 2 in PWM mode";
  EXPECT_EQ(ram.U(Named(ram, "Compare"), 4), 0u);
  EXPECT_EQ(ram.U(Named(ram, "Duty"), 4), 300u);
  EXPECT_EQ(ram.U(Named(ram, "Stopped"), 4), 0u);
}

}  // namespace
