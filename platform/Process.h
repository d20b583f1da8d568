#pragma once
// Child processes. A child is always started from an argument vector with posix_spawn, never
// through a shell, so no value can add a switch or run a command. The working folder is set for
// the child only. Output is read while the child runs, so a chatty child never blocks on a full
// pipe. A child killed by a signal, or stopped at its time-out, is a failure. The child runs in
// a process group of its own; a time-out or a cancel kills that whole group with SIGKILL. When
// the program was asked to end (platform/Termination.h), no child is started and a running one
// is stopped: its group gets SIGTERM, so the tools in it can clean up, and SIGKILL after a grace.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct ProcessOptions {
  std::string program;                             // a path, or a bare name searched on PATH
  std::vector<std::string> args;                   // argv[1..]; argv[0] is the program as given
  std::string workingFolder;                       // empty: the caller's
  std::map<std::string, std::string> environment;  // set (or overridden) in the child
  std::vector<std::string> unsetEnvironment;       // removed in the child
  int timeoutMs = -1;                              // -1: wait as long as it takes
  bool captureOutput = true;                       // collect stdout and stderr; else the child inherits ours
  std::string input;                               // bytes written to the child's stdin, then closed;
                                                   // without input the child's stdin is /dev/null
  // Called about every tickMs while the child runs (the IDE pumps its messages here). Returning
  // false stops the child.
  std::function<bool()> onTick;
  int tickMs = 500;
  // Called with each piece of stdout or stderr as it arrives while the child runs (it is still
  // collected into the result), for callers that follow a child's progress output.
  std::function<void(std::string_view)> onOutput;
};

struct ProcessResult {
  enum class Status { NotStarted, Exited, Signalled, TimedOut, Cancelled };
  Status status = Status::NotStarted;
  int exitCode = -1;         // valid when Exited
  int signal = 0;            // valid when Signalled
  std::string output;        // stdout
  std::string errorOutput;   // stderr
  std::string startError;    // why it did not start (NotStarted)
  bool interrupted = false;  // stopped or never started because the program was asked to end

  bool Started() const { return status != Status::NotStarted; }
  bool Succeeded() const { return status == Status::Exited && exitCode == 0; }
  // One line for a user: "exit code 2", "killed by signal 9 (SIGKILL)", "timed out",
  // "cancelled", "interrupted by signal 15 (SIGTERM)",
  // "cannot start <program>: No such file or directory".
  std::string Describe() const;
};

ProcessResult RunProcess(const ProcessOptions& options);

// Full path of a program: the name itself when it contains "/" and is executable, else the first
// executable match on PATH (empty and relative entries skipped); nothing when not found.
std::optional<std::string> FindProgram(const std::string& name);

}  // namespace plat
