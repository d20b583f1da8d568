#pragma once
// Runs a float routine of the run-time library on many operand pairs in one simulated program:
// each case loads QB_SV5 and QB_SV6 with its two floats and QB_SV7 with its status bits, calls
// the routine and saves QB_SV5 .. QB_SV5HHH, W and QB_SV7. Programs hold up to 400 cases; longer
// tables run in several programs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/Pic18_float_model.h"
#include "support/Runtime_harness.h"

namespace cvtest {

struct Float_case {
  Pic_float a;            // QB_SV5
  Pic_float b;            // QB_SV6
  uint8_t status_in = 0;  // QB_SV7 before the call (bit 6: rounding on)
  int w_in = -1;          // W before the call, when not negative
};

struct Float_outcome {
  Pic_float result;  // QB_SV5 .. QB_SV5HHH
  uint8_t w = 0;
  uint8_t status = 0;  // QB_SV7 after the call
};

// False (with the messages in `failure`) when a program did not assemble or run to its end.
// `run` assembles and runs one caller program (the fixture's `Run`).
bool Run_float_cases(const std::string& entry, const std::vector<Float_case>& cases,
                     std::vector<Float_outcome>& outcomes, std::string& failure,
                     const std::function<Runtime_run(const std::vector<std::string>&)>& run);

// Random floats for case tables: the exponent from `lowest` to `highest`, any mantissa and sign.
Pic_float Random_float(Case_numbers& n, int lowest = 1, int highest = 255);

}  // namespace cvtest
