#pragma once
// A scratch program folder for driver tests: gcc/bin holds links to the stand-in tool program
// under the tool names a driver runs, and every run of a stand-in is logged into the scratch
// folder (CVTEST_TOOL_LOG), so a test can read each tool's argument vector and working folder.
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace cvtest {

struct TToolRun {
  std::string name;
  std::string cwd;
  std::vector<std::string> args;
};

class StandinKit {
 public:
  StandinKit(const ScratchDir& scratch, const std::vector<std::string>& tools)
      : folder_(scratch.file("kit")), log_(scratch.file("tools.log")) {
    plat::CreateDirectories(folder_ + "/gcc/bin");
    for (const auto& t : tools) Install(t);
    setenv("CVTEST_TOOL_LOG", log_.c_str(), 1);
  }

  const std::string& ProgramFolder() const { return folder_; }
  std::string ToolFolder() const { return folder_ + "/gcc/bin"; }
  void Install(const std::string& tool) const {
    std::string link = ToolFolder() + "/" + tool;
    if (symlink(ToolPath("toolstandin").c_str(), link.c_str()) != 0) std::abort();
  }
  void Remove(const std::string& tool) const { plat::DeleteFile(ToolFolder() + "/" + tool); }

  std::vector<TToolRun> Runs() const {
    std::vector<TToolRun> runs;
    std::string text;
    if (!plat::ReadFileBytes(log_, text)) return runs;
    for (const auto& line : plat::SplitLines(text)) {
      if (line.rfind("RUN ", 0) == 0)
        runs.push_back({line.substr(4), {}, {}});
      else if (line.rfind("CWD ", 0) == 0 && !runs.empty())
        runs.back().cwd = line.substr(4);
      else if (line.rfind("ARG ", 0) == 0 && !runs.empty())
        runs.back().args.push_back(line.substr(4));
    }
    return runs;
  }
  std::vector<std::string> RunNames() const {
    std::vector<std::string> names;
    for (const auto& r : Runs()) names.push_back(r.name);
    return names;
  }

 private:
  std::string folder_;
  std::string log_;
};

// The results file's lines (CR LF checked by the caller where it matters).
inline std::vector<std::string> ResultLines(const std::string& path) {
  std::string text;
  if (!plat::ReadFileBytes(path, text)) return {};
  return plat::SplitLines(text);
}

}  // namespace cvtest
