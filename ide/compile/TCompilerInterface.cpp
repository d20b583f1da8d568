// The IDE's build: locating the toolsuite, the locked compile and the clean-up of working files.
#include "ide/compile/TCompilerInterface.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cCompilerLock.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cOS.h"
#include "compiler/sequence/cCompiler.h"
#include "compiler/sequence/cConsole.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace ide {

namespace {

// The native intermediate text is written scrambled (the native back end and Quorvel).
bool ScrambledKind(uint8_t kind) {
  return cv::WritesNativeText(kind);
}

// The working files of a compilation, in the order they are deleted.
constexpr const char* kWorkingExtensions[] = {".cod", ".lst", ".asm", ".err", ".pbe",
                                              ".mac", ".i",   ".s",   ".map", ".o"};

}  // namespace

TCompilerInterface::TCompilerInterface() : Folder(cv::ProgramFolder() + "/bin") {}

void TCompilerInterface::LoadSettings(const plat::Settings& store) {
  Folder = cv::ProgramFolder() + "/bin";
  // The value is stored inverted: it says whether the working files are kept.
  const std::optional<int32_t> keep = store.ReadInteger(kCompilerKey, "DeleteWorkingFiles");
  DeleteWorkingFiles = keep ? *keep == 0 : true;
}

void TCompilerInterface::SaveSettings(plat::Settings& store) const {
  store.CreateKey(kCompilerKey);
  store.WriteString(kCompilerKey, "Path", Folder);
  store.WriteInteger(kCompilerKey, "DeleteWorkingFiles", DeleteWorkingFiles ? 0 : 1);
}

std::string TCompilerInterface::DriverPath() {
  return "dodevurer/" + cv::GetDodevurerFolder() + "/" + cv::GetDodevurerProgram();
}

std::string TCompilerInterface::DriverFile() const {
  return Folder + "/" + DriverPath();
}

bool TCompilerInterface::DriverExists() const {
  return !cv::GetDodevurerProgram().empty() && plat::IsExecutableFile(DriverFile());
}

void TCompilerInterface::Wait() const {
  if (OnWait) OnWait();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TCompilerInterface::DeleteResultsFile(const std::string& sourcePath) const {
  const std::string results = cv::CompileResultsFile(sourcePath);
  if (plat::FileExists(results)) plat::DeleteFile(results);
}

bool TCompilerInterface::Compile(const std::string& sourcePath) {
  DeleteResultsFile(sourcePath);
  cv::TCompiler& compiler = cv::Compiler();
  compiler.SetDodevurerProgramPath(DriverFile());
  compiler.window = Window;
  cv::TConsole& console = compiler.Console();
  console.waitIntervalMs = 1;
  console.OnWait = [this](cv::TConsole&) {
    if (OnWait) OnWait();
  };

  bool found = false;
  {
    // A console compilation of the same source holds this lock for its whole run.
    const plat::FileLock fileLock(sourcePath);
    std::unique_lock<std::recursive_mutex> lock(cv::CompilerLock(), std::defer_lock);
    while (!lock.try_lock()) Wait();
    if (!ScrambledKind(cv::GetDodevurerKind()) && cv::IsGeneratedSourceFile(sourcePath))
      found = RunGeneratedSource(sourcePath);
    else if (CompileRoutine)
      found = CompileRoutine(sourcePath, SyntaxOnly);
    else
      found = compiler.Compile(sourcePath, SyntaxOnly);
  }
  console.OnWait = nullptr;
  RenameShortNamedOutputs(sourcePath);
  CleanWorkingFiles(sourcePath);
  return found;
}

bool TCompilerInterface::RunGeneratedSource(const std::string& sourcePath) {
  if (!plat::FileExists(sourcePath)) return false;
  cv::TASTError& errors = cv::ASTError();
  errors.Clear();
  cv::TConsole& console = cv::Compiler().Console();
  console.window = Window;
  const std::string results = cv::CompileResultsFile(sourcePath);
  const bool ran = cv::RunDodevurerOnFile(console, DriverFile(), sourcePath, [&](const std::string& text) {
    errors.AddError(text, "", cv::TPosition{0, 0});
  });
  // A run that failed, or a report with errors, leaves the diagnostics as the results file.
  if (!ran || errors.ImportAssemblerErrors(sourcePath)) errors.SaveToFile(results);
  return true;
}

void TCompilerInterface::RenameShortNamedOutputs(const std::string&) const {}

std::vector<std::string> TCompilerInterface::WorkingFiles(const std::string& sourcePath) const {
  const std::string base = cv::SourceWithoutExtension(sourcePath);
  std::vector<std::string> files;
  if (DeleteWorkingFiles) {
    for (const char* ext : kWorkingExtensions) files.push_back(base + ext);
    files.push_back(base + cv::GeneratedFileExtension());
  }
  files.push_back(cv::DeviceInfoFile(sourcePath));
  return files;
}

void TCompilerInterface::CleanWorkingFiles(const std::string& sourcePath) const {
  const std::string compiled = plat::AbsolutePath(sourcePath);
  for (const std::string& file : WorkingFiles(sourcePath)) {
    // A generated source compiled directly is its own "generated source": it stays.
    if (plat::AbsolutePath(file) == compiled) continue;
    if (plat::FileExists(file)) plat::DeleteFile(file);
  }
}

TCompilerInterface& CompilerInterface() {
  static TCompilerInterface instance;
  return instance;
}

}  // namespace ide
