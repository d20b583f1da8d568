// A stand-in toolsuite program for the runner's tests. It records what it was given into the
// file named by $CVTEST_RECORD: its argument vector, its working folder, the bytes of the file
// it was handed (argument 1) and of the device file beside it, all as hexadecimal so that any
// byte survives. Then it acts as $CVTEST_MODE says:
//   success (default)  writes a two-line success report into <file without extension>.qve
//   errors             writes a driver error line instead
//   none               writes no report
//   kill               kills itself with SIGKILL
//   sleep              waits 1.2 s, then reports success
//   hang               waits a minute, then reports success (a back end that is still running
//                      when its caller is ended); the record's last lines "ppid=" and "pid="
//                      give its parent's id and its own
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string ReadAll(const std::string& path, bool& exists) {
  std::ifstream f(path, std::ios::binary);
  exists = static_cast<bool>(f);
  std::ostringstream s;
  if (f) s << f.rdbuf();
  return s.str();
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The path with the extension of its file name replaced.
std::string WithExtension(const std::string& path, const std::string& ext) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
  return path.substr(0, dot) + ext;
}

std::string Env(const char* name, const char* def) {
  const char* v = std::getenv(name);
  return v && *v ? v : def;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file = argc > 1 ? argv[1] : "";
  std::string record = Env("CVTEST_RECORD", "");
  if (!record.empty()) {
    std::ofstream out(record, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < argc; ++i) out << "arg=" << Hex(argv[i]) << "\n";
    char cwd[4096] = {0};
    if (getcwd(cwd, sizeof cwd)) out << "cwd=" << Hex(cwd) << "\n";
    bool exists = false;
    std::string bytes = ReadAll(file, exists);
    if (exists) out << "file=" << Hex(bytes) << "\n";
    bytes = ReadAll(WithExtension(file, ".inf"), exists);
    if (exists) out << "inf=" << Hex(bytes) << "\n";
    if (Env("CVTEST_MODE", "") == "hang") out << "ppid=" << getppid() << "\npid=" << getpid() << "\n";
  }
  std::string mode = Env("CVTEST_MODE", "success");
  if (mode == "hang") std::this_thread::sleep_for(std::chrono::seconds(60));
  if (mode == "kill") raise(SIGKILL);
  if (mode == "sleep") std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  if (mode == "none" || file.empty()) return 0;
  std::ofstream qve(WithExtension(file, ".qve"), std::ios::binary | std::ios::trunc);
  if (mode == "errors")
    qve << "ERROR AT LINE [0] [GCC] undefined reference\r\n";
  else
    qve << "18F25K22,1280,0,64000000\r\nsuccess\r\n";
  return mode == "errors" ? 1 : 0;
}
