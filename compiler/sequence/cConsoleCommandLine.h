#pragma once
// The console compiler's command line: the source file as parameter 1, then the switches, each
// matched by its prefix without regard to case wherever it stands (cCommandParams):
//   -t<name>       toolsuite row by display name ("Corvane 16" by default; an unknown name
//                  keeps the selection)
//   -p<device>     project device (empty: the toolsuite's default device)
//   -O<level>      GCC optimisation level text ("0" by default; "-O" alone empties it)
//   -corvane_r1, -corvane_r2, -chipkit_uno
//                  board 1, 2 or 100 of the selected row, in that order of precedence
//
// Design choice: applying the switches and resolving the two paths is one function apart from
// main, so the effect of every switch can be checked in-process as well as through the program.
#include <string>

#include "compiler/driver/cCommandParams.h"

namespace cv {

struct TConsoleCommandLine {
  // Parameter 1 as an existing file, made absolute (its folder part, or the current folder when
  // it has none, and its name part); empty when it names no existing file.
  std::string sourcePath;
  // The selected row's program, <ProgramFolder>/bin/dodevurer/<folder word>/<program>; empty
  // when no row is selected or the program is not there.
  std::string dodevurerPath;
};

// Applies the switches in the program's order (toolsuite, board, optimisation level, device)
// and resolves the paths.
TConsoleCommandLine ApplyConsoleCommandLine(const cCommandParams& params);

}  // namespace cv
