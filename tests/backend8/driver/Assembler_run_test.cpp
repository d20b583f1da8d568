#include "backend8/driver/Assembler_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Listing_reader.h"
#include "backend8/driver/Progress_messages.h"
#include "platform/LocalIpc.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/EnvGuard.h"
#include "support/ParamName.h"
#include "support/TestPaths.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

// A run's folders: the program's own folder, the include folder, the private temporary folder
// and the input's folder.
class AssemblerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    b8::State = b8::Backend_state{};
    b8::Set_qb_message(b8::TQBMessage());
    for (const char* f : {"bin", "inc", "tmp", "src"}) plat::CreateDirectories(dir_.file(f));
    ::chmod(dir_.file("tmp").c_str(), 0700);
    State.Program_folder = dir_.file("bin");
    State.Include_folder = dir_.file("inc") + "/";
    State.Temp_folder = dir_.file("tmp") + "/";
    State.Assembler_source_path = State.Temp_folder + "ASL.QBA";
    State.Input_path = dir_.file("src/prog.bin");
    State.Results_path = dir_.file("src/prog.qve");
    env_.unset("ASM_STANDIN_ERR");
    env_.unset("ASM_STANDIN_LST");
    env_.unset("ASM_STANDIN_EXIT");
  }
  void TearDown() override { b8::Set_qb_message(b8::TQBMessage()); }
  // Puts the stand-in assembler into a folder as "MPASMWIN".
  std::string Install_assembler(const std::string& folder) {
    std::string to = dir_.file(folder + "/MPASMWIN");
    std::filesystem::copy_file(cvtest::ToolPath("asm_standin"), to,
                               std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  std::string Temp(const std::string& name) { return State.Temp_folder + name; }
  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
};

TEST_F(AssemblerRun, TheProgramsFolderComesBeforeTheIncludeFolder) {
  EXPECT_EQ(b8::Find_assembler_program(), "");
  dir_.write("bin/MPASMWIN", "not executable");
  EXPECT_EQ(b8::Find_assembler_program(), "");
  std::string in_include = Install_assembler("inc");
  EXPECT_EQ(b8::Find_assembler_program(), in_include);
  std::filesystem::remove(dir_.file("bin/MPASMWIN"));
  std::string in_program = Install_assembler("bin");
  EXPECT_EQ(b8::Find_assembler_program(), in_program);
}

TEST_F(AssemblerRun, TheClassicCommandLineOnTheWorkingSource) {
  Install_assembler("bin");
  std::string record = dir_.file("args.txt");
  env_.set("ASM_STANDIN_RECORD", record);
  env_.set("ASM_STANDIN_EXIT", "1");
  dir_.write("tmp/ASL.err", "Error[000]   stale\r\n");
  dir_.write("tmp/ASL.hex", ":00000001FF\r\n");
  ASSERT_TRUE(b8::Run_assembler());
  EXPECT_EQ(plat::SplitLines(dir_.read("args.txt")),
            (Lines{"/e+", "/l+", "/x-", "/w2", "/c-", "/m+", "/q", Temp("ASL.QBA")}));
  EXPECT_EQ(State.Assembler_exit_code, 1);
  // Nothing of an earlier run is left to be read as this run's.
  EXPECT_FALSE(plat::FileExists(Temp("ASL.err")));
  EXPECT_FALSE(plat::FileExists(Temp("ASL.hex")));
}

TEST_F(AssemblerRun, AMissingAssemblerOrOneThatCannotRunGpasmIsNotStarted) {
  EXPECT_FALSE(b8::Run_assembler());
  Install_assembler("inc");
  env_.set("ASM_STANDIN_EXIT", "127");
  EXPECT_FALSE(b8::Run_assembler());
  env_.set("ASM_STANDIN_EXIT", "0");
  EXPECT_TRUE(b8::Run_assembler());
  EXPECT_EQ(State.Assembler_exit_code, 0);
}

TEST_F(AssemblerRun, OutcomeFiveIsHandledBeforeTheAssemblerStarts) {
  env_.set("CORVANE_IPC_FOLDER", dir_.file("ipc"));
  plat::LocalIpcTestReceiver receiver;
  ASSERT_TRUE(receiver.Valid());
  std::optional<bool> assembler_had_run;
  std::string record = dir_.file("args.txt");
  receiver.OnMessage([&](const plat::IpcMessage&) { assembler_had_run = plat::FileExists(record); });
  b8::Set_qb_message(b8::TQBMessage({"Corvane08", "x.bin", "-win" + std::to_string(receiver.Handle())}));
  Install_assembler("bin");
  env_.set("ASM_STANDIN_RECORD", record);
  ASSERT_TRUE(b8::Run_assembler());
  ASSERT_EQ(receiver.Messages().size(), 1u);
  EXPECT_EQ(receiver.Messages()[0].message, plat::RegisterWindowMessage("QB_Notify_27092005"));
  EXPECT_EQ(receiver.Messages()[0].wParam, 5);
  ASSERT_TRUE(assembler_had_run.has_value());
  EXPECT_FALSE(*assembler_had_run);
}

struct ErrorFileCase {
  const char* name;
  std::optional<std::string> error_file;
  int exit_code;
  int result;
};

class ErrorFile : public AssemblerRun, public ::testing::WithParamInterface<ErrorFileCase> {};

TEST_P(ErrorFile, Judged) {
  const ErrorFileCase& c = GetParam();
  if (c.error_file) dir_.write("tmp/ASL.err", *c.error_file);
  State.Assembler_exit_code = c.exit_code;
  EXPECT_EQ(b8::Check_assembler_errors(), c.result) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorFile,
    ::testing::Values(
        ErrorFileCase{"no error file", std::nullopt, 0, 1},
        ErrorFileCase{"a clean run leaves an empty file", std::string(), 0, 0},
        ErrorFileCase{"empty after a failed run", std::string(), 1, 1},
        ErrorFileCase{"empty after a killed run", std::string(), -1, 1},
        ErrorFileCase{"warnings only", std::string("Warning[202] x.asm 3 : Argument out of range\r\n"), 0, 0},
        ErrorFileCase{"errors", std::string("Warning[202] w\r\nError[113]   x 4 : Symbol\r\n"), 1, 2},
        ErrorFileCase{"an error line decides even after exit 0", std::string("Error[181] x\r\n"), 0, 2},
        ErrorFileCase{"messages but a failed run", std::string("Message[302] x\r\n"), 1, 1}),
    CVTEST_NAME_BY(name));

TEST_F(AssemblerRun, CodeSizeFromTheListingLessTheEepromBytes) {
  const std::pair<uint32_t, uint32_t> cases[] = {{7, 992}, {6, 994}, {0, 1000}, {2000, 0}};
  for (const auto& [eeprom, size] : cases) {
    dir_.write("tmp/ASL.lst",
               "gpasm-1.4.0 #1107 ...\r\nProgram Memory Words Used: 5\r\n"
               "Program Memory Bytes Used:    31\r\nProgram Memory Bytes Free: 9\r\n"
               "program memory bytes used:  1000\r\n");
    State.Eeprom_count = eeprom;
    b8::Update_code_size();
    EXPECT_EQ(State.Code_size, size) << eeprom;
  }
  EXPECT_EQ(State.Eeprom_count, 2000u);
  std::filesystem::remove(dir_.file("tmp/ASL.lst"));
  State.Eeprom_count = 0;
  b8::Update_code_size();
  EXPECT_EQ(State.Code_size, 0u);
}

TEST_F(AssemblerRun, AssemblerErrorsReplaceTheResultsWithEveryErrorLine) {
  plat::WriteFileAtomic(State.Results_path, "ASSEMBLER ERROR\r\nASSEMBLER ERROR\r\n");
  dir_.write("tmp/ASL.err", "Error[181]   /t/ASL.QBA 3 : Unknown opcode: \"bogus\"\r\n");
  State.Assembler_exit_code = 1;
  State.Assembler_failed = true;
  b8::Write_assembler_errors();
  EXPECT_EQ(plat::SplitLines(dir_.read("src/prog.qve")),
            (Lines{"ASSEMBLER ERRORS", "Error[181]   /t/ASL.QBA 3 : Unknown opcode: \"bogus\"",
                   "ASSEMBLER ERRORS."}));
}

TEST_F(AssemblerRun, TheResultsStayWithoutAnAssemblerFailureOrAnErrorFile) {
  plat::WriteFileAtomic(State.Results_path, "ERROR\r\nMPASM failed\r\n");
  State.Assembler_failed = true;  // but no error file: "MPASM failed" stands
  b8::Write_assembler_errors();
  EXPECT_EQ(dir_.read("src/prog.qve"), "ERROR\r\nMPASM failed\r\n");
  dir_.write("tmp/ASL.err", "Error[181] x\r\n");
  State.Assembler_failed = false;  // a translation error: the translator's lines stand
  b8::Write_assembler_errors();
  EXPECT_EQ(dir_.read("src/prog.qve"), "ERROR\r\nMPASM failed\r\n");
}

TEST_F(AssemblerRun, OutputsAreCopiedBesideTheInputAndTheTemporaryOnesRemoved) {
  for (const char* ext : {"asm", "lst", "err", "hex", "cod"})
    dir_.write(std::string("src/prog.") + ext, "old");
  dir_.write("tmp/ASL.QBA", "source\r\n");
  dir_.write("tmp/ASL.lst", "listing");
  dir_.write("tmp/ASL.err", "");
  dir_.write("tmp/ASL.cod", std::string("\x00\x01\xff", 3));
  b8::Copy_outputs();
  EXPECT_EQ(dir_.read("src/prog.asm"), "source\r\n");
  EXPECT_EQ(dir_.read("src/prog.lst"), "listing");
  EXPECT_TRUE(plat::FileExists(dir_.file("src/prog.err")));
  EXPECT_EQ(dir_.read("src/prog.err"), "");
  EXPECT_EQ(dir_.read("src/prog.cod"), std::string("\x00\x01\xff", 3));
  EXPECT_FALSE(plat::FileExists(dir_.file("src/prog.hex")));  // an old image never outlives a failed run
  for (const char* t : {"ASL.QBA", "ASL.lst", "ASL.cod", "ASL.hex"})
    EXPECT_FALSE(plat::FileExists(Temp(t))) << t;
  EXPECT_TRUE(plat::FileExists(Temp("ASL.err")));  // the run removes it last
}

// A failed run whose assembly went through (the program is too large for the device) leaves no
// image beside the input, neither the new one nor an old one; a successful run copies it.
TEST_F(AssemblerRun, OnlyASuccessfulRunLeavesAnImage) {
  for (const bool succeeded : {false, true}) {
    dir_.write("src/prog.hex", "old");
    dir_.write("tmp/ASL.QBA", "source\r\n");
    dir_.write("tmp/ASL.hex", ":00000001FF\r\n");
    b8::Copy_outputs(succeeded);
    EXPECT_EQ(plat::FileExists(dir_.file("src/prog.hex")), succeeded) << succeeded;
    if (succeeded) {
      EXPECT_EQ(dir_.read("src/prog.hex"), ":00000001FF\r\n");
    }
    EXPECT_EQ(dir_.read("src/prog.asm"), "source\r\n") << succeeded;
    EXPECT_FALSE(plat::FileExists(Temp("ASL.hex"))) << succeeded;
  }
}

}  // namespace

// The listing is read once for the steps after an assembly, and read again when the file is not
// the one read: written anew, changed in place or gone.
TEST_F(AssemblerRun, TheKeptListingStandsForItsFileOnly) {
  const std::string path = Temp("ASL.lst");
  dir_.write("tmp/ASL.lst", "one\ntwo");
  const b8::Listing_file* first = b8::Read_listing_lines(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->lines, (Lines{"one", "two"}));
  EXPECT_FALSE(first->crlf);
  EXPECT_FALSE(first->final_end);
  ASSERT_TRUE(plat::WriteFileAtomic(path, "three\r\n"));  // a new file under the name
  const b8::Listing_file* second = b8::Read_listing_lines(path);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->lines, Lines{"three"});
  EXPECT_TRUE(second->crlf);
  EXPECT_TRUE(second->final_end);
  dir_.write("tmp/ASL.lst", "four, longer\r\n");  // the same file rewritten
  ASSERT_NE(b8::Read_listing_lines(path), nullptr);
  EXPECT_EQ(b8::Read_listing_lines(path)->lines, Lines{"four, longer"});
  std::filesystem::remove(path);
  EXPECT_EQ(b8::Read_listing_lines(path), nullptr);
}

// The tidied listing is kept as written, and its copy beside the input is the copy a fresh read of
// the tidied file gives: the same lines, line ends and last line end.
TEST_F(AssemblerRun, TheCopyOfAKeptListingIsTheCopyOfItsFile) {
  const std::vector<std::string> listings = {
      "GPASM-1.4.0\n              00003 ;?I000001_F001_000002_P000001 ; L#MK ; X = 1\n"
      "000000 0E01           00004     movlw 1\nSYMBOL TABLE\n",
      "no end of the last line", ""};
  for (const std::string& raw : listings) {
    std::string copies[2];
    for (int kept = 0; kept < 2; ++kept) {
      b8::State.Listing_path = Temp("ASL.lst");
      dir_.write("tmp/ASL.QBA", "source\r\n");
      dir_.write("tmp/ASL.lst", raw);
      ASSERT_TRUE(b8::Clean_listing_file());
      if (kept == 0) b8::Forget_listing_lines();  // the copy reads the tidied file
      b8::Copy_outputs();
      copies[kept] = dir_.read("src/prog.lst");
    }
    EXPECT_EQ(copies[1], copies[0]) << raw;
    EXPECT_EQ(raw.empty(), copies[0].empty()) << raw;
  }
}
