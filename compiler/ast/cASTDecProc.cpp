// Procedure declarations: declaring with overload sets, the attribute set, filing parameter
// groups and body items, external names and prototype matching.
//
// Design choice: the first procedure of a name keeps the name's symbol and heads the set; every
// later one gets a symbol of its own under a unique name whose overload head is the shared
// symbol, so each member can carry its own frame and labels.
#include "compiler/ast/cASTDecProc.h"

#include <algorithm>

#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/driver/cDodevurer.h"
#include "platform/Text.h"

namespace cv {

namespace {

std::vector<TSym*> FormalsOf(const TASTList& groups) {
  std::vector<TSym*> formals;
  for (TASTLink* item = groups.First(); item != nullptr; item = item->Next())
    if (auto* block = dynamic_cast<IASTVarBlock*>(item)) {
      std::vector<TSym*> symbols = block->VariableSymbols();
      formals.insert(formals.end(), symbols.begin(), symbols.end());
    }
  return formals;
}

TASTDecFormalID* FirstOfGroup(const TASTLink* group) {
  auto* block = dynamic_cast<const TASTDecFormalBlock*>(group);
  return block != nullptr ? block->FirstFormal() : nullptr;
}

bool SameShape(const TSym* a, const TSym* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->baseType == b->baseType && a->elementSize == b->elementSize && a->isSigned == b->isSigned &&
         a->passingMode == b->passingMode && a->Holds(kind::kArray) == b->Holds(kind::kArray) &&
         a->Holds(kind::kStringArray) == b->Holds(kind::kStringArray) && a->elementType == b->elementType;
}

}  // namespace

// ---- TASTDecProc --------------------------------------------------------------------------

TASTDecProc::TASTDecProc(const TKindSet& attributes, TPosition pos, uint8_t visibility,
                         const std::string& procName, TASTNode* parent)
    : TASTDecIDScope(parent, kProcedureBuckets),
      attributes_(attributes),
      visibility_(visibility),
      groups_(this),
      body_(this, kBlockBuckets) {
  SetEnclosingKind(TEnclosingKind::procedure);
  position = pos;
  name = procName;
  Declare(procName, this, visibility);
  ApplyAttributes();
  if (overloadFound_) JoinOverloadSet();
}

TASTDecProc::~TASTDecProc() {
  LeaveOverloadSet();
  // A symbol of its own (an overload member's) stays in the table: it must not point here.
  if (symbol != nullptr && symbol->declaringNode == this) symbol->declaringNode = nullptr;
  body_.Clear();
  groups_.Clear();
}

void TASTDecProc::Declare(const std::string& declaredName, TASTNode* declaringNode, uint8_t visibility) {
  TASTDecIDScope::Declare(declaredName, declaringNode, visibility);
  overloadFound_ = symbol != nullptr && symbol->declaringNode != this;
}

void TASTDecProc::ApplyAttributes() {
  if (symbol == nullptr || overloadFound_) return;
  if (symbol->kinds == TKindSet{kind::kUntyped})
    symbol->kinds = attributes_;
  else
    symbol->kinds = symbol->kinds | attributes_;
}

void TASTDecProc::JoinOverloadSet() {
  TSym* shared = symbol;
  if (shared == nullptr) return;
  // The procedure that owns the name joins first.
  if (auto* owner = dynamic_cast<TASTDecProc*>(shared->declaringNode);
      owner != nullptr && !owner->inOverloadSet_) {
    shared->overloadHead = shared;
    shared->members.push_back(owner);
    owner->inOverloadSet_ = 1;
  }
  if (shared->members.empty()) {
    shared->overloadHead = shared;
    shared->members.push_back(this);
    inOverloadSet_ = 1;
    return;
  }
  auto own = std::make_unique<TSym>(ASTUnique().OverloadName(name));
  own->scope = visibility_;
  own->lookupScope = visibility_;
  own->declaringNode = this;
  own->kinds = shared->kinds | attributes_;
  own->overloadHead = shared;
  TASTNode* parent = Parent();
  TSym* entered = parent != nullptr ? parent->AddSymbol(std::move(own)) : nullptr;
  if (entered == nullptr) return;
  symbol = entered;
  shared->members.push_back(this);
  inOverloadSet_ = 1;
}

void TASTDecProc::LeaveOverloadSet() {
  if (!inOverloadSet_ || symbol == nullptr) return;
  TSym* head = symbol->overloadHead != nullptr ? symbol->overloadHead : symbol;
  auto& members = head->members;
  members.erase(std::remove(members.begin(), members.end(), this), members.end());
  inOverloadSet_ = 0;
}

TASTNode* TASTDecProc::AddMember(std::unique_ptr<TASTNode> node) {
  if (!node) return nullptr;
  auto* link = dynamic_cast<TASTLink*>(node.get());
  if (link == nullptr) return nullptr;
  std::unique_ptr<TASTLink> item(static_cast<TASTLink*>(node.release()));
  TASTLink* raw = item.get();
  auto* block = dynamic_cast<IASTVarBlock*>(raw);
  // While the heading is read, a variable block is a parameter group.
  if (block != nullptr && headingOpen_) {
    for (TSym* formal : block->VariableSymbols()) formal->storageClass = storage::kParameter;
    auto* previous = dynamic_cast<TASTDecFormalBlock*>(groups_.Last());
    auto* group = dynamic_cast<TASTDecFormalBlock*>(raw);
    if (groups_.Add(item) != 1) return nullptr;
    if (previous != nullptr && group != nullptr)
      if (TASTDecFormalID* last = previous->LastFormal()) last->nextGroup = group;
    return raw;
  }
  // The body block gives a variable block its storage class (6, or 7 in an interrupt handler)
  // and frees what it does not file.
  return body_.AddItem(std::unique_ptr<TASTNode>(item.release()));
}

void TASTDecProc::SetExternalName(const std::string& text) {
  externalName_.clear();
  for (char c : text)
    if (c != '"') externalName_ += c;
  attributes_.Remove(kind::kNoBody);
  attributes_.Add(kind::kExternalName);
  if (symbol != nullptr) {
    symbol->kinds.Remove(kind::kNoBody);
    symbol->kinds.Add(kind::kExternalName);
  }
  inline_ = 1;
}

int32_t TASTDecProc::ParameterCount() const {
  int32_t count = 0;
  for (const TASTDecFormalID* f = FirstFormal(); f != nullptr; f = NextFormal(f)) ++count;
  return count;
}

TASTDecFormalID* TASTDecProc::FirstFormal() const {
  for (TASTLink* group = groups_.First(); group != nullptr; group = group->Next())
    if (TASTDecFormalID* first = FirstOfGroup(group)) return first;
  return nullptr;
}

TASTDecFormalID* TASTDecProc::NextFormal(const TASTDecFormalID* formal) const {
  if (formal == nullptr) return nullptr;
  for (TASTLink* next = formal->Next(); next != nullptr; next = next->Next())
    if (auto* id = dynamic_cast<TASTDecFormalID*>(next)) return id;
  // The next group: the link of the last formal, else the group that follows in the list.
  const TASTLink* group = formal->nextGroup;
  if (group == nullptr) {
    TASTDecFormalBlock* own = formal->Group();
    group = own != nullptr ? own->Next() : nullptr;
  }
  for (; group != nullptr; group = group->Next())
    if (TASTDecFormalID* first = FirstOfGroup(group)) return first;
  return nullptr;
}

int32_t TASTDecProc::RequiredCount() const {
  int32_t count = 0;
  for (const TASTDecFormalID* f = FirstFormal(); f != nullptr; f = NextFormal(f))
    if (f->symbol == nullptr || f->symbol->hasDefault == 0) ++count;
  return count;
}

void TASTDecProc::GetFormals(std::vector<TASTDecFormalID*>& list) const {
  for (TASTDecFormalID* f = FirstFormal(); f != nullptr; f = NextFormal(f)) list.push_back(f);
}

void TASTDecProc::AddCallee(TASTDecProc* callee) {
  if (callee == nullptr || callee == this) return;
  callees_.push_back(callee);
}

void TASTDecProc::RemoveCallee(TASTDecProc* callee) {
  callees_.erase(std::remove(callees_.begin(), callees_.end(), callee), callees_.end());
}

void TASTDecProc::TakeDefinition(TASTDecProc& definition) {
  attributes_.Add(kind::kDefined);
  attributes_.Remove(kind::kNoBody);
  if (symbol != nullptr) {
    symbol->kinds.Add(kind::kDefined);
    symbol->kinds.Remove(kind::kNoBody);
  }
  access_ = definition.access_;
  inline_ = definition.inline_;
  inlineAllowed_ = definition.inlineAllowed_;
  overloads_ = definition.overloads_;
  endPosition_ = definition.endPosition_;
}

bool TASTDecProc::MatchesSignature(const TASTDecProc& other) const {
  const std::vector<TSym*> mine = FormalsOf(groups_);
  const std::vector<TSym*> theirs = FormalsOf(other.groups_);
  if (mine.size() != theirs.size()) return false;
  for (size_t i = 0; i < mine.size(); ++i)
    if (!SameShape(mine[i], theirs[i])) return false;
  return true;
}

void TASTDecProc::Dump(std::vector<std::string>& lines) {
  if (symbol == nullptr || !symbol->IsUsed()) return;
  lines.emplace_back("//-----------------------------------------------------");
  lines.push_back(DumpHeading() + name);
  ProcedureLines(lines);
}

void TASTDecProc::ProcedureLines(std::vector<std::string>& lines) {
  auto bytes = [](int32_t bits) { return std::to_string(bits / 8); };
  if (symbol->FrameEnd() < 0) {
    lines.emplace_back("//FRAME SIZE     : 0");
    lines.emplace_back("//FRAME START    : 0");
    lines.emplace_back("//FRAME END      : 0");
  } else {
    lines.push_back("//FRAME SIZE     : " + bytes(symbol->FrameSize()));
    lines.push_back("//FRAME START    : " + bytes(symbol->frameBase));
    lines.push_back("//FRAME END      : " + bytes(symbol->FrameEnd()));
  }
  lines.push_back("//SIZE FORMAL    : " + bytes(symbol->parameterArea));
  lines.push_back("//SIZE DEC       : " + bytes(symbol->localsArea));
  const bool function = attributes_.Has(kind::kFunction);
  lines.push_back("//SIZE RETURN    : " + (function ? bytes(symbol->ResultSize()) : std::string("0")));
  lines.push_back("//SIZE WORKING   : " + bytes(symbol->temporariesArea));
  body_.Dump(lines);
}

void TASTDecInterrupt::Dump(std::vector<std::string>& lines) {
  if (symbol == nullptr || !symbol->IsUsed()) return;
  lines.emplace_back("//-----------------------------------------------------");
  lines.push_back(DumpHeading() + name);
  lines.emplace_back(symbol->IsUsed() ? "//ACCESSED       : TRUE" : "//ACCESSED       : FALSE");
  ProcedureLines(lines);
}

// ---- TASTDecFormalBlock ------------------------------------------------------------------

TASTDecFormalBlock::~TASTDecFormalBlock() = default;

TASTDecFormalID* TASTDecFormalBlock::AddFormal(const std::string& formalName, TPosition pos, bool array) {
  auto made = std::make_unique<TASTDecFormalID>(&variables, pos);
  made->name = formalName;
  made->Declare(formalName, this, visibility);
  if (made->symbol != nullptr) made->symbol->kinds = TKindSet{kind::kVariable};
  TASTDecFormalID* formal = variables.Append(std::move(made));
  if (formal == nullptr || formal->symbol == nullptr) return formal;
  formal->symbol->storageClass = storage::kParameter;
  formal->symbol->passingMode = kByValue;
  if (array) formal->symbol->kinds = TKindSet{kind::kArray};
  return formal;
}

void TASTDecFormalBlock::SetPassingMode(uint8_t mode) {
  TASTDecVar* formal = LastVar();
  if (formal == nullptr || formal->symbol == nullptr) return;
  formal->symbol->passingMode = mode;
  if (mode == kByRefConst) formal->symbol->kinds.Add(kind::kProgramMemory);
}

TASTDecFormalID* TASTDecFormalBlock::FirstFormal() const {
  for (TASTLink* item = variables.First(); item != nullptr; item = item->Next())
    if (auto* formal = dynamic_cast<TASTDecFormalID*>(item)) return formal;
  return nullptr;
}

TASTDecFormalID* TASTDecFormalBlock::LastFormal() const {
  TASTDecFormalID* last = nullptr;
  for (TASTLink* item = variables.First(); item != nullptr; item = item->Next())
    if (auto* formal = dynamic_cast<TASTDecFormalID*>(item)) last = formal;
  return last;
}

void TASTDecFormalBlock::SetDefaultValue(std::unique_ptr<TASTExp> value) {
  defaultValue_ = std::move(value);
  if (defaultValue_) {
    bool changed = false;
    defaultValue_->FoldConstants(defaultValue_, changed);
  }
  for (TASTLink* item = variables.First(); item != nullptr; item = item->Next()) {
    auto* formal = dynamic_cast<TASTDecVar*>(item);
    if (formal == nullptr || formal->symbol == nullptr) continue;
    TSym& f = *formal->symbol;
    f.hasDefault = 1;
    f.defaultValue = defaultValue_.get();
    if (auto* id = dynamic_cast<TASTDecFormalID*>(item)) id->defaultValue = defaultValue_.get();
    ApplyDefaultValue(f);
  }
}

void TASTDecFormalBlock::ApplyDefaultValue(TSym& formal) {
  TASTExp* e = defaultValue_.get();
  if (const TASTExpConstString* text = AsStringConstant(e)) {
    formal.valueText = text->Text;
    if (!formal.Holds(kind::kVariable))
      formal.length = static_cast<int32_t>(AlignSizeToCore(static_cast<uint32_t>(text->Text.size() + 1)));
  } else if (TASTExpConstOrdinal* ordinal = AsOrdinalConstant(e)) {
    if (formal.baseType == basetype::kReal) {
      // A real formal takes an ordinal default as the real of the same value.
      const long double value = static_cast<long double>(ordinal->Value);
      defaultValue_ = TASTExpConstReal::FromValue(Parent(), e->position, value);
      formal.ordinalValue = 0;
      formal.realValue = value;
      formal.defaultValue = defaultValue_.get();
      for (TASTLink* item = variables.First(); item != nullptr; item = item->Next())
        if (auto* id = dynamic_cast<TASTDecFormalID*>(item)) id->defaultValue = defaultValue_.get();
      return;
    }
    formal.ordinalValue = ordinal->Value;
    if (formal.isSigned && ordinal->GetBitSize() < formal.elementSize) {
      // A signed formal widens a narrower constant to its own size, signed.
      ordinal->SetBitSize(formal.elementSize);
      ordinal->ElementBits = formal.elementSize;
      ordinal->Signed = true;
    }
  } else if (const TASTExpConstReal* real = AsRealConstant(e)) {
    formal.realValue = real->Value;
  }
}

// ---- the kinds ----------------------------------------------------------------------------

TASTDecSub::TASTDecSub(const TKindSet& attributes, TPosition pos, uint8_t visibility,
                       const std::string& procName, TASTNode* parent)
    : TASTDecProc(attributes | TKindSet{kind::kSub}, pos, visibility, procName, parent) {}

void TASTDecSub::SetEvent(bool flag) {
  event_ = flag ? 1 : 0;
  // An event declaration is nothing but the event kind; a plain sub is the sub kind.
  attributes_ = flag ? TKindSet{kind::kEvent} : TKindSet{kind::kSub};
  if (symbol != nullptr) {
    symbol->kinds = attributes_;
    symbol->eventFlag = event_;
  }
  if (flag) inlineAllowed_ = 0;
}

TASTDecFunc::TASTDecFunc(const TKindSet& attributes, TPosition pos, uint8_t visibility,
                         const std::string& procName, TASTNode* parent)
    : TASTDecProc(attributes | TKindSet{kind::kFunction}, pos, visibility, procName, parent) {}

void TASTDecFunc::SetResultType(const std::string& typeName, std::unique_ptr<TASTExp> size, TPosition pos) {
  resultTypeName_ = typeName;
  resultSize_ = std::move(size);
  resultPosition_ = pos;
}

void TASTDecFunc::SetResultSizeOf(const std::string& parameter, TPosition pos) {
  resultSizeOf_ = parameter;
  resultSizeOfPosition_ = pos;
}

void TASTDecFunc::TakeDefinition(TASTDecProc& definition) {
  TASTDecProc::TakeDefinition(definition);
  if (auto* function = dynamic_cast<TASTDecFunc*>(&definition)) {
    resultPosition_ = function->resultPosition_;
    resultSizeGiven_ = function->resultSizeGiven_;
    explicitStringSize_ = function->explicitStringSize_;
    if (function->resultSize_) resultSize_ = std::move(function->resultSize_);
    if (!function->resultSizeOf_.empty()) {
      resultSizeOf_ = function->resultSizeOf_;
      resultSizeOfPosition_ = function->resultSizeOfPosition_;
    }
  }
}

bool TASTDecFunc::MatchesSignature(const TASTDecProc& other) const {
  const auto* function = dynamic_cast<const TASTDecFunc*>(&other);
  if (function == nullptr || !TASTDecProc::MatchesSignature(other)) return false;
  // The result types: the same bound type, or before binding the same name (any letter case).
  if (resultType_ != nullptr && function->resultType_ != nullptr) {
    if (resultType_ != function->resultType_) return false;
  } else if (!plat::EqualsNoCase(resultTypeName_, function->resultTypeName_)) {
    return false;
  }
  // A written string length must be the same on both (String(8) against String(16) differs);
  // a result without a written length takes the other's.
  const TASTExpConstOrdinal* mySize = AsOrdinalConstant(resultSize_.get());
  const TASTExpConstOrdinal* theirSize = AsOrdinalConstant(function->resultSize_.get());
  if (ResultSizeGiven() && function->ResultSizeGiven() && mySize != nullptr && theirSize != nullptr &&
      mySize->Value != theirSize->Value)
    return false;
  // A result sized by a parameter (SIZEOF) must name the same one.
  return plat::EqualsNoCase(resultSizeOf_, function->resultSizeOf_);
}

TASTDecInterrupt::TASTDecInterrupt(const TKindSet& attributes, TPosition pos, uint8_t visibility,
                                   const std::string& procName, TASTNode* parent)
    : TASTDecProc(attributes | TKindSet{kind::kInterrupt}, pos, visibility, procName, parent) {}

TASTDecMacro::TASTDecMacro(const TKindSet& attributes, TPosition pos, uint8_t visibility,
                           const std::string& procName, TASTNode* parent)
    : TASTDecProc(attributes | TKindSet{kind::kMacro}, pos, visibility, procName, parent) {}

}  // namespace cv
