// The PIC18 processor ids of the COFF writers and the compile sequence's device checks.
#include "compiler/codegen/cCOFFDeviceID.h"

#include <gtest/gtest.h>

namespace {

TEST(COFFProcessorID, LookUpIgnoresLetterCase) {
  struct {
    const char* name;
    uint16_t id;
  } cases[] = {
      {"18F452", 0x452F},
      {"18f452", 0x452F},
      {"18F25K22", 0xD522},
      {"18f25k22", 0xD522},
      {"18F14K50", 0xA145},
      {"18F26K22", 0xD622},
      {"18F45K22", 0xE522},
      {"18F46K22", 0xE622},
      {"18F4550", 0x4550},
      {"18F8310", 0x8310},  // the last row
      // Rows whose ids do not repeat the digits of their names are taken as they stand.
      {"18F8313", 0x8413},
      {"18F8627", 0x8625},
      {"18F8722", 0x8721},
      {"18F6622", 0xF622},
  };
  for (const auto& c : cases) EXPECT_EQ(cv::COFFProcessorID(c.name), c.id) << c.name;
}

TEST(COFFProcessorID, UnknownNamesGiveTheDefault) {
  for (const char* name : {"PIC18F25K22", "", "18F25K22 ", "24HJ128GP502", "18F"})
    EXPECT_EQ(cv::COFFProcessorID(name), 17711) << '"' << name << '"';
}

}  // namespace
