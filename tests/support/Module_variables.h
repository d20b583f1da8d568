#pragma once
// The module variables of an end-to-end program, read back where the program left them: the
// e2e tables write small programs whose results are module variables, build them for the PIC18
// and the 32-bit road with "_showvar" on (which puts every variable into the RAM map), and read
// each result's bytes after the run. These are the pieces every such table shares: the device
// lines of both roads, a variable's address in the assembler file's RAM map, and one chip run
// that reads the bytes of the variables asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/Basic_build.h"
#include "support/Chip_run.h"

namespace cvtest {

// The program's lines after the device lines of the PIC18 road (18F25K22 at 16 MHz on its
// internal oscillator, watchdog off) or of the 32-bit road (32MX150F128B at 40 MHz).
std::vector<std::string> On_pic18(const std::vector<std::string>& body);
std::vector<std::string> On_pic32(const std::vector<std::string>& body);

// The address of a module variable in the assembler file's RAM map ("S_M0_S16 equ 34").
std::optional<uint32_t> Module_variable_address(const std::string& assembler, const std::string& name);

// The value of `bytes` bytes held in `raw`, sign-extended when the variable is signed.
int64_t Value_of(uint64_t raw, int bytes, bool isSigned);

struct Module_variable {
  std::string name;
  int bytes;
};

struct Chip_values {
  std::string error;          // empty when the program ran to its end and every byte was read
  Chip_run run;               // the run itself, for a failure message
  std::vector<uint64_t> raw;  // each variable's bytes, lowest address lowest, in the order asked
};

// Runs a PIC18 build on the chip with `guard` cycles and reads the variables' bytes after its end.
Chip_values Run_and_read(const ScratchDir& dir, const Basic_build& build,
                         const std::vector<Module_variable>& vars, uint64_t guard);

// What a table of programs expects a module variable to hold when its program has ended.
struct Expected_variable {
  std::string name;  // a module variable of the program
  int bytes;
  bool isSigned;
  int64_t value;
};

// Runs a PIC18 build on the chip with `guard` cycles and expects each variable's value.
void Expect_values_on_chip(const ScratchDir& dir, const Basic_build& build,
                           const std::vector<Expected_variable>& expected, uint64_t guard);

}  // namespace cvtest
