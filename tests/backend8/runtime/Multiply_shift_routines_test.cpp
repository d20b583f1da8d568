// The multiplication and shift routines run in the simulator over tables of factors and counts
// (edge values and a spread), checked against the host's arithmetic: the full 32- and 64-bit
// products, the signed 16-bit entries, and logical shifts by every count from 0 to 255. The
// written texts are checked for what the watchdog and the signed request change.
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
using b8::State;
using cvtest::Load_value;
using cvtest::Save;
using cvtest::Save_value;
using Lines = std::vector<std::string>;

constexpr uint32_t kSlot = 24;  // from 0x100: at most 149 cases per program
uint32_t Slot(size_t i) {
  return 0x100 + kSlot * static_cast<uint32_t>(i);
}

struct Factors {
  uint32_t a;
  uint32_t b;
};

std::vector<Factors> Cases(const std::vector<uint32_t>& edges, uint32_t mask, uint32_t seed, int spread) {
  std::vector<Factors> cases;
  for (uint32_t a : edges) {
    for (uint32_t b : edges) cases.push_back({a & mask, b & mask});
  }
  cvtest::Case_numbers n(seed);
  for (int i = 0; i < spread; ++i) cases.push_back({n.Next() & mask, (n.Next() & mask) >> (n.Next() % 24)});
  return cases;
}

std::string Trace(const Factors& f) {
  return std::to_string(f.a) + " x " + std::to_string(f.b);
}

class MultiplyRoutines : public cvtest::Runtime_test {};

TEST_F(MultiplyRoutines, Unsigned16By16IntoThirtyTwoBits) {
  auto cases = Cases({0, 1, 2, 255, 256, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF}, 0xFFFF, 16, 60);
  b8::Request_routine(Routine::QB_MULT16x16);
  Lines c;
  for (size_t i = 0; i < cases.size(); ++i) {
    Load_value(c, "QB_SV1", cases[i].a, 2);
    Load_value(c, "QB_SV5", cases[i].b, 2);
    c.push_back("    call QB_MULT16x16");
    c.push_back(Save("WREG", Slot(i) + 4));
    Save_value(c, "QB_SV2", 2, Slot(i));
    Save_value(c, "QB_SV0", 2, Slot(i) + 2);
    Save_value(c, "QB_SV1", 2, Slot(i) + 8);
    Save_value(c, "QB_SV5", 2, Slot(i) + 10);
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(Trace(cases[i]));
    uint32_t p = cases[i].a * cases[i].b;
    EXPECT_EQ(r.Value(Slot(i), 4), p) << "product (low word in QB_SV2, high word in QB_SV0)";
    EXPECT_EQ(r.At(Slot(i) + 4), p & 255) << "W";
    EXPECT_EQ(r.Value(Slot(i) + 8, 2), cases[i].a) << "factors kept";
    EXPECT_EQ(r.Value(Slot(i) + 10, 2), cases[i].b) << "factors kept";
  }
}

TEST_F(MultiplyRoutines, Unsigned32By32IntoSixtyFourBits) {
  auto cases = Cases({0, 1, 2, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF}, 0xFFFFFFFF, 32, 70);
  b8::Request_routine(Routine::QB_MULT32x32);
  Lines c;
  for (size_t i = 0; i < cases.size(); ++i) {
    Load_value(c, "QB_SV0", cases[i].a, 4);
    Load_value(c, "QB_SV2", cases[i].b, 4);
    c.push_back("    call QB_MULT32x32");
    Save_value(c, "QB_SV0", 4, Slot(i));
    Save_value(c, "QB_SV3", 4, Slot(i) + 4);
    Save_value(c, "QB_SV2", 4, Slot(i) + 8);
    Save_value(c, "QB_SV5", 1, Slot(i) + 12);
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(Trace(cases[i]));
    uint64_t p = uint64_t{cases[i].a} * cases[i].b;
    EXPECT_EQ(r.Value(Slot(i), 4), static_cast<uint32_t>(p)) << "low half";
    EXPECT_EQ(r.Value(Slot(i) + 4, 4), static_cast<uint32_t>(p >> 32)) << "high half";
    EXPECT_EQ(r.Value(Slot(i) + 8, 4), cases[i].b) << "second factor kept";
    EXPECT_EQ(r.At(Slot(i) + 12), 0) << "loop counter";
  }
}

TEST_F(MultiplyRoutines, SignedSixteenBitEntries) {
  // (a, b): a 16-bit signed word and b a signed word for QB_SIGN_MULT16x16; for
  // QB_SIGN_MULT_NUM_16x16 a is a full 32-bit factor.
  auto words = Cases({0, 1, 2, 3, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF}, 0xFFFF, 1616, 25);
  auto mixed = Cases({0, 1, 0x12345678, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF}, 0xFFFFFFFF, 3216, 20);
  for (Factors& f : mixed) f.b &= 0xFFFF;
  b8::Request_routine(Routine::QB_MULT32x32);
  State.Signed_multiply_request = 1;
  Lines c;
  size_t slot = 0;
  for (const Factors& f : words) {
    Load_value(c, "QB_SV0", f.a | 0xA5A50000u, 4);  // the upper bytes are the routine's to set
    Load_value(c, "QB_SV2", f.b | 0x5A5A0000u, 4);
    c.push_back("    call QB_SIGN_MULT16x16");
    Save_value(c, "QB_SV0", 4, Slot(slot++));
  }
  for (const Factors& f : mixed) {
    Load_value(c, "QB_SV0", f.a, 4);
    Load_value(c, "QB_SV2", f.b | 0x5A5A0000u, 4);
    c.push_back("    call QB_SIGN_MULT_NUM_16x16");
    Save_value(c, "QB_SV0", 4, Slot(slot++));
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  slot = 0;
  for (const Factors& f : words) {
    int32_t want = int32_t{static_cast<int16_t>(f.a)} * int32_t{static_cast<int16_t>(f.b)};
    EXPECT_EQ(r.Value(Slot(slot++), 4), static_cast<uint32_t>(want))
        << static_cast<int16_t>(f.a) << " x " << static_cast<int16_t>(f.b);
  }
  for (const Factors& f : mixed) {
    uint32_t want = f.a * static_cast<uint32_t>(int32_t{static_cast<int16_t>(f.b)});
    EXPECT_EQ(r.Value(Slot(slot++), 4), want) << f.a << " x " << static_cast<int16_t>(f.b);
  }
}

// --- Shifts ---

std::vector<uint8_t> Counts() {
  std::vector<uint8_t> n;
  for (int k = 0; k <= 34; ++k) n.push_back(static_cast<uint8_t>(k));
  for (int k : {63, 64, 100, 127, 128, 200, 254, 255}) n.push_back(static_cast<uint8_t>(k));
  return n;
}

TEST_F(MultiplyRoutines, ThirtyTwoBitShiftRightByW) {
  const uint32_t values[] = {2147483649u, 0xFFFFFFFFu, 0x12345678u};
  b8::Request_routine(Routine::QB_SHFT_RGHT32);
  Lines c;
  size_t slot = 0;
  for (uint32_t v : values) {
    for (uint8_t n : Counts()) {
      Load_value(c, "QB_SV2", v, 4);
      c.push_back("    movlw " + std::to_string(n));
      c.push_back("    call QB_SHFT_RGHT32");
      c.push_back(Save("WREG", Slot(slot) + 4));
      Save_value(c, "QB_SV2", 4, Slot(slot++));
    }
  }
  ASSERT_LE(slot, 149u);
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  slot = 0;
  for (uint32_t v : values) {
    for (uint8_t n : Counts()) {
      uint32_t want = n >= 32 ? 0 : v >> n;
      EXPECT_EQ(r.Value(Slot(slot), 4), want) << v << " >> " << int(n);
      EXPECT_EQ(r.At(Slot(slot) + 4), 0) << "W, " << v << " >> " << int(n);
      ++slot;
    }
  }
}

// Four bytes per case for the 16-bit shifts.
uint32_t Small_slot(size_t i) {
  return 0x100 + 4 * static_cast<uint32_t>(i);
}

struct Shift16 {
  const char* entry;
  bool left;
};

TEST_F(MultiplyRoutines, SixteenBitShiftsByW) {
  const uint16_t values[] = {32769, 0xFFFF};
  b8::Request_routine(Routine::QB_SHFT_LEFT);
  b8::Request_routine(Routine::QB_SHFT_RGHT);
  const Shift16 shifts[] = {{"QB_SHFT_LEFT", true}, {"QB_SHFT_RGHT", false}};
  Lines c;
  size_t slot = 0;
  for (const Shift16& s : shifts) {
    for (uint16_t v : values) {
      for (uint8_t n : Counts()) {
        c.push_back("    movlw " + std::to_string(v & 255));
        c.push_back("    movwf PRODL,0");
        c.push_back("    movlw " + std::to_string(v >> 8));
        c.push_back("    movwf PRODH,0");
        c.push_back("    movlw " + std::to_string(n));
        c.push_back(std::string("    call ") + s.entry);
        c.push_back(Save("WREG", Small_slot(slot) + 2));
        c.push_back(Save("PRODL", Small_slot(slot)));
        c.push_back(Save("PRODH", Small_slot(slot) + 1));
        ++slot;
      }
    }
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  slot = 0;
  for (const Shift16& s : shifts) {
    for (uint16_t v : values) {
      for (uint8_t n : Counts()) {
        uint16_t want = n >= 16 ? 0 : static_cast<uint16_t>(s.left ? v << n : v >> n);
        EXPECT_EQ(r.Value(Small_slot(slot), 2), want) << s.entry << " " << v << " by " << int(n);
        EXPECT_EQ(r.At(Small_slot(slot) + 2), want & 255) << "W, " << s.entry << " " << v << " by " << int(n);
        ++slot;
      }
    }
  }
}

// --- Texts ---

class MultiplyTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    b8::Clear_routine_texts();
    b8::Register_runtime_library();
  }
  static Lines From(const Lines& all, const std::string& label, size_t count) {
    auto it = std::find(all.begin(), all.end(), label);
    if (it == all.end()) return {};
    return Lines(it, it + static_cast<long>(std::min<size_t>(count, static_cast<size_t>(all.end() - it))));
  }
};

TEST_F(MultiplyTexts, WatchdogClearsOnceBeforeTheShiftLoop) {
  b8::Request_routine(Routine::QB_SHFT_RGHT32);
  Lines off = b8::Build_assembler_front();
  State.Watchdog_on = true;
  Lines on = b8::Build_assembler_front();
  Lines plain = From(off, "QB_SHFT_RGHT32", 11);
  Lines guarded = From(on, "QB_SHFT_RGHT32", 12);
  ASSERT_EQ(guarded.size(), 12u);
  EXPECT_EQ(guarded[1], "    clrwdt");
  guarded.erase(guarded.begin() + 1);
  EXPECT_EQ(guarded, plain) << "the rest of the text is the same";
  EXPECT_EQ(std::count(on.begin(), on.end(), "    clrwdt"), 1);
}

TEST_F(MultiplyTexts, SignedEntriesStandDirectlyAheadOfTheMultiply) {
  b8::Request_routine(Routine::QB_MULT32x32);
  Lines unsigned_only = b8::Build_assembler_front();
  EXPECT_EQ(std::find(unsigned_only.begin(), unsigned_only.end(), "QB_SIGN_MULT16x16"), unsigned_only.end());
  EXPECT_EQ(std::find(unsigned_only.begin(), unsigned_only.end(), "QB_SIGN_MULT_NUM_16x16"),
            unsigned_only.end());
  State.Signed_multiply_request = 1;
  Lines both = b8::Build_assembler_front();
  auto mult = std::find(both.begin(), both.end(), "QB_MULT32x32");
  ASSERT_NE(mult, both.end());
  // Twelve lines of sign extension fall through into the multiply.
  EXPECT_EQ(*(mult - 12), "QB_SIGN_MULT16x16");
  EXPECT_EQ(*(mult - 6), "QB_SIGN_MULT_NUM_16x16");
}

}  // namespace
