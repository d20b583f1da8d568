// Inline assembler blocks: the lines as written, the names they use and their equates.
#include "compiler/ast/cASTStatAsm.h"

#include <array>
#include <cctype>
#include <string_view>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/driver/cDodevurer.h"
#include "platform/Text.h"

namespace cv {

namespace {

// Words that are instructions of every core, never program names.
constexpr std::array<std::string_view, 7> kAsmKeywords = {"reset", "sleep", "nop", "clrwdt",
                                                          "call",  "pop",   "push"};

bool IsWordChar(unsigned char c) {
  return c == '#' || std::isdigit(c) != 0 || (c >= 64 && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (std::isdigit(c) == 0) return false;
  return true;
}

const TKindSet kDataKinds{kind::kVariable, kind::kArray, kind::kString, kind::kStringArray, kind::kFunction};

}  // namespace

TASTStatAsm::TASTStatAsm(TASTNode* parent, uint8_t blockKind, TPosition pos)
    : TASTStatement(parent, 0, pos), blockKind_(blockKind) {}

bool TASTStatAsm::AddLine(const std::string& line) {
  const std::string lower = plat::LowerAscii(plat::Trim(line));
  if (lower == "asm") return true;
  const size_t end = lower.find("end");
  if (end != std::string::npos && plat::Trim(lower.substr(end + 3)).rfind("asm", 0) == 0) return false;
  lines_.push_back(line);
  return true;
}

bool TASTStatAsm::IsAsmKeyword(const std::string& word) {
  const std::string lower = plat::LowerAscii(word);
  for (std::string_view keyword : kAsmKeywords)
    if (lower == keyword) return true;
  return false;
}

std::vector<std::string> TASTStatAsm::LineWords(const std::string& line) {
  std::vector<std::string> words;
  const std::string text = line.substr(0, line.find(';'));
  std::string word;
  auto take = [&] {
    if (!plat::Trim(word).empty()) words.push_back(plat::Trim(word));
    word.clear();
  };
  for (unsigned char c : text) {
    if (IsWordChar(c)) {
      word.push_back(static_cast<char>(c));
    } else {
      take();
    }
  }
  take();
  return words;
}

std::string TASTStatAsm::EscapeForC(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

void TASTStatAsm::Resolve() {
  for (const std::string& line : lines_) {
    for (const std::string& word : LineWords(line)) {
      if (IsAsmKeyword(word)) continue;
      TSym* symbol = FindSymbol(word);
      if (symbol == nullptr) continue;
      bool known = false;
      for (TSym* r : references_) known = known || r == symbol;
      if (known) continue;
      auto* procedure = dynamic_cast<TASTDecProc*>(symbol->declaringNode);
      if (symbol->Holds(kind::kSub) && procedure != nullptr) {
        // Named in assembler: the sub must exist as a routine of its own.
        procedure->SetInline(false);
        procedure->SetInlineAllowed(false);
      } else if (!symbol->Holds(kind::kFunction)) {
        symbol->CountUse(true);
      }
      if (symbol->scope == kScopeGlobal) continue;
      references_.push_back(symbol);
      if (symbol->Holds(kind::kFunction) && procedure != nullptr) symbol->currentAccess = procedure;
    }
  }
}

void TASTStatAsm::CountUse(bool increment) {
  if (increment) {
    ++useCounter_;
  } else if (useCounter_ > 0) {
    --useCounter_;
  }
  SetDead(useCounter_ == 0);
}

bool TASTStatAsm::IsUsed() {
  return useCounter_ > 0;
}

void TASTStatAsm::EmitEquate(TCodeList& code, const std::string& name, const std::string& value) {
  if (plat::EqualsNoCase(name, value)) return;
  const TDodevurerKind kind = GetDodevurerKind();
  if (kind == dkGCC) {
    std::string text = value;
    const size_t val = plat::FindNoCase(text, ".val");
    if (val != std::string::npos) text.erase(val, 4);
    if (GetDodevurerCore() == 1 && !AllDigits(text)) text = "_" + text;
    code.AddAsmLine(".equ " + name + ", " + text);
  } else if (kind == dkAllied16) {
    code.AddText("   .equ " + name + ", " + value);
  } else {
    code.AddText("   VARIABLE " + name + " = " + value);
  }
}

std::string TASTStatAsm::ValueText(TCodeList& code, TSym* symbol) {
  if (symbol->Holds(kind::kConstant) &&
      (symbol->baseType == basetype::kOrdinal || symbol->baseType == basetype::kBoolean))
    return code.PlaceText(code.NewOrdinalLiteral(symbol->ordinalValue));
  if (symbol->Holds(kind::kSub) && dynamic_cast<TASTDecProc*>(symbol->declaringNode) != nullptr)
    return symbol->IsUsed() ? "PROC_" + symbol->codeName : std::string();
  if (!SymKindIn(symbol->kinds, kDataKinds)) return {};
  // A single bit of a register at a fixed address needs no equate.
  if (symbol->aliasFlag != 0 && symbol->SizeInBits() == 1 && symbol->aliasTarget != nullptr &&
      symbol->aliasTarget->registerPlaced != 0)
    return {};
  TASTPlace* place = nullptr;
  std::string suffix;
  if (symbol->aliasFlag != 0 && symbol->aliasTarget != nullptr) {
    TSym* target = symbol->aliasTarget;
    place = code.NewIdPlace(target, target->SizeInBits(), target->isSigned != 0);
    if (symbol->memberBase != 0) suffix = " + " + std::to_string(symbol->memberBase / 8);
  } else if (symbol->Holds(kind::kFunction)) {
    if (!symbol->IsUsed()) return {};
    place = code.NewIdPlace(symbol, symbol->SizeInBits(), symbol->isSigned != 0);
  } else if (symbol->IsByReference()) {
    place = code.NewIdPlace(symbol, PointerWidth(symbol->kinds.Bytes(), symbol->passingMode), false);
  } else {
    place = code.NewIdPlace(symbol, symbol->SizeInBits(), symbol->isSigned != 0);
  }
  if (place == nullptr) return {};
  code.RegisterStorage(place);
  return code.PlaceText(place) + suffix;
}

void TASTStatAsm::Generate(TCodeList& code) {
  if (IsDead() || lines_.empty()) return;
  const TDodevurerKind kind = GetDodevurerKind();
  code.AddSourceLine(fileIndex, position);
  TASTCodeStatement* asmLine = nullptr;
  if (kind != dkGCC) {
    code.AddText("   asm");
    asmLine = code.LastStatementAdded();
  }
  for (TSym* symbol : references_) {
    const std::string value = ValueText(code, symbol);
    if (!value.empty()) EmitEquate(code, symbol->name, value);
  }
  std::vector<std::string> lines = lines_;
  if ((kind == dkPBP || kind == dkAllied8 || kind == dkAllied16) && lines.size() == 1 && asmLine != nullptr &&
      code.LastStatementAdded() == asmLine) {
    code.DeleteLastStatement();
    code.AddAsmLine(plat::TrimRight(lines.front()));
    return;
  }
  while (!lines.empty() && plat::Trim(lines.back()).empty()) lines.pop_back();
  if (kind == dkGCC) {
    for (const std::string& line : lines) {
      const size_t colon = line.find(" : ");
      if (colon != std::string::npos) {
        const std::string left = plat::Trim(line.substr(0, colon));
        code.AddAsmVolatile("\"" + EscapeForC(left) + "\" : " + plat::Trim(line.substr(colon + 3)));
      } else {
        code.AddAsmVolatile("\"" + EscapeForC(plat::Trim(line)) + "\"");
      }
    }
    return;
  }
  for (const std::string& line : lines) code.AddText(line);
  code.AddText("   endasm");
}

}  // namespace cv
