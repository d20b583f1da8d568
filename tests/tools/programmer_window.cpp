// A stand-in programmer with a message endpoint, for the close tests of started programmers. It
// opens a receiving window, writes "<log>.ready" once it listens, and appends each close message
// ("close") and SIGTERM ("term") to the log file named by its first argument. Its other
// arguments choose what it ignores: "keepopen" stays on the close message, "ignoreterm" on SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/LocalIpc.h"

namespace {

volatile sig_atomic_t g_term = 0;
void OnTerm(int) {
  g_term = 1;
}

void Log(const std::string& path, const char* line) {
  if (FILE* f = std::fopen(path.c_str(), "a")) {
    std::fprintf(f, "%s\n", line);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string log = argv[1];
  bool keepOpen = false, ignoreTerm = false;
  for (int i = 2; i < argc; ++i) {
    keepOpen = keepOpen || std::strcmp(argv[i], "keepopen") == 0;
    ignoreTerm = ignoreTerm || std::strcmp(argv[i], "ignoreterm") == 0;
  }
  std::signal(SIGTERM, OnTerm);
  bool closed = false;
  plat::LocalIpcReceiver window([&](const plat::IpcMessage& m) -> int64_t {
    if (m.message == 16) {
      Log(log, "close");
      closed = !keepOpen;
    }
    return 0;
  });
  if (!window.Valid()) return 3;
  if (FILE* f = std::fopen((log + ".ready").c_str(), "w")) std::fclose(f);
  for (int i = 0; i < 600 && !closed; ++i) {  // at most a minute
    window.ProcessPending(100);
    if (g_term) {
      g_term = 0;
      Log(log, "term");
      if (!ignoreTerm) return 0;
    }
  }
  return 0;
}
