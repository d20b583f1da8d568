#pragma once
// TASTExpBin: the base of the two-operand expression nodes (operators and member access). It owns
// its left and right operands (unless an operand is marked Shared) and keeps each operand's Owner
// link right when an operand is replaced.
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cASTExp.h"

namespace cv {

class TASTExpBin : public TASTExp {
 public:
  TASTExpBin(TASTNode* parent, uint8_t operatorCode, std::unique_ptr<TASTExp> left,
             std::unique_ptr<TASTExp> right);
  ~TASTExpBin() override;

  uint8_t Operator = 0;  // the opcode of the matching three-address statement
  std::unique_ptr<TASTExp> Left;
  std::unique_ptr<TASTExp> Right;

  // Replace an operand: the replaced one loses its Owner, the new one's Owner becomes this node.
  void SetLeft(std::unique_ptr<TASTExp> expression);
  void SetRight(std::unique_ptr<TASTExp> expression);
  // Take an operand out of its field without touching its Owner (rewrites that move it on).
  std::unique_ptr<TASTExp> TakeLeft();
  std::unique_ptr<TASTExp> TakeRight();

  // ---- node passes ----
  bool References(TSym* symbol) override;
  void Dump(std::vector<std::string>& lines) override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void CollectCallOrder(TCodeList& code) override;
  void AnalyseAccess(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void BuildCallGraph(TCodeList& code) override;
  void AddArgumentCallees(TASTCalleeList& callees) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  bool OverlapsSymbol(TSym* symbol, bool flag) override;
  void PropagateSizes() override;
  void Generate(TCodeList& code) override;

  // ---- expression interface ----
  void SetStatementUse(bool flag) override;
  void SetNameText1(const std::string& text) override;
  void SetNameText2(const std::string& text) override;
  void SetAccessMode(uint8_t mode) override;
  void ResetOccurrences() override;
  void CountOccurrences() override;
  bool UsesSymbol(const TSym* symbol) const override;
  void SetBranchMode(bool flag) override;
  void RewriteMembers(std::unique_ptr<TASTExp>& node, bool& changed) override;
  void FoldConstants(std::unique_ptr<TASTExp>& node, bool& changed) override;
  void Simplify(std::unique_ptr<TASTExp>& node, bool& changed) override;
  void UpdateSizeFromSymbol() override;
  std::unique_ptr<TASTNode> AsOptionDeclaration() override;
  bool IsCompoundCall() const override;
  void StartCompoundCalls() override;
  std::unique_ptr<TASTExp> NextCompoundCall() override;
  void EndCompoundCalls() override;

 protected:
  // The operand's own field as node reference: each operand may be replaced in place.
  void RewriteOperands(void (TASTExp::*operation)(std::unique_ptr<TASTExp>&, bool&), bool& changed);
};

}  // namespace cv
