// WITH blocks (name lookup through the targets) and SAVE ... RESTORE context blocks.
#include "compiler/ast/cASTStatWith.h"

#include "compiler/ast/cASTStatCode.h"

namespace cv {

TASTStatWith::TASTStatWith(TASTNode* parent, TPosition pos)
    : TASTStatBlock(parent, kBlockBuckets, pos), targets_(this) {}

void TASTStatWith::AddItem(std::unique_ptr<TASTExp> expression) {
  std::unique_ptr<TASTExp> target;
  StoreExpression(this, target, std::move(expression), false);
  if (!target) return;
  targets_.Append(std::move(target));
}

TSym* TASTStatWith::FindSymbol(std::string_view name) {
  return TASTStatBlock::FindSymbol(name);
}
void TASTStatWith::Resolve() {
  targets_.Resolve();
  TASTStatBlock::Resolve();
}
void TASTStatWith::CheckTypes() {
  targets_.CheckTypes();
  TASTStatBlock::CheckTypes();
}
void TASTStatWith::Optimise() {
  targets_.Optimise();
  TASTStatBlock::Optimise();
}
void TASTStatWith::AnalyseAccess(TASTCode& code) {
  targets_.AnalyseAccess(code);
  TASTStatBlock::AnalyseAccess(code);
}
void TASTStatWith::CollectCallOrder(TASTCode& code) {
  targets_.CollectCallOrder(code);
  TASTStatBlock::CollectCallOrder(code);
}
void TASTStatWith::BuildCallGraph(TASTCode& code) {
  targets_.BuildCallGraph(code);
  TASTStatBlock::BuildCallGraph(code);
}
void TASTStatWith::CountUse(bool increment) {
  TASTStatBlock::CountUse(increment);
  targets_.CountUse(increment);
}
bool TASTStatWith::IsUsed() {
  const bool body = TASTStatBlock::IsUsed();
  return body || targets_.IsUsed();
}
void TASTStatWith::PropagateSizes() {
  TASTStatBlock::PropagateSizes();
  targets_.PropagateSizes();
}

TASTStatSave::TASTStatSave(TASTNode* parent, TPosition pos)
    : TASTStatBlock(parent, kBlockBuckets, pos), items_(this) {}

void TASTStatSave::AddItem(std::unique_ptr<TASTExp> expression) {
  std::unique_ptr<TASTExp> item;
  StoreExpression(this, item, std::move(expression), false);
  if (item) items_.Append(std::move(item));
}

void TASTStatSave::Resolve() {
  items_.Resolve();
  TASTStatBlock::Resolve();
}
void TASTStatSave::CheckTypes() {
  TASTStatBlock::CheckTypes();
}
bool TASTStatSave::IsUsed() {
  const bool body = TASTStatBlock::IsUsed();
  return body || items_.IsUsed();
}
void TASTStatSave::PropagateSizes() {
  TASTStatBlock::PropagateSizes();
  items_.PropagateSizes();
}
void TASTStatSave::BuildCallGraph(TASTCode& code) {
  items_.BuildCallGraph(code);
  TASTStatBlock::BuildCallGraph(code);
}
void TASTStatSave::PrepareCode(TASTCode& code) {
  TASTStatBlock::PrepareCode(code);
}
void TASTStatSave::Generate(TASTCode& code) {
  TASTStatBlock::Generate(code);
}
bool TASTStatSave::TakeItem(TASTExp&) {
  return false;
}
bool TASTStatSave::NeedsSaving(const TASTExp&) const {
  return false;
}
int32_t TASTStatSave::RoutineFrameBits() const {
  return 0;
}
bool TASTStatSave::IsContextSave() const {
  return false;
}

}  // namespace cv
