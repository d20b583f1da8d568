#pragma once
// TPreMacroParser: the macro scanner. It reads one file's preprocessed text and fills the current
// module of the macro registry: the module's name, its imports (each followed through the import
// hook), its macro declarations with their parameters, bodies and parameter occurrences, alias
// declarations (dim name as Macro) and every call of a known macro. It does not parse the
// language; it looks at words, parentheses, commas, quotes and line ends only.
//
// Two passes run over the text: the first collects declarations and imports, so that the second
// can find calls of macros declared anywhere in the file or made public by its imports.
//
// Design choice: the text reaching the scanner has its comments blanked already, so a "'" or "//"
// can only be left inside a string literal; the comment rule therefore applies only outside the
// string literals of the current line, and a quote inside a macro argument or a "," or ")" inside
// nested parentheses does not end the argument.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/driver/cPosition.h"
#include "compiler/frontend/cPreMacro.h"
#include "platform/Object.h"

namespace cv {

class TPreControl;

class TPreMacroParser : public plat::TObject {
 public:
  // Token codes.
  enum TToken : int {
    kNone = 0,
    kMacro = 10,
    kSub = 11,
    kFunction = 12,
    kInterrupt = 13,
    kEvent = 14,
    kModule = 20,
    kProgram = 21,
    kImports = 22,
    kPrivate = 30,
    kPublic = 31,
    kAsm = 32,
    kEnd = 101,
    kOpen = 102,
    kClose = 103,
    kWord = 104,
    kComma = 105,
    kDot = 106,
    kQuote = 107,
    kAs = 108,
    kDim = 109,
    kLineEnd = 200,
    kEndOfText = 201,
  };

  using TImportHook = std::function<void(const std::string& name, TPosition position)>;
  using TErrorHook = std::function<void(int number, TPosition position)>;

  // `control` answers import names that are string symbols; it may be null.
  explicit TPreMacroParser(TPreMacro& registry, const TPreControl* control = nullptr);

  TImportHook onImport;
  TErrorHook onError;

  // The lines become the current module's text; both passes run; the module is expanded.
  void Parse(const std::vector<std::string>& lines);

 private:
  void Scan();
  void Restart();
  void NextToken();
  char ReadChar(bool blankInBody = false);
  char PeekChar(size_t ahead = 0) const;
  void AppendToBody(char c);
  bool AtComment() const;
  void SkipComment();
  bool SkipToLineEnd();
  bool ReadArgument();
  bool ReadQuotedName();
  bool NoMacroIn(const std::string& argument);
  void ParseDeclaration(bool recording);
  void ParseParameters(TPreMacroDec& dec);
  // True when the token after the call's name is still to be examined.
  bool ParseCall();
  bool ParseArguments(TPreMacroCall& call);
  void ParseAliases(bool isPublic);
  void ParseImport();
  void ReportError(int number, TPosition position);
  TPreMacroModule& Module() const { return *registry_.Current(); }
  TPosition TokenPosition() const { return {tokenLine_, tokenColumn_}; }

  TPreMacro& registry_;
  const TPreControl* control_;
  bool publicFlag_ = false;
  int token_ = kNone;
  int previousToken_ = kNone;
  char current_ = 0;
  std::string tokenText_;
  std::string_view text_;  // the module's text
  std::vector<std::string> aliasNames_;
  size_t readCount_ = 0;
  int32_t line_ = 1;
  int32_t column_ = 0;
  int32_t tokenLine_ = 0;
  int32_t tokenColumn_ = 0;
  int32_t tokenOffset_ = 0;
};

}  // namespace cv
