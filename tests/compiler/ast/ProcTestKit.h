#pragma once
// Shared pieces of the procedure tests: a declaration tree with subs, functions and interrupt
// handlers built as the declaration pass builds them (parameter groups while the heading is
// open, then local variable blocks), the semantic passes over the module's items, and a code
// list for the code passes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DeclTestKit.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/codegen/cASTCode.h"

namespace proctest {

using cv::TASTDecProc;
using cv::TPosition;
using cv::TSym;

class ProcTree : public decltest::DeclTree {
 public:
  explicit ProcTree(const std::string& suite = "Corvane 8") : DeclTree(suite) { cv::ASTISR().Reset(); }
  ~ProcTree() { cv::ASTISR().Reset(); }

  template <class P = cv::TASTDecSub>
  P* Proc(const std::string& name, uint8_t visibility = cv::kScopePrivate, int line = 10) {
    auto made = std::make_unique<P>(cv::TKindSet{cv::kind::kDefined}, TPosition{line, 5}, visibility, name,
                                    module.get());
    made->fileIndex = 0;
    return module->items.Append(std::move(made));
  }
  cv::TASTDecInterrupt* Handler(const std::string& name, int line = 40) {
    auto made = std::make_unique<cv::TASTDecInterrupt>(cv::TKindSet{cv::kind::kDefined}, TPosition{line, 5},
                                                       cv::kScopePrivate, name, module.get());
    return module->items.Append(std::move(made));
  }
  // One parameter group of one formal, typed by name ("String" with 24 characters).
  cv::TASTDecFormalID* Param(TASTDecProc* proc, const std::string& name, const std::string& type,
                             uint8_t mode = cv::kByValue, std::unique_ptr<cv::TASTExp> defaultValue = nullptr,
                             int line = 0) {
    auto group = std::make_unique<cv::TASTDecFormalBlock>(proc);
    const TPosition at{line != 0 ? line : proc->position.line, 20 + 10 * proc->ParameterCount()};
    group->position = at;
    cv::TASTDecFormalID* formal = group->AddFormal(name, at, false);
    group->SetPassingMode(mode);
    group->AddTypeName(type, at);
    if (type == "String") group->SetTypeNameSize(decltest::Ord(24));
    if (defaultValue) group->SetDefaultValue(std::move(defaultValue));
    proc->AddMember(std::unique_ptr<cv::TASTNode>(group.release()));
    return formal;
  }
  // A local variable block (the heading is closed first); a used local takes room in the frame,
  // as one a statement of the body reads or writes.
  cv::TASTDecVarBlock* Local(TASTDecProc* proc, const std::string& name, const std::string& type,
                             bool used = true) {
    proc->EndHeading();
    auto block = std::make_unique<cv::TASTDecVarBlock>(proc);
    block->position = {proc->position.line + 1, 5};
    block->AddVar(name, block->position);
    block->AddTypeName(type, block->position);
    if (used)
      for (TSym* v : block->VariableSymbols()) v->useCount = 1;
    cv::TASTDecVarBlock* raw = block.get();
    proc->AddMember(std::unique_ptr<cv::TASTNode>(block.release()));
    return raw;
  }
  // The semantic passes in the compile sequence's order.
  void Passes() {
    module->items.ResolveDeclarations();
    module->items.Resolve();
    module->items.CheckTypes();
  }
  static void Use(TASTDecProc* proc) {
    if (proc->symbol != nullptr) proc->symbol->useCount = 1;
  }
};

}  // namespace proctest
