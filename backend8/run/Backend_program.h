#pragma once
// The back-end program `Corvane08`: its command line, its file names, the reading of the two
// scrambled files the compiler writes (the intermediate text "<source>.bin" and the device file
// "<source>.inf"), the device values, the device's registers and the system variables as table
// rows, and the run itself. The four passes and the steps after them are the pass driver's; the
// assembler run and the results file's assembler part are in Assembler_run.
//
// The command line: the intermediate file, "-win" with the caller's window number, the include
// folder and the temporary folder. The working files have fixed names (ASL.QBA, WKNG.QBL and the
// assembler's ASL.err, ASL.lst, ASL.hex, ASL.cod), so they go only into a private folder: the
// temporary folder the compiler passes when it is a folder of ours closed to others, else a
// fresh private folder of this run. The program always ends with exit code 0; the outcome
// travels in the results file "<source>.qve" and in the outcome message.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace b8 {

// Fixes the file names from the arguments (the program name first) and the running program's
// folder. Without an input file `Input_path` stays empty.
void Read_command_line(const std::vector<std::string>& arguments);

// True for a folder the working files may go into: a real folder (no link), ours, and not
// writable by group or others.
bool Is_private_folder(const std::string& path);

// Reads a file of the compiler's scrambler into the list, one entry per line; false when the file
// is missing, shorter than the magic, carries another magic or cannot be read.
bool Read_scrambled_file(const std::string& path, std::vector<std::string>& list);
// Fills `Line_list` from `Input_path` ("[i]" + line i, trailing blanks removed, then one empty
// entry) and sets `Line_count`. A missing file sets `Start_message` to "    BASIC file not found!".
bool Load_program();
// Reads the fifteen device values of <input>.inf by position and derives the memory map.
bool Read_device_file();
// The value of device-file line i ("name=0x0600"); 65535 is read as -1, no number as 0.
int32_t Read_device_value(size_t index);
// Enters the registers of the device file's register section as rows of kind 1.
void Load_hardware_registers();
// Puts the lines of the working file in front of `Code_list`.
void Read_working_file();

// The success line: device, code size, RAM figure and clock, joined by commas.
std::string Success_line();

// The whole run as the program's start-up timer ran it; always returns 0 (the exit code).
int Run_backend(const std::vector<std::string>& arguments);

}  // namespace b8
