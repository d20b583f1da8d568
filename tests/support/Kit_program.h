#pragma once
// Intermediate programs run the way the compiler runs them: the text scrambled into a ".bin"
// file beside an 18F25K22 device file, the kit's Corvane08 started on it, and the HEX image it
// wrote run in gpsim on the 18F26K22 model (same core and registers). The simulator stops at
// chosen labels of the program and reads the cycle counter there, runs on to an end label, and
// the whole data memory is read back.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/Backend8Files.h"

namespace cvtest {

struct Kit_build {
  std::vector<std::string> results;         // lines of the results file
  std::string assembler_source;             // the ".asm" copy beside the input
  std::map<std::string, uint32_t> symbols;  // from the listing's symbol table
  std::string hex_path;                     // empty when no image was written
  bool Succeeded() const { return !results.empty() && results.back() == "SUCCESS"; }
};

// Writes the program as <folder>/prog.bin (with prog.inf) and runs the kit's Corvane08 on it.
Kit_build Build_with_kit(const std::string& folder, const std::vector<std::string>& program,
                         const Device_values& device = {});

struct Kit_run {
  bool ran = false;
  bool reached_end = false;      // the simulator stopped at the end label
  std::vector<uint64_t> cycles;  // the counter at each stop before the end label, in order
  std::vector<uint8_t> ram;      // 4096 bytes after the run
  std::string output;
  uint8_t At(uint32_t address) const { return address < ram.size() ? ram[address] : 0; }
};

// Runs the image: breaks at every label of `stops` (each stop reads the cycle counter; a stop
// label passed again is read again, `reads` readings in all), then runs to `end_label`.
Kit_run Run_with_stops(const std::string& folder, const Kit_build& build,
                       const std::vector<std::string>& stops, int reads, const std::string& end_label,
                       uint64_t cycle_limit = 20000000);

}  // namespace cvtest
