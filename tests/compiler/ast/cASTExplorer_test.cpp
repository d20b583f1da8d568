// The code-explorer builder driven as the declaration nodes drive it: the groups of a fresh
// tree, entries with their detail texts, marks and images, imported files with their own scopes,
// overload containers, the expanded states and the parameter lists read back from source lines.
// Trees are compared as indented text: name, detail, then the marks that matter.
#include "compiler/ast/cASTExplorer.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreMacro.h"
#include "compiler/frontend/cPreMacroCircular.h"
#include "compiler/frontend/cPreprocessor.h"
#include "support/KitFolder.h"

namespace {

using cv::TASTExplorer;
using cv::TExplorerItem;
using cv::TSym;

// Symbols live as long as the fixture.
class Explorer : public ::testing::Test {
 protected:
  TSym* Sym(const std::string& name, std::initializer_list<int> kinds, uint8_t scope = cv::kScopePrivate) {
    symbols_.emplace_back(name);
    TSym& sym = symbols_.back();
    sym.kinds = cv::TKindSet(kinds);
    sym.scope = scope;
    return &sym;
  }
  TSym* Constant(const std::string& name, uint8_t base, int64_t value, uint8_t scope = cv::kScopePrivate) {
    TSym* sym = Sym(name, {cv::kind::kConstant}, scope);
    sym->baseType = base;
    sym->ordinalValue = value;
    return sym;
  }

  // One line per item: indent, name, detail, then [P] public, [F] file, image.
  static void Dump(const TExplorerItem& item, int level, std::string& out) {
    for (const TExplorerItem* child = item.FirstChild(); child; child = child->Next()) {
      out += std::string(level * 2, ' ') + child->name + child->detail;
      if (child->isPublic) out += " [P]";
      if (child->kind == cv::kExplorerOverloads) out += " [O]";
      if (child->image != -1 && child->kind != cv::kExplorerGroup) out += " #" + std::to_string(child->image);
      out += "\n";
      Dump(*child, level + 1, out);
    }
  }
  std::string Tree() const {
    std::string out;
    Dump(explorer.Root(), 0, out);
    return out;
  }

  TASTExplorer explorer;
  std::deque<TSym> symbols_;
};

TEST_F(Explorer, BeginBuildsTheEightGroupsWithTheHostsFlags) {
  explorer.SetGroupFlag("constants", true);
  explorer.SetGroupFlag("Functions", true);  // not a group: ignored
  EXPECT_FALSE(explorer.Begin(nullptr));
  EXPECT_TRUE(explorer.Begin(Sym("Lib", {cv::kind::kModule})));
  EXPECT_FALSE(explorer.Begin(Sym("Main", {cv::kind::kProgram})));
  std::vector<std::string> names;
  for (const TExplorerItem* group = explorer.Root().FirstChild(); group; group = group->Next()) {
    names.push_back(group->name);
    EXPECT_EQ(group->kind, cv::kExplorerGroup);
    EXPECT_EQ(group->display, 0);
    EXPECT_EQ(group->image, cv::kImageGroup);
    EXPECT_EQ(group->selectedImage, cv::kImageSelected);
    EXPECT_EQ(group->openImage, cv::kImageGroupOpen);
    EXPECT_EQ(group->expanded, group->name == "Constants") << group->name;
  }
  EXPECT_EQ(names, (std::vector<std::string>(cv::kExplorerGroups.begin(), cv::kExplorerGroups.end())));
  // A second Begin starts over instead of adding a second set of groups.
  explorer.Begin(Sym("Main", {cv::kind::kProgram}));
  EXPECT_EQ(explorer.Root().ChildCount(), 8);
}

TEST_F(Explorer, ConstantsShowTheirValues) {
  explorer.Begin(Sym("Main", {cv::kind::kProgram}));
  explorer.AddConstant(Constant("Flag", cv::basetype::kBoolean, 1), 3, 7);
  explorer.AddConstant(Constant("Off", cv::basetype::kBoolean, 0), 4, 7);
  explorer.AddConstant(Constant("Mask", cv::basetype::kOrdinal, 0x0F), 5, 7);
  explorer.AddConstant(Constant("Big", cv::basetype::kOrdinal, -5000000000LL), 6, 7);
  TSym* ratio = Constant("Ratio", cv::basetype::kReal, 0);
  ratio->realValue = 0.1L;
  explorer.AddConstant(ratio, 7, 7);
  TSym* text = Constant("Hello", cv::basetype::kString, 0);
  text->valueText = "hi there";
  explorer.AddConstant(text, 8, 7);
  TSym* table = Sym("Table", {cv::kind::kConstant, cv::kind::kArray, cv::kind::kProgramMemory});
  table->baseType = cv::basetype::kOrdinal;
  table->elementSize = 1;
  explorer.AddConstant(table, 9, 7);
  explorer.AddConstant(Constant("Odd", cv::basetype::kStructure, 0), 10, 7);
  const TExplorerItem* constants = TASTExplorer::FindChild(&explorer.Root(), "Constants");
  ASSERT_NE(constants, nullptr);
  std::vector<std::string> details;
  for (const TExplorerItem* c = constants->FirstChild(); c; c = c->Next())
    details.push_back(c->name + c->detail);
  ASSERT_EQ(details.size(), 8u);
  EXPECT_EQ(details[0], "Flag = True");
  EXPECT_EQ(details[1], "Off = False");
  EXPECT_EQ(details[2], "Mask = 15");
  EXPECT_EQ(details[3], "Big = -5000000000");
  EXPECT_EQ(details[4], "Ratio = 0.1");
  EXPECT_EQ(details[5], "Hello = hi there");
  EXPECT_EQ(details[6].rfind("Table = Array (", 0), 0u) << details[6];
  EXPECT_EQ(details[6].substr(details[6].size() - 6), ", ...)") << details[6];
  EXPECT_EQ(details[7], "Odd");
  const TExplorerItem* mask = constants->FirstChild()->Next()->Next();
  EXPECT_EQ(mask->image, cv::kImageConstant);
  EXPECT_EQ(mask->position, (cv::TExplorerPosition{6, 4}));
  EXPECT_TRUE(mask->topLevel);
  EXPECT_FALSE(mask->inImport);
}

TEST_F(Explorer, ImportedFilesKeepTheirOwnGroupsAndHidePrivateNames) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("explorer_" + std::to_string(::getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(folder);
  std::ofstream((folder / "Uart.bas").string()) << "' uart\r\n";
  const std::string asWritten = (folder / "uart.bas").string();  // the source's own spelling

  explorer.Begin(Sym("Main", {cv::kind::kProgram}));
  explorer.BeginModule(Sym("uart", {cv::kind::kModule}), asWritten, 2, 8);
  explorer.AddConstant(Constant("Hidden", cv::basetype::kOrdinal, 1), 3, 1);
  explorer.AddConstant(Constant("Baud", cv::basetype::kOrdinal, 9600, cv::kScopePublic), 4, 1);
  EXPECT_TRUE(explorer.EndModule());
  explorer.BeginModule(Sym("uart", {cv::kind::kModule}), asWritten, 5, 8);  // imported a second time
  explorer.BeginModule(Sym("sensors", {cv::kind::kModule}), "/nowhere/Sensors.QCL", 6, 8);
  EXPECT_TRUE(explorer.EndModule());
  explorer.AddConstant(Constant("Local", cv::basetype::kOrdinal, 2), 7, 1);  // top level: shown
  explorer.Prune();

  EXPECT_EQ(Tree(),
            "Imports\n"
            "  uart #3\n"
            "    Constants\n"
            "      Baud = 9600 [P] #14\n"
            "  uart #3\n"
            "    Constants\n"
            "      Baud = 9600 [P] #14\n"
            "  sensors #3\n"
            "Constants\n"
            "  Local = 2 #5\n"
            "Enumerations\nStructures\nVariables\nSubs and Functions\nMacros\nInterrupts and Events\n");
  const TExplorerItem* imports = explorer.Root().FirstChild();
  const TExplorerItem* first = imports->FirstChild();
  const TExplorerItem* second = first->Next();
  EXPECT_EQ(first->fileName, (folder / "Uart.bas").string());  // as written on disk
  EXPECT_TRUE(first->isFile);
  EXPECT_EQ(first->position, (cv::TExplorerPosition{7, 1}));
  EXPECT_EQ(second->position, (cv::TExplorerPosition{7, 4}));
  EXPECT_NE(second->FirstChild(), first->FirstChild());  // a copy, not the same entries
  EXPECT_EQ(second->Next()->fileName, "");               // a compiled library
  const TExplorerItem* baud = first->FirstChild()->FirstChild();
  EXPECT_TRUE(baud->inImport);
  EXPECT_FALSE(baud->topLevel);
  EXPECT_EQ(explorer.FindItemByFile((folder / "UART.BAS").string()), first);
  EXPECT_EQ(explorer.Current(), &explorer.Root());
  std::filesystem::remove_all(folder);
}

// A device module is shown only when a program is explored; inside a hidden module nothing is
// added, and the nested begin and end pairs balance so that the tree is whole again after it.
TEST_F(Explorer, DeviceModulesAreHiddenUnlessAProgramIsExplored) {
  for (const bool program : {false, true}) {
    explorer.Begin(Sym("Root", {program ? cv::kind::kProgram : cv::kind::kModule}));
    explorer.BeginModule(Sym("P18F25K22", {cv::kind::kDeviceModule}), "/lib/18F25K22.bas", 1, 1);
    explorer.BeginModule(Sym("inner", {cv::kind::kModule}), "/lib/inner.bas", 2, 1);
    explorer.AddConstant(Constant("PORTB", cv::basetype::kOrdinal, 3969, cv::kScopePublic), 3, 1);
    EXPECT_EQ(explorer.EndModule(), program);
    EXPECT_EQ(explorer.EndModule(), program);
    EXPECT_TRUE(explorer.IsActive());
    explorer.AddConstant(Constant("Mine", cv::basetype::kOrdinal, 1), 5, 1);
    explorer.Prune();
    const std::string device = program ? "  P18F25K22 #3\n"
                                         "    Imports\n"
                                         "      inner #3\n"
                                         "        Constants\n"
                                         "          PORTB = 3969 [P] #14\n"
                                       : "";
    EXPECT_EQ(Tree(),
              "Imports\n" + device +
                  "Constants\n  Mine = 1 #5\n"
                  "Enumerations\nStructures\nVariables\nSubs and Functions\nMacros\nInterrupts and Events\n")
        << (program ? "program" : "module");
    EXPECT_EQ(explorer.Current(), &explorer.Root());
  }
}

TEST_F(Explorer, ProceduresGoIntoOverloadContainersAndHandlersIntoTheirGroup) {
  explorer.Begin(Sym("Main", {cv::kind::kProgram}));
  TSym* head = Sym("Put", {cv::kind::kSub, cv::kind::kPrototype});
  head->overloadMark = 1;
  head->members = {nullptr, nullptr};  // two overloads
  TSym* put1 = Sym("Put", {cv::kind::kSub});
  TSym* put2 = Sym("put", {cv::kind::kSub});
  put1->overloadHead = put2->overloadHead = head;
  explorer.AddSub(put1, cv::kScopePublic, "", 3, 5);
  explorer.AddSub(put2, cv::kScopePrivate, "", 9, 5);
  explorer.AddSub(Sym("Init", {cv::kind::kSub}), cv::kScopePrivate, "", 12, 5);
  TSym* read = Sym("Read", {cv::kind::kFunction});
  read->baseType = cv::basetype::kBoolean;
  explorer.AddFunction(read, cv::kScopePrivate, "", 14, 1);
  explorer.AddInterrupt(Sym("OnTimer", {cv::kind::kInterrupt}), 20, 1);
  explorer.AddMacro(Sym("Blink", {cv::kind::kMacro}), 22, 1, "");
  explorer.Prune();
  EXPECT_EQ(Tree(),
            "Imports\nConstants\nEnumerations\nStructures\nVariables\n"
            "Subs and Functions\n"
            "  Put [P] [O] #19\n"
            "    Put  [P] #19\n"
            "    Put  #10\n"
            "  Init  #10\n"
            "  Read  As Boolean #11\n"
            "Macros\n"
            "  Blink  #12\n"
            "Interrupts and Events\n"
            "  OnTimer #13\n");
  EXPECT_EQ(explorer.Current(), &explorer.Root());
  EXPECT_TRUE(explorer.AtTopLevel());
}

TEST_F(Explorer, StructureAndEnumerationMembersGoUnderTheirContainer) {
  explorer.Begin(Sym("Main", {cv::kind::kProgram}));
  ASSERT_TRUE(explorer.AddEnumeration(Sym("Colour", {cv::kind::kEnumeration}), 2, 1));
  explorer.AddConstant(Constant("Red", cv::basetype::kOrdinal, 0), 3, 3);
  explorer.AddConstant(Constant("Blue", cv::basetype::kOrdinal, 4), 4, 3);
  explorer.EndEnumeration();
  ASSERT_TRUE(explorer.AddStructure(Sym("Point", {cv::kind::kType}), 6, 1));
  TSym* x = Sym("X", {cv::kind::kVariable});
  x->baseType = cv::basetype::kOrdinal;
  x->elementSize = 1;
  explorer.AddVariable(x, 7, 3);
  explorer.EndStructure();
  TSym* buffer = Sym("Buffer", {cv::kind::kVariable, cv::kind::kArray});
  buffer->baseType = cv::basetype::kOrdinal;
  buffer->elementSize = 1;
  buffer->elementCount = 16;
  explorer.AddVariable(buffer, 9, 1);
  TSym* over = Sym("Over", {cv::kind::kVariable});
  over->aliasFlag = 1;
  explorer.AddVariable(over, 10, 1);
  EXPECT_EQ(explorer.Current(), &explorer.Root());
  const TExplorerItem* colour = TASTExplorer::FindChild(&explorer.Root(), "Enumerations")->FirstChild();
  ASSERT_NE(colour, nullptr);
  ASSERT_EQ(colour->ChildCount(), 2);
  EXPECT_EQ(colour->FirstChild()->name + colour->FirstChild()->detail, "Red = 0");
  EXPECT_EQ(colour->LastChild()->name + colour->LastChild()->detail, "Blue = 4");
  EXPECT_EQ(colour->LastChild()->Parent(), colour);
  const TExplorerItem* point = TASTExplorer::FindChild(&explorer.Root(), "Structures")->FirstChild();
  ASSERT_EQ(point->ChildCount(), 1);
  EXPECT_EQ(point->FirstChild()->image, cv::kImageVariable);
  EXPECT_EQ(point->FirstChild()->detail.rfind(" As ", 0), 0u);
  const TExplorerItem* variables = TASTExplorer::FindChild(&explorer.Root(), "Variables");
  ASSERT_EQ(variables->ChildCount(), 2);
  const std::string bufferDetail = variables->FirstChild()->detail;
  EXPECT_EQ(bufferDetail.substr(bufferDetail.size() - 5), " (16)") << bufferDetail;
  EXPECT_EQ(variables->LastChild()->image, cv::kImageVariableAt);
  // A private enumeration inside an import is not entered.
  explorer.BeginModule(Sym("lib", {cv::kind::kModule}), "/nowhere/lib.bas", 1, 1);
  EXPECT_FALSE(explorer.AddEnumeration(Sym("Secret", {cv::kind::kEnumeration}), 2, 1));
  explorer.EndModule();
}

TEST_F(Explorer, StatesSurviveARebuildAndACopyTakesTheTreeOver) {
  explorer.SetState("10(Constants)", 1);
  explorer.SetState("11(Enumerations)", 200);
  explorer.Begin(Sym("Main", {cv::kind::kProgram}));
  EXPECT_EQ(explorer.GetState("10(constants)"), 1);
  EXPECT_EQ(explorer.GetState("11(Enumerations)"), 200 & 127);
  EXPECT_EQ(explorer.GetState("12(Structures)"), -1);
  explorer.SetState("10(Constants)", 0);
  EXPECT_EQ(explorer.GetState("10(Constants)"), 0);

  explorer.hostText = "main.bas";
  explorer.hostNumber = 7;
  explorer.AddConstant(Constant("Mask", cv::basetype::kOrdinal, 15), 1, 1);
  TASTExplorer copy;
  copy.Begin(Sym("Other", {cv::kind::kProgram}));
  copy.CopyFrom(&explorer);
  copy.CopyFrom(nullptr);  // nothing to take over: left alone
  EXPECT_EQ(copy.hostText, "main.bas");
  EXPECT_EQ(copy.hostNumber, 7);
  const TExplorerItem* constants = TASTExplorer::FindChild(&copy.Root(), "Constants");
  ASSERT_NE(constants, nullptr);
  ASSERT_EQ(constants->ChildCount(), 1);
  EXPECT_EQ(constants->FirstChild()->detail, " = 15");
  EXPECT_NE(constants, TASTExplorer::FindChild(&explorer.Root(), "Constants"));
  EXPECT_EQ(copy.Root().ChildCount(), 8);
}

TEST_F(Explorer, TheRootKindTravelsWithACopyAndAWalkWithoutRootForgetsIt) {
  // The IDE decides "module, cannot be programmed" from the copy it keeps per file.
  explorer.Begin(Sym("Lib", {cv::kind::kModule}));
  TASTExplorer copy;
  copy.CopyFrom(&explorer);
  EXPECT_TRUE(copy.RootIsModule());
  EXPECT_FALSE(copy.RootIsProgram());
  explorer.Begin(nullptr);
  EXPECT_FALSE(explorer.RootIsModule());
  EXPECT_FALSE(explorer.RootIsProgram());
  copy.CopyFrom(&explorer);
  EXPECT_FALSE(copy.RootIsModule()) << "an empty model is no module";
  explorer.Begin(Sym("Main", {cv::kind::kProgram}));
  copy.CopyFrom(&explorer);
  EXPECT_FALSE(copy.RootIsModule());
  EXPECT_TRUE(copy.RootIsProgram());
}

TEST(ExplorerParameters, HeadingsAreReadBackWithKeywordCase) {
  struct Case {
    std::vector<std::string> lines;
    int line, column;
    const char* text;
  };
  const std::vector<Case> cases = {
      // "Word" is no keyword here, so it keeps the letter case it was written in.
      {{"Sub Show(ByVal value As byte,  count As boolean, n As word)"},
       1,
       1,
       "(ByVal value As Byte, count As Boolean, n As word)"},
      {{"  Public Sub Show(x As byte)"}, 1, 10, "(x As Byte)"},
      {{"Sub Go()"}, 1, 1, "()"},
      {{"Sub Go"}, 1, 1, "()"},                                                           // no list at all
      {{"Sub Put(a As byte, _", "   b As boolean)"}, 1, 1, "(a As Byte, b As Boolean)"},  // continued
      {{"Function F(t() As byte) As word"}, 1, 1, "(t() As Byte)"},  // nested parentheses
      {{"Sub Open(a As byte,"}, 1, 1, "()"},                         // the file ends first
      {{"x"}, 5, 1, "()"},                                           // the line is not there
  };
  for (const Case& c : cases)
    EXPECT_EQ(TASTExplorer::ReadParameters(c.lines, c.line, c.column), c.text) << c.lines.front();
  // At most ten lines are read: the text gathered so far is shown.
  std::vector<std::string> tall = {"Sub Long(a As byte, _"};
  for (int i = 0; i < 12; ++i) tall.push_back("b" + std::string(1, static_cast<char>('a' + i)) + ", _");
  tall.push_back(")");
  const std::string longText = TASTExplorer::ReadParameters(tall, 1, 1);
  EXPECT_EQ(longText.rfind("(a As Byte, ba, bb", 0), 0u) << longText;
  EXPECT_EQ(longText.find("bj"), std::string::npos) << longText;
}

// The parameter text of a procedure comes from the preprocessor's cached lines of the file its
// module was read from; a file that was not read gives "()".
TEST(ExplorerParameters, ProcedureHeadingsComeFromThePreprocessorsCache) {
  cvtest::KitFolder kit;
  kit.use();
  cv::TASTError diagnostics;
  cv::TPreError pre(&diagnostics);
  cv::TProject project;
  cv::TPreControl control(project, pre);
  cv::TPreMacro macros;
  cv::TPreMacroCircular circular;
  cv::TPreprocessor prep(control, pre, cv::CompilerFind(), cv::Library(), macros, circular);
  prep.SetDevice("18F25K22");
  kit.write("Includes/18F25K22.BAS", "' device module\r\n#variable _maxram = 1536\r\n");
  const std::string main = kit.write("proj/main.bas",
                                     "Device = 18F25K22\r\n"
                                     "Sub Show(ByVal value As byte, _\r\n"
                                     "         count As boolean)\r\n"
                                     "End Sub\r\n");
  prep.Preprocess(kit.path(), main, true);
  ASSERT_NE(prep.GetFileLines(main), nullptr);

  cv::TASTModule module(nullptr, {1, 1}, main, "main");
  cv::TASTNode heading(&module);
  heading.position = {2, 1};
  TSym show("Show");
  show.kinds = cv::TKindSet{cv::kind::kSub};
  show.declaringNode = &heading;
  cv::TASTModule elsewhere(nullptr, {1, 1}, kit.file("proj/unread.bas"), "unread");
  cv::TASTNode lost(&elsewhere);
  lost.position = {2, 1};
  TSym missing("Missing");
  missing.kinds = cv::TKindSet{cv::kind::kSub};
  missing.declaringNode = &lost;

  TASTExplorer explorer;
  EXPECT_EQ(explorer.ParameterText(&show), "");  // no preprocessor yet
  explorer.preprocessor = &prep;
  EXPECT_EQ(explorer.ParameterText(&show), "(ByVal value As Byte, count As Boolean)");
  EXPECT_EQ(explorer.ParameterText(&missing), "()");
  EXPECT_EQ(explorer.ParameterText(&show), "(ByVal value As Byte, count As Boolean)");  // cache refilled
  TSym bare("Bare");
  EXPECT_EQ(explorer.ParameterText(&bare), "");  // no declaration node

  explorer.Begin(&show);
  explorer.AddSub(&show, cv::kScopePrivate, "", 2, 1);
  const TExplorerItem* subs = TASTExplorer::FindChild(&explorer.Root(), "Subs and Functions");
  ASSERT_EQ(subs->ChildCount(), 1);
  EXPECT_EQ(subs->FirstChild()->detail, " (ByVal value As Byte, count As Boolean)");
}

}  // namespace
