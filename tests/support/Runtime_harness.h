#pragma once
// Running the run-time library's routines for real: a test program is the writer's front part
// (device include file, equates of the system variables, vectors, the requested routine texts
// and the start label) followed by a hand-written caller, assembled with gpasm and run in gpsim
// on the 18F26K22 model (the 18F25K22 has none; same core and registers). After the run the
// whole data memory is read back, and the cycle counter can be read at chosen labels.
//
// The caller's lines are ordinary assembler text; the system variables are reachable by name
// (QB_SV5, QB_SV0H, ...) through the writer's equates. The writer's call and jump markers are
// turned into short calls and branches before assembly, the part of the optimiser's post-pass
// that the routines rely on.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace cvtest {

// The back-end state of an 18F25K22 program (registers from the assembler's device header,
// system variables at 0 to 24, EEPROM of 256 bytes, pass 4) with the library's own texts
// registered and the request flags clear. False when the device header is not installed.
bool Prepare_runtime_state(const std::string& temp_folder);

struct Runtime_run {
  bool assembled = false;
  bool finished = false;    // the caller reached its end label (without a reset on the way)
  bool reset_seen = false;  // the simulator reported a reset (watchdog, stack)
  std::string messages;     // assembler or simulator output, for failure messages
  std::vector<std::string> source;
  std::map<std::string, uint32_t> symbols;
  std::vector<uint8_t> ram;      // 4096 bytes of data memory after the run
  std::vector<uint64_t> cycles;  // the cycle counter each time a `cycle_labels` label was reached

  uint8_t At(uint32_t address) const { return address < ram.size() ? ram[address] : 0; }
  // Little-endian value of `bytes` bytes from `address`.
  uint32_t Value(uint32_t address, int bytes) const;
};

struct Run_options {
  // Labels of the caller at which the cycle counter is read; a label passed several times is
  // read each time, up to `cycle_reads` readings in all.
  std::vector<std::string> cycle_labels;
  int cycle_reads = 0;
  uint64_t cycle_limit = 20000000;
  // The watchdog timer runs with its shortest period; otherwise it is switched off.
  bool hardware_watchdog = false;
};

// Builds the front part for the request flags set in `b8::State`, appends `caller` (a label
// "QB_TEST_END" closing it is added), assembles and runs it.
Runtime_run Run_runtime_program(const std::string& folder, const std::vector<std::string>& caller,
                                const Run_options& options = {});

// Fixture of the routine tests: skips without gpasm and gpsim, prepares the state above in a
// scratch folder, and runs caller programs there.
class Runtime_test : public ::testing::Test {
 protected:
  void SetUp() override;
  Runtime_run Run(const std::vector<std::string>& caller, const Run_options& options = {}) {
    return Run_runtime_program(dir_.path(), caller, options);
  }
  ScratchDir dir_;
};

// "0x1F0": an address as the caller's lines write it.
std::string Hex(uint32_t value);
// "    movff reg,0x400": a caller line that saves a register (movff leaves the flags alone).
std::string Save(const std::string& reg, uint32_t to);

// Caller lines that load a byte into a register ("movlw v" / "movwf reg,0", or "clrf" for 0).
void Load_byte(std::vector<std::string>& caller, const std::string& reg, uint8_t value);

// Caller lines that load a little-endian value into the bytes name, nameH, nameHH, nameHHH of a
// system variable, and that save them from there to `to` onwards.
void Load_value(std::vector<std::string>& caller, const std::string& name, uint32_t value, int bytes);
void Save_value(std::vector<std::string>& caller, const std::string& name, int bytes, uint32_t to);

// A small deterministic generator for tables of cases (the same numbers on every run).
class Case_numbers {
 public:
  explicit Case_numbers(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

 private:
  uint32_t state_;
};

}  // namespace cvtest
