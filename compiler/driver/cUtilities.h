#pragma once
// The version facts of the kit's programs. A Windows program reads them from its version
// resource; ours carry them compiled in from the build's project version (major, minor,
// release; the build number is 0 until the build sets one), together with the file
// description and the copyright line that the console compiler prints as its banner and the
// header block of every generated source names.
#include <array>
#include <string>

namespace cv {

// Major, minor, release and build of the running program; false when the build gave none
// (all four are then 0).
bool GetFileVersionNumbers(std::array<int, 4>& numbers);
// The four numbers joined by ".", "0.0.0.0" when there are none.
std::string GetVersionString();
// The program's description and copyright texts; empty when the build gave none.
std::string GetFileDescription();
std::string GetLegalCopyright();

}  // namespace cv
