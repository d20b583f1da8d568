// The C definition as data.
#include "ide/editor/core/SynGCC.h"

namespace ide {

namespace {

// clang-format off
constexpr const char* kKeywords[] = {
    "__asm", "__automated", "__cdecl", "__classid", "__closure", "__declspec", "__dispid", "__except",
    "__export", "__fastcall", "__finally", "__import", "__inline", "__int64", "__msfastcall", "__msreturn",
    "__pascal", "__property", "__published", "__stdcall", "__try", "__uuidof", "_asm", "_cdecl", "_export",
    "_fastcall", "_import", "_pascal", "_stdcall", "asm", "auto", "bool", "break", "case", "catch", "cdecl",
    "char", "class", "const", "continue", "default", "delete", "do", "double", "else", "enum", "explicit",
    "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
    "new", "operator", "pascal", "private", "protected", "public", "register", "return", "short", "signed",
    "sizeof", "static", "struct", "switch", "this", "throw", "true", "try", "typedef", "typeid", "typename",
    "union", "unsigned", "uuid", "virtual", "void", "volatile", "wchar_t", "while",
};
// clang-format on

enum : int {
  kComment = 1,
  kName = 2,
  kSymbol = 3,
  kString = 4,
  kHex = 7,
  kReal = 6,
  kInteger = 5,
  kChar = 8,
  kPreprocessor = 9
};

TLexerStyle Style(const char* name, TColor color, TColor bgColor = clNone) {
  TLexerStyle s;
  s.name = name;
  s.color = color;
  s.bgColor = bgColor;
  return s;
}

}  // namespace

std::span<const char* const> GccKeywords() {
  return kKeywords;
}

TLexerDefinition SynGCC() {
  TLexerDefinition d;
  d.name = "SynGCC";
  d.styles = {Style("Default", clNone),       Style("Marked block", clHighlightText, clHighlight),
              Style("Symbol", clWindowText),  Style("Number", clWindowText),
              Style("String", clMaroon),      Style("Identifier", clWindowText),
              Style("Reserved word", clBlue), Style("Comment", clGreen),
              Style("Preprocessor", clGreen)};
  d.baseStyle = gsDefault;
  d.rules = {
      // A double quote up to the next double quote that no backslash precedes, or the line end.
      {"String", kString, gsString, R"re(".*?((?<!\\)"|$))re", false},
      {"Any name", kName, gsIdentifier, R"re([a-z_]\w*)re", false},
      {"HEX", kHex, gsNumber, R"re(0x[\da-f]*)re", false},
      {"Float", kReal, gsNumber, R"re(\d+ \.? \d+ e [\+\-]? \d+ | \d+ \. \d+)re", false},
      {"Integer", kInteger, gsNumber, R"re(\d+)re", false},
      // "#define" and the lines that a final backslash continues, then the rest of the last line.
      {"Define", kPreprocessor, gsPreprocessor, R"re(\#define(.*\\\s*\R)*.*)re", true},
      {"Preprocessor", kPreprocessor, gsPreprocessor, R"re(\#.*)re", false},
      {"Comment 1", kComment, gsComment, R"re((?s)/\*.*?(\*/|\Z))re", false},
      {"Comment 2", kComment, gsComment, R"re(//.*)re", false},
      {"Symbol", kSymbol, gsSymbol, R"re([/\+\-\*:=<>&/\|\^~\.]+)re", false},
      {"Single symbol", kSymbol, gsSymbol, R"re([\{\}\(\)\[\],;])re", false},
      {"Char", kChar, gsString, R"re('.*?('|$))re", false},
  };
  TKeywordRule keywords{"Key words", kName, gsReservedWord, {}, true};
  keywords.words.assign(std::begin(kKeywords), std::end(kKeywords));
  d.keywordRules = {keywords};
  return d;
}

}  // namespace ide
