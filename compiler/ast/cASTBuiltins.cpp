// The built-in types, conversion views, system names and constants, and their registration in the
// tree root's global table.
#include "compiler/ast/cASTBuiltins.h"

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

using Members = std::vector<TBuiltinMember>;

void Add(Members& m, const std::string& name, const std::string& type, int32_t count, int32_t offset) {
  m.push_back({name, type, count, offset});
}

// "Bits" and "Booleans" over the whole value, then per bit a member named by the number and, when
// asked, one named "Bit" + the number.
void BitGroup(Members& m, int32_t n, bool prefixed) {
  Add(m, "Bits", "Bit", n, 0);
  Add(m, "Booleans", "Boolean", n, 0);
  for (int32_t i = 0; i < n; ++i) {
    Add(m, std::to_string(i), "Bit", 0, i);
    if (prefixed) Add(m, "Bit" + std::to_string(i), "Bit", 0, i);
  }
}

void ByteGroup(Members& m) {
  Add(m, "Bytes", "Byte", 2, 0);
  Add(m, "Byte0", "Byte", 0, 0);
  Add(m, "Byte1", "Byte", 0, 8);
  Add(m, "LowByte", "Byte", 0, 0);
  Add(m, "HighByte", "Byte", 0, 8);
}

// The word group of a value of `bits` bits (32, or 64 for a wide Double).
void WordGroup(Members& m, int32_t bits) {
  Add(m, "Bytes", "Byte", bits / 8, 0);
  Add(m, "Words", "UShort", bits / 16, 0);
  const int32_t bytes = bits >= 64 ? 8 : 4;
  for (int32_t i = 0; i < bytes; ++i) Add(m, "Byte" + std::to_string(i), "Byte", 0, 8 * i);
  const int32_t words = bits >= 64 ? 4 : 2;
  for (int32_t i = 0; i < words; ++i) Add(m, "Word" + std::to_string(i), "UShort", 0, 16 * i);
  Add(m, "LowWord", "UShort", 0, 0);
  Add(m, "HighWord", "UShort", 0, 16);
}

void IsSigned(Members& m, int32_t bit) {
  Add(m, "IsSigned", "Boolean", 0, bit);
}

TBuiltinType Structure(const std::string& name, int32_t bits, bool isSigned, uint8_t baseType,
                       Members members) {
  TBuiltinType t;
  t.name = name;
  t.structure = true;
  t.bits = bits;
  t.isSigned = isSigned;
  t.baseType = baseType;
  t.kinds = {kind::kType};
  t.members = std::move(members);
  return t;
}

TBuiltinType BareType(const std::string& name, int32_t bits, uint8_t baseType, TKindSet kinds) {
  TBuiltinType t;
  t.name = name;
  t.bits = bits;
  t.baseType = baseType;
  t.kinds = kinds;
  return t;
}

}  // namespace

int32_t RealSignBit(uint8_t mode) {
  switch (mode) {
    case 0:
      return 15;
    case 1:
      return 23;
    default:
      return 31;
  }
}

std::vector<TBuiltinType> BuiltinTypes() {
  const int32_t signBit = RealSignBit(GetDodevurerFPMode());
  const int32_t doubleBits = HasDoubleReals() ? 64 : 32;
  const int32_t pointerBits = RamPointerWidth();
  std::vector<TBuiltinType> types;

  types.push_back(BareType("Bit", 1, basetype::kOrdinal, {kind::kType}));
  types.push_back(BareType("Boolean", 1, basetype::kBoolean, {kind::kType}));

  Members m;
  BitGroup(m, 8, true);
  types.push_back(Structure("Byte", 8, false, basetype::kOrdinal, m));
  m.clear();
  BitGroup(m, 8, true);
  types.push_back(Structure("Char", 8, false, basetype::kChar, m));
  m.clear();
  BitGroup(m, 16, true);
  ByteGroup(m);
  types.push_back(Structure("UShort", 16, false, basetype::kOrdinal, m));
  m.clear();
  BitGroup(m, 8, true);
  IsSigned(m, 7);
  types.push_back(Structure("SByte", 8, true, basetype::kOrdinal, m));
  m.clear();
  BitGroup(m, 16, true);
  ByteGroup(m);
  IsSigned(m, 15);
  types.push_back(Structure("Short", 16, true, basetype::kOrdinal, m));
  m.clear();
  BitGroup(m, 32, true);
  WordGroup(m, 32);
  types.push_back(Structure("UInteger", 32, false, basetype::kOrdinal, m));
  m.clear();
  BitGroup(m, 32, true);
  WordGroup(m, 32);
  IsSigned(m, 31);
  types.push_back(Structure("Integer", 32, true, basetype::kOrdinal, m));

  TBuiltinType text = BareType("String", 8, basetype::kChar, {kind::kStringType});
  text.elementTypeName = "char";
  types.push_back(text);

  m.clear();
  BitGroup(m, 32, false);
  IsSigned(m, signBit);
  WordGroup(m, 32);
  Add(m, "AsUInteger", "UInteger", 0, 0);
  types.push_back(Structure("Single", 32, true, basetype::kReal, m));
  m.clear();
  BitGroup(m, doubleBits, false);
  IsSigned(m, doubleBits == 64 ? 63 : signBit);
  WordGroup(m, doubleBits);
  Add(m, "AsUInteger", "UInteger", 0, 0);
  types.push_back(Structure("Double", doubleBits, true, basetype::kReal, m));
  m.clear();
  Add(m, "Bits", "Bit", pointerBits, 0);
  types.push_back(Structure("Pointer", pointerBits, false, basetype::kPointer, m));
  return types;
}

std::vector<TBuiltinConversionView> BuiltinConversionViews() {
  std::vector<TBuiltinConversionView> views;
  auto view = [&](const std::string& type, const std::string& member, const std::string& memberType) {
    views.push_back({type, {member, memberType, 0, 0}});
  };
  const char* const kWide[] = {"UShort", "Short", "UInteger", "Integer", "Single", "Double"};
  view("Byte", "AsChar", "Char");
  view("Char", "AsByte", "Byte");
  for (const char* type : {"Byte", "Char", "SByte"})
    for (const char* target : kWide) view(type, std::string("As") + target, target);
  for (const char* type : {"UShort", "Short"})
    for (const char* target : {"UInteger", "Integer", "Single", "Double"})
      view(type, std::string("As") + target, target);
  return views;
}

std::vector<TSystemName> SystemNames() {
  std::vector<TSystemName> names;
  auto function = [&](const char* name, int32_t bits, uint8_t baseType) {
    names.push_back({name, true, bits, baseType});
  };
  auto sub = [&](const char* name) { names.push_back({name, false, 0, basetype::kNone}); };
  function("UBound", 32, basetype::kOrdinal);
  function("LBound", 8, basetype::kOrdinal);
  for (const char* name : {"High", "Low", "Toggle", "Input", "Output", "Erase", "DelayMS", "DelayUS",
                           "CheckParam", "Exit", "Return", "Continue", "SizeOf"})
    sub(name);
  function("AddressOf", 32, basetype::kOrdinal);
  function("BitOf", 8, basetype::kOrdinal);
  function("IfSym", 1, basetype::kBoolean);
  return names;
}

std::vector<TBuiltinConstant> BuiltinConstants() {
  return {{"false", 0, basetype::kBoolean, 1, false},
          {"true", 1, basetype::kBoolean, 1, false},
          {"nothing", 0, basetype::kOrdinal, 8, true}};
}

// ---- registration ---------------------------------------------------------------------------

namespace {

// A built-in type with parts: a structure declared in the root, its members variable blocks.
std::unique_ptr<TASTDecStruct> BuiltinStructure(TAST& root, const TBuiltinType& type) {
  std::unique_ptr<TASTDecStruct> node =
      TASTDecStruct::CreateBuiltin(root, type.bits, type.isSigned, type.baseType, kScopeGlobal, type.name);
  for (const TBuiltinMember& member : type.members) {
    auto block = std::make_unique<TASTDecVarBlock>(node.get());
    block->visibility = kScopePublic;
    block->AddBuiltinMember(member.name, member.typeName, member.count, member.bitOffset);
    node->AddBuiltinMember(std::move(block));
  }
  return node;
}

// The attributes every name the root creates shares.
std::unique_ptr<TSym> BuiltinSymbol(const std::string& name) {
  auto symbol = std::make_unique<TSym>(name);
  symbol->scope = kScopeGlobal;
  symbol->userDeclared = 0;
  return symbol;
}

}  // namespace

void TAST::RegisterBuiltinType(const TBuiltinType& type) {
  if (type.structure) {
    builtins_.Add(BuiltinStructure(*this, type));
    return;
  }
  // A bare type symbol: the built-in types without a structure node have no member views.
  auto symbol = BuiltinSymbol(type.name);
  symbol->objectByte = 0;
  symbol->kinds = type.kinds;
  symbol->elementSize = type.bits;
  symbol->isSigned = type.isSigned ? 1 : 0;
  symbol->baseType = type.baseType;
  if (!type.elementTypeName.empty()) symbol->elementType = FindScopeSymbol(type.elementTypeName);
  TSym* entered = AddSymbol(std::move(symbol));
  if (type.structure && entered->elementType == nullptr) entered->elementType = entered;
}

void TAST::AddConversionMember(const TBuiltinConversionView& view) {
  TSym* type = FindScopeSymbol(view.typeName);
  if (type == nullptr || type->declaringNode == nullptr) return;
  for (TASTLink* node = builtins_.First(); node != nullptr; node = node->Next()) {
    if (node != type->declaringNode) continue;
    // A member at offset 0 marked as a conversion view.
    auto* structure = dynamic_cast<TASTDecStruct*>(node);
    if (structure == nullptr) return;
    auto block = std::make_unique<TASTDecVarBlock>(structure);
    block->visibility = kScopePublic;
    block->AddBuiltinMember(view.member.name, view.member.typeName, view.member.count, view.member.bitOffset);
    block->MarkConversionView();
    structure->AddBuiltinMember(std::move(block));
    return;
  }
}

TSym* TAST::RegisterSystemName(const TSystemName& name) {
  auto symbol = BuiltinSymbol(name.name);
  symbol->objectByte = 0;
  symbol->kinds = {name.function ? kind::kFunction : kind::kSub};
  symbol->elementSize = name.resultBits;
  symbol->baseType = name.baseType;
  return AddSymbol(std::move(symbol));
}

// A built-in constant is a constant declaration of the root, as a user's CONST is one of its
// module: a name that reads it (an expression, a constant expression, a CONST's value) folds to a
// copy of its value through the same path.
void TAST::RegisterBuiltinConstant(const TBuiltinConstant& constant) {
  auto node = std::make_unique<TASTDecConst>(this, TPosition{}, kScopeGlobal, constant.name);
  auto value = TASTExpConstOrdinal::FromValue(node.get(), TPosition{}, constant.value, constant.typeCode);
  if (constant.bits != 0) {
    value->SetBitSize(constant.bits);
    value->ElementBits = constant.bits;
  }
  if (constant.nothing) {
    TKindSet types = value->TypeSet;
    types.Add(kind::kNothing);
    value->SetTypeFlags(types);
  }
  node->SetValue(std::move(value));
  if (TSym* symbol = node->symbol) {
    symbol->userDeclared = 0;
    if (constant.nothing) symbol->kinds.Add(kind::kNothing);
    symbol->baseType = constant.typeCode;
    if (constant.bits != 0) symbol->elementSize = constant.bits;
    symbol->ordinalValue = constant.value;
  }
  builtins_.Add(std::move(node));
}

void TAST::RegisterBuiltins() {
  for (const TBuiltinType& type : BuiltinTypes()) RegisterBuiltinType(type);
  for (const TBuiltinConversionView& view : BuiltinConversionViews()) AddConversionMember(view);
  for (const TSystemName& name : SystemNames()) RegisterSystemName(name);
  for (const TBuiltinConstant& constant : BuiltinConstants()) RegisterBuiltinConstant(constant);
}

}  // namespace cv
