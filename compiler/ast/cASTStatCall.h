#pragma once
// The statements that transfer control by name: TASTStatCall (a procedure call used as a
// statement), TASTStatCallEvent (RAISEEVENT), TASTStatCallInterrupt (ENABLE and DISABLE of an
// interrupt handler), TASTStatLabel (a label line) and TASTStatLabelGoto (GOTO). A label line is
// parsed as a bare call first; the root turns it into a label (LabelFromCall).
//
// Design choice: the label statement owns the identifier it was made from and declares its
// symbol in the nearest table; GOTO binds by name and checks that the label is visible from its
// own scope, so a jump never leaves its procedure or module.
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTStat.h"

namespace cv {

class TASTStatCall : public TASTStatement {
 public:
  TASTStatCall(TASTNode* parent, TPosition position);
  ~TASTStatCall() override;

  // Stores the called expression, rewrites it and marks it as used as a statement.
  void SetExpression(std::unique_ptr<TASTExp> expression);
  TASTExp* Expression() const { return expression_.get(); }
  // Hands the called expression over (the statement keeps none).
  std::unique_ptr<TASTExp> TakeExpression() { return std::move(expression_); }

  // ---- passes ----
  void Dump(std::vector<std::string>& lines) override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void AnalyseAccess(TCodeList& code) override;
  void CollectCallOrder(TCodeList& code) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PropagateSizes() override;
  void BuildCallGraph(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;

 protected:
  void Report(int number) const;
  std::unique_ptr<TASTExp> expression_;
};

class TASTStatCallEvent : public TASTStatCall {
 public:
  TASTStatCallEvent(TASTNode* parent, TPosition position);

  // The target is an EVENT declaration: the statement takes no further part.
  uint8_t eventDeclaration = 0;

  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void AnalyseAccess(TCodeList& code) override;
  void CollectCallOrder(TCodeList& code) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PropagateSizes() override;
  void BuildCallGraph(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

class TASTStatCallInterrupt : public TASTStatCall {
 public:
  TASTStatCallInterrupt(TASTNode* parent, TPosition position);

  // 1 ENABLE, 0 DISABLE.
  uint8_t enable = 1;
  void SetEnable(bool flag) { enable = flag ? 1 : 0; }

  void CheckTypes() override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;

 private:
  // The interrupt declaration the expression is bound to, or none.
  TASTNode* Handler() const;
};

class TASTStatLabel : public TASTStatement {
 public:
  TASTStatLabel(TASTNode* parent, TPosition position);

  // Stores the identifier, takes its name and declares the label (error 10 when the name is
  // taken).
  void SetLabel(std::unique_ptr<TASTExp> identifier);
  TASTExp* Identifier() const { return identifier_.get(); }
  const std::string& LabelName() const { return labelName_; }
  TSym* LabelSymbol() const { return labelSymbol_; }

  // ---- passes ----
  void Resolve() override {}
  void CheckTypes() override {}
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;

 protected:
  // The name's symbol: the root's global table first, then FindSymbol.
  TSym* LookUp(const std::string& name);
  // A label statement of another procedure or module of the same tree declared this name.
  bool DeclaredElsewhere();
  std::unique_ptr<TASTExp> identifier_;
  std::string labelName_;
  TSym* labelSymbol_ = nullptr;
};

class TASTStatLabelGoto : public TASTStatLabel {
 public:
  TASTStatLabelGoto(TASTNode* parent, TPosition position, const std::string& labelName);

  void Resolve() override;
  void CheckTypes() override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void Generate(TCodeList& code) override;
};

// The root's label making: a call statement of a bare name becomes a label statement of that
// name at the identifier's position; any other statement is left as it is and none is answered.
std::unique_ptr<TASTNode> LabelFromCall(std::unique_ptr<TASTNode>& statement);

}  // namespace cv
