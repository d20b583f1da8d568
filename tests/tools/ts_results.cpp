// A stand-in toolsuite program for the IDE's compile tests. It writes its argument vector and its
// working folder, one per line, into the file named by $CVTEST_RECORD, creates beside the file
// it was handed (argument 1) one empty file per extension in $CVTEST_OUTPUTS (comma separated,
// e.g. ".asm,.hex"), and then acts as $CVTEST_MODE says:
//   report (default)  copies the file named by $CVTEST_QVE to <file without extension>.qve
//   none              writes no report
//   die               kills itself with SIGKILL
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string WithoutExtension(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string file = argc > 1 ? argv[1] : "";
  const std::string base = WithoutExtension(file);
  if (const std::string record = Env("CVTEST_RECORD"); !record.empty()) {
    std::ofstream out(record, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < argc; ++i) out << "arg=" << argv[i] << "\n";
    char cwd[4096] = {0};
    if (getcwd(cwd, sizeof cwd)) out << "cwd=" << cwd << "\n";
  }
  std::stringstream outputs(Env("CVTEST_OUTPUTS"));
  for (std::string ext; std::getline(outputs, ext, ',');)
    if (!ext.empty()) std::ofstream(base + ext, std::ios::binary | std::ios::trunc);
  const std::string mode = Env("CVTEST_MODE");
  if (mode == "die") raise(SIGKILL);
  if (mode == "none" || file.empty()) return 0;
  std::ifstream report(Env("CVTEST_QVE"), std::ios::binary);
  std::ofstream qve(base + ".qve", std::ios::binary | std::ios::trunc);
  qve << report.rdbuf();
  return 0;
}
