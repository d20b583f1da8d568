// Constant arrays in program memory: elements, checks, the program-memory variable and the
// table lines.
#include "compiler/ast/cASTDecConstArray.h"

#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTStat.h"

namespace cv {

TASTDecConstArray::TASTDecConstArray(TASTNode* parent, TPosition pos, uint8_t visibility,
                                     const std::string& arrayName)
    : TASTDecID(parent, 0), visibility_(visibility) {
  position = pos;
  name = arrayName;
}

TASTDecConstArray::~TASTDecConstArray() = default;

void TASTDecConstArray::ReportAt(int number, TPosition at, std::string_view extra) const {
  StatError(number, at, extra);
}

void TASTDecConstArray::SetElementType(const std::string&, TPosition) {}
void TASTDecConstArray::SetLength(std::unique_ptr<TASTExp> expression) {
  length_ = std::move(expression);
}
void TASTDecConstArray::SetAbsolute(std::unique_ptr<TASTExp> expression) {
  absolute_ = std::move(expression);
}
void TASTDecConstArray::AddElement(std::unique_ptr<TASTExp> expression) {
  if (!expression) return;
  expression->SetParent(this);
  elements_.Append(std::move(expression));
}
int32_t TASTDecConstArray::Count() const {
  return elements_.Count();
}
std::string TASTDecConstArray::ElementTypeName() const {
  return {};
}
std::unique_ptr<TASTExp> TASTDecConstArray::ElementConstant(int32_t) const {
  return nullptr;
}
std::unique_ptr<TASTNode> TASTDecConstArray::CreateVarBlock() {
  return nullptr;
}
int32_t TASTDecConstArray::StringElementBytes() const {
  return 0;
}
void TASTDecConstArray::Resolve() {}
void TASTDecConstArray::CheckTypes() {}
void TASTDecConstArray::AddDebugInfo(TDebug&) {}
void TASTDecConstArray::WriteConstData(TASTCode&) {}
void TASTDecConstArray::TableLines(std::vector<std::string>&) const {}

}  // namespace cv
