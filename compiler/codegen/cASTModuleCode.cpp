// The code passes of modules and the program frame: what a module and the program write into
// the code list (module and procedure ids, module comments, the program's entry label, the
// run-time routine defines, the back end's library and math include files, the start-up lines,
// the pin-select lock and the end of the program). The tree's module nodes ask the code list for
// them (TCodeList::PrepareModule, GenerateModule, GenerateModuleMainBlock).
//
// Design choice: library include paths are built with "/" and found without regard to letter
// case; an include file that does not exist is skipped without a report, as the back ends' own
// library folders need not hold every file.
#include "compiler/codegen/cASTModuleCode.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

// PushModule with the file index; the symbol takes the code list's module and procedure ids.
void EnterCodeModule(TASTModule& m, TASTCode& code) {
  code.PushModule(m.ModuleFileIndex());
  if (m.symbol == nullptr) return;
  m.symbol->moduleIndex = code.CurrentModule();
  m.symbol->procedureId = code.CurrentProcId() & 0xFFFF;
}

void PrepareModuleCode(TASTModule& m, TASTCode& code) {
  m.Imports().PrepareCode(code);
  m.EnterFile();
  m.Declarations().PrepareCode(code);
  m.Variables().PrepareCode(code);
  code.SetInterruptContext(0);
  m.MainBlock().PrepareCode(code);
  code.ModuleDataBytes += m.Variables().StorageBits() / 8;
  // The handlers reach the code passes only through the interrupt manager, once, from the main unit.
  if (m.MainUnit()) ASTISR().PrepareInterruptCode(code);
}

void GenerateModuleCode(TASTModule& m, TASTCode& code) {
  EnterCodeModule(m, code);
  m.Imports().Generate(code);
  m.EnterFile();
  m.Variables().Generate(code);
  m.Declarations().Generate(code);
  if (m.MainUnit()) ASTISR().GenerateInterruptCode(code);
  code.PopModule();
}

void GenerateModuleMainBlockCode(TASTModule& m, TASTCode& code) {
  EnterCodeModule(m, code);
  m.Imports().GenerateMainBlock(code);
  m.EnterFile();
  if (!m.MainBlock().AllDead()) {
    code.AddText("");
    code.AddText(code.FormatComment(m.ModuleName(), false));
  }
  code.SetInterruptContext(0);
  m.MainBlock().Generate(code);
  code.PopModule();
}

// The run-time routine defines, in the order the back ends expect them.
constexpr TRuntimeRoutine kDefineOrder[] = {
    TRuntimeRoutine::fpadd,   TRuntimeRoutine::fpsub,    TRuntimeRoutine::fpmul,   TRuntimeRoutine::fpdiv,
    TRuntimeRoutine::fpcomp,  TRuntimeRoutine::fpitof,   TRuntimeRoutine::fpftoi,  TRuntimeRoutine::fpexpon,
    TRuntimeRoutine::uiadd,   TRuntimeRoutine::uisub,    TRuntimeRoutine::uimul,   TRuntimeRoutine::uidiv,
    TRuntimeRoutine::uimod,   TRuntimeRoutine::uicomp,   TRuntimeRoutine::uiexpon, TRuntimeRoutine::uidiv32,
    TRuntimeRoutine::uimod32, TRuntimeRoutine::uicomp32, TRuntimeRoutine::siadd,   TRuntimeRoutine::sisub,
    TRuntimeRoutine::simul,   TRuntimeRoutine::sidiv,    TRuntimeRoutine::simod,   TRuntimeRoutine::sicomp,
    TRuntimeRoutine::siexpon};

bool AnyFlag(TRuntimeRoutine first, TRuntimeRoutine last) {
  for (auto r = static_cast<size_t>(first); r <= static_cast<size_t>(last); ++r)
    if (RuntimeRoutineFlag(static_cast<TRuntimeRoutine>(r))) return true;
  return false;
}

bool FloatFlag() {
  return AnyFlag(TRuntimeRoutine::fpadd, TRuntimeRoutine::fpexpon);
}
bool SignedFlag() {
  return AnyFlag(TRuntimeRoutine::siadd, TRuntimeRoutine::siexpon);
}
bool UnsignedFlag() {
  return AnyFlag(TRuntimeRoutine::uiadd, TRuntimeRoutine::uicomp32);
}

std::string KindLibraryFolder() {
  const std::string base = DodevurerFolder();
  const uint8_t core = GetDodevurerCore();
  switch (GetDodevurerKind()) {
    case dkPBP:
      return base + "/PBP";
    case dkAllied8:
      return base + "/GDS";
    case dkAllied16:
      return base + "/GDS16";
    case dkQuorvel:
      return base + "/Quorvel";
    case dkPellion:
      return base + "/Pellion";
    case dkGCC:
      if (IsCorvaneDodevurer() && core == 1) return base + "/Corvane16";
      if (IsCorvaneDodevurer() && core == 2) return base + "/Corvane32";
      return base + (core == 2 ? "/Microchip32" : "/Microchip16");
    default:
      return base + "/Corvane";
  }
}

// The include file path + extension (".inc", ".h" for kind 6), when it exists.
void IncludeFile(TASTCode& code, const std::string& path, const std::string& extension = {}) {
  const TDodevurerKind kind = GetDodevurerKind();
  const std::string wanted = path + (!extension.empty() ? extension : kind == dkGCC ? ".h" : ".inc");
  const std::optional<std::string> found = plat::ResolveNoCase(wanted);
  if (!found || !plat::FileExists(*found)) return;  // a missing include file is skipped
  const std::string& file = *found;
  switch (kind) {
    case dkPBP:
    case dkAllied8:
    case dkAllied16:
    case dkPellion:
      code.AddText("include \"" + file + "\"");
      return;
    case dkGCC:
      code.AddText("#include \"" + file + "\"");
      return;
    default: {
      std::string text;
      if (!plat::ReadFileBytes(file, text)) return;
      for (const std::string& line : plat::SplitLines(text)) code.AddText(line);
      return;
    }
  }
}

void IncludeExternalFiles(TASTCode& code) {
  if (GetDodevurerKind() != dkGCC) return;
  std::vector<std::string> includes;
  PreControl().GetCIncludes(includes);
  if (includes.empty()) return;
  code.AddText(" ");
  code.AddText("// external files...");
  for (const std::string& name : includes) {
    const std::string trimmed = plat::Trim(name);
    if (!trimmed.empty() && trimmed.front() == '<')
      code.AddText("#include " + trimmed);
    else
      code.AddText("#include \"" + trimmed + "\"");
  }
  code.AddText(" ");
}

void GenerateProgram(TASTProgram& m, TASTCode& code) {
  const TDodevurerKind kind = GetDodevurerKind();
  const uint8_t core = GetDodevurerCore();
  EnterCodeModule(m, code);
  // The entry label; the other back ends jump over the procedures to it.
  TASTPlaceLabel* entry = nullptr;
  if (kind == dkGCC) {
    entry = code.NewProcLabel("main", 1);
    if (entry != nullptr) entry->Kept = 1;
  } else {
    entry = code.NewLabel("MAIN", false);
    code.AddStatement(opGoto, entry);
  }
  bool anyRoutine = false;
  for (TRuntimeRoutine r : kDefineOrder) anyRoutine |= RuntimeRoutineFlag(r);
  if (anyRoutine) {
    // The C file takes the defines as they are, before the library's include lines that test
    // them; the other back ends read them inside an assembler block.
    if (kind != dkGCC) code.AddText("   asm");
    for (TRuntimeRoutine r : kDefineOrder)
      if (RuntimeRoutineFlag(r)) code.AddText("   #define " + std::string(RuntimeRoutineName(r)) + "_used");
    if (kind != dkGCC) code.AddText("   endasm");
  }
  if (!ServesWideCores(kind)) {
    code.AddText("   #remap.define bitmask_used");
    code.AddText("   #remap.define codestr_used");
  }
  const std::string folder = KindLibraryFolder();
  for (const char* name : {"/macros", "/macros_address", "/macros_move", "/macros_string", "/macros_signed"})
    IncludeFile(code, folder + name);
  IncludeExternalFiles(code);
  if (RuntimeRoutineFlag(TRuntimeRoutine::delayMs) || RuntimeRoutineFlag(TRuntimeRoutine::delayUs) ||
      RuntimeRoutineFlag(TRuntimeRoutine::delay32))
    IncludeFile(code, folder + "/macros_delay");
  const std::string math = folder + "/Math";
  if (FloatFlag() || UnsignedFlag() || SignedFlag()) {
    if (WritesAlliedBasic(kind)) {
      code.AddText("   asm");
      code.AddText("   #define ACCESS 0");
      code.AddText("   endasm");
    }
    IncludeFile(code, math + "/math");
    if (FloatFlag()) {
      const uint8_t fp = GetDodevurerFPMode();
      if (fp == 1) IncludeFile(code, math + "/fp_microchip");
      if (fp == 3) IncludeFile(code, math + "/fp_ieee");
    }
    if (UnsignedFlag()) IncludeFile(code, math + "/ui_lib");
    if (SignedFlag()) IncludeFile(code, math + "/si_lib");
  }
  code.AddText("");
  if (kind == dkGCC && core == 1) {
    code.AddText("   asm(\".section .text,code\");");
    code.AddText("   asm(\".align 2\");");
    code.AddText("   asm(\".global\t_progstart\");");
    code.AddText("   asm(\"_progstart:\");");
  } else if (kind == dkAllied16) {
    code.AddText("   asm");
    code.AddText("   .global _progstart");
    code.AddText("   _progstart:");
    code.AddText("   endasm");
  }
  m.Imports().Generate(code);
  m.EnterFile();
  m.Variables().Generate(code);
  m.Declarations().Generate(code);
  if (m.MainUnit()) ASTISR().GenerateInterruptCode(code);
  code.AddText("");
  if (entry != nullptr) code.AddLabel(entry);
  code.PopModule();
}

void GenerateProgramMainBlock(TASTProgram& m, TASTCode& code) {
  const TDodevurerKind kind = GetDodevurerKind();
  const uint8_t core = GetDodevurerCore();
  EnterCodeModule(m, code);
  if (kind == dkGCC && core == 2) {
    if (!PreControl().IsPic32MZ()) {
      const auto hz = static_cast<int64_t>(std::llround(static_cast<double>(Project().Clock()) * 1000000.0));
      code.AddText("   SYSTEMConfigPerformance(" + std::to_string(hz) + "L);");
    }
    switch (Options().pbDivider) {
      case 2:
        code.AddText("   mOSCSetPBDIV(OSC_PB_DIV_2);");
        break;
      case 4:
        code.AddText("   mOSCSetPBDIV(OSC_PB_DIV_4);");
        break;
      case 8:
        code.AddText("   mOSCSetPBDIV(OSC_PB_DIV_8);");
        break;
      default:
        break;
    }
    // Handlers on several priority levels need the multi-vectored mode switched on.
    if (ASTISR().HasLevels()) code.AddText("   INTEnableSystemMultiVectoredInt();");
    if (code.HasRAMData()) {
      code.AddAsmLine("la      $t0, USER_RAM");
      code.AddAsmLine("la      $t1, USER_RAM_END");
      code.AddAsmLine("_cv_init:");
      code.AddAsmLine("sw      $zero, 0x0($t0)");
      code.AddAsmLine("addu    $t0, 4");
      code.AddAsmLine("bltu    $t0, $t1, _cv_init");
    }
  }
  m.Imports().GenerateMainBlock(code);
  m.EnterFile();
  code.AddText("");
  code.AddText(code.FormatComment(m.ModuleName(), false));
  code.SetInterruptContext(0);
  if (Options().lockPps && ServesWideCores(kind)) {
    if (TSym* osccon = m.FindSymbol("OSCCON")) {
      TASTPlaceID* place = code.NewIdPlace(osccon, 16, false);
      if (place != nullptr) place->RegisterStorage();
      code.AddText(" ");
      code.AddText(kind == dkGCC ? "   // lock peripereral pin select..."
                                 : "   ' lock periperheral pin select...");
      if (core == 1 && place != nullptr) {
        code.AddAsmLine(".equ OSCCON, " + place->GetAddressText());
        code.AddAsmLine("mov      #OSCCON, w1", "w1");
        code.AddAsmLine("mov      #0x46, w2", "w2");
        code.AddAsmLine("mov      #0x57, w3", "w3");
        code.AddAsmLine("mov.b    w2, [w1]");
        code.AddAsmLine("mov.b    w3, [w1]");
        code.AddAsmLine("bset     OSCCON, #6");
      }
      code.AddText(" ");
      code.AddText(kind == dkGCC ? "   // main program entry point..." : "   ' main program entry point...");
    }
  }
  m.MainBlock().Generate(code);
  if (m.Complete()) {
    if (IsDebugMode()) code.AddMarker("END");
    code.AddLabel(code.NewLabel("MAIN_TERMINATE", false));
    if (kind == dkGCC) {
      code.AddText("   while (1) {};");
      code.AddStatement(opProcEnd, nullptr);
    } else if (Options().endProgram) {
      code.AddStatement(opEnd, nullptr);
    }
  }
  code.PopModule();
}

}  // namespace

void TASTCode::PrepareModule(TASTModule& module) {
  PrepareModuleCode(module, *this);
}

void TASTCode::GenerateModule(TASTModule& module) {
  if (auto* program = dynamic_cast<TASTProgram*>(&module))
    GenerateProgram(*program, *this);
  else
    GenerateModuleCode(module, *this);
}

void TASTCode::GenerateModuleMainBlock(TASTModule& module) {
  if (auto* program = dynamic_cast<TASTProgram*>(&module))
    GenerateProgramMainBlock(*program, *this);
  else
    GenerateModuleMainBlockCode(module, *this);
}

std::string ProgramLibraryFolder() {
  return KindLibraryFolder();
}

}  // namespace cv
