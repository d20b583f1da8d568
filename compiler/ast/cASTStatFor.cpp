// The FOR ... NEXT loop: checks, counting direction, removal and the counting loop's code.
#include "compiler/ast/cASTStatFor.h"

#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTStatCode.h"

namespace cv {

TASTStatForNext::TASTStatForNext(TASTNode* parent, TPosition pos)
    : TASTStatBlock(parent, kBlockBuckets, pos) {}

TASTStatForNext::~TASTStatForNext() = default;

void TASTStatForNext::Store(std::unique_ptr<TASTExp>& field, std::unique_ptr<TASTExp> expression) {
  StoreExpression(this, field, std::move(expression));
}

void TASTStatForNext::SetVariable(std::unique_ptr<TASTExp> expression) {
  Store(counter_, std::move(expression));
}
void TASTStatForNext::SetStart(std::unique_ptr<TASTExp> expression) {
  Store(start_, std::move(expression));
}
void TASTStatForNext::SetFinish(std::unique_ptr<TASTExp> expression) {
  Store(finish_, std::move(expression));
}
void TASTStatForNext::SetStep(std::unique_ptr<TASTExp> expression) {
  Store(step_, std::move(expression));
  stepGiven_ = step_ ? 1 : 0;
}

bool TASTStatForNext::IsComplete() const {
  return counter_ && start_ && finish_;
}

void TASTStatForNext::CheckNextVariable(const std::string& name, TPosition pos) {
  TSym* found = FindSymbol(name);
  if (found == nullptr) {
    StatError(6, pos);
  } else if (!counter_ || found != counter_->Symbol) {
    StatError(174, pos);
  }
}

void TASTStatForNext::Remove() {
  RemoveStatement(*this);
}

void TASTStatForNext::Resolve() {
  TASTStatBlock::Resolve();
}
void TASTStatForNext::CheckTypes() {
  TASTStatBlock::CheckTypes();
}
void TASTStatForNext::Optimise() {
  TASTStatBlock::Optimise();
}
void TASTStatForNext::AnalyseAccess(TASTCode& code) {
  TASTStatBlock::AnalyseAccess(code);
}
void TASTStatForNext::CollectCallOrder(TASTCode& code) {
  TASTStatBlock::CollectCallOrder(code);
}
void TASTStatForNext::CountUse(bool increment) {
  TASTStatBlock::CountUse(increment);
}
bool TASTStatForNext::IsUsed() {
  return TASTStatBlock::IsUsed();
}
void TASTStatForNext::PropagateSizes() {
  TASTStatBlock::PropagateSizes();
}
void TASTStatForNext::BuildCallGraph(TASTCode& code) {
  TASTStatBlock::BuildCallGraph(code);
}
void TASTStatForNext::PrepareCode(TASTCode& code) {
  TASTStatBlock::PrepareCode(code);
}
void TASTStatForNext::Generate(TASTCode& code) {
  TASTStatBlock::Generate(code);
}
void TASTStatForNext::GenerateStep(TASTCode&, TASTPlace*, TASTPlace*) {}

}  // namespace cv
