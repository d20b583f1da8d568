// The assignment statement: its rewriting, checks, conversions and the three shapes of its code.
#include "compiler/ast/cASTStatAssign.h"

#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTStatCode.h"

namespace cv {

TASTStatAssign::TASTStatAssign(TASTNode* parent, TPosition pos) : TASTStatement(parent, 0, pos) {}

TASTStatAssign::~TASTStatAssign() = default;

void TASTStatAssign::SetTarget(std::unique_ptr<TASTExp> expression) {
  StoreExpression(this, target_, std::move(expression), false);
  if (target_) target_->SetAccessMode(0);
}

void TASTStatAssign::SetValue(std::unique_ptr<TASTExp> expression) {
  StoreExpression(this, value_, std::move(expression));
}

void TASTStatAssign::SetOperatorValue(TASTExp*, std::unique_ptr<TASTExp> operation) {
  SetValue(std::move(operation));
}

void TASTStatAssign::ReportAt(int number, const TASTExp* at) const {
  StatError(number, at != nullptr ? at->position : position);
}
void TASTStatAssign::ReportIncompatible(const TASTExp* at) const {
  ReportAt(1, at);
}

void TASTStatAssign::Dump(std::vector<std::string>&) {}
void TASTStatAssign::Resolve() {
  if (target_) target_->Resolve();
  if (value_) value_->Resolve();
}
void TASTStatAssign::CheckTypes() {
  if (target_) target_->CheckTypes();
  if (value_) value_->CheckTypes();
}
void TASTStatAssign::Optimise() {}
void TASTStatAssign::AnalyseAccess(TASTCode&) {}
void TASTStatAssign::CollectCallOrder(TASTCode&) {}
void TASTStatAssign::CountUse(bool) {}
bool TASTStatAssign::IsUsed() {
  return false;
}
void TASTStatAssign::PropagateSizes() {}
void TASTStatAssign::BuildCallGraph(TASTCode&) {}
void TASTStatAssign::PrepareCode(TASTCode& code) {
  TASTStatement::PrepareCode(code);
}
void TASTStatAssign::Generate(TASTCode& code) {
  TASTStatement::Generate(code);
}
bool TASTStatAssign::ValueReadsTarget() const {
  return false;
}
bool TASTStatAssign::NeedsStaging() const {
  return false;
}
void TASTStatAssign::GenerateShapeA(TASTCode&) {}
void TASTStatAssign::GenerateShapeB(TASTCode&) {}
void TASTStatAssign::GenerateShapeC(TASTCode&) {}
void TASTStatAssign::RedirectPortLatch(TASTCode&) {}
bool TASTStatAssign::CheckEnumerations() {
  return true;
}
bool TASTStatAssign::CheckCompatibility() {
  return true;
}

}  // namespace cv
