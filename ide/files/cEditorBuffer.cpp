// The editor side of a file item (see the header).
#include "ide/files/cEditorBuffer.h"

#include <Qsci/qsciscintillabase.h>

#include "ide/editor/qsci/TSynMemo.h"
#include "ide/editor/qsci/TSyntaxLexer.h"
#include "platform/Cp1252.h"

namespace ide {

void SetBufferBytes(TSynMemo& view, std::string_view bytes) {
  const std::string utf8 = plat::Cp1252ToUtf8(bytes);
  const bool readOnly = view.isReadOnly();
  view.setReadOnly(false);
  // The same text again stays in place: the lexer keeps its styles and fold levels for a text it
  // has seen, so a text taken out and put back unchanged would lose its fold levels.
  const long length = view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  const auto* current =
      reinterpret_cast<const char*>(view.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  if (static_cast<size_t>(length) != utf8.size() || std::string_view(current, utf8.size()) != utf8) {
    view.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    view.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()),
                       utf8.data());
  }
  view.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  view.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
  view.setReadOnly(readOnly);
  view.ClearChangeMarks();
  view.setModified(false);
}

std::string BufferBytes(const TSynMemo& view) {
  const long length = view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  if (length <= 0) return {};
  const auto* text =
      reinterpret_cast<const char*>(view.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  return plat::Utf8ToCp1252(std::string_view(text, static_cast<size_t>(length)));
}

std::vector<bool> ChangedLines(const TSynMemo& view) {
  const int lines = view.lines();
  std::vector<bool> changed(static_cast<size_t>(std::max(0, lines)));
  bool any = false;
  for (int line = 0; line < lines; ++line) {
    changed[static_cast<size_t>(line)] = view.LineMarkedChanged(line);
    any = any || changed[static_cast<size_t>(line)];
  }
  if (!any) changed.clear();
  return changed;
}

void SetChangedLines(TSynMemo& view, const std::vector<bool>& changed) {
  view.ClearChangeMarks();
  const int lines = view.lines();
  for (int line = 0; line < lines && static_cast<size_t>(line) < changed.size(); ++line)
    if (changed[static_cast<size_t>(line)])
      view.SendScintilla(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(line),
                         static_cast<long>(TSynMemo::kChangeMarker));
}

TFoldState CaptureFolds(TSynMemo& view) {
  TFoldState folds;
  const int lines = view.lines();
  for (int line = 0; line < lines; ++line) {
    const long level =
        view.SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line));
    if (!(level & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG)) continue;
    if (view.SendScintilla(QsciScintillaBase::SCI_GETFOLDEXPANDED, static_cast<unsigned long>(line)))
      continue;
    const long last =
        view.SendScintilla(QsciScintillaBase::SCI_GETLASTCHILD, static_cast<unsigned long>(line), -1L);
    TSavedFold r;
    r.line = line;
    r.endLine = static_cast<int32_t>(last + 1);
    r.position = static_cast<int32_t>(
        view.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    r.lineCount = static_cast<int32_t>(last - line + 1);
    r.folded = true;
    std::string text = plat::Utf8ToCp1252(view.text(line).toStdString());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    r.text = std::move(text);
    folds.push_back(std::move(r));
  }
  return folds;
}

void ApplyFolds(TSynMemo& view, const TFoldState& folds) {
  // Fold levels exist once the text is styled.
  view.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
  view.SendScintilla(QsciScintillaBase::SCI_FOLDALL,
                     static_cast<unsigned long>(QsciScintillaBase::SC_FOLDACTION_EXPAND));
  const int lines = view.lines();
  // Inner ranges first, so an outer fold does not hide a header that is still to be folded.
  for (auto r = folds.rbegin(); r != folds.rend(); ++r) {
    if (!r->folded || r->line < 0 || r->line >= lines) continue;
    const auto line = static_cast<unsigned long>(r->line);
    if (!(view.SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, line) &
          QsciScintillaBase::SC_FOLDLEVELHEADERFLAG))
      continue;
    if (view.SendScintilla(QsciScintillaBase::SCI_GETFOLDEXPANDED, line)) view.ToggleFoldAt(r->line);
  }
}

namespace {

TColor ColorOf(const QColor& c) {
  return Rgb(static_cast<uint32_t>(c.red()), static_cast<uint32_t>(c.green()),
             static_cast<uint32_t>(c.blue()));
}

}  // namespace

std::vector<TStyledRun> StyledRuns(TSynMemo& view) {
  std::vector<TStyledRun> runs;
  view.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
  const long length = view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  if (length <= 0) return runs;
  const auto* text =
      reinterpret_cast<const char*>(view.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  const std::string utf8(text, static_cast<size_t>(length));
  QsciLexer* lexer = view.lexer();
  long from = 0;
  int style = static_cast<int>(view.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 0UL));
  auto flush = [&](long to) {
    TStyledRun run;
    run.text = plat::Utf8ToCp1252(
        std::string_view(utf8).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
    if (lexer) {
      run.color = ColorOf(lexer->color(style));
      run.bgColor = ColorOf(lexer->paper(style));
      const QFont font = lexer->font(style);
      run.fontStyles =
          static_cast<uint8_t>((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                               (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0));
    }
    runs.push_back(std::move(run));
  };
  for (long at = 1; at < length; ++at) {
    // A run ends only between whole characters.
    if ((static_cast<uint8_t>(utf8[static_cast<size_t>(at)]) & 0xC0) == 0x80) continue;
    const int s = static_cast<int>(
        view.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
    if (s == style) continue;
    flush(at);
    from = at;
    style = s;
  }
  flush(length);
  return runs;
}

TExportOptions ExportOptionsOf(TSynMemo& view, const std::string& title) {
  TExportOptions o;
  o.title = title;
  if (QsciLexer* lexer = view.lexer()) {
    const QFont font = lexer->defaultFont();
    o.fontName = font.family().toStdString();
    if (font.pointSize() > 0) o.fontSize = font.pointSize();
    o.color = ColorOf(lexer->defaultColor());
    o.bgColor = ColorOf(lexer->defaultPaper());
  }
  return o;
}

}  // namespace ide
