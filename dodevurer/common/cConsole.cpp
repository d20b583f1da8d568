// The drivers' tool runner over plat::RunProcess (see cConsole.h).
#include "dodevurer/common/cConsole.h"

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"

namespace ts {

TConsole::TConsole(TDriver driver) : driver_(driver) {}

std::string TConsole::ProgramPath(const std::string& folder, const std::string& program) {
  return plat::JoinPath(folder, program);
}

int TConsole::RunCaptured(const std::string& folder, const std::string& program,
                          const std::vector<std::string>& args) {
  return run(folder, program, args, /*keepLines=*/true, /*limited=*/true, /*callAtStart=*/true);
}

int TConsole::Run(const std::string& folder, const std::string& program,
                  const std::vector<std::string>& args) {
  if (driver_ == TDriver::Bits32) return run(folder, program, args, false, false, false);
  Lines.clear();
  return run(folder, program, args, false, true, true);
}

int TConsole::run(const std::string& folder, const std::string& program, const std::vector<std::string>& args,
                  bool keepLines, bool limited, bool callAtStart) {
  if (keepLines) Lines.clear();
  lastOutput_.clear();
  const std::string path = ProgramPath(folder, program);
  // The 16-bit driver looks for the program first and starts nothing when it is missing; the
  // 32-bit driver simply fails to start it, which comes to the same.
  if (!plat::FileExists(path)) return -1;

  plat::ProcessOptions options;
  options.program = path;
  options.args = args;
  options.workingFolder = WorkingFolder;
  options.captureOutput = true;
  options.timeoutMs = limited ? LimitMs : -1;
  options.tickMs = 500;
  options.onTick = [this] {
    if (OnProgress) OnProgress(*this);
    return true;
  };
  if (callAtStart && OnProgress) OnProgress(*this);

  plat::ProcessResult result = plat::RunProcess(options);
  lastOutput_ = result.output + result.errorOutput;
  if (!result.Started()) return -1;
  if (keepLines) Lines = plat::SplitLines(lastOutput_);
  switch (result.status) {
    case plat::ProcessResult::Status::Exited:
      return result.exitCode;
    case plat::ProcessResult::Status::TimedOut:
      return kStillActive;
    case plat::ProcessResult::Status::Signalled:
      return 128 + result.signal;
    default:
      return -1;
  }
}

}  // namespace ts
