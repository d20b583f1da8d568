// Module loading through both parses: small multi-file projects in a temporary kit folder with a
// hand-made device module, compiled in-process. The tree the parses built is what is checked:
// which modules were parsed, in which order, which mentions became links, what the import lists
// reached, what each failure reported, and which imports the IDE's library building writes as
// compiled libraries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/sequence/cCompiler.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/EnvGuard.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kDevice = "24HJ128GP502";

class ModuleLoading : public ::testing::Test {
 protected:
  cvtest::KitFolder kit;
  cvtest::ScratchDir work;
  cvtest::EnvGuard env;

  void SetUp() override {
    kit.program("bin/dodevurer/corvane16/tsCorvane16", cvtest::ToolPath("ts_record"));
    for (const char* folder : {"Includes", "Library", "UserLibrary"}) kit.mkdir(folder);
    kit.use();
    cv::InitialiseCompilerServices();
    env.set("CVTEST_RECORD", work.file("toolsuite.record"));
    ASSERT_TRUE(cv::SelectDodevurer("Corvane 16"));
    cv::Compiler().SetDodevurerProgramPath(cv::GetDodevurerProgramPath());
    cv::Project().SetDevice("");
    kit.write(std::string("Includes/") + kDevice + ".bas",
              "#const _core = 24\r\n#const _maxrom = 65536\r\n#const _maxram = 4096\r\nMODULE Chip\r\nPublic "
              "Const DEVICE_ID = 7\r\n"
              "END MODULE\r\n");
  }
  void TearDown() override {
    cv::Compiler().afterPreprocessing = nullptr;
    cv::Compiler().libraryBuilding = false;
    cv::Project().SetDevice("");
  }

  void Compile(const std::string& source) { cv::Compiler().Compile(source, false); }
  static Lines Diagnostics() { return cv::ASTError().LineTexts(); }
  static bool HasDiagnostic(const std::string& part) {
    for (const std::string& l : Diagnostics())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  static cv::TASTModule* Program() { return dynamic_cast<cv::TASTModule*>(cv::Compiler().Tree().MainUnit()); }

  // The modules and links a module imports, by name, in filing order.
  static Lines Imports(cv::TASTModule* module) {
    Lines names;
    if (module == nullptr) return names;
    for (cv::TASTLink* item = module->Imports().First(); item != nullptr; item = item->Next()) {
      if (auto* link = dynamic_cast<cv::TASTModuleLink*>(item))
        names.push_back("link " + link->Linked()->ModuleName());
      else if (auto* m = dynamic_cast<cv::TASTModule*>(item))
        names.push_back(m->ModuleName());
    }
    return names;
  }
  static cv::TASTModule* Import(cv::TASTModule* module, size_t index) {
    if (module == nullptr) return nullptr;
    cv::TASTLink* item = module->Imports().First();
    for (size_t i = 0; item != nullptr && i < index; ++i) item = item->Next();
    return dynamic_cast<cv::TASTModule*>(item);
  }
};

TEST_F(ModuleLoading, EveryModuleIsParsedOnceDepthFirstAndLaterMentionsAreLinks) {
  const std::string main = work.write(
      "main.bas", "DEVICE = 24HJ128GP502\r\nImports \"util\"\r\nImports \"lib\"\r\nConst A = 1\r\n");
  const std::string util = work.write("util.bas", "MODULE Util\r\nPublic Const U = 2\r\nEND MODULE\r\n");
  const std::string lib = work.write("lib.bas", "MODULE Lib\r\nImports \"util\"\r\nEND MODULE\r\n");
  Compile(main);
  // Both parses were clean, and the main parse made no second link.
  EXPECT_EQ(Diagnostics(), Lines{});

  cv::TASTModule* program = Program();
  ASSERT_NE(dynamic_cast<cv::TASTProgram*>(program), nullptr);
  EXPECT_EQ(Imports(program), (Lines{"Chip", "Util", "Lib"}));
  cv::TASTModule* device = Import(program, 0);
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->IsDeviceModule());
  EXPECT_FALSE(Import(program, 1)->IsDeviceModule());
  // The device module is not linked into itself; every module without a DEVICE clause is
  // linked to it; lib's second mention of util is a link.
  EXPECT_EQ(Imports(device), Lines{});
  EXPECT_EQ(Imports(Import(program, 1)), (Lines{"link Chip"}));
  EXPECT_EQ(Imports(Import(program, 2)), (Lines{"link Chip", "link Util"}));
  // Module files in the order of their first registration.
  Lines files;
  for (const cv::TModuleFile& f : cv::Compiler().Tree().ModuleFiles())
    files.push_back(plat::ExtractFileName(f.path));
  EXPECT_TRUE(files.empty() || files.front() == "main.bas");
  EXPECT_EQ(program->SourcePath(), main);
  EXPECT_EQ(Import(program, 1)->SourcePath(), util);
  EXPECT_EQ(Import(program, 2)->SourcePath(), lib);
  // What an import declares is seen through it.
  EXPECT_NE(program->FindSymbol("U"), nullptr);
  EXPECT_NE(program->FindSymbol("DEVICE_ID"), nullptr);
}

// The parse works on the text the preprocessor read: sources that go, or change, between the two
// are compiled as they were preprocessed, never as an empty or a different program.
TEST_F(ModuleLoading, TheParseTakesThePreprocessedTextWhateverHappensToTheFilesSince) {
  const std::string main =
      work.write("main.bas", "DEVICE = 24HJ128GP502\r\nImports \"util\"\r\nConst A = U + 1\r\n");
  const std::string util = work.write("util.bas", "MODULE Util\r\nPublic Const U = 2\r\nEND MODULE\r\n");
  const std::string device = kit.file(std::string("Includes/") + kDevice + ".bas");
  cv::Compiler().afterPreprocessing = [&] {
    plat::DeleteFile(main);
    plat::DeleteFile(device);
    // Changed on disk: a syntax error that the parse must not see.
    work.write("util.bas", "MODULE Util\r\nthis is no basic\r\n");
  };
  Compile(main);
  EXPECT_EQ(Diagnostics(), Lines{});
  EXPECT_TRUE(cv::Compiler().Ok());
  cv::TASTModule* program = Program();
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(Imports(program), (Lines{"Chip", "Util"}));
  EXPECT_NE(program->FindSymbol("A"), nullptr);
  EXPECT_NE(program->FindSymbol("DEVICE_ID"), nullptr);
}

TEST_F(ModuleLoading, ModulesThatImportEachOtherAreEachParsedOnce) {
  work.write("a.bas", "MODULE A\r\nImports \"b\"\r\nEND MODULE\r\n");
  work.write("b.bas", "MODULE B\r\nImports \"a\"\r\nEND MODULE\r\n");
  Compile(work.write("main.bas", "Imports \"a\"\r\n"));
  cv::TASTModule* program = Program();
  EXPECT_EQ(Imports(program), (Lines{"Chip", "A"}));
  cv::TASTModule* a = Import(program, 1);
  EXPECT_EQ(Imports(a), (Lines{"link Chip", "B"}));
  EXPECT_EQ(Imports(Import(a, 1)), (Lines{"link Chip", "link A"}));
}

struct TFailureCase {
  const char* name;
  std::string mainText;
  std::string utilText;
  std::string diagnostic;  // the whole diagnostic line, with MAIN and UTIL for the paths
  bool stops;              // the failure stops the compilation before the main parser
};

class ModuleLoadingFailures : public ModuleLoading, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(ModuleLoadingFailures, AreReportedWithTheirFileAndPosition) {
  const TFailureCase& c = GetParam();
  const std::string main = work.write("main.bas", c.mainText);
  const std::string util = work.write("util.bas", c.utilText);
  Compile(main);
  std::string want = c.diagnostic;
  for (auto [from, to] : {std::pair<std::string, std::string>{"MAIN", main}, {"UTIL", util}})
    for (size_t at = want.find(from); at != std::string::npos; at = want.find(from))
      want.replace(at, from.size(), to);
  const Lines d = Diagnostics();
  EXPECT_NE(std::find(d.begin(), d.end(), want), d.end()) << plat::JoinCrLf(d);
  // Missing files and syntax errors stop the compilation after the declaration pass; the
  // semantic reports let it go on to the main parser, which sets the tree's pass number.
  EXPECT_EQ(cv::Compiler().Tree().PassNumber == 2, !c.stops) << plat::JoinCrLf(d);
  EXPECT_FALSE(cv::Compiler().Ok());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleLoadingFailures,
    ::testing::Values(TFailureCase{"MissingImport", "' main\r\nImports \"nothere\"\r\n", "",
                                   "ERROR, \"MAIN\", 2, 9, \"Unable to import namespace : nothere\"", true},
                      TFailureCase{"ImportOfAConstantThatIsNoString", "Const N = 5\r\nImports N\r\n", "",
                                   "ERROR, \"MAIN\", 2, 9, \"String expression expected\"", false},
                      TFailureCase{"SyntaxErrorInAnImport", "Imports \"util\"\r\n",
                                   "MODULE Util\r\n\r\nConst = 1\r\nEND MODULE\r\n",
                                   "ERROR, \"UTIL\", 3, 7, \"Invalid declaration\"", true},
                      TFailureCase{"RedeclarationInAnImport", "Imports \"util\"\r\n",
                                   "MODULE Util\r\nConst X = 1\r\nConst X = 2\r\nEND MODULE\r\n",
                                   "ERROR, \"UTIL\", 3, 7, \"Identifier redeclared : X\"", false}),
    CVTEST_NAME_BY(name));

TEST_F(ModuleLoading, AMissingDeviceModuleIsError51) {
  work.write("util.bas", "MODULE Util\r\nEND MODULE\r\n");
  Compile(work.write("main.bas", "DEVICE = 18F99K99\r\nImports \"util\"\r\n"));
  EXPECT_TRUE(HasDiagnostic("Unable to open system file")) << plat::JoinCrLf(Diagnostics());
  EXPECT_FALSE(HasDiagnostic("was not compiled"));
}

TEST_F(ModuleLoading, CImportsAddIncludesAndParseNothing) {
  const std::string local = work.write("local.h", "/* C */\r\n");
  Compile(work.write("main.bas", "Imports \"stdio.h\"\r\nImports \"<math.h>\"\r\nImports \"local.h\"\r\n"));
  Lines includes;
  cv::PreControl().GetCIncludes(includes);
  EXPECT_EQ(includes, (Lines{"stdio.h", "<math.h>", local}));
  EXPECT_EQ(Imports(Program()), (Lines{"Chip"}));
}

TEST_F(ModuleLoading, ImportListsReachEveryModuleButTheDeviceModuleWithTheirExclusions) {
  kit.write("Library/sys.imports/mcu16/sysa.bas", "MODULE SysA\r\nEND MODULE\r\n");
  kit.write("Library/sys.imports/mcu08/sys8.bas", "MODULE Sys8\r\nEND MODULE\r\n");  // another family
  kit.write("Library/lib.imports/liba.bas", "MODULE LibA\r\nEND MODULE\r\n");
  kit.write("UserLibrary/lib.imports/usera.bas", "MODULE UserA\r\nEND MODULE\r\n");
  work.write("util.bas", "MODULE Util\r\nEND MODULE\r\n");
  Compile(work.write("main.bas", "Imports \"util\"\r\n"));
  EXPECT_EQ(Diagnostics(), Lines{});

  cv::TASTModule* program = Program();
  EXPECT_EQ(Imports(program), (Lines{"Chip", "UserA", "link LibA", "link SysA", "Util"}));
  EXPECT_EQ(Imports(Import(program, 0)), Lines{});  // the device module receives no lists
  // A module of the user library's lists receives every list module but itself.
  cv::TASTModule* usera = Import(program, 1);
  EXPECT_EQ(Imports(usera), (Lines{"link Chip", "LibA", "link SysA"}));
  // A module of the Library's lib.imports receives the sys.imports modules only; a sys.imports
  // module receives none.
  cv::TASTModule* liba = Import(usera, 1);
  EXPECT_EQ(Imports(liba), (Lines{"link Chip", "SysA"}));
  EXPECT_EQ(Imports(Import(liba, 1)), (Lines{"link Chip"}));
  EXPECT_EQ(Imports(Import(program, 4)), (Lines{"link Chip", "link UserA", "link LibA", "link SysA"}));
}

TEST_F(ModuleLoading, BinaryJunkGivesNumberedDiagnostics) {
  std::string junk = "Const A = 1\r\n";
  for (int i = 1; i < 300; ++i) junk += static_cast<char>((i * 53 + 7) % 255 + 1);
  junk += "\r\n";
  Compile(work.write("main.bas", junk));
  EXPECT_FALSE(Diagnostics().empty());
  for (const auto& line : cv::ASTError().Lines()) EXPECT_FALSE(line.text.empty());
  EXPECT_FALSE(HasDiagnostic("was not compiled"));
}

// With the IDE's library-building flag, a module imported by a module (not a program) is written
// as a compiled library beside its source, holding its text; modules of the Library folder, every
// import of a program and every import while the flag is off stay sources.
TEST_F(ModuleLoading, LibraryBuildingWritesImportedModulesOfAModuleAsCompiledLibraries) {
  const std::string utilText = "MODULE Util\r\nPublic Const U = 2\r\nEND MODULE\r\n";
  const std::string util = work.write("util.bas", utilText);
  const std::string shipped = kit.write("Library/shipped.bas", "MODULE Shipped\r\nEND MODULE\r\n");
  const std::string module = work.write(
      "main.bas", "MODULE Main\r\nImports \"util\"\r\nImports \"" + shipped + "\"\r\nEND MODULE\r\n");
  const std::string program = work.write("prog.bas", "Imports \"util\"\r\n");
  const std::string written = cv::TLibrary::LibraryPath(util);
  ASSERT_EQ(written, work.file("util.qcl"));

  Compile(module);  // the flag is off
  EXPECT_FALSE(plat::FileExists(written));

  cv::Compiler().libraryBuilding = true;
  Compile(program);  // a program's imports are never written
  EXPECT_FALSE(plat::FileExists(written)) << plat::JoinCrLf(Diagnostics());

  Compile(module);
  ASSERT_TRUE(plat::FileExists(written)) << plat::JoinCrLf(Diagnostics());
  EXPECT_FALSE(plat::FileExists(cv::TLibrary::LibraryPath(shipped)));
  EXPECT_TRUE(cv::Library().WasSaved(util));
  Lines text;
  ASSERT_EQ(cv::Library().Load(written, text), cv::TLibrary::kOk);
  EXPECT_EQ(text, plat::SplitLines(utilText));

  // A module with an error is not written.
  plat::DeleteFile(written);
  work.write("util.bas", "MODULE Util\r\nConst X = 1\r\nConst X = 2\r\nEND MODULE\r\n");
  Compile(module);
  EXPECT_TRUE(HasDiagnostic("Identifier redeclared")) << plat::JoinCrLf(Diagnostics());
  EXPECT_FALSE(plat::FileExists(written));
}

}  // namespace
