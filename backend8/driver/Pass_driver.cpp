// The one line sink of the back end (see Pass_driver.h).
#include "backend8/driver/Pass_driver.h"

#include "backend8/driver/Backend_state.h"

namespace b8 {

void Emit_line(std::string_view text) {
  if (State.Pass_number != 4) return;
  if (State.In_constant_block) {
    State.Constant_list.emplace_back(text);
  } else {
    State.Code_list.emplace_back(text);
  }
}

}  // namespace b8
