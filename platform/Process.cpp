// Running a child program. The child is started with posix_spawn from an argument vector; a bare
// name is looked up on PATH first (FindProgram), so posix_spawn always gets a full path and
// never falls back to a shell. In the child, stdin/stdout/stderr are set up and every other
// descriptor is closed; the working folder is changed in the child only.
//
// One poll() loop does all the waiting: it reads stdout and stderr as they come (so a child
// that writes megabytes never blocks on a full pipe), feeds stdin through a non-blocking pipe
// in the same loop (so a child that writes before it reads cannot deadlock us), notices the
// child's end through a pidfd, and wakes for the caller's tick and the time-out. The child runs
// in a process group of its own, so a time-out or a cancel kills the tools it started as well.
// Once the child is reaped, what is left in the pipes is read without waiting, so a grandchild
// that keeps a pipe open never holds us up.
#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "platform/Paths.h"
#include "platform/Termination.h"
#include "platform/Text.h"

extern char** environ;

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

// A descriptor closed on destruction.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      reset();
      fd_ = o.fd_;
      o.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// Moves a descriptor to 3 or above, so the child's dup2 onto 0, 1 and 2 can never overwrite a
// descriptor that a later dup2 still needs (possible when our own standard handles are closed).
bool AboveStandard(Fd& fd) {
  if (fd.get() >= 3) return true;
  int moved = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, 3);
  if (moved < 0) return false;
  fd = Fd(moved);
  return true;
}

bool MakePipe(Fd& readEnd, Fd& writeEnd) {
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) return false;
  readEnd = Fd(p[0]);
  writeEnd = Fd(p[1]);
  return AboveStandard(readEnd) && AboveStandard(writeEnd);
}

void SetNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// Writes to the child's stdin without letting a closed pipe raise SIGPIPE in our process.
ssize_t WriteNoSigpipe(int fd, const char* data, size_t len) {
  sigset_t pipeSet, old, pending;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
  sigpending(&pending);
  bool wasPending = sigismember(&pending, SIGPIPE) == 1;
  ssize_t n = ::write(fd, data, len);
  int err = errno;
  if (n < 0 && err == EPIPE && !wasPending) {
    timespec zero{};
    while (sigtimedwait(&pipeSet, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return n;
}

// Reads what is there; false at end of file or on a hard error (the descriptor is then done).
// Each piece read also goes to the caller's output hook, when there is one.
bool ReadAvailable(int fd, std::string& into, const std::function<void(std::string_view)>& hook) {
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      into.append(buf, static_cast<size_t>(n));
      if (hook) hook(std::string_view(buf, static_cast<size_t>(n)));
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

// The child's environment: ours, less the removed names, with the additions set.
std::vector<std::string> ChildEnvironment(const ProcessOptions& o) {
  std::vector<std::string> env;
  auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    std::string_view name = nameOf(entry);
    if (std::find(o.unsetEnvironment.begin(), o.unsetEnvironment.end(), name) != o.unsetEnvironment.end())
      continue;
    if (o.environment.count(std::string(name))) continue;
    env.emplace_back(entry);
  }
  for (const auto& [name, value] : o.environment) env.push_back(name + "=" + value);
  // A program of the kit that reads this dies with us (platform/Termination.h).
  if (!o.environment.count(kParentPidVariable)) {
    std::erase_if(env, [&](const std::string& e) { return nameOf(e) == kParentPidVariable; });
    env.push_back(std::string(kParentPidVariable) + "=" + std::to_string(::getpid()));
  }
  return env;
}

std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> v;
  for (auto& s : strings) v.push_back(s.data());
  v.push_back(nullptr);
  return v;
}

// glibc 2.36's <sys/pidfd.h> lacks C linkage for C++, so the system call is made directly.
int PidFdOpen(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  errno = ENOSYS;
  return -1;
#endif
}

void KillGroup(pid_t pid) {
  ::kill(-pid, SIGKILL);  // the child's own group: the tools it started
  ::kill(pid, SIGKILL);   // and the child itself, should it have left the group
}

// How long a child asked to end with SIGTERM may take before it is killed.
constexpr int kTerminationGraceMs = 2000;

std::string SignalText(int signal) {
  std::string d = std::to_string(signal);
  if (const char* abbrev = sigabbrev_np(signal)) d += std::string(" (SIG") + abbrev + ")";
  return d;
}

// Spawn-time objects, released in every path.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

std::optional<std::string> FindProgram(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (IsExecutableFile(name)) return name;
    return std::nullopt;
  }
  // Empty and relative entries of PATH are skipped: a program is never taken from whatever
  // folder we happen to be in.
  std::string path = GetEnv("PATH");
  if (path.empty()) path = "/usr/local/bin:/usr/bin:/bin";
  for (const auto& dir : Split(path, ':')) {
    if (dir.empty() || dir[0] != '/') continue;
    std::string full = JoinPath(dir, name);
    if (IsExecutableFile(full)) return full;
  }
  return std::nullopt;
}

std::string ProcessResult::Describe() const {
  switch (status) {
    case Status::NotStarted:
      return startError.empty() ? std::string("cannot start the program") : startError;
    case Status::Exited:
      return "exit code " + std::to_string(exitCode);
    case Status::Signalled:
      return "killed by signal " + SignalText(signal);
    case Status::TimedOut:
      return "timed out";
    case Status::Cancelled:
      if (interrupted && TerminationSignal() != 0)
        return "interrupted by signal " + SignalText(TerminationSignal());
      return interrupted ? std::string("interrupted") : std::string("cancelled");
  }
  return {};
}

ProcessResult RunProcess(const ProcessOptions& o) {
  ProcessResult r;
  auto fail = [&](const std::string& why) {
    r.status = ProcessResult::Status::NotStarted;
    r.startError = "cannot start " + o.program + ": " + why;
    return r;
  };

  if (o.program.empty()) return fail("no program named");
  if (TerminationSignal() != 0) {
    r.interrupted = true;
    return fail("interrupted");
  }
  std::string exe;
  if (o.program.find('/') != std::string::npos) {
    // posix_spawn says why it cannot run it. A relative name means one below our folder, not
    // below the child's working folder, which is entered before the program is loaded.
    exe = o.program[0] == '/' ? o.program : AbsolutePath(o.program);
  } else if (auto found = FindProgram(o.program)) {
    exe = *found;
  } else {
    return fail(ErrnoText(ENOENT));
  }
  if (!o.workingFolder.empty() && !DirectoryExists(o.workingFolder))
    return fail("working folder " + o.workingFolder + ": " + ErrnoText(ENOENT));

  // Descriptors: the parent's ends stay here, the child's ends are closed once it runs.
  Fd inRead, inWrite, outRead, outWrite, errRead, errWrite;
  bool feedInput = !o.input.empty();
  if (feedInput) {
    if (!MakePipe(inRead, inWrite)) return fail("cannot create a pipe: " + ErrnoText(errno));
  } else {
    inRead = Fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));  // a child never waits on our terminal
    if (!inRead.valid() || !AboveStandard(inRead)) return fail("cannot open /dev/null: " + ErrnoText(errno));
  }
  if (o.captureOutput) {
    if (!MakePipe(outRead, outWrite) || !MakePipe(errRead, errWrite))
      return fail("cannot create a pipe: " + ErrnoText(errno));
  }

  SpawnSetup s;
  posix_spawn_file_actions_adddup2(&s.actions, inRead.get(), 0);
  if (o.captureOutput) {
    posix_spawn_file_actions_adddup2(&s.actions, outWrite.get(), 1);
    posix_spawn_file_actions_adddup2(&s.actions, errWrite.get(), 2);
  }
  posix_spawn_file_actions_addclosefrom_np(&s.actions, 3);
  if (!o.workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&s.actions, o.workingFolder.c_str());

  // The child starts with no blocked signals, SIGPIPE at its default, in a group of its own.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigmask(&s.attr, &none);
  posix_spawnattr_setsigdefault(&s.attr, &defaults);
  posix_spawnattr_setpgroup(&s.attr, 0);
  posix_spawnattr_setflags(&s.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<std::string> argvStrings{o.program};
  argvStrings.insert(argvStrings.end(), o.args.begin(), o.args.end());
  std::vector<std::string> envStrings = ChildEnvironment(o);
  std::vector<char*> argv = CStrings(argvStrings);
  std::vector<char*> envp = CStrings(envStrings);

  pid_t pid = -1;
  int err = ::posix_spawn(&pid, exe.c_str(), &s.actions, &s.attr, argv.data(), envp.data());
  if (err != 0) return fail(ErrnoText(err));

  // Our copies of the child's ends must go, or we never see end of file.
  inRead.reset();
  outWrite.reset();
  errWrite.reset();
  if (feedInput) SetNonBlocking(inWrite.get());
  if (outRead.valid()) SetNonBlocking(outRead.get());
  if (errRead.valid()) SetNonBlocking(errRead.get());
  Fd pidFd(PidFdOpen(pid));  // readable when the child ends; without it we poll in slices

  const auto start = Clock::now();
  const bool hasDeadline = o.timeoutMs >= 0;
  const auto deadline = start + std::chrono::milliseconds(std::max(o.timeoutMs, 0));
  const int tickMs = std::max(o.tickMs, 1);
  auto nextTick = start + std::chrono::milliseconds(tickMs);
  size_t inputDone = 0;
  int waitStatus = 0;
  bool reaped = false;
  enum { None, TimedOut, Cancelled, Interrupted } stopped = None;
  const int termFd = TerminationFd();

  auto tryReap = [&](int flags) {
    for (;;) {
      pid_t w = ::waitpid(pid, &waitStatus, flags);
      if (w == pid) return true;
      if (w < 0 && errno == EINTR) continue;
      return false;
    }
  };

  while (!reaped) {
    auto now = Clock::now();
    if (TerminationSignal() != 0) {
      stopped = Interrupted;
      break;
    }
    if (hasDeadline && now >= deadline) {
      stopped = TimedOut;
      break;
    }
    if (o.onTick && now >= nextTick) {
      if (!o.onTick()) {
        stopped = Cancelled;
        break;
      }
      now = Clock::now();
      nextTick = now + std::chrono::milliseconds(tickMs);
    }

    pollfd fds[5];
    nfds_t n = 0;
    int outIdx = -1, errIdx = -1, inIdx = -1, pidIdx = -1;
    if (outRead.valid()) fds[outIdx = static_cast<int>(n++)] = {outRead.get(), POLLIN, 0};
    if (errRead.valid()) fds[errIdx = static_cast<int>(n++)] = {errRead.get(), POLLIN, 0};
    if (inWrite.valid()) fds[inIdx = static_cast<int>(n++)] = {inWrite.get(), POLLOUT, 0};
    if (pidFd.valid()) fds[pidIdx = static_cast<int>(n++)] = {pidFd.get(), POLLIN, 0};
    if (termFd >= 0) fds[n++] = {termFd, POLLIN, 0};  // wakes the wait; the flag is read above

    auto wake = Clock::time_point::max();
    if (hasDeadline) wake = deadline;
    if (o.onTick) wake = std::min(wake, nextTick);
    int timeout = -1;
    if (wake != Clock::time_point::max())
      timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wake - now).count());
    if (!pidFd.valid()) timeout = timeout < 0 ? 10 : std::min(timeout, 10);

    int ready = ::poll(fds, n, timeout < 0 ? -1 : timeout);
    if (ready < 0 && errno != EINTR) {
      stopped = Cancelled;  // cannot wait any more: do not leave the child behind
      break;
    }
    if (ready > 0) {
      if (outIdx >= 0 && fds[outIdx].revents && !ReadAvailable(outRead.get(), r.output, o.onOutput))
        outRead.reset();
      if (errIdx >= 0 && fds[errIdx].revents && !ReadAvailable(errRead.get(), r.errorOutput, o.onOutput))
        errRead.reset();
      if (inIdx >= 0 && fds[inIdx].revents) {
        if (fds[inIdx].revents & (POLLERR | POLLHUP)) {
          inWrite.reset();  // the child closed its stdin: the rest is not wanted
        } else {
          ssize_t w = WriteNoSigpipe(inWrite.get(), o.input.data() + inputDone, o.input.size() - inputDone);
          if (w > 0) inputDone += static_cast<size_t>(w);
          if ((w < 0 && errno != EAGAIN && errno != EINTR) || inputDone == o.input.size()) inWrite.reset();
        }
      }
    }
    if ((pidIdx >= 0 && fds[pidIdx].revents) || !pidFd.valid()) reaped = tryReap(WNOHANG);
  }

  if (!reaped && stopped == Interrupted) {
    // Asked to end: the tools get the same request, so they can remove their own working files.
    ::kill(-pid, SIGTERM);
    ::kill(pid, SIGTERM);
    const auto until = Clock::now() + std::chrono::milliseconds(kTerminationGraceMs);
    while (!(reaped = tryReap(WNOHANG)) && Clock::now() < until) ::usleep(10000);
    ::kill(-pid, SIGKILL);  // whatever is left of the group
  }
  if (!reaped) {
    KillGroup(pid);
    tryReap(0);
  }
  // Whatever the child wrote before it ended is in the pipes; a grandchild holding them open
  // is not waited for.
  if (outRead.valid()) ReadAvailable(outRead.get(), r.output, o.onOutput);
  if (errRead.valid()) ReadAvailable(errRead.get(), r.errorOutput, o.onOutput);

  if (stopped == TimedOut) {
    r.status = ProcessResult::Status::TimedOut;
    r.signal = SIGKILL;
  } else if (stopped == Cancelled || stopped == Interrupted) {
    r.status = ProcessResult::Status::Cancelled;
    r.signal = SIGKILL;
    r.interrupted = stopped == Interrupted;
  } else if (WIFEXITED(waitStatus)) {
    r.status = ProcessResult::Status::Exited;
    r.exitCode = WEXITSTATUS(waitStatus);
  } else {
    r.status = ProcessResult::Status::Signalled;
    r.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
  }
  return r;
}

}  // namespace plat
