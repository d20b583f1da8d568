// The list of hidden BUTTON state variables.
#include "compiler/ast/cASTExpIDExt.h"

#include <map>
#include <string>

#include "platform/Text.h"

namespace cv {

namespace {

std::map<std::string, TASTNode*>& ButtonVariables() {
  static std::map<std::string, TASTNode*> list;  // keys lower-cased: sorted, case-insensitive
  return list;
}

}  // namespace

TASTNode* FindButtonVariable(std::string_view name) {
  auto it = ButtonVariables().find(plat::LowerAscii(name));
  return it == ButtonVariables().end() ? nullptr : it->second;
}

void AddButtonVariable(std::string_view name, TASTNode* declaration) {
  ButtonVariables().emplace(plat::LowerAscii(name), declaration);
}

void ResetButtonVariables() {
  ButtonVariables().clear();
}

}  // namespace cv
