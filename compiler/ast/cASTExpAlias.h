#pragma once
// TASTExpAlias: an expression that stands for another expression node instead of a copy of it.
// Compound calls, WITH targets, static aliases and the comparison rebuilt around a run-time
// comparison routine use it: the alias answers with the aliased node's symbol, type, size and
// result place.
//
// Design choice: the alias does not own the aliased node (its holder does). With separate access
// on, the aliased node is prepared and generated once more under the alias's own access mode and
// then put back, so one expression can be read through one path and written through another.
#include "compiler/ast/cASTExp.h"

namespace cv {

class TASTExpAlias : public TASTExp {
 public:
  // Takes the aliased expression's symbol, position and type; separate access off.
  TASTExpAlias(TASTNode* parent, TASTExp* aliased);

  TASTExp* Aliased = nullptr;  // not owned
  uint8_t SeparateAccess = 0;

  void Resolve() override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
  int32_t GetBitSize() const override;
  void SetBitSize(int32_t bits) override;
};

}  // namespace cv
