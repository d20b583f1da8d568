// Shared parts of the PIC32 tool wrappers (see cCross32.h).
#include "dodevurer/toolchain32/cCross32.h"

#include <cstdio>

#include "platform/Paths.h"
#include "platform/Process.h"

namespace ts::tc32 {

std::string CrossTool(const std::string& tool) {
  auto found = plat::FindProgram("mipsel-linux-gnu-" + tool);
  return found ? *found : std::string();
}

void PrintError(const std::string& wrapper, const std::string& text) {
  std::fprintf(stderr, "%s: error: %s\n", wrapper.c_str(), text.c_str());
}

int RunTool(const std::string& program, const std::vector<std::string>& args) {
  plat::ProcessOptions options;
  options.program = program;
  options.args = args;
  options.captureOutput = true;
  // Plain ASCII messages (no typographic quotes): they end up in the results file.
  options.environment.emplace("LC_ALL", std::string(1, 'C'));
  plat::ProcessResult r = plat::RunProcess(options);
  // Passed on as it came, so the driver sees the tool's messages in its captured output.
  if (!r.output.empty()) std::fwrite(r.output.data(), 1, r.output.size(), stdout);
  if (!r.errorOutput.empty()) std::fwrite(r.errorOutput.data(), 1, r.errorOutput.size(), stderr);
  std::fflush(stdout);
  std::fflush(stderr);
  if (!r.Started()) {
    PrintError(plat::ExtractFileName(program), r.Describe());
    return 1;
  }
  return r.status == plat::ProcessResult::Status::Exited ? r.exitCode : 1;
}

std::string Pic32Folder(const std::string& wrapperFolder) {
  return plat::JoinPath(plat::ExtractFileDir(wrapperFolder), "pic32mx");
}

}  // namespace ts::tc32
