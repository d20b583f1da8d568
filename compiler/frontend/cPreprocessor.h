#pragma once
// TPreprocessor: the preprocessing of one compilation. It reads the main source file and every
// file it pulls in (the device module <device>.BAS, imported modules, compiled libraries and the
// *.imports list files), blanks comments, picks out the directive lines, runs them through the
// directive grammar, and keeps each file's text in a file cache. After all files are read, the
// macro pass replaces every macro call by its marked expansion. The parsers take each module's
// text from the cache.
//
// The cached text keeps the source's line structure: every line of a cached file is the
// same-numbered line of the file on disk. Comments, executed directive lines (other than DEVICE,
// CLOCK and IMPORTS, which the parsers read again) and inactive conditional regions are blanked;
// a continued directive is joined into its first line and the lines it absorbed are left empty.
// Only the macro pass adds line ends, and the markers around each expansion account for them.
//
// Design choice: the driver works on two copies of each file. The file's own lines go into the
// cache; the directive handlers blank what they execute in them. The working copy is the
// directive text: every plain line blank except the further lines of an IMPORTS list, and a last
// line "end" for the grammar's final END.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "compiler/driver/cPosition.h"
#include "compiler/driver/cSymTable.h"
#include "compiler/frontend/CorvanePreprocessor.h"
#include "platform/Object.h"

namespace cv {

class TASTError;
class TCompilerFind;
class TLibrary;
class TPreControl;
class TPreError;
class TPreMacro;
class TPreMacroCircular;

// A cached file's lines (the cache owns them).
class TPreFileLines : public plat::TObject {
 public:
  explicit TPreFileLines(std::vector<std::string> lines) : lines(std::move(lines)) {}
  std::vector<std::string> lines;
};

class TPreprocessor : public plat::TObject {
 public:
  // A host's source of a file's text: fill the lines and set handled to use them.
  using TLoadFileEvent =
      std::function<void(const std::string& fileName, std::vector<std::string>& lines, bool& handled)>;

  // Line classes of ClassifyLine, as a bit set.
  static constexpr int kPlainLine = 1;
  static constexpr int kDirectiveLine = 2;
  static constexpr int kContinuedLine = 4;
  static constexpr int kImportList = 8;

  TPreprocessor(TPreControl& control, TPreError& errors, TCompilerFind& finder, TLibrary& library,
                TPreMacro& macros, TPreMacroCircular& circular);
  ~TPreprocessor() override;
  TPreprocessor(const TPreprocessor&) = delete;
  TPreprocessor& operator=(const TPreprocessor&) = delete;

  // The syntax tree of the compilation, for IMPORTS items; without one the preprocessor store
  // answers for the constants.
  TPreImportTree* tree = nullptr;
  TLoadFileEvent OnLoadFile;

  void SetDevice(const std::string& device);
  void SetClock(long double mhz);
  // The whole preprocessing of one compilation; true when no error was raised.
  bool Preprocess(const std::string& programFolder, const std::string& sourceFile, bool fullCompile);
  // The cached text of a file (the key ignores case); null when the file was not read.
  std::vector<std::string>* GetFileLines(const std::string& path) const;
  // The file a module or device name (as IMPORTS or DEVICE gave it) was found as in this
  // preprocessing (letter case ignored); empty when it was not found.
  std::string ResolvedName(const std::string& name) const;

  // The IDE's build: emptied cache and host defines, flags cleared; host defines.
  void Reset();
  void AddOrdinalDefine(const std::string& name, int64_t value);
  void AddStringDefine(const std::string& name, const std::string& text);
  void AddBooleanDefine(const std::string& name, bool value);
  const std::vector<std::string>& HostDefines() const { return hostDefines_; }

  bool Success() const { return success_; }
  bool FullCompile() const { return fullCompile_; }
  const std::string& ProgramFolder() const { return programFolder_; }
  const std::string& MainFolder() const { return mainFolder_; }
  const std::string& MainName() const { return mainName_; }
  TPosition PinnedPosition() const { return pinned_; }

  // The steps of reading one file, open for their own tests.
  // Blanks comments ("'", "//", "/* */" outside string literals) and turns every tab into a blank;
  // the line count never changes.
  static void StripComments(std::vector<std::string>& lines);
  // The classes of one line; "asm" and "end" lines switch the assembler-block state.
  int ClassifyLine(const std::string& line);
  // Joins a continued directive from `index` on into its first line; the absorbed lines become
  // empty and `index` is left on the last of them.
  static void JoinContinuedLines(std::vector<std::string>& lines, size_t& index);
  // The index of the last line of the IMPORTS list that starts at `index`.
  static size_t FindImportsEnd(const std::vector<std::string>& lines, size_t index);

 private:
  void ProcessFile(const std::string& path, bool deviceModule);
  bool ReadLines(const std::string& path, std::vector<std::string>& lines);
  void ApplyHostDefines();
  void LoadImportLists();
  void ExpandMacros(const std::string& path);
  bool IsMainFile(const std::string& path) const;
  // A file search from the main file's folder, whichever file names the file.
  std::string FindFromMain(const std::string& name);
  void ProcessDeviceModule(const std::string& device, bool fromClause, TPosition position);

  // Hooks on the grammars.
  void LoadProjectDevice();
  void OnDeviceClause(const std::string& device, TPosition position);
  void OnImportDirective(const TPreImportItem& item, TPosition position);
  void OnDirectiveError(int number, TPosition position);
  void OnMacroImport(const std::string& name, TPosition position);
  void OnMacroError(int number, TPosition position);

  TPreControl& control_;
  TPreError& errors_;
  TCompilerFind& finder_;
  TLibrary& library_;
  TPreMacro& macros_;
  TPreMacroCircular& circular_;

  TSymTable keywords_{TSymTable::kSmall};
  TSymTable cache_{TSymTable::kSmall};
  bool success_ = false;
  std::string mainFolder_;
  std::map<std::string, std::string> resolvedNames_;  // lower-cased name -> file found
  std::string mainName_;
  std::string programFolder_;
  bool insideAsm_ = false;
  std::vector<std::string> hostDefines_;
  TPosition pinned_{-1, -1};
  bool deviceModuleLoaded_ = false;
  bool fullCompile_ = false;
  bool loadingImportLists_ = false;
};

// The process-wide preprocessor over the process-wide store, diagnostics, finder, library and
// macro registry.
TPreprocessor& Preprocessor();

}  // namespace cv
