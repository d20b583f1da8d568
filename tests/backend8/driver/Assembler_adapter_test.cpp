#include "backend8/driver/Assembler_adapter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

struct SwitchCase {
  Lines classic;  // the source is added last
  Lines gpasm;    // before "-k"/"-o"
  bool error_file;
};

class ClassicSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ClassicSwitches, BecomeGpasmSwitches) {
  Lines args = GetParam().classic;
  args.push_back("/work/t/ASL.QBA");
  b8::Adapter_command c = b8::Translate_assembler_command(args);
  ASSERT_EQ(c.error, "");
  Lines expected = GetParam().gpasm;
  if (GetParam().error_file) expected.push_back("-k");
  expected.insert(expected.end(), {"-o", "/work/t/ASL.hex", "/work/t/ASL.QBA"});
  EXPECT_EQ(c.gpasm_args, expected);
  EXPECT_EQ(c.source, "/work/t/ASL.QBA");
  EXPECT_EQ(c.error_file, GetParam().error_file);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassicSwitches,
    ::testing::Values(
        // the back end's own command line; never "-q"
        SwitchCase{{"/e+", "/l+", "/x-", "/w2", "/c-", "/m+", "/q"}, {"-w", "2", "-i", "-e", "ON"}, true},
        SwitchCase{{}, {}, true},  // the classic default writes an error file
        SwitchCase{{"/e-", "/c+", "/m-"}, {"-e", "OFF"}, false},
        SwitchCase{{"/E", "/C-", "-W0"}, {"-i", "-w", "0"}, true},
        SwitchCase{{"/p18F25K22", "/rHex", "/aINHX32", "/dDEBUG=1", "/y", "/o-", "/t4", "/s-"},
                   {"-p", "18f25k22", "-r", "HEX", "-a", "inhx32", "-D", "DEBUG=1", "-y"},
                   true},
        SwitchCase{{"\"/e+\""}, {}, true}));

TEST(ClassicCommand, WhatCannotBeTranslatedIsRefused) {
  const std::pair<Lines, const char*> cases[] = {{{"/z", "/t/x.asm"}, "unknown or unsupported switch /z"},
                                                 {{"/w5", "/t/x.asm"}, "unknown or unsupported switch /w5"},
                                                 {{"/o+", "/t/x.asm"}, "unknown or unsupported switch /o+"},
                                                 {{"/e?", "/t/x.asm"}, "unknown or unsupported switch /e?"},
                                                 {{"/p", "/t/x.asm"}, "unknown or unsupported switch /p"},
                                                 {{"/e+"}, "no source file"},
                                                 {{"/t/a.asm", "/t/b.asm"}, "more than one source file"}};
  for (const auto& [args, error] : cases)
    EXPECT_EQ(b8::Translate_assembler_command(args).error, error) << args[0];
}

TEST(ClassicCommand, AnExistingPathIsTheSourceEvenAtTheRoot) {
  cvtest::ScratchDir dir;
  std::string source = dir.write("x.asm", "");
  EXPECT_EQ(b8::Translate_assembler_command({"/q", source}).source, source);
  EXPECT_EQ(b8::Translate_assembler_command({"rel/x.asm"}).source, plat::AbsolutePath("rel/x.asm"));
}

TEST(GpasmMessages, ErrorMessagesBecomeErrorFileLines) {
  std::string messages =
      "/t/ASL.QBA:3:Error[181]   Unknown opcode: \"bogus\"\n"
      "/t/ASL.QBA:5:Warning[202] Argument out of range.\n"
      "/t/ASL.QBA: No such file or directory\n"
      "/t/a b.QBA:12:Error[113]   Symbol not previously defined: \"X\"\n";
  EXPECT_EQ(b8::Error_lines_from_messages(messages),
            (Lines{"Error[181]   /t/ASL.QBA 3 : Unknown opcode: \"bogus\"",
                   "Error[113]   /t/a b.QBA 12 : Symbol not previously defined: \"X\""}));
}

// A user's name in the assembler text that gpasm takes for a directive or a header symbol gets a
// line of its own naming it at its declaration, after gpasm's line: an equate or an inline block's
// VARIABLE that fails to parse, and a header's symbol whose error quotes the name. A second report
// of one declaration, an error in another file on the same line number and errors naming no
// declared name stay alone.
TEST(AssemblerAdapter, NamesAVariableTheAssemblerTakesForItsOwnWord) {
  const std::string src = "/t/x.asm";
  const Lines source = {
      " processor PIC18F26K22",   "DA equ 256",    "Count equ 258", "   VARIABLE Done = M17_U08",
      "   VARIABLE DB = M18_U08", "    movwf DA,0"};
  const Lines errors = {
      "Warning[205]   /t/x.asm 2 : Found directive in column 1: \"DA\"",
      "Error[1102]   /t/x.asm 2 : Parser error: syntax error",
      "Error[1102]   /t/x.asm 2 : Parser error: syntax error",
      "Error[116]   /h/p18f25k22.inc 1938 : Address label duplicated or different in second "
      "pass: \"DONE\"",
      "Error[1102]   /t/x.asm 5 : Parser error: syntax error",
      "Error[113]   /t/x.asm 6 : Symbol not previously defined: \"DA\"",
      "Error[1102]   /h/p18f25k22.inc 3 : Parser error: syntax error",
      "Error[113]   /t/x.asm 9 : Symbol not previously defined: \"Y\""};
  const std::string clash = " : Name clashes with an assembler directive or device symbol: ";
  EXPECT_EQ(b8::With_name_clash_lines(errors, src, source),
            (Lines{errors[0], errors[1], "Error[1900]   /t/x.asm 2" + clash + "\"DA\"", errors[2], errors[3],
                   "Error[1900]   /t/x.asm 4" + clash + "\"Done\"", errors[4],
                   "Error[1900]   /t/x.asm 5" + clash + "\"DB\"", errors[5], errors[6], errors[7]}));
  EXPECT_EQ(b8::With_name_clash_lines({}, src, source), Lines{});
}

// The adapter's folder, its settings file and a source folder.
class Adapter : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::CreateDirectories(dir_.file("bin"));
    plat::CreateDirectories(dir_.file("src"));
    for (const char* v :
         {"ASM_STANDIN_ERR", "ASM_STANDIN_LST", "ASM_STANDIN_EXIT", "ASM_STANDIN_SAY", "ASM_STANDIN_RECORD"})
      env_.unset(v);
  }
  std::string Standin(const std::string& name) {
    std::string to = dir_.file(name);
    plat::CreateDirectories(plat::ExtractFileDir(to));
    std::filesystem::copy_file(cvtest::ToolPath("asm_standin"), to,
                               std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  void Configure(const std::string& gpasm) {
    dir_.write("bin/mpasmwin.ini", "[APPLICATION]\r\nGPASM=" + gpasm + "\r\n");
  }
  int Run(const Lines& args) { return b8::Run_assembler_adapter(args, dir_.file("bin"), report_); }
  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::string report_;
};

TEST_F(Adapter, GpasmIsFoundByTheSettingThenOnThePath) {
  std::string configured = Standin("tools/my-gpasm");
  Configure(configured);
  EXPECT_EQ(b8::Find_gpasm(dir_.file("bin")), configured);
  std::string on_path = Standin("path/gpasm");
  env_.set("PATH", dir_.file("path"));
  Configure(dir_.file("tools/missing"));  // a setting that names no program is passed over
  EXPECT_EQ(b8::Find_gpasm(dir_.file("bin")), on_path);
  Configure("gpasm");  // a bare name is no setting
  EXPECT_EQ(b8::Find_gpasm(dir_.file("bin")), on_path);
  env_.set("PATH", dir_.file("nothing"));
  EXPECT_EQ(b8::Find_gpasm(dir_.file("bin")), "");
}

TEST_F(Adapter, WithoutGpasmItSaysSoAndEndsWith127) {
  env_.set("PATH", dir_.file("nothing"));
  std::string source = dir_.write("src/ASL.QBA", " END\r\n");
  dir_.write("src/ASL.err", "Error[000] stale\r\n");
  EXPECT_EQ(Run({"/e+", "/q", source}), b8::Adapter_no_gpasm_status);
  EXPECT_NE(report_.find("gpasm not found"), std::string::npos);
  EXPECT_FALSE(plat::FileExists(dir_.file("src/ASL.err")));
  EXPECT_EQ(Run({"/bad", source}), b8::Adapter_usage_status);
}

TEST_F(Adapter, AFailureWithoutErrorLinesGetsThePrintedMessages) {
  Configure(Standin("tools/gpasm"));
  std::string source = dir_.write("src/ASL.QBA", "");
  env_.set("ASM_STANDIN_EXIT", "1");
  env_.set("ASM_STANDIN_SAY", source + ":4:Error[113]   Symbol not previously defined: \"NOPE\"\n");
  EXPECT_EQ(Run({"/e+", source}), 1);
  EXPECT_EQ(dir_.read("src/ASL.err"),
            "Error[113]   " + source + " 4 : Symbol not previously defined: \"NOPE\"\r\n");
  // A clean run that wrote no error file leaves an empty one.
  env_.set("ASM_STANDIN_EXIT", "0");
  env_.unset("ASM_STANDIN_SAY");
  EXPECT_EQ(Run({"/e+", source}), 0);
  EXPECT_TRUE(plat::FileExists(dir_.file("src/ASL.err")));
  EXPECT_EQ(dir_.read("src/ASL.err"), "");
  // "/e-" and "/l-" leave no error file and no listing.
  env_.set("ASM_STANDIN_ERR", "");
  env_.set("ASM_STANDIN_LST", "listing");
  EXPECT_EQ(Run({"/e-", "/l-", source}), 0);
  EXPECT_FALSE(plat::FileExists(dir_.file("src/ASL.err")));
  EXPECT_FALSE(plat::FileExists(dir_.file("src/ASL.lst")));
}

TEST_F(Adapter, RealGpasmCleanAndFailingRuns) {
  if (!plat::FindProgram("gpasm")) GTEST_SKIP() << "gpasm is not installed";
  const Lines classic = {"/e+", "/l+", "/x-", "/w2", "/c-", "/m+", "/q"};
  std::string good = dir_.write("src/ASL.QBA",
                                " processor PIC18F25K22\r\n #include <P18F25K22.INC>\r\n    org 0\r\n"
                                "    Movlw 5\r\n    Movwf LATB,0\r\n    END\r\n");
  Lines args = classic;
  args.push_back(good);
  EXPECT_EQ(Run(args), 0) << report_;
  for (const char* ext : {"err", "lst", "hex", "cod"})
    EXPECT_TRUE(plat::FileExists(dir_.file(std::string("src/ASL.") + ext))) << ext;
  EXPECT_EQ(dir_.read("src/ASL.err"), "");
  EXPECT_NE(dir_.read("src/ASL.lst").find("Program Memory Bytes Used:"), std::string::npos);
  dir_.write("src/ASL.QBA", " processor PIC18F25K22\r\n #include <P18F25K22.INC>\r\n bogus 3\r\n    END\r\n");
  EXPECT_EQ(Run(args), 1);
  Lines errors = plat::SplitLines(dir_.read("src/ASL.err"));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "Error[181]   " + good + " 3 : Unknown opcode: \"bogus\"");
  EXPECT_FALSE(plat::FileExists(dir_.file("src/ASL.hex")));  // the image of the clean run is gone
}

}  // namespace
