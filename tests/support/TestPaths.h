#pragma once
// Where tests find the kit folder, the source tree and the helper programs, and a scratch
// folder per test that is removed when the test ends.
#include <string>

namespace cvtest {

// build/kit: the programs and data as an installed kit lays them out.
std::string KitDir();
// The source tree (for fixtures under tests/ and examples/).
std::string SourceDir();
// The folder the test programs are built into (tests/ of the build folder).
std::string TestBinDir();
// A helper program built from tests/tools/<name>.cpp.
std::string ToolPath(const std::string& name);

// A fresh private folder for one test; removed with everything in it on destruction.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;
  // Writes a file below the folder (creating sub-folders) and returns its full path.
  std::string write(const std::string& name, const std::string& bytes) const;
  // Reads a file below the folder; empty when missing.
  std::string read(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace cvtest
