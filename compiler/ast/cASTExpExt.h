#pragma once
// TASTExpExt: a bracketed argument list of an extended command, owning its items (type code 3,
// 32 bits).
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
  // The items' texts joined for a command line.
  std::string ListText() const;
};

}  // namespace cv
