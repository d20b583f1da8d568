// Programming through the outside AVR-style loader (avrdude, STK500v2), for boards whose id is
// 100 or more. The loader is started from an argument vector, never a shell line, and only from
// the places FindAvrDude names. Its progress is read from its output as it comes: avrdude draws
// three bars of 50 '#' (read, write, verify), so the first 50 are passed over and each further
// '#' is one percent.
//
// avrdude decides only after its verify bar whether the device holds the image, and says so in
// its exit status. The run therefore waits for avrdude to end (still giving up after a silence)
// and succeeds only when the bars completed and the exit status is 0; a full bar followed by a
// verification error is a failure, not a success.
#include <chrono>

#include "loader/cProgram.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Settings.h"

namespace ldr {

namespace {

constexpr const char* kAvrDudeFolder = "avrdude";
constexpr const char* kAvrDudeProgram = "avrdude";
constexpr const char* kAvrDudeConfig = "avrdude.conf";
constexpr const char* kSystemAvrDudeConfig = "/etc/avrdude.conf";
constexpr const char* kAvrDudeSetting = "AVRDude";
constexpr const char* kAvrDudeConfigSetting = "AVRDudeConfig";
constexpr int kHashesBeforeProgress = 50;
constexpr int kFullProgress = 100;

std::string FirstFile(std::initializer_list<std::string> candidates) {
  for (const std::string& c : candidates) {
    if (!c.empty() && plat::FileExists(c)) return c;
  }
  return {};
}

}  // namespace

TAvrDudeTool FindAvrDude(const plat::Settings& settings, const std::string& programFolder) {
  TAvrDudeTool tool;
  const std::string kitFolder = plat::JoinPath(programFolder, kAvrDudeFolder);
  const std::string setProgram =
      plat::ToSlashes(settings.ReadString(kLoaderSettingsKey, kAvrDudeSetting, ""));
  if (!setProgram.empty()) {
    // A configured program is the only one taken: a wrong setting is reported, not worked round.
    const auto found = plat::ResolveNoCase(setProgram);
    if (found && plat::IsExecutableFile(*found)) tool.program = *found;
  } else if (std::string inKit = plat::JoinPath(kitFolder, kAvrDudeProgram); plat::IsExecutableFile(inKit)) {
    tool.program = inKit;
  } else if (auto onPath = plat::FindProgram(kAvrDudeProgram)) {
    tool.program = *onPath;
  }

  const std::string setConfig =
      plat::ToSlashes(settings.ReadString(kLoaderSettingsKey, kAvrDudeConfigSetting, ""));
  if (!setConfig.empty()) {
    const auto found = plat::ResolveNoCase(setConfig);
    if (found && plat::FileExists(*found)) tool.config = *found;
  } else {
    const std::string beside = tool.program.empty()
                                   ? std::string()
                                   : plat::JoinPath(plat::ExtractFileDir(tool.program), kAvrDudeConfig);
    tool.config = FirstFile({plat::JoinPath(kitFolder, kAvrDudeConfig), beside, kSystemAvrDudeConfig});
  }
  return tool;
}

bool TProgram::ProgramWithAVRDude(const std::string& hexPath, const TAvrDudeTool& tool) {
  ErrorCode = kErrUnknown;
  if (tool.program.empty() || !plat::IsExecutableFile(tool.program)) {
    ErrorCode = kErrAvrDudeMissing;
    return false;
  }
  if (tool.config.empty() || !plat::FileExists(tool.config)) {
    ErrorCode = kErrAvrDudeConfigMissing;
    return false;
  }

  using Clock = std::chrono::steady_clock;
  int hashes = 0;
  int progress = 0;
  bool seenOutput = false;
  Clock::time_point lastOutput = Clock::now();

  plat::ProcessOptions run;
  run.program = tool.program;
  run.args = {"-C", tool.config, "-p", "PIC32",
              "-c", "stk500v2",  "-P", TCom::DevicePath(com_.Port),
              "-b", "115200",    "-U", "flash:w:" + hexPath + ":i"};
  run.tickMs = timings_.AvrDudePoll;
  run.onOutput = [&](std::string_view piece) {
    seenOutput = true;
    lastOutput = Clock::now();
    for (char c : piece) {
      if (c != '#') continue;
      ++hashes;
      if (hashes > kHashesBeforeProgress && progress < kFullProgress) {
        progress = hashes - kHashesBeforeProgress;
        if (progress_) progress_(progress);
      }
    }
  };
  run.onTick = [&]() {
    return !(seenOutput && Clock::now() - lastOutput > std::chrono::milliseconds(timings_.AvrDudeSilence));
  };
  const plat::ProcessResult result = plat::RunProcess(run);
  if (!result.Started()) return false;
  if (progress >= kFullProgress && result.Succeeded()) {
    ErrorCode = kErrNone;
    return true;
  }
  return false;
}

}  // namespace ldr
