// The process-wide table of services that later units install.
#include "compiler/ast/cASTServices.h"

namespace cv {

TASTRootServices& ASTRootServices() {
  static TASTRootServices services;
  return services;
}

}  // namespace cv
