// Every program of the examples and the test folders through the compile sequence with the real
// grammars, in-process: the main parser runs after a clean declaration pass over every module the
// program pulls in (device module, import lists, libraries) and finds every declaration the
// declaration pass registered at the same token position again. A registration it misses would
// make every statement of that body an internal error.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/CorvaneBasic.h"
#include "compiler/ast/CorvanePass.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTStatAsm.h"
#include "compiler/ast/cASTStatAssign.h"
#include "compiler/ast/cASTStatCond.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/CorvaneUnitGrammar.h"
#include "compiler/sequence/cCompiler.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

struct TMainParses {
  Lines files;   // every file the main parser read, in order
  Lines missed;  // "file: name@line,column" of each registration not found again
};

TMainParses& Log() {
  static TMainParses log;
  return log;
}

// The main parser, reporting what it read and missed when the compile sequence frees it.
class TRecordingBasic : public cv::TCorvaneBasic {
 public:
  ~TRecordingBasic() override {
    Log().files.push_back(plat::ExtractFileName(filePath));
    for (const std::string& m : MissedDeclarations()) Log().missed.push_back(filePath + ": " + m);
  }
};

// The source files of the programs: the examples and every .bas file of the test folders.
Lines ProgramFiles() {
  Lines files;
  for (const char* folder : {"examples", "tests"}) {
    const fs::path root = fs::path(cvtest::SourceDir()) / folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      if (plat::LowerAscii(entry.path().extension().string()) == ".bas")
        files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

class ProgramsThroughBothParses : public ::testing::Test {
 protected:
  cvtest::KitFolder kit;
  cvtest::ScratchDir work;

  void SetUp() override {
    const std::string files = cvtest::SourceDir() + "/kit/files";
    for (const char* tree : {"Library", "Includes"})
      fs::copy(files + "/" + tree, kit.file(tree), fs::copy_options::recursive);
    kit.mkdir("UserLibrary");
    for (const char* program : {"bin/dodevurer/corvane08/Corvane08", "bin/dodevurer/corvane16/tsCorvane16",
                                "bin/dodevurer/corvane32/tsCorvane32"})
      kit.program(program);
    kit.use();
    cv::InitialiseCompilerServices();
    previous_ =
        cv::SetUnitGrammarFactory([](bool declarationPass) -> std::unique_ptr<cv::TCorvaneUnitGrammar> {
          if (declarationPass) return std::make_unique<cv::TCorvanePass>();
          return std::make_unique<TRecordingBasic>();
        });
    Log() = {};
  }
  void TearDown() override {
    cv::SetUnitGrammarFactory(previous_);
    cv::Project().SetDevice("");
  }

  // The toolsuite for the program's DEVICE line: PIC32 devices start with "32", PIC24 and dsPIC
  // ones with "24", "30" or "33", everything else is a PIC18.
  static const char* SuiteFor(const std::string& text) {
    for (const std::string& line : plat::SplitLines(text)) {
      const std::string l = plat::LowerAscii(plat::Trim(line));
      if (l.rfind("device", 0) != 0) continue;
      const std::string device = plat::Trim(l.substr(l.find('=') + 1));
      if (device.rfind("32", 0) == 0) return "Corvane 32";
      if (device.rfind("24", 0) == 0 || device.rfind("30", 0) == 0 || device.rfind("33", 0) == 0)
        return "Corvane 16";
    }
    return "Corvane 8";
  }

 private:
  cv::TUnitGrammarFactory previous_;
};

TEST_F(ProgramsThroughBothParses, EveryRegisteredDeclarationIsFoundAgain) {
  const Lines programs = ProgramFiles();
  ASSERT_FALSE(programs.empty());
  size_t examplesParsed = 0;
  for (const std::string& program : programs) {
    std::string text;
    ASSERT_TRUE(plat::ReadFileBytes(program, text)) << program;
    const std::string source = work.write(plat::ExtractFileName(program), text);
    ASSERT_TRUE(cv::SelectDodevurer(SuiteFor(text))) << program;
    cv::Compiler().SetDodevurerProgramPath(cv::GetDodevurerProgramPath());
    cv::Project().SetDevice("");
    Log().files.clear();
    cv::Compiler().Compile(source, true);
    // The main file's grammar is freed last, after the nested grammars of its modules.
    const bool mainParsed = !Log().files.empty() && Log().files.back() == plat::ExtractFileName(source);
    if (program.find("/examples/") != std::string::npos) {
      // An example passes the declaration pass, so the main parser reads it and its modules.
      EXPECT_TRUE(mainParsed) << program << "\n" << plat::JoinCrLf(cv::ASTError().LineTexts());
      if (mainParsed) ++examplesParsed;
      EXPECT_GT(Log().files.size(), 1u) << program << ": the device module was not parsed";
    }
    for (const std::string& line : cv::ASTError().LineTexts())
      EXPECT_EQ(line.find("was not registered"), std::string::npos) << program << ": " << line;
  }
  EXPECT_TRUE(Log().missed.empty()) << plat::JoinCrLf(Log().missed);
  EXPECT_GT(examplesParsed, 0u);
}

// Every device module of the kit, and the import-list modules of its family, behind a program
// that names the device.
TEST_F(ProgramsThroughBothParses, EveryDeviceModuleAndItsFamilysListsAreFoundAgain) {
  size_t devices = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(cvtest::SourceDir()) / "kit/files/Includes")) {
    const std::string device = entry.path().stem().string();
    const std::string text = "Device = " + device + "\r\nSub Main()\r\nEnd Sub\r\n";
    const std::string source = work.write("device_" + device + ".bas", text);
    ASSERT_TRUE(cv::SelectDodevurer(SuiteFor(text))) << device;
    cv::Compiler().SetDodevurerProgramPath(cv::GetDodevurerProgramPath());
    cv::Project().SetDevice("");
    Log().files.clear();
    cv::Compiler().Compile(source, true);
    ASSERT_FALSE(Log().files.empty()) << device << "\n" << plat::JoinCrLf(cv::ASTError().LineTexts());
    EXPECT_EQ(Log().files.back(), plat::ExtractFileName(source)) << device;
    // The device module and at least the family's run-time module were read by the main parser.
    EXPECT_GE(Log().files.size(), 3u) << device << ": " << plat::JoinCrLf(Log().files);
    ++devices;
  }
  EXPECT_TRUE(Log().missed.empty()) << plat::JoinCrLf(Log().missed);
  EXPECT_GE(devices, 3u);
}

// A macro call in mid-line: the preprocessor splices the expansion in between its position
// markers, and both parses read the line as the scanner gives it, so the declarations after it
// are found again and the statements around it parse. Inside an ASM block the expansion is kept
// and the markers are dropped from the raw line.
TEST_F(ProgramsThroughBothParses, MacroCallsInMidLineAndInsideAsm) {
  const std::string source = work.write("macros.bas",
                                        "Device = 18F25K22\r\n"
                                        "Macro Twice(v)\r\n"
                                        "  (v) * 2\r\n"
                                        "End Macro\r\n"
                                        "Dim a, b As Byte\r\n"
                                        "Sub Main()\r\n"
                                        "  b = Twice(a) + 1 : a = b\r\n"
                                        "  Asm\r\n"
                                        "    movlw Twice(3)\r\n"
                                        "  End Asm\r\n"
                                        "End Sub\r\n"
                                        "Sub Later()\r\n"
                                        "End Sub\r\n");
  ASSERT_TRUE(cv::SelectDodevurer("Corvane 8"));
  cv::Compiler().SetDodevurerProgramPath(cv::GetDodevurerProgramPath());
  cv::Compiler().Compile(source, true);
  ASSERT_FALSE(Log().files.empty());
  EXPECT_EQ(Log().files.back(), "macros.bas");
  EXPECT_TRUE(Log().missed.empty()) << plat::JoinCrLf(Log().missed);
  // No error in the program; main now runs, so the read of a before it is written draws the
  // warning it should.
  for (const std::string& line : cv::ASTError().LineTexts())
    if (line.rfind("WARNING", 0) != 0) {
      EXPECT_EQ(line.find("macros.bas"), std::string::npos) << line;
    }

  auto* program = dynamic_cast<cv::TASTModule*>(cv::Compiler().Tree().MainUnit());
  ASSERT_NE(program, nullptr);
  cv::TSym* main = program->FindScopeSymbol("Main");
  ASSERT_NE(main, nullptr);
  auto* procedure = dynamic_cast<cv::TASTDecProc*>(main->declaringNode);
  ASSERT_NE(procedure, nullptr);
  // The two assignments of the macro's line, then the assembler block.
  cv::TASTLink* item = procedure->Body().Statements().First();
  ASSERT_NE(dynamic_cast<cv::TASTStatAssign*>(item), nullptr);
  item = item->Next();
  ASSERT_NE(dynamic_cast<cv::TASTStatAssign*>(item), nullptr);
  auto* block = dynamic_cast<cv::TASTStatAsm*>(item->Next());
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->Lines().size(), 1u);
  const std::string& line = block->Lines()[0];
  EXPECT_EQ(line.find("?L"), std::string::npos) << line;
  EXPECT_NE(line.find("movlw"), std::string::npos) << line;
  EXPECT_NE(line.find("(3) * 2"), std::string::npos) << line;
}

// A function that assigns its result has it on record: only the one that never does draws the
// "might be undefined" warning. A String result that grows to what is assigned is marked so.
TEST_F(ProgramsThroughBothParses, FunctionResultsAreOnRecordWhereTheyAreAssigned) {
  const std::string source = work.write("results.bas",
                                        "Device = 18F25K22\r\n"
                                        "Dim r As Byte\r\n"
                                        "Dim t As String\r\n"
                                        "Function Twice(v As Byte) As Byte\r\n"
                                        "  Twice = v * 2\r\n"
                                        "End Function\r\n"
                                        "Function Lost(v As Byte) As Byte\r\n"
                                        "  r = v\r\n"
                                        "End Function\r\n"
                                        "Function Label() As String\r\n"
                                        "  Label = \"abc\"\r\n"
                                        "End Function\r\n"
                                        "Sub Main()\r\n"
                                        "  r = Twice(3) + Lost(4)\r\n"
                                        "  t = Label()\r\n"
                                        "End Sub\r\n");
  ASSERT_TRUE(cv::SelectDodevurer("Corvane 8"));
  cv::Compiler().SetDodevurerProgramPath(cv::GetDodevurerProgramPath());
  cv::Compiler().Compile(source, true);
  ASSERT_FALSE(Log().files.empty());
  const Lines lines = cv::ASTError().LineTexts();
  auto undefined = [&lines](const std::string& name) {
    size_t count = 0;
    for (const std::string& line : lines)
      if (line.find("Return value of function '" + name + "' might be undefined") != std::string::npos)
        ++count;
    return count;
  };
  EXPECT_EQ(undefined("Lost"), 1u) << plat::JoinCrLf(lines);
  EXPECT_EQ(undefined("Twice"), 0u) << plat::JoinCrLf(lines);
  EXPECT_EQ(undefined("Label"), 0u) << plat::JoinCrLf(lines);
  for (const std::string& line : lines)
    if (line.rfind("WARNING", 0) != 0) {
      EXPECT_EQ(line.find("results.bas"), std::string::npos) << line;
    }

  auto* program = dynamic_cast<cv::TASTModule*>(cv::Compiler().Tree().MainUnit());
  ASSERT_NE(program, nullptr);
  auto function = [program](const char* name) {
    cv::TSym* symbol = program->FindScopeSymbol(name);
    return symbol != nullptr ? dynamic_cast<cv::TASTDecFunc*>(symbol->declaringNode) : nullptr;
  };
  ASSERT_NE(function("Label"), nullptr);
  ASSERT_NE(function("Twice"), nullptr);
  EXPECT_TRUE(function("Label")->AssignedString());
  EXPECT_FALSE(function("Twice")->AssignedString());
  EXPECT_TRUE(function("Twice")->ResultAssigned());
  EXPECT_FALSE(function("Lost")->ResultAssigned());
}

// The diagnostics of a small program and the modules beside it, compiled with the 8-bit suite.
Lines CompileAndReport(cvtest::ScratchDir& work, const std::string& main,
                       const std::vector<std::pair<std::string, std::string>>& modules = {}) {
  for (const auto& [name, text] : modules) work.write(name, text);
  const std::string source = work.write("program.bas", main);
  EXPECT_TRUE(cv::SelectDodevurer("Corvane 8"));
  cv::Compiler().SetDodevurerProgramPath(cv::GetDodevurerProgramPath());
  cv::Compiler().Compile(source, true);
  return cv::ASTError().LineTexts();
}

size_t CountLines(const Lines& lines, const std::string& text) {
  size_t count = 0;
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) ++count;
  return count;
}

// A GOTO reaches the labels of its own procedure only: one in another procedure or another
// module is out of reach (118), a name no label has is undeclared (7).
TEST_F(ProgramsThroughBothParses, GotoReachesOnlyTheLabelsOfItsOwnProcedure) {
  const Lines lines = CompileAndReport(work,
                                       "Device = 18F25K22\r\n"
                                       "Imports \"helper.bas\"\r\n"
                                       "Dim Count As Byte\r\n"
                                       "Sub Other()\r\n"
                                       "Inside:\r\n"
                                       "End Sub\r\n"
                                       "Sub Main()\r\n"
                                       "Again:\r\n"
                                       "  GoTo Inside\r\n"
                                       "  GoTo There\r\n"
                                       "  GoTo Nowhere\r\n"
                                       "  Other()\r\n"
                                       "  Work()\r\n"
                                       "  GoTo Again\r\n"
                                       "  GoTo Looped\r\n"
                                       "  While Count = 0\r\n"
                                       "Looped:\r\n"
                                       "    Count = 1\r\n"
                                       "  End While\r\n"
                                       "End Sub\r\n",
                                       {{"helper.bas",
                                         "Module Helper\r\n"
                                         "Public Sub Work()\r\n"
                                         "There:\r\n"
                                         "End Sub\r\n"
                                         "End Module\r\n"}});
  EXPECT_EQ(CountLines(lines, "Cannot goto a label outside the current sub, function or module"), 2u)
      << plat::JoinCrLf(lines);
  EXPECT_EQ(CountLines(lines, "\", 9, "), 1u) << plat::JoinCrLf(lines);
  EXPECT_EQ(CountLines(lines, "\", 10, "), 1u) << plat::JoinCrLf(lines);
  // Nowhere, and a label inside a loop of the same procedure, which the loop keeps to itself.
  EXPECT_EQ(CountLines(lines, "Label not declared"), 2u) << plat::JoinCrLf(lines);
  EXPECT_EQ(CountLines(lines, "Nowhere"), 1u) << plat::JoinCrLf(lines);
  EXPECT_EQ(CountLines(lines, "Looped"), 1u) << plat::JoinCrLf(lines);
  EXPECT_EQ(CountLines(lines, "\", 14, "), 0u) << "the label of its own procedure: " << plat::JoinCrLf(lines);
}

// HANDLES with a dotted name: the event of another module, named through the module.
TEST_F(ProgramsThroughBothParses, AHandlerNamesTheEventOfAnotherModuleThroughTheModule) {
  const Lines lines = CompileAndReport(work,
                                       "Device = 18F25K22\r\n"
                                       "Imports \"ticker.bas\"\r\n"
                                       "Dim Count As Byte\r\n"
                                       "Sub OnTick(n As Byte) Handles Ticker.Tick\r\n"
                                       "  Count = n\r\n"
                                       "End Sub\r\n"
                                       "Sub Main()\r\n"
                                       "  Fire()\r\n"
                                       "End Sub\r\n",
                                       {{"ticker.bas",
                                         "Module Ticker\r\n"
                                         "Public Event Tick(n As Byte)\r\n"
                                         "Public Sub Fire()\r\n"
                                         "  RaiseEvent Tick(3)\r\n"
                                         "End Sub\r\n"
                                         "End Module\r\n"}});
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos) << line;
  auto* program = dynamic_cast<cv::TASTModule*>(cv::Compiler().Tree().MainUnit());
  ASSERT_NE(program, nullptr);
  cv::TSym* handler = program->FindScopeSymbol("OnTick");
  ASSERT_NE(handler, nullptr);
  auto* sub = dynamic_cast<cv::TASTDecSub*>(handler->declaringNode);
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(sub->HandledEvent(), nullptr);
  ASSERT_NE(sub->HandledEvent()->Symbol, nullptr);
  EXPECT_EQ(sub->HandledEvent()->Symbol->name, "Tick");
  EXPECT_EQ(sub->HandledEvent()->Symbol->referenceTarget, handler);

  // A dotted name whose last part the module does not declare names no event.
  const Lines missing = CompileAndReport(work,
                                         "Device = 18F25K22\r\n"
                                         "Imports \"ticker.bas\"\r\n"
                                         "Sub OnTick(n As Byte) Handles Ticker.Tock\r\n"
                                         "End Sub\r\n"
                                         "Sub Main()\r\n"
                                         "  Fire()\r\n"
                                         "End Sub\r\n");
  EXPECT_EQ(CountLines(missing, "Event handler expected"), 1u) << plat::JoinCrLf(missing);
  EXPECT_EQ(CountLines(missing, "\", 3, 38, "), 1u) << plat::JoinCrLf(missing);
}

// IFSYM in a real compile: the routines main reaches are used when the statement resolves, so the
// arm of a called routine stays and the arm of a routine nothing calls is dropped.
TEST_F(ProgramsThroughBothParses, IfSymKeepsTheArmsOfTheRoutinesTheProgramCalls) {
  const Lines lines = CompileAndReport(work,
                                       "Device = 18F25K22\r\n"
                                       "Dim Count As Byte\r\n"
                                       "Sub Used()\r\n"
                                       "  Count = 5\r\n"
                                       "End Sub\r\n"
                                       "Sub Unused()\r\n"
                                       "  Count = 6\r\n"
                                       "End Sub\r\n"
                                       "Sub Main()\r\n"
                                       "  Used()\r\n"
                                       "  IfSym(Used) Then\r\n"
                                       "    Count = 1\r\n"
                                       "  End IfSym\r\n"
                                       "  IfSym(Unused) Then\r\n"
                                       "    Count = 2\r\n"
                                       "  End IfSym\r\n"
                                       "  IfSym Not(Unused) Then\r\n"
                                       "    Count = 3\r\n"
                                       "  End IfSym\r\n"
                                       "End Sub\r\n");
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos) << line;
  auto* program = dynamic_cast<cv::TASTModule*>(cv::Compiler().Tree().MainUnit());
  ASSERT_NE(program, nullptr);
  auto* main = dynamic_cast<cv::TASTDecProc*>(program->FindScopeSymbol("Main")->declaringNode);
  ASSERT_NE(main, nullptr);
  Lines decided;
  for (cv::TASTLink* s = main->Body().Statements().First(); s != nullptr; s = s->Next())
    if (auto* ifThen = dynamic_cast<cv::TASTStatIfThen*>(s)) {
      auto* arm = dynamic_cast<cv::TASTStatIf*>(ifThen->Arms().First());
      ASSERT_NE(arm, nullptr);
      decided.push_back(arm->AlwaysTrue() ? "taken" : arm->AlwaysFalse() ? "dropped" : "open");
    }
  EXPECT_EQ(decided, (Lines{"taken", "dropped", "taken"}));
}

// A STATIC local's initial value is assigned at start-up only for a procedure in use; a sub that
// nothing calls is left out with its body and its STATIC storage.
TEST_F(ProgramsThroughBothParses, StaticInitialValuesRunOnlyForProceduresInUse) {
  const Lines lines = CompileAndReport(work,
                                       "Device = 18F25K22\r\n"
                                       "Dim r As Byte\r\n"
                                       "Sub Work()\r\n"
                                       "  Static n As Byte = 7\r\n"
                                       "  n = n + 1\r\n"
                                       "  r = n\r\n"
                                       "End Sub\r\n"
                                       "Sub Idle()\r\n"
                                       "  Static k As Byte = 9\r\n"
                                       "  k = k + 1\r\n"
                                       "  r = k\r\n"
                                       "End Sub\r\n"
                                       "Sub Main()\r\n"
                                       "  Work()\r\n"
                                       "End Sub\r\n");
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos) << line;
  const Lines& output = cv::Compiler().OutputLines();
  const std::string text = plat::JoinCrLf(output);
  EXPECT_EQ(CountLines(output, " = 7"), 1u) << text;
  EXPECT_EQ(CountLines(output, " = 9"), 0u) << text;
  EXPECT_EQ(CountLines(output, "PROC_Idle"), 0u) << text;
  EXPECT_EQ(CountLines(output, "M-1"), 0u) << "storage without a place: " << text;
}

// A "[...]" list is for external routines only: passed to a sub of the program it is error 72.
TEST_F(ProgramsThroughBothParses, ABracketedListPassedToASubIsRefused) {
  const Lines lines = CompileAndReport(work,
                                       "Device = 18F25K22\r\n"
                                       "Dim r As Byte\r\n"
                                       "Sub Take(v As Byte)\r\n"
                                       "  r = v\r\n"
                                       "End Sub\r\n"
                                       "Sub Main()\r\n"
                                       "  Take([1, 2])\r\n"
                                       "End Sub\r\n");
  EXPECT_EQ(CountLines(lines, "Variant array not allowed here"), 1u) << plat::JoinCrLf(lines);
  EXPECT_EQ(CountLines(lines, "\", 7, "), 1u) << plat::JoinCrLf(lines);
}

}  // namespace
