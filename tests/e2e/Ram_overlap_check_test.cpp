// The RAM-overlap check that every e2e build passes (support/Ram_overlap.h), proven on small
// programs written the way the back ends write them: each fault it must find, and each sharing it
// must let pass (temporaries of sibling statements, frames of procedures that never call each
// other, the views of one parameter, a temporary filled through its address), on the PIC18
// assembler file and on the 32-bit road's expanded C.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/ParamName.h"
#include "support/Ram_overlap.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// A PIC18 assembler file: the RAM map, the vectors of the handlers named, then the code.
std::string Asm(const Lines& ram, const Lines& code, const std::string& high = "",
                const std::string& low = "") {
  Lines lines = {"QB_SV0 equ 0", "QB_SV7 equ 24", "A0 equ 4073"};
  lines.insert(lines.end(), ram.begin(), ram.end());
  lines.insert(lines.end(), {"    org 0X00", "    goto QBCDSTD"});
  if (!high.empty()) lines.insert(lines.end(), {"    org 0X08", "    BRA " + high});
  if (!low.empty()) lines.insert(lines.end(), {"    org 0X18", "    BRA " + low});
  lines.insert(lines.end(), {"QB_MUL_8X8", "    movf 4,0,0", "    return 0", "QBCDSTD", "    bsf 24,6,0",
                             " LIST", "    BRA MAIN"});
  lines.insert(lines.end(), code.begin(), code.end());
  lines.insert(lines.end(), {"QB#ASMEND", "    END"});
  return plat::JoinLinesCrLf(lines);
}

bool Mentions(const cvtest::Ram_check& r, const std::string& a, const std::string& b) {
  for (const std::string& f : r.findings)
    if (f.find(a) != std::string::npos && f.find(b) != std::string::npos) return true;
  return false;
}

struct TAsmCase {
  const char* name;
  Lines ram;
  Lines code;
  std::string high, low;  // the handlers at the vectors
  // The two objects a finding must name; both empty: the program is sound.
  std::string held, written;
};

void PrintTo(const TAsmCase& c, std::ostream* os) {
  *os << c.name;
}

class Pic18RamCheck : public ::testing::TestWithParam<TAsmCase> {};

TEST_P(Pic18RamCheck, FindsTheConflictOrLetsTheSharingPass) {
  const TAsmCase& t = GetParam();
  const cvtest::Ram_check r = cvtest::Check_pic18_ram(Asm(t.ram, t.code, t.high, t.low), "", "");
  ASSERT_TRUE(r.checked) << r.note;
  if (t.held.empty()) {
    EXPECT_TRUE(r.Sound()) << r.Report();
  } else {
    EXPECT_TRUE(Mentions(r, t.held, t.written)) << r.Report();
  }
}

// The callee PROC_F_0 computes in W0_U08_00010; the caller's temporary W0_U08_00020 lies at the
// same byte.
const Lines kTwoTemps = {"W0_U08_00010 equ 30", "W0_U08_00020 equ 30", "P0_U08 equ 25", "F1_U08 equ 26"};
const Lines kCallee = {"PROC_F_0", "    MOVWF W0_U08_00010,0", "    ADDWF W0_U08_00010,0,0",
                       "    MOVWF F1_U08,0", "    RETURN 0"};

Lines With(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A parameter at 44 seen signed and unsigned, and a temporary of a sibling routine at its byte:
// PROC_W_1 reads the parameter unsigned, PROC_G_2 computes in the temporary.
const Lines kParameterViews = {
    "P19_S32 equ 44",  "P19_S32H equ 45",  "P19_S32HH equ 46",  "P19_S32HHH equ 47", "P19_U32 equ 44",
    "P19_U32H equ 45", "P19_U32HH equ 46", "P19_U32HHH equ 47", "M0_U08 equ 40",     "W0_U08_00030 equ 44"};
const Lines kViewRoutines = {"PROC_W_1",
                             "    MOVF P19_U32,0,0",
                             "    ADDWF P19_U32HHH,0,0",
                             "    MOVWF M0_U08,0",
                             "    RETURN 0",
                             "PROC_G_2",
                             "    MOVWF W0_U08_00030,0",
                             "    MOVF W0_U08_00030,0,0",
                             "    MOVWF M0_U08,0",
                             "    RETURN 0"};

const TAsmCase kAsmCases[] = {
    // The first result waits in the caller's temporary while the second call runs.
    {"TemporaryHeldAcrossACallThatWritesTheByte", kTwoTemps,
     With(kCallee, {"MAIN", "    RCALL PROC_F_0", "    MOVFF F1_U08,W0_U08_00020", "    RCALL PROC_F_0",
                    "    MOVF W0_U08_00020,0,0", "    SLEEP"}),
     "", "", "W0_U08_00020", "W0_U08_00010"},
    // The caller's temporary is dead before the call: its byte may be the callee's.
    {"TemporaryDeadBeforeTheCall", kTwoTemps,
     With(kCallee, {"MAIN", "    MOVWF W0_U08_00020,0", "    MOVF W0_U08_00020,0,0", "    RCALL PROC_F_0",
                    "    SLEEP"}),
     "", "", "", ""},
    // Two statements of one routine use one byte for temporaries of their own.
    {"SiblingStatementsShareAByte",
     {"W0_U08_00001 equ 30", "W0_U16_00002 equ 30", "W0_U16_00002H equ 31"},
     {"MAIN", "    MOVWF W0_U08_00001,0", "    MOVF W0_U08_00001,0,0", "    CLRF W0_U16_00002,0",
      "    CLRF W0_U16_00002H,0", "    MOVF W0_U16_00002H,0,0", "    SLEEP"},
     "",
     "",
     "",
     ""},
    // A loop bound kept in a temporary is read at the top of every round; the body's temporary
    // at the same byte would change it for the next round.
    {"LoopBoundOverwrittenByTheBody",
     {"W0_U08_00001 equ 30", "W0_U08_00002 equ 30", "L0_U08 equ 25"},
     {"MAIN", "    MOVWF W0_U08_00001,0", "LOOP_1", "    MOVF L0_U08,0,0", "    CPFSGT W0_U08_00001,0",
      "    BRA END_1", "    MOVWF W0_U08_00002,0", "    INCF W0_U08_00002,0,0", "    INCF L0_U08,1,0",
      "    BRA LOOP_1", "END_1", "    SLEEP"},
     "",
     "",
     "W0_U08_00001",
     "W0_U08_00002"},
    // The same two temporaries one after the other, without the jump back: sound.
    {"TemporariesOneAfterTheOther",
     {"W0_U08_00001 equ 30", "W0_U08_00002 equ 30", "L0_U08 equ 25"},
     {"MAIN", "    MOVWF W0_U08_00001,0", "    MOVF L0_U08,0,0", "    CPFSGT W0_U08_00001,0", "    BRA END_1",
      "    MOVWF W0_U08_00002,0", "    INCF W0_U08_00002,0,0", "END_1", "    SLEEP"},
     "",
     "",
     "",
     ""},
    // A jump to another routine is a call that returns for the caller: MAIN's temporary is held
    // across PROC_A_1, which ends by jumping into PROC_F_0.
    {"TailCallWritesForItsCaller", kTwoTemps,
     With(kCallee, {"PROC_A_1", "    BRA PROC_F_0", "MAIN", "    MOVWF W0_U08_00020,0", "    RCALL PROC_A_1",
                    "    MOVF W0_U08_00020,0,0", "    SLEEP"}),
     "", "", "W0_U08_00020", "W0_U08_00010"},
    // Two views of one parameter (its bytes read signed and unsigned): writing one ends the
    // value of the other, so the sibling routine's temporary at its byte is free before it.
    {"ParameterViewsAreOneStorage", kParameterViews,
     With(kViewRoutines,
          {"MAIN", "    RCALL PROC_G_2", "    MOVWF P19_S32,0", "    MOVWF P19_S32H,0",
           "    MOVWF P19_S32HH,0", "    MOVWF P19_S32HHH,0", "    RCALL PROC_W_1", "    SLEEP"}),
     "", "", "", ""},
    // The same, with the parameter written before the sibling's call: it is held across it.
    {"ParameterViewHeldAcrossACall", kParameterViews,
     With(kViewRoutines, {"MAIN", "    MOVWF P19_S32,0", "    MOVWF P19_S32H,0", "    MOVWF P19_S32HH,0",
                          "    MOVWF P19_S32HHH,0", "    RCALL PROC_G_2", "    RCALL PROC_W_1", "    SLEEP"}),
     "", "", "P19_U32", "W0_U08_00030"},
    // A read that only the skipping path of a skip instruction reaches still keeps the value.
    {"ReadBehindASkip", With(kTwoTemps, {"M0_U08 equ 40"}),
     With(kCallee, {"MAIN", "    MOVWF W0_U08_00020,0", "    RCALL PROC_F_0", "    BTFSC M0_U08,0,0",
                    "    BRA END_1", "    MOVF W0_U08_00020,0,0", "END_1", "    SLEEP"}),
     "", "", "W0_U08_00020", "W0_U08_00010"},
    // A string built through an index register: taking its address writes and reads it whole.
    {"AddressTakenObjectHeldAcrossACall",
     {"W0_U24_00030 equ 30", "W2_U08_00010 equ 32", "F1_U08 equ 26"},
     {"PROC_F_0", "    MOVWF W2_U08_00010,0", "    MOVWF F1_U08,0", "    RETURN 0", "MAIN",
      "    LFSR 0,W0_U24_00030", "    RCALL PROC_F_0", "    LFSR 1,W0_U24_00030", "    SLEEP"},
     "",
     "",
     "W0_U24_00030",
     "W2_U08_00010"},
    // A parameter written by the caller is read by the callee: a temporary the caller writes at
    // its byte in between loses the argument.
    {"ArgumentOverwrittenBeforeTheCall",
     {"P0_U08 equ 25", "W0_U08_00007 equ 25", "F1_U08 equ 26"},
     {"PROC_F_0", "    MOVF P0_U08,0,0", "    MOVWF F1_U08,0", "    RETURN 0", "MAIN", "    MOVLW 3",
      "    MOVWF P0_U08,0", "    MOVWF W0_U08_00007,0", "    RCALL PROC_F_0", "    SLEEP"},
     "",
     "",
     "P0_U08",
     "W0_U08_00007"},
    // Byte lines (H, HH, HHH) belong to their object: a byte local over the third byte of a long
    // parameter that is dead by then is no conflict, and no byte line is taken for a variable.
    {"ByteLinesBelongToTheirObject",
     {"P1_U32 equ 26", "P1_U32H equ 27", "P1_U32HH equ 28", "P1_U32HHH equ 29", "L3_U08 equ 28"},
     {"MAIN", "    MOVF P1_U32HH,0,0", "    MOVWF L3_U08,0", "    SLEEP"},
     "",
     "",
     "",
     ""},
    // A function that writes its result on every path hands a fresh value back: the result's
    // byte may have held another routine's temporary before the call.
    {"ResultWrittenOnEveryPath",
     {"W1_U08_00084 equ 30", "F1_U08 equ 30", "M0_U08 equ 40"},
     {"PROC_G_0", "    MOVWF W1_U08_00084,0", "    INCF W1_U08_00084,0,0", "    RETURN 0", "PROC_H_1",
      "    MOVWF F1_U08,0", "    RETURN 0", "MAIN", "    RCALL PROC_G_0", "    RCALL PROC_H_1",
      "    MOVFF F1_U08,M0_U08", "    SLEEP"},
     "",
     "",
     "",
     ""},
    // One that may return without writing it hands back what the byte held: here the other
    // routine's temporary.
    {"ResultNotWrittenOnEveryPath",
     {"W1_U08_00084 equ 30", "F1_U08 equ 30", "M0_U08 equ 40"},
     {"PROC_G_0", "    MOVWF W1_U08_00084,0", "    INCF W1_U08_00084,0,0", "    RETURN 0", "PROC_H_1",
      "    BTFSC M0_U08,0,0", "    RETURN 0", "    MOVWF F1_U08,0", "    RETURN 0", "MAIN",
      "    RCALL PROC_G_0", "    RCALL PROC_H_1", "    MOVFF F1_U08,M0_U08", "    SLEEP"},
     "",
     "",
     "F1_U08",
     "W1_U08_00084"},
    // A handler may run at any moment of the main program: a temporary of the main program that
    // holds a value shares its byte with what the handler writes.
    {"HandlerWritesWhileMainHoldsAValue",
     {"W0_U08_00001 equ 30", "AF0_U08_00002 equ 30"},
     {"ISR_H_0", "    MOVWF AF0_U08_00002,0", "    RETFIE 0", "MAIN", "    MOVWF W0_U08_00001,0", "    NOP",
      "    MOVF W0_U08_00001,0,0", "    SLEEP"},
     "ISR_H_0",
     "",
     "W0_U08_00001",
     "AF0_U08_00002"},
    // The high-priority handler breaks into the low one.
    {"HighHandlerBreaksIntoTheLowOne",
     {"AF0_U08_00001 equ 30", "AF0_U08_00002 equ 30"},
     {"ISR_H_0", "    MOVWF AF0_U08_00001,0", "    RETFIE 1", "ISR_L_1", "    MOVWF AF0_U08_00002,0",
      "    NOP", "    MOVF AF0_U08_00002,0,0", "    RETFIE 0", "MAIN", "    SLEEP"},
     "ISR_H_0",
     "ISR_L_1",
     "AF0_U08_00002",
     "AF0_U08_00001"},
    // The low-priority handler never breaks into the high one.
    {"LowHandlerWaitsForTheHighOne",
     {"AF0_U08_00001 equ 30", "AF0_U08_00002 equ 30"},
     {"ISR_H_0", "    MOVWF AF0_U08_00001,0", "    NOP", "    MOVF AF0_U08_00001,0,0", "    RETFIE 1",
      "ISR_L_1", "    MOVWF AF0_U08_00002,0", "    RETFIE 0", "MAIN", "    SLEEP"},
     "ISR_H_0",
     "ISR_L_1",
     "",
     ""},
    // A module variable holds its value all the time: a temporary never shares its byte, even
    // where the variable is not read.
    {"TemporaryOverAModuleVariable",
     {"M0_U16 equ 40", "M0_U16H equ 41", "W1_U08_00003 equ 41"},
     {"MAIN", "    MOVWF W1_U08_00003,0", "    SLEEP"},
     "",
     "",
     "W1_U08_00003",
     "M0_U16"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Pic18RamCheck, ::testing::ValuesIn(kAsmCases), CVTEST_NAME_BY(name));

// The frames of the debug file, tied to the routines by their addresses in the listing.
struct TFrameCase {
  const char* name;
  Lines records;         // procedure records of the debug file
  std::string conflict;  // a text of the finding, empty for a sound program
};

void PrintTo(const TFrameCase& c, std::ostream* os) {
  *os << c.name;
}

class Pic18FrameCheck : public ::testing::TestWithParam<TFrameCase> {};

TEST_P(Pic18FrameCheck, FindsFramesThatMeet) {
  const TFrameCase& t = GetParam();
  const std::string code =
      Asm({"M0_U08 equ 60"},
          {"PROC_B_0", "    NOP", "    RETURN 0", "PROC_C_1", "    NOP", "    RETURN 0", "PROC_A_2",
           "    RCALL PROC_B_0", "    RETURN 0", "ISR_H_3", "    NOP", "    RETFIE 0", "MAIN",
           "    RCALL PROC_A_2", "    RCALL PROC_C_1", "    SLEEP"},
          "ISR_H_3");
  const std::string listing =
      plat::JoinLinesCrLf({"SYMBOL TABLE", "  LABEL  VALUE", "", "PROC_B_0   00000010", "PROC_C_1   00000014",
                           "PROC_A_2   00000018", "ISR_H_3   0000001C", "MAIN   00000020"});
  Lines debug = {".header", "   .ram_total $0600", ".end", ".module 000 Main"};
  debug.insert(debug.end(), t.records.begin(), t.records.end());
  debug.push_back(".eom");
  const cvtest::Ram_check r = cvtest::Check_pic18_ram(code, listing, plat::JoinLinesCrLf(debug));
  ASSERT_TRUE(r.checked) << r.note;
  if (t.conflict.empty()) {
    EXPECT_TRUE(r.Sound()) << r.Report();
  } else {
    EXPECT_TRUE(Mentions(r, t.conflict, "")) << r.Report();
  }
}

const TFrameCase kFrameCases[] = {
    // B and C never call each other: one frame over the other is the plan.
    {"SiblingsShareTheirFrames",
     {"   .proc PRI 00001 $00010 00004 $0019 0002 00001 00002 B", "   .end",
      "   .proc PRI 00002 $00014 00004 $0019 0003 00003 00004 C", "   .end",
      "   .proc PRI 00003 $00018 00004 $001C 0001 00005 00006 A", "   .end"},
     ""},
    // A calls B: A's frame over B's would lose A's values during the call.
    {"CallerOverItsCallee",
     {"   .proc PRI 00001 $00010 00004 $0019 0002 00001 00002 B", "   .end",
      "   .proc PRI 00003 $00018 00004 $001A 0002 00005 00006 A", "   .end"},
     "and A calls B"},
    // The handler's frame over a frame of the main program.
    {"HandlerOverAProcedure",
     {"   .proc PRI 00002 $00014 00004 $0019 0003 00003 00004 C", "   .end",
      "   .isr PRI 00004 $0001C 00004 $001B 0002 00007 00008 H", "   .end"},
     "one may interrupt the other"},
    // The debug file must name the bytes a parameter or result has in RAM: inside the frame.
    {"RecordOutsideItsFrame",
     {"   .func PRI 00001 $00010 00004 $0019 0003 00001 00002 B", "   .var VAL $0019 00 0000 0000 U08    x",
      "   .ret PRI $0030 00 0000 0000 U16    B", "   .end"},
     "the debug record of B in B names $30"},
    {"RecordsInsideTheirFrame",
     {"   .func PRI 00001 $00010 00004 $0019 0003 00001 00002 B", "   .var VAL $0019 00 0000 0000 U08    x",
      "   .ret PRI $001A 00 0000 0000 U16    B", "   .end"},
     ""},
    // A frame over a module variable.
    {"FrameOverAModuleVariable",
     {"   .proc PRI 00002 $00014 00004 $003B 0002 00003 00004 C", "   .end"},
     "the frame of C"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Pic18FrameCheck, ::testing::ValuesIn(kFrameCases), CVTEST_NAME_BY(name));

// The 32-bit road's C as the preprocessor leaves it.
std::string C(const Lines& ram, const Lines& code) {
  Lines lines = {"asm(\"SYSTEM_RAM   = 0xA0000000;\");",
                 "asm(\"reg0 = SYSTEM_RAM + 0x000000;\"); extern volatile unsigned int reg0;",
                 "asm(\"USER_RAM   = 0xA0000014;\");"};
  for (const std::string& r : ram) lines.push_back(r);
  lines.insert(lines.end(), code.begin(), code.end());
  return plat::JoinLinesCrLf(lines);
}

const Lines kCRam = {
    "asm(\"P0_U08 = USER_RAM + 0x000000;\"); extern volatile BYTE P0_U08 "
    "__attribute__((section(\".vram\")));",
    "asm(\"F4_U08 = USER_RAM + 0x000004;\"); extern volatile BYTE F4_U08 "
    "__attribute__((section(\".vram\")));",
    "asm(\"W0_U32_00011 = USER_RAM + 0x000008;\"); extern  DWORD W0_U32_00011 "
    "__attribute__((section(\".vram\")));",
    "asm(\"W0_U32_00022 = USER_RAM + 0x000008;\"); extern  DWORD W0_U32_00022 "
    "__attribute__((section(\".vram\")));",
    "asm(\"M0_U16 = USER_RAM + 0x00000C;\"); extern volatile WORD M0_U16 "
    "__attribute__((section(\".vram\")));"};

const Lines kCCallee = {"void PROC_F_0(void) {", "   W0_U32_00011.val = P0_U08.val * 3;",
                        "   F4_U08.val = W0_U32_00011.val + 1;", "};"};

TEST(C32RamCheck, FindsATemporaryHeldAcrossACall) {
  const cvtest::Ram_check r = cvtest::Check_c32_ram(
      C(kCRam, With(kCCallee, {"void PROC_Main_0(void) {", "   P0_U08.val = 1;", "   PROC_F_0();",
                               "   W0_U32_00022.val = F4_U08.val;", "   P0_U08.val = 2;", "   PROC_F_0();",
                               "   M0_U16.val = W0_U32_00022.val + F4_U08.val;", "};", "int main(void) {",
                               "   PROC_Main_0();", "   while (1) {};", "};"})));
  ASSERT_TRUE(r.checked) << r.note;
  EXPECT_TRUE(Mentions(r, "W0_U32_00022", "W0_U32_00011")) << r.Report();
}

TEST(C32RamCheck, LetsSiblingTemporariesShareAndFollowsJumps) {
  // The temporary of the first statement is dead before the call; the loop's jump back keeps
  // nothing alive that the body writes.
  const cvtest::Ram_check sound = cvtest::Check_c32_ram(
      C(kCRam, With(kCCallee, {"void PROC_Main_0(void) {", "   W0_U32_00022.val = M0_U16.val * 2;",
                               "   M0_U16.val = W0_U32_00022.val;", "LOOP_0:;", "   PROC_F_0();",
                               "   if (F4_U08.val < 9) goto LOOP_0;", "};", "int main(void) {",
                               "   PROC_Main_0();", "   while (1) {};", "};"})));
  ASSERT_TRUE(sound.checked) << sound.note;
  EXPECT_TRUE(sound.Sound()) << sound.Report();
  // Read after the loop, the temporary is held across every round's call.
  const cvtest::Ram_check held = cvtest::Check_c32_ram(
      C(kCRam, With(kCCallee, {"void PROC_Main_0(void) {", "   W0_U32_00022.val = M0_U16.val * 2;",
                               "LOOP_0:;", "   PROC_F_0();", "   if (F4_U08.val < 9) goto LOOP_0;",
                               "   M0_U16.val = W0_U32_00022.val;", "};", "int main(void) {",
                               "   PROC_Main_0();", "   while (1) {};", "};"})));
  EXPECT_TRUE(Mentions(held, "W0_U32_00022", "W0_U32_00011")) << held.Report();
}

// A temporary whose address is taken is being filled through the pointer (a string join builds
// into it): its value starts there, so the callee before it may use its bytes. Read before its
// address is taken, it is held across the call.
TEST(C32RamCheck, TakesATemporarysAddressAsItsFill) {
  const cvtest::Ram_check sound = cvtest::Check_c32_ram(
      C(kCRam,
        With(kCCallee, {"void PROC_Main_0(void) {", "   PROC_F_0();",
                        "   P0_U08.val = (BYTE)(unsigned)&W0_U32_00022;", "   M0_U16.val = W0_U32_00022.val;",
                        "};", "int main(void) {", "   PROC_Main_0();", "   while (1) {};", "};"})));
  ASSERT_TRUE(sound.checked) << sound.note;
  EXPECT_TRUE(sound.Sound()) << sound.Report();
  const cvtest::Ram_check held = cvtest::Check_c32_ram(
      C(kCRam,
        With(kCCallee, {"void PROC_Main_0(void) {", "   W0_U32_00022.val = M0_U16.val;", "   PROC_F_0();",
                        "   M0_U16.val = W0_U32_00022.val;", "   P0_U08.val = (BYTE)(unsigned)&W0_U32_00022;",
                        "};", "int main(void) {", "   PROC_Main_0();", "   while (1) {};", "};"})));
  EXPECT_TRUE(Mentions(held, "W0_U32_00022", "W0_U32_00011")) << held.Report();
}

// The run-time library's macros leave their targets inside brackets and _Generic selections: a
// temporary loaded that way is written there, not read, so the one before it at its byte is
// free to end.
TEST(C32RamCheck, TakesTheTargetsOfExpandedMacrosAsWrites) {
  const cvtest::Ram_check r = cvtest::Check_c32_ram(
      C(kCRam,
        {"void PROC_Main_0(void) {", "   ((W0_U32_00011.val) = __cv_load(a1, (2)));",
         "   M0_U16.val = W0_U32_00011.val + 1;", "LOOP_0:;",
         "   _Generic((W0_U32_00022.val), float : ((W0_U32_00022.val) = __cv_ieee_value(__cv_load(a1, 4))), "
         "default : ((W0_U32_00022.val) = __cv_load(a1, (4))));",
         "   M0_U16.val = M0_U16.val + W0_U32_00022.val;", "   if (M0_U16.val < 9) goto LOOP_0;", "};",
         "int main(void) {", "   PROC_Main_0();", "   while (1) {};", "};"}));
  ASSERT_TRUE(r.checked) << r.note;
  EXPECT_TRUE(r.Sound()) << r.Report();
}

TEST(C32RamCheck, FindsWhatAnInterruptHandlerWrites) {
  const cvtest::Ram_check r = cvtest::Check_c32_ram(C(
      kCRam, {"void __attribute__((interrupt(IPL1AUTO), vector(8))) OnT_0(void) {",
              "   W0_U32_00011.val = reg0;", "   reg0 = W0_U32_00011.val;", "};", "void PROC_Main_0(void) {",
              "   W0_U32_00022.val = M0_U16.val;", "   M0_U16.val = W0_U32_00022.val + 1;", "};",
              "int main(void) {", "   PROC_Main_0();", "   while (1) {};", "};"}));
  ASSERT_TRUE(r.checked) << r.note;
  EXPECT_TRUE(Mentions(r, "W0_U32_00022", "interrupt handler OnT_0")) << r.Report();
}

// Every example a user starts from builds, and its RAM passes the check: the 8-bit ones through
// the native toolsuite, the 32-bit ones through the C road. A new example is taken in by itself.
TEST(ExamplesRamCheck, EveryExampleBuildsWithSoundRam) {
  const std::string folder = plat::JoinPath(cvtest::SourceDir(), "examples");
  size_t built = 0;
  for (const std::string& file : plat::ListDirectory(folder, true, false)) {
    if (plat::ExtractFileExt(file) != ".bas") continue;
    std::string text;
    ASSERT_TRUE(plat::ReadFileBytes(plat::JoinPath(folder, file), text));
    const bool pic32 = text.find("Device = 32MX") != std::string::npos;
    cvtest::ScratchDir dir;
    const cvtest::Basic_build b =
        cvtest::Build_basic_text(dir, text, pic32 ? "Corvane 32" : "Corvane 8", plat::RemoveFileExt(file));
    if (!pic32) {
      ASSERT_FALSE(b.assembler.empty()) << file << ": " << b.printed;
      EXPECT_TRUE(b.ram.checked) << file << ": " << b.ram.note;
    } else {
      ASSERT_TRUE(plat::FileExists(b.Beside(".c"))) << file << ": " << b.printed;
    }
    EXPECT_TRUE(b.ram.Sound()) << file << ":\n" << b.ram.Report();
    ++built;
  }
  EXPECT_GT(built, 0u) << "no example in " << folder;
}

}  // namespace
