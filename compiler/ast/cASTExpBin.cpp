// The two-operand node base: ownership of the operands and the passes that visit both.
#include "compiler/ast/cASTExpBin.h"

namespace cv {

namespace {

// Frees an operand unless it is shared (then another holder frees it).
void DropOperand(std::unique_ptr<TASTExp>& operand) {
  if (!operand) return;
  operand->Owner = nullptr;
  if (operand->Shared)
    static_cast<void>(operand.release());
  else
    operand.reset();
}

}  // namespace

TASTExpBin::TASTExpBin(TASTNode* parent, uint8_t operatorCode, std::unique_ptr<TASTExp> left,
                       std::unique_ptr<TASTExp> right)
    : TASTExp(parent), Operator(operatorCode) {
  SetLeft(std::move(left));
  SetRight(std::move(right));
}

TASTExpBin::~TASTExpBin() {
  DropOperand(Left);
  DropOperand(Right);
}

void TASTExpBin::SetLeft(std::unique_ptr<TASTExp> expression) {
  DropOperand(Left);
  Left = std::move(expression);
  if (Left) Left->Owner = this;
}

void TASTExpBin::SetRight(std::unique_ptr<TASTExp> expression) {
  DropOperand(Right);
  Right = std::move(expression);
  if (Right) Right->Owner = this;
}

std::unique_ptr<TASTExp> TASTExpBin::TakeLeft() {
  return std::move(Left);
}

std::unique_ptr<TASTExp> TASTExpBin::TakeRight() {
  return std::move(Right);
}

// ---- node passes ----

bool TASTExpBin::References(TSym* symbol) {
  if (!Left || !Right) return false;
  const bool left = Left->References(symbol);
  return Right->References(symbol) || left;
}

void TASTExpBin::Dump(std::vector<std::string>& lines) {
  if (Left) Left->Dump(lines);
  if (Right) Right->Dump(lines);
}

void TASTExpBin::Resolve() {
  if (!Left || !Right) return;
  Left->Resolve();
  Right->Resolve();
  if (Left->HasNameText1())
    NameText1 = Left->NameText1;
  else if (Right->HasNameText1())
    NameText1 = Right->NameText1;
  if (Left->HasNameText2())
    NameText2 = Left->NameText2;
  else if (Right->HasNameText2())
    NameText2 = Right->NameText2;
  const bool leftChar = Left->TypeClass == kTypeClassScalar && Left->TypeCode == basetype::kChar;
  const bool rightChar = Right->TypeClass == kTypeClassScalar && Right->TypeCode == basetype::kChar;
  if (Left->TypeClass == Right->TypeClass)
    SetTypeClass(Left->TypeClass);
  else if ((Left->TypeClass == kTypeClassString && rightChar) ||
           (leftChar && Right->TypeClass == kTypeClassString))
    SetTypeFlags(TKindSet{kind::kString});
  else if (Right->TypeClass == kTypeClassUntyped)
    // An ordinal literal has no class of its own; the class copied from the left operand at
    // construction may predate its resolve (an indexed array still counted as the array), so the
    // resolved left operand's class holds: Digits(I) + 48 is a scalar.
    SetTypeClass(Left->TypeClass);
  else if (Left->TypeClass == kTypeClassUntyped)
    SetTypeClass(Right->TypeClass);
}

void TASTExpBin::CheckTypes() {
  if (Left) Left->CheckTypes();
  if (Right) Right->CheckTypes();
}

void TASTExpBin::Optimise() {
  if (Left) Left->Optimise();
  if (Right) Right->Optimise();
}

void TASTExpBin::CollectCallOrder(TCodeList& code) {
  if (Left) Left->CollectCallOrder(code);
  if (Right) Right->CollectCallOrder(code);
}

void TASTExpBin::AnalyseAccess(TCodeList& code) {
  if (Left) Left->AnalyseAccess(code);
  if (Right) Right->AnalyseAccess(code);
}

void TASTExpBin::PrepareCode(TCodeList& code) {
  if (!Left || !Right) return;
  Left->PrepareCode(code);
  Right->PrepareCode(code);
  ResultPlace = Right->ResultPlace;
  BitPlace = Right->BitPlace;
  UpperIndexPlace = Right->UpperIndexPlace;
  ElementLengthPlace = Right->ElementLengthPlace;
}

void TASTExpBin::BuildCallGraph(TCodeList& code) {
  if (!Left || !Right) return;
  Left->BuildCallGraph(code);
  Right->BuildCallGraph(code);
}

void TASTExpBin::AddArgumentCallees(TASTCalleeList& callees) {
  if (!Left || !Right) return;
  Left->AddArgumentCallees(callees);
  Right->AddArgumentCallees(callees);
}

void TASTExpBin::CountUse(bool increment) {
  if (Left) Left->CountUse(increment);
  if (Right) Right->CountUse(increment);
}

bool TASTExpBin::IsUsed() {
  if (!Left || !Right) return false;
  const bool left = Left->IsUsed();
  return Right->IsUsed() || left;
}

bool TASTExpBin::OverlapsSymbol(TSym* symbol, bool flag) {
  if (!Left || !Right) return false;
  const bool left = Left->OverlapsSymbol(symbol, flag);
  return Right->OverlapsSymbol(symbol, flag) || left;
}

void TASTExpBin::PropagateSizes() {
  if (Left) Left->PropagateSizes();
  if (Right) Right->PropagateSizes();
}

void TASTExpBin::Generate(TCodeList& code) {
  if (!Left || !Right) return;
  Right->FalseLabel = FalseLabel;
  Right->TrueLabel = TrueLabel;
  Left->Generate(code);
  Right->Generate(code);
  ResultPlace = Right->ResultPlace;
  BitPlace = Right->BitPlace;
  UpperIndexPlace = Right->UpperIndexPlace;
  ElementLengthPlace = Right->ElementLengthPlace;
}

// ---- expression interface ----

void TASTExpBin::SetStatementUse(bool flag) {
  TASTExp::SetStatementUse(flag);
  if (Right) Right->SetStatementUse(flag);
}

void TASTExpBin::SetNameText1(const std::string& text) {
  TASTExp::SetNameText1(text);
  if (Right) Right->SetNameText1(text);
}

void TASTExpBin::SetNameText2(const std::string& text) {
  TASTExp::SetNameText2(text);
  if (Right) Right->SetNameText2(text);
}

void TASTExpBin::SetAccessMode(uint8_t mode) {
  TASTExp::SetAccessMode(mode);
  if (Left) Left->SetAccessMode(mode);
  if (Right) Right->SetAccessMode(mode);
}

void TASTExpBin::ResetOccurrences() {
  if (!Left || !Right) return;
  Left->ResetOccurrences();
  Right->ResetOccurrences();
}

void TASTExpBin::CountOccurrences() {
  if (!Left || !Right) return;
  Left->CountOccurrences();
  Right->CountOccurrences();
}

bool TASTExpBin::UsesSymbol(const TSym* symbol) const {
  if (!Left || !Right) return false;
  return Left->UsesSymbol(symbol) || Right->UsesSymbol(symbol);
}

void TASTExpBin::SetBranchMode(bool flag) {
  TASTExp::SetBranchMode(flag);
  if (Left) Left->SetBranchMode(flag);
  if (Right) Right->SetBranchMode(flag);
}

void TASTExpBin::RewriteOperands(void (TASTExp::*operation)(std::unique_ptr<TASTExp>&, bool&),
                                 bool& changed) {
  if (Left) {
    (Left.get()->*operation)(Left, changed);
    if (Left) Left->Owner = this;
  }
  if (Right) {
    (Right.get()->*operation)(Right, changed);
    if (Right) Right->Owner = this;
  }
}

void TASTExpBin::RewriteMembers(std::unique_ptr<TASTExp>&, bool& changed) {
  RewriteOperands(&TASTExp::RewriteMembers, changed);
}

void TASTExpBin::FoldConstants(std::unique_ptr<TASTExp>&, bool& changed) {
  if (!Left || !Right) return;
  RewriteOperands(&TASTExp::FoldConstants, changed);
}

void TASTExpBin::Simplify(std::unique_ptr<TASTExp>&, bool& changed) {
  RewriteOperands(&TASTExp::Simplify, changed);
}

void TASTExpBin::UpdateSizeFromSymbol() {
  if (Left) Left->UpdateSizeFromSymbol();
  if (Right) Right->UpdateSizeFromSymbol();
}

std::unique_ptr<TASTNode> TASTExpBin::AsOptionDeclaration() {
  return Right ? Right->AsOptionDeclaration() : nullptr;
}

bool TASTExpBin::IsCompoundCall() const {
  return Right && Right->IsCompoundCall();
}

void TASTExpBin::StartCompoundCalls() {
  if (Right) Right->StartCompoundCalls();
}

std::unique_ptr<TASTExp> TASTExpBin::NextCompoundCall() {
  return Right ? Right->NextCompoundCall() : nullptr;
}

void TASTExpBin::EndCompoundCalls() {
  if (Right) Right->EndCompoundCalls();
}

}  // namespace cv
