// The allowed-value items of option declarations and their matching rules.
//
// Design choice: a constant matches only a constant of its own kind (an ordinal never equals a
// real or a string with the same digits), and a name matches only a name, so "on" the word and
// "on" the string stay different values.
#include "compiler/ast/cASTDecOpItem.h"

#include "compiler/ast/cASTExpConst.h"
#include "platform/Text.h"

namespace cv {

bool TASTDecOpItem::Matches(const TASTExp* /*expression*/) const {
  return false;
}

TASTDecOpOrdinal::TASTDecOpOrdinal(const TASTExpConstOrdinal& constant)
    : TASTDecOpItem(constant.TypeCode), value(constant.Value) {}

bool TASTDecOpOrdinal::Matches(const TASTExp* expression) const {
  const TASTExpConstOrdinal* c = AsOrdinalConstant(expression);
  return c != nullptr && c->TypeCode == typeCode && c->Value == value;
}

TASTDecOpOrdinalRanged::TASTDecOpOrdinalRanged(const TASTExpConstOrdinal& lowConstant,
                                               const TASTExpConstOrdinal& highConstant)
    : TASTDecOpItem(lowConstant.TypeCode), low(lowConstant.Value), high(highConstant.Value) {}

bool TASTDecOpOrdinalRanged::Matches(const TASTExp* expression) const {
  const TASTExpConstOrdinal* c = AsOrdinalConstant(expression);
  return c != nullptr && c->TypeCode == typeCode && low <= c->Value && c->Value <= high;
}

TASTDecOpReal::TASTDecOpReal(const TASTExpConstReal& constant)
    : TASTDecOpItem(constant.TypeCode), value(constant.Value) {}

bool TASTDecOpReal::Matches(const TASTExp* expression) const {
  const TASTExpConstReal* c = AsRealConstant(expression);
  return c != nullptr && c->Value == value;
}

TASTDecOpString::TASTDecOpString(const TASTExpConstString& constant)
    : TASTDecOpItem(constant.TypeCode), text(constant.Text) {}

bool TASTDecOpString::Matches(const TASTExp* expression) const {
  const TASTExpConstString* c = AsStringConstant(expression);
  return c != nullptr && c->Text == text;
}

TASTDecOpVariant::TASTDecOpVariant(const TASTExp& identifier) : TASTDecOpItem(0), name(identifier.Name) {}

bool TASTDecOpVariant::Matches(const TASTExp* expression) const {
  if (expression == nullptr || AsConstant(const_cast<TASTExp*>(expression)) != nullptr) return false;
  return plat::EqualsNoCase(expression->Name, name);
}

TASTDecOpPort::TASTDecOpPort(const TASTExp& expression, bool pin)
    : TASTDecOpItem(expression.TypeCode), pinFlag(pin ? 1 : 0) {}

bool TASTDecOpPort::Matches(const TASTExp* expression) const {
  if (expression == nullptr) return false;
  const TSym* root = expression->RootSymbol;
  const TSym* bound = expression->Symbol;
  if (root == nullptr || root->portFlag == 0) return false;
  if (pinFlag == 0) return bound == root;
  return bound != nullptr && bound != root && bound->SizeInBits() == 1;
}

}  // namespace cv
