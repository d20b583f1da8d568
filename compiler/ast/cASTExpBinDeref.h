#pragma once
// Member access (a.b): the left operand is the base, the right one the member identifier. Its
// name is the base's name, "." and the member's name (the member's name alone when the base
// names a module or the program). TASTExpBinDerefWith is a member access found through an
// enclosing WITH block.
#include <memory>

#include "compiler/ast/cASTExpBin.h"

namespace cv {

class TASTExpBinDeref : public TASTExpBin {
 public:
  TASTExpBinDeref(TASTNode* parent, std::unique_ptr<TASTExp> base, std::unique_ptr<TASTExp> member,
                  TPosition position);
};

class TASTExpBinDerefWith : public TASTExpBinDeref {
 public:
  TASTExpBinDerefWith(TASTNode* parent, std::unique_ptr<TASTExp> base, std::unique_ptr<TASTExp> member,
                      TPosition position);
};

}  // namespace cv
