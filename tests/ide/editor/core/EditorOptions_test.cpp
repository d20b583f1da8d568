// The editor options: first-start defaults, a save and load through the user's settings file
// (placed in a scratch folder through XDG_CONFIG_HOME), the names and types written, the
// failure rules of reading (a group stops at its first unreadable value, a style at its first
// wrongly typed value, the folding key at its first wrongly typed value), the program header
// and the dialog's named colours.
#include "ide/editor/core/EditorOptions.h"

#include <gtest/gtest.h>

#include <functional>

#include "ide/editor/core/SynVB.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

#include "support/ParamName.h"

namespace {

using ide::TEditorOptions;
using ide::TEditorSettings;

TEditorSettings Defaults() {
  return ide::DefaultEditorSettings([](std::string_view font) { return font == "Consolas"; });
}

// Every option, the font, some styles and constructs away from their defaults.
TEditorSettings Changed() {
  TEditorSettings s = Defaults();
  TEditorOptions& o = s.options;
  o.AutoError = false;
  o.OpenLastFile = false;
  o.HeaderAuto = false;
  o.Author = "Ada";
  o.Copyright = "Ostrale";
  o.ShowLineNumbers = true;
  o.ShowRightGutter = true;
  o.RightGutterWidth = 100;
  o.SmartCaret = true;
  o.SpaceToTab = false;
  o.TabWidth = 8;
  o.AutoIndent = false;
  o.FullTitleFilename = true;
  o.FileChangePrompt = true;
  o.AutoSelect = true;
  o.UndoAfterSave = true;
  o.FullSummary = false;
  o.LargeIcons = true;
  o.GrayIcons = true;
  o.ToolbarCaptions = false;
  o.ToolbarIsLocked = false;
  o.SymbolFormat = 2;
  s.fontName = "DejaVu Sans Mono";
  s.fontSize = 12;
  auto& styles = s.master.styles;
  styles[ide::bsReservedWord].color = ide::Rgb(255, 0, 0);
  styles[ide::bsReservedWord].fontStyles = ide::fsBold | ide::fsUnderline;
  styles[ide::bsComment].bgColor = ide::SystemColor(ide::scInfoBk);  // a negative 32-bit pattern
  styles[ide::bsWindow].bgColor = ide::Rgb(250, 250, 240);
  styles[ide::bsString].fontStyles = ide::fsItalic;
  s.master.constructs[ide::bcForNext].enabled = true;
  s.master.constructs[ide::bcSub].enabled = false;
  s.master.constructs[ide::bcSub].drawStaple = true;
  return s;
}

class OptionsStore : public ::testing::Test {
 protected:
  void SetUp() override { env_.set("XDG_CONFIG_HOME", scratch_.path()); }
  // The user's store as the IDE opens it, read afresh from its file.
  plat::Settings Store() const { return plat::Settings(plat::Settings::DefaultFile()); }
  TEditorSettings Load() const {
    TEditorSettings s = Defaults();
    ide::LoadEditorSettings(Store(), s);
    return s;
  }
  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
};

TEST(OptionDefaults, FirstStart) {
  const TEditorSettings s = Defaults();
  EXPECT_EQ(s.fontName, "Consolas");
  EXPECT_EQ(s.fontSize, 10);
  EXPECT_EQ(ide::DefaultEditorSettings([](std::string_view) { return false; }).fontName, "Courier New");
  const TEditorOptions& o = s.options;
  EXPECT_EQ(o.TabWidth, 3);
  EXPECT_TRUE(o.SpaceToTab);
  EXPECT_TRUE(o.AutoIndent);
  EXPECT_FALSE(o.ShowLineNumbers);
  EXPECT_EQ(o.RightGutterWidth, 80);
  EXPECT_EQ(o.Author, "[select VIEW...EDITOR OPTIONS]");
  EXPECT_EQ(o.Copyright, "[select VIEW...EDITOR OPTIONS]");
  EXPECT_EQ(o.SymbolFormat, 0);
  EXPECT_EQ(s.master, ide::SynVB());
}

TEST_F(OptionsStore, NoKeysLeaveTheDefaults) {
  EXPECT_EQ(Load(), Defaults());
}

TEST_F(OptionsStore, SavedSettingsLoadBackUnchanged) {
  plat::Settings store = Store();
  ASSERT_TRUE(ide::SaveEditorSettings(store, Changed()));
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.FileName(), scratch_.path() + "/corvane/registry.ini");
  EXPECT_FALSE(scratch_.read("corvane/registry.ini").empty());
  EXPECT_EQ(Load(), Changed());
  // Saving the defaults over it brings the defaults back.
  ASSERT_TRUE(ide::SaveEditorSettings(store, Defaults()));
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(Load(), Defaults());
}

TEST_F(OptionsStore, ValuesAreWrittenWithTheirNamesAndTypes) {
  plat::Settings store = Store();
  ASSERT_TRUE(ide::SaveEditorSettings(store, Changed()));
  ASSERT_TRUE(store.Flush());
  const plat::Settings s = Store();
  const std::vector<std::string> order{
      "AutoError",       "OpenLastFile",    "HeaderAuto",        "Author",           "Copyright",
      "ShowLineNumbers", "ShowRightGutter", "RightGutterWidth",  "SmartCaret",       "SpaceToTab",
      "TabWidth",        "AutoIndent",      "FullTitleFilename", "FileChangePrompt", "AutoSelect",
      "UndoAfterSave",   "FullSummary",     "LargeIcons",        "GrayIcons",        "ToolbarCaptions",
      "ToolbarIsLocked", "SymbolFormat"};
  EXPECT_EQ(s.ValueNames(ide::kOptionsKey), order);
  EXPECT_EQ(s.ReadInteger(ide::kOptionsKey, "AutoError"), 0);
  EXPECT_EQ(s.ReadInteger(ide::kOptionsKey, "ShowLineNumbers"), 1);
  EXPECT_EQ(s.ReadInteger(ide::kOptionsKey, "TabWidth"), 8);
  EXPECT_EQ(s.ReadString(ide::kOptionsKey, "Author"), "Ada");
  const char* hi = ide::kHighlighterKey;
  EXPECT_EQ(s.ReadInteger(hi, "HiFontSize"), 12);
  EXPECT_EQ(s.ReadString(hi, "HiFontName"), "DejaVu Sans Mono");
  EXPECT_EQ(s.ReadInteger(hi, "Reserved Word.Color"), 0x000000FF);
  EXPECT_EQ(s.ReadString(hi, "Reserved Word.Style"), "BU");
  EXPECT_EQ(s.ReadString(hi, "Preprocessor.Style"), "B");
  EXPECT_EQ(s.ReadString(hi, "Symbol.Style"), "");
  EXPECT_EQ(static_cast<uint32_t>(*s.ReadInteger(hi, "Comment.ColorBG")), 0x80000018u);
  EXPECT_EQ(static_cast<uint32_t>(*s.ReadInteger(hi, "Number.ColorBG")), 0x1FFFFFFFu);
  const std::vector<std::string> first{"HiFontSize", "HiFontName", "Window.Color", "Window.ColorBG",
                                       "Window.Style"};
  const auto names = s.ValueNames(hi);
  ASSERT_GE(names.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5), first);
  EXPECT_EQ(names.size(), 2u + 3u * 10u);
  EXPECT_EQ(s.ReadInteger(ide::kCodeFoldingKey, "for...next.Enabled"), 1);
  EXPECT_EQ(s.ReadInteger(ide::kCodeFoldingKey, "sub.Enabled"), 0);
  EXPECT_EQ(s.ReadInteger(ide::kCodeFoldingKey, "sub.DrawStaple"), 1);
  EXPECT_EQ(s.ReadInteger(ide::kCodeFoldingKey, "comment line slash.Enabled"), 1);
}

// The values of the Options key in reading order, with how to compare one field.
struct TField {
  const char* name;
  std::function<bool(const TEditorOptions&, const TEditorOptions&)> same;
};

#define FIELD(f)                                                                    \
  TField {                                                                          \
#f, [](const TEditorOptions& a, const TEditorOptions& b) { return a.f == b.f; } \
  }
const std::vector<TField>& GroupFields() {
  static const std::vector<TField> fields{
      FIELD(HeaderAuto),      FIELD(Author),           FIELD(Copyright),         FIELD(ShowLineNumbers),
      FIELD(ShowRightGutter), FIELD(RightGutterWidth), FIELD(SmartCaret),        FIELD(SpaceToTab),
      FIELD(TabWidth),        FIELD(AutoIndent),       FIELD(FullTitleFilename), FIELD(FileChangePrompt),
      FIELD(AutoSelect),      FIELD(UndoAfterSave),    FIELD(FullSummary),       FIELD(LargeIcons),
      FIELD(GrayIcons),       FIELD(ToolbarCaptions),  FIELD(ToolbarIsLocked),   FIELD(SymbolFormat)};
  return fields;
}
#undef FIELD

struct TDamage {
  const char* value;
  bool wrongType;            // stored with the other type; else deleted
  const char* firstDefault;  // first group value that keeps its default; "" when the group reads to its end
};

void PrintTo(const TDamage& d, std::ostream* os) {
  *os << d.value << (d.wrongType ? " wrongly typed" : " missing");
}

class DamagedOptions : public OptionsStore, public ::testing::WithParamInterface<TDamage> {};

TEST_P(DamagedOptions, GroupStopsAtTheFirstUnreadableValue) {
  const TDamage& d = GetParam();
  plat::Settings store = Store();
  ASSERT_TRUE(ide::SaveEditorSettings(store, Changed()));
  const bool isString = std::string(d.value) == "Author" || std::string(d.value) == "Copyright";
  if (!d.wrongType)
    store.DeleteValue(ide::kOptionsKey, d.value);
  else if (isString)
    store.WriteInteger(ide::kOptionsKey, d.value, 7);
  else
    store.WriteString(ide::kOptionsKey, d.value, "1");

  ASSERT_TRUE(store.Flush());
  const TEditorOptions loaded = Load().options, changed = Changed().options, defaults = Defaults().options;
  const std::string damaged = d.value;
  // The two values read by themselves: only the damaged one falls back.
  EXPECT_EQ(loaded.AutoError, damaged == "AutoError" ? defaults.AutoError : changed.AutoError);
  EXPECT_EQ(loaded.OpenLastFile, damaged == "OpenLastFile" ? defaults.OpenLastFile : changed.OpenLastFile);
  bool stopped = false;
  for (const TField& f : GroupFields()) {
    if (std::string(f.name) == d.firstDefault) stopped = true;
    const TEditorOptions& expected = stopped ? defaults : changed;
    if (std::string(f.name) == damaged && !stopped) {
      // A missing string reads as empty, which becomes the unset text.
      EXPECT_EQ(f.name == std::string("Author") ? loaded.Author : loaded.Copyright,
                "[select VIEW...EDITOR OPTIONS]");
      continue;
    }
    EXPECT_TRUE(f.same(loaded, expected))
        << f.name << (stopped ? " should keep its default" : " should be read");
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, DamagedOptions, ::testing::Values(
    TDamage{"TabWidth", false, "TabWidth"},
    TDamage{"TabWidth", true, "TabWidth"},
    TDamage{"HeaderAuto", true, "HeaderAuto"},
    TDamage{"Author", true, "Author"},
    TDamage{"Author", false, ""},
    TDamage{"Copyright", false, ""},
    TDamage{"SymbolFormat", false, "SymbolFormat"},
    TDamage{"AutoError", true, ""},
    TDamage{"OpenLastFile", false, ""}),
    CVTEST_NAME_BY(value));
// clang-format on

TEST_F(OptionsStore, BlankAuthorReadsAsUnset) {
  plat::Settings store = Store();
  TEditorSettings s = Changed();
  s.options.Author = "   ";
  s.options.Copyright = "";
  ASSERT_TRUE(ide::SaveEditorSettings(store, s));
  ASSERT_TRUE(store.Flush());
  const TEditorOptions o = Load().options;
  EXPECT_EQ(o.Author, "[select VIEW...EDITOR OPTIONS]");
  EXPECT_EQ(o.Copyright, "[select VIEW...EDITOR OPTIONS]");
  EXPECT_EQ(o.SymbolFormat, 2);  // the group read on
}

TEST_F(OptionsStore, WithoutAFontSizeFontAndStylesKeepTheirDefaults) {
  for (bool wrongType : {false, true}) {
    plat::Settings store = Store();
    ASSERT_TRUE(ide::SaveEditorSettings(store, Changed()));
    if (wrongType)
      store.WriteString(ide::kHighlighterKey, "HiFontSize", "12");
    else
      store.DeleteValue(ide::kHighlighterKey, "HiFontSize");
    ASSERT_TRUE(store.Flush());
    const TEditorSettings s = Load();
    EXPECT_EQ(s.fontName, "Consolas") << wrongType;
    EXPECT_EQ(s.fontSize, 10) << wrongType;
    EXPECT_EQ(s.master.styles, ide::SynVB().styles) << wrongType;
    EXPECT_TRUE(s.master.constructs[ide::bcForNext].enabled) << "the folding key is read on its own";
  }
}

TEST_F(OptionsStore, EmptyFontNameKeepsTheDefaultName) {
  plat::Settings store = Store();
  ASSERT_TRUE(ide::SaveEditorSettings(store, Changed()));
  store.WriteString(ide::kHighlighterKey, "HiFontName", "");
  ASSERT_TRUE(store.Flush());
  const TEditorSettings s = Load();
  EXPECT_EQ(s.fontName, "Consolas");
  EXPECT_EQ(s.fontSize, 12);
  EXPECT_EQ(s.master.styles, Changed().master.styles);
}

TEST_F(OptionsStore, StyleLettersSetExactlyTheirAttributes) {
  plat::Settings store = Store();
  TEditorSettings before = Defaults();
  before.master.styles[ide::bsNumber].fontStyles = ide::fsStrikeOut | ide::fsItalic;
  ASSERT_TRUE(ide::SaveEditorSettings(store, Changed()));
  store.WriteString(ide::kHighlighterKey, "Number.Style", "BU");
  store.WriteString(ide::kHighlighterKey, "Symbol.Style", "bu");  // only capitals count
  ASSERT_TRUE(store.Flush());
  ide::LoadEditorSettings(Store(), before);
  EXPECT_EQ(before.master.styles[ide::bsNumber].fontStyles, ide::fsBold | ide::fsUnderline);
  EXPECT_EQ(before.master.styles[ide::bsSymbol].fontStyles, 0);
}

TEST_F(OptionsStore, WronglyTypedStyleValueEndsThatStyleOnly) {
  plat::Settings store = Store();
  ASSERT_TRUE(ide::SaveEditorSettings(store, Changed()));
  store.WriteString(ide::kHighlighterKey, "Reserved Word.Color", "red");
  ASSERT_TRUE(store.Flush());
  const TEditorSettings s = Load();
  const auto& defaults = ide::SynVB().styles;
  EXPECT_EQ(s.master.styles[ide::bsReservedWord], defaults[ide::bsReservedWord]);  // .Style not read either
  EXPECT_EQ(s.master.styles[ide::bsComment], Changed().master.styles[ide::bsComment]);
  EXPECT_EQ(s.master.styles[ide::bsString], Changed().master.styles[ide::bsString]);
}

TEST_F(OptionsStore, WronglyTypedFoldingValueEndsTheKey) {
  plat::Settings store = Store();
  TEditorSettings changed = Changed();
  changed.master.constructs[ide::bcIfndef].enabled = true;
  ASSERT_TRUE(ide::SaveEditorSettings(store, changed));
  store.WriteString(ide::kCodeFoldingKey, "while...end while.DrawStaple", "yes");
  ASSERT_TRUE(store.Flush());
  const TEditorSettings s = Load();
  EXPECT_TRUE(s.master.constructs[ide::bcForNext].enabled) << "before the bad value";
  EXPECT_FALSE(s.master.constructs[ide::bcSub].enabled) << "before the bad value";
  EXPECT_FALSE(s.master.constructs[ide::bcIfndef].enabled) << "after the bad value";
}

TEST_F(OptionsStore, MissingStyleValuesKeepWhatTheStyleHas) {
  plat::Settings store = Store();
  store.WriteInteger(ide::kHighlighterKey, "HiFontSize", 9);
  store.WriteInteger(ide::kHighlighterKey, "Comment.Color", static_cast<int32_t>(ide::Rgb(1, 2, 3)));
  ASSERT_TRUE(store.Flush());
  const TEditorSettings s = Load();
  EXPECT_EQ(s.fontSize, 9);
  EXPECT_EQ(s.fontName, "Consolas");
  EXPECT_EQ(s.master.styles[ide::bsComment].color, ide::Rgb(1, 2, 3));
  EXPECT_EQ(s.master.styles[ide::bsComment].bgColor, ide::clNone);
  EXPECT_EQ(s.master.styles[ide::bsPreprocessor].fontStyles, ide::fsBold);
}

TEST(OptionRanges, ViewsTakeValuesInsideTheDialogRanges) {
  EXPECT_EQ(ide::ClampedTabWidth(0), 1);
  EXPECT_EQ(ide::ClampedTabWidth(-5), 1);
  EXPECT_EQ(ide::ClampedTabWidth(3), 3);
  EXPECT_EQ(ide::ClampedTabWidth(1000), 32);
  EXPECT_EQ(ide::ClampedRightGutterWidth(2), 4);
  EXPECT_EQ(ide::ClampedRightGutterWidth(80), 80);
  EXPECT_EQ(ide::ClampedRightGutterWidth(161), 160);
}

TEST(FontStyleText, LettersInOrder) {
  EXPECT_EQ(ide::FontStyleLetters(0), "");
  EXPECT_EQ(ide::FontStyleLetters(ide::fsUnderline | ide::fsBold), "BU");
  EXPECT_EQ(ide::FontStyleLetters(ide::fsBold | ide::fsItalic | ide::fsUnderline | ide::fsStrikeOut), "BIU");
  EXPECT_EQ(ide::FontStylesFromLetters("UIB"), ide::fsBold | ide::fsItalic | ide::fsUnderline);
  EXPECT_EQ(ide::FontStylesFromLetters("S"), 0);
}

TEST(ProgramHeader, TenLinesOf78Characters) {
  const auto lines = ide::ProgramHeader("untitled.bas", "Ada", "Ostrale", 2024, "21/05/2024");
  const std::vector<std::string> expected{
      "'*****************************************************************************",
      "'*  Name    : UNTITLED.BAS                                                   *",
      "'*  Author  : Ada                                                            *",
      "'*  Notice  : Copyright (c) 2024 Ostrale                                     *",
      "'*          : All Rights Reserved                                            *",
      "'*  Date    : 21/05/2024                                                     *",
      "'*  Version : 1.0                                                            *",
      "'*  Notes   :                                                                *",
      "'*          :                                                                *",
      "'*****************************************************************************"};
  EXPECT_EQ(lines, expected);
  for (const auto& l : lines) EXPECT_EQ(l.size(), 78u) << l;
}

TEST(ProgramHeader, LongValuesAreNeverCut) {
  const std::string name(70, 'a');
  const auto lines = ide::ProgramHeader(name + ".bas", "x", "y", 2024, "d");
  EXPECT_EQ(lines[1], "'*  Name    : " + std::string(70, 'A') + ".BAS*");
  EXPECT_EQ(lines[2].size(), 78u);
}

TEST(NamedColors, OrderOfTheDialogLists) {
  const auto colors = ide::NamedColors();
  ASSERT_EQ(colors.size(), 42u);
  EXPECT_STREQ(colors[0].name, "Black");
  EXPECT_STREQ(colors[15].name, "White");
  EXPECT_EQ(colors[15].color, ide::Rgb(255, 255, 255));
  EXPECT_STREQ(colors[16].name, "ScrollBar");
  EXPECT_EQ(colors[16].color, ide::SystemColor(0));
  EXPECT_STREQ(colors[40].name, "InfoBk");
  EXPECT_EQ(colors[40].color, ide::SystemColor(24));
  EXPECT_STREQ(colors[41].name, "None");
  EXPECT_EQ(colors[41].color, ide::clNone);
  EXPECT_EQ(ide::NamedColorIndex(ide::Rgb(0, 0, 255)), 12);
  EXPECT_EQ(ide::NamedColorIndex(ide::clWindowText), 24);
  EXPECT_EQ(ide::NamedColorIndex(ide::Rgb(1, 2, 3)), -1);
}

}  // namespace
