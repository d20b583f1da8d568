#pragma once
// The busy-wait delays DELAYUS (microseconds) and DELAYMS (milliseconds). A short constant
// microsecond delay becomes an inline sequence counted in instruction cycles for the target clock
// (one instruction cycle is four clock periods); every other delay loads its count into W, and a
// high byte into QB_SV0H or QB_SV1H, and calls one of the run-time routines QBDLYUS, QBDLYUS16,
// QBDLYMS or QBDLYMS16, whose request flag it sets in every pass.
//
// The design choice a reader needs: the inline sequences are built from three blocks of fixed
// cost, a no-op (1 cycle), a branch to the next instruction (2 cycles) and a W count-down loop of
// m passes (3m cycles), so the cycle count of every sequence follows from its lines alone. The
// clock bands and their factors are a table; a clock from 63 MHz to 64 MHz, which falls between
// the 48 MHz band and the 64 MHz band, is counted at its own whole megahertz (63), as the bands
// from 8 MHz to 47 MHz are.
#include <cstdint>

namespace b8 {

void Delayus_statement();
void Delayms_statement();

// The inline sequence for n microseconds at `Clock_frequency`, or nothing (n of 0, or above the
// band's largest count).
void Inline_delay(uint8_t n);
// Movlw m, Decfsz WREG and a branch back over the Decfsz: 3m cycles.
void Delay_loop(int m);

// Enters DELAYMS and DELAYUS into the dispatcher's table.
void Register_delay_statements();

}  // namespace b8
