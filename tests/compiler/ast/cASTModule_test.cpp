// Modules, the program and module links: filing by role, lookups with the import visibility
// filter, links that forward, the implicit main call, the call-order rearrangement, the listing
// heading, the locators, and the program frame the program writes into the code list.
#include "compiler/ast/cASTModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/AstTestKit.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/codegen/CodegenTestKit.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTModuleCode.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "support/KitFolder.h"

namespace {

using cv::TKindSet;
using cv::TPosition;
using Lines = std::vector<std::string>;

class Modules : public ::testing::Test {
 protected:
  asttest::DiagnosticsGuard guard;
  cv::TAST tree;
  cv::TASTProgram* program = nullptr;

  void SetUp() override {
    tree.Clear();
    auto unit = std::make_unique<cv::TASTProgram>(&tree, TPosition{1, 1}, "/p/main.bas", "main_program");
    program = unit.get();
    tree.AddModuleFile("/p/main.bas", program);
    tree.AddToScope(std::move(unit));
  }

  cv::TASTModule* Module(cv::TASTModule* importer, const std::string& name) {
    auto module = std::make_unique<cv::TASTModule>(importer, TPosition{1, 1}, "/p/" + name + ".bas", name);
    cv::TASTModule* raw = module.get();
    tree.AddModuleFile(raw->SourcePath(), raw);
    importer->Add(std::move(module));
    return raw;
  }
  cv::TASTDecConst* Const(cv::TASTModule* module, const std::string& name, uint8_t visibility) {
    auto node = std::make_unique<cv::TASTDecConst>(module, TPosition{2, 1}, visibility, name);
    cv::TASTDecConst* raw = node.get();
    module->Add(std::move(node));
    return raw;
  }
  template <class T>
  T* Proc(cv::TASTModule* module, const std::string& name) {
    auto node =
        std::make_unique<T>(TKindSet{cv::kind::kDefined}, TPosition{3, 5}, cv::kScopePrivate, name, module);
    T* raw = node.get();
    module->Add(std::move(node));
    return raw;
  }
};

TEST_F(Modules, TheModuleAndProgramSymbols) {
  EXPECT_EQ(program->ModuleName(), "Main");
  ASSERT_NE(program->symbol, nullptr);
  EXPECT_EQ(program->symbol->kinds, (TKindSet{cv::kind::kProgram}));
  EXPECT_EQ(program->symbol->scope, cv::kScopePublic);
  cv::TASTModule* util = Module(program, "Util");
  EXPECT_EQ(util->symbol->kinds, (TKindSet{cv::kind::kModule}));
  EXPECT_EQ(util->ModuleFileIndex(), 1);
  util->SetDeviceModule(true);
  EXPECT_TRUE(util->IsDeviceModule());
  EXPECT_TRUE(util->symbol->Holds(cv::kind::kModule));
  util->SetDeviceModule(false);
  EXPECT_FALSE(util->IsDeviceModule());
}

TEST_F(Modules, NodesAreFiledByTheirRole) {
  cv::TASTModule* util = Module(program, "Util");
  cv::TASTDecConst* constant = Const(program, "K", cv::kScopePrivate);
  auto block = std::make_unique<cv::TASTDecVarBlock>(program);
  cv::TASTDecVarBlock* rawBlock = block.get();
  EXPECT_EQ(program->Add(std::move(block)), rawBlock);
  int freed = 0;
  EXPECT_EQ(program->Add(std::make_unique<asttest::TCountedNode>(program, &freed)), nullptr);
  EXPECT_EQ(freed, 1);  // a node of no known role is freed, not leaked
  EXPECT_EQ(program->Imports().First(), util);
  EXPECT_EQ(program->Declarations().First(), constant);
  EXPECT_EQ(program->Variables().VarBlocks().First(), rawBlock);
  EXPECT_TRUE(program->MainBlock().Statements().IsEmpty());
}

TEST_F(Modules, ImportsAreSearchedWithTheVisibilityFilter) {
  cv::TASTModule* util = Module(program, "Util");
  cv::TASTDecConst* hidden = Const(util, "Hidden", cv::kScopePrivate);
  cv::TASTDecConst* shown = Const(util, "Shown", cv::kScopePublic);
  EXPECT_EQ(program->FindSymbol("Hidden"), nullptr);
  EXPECT_EQ(program->FindSymbolUnfiltered("Hidden"), hidden->symbol);
  EXPECT_EQ(program->FindSymbol("shown"), shown->symbol);
  // A module does not climb to the root: a built-in type is not found through it.
  EXPECT_NE(tree.FindScopeSymbol("byte"), nullptr);
  EXPECT_EQ(program->FindSymbol("byte"), nullptr);

  // A second module that imports Util again through a link sees the same names.
  cv::TASTModule* other = Module(program, "Other");
  auto link = std::make_unique<cv::TASTModuleLink>(util, util->SourcePath());
  cv::TASTModuleLink* rawLink = link.get();
  EXPECT_EQ(other->Add(std::move(link)), rawLink);
  EXPECT_EQ(rawLink->Parent(), util->Parent());
  EXPECT_EQ(rawLink->symbol, util->symbol);
  EXPECT_EQ(rawLink->ModuleName(), "Util");
  EXPECT_EQ(other->FindSymbol("Shown"), shown->symbol);
  EXPECT_EQ(other->FindSymbol("Hidden"), nullptr);
  EXPECT_EQ(other->FindSymbolUnfiltered("Hidden"), hidden->symbol);
  // The link lists nothing of its own: the module is listed through its first import only.
  Lines exports;
  rawLink->ListExports(exports);
  EXPECT_TRUE(exports.empty());
}

TEST_F(Modules, OnlyAParameterlessSubMainIsTheImplicitMain) {
  auto* main = Proc<cv::TASTDecSub>(program, "main");
  program->Resolve();
  EXPECT_TRUE(main->ImplicitMain());

  cv::TASTModule* util = Module(program, "Util");
  auto* function = Proc<cv::TASTDecFunc>(util, "main");
  util->AddMainCall();
  EXPECT_FALSE(function->ImplicitMain());

  cv::TASTModule* lib = Module(program, "Lib");
  auto* withParameter = Proc<cv::TASTDecSub>(lib, "main");
  auto group = std::make_unique<cv::TASTDecFormalBlock>(withParameter);
  group->AddFormal("x", {3, 10}, false);
  withParameter->AddMember(std::move(group));
  lib->AddMainCall();
  EXPECT_FALSE(withParameter->ImplicitMain());
}

TEST_F(Modules, TheCallGraphPutsTheCalledProceduresLastInReverseOrderOfTheirLastCall) {
  auto* a = Proc<cv::TASTDecSub>(program, "A");
  auto* b = Proc<cv::TASTDecSub>(program, "B");
  auto* c = Proc<cv::TASTDecSub>(program, "C");
  auto* d = Proc<cv::TASTDecSub>(program, "D");
  program->AddToCallList(b);
  program->AddToCallList(c);
  program->AddToCallList(b);
  cgtest::Toolsuite suite{0, 0};
  cv::TASTCode code;
  program->BuildCallGraph(code);
  std::vector<cv::TASTNode*> order;
  for (cv::TASTLink* item = program->Declarations().First(); item != nullptr; item = item->Next())
    order.push_back(item);
  EXPECT_EQ(order, (std::vector<cv::TASTNode*>{a, d, b, c}));
  EXPECT_TRUE(program->CallList().empty());
}

TEST_F(Modules, TheListingNamesTheUnitAfterASeparator) {
  Module(program, "Util");
  Lines lines;
  program->Dump(lines);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "// -----------------------------------------------------");
  EXPECT_EQ(lines[1], "// MODULE         : Util");
  EXPECT_EQ(lines[2], "// -----------------------------------------------------");
  EXPECT_EQ(lines[3], "// PROGRAM        : Main");
}

TEST_F(Modules, LocatorsFindTheProcedureAndModuleAroundANode) {
  cv::TASTModule* util = Module(program, "Util");
  auto* sub = Proc<cv::TASTDecSub>(util, "Work");
  auto inner = std::make_unique<cv::TASTDecConst>(sub, TPosition{4, 1}, cv::kScopePrivate, "k");
  cv::TASTDecConst* k = inner.get();
  sub->AddMember(std::move(inner));
  EXPECT_EQ(cv::EnclosingProc(k), sub);
  EXPECT_EQ(cv::EnclosingProc(util), nullptr);
  EXPECT_EQ(cv::NodeModule(k), util);
  EXPECT_EQ(cv::SymModule(k->symbol), util);
  EXPECT_EQ(cv::SymModuleFileName(k->symbol), "/p/Util.bas");
  EXPECT_EQ(cv::SymFileIndex(k->symbol), 1);
  EXPECT_EQ(cv::SymFileIndex(nullptr), -1);
  EXPECT_EQ(cv::SymModuleFileName(nullptr), "");
}

// ---- the program frame ---------------------------------------------------------------------

class ProgramFrame : public Modules {
 protected:
  cgtest::SettingsGuard settings;
  cvtest::KitFolder kit;
  cv::TDodevurer* row = nullptr;

  void SetUp() override {
    Modules::SetUp();
    kit.program("bin/tsFrameTest");
    kit.use();
    row = cv::RegisterDodevurer(0, "Frame Test", cv::dkNative, "tsFrameTest");
    cv::ClearRuntimeRoutineFlags();
    cv::PreControl().Reset();
  }
  void TearDown() override {
    cv::ClearRuntimeRoutineFlags();
    cv::PreControl().Reset();
    cv::Options().endProgram = true;
  }
  void Select(uint8_t kind, uint8_t core, uint8_t fp = 0) {
    row->kind = static_cast<cv::TDodevurerKind>(kind);
    row->core = core;
    row->FP = fp;
    ASSERT_TRUE(cv::SelectDodevurer("Frame Test"));
  }
  // The code list as lines: texts as they are, labels as "label NAME", other statements by opcode.
  static Lines Lines_(const cv::TASTCode& code) {
    Lines out;
    for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) {
      if (s->opcode == 0) {
        if (auto* text = dynamic_cast<const cv::TASTPlaceLabelComment*>(s->firstPlace)) {
          out.push_back(text->Name);
          continue;
        }
        if (auto* label = dynamic_cast<const cv::TASTPlaceLabel*>(s->firstPlace)) {
          out.push_back("label " + label->Name);
          continue;
        }
      }
      out.push_back("op" + std::to_string(s->opcode));
    }
    return out;
  }
};

TEST_F(ProgramFrame, NativeProgramCopiesItsLibraryIncludesAndJumpsToMain) {
  Select(0, 0);
  // Found without regard to letter case; the other include files do not exist and are skipped.
  kit.write("bin/dodevurer/Corvane/MACROS.INC", "; macros\r\nMACRO_LINE\r\n");
  cv::TASTCode code;
  program->Generate(code);
  EXPECT_EQ(Lines_(code), (Lines{"op40", "   #remap.define bitmask_used", "   #remap.define codestr_used",
                                 "; macros", "MACRO_LINE", "", "", "label MAIN"}));
}

TEST_F(ProgramFrame, RoutineFlagsGiveTheDefineBlockAndTheMathIncludes) {
  Select(0, 0, 1);
  kit.write("bin/dodevurer/Corvane/Math/math.inc", "MATH\r\n");
  kit.write("bin/dodevurer/Corvane/Math/fp_microchip.inc", "FP\r\n");
  kit.write("bin/dodevurer/Corvane/Math/ui_lib.inc", "UI\r\n");
  kit.write("bin/dodevurer/Corvane/Math/si_lib.inc", "SI\r\n");
  cv::SetRuntimeRoutineFlag(cv::TRuntimeRoutine::uidiv);
  cv::SetRuntimeRoutineFlag(cv::TRuntimeRoutine::fpadd);
  cv::TASTCode code;
  program->Generate(code);
  EXPECT_EQ(Lines_(code), (Lines{"op40", "   asm", "   #define __fpadd_used", "   #define __uidiv_used",
                                 "   endasm", "   #remap.define bitmask_used",
                                 "   #remap.define codestr_used", "MATH", "FP", "UI", "", "", "label MAIN"}));
}

// The C file takes the routine defines as preprocessor lines of its own, ahead of the library's
// include lines that test them: no assembler block around them, which would be no C.
TEST_F(ProgramFrame, GccRoutineFlagsAreDefineLinesBeforeTheLibrary) {
  Select(6, 2);
  kit.write("bin/dodevurer/Microchip32/macros.h", "");
  cv::SetRuntimeRoutineFlag(cv::TRuntimeRoutine::uicomp32);
  cv::SetRuntimeRoutineFlag(cv::TRuntimeRoutine::sidiv);
  cv::TASTCode code;
  program->Generate(code);
  const Lines lines = Lines_(code);
  ASSERT_GE(lines.size(), 3u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "   #define __uicomp32_used") << "the unsigned group before the signed one";
  EXPECT_EQ(lines[1], "   #define __sidiv_used");
  EXPECT_EQ(lines[2].rfind("#include \"", 0), 0u) << lines[2];
  for (const std::string& line : lines) {
    EXPECT_NE(line, "   asm");
    EXPECT_NE(line, "   endasm");
  }
}

TEST_F(ProgramFrame, GccProgramIncludesHeadersAndCFilesOnTheSixteenBitCore) {
  Select(6, 1);
  kit.write("bin/dodevurer/Microchip16/macros.h", "");
  cv::PreControl().AddCInclude(" stdio.h ");
  cv::PreControl().AddCInclude("<math.h>");
  cv::TASTCode code;
  program->Generate(code);
  const Lines lines = Lines_(code);
  const std::string header = "#include \"" + cv::DodevurerFolder() + "/Microchip16/macros.h\"";
  EXPECT_EQ(lines, (Lines{header, " ", "// external files...", "#include \"stdio.h\"", "#include <math.h>",
                          " ", "", "   asm(\".section .text,code\");", "   asm(\".align 2\");",
                          "   asm(\".global\t_progstart\");", "   asm(\"_progstart:\");", "", "label main"}))
      << ::testing::PrintToString(lines);
}

// The 32-bit GCC start-up: clock, peripheral-bus divider, and the multi-vectored interrupt mode
// only when a handler level exists.
TEST_F(ProgramFrame, ThirtyTwoBitStartUpSwitchesInterruptsOnOnlyWithHandlers) {
  Select(6, 2);
  const long double clock = cv::Project().Clock();
  cv::Project().SetClock(40);
  cv::Options().pbDivider = 2;
  auto startUp = [this] {
    cv::TASTCode code;
    program->GenerateMainBlock(code);
    Lines lines;
    for (const std::string& line : Lines_(code))
      if (line.rfind("   SYSTEM", 0) == 0 || line.rfind("   mOSC", 0) == 0 || line.rfind("   INT", 0) == 0)
        lines.push_back(line);
    return lines;
  };
  EXPECT_EQ(startUp(), (Lines{"   SYSTEMConfigPerformance(40000000L);", "   mOSCSetPBDIV(OSC_PB_DIV_2);"}));
  cv::TSym handler("Isr");
  cv::ASTISR().Reset();
  ASSERT_NE(cv::ASTISR().AddLevel(1, &handler, nullptr, 1), nullptr);
  EXPECT_EQ(startUp(), (Lines{"   SYSTEMConfigPerformance(40000000L);", "   mOSCSetPBDIV(OSC_PB_DIV_2);",
                              "   INTEnableSystemMultiVectoredInt();"}));
  cv::ASTISR().Reset();
  cv::Options().pbDivider = 1;
  cv::Project().SetClock(clock);
}

TEST_F(ProgramFrame, TheMainBlockEndsACompleteProgram) {
  Select(0, 0);
  program->SetComplete(true);
  cv::TASTCode code;
  program->GenerateMainBlock(code);
  Lines lines = Lines_(code);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 2], "label MAIN_TERMINATE");
  EXPECT_EQ(lines.back(), "op41");

  cv::Options().endProgram = false;
  cv::TASTCode withoutEnd;
  program->GenerateMainBlock(withoutEnd);
  EXPECT_EQ(Lines_(withoutEnd).back(), "label MAIN_TERMINATE");

  Select(6, 1);
  cv::TASTCode gcc;
  program->GenerateMainBlock(gcc);
  lines = Lines_(gcc);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "   while (1) {};");
  EXPECT_EQ(lines.back(), "op36");

  // A program that was not read to its end gets no end.
  program->SetComplete(false);
  cv::TASTCode incomplete;
  program->GenerateMainBlock(incomplete);
  for (const std::string& line : Lines_(incomplete)) EXPECT_NE(line, "label MAIN_TERMINATE");
}

}  // namespace
