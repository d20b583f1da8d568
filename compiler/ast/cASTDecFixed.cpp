// Type aliases and constants: resolving a TYPE alias, checking a constant's typecast and copying
// a fixed value into its symbol.
//
// Design choice: the symbol carries the value in the form later readers want it (the 64-bit
// ordinal, the 80-bit real or the text), so expressions that name the constant read the symbol
// and never need the declaration node again.
#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExplorer.h"
#include "compiler/driver/cASTError.h"

namespace cv {

namespace {

constexpr int kErrConstIntegerExpected = 16;
constexpr int kErrInvalidType = 33;
constexpr int kErrInvalidTypecast = 35;
constexpr int kErrMultiDimension = 92;

}  // namespace

// ---- TASTDecType --------------------------------------------------------------------------

TASTDecType::TASTDecType(TASTNode* parent, TPosition pos, uint8_t visibility, const std::string& typeName)
    : TASTDecIDExp(parent) {
  position = pos;
  name = typeName;
  Declare(typeName, this, visibility);
}

TASTDecType::~TASTDecType() = default;

void TASTDecType::SetBaseType(const std::string& baseName, TPosition pos) {
  TSym* base = SubType(baseName);
  if (base == nullptr) base = RootSymbol(baseName);
  if (base == nullptr) base = FindSymbol(baseName);
  if (base == nullptr || !SymKindIn(base->kinds, TKindSet{kind::kType, kind::kStringType})) {
    ASTError().SemanticError(kErrInvalidType, pos, baseName);
    return;
  }
  if (symbol != nullptr) {
    symbol->typeSource = base;
    symbol->declaringNode = base->declaringNode;
    symbol->elementType = base->elementType;
    symbol->elementSize = base->elementSize;
    symbol->kinds = base->kinds;
    symbol->baseType = base->baseType;
    symbol->isSigned = base->isSigned;
    symbol->objectByte = 0;  // an alias is itself a type
  }
  if (base->Holds(kind::kStringType)) {
    if (TASTExp* length = Value()) {
      if (const TASTExpConstOrdinal* ordinal = AsOrdinalConstant(length)) {
        const std::optional<int32_t> declared = DeclaredCount(ordinal->Value);
        if (!declared) ASTError().SemanticError(kErrConstantOutOfRange, length->position);
        if (symbol != nullptr) symbol->length = declared.value_or(2);
      } else {
        ASTError().SemanticError(kErrConstIntegerExpected, length->position);
      }
    } else if (base->length != 0) {
      if (symbol != nullptr) symbol->length = base->length;
    } else {
      ASTError().SemanticError(kErrInvalidType, pos, baseName);
    }
  }
  if (arrayLength_) {
    if (base->elementCount <= 0) {
      if (symbol != nullptr) {
        if (const TASTExpConstOrdinal* ordinal = AsOrdinalConstant(arrayLength_.get())) {
          const std::optional<int32_t> declared = DeclaredCount(ordinal->Value);
          if (!declared) ASTError().SemanticError(kErrConstantOutOfRange, arrayLength_->position);
          symbol->elementCount = declared.value_or(1);
        }
        symbol->kinds.Add(kind::kArrayType);
      }
      arrayLength_.reset();
    } else {
      ASTError().SemanticError(kErrMultiDimension, pos);
    }
  }
}

// ---- TASTDecFixed -------------------------------------------------------------------------

TASTDecFixed::TASTDecFixed(TASTNode* parent, TPosition pos, const std::string& fixedName)
    : TASTDecIDExp(parent) {
  position = pos;
  name = fixedName;
}

void TASTDecFixed::SetTypecast(const std::string& typeName, TPosition pos) {
  TSym* found = RootSymbol(typeName);
  if (found == nullptr) found = FindSymbol(typeName);
  // A typed variable names its type.
  if (found != nullptr && found->objectByte == 1 && found->elementType != nullptr &&
      found->elementType != found)
    found = found->elementType;
  const bool valid = found != nullptr && found->objectByte == 0 &&
                     SymKindIn(found->kinds, TKindSet{kind::kType, kind::kStringType}) &&
                     found->baseType >= basetype::kBoolean && found->baseType <= basetype::kReal;
  if (!valid) ASTError().SemanticError(kErrInvalidTypecast, pos, typeName);
  typecast_ = found;
}

void TASTDecFixed::SetValue(std::unique_ptr<TASTExp> expression) {
  TASTDecIDExp::SetValue(std::move(expression));
  if (value_ && typecast_ != nullptr) {
    if (std::unique_ptr<TASTExp> converted = value_->ConvertConstant(typecast_))
      value_ = std::move(converted);
  }
  if (symbol == nullptr) return;
  // A constant or option counts as used: it is never reported as declared but unused.
  symbol->CountUse(true);
  if (!value_) return;
  if (const TASTExpConst* constant = AsConstant(value_.get())) {
    symbol->isSigned = constant->Signed ? 1 : 0;
    symbol->elementSize = constant->ElementBits;
    if (const TASTExpConstString* text = AsStringConstant(value_.get())) {
      symbol->valueText = text->Text;
      symbol->baseType = text->TypeCode;
      symbol->length = static_cast<int32_t>(text->Text.size());
    } else if (const TASTExpConstOrdinal* ordinal = AsOrdinalConstant(value_.get())) {
      symbol->ordinalValue = ordinal->Value;
      symbol->baseType = ordinal->TypeCode == basetype::kBoolean ? basetype::kBoolean : basetype::kOrdinal;
    } else if (const TASTExpConstReal* real = AsRealConstant(value_.get())) {
      symbol->realValue = real->Value;
      symbol->baseType = basetype::kReal;
    }
    return;
  }
  // A value that is no constant (an identifier): the symbol holds its name text.
  symbol->valueText = value_->Name;
  symbol->baseType = basetype::kString;
  symbol->length = static_cast<int32_t>(value_->Name.size());
}

// ---- TASTDecConst -------------------------------------------------------------------------

TASTDecConst::TASTDecConst(TASTNode* parent, TPosition pos, uint8_t visibility, const std::string& constName)
    : TASTDecFixed(parent, pos, constName) {
  Declare(constName, this, visibility);
  SetKinds(TKindSet{kind::kConstant});
}

void TASTDecConst::Explore(TASTExplorer& explorer) {
  if (symbol != nullptr) explorer.AddConstant(symbol, position.line, position.column);
}

TASTFixedValue FixedValue(TSym& symbol, TASTNode* parent, TPosition position) {
  TASTFixedValue fixed;
  auto* declaration = dynamic_cast<TASTDecFixed*>(symbol.declaringNode);
  if (declaration == nullptr) {
    // An ordinal constant that no CONST declares (an EEPROM block's label, which holds the
    // block's address) is read from its symbol.
    if (symbol.kinds.Has(kind::kConstant) && symbol.baseType == basetype::kOrdinal) {
      fixed.isFixed = true;
      auto value = TASTExpConstOrdinal::CreateFromSym(parent, position, symbol);
      value->Signed = symbol.isSigned != 0;
      fixed.value = std::move(value);
    }
    return fixed;
  }
  fixed.isFixed = true;
  const TASTExp* value = declaration->Value();
  std::unique_ptr<TASTExp> copy;
  if (const auto* text = AsStringConstant(value))
    copy = TASTExpConstString::CreateCopy(parent, *text);
  else if (const auto* ordinal = AsOrdinalConstant(value))
    copy = TASTExpConstOrdinal::CreateCopy(parent, *ordinal);
  else if (const auto* real = AsRealConstant(value))
    copy = TASTExpConstReal::CreateCopy(parent, *real);
  if (copy) {
    copy->position = position;
    fixed.value = std::move(copy);
  }
  return fixed;
}

}  // namespace cv
