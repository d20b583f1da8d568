#pragma once
// Shared pieces of the declaration-node tests: a tree root with the built-in types as structure
// nodes, a module to declare into, constant and identifier expressions, variable blocks built as
// the parsers build them, and the expected diagnostic lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AstTestKit.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTErrorText.h"
#include "compiler/frontend/cPreControl.h"

namespace decltest {

using cv::TASTExp;
using cv::TPosition;
using cv::TSym;

inline std::unique_ptr<TASTExp> Ord(int64_t value, TPosition at = {3, 9},
                                    uint8_t typeCode = cv::basetype::kOrdinal) {
  return cv::TASTExpConstOrdinal::FromValue(nullptr, at, value, typeCode);
}
inline std::unique_ptr<TASTExp> Real(long double value, TPosition at = {3, 9}) {
  return cv::TASTExpConstReal::FromValue(nullptr, at, value);
}
inline std::unique_ptr<TASTExp> Str(const std::string& text, TPosition at = {3, 9}) {
  return cv::TASTExpConstString::FromValue(nullptr, at, text);
}
// An identifier as the parsers hand it over: its name, the symbol it is bound to and the
// variable the access starts from.
inline std::unique_ptr<TASTExp> Ident(const std::string& name, TSym* bound = nullptr, TSym* root = nullptr,
                                      TPosition at = {3, 9}) {
  auto e = std::make_unique<TASTExp>(nullptr);
  e->position = at;
  e->Name = name;
  e->Symbol = bound;
  e->RootSymbol = root;
  return e;
}

// Expected diagnostic lines in the current file.
inline std::string Err(int number, TPosition at, const std::string& extra = "") {
  return cv::TASTError::FormatLine(cv::TASTError::THead::Error, cv::ASTError().CurrentFile(), at,
                                   cv::SemanticErrorText(number, extra));
}
inline std::string Hint(int kind, TPosition at, const std::string& name) {
  return cv::TASTError::FormatLine(cv::TASTError::THead::Message, cv::ASTError().CurrentFile(), at,
                                   cv::MessageKindText(kind, name));
}
inline std::string Warn(int kind, TPosition at, const std::string& name) {
  return cv::TASTError::FormatLine(cv::TASTError::THead::Warning, cv::ASTError().CurrentFile(), at,
                                   cv::WarningKindText(kind, name));
}

// A tree for one toolsuite: the root with the built-ins as structures, and one module.
class DeclTree {
 public:
  explicit DeclTree(const std::string& suite = "Corvane 8") {
    asttest::SuiteKit::Select(suite);
    root = std::make_unique<cv::TAST>();
    module = std::make_unique<asttest::TFakeModule>(root.get(), "Main", "/src/main.bas");
  }
  ~DeclTree() {
    pending.clear();
    module.reset();
    root.reset();
    cv::PreControl().Reset();
  }
  DeclTree(const DeclTree&) = delete;
  DeclTree& operator=(const DeclTree&) = delete;

  // A block of the names, typed at once (as structure members and the main parser do), filed.
  cv::TASTDecVarBlock* Dim(const std::vector<std::string>& names, const std::vector<std::string>& typeParts,
                           cv::TASTNode* scope = nullptr, int line = 5) {
    cv::TASTDecVarBlock* block = NewBlock(scope, line);
    int column = 5;
    for (const std::string& n : names) block->AddVar(n, {line, column++});
    for (const std::string& t : typeParts) block->SetType(t, {line, 20});
    return block;
  }
  // An empty block under the scope (the module when none), filed in the module unless it is
  // inside another scope, which then owns it.
  cv::TASTDecVarBlock* NewBlock(cv::TASTNode* scope = nullptr, int line = 5) {
    auto block = std::make_unique<cv::TASTDecVarBlock>(scope ? scope : module.get());
    block->position = {line, 1};
    cv::TASTDecVarBlock* raw = block.get();
    if (scope == nullptr) {
      module->items.Append(std::move(block));
    } else {
      pending.push_back(std::move(block));
    }
    return raw;
  }
  // Hands a block made under another scope to that scope's AddMember.
  std::unique_ptr<cv::TASTNode> Take(cv::TASTDecVarBlock* block) {
    for (auto& p : pending)
      if (p.get() == block) return std::unique_ptr<cv::TASTNode>(p.release());
    return nullptr;
  }
  TSym* Find(const std::string& name) { return module->FindSymbol(name); }

  asttest::SuiteKit kit;
  asttest::DiagnosticsGuard guard;
  std::unique_ptr<cv::TAST> root;
  std::unique_ptr<asttest::TFakeModule> module;
  std::vector<std::unique_ptr<cv::TASTDecVarBlock>> pending;
};

inline std::vector<std::string> Lines() {
  return asttest::Diagnostics();
}

}  // namespace decltest
