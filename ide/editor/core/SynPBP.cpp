// The PBP definition as data.
#include "ide/editor/core/SynPBP.h"

namespace ide {

namespace {

// clang-format off
constexpr const char* kKeywords[] = {
    "abs", "adcin", "and", "andnot", "asm", "auxio", "bank0", "bank1", "bank10", "bank11", "bank12", "bank13",
    "bank14", "bank15", "bank2", "bank3", "bank4", "bank5", "bank6", "bank7", "bank8", "bank9", "banka", "bin",
    "bin1", "bin10", "bin11", "bin12", "bin13", "bin14", "bin15", "bin16", "bin2", "bin3", "bin4", "bin5",
    "bin6", "bin7", "bin8", "bin9", "bit", "branch", "branchl", "button", "byte", "call", "case", "clear",
    "clearwdt", "con", "cos", "count", "data", "dcd", "debug", "debugin", "dec", "dec1", "dec2", "dec3", "dec4",
    "dec5", "define", "dig", "disable", "div32", "dtmfout", "eeprom", "else", "enable", "end", "endasm",
    "endif", "ext", "for", "freqout", "get", "gosub", "goto", "hex", "hex1", "hex2", "hex3", "hex4", "hex5",
    "high", "hpwm", "hserin", "hserout", "i2cread", "i2cwrite", "ibin", "ibin1", "ibin10", "ibin11", "ibin12",
    "ibin13", "ibin14", "ibin15", "ibin16", "ibin2", "ibin3", "ibin4", "ibin5", "ibin6", "ibin7", "ibin8",
    "ibin9", "idec", "idec1", "idec2", "idec3", "idec4", "idec5", "if", "ihex", "ihex1", "ihex2", "ihex3",
    "ihex4", "ihex5", "include", "input", "interrupt", "is", "isbin", "isbin1", "isbin10", "isbin11",
    "isbin12", "isbin13", "isbin14", "isbin15", "isbin16", "isbin2", "isbin3", "isbin4", "isbin5", "isbin6",
    "isbin7", "isbin8", "isbin9", "isdec", "isdec1", "isdec2", "isdec3", "isdec4", "isdec5", "ishex", "ishex1",
    "ishex2", "ishex3", "ishex4", "ishex5", "lcdin", "lcdout", "let", "library", "long", "lookdown",
    "lookdown2", "lookup", "lookup2", "low", "max", "min", "mod", "nap", "ncd", "next", "not", "off", "on", "or",
    "ornot", "output", "owin", "owout", "pause", "pauseus", "peek", "peekcode", "poke", "pokecode", "pollin",
    "pollmode", "pollout", "pollrun", "pollwait", "pot", "pulsin", "pulsout", "put", "pwm", "random", "rctime",
    "read", "readcode", "rem", "rep", "resume", "return", "rev", "reverse", "sbin", "sbin1", "sbin10", "sbin11",
    "sbin12", "sbin13", "sbin14", "sbin15", "sbin16", "sbin2", "sbin3", "sbin4", "sbin5", "sbin6", "sbin7",
    "sbin8", "sbin9", "sdec", "sdec1", "sdec2", "sdec3", "sdec4", "sdec5", "select", "serin", "serin2",
    "serout", "serout2", "shex", "shex1", "shex2", "shex3", "shex4", "shex5", "shiftin", "shiftout", "sin",
    "skip", "sleep", "sound", "sqr", "step", "stop", "str", "swap", "symbol", "system", "then", "to", "toggle",
    "usbin", "usbinit", "usbout", "var", "wait", "waitstr", "wend", "while", "word", "write", "writecode", "xin",
    "xor", "xornot", "xout",
};

constexpr const char* kPreprocessorWords[] = {
    "#config", "#define", "#else", "#endconfig", "#endheader", "#endif", "#error", "#header", "#if", "#ifdef",
    "#ifndef", "#msg", "#undefine", "#warning",
};
// clang-format on

// Token kinds of the PBP rules.
enum : int { kComment = 1, kName = 2, kSymbol = 3, kString = 4, kPreprocessor = 9, kAsm = 10 };

TLexerStyle Style(const char* name, TColor color, uint8_t fontStyles = 0) {
  TLexerStyle s;
  s.name = name;
  s.color = color;
  s.fontStyles = fontStyles;
  return s;
}

}  // namespace

std::span<const char* const> PbpKeywords() {
  return kKeywords;
}
std::span<const char* const> PbpPreprocessorWords() {
  return kPreprocessorWords;
}

TLexerDefinition SynPBP() {
  TLexerDefinition d;
  d.name = "SynPBP";
  d.styles = {Style("Window", clWindowText),  Style("Preprocessor", clGrayText, fsBold),
              Style("String", clMaroon),      Style("Identifier", clWindowText),
              Style("Reserved Word", clBlue), Style("Comment", clGreen),
              Style("ASM", clMaroon)};
  d.baseStyle = -1;
  d.rules = {
      {"ASM", kAsm, psAsm, R"re(\@.*)re", false},
      {"ASM Block", kAsm, psAsm, R"re((?s)asm.*?(endasm|\Z))re", false},
      {"Preprocessor", kPreprocessor, psPreprocessor, R"re(\#[a-z_]\w*)re", false},
      {"Any name", kName, psIdentifier, R"re([a-z_]\w*)re", false},
      {"String", kString, psString, R"re(".*?("|$))re", false},
      {"Comment Line", kComment, psComment, R"re('.*)re", false},
      {"Symbol", kSymbol, -1, R"re([/,\.;:\(\)=<>\+\-&%\$]+)re", false},
  };
  TKeywordRule preprocessor{"preprocessor", kPreprocessor, psPreprocessor, {}, false};
  preprocessor.words.assign(std::begin(kPreprocessorWords), std::end(kPreprocessorWords));
  TKeywordRule keywords{"keywords", kName, psReservedWord, {}, false};
  keywords.words.assign(std::begin(kKeywords), std::end(kKeywords));
  d.keywordRules = {preprocessor, keywords};
  return d;
}

}  // namespace ide
