// The builder's side of the debug walk: the tree's module, declaration and procedure nodes call
// AddModule, AddSymbol, BeginScope and EndScope, and the builder turns each symbol into the
// record of its ".idf" line. The one change made to the tree here is the address rule: a used
// variable without a final address gets one, its class base added to its address, so a second
// walk over the same tree keeps the address.
#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cDebug.h"

namespace cv {

namespace {

// The symbol a reference stands for, else the symbol itself.
const TSym& Target(const TSym& s) {
  return s.referencedSymbol ? *s.referencedSymbol : s;
}

bool IsModuleKind(const TSym& s) {
  return SymKindIn(s.kinds, {kind::kDeviceModule, kind::kModule, kind::kProgram});
}

bool IsProcedureKind(const TSym& s) {
  return SymKindIn(s.kinds, {kind::kSub, kind::kFunction, kind::kEvent, kind::kInterrupt});
}

bool IsVariableKind(const TSym& s) {
  return SymKindIn(s.kinds, {kind::kVariable, kind::kArray, kind::kStringArray, kind::kString});
}

bool RunsInInterruptContext(const TSym& s) {
  return s.Holds(kind::kInterrupt) || s.Holds(kind::kEventReference);
}

bool HasFixedAddress(const TSym& s) {
  return s.registerPlaced || s.absolute;
}

// The structure number of a type, or of the type it was derived from.
int32_t StructNumberOf(const TSym* type) {
  if (!type) return -1;
  if (type->typeSource && type->typeSource != type) return type->typeSource->debugTypeNumber;
  return type->debugTypeNumber;
}

// COUNT, LENGTH, T and SIZE of a constant, variable, member or result line.
void FillSizes(const TSym& s, TIdfRecord& r) {
  const bool array = s.IsArray() || s.Holds(kind::kArray) || s.Holds(kind::kStringArray);
  if (array)
    r.count = s.elementCount != 0 ? s.elementCount : s.length;
  else if (s.IsString())
    r.count = s.length;
  else
    r.count = 0;
  r.length = s.IsArray() ? s.length : 0;
  r.typeLetter = IdfTypeLetter(s.baseType, s.isSigned != 0);
  r.size = s.IsString() || s.baseType == basetype::kString ? 8 : s.elementSize;
}

std::string VariableName(const TSym& s) {
  const std::string& name = Target(s).name;
  return name.substr(0, name.find('?'));
}

// A variable, result or member line for the symbol; "*** EXCEPTION ***" when its data is
// incomplete (a structure-typed symbol without its type symbol).
TIdfRecord VariableRecord(const TSym& s, TIdfKind kind, int32_t ramBase) {
  TIdfRecord r;
  r.symbol = &s;
  r.kind = kind;
  const TSym& storage = s.registerLink ? *s.registerLink : s;
  const TSym* type = kind == TIdfKind::Member ? s.elementType : storage.elementType;
  if (s.baseType == basetype::kStructure && !type) {
    r.kind = TIdfKind::Failed;
    return r;
  }
  r.name = kind == TIdfKind::Member ? Target(s).name : VariableName(s);
  r.access = IdfAccess(s.passingMode, s.scope == kScopePublic && s.storageClass == storage::kModule);
  FillSizes(s, r);
  r.structNumber = kind == TIdfKind::Member ? StructNumberOf(type) : (type ? type->debugTypeNumber : -1);
  if (r.structNumber < 0) r.structNumber = -1;
  if (kind == TIdfKind::Member) {
    r.offset = s.bitOffset;
    return r;
  }
  r.storage = &storage;
  r.addressBase = HasFixedAddress(storage) || s.absoluteDebugAddress ? 0 : ramBase;
  r.bitOffset = s.bitOffset;
  return r;
}

}  // namespace

void TDebug::AddModule(TSym* module, const std::string& sourcePath) {
  if (!module) return;
  TIdfModule m;
  m.symbol = module;
  m.fileNumber = module->moduleIndex;
  // The program's symbol carries an internal name; the file lists a program without a module
  // name as MAIN and Main.
  m.name = module->Holds(kind::kProgram) ? std::string() : module->name;
  m.path = sourcePath;
  modules.push_back(std::move(m));
}

void TDebug::AddSymbol(TSym* symbol) {
  if (!symbol || modules.empty()) return;
  TIdfModule& module = modules.back();
  TSym& s = *symbol;

  // An import may come as the module's symbol or as a reference standing for it.
  if (IsModuleKind(Target(s))) {
    for (const TIdfRecord& r : module.records)
      if (r.kind == TIdfKind::Import && r.symbol == &Target(s)) return;
    TIdfRecord r;
    r.kind = TIdfKind::Import;
    r.symbol = &Target(s);
    r.fileNumber = Target(s).moduleIndex;
    r.name = Target(s).name;
    module.Add(std::move(r));
    return;
  }
  if (s.blockMember) {
    module.Add(VariableRecord(s, TIdfKind::Member, RamBase()));
    return;
  }
  if (SymKindIn(s.kinds, {kind::kConstant, kind::kProgramMemory}) && s.passingMode != kByRefConst) {
    if (!s.IsUsed()) return;
    if (s.dataLabel.empty()) s.dataLabel = ConstPlace().FindStringConstLabel(s.valueText);
    if (s.dataLabel.empty()) return;
    TIdfRecord r;
    r.kind = TIdfKind::Constant;
    r.symbol = symbol;
    r.name = Target(s).name;
    r.access = IdfAccess(s.passingMode, s.scope == kScopePublic);
    FillSizes(s, r);
    r.constLabel = s.dataLabel;
    r.constOffset = s.bitOffset > 7 ? s.bitOffset / 8 : 0;
    module.Add(std::move(r));
    return;
  }
  if (IsVariableKind(s)) {
    if (!s.IsUsed()) return;
    if (!s.HasFinalAddress() && !s.registerLink && !HasFixedAddress(s)) {
      int32_t base = 0;
      if (s.storageClass == storage::kModule)
        base = moduleBase;
      else if (s.storageClass == 3)  // working registers
        base = workingBase;
      else
        base = interruptContext ? accessFrameBase : frameBase;
      s.finalAddress = s.address + base;
    }
    module.Add(VariableRecord(s, TIdfKind::Variable, RamBase()));
  }
}

void TDebug::BeginScope(TSym* symbol) {
  if (!symbol || modules.empty()) return;
  TIdfModule& module = modules.back();
  const TSym& s = *symbol;
  TIdfRecord r;
  r.symbol = symbol;
  r.name = Target(s).name;
  r.scope = s.scope == kScopePublic ? "PUB" : "PRI";
  if (IsProcedureKind(s)) {
    r.kind = TIdfKind::Procedure;
    r.procKind = s.Holds(kind::kInterrupt)  ? ".isr"
                 : s.Holds(kind::kEvent)    ? ".event"
                 : s.Holds(kind::kFunction) ? ".func"
                                            : ".proc";
    r.procNumber = s.procedureId;
    r.start = 0;
    r.span = 2;
    const auto range = procRanges.find(std::to_string(s.procedureId));
    if (range != procRanges.end()) {
      r.start = range->second.start;
      r.span = range->second.end - range->second.start + 2;
      r.firstLine = range->second.firstLine;
      r.lastLine = range->second.lastLine;
    }
    // A handler, and a sub whose address is taken, runs in interrupt context whatever its ACCESS
    // attribute: its frame and its locals lie in the access-frame class. The flag stays set for
    // the procedure's own records; the walk restores it after the procedure.
    if (RunsInInterruptContext(s)) interruptContext = true;
    // The frame where RAM placement put it: its class base (set by the RAM layout after it moved
    // the class past the fixed-address variables) plus the frame start. The frame holds the
    // parameters, the locals, the result and the temporaries; the result's record lies in it too.
    const int32_t classBase = interruptContext ? accessFrameBase : frameBase;
    r.frame = RamBase() + classBase + s.frameBase / 8;
    r.frameSize = s.FrameSize() / 8;
    if (s.Holds(kind::kFunction) && (s.baseType != basetype::kNone || s.elementType))
      r.result.push_back(VariableRecord(s, TIdfKind::Result, RamBase() + classBase));
  } else {
    r.kind = TIdfKind::Structure;
    r.structNumber = s.debugTypeNumber < 0 ? -1 : s.debugTypeNumber;
    r.bytes = s.SizeInBits() / 8;
  }
  module.records.push_back(std::move(r));
  module.scopes.push_back(module.records.size() - 1);
}

void TDebug::EndScope() {
  if (modules.empty() || modules.back().scopes.empty()) return;
  modules.back().scopes.pop_back();
}

}  // namespace cv
