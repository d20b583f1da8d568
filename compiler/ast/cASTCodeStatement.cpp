// The statement base: the empty renderings and the two label tests.
#include "compiler/ast/cASTCodeStatement.h"

namespace cv {

namespace {
TASTLabelPlaceQuery& LabelQuery() {
  static TASTLabelPlaceQuery query;
  return query;
}
}  // namespace

void TASTCodeStatement::SetLabelPlaceQuery(TASTLabelPlaceQuery query) {
  LabelQuery() = std::move(query);
}

void TASTCodeStatement::Render(std::string& text) {
  text.clear();
}

void TASTCodeStatement::RenderExpression(std::string& text) {
  Render(text);
}

TASTLabelPlaceInfo TASTCodeStatement::FirstPlaceInfo() const {
  if (firstPlace == nullptr || !LabelQuery()) return {};
  return LabelQuery()(*firstPlace);
}

bool TASTCodeStatement::IsPlainLabel() const {
  const TASTLabelPlaceInfo info = FirstPlaceInfo();
  return info.isLabel && !info.isLabelComment && operand1 == nullptr && operand2 == nullptr;
}

bool TASTCodeStatement::IsKeptLabel() const {
  const TASTLabelPlaceInfo info = FirstPlaceInfo();
  return info.isLabel && info.keep;
}

}  // namespace cv
