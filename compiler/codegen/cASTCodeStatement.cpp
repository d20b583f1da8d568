// The statement base: the empty renderings and the two label tests.
#include "compiler/codegen/cASTCodeStatement.h"

#include "compiler/codegen/cASTPlace.h"

namespace cv {

void TASTCodeStatement::Render(std::string& text) {
  text.clear();
}

void TASTCodeStatement::RenderExpression(std::string& text) {
  Render(text);
}

bool TASTCodeStatement::IsPlainLabel() const {
  return IsLabelPlace(firstPlace) && !IsLabelComment(firstPlace) && operand1 == nullptr &&
         operand2 == nullptr;
}

bool TASTCodeStatement::IsKeptLabel() const {
  const auto* label = PlaceCast<const TASTPlaceLabel>(firstPlace);
  return label != nullptr && label->Kept != 0;
}

}  // namespace cv
