// The main window's part of the plug-in requests: the get requests that read the editor, the open
// files, the folders and the programmers, and the set requests that change pages, caret, marks,
// files, builds and programmers. Arguments come from the plug-in's request block at offset 0 and the
// answer goes back there from offset 0; texts travel as Windows-1252 bytes with CR LF line ends.
//
// Each request is one row of a table of handlers keyed by its code (gui/cPluginProtocol.h names
// them); a code without a row gets no answer (get) or is ignored (set). Every number a plug-in
// sends is clamped to the text before it reaches the editor (a negative or huge line, column,
// index or length only reaches the nearest end), and the insertions put the data file's text in
// through the editor itself, not through the clipboard, so whatever the user had on the clipboard
// (an image, a text of another program) stays.
#include <QApplication>
#include <algorithm>
#include <map>

#include "compiler/ast/cASTExplorer.h"
#include "compiler/driver/cCompilerResults.h"
#include "compiler/driver/cOS.h"
#include "ide/compile/TCompilerInterface.h"
#include "ide/compile/TFormResults.h"
#include "ide/editor/core/TextExport.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/files/cEditorBuffer.h"
#include "ide/main/TMainForm.h"
#include "ide/plugins/cPluginMgr.h"
#include "ide/programmer/cProgrammer.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

namespace {

// The text with every line ending in CR LF, the last one included (a string list's text).
std::string ListText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = text.find_first_of("\r\n", i);
    const size_t stop = end == std::string::npos ? text.size() : end;
    out.append(text, i, stop - i);
    out += "\r\n";
    if (end == std::string::npos) break;
    i = end + 1;
    if (text[end] == '\r' && i < text.size() && text[i] == '\n') ++i;
  }
  return out;
}

int Clamp(int64_t value, int low, int high) {
  return static_cast<int>(std::clamp<int64_t>(value, low, std::max(low, high)));
}

long Sci(const TSynMemo& view, unsigned int message, unsigned long w = 0, long l = 0) {
  return view.SendScintilla(message, w, l);
}

int LineCount(const TSynMemo& view) {
  return static_cast<int>(Sci(view, QsciScintillaBase::SCI_GETLINECOUNT));
}

// The character position (of the Windows-1252 text) of a column and line counted from 0, both
// clamped to the text.
int CharAt(const TSynMemo& view, int64_t column, int64_t line) {
  const int l = Clamp(line, 0, LineCount(view) - 1);
  const int start =
      view.PositionToChar(static_cast<int>(Sci(view, QsciScintillaBase::SCI_POSITIONFROMLINE, l)));
  const int end =
      view.PositionToChar(static_cast<int>(Sci(view, QsciScintillaBase::SCI_GETLINEENDPOSITION, l)));
  return Clamp(start + std::clamp<int64_t>(column, 0, end - start), start, end);
}

struct TCaret {
  int line = 0, column = 0, firstVisible = 0;
};

TCaret CaretOf(const TSynMemo& view) {
  TCaret c;
  const int pos = static_cast<int>(Sci(view, QsciScintillaBase::SCI_GETCURRENTPOS));
  c.line =
      static_cast<int>(Sci(view, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
  const int start = static_cast<int>(Sci(view, QsciScintillaBase::SCI_POSITIONFROMLINE, c.line));
  c.column = view.PositionToChar(pos) - view.PositionToChar(start);
  c.firstVisible = view.firstVisibleLine();
  return c;
}

void MoveCaret(TSynMemo& view, int column, int line) {
  const int pos = view.CharToPosition(CharAt(view, column, line));
  Sci(view, QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(pos));
}

void RestoreCaret(TSynMemo& view, const TCaret& c) {
  MoveCaret(view, c.column, c.line);
  view.setFirstVisibleLine(c.firstVisible);
}

}  // namespace

void TMainForm::ConnectPluginRequests() {
  pluginMgr_->OnGetRequest = [this](int32_t code, TPluginProcess* p) {
    if (p) PluginGetRequest(code, *p);
  };
  pluginMgr_->OnSetRequest = [this](int32_t code, TPluginProcess* p) {
    // The enable and disable after the manager's counting come with or without a process.
    if (code == psrDisableIde) setEnabled(false);
    if (code == psrEnableIde) setEnabled(true);
    if (p && code != psrDisableIde && code != psrEnableIde) PluginSetRequest(code, *p);
  };
  pluginMgr_->OnFileText = [this](TPluginProcess& p) { PluginFileText(p); };
  pluginMgr_->OnRtfText = [this](TPluginProcess& p) { PluginRtfText(p); };
  pluginMgr_->OnSelectedText = [this](TPluginProcess& p) { PluginSelectedText(p); };
}

void TMainForm::PluginFileText(TPluginProcess& process) {
  TFileItem* item = CurrentItem();
  if (!item) return;
  if (item == shownItem_) item->text = BufferBytes(*upper_);
  // As lines: every line ends in CR LF, whatever the file's own line ends are.
  process.DataText = ListText(item->text);
}

std::string TMainForm::PluginRtf() const {
  const TExportOptions options = ExportOptionsOf(*upper_, CurrentItem() ? CurrentItem()->fileName : "");
  return ListText(ExportRtf(StyledRuns(*upper_), options));
}

void TMainForm::PluginRtfText(TPluginProcess& process) {
  process.DataText = PluginRtf();
}

void TMainForm::PluginSelectedText(TPluginProcess& process) {
  TSynMemo& view = lower_->hasFocus() && lower_->height() > 0 ? *lower_ : *upper_;
  const std::string text = ListText(view.SelectedBytes());
  process.SelectedText = text.substr(0, text.size() - std::min<size_t>(2, text.size()));
}

TFileItem* TMainForm::FindPluginItem(const std::string& path) const {
  const std::string wanted = plat::LowerAscii(path);
  for (int i = 0; i < ItemCount(); ++i)
    if (plat::LowerAscii(Item(i)->path) == wanted) return Item(i);
  return nullptr;
}

std::vector<std::string> TMainForm::ProgrammerNames() {
  BuildPluginMenu();
  UpdatePluginMenuStates(MenuFor(kMenuPlugin));
  std::vector<std::string> names;
  Programmers().ListNames(names);
  pluginMgr_->Descriptors().ListProgrammerPlugins(names);
  return names;
}

void TMainForm::InsertPluginText(const std::string& text, std::optional<std::pair<int64_t, int64_t>> at) {
  // The mend of the clipboard round trip: the text goes in through the editor, the clipboard is
  // never touched, and caret and first visible line come back as they were.
  const TCaret remembered = CaretOf(*upper_);
  upper_->beginUndoAction();
  int pos = static_cast<int>(Sci(*upper_, QsciScintillaBase::SCI_GETCURRENTPOS));
  if (at) pos = upper_->CharToPosition(CharAt(*upper_, at->first - 1, at->second - 1));
  const std::string utf8 = plat::Cp1252ToUtf8(text);
  Sci(*upper_, QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(pos),
      reinterpret_cast<long>(utf8.c_str()));
  RestoreCaret(*upper_, remembered);
  upper_->endUndoAction();
  explorerUpdateDue_ = true;
  RequestReparse(false);
}

// ---- the handlers ------------------------------------------------------------------------------

// One request as its handler sees it: the window, the plug-in that asked and its request block,
// with the block's cursor at 0.
struct TPluginRequest {
  TMainForm& form;
  TPluginProcess& process;
  TMMObject& block;
  // The one-byte answer of a set request, from offset 0.
  void Answer(bool value) {
    block.Reset();
    block.WriteByte(value ? 1 : 0);
  }
};

using TRequestHandler = void (*)(TPluginRequest&);
using TRequestTable = std::map<int32_t, TRequestHandler>;

// The handlers of the get and set requests beyond the manager's own, one row per code. A code
// without a row gets no answer (get) or is ignored (set).
struct TPluginRequests {
  static const TRequestTable& Gets();
  static const TRequestTable& Sets();

  // The handlers too long for a row.
  static void FileInfo(TPluginRequest& r);
  static void ProgrammerEntry(TPluginRequest& r);
  static void ShowFile(TPluginRequest& r);
  static void ReplaceText(TPluginRequest& r);
  static void StartOver(TPluginRequest& r);
  static void OpenFile(TPluginRequest& r);
  static void ChangeVersion(TPluginRequest& r, bool numbers);
  // What several rows share.
  static std::vector<std::string> ImportsOf(TPluginRequest& r, const std::string& file);
  static void WriteListed(TMMObject& block, const std::vector<std::string>& list, int32_t index);
  static void OpenNewPage(TMainForm& form, std::string path);
};

const TRequestTable& TPluginRequests::Gets() {
  static const TRequestTable table = {
      {plg::pgrProgramFolder, [](TPluginRequest& r) { r.block.WriteString(cv::ProgramFolder()); }},
      {plg::pgrCompilerFolder, [](TPluginRequest& r) { r.block.WriteString(CompilerInterface().Folder); }},
      {plg::pgrPluginFolder, [](TPluginRequest& r) { r.block.WriteString(cv::ProgramPluginFolder()); }},
      {plg::pgrCurrentFile, [](TPluginRequest& r) { r.block.WriteString(r.form.CurrentItem()->path); }},
      {plg::pgrFileInfo, &FileInfo},
      {plg::pgrTabFile,
       [](TPluginRequest& r) {
         const TFileItem* item = r.form.Item(r.block.ReadInteger());
         r.block.Reset();
         r.block.WriteByte(item ? 1 : 0);
         if (item) r.block.WriteString(item->path);
       }},
      {plg::pgrTabCount, [](TPluginRequest& r) { r.block.WriteInteger(r.form.ItemCount()); }},
      {plg::pgrImport,
       [](TPluginRequest& r) {
         const std::string file = r.block.ReadString();
         const int32_t index = r.block.ReadInteger();
         WriteListed(r.block, ImportsOf(r, file), index);
       }},
      {plg::pgrImportCount,
       [](TPluginRequest& r) {
         const std::vector<std::string> imports = ImportsOf(r, r.block.ReadString());
         r.block.Reset();
         r.block.WriteInteger(static_cast<int32_t>(imports.size()));
       }},
      {plg::pgrCaret,
       [](TPluginRequest& r) {
         const TCaret c = CaretOf(*r.form.upper_);
         r.block.WriteInteger(c.column + 1);
         r.block.WriteInteger(c.line + 1);
       }},
      {plg::pgrVisibleLines,
       [](TPluginRequest& r) {
         // The first visible line minus 1, as plug-ins have always been answered.
         r.block.WriteInteger(r.form.upper_->firstVisibleLine() - 1);
         r.block.WriteInteger(
             static_cast<int32_t>(Sci(*r.form.upper_, QsciScintillaBase::SCI_LINESONSCREEN)));
       }},
      {plg::pgrProgrammer, [](TPluginRequest& r) { r.block.WriteString(Programmers().DisplayName()); }},
      {plg::pgrProgrammerEntry, &ProgrammerEntry},
      {plg::pgrProgrammerCount,
       [](TPluginRequest& r) {
         r.block.WriteInteger(static_cast<int32_t>(r.form.ProgrammerNames().size()));
       }},
      {plg::pgrProgrammerName,
       [](TPluginRequest& r) {
         const int32_t index = r.block.ReadInteger();
         WriteListed(r.block, r.form.ProgrammerNames(), index);
       }},
      {plg::pgrRedirect, [](TPluginRequest& r) { r.block.WriteByte(Programmers().PluginRedirect ? 1 : 0); }},
      {plg::pgrRedirectName,
       [](TPluginRequest& r) { r.block.WriteString(Programmers().PluginRedirectName); }},
      {plg::pgrFolder,
       [](TPluginRequest& r) {
         const int32_t index = r.block.ReadInteger();
         r.block.Reset();
         const std::string folders[] = {cv::ProgramFolder(),       CompilerInterface().Folder,
                                        cv::ProgramPluginFolder(), cv::UserPluginFolder(),
                                        cv::IncludesFolder(),      cv::LibraryFolder(),
                                        cv::UserLibraryFolder()};
         r.block.WriteString(index >= 0 && index < 7 ? folders[index] : std::string("ERROR"));
       }},
      {plg::pgrDevice, [](TPluginRequest& r) { r.block.WriteString(r.form.CurrentDevice()); }},
      {plg::pgrIdeDisabled, [](TPluginRequest& r) { r.block.WriteByte(r.form.isEnabled() ? 0 : 1); }},
  };
  return table;
}

const TRequestTable& TPluginRequests::Sets() {
  static const TRequestTable table = {
      {plg::psrShowFile, &ShowFile},
      {plg::psrOpenPage,
       [](TPluginRequest& r) {
         const std::string path = r.block.ReadString();
         if (!r.form.ActivateIfOpen(path)) OpenNewPage(r.form, path);
       }},
      {plg::psrClearPage,
       [](TPluginRequest& r) {
         TMainForm& f = r.form;
         TFileItem* item = f.CurrentItem();
         if (!item || f.upper_->length() == 0) return;
         item->Explorer().Reset();
         f.upper_->beginUndoAction();
         f.upper_->selectAll(true);
         f.upper_->removeSelectedText();
         f.upper_->endUndoAction();
         f.ShowModified(true);
         f.StoreEditorState();
         f.ShowCurrentItem();
       }},
      {plg::psrInsertHeader, [](TPluginRequest& r) { r.form.InsertHeaderTemplate(r.form.CurrentFile()); }},
      {plg::psrInsertText,
       [](TPluginRequest& r) {
         if (!r.process.DataText.empty() && r.form.CurrentItem())
           r.form.InsertPluginText(r.process.DataText, std::nullopt);
       }},
      {plg::psrInsertTextAt,
       [](TPluginRequest& r) {
         const int64_t column = r.block.ReadInteger(), line = r.block.ReadInteger();
         if (!r.process.DataText.empty() && r.form.CurrentItem())
           r.form.InsertPluginText(r.process.DataText, std::pair{column, line});
       }},
      {plg::psrReplaceText, &ReplaceText},
      {plg::psrSelect,
       [](TPluginRequest& r) {
         TSynMemo& view = *r.form.upper_;
         const int64_t start = r.block.ReadInteger(), length = r.block.ReadInteger();
         const int size = static_cast<int>(BufferBytes(view).size());
         const int from = Clamp(start, 0, size);
         const int to = Clamp(static_cast<int64_t>(from) + std::max<int64_t>(length, 0), from, size);
         Sci(view, QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(view.CharToPosition(from)),
             view.CharToPosition(to));
       }},
      {plg::psrCaret,
       [](TPluginRequest& r) {
         const int64_t column = r.block.ReadInteger(), line = r.block.ReadInteger();
         MoveCaret(*r.form.upper_, Clamp(column - 1, 0, INT32_MAX), Clamp(line - 1, 0, INT32_MAX));
       }},
      {plg::psrTopLine,
       [](TPluginRequest& r) {
         r.form.upper_->setFirstVisibleLine(Clamp(r.block.ReadInteger(), 0, LineCount(*r.form.upper_)));
       }},
      {plg::psrVersionEnable, [](TPluginRequest& r) { ChangeVersion(r, false); }},
      {plg::psrVersion, [](TPluginRequest& r) { ChangeVersion(r, true); }},
      {plg::psrSaveFile,
       [](TPluginRequest& r) {
         TFileItem* item = r.form.FindPluginItem(r.block.ReadString());
         bool result = item != nullptr;
         if (item && (item == r.form.shownItem_ ? r.form.BufferModified() : item->modified))
           result = r.form.DoFileSave(item);
         r.Answer(result);
       }},
      {plg::psrAddLineMark,
       [](TPluginRequest& r) {
         const int32_t line = r.block.ReadInteger();
         TFileItem* item = r.form.CurrentItem();
         if (!item) return;
         const int32_t back = r.block.ReadInteger(), text = r.block.ReadInteger();
         item->lineMarks.Add(line - 1, static_cast<TColor>(back), static_cast<TColor>(text));
         r.form.views_->RefreshLineColors();
       }},
      {plg::psrRemoveLineMark,
       [](TPluginRequest& r) {
         const int32_t line = r.block.ReadInteger();
         TFileItem* item = r.form.CurrentItem();
         if (!item) return;
         item->lineMarks.Remove(line - 1);
         r.form.views_->RefreshLineColors();
       }},
      {plg::psrClearLineMarks,
       [](TPluginRequest& r) {
         for (const auto& item : r.form.items_) item->lineMarks.Clear();
         r.form.views_->RefreshLineColors();
       }},
      {plg::psrCompile, [](TPluginRequest& r) { r.Answer(r.form.Compile()); }},
      {plg::psrProgram,
       [](TPluginRequest& r) {
         TMainForm& f = r.form;
         if (!plat::FileExists(f.HexFileName()))
           f.OfferCompileForMissingHex();
         else if (f.compileHooks_.programHexFile)
           f.compileHooks_.programHexFile(f.HexFileName(), f.CurrentDevice());
       }},
      {plg::psrSelectProgrammer,
       [](TPluginRequest& r) { r.Answer(r.form.SelectProgrammerByName(r.block.ReadString())); }},
      {plg::psrIgnoredText, [](TPluginRequest& r) { r.block.ReadString(); }},
      {plg::psrOpenFile, &OpenFile},
      {plg::psrCloseFile,
       [](TPluginRequest& r) {
         TFileItem* item = r.form.FindPluginItem(r.block.ReadString());
         bool closed = false;
         if (item) {
           const std::string path = item->path;
           r.form.CloseFile(item);
           closed = r.form.FindPluginItem(path) == nullptr;
         }
         r.Answer(closed);
       }},
      {plg::psrStartOver, &StartOver},
      {plg::psrCompileAnswer, [](TPluginRequest& r) { r.form.pluginAnswer_ = r.block.ReadByte(); }},
      {plg::psrProgramAnswer, [](TPluginRequest& r) { r.form.pluginAnswer_ = 1; }},
      {plg::psrFileChangePrompt,
       [](TPluginRequest& r) {
         TEditorOptions& options = r.form.editorOptions_->Settings().options;
         const bool before = options.FileChangePrompt;
         options.FileChangePrompt = r.block.ReadByte() != 0;
         r.Answer(before);
       }},
      {plg::psrIgnoredTextByte,
       [](TPluginRequest& r) {
         r.block.ReadString();
         r.block.ReadByte();
       }},
  };
  return table;
}

void TPluginRequests::FileInfo(TPluginRequest& r) {
  TMainForm& f = r.form;
  TMMObject& b = r.block;
  const std::string path = b.ReadString();
  f.StoreEditorState();
  b.Reset();
  TFileItem* item = f.FindPluginItem(path);
  if (!item) {
    b.WriteByte(0);
    return;
  }
  const std::string base = plat::RemoveFileExt(item->path);
  b.WriteByte(1);
  b.WriteString(plat::RemoveFileExt(item->fileName));
  b.WriteString(item->path);
  b.WriteString(base + ".cvp");
  b.WriteString(base + ".asm");
  b.WriteString(base + ".hex");
  // The device and clock of the file's last re-parse (its explorer model's host values).
  b.WriteString(item->Explorer().hostText);
  b.WriteByte(item->modified ? 1 : 0);
  b.WriteInteger(16);
  b.WriteInteger(item->Explorer().hostNumber);
  b.WriteByte(item->version.enable ? 1 : 0);
  b.WriteInteger(item->version.major);
  b.WriteInteger(item->version.minor);
  b.WriteInteger(item->version.release);
  b.WriteInteger(item->version.build);
  b.WriteInteger(static_cast<int32_t>(ListText(item->text).size() + 1));
  b.WriteInteger(static_cast<int32_t>(f.PluginRtf().size() + 1));
}

void TPluginRequests::ProgrammerEntry(TPluginRequest& r) {
  TMMObject& b = r.block;
  const std::string name = b.ReadString();
  b.Reset();
  TProgrammer& list = Programmers();
  const TProgrammerObject* entry = list.Find(name);
  if (!entry) {
    b.WriteByte(0);
    return;
  }
  list.HexFile = r.process.FileHEX;
  list.Device = r.process.Device;
  b.WriteByte(1);
  b.WriteString(entry->Path);
  b.WriteString(entry->Filename);
  b.WriteString(entry->Params);
  b.WriteString(list.ExpandMacros(entry->Params));
  b.WriteString(entry->Hook);
}

void TPluginRequests::ShowFile(TPluginRequest& r) {
  TMainForm& f = r.form;
  const bool open = f.ActivateIfOpen(r.block.ReadString());
  if (TFileItem* item = f.CurrentItem()) {
    const cv::TCompilerResults& results = cv::CompilerResults();
    const bool before[3] = {results.HasErrors(), results.HasWarnings(), results.HasMessages()};
    f.results_->LoadProjectResults(item->path);
    const bool after[3] = {results.HasErrors(), results.HasWarnings(), results.HasMessages()};
    if (!std::equal(before, before + 3, after)) {
      f.results_->ShowView(0);
      f.ShowResults();
    }
  }
  r.Answer(open);
}

void TPluginRequests::ReplaceText(TPluginRequest& r) {
  TMainForm& f = r.form;
  TSynMemo& view = *f.upper_;
  const bool save = r.block.ReadByte() != 0;
  TFileItem* item = f.CurrentItem();
  if (!item) return;
  const TCaret remembered = CaretOf(view);
  const std::string utf8 = plat::Cp1252ToUtf8(r.process.DataText);
  view.beginUndoAction();
  Sci(view, QsciScintillaBase::SCI_SETTARGETSTART, 0);
  Sci(view, QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(view.length()));
  Sci(view, QsciScintillaBase::SCI_REPLACETARGET, utf8.size(), reinterpret_cast<long>(utf8.c_str()));
  RestoreCaret(view, remembered);
  view.endUndoAction();
  item->text = BufferBytes(view);
  item->changedLines = ChangedLines(view);
  item->modified = true;
  if (save && !IsDriveAPath(item->path) && plat::FileExists(item->path) && !IsReadOnlyFile(item->path) &&
      !item->systemFile && item->Save()) {
    item->modified = false;
    f.views_->MarkSaved();
  }
  f.ShowModified(item->modified);
  f.explorerUpdateDue_ = true;
  f.RequestReparse(false);
}

void TPluginRequests::StartOver(TPluginRequest& r) {
  TMainForm& f = r.form;
  const std::string path = plat::Trim(r.block.ReadString());
  f.StoreEditorState();
  f.SaveAllProjects();
  f.closedFiles_.clear();
  f.CloseAll(true);
  // A file left open: the user cancelled a question.
  if (f.ItemCount() > 0) {
    r.Answer(false);
    return;
  }
  r.Answer(true);
  if (path.empty()) {
    f.FileNewClick();
    f.StoreEditorState();
    return;
  }
  OpenNewPage(f, path);
}

void TPluginRequests::OpenFile(TPluginRequest& r) {
  TMainForm& f = r.form;
  const std::string path = r.block.ReadString();
  bool opened = false;
  if (!f.ActivateIfOpen(path) && !IsDriveAPath(path) && plat::FileExists(path)) {
    f.StoreEditorState();
    f.OpenInNewTab(path, false);
    f.AddToHistory(path);
    if (TFileItem* item = f.CurrentItem()) item->LoadProject();
    f.ShowCurrentItem();
    opened = true;
  }
  r.Answer(opened);
}

void TPluginRequests::ChangeVersion(TPluginRequest& r, bool numbers) {
  TMainForm& f = r.form;
  TFileItem* item = f.FindPluginItem(r.block.ReadString());
  if (!item) return;
  const bool shown = item == f.CurrentItem();
  if (shown) f.StoreEditorState();
  if (numbers) {
    item->version.major = r.block.ReadInteger();
    item->version.minor = r.block.ReadInteger();
    item->version.release = r.block.ReadInteger();
    item->version.build = r.block.ReadInteger();
  } else {
    item->version.enable = r.block.ReadByte() != 0;
  }
  if (shown) f.ShowCurrentItem();
}

std::vector<std::string> TPluginRequests::ImportsOf(TPluginRequest& r, const std::string& file) {
  std::vector<std::string> imports;
  r.form.CurrentItem()->Explorer().ListFileImports(file, imports);
  return imports;
}

void TPluginRequests::WriteListed(TMMObject& block, const std::vector<std::string>& list, int32_t index) {
  block.Reset();
  if (index >= 0 && index < static_cast<int32_t>(list.size())) {
    block.WriteByte(1);
    block.WriteString(list[static_cast<size_t>(index)]);
  } else {
    block.WriteByte(0);
  }
}

void TPluginRequests::OpenNewPage(TMainForm& form, std::string path) {
  if (path.empty()) return;
  if (plat::Trim(plat::ExtractFileExt(path)).empty()) path += ".bas";
  form.StoreEditorState();
  form.OpenInNewTab(path, true);
  form.StoreEditorState();
  form.ShowCurrentItem();
}

// ---- the two entries from the manager ----------------------------------------------------------

void TMainForm::PluginGetRequest(int32_t code, TPluginProcess& process) {
  // Without an open file no get request of the window is answered; the block keeps its contents.
  if (!CurrentItem()) return;
  TPluginRequest request{*this, process, process.Block()};
  request.block.Reset();
  const TRequestTable& table = TPluginRequests::Gets();
  if (const auto row = table.find(code); row != table.end()) row->second(request);
}

void TMainForm::PluginSetRequest(int32_t code, TPluginProcess& process) {
  TPluginRequest request{*this, process, process.Block()};
  request.block.Reset();
  const TRequestTable& table = TPluginRequests::Sets();
  if (const auto row = table.find(code); row != table.end()) row->second(request);
}

}  // namespace ide
