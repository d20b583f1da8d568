#pragma once
// The run-time routine QBDLYUS, which busy-waits a number of microseconds: entries QBDLYUS (count
// 0-255 in W) and QBDLYUS16 (low byte in W, high byte in QB_SV0H). Its counting loop is tuned to
// the clock, so there is one text per 1 MHz band of the clock from 4 to 63 MHz, one for all
// clocks below 4 MHz and one for 64 MHz and above; the writer writes the one for the program's
// clock as row 5 of its routine table.
//
// The design choice a reader needs: the texts are kept as their item lists ("addlw 232 /
// movwf SV0,0 / ..."), and the bands of the regular four-step family as one row of pads each,
// expanded by one pattern. An item marked with an asterisk has a second form with "clrwdt" of the
// same cycle cost, chosen by the watchdog setting. Bands 26 and 47 follow the four-step pattern
// with the pads their clock needs and a fixed wait close to that of their neighbours.
#include <cstdint>
#include <string>
#include <vector>

#include "backend8/runtime/Library_18.h"

namespace b8 {

// The band of a clock: 3 for every clock below 4 MHz, 4 to 63, and 64 for 64 MHz and above.
uint32_t Microsecond_band(uint32_t clock_hz);

// The items of a band's text after the label line "QBDLYUS16", in listing notation.
std::vector<std::string> Microsecond_items(uint32_t band);

void Write_QBDLYUS(Library_text& out);  // QBDLYUS, QBDLYUS16

void Register_microsecond_delay();

}  // namespace b8
