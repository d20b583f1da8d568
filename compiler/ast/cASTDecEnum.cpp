// Enumerations: the underlying type, the numbering of the members as they are added, and the
// passes over the members.
//
// Design choice: a member whose value is given but is not a constant takes the next value, so
// a broken member line still leaves every later member numbered in order.
#include "compiler/ast/cASTDecEnum.h"

#include <cmath>

#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExplorer.h"

namespace cv {

namespace {

// The root's table symbol of a name, or none.
TSym* RootTableSymbol(const TASTNode& node, const std::string& name) {
  TASTNode* root = node.Root() != nullptr ? node.Root() : node.FindRoot();
  return root != nullptr ? root->FindScopeSymbol(name) : nullptr;
}

}  // namespace

TASTDecEnum::TASTDecEnum(TASTNode* parent, TPosition declPosition, uint8_t visibility,
                         const std::string& enumName)
    : TASTDecIDScope(parent, kStructureBuckets) {
  position = declPosition;
  name = enumName;
  Declare(enumName, this, visibility);
  if (symbol != nullptr) {
    symbol->kinds = TKindSet{kind::kType, kind::kEnumeration};
    symbol->baseType = basetype::kEnumeration;
    symbol->objectByte = 0;
    symbol->elementType = symbol;
  }
  SetBaseType("byte");
}

void TASTDecEnum::SetBaseType(const std::string& typeName) {
  TSym* type = RootTableSymbol(*this, typeName);
  if (type == nullptr) return;
  underlyingType = type;
  if (symbol != nullptr) {
    symbol->elementSize = type->elementSize;
    symbol->isSigned = type->isSigned;
  }
}

TASTNode* TASTDecEnum::AddMember(std::unique_ptr<TASTNode> node) {
  auto* constant = dynamic_cast<TASTDecConst*>(node.get());
  if (constant == nullptr || underlyingType == nullptr) return nullptr;  // freed
  node.release();
  std::unique_ptr<TASTDecConst> owned(constant);
  owned->SetParent(&members);
  owned->SetTypecast(underlyingType->name, owned->position);
  if (const TASTExpConstOrdinal* ordinal = AsOrdinalConstant(owned->Value())) {
    nextValue = static_cast<int32_t>(ordinal->Value + 1);
  } else if (const TASTExpConstReal* real = AsRealConstant(owned->Value())) {
    const auto whole = static_cast<int64_t>(std::trunc(real->Value));
    owned->SetValue(TASTExpConstOrdinal::FromValue(owned.get(), owned->position, whole));
    nextValue = static_cast<int32_t>(whole + 1);
  } else {
    owned->SetValue(TASTExpConstOrdinal::FromValue(owned.get(), owned->position, nextValue));
    ++nextValue;
  }
  return members.Append(std::move(owned));
}

void TASTDecEnum::Explore(TASTExplorer& explorer) {
  if (!explorer.AddEnumeration(symbol, position.line, position.column)) return;
  members.Explore(explorer);
  explorer.EndEnumeration();
}

void TASTDecEnum::Resolve() {
  members.Resolve();
}

void TASTDecEnum::CheckTypes() {
  members.CheckTypes();
}

}  // namespace cv
