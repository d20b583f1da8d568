// The console compiler as a user runs it: the Corvane program, copied into a temporary kit folder
// with stand-in toolsuite programs (ts_record, which records whether and how it was started) and
// device modules of our own in the Includes folder, run on sources in a scratch folder.
//
// The device modules announce themselves with a #WARNING directive, so the printed lines tell
// which device module a compilation loaded (the toolsuite's or board's default device, or the one
// -p names); the main sources announce the board id the preprocessor saw in the same way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kBanner1 = "Corvane BASIC Compiler ";
constexpr const char* kNotCompiled = "was not compiled";
constexpr const char* kCoreMismatch = "[ERROR] : Dodevurer core does not match target device core";

// Toolsuite programs by row, as the kit lays them out.
constexpr const char* kCorvane8 = "bin/dodevurer/corvane08/Corvane08";
constexpr const char* kCorvane16 = "bin/dodevurer/corvane16/tsCorvane16";
constexpr const char* kCorvane32 = "bin/dodevurer/corvane32/tsCorvane32";

struct TRun {
  int exitCode = -1;
  Lines out;
  std::string err;
};

class ConsoleCompiler : public ::testing::Test {
 protected:
  cvtest::KitFolder kit;
  cvtest::ScratchDir work;
  std::string record;
  std::map<std::string, std::string> environment;  // for every Compile, beside the stand-in's
  Lines unsetEnvironment;

  void SetUp() override {
    kit.program("Corvane", cvtest::KitDir() + "/Corvane");
    for (const char* folder : {"Includes", "Library", "UserLibrary"}) kit.mkdir(folder);
    record = work.file("toolsuite.record");
  }

  void Install(const char* program) { kit.program(program, cvtest::ToolPath("ts_record")); }

  // A device module that names itself in a warning, with an optional _core constant.
  void DeviceModule(const std::string& device, const std::string& core = "") {
    std::string text = "#warning \"device module " + device + "\"\r\n";
    if (!core.empty()) text += "#const _core = " + core + "\r\n";
    kit.write("Includes/" + device + ".bas", text);
  }

  TRun Compile(const Lines& args, const std::string& folder = "") {
    plat::ProcessOptions o;
    o.program = kit.file("Corvane");
    o.args = args;
    o.workingFolder = folder.empty() ? work.path() : folder;
    o.environment["CVTEST_RECORD"] = record;
    o.environment["CVTEST_MODE"] = "success";
    for (const auto& [name, value] : environment) o.environment[name] = value;
    o.unsetEnvironment = unsetEnvironment;
    o.timeoutMs = 60000;
    plat::ProcessResult r = plat::RunProcess(o);
    EXPECT_EQ(r.status, plat::ProcessResult::Status::Exited) << r.Describe();
    return {r.exitCode, plat::SplitLines(r.output), r.errorOutput};
  }

  bool ToolsuiteRan() const { return plat::FileExists(record); }

  // The printed lines after the two banner lines.
  static Lines Results(const TRun& run) {
    EXPECT_GE(run.out.size(), 2u);
    if (run.out.size() < 2) return {};
    EXPECT_EQ(run.out[0].rfind(kBanner1, 0), 0u) << run.out[0];
    return Lines(run.out.begin() + 2, run.out.end());
  }

  static bool HasLine(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static bool HasLineContaining(const Lines& lines, const std::string& part) {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// The absence checks below rely on the stand-in leaving its record when it is started.
TEST_F(ConsoleCompiler, StandInToolsuiteRecordsItsStart) {
  Install(kCorvane16);
  plat::ProcessOptions o;
  o.program = kit.file(kCorvane16);
  o.args = {work.write("x.c", "")};
  o.environment["CVTEST_RECORD"] = record;
  ASSERT_TRUE(plat::RunProcess(o).Succeeded());
  EXPECT_TRUE(ToolsuiteRan());
}

// ---- no compilation ----------------------------------------------------------------------------

struct TNoSourceCase {
  const char* name;
  Lines args;
};

class NoSource : public ConsoleCompiler, public ::testing::WithParamInterface<TNoSourceCase> {};

TEST_P(NoSource, PrintsNothingTouchesNothingAndExitsWithZero) {
  Install(kCorvane16);
  work.write("sub/real.bas", "' a source\r\n");
  const TRun run = Compile(GetParam().args);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("no source file"), std::string::npos) << run.err;
  EXPECT_FALSE(ToolsuiteRan());
  EXPECT_EQ(plat::ListDirectory(work.path()), (Lines{"sub"}));
  EXPECT_EQ(plat::ListDirectory(work.file("sub")), (Lines{"real.bas"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoSource,
    ::testing::Values(TNoSourceCase{"NoArguments", {}}, TNoSourceCase{"MissingFile", {"missing.bas"}},
                      TNoSourceCase{"MissingFileInFolder", {"sub/missing.bas"}},
                      TNoSourceCase{"AFolder", {"sub"}},
                      // The source must be parameter 1: a switch in its place names no file.
                      TNoSourceCase{"SwitchFirst", {"-tCorvane 16", "sub/real.bas"}}),
    CVTEST_NAME_BY(name));

TEST_F(ConsoleCompiler, MissingToolsuiteProgramCompilesNothing) {
  Install(kCorvane32);  // the default row "Corvane 16" has no program
  const std::string source = work.write("prog.bas", "' a source\r\n");
  const std::string stale = work.write("prog.qve", "earlier results\r\n");
  for (const Lines& args : {Lines{source}, Lines{source, "-tCorvane 16"}, Lines{source, "-tNo such suite"}}) {
    const TRun run = Compile(args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(plat::FindNoCase(run.err, "toolsuite not installed: corvane 16"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(ToolsuiteRan());
  EXPECT_EQ(work.read("prog.qve"), "earlier results\r\n");
  EXPECT_FALSE(plat::FileExists(work.file("prog.cvp")));
}

// ---- preprocessing -------------------------------------------------------------------------------

TEST_F(ConsoleCompiler, PreprocessorErrorsPrintOneLinePerMessageAndStartNoToolsuite) {
  Install(kCorvane16);
  DeviceModule("24HJ128GP502", "24");
  const std::string source = work.write("prog.bas",
                                        "' directive errors\r\n"
                                        "#error \"first problem\"\r\n"
                                        "#const size = \r\n"
                                        "\r\n"
                                        "#warning \"a warning\"\r\n"
                                        "#if 1 > 0\r\n");
  work.write("prog.qve", "a stale results file\r\n");
  work.write("prog.err", "a stale error file\r\n");
  const TRun run = Compile({source});
  EXPECT_EQ(run.exitCode, 0);
  const Lines results = Results(run);
  const std::string dev = kit.file("Includes/24HJ128GP502.bas");
  EXPECT_EQ(results, (Lines{
                         "Warning[] " + dev + " 1 : device module 24HJ128GP502",
                         "Warning[] " + source + " 5 : a warning",
                         "Error[] " + source + " 2 : first problem",
                         "Error[] " + source + " 3 : Constant expression expected",
                         "Error[] " + source + " 5 : Invalid expression",
                         "Error[] " + source + " 7 : '#ENDIF' expected",
                     }));
  EXPECT_FALSE(ToolsuiteRan());
  EXPECT_FALSE(plat::FileExists(work.file("prog.qve")));
  EXPECT_FALSE(plat::FileExists(work.file("prog.err")));
  EXPECT_FALSE(plat::FileExists(work.file("prog.c")));

  plat::IniFile cvp(work.file("prog.cvp"));
  ASSERT_TRUE(cvp.Loaded());
  // One item per message, numbered over the sections in the order of the diagnostics.
  EXPECT_EQ(cvp.ReadSectionValues("COMPILE_ERROR"),
            (Lines{"ITEM_1=ERROR, |" + source + "|, 2, 8, |first problem|",
                   "ITEM_2=ERROR, |" + source + "|, 3, 8, |Constant expression expected|",
                   "ITEM_3=ERROR, |" + source + "|, 5, 1, |Invalid expression|",
                   "ITEM_5=ERROR, |" + source + "|, 7, 1, |'#ENDIF' expected|"}));
  EXPECT_FALSE(cvp.SectionExists("COMPILE_SUCCESS"));
  EXPECT_TRUE(cvp.SectionExists("COMPILE_WARNING"));
}

TEST_F(ConsoleCompiler, MissingDeviceModuleIsAnError) {
  Install(kCorvane16);
  const std::string source = work.write("prog.bas", "device = 24FJ64GA002\r\n");
  const TRun run = Compile({source});
  const Lines results = Results(run);
  EXPECT_TRUE(HasLine(results, "[ERROR] (1) : Unable to open system file")) << plat::JoinCrLf(results);
  EXPECT_FALSE(HasLineContaining(results, kNotCompiled));
  EXPECT_FALSE(ToolsuiteRan());
  plat::IniFile cvp(work.file("prog.cvp"));
  EXPECT_NE(plat::FindNoCase(plat::JoinCrLf(cvp.ReadSectionValues("COMPILE_ERROR")), "|24FJ64GA002|, 1, 12,"),
            std::string::npos)
      << plat::JoinCrLf(cvp.ReadSectionValues("COMPILE_ERROR"));
}

// ---- the core check ------------------------------------------------------------------------------

struct TCoreCase {
  const char* name;
  const char* program;  // the installed row's program
  const char* suite;    // -t value
  const char* device;   // -p value and device module
  const char* core;     // _core of the device module ("" for none)
  bool mismatch;
};

class CoreCheck : public ConsoleCompiler, public ::testing::WithParamInterface<TCoreCase> {};

TEST_P(CoreCheck, DeviceOfAnotherCoreGivesError190BeforeAnyParse) {
  const TCoreCase& c = GetParam();
  Install(c.program);
  DeviceModule(c.device, c.core);
  const std::string source = work.write("prog.bas", "' core check\r\n");
  const TRun run = Compile({source, std::string("-t") + c.suite, std::string("-p") + c.device});
  EXPECT_EQ(run.exitCode, 0);
  const Lines results = Results(run);
  EXPECT_TRUE(HasLine(results, "Warning[] " + kit.file(std::string("Includes/") + c.device + ".bas") +
                                   " 1 : device module " + c.device))
      << plat::JoinCrLf(results);
  EXPECT_EQ(HasLine(results, kCoreMismatch), c.mismatch) << plat::JoinCrLf(results);
  // A mismatch stops before the parsers; otherwise the compilation goes on through them to the
  // RAM checks, which this device module (it gives no RAM size) fails.
  const bool ramChecked = HasLineContaining(results, "exceeds device maximum") ||
                          HasLineContaining(results, "No more RAM available");
  EXPECT_EQ(ramChecked, !c.mismatch) << plat::JoinCrLf(results);
  EXPECT_FALSE(ToolsuiteRan());
  plat::IniFile cvp(work.file("prog.cvp"));
  EXPECT_EQ(plat::JoinCrLf(cvp.ReadSectionValues("COMPILE_ERROR")).find("Dodevurer core does not match") !=
                std::string::npos,
            c.mismatch);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoreCheck,
    ::testing::Values(TCoreCase{"Pic18DeviceOn16BitSuite", kCorvane16, "Corvane 16", "18F25K22", "18", true},
                      TCoreCase{"Pic18DeviceOn32BitSuite", kCorvane32, "Corvane 32", "18F46K22", "18", true},
                      TCoreCase{"Pic24DeviceOn8BitSuite", kCorvane8, "Corvane 8", "24HJ128GP502", "24", true},
                      TCoreCase{"Pic24DeviceOn16BitSuite", kCorvane16, "corvane 16", "24HJ128GP502", "24",
                                false},
                      TCoreCase{"Pic18DeviceOn8BitSuite", kCorvane8, "CORVANE 8", "18F25K22", "18", false},
                      TCoreCase{"NoCoreSymbol", kCorvane8, "Corvane 8", "18F25K22", "", false}),
    CVTEST_NAME_BY(name));

// ---- after preprocessing -------------------------------------------------------------------------

TEST_F(ConsoleCompiler, ProgramWithoutErrorsGoesThroughBothParsesToTheToolsuite) {
  Install(kCorvane16);
  kit.write("Includes/24HJ128GP502.bas",
            "#const _core = 24\r\n#const _maxram = 4096\r\n#const _maxrom = 65536\r\n");
  const std::string source = work.write("blink.bas", "' an empty program\r\nSub Main()\r\nEnd Sub\r\n");
  work.write("blink.err", "stale\r\n");
  const TRun run = Compile({source});
  EXPECT_EQ(run.exitCode, 0);
  const Lines results = Results(run);
  EXPECT_FALSE(HasLineContaining(results, "[ERROR]")) << plat::JoinCrLf(results);
  EXPECT_FALSE(HasLineContaining(results, kNotCompiled)) << plat::JoinCrLf(results);
  EXPECT_TRUE(ToolsuiteRan());
  EXPECT_TRUE(plat::FileExists(work.file("blink.c")));
  plat::IniFile cvp(work.file("blink.cvp"));
  EXPECT_FALSE(cvp.SectionExists("COMPILE_ERROR"));
}

// The statements of a body go through both parses and every later stage to the toolsuite.
TEST_F(ConsoleCompiler, ProgramWithStatementsReachesTheToolsuite) {
  Install(kCorvane16);
  kit.write("Includes/24HJ128GP502.bas",
            "#const _core = 24\r\n#const _maxram = 4096\r\n#const _maxrom = 65536\r\n");
  const std::string source = work.write("loops.bas",
                                        "Dim a, b As Byte\r\n"
                                        "Dim Total As UShort = 0\r\n"
                                        "Sub Add(n As Byte)\r\n"
                                        "  Total = Total + n\r\n"
                                        "End Sub\r\n"
                                        "Sub Main()\r\n"
                                        "  For a = 0 To 9\r\n"
                                        "    If a > 4 Then\r\n"
                                        "      Add(a)\r\n"
                                        "    Else\r\n"
                                        "      b = a\r\n"
                                        "    End If\r\n"
                                        "  Next\r\n"
                                        "  While b < 20\r\n"
                                        "    b += 3\r\n"
                                        "  End While\r\n"
                                        "  Select Case b\r\n"
                                        "    Case 1 To 3, 7\r\n"
                                        "      a = 1\r\n"
                                        "    Case Else\r\n"
                                        "      a = 3\r\n"
                                        "  End Select\r\n"
                                        "End Sub\r\n");
  const TRun run = Compile({source});
  EXPECT_EQ(run.exitCode, 0);
  const Lines results = Results(run);
  EXPECT_FALSE(HasLineContaining(results, "[ERROR]")) << plat::JoinCrLf(results);
  EXPECT_TRUE(ToolsuiteRan()) << plat::JoinCrLf(results);
  EXPECT_TRUE(plat::FileExists(work.file("loops.c")));
}

TEST_F(ConsoleCompiler, MainParserErrorsReachTheProjectFileWithTheirMessage) {
  Install(kCorvane16);
  DeviceModule("24HJ128GP502", "24");
  const std::string source = work.write("prog.bas", "Sub Main()\r\n  Exit Next\r\nEnd Sub\r\n");
  const TRun run = Compile({source});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(ToolsuiteRan());
  plat::IniFile cvp(work.file("prog.cvp"));
  const std::string errors = plat::JoinCrLf(cvp.ReadSectionValues("COMPILE_ERROR"));
  EXPECT_NE(errors.find("|" + source + "|, 2, 8, |Invalid EXIT|"), std::string::npos) << errors;
}

TEST_F(ConsoleCompiler, DeclarationPassErrorsReachTheProjectFileWithFileLineAndColumn) {
  Install(kCorvane16);
  DeviceModule("24HJ128GP502", "24");
  const std::string util = work.write("util.bas", "MODULE Util\r\n\r\nPublic Const = 1\r\nEND MODULE\r\n");
  const std::string source = work.write("prog.bas", "Imports \"util\"\r\nConst A = 1\r\nConst A = 2\r\n");
  const TRun run = Compile({source});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(ToolsuiteRan());
  plat::IniFile cvp(work.file("prog.cvp"));
  const std::string errors = plat::JoinCrLf(cvp.ReadSectionValues("COMPILE_ERROR"));
  // The syntax error of the import and the redeclaration of the program, each in its own file.
  EXPECT_NE(errors.find("|" + util + "|, 3, 14, |Invalid declaration|"), std::string::npos) << errors;
  EXPECT_NE(errors.find("|" + source + "|, 3, 7, |Identifier redeclared : A|"), std::string::npos) << errors;
  // A syntax error ends the compilation before the main parser.
  EXPECT_EQ(errors.find(kNotCompiled), std::string::npos) << errors;
}

TEST_F(ConsoleCompiler, ProjectFileKeepsItsOwnSectionsAcrossCompilations) {
  Install(kCorvane16);
  DeviceModule("24HJ128GP502", "24");
  const std::string source = work.write("prog.bas", "#error \"one\"\r\n");
  work.write("prog.cvp", "[PROJECT]\r\nDevice=24HJ128GP502\r\n[COMPILE_SUCCESS]\r\nDevice=old\r\n");
  Compile({source});
  plat::IniFile cvp(work.file("prog.cvp"));
  EXPECT_EQ(cvp.ReadString("PROJECT", "Device"), "24HJ128GP502");
  EXPECT_FALSE(cvp.SectionExists("COMPILE_SUCCESS"));
  EXPECT_NE(
      plat::JoinCrLf(cvp.ReadSectionValues("COMPILE_ERROR")).find("=ERROR, |" + source + "|, 1, 8, |one|"),
      std::string::npos);
}

// Several builds of one source at once (an IDE build beside a console build, make -j): each
// prints the results it wrote itself. Without the source's lock one run deleted or folded the
// other's results file and printed a success of nothing.
TEST_F(ConsoleCompiler, ConcurrentCompilationsOfOneSourceEachPrintTheirOwnResults) {
  Install(kCorvane16);
  DeviceModule("24HJ128GP502", "24");
  const std::string source = work.write("blink.bas", "' nothing but a comment\r\n");
  const Lines reference = Results(Compile({source}));
  ASSERT_FALSE(reference.empty());
  for (int round = 0; round < 12; ++round) {
    std::vector<TRun> runs(3);
    std::vector<std::thread> threads;
    for (auto& run : runs) threads.emplace_back([&] { run = Compile({source}); });
    for (auto& t : threads) t.join();
    for (const auto& run : runs) {
      EXPECT_EQ(Results(run), reference) << "round " << round << ": " << plat::JoinCrLf(run.out);
      EXPECT_FALSE(HasLineContaining(run.out, "ROM used")) << "round " << round;
    }
  }
}

// Another user who owns the shared temporary name must not split the builds of one user: every
// run takes the same fallback root, so the source's lock still keeps overlapping builds apart,
// and no run leaves a root of its own behind.
TEST_F(ConsoleCompiler, OverlappingBuildsUnderASquattedTemporaryNameAllSucceed) {
  Install(kCorvane16);
  DeviceModule("24HJ128GP502", "24");
  const std::string tmp = work.file("tmp");
  const std::string shared = tmp + "/corvane-" + std::to_string(::geteuid());
  ASSERT_TRUE(plat::CreateDirectories(tmp));
  ASSERT_TRUE(plat::WriteFileAtomic(shared, "taken"));
  environment = {{"TMPDIR", tmp}, {"XDG_CACHE_HOME", work.file("cache")}};
  unsetEnvironment = {"XDG_RUNTIME_DIR"};
  const std::string source = work.write("blink.bas", "' nothing but a comment\r\n");
  const Lines reference = Results(Compile({source}));
  ASSERT_FALSE(reference.empty());
  for (int round = 0; round < 8; ++round) {
    std::vector<TRun> runs(3);
    std::vector<std::thread> threads;
    for (auto& run : runs) threads.emplace_back([&] { run = Compile({source}); });
    for (auto& t : threads) t.join();
    for (const auto& run : runs) EXPECT_EQ(Results(run), reference) << "round " << round << ": " << run.err;
  }
  EXPECT_EQ(plat::ListDirectory(tmp), Lines{"corvane-" + std::to_string(::geteuid())});
  EXPECT_EQ(plat::ListDirectory(work.file("cache/corvane/tmp/locks")).size(), 1u);
}

TEST_F(ConsoleCompiler, SecondCompilationWaitsForTheFirstAndSaysSo) {
  Install(kCorvane16);
  DeviceModule("24HJ128GP502", "24");
  const std::string source = work.write("blink.bas", "' nothing but a comment\r\n");
  TRun run;
  std::optional<plat::FileLock> held;
  held.emplace(source);  // a compilation of ours in progress
  ASSERT_TRUE(held->Valid());
  std::thread second([&] { run = Compile({source}); });
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_FALSE(plat::FileExists(work.file("blink.cvp"))) << "the second run did not wait";
  held.reset();
  second.join();
  EXPECT_NE(run.err.find("waiting for another compilation of " + source), std::string::npos) << run.err;
  // The waiting run then compiles and writes its results into the project file.
  EXPECT_TRUE(plat::FileExists(work.file("blink.cvp")));
}

// ---- ended by a signal ------------------------------------------------------------------------

struct TSignalCase {
  const char* name;
  int signal;
};

class EndedBySignal : public ConsoleCompiler, public ::testing::WithParamInterface<TSignalCase> {
 protected:
  // The value of the record's "<key>=" line, or 0.
  pid_t Recorded(const std::string& key) const {
    std::string text;
    if (!plat::ReadFileBytes(record, text)) return 0;
    for (const std::string& line : plat::SplitLines(text))
      if (line.rfind(key + "=", 0) == 0) return static_cast<pid_t>(std::stol(line.substr(key.size() + 1)));
    return 0;
  }
  // Still running: a process that exists and is no zombie.
  static bool Running(pid_t pid) {
    std::string stat;
    if (!plat::ReadFileBytes("/proc/" + std::to_string(pid) + "/stat", stat)) return false;
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
  }
};

// The back end runs in a process group of its own, which a terminal's Ctrl+C does not reach:
// the console compiler that is ended must end it, and leave no working folder behind.
TEST_P(EndedBySignal, WhileTheBackEndRunsLeavesNoChildAndNoWorkingFolder) {
  const int signal = GetParam().signal;
  Install(kCorvane8);
  kit.write(
      "Includes/18F25K22.bas",
      "#const _core = 18\r\n#const _maxram = 1536\r\n#const _maxaccess = 96\r\n#const _maxrom = 32768\r\n");
  const std::string source = work.write("blink.bas", "' a program\r\nSub Main()\r\nEnd Sub\r\n");
  const std::string tmp = work.file("tmp");
  plat::CreateDirectories(tmp);

  plat::ProcessOptions o;
  o.program = kit.file("Corvane");
  o.args = {source, "-tCorvane 8", "-p18F25K22"};
  o.workingFolder = work.path();
  o.environment = {{"CVTEST_RECORD", record}, {"CVTEST_MODE", "hang"}, {"TMPDIR", tmp}};
  o.unsetEnvironment = {"XDG_RUNTIME_DIR"};
  o.timeoutMs = 30000;
  pid_t backEnd = 0;
  o.tickMs = 20;
  o.onTick = [&] {
    // The stand-in back end records its own id and its parent's, the console compiler.
    if (backEnd == 0 && (backEnd = Recorded("pid")) != 0) ::kill(Recorded("ppid"), signal);
    return true;
  };
  const plat::ProcessResult r = plat::RunProcess(o);
  ASSERT_NE(backEnd, 0) << "the back end never started: " << r.Describe() << "\n"
                        << r.output << r.errorOutput;

  // The compiler ended by that signal, and said so.
  EXPECT_EQ(r.status, plat::ProcessResult::Status::Signalled) << r.Describe();
  EXPECT_EQ(r.signal, signal);
  EXPECT_NE(r.errorOutput.find("interrupted by signal " + std::to_string(signal)), std::string::npos)
      << r.errorOutput;
  // No back end left running, and no working folder below the temporary root.
  const bool left = Running(backEnd);
  if (left) ::kill(backEnd, SIGKILL);
  EXPECT_FALSE(left) << "the back end outlived the compiler";
  for (const std::string& root : plat::ListDirectory(tmp, false, true))
    for (const std::string& entry : plat::ListDirectory(plat::JoinPath(tmp, root), false, true))
      EXPECT_EQ(entry, "locks") << "left behind: " << plat::JoinPath(tmp, root + "/" + entry);
  // The project file tells that this build did not succeed.
  plat::IniFile cvp(work.file("blink.cvp"));
  EXPECT_NE(plat::JoinCrLf(cvp.ReadSectionValues("COMPILE_ERROR")).find("interrupted"), std::string::npos);
  EXPECT_FALSE(cvp.SectionExists("COMPILE_SUCCESS"));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         ::testing::Values(TSignalCase{"Term", SIGTERM}, TSignalCase{"Int", SIGINT},
                                           TSignalCase{"Hup", SIGHUP}),
                         CVTEST_NAME_BY(name));

// Files the run cannot replace are errors of their own; nothing of an earlier run is shown.
TEST_F(ConsoleCompiler, ResultsThatCannotBeWrittenAreReportedNotReadFromAnEarlierRun) {
  Install(kCorvane16);
  DeviceModule("24HJ128GP502", "24");
  const std::string source = work.write("blink.bas", "' nothing but a comment\r\n");
  // A project file that cannot be written (here a folder of that name).
  ASSERT_TRUE(plat::CreateDirectories(work.file("blink.cvp")));
  TRun run = Compile({source});
  EXPECT_EQ(Results(run),
            (Lines{"[ERROR] : Unable to write the project file (" + work.file("blink.cvp") + ")"}));
  // A results file that cannot be written (a folder of that name): the earlier success beside it
  // is not shown.
  ASSERT_TRUE(plat::RemoveTree(work.file("blink.cvp")));
  work.write("blink.cvp",
             "[COMPILE_SUCCESS]\r\nDevice=24HJ128GP502\r\nROM_Used=1280\r\nROM_Available=32768\r\n");
  ASSERT_TRUE(plat::CreateDirectories(work.file("blink.qve/x")));
  run = Compile({source});
  EXPECT_EQ(Results(run),
            (Lines{"[ERROR] : The compilation wrote no results file (" + work.file("blink.qve") + ")"}));
  EXPECT_FALSE(ToolsuiteRan());
}

TEST_F(ConsoleCompiler, UnwritableSourceFolderShowsNoEarlierSuccess) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  Install(kCorvane16);
  DeviceModule("24HJ128GP502", "24");
  const std::string source = work.write("ro/blink.bas", "' nothing but a comment\r\n");
  work.write("ro/blink.cvp",
             "[COMPILE_SUCCESS]\r\nDevice=24HJ128GP502\r\nROM_Used=1280\r\nROM_Available=32768\r\n");
  ASSERT_EQ(::chmod(work.file("ro").c_str(), 0555), 0);
  TRun run = Compile({source});
  ::chmod(work.file("ro").c_str(), 0755);
  EXPECT_FALSE(HasLineContaining(run.out, "ROM used")) << plat::JoinCrLf(run.out);
  EXPECT_TRUE(HasLineContaining(run.out, "[ERROR] : ")) << plat::JoinCrLf(run.out);
}

TEST_F(ConsoleCompiler, SourceNamedByFileNameIsTakenFromTheCurrentFolder) {
  Install(kCorvane16);
  DeviceModule("24HJ128GP502", "24");
  const std::string source = work.write("sub/prog.bas", "#error \"here\"\r\n");
  const TRun run = Compile({"prog.bas"}, work.file("sub"));
  EXPECT_TRUE(HasLine(Results(run), "Error[] " + source + " 1 : here")) << plat::JoinCrLf(run.out);
  // A folder part relative to the current folder is made absolute as well.
  const TRun relative = Compile({"sub/prog.bas"});
  EXPECT_TRUE(HasLine(Results(relative), "Error[] " + source + " 1 : here")) << plat::JoinCrLf(relative.out);
}

// ---- switches --------------------------------------------------------------------------------------

struct TSwitchCase {
  const char* name;
  Lines switches;
  const char* device;  // the device module the compilation loaded
  int board;           // the board id the preprocessor saw
};

class Switches : public ConsoleCompiler, public ::testing::WithParamInterface<TSwitchCase> {};

TEST_P(Switches, SelectToolsuiteBoardAndDevice) {
  const TSwitchCase& c = GetParam();
  Install(kCorvane16);
  Install(kCorvane32);
  for (const char* device : {"24HJ128GP502", "32MX150F128B", "32MX320F128H", "24FJ64GA002"})
    DeviceModule(device);
  std::string text = "' board probe\r\n";
  for (int id : {1, 2, 100, 101})
    text += "#if _board_id = " + std::to_string(id) + "\r\n#warning \"board " + std::to_string(id) +
            "\"\r\n#endif\r\n";
  const std::string source = work.write("prog.bas", text);
  Lines args{source};
  args.insert(args.end(), c.switches.begin(), c.switches.end());
  const TRun run = Compile(args);
  const Lines results = Results(run);
  EXPECT_TRUE(HasLineContaining(results, std::string(" 1 : device module ") + c.device))
      << plat::JoinCrLf(results);
  EXPECT_TRUE(HasLineContaining(results, " : board " + std::to_string(c.board))) << plat::JoinCrLf(results);
  // The compilation went on through both parses to the RAM checks, which this device module
  // (it gives no RAM size) fails.
  EXPECT_TRUE(HasLineContaining(results, "exceeds device maximum") ||
              HasLineContaining(results, "No more RAM available"))
      << plat::JoinCrLf(results);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Switches,
    ::testing::Values(
        TSwitchCase{"Defaults", {}, "24HJ128GP502", 2},
        TSwitchCase{"SuiteByName", {"-tCorvane 32"}, "32MX150F128B", 2},
        TSwitchCase{"SuiteAndSwitchIgnoreCase", {"-TCORVANE 32"}, "32MX150F128B", 2},
        TSwitchCase{"UnknownSuiteKeepsDefault", {"-tCorvane 99"}, "24HJ128GP502", 2},
        TSwitchCase{"EmptySuiteKeepsDefault", {"-t"}, "24HJ128GP502", 2},
        TSwitchCase{"FirstNonEmptySuiteValue", {"-t", "-tCorvane 32", "-tCorvane 16"}, "32MX150F128B", 2},
        TSwitchCase{"SwitchesBeforeTheirOrder", {"-p24FJ64GA002", "-tCorvane 32"}, "24FJ64GA002", 2},
        TSwitchCase{"BoardR1", {"-corvane_r1"}, "24HJ128GP502", 1},
        TSwitchCase{"BoardR2", {"-corvane_r2"}, "24HJ128GP502", 2},
        TSwitchCase{"R1WinsOverR2", {"-corvane_r2", "-corvane_r1"}, "24HJ128GP502", 1},
        TSwitchCase{"ChipkitUnoDefaultDevice", {"-tCorvane 32", "-chipkit_uno"}, "32MX320F128H", 100},
        TSwitchCase{"R2WinsOverChipkit", {"-tCorvane 32", "-chipkit_uno", "-corvane_r2"}, "32MX150F128B", 2},
        TSwitchCase{"DeviceSwitch", {"-p24FJ64GA002"}, "24FJ64GA002", 2},
        TSwitchCase{"EmptyDeviceKeepsDefault", {"-p"}, "24HJ128GP502", 2},
        TSwitchCase{"DeviceSwitchBlanksTrimmed", {"-p  24FJ64GA002 "}, "24FJ64GA002", 2}),
    CVTEST_NAME_BY(name));

}  // namespace
