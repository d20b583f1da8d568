#pragma once
// A compiled PIC18 program run on gpsim the way a user's board would run it, and judged: did it
// come to its end, was it still running when the cycle guard stopped it (a hang), or did the chip
// reset (a RESET instruction, a watchdog left running, a stack overflow)? What the program sent on
// the UART up to that moment is kept in every case, so a hang or a reset is reported with its
// output and never taken for a pass.
//
// The end of a program is its halt label (the END statement's sleep loop), found in the listing's
// symbol table. Reaching it stops the first run; a second short run then lets the UART shift out
// what is still in its buffers. The CONFIG bytes that gpsim would ignore in the HEX image are set
// from the image itself, so the chip runs with the clock and the watchdog the program chose.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/Pic18Sim.h"

namespace cvtest {

enum class Run_end {
  Ended,   // reached the halt label
  Hung,    // the cycle guard stopped it, or the simulator had to be ended by the time-out
  Reset,   // the chip reset before the end
  Not_run  // the simulator did not start, or the image or its listing is missing
};

struct Chip_run {
  Run_end end = Run_end::Not_run;
  std::string reset_cause;         // gpsim's name of the reset: "SOFT_RESET", "WDT_RESET", ...
  std::optional<uint64_t> cycles;  // the cycle counter where the run stopped
  bool simulator_timed_out = false;
  std::string uart;                // everything the UART sent before the run stopped
  std::vector<std::string> lines;  // `uart` in lines, a last line cut off included
  SimResult sim;                   // gpsim's output and the registers read after the run
  bool Passed() const { return end == Run_end::Ended; }
  // One paragraph for a failure message: how the run ended and the UART output so far.
  std::string Report() const;
};

// Runs <hexPath> on `model` with the UART's transmit pin (RC6) on gpsim's usart module at 9600
// baud. `listingPath` gives the halt label's address; `guard` is the cycle guard; `reads` are
// commands run after it (such as "reg(0x100)"), parsed into `sim`.
Chip_run Run_on_chip(const std::string& folder, const std::string& hexPath, const std::string& listingPath,
                     uint64_t guard, const std::vector<std::string>& reads = {},
                     const std::string& model = "p18f26k22", int timeoutMs = 30000);

// The halt label's address in a listing; nothing when the listing has none.
std::optional<uint32_t> Halt_address(const std::string& listing);

// The CONFIG bytes of an Intel HEX image (addresses 0x300000-0x30000D), by address.
std::vector<std::pair<uint32_t, uint8_t>> Config_bytes(const std::string& hexText);

}  // namespace cvtest
