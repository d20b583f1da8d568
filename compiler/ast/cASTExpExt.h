#pragma once
// TASTExpExt: a bracketed argument list of an extended command ("[" items "]"), owning its items
// (type set {variable}, type code 3, 32 bits). The node forwards the tree passes to its items and
// joins their texts for a command line.
//
// Design choice: the list's text is made in the tree from the items themselves (a constant's
// text, else the item's name), so a list renders without any place of code generation.
#include <memory>
#include <string>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTList.h"

namespace cv {

class TASTExpExt : public TASTExp {
 public:
  TASTExpExt(TASTNode* parent, TPosition position);
  ~TASTExpExt() override;

  TASTList Items{this};

  // A rewritten expression is appended; none is ignored.
  void AddArgument(std::unique_ptr<TASTExp>& expression);
  void AddArgument(std::unique_ptr<TASTExp>&& expression) { AddArgument(expression); }
  // The items' texts joined for a command line: ", " between items, strings in double quotes.
  std::string ListText() const;

  bool References(TSym* symbol) override;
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
  void PropagateSizes() override;
  void Generate(TCodeList& code) override;
  void ResetOccurrences() override;
  void CountOccurrences() override;
  bool UsesSymbol(const TSym* symbol) const override;
};

}  // namespace cv
