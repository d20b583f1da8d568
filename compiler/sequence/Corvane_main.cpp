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
//
// One compilation of a source runs at a time: the whole sequence holds the source's lock (the IDE
// takes the same one), so two builds of one file cannot delete or fold each other's results. A
// run prints only what it wrote itself: a results file that was not written, or a project file
// that cannot be written, is an error line of its own, never the lines of an earlier run.
//
// SIGTERM, SIGINT and SIGHUP end the run cleanly: a toolsuite program that is running is ended
// with the tools it started (each runs in a process group of its own, which a terminal's Ctrl+C
// does not reach), the compilation fails with that reason and is folded as usual, the working
// folder goes, "interrupted by signal N" is printed, and the program ends by that signal.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/driver/cCommandParams.h"
#include "compiler/driver/cCompilerResults.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cResultsItem.h"
#include "compiler/driver/cUtilities.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/sequence/cCompiler.h"
#include "compiler/sequence/cConsoleCommandLine.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "platform/Termination.h"

namespace {

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

void DeleteIfExists(const std::string& path) {
  if (plat::FileExists(path)) plat::DeleteFile(path);
}

// An error of the run itself, printed as the results' error lines are.
void PrintError(const std::string& text) {
  cv::TResultsItem item;
  item.SetKind(cv::kResultError);
  item.text = text;
  Print(cv::ConsoleItemLine(item));
}

// A finished run ends without taking its tree and tables apart: freeing them one by one at exit
// costs more than the whole preprocessing stage of a large program, and the process gives them
// back at once. What the destructors would do that the system does not is done first: the
// working folder goes and the output is flushed (the source's lock goes with the process). Under
// a sanitizer the run ends normally, so that its leak check sees every object freed.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CORVANE_FULL_TEARDOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define CORVANE_FULL_TEARDOWN 1
#endif
#endif

void EndFinishedRun(cv::TCompiler& compiler) {
#ifndef CORVANE_FULL_TEARDOWN
  compiler.Console().RemoveWorkFolder();
  std::fflush(nullptr);
  std::_Exit(0);
#else
  (void)compiler;
#endif
}

}  // namespace

// A run that was asked to end says so and ends by its signal, leaving no working folder.
void EndIfInterrupted(cv::TCompiler& compiler) {
  const int signal = plat::TerminationSignal();
  if (signal == 0) return;
  compiler.Console().RemoveWorkFolder();
  std::fflush(stdout);
  const char* abbrev = sigabbrev_np(signal);
  std::fprintf(stderr, "Corvane: interrupted by signal %d%s%s%s\n", signal, abbrev ? " (SIG" : "",
               abbrev ? abbrev : "", abbrev ? ")" : "");
  plat::ExitIfTerminated();
}

int main(int argc, char** argv) {
  plat::InstallTerminationHandlers();
  cv::InitialiseCompilerServices();
  const cv::cCommandParams params(argc, argv);
  const cv::TConsoleCommandLine commandLine = cv::ApplyConsoleCommandLine(params);
  const std::string& sourcePath = commandLine.sourcePath;
  const std::string& dodevurerPath = commandLine.dodevurerPath;

  if (sourcePath.empty() || dodevurerPath.empty()) {
    if (sourcePath.empty())
      std::fprintf(stderr, "Corvane: no source file: %s\n",
                   params.Count() ? params.Param(1).c_str() : "(none given)");
    else
      std::fprintf(stderr, "Corvane: toolsuite not installed: %s\n", cv::Dodevurers().SelectedName().c_str());
    return 0;
  }

  const plat::FileLock lock(sourcePath, [&] {
    std::fprintf(stderr, "Corvane: waiting for another compilation of %s to end\n", sourcePath.c_str());
  });

  cv::TCompiler& compiler = cv::Compiler();
  EndIfInterrupted(compiler);  // while it waited for the lock
  cv::SetDebugMode(true);
  cv::SetShowSourceComments(false);
  const std::string resultsPath = cv::CompileResultsFile(sourcePath);
  DeleteIfExists(resultsPath);

  Print(cv::GetFileDescription() + " " + cv::GetVersionString());
  Print(cv::GetLegalCopyright());
  std::fflush(stdout);
  if (plat::FileExists(resultsPath)) {
    // An old results file that stays would be read as this run's.
    PrintError("Unable to delete the results file (" + resultsPath + ")");
    return 0;
  }

  compiler.SetDodevurerProgramPath(dodevurerPath);
  compiler.Compile(sourcePath, false);

  cv::TCompilerResults& results = cv::CompilerResults();
  if (!plat::FileExists(resultsPath)) {
    PrintError("The compilation wrote no results file (" + resultsPath + ")");
  } else if (!results.FoldResultsFile(sourcePath)) {
    PrintError("Unable to write the project file (" + cv::ProjectIniFile(sourcePath) + ")");
  } else {
    results.LoadFromFile(sourcePath);
    for (const std::string& text : cv::ConsoleResultLines(results)) Print(text);
  }

  DeleteIfExists(plat::ChangeFileExt(sourcePath, ".err"));
  std::fflush(stdout);
  EndIfInterrupted(compiler);
  EndFinishedRun(compiler);
  return 0;
}
