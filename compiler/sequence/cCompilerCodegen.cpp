// The back half of TCompiler.Compile: the semantic passes on the tree root, the device check of
// the native back end, the code passes into a new intermediate code list, its rendering, and the
// assembly of the generated source (marker lines, header block with the data declarations,
// constant data, interrupt remap lines), then the RAM checks against the device.
//
// Once ok is false the remaining steps still run, so that every diagnostic is reported, but
// their output is never written: the toolsuite step runs only while ok holds.
#include <algorithm>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTCodeOptimise.h"
#include "compiler/codegen/cASTDataPlace.h"
#include "compiler/codegen/cASTDataPlaceRAM.h"
#include "compiler/codegen/cCOFFDeviceID.h"
#include "compiler/codegen/cStatementClasses.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cUtilities.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/sequence/cCompiler.h"
#include "compiler/sequence/cCompilerServices.h"
#include "platform/DelphiText.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrSystem = 114;              // "SYSTEM ERROR" + " : " + what failed
constexpr int kErrDeviceNotSupported = 195;  // "Device not supported"

// The devices of the native 8-bit back end, by their COFF processor ids.
constexpr uint16_t kNativeDeviceIds[] = {0xA145, 0xD522, 0xD622, 0xE522, 0xE622};

bool NativeBackEndSupports(const std::string& device) {
  const uint16_t id = COFFProcessorID(device);
  return std::find(std::begin(kNativeDeviceIds), std::end(kNativeDeviceIds), id) !=
         std::end(kNativeDeviceIds);
}

// The statement class installed for a toolsuite kind (the table answers it only as the one a new
// entry replaces, so it is put straight back).
bool HasRenderer(uint8_t kind) {
  TStatementMaker maker = SetStatementClass(kind, nullptr);
  SetStatementClass(kind, maker);
  return maker != nullptr;
}

// The watchdog switch of the header block: a CONFIG fuse wdt = ON in the tree, or the Boolean
// preprocessor symbol WDT true.
bool WatchdogOn(TAST& tree) {
  if (const auto& fuseValue = CompilerTreeServices().configFuseValue) {
    std::optional<std::string> value = fuseValue(tree, "wdt");
    if (value && plat::UpperAscii(plat::Trim(*value)) == "ON") return true;
  }
  TPreSym* wdt = PreControl().FindSymbol("WDT");
  return wdt && wdt->kind == kPreKindBoolean && (!wdt->IsDefine() || wdt->hasValue) && wdt->ordinalValue != 0;
}

}  // namespace

void TCompiler::RunSemanticPasses() {
  tree_->Resolve();
  tree_->CheckTypes();
  if (GetDodevurerKind() == dkNative && !NativeBackEndSupports(device_))
    ASTError().SystemError(kErrDeviceNotSupported, device_);
  if (FailOnErrors()) return;
  GenerateCode();
  CheckRamLimits();
}

void TCompiler::GenerateCode() {
  const TDodevurerKind kind = GetDodevurerKind();
  DataPlace().SetupRegisterNames(*tree_);
  ConstPlace().RomSize = PreControl().GetOrdinal("_maxrom");

  InstallStatementClasses();
  auto code = std::make_unique<TASTCode>();
  code->OptimiseEnabled = optimiseSwitch ? 1 : 0;
  code->IndexReuseEnabled = indexReuseSwitch ? 1 : 0;
  tree_->GetModuleFiles(code->SourceFiles);

  tree_->Optimise();
  tree_->CollectCallOrder(*code);
  tree_->AnalyseAccess(*code);
  tree_->BuildCallGraph(*code);
  // The frames step over the Absolute variables as over the device's protected RAM: the variables
  // themselves are placed only after the frames.
  if (auto* program = dynamic_cast<TASTModule*>(tree_->MainUnit()))
    for (const TAbsoluteRange& range : AbsoluteRanges(*program))
      code->Bank.AddRange(range.address, range.bytes);
  tree_->PrepareCode(*code);
  tree_->GenerateConfig(*code);
  tree_->GenerateDeclares(*code);
  tree_->Generate(*code);
  tree_->GenerateMainBlock(*code);

  TASTError& errors = ASTError();
  if (errors.HasErrors() || errors.HasWarnings() || errors.HasHints()) {
    hasWarnings_ = errors.HasWarnings();
    hasHints_ = errors.HasHints();
    if (errors.HasErrors()) ok_ = false;
    SaveDiagnostics();
  }

  if (!errors.HasErrors()) {
    // A kind without a renderer would give a source of nothing but its header: refuse it.
    if (!HasRenderer(kind)) {
      errors.SemanticError(kErrSystem, {0, 0},
                           "this build holds no code renderer for toolsuite " + GetDodevurerIdent(' ') +
                               "; the program was not compiled");
      ok_ = false;
      SaveDiagnostics();
    } else {
      OptimiseCodeList(*code);
      ReuseIndexRegisters(*code);
      code->Render(outputLines_);
      tree_->WriteConstData(*code);
    }
  }
  AssembleOutput(*code);
}

void TCompiler::AssembleOutput(TASTCode& code) {
  const TDodevurerKind kind = GetDodevurerKind();
  RewriteMarkerLines(outputLines_, kind, BitmaskUsedFlag(), CodeStringUsedFlag());

  DataPlace().TrackModuleSize(code.ModuleDataBytes);
  DataPlace().TrackFrameSizes((code.FrameAreaSizeOf(0) + 7) / 8, (code.FrameAreaSizeOf(1) + 7) / 8);
  FailOnErrors();

  std::vector<std::string> header = BuildHeaderBlock(CollectHeaderFacts());
  PreControl().ApplyRamLimits();
  DataPlace().WriteData(&code.Bank, header);
  FailOnErrors();

  if (WritesNativeText(kind)) outputLines_.insert(outputLines_.begin(), "   CODE#PTR");
  if (WritesNativeText(kind) || WritesC(kind)) ConstPlace().WriteConstData(header);
  outputLines_.insert(outputLines_.begin(), header.begin(), header.end());
  if (WritesBasicSource(kind)) ConstPlace().WriteConstData(outputLines_);
  const std::vector<std::string> remap =
      InterruptRemapLines(kind, Options().isrVectorLow, Options().isrVectorHigh);
  outputLines_.insert(outputLines_.end(), remap.begin(), remap.end());
}

THeaderFacts TCompiler::CollectHeaderFacts() const {
  THeaderFacts f;
  f.kind = GetDodevurerKind();
  f.core = GetDodevurerCore();
  f.compilerVersion = GetVersionString();
  f.dodevurerIdent = GetDodevurerIdent(' ');
  f.coreName = GetDodevurerCoreName();
  f.programName = sourceName_;
  f.projectVersion = Options().ProjectVersion();
  f.date = ShortDateText();
  f.time = LongTimeText();
  for (TPreSym* sym : PreControl().ExternalSymbols()) {
    TImportedDefine d;
    d.name = sym->name;
    if (sym->kind == kPreKindOrdinal || sym->kind == kPreKindBoolean) {
      d.hasValue = true;
      d.value = std::to_string(sym->ordinalValue);
    } else if (sym->kind == kPreKindString) {
      d.hasValue = true;
      d.value = sym->stringValue;
    }
    f.externals.push_back(std::move(d));
  }
  f.device = device_;
  f.clockMHz = clock_;
  f.resetOrigin = Options().resetOrigin;
  f.isPic32MZ = PreControl().IsPic32MZ();
  f.watchdogOn = WatchdogOn(*tree_);
  return f;
}

void TCompiler::CheckRamLimits() {
  if (DataPlaceRAM().CheckRamLimits()) SaveDiagnostics();
  FailOnErrors();
}

}  // namespace cv
