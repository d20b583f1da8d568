// Seam of the optimiser (see Optimiser.h): both passes leave the program as it is.
#include "backend8/optimiser/Optimiser.h"

namespace b8 {

bool Optimise_before_assembly() {
  return true;
}

bool Optimise_after_assembly() {
  return true;
}

}  // namespace b8
