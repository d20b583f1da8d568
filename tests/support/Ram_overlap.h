#pragma once
// The RAM-overlap check: no two objects of a compiled program that can hold a value at the same
// time share a byte. It reads a program the way the chip runs it, never the compiler's own
// reasoning: the RAM map (every named byte and where it lies), the code (which routine reads and
// writes which byte, which routine calls which, which routines are interrupt handlers of which
// priority) and, on the 8-bit road, the frame records of the debug file.
//
// Two witnesses look at the map.
// - Placement: a module variable (and a variable the program placed itself) holds its value all
//   the time, so nothing else may share a byte with it; the frames of two procedures may share a
//   byte only when neither calls the other (directly or further down) and neither can interrupt
//   the other.
// - Liveness: a temporary holds a value from where it is written to where it is last read, along
//   every path of the routine's code, across the calls in between, and while an interrupt handler
//   may run. Where any other object is written while a temporary holds its value (or a temporary
//   is written while another object holds one) and the two share a byte, the value is lost. A call
//   writes everything its callee writes, further down included; an interrupt handler writes what
//   it writes at any moment of the code it can interrupt. Temporaries of sibling statements share
//   bytes by design, and pass, because their values never meet.
//
// A byte written or read through an index register is reached by address: an instruction that
// takes an object's address counts as a write and a read of the whole object at that point.
#include <cstdint>
#include <string>
#include <vector>

namespace cvtest {

struct Ram_check {
  bool checked = false;               // false: nothing to check (no code or no RAM map)
  std::string note;                   // why nothing was checked
  std::vector<std::string> findings;  // one line per conflict, empty for a sound program
  bool Sound() const { return findings.empty(); }
  std::string Report() const;  // the findings, one a line
};

// A PIC18 program of the native toolsuite: its assembler file, the listing the assembler wrote
// (for the routines' addresses) and the debug file (frame records); either of the last two may be
// empty, which leaves out the frame check.
Ram_check Check_pic18_ram(const std::string& assembler, const std::string& listing, const std::string& debug);

// The C file of the 32-bit road with its macros expanded (Expand_c32). The frames of the C road
// have no records, so only module variables and temporaries are checked there.
Ram_check Check_c32_ram(const std::string& expandedC);

// The C file run through the host's preprocessor against the stand-in device header; empty when
// the preprocessor is missing or refuses the file (`error` then says why).
std::string Expand_c32(const std::string& cPath, std::string* error = nullptr);

}  // namespace cvtest
