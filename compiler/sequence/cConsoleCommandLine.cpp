// The console compiler's switches and paths.
#include "compiler/sequence/cConsoleCommandLine.h"

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr const char* kDefaultDodevurer = "Corvane 16";

void SelectBoard(const cCommandParams& params) {
  if (params.HasParam("-corvane_r1"))
    SetDodevurerBoardId(1);
  else if (params.HasParam("-corvane_r2"))
    SetDodevurerBoardId(2);
  else if (params.HasParam("-chipkit_uno"))
    SetDodevurerBoardId(100);
}

std::string ResolveSourcePath(const cCommandParams& params) {
  if (params.Count() < 1) return std::string();
  const std::string param = plat::ToSlashes(params.Param(1));
  const std::string name = plat::ExtractFileName(param);
  if (name.empty()) return std::string();
  std::string folder = plat::Trim(plat::ExtractFileDir(param));
  if (folder.empty()) folder = plat::CurrentFolder();
  const std::string path = plat::AbsolutePath(plat::JoinPath(folder, name));
  return plat::FileExists(path) ? path : std::string();
}

}  // namespace

TConsoleCommandLine ApplyConsoleCommandLine(const cCommandParams& params) {
  SelectDodevurer(kDefaultDodevurer);
  if (params.HasParam("-t")) SelectDodevurer(params.GetParam("-t"));
  SelectBoard(params);
  if (params.HasParam("-O")) SetGccOptimisationLevel(params.GetParam("-O"));

  TConsoleCommandLine line;
  line.sourcePath = ResolveSourcePath(params);
  line.dodevurerPath = GetDodevurerProgramPath();
  if (!line.dodevurerPath.empty() && !plat::FileExists(line.dodevurerPath)) line.dodevurerPath.clear();
  Project().SetDevice(params.GetParam("-p"));
  return line;
}

}  // namespace cv
