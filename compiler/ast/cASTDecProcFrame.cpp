// Code preparation and generation of procedures: the static frame placement, the entry and end
// labels, the generated body with its return, the external C call wrapper, inline bodies (kept
// as unwritten templates that each call copies), and the interrupt-context variants (address-taken subs and
// interrupt handlers with their context save and restore).
//
// Design choice: a frame is placed when the procedure's own body has been prepared, after every
// callee of the same ACCESS context has been placed (a callee that is not yet prepared is
// prepared on the spot, with the caller taken off its callee list first so a cycle ends there).
// The frame base is then the highest callee frame end + 8, so nothing a procedure calls can
// overwrite its frame, while procedures that never call each other start at the same base and
// share memory. The frame holds the temporaries of the procedure's code too (they are generated
// as frame temporaries, after the result), so a value a caller keeps in a temporary across a call
// is out of the callee's reach. Code of interrupt context (handlers, address-taken subs) places
// its frames in the interrupt context's area, each level above the levels prepared before it, so
// a high-priority handler never shares a byte with the low-priority one it may break into.
#include <algorithm>
#include <string>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"

namespace cv {

namespace {

// A routine with a body in one of the kit's system import modules (the run-time routines written
// in BASIC).
bool IsKitRoutine(const TASTNode& procedure, const TSym& symbol) {
  if (symbol.Holds(kind::kNoBody)) return false;
  for (const TASTNode* n = procedure.Parent(); n != nullptr; n = n->Parent())
    if (const auto* module = dynamic_cast<const IASTModuleScope*>(n))
      return CompilerFind().IsSystemImport(module->SourcePath());
  return false;
}

constexpr int kErrRegisterAllocation = 115;

// The bounds of an inline body are marked with its code name as a remark line: the back ends
// read the intermediate text's lines as statements, so a bare name would be taken for one.
std::string InlineMark(const std::string& codeName) {
  return (GetDodevurerKind() == dkGCC ? "   // " : "   ' ") + codeName;
}
void AddLabel(TCodeList& code, TASTPlace* label) {
  if (label != nullptr) code.AddLabel(label);
}
int32_t RoundToCore(int32_t bits) {
  return bits <= 0 ? bits : static_cast<int32_t>(RoundBitsToCore(static_cast<uint32_t>(bits)));
}

bool OptionIsZero(const char* optionName) {
  const TPreSym* option = PreControl().FindSymbol(optionName);
  return option != nullptr && option->IsDefinedOption() && option->hasValue && option->ordinalValue == 0;
}

// The register scope and frame context of one pass over a procedure, closed on leaving.
class TProcScope {
 public:
  TProcScope(TCodeList& code, uint8_t context) : code_(code), saved_(code.InterruptContext()) {
    code.PushRegisterScope();
    code.SetInterruptContext(context);
  }
  ~TProcScope() {
    code_.SetInterruptContext(saved_);
    code_.PopRegisterScope();
  }
  TProcScope(const TProcScope&) = delete;
  TProcScope& operator=(const TProcScope&) = delete;

 private:
  TCodeList& code_;
  uint8_t saved_;
};

// While a procedure's code is generated, its temporaries lie in its own frame (after its result),
// where nothing it calls reaches them; the setting before is restored on leaving.
class TFrameTemporaries {
 public:
  TFrameTemporaries(TCodeList& code, bool on) : code_(code), saved_(code.FrameTemporaries()) {
    code.SetFrameTemporaries(on);
  }
  ~TFrameTemporaries() { code_.SetFrameTemporaries(saved_); }
  TFrameTemporaries(const TFrameTemporaries&) = delete;
  TFrameTemporaries& operator=(const TFrameTemporaries&) = delete;

 private:
  TCodeList& code_;
  bool saved_;
};

}  // namespace

// ---- the external call's casts ------------------------------------------------------------------

std::string ExternalArgumentCast(const TSym& formal) {
  if (!formal.IsByReference()) return {};
  const bool array = formal.Holds(kind::kArray);
  const std::string stars = array ? "**) " : "*) ";
  if (formal.Holds(kind::kString)) return "(char*) ";
  if (!array && !formal.Holds(kind::kVariable)) return {};
  switch (formal.baseType) {
    case basetype::kStructure:
      return array ? std::string() : "(void*) ";
    case basetype::kChar:
      if (array) return formal.IsString() ? "(char**) " : "(void**) ";
      return "(char*) ";
    case basetype::kString:
      return array ? "(char**) " : "(char*) ";
    case basetype::kReal:
      return (formal.elementSize == 64 ? "(double" : "(real") + stars;
    case basetype::kOrdinal: {
      const char* name = nullptr;
      switch (formal.elementSize) {
        case 8:
          name = formal.isSigned ? "char" : "unsigned char";
          break;
        case 16:
          name = formal.isSigned ? "short" : "unsigned short";
          break;
        case 32:
          name = formal.isSigned ? "long" : "unsigned long";
          break;
        default:
          return {};
      }
      return "(" + std::string(name) + stars;
    }
    default:
      return {};
  }
}

// ---- preparation ----------------------------------------------------------------------------

void TASTDecProc::PrepareCode(TCodeList& code) {
  if (symbol == nullptr || attributes_.Has(kind::kMacro)) return;
  TProcScope scope(code, access_);
  // A kit routine the program does not use takes no number, so that the kit's modules can add
  // routines without renumbering the procedures of the programs that use none of them.
  if (!IsUsed() && IsKitRoutine(*this, *symbol)) return;
  procedureId_ = ASTUnique().NextProcNumber();
  if (prepared_ || preparing_ || !IsUsed()) return;
  const bool addressTaken = symbol->Holds(kind::kEventReference);
  preparing_ = 1;
  symbol->procedureId = procedureId_;
  if (symbol->codeName.empty()) symbol->codeName = ASTUnique().UniqueName(name + "_");
  const std::string& asmName = symbol->codeName;
  const uint8_t headKind = handler_ ? 1 : visibility_;
  entryLabel_ = code.NewProcLabel("PROC_" + asmName, headKind);
  endLabel_ = code.NewLabel("END_PROC_" + asmName, !addressTaken);
  if (addressTaken) ASTISR().AddCalledFromInterrupt(symbol, this);
  groups_.PrepareCode(code);
  if (addressTaken) code.ResetFrameRange();
  body_.PrepareCode(code);
  PrepareFrame(code);
  if (!addressTaken && symbol->FrameEnd() >= code.FrameAreaSize())
    code.SetFrameAreaSize(symbol->FrameEnd() + 8);
  preparing_ = 0;
  prepared_ = 1;
}

void TASTDecProc::PrepareFrame(TCodeList& code) {
  recordedTemps_ = code.TempHighWater();
  symbol->temporariesArea = recordedTemps_;
  PlaceFrame(code);
}

void TASTDecProc::PlaceFrame(TCodeList& code) {
  if (symbol == nullptr) return;
  symbol->frameBase = 0;
  for (TASTNode* node : argumentCallees_)
    if (auto* callee = dynamic_cast<TASTDecProc*>(node);
        callee != nullptr && std::find(callees_.begin(), callees_.end(), callee) == callees_.end())
      AddCallee(callee);
  argumentCallees_.clear();
  const std::vector<TASTDecProc*> callees = callees_;
  for (TASTDecProc* callee : callees) {
    if (callee == this) {
      RemoveCallee(this);
      continue;
    }
    if (callee == nullptr || callee->symbol == nullptr) continue;
    if (!callee->prepared_) {
      // The cycle ends here: the callee no longer waits for this procedure.
      callee->RemoveCallee(this);
      callee->PrepareCode(code);
    }
    const int32_t calleeEnd = callee->symbol->FrameEnd();
    if (callee->access_ == access_ && calleeEnd + 8 >= symbol->frameBase)
      symbol->frameBase = RoundToCore(calleeEnd + 8);
    if (access_ == 0) code.SkipProtected(*symbol);
    if (code.FrameEndMax() < symbol->FrameEnd()) code.SetFrameEndMax(symbol->FrameEnd());
    if (code.FrameStartMin() > symbol->frameBase) code.SetFrameStartMin(symbol->frameBase);
  }
  if (access_ == 0) code.SkipProtected(*symbol);
  callees_.erase(std::remove(callees_.begin(), callees_.end(), nullptr), callees_.end());
  framePlaced_ = 1;
}

void TASTDecProc::PrepareInterruptCode(TCodeList& code) {
  if (symbol == nullptr || !IsUsed()) return;
  TProcScope scope(code, 1);
  groups_.PrepareCode(code);
  code.ResetFrameRange();
  body_.PrepareCode(code);
  recordedTemps_ = code.TempHighWater();
  symbol->temporariesArea = recordedTemps_;
  // Code of interrupt context keeps its frame in the interrupt context's area, above what the
  // levels prepared before it placed there (a handler of a higher priority above a lower one).
  symbol->interruptFrameSelector = 1;
  const int32_t levelBase = ASTISR().LevelFrameBase(symbol);
  if (levelBase >= symbol->frameBase) {
    symbol->frameBase = RoundToCore(levelBase);
    if (symbol->FrameEnd() >= code.FrameAreaSize()) code.SetFrameAreaSize(symbol->FrameEnd() + 8);
  }
}

// ---- generation -----------------------------------------------------------------------------

void TASTDecProc::Generate(TCodeList& code) {
  if (symbol == nullptr || !prepared_ || generated_) return;
  // Address-taken subs are generated in interrupt context, through the interrupt manager.
  if (symbol->Holds(kind::kEventReference)) return;
  if (!IsInline()) {
    GenerateProcedure(code, false);
    return;
  }
  if (inlineBodyGenerated_) return;
  code.AddText(InlineMark(symbol->codeName));
  inlineStart_ = code.LastStatementAdded();
  GenerateProcedure(code, false);
  code.AddText(InlineMark(symbol->codeName));
  inlineEnd_ = code.LastStatementAdded();
  code.ClearCopyMarks(inlineStart_, inlineEnd_);
  // The body is only the template of its copies: it is written where it is called, not here,
  // unless its address is taken, which calls it as a routine.
  if (symbol->addressTaken == 0) code.HideStatements(inlineStart_, inlineEnd_);
  inlineBodyGenerated_ = 1;
}

void TASTDecProc::GenerateInterruptCode(TCodeList& code) {
  if (symbol == nullptr || !IsUsed() || !symbol->Holds(kind::kEventReference)) return;
  GenerateProcedure(code, true);
}

void TASTDecProc::GenerateProcedure(TCodeList& code, bool interruptContext) {
  code.PushProc(procedureId_, IsInline());
  {
    TProcScope scope(code, interruptContext ? 1 : access_);
    symbol->moduleIndex = code.CurrentModule();
    symbol->procedureId = procedureId_;
    if (IsUsed()) {
      symbol->address = symbol->LocalsEnd() / 8;
      code.SetOffset(TFrameCounter::parameters, symbol->frameBase);
      code.SetOffset(TFrameCounter::locals, symbol->LocalsStart());
      code.SetTempFrameBase(symbol->ResultOffset());
    }
    const TFrameTemporaries frameTemporaries(code, IsUsed());
    const bool bodiless = attributes_.Has(kind::kNoBody) && !interruptContext;
    if (!bodiless) {
      code.AddText(" ");
      AddLabel(code, entryLabel_);
    }
    groups_.Generate(code);
    code.PushExitLabel(endLabel_, this);
    body_.Generate(code);
    if (attributes_.Has(kind::kExternalName) && !interruptContext) GenerateExternalCall(code);
    if (!bodiless) AddLabel(code, endLabel_);
    code.PopExitLabel();
    if (interruptContext || (!bodiless && !IsParameterOnly())) {
      const bool debugNop = !IsInline() && Options().debug && Options().isisDebug;
      const bool ends = code.EndsWithProcReturn();
      if (debugNop || !ends) {
        code.AddSourceLine(fileIndex, endPosition_);
        if (debugNop) code.AddAsmLine("nop");
        code.AddStatement(opProcEnd, nullptr);
      }
    }
    if (code.TempHighWater() != recordedTemps_) ASTError().SemanticError(kErrRegisterAllocation, position);
  }
  code.PopProc();
  generated_ = 1;
}

void TASTDecProc::GenerateExternalCall(TCodeList& code) {
  std::string line = "   ";
  if (resultPlace_ != nullptr) {
    // The line is text, so its places are not registered as a statement's are: a caller that
    // reads the result only through a narrower view (CShort over a 32-bit result) left the
    // full-width name undeclared.
    code.RegisterStorage(resultPlace_);
    line += code.PlaceText(resultPlace_) + " = ";
  }
  line += externalName_ + "(";
  bool first = true;
  for (TASTLink* group = groups_.First(); group != nullptr; group = group->Next()) {
    auto* block = dynamic_cast<TASTDecFormalBlock*>(group);
    TASTDecFormalID* formal = block != nullptr ? block->FirstFormal() : nullptr;
    if (formal == nullptr || formal->symbol == nullptr) continue;
    TSym& f = *formal->symbol;
    std::string text;
    if (!f.IsByReference()) {
      text = code.PlaceText(code.NewIdPlace(&f, f.SizeInBits(), f.isSigned != 0));
    } else if (std::string cast = ExternalArgumentCast(f); !cast.empty()) {
      text = cast + code.PlaceText(code.NewIdPlace(&f, PointerWidth(f.kinds.Bytes(), f.passingMode), false));
    }
    f.CountUse(true);
    if (!first) line += ", ";
    line += text;
    first = false;
  }
  line += ");";
  code.AddText(line);
}

// ---- subs and functions ---------------------------------------------------------------------

void TASTDecSub::PrepareCode(TCodeList& code) {
  if (IsEvent()) return;
  TASTDecProc::PrepareCode(code);
}

void TASTDecSub::Generate(TCodeList& code) {
  if (IsEvent()) return;
  TASTDecProc::Generate(code);
}

void TASTDecFunc::Generate(TCodeList& code) {
  if (symbol != nullptr && attributes_.Has(kind::kExternalName)) {
    // The result lies after the locals, where the callers read it: its place takes that address
    // now, before the procedure's generation sets it on the symbol.
    if (IsUsed()) symbol->address = symbol->LocalsEnd() / 8;
    resultPlace_ = code.NewIdPlace(symbol, symbol->SizeInBits(), symbol->isSigned != 0);
  }
  TASTDecProc::Generate(code);
  if (symbol != nullptr && IsUsed() && !symbol->aliasFlag && resultType_ != nullptr &&
      resultType_->Holds(kind::kStringType) && !ResultFollowsParameter() && !resultSizeGiven_)
    ASTError().WarningByKind(3, resultPosition_, name);
}

// ---- interrupt handlers -------------------------------------------------------------------------

TInterruptContextLines InterruptContextLines(TDodevurerKind kind, uint8_t core, int32_t saveCount,
                                             bool shadow, const std::function<std::string(int32_t)>& saveArea,
                                             const std::function<std::string(int32_t)>& gccSave) {
  TInterruptContextLines lines;
  if (kind == dkGCC && (core == 1 || core == 2)) {
    static const char* const registers[] = {"reg0", "reg1", "a0", "a1", "a2"};
    for (int i = 0; i < 5; ++i) lines.save.push_back("   " + gccSave(i) + " = " + registers[i] + ";");
    for (int i = 4; i >= 0; --i)
      lines.restore.push_back("   " + std::string(registers[i]) + " = " + gccSave(i) + ";");
    return lines;
  }
  if (ServesWideCores(kind) || saveCount <= 0) return lines;
  static const char* const names[] = {"STATUS", "WREG", "BSR"};
  lines.save.emplace_back("   asm");
  if (!shadow)
    for (int i = 0; i < 3; ++i)
      lines.save.push_back(std::string("   movff ") + names[i] + ", " + saveArea(i));
  lines.save.emplace_back("   endasm");
  lines.restore.emplace_back("   asm");
  if (!shadow)
    for (int i = 2; i >= 0; --i) lines.restore.push_back("   movff " + saveArea(i) + ", " + names[i]);
  lines.restore.emplace_back("   endasm");
  return lines;
}

void TASTDecInterrupt::PrepareCode(TCodeList& code) {
  procedureId_ = ASTUnique().NextProcNumber();
  if (symbol == nullptr || !IsUsed() || prepared_) return;
  TProcScope scope(code, access_);
  groups_.PrepareCode(code);
  code.ResetFrameRange();
  body_.PrepareCode(code);
  PrepareFrame(code);
  if (symbol->codeName.empty()) symbol->codeName = ASTUnique().UniqueName(name + "_");
  prepared_ = 1;
}

void TASTDecInterrupt::Generate(TCodeList& code) {
  (void)code;
}

bool TASTDecInterrupt::UsesShadow() const {
  return ASTISR().ShadowAllowed(level_number_);
}

void TASTDecInterrupt::PrepareInterruptCode(TCodeList& code) {
  if (symbol == nullptr || !IsUsed()) return;
  TProcScope scope(code, 1);
  if (symbol->codeName.empty()) symbol->codeName = ASTUnique().UniqueName(name + "_");
  if (!vectorName_.empty()) {
    symbol->codeName = vectorName_;
    entryLabel_ = code.NewInterruptLabel(vectorName_, vectorNumber_, iplText_);
  } else {
    entryLabel_ = code.NewInterruptLabel("ISR_" + symbol->codeName, vectorNumber_, iplText_);
  }
  endLabel_ = code.NewLabel("END_ISR_" + symbol->codeName, false);
  groups_.PrepareCode(code);
  // The save area: reserved here as the first of the handler's temporaries; its places are made
  // when the handler is generated, in the handler's frame, at the same room.
  const TDodevurerKind kind = GetDodevurerKind();
  const uint8_t core = GetDodevurerCore();
  const int32_t width = CoreDataWidth();
  saveCount_ = 0;
  saveArea_ = nullptr;
  saveTemps_.clear();
  if (kind == dkGCC && (core == 1 || core == 2)) {
    // Five registers of one data width each: reg0, reg1, a0, a1, a2.
    saveTemps_.assign(std::size(gccSaves_), width);
  } else if (!ServesWideCores(kind) && (level_number_ == 1 || level_number_ == 2)) {
    saveCount_ = ASTISR().ShadowAllowed(level_number_) ? 0 : 3;
    if (saveCount_ > 0) saveTemps_.push_back(saveCount_ * width);
  }
  for (int32_t bits : saveTemps_) code.ReserveLongTemp(bits);
  code.ResetFrameRange();
  body_.PrepareCode(code);
  recordedTemps_ = code.TempHighWater();
  symbol->temporariesArea = recordedTemps_;
  // Code of interrupt context keeps its frame in the interrupt context's area, above what the
  // levels prepared before it placed there (a handler of a higher priority above a lower one).
  symbol->interruptFrameSelector = 1;
  const int32_t levelBase = ASTISR().LevelFrameBase(symbol);
  if (levelBase >= symbol->frameBase) {
    symbol->frameBase = RoundToCore(levelBase);
    if (symbol->FrameEnd() >= code.FrameAreaSize()) code.SetFrameAreaSize(symbol->FrameEnd() + 8);
  }
}

void TASTDecInterrupt::GenerateInterruptCode(TCodeList& code) {
  if (symbol == nullptr || !IsUsed()) return;
  code.PushProc(procedureId_, IsInline());
  {
    TProcScope scope(code, 1);
    symbol->moduleIndex = code.CurrentModule();
    symbol->procedureId = procedureId_;
    symbol->address = symbol->LocalsEnd() / 8;
    code.SetOffset(TFrameCounter::parameters, symbol->frameBase);
    code.SetOffset(TFrameCounter::locals, symbol->LocalsStart());
    code.SetTempFrameBase(symbol->ResultOffset());
    const TFrameTemporaries frameTemporaries(code, true);
    code.AddText(" ");
    AddLabel(code, entryLabel_);
    const TDodevurerKind kind = GetDodevurerKind();
    const uint8_t core = GetDodevurerCore();
    const int32_t width = CoreDataWidth();
    const bool shadow = UsesShadow();
    // The save area, first of the handler's temporaries as while it was prepared.
    const TKindSet variable{kind::kVariable};
    if (kind == dkGCC && (core == 1 || core == 2)) {
      for (TASTPlace*& save : gccSaves_) {
        save = code.NewLongTemp(variable, basetype::kOrdinal, false, width);
        code.RegisterStorage(save);  // named by text lines only
      }
      saveArea_ = gccSaves_[0];
    } else if (!saveTemps_.empty()) {
      saveArea_ = code.NewLongTemp(variable, basetype::kOrdinal, false, saveTemps_.front());
    }
    auto operand = [&](int32_t index) {
      return saveArea_ != nullptr ? code.PlaceByteText(saveArea_, index * width / 8) : std::string();
    };
    auto gccSave = [&](int32_t index) {
      TASTPlace* save = gccSaves_[static_cast<size_t>(index)];
      return save != nullptr ? code.PlaceText(save) : std::string();
    };
    const TInterruptContextLines lines =
        InterruptContextLines(kind, core, saveCount_, shadow, operand, gccSave);
    for (const std::string& line : lines.save) code.AddText(line);
    if (!ServesWideCores(kind) && !OptionIsZero("ISR_RESET_BANK") && !body_.AllDead())
      code.AddText("   RESET_BANK");
    groups_.Generate(code);
    code.PushExitLabel(endLabel_, this);
    body_.Generate(code);
    AddLabel(code, endLabel_);
    code.PopExitLabel();
    for (const std::string& line : lines.restore) code.AddText(line);
    code.AddSourceLine(fileIndex, endPosition_);
    if (!IsInline() && Options().debug && Options().isisDebug) code.AddAsmLine("nop");
    code.AddStatement(UsesShadow() ? opFastInterruptReturn : opInterruptReturn, nullptr);
    if (code.TempHighWater() != recordedTemps_) ASTError().SemanticError(kErrRegisterAllocation, position);
  }
  code.PopProc();
  generated_ = 1;
}

}  // namespace cv
