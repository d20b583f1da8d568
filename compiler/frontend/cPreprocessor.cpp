// The preprocessor driver: the compilation's sequence, reading and classifying each file's lines,
// the hooks the directive grammar and the macro scanner call, and the macro pass.
#include "compiler/frontend/cPreprocessor.h"

#include <algorithm>
#include <array>
#include <exception>

#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cLiteral.h"
#include "compiler/frontend/CorvanePreprocessorInclude.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreMacro.h"
#include "compiler/frontend/cPreMacroCircular.h"
#include "compiler/frontend/cPreMacroParser.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

// Kinds of the directive keyword table.
constexpr int32_t kKindDirective = -1;
constexpr int32_t kKindImports = 0;
constexpr int32_t kKindAsm = 1;
constexpr int32_t kKindEnd = 2;

// System and file error numbers.
constexpr int kUnableToOpen = 51;
constexpr int kInvalidLibrary = 141;

bool IsWordChar(char c) {
  return c == '#' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The characters at which the comment blanking has something to do outside comments and strings.
constexpr auto kStartsSomething = [] {
  std::array<bool, 256> table{};
  for (const char c : {'\t', '"', '\'', '/'}) table[static_cast<uint8_t>(c)] = true;
  return table;
}();

// A host define's value as one comma-text item, quoted when it holds a separator or a quote.
std::string CommaItem(const std::string& value) {
  bool plain = !value.empty();
  for (char c : value)
    if (static_cast<uint8_t>(c) <= 32 || c == ',' || c == '"') plain = false;
  if (plain) return value;
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

}  // namespace

TPreprocessor::TPreprocessor(TPreControl& control, TPreError& errors, TCompilerFind& finder,
                             TLibrary& library, TPreMacro& macros, TPreMacroCircular& circular)
    : control_(control),
      errors_(errors),
      finder_(finder),
      library_(library),
      macros_(macros),
      circular_(circular) {
  for (const char* word :
       {"device", "clock", "#const", "#define", "#undefine", "#ifdef", "#ifndef", "#if", "#elseif", "#else",
        "#endif", "#variable", "#option", "#sysoption", "#external", "#error", "#warning", "#token"})
    keywords_.Add(word)->value = kKindDirective;
  keywords_.Add("imports")->value = kKindImports;
  keywords_.Add("asm")->value = kKindAsm;
  keywords_.Add("end")->value = kKindEnd;
}

TPreprocessor::~TPreprocessor() = default;

TPreprocessor& Preprocessor() {
  static TPreprocessor instance(PreControl(), PreError(), CompilerFind(), Library(), PreMacro(),
                                PreMacroCircular());
  return instance;
}

void TPreprocessor::SetDevice(const std::string& device) {
  control_.SetDevice(device);
}

void TPreprocessor::SetClock(long double mhz) {
  control_.SetClock(mhz);
}

std::vector<std::string>* TPreprocessor::GetFileLines(const std::string& path) const {
  TSymData* entry = cache_.Find(path);
  auto* file = entry ? entry->ObjectAs<TPreFileLines>() : nullptr;
  return file ? &file->lines : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Host defines (the IDE's build)

void TPreprocessor::Reset() {
  cache_.Clear();
  resolvedNames_.clear();
  hostDefines_.clear();
  fullCompile_ = false;
  loadingImportLists_ = false;
}

void TPreprocessor::AddOrdinalDefine(const std::string& name, int64_t value) {
  hostDefines_.push_back("ORD," + CommaItem(name) + "," + std::to_string(value));
}

void TPreprocessor::AddStringDefine(const std::string& name, const std::string& text) {
  hostDefines_.push_back("STR," + CommaItem(name) + "," + CommaItem(text));
}

void TPreprocessor::AddBooleanDefine(const std::string& name, bool value) {
  hostDefines_.push_back("BOOL," + CommaItem(name) + "," + (value ? "1" : "0"));
}

void TPreprocessor::ApplyHostDefines() {
  const TPosition none{-1, -1};
  for (const std::string& entry : hostDefines_) {
    const std::vector<std::string> items = plat::SplitCommaText(entry);
    if (items.size() != 3) continue;
    const std::string& kind = items[0];
    TPreValue value;
    if (plat::EqualsNoCase(kind, "BOOL"))
      value = control_.NewLiteral(kPreKindBoolean, items[2], none);
    else if (plat::EqualsNoCase(kind, "ORD"))
      value = control_.NewLiteral(kPreKindOrdinal, items[2], none);
    else if (plat::EqualsNoCase(kind, "STR"))
      value = TPreExpString::Raw(items[2], none);
    else
      continue;
    control_.OptionDirective(items[1], std::move(value), false, false, none);
  }
  hostDefines_.clear();
}

// ---------------------------------------------------------------------------------------------
// The compilation's sequence

bool TPreprocessor::Preprocess(const std::string& programFolder, const std::string& sourceFile,
                               bool fullCompile) {
  success_ = false;
  programFolder_ = programFolder;
  fullCompile_ = fullCompile;

  std::string source = plat::ToSlashes(sourceFile);
  if (!source.empty() && source[0] != '/') source = plat::AbsolutePath(source);
  mainFolder_ = plat::ExtractFileDir(source);
  if (mainFolder_.empty() || mainFolder_.back() != '/') mainFolder_ += '/';
  mainName_ = plat::ExtractFileName(source);
  finder_.SetProjectFolder(mainFolder_);
  finder_.SetMainFileName(mainName_);
  const std::string path = finder_.FindFile(source);

  insideAsm_ = false;
  success_ = true;
  cache_.Clear();
  resolvedNames_.clear();
  control_.Reset();
  errors_.Clear();
  control_.deviceFixed = false;
  control_.clockFixed = false;
  ApplyHostDefines();

  deviceModuleLoaded_ = false;
  ProcessFile(path, false);

  if (!errors_.HasErrors()) {
    pinned_ = {-1, -1};
    circular_.Clear();
    macros_.Clear();
    try {
      ExpandMacros(path);
    } catch (const std::exception&) {
      success_ = false;
    }
  }
  if (errors_.HasErrors()) success_ = false;
  return success_;
}

bool TPreprocessor::IsMainFile(const std::string& path) const {
  return plat::EqualsNoCase(path, mainFolder_ + mainName_);
}

std::string TPreprocessor::FindFromMain(const std::string& name) {
  finder_.SetProjectFolder(mainFolder_);
  std::string path = finder_.FindFile(name);
  if (plat::FileExists(path)) resolvedNames_[plat::LowerAscii(name)] = path;
  return path;
}

std::string TPreprocessor::ResolvedName(const std::string& name) const {
  auto found = resolvedNames_.find(plat::LowerAscii(name));
  return found == resolvedNames_.end() ? std::string() : found->second;
}

// ---------------------------------------------------------------------------------------------
// One file

bool TPreprocessor::ReadLines(const std::string& path, std::vector<std::string>& lines) {
  if (library_.IsLibraryFile(path)) {
    // A damaged library still gives what could be read.
    if (library_.Load(path, lines) != TLibrary::kOk) errors_.SystemError(kInvalidLibrary, path);
    return true;
  }
  bool handled = false;
  if (OnLoadFile) OnLoadFile(path, lines, handled);
  if (handled) return true;
  if (!plat::FileExists(path)) return false;  // a missing file is passed over silently
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes)) {
    // The file is there but cannot be read: say so rather than lose the module unnoticed.
    errors_.SystemError(kUnableToOpen, path);
    success_ = false;
    return false;
  }
  lines = plat::SplitLines(bytes);
  return true;
}

void TPreprocessor::ProcessFile(const std::string& path, bool deviceModule) {
  if (cache_.Find(path)) return;  // each file is read once per compilation
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return;
  StripComments(lines);

  // The directive text: directive lines and the further lines of IMPORTS lists, every other
  // line empty, and a last line "end", each line ended by CR LF as the grammar reads it. It is
  // written as one string in line order. Only those lines are copied: a line not reached yet is
  // the same in both copies, so a join in the file's lines gives the directive text's line too,
  // and the end of an IMPORTS list can be found in the file's lines.
  std::string directives;
  directives.reserve(lines.size() * 2 + 64);
  size_t written = 0;  // lines of the directive text so far
  auto writeLine = [&](size_t index) {
    for (; written < index; ++written) directives += "\r\n";
    directives += lines[index];
    directives += "\r\n";
    written = index + 1;
  };
  bool hasDirectives = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int classes = ClassifyLine(lines[i]);
    if (!(classes & kDirectiveLine)) continue;
    hasDirectives = true;
    const size_t first = i;
    if (classes & kContinuedLine) {
      // The lines it absorbs are left empty in both copies.
      JoinContinuedLines(lines, i);
    }
    writeLine(first);
    if (classes & kImportList) {
      const size_t last = FindImportsEnd(lines, first);
      for (size_t k = i + 1; k <= last; ++k) writeLine(k);
      if (last > i) i = last;
    }
  }
  for (; written < lines.size(); ++written) directives += "\r\n";
  directives += "end\r\n";

  TSymData* entry = cache_.Add(path);
  auto cached = std::make_unique<TPreFileLines>(std::move(lines));
  std::vector<std::string>* fileLines = &cached->lines;
  entry->object = std::move(cached);
  if (!hasDirectives && !IsMainFile(path)) return;

  TCorvanePreprocessor grammar(control_, tree);
  grammar.GenListWhen = TGenListType::glNever;
  grammar.SourceStream() = std::move(directives);
  if (!deviceModule) {
    grammar.onImport = [this](const TPreImportItem& item, TPosition at) { OnImportDirective(item, at); };
    grammar.onDeviceResolved = [this] { LoadProjectDevice(); };
    grammar.onDevice = [this](const std::string& device, TPosition at) { OnDeviceClause(device, at); };
  }
  grammar.OnSyntaxError = [this](TCocoRGrammar&, int number, TPosition at) { OnDirectiveError(number, at); };

  if (!control_.IsScopeActive()) return;
  const size_t depth = control_.ScopeDepth();
  control_.PushFileScope(path, fileLines);
  grammar.Execute();
  // The grammar closes every scope it opened, even at a missing #ENDIF; this keeps a scope that
  // leaked out of a broken file from covering the next one.
  while (control_.ScopeDepth() > depth) control_.PopScope();
  if (!grammar.Successful()) success_ = false;
}

void TPreprocessor::StripComments(std::vector<std::string>& lines) {
  // The text is one stream: a block comment and an unpaired quote carry over line ends, while a
  // line comment ends with its line. Line ends themselves are never touched. Tabs become blanks
  // everywhere; inside a comment every printable character does. Each state runs its own tight
  // loop over the characters, since this pass reads every character of every file.
  bool inString = false;
  bool inBlock = false;
  for (std::string& line : lines) {
    char* const text = line.data();
    const size_t size = line.size();
    size_t i = 0;
    while (i < size) {
      if (inBlock) {
        // "/*" inside does not nest; "*/" closes.
        for (; i < size; ++i) {
          if (text[i] == '*' && i + 1 < size && text[i + 1] == '/') {
            text[i] = text[i + 1] = ' ';
            i += 2;
            inBlock = false;
            break;
          }
          if (static_cast<uint8_t>(text[i]) >= 32 || text[i] == '\t') text[i] = ' ';
        }
        continue;
      }
      if (inString) {
        for (; i < size; ++i) {
          if (text[i] == '\t') {
            text[i] = ' ';
          } else if (text[i] == '"') {
            inString = false;
            ++i;
            break;
          }
        }
        continue;
      }
      // Ordinary characters at once: only a tab, a quote or a slash can start anything.
      while (i < size && !kStartsSomething[static_cast<uint8_t>(text[i])]) ++i;
      if (i == size) break;
      const char c = text[i];
      if (c == '\t') {
        text[i++] = ' ';
      } else if (c == '"') {
        inString = true;
        ++i;
      } else if (c == '\'' || (c == '/' && i + 1 < size && text[i + 1] == '/')) {
        // A line comment: the rest of the line.
        for (; i < size; ++i)
          if (static_cast<uint8_t>(text[i]) >= 32 || text[i] == '\t') text[i] = ' ';
      } else if (c == '/' && i + 1 < size && text[i + 1] == '*') {
        text[i] = text[i + 1] = ' ';
        i += 2;
        inBlock = true;
      } else {
        ++i;
      }
    }
  }
}

int TPreprocessor::ClassifyLine(const std::string& line) {
  size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  size_t end = start;
  while (end < line.size() && IsWordChar(line[end])) ++end;
  if (end == start) return kPlainLine;
  TSymData* entry = keywords_.Find(std::string_view(line).substr(start, end - start));
  if (!entry) return kPlainLine;
  if (entry->value == kKindAsm) {
    insideAsm_ = true;
    return kPlainLine;
  }
  if (entry->value == kKindEnd) {
    insideAsm_ = false;
    return kPlainLine;
  }
  if (insideAsm_) return kPlainLine;  // within an assembler block no line is a directive
  int classes = kDirectiveLine;
  if (entry->value == kKindImports) classes |= kImportList;
  // The last character before the trailing blanks (control characters count as blanks).
  size_t last = line.size();
  while (last > 0 && static_cast<uint8_t>(line[last - 1]) <= ' ') --last;
  if (last > 0 && line[last - 1] == '_') classes |= kContinuedLine;
  return classes;
}

void TPreprocessor::JoinContinuedLines(std::vector<std::string>& lines, size_t& index) {
  if (index >= lines.size()) return;
  // The first line keeps its indentation, so its text stays at the columns of the source.
  const std::string& head = lines[index];
  std::string joined = head.substr(0, head.size() - plat::TrimLeft(head).size());
  size_t i = index;
  for (; i < lines.size(); ++i) {
    const std::string piece = plat::Trim(lines[i]);
    if (piece.empty()) continue;  // passed over and absorbed
    if (piece.back() == '_') {
      joined += piece.substr(0, piece.size() - 1);
      continue;
    }
    joined += piece;
    if (piece.back() != ',') break;
  }
  if (i >= lines.size()) i = lines.size() - 1;  // the list ran out
  lines[index] = joined;
  for (size_t k = index + 1; k <= i; ++k) lines[k].clear();
  index = i;
}

size_t TPreprocessor::FindImportsEnd(const std::vector<std::string>& lines, size_t index) {
  // Lines before the list are blanked, so the line numbers stay those of the file.
  std::vector<std::string> copy(lines.size());
  for (size_t k = index; k < lines.size(); ++k) copy[k] = lines[k];
  TCorvanePreprocessorInclude finder;
  finder.GenListWhen = TGenListType::glNever;
  finder.SetSourceLines(copy);
  finder.Execute();
  const int32_t line = finder.EndPosition().line;  // from 1; 0 when no item was read
  if (line - 1 < static_cast<int32_t>(index)) return index;
  return static_cast<size_t>(line - 1);
}

// ---------------------------------------------------------------------------------------------
// Device module and import lists

void TPreprocessor::ProcessDeviceModule(const std::string& device, bool fromClause, TPosition position) {
  const std::string path = FindFromMain(device + ".BAS");
  if (plat::FileExists(path)) {
    ProcessFile(path, true);
  } else {
    if (fromClause)
      errors_.FileError(kUnableToOpen, device, position);
    else
      errors_.SystemError(kUnableToOpen, device);
    success_ = false;
  }
}

void TPreprocessor::LoadProjectDevice() {
  ProcessDeviceModule(control_.DeviceName(), false, {0, 0});
  control_.SetBoardId(GetDodevurerBoardId());
  if (!deviceModuleLoaded_) {
    deviceModuleLoaded_ = true;
    LoadImportLists();
  }
}

void TPreprocessor::OnDeviceClause(const std::string& device, TPosition position) {
  pinned_ = position;
  if (!control_.deviceFixed) ProcessDeviceModule(device, true, position);
  control_.SetBoardId(GetDodevurerBoardId());
  if (!deviceModuleLoaded_) {
    deviceModuleLoaded_ = true;
    LoadImportLists();
  }
}

void TPreprocessor::LoadImportLists() {
  loadingImportLists_ = true;
  finder_.BuildImportList();
  const std::vector<std::string> files = finder_.ImportList();
  for (const std::string& file : files) ProcessFile(FindFromMain(file), false);
  loadingImportLists_ = false;
}

// ---------------------------------------------------------------------------------------------
// Hooks of the directive grammar

void TPreprocessor::OnImportDirective(const TPreImportItem& item, TPosition position) {
  pinned_ = position;
  if (!item.isStringConstant) return;
  const std::string name = UnquoteString(item.text);
  if (TCompilerFind::IsCInclude(name)) return;
  control_.deviceFixed = true;
  if (!loadingImportLists_) control_.clockFixed = true;
  const std::string path = FindFromMain(name);
  // A missing module is reported by the declaration pass, which looks for it again.
  if (plat::FileExists(path) && control_.IsScopeActive() && !control_.IsInsideInactive())
    ProcessFile(path, false);
}

void TPreprocessor::OnDirectiveError(int number, TPosition position) {
  errors_.SyntaxError(number, position);
}

// ---------------------------------------------------------------------------------------------
// The macro pass

void TPreprocessor::ExpandMacros(const std::string& path) {
  std::vector<std::string>* lines = GetFileLines(path);
  if (!lines) return;
  if (circular_.Contains(path)) {
    errors_.AddWarningText("Circular reference", pinned_);
    return;
  }
  circular_.Push(path);
  if (TPreMacroModule* known = macros_.FindModuleForFile(path)) {
    macros_.UseExisting(known);
  } else {
    const std::string savedFile = errors_.GetCurrentFile();
    errors_.SetCurrentFile(path);
    macros_.AddModule(path);
    TPreMacroModule* module = macros_.Current();
    TPreMacroParser parser(macros_, &control_);
    parser.onImport = [this](const std::string& name, TPosition at) { OnMacroImport(name, at); };
    parser.onError = [this](int number, TPosition at) { OnMacroError(number, at); };
    parser.Parse(*lines);
    // A file without declarations and calls keeps its text, and the lines split from it are the
    // lines it was joined from unless one of them holds a line end itself.
    const bool unchanged =
        module->declarations.empty() && module->calls.empty() &&
        std::none_of(lines->begin(), lines->end(), [](const std::string& line) {
          return line.find('\r') != std::string::npos || line.find('\n') != std::string::npos;
        });
    if (!unchanged) *lines = plat::SplitLines(module->GetText());
    errors_.SetCurrentFile(savedFile);
  }
  circular_.Pop();
}

void TPreprocessor::OnMacroImport(const std::string& name, TPosition position) {
  pinned_ = position;
  const std::string unquoted = UnquoteString(name);
  if (TCompilerFind::IsCInclude(unquoted)) return;
  const std::string path = FindFromMain(unquoted);
  if (plat::FileExists(path)) ExpandMacros(path);
}

void TPreprocessor::OnMacroError(int number, TPosition position) {
  errors_.Error(number, position);
}

}  // namespace cv
