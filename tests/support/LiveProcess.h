#pragma once
// A child process that a test talks to while it runs: its stdin and stdout are pipes, its stderr
// goes to a file. Lines are read with a time limit, so a child that hangs fails the test instead of
// holding it. The child is killed when the object goes.
#include <sys/types.h>

#include <string>
#include <vector>

namespace cvtest {

class LiveProcess {
 public:
  // Starts program with args (argv[1..]); stderr is written to errorFile.
  LiveProcess(const std::string& program, const std::vector<std::string>& args, const std::string& errorFile);
  ~LiveProcess();
  LiveProcess(const LiveProcess&) = delete;
  LiveProcess& operator=(const LiveProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The next line of stdout (without its line end); false at the time-out or the end of output.
  bool ReadLine(std::string& line, int timeoutMs);
  bool WriteLine(const std::string& line);
  void CloseInput();
  // Waits for the end; the exit code, or -1 when it did not end in time (it is then killed).
  int Wait(int timeoutMs);

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string pending_;
};

}  // namespace cvtest
