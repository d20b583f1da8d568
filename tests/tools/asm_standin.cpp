// A stand-in for an assembler (or for gpasm behind the adapter), driven by environment variables
// so that it behaves the same when a program started by the test starts it:
//   ASM_STANDIN_RECORD  a file that receives the arguments, one per line
//   ASM_STANDIN_ERR     text written as <base>.err beside the source (unset: no error file)
//   ASM_STANDIN_LST     text written as <base>.lst
//   ASM_STANDIN_SAY     text printed on stdout
//   ASM_STANDIN_EXIT    the exit code (default 0)
//   ASM_STANDIN_SLEEP   milliseconds to wait first
// The source is the last argument; "-o FILE" names the outputs as gpasm does.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* Env(const char* name) {
  return std::getenv(name);
}

std::string Base_of(const std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "-o") {
      std::string out = args[i + 1];
      return out.substr(0, out.rfind('.'));
    }
  }
  std::string source = args.empty() ? "" : args.back();
  size_t slash = source.rfind('/');
  size_t dot = source.rfind('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? source.substr(0, dot)
                                                                                 : source;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (const char* ms = Env("ASM_STANDIN_SLEEP")) usleep(static_cast<useconds_t>(std::atoi(ms)) * 1000);
  if (const char* record = Env("ASM_STANDIN_RECORD")) {
    std::ofstream out(record);
    for (const std::string& a : args) out << a << "\n";
  }
  const std::string base = Base_of(args);
  if (const char* err = Env("ASM_STANDIN_ERR")) std::ofstream(base + ".err") << err;
  if (const char* lst = Env("ASM_STANDIN_LST")) std::ofstream(base + ".lst") << lst;
  if (const char* say = Env("ASM_STANDIN_SAY")) std::fputs(say, stdout);
  const char* code = Env("ASM_STANDIN_EXIT");
  return code ? std::atoi(code) : 0;
}
