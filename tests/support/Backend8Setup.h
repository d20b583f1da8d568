#pragma once
// A clean back-end state for tests of the 8-bit emitters, moves and writer: the memory map of an
// 18F25K22 (access RAM up to 0x5F, access SFRs from 0xF60, six RAM banks), the device registers
// the tests name, the 25 system-variable bytes at 0 to 24 as the variable arranger places them,
// pass 4, and the call form the device file sets. Tests add their own variables with `Var`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cvtest {

// Resets `b8::State` to the state described above.
void Reset_backend8_state();

// Adds a variable row (kind 19) for each byte of a variable of `bytes` bytes at `address`:
// name, nameH, nameHH, nameHHH.
void Var(const std::string& name, uint32_t address, int bytes = 1);

// Adds a device register row (kind 1).
void Reg(const std::string& name, uint32_t address);

// The lines the emitters wrote since the last call (and empties `Code_list`).
std::vector<std::string> Take_lines();

// Makes the text the statement being translated (as written; upper case in `Statement_text`), at
// position 0.
void Set_statement(const std::string& text);

// Puts the lines into `Line_list` as the program loader does ("[i]" + line, then one empty entry)
// and reads line 0 into the scanner.
void Set_program(const std::vector<std::string>& lines);

// Runs one pass of the statement loop over the program set with `Set_program`.
void Run_pass(uint8_t pass);

// Runs passes 1 to 4 over the lines, on the variable table as it stands (the table is not rebuilt
// between passes), and returns the code of pass 4; pass 4 does not run when pass 3 reported
// errors (they are in `Message_list`, emptied first).
std::vector<std::string> Translate_passes(const std::vector<std::string>& lines);

// Registers of a device from the assembler's device header (NAME EQU H'0FE8' lines), as kind-1
// rows; false when the header is not installed.
bool Load_registers_from_device_header(const std::string& device);

}  // namespace cvtest
