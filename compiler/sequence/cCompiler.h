#pragma once
// TCompiler runs one compilation from a BASIC source file to the toolsuite's results: it
// preprocesses the source, parses the main file and every module it pulls in twice (the
// declaration pass, then the main parser) into one syntax tree, runs the node passes on the tree
// root, renders the intermediate code list into the generated source of the selected toolsuite
// behind a header block, checks the RAM limits, runs the toolsuite program, merges its errors,
// rewrites the results file as the compiler's success block and writes the debug files.
//
// It owns the policy of which failure stops what. A failure is never an exception that leaves
// Compile: it is a numbered diagnostic, "ok" is cleared, and every later step that would write
// a file or start a program is skipped; the results file <source>.qve then holds the diagnostics.
//
// Its module loader (TModuleLoader, shared with the code explorer's re-parse) answers the unit
// hooks the two language grammars call after each unit header: it finds, parses and links the
// device module, the imported modules and the import-list modules recursively into the same
// tree.
//
// One process-wide TCompiler (Compiler()) is created at start-up and reused for every
// compilation; the console program and the IDE call Compile once per compilation.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/sequence/cCompilerOutput.h"
#include "compiler/sequence/cConsole.h"
#include "compiler/sequence/cStageTimes.h"
#include "platform/Object.h"

namespace cv {

class TAST;
class TASTNode;
class TASTCode;
class TModuleLoader;

class TCompiler : public plat::TObject {
 public:
  TCompiler();
  ~TCompiler() override;
  TCompiler(const TCompiler&) = delete;
  TCompiler& operator=(const TCompiler&) = delete;

  // Compiles the source. True when the source file was found, whatever the outcome; with
  // checkOnly no toolsuite runs and no file other than the results file is written.
  bool Compile(const std::string& sourcePath, bool checkOnly);

  // The toolsuite program to run; set by the caller before Compile.
  void SetDodevurerProgramPath(const std::string& path) { dodevurerProgramPath_ = path; }
  const std::string& DodevurerProgramPath() const { return dodevurerProgramPath_; }

  // The paths of one compilation, derived from the source path.
  void SetPaths(const std::string& sourcePath);
  const std::string& SourceFolder() const { return sourceFolder_; }
  const std::string& SourceName() const { return sourceName_; }
  const std::string& GeneratedPath() const { return generatedPath_; }
  const std::string& DeviceFilePath() const { return deviceFilePath_; }
  const std::string& ResultsPath() const { return resultsPath_; }

  // ---- module loading ----
  // Parses one module file with the declaration pass or the main parser, by the tree's
  // declaration-pass flag; a file already parsed in this pass becomes a module link.
  void ParseModule(const std::string& path);

  // ---- state of the compilation ----
  bool Ok() const { return ok_; }
  bool HasWarnings() const { return hasWarnings_; }
  bool HasHints() const { return hasHints_; }
  const std::string& Device() const { return device_; }
  long double Clock() const { return clock_; }
  const std::vector<std::string>& OutputLines() const { return outputLines_; }
  TAST& Tree() { return *tree_; }
  TConsole& Console() { return console_; }

  // ---- the steps of Compile after code generation, open for the IDE and for their own tests ----
  // Writes the generated files, runs the toolsuite program and waits for it.
  void RunToolsuite();
  // Merges the toolsuite's error lines from the results file into the diagnostics.
  void ImportDodevurerErrors();
  // Rewrites the toolsuite's success report as the compiler's success block.
  void RewriteResults();
  // Cores 0 and 1: the ".idf" file (and with coff the ".cof" file); the old ones go first. A
  // debug file that cannot be written raises EDebugFileError; the start and done notifications
  // stay paired all the same.
  void WriteDebugFiles(bool coff);
  // The values of this compilation that enter the toolsuite's command line.
  TDodevurerValues CollectDodevurerValues() const;
  // An ERROR line naming the debug file that could not be written, saved in the results file.
  void ReportDebugFileError(const std::exception& error);
  std::vector<std::string>& OutputLines() { return outputLines_; }

  // Switches the IDE's build sets from its menus; the console keeps the defaults.
  bool optimiseSwitch = true;
  bool indexReuseSwitch = true;
  bool diagnosticSwitch = false;
  bool libraryBuilding = false;
  // Called between the preprocessing and the parse (tests use it to change the files on disk
  // there: the parse works on the text the preprocessor read).
  std::function<void()> afterPreprocessing;
  // The IDE's message endpoint, handed to the toolsuite after "-win"; the console keeps 0.
  int64_t window = 0;

 private:
  void SetProjectClock();
  bool Preprocess(const std::string& resolvedPath);
  void CheckCore();
  void ResetForCompilation();
  void RunParsePasses(const std::string& resolvedPath);
  void RunSemanticPasses();
  void GenerateCode();
  void AssembleOutput(TASTCode& code);
  THeaderFacts CollectHeaderFacts() const;
  void CheckRamLimits();
  void SaveDiagnostics() const;
  // Clears ok and saves the diagnostics when an error is recorded.
  bool FailOnErrors();

  std::unique_ptr<TModuleLoader> NewModuleLoader();

  TConsole console_;
  bool ok_ = false;
  TStageTimes stageTimes_;  // printed only under CORVANE_STAGE_TIMES
  bool hasWarnings_ = false;
  bool hasHints_ = false;
  std::unique_ptr<TAST> tree_;
  std::vector<std::string> outputLines_;
  std::string sourcePath_;
  std::string sourceFolder_;
  std::string sourceName_;
  std::string programFolder_;
  std::string generatedPath_;
  std::string deviceFilePath_;
  std::string dodevurerProgramPath_;
  std::string resultsPath_;
  std::string device_;
  long double clock_ = 0;
  std::unique_ptr<TModuleLoader> loader_;  // works on the tree, device, clock and ok above
};

// The process-wide compiler.
TCompiler& Compiler();

// Creates the process-wide services of the compiler in their fixed order (diagnostics, library,
// file finder, keyword database, unique names, HEX image, constant placement, project, options,
// preprocessor reporter and store, macro registry, preprocessor, data placement, debug builder,
// COFF writers, toolsuite table, compiler, results) and connects the seams between them. They
// are freed in the reverse order when the process ends. The project exists before the
// preprocessor store, whose creation reads the project's device and clock.
void InitialiseCompilerServices();

}  // namespace cv
