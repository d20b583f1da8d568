#pragma once
// The drivers' tool runner. A runner starts one tool of the chip maker's tool chain as a child
// process, waits for it while it calls a progress handler about twice a second, and can keep what
// the tool wrote. It is a thin layer over plat::RunProcess: the tool is started from an argument
// vector with posix_spawn (never through a shell), in the folder of the source file, and its
// output is read while it runs, so a tool that writes a lot never stalls on a full pipe.
//
// The two drivers differ in their runs: the 16-bit driver checks that the program file exists
// before it starts anything, and both captured and hidden runs are ended after the wait limit
// (about two minutes) with the exit code 259; the 32-bit driver's console runs have no limit.
#include <functional>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace ts {

class TConsole : public plat::TObject {
 public:
  enum class TDriver { Bits32, Bits16 };

  // Exit code given for a tool that was ended because it passed the wait limit.
  static constexpr int kStillActive = 259;
  // The wait limit of captured and hidden runs: 1201 slices of 100 ms.
  static constexpr int kDefaultLimitMs = 1201 * 100;

  explicit TConsole(TDriver driver);

  // The output of the last captured run, one entry per line (stdout, then stderr).
  std::vector<std::string> Lines;
  // Called when a wait begins (captured and hidden runs) and then about every 500 ms.
  std::function<void(TConsole&)> OnProgress;
  // Folder the tools start in; empty: the driver's current folder.
  std::string WorkingFolder;
  // Wait limit of captured and hidden runs, in milliseconds (tests shorten it).
  int LimitMs = kDefaultLimitMs;

  // Runs folder + "/" + program with the arguments and keeps its output in Lines (cleared first).
  // Returns the exit code; -1 when the tool could not be started.
  int RunCaptured(const std::string& folder, const std::string& program,
                  const std::vector<std::string>& args);
  // Runs the tool without keeping its output in Lines. The 32-bit driver's run (link and HEX
  // steps) leaves Lines alone and waits without limit; the 16-bit driver's hidden run clears
  // Lines and has the limit of a captured run.
  int Run(const std::string& folder, const std::string& program, const std::vector<std::string>& args);

  // What the last run's tool wrote, whatever the variant (for messages in a terminal).
  const std::string& LastOutput() const { return lastOutput_; }

  static std::string ProgramPath(const std::string& folder, const std::string& program);

 private:
  int run(const std::string& folder, const std::string& program, const std::vector<std::string>& args,
          bool keepLines, bool limited, bool callAtStart);

  TDriver driver_;
  std::string lastOutput_;
};

}  // namespace ts
