#pragma once
// The run-time routine QBDLYMS, which busy-waits a number of milliseconds: one pass of a 16-bit
// count-down per millisecond, each pass calling the microsecond routine QBDLYUS16 for U
// microseconds, U being the millisecond less the pass's own 14 cycles. Row 4 of the writer's
// routine table; the writer writes the microsecond routine behind it.
//
// The design choice a reader needs: U is the only clock-dependent part. It is computed from the
// clock in whole MHz, M, as 1000 - ((M div 2) + 36) div M; a clock below 1 MHz is taken as 1 MHz
// (U = 964) instead of dividing by zero.
#include <cstdint>

#include "backend8/runtime/Library_18.h"

namespace b8 {

// Microseconds handed to QBDLYUS16 per millisecond for a clock in Hz.
uint32_t Millisecond_pass_microseconds(uint32_t clock_hz);

void Write_QBDLYMS(Library_text& out);  // QBDLYMS, QBDLYMS16, QBDLYMS_P

void Register_millisecond_delay();

}  // namespace b8
