#pragma once
// TASTError: the diagnostics of one compilation. Every subsystem reports here, mostly by message
// number (texts in cASTErrorText). Each diagnostic is one text line
//     HEAD, "file", line, column, "text"
// with HEAD one of ERROR, WARNING, MESSAGE, HINT. The list holds each line once and stays ordered
// by source position, line first and column second (a plain pair compare: a key packed as
// line * 65536 + column overflows 32 bits in long files); lines at the same position keep the
// order they were added in. The list is written as the results file <source>.qve.
//
// The same class reads a toolsuite's report back out of <source>.qve (ImportAssemblerErrors) and,
// after a successful toolsuite run, rewrites that file as the compiler's own success block
// (RewriteResults). The results file's name comes from the source's name part only, so a dot in
// a folder name never matters.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "compiler/driver/cFileTypes.h"  // CompileResultsFile
#include "compiler/driver/cPosition.h"
#include "platform/Object.h"

namespace cv {

// What the compile sequence knows for the success block it writes over a toolsuite's success.
struct TSuccessFacts {
  std::string device;           // target device, such as 18F25K22
  long double clockMHz = 0;     // oscillator in MHz
  int64_t maxRom = 0;           // ordinal of "_maxrom"
  int64_t ramUsed = 0;          // RAM used in bytes
  int64_t ramSize = 0;          // RAM size from "_maxram"
  char decimalSeparator = '.';  // the separator in effect for the clock's text
};

class TASTError : public plat::TObject {
 public:
  enum class THead { Error, Warning, Message, Hint };

  // One diagnostic line with its position (the sort key).
  struct TLine {
    std::string text;
    TPosition position;
  };

  // --- adding lines (file: a full path or empty) ---
  void AddError(std::string_view text, std::string_view file, TPosition pos);
  void AddWarning(std::string_view text, std::string_view file, TPosition pos);
  void AddMessage(std::string_view text, std::string_view file, TPosition pos);
  void AddHint(std::string_view text, std::string_view file, TPosition pos);
  void AddErrorAt(std::string_view text, std::string_view file, TPosition pos);
  void AddWarningAt(std::string_view text, std::string_view file, TPosition pos);
  // The same in the current file.
  void AddErrorText(std::string_view text, TPosition pos);
  void AddWarningText(std::string_view text, TPosition pos);
  void AddMessageText(std::string_view text, TPosition pos);
  void AddHintText(std::string_view text, TPosition pos);

  // --- numbered diagnostics ---
  // ERROR in the current file with the syntax table's text (declaration pass numbering).
  void SyntaxError(uint32_t number, TPosition pos);
  // ERROR in the current file with the general table's text; " : " + extra when extra is given.
  void SemanticError(int number, TPosition pos, std::string_view extra = {});
  // ERROR at (0, 0) whose file field holds the given text; system table message.
  void SystemError(int number, std::string_view text);
  // ERROR for the given file at the position: 51 and 121, other numbers an empty message.
  void FileError(int number, std::string_view file, TPosition pos);
  // ERROR in the current file: kind 1, 2, 3 or 150; the two operands (type codes, a type set,
  // nodes or names) never enter the text, so the variants only differ in what callers hold.
  void TypeError(int kind, TPosition pos, int leftType, int rightType);
  template <class TypeSet>
  void TypeErrorSet(int kind, TPosition pos, const TypeSet& /*types*/, int /*type*/) {
    AddTypeError(kind, pos);
  }
  template <class TypeSet>
  void TypeErrorSetFirst(int kind, TPosition pos, int /*type*/, const TypeSet& /*types*/) {
    AddTypeError(kind, pos);
  }
  template <class Node>
  void TypeErrorNodes(int kind, TPosition pos, const Node* /*left*/, const Node* /*right*/) {
    AddTypeError(kind, pos);
  }
  void TypeErrorNames(int kind, TPosition pos, std::string_view leftName, std::string_view rightName);
  // MESSAGE / WARNING in the current file from the kind tables.
  void MessageByKind(int kind, TPosition pos, std::string_view name);
  void WarningByKind(int kind, TPosition pos, std::string_view name);

  // --- state ---
  // Empties both lists and clears the three flags (start of each compilation).
  void Clear();
  bool HasErrors() const { return hasErrors_; }
  bool HasWarnings() const { return hasWarnings_; }
  bool HasHints() const { return hasHints_; }

  const std::string& CurrentFile() const { return currentFile_; }
  void SetCurrentFile(std::string_view file) { currentFile_ = file; }

  // The module source files of the compilation in module-file order (index 0 = file 1 of a
  // toolsuite's mapped error lines).
  const std::vector<std::string>& ModuleFiles() const { return moduleFiles_; }
  void SetModuleFiles(std::vector<std::string> files) { moduleFiles_ = std::move(files); }

  const std::vector<TLine>& Lines() const { return lines_; }
  std::vector<std::string> LineTexts() const;
  size_t Count() const { return lines_.size(); }

  // Appends every diagnostic line, in list order, to a list.
  void AppendTo(std::vector<std::string>& list) const;
  // Writes the lines as a text file with CR LF after every line, replacing the file as a whole.
  // The compile sequence ignores a failure (its outcome stays in the flags); false tells it.
  bool SaveToFile(const std::string& path) const;

  // Reads the toolsuite's report <source>.qve (its first 50 lines) into the diagnostics; true when
  // it holds errors. A missing report gives false.
  bool ImportAssemblerErrors(const std::string& sourcePath);

  // After a toolsuite run: when <source>.qve holds exactly a toolsuite success (a line of four
  // comma items, then a line beginning "success"), replaces it by the compiler's success block.
  // With appendDiagnostics (the compilation has warnings or hints) every diagnostic line is
  // appended, to a success block or to any other report. The file is then written again. Returns
  // true when the success block was written; false for another report or a missing file.
  bool RewriteResults(const std::string& sourcePath, const TSuccessFacts& facts,
                      bool appendDiagnostics) const;

  // The line text as it is written for a head, file, position and message.
  static std::string FormatLine(THead head, std::string_view file, TPosition pos, std::string_view text);

 private:
  void Add(THead head, std::string_view text, std::string_view file, TPosition pos);
  void AddTypeError(int kind, TPosition pos);
  // Inserts a line after every line at or before its position (no duplicate test).
  void Insert(std::string text, TPosition pos);

  bool ReadAssemblerBlock(const std::vector<std::string>& report, const std::string& sourcePath);
  bool ReadMappedErrors(const std::vector<std::string>& report);
  bool ReadDodevurerLines(const std::vector<std::string>& report);

  std::vector<TLine> lines_;
  std::unordered_set<std::string> texts_;  // every listed line, for the duplicate test
  std::vector<std::string> moduleFiles_;
  std::string currentFile_;
  bool hasErrors_ = false;
  bool hasWarnings_ = false;
  bool hasHints_ = false;
};

// The process's one diagnostics list.
TASTError& ASTError();

}  // namespace cv
