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
// share memory.
#include <algorithm>
#include <string>

#include "compiler/ast/cASTCodeStatement.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTServices.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"

namespace cv {

namespace {

constexpr int kErrRegisterAllocation = 115;

const TASTProcCodeServices& Proc() {
  return ASTRootServices().procedures;
}
const TASTCodeServices& Code() {
  return ASTRootServices().code;
}

uint8_t Context(TASTCode& code) {
  return Proc().context ? Proc().context(code) : 0;
}
void SetContext(TASTCode& code, uint8_t context) {
  if (Proc().setContext) Proc().setContext(code, context);
}
int32_t TempHighWater(TASTCode& code) {
  return Code().tempHighWater ? Code().tempHighWater(code) : 0;
}
void AddText(TASTCode& code, const std::string& text) {
  if (Code().addText) Code().addText(code, text);
}
// The bounds of an inline body are marked with its code name as a remark line: the back ends
// read the intermediate text's lines as statements, so a bare name would be taken for one.
std::string InlineMark(const std::string& codeName) {
  return (GetDodevurerKind() == 6 ? "   // " : "   ' ") + codeName;
}
void AddLabel(TASTCode& code, TASTPlace* label) {
  if (label != nullptr && Proc().addLabel) Proc().addLabel(code, label);
}
int32_t FrameAreaSize(TASTCode& code) {
  return Proc().frameAreaSize ? Proc().frameAreaSize(code) : 0;
}
void SetFrameAreaSize(TASTCode& code, int32_t bits) {
  if (Proc().setFrameAreaSize) Proc().setFrameAreaSize(code, bits);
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
  TProcScope(TASTCode& code, uint8_t context) : code_(code), saved_(Context(code)) {
    if (Code().pushRegisterScope) Code().pushRegisterScope(code);
    SetContext(code, context);
  }
  ~TProcScope() {
    SetContext(code_, saved_);
    if (Code().popRegisterScope) Code().popRegisterScope(code_);
  }
  TProcScope(const TProcScope&) = delete;
  TProcScope& operator=(const TProcScope&) = delete;

 private:
  TASTCode& code_;
  uint8_t saved_;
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

void TASTDecProc::PrepareCode(TASTCode& code) {
  if (symbol == nullptr || attributes_.Has(kind::kMacro)) return;
  TProcScope scope(code, access_);
  procedureId_ = ASTUnique().NextProcNumber();
  if (prepared_ || preparing_ || !IsUsed()) return;
  const TASTProcCodeServices& p = Proc();
  const bool addressTaken = symbol->Holds(kind::kEventReference);
  preparing_ = 1;
  symbol->procedureId = procedureId_;
  if (symbol->codeName.empty()) symbol->codeName = ASTUnique().UniqueName(name + "_");
  const std::string& asmName = symbol->codeName;
  const uint8_t headKind = handler_ ? 1 : visibility_;
  if (p.newProcLabel) entryLabel_ = p.newProcLabel(code, "PROC_" + asmName, headKind);
  if (p.newLabel) endLabel_ = p.newLabel(code, "END_PROC_" + asmName, !addressTaken);
  if (addressTaken) ASTISR().AddCalledFromInterrupt(symbol, this);
  groups_.PrepareCode(code);
  if (addressTaken && p.resetFrameRange) p.resetFrameRange(code);
  body_.PrepareCode(code);
  PrepareFrame(code);
  if (!addressTaken && symbol->FrameEnd() >= FrameAreaSize(code))
    SetFrameAreaSize(code, symbol->FrameEnd() + 8);
  preparing_ = 0;
  prepared_ = 1;
}

void TASTDecProc::PrepareFrame(TASTCode& code) {
  recordedTemps_ = TempHighWater(code);
  symbol->temporariesArea = recordedTemps_;
  PlaceFrame(code);
}

void TASTDecProc::PlaceFrame(TASTCode& code) {
  if (symbol == nullptr) return;
  const TASTProcCodeServices& p = Proc();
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
    if (access_ == 0 && p.skipProtected) p.skipProtected(code, *symbol);
    if (p.frameEndMax && p.setFrameEndMax && p.frameEndMax(code) < symbol->FrameEnd())
      p.setFrameEndMax(code, symbol->FrameEnd());
    if (p.frameStartMin && p.setFrameStartMin && p.frameStartMin(code) > symbol->frameBase)
      p.setFrameStartMin(code, symbol->frameBase);
  }
  if (access_ == 0 && p.skipProtected) p.skipProtected(code, *symbol);
  callees_.erase(std::remove(callees_.begin(), callees_.end(), nullptr), callees_.end());
  framePlaced_ = 1;
}

void TASTDecProc::PrepareInterruptCode(TASTCode& code) {
  if (symbol == nullptr || !IsUsed()) return;
  TProcScope scope(code, 1);
  const TASTProcCodeServices& p = Proc();
  groups_.PrepareCode(code);
  if (p.resetFrameRange) p.resetFrameRange(code);
  body_.PrepareCode(code);
  recordedTemps_ = TempHighWater(code);
  symbol->temporariesArea = recordedTemps_;
  const int32_t levelBase = ASTISR().LevelFrameBase(symbol);
  if (levelBase >= symbol->frameBase) {
    symbol->frameBase = RoundToCore(levelBase);
    if (symbol->FrameEnd() >= FrameAreaSize(code)) SetFrameAreaSize(code, symbol->FrameEnd() + 8);
  }
}

// ---- generation -----------------------------------------------------------------------------

void TASTDecProc::Generate(TASTCode& code) {
  if (symbol == nullptr || !prepared_ || generated_) return;
  // Address-taken subs are generated in interrupt context, through the interrupt manager.
  if (symbol->Holds(kind::kEventReference)) return;
  if (!IsInline()) {
    GenerateProcedure(code, false);
    return;
  }
  if (inlineBodyGenerated_) return;
  AddText(code, InlineMark(symbol->codeName));
  inlineStart_ = Code().lastStatement ? Code().lastStatement(code) : nullptr;
  GenerateProcedure(code, false);
  AddText(code, InlineMark(symbol->codeName));
  inlineEnd_ = Code().lastStatement ? Code().lastStatement(code) : nullptr;
  if (Proc().clearCopyMarks) Proc().clearCopyMarks(code, inlineStart_, inlineEnd_);
  // The body is only the template of its copies: it is written where it is called, not here,
  // unless its address is taken, which calls it as a routine.
  if (symbol->addressTaken == 0) {
    for (TASTCodeStatement* s = inlineStart_; s != nullptr; s = s->next) {
      s->emit = 0;
      if (s == inlineEnd_) break;
    }
  }
  inlineBodyGenerated_ = 1;
}

void TASTDecProc::GenerateInterruptCode(TASTCode& code) {
  if (symbol == nullptr || !IsUsed() || !symbol->Holds(kind::kEventReference)) return;
  GenerateProcedure(code, true);
}

void TASTDecProc::GenerateProcedure(TASTCode& code, bool interruptContext) {
  const TASTProcCodeServices& p = Proc();
  const TASTCodeServices& c = Code();
  if (p.pushProc) p.pushProc(code, procedureId_, IsInline());
  {
    TProcScope scope(code, interruptContext ? 1 : access_);
    if (c.currentModule) symbol->moduleIndex = c.currentModule(code);
    symbol->procedureId = procedureId_;
    if (IsUsed()) {
      symbol->address = symbol->LocalsEnd() / 8;
      if (c.setOffset) {
        c.setOffset(code, TFrameCounter::parameters, symbol->frameBase);
        c.setOffset(code, TFrameCounter::locals, symbol->LocalsStart());
      }
      if (p.setTempFrameBase) p.setTempFrameBase(code, symbol->ResultOffset());
    }
    const bool bodiless = attributes_.Has(kind::kNoBody) && !interruptContext;
    if (!bodiless) {
      AddText(code, " ");
      AddLabel(code, entryLabel_);
    }
    groups_.Generate(code);
    if (p.pushExitLabel) p.pushExitLabel(code, endLabel_, this);
    body_.Generate(code);
    if (attributes_.Has(kind::kExternalName) && !interruptContext) GenerateExternalCall(code);
    if (!bodiless) AddLabel(code, endLabel_);
    if (p.popExitLabel) p.popExitLabel(code);
    if (interruptContext || (!bodiless && !IsParameterOnly())) {
      const bool debugNop = !IsInline() && Options().debug && Options().isisDebug;
      const bool ends = p.endsWithProcReturn && p.endsWithProcReturn(code);
      if (debugNop || !ends) {
        if (p.addSourceLine) p.addSourceLine(code, fileIndex, endPosition_);
        if (debugNop && p.addAsmLine) p.addAsmLine(code, "nop");
        if (p.addStatement) p.addStatement(code, opProcEnd);
      }
    }
    if (TempHighWater(code) != recordedTemps_) ASTError().SemanticError(kErrRegisterAllocation, position);
  }
  if (p.popProc) p.popProc(code);
  generated_ = 1;
}

void TASTDecProc::GenerateExternalCall(TASTCode& code) {
  const TASTProcCodeServices& p = Proc();
  std::string line = "   ";
  if (resultPlace_ != nullptr && p.placeText) line += p.placeText(code, resultPlace_, -1) + " = ";
  line += externalName_ + "(";
  bool first = true;
  for (TASTLink* group = groups_.First(); group != nullptr; group = group->Next()) {
    auto* block = dynamic_cast<TASTDecFormalBlock*>(group);
    TASTDecFormalID* formal = block != nullptr ? block->FirstFormal() : nullptr;
    if (formal == nullptr || formal->symbol == nullptr) continue;
    TSym& f = *formal->symbol;
    std::string text;
    if (!f.IsByReference()) {
      if (p.newIdPlace && p.placeText)
        text = p.placeText(code, p.newIdPlace(code, f, f.SizeInBits(), f.isSigned != 0), -1);
    } else if (std::string cast = ExternalArgumentCast(f); !cast.empty() && p.newIdPlace && p.placeText) {
      text = cast + p.placeText(
                        code, p.newIdPlace(code, f, PointerWidth(f.kinds.Bytes(), f.passingMode), false), -1);
    }
    f.CountUse(true);
    if (!first) line += ", ";
    line += text;
    first = false;
  }
  line += ");";
  AddText(code, line);
}

// ---- subs and functions ---------------------------------------------------------------------

void TASTDecSub::PrepareCode(TASTCode& code) {
  if (IsEvent()) return;
  TASTDecProc::PrepareCode(code);
}

void TASTDecSub::Generate(TASTCode& code) {
  if (IsEvent()) return;
  TASTDecProc::Generate(code);
}

void TASTDecFunc::Generate(TASTCode& code) {
  if (symbol != nullptr && attributes_.Has(kind::kExternalName) && Proc().newIdPlace) {
    // The result lies after the locals, where the callers read it: its place takes that address
    // now, before the procedure's generation sets it on the symbol.
    if (IsUsed()) symbol->address = symbol->LocalsEnd() / 8;
    resultPlace_ = Proc().newIdPlace(code, *symbol, symbol->SizeInBits(), symbol->isSigned != 0);
  }
  TASTDecProc::Generate(code);
  if (symbol != nullptr && IsUsed() && !symbol->aliasFlag && resultType_ != nullptr &&
      resultType_->Holds(kind::kStringType) && !ResultFollowsParameter() && !resultSizeGiven_)
    ASTError().WarningByKind(3, resultPosition_, name);
}

// ---- interrupt handlers -------------------------------------------------------------------------

TInterruptContextLines InterruptContextLines(uint8_t kind, uint8_t core, int32_t saveCount, bool shadow,
                                             const std::function<std::string(int32_t)>& saveArea,
                                             const std::function<std::string(int32_t)>& gccSave) {
  TInterruptContextLines lines;
  if (kind == 6 && (core == 1 || core == 2)) {
    static const char* const registers[] = {"reg0", "reg1", "a0", "a1", "a2"};
    for (int i = 0; i < 5; ++i) lines.save.push_back("   " + gccSave(i) + " = " + registers[i] + ";");
    for (int i = 4; i >= 0; --i)
      lines.restore.push_back("   " + std::string(registers[i]) + " = " + gccSave(i) + ";");
    return lines;
  }
  if (kind == 3 || kind == 6 || saveCount <= 0) return lines;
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

void TASTDecInterrupt::PrepareCode(TASTCode& code) {
  procedureId_ = ASTUnique().NextProcNumber();
  if (symbol == nullptr || !IsUsed() || prepared_) return;
  TProcScope scope(code, access_);
  groups_.PrepareCode(code);
  if (Proc().resetFrameRange) Proc().resetFrameRange(code);
  body_.PrepareCode(code);
  PrepareFrame(code);
  if (symbol->codeName.empty()) symbol->codeName = ASTUnique().UniqueName(name + "_");
  prepared_ = 1;
}

void TASTDecInterrupt::Generate(TASTCode& code) {
  (void)code;
}

bool TASTDecInterrupt::UsesShadow() const {
  return ASTISR().ShadowAllowed(level_number_);
}

void TASTDecInterrupt::PrepareInterruptCode(TASTCode& code) {
  if (symbol == nullptr || !IsUsed()) return;
  const TASTProcCodeServices& p = Proc();
  TProcScope scope(code, 1);
  if (symbol->codeName.empty()) symbol->codeName = ASTUnique().UniqueName(name + "_");
  if (!vectorName_.empty()) {
    symbol->codeName = vectorName_;
    if (p.newInterruptLabel) entryLabel_ = p.newInterruptLabel(code, vectorName_, vectorNumber_, iplText_);
  } else if (p.newInterruptLabel) {
    entryLabel_ = p.newInterruptLabel(code, "ISR_" + symbol->codeName, vectorNumber_, iplText_);
  }
  if (p.newLabel) endLabel_ = p.newLabel(code, "END_ISR_" + symbol->codeName, false);
  groups_.PrepareCode(code);
  // The save area.
  const uint8_t kind = GetDodevurerKind();
  const uint8_t core = GetDodevurerCore();
  const int32_t width = CoreDataWidth();
  saveCount_ = 0;
  saveArea_ = nullptr;
  saveTemps_.clear();
  if (kind == 6 && (core == 1 || core == 2)) {
    // Five registers of one data width each: reg0, reg1, a0, a1, a2.
    for (TASTPlace*& save : gccSaves_) {
      save = p.newLongTemp ? p.newLongTemp(code, width) : nullptr;
      saveTemps_.push_back(width);
    }
    saveArea_ = gccSaves_[0];
  } else if (kind != 3 && kind != 6 && (level_number_ == 1 || level_number_ == 2)) {
    saveCount_ = ASTISR().ShadowAllowed(level_number_) ? 0 : 3;
    if (saveCount_ > 0 && p.newLongTemp) {
      saveArea_ = p.newLongTemp(code, saveCount_ * width);
      saveTemps_.push_back(saveCount_ * width);
    }
  }
  if (p.resetFrameRange) p.resetFrameRange(code);
  body_.PrepareCode(code);
  recordedTemps_ = TempHighWater(code);
  symbol->temporariesArea = recordedTemps_;
  const int32_t levelBase = ASTISR().LevelFrameBase(symbol);
  if (levelBase >= symbol->frameBase) {
    symbol->frameBase = RoundToCore(levelBase);
    if (symbol->FrameEnd() >= FrameAreaSize(code)) SetFrameAreaSize(code, symbol->FrameEnd() + 8);
  }
}

void TASTDecInterrupt::GenerateInterruptCode(TASTCode& code) {
  if (symbol == nullptr || !IsUsed()) return;
  const TASTProcCodeServices& p = Proc();
  const TASTCodeServices& c = Code();
  if (p.pushProc) p.pushProc(code, procedureId_, IsInline());
  {
    TProcScope scope(code, 1);
    if (c.currentModule) symbol->moduleIndex = c.currentModule(code);
    symbol->procedureId = procedureId_;
    symbol->address = symbol->LocalsEnd() / 8;
    if (c.setOffset) {
      c.setOffset(code, TFrameCounter::parameters, symbol->frameBase);
      c.setOffset(code, TFrameCounter::locals, symbol->LocalsStart());
    }
    if (p.setTempFrameBase) p.setTempFrameBase(code, symbol->ResultOffset());
    AddText(code, " ");
    AddLabel(code, entryLabel_);
    const uint8_t kind = GetDodevurerKind();
    const int32_t width = CoreDataWidth();
    const bool shadow = UsesShadow();
    auto operand = [&](int32_t index) {
      return p.placeText && saveArea_ != nullptr ? p.placeText(code, saveArea_, index * width / 8)
                                                 : std::string();
    };
    auto gccSave = [&](int32_t index) {
      TASTPlace* save = gccSaves_[static_cast<size_t>(index)];
      return p.placeText && save != nullptr ? p.placeText(code, save, -1) : std::string();
    };
    const TInterruptContextLines lines =
        InterruptContextLines(kind, GetDodevurerCore(), saveCount_, shadow, operand, gccSave);
    // The save area takes the same room as while the handler was prepared.
    if (p.reserveLongTemp)
      for (int32_t bits : saveTemps_) p.reserveLongTemp(code, bits);
    for (const std::string& line : lines.save) AddText(code, line);
    if (kind != 3 && kind != 6 && !OptionIsZero("ISR_RESET_BANK") && !body_.AllDead())
      AddText(code, "   RESET_BANK");
    groups_.Generate(code);
    if (p.pushExitLabel) p.pushExitLabel(code, endLabel_, this);
    body_.Generate(code);
    AddLabel(code, endLabel_);
    if (p.popExitLabel) p.popExitLabel(code);
    for (const std::string& line : lines.restore) AddText(code, line);
    if (p.addSourceLine) p.addSourceLine(code, fileIndex, endPosition_);
    if (!IsInline() && Options().debug && Options().isisDebug && p.addAsmLine) p.addAsmLine(code, "nop");
    if (p.addStatement) p.addStatement(code, UsesShadow() ? opFastInterruptReturn : opInterruptReturn);
    if (TempHighWater(code) != recordedTemps_) ASTError().SemanticError(kErrRegisterAllocation, position);
  }
  if (p.popProc) p.popProc(code);
  generated_ = 1;
}

}  // namespace cv
