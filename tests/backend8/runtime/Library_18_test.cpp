#include "backend8/runtime/Library_18.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Variable_tables.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Backend8Setup.h"
#include "support/TestPaths.h"

namespace {

using b8::Routine;
using b8::State;
using Lines = std::vector<std::string>;

const Lines kHeader = {" processor PIC18F25K22", " radix DEC", " errorlevel 2", " expand",
                       " LIST  f = INHX32, x = on, mm = ON, n = 0, c = 255"};
// The include file of the fixture; its last line has no line break.
const Lines kInclude = {"; P18F25K22 stand-in header", "\tLIST", "WREG EQU H'0FE8'"};
const Lines kDefines = {" #define W 0",
                        " #define F 1",
                        " #define A 0",
                        " #define _CLOCK 4000000",
                        " #define clrw Clrf 4072,0",
                        " #define negw Negf 4072,0",
                        " #define Skpc Btfss 4056,0,0",
                        " #define Skpnc Btfsc 4056,0,0",
                        " #define Clrc Bcf 4056,0,0",
                        " #define Setc Bsf 4056,0,0",
                        " #define Skpz Btfss 4056,2,0",
                        " #define Skpnz Btfsc 4056,2,0",
                        " #define Clrz Bcf 4056,2,0",
                        " #define Setz Bsf 4056,2,0"};

Lines System_equates() {
  Lines l;
  const char* names[] = {"QB_SV0",  "QB_SV0H", "QB_SV0HH", "QB_SV0HHH", "QB_SV1",
                         "QB_SV1H", "QB_SV2",  "QB_SV2H",  "QB_SV2HH",  "QB_SV2HHH",
                         "QB_SV3",  "QB_SV3H", "QB_SV3HH", "QB_SV3HHH", "QB_SV4",
                         "QB_SV4H", "QB_SV5",  "QB_SV5H",  "QB_SV5HH",  "QB_SV5HHH",
                         "QB_SV6",  "QB_SV6H", "QB_SV6HH", "QB_SV6HHH", "QB_SV7"};
  int a = 0;
  for (const char* n : names) l.push_back(std::string(n) + " equ " + std::to_string(a++));
  return l;
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The part of a file from the first line equal to `from` up to the line before `to`.
Lines Between(const Lines& all, const std::string& from, const std::string& to) {
  auto b = std::find(all.begin(), all.end(), from);
  auto e = std::find(b, all.end(), to);
  return Lines(b, e);
}

class Writer : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    b8::Clear_routine_texts();
    dir_.write("inc/p18f25k22.inc", "; P18F25K22 stand-in header\r\n\tLIST\nWREG EQU H'0FE8'");
    plat::CreateDirectories(dir_.file("tmp"));
    State.Include_folder = dir_.file("inc") + "/";
    State.Temp_folder = dir_.file("tmp") + "/";
    State.Working_file_path = State.Temp_folder + "WKNG.QBL";
  }
  void TearDown() override { b8::Clear_routine_texts(); }

  // Writes the file and returns its lines; every line must end in CR LF.
  Lines Written() {
    EXPECT_TRUE(b8::Write_assembler_file());
    std::string text = dir_.read("tmp/WKNG.QBL");
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    size_t lf = std::count(text.begin(), text.end(), '\n');
    size_t crlf = 0;
    for (size_t i = 1; i < text.size(); ++i) crlf += text[i] == '\n' && text[i - 1] == '\r';
    EXPECT_EQ(lf, crlf);
    return plat::SplitLines(text);
  }

  // Gives every routine a text of one comment line naming its row.
  static void Register_marker_texts() {
    for (const b8::Library_row& row : b8::Library_rows()) {
      std::string label(row.first_label);
      ASSERT_TRUE(
          b8::Register_routine_text(label, [label](b8::Library_text& out) { out.Line(";" + label); }));
    }
  }

  static Lines Routine_markers(const Lines& all) {
    Lines r;
    for (const std::string& l : all) {
      if (!l.empty() && l[0] == ';' && l.rfind("; P18F", 0) != 0) r.push_back(l.substr(1));
    }
    return r;
  }

  cvtest::ScratchDir dir_;
};

TEST_F(Writer, ProgramWithoutRoutinesEepromOrHandlers) {
  Lines want =
      Join({kHeader,
            kInclude,
            kDefines,
            System_equates(),
            {"    org 0X00", "    goto QBCDSTD", "    org 0X08", "QBCDSTD", "    bsf 24,6,0", " LIST"}});
  EXPECT_EQ(Written(), want);
  EXPECT_EQ(State.Error_count, 0);
  EXPECT_TRUE(State.Message_list.empty());
}

TEST_F(Writer, WatchdogDefineComesFirst) {
  State.Watchdog_on = true;
  Lines l = Written();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], " #define QB_WDT_FUSE_REQ 1");
  EXPECT_EQ(l[1], " processor PIC18F25K22");
}

TEST_F(Writer, ClockDefine) {
  State.Clock_frequency = 20000000;
  Lines l = Written();
  EXPECT_NE(std::find(l.begin(), l.end(), " #define _CLOCK 20000000"), l.end());
}

TEST_F(Writer, DefinesTakeRegisterAddressesFromTheTable) {
  b8::Clear_variable_table();
  cvtest::Reg("WREG", 100);
  cvtest::Reg("STATUS", 200);
  Lines l = Written();
  EXPECT_NE(std::find(l.begin(), l.end(), " #define negw Negf 100,0"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), " #define Setz Bsf 200,2,0"), l.end());
  // No system variables in the table: no equates and no rounding switch after the start label.
  EXPECT_EQ(std::find(l.begin(), l.end(), "QB_SV0 equ 0"), l.end());
  EXPECT_EQ(Between(l, "QBCDSTD", "~"), (Lines{"QBCDSTD", " LIST"}));
}

// --- Vectors ---

struct VectorCase {
  const char* what;
  uint8_t bootloader;
  const char* high;
  const char* low;
  Lines vectors;  // from "    org 0X00" up to the start label
};

class Vectors : public Writer, public ::testing::WithParamInterface<VectorCase> {};

TEST_P(Vectors, AtTheirAddresses) {
  const VectorCase& c = GetParam();
  State.Bootloader_mode = c.bootloader;
  if (c.high) {
    State.High_interrupt_used = true;
    State.High_interrupt_label = c.high;
  }
  if (c.low) {
    State.Low_interrupt_used = true;
    State.Low_interrupt_label = c.low;
  }
  EXPECT_EQ(Between(Written(), "    org 0X00", "QBCDSTD"), c.vectors) << c.what;
}

const VectorCase kVectorCases[] = {
    {"bootloader", 1, nullptr, nullptr, {"    org 0X00", "    goto QBCDSTD", "    org 0X08"}},
    {"no bootloader", 0, nullptr, nullptr, {"    org 0X00", "    NOP;#REQ#_GOTO QBCDSTD"}},
    {"no bootloader, both handlers",
     0,
     "HIGH_ISR",
     "LOW_ISR",
     {"    org 0X00", "    NOP;#REQ#_GOTO QBCDSTD", "    org 0X08", "    NOP;#REQ#_GOTO HIGH_ISR",
      "    org 0X18", "    NOP;#REQ#_GOTO LOW_ISR"}},
    {"bootloader, high handler: one org 0X08",
     1,
     "HIGH_ISR",
     nullptr,
     {"    org 0X00", "    goto QBCDSTD", "    org 0X08", "    NOP;#REQ#_GOTO HIGH_ISR"}},
    {"bootloader, low handler only",
     1,
     nullptr,
     "LOW_ISR",
     {"    org 0X00", "    goto QBCDSTD", "    org 0X08", "    org 0X18", "    NOP;#REQ#_GOTO LOW_ISR"}},
};
INSTANTIATE_TEST_SUITE_P(Table, Vectors, ::testing::ValuesIn(kVectorCases));

// --- EEPROM data ---

TEST_F(Writer, EepromItemsTenToALine) {
  Request_routine(Routine::Eeprom_flag);
  State.EEPROM_start = 0xF00000;
  for (int i = 0; i < 25; ++i) State.Eeprom_data.push_back(std::to_string(i));
  State.Eeprom_data[24] = "Lbl>>8";
  State.Eeprom_count = 25;
  Lines l = Written();
  Lines want = {"",
                "    Org 0xF00000",
                "    db 0,1,2,3,4,5,6,7,8,9",
                "    db 10,11,12,13,14,15,16,17,18,19",
                "    db 20,21,22,23,Lbl>>8",
                "",
                "    org 0X00"};
  EXPECT_EQ(Between(l, "", "    goto QBCDSTD"), want);
  // The block stands between the equates and the vectors.
  EXPECT_EQ(*(std::find(l.begin(), l.end(), "") - 1), "QB_SV7 equ 24");
}

TEST_F(Writer, EepromBlockWithoutItemsAndShortOrigin) {
  Request_routine(Routine::Eeprom_flag);
  State.EEPROM_start = 0x10;
  EXPECT_EQ(Between(Written(), "", "    org 0X00"), (Lines{"", "    Org 0x0010", ""}));
}

TEST_F(Writer, NoEepromBlockWithoutTheFlag) {
  State.Eeprom_data = {"1", "2"};
  State.Eeprom_count = 2;
  Lines l = Written();
  EXPECT_EQ(std::find(l.begin(), l.end(), ""), l.end());
}

// --- The routine table ---

struct RoutineCase {
  const char* what;
  std::vector<Routine> requests;
  bool signed_multiply;
  Lines written;  // first labels of the rows written, in file order
};

class Routines : public Writer, public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(Routines, WrittenInFileOrderWithWhatTheyRunInto) {
  const RoutineCase& c = GetParam();
  Register_marker_texts();
  for (Routine r : c.requests) Request_routine(r);
  State.Signed_multiply_request = c.signed_multiply ? 1 : 0;
  Lines l = Written();
  EXPECT_EQ(Routine_markers(l), c.written) << c.what;
  // The routines stand after the vectors and before the start label.
  auto vectors = std::find(l.begin(), l.end(), "    org 0X08");
  auto start = std::find(l.begin(), l.end(), "QBCDSTD");
  EXPECT_EQ(static_cast<size_t>(start - vectors - 1), c.written.size()) << c.what;
  EXPECT_EQ(State.Error_count, 0);
}

const RoutineCase kRoutineCases[] = {
    {"nothing requested", {}, false, {}},
    {"millisecond delay brings the microsecond one", {Routine::QBDLYMS}, false, {"QBDLYMS", "QBDLYUS"}},
    {"byte to float runs into word and dword",
     {Routine::QB_U8_FLOAT},
     false,
     {"QB_U8_FLOAT", "QB_U16_FLOAT", "QB_INT32_FLOAT"}},
    {"word to float runs into dword", {Routine::QB_U16_FLOAT}, false, {"QB_U16_FLOAT", "QB_INT32_FLOAT"}},
    {"signed byte to float", {Routine::QB_S8_FLOAT}, false, {"QB_S8_FLOAT", "QB_INT32_FLOAT"}},
    {"signed word to float", {Routine::QB_S16_FLOAT}, false, {"QB_S16_FLOAT", "QB_INT32_FLOAT"}},
    {"subtraction runs into addition",
     {Routine::QB_FLOAT_SUBTRACTION},
     false,
     {"QB_FLOAT_SUBTRACTION", "QB_FLOAT_ADDITION"}},
    {"unsigned 32-bit multiply alone", {Routine::QB_MULT32x32}, false, {"QB_MULT32x32"}},
    // The program-memory copy stores each character through the string store, written after it.
    {"program-memory copy brings the string store",
     {Routine::QB_LOAD_MEMSTR},
     false,
     {"QB_LOAD_MEMSTR", "QB_STR_PUT"}},
    {"string store alone", {Routine::QB_STR_PUT}, false, {"QB_STR_PUT"}},
    {"signed request alone writes nothing", {}, true, {}},
    {"signed multiply", {Routine::QB_MULT32x32}, true, {"QB_SIGN_MULT16x16", "QB_MULT32x32"}},
    {"requested out of order",
     {Routine::QB_INT32_FLOAT, Routine::QB_INDTOBIT, Routine::QB_DVD16x16},
     false,
     {"QB_INDTOBIT", "QB_DVD16x16", "QB_INT32_FLOAT"}},
    {"a routine requested twice is written once",
     {Routine::QB_U16_FLOAT, Routine::QB_U8_FLOAT},
     false,
     {"QB_U8_FLOAT", "QB_U16_FLOAT", "QB_INT32_FLOAT"}},
};
INSTANTIATE_TEST_SUITE_P(Table, Routines, ::testing::ValuesIn(kRoutineCases));

TEST_F(Writer, EveryRoutineRequestedStandsInTableOrder) {
  Register_marker_texts();
  for (size_t r = 0; r < b8::Routine_count; ++r) Request_routine(static_cast<Routine>(r));
  State.Signed_multiply_request = 1;
  Lines want;
  for (const b8::Library_row& row : b8::Library_rows()) want.emplace_back(row.first_label);
  ASSERT_EQ(want.size(), 33u);
  EXPECT_EQ(want.front(), "QB_INDTOBIT");
  EXPECT_EQ(want.back(), "QB_INT32_FLOAT");
  EXPECT_EQ(Routine_markers(Written()), want);
}

TEST_F(Writer, FlagsSetForDependentRoutinesStaySet) {
  Register_marker_texts();
  Request_routine(Routine::QBDLYMS);
  Request_routine(Routine::QB_U8_FLOAT);
  Written();
  EXPECT_TRUE(b8::Routine_requested(Routine::QBDLYUS));
  EXPECT_TRUE(b8::Routine_requested(Routine::QB_U16_FLOAT));
  EXPECT_TRUE(b8::Routine_requested(Routine::QB_INT32_FLOAT));
  EXPECT_FALSE(b8::Routine_requested(Routine::QB_FLOAT_ADDITION));
}

TEST_F(Writer, RegisterTextUnderAnUnknownLabelIsRefused) {
  EXPECT_FALSE(b8::Register_routine_text("QB_BITTOMSK", [](b8::Library_text&) {}));  // not a first label
  EXPECT_FALSE(b8::Register_routine_text("QB_NOTHING", [](b8::Library_text&) {}));
  EXPECT_TRUE(b8::Register_routine_text("QB_SIGN_MULT16x16", [](b8::Library_text&) {}));
}

TEST_F(Writer, RoutineTextsWriteRegistersByAddress) {
  ASSERT_TRUE(b8::Register_routine_text("QB_CTOIND", [](b8::Library_text& out) {
    out.Line("QB_CTOIND");
    out.Line("    movf " + out.Address("INDF0") + ",0,0");
    out.Line("    xorwf " + out.Address("QB_SV0") + ",0,0");
    out.Line("    bsf " + out.Address("EECON1") + ",7,0");
    out.Line("    movwf " + out.Address("QB_SV5H") + ",0");
  }));
  cvtest::Reg("INDF0", 0xFEF);
  Request_routine(Routine::QB_CTOIND);
  Lines l = Written();
  // EECON1 is not in the table: address 0.
  EXPECT_EQ(Between(l, "QB_CTOIND", "QBCDSTD"),
            (Lines{"QB_CTOIND", "    movf 4079,0,0", "    xorwf 0,0,0", "    bsf 0,7,0", "    movwf 17,0"}));
  cvtest::Reg("EECON1", 0xFA6);
  l = Written();
  EXPECT_NE(std::find(l.begin(), l.end(), "    bsf 4006,7,0"), l.end());
}

TEST_F(Writer, RequestedRoutineWithoutTextIsAnError) {
  Request_routine(Routine::QB_DVD16x16);
  Lines l = Written();
  EXPECT_EQ(State.Error_count, 1);
  EXPECT_EQ(State.Message_list, (Lines{"Run-time routine QB_DVD16x16 is not available"}));
  EXPECT_EQ(l.back(), " LIST");  // the file is still complete
}

// --- Equates, strings and constants ---

TEST_F(Writer, EquatesForSystemAndProgramVariablesOnly) {
  b8::Clear_variable_table();
  cvtest::Reg("WREG", 0xFE8);
  cvtest::Reg("STATUS", 0xFD8);
  b8::Append_variable_row("QB_SV7", "QB_SV7", 24, b8::Type_byte, 0, b8::Kind_system_variable);
  b8::Append_variable_row("count", "count", 96, b8::Type_byte, 0, b8::Kind_df_variable);
  b8::Append_variable_row("PORTB", "PORTB", 0xF81, b8::Type_byte, 0, b8::Kind_register);
  b8::Append_variable_row("alias", "target", 97, b8::Type_byte, 0, b8::Kind_adf_variable);
  b8::Append_variable_row("other", "other", 98, b8::Type_byte, 0, 7);
  Lines l = Written();
  Lines equates;
  for (const std::string& s : l) {
    if (s.find(" equ ") != std::string::npos) equates.push_back(s);
  }
  EXPECT_EQ(equates, (Lines{"QB_SV7 equ 24", "count equ 96", "target equ 97"}));
}

TEST_F(Writer, StringsAndConstantsAfterTheRoutines) {
  Register_marker_texts();
  Request_routine(Routine::QB_PGMRAM_CMP);
  State.String_literals_present = true;
  State.String_literal_list = {"QB_STR#LBL1", "    DB 65,66,0"};
  State.Constants_present = true;
  State.Constant_list = {"TABLE1", "    Retlw 7"};
  EXPECT_EQ(Between(Written(), ";QB_PGMRAM_CMP", " LIST"),
            (Lines{";QB_PGMRAM_CMP", "QB_STR#LBL1", "    DB 65,66,0", "TABLE1", "    Retlw 7", "QBCDSTD",
                   "    bsf 24,6,0"}));
}

TEST_F(Writer, StringsAndConstantsOnlyWithoutErrors) {
  State.String_literals_present = true;
  State.String_literal_list = {"QB_STR#LBL1"};
  State.Constants_present = true;
  State.Constant_list = {"TABLE1"};
  Request_routine(Routine::QB_SHFT_LEFT);  // no text registered: one error
  Lines l = Written();
  EXPECT_EQ(State.Error_count, 1);
  EXPECT_EQ(std::find(l.begin(), l.end(), "QB_STR#LBL1"), l.end());
  EXPECT_EQ(std::find(l.begin(), l.end(), "TABLE1"), l.end());
  // Lists whose flag is clear are never written.
  State.Error_count = 0;
  State.Message_list.clear();
  State.Routine_requests.fill(0);
  State.String_literals_present = false;
  State.Constants_present = false;
  l = Written();
  EXPECT_EQ(std::find(l.begin(), l.end(), "QB_STR#LBL1"), l.end());
  EXPECT_EQ(std::find(l.begin(), l.end(), "TABLE1"), l.end());
}

// --- Files ---

TEST_F(Writer, IncludeFileNameIsFoundWhateverItsCase) {
  // The file is p18f25k22.inc; the writer asks for P18F25K22.INC.
  Lines l = Written();
  EXPECT_EQ(Lines(l.begin() + 5, l.begin() + 8), kInclude);
}

TEST_F(Writer, MissingIncludeFileLetsTheAssemblersOwnHeaderStandIn) {
  State.Device_name = "18F46K22";
  Lines l = Written();
  EXPECT_EQ(l[0], " processor PIC18F46K22");
  EXPECT_EQ(l[5], " #include <P18F46K22.INC>");
  EXPECT_EQ(l[6], " #define W 0");
  EXPECT_EQ(State.Error_count, 0);
}

TEST_F(Writer, ADeviceNameThatIsNoPlainNameNeverReachesAPath) {
  // A name that would lead out of the include folder: nothing is read and nothing included.
  dir_.write("inc/P/keep", "");
  dir_.write("inc/secret.INC", "SECRET EQU 1");
  State.Device_name = "/../secret";
  Lines l = Written();
  EXPECT_EQ(l[5], " #define W 0");
  EXPECT_EQ(std::find(l.begin(), l.end(), "SECRET EQU 1"), l.end());
}

TEST_F(Writer, WorkingFileThatCannotBeCreated) {
  State.Working_file_path = dir_.file("missing/folder/WKNG.QBL");
  EXPECT_FALSE(b8::Write_assembler_file());
  EXPECT_EQ(State.Error_count, 1);
  EXPECT_EQ(State.Message_list, (Lines{"Cannot Create file " + State.Working_file_path}));
  EXPECT_FALSE(plat::FileExists(State.Working_file_path));
}

TEST_F(Writer, ReadOnlyWorkingFileOfAnEarlierRunIsReplaced) {
  std::string old = dir_.write("tmp/WKNG.QBL", "old\r\n");
  ::chmod(old.c_str(), 0444);
  Lines l = Written();
  EXPECT_EQ(l[0], " processor PIC18F25K22");
}

TEST_F(Writer, WorkingFileDefaultsToTheTemporaryFolder) {
  State.Working_file_path.clear();
  EXPECT_TRUE(b8::Write_assembler_file());
  EXPECT_TRUE(plat::FileExists(dir_.file("tmp/WKNG.QBL")));
}

}  // namespace
