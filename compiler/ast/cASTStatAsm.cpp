// Inline assembler blocks: the lines as written, the names they use and their equates.
#include "compiler/ast/cASTStatAsm.h"

#include "compiler/ast/cASTStatCode.h"

namespace cv {

TASTStatAsm::TASTStatAsm(TASTNode* parent, uint8_t blockKind, TPosition pos)
    : TASTStatement(parent, 0, pos), blockKind_(blockKind) {}

bool TASTStatAsm::AddLine(const std::string& line) {
  lines_.push_back(line);
  return true;
}

std::vector<std::string> TASTStatAsm::LineWords(const std::string&) {
  return {};
}
bool TASTStatAsm::IsAsmKeyword(const std::string&) {
  return false;
}
std::string TASTStatAsm::EscapeForC(const std::string& text) {
  return text;
}
void TASTStatAsm::Resolve() {}
void TASTStatAsm::CountUse(bool increment) {
  if (increment) {
    ++useCounter_;
  } else if (useCounter_ > 0) {
    --useCounter_;
  }
  SetDead(useCounter_ == 0);
}
bool TASTStatAsm::IsUsed() {
  return useCounter_ > 0;
}
void TASTStatAsm::Generate(TASTCode&) {}
void TASTStatAsm::EmitEquate(TASTCode&, const std::string&, const std::string&) {}
std::string TASTStatAsm::ValueText(TASTCode&, TSym*) {
  return {};
}

}  // namespace cv
