// The Gravine definition, built from the BASIC definition's styles and rules by name.
#include "ide/editor/core/SynGDS.h"

#include "ide/editor/core/SynVB.h"

namespace ide {

namespace {

constexpr const char* kKeywords[] = {
    "As",      "Asm",    "Bra", "Byte",   "Declare", "DelayMS", "DelayUS", "Device", "Dim",  "DWord",
    "Else",    "ElseIf", "End", "EndIf",  "Exit",    "Float",   "Gosub",   "Goto",   "High", "If",
    "Include", "Input",  "Low", "Output", "Return",  "Symbol",  "Then",    "Word",
};

const TTokenRule& RuleNamed(const TLexerDefinition& d, const char* name) {
  for (const TTokenRule& r : d.rules)
    if (r.name == name) return r;
  return d.rules.front();  // every name below exists in the BASIC definition
}

}  // namespace

std::span<const char* const> GdsKeywords() {
  return kKeywords;
}

TLexerDefinition SynGDS() {
  const TLexerDefinition basic = SynVB();
  TLexerDefinition d;
  d.name = "SynGDS";
  d.styles = basic.styles;
  // Reserved words on these pages are shown as typed.
  for (TLexerStyle& s : d.styles) s.caseDisplay = false;
  d.baseStyle = basic.baseStyle;
  TTokenRule device = RuleNamed(basic, "Device");
  device.name = "Device18";
  d.rules = {RuleNamed(basic, "ASM"),
             TTokenRule{"ASM Line", 12, bsAsm, R"re(@.*)re", false},
             RuleNamed(basic, "String"),
             RuleNamed(basic, "Any name"),
             device,
             RuleNamed(basic, "Float"),
             RuleNamed(basic, "Integer"),
             RuleNamed(basic, "Comment Line"),
             RuleNamed(basic, "Comment Block"),
             RuleNamed(basic, "HEX"),
             RuleNamed(basic, "BIN"),
             RuleNamed(basic, "Symbol"),
             RuleNamed(basic, "Preprocessor")};
  TKeywordRule keywords{"keywords", tkIdentifier, bsReservedWord, {}, false};
  keywords.words.assign(std::begin(kKeywords), std::end(kKeywords));
  TKeywordRule preprocessor = basic.keywordRules[1];
  d.keywordRules = {keywords, preprocessor};
  return d;
}

}  // namespace ide
