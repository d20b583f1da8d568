#pragma once
// What the three PIC32 tool wrappers (pic32-gcc, pic32-ld, pic32-bin2hex) share: finding Debian's
// mipsel-linux-gnu tools, running them from an argument vector with their output passed on, and
// the error line a wrapper prints (tool name, ": error: ", text), which the driver's error filter
// turns into a result line.
#include <string>
#include <vector>

namespace ts::tc32 {

// Full path of mipsel-linux-gnu-<tool> on PATH; empty when it is not installed.
std::string CrossTool(const std::string& tool);

// Prints "<wrapper>: error: <text>" on standard error.
void PrintError(const std::string& wrapper, const std::string& text);

// Runs the program with the arguments in the C locale, its output going to ours; returns its exit
// code (1 when it could not run or was killed).
int RunTool(const std::string& program, const std::vector<std::string>& args);

// The kit's PIC32 folder (gcc/pic32mx) seen from a wrapper in gcc/bin.
std::string Pic32Folder(const std::string& wrapperFolder);

}  // namespace ts::tc32
