// The compile sequence in-process, with scripted stand-ins for the two language grammars: the two
// passes over every module, the unit hooks (device module, imports, C includes, import lists,
// clock), the failures that stop a compilation, the native back end's device check, and the
// toolsuite steps (command line, generated files, error import, success block, debug files) on
// a recording stand-in toolsuite.
#include "compiler/sequence/cCompiler.h"

#include <gtest/gtest.h>

#include "compiler/ast/cAST.h"
#include "compiler/codegen/cDebug.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/sequence/cConsole.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/EnvGuard.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"
#include "support/ScriptedUnitGrammar.h"

namespace {

using Lines = std::vector<std::string>;
using cvtest::ParseLog;

class CompileSequence : public ::testing::Test {
 protected:
  cvtest::KitFolder kit;
  cvtest::ScratchDir work;
  cvtest::EnvGuard env;
  std::string record;

  void SetUp() override {
    for (const char* program : {"bin/dodevurer/corvane16/tsCorvane16", "bin/dodevurer/corvane32/tsCorvane32",
                                "bin/dodevurer/corvane08/Corvane08", "bin/dodevurer/quorvel/tsQuorvel"})
      kit.program(program, cvtest::ToolPath("ts_record"));
    for (const char* folder : {"Includes", "Library", "UserLibrary"}) kit.mkdir(folder);
    kit.use();
    cv::InitialiseCompilerServices();
    cvtest::TScriptedUnitGrammar::Install();
    record = work.file("toolsuite.record");
    env.set("CVTEST_RECORD", record);
    env.set("CVTEST_MODE", "success");
    Select("Corvane 16");
    cv::Project().SetDevice("");
    cv::SetGccOptimisationLevel("0");
    cv::SetDebugMode(true);
    DeviceModule("24HJ128GP502", "#const _core = 24\r\n#const _maxrom = 65536\r\n#const _maxram = 4096\r\n");
  }
  void TearDown() override {
    cvtest::TScriptedUnitGrammar::Remove();
    cv::Project().SetDevice("");
    cv::SetGccOptimisationLevel("0");
    cv::Debug().onStart = nullptr;
    cv::Debug().onDone = nullptr;
  }

  void Select(const char* row) {
    ASSERT_TRUE(cv::SelectDodevurer(row)) << row;
    cv::Compiler().SetDodevurerProgramPath(cv::GetDodevurerProgramPath());
  }
  // A device module: a module named after the device, with the given directives.
  void DeviceModule(const std::string& device, const std::string& directives) {
    kit.write("Includes/" + device + ".bas", "module " + device + "\r\n" + directives);
  }

  bool Compile(const std::string& source) { return cv::Compiler().Compile(source, false); }

  static Lines Diagnostics() { return cv::ASTError().LineTexts(); }
  static bool HasDiagnostic(const std::string& part) {
    for (const std::string& l : Diagnostics())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  bool ToolsuiteRan() const { return plat::FileExists(record); }

  // The recorded argument vector of the stand-in (hexadecimal per argument).
  Lines RecordedArguments() const {
    std::string text;
    plat::ReadFileBytes(record, text);
    Lines args;
    for (const std::string& line : plat::SplitLines(text)) {
      if (line.rfind("arg=", 0) != 0) continue;
      std::string bytes;
      for (size_t i = 4; i + 1 < line.size(); i += 2)
        bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
      args.push_back(bytes);
    }
    return args;
  }
};

TEST_F(CompileSequence, MissingSourceIsNoCompilation) {
  EXPECT_FALSE(Compile(work.file("missing.bas")));
  EXPECT_FALSE(cv::Compiler().Ok());
  EXPECT_FALSE(plat::FileExists(work.file("missing.qve")));
  EXPECT_TRUE(ParseLog().parses.empty());
}

TEST_F(CompileSequence, BothPassesParseEveryModuleDepthFirst) {
  const std::string main = work.write("main.bas", "device = 24HJ128GP502\r\nimports \"util\"\r\n");
  work.write("util.bas", "module Util\r\n");
  EXPECT_TRUE(Compile(main));
  EXPECT_EQ(ParseLog().parses, (Lines{"D:main.bas", "D:24HJ128GP502.bas", "D:util.bas", "B:main.bas",
                                      "B:24HJ128GP502.bas", "B:util.bas"}));
  // Every grammar receives the file's preprocessed lines and a last line "end".
  EXPECT_EQ(ParseLog().texts["main.bas"], (Lines{"device = 24HJ128GP502", "imports \"util\"", "end"}));
  EXPECT_EQ(ParseLog().texts["util.bas"], (Lines{"module Util", "end"}));

  // The tree of the main parse: the device module is marked and linked into the module without a
  // DEVICE clause, but not into itself.
  cv::TAST& tree = cv::Compiler().Tree();
  auto* program = dynamic_cast<cvtest::TFakeUnit*>(tree.MainUnit());
  ASSERT_NE(program, nullptr);
  ASSERT_EQ(program->children.size(), 2u);
  auto* device = dynamic_cast<cvtest::TFakeUnit*>(program->children[0].get());
  auto* util = dynamic_cast<cvtest::TFakeUnit*>(program->children[1].get());
  ASSERT_TRUE(device && util);
  EXPECT_TRUE(device->deviceModule);
  EXPECT_FALSE(util->deviceModule);
  EXPECT_TRUE(device->children.empty());
  ASSERT_EQ(util->children.size(), 1u);
  auto* link = dynamic_cast<cvtest::TFakeLink*>(util->children[0].get());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->target, device);

  // The program of empty units generates its C source (header, device include, data sections)
  // and runs the toolsuite on it; the source stays beside the BASIC file.
  EXPECT_TRUE(ToolsuiteRan()) << plat::JoinCrLf(Diagnostics());
  const std::string c = work.read("main.c");
  EXPECT_NE(c.find("#include <p24HJ128GP502.h>"), std::string::npos) << c;
  EXPECT_NE(c.find("// system registers..."), std::string::npos);
}

TEST_F(CompileSequence, ASecondImportOfAModuleBecomesALink) {
  const std::string main = work.write("main.bas", "imports \"util\"\r\nimports \"lib\"\r\n");
  work.write("util.bas", "module Util\r\n");
  work.write("lib.bas", "module Lib\r\nimports \"util\"\r\n");
  Compile(main);
  EXPECT_EQ(ParseLog().parses, (Lines{"D:main.bas", "D:24HJ128GP502.bas", "D:util.bas", "D:lib.bas",
                                      "B:main.bas", "B:24HJ128GP502.bas", "B:util.bas", "B:lib.bas"}));
  auto* program = dynamic_cast<cvtest::TFakeUnit*>(cv::Compiler().Tree().MainUnit());
  ASSERT_NE(program, nullptr);
  // The program links the device module, then holds util and lib; lib links the device module
  // and util.
  ASSERT_EQ(program->children.size(), 3u);
  auto* lib = dynamic_cast<cvtest::TFakeUnit*>(program->children[2].get());
  ASSERT_NE(lib, nullptr);
  ASSERT_EQ(lib->children.size(), 2u);
  auto* toUtil = dynamic_cast<cvtest::TFakeLink*>(lib->children[1].get());
  ASSERT_NE(toUtil, nullptr);
  EXPECT_EQ(toUtil->target, program->children[1].get());
}

struct TFailureCase {
  const char* name;
  std::string mainText;
  std::string utilText;
  std::string diagnostic;  // the whole diagnostic line, with MAIN and UTIL for the paths
  bool secondPass;
};

class ModuleLoadingFailures : public CompileSequence, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(ModuleLoadingFailures, ReportAndStop) {
  const TFailureCase& c = GetParam();
  const std::string main = work.write("main.bas", c.mainText);
  const std::string util = work.write("util.bas", c.utilText);
  EXPECT_TRUE(Compile(main));
  std::string want = c.diagnostic;
  for (auto [from, to] : {std::pair<std::string, std::string>{"MAIN", main}, {"UTIL", util}})
    for (size_t at = want.find(from); at != std::string::npos; at = want.find(from))
      want.replace(at, from.size(), to);
  const Lines d = Diagnostics();
  EXPECT_NE(std::find(d.begin(), d.end(), want), d.end()) << plat::JoinCrLf(d);
  bool parsedTwice = false;
  for (const std::string& p : ParseLog().parses) parsedTwice |= p.rfind("B:", 0) == 0;
  EXPECT_EQ(parsedTwice, c.secondPass);
  EXPECT_FALSE(cv::Compiler().Ok());
  EXPECT_FALSE(ToolsuiteRan());
  // The results file holds the diagnostics.
  EXPECT_NE(work.read("main.qve").find(want), std::string::npos) << work.read("main.qve");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleLoadingFailures,
    ::testing::Values(TFailureCase{"MissingImport", "' main\r\nimports \"nothere\"\r\n", "",
                                   "ERROR, \"MAIN\", 2, 1, \"Unable to import namespace : nothere\"", false},
                      TFailureCase{"ImportThatIsNoString", "imports nothere\r\n", "",
                                   "ERROR, \"MAIN\", 1, 1, \"String expression expected\"", true},
                      TFailureCase{"SyntaxErrorInAModule", "imports \"util\"\r\n",
                                   "module Util\r\n\r\nsyntax error\r\n",
                                   "ERROR, \"UTIL\", 3, 1, \"String expected\"", false}),
    CVTEST_NAME_BY(name));

TEST_F(CompileSequence, CImportsAddIncludesAndParseNothing) {
  const std::string main =
      work.write("main.bas", "imports \"stdio.h\"\r\nimports \"<math.h>\"\r\nimports \"local.h\"\r\n");
  const std::string local = work.write("local.h", "/* C */\r\n");
  Compile(main);
  EXPECT_EQ(ParseLog().parses.size(), 4u);  // the main file and the device module, in two passes
  Lines includes;
  cv::PreControl().GetCIncludes(includes);
  EXPECT_EQ(includes, (Lines{"stdio.h", "<math.h>", local}));
}

TEST_F(CompileSequence, ClockCountsOnlyBeforeAUserImport) {
  work.write("util.bas", "module Util\r\nclock = 8\r\n");
  Compile(work.write("main.bas", "clock = 20\r\nimports \"util\"\r\n"));
  EXPECT_EQ(cv::Compiler().Clock(), 20);
  EXPECT_EQ(cv::Project().Clock(), 20);
  Compile(work.write("plain.bas", "imports \"util\"\r\n"));
  EXPECT_EQ(cv::Compiler().Clock(), 32);  // the toolsuite's default; the module's clause is ignored
  // A crystal's fraction is read with "." whatever the process's locale.
  Compile(work.write("uart.bas", "clock = 7.3728\r\n"));
  EXPECT_DOUBLE_EQ(static_cast<double>(cv::Compiler().Clock()), 7.3728);
  EXPECT_DOUBLE_EQ(static_cast<double>(cv::Project().Clock()), 7.3728);
  Compile(work.write("bad.bas", "clock = fast\r\n"));
  EXPECT_EQ(cv::Compiler().Clock(), 32);  // no number: unchanged, nothing reported by the hook
}

// The names of a unit's modules and links, in filing order.
Lines ChildNames(const cv::TASTNode* node) {
  Lines names;
  auto* unit = dynamic_cast<const cvtest::TFakeUnit*>(node);
  if (!unit) return names;
  for (const auto& c : unit->children) {
    if (auto* u = dynamic_cast<const cvtest::TFakeUnit*>(c.get())) names.push_back(u->ModuleName());
    if (auto* l = dynamic_cast<const cvtest::TFakeLink*>(c.get()))
      names.push_back("link " + dynamic_cast<const cvtest::TFakeUnit*>(l->target)->ModuleName());
  }
  return names;
}

const cv::TASTNode* Child(const cv::TASTNode* node, size_t i) {
  auto* unit = dynamic_cast<const cvtest::TFakeUnit*>(node);
  return unit && i < unit->children.size() ? unit->children[i].get() : nullptr;
}

TEST_F(CompileSequence, ImportListModulesReachEveryModuleButTheDeviceModule) {
  kit.write("Library/sys.imports/mcu16/sysa.bas", "module SysA\r\n");
  kit.write("Library/sys.imports/mcu08/sys8.bas", "module Sys8\r\n");  // another family
  kit.write("Library/lib.imports/liba.bas", "module LibA\r\n");
  kit.write("UserLibrary/lib.imports/usera.bas", "module UserA\r\n");
  work.write("util.bas", "module Util\r\n");
  Compile(work.write("main.bas", "imports \"util\"\r\n"));
  const Lines parses = ParseLog().parses;
  ASSERT_EQ(parses.size(), 12u) << plat::JoinCrLf(parses);
  EXPECT_EQ(
      Lines(parses.begin(), parses.begin() + 6),
      (Lines{"D:main.bas", "D:24HJ128GP502.bas", "D:usera.bas", "D:liba.bas", "D:sysa.bas", "D:util.bas"}));

  const cv::TASTNode* program = cv::Compiler().Tree().MainUnit();
  EXPECT_EQ(ChildNames(program), (Lines{"24HJ128GP502", "UserA", "link LibA", "link SysA", "Util"}));
  // The device module receives no import lists.
  EXPECT_EQ(ChildNames(Child(program, 0)), Lines{});
  // A module of the user library's lists receives every list module but itself.
  const cv::TASTNode* usera = Child(program, 1);
  EXPECT_EQ(ChildNames(usera), (Lines{"link 24HJ128GP502", "LibA", "link SysA"}));
  // A module of the Library's lib.imports receives the sys.imports modules only; a sys.imports
  // module receives none.
  const cv::TASTNode* liba = Child(usera, 1);
  EXPECT_EQ(ChildNames(liba), (Lines{"link 24HJ128GP502", "SysA"}));
  EXPECT_EQ(ChildNames(Child(liba, 1)), (Lines{"link 24HJ128GP502"}));
  EXPECT_EQ(ChildNames(Child(program, 4)),
            (Lines{"link 24HJ128GP502", "link UserA", "link LibA", "link SysA"}));
}

TEST_F(CompileSequence, ImportsOfImportListModulesAreNoUserImports) {
  // a_lib runs its own import list inside the program's; b_lib, after it in the program's list,
  // imports a module whose CLOCK clause then still counts.
  kit.write("Library/lib.imports/a_lib.bas", "module ALib\r\n");
  kit.write("Library/lib.imports/b_lib.bas", "module BLib\r\nimports \"helper\"\r\n");
  work.write("helper.bas", "module Helper\r\nclock = 12\r\n");
  Compile(work.write("main.bas", "' no clock\r\n"));
  EXPECT_EQ(cv::Compiler().Clock(), 12) << plat::JoinCrLf(ParseLog().parses);
}

struct TDeviceCheckCase {
  const char* name;
  const char* row;
  const char* device;
  bool unsupported;
};

class NativeDeviceCheck : public CompileSequence, public ::testing::WithParamInterface<TDeviceCheckCase> {};

TEST_P(NativeDeviceCheck, DevicesOfTheNativeBackEnd) {
  const TDeviceCheckCase& c = GetParam();
  Select(c.row);
  cv::Project().SetDevice(c.device);
  DeviceModule(c.device, "#const _core = 18\r\n#const _maxram = 1536\r\n#const _maxaccess = 96\r\n");
  Compile(work.write("main.bas", "' main\r\n"));
  EXPECT_EQ(HasDiagnostic(std::string("ERROR, \"") + c.device + "\", 0, 0, \"Device not supported\""),
            c.unsupported)
      << plat::JoinCrLf(Diagnostics());
  // An unsupported device stops before code generation; a supported one goes on to the back end.
  EXPECT_EQ(ToolsuiteRan(), !c.unsupported) << plat::JoinCrLf(Diagnostics()) << work.read("main.qve");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NativeDeviceCheck,
    ::testing::Values(TDeviceCheckCase{"Unsupported", "Corvane 8", "18F4550", true},
                      TDeviceCheckCase{"Supported", "Corvane 8", "18F25K22", false},
                      TDeviceCheckCase{"SupportedAnyCase", "Corvane 8", "18f46k22", false},
                      TDeviceCheckCase{"OtherEightBitSuite", "Quorvel", "18F4550", false}),
    CVTEST_NAME_BY(name));

// ---- the toolsuite steps ------------------------------------------------------------------------

class ToolsuiteSteps : public CompileSequence {
 protected:
  std::string source;
  void SetUp() override {
    CompileSequence::SetUp();
    DeviceModule("24HJ128GP502",
                 "#const _core = 24\r\n#const _maxrom = 65536\r\n#const _maxram = 4096\r\n"
                 "#const _gccLink = \"my link.ld\"\r\n#option _smallcode = true\r\n");
  }
  void Prepare(const char* row, const char* device = "") {
    Select(row);
    cv::Project().SetDevice(device);
    source = work.write("main.bas", "' main\r\n");
    Compile(source);
    // The steps below are run one by one on the compiled program: forget the first run.
    plat::DeleteFile(record);
    cv::ASTError().Clear();
    cv::Compiler().OutputLines() = {"line one", "line two"};
  }
};

TEST_F(ToolsuiteSteps, GccRunGetsTheCommandLineAndKeepsItsSource) {
  cv::SetGccOptimisationLevel("2");
  Prepare("Corvane 16");
  cv::Compiler().RunToolsuite();
  ASSERT_TRUE(ToolsuiteRan());
  const Lines args = RecordedArguments();
  ASSERT_GE(args.size(), 2u);
  EXPECT_EQ(args[1], work.file("main.c"));
  EXPECT_EQ(Lines(args.begin() + 2, args.end()),
            (Lines{"-pic24HJ128GP502", "-osc32000000", "-debug", "-maxrom65536", "-maxram4096", "-optim2",
                   "-linkmy link.ld", "-smallcode"}));
  EXPECT_EQ(work.read("main.c"), "line one\r\nline two\r\n");
  EXPECT_EQ(cv::Compiler().CollectDodevurerValues().optimisationLevel, "2");
}

TEST_F(ToolsuiteSteps, NativeRunRemovesItsWorkingFiles) {
  DeviceModule("18F25K22", "#const _core = 18\r\n#const _maxrom = 32768\r\n");
  Prepare("Corvane 8", "18F25K22");
  cv::Compiler().RunToolsuite();
  ASSERT_TRUE(ToolsuiteRan());
  std::string text;
  plat::ReadFileBytes(record, text);
  EXPECT_NE(text.find("\ninf="), std::string::npos);  // the device file was there while it ran
  EXPECT_FALSE(plat::FileExists(work.file("main.bin")));
  EXPECT_FALSE(plat::FileExists(work.file("main.inf")));
}

TEST_F(ToolsuiteSteps, SuccessBecomesTheCompilersSuccessBlock) {
  Prepare("Corvane 16");
  cv::Compiler().RunToolsuite();
  cv::Compiler().ImportDodevurerErrors();
  EXPECT_FALSE(cv::ASTError().HasErrors());
  cv::Compiler().RewriteResults();
  EXPECT_EQ(plat::SplitLines(work.read("main.qve")),
            (Lines{"SUCCESS", "DEVICE, 24HJ128GP502, 32", "ROM, 1280, 65536", "RAM, 20, 4096"}));
}

TEST_F(ToolsuiteSteps, ToolsuiteErrorsFailTheCompilation) {
  env.set("CVTEST_MODE", "errors");
  Prepare("Corvane 16");
  cv::Compiler().RunToolsuite();
  cv::Compiler().ImportDodevurerErrors();
  EXPECT_FALSE(cv::Compiler().Ok());
  EXPECT_TRUE(cv::Compiler().OutputLines().empty());
  EXPECT_NE(work.read("main.qve").find("undefined reference"), std::string::npos);
}

TEST_F(ToolsuiteSteps, ToolsuiteWithoutResultsIsAnError) {
  env.set("CVTEST_MODE", "none");
  Prepare("Corvane 16");
  cv::Compiler().RunToolsuite();
  EXPECT_FALSE(cv::Compiler().Ok());
  EXPECT_TRUE(HasDiagnostic("wrote no results file"));
  EXPECT_NE(work.read("main.qve").find("wrote no results file"), std::string::npos);
}

TEST_F(ToolsuiteSteps, DebugStepReplacesOldFilesAndPairsItsNotifications) {
  Prepare("Corvane 16");
  work.write("main.idf", "old");
  work.write("main.cof", "old");
  int starts = 0, dones = 0;
  cv::Debug().onStart = [&](cv::TDebug&) { ++starts; };
  cv::Debug().onDone = [&](cv::TDebug&) { ++dones; };
  cv::Compiler().WriteDebugFiles(true);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(dones, 1);
  // Without listing, map and HEX image the file keeps its header and file list; the header is
  // that of the 16-bit core with the toolsuite's name and the X/Y RAM defaults.
  const Lines idf = plat::SplitLines(work.read("main.idf"));
  ASSERT_GT(idf.size(), 14u) << work.read("main.idf");
  EXPECT_EQ(idf[3], "   .dodevurer " + cv::GetDodevurerIdent(' '));
  EXPECT_EQ(idf[4], "   .core dc16");
  EXPECT_EQ(idf[9], "   .xramstart $0800");
  EXPECT_EQ(idf[10], "   .xram $0000");
  const std::string cof = work.read("main.cof");
  ASSERT_GE(cof.size(), 52u);
  EXPECT_EQ(static_cast<uint8_t>(cof[0]), 0x36);  // 16-bit magic 0x1236
  EXPECT_EQ(static_cast<uint8_t>(cof[1]), 0x12);
  EXPECT_EQ(cv::Debug().SourcePath(), source);
  EXPECT_EQ(cv::Debug().ListingPath(), work.file("main.lst"));
}

TEST_F(ToolsuiteSteps, DebugHeaderTakesTheDataRamOptions) {
  DeviceModule("24HJ128GP502",
               "#const _core = 24\r\n#const _maxrom = 65536\r\n#const _maxram = 4096\r\n"
               "#const _xramstart = 4096\r\n#const _xram = 512\r\n#const _yramstart = 8192\r\n"
               "#const _yram = 256\r\n#const _device_id = 4660\r\n");
  Prepare("Corvane 16", "24HJ128GP502");
  cv::Compiler().WriteDebugFiles(true);
  const std::string idf = work.read("main.idf");
  EXPECT_NE(idf.find("   .device 24HJ128GP502 $1234\r\n"), std::string::npos) << idf;
  EXPECT_NE(idf.find("   .xramstart $1000\r\n   .xram $0200\r\n   .yramstart $2000\r\n   .yram $0100\r\n"),
            std::string::npos)
      << idf;
  EXPECT_NE(idf.find("   .ram_total $1000\r\n"), std::string::npos) << idf;
}

TEST_F(ToolsuiteSteps, DebugStepWithoutCoffFlagWritesOnlyTheInformationFile) {
  Prepare("Corvane 16");
  work.write("main.cof", "old");
  int dones = 0;
  cv::Debug().onDone = [&](cv::TDebug&) { ++dones; };
  cv::Compiler().WriteDebugFiles(false);  // "_debug" is on by default
  EXPECT_TRUE(plat::FileExists(work.file("main.idf")));
  EXPECT_FALSE(plat::FileExists(work.file("main.cof")));
  EXPECT_EQ(dones, 1);
}

TEST_F(ToolsuiteSteps, WithoutCoffFlagAndDebugOptionTheOldFilesGoAndNoneComes) {
  DeviceModule(
      "24HJ128GP502",
      "#const _core = 24\r\n#const _maxrom = 65536\r\n#const _maxram = 4096\r\n#option _debug = false\r\n");
  Prepare("Corvane 16", "24HJ128GP502");
  work.write("main.idf", "old");
  work.write("main.cof", "old");
  int starts = 0, dones = 0;
  cv::Debug().onStart = [&](cv::TDebug&) { ++starts; };
  cv::Debug().onDone = [&](cv::TDebug&) { ++dones; };
  cv::Compiler().WriteDebugFiles(false);
  EXPECT_FALSE(plat::FileExists(work.file("main.idf")));
  EXPECT_FALSE(plat::FileExists(work.file("main.cof")));
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(dones, 0);
}

TEST_F(ToolsuiteSteps, DebugFileThatCannotBeWrittenReachesTheCaller) {
  Prepare("Corvane 16");
  // A folder in the place of the COFF file: it can be neither deleted nor replaced.
  plat::DeleteFile(work.file("main.cof"));
  ASSERT_TRUE(plat::CreateDirectories(work.file("main.cof")));
  int dones = 0;
  cv::Debug().onDone = [&](cv::TDebug&) { ++dones; };
  EXPECT_THROW(cv::Compiler().WriteDebugFiles(true), cv::EDebugFileError);
  EXPECT_EQ(dones, 1);
  // The whole compilation reports it as an error in the results file.
  cv::ASTError().Clear();
  EXPECT_TRUE(Compile(source));
  EXPECT_TRUE(HasDiagnostic("Cannot write debug file " + work.file("main.cof")));
  EXPECT_NE(work.read("main.qve").find("Cannot write debug file"), std::string::npos);
}

TEST_F(ToolsuiteSteps, Pic18BuildLeavesDebugFilesThatGpvoReads) {
  if (!plat::FindProgram("gpasm") || !plat::FindProgram("gpvo")) GTEST_SKIP() << "gputils is not installed";
  DeviceModule(
      "18F25K22",
      "#const _core = 18\r\n#const _maxrom = 32768\r\n#const _maxram = 1536\r\n#const _maxaccess = 96\r\n");
  Prepare("Corvane 8", "18F25K22");
  // The listing and HEX image the assembler leaves beside the source (the stand-in back end
  // writes none): one marker line of the main program, a word after it.
  plat::ProcessOptions gpasm;
  gpasm.program = "gpasm";
  gpasm.args = {"-p18f25k22", "-o", work.file("main.hex"),
                work.write("main.asm",
                           "\tlist p=18f25k22\n\torg 0\n?I000000_F000_000001_M000000 ; L#MK x = 1\n"
                           "\tmovlw 1\n?I000001_END ; L#MK end\n\tnop\n\tend\n")};
  gpasm.workingFolder = work.path();
  ASSERT_TRUE(plat::RunProcess(gpasm).Succeeded());
  cv::ASTError().Clear();
  EXPECT_TRUE(Compile(source));
  EXPECT_FALSE(cv::ASTError().HasErrors()) << plat::JoinCrLf(Diagnostics());
  const std::string idf = work.read("main.idf");
  EXPECT_NE(idf.find("   .core dc08\r\n"), std::string::npos) << idf;
  EXPECT_NE(idf.find("   .device 18F25K22 $0000\r\n"), std::string::npos) << idf;
  EXPECT_NE(idf.find("   $00000000 $0E01 | 00001 \r\n"), std::string::npos) << idf;
  plat::ProcessOptions gpvo;
  gpvo.program = "gpvo";
  gpvo.args = {"-f", work.file("main.cof")};
  const plat::ProcessResult run = plat::RunProcess(gpvo);
  ASSERT_TRUE(run.Succeeded()) << run.Describe() << run.errorOutput;
  EXPECT_NE(run.output.find("0x1240"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("18f25k22"), std::string::npos) << run.output;
}

TEST_F(ToolsuiteSteps, DebugStepWritesNothingForThe32BitCore) {
  DeviceModule("32MX150F128B", "#const _core = 32\r\n");
  Prepare("Corvane 32");
  work.write("main.idf", "old");
  int starts = 0;
  cv::Debug().onStart = [&](cv::TDebug&) { ++starts; };
  EXPECT_NO_THROW(cv::Compiler().WriteDebugFiles(true));
  EXPECT_TRUE(plat::FileExists(work.file("main.idf")));
  EXPECT_EQ(starts, 0);
}

}  // namespace
