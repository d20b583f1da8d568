// Intermediate programs of the translator's statements run as the compiler runs them: the kit's
// Corvane08 turns each into a HEX image (with the optimiser's branch resolution and the run-time
// library), gpsim runs the image, and the tests look at RAM and at the cycle counter. This is
// where a loop that branches to the wrong place, a count loaded into the wrong byte or a pointer
// that does not advance shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "support/Kit_program.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

class StatementsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gputils or gpsim is not installed";
  }
  cvtest::Kit_build Build(const Lines& program) {
    cvtest::Kit_build b = cvtest::Build_with_kit(dir_.path(), program);
    std::ostringstream results;
    for (const std::string& l : b.results) results << l << "\n";
    EXPECT_TRUE(b.Succeeded()) << results.str();
    return b;
  }
  cvtest::ScratchDir dir_;
};

// --- Inline delays: the cycles each sequence takes at its clock ---

// Instruction cycles of n microseconds at the clock, as the delay generator counts them: the
// whole cycles of n * f / 4 for the clock's factor f, one less from 7 cycles on (the loop's own
// setting-up), and the two counts whose sequences are fixed by hand.
int Expected_cycles(uint32_t clock, int n) {
  int f10;  // the factor in tenths
  if (clock < 5000000) {
    f10 = 40;
  } else if (clock < 6000000) {
    f10 = 50;
  } else if (clock < 7000000) {
    f10 = 60;
  } else if (clock < 8000000) {
    f10 = 73;
  } else if (clock < 48000000) {
    f10 = static_cast<int>(clock / 1000000) * 10;
  } else if (clock < 63000000) {
    f10 = 480;
  } else if (clock < 64000000) {
    f10 = 630;
  } else {
    f10 = 640;
  }
  if (f10 == 50 && n == 12) return 13;
  if (f10 == 140 && n == 15) return 52;
  const int k = n * f10 / 40;
  return k <= 6 ? k : k - 1;
}

int Inline_limit(uint32_t clock) {
  return clock < 5000000 ? 23 : clock < 8000000 ? 25 : 15;
}

class InlineDelayCycles : public StatementsRun, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(InlineDelayCycles, MatchTheClock) {
  const uint32_t clock = GetParam();
  const int limit = Inline_limit(clock);
  Lines program = {"DEVICE 18F25K22", "XTAL_ACTUAL " + std::to_string(clock)};
  std::vector<std::string> stops;
  for (int n = 1; n <= limit; ++n) {
    stops.push_back("L" + std::to_string(n));
    program.push_back(stops.back() + ":");
    program.push_back("DELAYUS " + std::to_string(n));
  }
  stops.push_back("LAST");
  program.push_back("LAST:");
  program.push_back("ASM#NOP");  // the end label must not share the last stop's address
  program.push_back("END");
  cvtest::Kit_build b = Build(program);
  cvtest::Kit_run r = cvtest::Run_with_stops(dir_.path(), b, stops, static_cast<int>(stops.size()), "QBGLB2");
  ASSERT_TRUE(r.reached_end) << r.output;
  ASSERT_EQ(r.cycles.size(), stops.size()) << r.output;
  for (int n = 1; n <= limit; ++n) {
    const uint64_t taken = r.cycles[static_cast<size_t>(n)] - r.cycles[static_cast<size_t>(n - 1)];
    EXPECT_EQ(taken, static_cast<uint64_t>(Expected_cycles(clock, n))) << clock << " Hz, DELAYUS " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBand, InlineDelayCycles,
                         ::testing::Values(4000000u, 1000000u, 5000000u, 6000000u, 7372800u, 8000000u,
                                           9000000u, 10000000u, 11059200u, 12000000u, 13000000u, 14000000u,
                                           16000000u, 18432000u, 20000000u, 24000000u, 26000000u, 26999999u,
                                           32000000u, 40000000u, 47000000u, 48000000u, 62000000u, 63000000u,
                                           64000000u));

// --- Delays through the run-time routines ---

struct RoutineDelay {
  const char* name;
  uint32_t clock;
  Lines statements;  // between the two stops
  uint64_t microseconds;
};

class RoutineDelays : public StatementsRun, public ::testing::WithParamInterface<RoutineDelay> {};

TEST_P(RoutineDelays, LastAboutAsLongAsAskedFor) {
  const RoutineDelay& d = GetParam();
  Lines program = {"DEVICE 18F25K22",
                   "XTAL_ACTUAL " + std::to_string(d.clock),
                   "DF",
                   "WCOUNT, 0, WORD",
                   "BCOUNT, 2, BYTE",
                   "EDF",
                   "WCOUNT = 300",
                   "BCOUNT = 200",
                   "T_START:"};
  program.insert(program.end(), d.statements.begin(), d.statements.end());
  program.insert(program.end(), {"T_END:", "ASM#NOP", "END"});
  cvtest::Kit_build b = Build(program);
  cvtest::Kit_run r = cvtest::Run_with_stops(dir_.path(), b, {"T_START", "T_END"}, 2, "QBGLB2", 200000000);
  ASSERT_TRUE(r.reached_end) << r.output;
  ASSERT_EQ(r.cycles.size(), 2u);
  const double wanted = static_cast<double>(d.microseconds) * d.clock / 4e6;
  const double taken = static_cast<double>(r.cycles[1] - r.cycles[0]);
  EXPECT_GE(taken, wanted * 0.97) << d.name;
  EXPECT_LE(taken, wanted * 1.03 + 40) << d.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineDelays,
    ::testing::Values(RoutineDelay{"microseconds above the inline limit", 4000000, {"DELAYUS 200"}, 200},
                      RoutineDelay{"microseconds with a high byte", 20000000, {"DELAYUS 300"}, 300},
                      RoutineDelay{"microseconds from a word variable", 8000000, {"DELAYUS WCOUNT"}, 300},
                      RoutineDelay{"microseconds from a byte variable", 16000000, {"DELAYUS BCOUNT"}, 200},
                      RoutineDelay{"milliseconds", 4000000, {"DELAYMS 3"}, 3000},
                      RoutineDelay{"milliseconds with a high byte", 4000000, {"DELAYMS 260"}, 260000},
                      RoutineDelay{"milliseconds from a word variable", 8000000, {"DELAYMS WCOUNT"}, 300000},
                      RoutineDelay{"zero milliseconds return at once", 4000000, {"DELAYMS 0"}, 0}),
    CVTEST_NAME_BY(name));

// --- A program of moves, pointers, bits, tables, jumps and inline code ---

const Lines kStatements = {
    "DEVICE 18F25K22",
    "DF",
    "CNT, 0, BYTE",
    "WV, 1, WORD",
    "PTR, 3, WORD",
    "FLAGS, 5, BYTE",
    "SB, 6, BYTE",
    "IDX, 7, BYTE",
    "VAL, 8, BYTE",
    "IDX2, 9, BYTE",
    "DBIT, 10, BYTE",
    "NW, 11, WORD",
    "WV2, 13, WORD",
    "CNT2, 15, BYTE",
    "SB2, 16, BYTE",
    "SB3, 17, BYTE",
    "SB4, 18, BYTE",
    "CNT3, 19, BYTE",
    "N2, 20, WORD",
    "VAL0, 22, BYTE",
    "EDF",
    "ADF",
    "FAR, 512, WORD",
    "BUF, 256, BYTE",
    "EADF",
    // Sign extension, also into bank 2.
    "CNT = 200",
    "SIGN#EXTEND_0816 CNT, WV",
    "SIGN#EXTEND_0816 CNT, FAR",
    // Constants and variables through FSR0, a copy through FSR1 and FSR0, a read through FSR1.
    "LOAD#EA 0, BUF",
    "MOVE#CI_1616 300",
    "MOVE#CI_0808 255",
    "LOAD#EA 0, BUF+4",
    "MOVE#RI_0816 CNT",
    "LOAD#EA 1, BUF",
    "LOAD#EA 0, BUF+16",
    "MOVE#II_C16 3",
    "LOAD#EA 1, BUF",
    "MOVE#IR_1616 NW",
    // Block clears: 256 bytes for a count of 0, nothing for a 16-bit count of 0, N2 bytes.
    "ASM",
    "    lfsr 0, 0x300",
    "    movlw 0",
    "fill_loop:",
    "    setf POSTINC0",
    "    decfsz WREG, 1",
    "    bra fill_loop",
    "    setf POSTINC0",  // 0x400 to 0x403 as well
    "    setf POSTINC0",
    "    setf POSTINC0",
    "    setf POSTINC0",
    "ENDASM",
    "LOAD#EA 0, 0x300",
    "CLEAR#VAR_C08 0",
    "LOAD#EA 0, 0x400",
    "CLEAR#VAR_C16 0",
    "N2 = 2",
    "LOAD#EA 0, 0x401",
    "CLEAR#VAR_R16 N2",
    // Bits through a pointer.
    "PTR = VARPTR BUF",
    "SB = 7",
    "GET#BITCONST PTR, 4, FLAGS",
    "GET#BITCONST PTR, 1, SB",
    "IDX2 = 3",
    "GET#BIT PTR, IDX2, DBIT",
    "IDX = 9",
    "VAL = 1",
    "SET#BIT PTR, IDX, VAL",
    "SET#BITCONST_C08 PTR, 128, 1",
    "VAL0 = 0",
    "SET#BITCONST PTR, 4, VAL0",
    // Program memory: a table jumped over, read into variables and through FSR0.
    "GOTO AFTER",
    "TBL: CDATA $34, $12, 7, 8, 9",
    "AFTER:",
    "CODELOAD#EA TBL",
    "CODE#PTR",
    "CODEMOVE#IR_1616 WV2",
    "CODEMOVE#IR_0808 CNT2",
    "LOAD#EA 0, 0x80",
    "CODEMOVE#II_C08 2",
    // A subroutine, inline instructions, an "@" line and a pin.
    "GOSUB SETIT",
    "ASM#MOVLW 0x5A",
    "ASM#MOVWF SB2",
    "ASM#BSF SB2, 0",
    "ASM#ADDWF SB2, W",
    "ASM#MOVWF SB3",
    "@ movlw 0x11",
    "@ movwf SB4, 0",
    "TOGGLE PORTB.3",
    // The system variables saved, changed and restored.
    "QB_SV0 = $42",
    "SAVE#SYSTEM 2",
    "QB_SV0 = 0",
    "RESTORE#SYSTEM 2",
    "END",
    "SETIT:",
    "CNT3 = 99",
    "RETURN",
};

TEST_F(StatementsRun, AProgramOfStatementsLeavesItsValuesInRam) {
  cvtest::Kit_build b = Build(kStatements);
  cvtest::Kit_run r = cvtest::Run_with_stops(dir_.path(), b, {}, 0, "QBGLB2");
  ASSERT_TRUE(r.reached_end) << r.output << b.assembler_source;
  struct Expect {
    uint32_t address;
    int value;
    const char* what;
  };
  const Expect expected[] = {
      {25, 200, "CNT"},
      {26, 0xC8, "the byte sign-extended: low byte"},
      {27, 0xFF, "the byte sign-extended: high byte"},
      {0x200, 0xC8, "sign-extended into bank 2: low byte"},
      {0x201, 0xFF, "sign-extended into bank 2: high byte"},
      {0x101, 3, "a constant word through FSR0, high byte, with bit 1 set through the pointer"},
      {0x102, 255, "a constant byte at the advanced pointer"},
      {0x104, 200, "a variable through FSR0"},
      {0x105, 0, "its high byte cleared"},
      {0x110, 44, "copied by the 16-bit block loop"},
      {0x111, 1, "copied by the 16-bit block loop"},
      {0x112, 255, "copied by the 16-bit block loop"},
      {0x113, 0, "and no further"},
      {36, 44, "a word read through FSR1: low byte"},
      {37, 1, "a word read through FSR1: high byte"},
      {0x300, 0, "a byte count of 0 clears 256 bytes: the first"},
      {0x3FF, 0, "a byte count of 0 clears 256 bytes: the last"},
      {0x400, 0xFF, "a 16-bit count of 0 clears nothing"},
      {0x401, 0, "a counted clear: first byte"},
      {0x402, 0, "a counted clear: second byte"},
      {0x403, 0xFF, "a counted clear: and no more"},
      {28, 0x00, "VARPTR: low byte of the buffer's address"},
      {29, 0x01, "VARPTR: high byte of the buffer's address"},
      {30, 1, "bit 2 of 44 through a constant mask"},
      {31, 0, "bit 0 of 44 through a constant mask"},
      {35, 1, "bit 3 of 44 through an index"},
      {0x100, 168, "bit 7 set and bit 2 cleared through the pointer"},
      {38, 0x34, "a program-memory word: low byte"},
      {39, 0x12, "a program-memory word: high byte"},
      {40, 7, "the next program-memory byte"},
      {0x80, 8, "program memory through FSR0"},
      {0x81, 9, "program memory through FSR0"},
      {44, 99, "the subroutine ran"},
      {41, 0x5B, "inline MOVLW, MOVWF and BSF"},
      {42, 0xB5, "inline ADDWF into W"},
      {43, 0x11, "the @ lines"},
      {0xF93, 0xF7, "TRISB: the toggled pin is an output"},
      {0, 0x42, "QB_SV0 restored"},
  };
  for (const Expect& e : expected) {
    EXPECT_EQ(int(r.At(e.address)), e.value) << e.what << " (0x" << std::hex << e.address << ")";
  }
}

// --- The integer operators of the intermediate text, as the compiler builds them ---

TEST_F(StatementsRun, EveryIntegerOperatorGivesTheHostsValue) {
  // Variables from address 25 (the declaration's index added); every result has its own place.
  const Lines program = {"DEVICE 18F25K22",  "DF",
                         "VX, 0, BYTE",      "VY, 1, BYTE",
                         "W1, 2, WORD",      "W2, 4, WORD",
                         "D1, 6, DWORD",     "CNTN, 10, BYTE",
                         "R1, 11, BYTE",     "R2, 12, WORD",
                         "R3, 14, DWORD",    "R4, 18, BYTE",
                         "R5, 19, BYTE",     "R6, 20, WORD",
                         "R7, 22, BYTE",     "R8, 23, WORD",
                         "R9, 25, DWORD",    "R10, 29, BYTE",
                         "R11, 30, WORD",    "R12, 32, DWORD",
                         "R13, 36, BYTE",    "R14, 37, WORD",
                         "R15, 39, BYTE",    "EDF",
                         "VX = 200",         "VY = 7",
                         "W1 = 1000",        "W2 = 300",
                         "D1 = 100000",      "CNTN = 3",
                         "R1 = VX - VY",     "R2 = VY - W1",
                         "R3 = VX - W2",     "R4 = VX * VY",
                         "R5 = W1 // VY",    "R6 = W1 * W2",
                         "R7 = VX | VY",     "R8 = W1 ^ W2",
                         "R9 = D1 * CNTN",   "R10 = VX << CNTN",
                         "R11 = W1 >> CNTN", "R12 = D1 // W2",
                         "R13 = VX ^ 255",   "R14 = W1 << 4",
                         "R15 = D1 >> 9",    "R1 = R1 - 1",
                         "VX = VX - W2",     "END"};
  cvtest::Kit_build b = Build(program);
  cvtest::Kit_run r = cvtest::Run_with_stops(dir_.path(), b, {}, 0, "QBGLB2");
  ASSERT_TRUE(r.reached_end) << r.output << b.assembler_source;
  const uint32_t x = 200, y = 7, w1 = 1000, w2 = 300, d1 = 100000, n = 3;
  struct Expect {
    uint32_t address;
    int bytes;
    uint32_t value;
    const char* what;
  };
  const Expect expected[] = {
      {25, 1, (x - w2) & 0xFFu, "VX = VX - W2"},
      {36, 1, ((x - y) - 1) & 0xFFu, "R1 = VX - VY, then R1 - 1"},
      {37, 2, (y - w1) & 0xFFFFu, "R2 = VY - W1"},
      {39, 4, x - w2, "R3 = VX - W2, sign-extended"},
      {43, 1, (x * y) & 0xFFu, "R4 = VX * VY"},
      {44, 1, w1 % y, "R5 = W1 // VY"},
      {45, 2, (w1 * w2) & 0xFFFFu, "R6 = W1 * W2"},
      {47, 1, x | y, "R7 = VX | VY"},
      {48, 2, w1 ^ w2, "R8 = W1 ^ W2"},
      {50, 4, d1 * n, "R9 = D1 * CNTN"},
      {54, 1, (x << n) & 0xFFu, "R10 = VX << CNTN"},
      {55, 2, w1 >> n, "R11 = W1 >> CNTN"},
      {57, 4, d1 % w2, "R12 = D1 // W2"},
      {61, 1, x ^ 255u, "R13 = VX ^ 255"},
      {62, 2, (w1 << 4) & 0xFFFFu, "R14 = W1 << 4"},
      {64, 1, (d1 >> 9) & 0xFFu, "R15 = D1 >> 9"},
  };
  for (const Expect& e : expected) {
    uint32_t v = 0;
    for (int j = e.bytes - 1; j >= 0; --j) v = (v << 8) | r.At(e.address + static_cast<uint32_t>(j));
    EXPECT_EQ(v, e.value) << e.what;
  }
}

TEST_F(StatementsRun, AnInterruptHandlerSavesAndRestoresTheSystemVariables) {
  cvtest::Kit_build b = Build({"DEVICE 18F25K22", "ON_INTERRUPT GOTO ISR", "DF", "HITS, 0, BYTE", "EDF",
                               "HITS = 0", "QB_SV0 = $55",
                               "INTCON = $A0",       // interrupts on, the timer-0 interrupt enabled
                               "ASM#BSF INTCON, 2",  // its flag set: the interrupt comes at once
                               "ASM#NOP", "QB_SV1 = QB_SV0", "END", "ISR:", "SAVE#SYSTEM 2", "QB_SV0 = 0",
                               "HITS = 1", "ASM#BCF INTCON, 2", "RESTORE#SYSTEM 2", "RETFIE FAST"});
  cvtest::Kit_run r = cvtest::Run_with_stops(dir_.path(), b, {}, 0, "QBGLB2");
  ASSERT_TRUE(r.reached_end) << r.output;
  EXPECT_EQ(r.At(25), 1) << "the handler ran";
  EXPECT_EQ(r.At(4), 0x55) << "QB_SV0 came back from the save area";
  EXPECT_EQ(r.At(0x5FF - 25 - 24), 0x55) << "QB_SV0 in the save area";
}

TEST_F(StatementsRun, ConfigurationAndEepromDataReachTheImage) {
  cvtest::Kit_build b = Build({"DEVICE 18F25K22", "CONFIG", "CONFIG FOSC = INTIO67", "CONFIG WDTEN = OFF",
                               "ENDCONFIG", "EDATA 1, 2, $0403", "ORG 64", "START:", "END"});
  EXPECT_NE(b.assembler_source.find(" CONFIG FOSC = INTIO67"), std::string::npos);
  EXPECT_NE(b.assembler_source.find(" CONFIG WDTEN = OFF"), std::string::npos);
  EXPECT_EQ(b.symbols["START"], 64u);  // ORG placed the code
  std::string hex;
  ASSERT_TRUE(plat::ReadFileBytes(b.hex_path, hex));
  EXPECT_NE(hex.find(":0200000400F00A"), std::string::npos) << hex;  // the EEPROM block
  EXPECT_NE(hex.find(":0400000001020304F2"), std::string::npos) << hex;
  EXPECT_NE(hex.find(":020000040030CA"), std::string::npos) << hex;  // the configuration words
}

TEST_F(StatementsRun, AWatchdogDeclarationAsksTheLibraryForItsFuse) {
  cvtest::Kit_build b = Build({"DEVICE 18F25K22", "DECLARE WATCHDOG = ON", "END"});
  EXPECT_NE(b.assembler_source.find(" #define QB_WDT_FUSE_REQ 1"), std::string::npos);
  EXPECT_NE(b.assembler_source.find("CLRWDT"), std::string::npos);
}

struct Refused {
  const char* name;
  Lines program;
  Lines results;
};

class RefusedPrograms : public StatementsRun, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedPrograms, EndWithTheirNumberedErrors) {
  cvtest::Kit_build b = cvtest::Build_with_kit(dir_.path(), GetParam().program);
  EXPECT_EQ(b.results, GetParam().results) << GetParam().name;
  EXPECT_TRUE(b.hex_path.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedPrograms,
    ::testing::Values(
        Refused{"an ASM block without its end",
                {"DEVICE 18F25K22", "ASM", "  nop"},
                {"ERROR", "Error at Line [2]\t*** ASM error! ***", "Error ,ASM error"}},
        Refused{"a DF line without its commas",
                {"DEVICE 18F25K22", "DF", "X 0 BYTE", "EDF"},
                {"ERROR", "Error at Line [3]\t*** Comma missing! ***", "Error ,Comma missing"}},
        Refused{
            "an inline MOVFF into the stack",
            {"DEVICE 18F25K22", "ASM#MOVFF WREG, TOSL"},
            {"ERROR", "Error at Line [2]\t*** PCL, TOSL, TOSH, or TOSU cannot be destination for MOVFF! ***",
             "Error ,PCL, TOSL, TOSH, or TOSU cannot be destination for MOVFF"}},
        Refused{"a switch that is no switch",
                {"DEVICE 18F25K22", "DECLARE WATCHDOG = SOMETIMES"},
                {"ERROR", "Error at Line [2]\t*** Invalid switch! ***", "Error ,Invalid switch"}},
        Refused{"a pin of no port",
                {"DEVICE 18F25K22", "TOGGLE LATB.2"},
                {"ERROR", "Error at Line [2]\t*** Unknown PORT! ***", "Error ,Unknown PORT"}}),
    CVTEST_NAME_BY(name));

}  // namespace
