// A child for the process tests. It runs its arguments as a little script of steps, in order:
//   out N / err N / both N   write N bytes ('o', 'e', or both streams interleaved in 4 KiB pieces)
//   say TEXT                 write TEXT and a line end to stdout
//   exit CODE                end with that exit code
//   signal N                 kill itself with signal N
//   sleep MS                 sleep
//   cwd                      print the working folder
//   argv                     print every argument after this one on its own line, then end
//   env NAME                 print NAME=value, or NAME unset
//   cat                      copy stdin to stdout until end of file
//   count                    read stdin to its end and print the number of bytes
//   orphan MS                leave a grandchild behind that keeps stdout open for MS
//   fds                      print the open descriptors, one per line
//   closeout                 close stdout
//   kit                      act as a program of the kit: install the termination handlers
//   pidfile PATH             write the process id into PATH
//   spawn                    run the rest of the steps in a child of ours (through RunProcess),
//                            wait for it, then end
// Without an exit step it ends with 0.
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "platform/Termination.h"

namespace {

void WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w <= 0) std::_Exit(120);
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void Fill(int fd, char c, long n) {
  std::string chunk(4096, c);
  while (n > 0) {
    size_t k = static_cast<size_t>(std::min<long>(n, 4096));
    WriteAll(fd, chunk.data(), k);
    n -= static_cast<long>(k);
  }
}

void Say(const std::string& s) {
  std::string line = s + "\n";
  WriteAll(1, line.data(), line.size());
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string step = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (step == "out") {
      Fill(1, 'o', std::atol(next().c_str()));
    } else if (step == "err") {
      Fill(2, 'e', std::atol(next().c_str()));
    } else if (step == "both") {
      long n = std::atol(next().c_str());
      while (n > 0) {
        long k = std::min<long>(n, 4096);
        Fill(1, 'o', k);
        Fill(2, 'e', k);
        n -= k;
      }
    } else if (step == "say") {
      Say(next());
    } else if (step == "exit") {
      return std::atoi(next().c_str());
    } else if (step == "signal") {
      int sig = std::atoi(next().c_str());
      rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);  // no core files from the crash signals
      std::signal(sig, SIG_DFL);
      ::raise(sig);
      return 121;
    } else if (step == "sleep") {
      ::usleep(static_cast<useconds_t>(std::atol(next().c_str()) * 1000));
    } else if (step == "cwd") {
      char buf[4096];
      Say(::getcwd(buf, sizeof buf) ? buf : "?");
    } else if (step == "argv") {
      for (++i; i < argc; ++i) Say(std::string("[") + argv[i] + "]");
      return 0;
    } else if (step == "env") {
      std::string name = next();
      const char* v = std::getenv(name.c_str());
      Say(v ? name + "=" + v : name + " unset");
    } else if (step == "cat") {
      char buf[65536];
      ssize_t n;
      while ((n = ::read(0, buf, sizeof buf)) > 0) WriteAll(1, buf, static_cast<size_t>(n));
    } else if (step == "count") {
      char buf[65536];
      long total = 0;
      ssize_t n;
      while ((n = ::read(0, buf, sizeof buf)) > 0) total += n;
      Say(std::to_string(total));
    } else if (step == "orphan") {
      long ms = std::atol(next().c_str());
      if (::fork() == 0) {
        ::setsid();  // out of the child's group, so killing the group leaves it
        ::usleep(static_cast<useconds_t>(ms * 1000));
        std::_Exit(0);
      }
    } else if (step == "fds") {
      if (DIR* d = ::opendir("/proc/self/fd")) {
        int self = ::dirfd(d);
        while (dirent* e = ::readdir(d))
          if (e->d_name[0] != '.' && std::atoi(e->d_name) != self) Say(e->d_name);
        ::closedir(d);
      }
    } else if (step == "closeout") {
      ::close(1);
    } else if (step == "kit") {
      plat::InstallTerminationHandlers();
    } else if (step == "pidfile") {
      std::ofstream(next()) << ::getpid() << "\n";
    } else if (step == "spawn") {
      plat::ProcessOptions o;
      o.program = "/proc/self/exe";
      o.args.assign(argv + i + 1, argv + argc);
      o.captureOutput = false;
      return plat::RunProcess(o).Succeeded() ? 0 : 1;
    } else {
      std::fprintf(stderr, "proc_child: unknown step %s\n", step.c_str());
      return 122;
    }
  }
  return 0;
}
