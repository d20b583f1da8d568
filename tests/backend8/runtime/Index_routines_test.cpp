// The bit-index routines run in the simulator: QB_INDTOBIT's address and mask for indexes over the
// whole byte range (with the carry set or clear at entry, and across a 256-byte page),
// QB_CTOIND's store of the carry into one bit, QB_GETA_BIT's read of bit n, all checked against
// the host's arithmetic on a known RAM pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/runtime/Library_18.h"
#include "support/Runtime_harness.h"

namespace {

using b8::Routine;
using Lines = std::vector<std::string>;

// The caller first fills 0x100 to 0x2FF with byte(a) = 11 + 37 * (a - 0x100), modulo 256.
uint8_t Pattern(uint32_t address) {
  return static_cast<uint8_t>(11 + 37 * (address - 0x100));
}

void Fill_pattern(Lines& c) {
  // Until FSR0H reaches 3.
  c.insert(c.end(), {"    lfsr 0, 0x100", "    movlw 11", "QB_T_FILL", "    movwf POSTINC0,0", "    addlw 37",
                     "    btfss FSR0H,1,0", "    bra QB_T_FILL", "    btfss FSR0H,0,0", "    bra QB_T_FILL"});
}

using cvtest::Hex;
using cvtest::Save;

class IndexRoutines : public cvtest::Runtime_test {};

struct IndexCase {
  uint8_t index;
  uint32_t base;
  bool carry;
};

TEST_F(IndexRoutines, IndexToBitGivesByteAddressMaskAndBit) {
  const IndexCase cases[] = {
      {13, 0x120, false},
      {255, 0x100, false},
      {0, 0x100, false},
      {7, 0x100, false},
      {8, 0x100, false},
      {100, 0x180, false},
      {13, 0x120, true},
      {255, 0x100, true},
      {0, 0x140, true},
      {58, 0x150, true},
      // Across a page: the offset carries into FSR0H.
      {200, 0x1F0, false},
      {31, 0x1FD, true},
  };
  b8::Request_routine(Routine::QB_INDTOBIT);
  Lines c;
  Fill_pattern(c);
  uint32_t out = 0x400;
  for (const IndexCase& k : cases) {
    c.push_back("    lfsr 0, " + Hex(k.base));
    c.push_back(k.carry ? "    bsf STATUS,0,0" : "    bcf STATUS,0,0");
    c.push_back("    movlw " + std::to_string(k.index));
    c.push_back("    call QB_INDTOBIT");
    c.push_back(Save("STATUS", out + 4));
    c.push_back(Save("WREG", out + 3));
    c.push_back(Save("FSR0L", out));
    c.push_back(Save("FSR0H", out + 1));
    c.push_back(Save("QB_SV0", out + 2));
    out += 8;
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.assembled) << r.messages;
  ASSERT_TRUE(r.finished) << r.messages;
  out = 0x400;
  for (const IndexCase& k : cases) {
    SCOPED_TRACE("index " + std::to_string(k.index) + " at " + Hex(k.base) + (k.carry ? ", carry set" : ""));
    uint32_t address = k.base + k.index / 8;
    uint8_t mask = static_cast<uint8_t>(1u << (k.index & 7));
    uint8_t bit = Pattern(address) & mask;
    EXPECT_EQ(r.Value(out, 2), address);
    EXPECT_EQ(r.At(out + 2), mask);
    EXPECT_EQ(r.At(out + 3), bit);
    EXPECT_EQ((r.At(out + 4) >> 2) & 1, bit == 0 ? 1 : 0) << "zero flag";
    out += 8;
  }
  // The computed jump into the table adds to PCL alone: the table must not cross a page.
  uint32_t table = r.symbols["QB_CONVTABLE"];
  EXPECT_EQ(table >> 8, (table + 14) >> 8);
}

struct StoreCase {
  uint8_t byte;
  uint8_t mask;
  bool carry;
};

TEST_F(IndexRoutines, CarryIntoIndexedBitLeavesTheOthers) {
  std::vector<StoreCase> cases = {{0xF0, 0x04, true}, {0xF4, 0x04, false}};
  for (uint8_t byte : {0x00, 0xFF, 0x5A}) {
    for (int b = 0; b < 8; ++b) {
      cases.push_back({byte, static_cast<uint8_t>(1u << b), true});
      cases.push_back({byte, static_cast<uint8_t>(1u << b), false});
    }
  }
  b8::Request_routine(Routine::QB_CTOIND);
  Lines c;
  uint32_t out = 0x300;
  for (const StoreCase& k : cases) {
    c.push_back("    lfsr 0, " + Hex(out));
    c.push_back("    movlw " + std::to_string(k.byte));
    c.push_back("    movwf INDF0,0");
    c.push_back("    movlw " + std::to_string(k.mask));
    c.push_back("    movwf QB_SV0,0");
    c.push_back(k.carry ? "    bsf STATUS,0,0" : "    bcf STATUS,0,0");
    c.push_back("    call QB_CTOIND");
    ++out;
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  out = 0x300;
  for (const StoreCase& k : cases) {
    uint8_t want = k.carry ? (k.byte | k.mask) : (k.byte & ~k.mask);
    EXPECT_EQ(r.At(out++), want) << "byte " << int(k.byte) << " mask " << int(k.mask) << " carry " << k.carry;
  }
}

struct ReadCase {
  uint8_t byte;
  uint8_t n;
  bool carry;
};

TEST_F(IndexRoutines, GetBitReturnsBitNAsZeroOrOne) {
  std::vector<ReadCase> cases;
  for (uint8_t byte : {0x01, 0x80, 0xA5, 0x5A}) {
    for (uint8_t n = 0; n < 8; ++n) cases.push_back({byte, n, n % 2 == 0});
  }
  // Bit number 8 goes once round PRODL and the carry, and so returns the carry as it stood
  // before the first rotation: the incf of the count has cleared it, whatever it was at entry.
  cases.push_back({0xFF, 8, false});
  cases.push_back({0xFF, 8, true});
  cases.push_back({0x00, 8, true});
  b8::Request_routine(Routine::QB_GETA_BIT);
  Lines c;
  uint32_t out = 0x300;
  for (const ReadCase& k : cases) {
    c.push_back("    lfsr 0, " + Hex(out + 1));
    c.push_back("    movlw " + std::to_string(k.byte));
    c.push_back("    movwf INDF0,0");
    c.push_back(k.carry ? "    bsf STATUS,0,0" : "    bcf STATUS,0,0");
    c.push_back("    movlw " + std::to_string(k.n));
    c.push_back("    call QB_GETA_BIT");
    c.push_back(Save("STATUS", out + 2));
    c.push_back(Save("WREG", out));
    out += 4;
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  out = 0x300;
  for (const ReadCase& k : cases) {
    int want = k.n < 8 ? (k.byte >> k.n) & 1 : 0;
    EXPECT_EQ(r.At(out), want) << "byte " << int(k.byte) << " bit " << int(k.n);
    EXPECT_EQ(r.At(out + 2) & 1, want) << "carry, byte " << int(k.byte) << " bit " << int(k.n);
    EXPECT_EQ(r.At(out + 1), k.byte) << "the byte is only read";
    out += 4;
  }
}

}  // namespace
