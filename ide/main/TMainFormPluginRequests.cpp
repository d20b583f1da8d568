// The main window's part of the plug-in requests: the get requests that read the editor, the open
// files, the folders and the programmers, and the set requests that change pages, caret, marks,
// files, builds and programmers. Arguments come from the plug-in's request block at offset 0 and the
// answer goes back there from offset 0; texts travel as Windows-1252 bytes with CR LF line ends.
//
// The design choice a reader needs: every number a plug-in sends is clamped to the text before it
// reaches the editor (a negative or huge line, column, index or length only reaches the nearest
// end), and sets 6 and 7 insert the data file's text through the editor itself, not through the
// clipboard, so whatever the user had on the clipboard (an image, a text of another program) stays.
#include <QApplication>
#include <algorithm>

#include "compiler/ast/cASTExplorer.h"
#include "compiler/driver/cCompilerResults.h"
#include "compiler/driver/cOS.h"
#include "ide/build/TCompilerInterface.h"
#include "ide/build/TFormResults.h"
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

void TMainForm::PluginGetRequest(int32_t code, TPluginProcess& process) {
  TFileItem* current = CurrentItem();
  if (!current) return;
  TMMObject& b = process.Block();
  b.Reset();
  switch (code) {
    case 0x8002:
      b.WriteString(cv::ProgramFolder());
      break;
    case 0x8003:
      b.WriteString(CompilerInterface().Folder);
      break;
    case 0x8004:
      b.WriteString(cv::ProgramPluginFolder());
      break;
    case 0x8005:
      b.WriteString(current->path);
      break;
    case 0x8006: {
      const std::string path = b.ReadString();
      StoreEditorState();
      b.Reset();
      TFileItem* item = FindPluginItem(path);
      if (!item) {
        b.WriteByte(0);
        break;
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
      b.WriteInteger(static_cast<int32_t>(PluginRtf().size() + 1));
      break;
    }
    case 0x8007: {
      const TFileItem* item = Item(b.ReadInteger());
      b.Reset();
      b.WriteByte(item ? 1 : 0);
      if (item) b.WriteString(item->path);
      break;
    }
    case 0x8008:
      b.WriteInteger(ItemCount());
      break;
    case 0x8009:
    case 0x800A: {
      const std::string file = b.ReadString();
      const int32_t index = code == 0x8009 ? b.ReadInteger() : 0;
      std::vector<std::string> imports;
      current->Explorer().ListFileImports(file, imports);
      b.Reset();
      if (code == 0x800A) {
        b.WriteInteger(static_cast<int32_t>(imports.size()));
      } else if (index >= 0 && index < static_cast<int32_t>(imports.size())) {
        b.WriteByte(1);
        b.WriteString(imports[static_cast<size_t>(index)]);
      } else {
        b.WriteByte(0);
      }
      break;
    }
    case 0x800E: {
      const TCaret c = CaretOf(*upper_);
      b.WriteInteger(c.column + 1);
      b.WriteInteger(c.line + 1);
      break;
    }
    case 0x800F:
      // The first visible line minus 1, as plug-ins have always been answered.
      b.WriteInteger(upper_->firstVisibleLine() - 1);
      b.WriteInteger(static_cast<int32_t>(Sci(*upper_, QsciScintillaBase::SCI_LINESONSCREEN)));
      break;
    case 0x8010:
      b.WriteString(Programmers().DisplayName());
      break;
    case 0x8011: {
      const std::string name = b.ReadString();
      b.Reset();
      TProgrammer& list = Programmers();
      const TProgrammerObject* entry = list.Find(name);
      if (!entry) {
        b.WriteByte(0);
        break;
      }
      list.HexFile = process.FileHEX;
      list.Device = process.Device;
      b.WriteByte(1);
      b.WriteString(entry->Path);
      b.WriteString(entry->Filename);
      b.WriteString(entry->Params);
      b.WriteString(list.ExpandMacros(entry->Params));
      b.WriteString(entry->Hook);
      break;
    }
    case 0x8012:
      b.WriteInteger(static_cast<int32_t>(ProgrammerNames().size()));
      break;
    case 0x8013: {
      const int32_t index = b.ReadInteger();
      const std::vector<std::string> names = ProgrammerNames();
      b.Reset();
      if (index >= 0 && index < static_cast<int32_t>(names.size())) {
        b.WriteByte(1);
        b.WriteString(names[static_cast<size_t>(index)]);
      } else {
        b.WriteByte(0);
      }
      break;
    }
    case 0x8014:
      b.WriteByte(Programmers().PluginRedirect ? 1 : 0);
      break;
    case 0x8015:
      b.WriteString(Programmers().PluginRedirectName);
      break;
    case 0x8100: {
      const int32_t index = b.ReadInteger();
      b.Reset();
      const std::string folders[] = {
          cv::ProgramFolder(),  CompilerInterface().Folder, cv::ProgramPluginFolder(), cv::UserPluginFolder(),
          cv::IncludesFolder(), cv::LibraryFolder(),        cv::UserLibraryFolder()};
      b.WriteString(index >= 0 && index < 7 ? folders[index] : std::string("ERROR"));
      break;
    }
    case 0x8101:
      b.WriteString(CurrentDevice());
      break;
    case 0xF000:
      b.WriteByte(isEnabled() ? 0 : 1);
      break;
    default:
      break;
  }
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

void TMainForm::PluginSetRequest(int32_t code, TPluginProcess& process) {
  TMMObject& b = process.Block();
  b.Reset();
  auto answer = [&b](bool value) {
    b.Reset();
    b.WriteByte(value ? 1 : 0);
  };
  switch (code) {
    case 2: {
      const bool open = ActivateIfOpen(b.ReadString());
      if (TFileItem* item = CurrentItem()) {
        const cv::TCompilerResults& r = cv::CompilerResults();
        const bool before[3] = {r.HasErrors(), r.HasWarnings(), r.HasMessages()};
        results_->LoadProjectResults(item->path);
        const bool after[3] = {r.HasErrors(), r.HasWarnings(), r.HasMessages()};
        if (!std::equal(before, before + 3, after)) {
          results_->ShowView(0);
          ShowResults();
        }
      }
      answer(open);
      break;
    }
    case 3:
    case 25: {
      std::string path = b.ReadString();
      if (code == 25) {
        path = plat::Trim(path);
        StoreEditorState();
        SaveAllProjects();
        closedFiles_.clear();
        CloseAll(true);
        if (ItemCount() > 0) {
          answer(false);
          break;
        }
        answer(true);
        if (path.empty()) {
          FileNewClick();
          StoreEditorState();
          break;
        }
      } else if (ActivateIfOpen(path)) {
        break;
      }
      if (path.empty()) break;
      if (plat::Trim(plat::ExtractFileExt(path)).empty()) path += ".bas";
      StoreEditorState();
      OpenInNewTab(path, true);
      StoreEditorState();
      ShowCurrentItem();
      break;
    }
    case 4:
      if (TFileItem* item = CurrentItem(); item && upper_->length() > 0) {
        item->Explorer().Reset();
        upper_->beginUndoAction();
        upper_->selectAll(true);
        upper_->removeSelectedText();
        upper_->endUndoAction();
        ShowModified(true);
        StoreEditorState();
        ShowCurrentItem();
      }
      break;
    case 5:
      InsertHeaderTemplate(CurrentFile());
      break;
    case 6:
      if (!process.DataText.empty() && CurrentItem()) InsertPluginText(process.DataText, std::nullopt);
      break;
    case 7: {
      const int64_t column = b.ReadInteger(), line = b.ReadInteger();
      if (!process.DataText.empty() && CurrentItem())
        InsertPluginText(process.DataText, std::pair{column, line});
      break;
    }
    case 8: {
      const bool save = b.ReadByte() != 0;
      TFileItem* item = CurrentItem();
      if (!item) break;
      const TCaret remembered = CaretOf(*upper_);
      const std::string utf8 = plat::Cp1252ToUtf8(process.DataText);
      upper_->beginUndoAction();
      Sci(*upper_, QsciScintillaBase::SCI_SETTARGETSTART, 0);
      Sci(*upper_, QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(upper_->length()));
      Sci(*upper_, QsciScintillaBase::SCI_REPLACETARGET, utf8.size(), reinterpret_cast<long>(utf8.c_str()));
      RestoreCaret(*upper_, remembered);
      upper_->endUndoAction();
      item->text = BufferBytes(*upper_);
      item->changedLines = ChangedLines(*upper_);
      item->modified = true;
      if (save && !IsDriveAPath(item->path) && plat::FileExists(item->path) && !IsReadOnlyFile(item->path) &&
          !item->systemFile && item->Save()) {
        item->modified = false;
        views_->MarkSaved();
      }
      ShowModified(item->modified);
      explorerUpdateDue_ = true;
      RequestReparse(false);
      break;
    }
    case 9: {
      const int64_t start = b.ReadInteger(), length = b.ReadInteger();
      const int size = static_cast<int>(BufferBytes(*upper_).size());
      const int from = Clamp(start, 0, size);
      const int to = Clamp(static_cast<int64_t>(from) + std::max<int64_t>(length, 0), from, size);
      Sci(*upper_, QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(upper_->CharToPosition(from)),
          upper_->CharToPosition(to));
      break;
    }
    case 10: {
      const int64_t column = b.ReadInteger(), line = b.ReadInteger();
      MoveCaret(*upper_, Clamp(column - 1, 0, INT32_MAX), Clamp(line - 1, 0, INT32_MAX));
      break;
    }
    case 11:
      upper_->setFirstVisibleLine(Clamp(b.ReadInteger(), 0, LineCount(*upper_)));
      break;
    case 12:
    case 13: {
      TFileItem* item = FindPluginItem(b.ReadString());
      if (!item) break;
      const bool shown = item == CurrentItem();
      if (shown) StoreEditorState();
      if (code == 12) {
        item->version.enable = b.ReadByte() != 0;
      } else {
        item->version.major = b.ReadInteger();
        item->version.minor = b.ReadInteger();
        item->version.release = b.ReadInteger();
        item->version.build = b.ReadInteger();
      }
      if (shown) ShowCurrentItem();
      break;
    }
    case 14: {
      TFileItem* item = FindPluginItem(b.ReadString());
      bool result = item != nullptr;
      if (item && (item == shownItem_ ? BufferModified() : item->modified)) result = DoFileSave(item);
      answer(result);
      break;
    }
    case 15:
    case 16: {
      const int32_t line = b.ReadInteger();
      if (TFileItem* item = CurrentItem()) {
        if (code == 15) {
          const int32_t back = b.ReadInteger(), text = b.ReadInteger();
          item->lineMarks.Add(line - 1, static_cast<TColor>(back), static_cast<TColor>(text));
        } else {
          item->lineMarks.Remove(line - 1);
        }
        views_->RefreshLineColors();
      }
      break;
    }
    case 17:
      for (const auto& item : items_) item->lineMarks.Clear();
      views_->RefreshLineColors();
      break;
    case 18:
      answer(Compile());
      break;
    case 20:
      if (plat::FileExists(HexFileName())) {
        if (compileHooks_.programHexFile) compileHooks_.programHexFile(HexFileName(), CurrentDevice());
      } else {
        OfferCompileForMissingHex();
      }
      break;
    case 21:
      answer(SelectProgrammerByName(b.ReadString()));
      break;
    case 22:
      b.ReadString();
      break;
    case 23: {
      const std::string path = b.ReadString();
      bool opened = false;
      if (!ActivateIfOpen(path) && !IsDriveAPath(path) && plat::FileExists(path)) {
        StoreEditorState();
        OpenInNewTab(path, false);
        AddToHistory(path);
        if (TFileItem* item = CurrentItem()) item->LoadProject();
        ShowCurrentItem();
        opened = true;
      }
      answer(opened);
      break;
    }
    case 24: {
      TFileItem* item = FindPluginItem(b.ReadString());
      bool closed = false;
      if (item) {
        const std::string path = item->path;
        CloseFile(item);
        closed = FindPluginItem(path) == nullptr;
      }
      answer(closed);
      break;
    }
    case pevBeforeCompile:
      pluginAnswer_ = b.ReadByte();
      break;
    case pevBeforeProgram:
      pluginAnswer_ = 1;
      break;
    case 258: {
      TEditorOptions& options = editorOptions_->Settings().options;
      const bool before = options.FileChangePrompt;
      options.FileChangePrompt = b.ReadByte() != 0;
      answer(before);
      break;
    }
    case 0x7002:
      b.ReadString();
      b.ReadByte();
      break;
    default:
      break;
  }
}

}  // namespace ide
