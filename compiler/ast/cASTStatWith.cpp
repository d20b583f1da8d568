// WITH blocks (name lookup through the targets) and SAVE ... RESTORE context blocks.
#include "compiler/ast/cASTStatWith.h"

#include <algorithm>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/driver/cDodevurer.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrInvalidExpression = 4;
constexpr int kErrSaveConstant = 9;
constexpr int kErrIdentifierExpected = 11;
constexpr int kErrNotByReference = 82;
constexpr int kErrEventHandler = 105;
constexpr int kErrModuleLevelSave = 157;
constexpr int kErrRecursiveSave = 158;

const TKindSet kWithKinds{kind::kModule, kind::kProgram,     kind::kVariable,
                          kind::kArray,  kind::kStringArray, kind::kString};
const TKindSet kWritableKinds{kind::kVariable, kind::kArray, kind::kStringArray, kind::kString};
const TKindSet kRoutineKinds{kind::kSub, kind::kFunction};

// The storage a symbol stands for.
TSym* StorageOf(TSym* symbol) {
  return symbol->baseVariable != nullptr ? symbol->baseVariable : symbol;
}

// Storage at a fixed address, or a SYSTEM register.
bool IsRegister(const TSym* symbol) {
  return symbol->registerPlaced != 0 || symbol->absolute != 0 || symbol->systemFlag != 0;
}

bool IsRoutine(const TSym* symbol) {
  return SymKindIn(symbol->kinds, kRoutineKinds) && !symbol->Holds(kind::kVariable);
}

TSym* SymbolOf(TASTNode* node) {
  auto* declaration = dynamic_cast<TASTDecID*>(node);
  return declaration != nullptr ? declaration->symbol : nullptr;
}

// The members of a compound sub, each with its overloads.
std::vector<TSym*> CompoundMembers(const TSym* symbol, TASTNode* scope) {
  std::vector<TSym*> out;
  auto* compound = dynamic_cast<TASTDecProcMulti*>(symbol->declaringNode);
  if (compound == nullptr) return out;
  for (const auto& member : compound->MemberNames())
    if (TSym* s = scope->FindSymbol(member.text)) out.push_back(s);
  return out;
}

// The symbol and its overloads.
std::vector<TSym*> Overloads(TSym* symbol) {
  std::vector<TSym*> out;
  for (TASTNode* member : symbol->members)
    if (TSym* s = SymbolOf(member)) out.push_back(s);
  if (out.empty()) out.push_back(symbol);
  return out;
}

int32_t FrameBits(const TSym* symbol) {
  return symbol->FrameSize() > 0 || symbol->frameBase != 0 ? symbol->FrameEnd() + 8 : 0;
}

}  // namespace

// ---- TASTStatWith ----

TASTStatWith::TASTStatWith(TASTNode* parent, TPosition pos)
    : TASTStatBlock(parent, kBlockBuckets, pos), targets_(this) {}

void TASTStatWith::AddTarget(std::unique_ptr<TASTExp> expression) {
  std::unique_ptr<TASTExp> target;
  StoreExpression(this, target, std::move(expression), false);
  if (!target) return;
  targets_.Append(std::move(target));
}

TSym* TASTStatWith::FindSymbol(std::string_view name) {
  for (TASTLink* item = targets_.First(); item != nullptr; item = item->Next()) {
    auto* target = static_cast<TASTExp*>(item);
    TSym* symbol = target->Symbol;
    if (symbol == nullptr) continue;
    if (symbol->Holds(kind::kModule) || symbol->Holds(kind::kProgram)) {
      if (symbol->declaringNode != nullptr)
        if (TSym* found = symbol->declaringNode->FindSymbol(name)) return found;
      continue;
    }
    TSym* type = symbol->elementType;
    if (type != nullptr && type->declaringNode != nullptr) {
      if (TSym* found = type->declaringNode->FindScopeSymbol(name)) {
        found->withLink = target;
        return found;
      }
    }
  }
  return TASTStatBlock::FindSymbol(name);
}

void TASTStatWith::Resolve() {
  targets_.Resolve();
  TASTStatBlock::Resolve();
}

void TASTStatWith::CheckTypes() {
  for (TASTLink* item = targets_.First(); item != nullptr; item = item->Next()) {
    auto* target = static_cast<TASTExp*>(item);
    target->CheckTypes();
    const TKindSet kinds =
        target->Symbol != nullptr ? target->TypeSet | target->Symbol->kinds : target->TypeSet;
    if (!SymKindIn(kinds, kWithKinds)) StatError(kErrInvalidExpression, target->position);
  }
  TASTStatBlock::CheckTypes();
}

void TASTStatWith::Optimise() {
  targets_.Optimise();
  TASTStatBlock::Optimise();
}

void TASTStatWith::AnalyseAccess(TCodeList& code) {
  for (TASTLink* item = targets_.First(); item != nullptr; item = item->Next()) {
    auto* target = static_cast<TASTExp*>(item);
    const uint8_t mode = target->AccessMode;
    target->SetAccessMode(0);
    target->AnalyseAccess(code);
    target->SetAccessMode(mode);
  }
  TASTStatBlock::AnalyseAccess(code);
}

void TASTStatWith::CollectCallOrder(TCodeList& code) {
  targets_.CollectCallOrder(code);
  TASTStatBlock::CollectCallOrder(code);
}

void TASTStatWith::BuildCallGraph(TCodeList& code) {
  targets_.BuildCallGraph(code);
  TASTStatBlock::BuildCallGraph(code);
}

void TASTStatWith::CountUse(bool increment) {
  if (IsDead()) return;
  TASTStatBlock::CountUse(increment);
  targets_.CountUse(increment);
}

bool TASTStatWith::IsUsed() {
  const bool body = TASTStatBlock::IsUsed();
  return body || targets_.IsUsed();
}

void TASTStatWith::PropagateSizes() {
  TASTStatBlock::PropagateSizes();
  targets_.PropagateSizes();
}

// ---- TASTStatSave ----

TASTStatSave::TASTStatSave(TASTNode* parent, TPosition pos)
    : TASTStatBlock(parent, kBlockBuckets, pos), items_(this) {}

void TASTStatSave::AddSaveItem(std::unique_ptr<TASTExp> expression) {
  std::unique_ptr<TASTExp> item;
  StoreExpression(this, item, std::move(expression), false);
  if (item) items_.Append(std::move(item));
}

bool TASTStatSave::IsContextSave() const {
  for (TASTLink* item = items_.First(); item != nullptr; item = item->Next()) {
    const auto* constant = AsOrdinalConstant(static_cast<TASTExp*>(item));
    if (constant != nullptr && constant->Value == 0) return true;
  }
  return false;
}

bool TASTStatSave::NeedsSaving(const TASTExp& item) const {
  TSym* symbol = item.Symbol;
  if (symbol == nullptr) return false;
  if (symbol->IsUsed()) return true;
  if (symbol->Holds(kind::kCompound)) {
    for (TSym* member : CompoundMembers(symbol, const_cast<TASTStatSave*>(this)))
      for (TSym* overload : Overloads(member))
        if (overload->IsUsed()) return true;
  }
  if (symbol->overloadMark != 0)
    for (TSym* overload : Overloads(symbol))
      if (overload->IsUsed()) return true;
  if (IsRegister(symbol)) {
    symbol->CountUse(true);
    return true;
  }
  return false;
}

bool TASTStatSave::TakeItem(TASTExp& item) {
  if (!NeedsSaving(item)) return false;
  TSym* storage = StorageOf(item.Symbol);
  if (std::find(savedStorage_.begin(), savedStorage_.end(), storage) != savedStorage_.end()) return false;
  savedStorage_.push_back(storage);
  // FSRn is saved through its two bytes: they count as saved with it.
  for (const char* fsr : {"FSR0", "FSR1", "FSR2"}) {
    if (!plat::EqualsNoCase(item.Symbol->name, fsr)) continue;
    TSym* low = FindSymbol(std::string(fsr) + "L");
    TSym* high = FindSymbol(std::string(fsr) + "H");
    if (low != nullptr && StorageOf(low) == storage) {
      savedStorage_.push_back(low);
      if (high != nullptr) savedStorage_.push_back(StorageOf(high));
    }
  }
  return true;
}

int32_t TASTStatSave::RoutineFrameBits() const {
  int32_t bits = 0;
  for (TASTLink* link = items_.First(); link != nullptr; link = link->Next()) {
    TSym* symbol = static_cast<TASTExp*>(link)->Symbol;
    if (symbol == nullptr || !IsRoutine(symbol)) continue;
    std::vector<TSym*> routines;
    if (symbol->Holds(kind::kCompound)) {
      for (TSym* member : CompoundMembers(symbol, const_cast<TASTStatSave*>(this)))
        for (TSym* overload : Overloads(member)) routines.push_back(overload);
    } else if (symbol->overloadMark != 0) {
      for (TSym* overload : Overloads(symbol))
        if (overload->IsUsed()) routines.push_back(overload);
    } else {
      routines.push_back(symbol);
    }
    for (TSym* routine : routines) bits = std::max(bits, FrameBits(routine));
  }
  return bits;
}

void TASTStatSave::Resolve() {
  items_.Resolve();
  TASTStatBlock::Resolve();
  SetDead(AllDead());
}

void TASTStatSave::CheckTypes() {
  TASTNode* procedure = EnclosingProc(this);
  if (procedure == nullptr) {
    StatError(kErrModuleLevelSave, position);
  } else {
    const bool handler = dynamic_cast<TASTDecInterrupt*>(procedure) != nullptr ||
                         (dynamic_cast<TASTDecSub*>(procedure) != nullptr && SymbolOf(procedure) != nullptr &&
                          SymbolOf(procedure)->Holds(kind::kEventReference));
    for (TASTLink* link = items_.First(); link != nullptr; link = link->Next()) {
      auto* item = static_cast<TASTExp*>(link);
      TSym* symbol = item->Symbol;
      if (const auto* constant = AsOrdinalConstant(item)) {
        if (constant->Value != 0) StatError(kErrSaveConstant, item->position);
        continue;
      }
      if (symbol == nullptr) {
        StatError(kErrIdentifierExpected, item->position);
        continue;
      }
      if (symbol->declaringNode == procedure) {
        StatError(kErrRecursiveSave, item->position);
        continue;
      }
      if (IsRoutine(symbol) || SymKindIn(symbol->kinds, kWritableKinds)) {
        if (symbol->Holds(kind::kEventReference)) StatError(kErrEventHandler, item->position);
      } else {
        StatError(kErrNotByReference, item->position);
      }
      if (handler && IsRegister(symbol)) symbol->CountUse(true);
    }
  }
  TASTStatBlock::CheckTypes();
}

bool TASTStatSave::IsUsed() {
  const bool body = TASTStatBlock::IsUsed();
  return body || items_.IsUsed();
}

void TASTStatSave::PropagateSizes() {
  TASTStatBlock::PropagateSizes();
  items_.PropagateSizes();
}

void TASTStatSave::BuildCallGraph(TCodeList& code) {
  items_.BuildCallGraph(code);
  TASTStatBlock::BuildCallGraph(code);
}

void TASTStatSave::PrepareCode(TCodeList& code) {
  if (IsDead()) return;
  savedStorage_.clear();
  code.FreeTemps();
  int32_t reserved = 0;
  auto reserve = [&](int32_t bits) {
    code.ReserveLongTemp(bits);
    ++reserved;
  };
  for (TASTLink* link = items_.First(); link != nullptr; link = link->Next()) {
    auto* item = static_cast<TASTExp*>(link);
    if (AsOrdinalConstant(item) != nullptr || item->Symbol == nullptr || IsRoutine(item->Symbol)) continue;
    if (TakeItem(*item)) reserve(item->Symbol->SizeInBits());
  }
  const TDodevurerKind kind = GetDodevurerKind();
  const int32_t frameBits = RoutineFrameBits();
  if (IsContextSave() && !ServesWideCores(kind)) {
    for (int i = 0; i < 4; ++i) reserve(CoreDataWidth());
    reserve(CoreDataWidth());                     // PRODL
    if (kind != dkPBP) reserve(CoreDataWidth());  // PRODH
    reserve(frameBits + 8 * code.RamStart());     // the frame area
  } else if (frameBits > 0) {
    reserve(frameBits);
  }
  TASTStatBlock::PrepareCode(code);
  for (int32_t i = 0; i < reserved; ++i) code.FreeLastLongTemp();
}

void TASTStatSave::Generate(TCodeList& code) {
  if (IsDead()) return;
  savedStorage_.clear();
  std::vector<TContextItem> saved;
  auto save = [&](TASTPlace* source, int32_t bits, uint8_t opcode) {
    TContextItem item;
    item.source = source;
    item.save = code.NewLongTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, bits);
    item.opcode = opcode;
    code.AddStatement(opcode, item.save, item.source);
    saved.push_back(item);
  };
  auto saveRegister = [&](const char* name) {
    TSym* symbol = FindSymbol(name);
    if (symbol == nullptr) return;
    TSym* storage = StorageOf(symbol);
    if (std::find(savedStorage_.begin(), savedStorage_.end(), storage) != savedStorage_.end()) return;
    savedStorage_.push_back(storage);
    save(code.NewIdPlace(symbol, CoreDataWidth(), false), CoreDataWidth(), opAssign);
  };
  for (TASTLink* link = items_.First(); link != nullptr; link = link->Next()) {
    auto* item = static_cast<TASTExp*>(link);
    if (AsOrdinalConstant(item) != nullptr || item->Symbol == nullptr || IsRoutine(item->Symbol)) continue;
    if (!TakeItem(*item)) continue;
    TSym* root = item->RootSymbol != nullptr ? item->RootSymbol : item->Symbol;
    const int32_t bits = item->Symbol->SizeInBits();
    save(code.NewIdPlace(root, bits, false), bits, opAssign);
  }
  const TDodevurerKind kind = GetDodevurerKind();
  const bool context = IsContextSave();
  const bool wordCore = ServesWideCores(kind) && GetDodevurerCore() == 1;
  const int32_t frameBits = RoutineFrameBits();
  if (context && !ServesWideCores(kind)) {
    for (const char* name : {"FSR0L", "FSR0H", "FSR1L", "FSR1H"}) saveRegister(name);
    save(code.NewOrdinalLiteral(0), frameBits + 8 * code.RamStart(), opBlockCopy);
    saveRegister("PRODL");
    if (kind != dkPBP) saveRegister("PRODH");
  } else if (context && wordCore) {
    for (const char* reg : {"w0", "w2", "w4", "w6", "w8", "w10", "w12"})
      code.AddAsmLine(std::string("mov.d ") + reg + ",[w15++]");
  } else if (!context && frameBits > 0) {
    TContextItem item;
    item.save = code.NewLongTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, frameBits);
    item.source = code.CopyAtAddress(item.save, 0);
    code.AddStatement(opAssign, item.save, item.source);
    saved.push_back(item);
  }
  code.FreeTemps();
  TASTStatBlock::Generate(code);
  if (context && wordCore) {
    for (const char* reg : {"w12", "w10", "w8", "w6", "w4", "w2", "w0"})
      code.AddAsmLine(std::string("mov.d [--w15],") + reg);
  }
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
    code.AddStatement(it->opcode, it->source, it->save);
    code.FreeLastLongTemp();
  }
}

}  // namespace cv
