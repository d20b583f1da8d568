#pragma once
// Lexer definitions: the data from which the editor colours and folds a page. A definition is
// an ordered list of styles, an ordered list of token rules (regular expressions tried in order
// at each position), keyword rules that restyle tokens of one kind whose text is in a word list,
// and folding constructs whose start and end are conditions on the token just read and the
// tokens before it.
//
// Design choice: a definition is plain data that copies by value. The editor's instance of the
// BASIC definition and the options dialog's master are two such copies; the compiled patterns
// live apart, in the scanner made from a definition (LexerScanner.h), so copying a definition
// never shares or invalidates compiled state.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ide {

// A 32-bit colour value as the registry and the plug-in requests carry it: 0x00BBGGRR for an
// RGB colour, 0x80000000 + n for Windows system colour n, 0x1FFFFFFF for none.
using TColor = uint32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}
constexpr TColor SystemColor(uint32_t n) {
  return 0x80000000u + n;
}
constexpr bool IsSystemColor(TColor c) {
  return (c & 0xFF000000u) == 0x80000000u;
}
constexpr bool IsRgbColor(TColor c) {
  return (c & 0xFF000000u) == 0;
}
constexpr uint32_t RedOf(TColor c) {
  return c & 0xFF;
}
constexpr uint32_t GreenOf(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr uint32_t BlueOf(TColor c) {
  return (c >> 16) & 0xFF;
}

// The Windows system colours by number (COLOR_SCROLLBAR = 0 ... COLOR_INFOBK = 24).
enum TSystemColor : uint32_t {
  scScrollBar = 0,
  scBackground,
  scActiveCaption,
  scInactiveCaption,
  scMenu,
  scWindow,
  scWindowFrame,
  scMenuText,
  scWindowText,
  scCaptionText,
  scActiveBorder,
  scInactiveBorder,
  scAppWorkSpace,
  scHighlight,
  scHighlightText,
  scBtnFace,
  scBtnShadow,
  scGrayText,
  scBtnText,
  scInactiveCaptionText,
  scBtnHighlight,
  sc3DDkShadow,
  sc3DLight,
  scInfoText,
  scInfoBk
};
inline constexpr TColor clWindow = SystemColor(scWindow);
inline constexpr TColor clWindowText = SystemColor(scWindowText);
inline constexpr TColor clHighlight = SystemColor(scHighlight);
inline constexpr TColor clHighlightText = SystemColor(scHighlightText);
inline constexpr TColor clBtnFace = SystemColor(scBtnFace);
inline constexpr TColor clGrayText = SystemColor(scGrayText);
inline constexpr TColor clBlack = Rgb(0, 0, 0);
inline constexpr TColor clMaroon = Rgb(128, 0, 0);
inline constexpr TColor clGreen = Rgb(0, 128, 0);
inline constexpr TColor clBlue = Rgb(0, 0, 255);
inline constexpr TColor clGray = Rgb(128, 128, 128);
inline constexpr TColor clSilver = Rgb(192, 192, 192);
inline constexpr TColor clWhite = Rgb(255, 255, 255);

// Font style bits of a style.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TLexerStyle {
  std::string name;          // shown to the user; the registry value prefix of the BASIC styles
  TColor color = clNone;     // text colour; none: the editor's own
  TColor bgColor = clNone;   // background; none: the editor background
  uint8_t fontStyles = 0;    // TFontStyle bits
  bool caseDisplay = false;  // reserved words shown in the case the user chose
  // Only the base style carries a font; an empty name leaves the editor's own font.
  std::string fontName;
  int fontSize = 0;

  bool operator==(const TLexerStyle&) const = default;
};

struct TTokenRule {
  std::string name;
  int kind = 0;         // token kind
  int style = -1;       // index of its style, -1 for none (drawn like text outside tokens)
  std::string pattern;  // free-spacing regular expression, see LexerScanner.h
  bool caseSensitive = false;

  bool operator==(const TTokenRule&) const = default;
};

struct TKeywordRule {
  std::string name;
  int tokenKind = 2;  // the kind of token the rule applies to
  int style = -1;
  std::vector<std::string> words;
  bool caseSensitive = false;

  bool operator==(const TKeywordRule&) const = default;
};

// One test of a folding condition on one token.
struct TTokenTest {
  enum class Kind {
    Word,       // a kind 2 token whose text is one of the words, in any case
    NotWord,    // a token (of any kind) whose text is none of the words
    Name,       // any kind 2 token
    Symbol,     // a kind 3 token whose text is one of the words
    OfKind,     // a token of the kind
    NotOfKind,  // a token of another kind
  };
  Kind test = Kind::Word;
  std::vector<std::string> words;
  int kind = 0;

  bool operator==(const TTokenTest&) const = default;
};

// A condition: tests[0] applies to the current token, tests[1] to the token before it, and so
// on. A test on a token before the first token of the text fails.
using TFoldCondition = std::vector<TTokenTest>;

struct TFoldConstruct {
  enum class EndMode {
    Condition,   // one of the end conditions closes the innermost open range it matches
    SameToken,   // the range is the start token itself (a block that runs over lines)
    CommentRun,  // from a comment token to the last comment token before the next other token
  };
  std::string name;  // shown to the user; the registry value prefix
  TFoldCondition start;
  std::vector<TFoldCondition> ends;  // alternatives, for EndMode::Condition
  EndMode endMode = EndMode::Condition;
  std::string caption;            // shown while the range is collapsed
  bool captionAfterName = false;  // the start token's text, then the caption
  bool enabled = true;
  bool drawStaple = false;

  bool operator==(const TFoldConstruct&) const = default;
};

struct TLexerDefinition {
  std::string name;
  std::vector<TLexerStyle> styles;
  int baseStyle = -1;  // index of the base style, -1 when the definition names none
  std::vector<TTokenRule> rules;
  std::vector<TKeywordRule> keywordRules;
  std::vector<TFoldConstruct> constructs;

  // Index of the style or construct of that name (case counts), -1 when there is none.
  int StyleIndex(std::string_view styleName) const;
  int ConstructIndex(std::string_view constructName) const;
  const TLexerStyle* BaseStyle() const { return baseStyle >= 0 ? &styles[baseStyle] : nullptr; }

  bool operator==(const TLexerDefinition&) const = default;
};

// Condition helpers for the definitions.
TTokenTest Word(std::initializer_list<const char*> words);
TTokenTest NotWord(std::initializer_list<const char*> words);
TTokenTest AnyName();
TTokenTest SymbolText(std::initializer_list<const char*> texts);
TTokenTest OfKind(int kind);
TTokenTest NotOfKind(int kind);

}  // namespace ide
