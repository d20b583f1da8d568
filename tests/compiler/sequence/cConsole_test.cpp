#include "compiler/sequence/cConsole.h"

#include <gtest/gtest.h>
#include <filesystem>

#include <sys/stat.h>
#include <map>
#include "support/ParamName.h"

#include "compiler/driver/cStreamIMC.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/EnvGuard.h"
#include "support/KitFolder.h"

namespace {

namespace fs = std::filesystem;
using cvtest::EnvGuard;
using cvtest::KitFolder;
using cvtest::ScratchDir;
using Strings = std::vector<std::string>;

// ---- command line --------------------------------------------------------------------------

struct ArgCase {
  const char* name;
  uint8_t kind, core;
  cv::TDodevurerValues values;
  Strings want;  // after the file
};

cv::TDodevurerValues Values(std::function<void(cv::TDodevurerValues&)> f) {
  cv::TDodevurerValues v;
  f(v);
  return v;
}

class CommandLine : public ::testing::TestWithParam<ArgCase> {};

TEST_P(CommandLine, OneArgumentPerSwitch) {
  const ArgCase& c = GetParam();
  cv::TConsoleFields f{"/w/main.x", 0, "18F25K22", "64000000", "/kit/Includes", "/tmp/run-1"};
  cv::TDodevurerArguments a =
      cv::BuildDodevurerArguments(static_cast<cv::TDodevurerKind>(c.kind), c.core, f, c.values);
  EXPECT_TRUE(a.refused.empty());
  Strings want{"/w/main.x"};
  want.insert(want.end(), c.want.begin(), c.want.end());
  EXPECT_EQ(a.args, want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(ArgCase{"kind0",
                              0,
                              0,
                              Values([](auto& v) {
                                v.debugMode = true;
                                v.maxRom = 65536;
                              }),
                              {"-win0", "/kit/Includes", "/tmp/run-1"}},
                      ArgCase{"kind4",
                              4,
                              0,
                              Values([](auto& v) {
                                v.maxRom = 65536;
                                v.smallCode = true;
                              }),
                              {"-win0"}},
                      ArgCase{"kind1",
                              1,
                              0,
                              Values([](auto& v) {
                                v.debugMode = true;
                                v.maxRom = 0x100000005LL;
                                v.maxRam = 3936;
                                v.smallCode = true;
                                v.gccLink = "x";
                              }),
                              {"-pic18F25K22", "-osc64000000", "-debug", "-maxrom4294967301", "-maxram3936"}},
                      ArgCase{"kind2LowBits",
                              2,
                              0,
                              Values([](auto& v) { v.maxRom = 0x100000005LL; }),
                              {"-pic18F25K22", "-osc64000000", "-maxrom5"}},
                      ArgCase{"kind3SmallRom",
                              3,
                              1,
                              Values([](auto& v) { v.maxRom = 65536; }),
                              {"-pic18F25K22", "-osc64000000", "-maxrom65536", "-smallcode"}},
                      ArgCase{"kind5LargeRom",
                              5,
                              0,
                              Values([](auto& v) { v.maxRom = 131072; }),
                              {"-pic18F25K22", "-osc64000000", "-maxrom131072"}},
                      ArgCase{"kind5LargeRomSmallCode",
                              5,
                              0,
                              Values([](auto& v) {
                                v.maxRom = 131072;
                                v.smallCode = true;
                              }),
                              {"-pic18F25K22", "-osc64000000", "-maxrom131072", "-smallcode"}},
                      ArgCase{"kind2ZeroRom",
                              2,
                              0,
                              Values([](auto& v) { v.maxRom = 0; }),
                              {"-pic18F25K22", "-osc64000000", "-maxrom0"}},
                      ArgCase{"kind2NoRomSmallCode",
                              2,
                              0,
                              Values([](auto& v) { v.smallCode = true; }),
                              {"-pic18F25K22", "-osc64000000", "-smallcode"}},
                      ArgCase{"kind6LevelText",
                              6,
                              1,
                              Values([](auto& v) { v.optimisationLevel = "2"; }),
                              {"-pic18F25K22", "-osc64000000", "-optim2"}},
                      ArgCase{"kind6EmptyLevel",
                              6,
                              2,
                              Values([](auto& v) { v.optimisationLevel = ""; }),
                              {"-pic18F25K22", "-osc64000000", "-optim"}},
                      ArgCase{"kind6SourceLevelWins",
                              6,
                              2,
                              Values([](auto& v) {
                                v.optimisationLevel = "2";
                                v.gccOptimisation = "s";
                              }),
                              {"-pic18F25K22", "-osc64000000", "-optims"}},
                      ArgCase{"kind6Core0NoLevel",
                              6,
                              0,
                              Values([](auto& v) { v.optimisationLevel = "2"; }),
                              {"-pic18F25K22", "-osc64000000"}},
                      ArgCase{"kind6AllSwitches",
                              6,
                              2,
                              Values([](auto& v) {
                                v.debugMode = true;
                                v.maxRom = 131072;
                                v.maxRam = 32768;
                                v.gccOptimisation = "1";
                                v.gccLink = "-Wl,--gc-sections foo.o";
                                v.gccCmdCompile = "-DX=\"a b\"";
                                v.gccCmdAssemble = "";
                                v.gccCmdLink = "-lm";
                                v.smallCode = true;
                              }),
                              {"-pic18F25K22", "-osc64000000", "-debug", "-maxrom131072", "-maxram32768",
                               "-optim1", "-link-Wl,--gc-sections foo.o", "-clb-DX=\"a b\"", "-cla",
                               "-cll-lm", "-smallcode"}},
                      ArgCase{"otherKind", 7, 0, Values([](auto& v) { v.debugMode = true; }), {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* what;
  std::function<void(cv::TConsoleFields&, cv::TDodevurerValues&)> spoil;
};

class CommandLineRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CommandLineRefusal, NamesTheValueWithABreak) {
  cv::TConsoleFields f{"/w/main.c", 0, "24HJ128GP502", "32000000", "/kit/Includes", "/tmp/run"};
  cv::TDodevurerValues v;
  GetParam().spoil(f, v);
  EXPECT_EQ(cv::BuildDodevurerArguments(cv::dkGCC, 1, f, v).refused, GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineRefusal,
    ::testing::Values(
        RefusalCase{"_gccLink", [](auto&, auto& v) { v.gccLink = "a\nb"; }},
        RefusalCase{"_gccCmdCompile", [](auto&, auto& v) { v.gccCmdCompile = "a\rb"; }},
        RefusalCase{"_gccCmdAssemble", [](auto&, auto& v) { v.gccCmdAssemble = std::string("a\0b", 3); }},
        RefusalCase{"_gccCmdLink", [](auto&, auto& v) { v.gccCmdLink = "\n"; }},
        RefusalCase{"_gccOptimise", [](auto&, auto& v) { v.gccOptimisation = "2\n-evil"; }},
        RefusalCase{"optimisation level", [](auto&, auto& v) { v.optimisationLevel = "2\r\n"; }},
        RefusalCase{"device", [](auto& f, auto&) { f.device = "24HJ\n128"; }},
        RefusalCase{"file", [](auto& f, auto&) { f.file = "/w/ma\nin.c"; }}),
    CVTEST_NAME_BY(what));

// ---- device lines --------------------------------------------------------------------------

const Strings kFullDevice = {
    "_maxram=0x0F00", "_maxrom=0x8000",         "_ports=0x0003",     "_adc=0x0011",
    "_adres=0x000A",  "_eeprom=0x0100",         "_ram_banks=0x000F", "_maxaccess=0x005F",
    "_lfsr=0x01",     "_usart=0x0002",          "_usb=0x00",         "_flash_write=0x0040",
    "_mssp=0x0002",   "_eeprom_start=0xF00000", "_debug=0x01"};

Strings Without(Strings lines, size_t index) {
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
  return lines;
}

TEST(DeviceLines, CompleteListsStayAsTheyAre) {
  Strings full = kFullDevice;
  full.insert(full.end(), {"", "** HARDWARE REGISTERS **", "PORTA=0x0F80", "** EOF **"});
  EXPECT_EQ(cv::CompleteDeviceLines(full, true), full);
  Strings banka = full;
  banka[7] = "_banka_end=0x005F";
  EXPECT_EQ(cv::CompleteDeviceLines(banka, false), banka);
  Strings spelled = full;
  spelled[0] = "_MaxRam=0x0F00";  // the name as spelled where it was defined
  EXPECT_EQ(cv::CompleteDeviceLines(spelled, true), spelled);
}

TEST(DeviceLines, AMissingLineIsPutBackAtItsPlace) {
  Strings tail = {"", "** HARDWARE REGISTERS **", "PORTA=0x0F80", "** EOF **"};
  auto with = [&](Strings device) {
    device.insert(device.end(), tail.begin(), tail.end());
    return device;
  };
  Strings want = kFullDevice;
  want[2] = "_ports=0x00";
  EXPECT_EQ(cv::CompleteDeviceLines(with(Without(kFullDevice, 2)), true), with(want));
  want = kFullDevice;
  want[7] = "_maxaccess=0x00";
  EXPECT_EQ(cv::CompleteDeviceLines(with(Without(kFullDevice, 7)), true), with(want));
  want[7] = "_banka_end=0x00";
  EXPECT_EQ(cv::CompleteDeviceLines(with(Without(kFullDevice, 7)), false), with(want));
  want = kFullDevice;
  want[0] = "_maxram=0x00";
  want[14] = "_debug=0x00";
  EXPECT_EQ(cv::CompleteDeviceLines(with(Without(Without(kFullDevice, 14), 0)), true), with(want));
  // Nothing at all still gives fifteen lines.
  Strings none = cv::CompleteDeviceLines({}, false);
  ASSERT_EQ(none.size(), 15u);
  EXPECT_EQ(none[7], "_banka_end=0x00");
  EXPECT_EQ(none[14], "_debug=0x00");
}

// ---- generated files -----------------------------------------------------------------------

TEST(IntermediateFile, PlainKindsAreCrLfTextAndScrambledKindsRoundTrip) {
  ScratchDir dir;
  const Strings lines = {"first", "", "  third"};
  for (cv::TDodevurerKind kind : {cv::dkPBP, cv::dkAllied8, cv::dkAllied16, cv::dkPellion, cv::dkGCC}) {
    std::string path = dir.file("plain" + std::to_string(kind));
    ASSERT_TRUE(cv::WriteIntermediateFile(path, lines, kind));
    EXPECT_EQ(dir.read("plain" + std::to_string(kind)), "first\r\n\r\n  third\r\n");
  }
  for (cv::TDodevurerKind kind : {cv::dkNative, cv::dkQuorvel}) {
    std::string path = dir.file("scrambled" + std::to_string(kind));
    ASSERT_TRUE(cv::WriteIntermediateFile(path, lines, kind));
    std::string bytes = dir.read("scrambled" + std::to_string(kind));
    EXPECT_EQ(bytes, cv::EncodeIntermediate("first\r\n\r\n  third\r\n"));
    std::string text;
    ASSERT_TRUE(cv::ReadIntermediateFile(path, text, kind));
    EXPECT_EQ(text, "first\r\n\r\n  third\r\n");
  }
  std::string text = "kept";
  EXPECT_FALSE(cv::ReadIntermediateFile(dir.file("plain1"), text, cv::dkNative));  // no magic
  EXPECT_FALSE(cv::ReadIntermediateFile(dir.file("missing"), text, cv::dkNative));
  EXPECT_FALSE(cv::ReadIntermediateFile(dir.file("missing"), text, cv::dkGCC));
  EXPECT_EQ(text, "kept");
  EXPECT_FALSE(cv::WriteIntermediateFile(dir.file("no/such/folder/x.bin"), lines, cv::dkNative));
  EXPECT_FALSE(cv::WriteIntermediateFile(dir.file("no/such/folder/x.c"), lines, cv::dkGCC));
}

// ---- the runner with a stand-in toolsuite --------------------------------------------------

std::string Unhex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// What the stand-in recorded.
struct Record {
  bool ran = false;
  Strings args;  // argv[1..]
  std::string cwd;
  std::optional<std::string> file, inf;
};

Record ReadRecord(const std::string& path) {
  Record r;
  std::string text;
  if (!plat::ReadFileBytes(path, text)) return r;
  r.ran = true;
  bool first = true;
  for (const std::string& line : plat::SplitLines(text)) {
    size_t eq = line.find('=');
    std::string key = line.substr(0, eq), value = Unhex(line.substr(eq + 1));
    if (key == "arg") {
      if (!first) r.args.push_back(value);
      first = false;
    } else if (key == "cwd") {
      r.cwd = value;
    } else if (key == "file") {
      r.file = value;
    } else if (key == "inf") {
      r.inf = value;
    }
  }
  return r;
}

const Strings kRegisters = {"", "** HARDWARE REGISTERS **", "PORTA=0x0F80", "LATA=0x0F89", "** EOF **"};

class Runner : public ::testing::Test {
 protected:
  void SetUp() override { Install(kit); }
  void Install(KitFolder& k) {
    const std::string tool = cvtest::ToolPath("ts_record");
    for (const char* p : {"bin/dodevurer/corvane08/Corvane08", "bin/dodevurer/quorvel/tsQuorvel",
                          "bin/dodevurer/corvane16/tsCorvane16", "bin/dodevurer/corvane32/tsCorvane32",
                          "bin/dodevurer/pbp/tsPBP", "bin/dodevurer/gds/tsGDS"})
      k.program(p, tool);
    k.use();
    env.set("CVTEST_RECORD", recordPath());
    env.set("CVTEST_MODE", "success");
    source = work.write("proj.v2/main.bas", "' program\r\n");
  }
  std::string recordPath() const { return records.file("record.txt"); }
  cv::TDodevurerJob Job(const char* row) {
    EXPECT_TRUE(cv::SelectDodevurer(row)) << row;
    cv::TDodevurerJob job;
    job.programPath = cv::GetDodevurerProgramPath();
    job.sourcePath = source;
    job.outputLines = &output;
    job.device = cv::DefaultDevice();
    job.clockMHz = cv::DefaultClock();
    job.listDeviceFile = [this](Strings& lines) {
      lines = device;
      return true;
    };
    return job;
  }
  bool Run(const cv::TDodevurerJob& job) {
    errors.clear();
    return cv::RunDodevurer(console, job, [this](const std::string& e) { errors.push_back(e); });
  }
  std::string Stem() const { return work.path() + "/proj.v2/main"; }
  bool Exists(const std::string& p) const { return fs::exists(p); }

  KitFolder kit;
  ScratchDir work;
  ScratchDir records;
  EnvGuard env;
  std::string source;
  Strings output = {"DEVICE = 18F25K22", "XTAL_ACTUAL = 64000000", "   CODE#PTR"};
  Strings device = [] {
    Strings d = kFullDevice;
    d.insert(d.end(), kRegisters.begin(), kRegisters.end());
    return d;
  }();
  cv::TConsole console;
  Strings errors;
};

TEST_F(Runner, NativeBackEndGetsScrambledFilesThatAreGoneAfterwards) {
  ASSERT_TRUE(Run(Job("Corvane 8"))) << (errors.empty() ? "" : errors[0]);
  EXPECT_TRUE(errors.empty());
  Record r = ReadRecord(recordPath());
  ASSERT_TRUE(r.ran);
  ASSERT_EQ(r.args.size(), 4u);
  EXPECT_EQ(r.args[0], Stem() + ".bin");
  EXPECT_EQ(r.args[1], "-win0");
  EXPECT_EQ(r.args[2], cv::IncludesFolder());
  EXPECT_EQ(r.args[3], console.WorkFolder());
  // The working folder is private to this compilation.
  EXPECT_EQ(fs::path(r.args[3]).parent_path().string(), cv::TempFolder());
  struct stat st {};
  ASSERT_EQ(stat(r.args[3].c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);

  ASSERT_TRUE(r.file && r.inf);
  EXPECT_EQ(cv::DecodeIntermediate(*r.file), plat::JoinLinesCrLf(output));
  EXPECT_EQ(cv::DecodeIntermediate(*r.inf), plat::JoinLinesCrLf(device));
  EXPECT_EQ(r.cwd, plat::CurrentFolder());  // local kit: the caller's folder

  EXPECT_FALSE(Exists(Stem() + ".bin"));
  EXPECT_FALSE(Exists(Stem() + ".inf"));
  EXPECT_TRUE(Exists(Stem() + ".qve"));
  // The dot in the folder name never leads to files beside the folder.
  for (const char* ext : {".bin", ".inf", ".qve"}) EXPECT_FALSE(Exists(work.path() + "/proj" + ext)) << ext;

  // The next compilation gets a fresh working folder; the old one is removed.
  std::string first = console.WorkFolder();
  ASSERT_TRUE(Run(Job("Corvane 8")));
  EXPECT_NE(console.WorkFolder(), first);
  EXPECT_FALSE(Exists(first));
}

TEST_F(Runner, SisterSuiteGetsFileAndWindowOnly) {
  cv::TDodevurerJob job = Job("Quorvel");
  job.window = 77;
  ASSERT_TRUE(Run(job));
  Record r = ReadRecord(recordPath());
  EXPECT_EQ(r.args, (Strings{Stem() + ".bin", "-win77"}));
  ASSERT_TRUE(r.inf.has_value());
  EXPECT_EQ(cv::DecodeIntermediate(*r.inf), plat::JoinLinesCrLf(device));
  EXPECT_FALSE(Exists(Stem() + ".bin"));
  EXPECT_FALSE(Exists(Stem() + ".inf"));
}

TEST_F(Runner, DeviceFileAlwaysHoldsFifteenDeviceLines) {
  device = Without(device, 2);  // a "_ports" of another class wrote no line
  ASSERT_TRUE(Run(Job("Corvane 8")));
  Record r = ReadRecord(recordPath());
  ASSERT_TRUE(r.inf.has_value());
  Strings lines = plat::SplitLines(*cv::DecodeIntermediate(*r.inf));
  ASSERT_GE(lines.size(), 16u);
  EXPECT_EQ(lines[2], "_ports=0x00");
  EXPECT_EQ(lines[3], "_adc=0x0011");
  EXPECT_EQ(lines[15], "");
}

TEST_F(Runner, GccSuiteGetsPlainSourceThatStays) {
  cv::TDodevurerJob job = Job("Corvane 16");
  job.values.debugMode = true;
  job.values.maxRom = 65536;
  job.values.maxRam = 8192;
  job.values.optimisationLevel = "2";
  ASSERT_TRUE(Run(job));
  Record r = ReadRecord(recordPath());
  EXPECT_EQ(r.args, (Strings{Stem() + ".c", "-pic24HJ128GP502", "-osc32000000", "-debug", "-maxrom65536",
                             "-maxram8192", "-optim2", "-smallcode"}));
  EXPECT_EQ(r.file, plat::JoinLinesCrLf(output));
  EXPECT_FALSE(r.inf.has_value());
  EXPECT_EQ(work.read("proj.v2/main.c"), plat::JoinLinesCrLf(output));
}

TEST_F(Runner, OscillatorIsTheClockInHz) {
  cv::TDodevurerJob job = Job("PICBasic PRO");
  job.clockMHz = 20;
  ASSERT_TRUE(Run(job));
  EXPECT_EQ(ReadRecord(recordPath()).args, (Strings{Stem() + ".pbp", "-pic18F25K22", "-osc20000000"}));
  job.clockMHz = 7.3728L;
  ASSERT_TRUE(Run(job));
  EXPECT_EQ(ReadRecord(recordPath()).args.at(2), "-osc7372800");
}

TEST_F(Runner, SourceValuesCannotAddSwitchesOrRunCommands) {
  cv::TDodevurerJob job = Job("Corvane 32");
  const std::string marker = work.file("PWNED");
  job.device = "32MX150F128B -link`touch " + marker + "`";
  job.values.gccLink = "\" -clb\"x";
  job.values.gccCmdCompile = "$(touch " + marker + "); rm -rf " + work.path();
  job.values.gccCmdAssemble = "a; touch " + marker;
  job.values.gccCmdLink = "|touch " + marker;
  ASSERT_TRUE(Run(job));
  Record r = ReadRecord(recordPath());
  EXPECT_EQ(r.args, (Strings{Stem() + ".c", "-pic" + job.device, "-osc40000000", "-optim0",
                             "-link" + *job.values.gccLink, "-clb" + *job.values.gccCmdCompile,
                             "-cla" + *job.values.gccCmdAssemble, "-cll" + *job.values.gccCmdLink}));
  EXPECT_FALSE(Exists(marker));
  EXPECT_TRUE(Exists(source));
}

TEST_F(Runner, ValueWithALineBreakIsRefusedBeforeAnythingIsWritten) {
  cv::TDodevurerJob job = Job("Corvane 16");
  job.device = "24HJ128GP502\n-debug";
  EXPECT_FALSE(Run(job));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(": device"), std::string::npos) << errors[0];
  EXPECT_FALSE(ReadRecord(recordPath()).ran);
  EXPECT_FALSE(Exists(Stem() + ".c"));

  job = Job("Corvane 32");
  job.values.gccLink = std::string("a\0b", 3);
  EXPECT_FALSE(Run(job));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(": _gccLink"), std::string::npos) << errors[0];
  EXPECT_FALSE(ReadRecord(recordPath()).ran);

  // The native back end takes no device switch, but its file name is on the line too.
  job = Job("Corvane 8");
  job.sourcePath = work.write("line\nbreak/main.bas", "");
  EXPECT_FALSE(Run(job));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(": file"), std::string::npos) << errors[0];
  EXPECT_FALSE(ReadRecord(recordPath()).ran);
  for (const char* ext : {".bin", ".inf"}) EXPECT_FALSE(Exists(work.file("line\nbreak/main") + ext)) << ext;
}

struct FailureCase {
  const char* row;
  const char* mode;
  const char* message;
};

class RunnerFailure : public Runner, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RunnerFailure, IsAFailedCompilationWithAMessage) {
  const FailureCase& c = GetParam();
  env.set("CVTEST_MODE", c.mode);
  // What the compiler saved before the run (warnings) must not pass for the toolsuite's report.
  work.write("proj.v2/main.qve", "WARNING, \"x\", 1, 1, \"unused\"\r\n");
  cv::TDodevurerJob job = Job(c.row);
  if (std::string(c.mode) == "missing") job.programPath = kit.file("bin/dodevurer/nothing/here");
  EXPECT_FALSE(Run(job));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  EXPECT_FALSE(Exists(Stem() + ".qve"));
  EXPECT_FALSE(Exists(Stem() + ".bin"));
  EXPECT_FALSE(Exists(Stem() + ".inf"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunnerFailure,
    ::testing::Values(FailureCase{"Corvane 8", "none", "wrote no results file"},
                      FailureCase{"Corvane 16", "none", "wrote no results file"},
                      FailureCase{"Corvane 8", "kill", "ended abnormally"},
                      FailureCase{"Corvane 32", "kill", "signal 9"},
                      FailureCase{"Corvane 8", "missing", "Unable to start dodevurer program"},
                      FailureCase{"Corvane 16", "missing", "Unable to start dodevurer program"}),
    CVTEST_NAME_BY(mode));

TEST_F(Runner, ExitCodeAloneDecidesNothing) {
  env.set("CVTEST_MODE", "errors");  // exits with 1 after writing its error report
  ASSERT_TRUE(Run(Job("Corvane 16")));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(console.LastResult().exitCode, 1);
  EXPECT_NE(work.read("proj.v2/main.qve").find("ERROR AT LINE [0]"), std::string::npos);
}

TEST_F(Runner, FailedDeviceListRunsNothing) {
  cv::TDodevurerJob job = Job("Corvane 8");
  job.listDeviceFile = [](Strings&) { return false; };  // error 147 was raised
  EXPECT_FALSE(Run(job));
  EXPECT_TRUE(errors.empty());  // reported by the symbol store, not twice
  EXPECT_FALSE(ReadRecord(recordPath()).ran);
  EXPECT_FALSE(Exists(Stem() + ".bin"));
}

TEST_F(Runner, UnwritableGeneratedFileRunsNothing) {
  cv::TDodevurerJob job = Job("Corvane 8");
  job.sourcePath = work.file("no such folder/main.bas");
  EXPECT_FALSE(Run(job));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Unable to write file"), std::string::npos);
  EXPECT_FALSE(ReadRecord(recordPath()).ran);
}

TEST_F(Runner, OnWaitIsCalledWhileTheProgramRuns) {
  env.set("CVTEST_MODE", "sleep");
  int calls = 0;
  console.OnWait = [&](cv::TConsole& sender) {
    EXPECT_EQ(&sender, &console);
    ++calls;
  };
  ASSERT_TRUE(Run(Job("Corvane 16")));
  EXPECT_GE(calls, 1);
}

TEST_F(Runner, GeneratedSourceRunsDirectlyAndIsJudgedTheSameWay) {
  // The IDE's path for a file that already is generated source: no compiler files are written.
  ASSERT_TRUE(cv::SelectDodevurer("Gravine"));
  const std::string gds = work.write("proj.v2/direct.gds", "device = 18F25K22\r\n");
  console.device = "18F26K22";
  console.oscillator = "16000000";
  ASSERT_TRUE(cv::RunDodevurerOnFile(console, cv::GetDodevurerProgramPath(), gds, nullptr));
  Record r = ReadRecord(recordPath());
  EXPECT_EQ(r.args, (Strings{gds, "-pic18F26K22", "-osc16000000"}));
  EXPECT_EQ(r.file, "device = 18F25K22\r\n");
  EXPECT_TRUE(Exists(work.file("proj.v2/direct.qve")));

  env.set("CVTEST_MODE", "none");
  Strings seen;
  EXPECT_FALSE(cv::RunDodevurerOnFile(console, cv::GetDodevurerProgramPath(), gds,
                                      [&](const std::string& e) { seen.push_back(e); }));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("wrote no results file"), std::string::npos);
  EXPECT_FALSE(Exists(work.file("proj.v2/direct.qve")));
}

TEST(RunnerShared, WithSharedFoldersTheChildWorksInTheSourceFolder) {
  KitFolder kit(false);  // no local.token
  ScratchDir work, records;
  EnvGuard env;
  env.set("CVTEST_RECORD", records.file("record.txt"));
  env.set("CVTEST_MODE", "success");
  kit.program("bin/dodevurer/corvane16/tsCorvane16", cvtest::ToolPath("ts_record"));
  kit.use();
  ASSERT_TRUE(cv::UseSharedFolders());
  const std::string before = plat::CurrentFolder();
  Strings output = {"int main(void) { return 0; }"};
  cv::TDodevurerJob job;
  job.programPath = cv::GetDodevurerProgramPath();
  job.sourcePath = work.write("sub.dir/prog.bas", "");
  job.outputLines = &output;
  job.device = "24HJ128GP502";
  job.clockMHz = 32;
  cv::TConsole console;
  ASSERT_TRUE(cv::RunDodevurer(console, job, nullptr));
  EXPECT_EQ(ReadRecord(records.file("record.txt")).cwd, work.path() + "/sub.dir");
  EXPECT_EQ(plat::CurrentFolder(), before);  // the compiler's own folder never moves
}

}  // namespace
