#include "support/TestPaths.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace cvtest {

std::string KitDir() {
  // scripts/asan points the tests that start the kit's programs at its sanitizer build.
  if (const char* kit = std::getenv("CVTEST_KIT_DIR"); kit && *kit) return kit;
  return CORVANE_KIT_DIR;
}
std::string SourceDir() {
  return CORVANE_SOURCE_DIR;
}
std::string TestBinDir() {
  return CORVANE_TEST_BIN_DIR;
}
std::string ToolPath(const std::string& name) {
  return std::string(CORVANE_TEST_BIN_DIR) + "/tools/" + name;
}

ScratchDir::ScratchDir() {
  const char* t = std::getenv("TMPDIR");
  std::string base = (t && *t) ? t : "/tmp";
  std::string templ = base + "/cvtest-XXXXXX";
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string ScratchDir::file(const std::string& name) const {
  return path_ + "/" + name;
}

std::string ScratchDir::write(const std::string& name, const std::string& bytes) const {
  fs::path p = fs::path(path_) / name;
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p.string();
}

std::string ScratchDir::read(const std::string& name) const {
  std::ifstream f(fs::path(path_) / name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace cvtest
