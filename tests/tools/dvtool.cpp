// A small program for the runner tests. Its arguments are commands, run in order:
//   out <text>    writes the text and a line end to stdout
//   err <text>    writes the text and a line end to stderr
//   raw <text>    writes the text to stdout without a line end
//   bytes <n>     writes n bytes ("x", a line end after every 63) to stdout
//   sleep <ms>    waits
//   pwd           writes the current folder to stdout
//   touch <file>  creates a file
//   exit <n>      ends with that exit code
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  int i = 1;
  while (i < argc) {
    std::string cmd = argv[i++];
    if (cmd == "pwd") {
      char buf[4096];
      if (getcwd(buf, sizeof buf)) std::printf("%s\n", buf);
      std::fflush(stdout);
      continue;
    }
    if (i >= argc) break;
    std::string arg = argv[i++];
    if (cmd == "out") {
      std::printf("%s\n", arg.c_str());
    } else if (cmd == "err") {
      std::fprintf(stderr, "%s\n", arg.c_str());
    } else if (cmd == "raw") {
      std::printf("%s", arg.c_str());
    } else if (cmd == "bytes") {
      long n = std::atol(arg.c_str());
      for (long k = 0; k < n; ++k) std::fputc((k % 64) == 63 ? '\n' : 'x', stdout);
    } else if (cmd == "sleep") {
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(arg.c_str())));
    } else if (cmd == "touch") {
      if (FILE* f = std::fopen(arg.c_str(), "w")) std::fclose(f);
    } else if (cmd == "exit") {
      std::fflush(stdout);
      return std::atoi(arg.c_str());
    }
    std::fflush(stdout);
    std::fflush(stderr);
  }
  return 0;
}
