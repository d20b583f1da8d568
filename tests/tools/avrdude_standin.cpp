// A stand-in for the outside AVR-style loader in the bootloader tool's tests. It prints progress
// bars of '#' to stderr the way that loader does, then ends. Environment:
//   CVTEST_AVRDUDE_HASHES   number of '#' printed (default 150: read, write and verify bars)
//   CVTEST_AVRDUDE_EXIT     exit status (default 0)
//   CVTEST_AVRDUDE_STALL_MS after the bars, stay silent this long before ending (default 0)
//   CVTEST_AVRDUDE_ARGS     file that receives the arguments, one per line
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

long EnvNumber(const char* name, long def) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::atol(v) : def;
}

void Put(const std::string& text) {
  if (::write(2, text.data(), text.size()) < 0) std::_Exit(120);
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* file = std::getenv("CVTEST_AVRDUDE_ARGS"); file && *file) {
    if (FILE* f = std::fopen(file, "w")) {
      for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
      std::fclose(f);
    }
  }
  const long hashes = EnvNumber("CVTEST_AVRDUDE_HASHES", 150);
  Put("\navrdude: AVR device initialized and ready to accept instructions\n\nReading | ");
  for (long i = 0; i < hashes; ++i) {
    if (i > 0 && i % 50 == 0) Put(" | 100% 0.01s\n\nWriting | ");
    Put("#");
    if (i % 10 == 9) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Put(" | 100% 0.01s\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(EnvNumber("CVTEST_AVRDUDE_STALL_MS", 0)));
  Put("\navrdude done.  Thank you.\n");
  return static_cast<int>(EnvNumber("CVTEST_AVRDUDE_EXIT", 0));
}
