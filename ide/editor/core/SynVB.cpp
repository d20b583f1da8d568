// The BASIC definition as data: ten styles, thirteen token rules, two keyword rules and nineteen
// folding constructs, each list in the order the editor uses it.
#include "ide/editor/core/SynVB.h"

#include <algorithm>

#include "compiler/ast/cASTDatabase.h"
#include "compiler/frontend/CorvaneTokens.h"
#include "platform/Text.h"

namespace ide {

namespace {

// The four literal words of the language, which the compiler's scanner reads as names.
constexpr const char* kLiteralWords[] = {"True", "False", "Nothing", "Pointer"};
// A reserved word of the scanner that is not coloured.
constexpr const char* kUncolouredWord = "ACCESS";

// The compiler's terminal table in the declaration pass's order, as the error texts name them.
#define CORVANE_TERMINAL_TEXT(name, number, text) text,
constexpr const char* kTerminalTexts[] = {CORVANE_TERMINALS(CORVANE_TERMINAL_TEXT)};
#undef CORVANE_TERMINAL_TEXT

bool IsWord(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// clang-format off
constexpr const char* kPreprocessorWords[] = {
    "#const", "#define", "#else", "#elseif", "#endif", "#error", "#external", "#if", "#ifdef", "#ifndef",
    "#option", "#sysoption", "#undefine", "#variable", "#warning",
};
// clang-format on

TLexerStyle Style(const char* name, TColor color, uint8_t fontStyles = 0) {
  TLexerStyle s;
  s.name = name;
  s.color = color;
  s.fontStyles = fontStyles;
  return s;
}

TTokenRule Rule(const char* name, int kind, int style, const char* pattern) {
  return TTokenRule{name, kind, style, pattern, false};
}

TFoldConstruct Construct(const char* name, TFoldCondition start, std::vector<TFoldCondition> ends,
                         const char* caption, bool enabled) {
  TFoldConstruct c;
  c.name = name;
  c.start = std::move(start);
  c.ends = std::move(ends);
  c.caption = caption;
  c.enabled = enabled;
  return c;
}

TFoldConstruct SingleToken(const char* name, TFoldCondition start, TFoldConstruct::EndMode mode,
                           const char* caption, bool enabled) {
  TFoldConstruct c = Construct(name, std::move(start), {}, caption, enabled);
  c.endMode = mode;
  return c;
}

// "(" or "()" preceded by a name preceded by the word; optionally the word preceded by a token
// that is not Exit.
TFoldCondition ProcedureStart(const char* word, bool notAfterExit) {
  TFoldCondition c{SymbolText({"(", "()"}), AnyName(), Word({word})};
  if (notAfterExit) c.push_back(NotWord({"Exit"}));
  return c;
}

// The word preceded by End.
TFoldCondition EndOf(const char* word) {
  return TFoldCondition{Word({word}), Word({"End"})};
}

std::vector<TFoldConstruct> Constructs() {
  std::vector<TFoldConstruct> c;
  c.push_back(Construct("function", ProcedureStart("Function", true), {EndOf("Function")}, "...", true));
  c.push_back(Construct("sub", ProcedureStart("Sub", true), {EndOf("Sub")}, "...", true));
  c.push_back(Construct("interrupt", ProcedureStart("Interrupt", false), {EndOf("Interrupt")}, "...", true));
  c.push_back(Construct("macro", ProcedureStart("Macro", false), {EndOf("Macro")}, "...", true));
  c.push_back(
      Construct("for...next", {Word({"For"}), NotWord({"Exit"})}, {{Word({"Next"})}}, "For...", false));
  // The While of DO WHILE and LOOP WHILE belongs to a DO loop and has no End While: it opens no
  // range, so it cannot take the End While of an enclosing WHILE loop.
  c.push_back(Construct("while...end while", {Word({"While"}), NotWord({"End", "Exit", "Do", "Loop"})},
                        {EndOf("While")}, "While...", false));
  // A DO loop ends at its LOOP; the Until of DO UNTIL and LOOP UNTIL closes nothing.
  c.push_back(Construct("do...loop", {Word({"Do"}), NotWord({"Exit"})},
                        {{Word({"Loop"})}, {Word({"Until"}), NotWord({"Do", "Loop"})}}, "Do...", false));
  c.push_back(Construct("if...then", {Word({"If"}), NotWord({"End"})}, {EndOf("If")}, "If...", false));
  c.push_back(Construct("select...end select", {Word({"Select"}), NotWord({"End"})}, {EndOf("Select")},
                        "Select...", false));
  c.push_back(
      Construct("with...end with", {Word({"With"}), NotWord({"End"})}, {EndOf("With")}, "With...", false));
  c.push_back(SingleToken("asm...end asm", {OfKind(tkAsm)}, TFoldConstruct::EndMode::SameToken,
                          "asm...end asm", false));
  TFoldConstruct enumRange =
      Construct("enum...end enum", {AnyName(), Word({"Enum"})}, {EndOf("Enum")}, "...", false);
  enumRange.captionAfterName = true;
  c.push_back(enumRange);
  TFoldConstruct structRange =
      Construct("struct...end struct", {AnyName(), Word({"Structure"})}, {EndOf("Structure")}, "...", false);
  structRange.captionAfterName = true;
  c.push_back(structRange);
  c.push_back(SingleToken("comment block", {OfKind(tkComment), NotOfKind(tkComment)},
                          TFoldConstruct::EndMode::SameToken, "Comments...", false));
  c.push_back(SingleToken("comment line", {OfKind(tkComment)}, TFoldConstruct::EndMode::CommentRun,
                          "Comment...", false));
  // This construct has no caption of its own; the editor's default is "...".
  c.push_back(SingleToken("comment line slash", {OfKind(tkComment)}, TFoldConstruct::EndMode::CommentRun,
                          "...", true));
  c.push_back(Construct("#if", {Word({"#if"})}, {{Word({"#endif"})}}, "#if...", false));
  c.push_back(Construct("#ifdef", {Word({"#ifdef"})}, {{Word({"#endif"})}}, "#ifdef...", false));
  c.push_back(Construct("#ifndef", {Word({"#ifndef"})}, {{Word({"#endif"})}}, "#ifndef...", false));
  return c;
}

}  // namespace

const std::vector<std::string>& BasicKeywords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> w;
    for (const char* text : kTerminalTexts)
      if (IsWord(text) && cv::KeywordKind(text) != cv::PassSym::tIdentifier &&
          std::string_view(text) != kUncolouredWord)
        w.emplace_back(text);
    w.insert(w.end(), std::begin(kLiteralWords), std::end(kLiteralWords));
    return w;
  }();
  return words;
}
std::span<const char* const> BasicPreprocessorWords() {
  return kPreprocessorWords;
}

TLexerDefinition SynVB() {
  TLexerDefinition d;
  d.name = "SynVB";
  TLexerStyle window = Style("Window", clWindowText);
  window.fontName = "Courier New";
  window.fontSize = 10;
  d.styles = {window,
              Style("Symbol", clWindowText),
              Style("Number", clBlack),
              Style("String", clMaroon),
              Style("Identifier", clWindowText),
              Style("Comment", clGreen),
              Style("Reserved Word", clBlue),
              Style("Preprocessor", clGreen, fsBold),
              Style("ASM", clMaroon),
              Style("Device", clWindowText)};
  d.styles[bsReservedWord].caseDisplay = true;
  d.baseStyle = bsWindow;
  d.rules = {
      Rule("ASM", tkAsm, bsAsm, R"re((?s)asm.*?(asm|\Z))re"),
      Rule("String", tkString, bsString, R"re(".*?("|$))re"),
      Rule("Any name", tkIdentifier, bsIdentifier, R"re([a-z_]\w*)re"),
      Rule("Device", tkSymbol, bsDevice, R"re(18[L]?F[\da-z]*)re"),
      Rule("Float", tkReal, bsNumber, R"re(\d+ \.? \d+ e [\+\-]? \d+ | \d+ \. \d+)re"),
      Rule("Integer", tkInteger, bsNumber, R"re(\d+)re"),
      Rule("Comment Line", tkComment, bsComment, R"re('.*)re"),
      Rule("Comment Line Slash", tkComment, bsComment, R"re(//.*)re"),
      Rule("Comment Block", tkComment, bsComment, R"re((?s)/\*.*?(\*/|\Z))re"),
      Rule("HEX", tkHex, bsNumber, R"re(\&H[\da-f]*)re"),
      Rule("BIN", tkBinary, bsNumber, R"re(\&B[0-2]*)re"),
      Rule("Symbol", tkSymbol, bsSymbol, R"re([/,\.;:\(\)=<>\+\-&%\$]+)re"),
      Rule("Preprocessor", tkIdentifier, bsIdentifier, R"re(\#[a-z_]\w*)re"),
  };
  TKeywordRule keywords{"keywords", tkIdentifier, bsReservedWord, {}, false};
  keywords.words = BasicKeywords();
  TKeywordRule preprocessor{"preprocessor", tkIdentifier, bsPreprocessor, {}, false};
  preprocessor.words.assign(std::begin(kPreprocessorWords), std::end(kPreprocessorWords));
  d.keywordRules = {keywords, preprocessor};
  d.constructs = Constructs();
  return d;
}

std::string FormatKeyword(std::string_view typed, int symbolFormat, const cv::TASTDatabase& database) {
  if (!database.IsKeyword(typed)) return std::string(typed);
  const std::string spelling = database.KeywordSpelling(typed);
  return FormatKeyword(typed, symbolFormat, &spelling);
}

std::string FormatKeyword(std::string_view typed, int symbolFormat, const std::string* spelling) {
  if (!spelling) return std::string(typed);
  switch (symbolFormat) {
    case sfDefault:
      return *spelling;
    case sfUpperCase:
      return plat::UpperAscii(typed);
    case sfLowerCase:
      return plat::LowerAscii(typed);
    default:
      return std::string(typed);
  }
}

}  // namespace ide
