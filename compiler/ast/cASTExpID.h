#pragma once
// TASTExpID: the identifier expression: a name as written, the symbol it is bound to, the root
// symbol (the variable the access starts from), the argument list of a call or index (owning its
// arguments), the WITH-target flag and the pointer-step operand "*(". Binding chooses the
// overload of a call, counts the use, records call ordering and takes the type from the symbol;
// a name that denotes nothing leaves the node unbound without a diagnostic at that step.
#include <memory>
#include <string>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTList.h"

namespace cv {

class TASTExpID : public TASTExp {
 public:
  // An identifier, not yet bound, with an empty argument list.
  TASTExpID(TASTNode* parent, TPosition position, const std::string& name);
  ~TASTExpID() override;

  TASTList Arguments{this};
  bool WithTarget = false;
  int32_t ItemOffset = 0;  // bits
  bool PointerAccess = false;
  int8_t PreStep = 0;
  int8_t PostStep = 0;

  // Sets Kept; a rewritten argument is appended, none is ignored.
  void AddArgument(std::unique_ptr<TASTExp>& argument);
  // unfiltered: look past the visibility filter (0 from the parsers, the root and the modules).
  void BindSymbol(bool unfiltered);
  TSym* LookupSymbol(const std::string& name, bool unfiltered);
  void SetSymbol(TSym* symbol);
  void SetRootSymbol(TSym* symbol);
  void AddItemOffset(int32_t bits);
  TASTNode* EnclosingRoutine() const;
  bool IsModuleLevel() const;
  bool IsDirectMember() const;
  // Each step -1, 0 or +1.
  void SetIncrement(int8_t preStep, int8_t postStep);
  bool IsConstantCast() const;
  std::unique_ptr<TASTExp> FoldConstantCast();
  bool IsNamedConstantCast() const;
  std::unique_ptr<TASTExp> FoldNamedConstantCast();
  // For a constant array indexed by an ordinal constant, the element as a new constant; else none.
  std::unique_ptr<TASTExp> FoldConstArrayElement();
};

}  // namespace cv
