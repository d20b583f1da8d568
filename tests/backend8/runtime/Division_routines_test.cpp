// The integer division routines run in the simulator over tables of dividends and divisors: the
// edge values (0, 1, the largest and, for the signed routines, the most negative value and -1),
// division by zero as the routines define it, and a spread of other values, each checked against
// the host's arithmetic: quotient, remainder, W at return and the registers a routine promises to
// keep or change. The writer's order of the five texts is checked on the written front part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/runtime/Library_18.h"
#include "backend8/runtime/Runtime_library.h"
#include "support/Backend8Setup.h"
#include "support/Runtime_harness.h"

namespace {

using b8::Routine;
using cvtest::Load_value;
using cvtest::Save;
using cvtest::Save_value;
using Lines = std::vector<std::string>;

struct Division {
  uint32_t dividend;
  uint32_t divisor;
};

// Each case saves its results into a slot of 24 bytes from 0x100 (at most 149 cases).
constexpr uint32_t kSlot = 24;
uint32_t Slot(size_t i) {
  return 0x100 + kSlot * static_cast<uint32_t>(i);
}

std::vector<Division> Cases(const std::vector<uint32_t>& edges, uint32_t mask, uint32_t seed, int spread) {
  std::vector<Division> cases;
  for (uint32_t a : edges) {
    for (uint32_t b : edges) cases.push_back({a & mask, b & mask});
  }
  cvtest::Case_numbers n(seed);
  for (int i = 0; i < spread; ++i) {
    uint32_t a = n.Next() & mask;
    // Divisors of every size: shift a random value right by a random amount.
    uint32_t b = (n.Next() & mask) >> (n.Next() % 31);
    cases.push_back({a, b});
  }
  return cases;
}

int32_t Signed(uint32_t v, int bits) {
  uint32_t sign = 1u << (bits - 1);
  uint32_t m = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  v &= m;
  return static_cast<int32_t>(v & sign ? static_cast<int64_t>(v) - (int64_t{1} << bits) : v);
}

uint32_t Magnitude(int32_t v) {
  return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

std::string Trace(const Division& d) {
  return std::to_string(d.dividend) + " / " + std::to_string(d.divisor);
}

class DivisionRoutines : public cvtest::Runtime_test {};

TEST_F(DivisionRoutines, Unsigned16By16) {
  auto cases = Cases({0, 1, 2, 7, 255, 256, 1000, 32768, 65534, 65535}, 0xFFFF, 16, 45);
  b8::Request_routine(Routine::QB_DVD16x16);
  Lines c;
  for (size_t i = 0; i < cases.size(); ++i) {
    Load_value(c, "QB_SV0", cases[i].dividend, 2);
    Load_value(c, "QB_SV1", cases[i].divisor, 2);
    c.push_back("    call QB_DVD16x16");
    c.push_back(Save("WREG", Slot(i) + 8));
    Save_value(c, "QB_SV0", 2, Slot(i));
    Save_value(c, "QB_SV2", 2, Slot(i) + 4);
    Save_value(c, "QB_SV1", 2, Slot(i) + 12);
    Save_value(c, "QB_SV5", 1, Slot(i) + 16);
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Division& d = cases[i];
    SCOPED_TRACE(Trace(d));
    // A zero divisor gives the quotient 65535 and the dividend as remainder.
    uint32_t q = d.divisor ? d.dividend / d.divisor : 65535;
    uint32_t rem = d.divisor ? d.dividend % d.divisor : d.dividend;
    EXPECT_EQ(r.Value(Slot(i), 2), q) << "quotient";
    EXPECT_EQ(r.Value(Slot(i) + 4, 2), rem) << "remainder";
    EXPECT_EQ(r.At(Slot(i) + 8), q & 255) << "W";
    EXPECT_EQ(r.Value(Slot(i) + 12, 2), d.divisor) << "divisor kept";
    EXPECT_EQ(r.At(Slot(i) + 16), 0) << "loop counter";
  }
}

TEST_F(DivisionRoutines, Unsigned32By32) {
  auto cases = Cases({0, 1, 2, 7, 65536, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF}, 0xFFFFFFFF, 32, 60);
  b8::Request_routine(Routine::QB_DIV_U_32X32);
  Lines c;
  for (size_t i = 0; i < cases.size(); ++i) {
    Load_value(c, "QB_SV0", cases[i].dividend, 4);
    Load_value(c, "QB_SV2", cases[i].divisor, 4);
    c.push_back("    movlw 77");
    c.push_back("    movwf PRODL,0");
    c.push_back("    call QB_DIV_U_32X32");
    Save_value(c, "QB_SV5", 4, Slot(i));
    Save_value(c, "QB_SV3", 4, Slot(i) + 4);
    Save_value(c, "QB_SV2", 4, Slot(i) + 12);
    Save_value(c, "QB_SV0", 4, Slot(i) + 16);
    c.push_back(Save("PRODL", Slot(i) + 20));
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Division& d = cases[i];
    SCOPED_TRACE(Trace(d));
    // A zero divisor gives 0 and 0 and leaves the dividend and PRODL as they were.
    EXPECT_EQ(r.Value(Slot(i), 4), d.divisor ? d.dividend / d.divisor : 0u) << "quotient";
    EXPECT_EQ(r.Value(Slot(i) + 4, 4), d.divisor ? d.dividend % d.divisor : 0u) << "remainder";
    EXPECT_EQ(r.Value(Slot(i) + 12, 4), d.divisor) << "divisor kept";
    EXPECT_EQ(r.Value(Slot(i) + 16, 4), d.divisor ? 0u : d.dividend) << "dividend shifted out";
    EXPECT_EQ(r.At(Slot(i) + 20), d.divisor ? 0 : 77) << "loop counter";
  }
}

// Signed quotient truncated toward zero and wrapped to the width; the remainder takes the
// dividend's sign, so that quotient * divisor + remainder gives the dividend back.
struct Signed_result {
  uint32_t quotient;
  uint32_t remainder;
};

Signed_result Signed_division(uint32_t a, uint32_t b, int bits) {
  int32_t sa = Signed(a, bits), sb = Signed(b, bits);
  uint32_t m = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  if (sb == 0) return {0, 0};
  uint32_t ma = Magnitude(sa), mb = Magnitude(sb);
  uint32_t q = ma / mb;
  if ((sa < 0) != (sb < 0)) q = 0u - q;
  uint32_t rem = ma % mb;
  if (sa < 0) rem = 0u - rem;
  return {q & m, rem & m};
}

TEST_F(DivisionRoutines, Signed8By8) {
  auto cases = Cases({0, 1, 2, 3, 7, 127, 128, 129, 254, 255}, 0xFF, 8, 40);
  cases.push_back({static_cast<uint8_t>(-7), 2});
  b8::Request_routine(Routine::QB_DIV_S_8X8);
  Lines c;
  for (size_t i = 0; i < cases.size(); ++i) {
    c.push_back("    movlw " + std::to_string(cases[i].divisor));
    c.push_back("    movwf PRODH,0");
    c.push_back("    movlw 99");
    c.push_back("    movwf QB_SV0,0");  // the loop counter is left alone when the loop is skipped
    c.push_back("    movlw " + std::to_string(cases[i].dividend));
    c.push_back("    call QB_DIV_S_8X8");
    c.push_back(Save("WREG", Slot(i) + 8));
    Save_value(c, "QB_SV1H", 1, Slot(i));
    Save_value(c, "QB_SV1", 1, Slot(i) + 4);
    Save_value(c, "QB_SV0", 1, Slot(i) + 12);
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Division& d = cases[i];
    SCOPED_TRACE(std::to_string(Signed(d.dividend, 8)) + " / " + std::to_string(Signed(d.divisor, 8)));
    Signed_result want = Signed_division(d.dividend, d.divisor, 8);
    if (d.divisor == 0) {
      // Division by zero: -1 for a dividend of 0 or more, +1 for a negative one; the remainder
      // is the dividend itself.
      want = {Signed(d.dividend, 8) < 0 ? 1u : 255u, d.dividend & 255};
    }
    EXPECT_EQ(r.At(Slot(i)), want.quotient) << "quotient";
    EXPECT_EQ(r.At(Slot(i) + 8), want.quotient) << "W";
    EXPECT_EQ(r.At(Slot(i) + 4), want.remainder) << "remainder";
    // The loop is skipped when the dividend's magnitude is below the divisor's.
    bool skipped = Magnitude(Signed(d.dividend, 8)) < Magnitude(Signed(d.divisor, 8));
    EXPECT_EQ(r.At(Slot(i) + 12), skipped ? 99 : 0) << "loop counter";
  }
}

TEST_F(DivisionRoutines, Signed16By16) {
  auto cases = Cases({0, 1, 2, 7, 0x7FFF, 0x8000, 0x8001, 0xFFFE, 0xFFFF}, 0xFFFF, 1616, 50);
  cases.push_back({7, static_cast<uint16_t>(-2)});
  b8::Request_routine(Routine::QB_DIV_S_16X16);
  Lines c;
  for (size_t i = 0; i < cases.size(); ++i) {
    Load_value(c, "QB_SV4", cases[i].dividend, 2);
    Load_value(c, "QB_SV2", cases[i].divisor, 2);
    c.push_back("    call QB_DIV_S_16X16");
    c.push_back(Save("WREG", Slot(i) + 8));
    Save_value(c, "QB_SV0", 2, Slot(i));
    Save_value(c, "QB_SV1", 2, Slot(i) + 4);
    Save_value(c, "QB_SV2", 2, Slot(i) + 12);
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Division& d = cases[i];
    SCOPED_TRACE(std::to_string(Signed(d.dividend, 16)) + " / " + std::to_string(Signed(d.divisor, 16)));
    Signed_result want = Signed_division(d.dividend, d.divisor, 16);
    EXPECT_EQ(r.Value(Slot(i), 2), want.quotient) << "quotient";
    EXPECT_EQ(r.At(Slot(i) + 8), want.quotient & 255) << "W";
    EXPECT_EQ(r.Value(Slot(i) + 4, 2), want.remainder) << "remainder";
    EXPECT_EQ(r.Value(Slot(i) + 12, 2), Magnitude(Signed(d.divisor, 16)) & 0xFFFF) << "divisor's magnitude";
  }
}

TEST_F(DivisionRoutines, Signed32By32) {
  auto cases =
      Cases({0, 1, 2, 7, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFE, 0xFFFFFFFF}, 0xFFFFFFFF, 3232, 60);
  cases.push_back({static_cast<uint32_t>(-7), 2});
  b8::Request_routine(Routine::QB_SDVD32x32);
  Lines c;
  for (size_t i = 0; i < cases.size(); ++i) {
    Load_value(c, "QB_SV0", cases[i].dividend, 4);
    Load_value(c, "QB_SV2", cases[i].divisor, 4);
    c.push_back("    call QB_SDVD32x32");
    Save_value(c, "QB_SV5", 4, Slot(i));
    Save_value(c, "QB_SV3", 4, Slot(i) + 4);
    Save_value(c, "QB_SV2", 4, Slot(i) + 12);
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Division& d = cases[i];
    SCOPED_TRACE(std::to_string(Signed(d.dividend, 32)) + " / " + std::to_string(Signed(d.divisor, 32)));
    Signed_result want = Signed_division(d.dividend, d.divisor, 32);
    EXPECT_EQ(r.Value(Slot(i), 4), want.quotient) << "quotient";
    EXPECT_EQ(r.Value(Slot(i) + 4, 4), want.remainder) << "remainder";
    EXPECT_EQ(r.Value(Slot(i) + 12, 4), Magnitude(Signed(d.divisor, 32))) << "divisor's magnitude";
  }
}

TEST(DivisionTexts, WrittenInTheirOrderAndOnlyWhenRequested) {
  cvtest::Reset_backend8_state();
  b8::Clear_routine_texts();
  b8::Register_runtime_library();
  auto position = [](const Lines& l, const std::string& label) {
    return std::find(l.begin(), l.end(), label) - l.begin();
  };
  Lines none = b8::Build_assembler_front();
  for (const char* label :
       {"QB_DIV_U_32X32", "QB_DIV_S_8X8", "QB_DIV_S_16X16", "QB_SDVD32x32", "QB_DVD16x16"}) {
    EXPECT_EQ(std::find(none.begin(), none.end(), label), none.end()) << label;
  }
  for (Routine r : {Routine::QB_DVD16x16, Routine::QB_SDVD32x32, Routine::QB_DIV_S_16X16,
                    Routine::QB_DIV_S_8X8, Routine::QB_DIV_U_32X32}) {
    b8::Request_routine(r);
  }
  Lines all = b8::Build_assembler_front();
  auto u32 = position(all, "QB_DIV_U_32X32"), s8 = position(all, "QB_DIV_S_8X8"),
       s16 = position(all, "QB_DIV_S_16X16"), s32 = position(all, "QB_SDVD32x32"),
       u16 = position(all, "QB_DVD16x16");
  EXPECT_LT(u32, s8);
  EXPECT_LT(s8, s16);
  EXPECT_LT(s16, s32);
  EXPECT_LT(s32, u16);
  EXPECT_LT(u16, position(all, "QBCDSTD"));
  // The signed byte division writes its mnemonics with a capital first letter.
  EXPECT_EQ(all[static_cast<size_t>(s8) + 1], "    Movwf 4083,0");
  EXPECT_EQ(all[static_cast<size_t>(s16) - 1], "    Return");  // its end, without a shadow operand
}

}  // namespace
