#pragma once
// Shared pieces of the syntax-tree tests: a kit folder whose toolsuite rows let a test select any
// toolsuite kind and core, stand-in scope nodes that take the roles the tree root files into, a
// stand-in variable block, and a guard that clears the diagnostics around a test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecList.h"
#include "compiler/ast/cASTList.h"
#include "compiler/ast/cASTNode.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "support/TestPaths.h"

namespace asttest {

using cv::TASTLink;
using cv::TASTNode;
using cv::TPosition;
using cv::TSym;

// Every toolsuite program of a kit as an empty file in bin/, made the program folder for the
// kit's lifetime; Select picks a row by display name.
class SuiteKit {
 public:
  SuiteKit() {
    for (const char* program :
         {"Corvane08", "tsQuorvel", "tsGDS", "tsPellion", "tsPBP", "tsCorvane16", "tsCorvane32", "tsGDS16"})
      dir_.write(std::string("bin/") + program, "");
    cv::SetProgramFolder(dir_.path());
    cv::ResetDodevurerTable();
  }
  ~SuiteKit() {
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
  }
  SuiteKit(const SuiteKit&) = delete;
  SuiteKit& operator=(const SuiteKit&) = delete;

  // "Corvane 8" (kind 0, core 0), "Quorvel" (4, 0), "Gravine" (2, 0), "Pellion" (5, 0),
  // "PICBasic PRO" (1, 0), "Corvane 16" (6, 1), "Corvane 32" (6, 2), "Gravine 24" (3, 1).
  static void Select(const std::string& name) { ASSERT_TRUE(cv::SelectDodevurer(name)) << name; }
  // The selected row with its floating-point mode changed.
  static void SetFloatingPointMode(uint8_t mode) {
    ASSERT_NE(cv::SelectedDodevurer(), nullptr);
    cv::SelectedDodevurer()->FP = mode;
  }

 private:
  cvtest::ScratchDir dir_;
};

// Clears the diagnostics, and again at the end together with the large-ROM query.
class DiagnosticsGuard {
 public:
  DiagnosticsGuard() { cv::ASTError().Clear(); }
  ~DiagnosticsGuard() {
    cv::ASTError().Clear();
    cv::SetLargeRomQuery({});
  }
  DiagnosticsGuard(const DiagnosticsGuard&) = delete;
  DiagnosticsGuard& operator=(const DiagnosticsGuard&) = delete;
};

// The diagnostics' lines.
inline std::vector<std::string> Diagnostics() {
  return cv::ASTError().LineTexts();
}

// A node that counts how often it was freed.
class TCountedNode : public TASTLink {
 public:
  TCountedNode(TASTNode* parent, int* freed, uint32_t buckets = 0)
      : TASTLink(parent, buckets), freed_(freed) {}
  ~TCountedNode() override {
    if (freed_) ++*freed_;
  }

 private:
  int* freed_;
};

// A node that writes each pass it receives into a shared log as "<name>:<pass>".
class TLogNode : public TASTLink {
 public:
  TLogNode(TASTNode* parent, std::string name, std::vector<std::string>* log, bool used = false,
           bool references = false)
      : TASTLink(parent), name_(std::move(name)), log_(log), used_(used), references_(references) {}
  void Resolve() override { Note("Resolve"); }
  void CheckTypes() override { Note("CheckTypes"); }
  void ResolveDeclarations() override { Note("ResolveDeclarations"); }
  void Generate(cv::TCodeList&) override { Note("Generate"); }
  void GenerateConfig(cv::TCodeList&) override { Note("GenerateConfig"); }
  void CountUse(bool increment) override { Note(increment ? "CountUse+" : "CountUse-"); }
  bool IsUsed() override {
    Note("IsUsed");
    return used_;
  }
  bool References(TSym*) override {
    Note("References");
    return references_;
  }
  bool OverlapsSymbol(TSym*, bool) override {
    Note("OverlapsSymbol");
    return true;
  }
  void ListVariables(std::vector<std::string>& lines) override { lines.push_back(name_ + "=0x0000"); }

 private:
  void Note(const char* pass) {
    if (log_) log_->push_back(name_ + ":" + pass);
  }
  std::string name_;
  std::vector<std::string>* log_;
  bool used_;
  bool references_;
};

// A module: files every node in its own list, logs the passes it receives.
class TFakeModule : public TASTLink, public cv::IASTModuleScope {
 public:
  TFakeModule(TASTNode* parent, std::string name, std::string path, std::vector<std::string>* log = nullptr)
      : TASTLink(parent, 769), items(this), name_(std::move(name)), path_(std::move(path)), log_(log) {}

  const std::string& ModuleName() const override { return name_; }
  const std::string& SourcePath() const override { return path_; }
  void SetModuleFileIndex(int32_t index) override { moduleFileIndex = index; }
  TASTNode* Add(std::unique_ptr<TASTNode> node) override {
    auto* link = dynamic_cast<TASTLink*>(node.get());
    if (link == nullptr) return nullptr;  // freed
    node.release();
    return items.Append(std::unique_ptr<TASTLink>(link));
  }
  bool FindPrototype(TASTNode*& procedure) override {
    if (prototype == nullptr) return false;
    procedure = prototype;
    return true;
  }
  void SetMainUnit(bool flag) override { mainUnit = flag; }

  void ResolveDeclarations() override { Note("ResolveDeclarations"); }
  void Resolve() override { Note("Resolve"); }
  void CheckTypes() override { Note("CheckTypes"); }
  void PrepareCode(cv::TCodeList& code) override {
    Note("PrepareCode");
    if (onCodePass) onCodePass(code);
  }
  void Generate(cv::TCodeList& code) override {
    Note("Generate");
    if (onCodePass) onCodePass(code);
  }
  void GenerateMainBlock(cv::TCodeList& code) override {
    Note("GenerateMainBlock");
    if (onCodePass) onCodePass(code);
  }
  void GenerateConfig(cv::TCodeList& code) override {
    Note("GenerateConfig");
    if (onCodePass) onCodePass(code);
  }
  void ListVariables(std::vector<std::string>& lines) override { items.ListVariables(lines); }

  cv::TASTList items;
  int32_t moduleFileIndex = -1;
  bool mainUnit = false;
  TASTNode* prototype = nullptr;  // what FindPrototype answers
  std::function<void(cv::TCodeList&)> onCodePass;

 private:
  void Note(const char* pass) {
    if (log_) log_->push_back(name_ + ":" + pass);
  }
  std::string name_;
  std::string path_;
  std::vector<std::string>* log_;
};

// A statement block: files items in its own list.
class TFakeBlock : public TASTLink, public cv::IASTStatementScope, public cv::IASTStatementBlock {
 public:
  explicit TFakeBlock(TASTNode* parent) : TASTLink(parent, 53), items(this) {}
  TASTNode* AddItem(std::unique_ptr<TASTNode> node) override {
    auto* link = dynamic_cast<TASTLink*>(node.get());
    if (link == nullptr) return nullptr;
    node.release();
    return items.Append(std::unique_ptr<TASTLink>(link));
  }
  void AddStaticAssign(TASTNode* assignment) override { staticAssigns.push_back(assignment); }
  std::unique_ptr<TASTNode> TakeLastStatement() override { return items.Unlink(items.Last()); }

  cv::TASTList items;
  std::vector<TASTNode*> staticAssigns;
};

// A procedure: members go to its body block.
class TFakeProcedure : public TASTLink, public cv::IASTMemberScope, public cv::IASTProcedureScope {
 public:
  TFakeProcedure(TASTNode* parent, int* freed = nullptr) : TASTLink(parent, 193), body(this), freed_(freed) {}
  ~TFakeProcedure() override {
    if (freed_) ++*freed_;
  }
  TASTNode* AddMember(std::unique_ptr<TASTNode> node) override { return body.AddItem(std::move(node)); }
  cv::IASTStatementBlock* BodyBlock() override { return &body; }
  void LeaveOverloadSet() override { leftOverloadSet = true; }

  TFakeBlock body;
  bool leftOverloadSet = false;

 private:
  int* freed_;
};

// A variable block whose variables are symbols it owns.
class TFakeVarBlock : public TASTLink, public cv::IASTVarBlock {
 public:
  TFakeVarBlock(TASTNode* parent, TSym* type, int* freed = nullptr)
      : TASTLink(parent), type_(type), freed_(freed) {}
  ~TFakeVarBlock() override {
    if (freed_) ++*freed_;
  }

  // A used variable of the given size; an array when count > 0.
  TSym& AddVariable(const std::string& name, int32_t bits, int32_t count = 0, bool used = true) {
    auto v = std::make_unique<TSym>(name);
    v->kinds = {count > 0 ? cv::kind::kArray : cv::kind::kVariable};
    v->elementSize = bits;
    v->elementCount = count;
    v->useCount = used ? 1 : 0;
    v->storageClass = cv::storage::kModule;
    vars_.push_back(std::move(v));
    return *vars_.back();
  }

  TSym* TypeSymbol() const override { return type_; }
  std::vector<TSym*> VariableSymbols() const override {
    std::vector<TSym*> out;
    for (const auto& v : vars_) out.push_back(v.get());
    return out;
  }
  void SplitBitVariables(std::unique_ptr<TASTLink>& arrays, std::unique_ptr<TASTLink>& scalars) override {
    auto a = std::make_unique<TFakeVarBlock>(Parent(), type_, freed_);
    auto s = std::make_unique<TFakeVarBlock>(Parent(), type_, freed_);
    for (auto& v : vars_) {
      if (v->Holds(cv::kind::kArray)) {
        v->bitOffset = 0;
        a->vars_.push_back(std::move(v));
      } else {
        s->vars_.push_back(std::move(v));
      }
    }
    vars_.clear();
    arrays = std::move(a);
    scalars = std::move(s);
  }
  void TakeVariablesOf(cv::IASTVarBlock& other) override {
    auto& from = dynamic_cast<TFakeVarBlock&>(other);
    for (auto& v : from.vars_) vars_.push_back(std::move(v));
    from.vars_.clear();
  }

 private:
  TSym* type_;
  int* freed_;
  std::vector<std::unique_ptr<TSym>> vars_;
};

}  // namespace asttest
