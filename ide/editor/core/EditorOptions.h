#pragma once
// The editor options: every setting of the editor and a few of the main window, the editor
// font, and the master copy of the BASIC lexer definition whose style colours, font styles and
// folding switches the user edits. They are read from the settings store once at start-up and
// written back when the options dialog closes with OK and when the program ends.
//
// Registry layout, under "\Software\OstraleUK\CorvaneIDE": the key "Options" holds the option
// values (booleans as integers 0 and 1); "Options\Highlighter" holds HiFontSize, HiFontName and
// per style "<name>.Color", "<name>.ColorBG" (integers, the 32-bit colour pattern) and
// "<name>.Style" (the letters B, I, U of the attributes set); "Options\CodeFolding" holds per
// construct "<name>.Enabled" and "<name>.DrawStaple".
//
// Design choice: reading follows the registry's failure rules exactly, so a damaged store never
// stops the program and never mixes defaults and stored values in an order the user could not
// predict: a group read in order stops at its first unreadable value, which and all later values
// of the group keep their defaults.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ide/editor/core/LexerDefinition.h"

namespace plat {
class Settings;
}

namespace ide {

inline constexpr const char* kOptionsKey = "\\Software\\OstraleUK\\CorvaneIDE\\Options";
inline constexpr const char* kHighlighterKey = "\\Software\\OstraleUK\\CorvaneIDE\\Options\\Highlighter";
inline constexpr const char* kCodeFoldingKey = "\\Software\\OstraleUK\\CorvaneIDE\\Options\\CodeFolding";
// The author and copyright text until the user sets one.
inline constexpr const char* kUnsetHeaderText = "[select VIEW...EDITOR OPTIONS]";
inline constexpr int kAuthorMaxLength = 49;
inline constexpr int kCopyrightMaxLength = 30;

// The option values, named as their registry values, with their defaults.
struct TEditorOptions {
  bool AutoError = true;
  bool OpenLastFile = true;
  bool HeaderAuto = true;
  std::string Author = kUnsetHeaderText;
  std::string Copyright = kUnsetHeaderText;
  bool ShowLineNumbers = false;
  bool ShowRightGutter = false;
  int32_t RightGutterWidth = 80;  // 4 to 160 characters
  bool SmartCaret = false;
  bool SpaceToTab = true;
  int32_t TabWidth = 3;  // 1 to 32 spaces
  bool AutoIndent = true;
  bool FullTitleFilename = false;
  bool FileChangePrompt = false;
  bool AutoSelect = false;
  bool UndoAfterSave = false;
  bool FullSummary = true;
  bool LargeIcons = false;
  bool GrayIcons = false;
  bool ToolbarCaptions = true;
  bool ToolbarIsLocked = true;
  int32_t SymbolFormat = 0;  // TSymbolFormat, 0 to 3

  bool operator==(const TEditorOptions&) const = default;
};

// The ranges of the dialog's number boxes; values outside them are brought inside where the
// views take them, so a damaged store cannot give a tab stop of 0 columns.
inline constexpr int kRightGutterMin = 4, kRightGutterMax = 160;
inline constexpr int kTabWidthMin = 1, kTabWidthMax = 32;
int ClampedTabWidth(int32_t tabWidth);
int ClampedRightGutterWidth(int32_t width);

// Everything the options dialog keeps: the values, the editor font and the master definition.
struct TEditorSettings {
  TEditorOptions options;
  std::string fontName = "Consolas";
  int32_t fontSize = 10;
  TLexerDefinition master;

  bool operator==(const TEditorSettings&) const = default;
};

// The settings of a first start: the option defaults, "Consolas" 10 pt or "Courier New" 10 pt when
// Consolas is not installed, and the BASIC definition with its defaults.
TEditorSettings DefaultEditorSettings(const std::function<bool(std::string_view fontName)>& fontInstalled);

// Reads the three keys into the settings (which hold the defaults beforehand).
void LoadEditorSettings(const plat::Settings& store, TEditorSettings& settings);
// Writes every value of the three keys; false when the store could not be saved.
bool SaveEditorSettings(plat::Settings& store, const TEditorSettings& settings);

// The ".Style" text of font style bits ("B", "I", "U" in that order) and back; only upper-case
// letters count, and strike-out is never stored.
std::string FontStyleLetters(uint8_t fontStyles);
uint8_t FontStylesFromLetters(std::string_view letters);

// The ten comment lines of the program header a new document receives. Values are padded with
// blanks to 63 characters and never cut, so a longer value gives a longer line.
std::vector<std::string> ProgramHeader(std::string_view fileName, std::string_view author,
                                       std::string_view copyright, int year, std::string_view date);

// The colour lists of the options dialog: 16 RGB colours, the system colours 0 to 24, then None.
struct TNamedColor {
  const char* name;
  TColor color;
};
std::span<const TNamedColor> NamedColors();
// The list entry of a colour, -1 for a colour that has no name there.
int NamedColorIndex(TColor color);

}  // namespace ide
