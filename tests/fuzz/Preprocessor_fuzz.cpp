// libFuzzer target for the preprocessor: the input is the text of a main source file and, after
// the first byte 0xFF, of a module that the main file may import as "m". Both reach the
// preprocessor through its host hook, over a kit folder with an (empty) device module, so that the
// directive grammar, the import-list end finder, the conditional scopes and the macro pass all
// run. Built only with -DCORVANE_FUZZ=ON (clang); crashes it finds become cases of the regular
// tests.
//
// Besides the sanitizers it checks the rule the parsers rely on: a cached file has as many lines
// as its text, and more only where macro expansions added line ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cCompilerIncludes.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreMacro.h"
#include "compiler/frontend/cPreMacroCircular.h"
#include "compiler/frontend/cPreprocessor.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

// The kit folder of every run: the device module and two placeholder sources.
const std::string& Kit() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/cvfuzz-pre-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::abort();
    std::string kit = made;
    plat::CreateDirectories(kit + "/Includes");
    plat::CreateDirectories(kit + "/proj");
    for (const char* file : {"/local.token", "/Includes/18F25K22.BAS", "/proj/main.bas", "/proj/m.bas"})
      if (!plat::WriteFileAtomic(kit + file, "")) std::abort();
    cv::SetProgramFolder(kit);
    cv::RefreshLibraryFolders();
    return kit;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& kit = Kit();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\xff');
  const std::string mainText = input.substr(0, split);
  const std::string moduleText = split == std::string::npos ? std::string() : input.substr(split + 1);

  cv::TASTError diagnostics;
  cv::TPreError pre(&diagnostics);
  cv::TProject project;
  project.SetDevice("18F25K22");
  cv::TPreControl control(project, pre);
  cv::TPreMacro macros;
  cv::TPreMacroCircular circular;
  cv::TPreprocessor prep(control, pre, cv::CompilerFind(), cv::Library(), macros, circular);
  size_t mainLines = 0, moduleLines = 0;
  prep.OnLoadFile = [&](const std::string& file, std::vector<std::string>& lines, bool& handled) {
    const bool isMain = file == kit + "/proj/main.bas";
    const bool isModule = file == kit + "/proj/m.bas";
    if (!isMain && !isModule) return;
    lines = plat::SplitLines(isMain ? mainText : moduleText);
    (isMain ? mainLines : moduleLines) = lines.size();
    handled = true;
  };
  prep.Preprocess(kit, kit + "/proj/main.bas", true);

  // Only expansions add line ends, and only where a macro is declared.
  auto check = [&](const std::string& file, const std::string& text, size_t count) {
    const auto* lines = prep.GetFileLines(kit + file);
    if (!lines) return;
    if (lines->size() < count) std::abort();
    if (plat::FindNoCase(text, "macro") == std::string::npos && lines->size() != count) std::abort();
  };
  check("/proj/main.bas", input, mainLines);
  check("/proj/m.bas", input, moduleLines);
  return 0;
}
