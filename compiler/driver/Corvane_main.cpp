// Corvane, the console compiler: compiles one BASIC source file with the selected toolsuite and
// prints the results.
//
//   Corvane <source> [-t<toolsuite>] [-p<device>] [-O<level>] [-corvane_r1|-corvane_r2|-chipkit_uno]
//
// The process-wide services are created first, in their fixed order; then the switches select
// the toolsuite row and board, the source and the toolsuite program are resolved, and the compile
// sequence runs once. Its results file is folded into the project file <source>.cvp, read back,
// and every result line is printed, followed on success by the ROM and RAM use. The exit code is
// always 0: the outcome is in the printed lines and the project file.
//
// When the source or the toolsuite program is missing, nothing is compiled, no file is touched
// and nothing is printed on standard output; a line on standard error names what is missing.
#include <cstdio>
#include <string>

#include "compiler/driver/cCommandParams.h"
#include "compiler/driver/cCompiler.h"
#include "compiler/driver/cCompilerOptions.h"
#include "compiler/driver/cCompilerResults.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cProject.h"
#include "compiler/driver/cUtilities.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

// Board switches in their order of precedence.
void SelectBoard(const cv::cCommandParams& params) {
  if (params.HasParam("-corvane_r1"))
    cv::SetDodevurerBoardId(1);
  else if (params.HasParam("-corvane_r2"))
    cv::SetDodevurerBoardId(2);
  else if (params.HasParam("-chipkit_uno"))
    cv::SetDodevurerBoardId(100);
}

// Parameter 1 as an existing file: its folder part (trimmed), or the current folder when it has
// none, followed by its name part. Empty when there is no such file.
std::string ResolveSourcePath(const cv::cCommandParams& params) {
  if (params.Count() < 1) return std::string();
  const std::string param = plat::ToSlashes(params.Param(1));
  const std::string name = plat::ExtractFileName(param);
  std::string folder = plat::Trim(plat::ExtractFileDir(param));
  if (folder.empty()) folder = plat::CurrentFolder();
  if (name.empty()) return std::string();
  const std::string path = plat::JoinPath(folder, name);
  return plat::FileExists(path) ? path : std::string();
}

void DeleteIfExists(const std::string& path) {
  if (plat::FileExists(path)) plat::DeleteFile(path);
}

}  // namespace

int main(int argc, char** argv) {
  cv::InitialiseCompilerServices();
  const cv::cCommandParams params(argc, argv);

  cv::SelectDodevurer("Corvane 16");
  if (params.HasParam("-t")) cv::SelectDodevurer(params.GetParam("-t"));
  SelectBoard(params);
  if (params.HasParam("-O")) cv::SetGccOptimisationLevel(params.GetParam("-O"));

  const std::string sourcePath = ResolveSourcePath(params);
  const std::string dodevurerPath = cv::GetDodevurerProgramPath();
  cv::Project().SetDevice(params.GetParam("-p"));

  if (sourcePath.empty() || dodevurerPath.empty() || !plat::FileExists(dodevurerPath)) {
    if (sourcePath.empty())
      std::fprintf(stderr, "Corvane: no source file: %s\n", params.Count() ? params.Param(1).c_str() : "(none given)");
    else
      std::fprintf(stderr, "Corvane: toolsuite program not installed: %s\n",
                   dodevurerPath.empty() ? cv::Dodevurers().SelectedName().c_str() : dodevurerPath.c_str());
    return 0;
  }

  cv::SetDebugMode(true);
  cv::SetShowSourceComments(false);
  DeleteIfExists(cv::CompileResultsFile(sourcePath));

  Print(cv::GetFileDescription() + " " + cv::GetVersionString());
  Print(cv::GetLegalCopyright());

  cv::TCompiler& compiler = cv::Compiler();
  compiler.SetDodevurerProgramPath(dodevurerPath);
  compiler.Compile(sourcePath, false);

  cv::TCompilerResults& results = cv::CompilerResults();
  results.FoldResultsFile(sourcePath);
  results.LoadFromFile(sourcePath);
  for (const std::string& line : cv::ConsoleResultLines(results)) Print(line);

  DeleteIfExists(plat::ChangeFileExt(sourcePath, ".err"));
  std::fflush(stdout);
  return 0;
}
