// Loading and saving the editor options through the settings store, the program header and the
// named colours of the dialog.
#include "ide/editor/core/EditorOptions.h"

#include <algorithm>

#include "ide/editor/core/SynVB.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace ide {

namespace {

// Reads one group of values in order; the first value that cannot be read stops the group.
class TGroupReader {
 public:
  TGroupReader(const plat::Settings& store, const char* key) : store_(store), key_(key) {}

  void Boolean(const char* name, bool& value) {
    int32_t n = 0;
    if (Integer(name, n)) value = n != 0;
  }
  bool Integer(const char* name, int32_t& value) {
    if (!ok_) return false;
    const auto n = store_.ReadInteger(key_, name);
    if (!n) return ok_ = false;
    value = *n;
    return true;
  }
  // A missing string reads as empty; one stored as another type stops the group.
  void String(const char* name, std::string& value) {
    if (!ok_) return;
    if (!store_.ValueExists(key_, name)) {
      value.clear();
      return;
    }
    const auto s = store_.ReadString(key_, name);
    if (!s) {
      ok_ = false;
      return;
    }
    value = *s;
  }
  bool Ok() const { return ok_; }

 private:
  const plat::Settings& store_;
  const char* key_;
  bool ok_ = true;
};

void ReadAlone(const plat::Settings& store, const char* name, bool& value) {
  if (const auto n = store.ReadInteger(kOptionsKey, name)) value = *n != 0;
}

void ReadOptions(const plat::Settings& store, TEditorOptions& o) {
  ReadAlone(store, "AutoError", o.AutoError);
  ReadAlone(store, "OpenLastFile", o.OpenLastFile);
  TGroupReader g(store, kOptionsKey);
  g.Boolean("HeaderAuto", o.HeaderAuto);
  g.String("Author", o.Author);
  g.String("Copyright", o.Copyright);
  g.Boolean("ShowLineNumbers", o.ShowLineNumbers);
  g.Boolean("ShowRightGutter", o.ShowRightGutter);
  g.Integer("RightGutterWidth", o.RightGutterWidth);
  g.Boolean("SmartCaret", o.SmartCaret);
  g.Boolean("SpaceToTab", o.SpaceToTab);
  g.Integer("TabWidth", o.TabWidth);
  g.Boolean("AutoIndent", o.AutoIndent);
  g.Boolean("FullTitleFilename", o.FullTitleFilename);
  g.Boolean("FileChangePrompt", o.FileChangePrompt);
  g.Boolean("AutoSelect", o.AutoSelect);
  g.Boolean("UndoAfterSave", o.UndoAfterSave);
  g.Boolean("FullSummary", o.FullSummary);
  g.Boolean("LargeIcons", o.LargeIcons);
  g.Boolean("GrayIcons", o.GrayIcons);
  g.Boolean("ToolbarCaptions", o.ToolbarCaptions);
  g.Boolean("ToolbarIsLocked", o.ToolbarIsLocked);
  g.Integer("SymbolFormat", o.SymbolFormat);
  if (plat::Trim(o.Author).empty()) o.Author = kUnsetHeaderText;
  if (plat::Trim(o.Copyright).empty()) o.Copyright = kUnsetHeaderText;
}

// One style's values, each only when it exists; a wrongly typed one ends this style's reading.
void ReadStyle(const plat::Settings& store, TLexerStyle& style) {
  const std::string color = style.name + ".Color", fontStyle = style.name + ".Style",
                    background = style.name + ".ColorBG";
  if (store.ValueExists(kHighlighterKey, color)) {
    const auto n = store.ReadInteger(kHighlighterKey, color);
    if (!n) return;
    style.color = static_cast<TColor>(*n);
  }
  if (store.ValueExists(kHighlighterKey, fontStyle)) {
    const auto s = store.ReadString(kHighlighterKey, fontStyle);
    if (!s) return;
    style.fontStyles = FontStylesFromLetters(*s);
  }
  if (store.ValueExists(kHighlighterKey, background)) {
    const auto n = store.ReadInteger(kHighlighterKey, background);
    if (!n) return;
    style.bgColor = static_cast<TColor>(*n);
  }
}

void ReadHighlighter(const plat::Settings& store, TEditorSettings& settings) {
  const auto size = store.ReadInteger(kHighlighterKey, "HiFontSize");
  if (!size) return;  // the font and every style keep their defaults
  settings.fontSize = *size;
  // An empty or unreadable name would leave the editor without a font: the default name stays.
  const auto name = store.ReadString(kHighlighterKey, "HiFontName");
  if (name && !plat::Trim(*name).empty()) settings.fontName = *name;
  for (TLexerStyle& style : settings.master.styles) ReadStyle(store, style);
}

void ReadCodeFolding(const plat::Settings& store, TLexerDefinition& master) {
  for (TFoldConstruct& c : master.constructs) {
    const std::string enabled = c.name + ".Enabled", staple = c.name + ".DrawStaple";
    if (store.ValueExists(kCodeFoldingKey, enabled)) {
      const auto n = store.ReadInteger(kCodeFoldingKey, enabled);
      if (!n) return;  // a wrongly typed value ends the reading of the key
      c.enabled = *n != 0;
    }
    if (store.ValueExists(kCodeFoldingKey, staple)) {
      const auto n = store.ReadInteger(kCodeFoldingKey, staple);
      if (!n) return;
      c.drawStaple = *n != 0;
    }
  }
}

std::string PadTo63(std::string_view value) {
  std::string s(value);
  if (s.size() < 63) s.append(63 - s.size(), ' ');
  return s;
}

// clang-format off
constexpr TNamedColor kNamedColors[] = {
    {"Black", Rgb(0, 0, 0)}, {"Maroon", Rgb(128, 0, 0)}, {"Green", Rgb(0, 128, 0)}, {"Olive", Rgb(128, 128, 0)},
    {"Navy", Rgb(0, 0, 128)}, {"Purple", Rgb(128, 0, 128)}, {"Teal", Rgb(0, 128, 128)},
    {"Gray", Rgb(128, 128, 128)}, {"Silver", Rgb(192, 192, 192)}, {"Red", Rgb(255, 0, 0)},
    {"Lime", Rgb(0, 255, 0)}, {"Yellow", Rgb(255, 255, 0)}, {"Blue", Rgb(0, 0, 255)},
    {"Fuchsia", Rgb(255, 0, 255)}, {"Aqua", Rgb(0, 255, 255)}, {"White", Rgb(255, 255, 255)},
    {"ScrollBar", SystemColor(0)}, {"Background", SystemColor(1)}, {"ActiveCaption", SystemColor(2)},
    {"InactiveCaption", SystemColor(3)}, {"Menu", SystemColor(4)}, {"Window", SystemColor(5)},
    {"WindowFrame", SystemColor(6)}, {"MenuText", SystemColor(7)}, {"WindowText", SystemColor(8)},
    {"CaptionText", SystemColor(9)}, {"ActiveBorder", SystemColor(10)}, {"InactiveBorder", SystemColor(11)},
    {"AppWorkSpace", SystemColor(12)}, {"Highlight", SystemColor(13)}, {"HighlightText", SystemColor(14)},
    {"BtnFace", SystemColor(15)}, {"BtnShadow", SystemColor(16)}, {"GrayText", SystemColor(17)},
    {"BtnText", SystemColor(18)}, {"InactiveCaptionText", SystemColor(19)}, {"BtnHighlight", SystemColor(20)},
    {"3DDkShadow", SystemColor(21)}, {"3DLight", SystemColor(22)}, {"InfoText", SystemColor(23)},
    {"InfoBk", SystemColor(24)}, {"None", clNone},
};
// clang-format on

}  // namespace

int ClampedTabWidth(int32_t tabWidth) {
  return std::clamp<int32_t>(tabWidth, kTabWidthMin, kTabWidthMax);
}

int ClampedRightGutterWidth(int32_t width) {
  return std::clamp<int32_t>(width, kRightGutterMin, kRightGutterMax);
}

TEditorSettings DefaultEditorSettings(const std::function<bool(std::string_view fontName)>& fontInstalled) {
  TEditorSettings s;
  s.fontName = (!fontInstalled || fontInstalled("Consolas")) ? "Consolas" : "Courier New";
  s.fontSize = 10;
  s.master = SynVB();
  return s;
}

void LoadEditorSettings(const plat::Settings& store, TEditorSettings& settings) {
  if (store.KeyExists(kOptionsKey)) ReadOptions(store, settings.options);
  if (store.KeyExists(kHighlighterKey)) ReadHighlighter(store, settings);
  if (store.KeyExists(kCodeFoldingKey)) ReadCodeFolding(store, settings.master);
}

bool SaveEditorSettings(plat::Settings& store, const TEditorSettings& settings) {
  const TEditorOptions& o = settings.options;
  bool ok = true;
  auto boolean = [&](const char* name, bool v) { ok &= store.WriteInteger(kOptionsKey, name, v ? 1 : 0); };
  auto integer = [&](const char* name, int32_t v) { ok &= store.WriteInteger(kOptionsKey, name, v); };
  auto string = [&](const char* name, const std::string& v) {
    ok &= store.WriteString(kOptionsKey, name, v);
  };
  boolean("AutoError", o.AutoError);
  boolean("OpenLastFile", o.OpenLastFile);
  boolean("HeaderAuto", o.HeaderAuto);
  string("Author", o.Author);
  string("Copyright", o.Copyright);
  boolean("ShowLineNumbers", o.ShowLineNumbers);
  boolean("ShowRightGutter", o.ShowRightGutter);
  integer("RightGutterWidth", o.RightGutterWidth);
  boolean("SmartCaret", o.SmartCaret);
  boolean("SpaceToTab", o.SpaceToTab);
  integer("TabWidth", o.TabWidth);
  boolean("AutoIndent", o.AutoIndent);
  boolean("FullTitleFilename", o.FullTitleFilename);
  boolean("FileChangePrompt", o.FileChangePrompt);
  boolean("AutoSelect", o.AutoSelect);
  boolean("UndoAfterSave", o.UndoAfterSave);
  boolean("FullSummary", o.FullSummary);
  boolean("LargeIcons", o.LargeIcons);
  boolean("GrayIcons", o.GrayIcons);
  boolean("ToolbarCaptions", o.ToolbarCaptions);
  boolean("ToolbarIsLocked", o.ToolbarIsLocked);
  integer("SymbolFormat", o.SymbolFormat);

  ok &= store.WriteInteger(kHighlighterKey, "HiFontSize", settings.fontSize);
  ok &= store.WriteString(kHighlighterKey, "HiFontName", settings.fontName);
  for (const TLexerStyle& s : settings.master.styles) {
    ok &= store.WriteInteger(kHighlighterKey, s.name + ".Color", static_cast<int32_t>(s.color));
    ok &= store.WriteInteger(kHighlighterKey, s.name + ".ColorBG", static_cast<int32_t>(s.bgColor));
    ok &= store.WriteString(kHighlighterKey, s.name + ".Style", FontStyleLetters(s.fontStyles));
  }
  for (const TFoldConstruct& c : settings.master.constructs) {
    ok &= store.WriteInteger(kCodeFoldingKey, c.name + ".Enabled", c.enabled ? 1 : 0);
    ok &= store.WriteInteger(kCodeFoldingKey, c.name + ".DrawStaple", c.drawStaple ? 1 : 0);
  }
  return ok;
}

std::string FontStyleLetters(uint8_t fontStyles) {
  std::string s;
  if (fontStyles & fsBold) s += 'B';
  if (fontStyles & fsItalic) s += 'I';
  if (fontStyles & fsUnderline) s += 'U';
  return s;
}

uint8_t FontStylesFromLetters(std::string_view letters) {
  uint8_t styles = 0;
  if (letters.find('B') != std::string_view::npos) styles |= fsBold;
  if (letters.find('I') != std::string_view::npos) styles |= fsItalic;
  if (letters.find('U') != std::string_view::npos) styles |= fsUnderline;
  return styles;
}

std::vector<std::string> ProgramHeader(std::string_view fileName, std::string_view author,
                                       std::string_view copyright, int year, std::string_view date) {
  const std::string rule = "'" + std::string(77, '*');
  auto line = [](const char* label, std::string_view value) {
    return std::string(label) + PadTo63(value) + "*";
  };
  const std::string notice = "Copyright (c) " + std::to_string(year) + " " + std::string(copyright);
  return {rule,
          line("'*  Name    : ", plat::UpperAscii(fileName)),
          line("'*  Author  : ", author),
          line("'*  Notice  : ", notice),
          line("'*          : ", "All Rights Reserved"),
          line("'*  Date    : ", date),
          line("'*  Version : ", "1.0"),
          line("'*  Notes   : ", ""),
          line("'*          : ", ""),
          rule};
}

std::span<const TNamedColor> NamedColors() {
  return kNamedColors;
}

int NamedColorIndex(TColor color) {
  for (size_t i = 0; i < std::size(kNamedColors); ++i)
    if (kNamedColors[i].color == color) return static_cast<int>(i);
  return -1;
}

}  // namespace ide
