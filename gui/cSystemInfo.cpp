// The free-resource probe: the resource meter library of old systems does not exist here, which
// is the case the probe answers with 100.
#include "gui/cSystemInfo.h"

namespace ide {

int FreeResourcePercent(TResourceKind) {
  return 100;
}

}  // namespace ide
