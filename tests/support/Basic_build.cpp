// Starts the kit's `Corvane` on a BASIC source in a scratch folder and reads back what it printed
// and wrote. The compiler gets an argument vector, never a shell line, and a time-out of a minute,
// so a hanging build fails its test instead of the whole run.
#include "support/Basic_build.h"

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"

namespace cvtest {

std::string Basic_build::Beside(const std::string& ext) const {
  return plat::ChangeFileExt(basPath, ext);
}

namespace {

// The RAM-overlap check of a build that wrote its program: the assembler file of the native
// 8-bit toolsuite, the C file of the 32-bit road (through the host's preprocessor, when there is
// one). A conflict fails the running test.
void Check_ram(Basic_build& b, const std::string& toolsuite) {
  if (toolsuite == "Corvane 8" && !b.assembler.empty()) {
    std::string listing, debug;
    plat::ReadFileBytes(b.Beside(".lst"), listing);
    plat::ReadFileBytes(b.Beside(".idf"), debug);
    b.ram = Check_pic18_ram(b.assembler, listing, debug);
  } else if (toolsuite == "Corvane 32" && plat::FileExists(b.Beside(".c"))) {
    const std::string expanded = Expand_c32(b.Beside(".c"), &b.ram.note);
    if (!expanded.empty()) b.ram = Check_c32_ram(expanded);
  }
  if (!b.ram.Sound()) ADD_FAILURE() << "RAM overlap in " << b.basPath << ":\n" << b.ram.Report();
}

}  // namespace

Basic_build Build_basic_file(const ScratchDir& dir, const std::string& basPath, const std::string& toolsuite,
                             const std::vector<std::string>& options) {
  plat::ProcessOptions o;
  o.program = plat::JoinPath(KitDir(), "Corvane");
  o.args = {basPath, "-t" + toolsuite};
  o.args.insert(o.args.end(), options.begin(), options.end());
  o.workingFolder = dir.path();
  o.timeoutMs = 60000;
  const plat::ProcessResult p = plat::RunProcess(o);
  Basic_build b;
  b.basPath = basPath;
  b.printed = p.output + p.errorOutput;
  const std::string hex = b.Beside(".hex");
  if (plat::FileExists(hex)) b.hexPath = hex;
  if (plat::ReadFileBytes(b.Beside(".asm"), b.assembler)) b.asmLines = plat::SplitLines(b.assembler);
  Check_ram(b, toolsuite);
  return b;
}

Basic_build Build_basic_text(const ScratchDir& dir, const std::string& text, const std::string& toolsuite,
                             const std::string& name) {
  return Build_basic_file(dir, dir.write(name + ".bas", text), toolsuite);
}

Basic_build Build_basic(const ScratchDir& dir, const std::vector<std::string>& lines,
                        const std::string& toolsuite, const std::string& name) {
  return Build_basic_text(dir, plat::JoinLinesCrLf(lines), toolsuite, name);
}

}  // namespace cvtest
