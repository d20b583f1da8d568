// Termination requests of console programs (see Termination.h). The handler does only what is
// safe in a signal handler: it stores the signal number and writes one byte to a non-blocking pipe.
// A program started by a program of the kit (RunProcess names its parent in the child's
// environment) also asks the kernel for SIGTERM when that parent ends, however it ends.
#include "platform/Termination.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace plat {

namespace {

volatile std::sig_atomic_t g_signal = 0;
int g_pipe[2] = {-1, -1};

void OnSignal(int sig) {
  if (g_signal == 0) g_signal = sig;
  if (g_pipe[1] >= 0) {
    char c = 1;
    ssize_t ignored = ::write(g_pipe[1], &c, 1);  // a full pipe is fine: one byte is enough
    (void)ignored;
  }
}

void DieWithKitParent() {
  const char* parent = std::getenv(kParentPidVariable);
  if (parent == nullptr || *parent == 0) return;
  const pid_t expected = static_cast<pid_t>(std::strtol(parent, nullptr, 10));
  if (expected <= 1 || ::getppid() != expected) return;  // started by someone else
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The parent may have ended before the request was made.
  if (::getppid() != expected) ::raise(SIGTERM);
}

}  // namespace

void InstallTerminationHandlers() {
  if (g_pipe[0] >= 0) return;
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_pipe[0] = g_pipe[1] = -1;
    return;
  }
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking wait returns with EINTR and looks again
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
  // After the handlers: a parent that is already gone is then a request like any other.
  DieWithKitParent();
}

int TerminationSignal() {
  return g_signal;
}

int TerminationFd() {
  return g_pipe[0];
}

void ExitIfTerminated() {
  int sig = g_signal;
  if (sig == 0) return;
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  ::sigaction(sig, &sa, nullptr);
  ::raise(sig);
  _exit(128 + sig);  // should the signal be blocked
}

}  // namespace plat
