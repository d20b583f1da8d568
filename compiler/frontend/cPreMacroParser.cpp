// The macro scanner: characters, tokens, the two passes over a file, declarations, calls and
// alias declarations.
#include "compiler/frontend/cPreMacroParser.h"

#include <string_view>

#include "compiler/frontend/cPreControl.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsWordStart(char c) {
  return IsDigit(c) || IsLetter(c) || c == '_';
}
bool IsWordChar(char c) {
  return IsWordStart(c) || c == '.';
}
bool IsControl(char c) {
  return static_cast<uint8_t>(c) < 32;
}

int WordToken(const std::string& word) {
  // Compared in place, case ignored: this runs for every word of every module.
  static constexpr struct {
    std::string_view text;
    int token;
  } kWords[] = {
      {"private", TPreMacroParser::kPrivate},
      {"public", TPreMacroParser::kPublic},
      {"macro", TPreMacroParser::kMacro},
      {"sub", TPreMacroParser::kSub},
      {"function", TPreMacroParser::kFunction},
      {"interrupt", TPreMacroParser::kInterrupt},
      {"event", TPreMacroParser::kEvent},
      {"end", TPreMacroParser::kEnd},
      {"imports", TPreMacroParser::kImports},
      {"module", TPreMacroParser::kModule},
      {"program", TPreMacroParser::kProgram},
      {"asm", TPreMacroParser::kAsm},
      {"as", TPreMacroParser::kAs},
      {"dim", TPreMacroParser::kDim},
  };
  // Most words are none of them: the length (2 to 9) and the first letter rule them out at once.
  if (word.size() < 2 || word.size() > 9) return TPreMacroParser::kWord;
  switch (word[0] | 0x20) {
    case 'a':
    case 'd':
    case 'e':
    case 'f':
    case 'i':
    case 'm':
    case 'p':
    case 's':
      break;
    default:
      return TPreMacroParser::kWord;
  }
  const char first = static_cast<char>(word[0] | 0x20);
  for (const auto& w : kWords)
    if (w.text.size() == word.size() && w.text[0] == first && plat::EqualsNoCase(word, w.text))
      return w.token;
  return TPreMacroParser::kWord;
}

// After these a word names a routine or a declaration, never a macro call.
bool IsDeclaringToken(int token) {
  switch (token) {
    case TPreMacroParser::kMacro:
    case TPreMacroParser::kSub:
    case TPreMacroParser::kFunction:
    case TPreMacroParser::kInterrupt:
    case TPreMacroParser::kEvent:
    case TPreMacroParser::kPrivate:
    case TPreMacroParser::kPublic:
    case TPreMacroParser::kAs:
    case TPreMacroParser::kDim:
      return true;
    default:
      return false;
  }
}

// After these a word in a body names a routine: neither a nested call nor a parameter.
bool IsRoutineToken(int token) {
  return token == TPreMacroParser::kSub || token == TPreMacroParser::kFunction ||
         token == TPreMacroParser::kInterrupt || token == TPreMacroParser::kEvent;
}

}  // namespace

TPreMacroParser::TPreMacroParser(TPreMacro& registry, const TPreControl* control)
    : registry_(registry), control_(control) {}

void TPreMacroParser::Parse(const std::vector<std::string>& lines) {
  TPreMacroModule& module = Module();
  module.text = plat::JoinLinesCrLf(lines);
  // Read in place: nothing changes the module's text before it is expanded below.
  text_ = module.text;
  Scan();
  // Hooks may have moved the registry on; the module of this file is the one filled above.
  module.Expand();
}

void TPreMacroParser::ReportError(int number, TPosition position) {
  if (onError) onError(number, position);
}

// ---------------------------------------------------------------------------------------------
// Characters

inline char TPreMacroParser::PeekChar(size_t ahead) const {
  const size_t at = readCount_ + ahead;
  return at < text_.size() ? text_[at] : '\0';
}

inline char TPreMacroParser::ReadChar(bool blankInBody) {
  if (readCount_ >= text_.size()) {
    current_ = '\0';
    return current_;
  }
  current_ = text_[readCount_++];
  if (current_ == kCR) {
    ++line_;
    column_ = 0;
  } else if (current_ != kLF) {
    ++column_;
  }
  AppendToBody(blankInBody ? ' ' : current_);
  return current_;
}

inline void TPreMacroParser::AppendToBody(char c) {
  if (TPreMacroDec* dec = Module().declarationUnderConstruction.get()) dec->text.push_back(c);
}

bool TPreMacroParser::AtComment() const {
  const char c = PeekChar();
  if (c != '\'' && !(c == '/' && PeekChar(1) == '/')) return false;
  // Comments are blanked before the macro pass: what still looks like one is inside a string
  // literal when an odd number of quotes stands before it on its line.
  bool inString = false;
  for (size_t i = readCount_; i > 0 && text_[i - 1] != kLF && text_[i - 1] != kCR; --i)
    if (text_[i - 1] == '"') inString = !inString;
  return !inString;
}

void TPreMacroParser::SkipComment() {
  // Up to the line end, which stays for the line-end token; a body keeps its length in blanks.
  while (readCount_ < text_.size() && PeekChar() != kCR) ReadChar(true);
}

// ---------------------------------------------------------------------------------------------
// Tokens

void TPreMacroParser::Restart() {
  line_ = 1;
  column_ = 0;
  readCount_ = 0;
  current_ = '\0';
  token_ = previousToken_ = kNone;
  publicFlag_ = false;
}

void TPreMacroParser::NextToken() {
  previousToken_ = token_;
  for (;;) {
    if (readCount_ >= text_.size()) {
      token_ = kEndOfText;
      return;
    }
    const char c = PeekChar();
    if ((c == '\'' || c == '/') && AtComment()) {
      SkipComment();
      continue;
    }
    switch (c) {
      case '"':
        ReadChar();
        token_ = kQuote;
        return;
      case '(':
        ReadChar();
        token_ = kOpen;
        return;
      case ')':
        ReadChar();
        token_ = kClose;
        return;
      case ',':
        ReadChar();
        token_ = kComma;
        return;
      case '.':
        ReadChar();
        token_ = kDot;
        return;
      case kCR:
        ReadChar();
        if (PeekChar() == kLF) {
          ReadChar();
          token_ = kLineEnd;
          return;
        }
        continue;
      default:
        break;
    }
    if (c == ' ') {
      // A run of blanks at once, as ReadChar would take them one by one: no line end, no comment.
      size_t end = readCount_ + 1;
      while (end < text_.size() && text_[end] == ' ') ++end;
      if (TPreMacroDec* dec = Module().declarationUnderConstruction.get())
        dec->text.append(end - readCount_, ' ');
      column_ += static_cast<int32_t>(end - readCount_);
      current_ = ' ';
      readCount_ = end;
      continue;
    }
    if (!IsWordStart(c)) {
      ReadChar();
      continue;
    }
    tokenOffset_ = static_cast<int32_t>(readCount_);
    ReadChar();
    tokenLine_ = line_;
    tokenColumn_ = column_;
    // The rest of the word at once: word characters are no line ends, so each one moves the
    // column by one and goes into a body under construction as it stands, as ReadChar would do.
    size_t end = readCount_;
    while (end < text_.size() && IsWordChar(text_[end])) ++end;
    if (end > readCount_) {
      if (TPreMacroDec* dec = Module().declarationUnderConstruction.get())
        dec->text.append(text_, readCount_, end - readCount_);
      column_ += static_cast<int32_t>(end - readCount_);
      current_ = text_[end - 1];
      readCount_ = end;
    }
    // Assigned in place: the token's buffer is reused from word to word.
    tokenText_.assign(text_, static_cast<size_t>(tokenOffset_),
                      readCount_ - static_cast<size_t>(tokenOffset_));
    token_ = WordToken(tokenText_);
    return;
  }
}

bool TPreMacroParser::SkipToLineEnd() {
  NextToken();
  return token_ == kLineEnd || token_ == kEndOfText;
}

bool TPreMacroParser::ReadArgument() {
  while (PeekChar() == ' ') ReadChar();
  const char first = PeekChar();
  if (first == '"') {
    const size_t start = readCount_;
    ReadChar();
    while (readCount_ < text_.size() && PeekChar() != '"' && !IsControl(PeekChar())) ReadChar();
    if (PeekChar() == '"') ReadChar();
    tokenText_ = text_.substr(start, readCount_ - start);
    return true;
  }
  if (IsControl(first) || first == ')' || first == ',') return false;
  tokenOffset_ = static_cast<int32_t>(readCount_);
  tokenLine_ = line_;
  tokenColumn_ = column_ + 1;
  int depth = 0;
  bool inString = false;
  while (readCount_ < text_.size()) {
    const char c = PeekChar();
    if (IsControl(c)) break;
    if (!inString) {
      if (c == ',' && depth == 0) break;
      if (c == ')') {
        if (depth == 0) break;
        --depth;
      } else if (c == '(') {
        ++depth;
      }
    }
    if (c == '"') inString = !inString;
    ReadChar();
  }
  tokenText_ =
      text_.substr(static_cast<size_t>(tokenOffset_), readCount_ - static_cast<size_t>(tokenOffset_));
  return true;
}

bool TPreMacroParser::ReadQuotedName() {
  while (PeekChar() == ' ' || PeekChar() == kCR || PeekChar() == kLF) ReadChar();
  if (PeekChar() != '"') return false;
  ReadChar();
  tokenLine_ = line_;
  tokenColumn_ = column_;
  const size_t start = readCount_;
  while (readCount_ < text_.size() && PeekChar() != '"' && !IsControl(PeekChar())) ReadChar();
  tokenText_ = text_.substr(start, readCount_ - start);
  return true;
}

bool TPreMacroParser::NoMacroIn(const std::string& argument) {
  bool inString = false;
  for (size_t i = 0; i < argument.size();) {
    if (argument[i] == '"') inString = !inString;
    if (inString || !IsWordChar(argument[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < argument.size() && IsWordChar(argument[end])) ++end;
    if (registry_.FindMacro(argument.substr(i, end - i), -1)) return false;
    i = end;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The two passes

void TPreMacroParser::Scan() {
  // Pass 1: declarations and imports.
  Restart();
  NextToken();
  while (token_ != kEndOfText) {
    if (token_ == kPrivate || token_ == kPublic) {
      publicFlag_ = token_ == kPublic;
      NextToken();
      if (token_ == kDim) {
        NextToken();
        ParseAliases(publicFlag_);
      }
    } else if (token_ == kDim) {
      NextToken();
      ParseAliases(publicFlag_);
    }
    if (token_ == kMacro) {
      Module().BeginDecl();
      ParseDeclaration(true);
      Module().EndDecl();
    } else if (token_ == kModule || token_ == kProgram) {
      NextToken();
      if (token_ == kWord) Module().name = tokenText_;
    } else if (token_ == kImports) {
      ParseImport();
    }
    publicFlag_ = false;
    NextToken();
  }

  // Pass 2: calls. With no macro in reach every look-up of the pass would fail, so it would find
  // no call, alias or error: the pass is left out.
  if (!Module().ReachesAnyDeclaration()) return;
  Restart();
  NextToken();
  bool inString = false;
  while (token_ != kEndOfText) {
    if (token_ == kPrivate || token_ == kPublic) {
      publicFlag_ = token_ == kPublic;
      NextToken();
      if (token_ == kDim) {
        NextToken();
        ParseAliases(publicFlag_);
      }
    } else if (token_ == kDim) {
      NextToken();
      ParseAliases(publicFlag_);
    }
    if (token_ == kMacro) {
      ParseDeclaration(false);
    } else if (token_ == kQuote) {
      inString = !inString;
    } else if (token_ == kWord && !inString && !IsDeclaringToken(previousToken_) &&
               registry_.FindMacro(tokenText_, -1)) {
      Module().BeginCall();
      const bool examineNext = ParseCall();
      Module().EndCall();
      publicFlag_ = false;
      // A call without parentheses has read the token after its name: that token is looked at
      // like any other (it may be a quote or another call).
      if (examineNext) continue;
    }
    publicFlag_ = false;
    NextToken();
  }
}

void TPreMacroParser::ParseImport() {
  std::string name;
  TPosition position;
  if (ReadQuotedName()) {
    name = tokenText_;
    position = TokenPosition();
  } else {
    NextToken();
    if (token_ != kWord) return;
    name = tokenText_;
    position = TokenPosition();
  }
  if (control_) {
    const TPreSym* sym = control_->FindSymbol(name);
    if (sym && sym->kind == kPreKindString) name = sym->stringValue;
  }
  registry_.PushNewModule();
  if (onImport) onImport(name, position);
  registry_.PopModule();
}

void TPreMacroParser::ParseAliases(bool isPublic) {
  // The names' list is kept from one declaration to the next, so it is allocated once.
  std::vector<std::string>& names = aliasNames_;
  names.clear();
  while (token_ == kWord || token_ == kComma) {
    if (token_ == kWord) names.push_back(tokenText_);
    NextToken();
  }
  if (token_ != kAs) return;
  NextToken();
  if (token_ != kWord) return;
  TPreMacroDec* macro = registry_.FindMacro(tokenText_, -1);
  if (!macro) return;
  for (const std::string& aliasName : names) {
    if (Module().FindLocalDecl(aliasName, -1)) continue;
    auto copy = std::make_unique<TPreMacroDec>();
    copy->Assign(*macro);
    copy->alias = aliasName;
    copy->isPublic = isPublic;
    Module().declarations.push_back(std::move(copy));
  }
}

// ---------------------------------------------------------------------------------------------
// Declarations

void TPreMacroParser::ParseDeclaration(bool recording) {
  TPreMacroModule& module = Module();
  TPreMacroDec* dec = recording ? module.declarationUnderConstruction.get() : nullptr;
  if (recording && !dec) return;
  auto discard = [&] {
    if (recording) module.DiscardDecl();
  };

  // Header: macro Name(parameters), alone on its line.
  NextToken();
  if (token_ != kWord) return discard();
  const TPosition namePosition = TokenPosition();
  if (recording) {
    dec->name = tokenText_;
    dec->isPublic = publicFlag_;
  }
  NextToken();
  if (token_ != kOpen) return discard();
  if (recording) {
    ParseParameters(*dec);
  } else {
    do NextToken();
    while (token_ != kClose && token_ != kLineEnd && token_ != kEndOfText);
  }
  if (token_ != kClose || !SkipToLineEnd()) return discard();
  if (recording) {
    dec->text.clear();
    dec->startOffset = static_cast<int32_t>(readCount_);
  }

  // Body, up to a line that begins with "end macro".
  int asmDepth = 0;
  bool inString = false;
  NextToken();
  for (;;) {
    if (token_ == kEndOfText) return discard();
    if (token_ == kEnd && previousToken_ == kLineEnd) {
      const int32_t endOffset = tokenOffset_;
      NextToken();
      if (token_ == kAsm) {
        --asmDepth;
        NextToken();
        continue;
      }
      if (token_ == kMacro) {
        if (!SkipToLineEnd()) return discard();
        if (recording) {
          if (module.FindLocalDecl(dec->VisibleName(), dec->ArgCount())) {
            ReportError(10, namePosition);
            return discard();
          }
          dec->endOffset = endOffset;
        }
        return;
      }
      continue;  // the token after "end" is examined like any other
    }
    if (token_ == kAsm) {
      ++asmDepth;
    } else if (token_ == kQuote) {
      inString = !inString;
    } else if (token_ == kWord && !inString && !IsRoutineToken(previousToken_)) {
      if (asmDepth == 0 && registry_.FindMacro(tokenText_, -1)) {
        discard();
        ReportError(110, TokenPosition());
        return;
      }
      if (recording) {
        if (dec->FindParam(tokenText_) >= 0) {
          dec->AddOccurrence(tokenText_, tokenOffset_);
        } else if (const size_t dot = tokenText_.find('.'); dot != std::string::npos) {
          const std::string first = tokenText_.substr(0, dot);
          if (dec->FindParam(first) >= 0) dec->AddOccurrence(first, tokenOffset_);
        }
      }
    }
    NextToken();
  }
}

void TPreMacroParser::ParseParameters(TPreMacroDec& dec) {
  if (!ReadArgument()) {
    NextToken();
    return;
  }
  dec.AddArg(tokenText_, tokenOffset_);
  NextToken();
  while (token_ == kComma) {
    if (ReadArgument()) dec.AddArg(tokenText_, tokenOffset_);
    NextToken();
  }
}

// ---------------------------------------------------------------------------------------------
// Calls

bool TPreMacroParser::ParseCall() {
  TPreMacroModule& module = Module();
  TPreMacroCall* call = module.callUnderConstruction.get();
  if (!call) return false;
  call->name = call->text = tokenText_;
  call->startOffset = tokenOffset_;
  call->line = tokenLine_;
  call->column = tokenColumn_;
  const auto nameEnd = static_cast<int32_t>(tokenOffset_ + tokenText_.size());

  NextToken();
  bool examineNext = false;
  if (token_ == kOpen) {
    if (!ParseArguments(*call) || token_ != kClose) {
      module.DiscardCall();
      return false;
    }
    // After the closing parenthesis: the place of the ")" itself.
    int32_t end = static_cast<int32_t>(readCount_);
    if (current_ == kLF)
      end -= 2;
    else if (current_ == kCR)
      end -= 1;
    call->endOffset = end;
  } else {
    // Without an argument list the call is its name alone; what follows is not part of it.
    call->endOffset = nameEnd;
    examineNext = true;
  }
  TPreMacroDec* dec = registry_.FindMacro(call->VisibleName(), call->ArgCount());
  if (!dec) {
    module.DiscardCall();
    return examineNext;
  }
  call->Link(dec);
  return examineNext;
}

bool TPreMacroParser::ParseArguments(TPreMacroCall& call) {
  auto addChecked = [&] {
    if (!NoMacroIn(tokenText_)) {
      ReportError(111, TokenPosition());
      return false;
    }
    call.AddArg(tokenText_, tokenOffset_);
    return true;
  };
  if (!ReadArgument()) {
    NextToken();
    return true;
  }
  if (!addChecked()) return false;
  NextToken();
  while (token_ == kComma) {
    if (ReadArgument() && !addChecked()) return false;
    NextToken();
  }
  return true;
}

}  // namespace cv
