// Termination requests of console programs (see Termination.h). The handler does only what is
// safe in a signal handler: it stores the signal number and writes one byte to a non-blocking pipe.
#include "platform/Termination.h"

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <initializer_list>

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
