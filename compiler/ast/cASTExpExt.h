#pragma once
// TASTExpExt: a bracketed argument list of an extended command ("[" items "]"), owning its items
// (type set {variable}, type code 3, 32 bits). The node forwards the tree passes to its items and
// joins their texts for a command line.
//
// Design choice: the text of an item's place belongs to code generation, which installs
// ExpListServices; without it an item's text is its constant's text, so a list of constants
// still renders in the tree alone.
#include <functional>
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
  void CollectCallOrder(TASTCode& code) override;
  void AnalyseAccess(TASTCode& code) override;
  void PrepareCode(TASTCode& code) override;
  void BuildCallGraph(TASTCode& code) override;
  void AddArgumentCallees(TASTCalleeList& callees) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PropagateSizes() override;
  void Generate(TASTCode& code) override;
  void ResetOccurrences() override;
  void CountOccurrences() override;
  bool UsesSymbol(const TSym* symbol) const override;
};

// What a list needs of code generation: an operand's text and the registration of its storage.
struct TASTExpListServices {
  std::function<std::string(TASTPlace*)> operandText;
  std::function<void(TASTPlace*)> registerStorage;
};
TASTExpListServices& ExpListServices();

}  // namespace cv
