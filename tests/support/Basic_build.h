#pragma once
// A BASIC program built the way a user builds it: the kit's console compiler `Corvane` started on
// a source file in a scratch folder, with that folder as its working folder, and what it printed
// and wrote read back. The end-to-end suites share this one road so that every one of them starts
// the compiler alike; a suite that needs more of the build (the debug file, extra options) reads
// it from the folder on top of this.
//
// Every build of the native 8-bit toolsuite and of the 32-bit road is also held to the RAM-overlap
// check (support/Ram_overlap.h): a build whose objects share a byte while both hold a value fails
// the test that made it, whatever else the test looks at, so every program of the suites is
// checked.
//
// Every build of the native 8-bit toolsuite is also made the back end's older way just before it
// (source-position marks as labels, not comments, and two assembler runs, not one with predicted
// jump forms; CORVANE08_MARK_LABELS=1): the two builds must agree in
// messages, image, debug files, assembler errors and the listing's code, else the test that made
// them fails.
//
// Lines of a program are written to the file with CR LF ends.
#include <string>
#include <vector>

#include "support/Ram_overlap.h"
#include "support/TestPaths.h"

namespace cvtest {

struct Basic_build {
  std::string basPath;                // the source the compiler was started on
  std::string printed;                // what Corvane printed, its output then its error output
  std::string hexPath;                // empty when no image was written
  std::string assembler;              // the .asm file beside the source, empty when none
  std::vector<std::string> asmLines;  // its lines
  Ram_check ram;                      // the RAM-overlap check of what was built
  // The path of a file the build wrote beside the source: Beside(".lst"), Beside(".idf").
  std::string Beside(const std::string& ext) const;
};

// Runs Corvane on a source file already in the folder, with "-t<toolsuite>" and the options.
Basic_build Build_basic_file(const ScratchDir& dir, const std::string& basPath,
                             const std::string& toolsuite = "Corvane 8",
                             const std::vector<std::string>& options = {});

// Writes the text as <folder>/<name>.bas, byte for byte, and builds it.
Basic_build Build_basic_text(const ScratchDir& dir, const std::string& text,
                             const std::string& toolsuite = "Corvane 8", const std::string& name = "prog");

// Writes the lines as <folder>/<name>.bas with CR LF ends and builds it.
Basic_build Build_basic(const ScratchDir& dir, const std::vector<std::string>& lines,
                        const std::string& toolsuite = "Corvane 8", const std::string& name = "prog");

}  // namespace cvtest
