#pragma once
// Jump and call markers. The back end does not know final code addresses while it writes the
// program, so a call whose form (RCALL or CALL) depends on the distance leaves the emitters as a
// one-word NOP with a marker comment; the optimiser replaces it after the first assembly. Marker
// lines start in the first column.
//
// This module holds the call markers that the composite moves need; the other jump markers and
// the resolution side join it with the optimiser.
#include <string_view>

namespace b8 {

// "NOP;[CALL#] " + label: a CALL that stays long.
void Emit_pseudo_CALL(std::string_view label);
// "NOP;#REQ#_CALL " + label: RCALL or CALL by distance.
void Emit_required_CALL(std::string_view label);
// The call of a run-time routine or generated subroutine: W unknown, `Emit_required_CALL` once the
// device file has set `Call_form` to 2, else `Emit_pseudo_CALL`. The bank is left unchanged; the
// caller sets the routine's request flag first.
void Call_routine(std::string_view name);

}  // namespace b8
