// Variable blocks, variables and type references: binding the type, applying it to the variables,
// placement with ABSOLUTE, the checks of both tables, storage sizes, addresses at code generation
// and the register lines of the device file.
//
// Design choice: every operation reads and writes the variables' symbols only; a variable whose
// declaration failed (no symbol) is skipped, so a broken line leaves the rest of the block usable
// and nothing here ever dereferences a missing symbol or expression.
#include "compiler/ast/cASTDecVar.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <typeinfo>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExplorer.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrIdentifierNotDeclared = 6;
constexpr int kErrIdentifierExpected = 11;
constexpr int kErrTypeOrAliasExpected = 12;
constexpr int kErrConstantExpected = 14;
constexpr int kErrConstantIntegerExpected = 16;
constexpr int kErrGreaterThanZero = 17;
constexpr int kErrStringBoundsTooSmall = 20;
constexpr int kErrIntegerExpected = 21;
constexpr int kErrInvalidVariableType = 34;
constexpr int kErrInvalidVariableModifier = 36;
constexpr int kErrStructureNotDefined = 37;
constexpr int kErrInvalidAbsolute = 38;
constexpr int kErrAbsoluteModuleLevel = 39;
constexpr int kErrAbsoluteBit = 40;
constexpr int kErrNoAbsoluteAddress = 41;
constexpr int kErrAliasAbstractType = 42;
constexpr int kErrAliasOutsideStructure = 43;
constexpr int kErrSubrangeBounds = 45;
constexpr int kErrAliasWithLength = 47;
constexpr int kErrAbsoluteNotAlias = 49;
constexpr int kErrInvalidTypecast = 75;
constexpr int kErrMultiDimensional = 92;
constexpr int kErrSystem = 114;
constexpr int kErrPromotionTooLarge = 138;
constexpr int kErrLowerBound = 167;

constexpr int kHintNeverUsed = 0;
constexpr int kWarningStringDimension = 4;

// Deepest chain of variable blocks searched for a member of a dotted type.
constexpr int kMaxMemberDepth = 50;

// The procedure kinds a variable can stand for.
const TKindSet kProcedureKinds{kind::kSub, kind::kFunction, kind::kEventReference, kind::kMacro, 25, 26};
const TKindSet kTypeKinds{kind::kType, kind::kStringType};
const TKindSet kVariableKinds{kind::kVariable, kind::kArray, kind::kStringArray, kind::kString};

void ReportAt(int number, TPosition at, std::string_view extra = {}) {
  ASTError().SemanticError(number, at, extra);
}

bool IsModuleSymbol(const TSym* s) {
  return s != nullptr && SymKindIn(s->kinds, TKindSet{kind::kModule, kind::kProgram});
}

// The variable whose storage is used: the alias root, or the variable itself.
TSym* RootOf(TSym* s) {
  return (s != nullptr && s->baseVariable != nullptr) ? s->baseVariable : s;
}

// A variable at a fixed address: a placed register or an absolute variable, itself or its root.
TSym* FixedAddressSymbol(TSym* s) {
  for (TSym* candidate : {s, RootOf(s)}) {
    if (candidate != nullptr && (candidate->registerPlaced || candidate->absolute)) return candidate;
  }
  return nullptr;
}

bool IsSystemRegister(const TSym* s) {
  return s != nullptr && s->systemFlag != 0;
}

// The element type a variable takes from a type: the structure a type stands for, else the
// element type of a string type (or of the block that declares it).
TSym* ElementTypeOf(TSym* type) {
  for (int depth = 0; type != nullptr && depth < kMaxMemberDepth; ++depth) {
    if (type->Holds(kind::kType)) return type->elementType != nullptr ? type->elementType : type;
    if (type->elementType != nullptr) return type->elementType;
    auto* block = dynamic_cast<TASTDecVarBlock*>(type->declaringNode);
    if (block == nullptr) return nullptr;
    type = block->TypeSymbol();
  }
  return nullptr;
}

// The node's module scope, or none.
const TASTNode* ModuleOf(const TASTNode* node) {
  for (const TASTNode* n = node; n != nullptr; n = n->Parent())
    if (dynamic_cast<const IASTModuleScope*>(n) != nullptr) return n;
  return nullptr;
}

bool IsInside(const TASTNode* node, const TASTNode* ancestor) {
  for (const TASTNode* n = node; n != nullptr; n = n->Parent())
    if (n == ancestor) return true;
  return false;
}

std::string Hex4(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%04llX", static_cast<unsigned long long>(value & 0xFFFFFFFFll));
  return text;
}

}  // namespace

// ---- expression helpers -------------------------------------------------------------------------

void SimplifyExpression(std::unique_ptr<TASTExp>& expression) {
  if (!expression) return;
  bool changed = false;
  expression->RewriteMembers(expression, changed);
  for (int round = 0; expression && round < 1000; ++round) {
    changed = false;
    expression->FoldConstants(expression, changed);
    if (expression) expression->Simplify(expression, changed);
    if (!changed) break;
  }
}

void FoldOnce(std::unique_ptr<TASTExp>& expression) {
  if (!expression) return;
  bool changed = false;
  expression->FoldConstants(expression, changed);
}

// ---- TASTDecVarType -------------------------------------------------------------------------

TASTDecVarType::TASTDecVarType(TASTNode* parent, TPosition typePosition, TASTDecVarType* qualifierRef)
    : TASTDecIDExp(parent), qualifier(qualifierRef) {
  position = typePosition;
}

namespace {

// A member of the qualifying symbol: through the type of the block that declares a variable, the
// own table of a scope declaration, or the lookup of a module.
TSym* MemberOf(TSym* qualifierSymbol, const std::string& member, const TASTNode* referencing, int depth = 0) {
  if (qualifierSymbol == nullptr || depth > kMaxMemberDepth) return nullptr;
  TASTNode* declaring = qualifierSymbol->declaringNode;
  if (IsModuleSymbol(qualifierSymbol)) {
    if (declaring == nullptr) return nullptr;
    TSym* found = declaring->FindSymbol(member);
    if (found != nullptr && found->scope == kScopePrivate && ModuleOf(referencing) != declaring)
      return nullptr;
    return found;
  }
  if (auto* block = dynamic_cast<TASTDecVarBlock*>(declaring)) {
    TSym* type = block->TypeSymbol();
    if (type == qualifierSymbol) return nullptr;
    return MemberOf(type, member, referencing, depth + 1);
  }
  if (dynamic_cast<TASTDecIDScope*>(declaring) != nullptr) return declaring->FindLocalSymbol(member);
  // A type alias or a variable typed by a structure reaches the structure through its element
  // type.
  if (qualifierSymbol->elementType != nullptr && qualifierSymbol->elementType != qualifierSymbol)
    return MemberOf(qualifierSymbol->elementType, member, referencing, depth + 1);
  return nullptr;
}

}  // namespace

void TASTDecVarType::BindSymbol(const std::string& typeName) {
  name = typeName;
  symbol = nullptr;
  if (plat::EqualsNoCase(typeName, "event")) return;
  auto lookUp = [this](const std::string& text) -> TSym* {
    if (qualifier != nullptr) return MemberOf(qualifier->symbol, text, this);
    if (TSym* sub = SubType(text)) return sub;
    if (TSym* global = RootSymbol(text)) return global;
    return FindSymbol(text);
  };
  TSym* found = lookUp(typeName);
  if (found == nullptr) {
    if (auto option = PreControl().GetOptionText(typeName)) {
      found = lookUp(option->text);
      if (found == nullptr)
        ReportAt(qualifier != nullptr ? kErrInvalidVariableModifier : kErrInvalidVariableType, position,
                 option->text);
    } else {
      ReportAt(kErrInvalidVariableType, position, typeName);
    }
  }
  symbol = found;
  if (symbol != nullptr) length = symbol->length;
}

void TASTDecVarType::CheckTypes() {
  if (symbol == nullptr) return;
  TSym& t = *symbol;
  // The reference that this one qualifies, if any.
  TASTDecVarType* next = nullptr;
  if (auto* list = OwnerList()) {
    // No class derives from this one, so the exact type stands for the cast (a block's
    // references are all looked at for each of them).
    for (TASTLink* item = list->First(); item != nullptr; item = item->Next()) {
      if (typeid(*item) != typeid(TASTDecVarType)) continue;
      auto* ref = static_cast<TASTDecVarType*>(item);
      if (ref->qualifier == this) next = ref;
    }
  }
  if (qualifier != nullptr && qualifier->symbol != nullptr && SymKindIn(qualifier->symbol->kinds, kTypeKinds))
    ReportAt(kErrAliasAbstractType, qualifier->position, qualifier->symbol->name);
  if (next != nullptr && SymKindIn(t.kinds, kVariableKinds) && !t.Holds(kind::kVariable) &&
      Value() == nullptr)
    ReportAt(kErrConstantExpected, position);
  if (Value() != nullptr) {
    const TASTExpConstOrdinal* size = AsOrdinalConstant(Value());
    if (size == nullptr) {
      ReportAt(kErrIntegerExpected, position);
    } else if (t.Holds(kind::kStringType) && t.objectByte == 0 && !DeclaredCount(size->Value)) {
      ReportAt(kErrConstantOutOfRange, size->position);
    } else if (t.Holds(kind::kString) && t.objectByte != 0 && (size->Value < 0 || size->Value >= t.length)) {
      ReportAt(kErrSubrangeBounds, position);
    }
  }
  // The structure the reference stands in, found by the mark each node carries (every type
  // reference of the program climbs to the top here).
  const TASTDecStruct* structure = nullptr;
  for (TASTNode* n = Parent(); n != nullptr && structure == nullptr; n = n->Parent())
    if (n->IsStructure()) structure = static_cast<const TASTDecStruct*>(n);
  if (structure != nullptr && qualifier == nullptr && t.objectByte != 0 &&
      !IsInside(t.declaringNode, structure))
    ReportAt(kErrAliasOutsideStructure, position);
  const bool procedureLike =
      SymKindIn(t.kinds, TKindSet{kind::kModule, kind::kProgram, kind::kSub, kind::kFunction, kind::kMacro});
  if (t.staticFlag == 0 && !procedureLike && t.baseVariable == nullptr && t.baseType == basetype::kNone &&
      !SymKindIn(t.kinds, TKindSet{kind::kConstant, kind::kOption}))
    ReportAt(kErrTypeOrAliasExpected, position);
  else if (SymKindIn(t.kinds, TKindSet{kind::kInterrupt, kind::kEventReference, kind::kLabel}) &&
           !t.Holds(kind::kType) && !t.Holds(kind::kVariable))
    ReportAt(kErrTypeOrAliasExpected, position);
  if (SymKindIn(t.kinds, TKindSet{kind::kConstant, kind::kProgramMemory, kind::kOption}))
    ReportAt(kErrInvalidVariableType, position, t.name);
  if (structure != nullptr && structure->symbol == &t) ReportAt(kErrStructureNotDefined, position);
  // A String parameter passed ByRef or ByRefConst without a size is an open string: it takes the
  // caller's string by its address, so there is no length of its own to check.
  bool openString = false;
  if (const auto* formals = FindParentOfClass<TASTDecFormalBlock>(); formals != nullptr && !Value()) {
    const std::vector<TSym*> passed = formals->VariableSymbols();
    openString = !passed.empty();
    for (const TSym* formal : passed) openString = openString && formal != nullptr && formal->IsByReference();
  }
  if (t.Holds(kind::kStringType) && t.objectByte == 0 && !openString) {
    if (length < 2) ReportAt(kErrStringBoundsTooSmall, position);
    if (length == 0) ReportAt(kErrGreaterThanZero, position);
  }
  if (t.conversionView && next != nullptr) ReportAt(kErrIdentifierNotDeclared, next->position, next->name);
}

// ---- TASTDecVar -----------------------------------------------------------------------------

TASTDecVar::TASTDecVar(TASTNode* parent, TPosition varPosition) : TASTDecIDExp(parent) {
  position = varPosition;
}

void TASTDecVar::SetPort(bool flag) {
  if (symbol != nullptr) symbol->portFlag = flag ? 1 : 0;
}

TASTDecVarBlock* TASTDecVar::Block() const {
  return symbol != nullptr ? dynamic_cast<TASTDecVarBlock*>(symbol->declaringNode) : nullptr;
}

void TASTDecVar::CheckTypes() {
  if (symbol == nullptr) return;
  TSym& v = *symbol;
  if (v.aliasFlag && Value() != nullptr) ReportAt(kErrAliasWithLength, position);
  // The whole size: an element count times a string length times an element size (a
  // structure's, for an array of structures) that each fit on their own may not together.
  // A static variable's symbol carries its procedure's long name; the message names it as written.
  if (!v.aliasFlag && !countRefused && !v.SizeFits())
    ReportAt(kErrConstantOutOfRange, position, v.name.substr(0, v.name.find('?')));
  if (v.registerPlaced && !v.aliasFlag && promoted == 0) ReportAt(kErrAbsoluteNotAlias, position);
  if (v.absolute) {
    if (v.storageClass != storage::kModule) ReportAt(kErrAbsoluteModuleLevel, position);
    if (!v.blockMember && v.SizeInBits() == 1) {
      ReportAt(kErrAbsoluteBit, position);
      return;
    }
    if (!v.blockMember && v.address == -1) ReportAt(kErrInvalidAbsolute, position);
  }
  if (const TASTExpConstOrdinal* count = AsOrdinalConstant(Value()); count != nullptr && count->Value <= 0)
    ReportAt(kErrGreaterThanZero, position);
  TSym* target = promoted ? v.aliasTarget : (v.aliasFlag ? nullptr : v.aliasTarget);
  if (target != nullptr && target != &v) {
    const bool plainVariable = v.baseType == basetype::kChar || v.baseType == basetype::kOrdinal ||
                               v.baseType == basetype::kReal || v.kinds == TKindSet{kind::kVariable};
    const bool plainRegister = target->kinds == TKindSet{kind::kVariable};
    if (!plainVariable && !plainRegister) ReportAt(kErrInvalidTypecast, position);
  }
  if (promoted && v.SizeInBits() > 32) ReportAt(kErrPromotionTooLarge, position);
}

void TASTDecVar::Generate(TCodeList& code) {
  if (symbol == nullptr) return;
  TSym& v = *symbol;
  v.moduleIndex = code.CurrentModule();
  v.procedureId = code.CurrentProcId();
  TSym* root = RootOf(&v);
  const bool ownStorage = promoted == 0 && !(root != &v && root->aliasFlag);
  if (!v.aliasFlag) {
    if (v.storageClass == storage::kParameter) {
      if (!v.absolute) {
        int32_t at = code.Offset(TFrameCounter::parameters);
        v.address = at / 8;
        if (v.IsByReference()) {
          int32_t width = PointerWidth(v.kinds.Bytes(), v.passingMode);
          if (v.Holds(kind::kVariable) && v.elementSize == 1)
            width += 8;
          else if (v.Holds(kind::kArray) && v.elementCount == 0)
            width += 16;
          else if (v.Holds(kind::kStringArray) && v.elementCount == 0)
            width += 24;
          else if (v.PassesStringRoom())
            width += width;
          at += width;
        } else if (ownStorage) {
          at = SizeSum(at, v.SizeInBits());
        }
        code.SetOffset(TFrameCounter::parameters,
                       static_cast<int32_t>(RoundBitsToCore(static_cast<uint32_t>(at))));
      }
    } else if (v.IsUsed() && !v.Holds(kind::kProgramMemory)) {
      // A constant array lives in program memory under its data label: it takes no RAM.
      // A word takes a long's room on the 32-bit core, as the block's storage size counts it:
      // the blocks are ordered by that size, so the longs after a word stay long-aligned.
      const int32_t room = static_cast<int32_t>(WidenBitsForCore(static_cast<uint32_t>(v.SizeInBits())));
      if (v.storageClass == storage::kModule && !v.absolute) {
        const int32_t at = code.Offset(TFrameCounter::module);
        v.address = at / 8;
        if (ownStorage) code.SetOffset(TFrameCounter::module, SizeSum(at, room));
      } else if (v.storageClass == storage::kLocal || v.storageClass == storage::kInterruptLocal) {
        const int32_t at = code.Offset(TFrameCounter::locals);
        v.address = at / 8;
        code.SetOffset(TFrameCounter::locals, SizeSum(at, room));
      }
    }
  }
  const bool dataKind = SymKindIn(v.kinds, kVariableKinds) && !v.Holds(kind::kProgramMemory);
  // A parameter of a routine without a body of its own (a command or a run-time routine the
  // toolsuite supplies, by its name or by an external one) has no body that could use it:
  // nothing to report.
  const TASTDecProc* owner =
      v.storageClass == storage::kParameter ? FindParentOfClass<TASTDecProc>() : nullptr;
  const bool prototypeFormal = owner != nullptr && (owner->Attributes().Has(kind::kNoBody) ||
                                                    owner->Attributes().Has(kind::kExternalName));
  if (!v.IsUsed() && dataKind && v.unreferenced && !v.absolute && !prototypeFormal) {
    if (!v.aliasFlag && !v.staticFlag && !root->aliasFlag) {
      ASTError().MessageByKind(kHintNeverUsed, position, v.name);
    } else if (v.aliasFlag && root != &v && root->staticFlag && !root->aliasFlag) {
      ASTError().MessageByKind(kHintNeverUsed, position, v.name);
    }
  }
  if (v.Holds(kind::kString) && !v.Holds(kind::kProgramMemory) && v.length == 1)
    ASTError().WarningByKind(kWarningStringDimension, position, v.name);
}

void TASTDecVar::ListVariables(std::vector<std::string>& lines) {
  if (symbol == nullptr) return;
  TSym& v = *symbol;
  if (!v.systemFlag || !v.registerPlaced) return;
  PreControl().KeepMinimum("_estimated_access_start$", v.address);
  const std::string& n = v.name;
  if (n.size() > 1 && (n.back() == 'H' || n.back() == 'h')) {
    const std::string stem = n.substr(0, n.size() - 1);
    if (FindSymbol(stem + "L") != nullptr && FindSymbol(stem + "LH") == nullptr)
      lines.push_back(stem + "LH=0x" + Hex4(v.address));
  }
  lines.push_back(n + "=0x" + Hex4(v.address));
}

void TASTDecVar::AddDebugInfo(TDebugInfo& debug) {
  if (symbol != nullptr) debug.AddSymbol(symbol);
}

void TASTDecVar::Dump(std::vector<std::string>& lines) {
  if (symbol == nullptr) return;
  TSym& v = *symbol;
  if (!v.IsUsed() && !v.blockMember) return;
  auto yesNo = [](bool b) { return std::string(b ? "TRUE" : "FALSE"); };
  auto typeWord = [](const TSym& s) {
    if (s.Holds(kind::kArray)) return "Array";
    if (s.Holds(kind::kStringArray)) return "String Array";
    if (s.Holds(kind::kString)) return "String";
    return "Variable";
  };
  static const char* const kSubTypes[] = {"NIL", "Boolean", "Char", "Ordinal", "Real", "String", "Type"};
  const char* subType = v.baseType <= 6 ? kSubTypes[v.baseType] : "Type";
  auto bits = [](int32_t b) { return std::to_string(b) + " (" + std::to_string(b / 8) + " BYTES)"; };
  char id[32];
  std::snprintf(id, sizeof id, "%04llX",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&v) & 0xFFFFFFFFull));
  lines.push_back("// -----------------------------------------------------");
  lines.push_back("// VAR            : " + v.name + " ($" + id + ")");
  lines.push_back("// ACCESSED       : " + yesNo(v.IsUsed()));
  lines.push_back("// SCOPE          : " + ScopeWord(v.scope));
  if (v.aliasFlag)
    lines.push_back(std::string("// ALIAS          : ") + typeWord(v));
  else
    lines.push_back(std::string("// TYPE          : ") + typeWord(v));
  lines.push_back(std::string("// SUB TYPE       : ") + subType);
  lines.push_back("// ELEMENT SYM    : " + (v.elementType ? v.elementType->name : std::string("NIL")));
  lines.push_back("// SIGNED         : " + yesNo(v.isSigned != 0));
  TSym* root = v.baseVariable;
  if (v.aliasFlag)
    lines.push_back("// ALIAS ROOT     : " + (root ? root->name : "BAD ROOT (" + v.name + ")"));
  if (v.storageClass == storage::kModule) lines.push_back("// DATA CONTEXT   : MODULE");
  if (v.storageClass == storage::kLocal) lines.push_back("// DATA CONTEXT   : LOCAL FRAME");
  if (v.storageClass == storage::kInterruptLocal) lines.push_back("// DATA CONTEXT   : LOCAL FRAME (ISR)");
  const int32_t address = (v.aliasFlag && v.address < 0 && root != nullptr) ? root->address : v.address;
  lines.push_back("// ADDRESS        : " + std::to_string(address) + " ($" + Hex4(address) + ")");
  lines.push_back("// SIZE           : " + bits(v.SizeInBits()));
  lines.push_back("// OFFSET         : " + bits(v.bitOffset));
  if (v.bitOffset % 8 > 0) lines.push_back("// BIT OFFSET     : " + std::to_string(v.bitOffset % 8));
  if (v.IsArray()) {
    lines.push_back("// BOUNDS         : " + std::to_string(v.elementCount));
    lines.push_back("// ELEMENT SIZE   : " + std::to_string(v.elementSize) + " (" +
                    std::to_string(v.elementSize / 8) + ")");
  }
  if (v.absolute) lines.push_back("// ABSOLUTE ADDR  : " + std::to_string(v.address));
}

// ---- TASTDecVarBlock: building ------------------------------------------------------------

TASTDecVarBlock::TASTDecVarBlock(TASTNode* parent) : TASTDec(parent) {}

TASTDecVarBlock::~TASTDecVarBlock() = default;

TASTDecVar* TASTDecVarBlock::AddVar(const std::string& varName, TPosition varPosition) {
  auto var = std::make_unique<TASTDecVar>(&variables, varPosition);
  var->name = varName;
  var->Declare(varName, this, visibility);
  if (var->symbol != nullptr) {
    var->symbol->kinds = TKindSet{kind::kVariable};
    var->symbol->storageClass = storage::kModule;
    var->symbol->staticFlag = staticFlag;
  }
  return variables.Append(std::move(var));
}

TASTDecVarType* TASTDecVarBlock::SetType(const std::string& typeName, TPosition typePosition) {
  auto reference = std::make_unique<TASTDecVarType>(&typeReferences, typePosition, TypeReference());
  TASTDecVarType* added = typeReferences.Append(std::move(reference));
  if (added == nullptr) return nullptr;
  added->BindSymbol(typeName);
  ApplyType();
  return added;
}

void TASTDecVarBlock::AddTypeName(const std::string& typeName, TPosition typePosition) {
  TPendingType pending;
  pending.name = typeName;
  pending.packedPosition = PackPosition(typePosition);
  pendingTypes.push_back(std::move(pending));
}

void TASTDecVarBlock::SetTypeNameSize(std::unique_ptr<TASTExp> size) {
  if (pendingTypes.empty()) return;
  pendingTypes.back().size = std::move(size);
}

void TASTDecVarBlock::SetTypeSize(std::unique_ptr<TASTExp> size) {
  TASTDecVarType* reference = TypeReference();
  if (reference == nullptr) {
    ReportAt(kErrSystem, position);
    return;
  }
  reference->SetValue(std::move(size));
  TSym* t = reference->symbol;
  if (t == nullptr) return;
  const TASTExpConstOrdinal* constant = AsOrdinalConstant(reference->Value());
  const int64_t index = constant != nullptr ? constant->Value : 0;
  if (SymKindIn(t->kinds, TKindSet{kind::kArray, kind::kStringArray}) && constant != nullptr &&
      (index < 0 || index >= t->elementCount))
    ReportAt(kErrSubrangeBounds, reference->position, t->name);
  if (t->Holds(kind::kStringType) && t->objectByte == 0) {
    reference->length = t->length;
    if (constant != nullptr) {
      // A length past the size limit is held at the smallest legal length so that no later size
      // is formed from it; CheckTypes reports it (this runs again when a pending size is applied).
      reference->length = DeclaredCount(index).value_or(2);
    }
    ApplyType();
    return;
  }
  for (TSym* v : VariableSymbols()) {
    v->elementSize = t->elementSize;
    const int32_t step = HeldSizeProduct({index, t->elementSize});
    if (v->elementSize == 1)
      v->bitPosition = static_cast<int32_t>(std::clamp<int64_t>(index, -1, kMaxSizeBits));
    if (v->aliasFlag || v->elementSize == 1) {
      if (v->elementSize > 1) v->memberBase = SizeSum(v->memberBase, step);
      v->bitOffset = SizeSum(v->bitOffset, step);
    }
    v->elementCount = 0;
    v->kinds = TKindSet{kind::kVariable};
  }
}

void TASTDecVarBlock::SetModifier(const std::string& text, TPosition modifierPos) {
  modifier = text;
  modifierPosition = modifierPos;
}

void TASTDecVarBlock::ApplyModifier() {
  if (modifier.empty()) return;
  const std::string word = plat::LowerAscii(modifier);
  modifier.clear();
  for (TASTLink* item = variables.First(); item != nullptr; item = item->Next()) {
    auto* var = dynamic_cast<TASTDecVar*>(item);
    if (var == nullptr || var->symbol == nullptr) return;
    TSym& v = *var->symbol;
    if (v.baseType != basetype::kBoolean && v.baseType != basetype::kOrdinal) {
      ReportAt(kErrInvalidTypecast, modifierPosition);
      return;
    }
    if (word == "cbool") {
      v.baseType = basetype::kBoolean;
      v.elementSize = 1;
    } else if (word == "cbit") {
      v.baseType = basetype::kOrdinal;
      v.elementSize = 1;
    }
  }
}

void TASTDecVarBlock::SetOpenArray() {
  TASTDecVar* var = LastVar();
  if (var == nullptr || var->symbol == nullptr || var->Value() != nullptr) return;
  var->symbol->kinds = TKindSet{kind::kArray, kind::kOpenArray};
  var->symbol->passingMode = kByRef;
}

void TASTDecVarBlock::CheckLowerBound(std::unique_ptr<TASTExp> bound) {
  SimplifyExpression(bound);
  if (!bound) return;
  if (const TASTExpConstOrdinal* constant = AsOrdinalConstant(bound.get())) {
    if (constant->Value != 0) ReportAt(kErrLowerBound, bound->position);
  } else {
    ReportAt(kErrConstantIntegerExpected, bound->position);
  }
}

void TASTDecVarBlock::SetArrayLength(std::unique_ptr<TASTExp> count) {
  TASTDecVar* var = LastVar();
  if (var == nullptr) {
    if (count) ReportAt(kErrIdentifierExpected, count->position);
    return;
  }
  var->SetValue(std::move(count));
  if (var->symbol == nullptr) return;
  var->symbol->kinds = TKindSet{kind::kArray};
  if (const TASTExpConstOrdinal* constant = AsOrdinalConstant(var->Value())) {
    // A count past the size limit is refused where it is formed; the array keeps the largest
    // count, so that its indexes draw no further errors and every size formed from it is held.
    const std::optional<int32_t> elements = DeclaredCount(constant->Value);
    if (!elements) ReportAt(kErrConstantOutOfRange, var->Value()->position);
    var->countRefused = !elements;
    var->symbol->elementCount = elements.value_or(kMaxSizeBits);
    var->symbol->passingMode = kByValue;
  }
}

void TASTDecVarBlock::SetVolatile() {
  for (TSym* v : VariableSymbols()) v->volatileFlag = 1;
}

void TASTDecVarBlock::SetSystemAbsolute(std::unique_ptr<TASTExp> address) {
  auto placeAll = [this](int32_t at, bool known, TSym* over) {
    for (TSym* v : VariableSymbols()) {
      v->aliasFlag = 1;
      v->storageClass = storage::kFixedRegister;
      if (known) {
        v->SetRegisterAddress(at);
      } else {
        v->address = at;
        v->registerPlaced = 0;
      }
      if (over != nullptr) {
        v->registerLink = over;
        v->registerPlacedByConstant = 0;
      }
    }
  };
  if (!address) {
    placeAll(0, false, nullptr);
    if (visibility == kScopeGlobal) {
      visibility = kScopePrivate;
      if (TASTDecVar* first = dynamic_cast<TASTDecVar*>(variables.First()); first && first->symbol)
        first->symbol->scope = kScopePrivate;
    }
    return;
  }
  if (AsConstant(address.get()) == nullptr) {
    if (TSym* fixed = FixedAddressSymbol(address->Symbol)) {
      placeAll(fixed->address, true, address->Symbol);
      return;
    }
    ReportAt(kErrConstantIntegerExpected, address->position);
    return;
  }
  FoldOnce(address);
  const TASTExpConstOrdinal* constant = AsOrdinalConstant(address.get());
  placeAll(constant != nullptr ? static_cast<int32_t>(constant->Value) : -1, true, nullptr);
}

void TASTDecVarBlock::SetAbsolute(std::unique_ptr<TASTExp> address) {
  if (!address) return;
  FoldOnce(address);
  int32_t at = -1;
  TSym* over = nullptr;
  if (const TASTExpConstOrdinal* constant = AsOrdinalConstant(address.get())) {
    at = static_cast<int32_t>(constant->Value);
  } else if (TSym* fixed = AsConstant(address.get()) ? nullptr : FixedAddressSymbol(address->Symbol)) {
    at = fixed->address;
    over = address->Symbol;
  } else {
    ReportAt(kErrConstantIntegerExpected, address->position);
  }
  for (TSym* v : VariableSymbols()) {
    v->SetFixedAddress(at);
    if (over != nullptr) v->registerLink = over;
  }
}

void TASTDecVarBlock::SetAbsoluteName(const std::string& rootName, TPosition rootPosition) {
  absoluteName = rootName;
  absolutePosition = rootPosition;
}

void TASTDecVarBlock::ResolveAbsoluteName() {
  if (absoluteName.empty()) return;
  const std::string text = absoluteName;
  absoluteName.clear();
  TASTNode* root = Root() != nullptr ? Root() : FindRoot();
  TSym* found = root != nullptr ? root->FindScopeSymbol(text) : nullptr;
  if (found == nullptr) found = FindSymbol(text);
  if (found == nullptr) {
    ReportAt(kErrIdentifierNotDeclared, absolutePosition, text);
    return;
  }
  TSym* base = RootOf(found);
  if (!base->registerPlaced && !base->absolute) {
    ReportAt(kErrNoAbsoluteAddress, absolutePosition, text);
    return;
  }
  for (TSym* v : VariableSymbols()) v->SetFixedAddress(base->address);
}

TASTDecVar* TASTDecVarBlock::LastVar() const {
  return dynamic_cast<TASTDecVar*>(variables.Last());
}

TASTDecVarType* TASTDecVarBlock::TypeReference() const {
  return dynamic_cast<TASTDecVarType*>(typeReferences.Last());
}

std::string TASTDecVarBlock::TypeName() const {
  TASTDecVarType* reference = TypeReference();
  return reference != nullptr && reference->symbol != nullptr ? reference->symbol->name : std::string();
}

void TASTDecVarBlock::CreateStaticAliases(TASTList& list, TASTNode* scope) {
  TASTDecVarType* reference = TypeReference();
  if (reference == nullptr) return;
  for (TASTLink* item = variables.First(); item != nullptr; item = item->Next()) {
    auto* var = dynamic_cast<TASTDecVar*>(item);
    if (var == nullptr) continue;
    const size_t mark = var->name.find('?');
    if (mark == std::string::npos) continue;
    auto block = std::make_unique<TASTDecVarBlock>(scope);
    block->visibility = visibility;
    TASTDecVarBlock* added = list.Append(std::move(block));
    if (added == nullptr) continue;
    added->AddVar(var->name.substr(0, mark), var->position);
    added->SetType(var->name, reference->position);
  }
}

// ---- applying the type --------------------------------------------------------------------

void TASTDecVarBlock::ApplyType() {
  TASTDecVarType* reference = TypeReference();
  if (reference == nullptr || reference->symbol == nullptr) return;
  TSym& type = *reference->symbol;
  if (reference->qualifier == nullptr || IsModuleSymbol(reference->qualifier->symbol))
    ApplyUnqualified(*reference, type);
  else
    ApplyQualified(*reference, type);
}

void TASTDecVarBlock::ApplyUnqualified(TASTDecVarType& reference, TSym& t) {
  int32_t bitSum = 0;
  for (TASTLink* item = variables.First(); item != nullptr; item = item->Next()) {
    auto* var = dynamic_cast<TASTDecVar*>(item);
    if (var == nullptr || var->symbol == nullptr) continue;
    TSym& v = *var->symbol;
    if (SymKindIn(t.kinds, kProcedureKinds) && !t.Holds(kind::kType)) {
      v.referenceTarget = &t;
      v.aliasFlag = 1;
    } else if (SymKindIn(t.kinds, kTypeKinds)) {
      if (t.Holds(kind::kArrayType)) {
        if (v.elementCount == 0) {
          v.elementCount = t.elementCount;
          if (!t.Holds(kind::kStringType)) v.kinds = TKindSet{kind::kArray};
        } else {
          ReportAt(kErrMultiDimensional, var->position);
        }
      }
      if (t.Holds(kind::kEventReference))
        v.kinds.Add(kind::kEventReference);
      else if (t.Holds(kind::kSub))
        v.kinds.Add(kind::kSub);
      v.baseType = t.baseType;
      v.isSigned = t.isSigned;
      v.elementSize = t.elementSize;
      v.baseVariable = &v;
      v.elementType = ElementTypeOf(&t);
      if (t.Holds(kind::kStringType)) {
        v.length = reference.length;
        const bool programMemory = v.Holds(kind::kProgramMemory) || v.passingMode == kByRefConst;
        if (v.elementCount > 0 || v.Holds(kind::kArray) || v.Holds(kind::kStringArray))
          v.kinds = TKindSet{kind::kStringArray};
        else
          v.kinds = TKindSet{kind::kString};
        if (programMemory) v.kinds.Add(kind::kProgramMemory);
      }
      if (v.elementSize == 1) {
        v.bitOffset = bitSum + v.bitOffset;
        bitSum += v.SizeInBits();
      }
    } else if (SymKindIn(t.kinds, kVariableKinds) || t.aliasFlag) {
      TSym* root = RootOf(&t);
      v.aliasFlag = 1;
      v.SetAliasBase(root);
      // Storage reached under two names is volatile: neither name may keep it in a register.
      if (root != nullptr && root != &v) root->volatileFlag = 1;
      v.baseType = t.baseType;
      v.isSigned = t.isSigned;
      v.elementType = t.elementType;
      v.kinds = t.kinds;
      v.elementSize = t.elementSize;
      v.elementCount = t.elementCount;
      v.length = t.length;
      if (!t.aliasFlag && IsSystemRegister(root)) {
        v.aliasTarget = root;
        v.aliasFlag = 0;
      }
      if (v.elementSize == 1 || (root != nullptr && root->blockMember)) {
        v.bitOffset = bitSum + t.bitOffset;
        bitSum += t.SizeInBits();
      }
    }
  }
}

void TASTDecVarBlock::ApplyQualified(TASTDecVarType& reference, TSym& t) {
  const bool reference_ = SymKindIn(t.kinds, kProcedureKinds) && !t.Holds(kind::kType);
  TSym* previous = nullptr;
  for (TASTLink* item = variables.First(); item != nullptr; item = item->Next()) {
    auto* var = dynamic_cast<TASTDecVar*>(item);
    if (var == nullptr || var->symbol == nullptr) continue;
    TSym& v = *var->symbol;
    if (reference_) {
      v.referenceTarget = &t;
      v.aliasFlag = 1;
    } else if (previous == nullptr) {
      v.bitOffset += t.bitOffset;
      v.bitPosition = t.bitPosition;
      if (v.aliasFlag && t.elementSize > 1 && t.bitOffset != 0) v.memberBase += t.bitOffset;
    } else {
      v.bitOffset = previous->bitOffset;
      v.bitPosition = previous->bitPosition;
    }
    v.elementType = t.elementType;
    v.elementSize = t.elementSize;
    v.elementCount = v.aliasFlag ? t.elementCount : reference.elementCount;
    v.length = v.aliasFlag ? t.length : reference.length;
    v.kinds = t.kinds;
    v.baseType = t.baseType;
    v.isSigned = t.isSigned;
    TSym* root = RootOf(&v);
    if (t.conversionView && root != &v && IsSystemRegister(root)) {
      var->promoted = 1;
      v.aliasFlag = 0;
      v.aliasTarget = root;
      reference.absoluteRoot = root;
    }
    previous = &v;
  }
}

// ---- structures and procedures ------------------------------------------------------------

void TASTDecVarBlock::MarkStructureMembers() {
  for (TSym* v : VariableSymbols()) v->blockMember = 1;
}

int32_t TASTDecVarBlock::LayOut(int32_t bitOffset, bool usedOnly) {
  int32_t offset = usedOnly ? bitOffset % 8 : bitOffset;
  for (TSym* v : VariableSymbols()) {
    if (v->aliasFlag || v->registerPlaced) continue;
    if (usedOnly && !v->IsUsed()) continue;
    v->bitOffset = offset;
    offset = SizeSum(offset, v->SizeInBits());
  }
  return offset;
}

void TASTDecVarBlock::AddBuiltinMember(const std::string& memberName, const std::string& typeName,
                                       int32_t count, int32_t bitOffset) {
  auto var = std::make_unique<TASTDecVar>(&variables, kNoPosition);
  var->name = memberName;
  var->Declare(memberName, this, visibility);
  TASTDecVar* added = variables.Append(std::move(var));
  if (added == nullptr || added->symbol == nullptr) return;
  TSym& v = *added->symbol;
  v.objectByte = 0;
  v.userDeclared = 0;
  v.kinds = count > 0 ? TKindSet{kind::kArray} : TKindSet{kind::kVariable};
  v.elementCount = count > 0 ? count : 0;
  if (count > 0) v.length = count;
  auto reference = std::make_unique<TASTDecVarType>(&typeReferences, kNoPosition, nullptr);
  reference->name = typeName;
  TASTNode* root = Root() != nullptr ? Root() : FindRoot();
  reference->symbol = root != nullptr ? root->FindScopeSymbol(typeName) : nullptr;
  TSym* type = reference->symbol;
  typeReferences.Append(std::move(reference));
  if (type != nullptr) {
    v.elementSize = type->elementSize;
    v.baseType = type->baseType;
    v.isSigned = type->isSigned;
    v.elementType = ElementTypeOf(type);
  }
  v.bitOffset = bitOffset;
  if (plat::EqualsNoCase(typeName, "bit")) v.bitPosition = bitOffset;
}

void TASTDecVarBlock::MarkConversionView() {
  if (auto* first = dynamic_cast<TASTDecVar*>(variables.First()); first && first->symbol)
    first->symbol->conversionView = 1;
}

void TASTDecVarBlock::SetStorageClass(uint8_t storageClass) {
  for (TSym* v : VariableSymbols())
    if (v->storageClass != storage::kFixedRegister) v->storageClass = storageClass;
}

// ---- storage ------------------------------------------------------------------------------

namespace {

int32_t SumBits(const std::vector<TSym*>& vars, bool usedOnly) {
  int32_t bits = 0;
  for (const TSym* v : vars) {
    if (v->aliasFlag || v->absolute || v->storageClass == storage::kFixedRegister) continue;
    if (usedOnly && !v->IsUsed()) continue;
    bits = SizeSum(bits, WidenBitsForCore(static_cast<uint32_t>(std::max(v->SizeInBits(), 0))));
  }
  return bits;
}

}  // namespace

int32_t TASTDecVarBlock::VariableBits() {
  return SumBits(VariableSymbols(), false);
}

int32_t TASTDecVarBlock::StorageBits() {
  return RoundUpToByte(VariableBits());
}

int32_t TASTDecVarBlock::UsedVariableBits() const {
  return SumBits(VariableSymbols(), true);
}

// ---- the variable-block role ----------------------------------------------------------------

TSym* TASTDecVarBlock::TypeSymbol() const {
  TASTDecVarType* reference = TypeReference();
  return reference != nullptr ? reference->symbol : nullptr;
}

std::vector<TSym*> TASTDecVarBlock::VariableSymbols() const {
  std::vector<TSym*> out;
  for (TASTLink* item = variables.First(); item != nullptr; item = item->Next())
    if (auto* var = dynamic_cast<TASTDecVar*>(item); var != nullptr && var->symbol != nullptr)
      out.push_back(var->symbol);
  return out;
}

namespace {

// A copy of the block's type reference in another block: the same binding, length and an
// ordinal size.
void CopyTypeReference(const TASTDecVarType* from, TASTDecVarBlock& to) {
  if (from == nullptr) return;
  auto copy = std::make_unique<TASTDecVarType>(&to.typeReferences, from->position, nullptr);
  copy->name = from->name;
  copy->symbol = from->symbol;
  copy->length = from->length;
  copy->elementCount = from->elementCount;
  if (const TASTExpConstOrdinal* size = AsOrdinalConstant(from->Value()))
    copy->SetValue(TASTExpConstOrdinal::CreateCopy(copy.get(), *size));
  to.typeReferences.Append(std::move(copy));
}

// Moves a variable node into the block; the block becomes its declaring node.
void MoveVariable(std::unique_ptr<TASTLink> item, TASTDecVarBlock& to) {
  auto* var = dynamic_cast<TASTDecVar*>(item.get());
  if (var == nullptr) return;
  var->SetParent(&to.variables);
  if (var->symbol != nullptr) var->symbol->declaringNode = &to;
  to.variables.Add(std::move(item));
}

}  // namespace

void TASTDecVarBlock::SplitBitVariables(std::unique_ptr<TASTLink>& arrays,
                                        std::unique_ptr<TASTLink>& scalars) {
  auto arrayBlock = std::make_unique<TASTDecVarBlock>(Parent());
  auto scalarBlock = std::make_unique<TASTDecVarBlock>(Parent());
  for (TASTDecVarBlock* block : {arrayBlock.get(), scalarBlock.get()}) {
    block->unionFlag = unionFlag;
    block->visibility = visibility;
    block->staticFlag = staticFlag;
    block->position = position;
    CopyTypeReference(TypeReference(), *block);
  }
  while (TASTLink* item = variables.First()) {
    std::unique_ptr<TASTLink> taken = variables.Unlink(item);
    auto* var = dynamic_cast<TASTDecVar*>(taken.get());
    if (var != nullptr && var->symbol != nullptr && var->symbol->Holds(kind::kArray)) {
      var->symbol->bitOffset = 0;
      MoveVariable(std::move(taken), *arrayBlock);
    } else {
      MoveVariable(std::move(taken), *scalarBlock);
    }
  }
  arrays = std::move(arrayBlock);
  scalars = std::move(scalarBlock);
}

void TASTDecVarBlock::TakeVariablesOf(IASTVarBlock& other) {
  auto* from = dynamic_cast<TASTDecVarBlock*>(&other);
  if (from == nullptr || from == this) return;
  while (TASTLink* item = from->variables.First()) MoveVariable(from->variables.Unlink(item), *this);
}

// ---- passes -------------------------------------------------------------------------------

void TASTDecVarBlock::ResolveDeclarations() {
  std::vector<TPendingType> pending = std::move(pendingTypes);
  pendingTypes.clear();
  for (TPendingType& entry : pending) {
    const TPosition at = UnpackPosition(entry.packedPosition);
    TASTDecVarType* reference = SetType(entry.name, at);
    if (entry.size) SetTypeSize(std::move(entry.size));
    TSym* bound = reference != nullptr ? reference->symbol : nullptr;
    if (bound != nullptr &&
        !SymKindIn(bound->kinds, TKindSet{kind::kModule, kind::kSub, kind::kFunction, kind::kEventReference,
                                          kind::kMacro}) &&
        bound->baseType == basetype::kNone)
      ReportAt(kErrInvalidVariableType, at, entry.name);
  }
  ApplyModifier();
  ResolveAbsoluteName();
}

void TASTDecVar::Explore(TASTExplorer& explorer) {
  if (symbol == nullptr) return;
  if (symbol->kinds.Has(kind::kProgramMemory))
    explorer.AddConstant(symbol, position.line, position.column);
  else
    explorer.AddVariable(symbol, position.line, position.column);
}

void TASTDecVarBlock::Explore(TASTExplorer& explorer) {
  ResolveDeclarations();
  variables.Explore(explorer);
}

void TASTDecVarBlock::Dump(std::vector<std::string>& lines) {
  variables.Dump(lines);
}

void TASTDecVarBlock::Resolve() {
  variables.Resolve();
  typeReferences.Resolve();
}

void TASTDecVarBlock::CheckTypes() {
  variables.CheckTypes();
  typeReferences.CheckTypes();
}

void TASTDecVarBlock::AddDebugInfo(TDebugInfo& debug) {
  variables.AddDebugInfo(debug);
  typeReferences.AddDebugInfo(debug);
}

void TASTDecVarBlock::PrepareCode(TCodeList& code) {
  variables.PrepareCode(code);
  typeReferences.PrepareCode(code);
}

void TASTDecVarBlock::Generate(TCodeList& code) {
  variables.Generate(code);
  for (TFrameCounter counter : {TFrameCounter::parameters, TFrameCounter::locals, TFrameCounter::module})
    code.SetOffset(counter, RoundUpToByte(code.Offset(counter)));
}

void TASTDecVarBlock::ListVariables(std::vector<std::string>& lines) {
  variables.ListVariables(lines);
}

void TASTDecVarBlock::ListExports(std::vector<std::string>& lines) {
  variables.ListExports(lines);
}

bool TASTDecVarBlock::IsUsed() {
  return variables.IsUsed();
}

}  // namespace cv
