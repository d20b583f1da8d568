// The diagnostics list of one compilation (see cASTError.h): formatting of the line, the
// ordered insertion, and the import of a toolsuite's report into the list.
//
// Design choice: a line is inserted after every line of an equal or earlier position
// (upper_bound), so diagnostics of one place keep the order they were reported in; a set of the
// texts beside the list drops a repeated line before it is inserted.
#include "compiler/driver/cASTError.h"

#include <algorithm>
#include <optional>

#include "compiler/driver/cASTErrorText.h"
#include "platform/CommaText.h"
#include "platform/DelphiText.h"
#include "platform/IniFile.h"  // ParseDelphiInt
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

// Only the first lines of a toolsuite's report are examined.
constexpr size_t kReportLinesExamined = 50;

const char* HeadText(TASTError::THead head) {
  switch (head) {
    case TASTError::THead::Error:
      return "ERROR";
    case TASTError::THead::Warning:
      return "WARNING";
    case TASTError::THead::Message:
      return "MESSAGE";
    case TASTError::THead::Hint:
      return "HINT";
  }
  return "ERROR";
}

// A line break or NUL inside a file name or message would split the results-file line in two
// (or cut it); such bytes become blanks.
std::string OneLine(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return r;
}

// Delphi's integer test: decimal or "$"/"0x" hex, blanks trimmed, within 32 bits.
std::optional<int32_t> ParseInt32(std::string_view text) {
  std::optional<int64_t> v = plat::ParseDelphiInt(text);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*v);
}

// An item of a mapped error line: a plain integer, or the integer after a letter prefix of the
// back end's ON_ERROR context ("F0", "L12", "C3"). The prefixed form sets *prefixed.
std::optional<int32_t> ParseContextItem(std::string_view item, char letter, bool* prefixed) {
  *prefixed = false;
  if (item.size() > 1 && (item[0] == letter || item[0] == letter + ('a' - 'A')) && item[1] >= '0' &&
      item[1] <= '9') {
    *prefixed = true;
    return ParseInt32(item.substr(1));
  }
  return ParseInt32(item);
}

bool ReadReport(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!plat::FileExists(path) || !plat::ReadFileBytes(path, bytes)) return false;
  lines = plat::SplitLines(bytes);
  return true;
}

// Replaces the path of the back end's assembler file after the first "]" by the source's ".asm".
std::string RewriteAssemblerPath(const std::string& line, const std::string& sourcePath) {
  const size_t close = line.find(']');
  if (close == std::string::npos) return line;
  size_t at = plat::FindNoCase(line, "/ASL.QBA", close + 1);
  const size_t atBackslash = plat::FindNoCase(line, "\\ASL.QBA", close + 1);
  at = std::min(at, atBackslash);
  if (at == std::string::npos) return line;
  constexpr size_t kNameLength = 8;  // "/ASL.QBA"
  return line.substr(0, close + 1) + " " + plat::ChangeFileExt(sourcePath, ".asm") +
         line.substr(at + kNameLength);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Adding lines

std::string TASTError::FormatLine(THead head, std::string_view file, TPosition pos, std::string_view text) {
  std::string line = HeadText(head);
  line += ", \"";
  line += OneLine(file);
  line += "\", ";
  line += std::to_string(pos.line);
  line += ", ";
  line += std::to_string(pos.column);
  line += ", \"";
  line += OneLine(text);
  line += '"';
  return line;
}

void TASTError::Add(THead head, std::string_view text, std::string_view file, TPosition pos) {
  // The flag is set also for a duplicate: the caller did report it.
  switch (head) {
    case THead::Error:
      hasErrors_ = true;
      break;
    case THead::Warning:
      hasWarnings_ = true;
      break;
    case THead::Message:
    case THead::Hint:
      hasHints_ = true;
      break;
  }
  std::string line = FormatLine(head, file, pos, text);
  if (texts_.count(line)) return;
  Insert(std::move(line), pos);
}

void TASTError::Insert(std::string text, TPosition pos) {
  auto at = std::upper_bound(lines_.begin(), lines_.end(), pos,
                             [](const TPosition& p, const TLine& l) { return p < l.position; });
  texts_.insert(text);
  lines_.insert(at, TLine{std::move(text), pos});
}

void TASTError::AddError(std::string_view text, std::string_view file, TPosition pos) {
  Add(THead::Error, text, file, pos);
}
void TASTError::AddWarning(std::string_view text, std::string_view file, TPosition pos) {
  Add(THead::Warning, text, file, pos);
}
void TASTError::AddMessage(std::string_view text, std::string_view file, TPosition pos) {
  Add(THead::Message, text, file, pos);
}
void TASTError::AddHint(std::string_view text, std::string_view file, TPosition pos) {
  Add(THead::Hint, text, file, pos);
}
void TASTError::AddErrorAt(std::string_view text, std::string_view file, TPosition pos) {
  Add(THead::Error, text, file, pos);
}
void TASTError::AddWarningAt(std::string_view text, std::string_view file, TPosition pos) {
  Add(THead::Warning, text, file, pos);
}
void TASTError::AddErrorText(std::string_view text, TPosition pos) {
  Add(THead::Error, text, currentFile_, pos);
}
void TASTError::AddWarningText(std::string_view text, TPosition pos) {
  Add(THead::Warning, text, currentFile_, pos);
}
void TASTError::AddMessageText(std::string_view text, TPosition pos) {
  Add(THead::Message, text, currentFile_, pos);
}
void TASTError::AddHintText(std::string_view text, TPosition pos) {
  Add(THead::Hint, text, currentFile_, pos);
}

// ---------------------------------------------------------------------------------------------
// Numbered diagnostics

void TASTError::SyntaxError(uint32_t number, TPosition pos) {
  Add(THead::Error, SyntaxErrorText(number), currentFile_, pos);
}

void TASTError::SemanticError(int number, TPosition pos, std::string_view extra) {
  Add(THead::Error, SemanticErrorText(number, extra), currentFile_, pos);
}

void TASTError::SystemError(int number, std::string_view text) {
  Add(THead::Error, SystemErrorText(number, text), text, TPosition{0, 0});
}

void TASTError::FileError(int number, std::string_view file, TPosition pos) {
  Add(THead::Error, FileErrorText(number, file), file, pos);
}

void TASTError::AddTypeError(int kind, TPosition pos) {
  Add(THead::Error, TypeErrorText(kind), currentFile_, pos);
}

void TASTError::TypeError(int kind, TPosition pos, int, int) {
  AddTypeError(kind, pos);
}

void TASTError::TypeErrorNames(int kind, TPosition pos, std::string_view, std::string_view) {
  AddTypeError(kind, pos);
}

void TASTError::MessageByKind(int kind, TPosition pos, std::string_view name) {
  Add(THead::Message, MessageKindText(kind, name), currentFile_, pos);
}

void TASTError::WarningByKind(int kind, TPosition pos, std::string_view name) {
  Add(THead::Warning, WarningKindText(kind, name), currentFile_, pos);
}

// ---------------------------------------------------------------------------------------------
// State and output

void TASTError::Clear() {
  lines_.clear();
  texts_.clear();
  moduleFiles_.clear();
  hasErrors_ = hasWarnings_ = hasHints_ = false;
}

std::vector<std::string> TASTError::LineTexts() const {
  std::vector<std::string> r;
  AppendTo(r);
  return r;
}

void TASTError::AppendTo(std::vector<std::string>& list) const {
  list.reserve(list.size() + lines_.size());
  for (const TLine& l : lines_) list.push_back(l.text);
}

bool TASTError::SaveToFile(const std::string& path) const {
  return plat::WriteFileReplacing(path, plat::JoinLinesCrLf(LineTexts()));
}

// ---------------------------------------------------------------------------------------------
// Reading a toolsuite's report

bool TASTError::ImportAssemblerErrors(const std::string& sourcePath) {
  std::vector<std::string> report;
  if (!ReadReport(CompileResultsFile(sourcePath), report)) return false;
  if (report.size() > kReportLinesExamined) report.resize(kReportLinesExamined);

  bool found = ReadAssemblerBlock(report, sourcePath);
  if (!found) found = ReadMappedErrors(report);
  if (!found) found = ReadDodevurerLines(report);
  hasErrors_ = found;
  return found;
}

// The back end brackets its assembler's messages between "ASSEMBLER ERRORS" lines: from the
// opening line on, every examined line is taken as it is, at position (0, 0), so the block sorts
// before every positioned diagnostic and keeps its own order.
bool TASTError::ReadAssemblerBlock(const std::vector<std::string>& report, const std::string& sourcePath) {
  auto open = std::find_if(report.begin(), report.end(), [](const std::string& l) {
    return plat::LowerAscii(plat::Trim(l)) == "assembler errors";
  });
  if (open == report.end()) return false;
  for (auto it = open; it != report.end(); ++it)
    Insert(RewriteAssemblerPath(*it, sourcePath), TPosition{0, 0});
  return true;
}

// Lines of the form "error n, line, column, text" (or the back end's "Error F<i>, L<l>, C<c>,
// text") name a module file and a position in it.
bool TASTError::ReadMappedErrors(const std::vector<std::string>& report) {
  bool found = false;
  for (const std::string& line : report) {
    const size_t at = plat::FindNoCase(line, "error");
    if (at == std::string::npos) continue;
    const std::vector<std::string> items = plat::SplitCommaText(plat::Trim(line.substr(at + 5)));
    if (items.size() <= 3) continue;

    bool fileFromZero = false, lineLettered = false, columnLettered = false;
    const std::optional<int32_t> n = ParseContextItem(items[0], 'F', &fileFromZero);
    const std::optional<int32_t> row = ParseContextItem(items[1], 'L', &lineLettered);
    const std::optional<int32_t> col = ParseContextItem(items[2], 'C', &columnLettered);
    if (!n || !row || !col) continue;
    const int64_t index = fileFromZero ? int64_t{*n} : int64_t{*n} - 1;
    if (index < 0 || index >= static_cast<int64_t>(moduleFiles_.size())) continue;

    std::string text;
    for (size_t i = 3; i < items.size(); ++i) {
      if (i > 3) text += ' ';
      text += items[i];
    }
    currentFile_ = moduleFiles_[static_cast<size_t>(index)];
    AddError(text, currentFile_, TPosition{*row, *col});
    found = true;
  }
  return found;
}

// The drivers' "ERROR AT LINE [n] text" lines and the back end's "Error at Line [n]<tab>text"
// lines, with the free lines that follow an error head. A report whose error heads carry no
// message at all ("ERROR" alone, or the back end's "ASSEMBLER ERROR" lines when its assembler
// could not be run) still gives one error line, so the failure reaches the project file.
bool TASTError::ReadDodevurerLines(const std::vector<std::string>& report) {
  bool found = false, added = false;
  std::string firstHead;
  for (const std::string& raw : report) {
    const std::string line = plat::Trim(raw);
    const std::string lower = plat::LowerAscii(line);
    const size_t open = line.find('[');
    const size_t close = line.find(']');
    const bool bracketed = open != std::string::npos && close != std::string::npos;

    const bool errorHead = lower.starts_with("error") || lower.starts_with("assembler error");
    if (errorHead || (lower.starts_with("warning") && bracketed)) {
      if (errorHead && !found) firstHead = line;
      found = found || errorHead;
      if (!bracketed) continue;
      const std::string number = close > open ? line.substr(open + 1, close - open - 1) : std::string();
      const TPosition pos{ParseInt32(number).value_or(0), 0};
      const std::string text = plat::Trim(line.substr(close + 1));
      if (errorHead)
        AddError(text, "", pos);
      else
        AddWarning(text, "", pos);
      added = true;
    } else if (found && open == std::string::npos && close == std::string::npos) {
      AddError(raw, "", TPosition{0, 0});
      added = true;
    }
  }
  if (found && !added) AddError(firstHead, "", TPosition{0, 0});
  return found;
}

// ---------------------------------------------------------------------------------------------
// The compiler's success block

bool TASTError::RewriteResults(const std::string& sourcePath, const TSuccessFacts& facts,
                               bool appendDiagnostics) const {
  const std::string path = CompileResultsFile(sourcePath);
  std::vector<std::string> lines;
  if (!ReadReport(path, lines)) return false;

  bool success = false;
  if (lines.size() == 2 && plat::LowerAscii(plat::Trim(lines[1])).starts_with("success")) {
    const std::vector<std::string> items = plat::SplitCommaText(lines[0]);
    if (items.size() == 4) {
      std::string clock = plat::FloatToStr(facts.clockMHz);
      std::replace(clock.begin(), clock.end(), '.', facts.decimalSeparator);
      lines = {"SUCCESS", "DEVICE, " + facts.device + ", " + clock,
               "ROM, " + items[1] + ", " + std::to_string(facts.maxRom),
               "RAM, " + std::to_string(facts.ramUsed) + ", " + std::to_string(facts.ramSize)};
      success = true;
    }
  }
  if (appendDiagnostics) AppendTo(lines);
  plat::WriteFileReplacing(path, plat::JoinLinesCrLf(lines));
  return success;
}

TASTError& ASTError() {
  static TASTError instance;
  return instance;
}

}  // namespace cv
