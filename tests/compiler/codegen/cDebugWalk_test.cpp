// The debug walk's side of the builder over trees made by hand: which symbol gives which record,
// the address rule with the area bases, scopes, and whole ".idf" files of a PIC18 program whose
// listing and HEX image gpasm made from hand-written assembly with marker lines (golden text,
// then the COFF file of it read by gpvo).
#include "compiler/codegen/cDebug.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cCOFFFile.h"
#include "compiler/sequence/cCompiler.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "tests/support/TestPaths.h"

namespace {

using cv::TSym;
using Lines = std::vector<std::string>;

// A program node whose debug walk is a script: it stands for the tree's module and procedure
// nodes, which reach the builder through its walk interface (AddModule and the rest), in the
// order the tree's walk does.
class TScriptedProgram : public cv::TASTNode, public cv::IASTModuleScope {
 public:
  TScriptedProgram(cv::TASTNode* parent, std::function<void(cv::TDebugInfo&)> walk)
      : TASTNode(parent), walk_(std::move(walk)) {}
  const std::string& ModuleName() const override { return name_; }
  const std::string& SourcePath() const override { return name_; }
  void SetModuleFileIndex(int32_t) override {}
  cv::TASTNode* Add(std::unique_ptr<cv::TASTNode>) override { return nullptr; }
  bool FindPrototype(cv::TASTNode*&) override { return false; }
  void SetMainUnit(bool) override {}
  void AddDebugInfo(cv::TDebugInfo& debug) override { walk_(debug); }

 private:
  std::function<void(cv::TDebugInfo&)> walk_;
  std::string name_ = "Main";
};

std::unique_ptr<TSym> Sym(const char* name, std::initializer_list<int> kinds) {
  auto s = std::make_unique<TSym>(name);
  s->kinds = cv::TKindSet(kinds);
  return s;
}

std::unique_ptr<TSym> Var(const char* name, uint8_t storageClass, int32_t address, int32_t bits,
                          bool isSigned = false) {
  auto s = Sym(name, {cv::kind::kVariable});
  s->storageClass = storageClass;
  s->address = address;
  s->elementSize = bits;
  s->baseType = cv::basetype::kOrdinal;
  s->isSigned = isSigned;
  s->useCount = 1;
  return s;
}

class DebugWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    cv::InitialiseCompilerServices();
    cv::ConstPlace().Reset();
    debug.Clear();
    debug.core = 0;
    debug.dodevurerKind = cv::dkNative;
    debug.dodevurerName = "corvane native";
    debug.ramStart = 0x60;
    debug.accessFrameBase = 0;
    debug.frameBase = 4;
    debug.workingBase = 12;
    debug.moduleBase = 20;
  }
  void TearDown() override { cv::ConstPlace().Reset(); }
  Lines Records() {
    Lines lines;
    for (const cv::TIdfModule& m : debug.modules)
      for (const cv::TIdfRecord& r : m.records) cv::IdfRecordLines(r, debug.constAddresses, lines);
    return lines;
  }
  cv::TDebug debug;
  cvtest::ScratchDir dir;
};

TEST_F(DebugWalk, NothingIsAddedWithoutAModuleOrASymbol) {
  auto v = Var("V", cv::storage::kModule, 0, 8);
  debug.AddSymbol(v.get());
  debug.BeginScope(v.get());
  debug.EndScope();
  debug.AddModule(nullptr, "/x.bas");
  EXPECT_TRUE(debug.modules.empty());
  EXPECT_EQ(v->finalAddress, std::nullopt);  // no address rule either
  auto m = Sym("M", {cv::kind::kModule});
  debug.AddModule(m.get(), "/m.bas");
  debug.AddSymbol(nullptr);
  debug.BeginScope(nullptr);
  debug.EndScope();  // nothing open: nothing happens
  ASSERT_EQ(debug.modules.size(), 1u);
  EXPECT_TRUE(debug.modules[0].records.empty());
  EXPECT_EQ(debug.modules[0].path, "/m.bas");
}

TEST_F(DebugWalk, ImportsComeOnceAndInWalkOrder) {
  auto device = Sym("P18F25K22", {cv::kind::kDeviceModule});
  device->moduleIndex = 1;
  auto lcd = Sym("LCD", {cv::kind::kModule});
  lcd->moduleIndex = 2;
  auto main = Sym("", {cv::kind::kProgram});
  main->moduleIndex = 0;
  debug.AddModule(main.get(), "/p.bas");
  // The module's table may hold a reference standing for the imported module.
  const std::unique_ptr<TSym> lcdLink = TSym::CreateReference(*lcd);
  for (TSym* s : {device.get(), lcdLink.get(), device.get(), lcd.get()}) debug.AddSymbol(s);
  EXPECT_EQ(Records(), (Lines{"   .import 001 P18F25K22", "   .import 002 LCD"}));
}

TEST_F(DebugWalk, UsedConstantsWithATableLabelOnly) {
  auto main = Sym("", {cv::kind::kProgram});
  debug.AddModule(main.get(), "/p.bas");
  auto unused = Sym("UNUSED", {cv::kind::kConstant});
  unused->dataLabel = "_DB_X";
  auto unplaced = Sym("UNPLACED", {cv::kind::kConstant});
  unplaced->valueText = "never pooled";
  unplaced->useCount = 1;
  auto greeting = Sym("GREETING", {cv::kind::kConstant});
  greeting->valueText = "Hello";
  greeting->useCount = 1;
  greeting->baseType = cv::basetype::kChar;
  greeting->elementSize = 8;
  greeting->length = 5;
  greeting->scope = cv::kScopePublic;
  const std::string label = cv::ConstPlace().StringConstLabel("Hello");
  auto table = Sym("TABLE", {cv::kind::kConstant, cv::kind::kProgramMemory});
  table->dataLabel = "_DB_TABLE";
  table->useCount = 1;
  table->elementSize = 16;
  table->elementCount = 4;
  table->bitOffset = 24;  // three bytes into its table
  for (TSym* s : {unused.get(), unplaced.get(), greeting.get(), table.get()}) debug.AddSymbol(s);
  EXPECT_EQ(greeting->dataLabel, label);  // taken from the string pool
  debug.constAddresses = {{label, 0x120}, {"_DB_TABLE", 0x200}};
  EXPECT_EQ(Records(), (Lines{"   .con PUB $0000120 0005 0000 U08    GREETING",
                              "   .con PRI $0000203 0004 0000 U16    TABLE"}));
}

TEST_F(DebugWalk, AddressRuleAddsTheAreaBaseOnce) {
  debug.dodevurerKind = cv::dkGCC;  // the C back end's 20 reserved bytes
  debug.ramStart = 96;
  debug.moduleBase = 40;
  auto main = Sym("", {cv::kind::kProgram});
  debug.AddModule(main.get(), "/p.bas");
  auto counter = Var("COUNTER", cv::storage::kModule, 10, 8);
  auto flags = Var("FLAGS", cv::storage::kModule, 0x100, 1);
  flags->bitOffset = 11;
  auto over = Var("OVER", cv::storage::kModule, 0, 8);
  over->registerLink = counter.get();
  auto port = Var("PORTB", cv::storage::kModule, 0xF81, 8);
  port->registerPlaced = 1;
  auto declared = Var("AT40", cv::storage::kModule, 0x40, 8);
  declared->absolute = 1;
  declared->absoluteDebugAddress = 1;
  auto placed = Var("PLACED", cv::storage::kModule, 3, 8);
  placed->finalAddress = 7;  // RAM placement made it final already
  auto unused = Var("UNUSED", cv::storage::kModule, 3, 8);
  unused->useCount = 0;
  // The variable over another one comes first: it still shows the other's final address.
  for (TSym* s :
       {over.get(), counter.get(), flags.get(), port.get(), declared.get(), placed.get(), unused.get()})
    debug.AddSymbol(s);
  EXPECT_EQ(counter->finalAddress, 50);
  EXPECT_EQ(counter->address, 10);
  EXPECT_EQ(unused->finalAddress, std::nullopt);
  EXPECT_EQ(placed->finalAddress, 7);
  const Lines once = Records();
  EXPECT_EQ(once, (Lines{
                      "   .var PRI $00A6 00 0000 0000 U08    OVER",     // 96 + 20 + 40 + 10
                      "   .var PRI $00A6 00 0000 0000 U08    COUNTER",  // 166
                      "   .var PRI $019D 03 0000 0000 U01    FLAGS",    // 116 + 256 + 40 + 1, bit 3
                      "   .var PRI $0F81 00 0000 0000 U08    PORTB",    // fixed address as it stands
                      "   .var PRI $0040 00 0000 0000 U08    AT40",     // declared: no RAM base
                      "   .var PRI $007B 00 0000 0000 U08    PLACED",   // no second area base
                  }));
  // A second walk over the same symbols keeps the addresses.
  debug.modules.clear();
  debug.AddModule(main.get(), "/p.bas");
  for (TSym* s :
       {over.get(), counter.get(), flags.get(), port.get(), declared.get(), placed.get(), unused.get()})
    debug.AddSymbol(s);
  EXPECT_EQ(Records(), once);
}

TEST_F(DebugWalk, AreaBasesByStorageClassAndInterruptContext) {
  auto main = Sym("", {cv::kind::kProgram});
  debug.AddModule(main.get(), "/p.bas");
  struct {
    uint8_t storageClass;
    bool interrupt;
    int32_t base;
  } cases[] = {{cv::storage::kModule, false, 20}, {3, false, 12},
               {cv::storage::kLocal, false, 4},   {cv::storage::kParameter, false, 4},
               {cv::storage::kLocal, true, 0},    {cv::storage::kModule, true, 20}};
  std::vector<std::unique_ptr<TSym>> keep;
  for (const auto& c : cases) {
    keep.push_back(Var("V", c.storageClass, 1, 8));
    debug.interruptContext = c.interrupt;
    debug.AddSymbol(keep.back().get());
    EXPECT_EQ(keep.back()->finalAddress, 1 + c.base) << int(c.storageClass) << " " << c.interrupt;
    EXPECT_EQ(keep.back()->address, 1);
  }
}

TEST_F(DebugWalk, ProceduresAndStructuresOpenScopesAtModuleLevel) {
  debug.procRanges["2"] = cv::TProcItem{2, 0x42, 0x4A, 7, 9};
  auto main = Sym("Utils", {cv::kind::kModule});
  main->moduleIndex = 2;
  debug.AddModule(main.get(), "/u.bas");
  auto twice = Sym("TWICE", {cv::kind::kFunction});
  twice->procedureId = 2;
  twice->scope = cv::kScopePublic;
  twice->baseType = cv::basetype::kOrdinal;
  twice->elementSize = 16;
  twice->isSigned = 1;
  twice->address = 5;
  twice->frameBase = 8 * 4;
  twice->parameterArea = 8;
  twice->temporariesArea = 16;  // in the frame, after the result
  auto a = Var("A", cv::storage::kParameter, 0, 8);
  a->passingMode = cv::kByValue;
  auto s = Var("S", cv::storage::kParameter, 1, 8);
  s->passingMode = cv::kByRef;
  s->baseType = cv::basetype::kChar;
  s->length = 12;
  auto point = Sym("TPOINT", {cv::kind::kType});
  point->debugTypeNumber = 3;
  point->baseType = cv::basetype::kStructure;
  point->elementSize = 24;
  auto y = Sym("Y", {cv::kind::kVariable});
  y->blockMember = 1;
  y->bitOffset = 8;
  y->elementSize = 16;
  y->isSigned = 1;
  auto x = Sym("X", {cv::kind::kVariable});
  x->blockMember = 1;
  x->elementSize = 8;
  auto inner = Sym("INNER", {cv::kind::kVariable});
  inner->blockMember = 1;
  inner->bitOffset = 24;
  inner->baseType = cv::basetype::kStructure;
  inner->elementType = point.get();
  auto isr = Sym("TICK", {cv::kind::kInterrupt});
  isr->procedureId = 9;  // no range in the listing
  isr->frameBase = 8 * 2;
  isr->localsArea = 8;
  isr->temporariesArea = 24;
  auto q = Var("Q", cv::storage::kLocal, 2, 8);  // the handler's local, in the access-frame class
  auto broken = Var("BROKEN", cv::storage::kModule, 0, 8);
  broken->baseType = cv::basetype::kStructure;  // no type symbol

  debug.BeginScope(twice.get());
  debug.AddSymbol(a.get());
  debug.BeginScope(point.get());  // opened beside the procedure, not inside it
  debug.AddSymbol(y.get());
  debug.AddSymbol(x.get());
  debug.AddSymbol(inner.get());
  debug.EndScope();
  debug.AddSymbol(s.get());
  debug.EndScope();
  debug.accessFrameBase = 1;
  debug.BeginScope(isr.get());
  debug.AddSymbol(q.get());
  debug.EndScope();
  debug.EndScope();  // one too many: nothing happens
  debug.AddSymbol(broken.get());
  EXPECT_EQ(Records(), (Lines{
                           // frame at 0x60 + frame base 4 + 32 bits; 16-bit result, 8 bits of
                           // parameters and 16 of temporaries
                           "   .func PUB 00002 $00042 00010 $0068 0005 00007 00009 TWICE",
                           "   .var VAL $0064 00 0000 0000 U08    A",  // 0x60 + frame base 4 + 0
                           "   .var REF $0065 00 0012 0000 U08    S",
                           // the result in its frame: 0x60 + frame base 4 + its address 5
                           "   .ret PRI $0069 00 0000 0000 S16    TWICE",
                           "   .end",
                           "   .structure PRI 00003 0003 TPOINT",
                           "   .var 0000 0000 0000 U08    X",
                           "   .var 0008 0000 0000 S16    Y",
                           "   .var 0024 0000 0000 *00003 INNER",
                           "   .eos",
                           // a handler's frame and locals are in the access-frame class (base 1)
                           // whatever its ACCESS attribute
                           // one byte of locals and three of temporaries
                           "   .isr PRI 00009 $00000 00002 $0063 0004 00000 00000 TICK",
                           "   .var PRI $0063 00 0000 0000 U08    Q",
                           "   .end",
                           "   *** EXCEPTION ***",
                       }));
}

// ---- whole files from a gpasm listing ----

// Hand-written assembly as the native back end lays it out: marker labels in column 1 (file 0
// is the main program, file 2 the module Utils), a constant table, the end-of-program marker,
// a configuration word and EEPROM data.
const char* const kProgram =
    "\tlist p=18f25k22\n"
    "\tconfig FOSC = INTIO67\n"
    "\torg 0\n"
    "\tgoto start\n"
    "\torg 0x20\n"
    "start:\n"
    "?I000000_F000_000003_M000000 ; L#MK x = 1\n"
    "\tmovlw 1\n"
    "\tmovwf 0x70,0\n"
    "?I000001_F000_000004_M000000 ; L#MK Twice(x)\n"
    "\tcall twice\n"
    "\tbra $\n"
    "twice:\n"
    "?I000002_F002_000007_P000002 ; L#MK a = a + a\n"
    "\tmovf 0x68,w,0\n"
    "\taddwf 0x68,w,0\n"
    "?I000003_F002_000008_P000002 ; L#MK end function\n"
    "\treturn 0\n"
    "_DB_StrConst_00\n"
    "\tDB 0x48, 0x69, 0\n"
    "?I000004_END ; L#MK end of the program\n"
    "\tnop\n"
    "\torg 0xF00000\n"
    "\tdb 1, 2, 3\n"
    "\tend\n";

class DebugWalkProgram : public DebugWalk {
 protected:
  void SetUp() override {
    DebugWalk::SetUp();
    plat::ProcessOptions options;
    options.program = "gpasm";
    options.args = {"-p18f25k22", "-o", dir.file("prog.hex"), dir.write("prog.asm", kProgram)};
    options.workingFolder = dir.path();
    options.timeoutMs = 30000;
    const plat::ProcessResult run = plat::RunProcess(options);
    ASSERT_TRUE(run.Succeeded()) << run.Describe() << run.output;
    source = dir.write("prog.bas", "' the program\r\n");

    device = Sym("P18F25K22", {cv::kind::kDeviceModule});
    device->moduleIndex = 1;
    utils = Sym("Utils", {cv::kind::kModule});
    utils->moduleIndex = 2;
    program = Sym("", {cv::kind::kProgram});
    program->moduleIndex = 0;
    twice = Sym("Twice", {cv::kind::kFunction});
    twice->procedureId = 2;
    twice->scope = cv::kScopePublic;
    twice->baseType = cv::basetype::kOrdinal;
    twice->elementSize = 8;
    twice->frameBase = 0;
    twice->parameterArea = 8;
    twice->address = 1;  // its result slot, after the parameter
    a = Var("A", cv::storage::kParameter, 0, 8);
    a->passingMode = cv::kByValue;
    greeting = Sym("Greeting", {cv::kind::kConstant});
    greeting->valueText = "Hi";
    greeting->baseType = cv::basetype::kChar;
    greeting->elementSize = 8;
    greeting->length = 2;
    greeting->useCount = 1;
    cv::ConstPlace().StringConstLabel("Hi");
    x = Var("x", cv::storage::kModule, 0x3C, 8);  // 0x60 + 20 + 0x3C = 0xB0
    x->scope = cv::kScopePublic;
    flag = Var("Flag?1", cv::storage::kModule, 0x3D, 1);
    flag->bitOffset = 11;
  }

  // The tree's walk: every other module of the module-file list, then the program itself.
  std::function<void(cv::TDebugInfo&)> Walk() {
    return [this](cv::TDebugInfo& d) {
      d.AddModule(device.get(), "/kit/Includes/P18F25K22.bas");
      d.SetDeviceModule(device.get());
      d.AddModule(utils.get(), dir.file("my lib/utils.bas"));
      d.AddSymbol(d.DeviceModule());
      d.SetInInterruptContext(false);
      d.BeginScope(twice.get());
      d.AddSymbol(a.get());
      d.EndScope();
      d.AddModule(program.get(), source);
      d.AddSymbol(d.DeviceModule());
      d.AddSymbol(utils.get());
      d.AddSymbol(greeting.get());
      d.AddSymbol(x.get());
      d.AddSymbol(flag.get());
    };
  }

  // What the compile sequence's debug step hands the builder before Generate.
  void Prepare(cv::TAST& tree, bool system) {
    debug.Clear();
    debug.SetFileName(source);
    debug.systemModule = system;
    debug.deviceName = "18F25K22";
    debug.clockHz = 16000000;
    debug.programMemorySize = 0x8000;
    debug.ramSize = 0x600;
    debug.accessStart = 0x60;
    debug.accessSize = 0x60;
    debug.ramEnd = 0x21;
    tree.AddToScope(std::make_unique<TScriptedProgram>(&tree, Walk()));
  }

  std::string Masked(std::string text) const {
    for (size_t at; (at = text.find(dir.path())) != std::string::npos;)
      text.replace(at, dir.path().size(), "<dir>");
    return text;
  }

  std::string source;
  std::unique_ptr<TSym> device, utils, program, twice, a, greeting, x, flag;
};

TEST_F(DebugWalkProgram, GeneratedFileMatchesTheGoldenText) {
  for (bool system : {true, false}) {
    cv::TAST tree;
    Prepare(tree, system);
    debug.Generate(tree);
    const std::string written = Masked(dir.read("prog.idf"));
    const std::string name = system ? "debug_walk_system.idf" : "debug_walk.idf";
    std::string golden;
    ASSERT_TRUE(plat::ReadFileBytes(cvtest::SourceDir() + "/tests/golden/codegen/" + name, golden)) << name;
    EXPECT_EQ(written, golden) << name;
    EXPECT_TRUE(debug.modules.empty());  // Generate clears what it collected
  }
}

TEST_F(DebugWalkProgram, SecondBuildOfTheSameTreeGivesTheSameFile) {
  cv::TAST tree;
  Prepare(tree, false);
  debug.Generate(tree);
  const std::string first = dir.read("prog.idf");
  Prepare(tree, false);
  debug.Generate(tree);
  EXPECT_EQ(dir.read("prog.idf"), first);
}

TEST_F(DebugWalkProgram, MissingListingAndHexKeepHeaderFileListAndModules) {
  plat::DeleteFile(dir.file("prog.lst"));
  plat::DeleteFile(dir.file("prog.hex"));
  cv::TAST tree;
  Prepare(tree, false);
  debug.Generate(tree);
  const std::string text = Masked(dir.read("prog.idf"));
  EXPECT_EQ(text.find(".rom"), std::string::npos);
  EXPECT_EQ(text.find(".config"), std::string::npos);
  EXPECT_NE(text.find(".file\r\n   000 <dir>/prog.bas\r\n   001 /kit/Includes/P18F25K22.bas\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(".module 000 Main\r\n"), std::string::npos);
  // Without the listing the procedure has no range, and the constant no table address.
  EXPECT_NE(text.find("   .func PUB 00002 $00000 00002 $0064 0002 00000 00000 Twice\r\n"), std::string::npos)
      << text;
}

TEST_F(DebugWalkProgram, GpvoReadsTheCoffFileOfTheWalk) {
  if (!plat::FindProgram("gpvo")) GTEST_SKIP() << "gputils' gpvo is not installed";
  cv::TAST tree;
  Prepare(tree, false);
  debug.Generate(tree);
  cv::TCOFF& coff = cv::COFF();
  coff.Clear();
  coff.LoadFromIDF(dir.file("prog.idf"));
  coff.SaveToFile(dir.file("prog.cof"));
  coff.Clear();
  plat::ProcessOptions options;
  options.program = "gpvo";
  options.args = {"-s", "-t", dir.file("prog.cof")};
  options.timeoutMs = 20000;
  const plat::ProcessResult run = plat::RunProcess(options);
  ASSERT_TRUE(run.Succeeded()) << run.Describe();
  // The source lines of the listing's markers, at the addresses gpasm gave their words.
  const std::string idf = dir.read("prog.idf");
  int rows = 0;
  for (const std::string& line : plat::SplitLines(idf)) {
    const size_t bar = line.find("| ");
    if (bar == std::string::npos || bar + 2 >= line.size()) continue;
    const int number = std::stoi(line.substr(bar + 2, 5));
    const std::string address = plat::LowerAscii(cv::IdfHex(std::stoul(line.substr(4, 8), nullptr, 16), 1));
    const std::string path = line.find(" P") != std::string::npos ? "utils.bas" : "prog.bas";
    const std::string row =
        std::to_string(number) + std::string(9 - std::to_string(number).size(), ' ') + "0x" + address;
    EXPECT_NE(run.output.find(row), std::string::npos) << row << "\n" << run.output;
    ++rows;
  }
  EXPECT_GE(rows, 5);
  EXPECT_NE(run.output.find("Twice"), std::string::npos);
  EXPECT_NE(run.output.find("[Main] Flag (bit3)"), std::string::npos) << run.output;
}

}  // namespace
