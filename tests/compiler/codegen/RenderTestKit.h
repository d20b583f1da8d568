#pragma once
// Helpers of the optimiser and renderer tests: a statement-class table put back after each test,
// the large-ROM answer of a test, readable operand places built by hand (a variable's text is its
// name; temporaries get fixed addresses and place numbers, so their texts are known), and two
// views of a code list: a neutral one-line description per statement and the rendered lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CodegenTestKit.h"
#include "backend8/run/Statement_handlers.h"
#include "backend8/translator/Statement_dispatcher.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cDodevurer.h"
#include "platform/Text.h"

namespace cgtest {

// Installs statement classes for the kinds of a test and puts the table back afterwards.
class StatementClassGuard {
 public:
  void Install(uint8_t kind, cv::TStatementMaker maker) {
    saved_.emplace_back(kind, cv::SetStatementClass(kind, maker));
  }
  ~StatementClassGuard() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) cv::SetStatementClass(it->first, it->second);
  }

 private:
  std::vector<std::pair<uint8_t, cv::TStatementMaker>> saved_;
};

// The device's program memory is larger than 64 KiB while set; forgotten afterwards.
class LargeRomGuard {
 public:
  void Set(bool large) {
    large_ = large;
    cv::SetLargeRomQuery([this] { return large_; });
  }
  ~LargeRomGuard() { cv::SetLargeRomQuery({}); }

 private:
  bool large_ = false;
};

// Builds places and statements in a code list. Places are owned by the list.
class ListBuilder {
 public:
  explicit ListBuilder(cv::TASTCode& code) : code_(code) {}

  // A variable whose text is its name.
  cv::TASTPlaceID* Var(const std::string& name, int32_t bits, bool isSigned = false,
                       uint8_t typeCode = cv::basetype::kOrdinal) {
    symbols_.push_back(std::make_unique<cv::TSym>(name));
    auto* place = code_.Own(new cv::TASTPlaceID(cv::TKindSet{cv::kind::kVariable}, typeCode));
    place->Symbol = symbols_.back().get();
    place->StorageText = 0;
    place->Name = name;
    place->SizeBits = bits;
    place->Signed = isSigned ? 1 : 0;
    return place;
  }
  cv::TASTPlaceID* Real(const std::string& name) { return Var(name, 32, true, cv::basetype::kReal); }
  // A string variable (Char-typed, kind set {string}).
  cv::TASTPlaceID* StringVar(const std::string& name, int32_t bits = 88) {
    cv::TASTPlaceID* place = Var(name, bits, false, cv::basetype::kChar);
    place->KindSet.Add(cv::kind::kString);
    return place;
  }
  cv::TASTPlaceID* CharVar(const std::string& name) { return Var(name, 8, false, cv::basetype::kChar); }
  // Moves a place into program memory.
  template <class P>
  P* InCode(P* place) {
    place->KindSet.Add(cv::kind::kProgramMemory);
    return place;
  }
  template <class P>
  P* Through(P* place, uint8_t accessMode) {
    place->AccessMode = accessMode;
    return place;
  }

  // A data temporary "W<address>_U<bits>_<number>" (or "_S" when signed).
  cv::TASTPlaceTMPData* Temp(int32_t address, int32_t bits, int32_t number, bool isSigned = false) {
    auto* temp =
        code_.Own(new cv::TASTPlaceTMPData(cv::TKindSet{cv::kind::kVariable}, cv::basetype::kOrdinal));
    Fill(*temp, address, bits, number);
    temp->Signed = isSigned ? 1 : 0;
    return temp;
  }
  // A pointer temporary "W<address>_ADR_<number>"; bits is the access size.
  cv::TASTPlaceTMPAddress* Pointer(int32_t address, int32_t number, int32_t bits = 8,
                                   uint8_t accessMode = cv::kAccessIndirect) {
    auto* temp =
        code_.Own(new cv::TASTPlaceTMPAddress(cv::TKindSet{cv::kind::kVariable}, cv::basetype::kOrdinal));
    Fill(*temp, address, bits, number);
    temp->AccessMode = accessMode;
    return temp;
  }
  // A pointer to one bit: access size 1 with a bit place.
  cv::TASTPlaceTMPAddress* PointerBit(int32_t address, int32_t number, cv::TASTPlace* bit) {
    cv::TASTPlaceTMPAddress* p = Pointer(address, number, 1);
    p->BitPlace = bit;
    return p;
  }
  // The index register itself, standing for the pointer.
  cv::TASTPlaceTMPAddressTarget* Target(const std::string& reg, const cv::TASTPlace* pointer) {
    return code_.NewTargetTemp(reg, pointer);
  }

  cv::TASTPlaceLabel* Label(const std::string& name) { return code_.Own(new cv::TASTPlaceLabel(name)); }
  cv::TASTPlaceLabelComment* Line(const std::string& text) {
    return code_.Own(new cv::TASTPlaceLabelComment(text));
  }
  cv::TASTPlaceLiteralOrdinal* Lit(int64_t value) { return code_.NewOrdinalLiteral(value); }
  cv::TASTPlaceLiteralOrdinal* SignedLit(int32_t bits, int64_t value) {
    return code_.NewTypedOrdinalLiteral(bits, true, value);
  }
  cv::TASTPlaceLiteralChar* Char(uint8_t code) { return code_.NewCharLiteral(code); }
  cv::TASTPlaceLiteralString* Str(const std::string& text) {
    return code_.NewStringLiteral(text, static_cast<int32_t>(text.size() + 1) * 8);
  }

  cv::TASTCodeStatement* Add(uint8_t opcode, cv::TASTPlace* d, cv::TASTPlace* a = nullptr,
                             cv::TASTPlace* b = nullptr) {
    return code_.AddStatement(opcode, d, a, b);
  }

  cv::TASTCode& code() { return code_; }

 private:
  static void Fill(cv::TASTPlaceTMP& temp, int32_t address, int32_t bits, int32_t number) {
    temp.StorageClass = cv::kStorageWorkingTemp;
    temp.Address = address;
    temp.SizeBits = bits;
    temp.PlaceNumber = number;
    temp.Name = "T";
  }

  cv::TASTCode& code_;
  std::vector<std::unique_ptr<cv::TSym>> symbols_;
};

// One line per statement: a short name of the opcode and the texts of its places.
inline std::string Describe(const cv::TASTCodeStatement& s) {
  static const std::pair<uint8_t, const char*> kNames[] = {
      {0, "label"}, {1, "define"}, {2, "add"},   {3, "sub"},    {6, "mul"},   {9, "and"},
      {12, "if="},  {13, "if<"},   {14, "if>"},  {15, "if<="},  {16, "if>="}, {17, "if<>"},
      {25, "ifs="}, {26, "ifs<>"}, {32, "let"},  {34, "gosub"}, {35, "call"}, {36, "end"},
      {40, "goto"}, {44, "exit"},  {47, "addr"}, {57, "clear"},
  };
  std::string text = std::to_string(s.opcode);
  for (const auto& [op, name] : kNames)
    if (op == s.opcode) text = name;
  const char* sep = " ";
  for (const cv::TASTPlace* p : {s.firstPlace, s.operand1, s.operand2}) {
    text += sep + (p ? p->GetText() : std::string("-"));
    sep = ",";
  }
  return text;
}

inline std::vector<std::string> Describe(const cv::TASTCode& code) {
  std::vector<std::string> lines;
  for (const cv::TASTCodeStatement* s = code.FirstStatement; s; s = s->next) lines.push_back(Describe(*s));
  return lines;
}

// The list rendered, each item split into its lines.
inline std::vector<std::string> RenderedLines(cv::TASTCode& code) {
  std::vector<std::string> items;
  code.Render(items);
  std::vector<std::string> lines;
  for (const std::string& item : items)
    for (const std::string& line : plat::SplitLines(item)) lines.push_back(line);
  return lines;
}

inline std::string RenderText(cv::TASTCodeStatement* s) {
  std::string text = "left over";
  s->Render(text);
  return text;
}

// ---- what the native back end reads ----------------------------------------------------------

// The members of the back end's signed families: a word with a family prefix that is not among
// them translates into nothing.
inline const std::set<std::string>& SignedFamilyWords() {
  static const std::set<std::string> words = [] {
    std::set<std::string> w;
    const char* common[] = {"0808", "08CV", "1616", "16CV", "3232", "32CV"};
    const char* constantFirst[] = {"CV08", "CV16", "CV32"};
    const char* widths[] = {"_08", "_16", "_32"};
    auto arithmetic = [&](const std::string& family, bool withConstantFirst) {
      for (const char* pair : common)
        for (const char* width : widths) w.insert(family + pair + width);
      if (withConstantFirst)
        for (const char* pair : constantFirst)
          for (const char* width : widths) w.insert(family + pair + width);
    };
    arithmetic("ADD#SIGNED_", false);
    arithmetic("MULT#SIGNED_", false);
    arithmetic("SUB#SIGNED_", true);
    arithmetic("DIV#SIGNED_", true);
    arithmetic("MOD#SIGNED_", true);
    for (const char* family : {"LESS#SIGNED_", "LESSE#SIGNED_", "GTR#SIGNED_", "GTRE#SIGNED_"}) {
      for (const char* pair : common) w.insert(std::string(family) + pair);
      for (const char* pair : constantFirst) w.insert(std::string(family) + pair);
    }
    return w;
  }();
  return words;
}

inline bool HasSignedPrefix(const std::string& word) {
  for (const char* prefix : {"ADD#", "MULT#", "SUB#", "DIV#", "MOD#", "LESS#", "LESSE#", "GTR#", "GTRE#"})
    if (word.rfind(prefix, 0) == 0) return true;
  return false;
}

// The lines of a native text that the back end would not read as meant: a statement word it does
// not know (unless listed as expected), a signed-family word that is no member, or an assignment
// whose destination is a statement word. Labels, comments, "@" lines and asm blocks are skipped.
inline std::vector<std::string> BackEndWordProblems(const std::string& text,
                                                    const std::set<std::string>& expectedUnknown) {
  b8::Install_statement_handlers();  // the statement words of every module of the back end
  std::vector<std::string> problems;
  bool inAsm = false;
  for (const std::string& raw : plat::SplitLines(text)) {
    const std::string line = plat::Trim(raw);
    if (line.empty()) continue;
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
      const size_t end = line.find(' ', at);
      words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (end == std::string::npos) break;
      at = line.find_first_not_of(' ', end);
    }
    const std::string word = plat::UpperAscii(words[0]);
    if (inAsm) {
      inAsm = word != "ENDASM";
      continue;
    }
    if (word == "ASM") {
      inAsm = true;
      continue;
    }
    if (line[0] == '\'' || line[0] == '@' || (words.size() == 1 && line.back() == ':')) continue;
    if (word == "LET" || (words.size() > 1 && words[1] == "=")) {
      const std::string dest = plat::UpperAscii(word == "LET" ? words.at(1) : words[0]);
      if (b8::Is_statement_word(dest)) problems.push_back("destination is a statement word: " + raw);
      continue;
    }
    if (expectedUnknown.count(word)) continue;
    if (HasSignedPrefix(word)) {
      if (!SignedFamilyWords().count(word)) problems.push_back("no member of its family: " + raw);
    } else if (!b8::Is_statement_word(word)) {
      problems.push_back("unknown word: " + raw);
    }
  }
  return problems;
}

}  // namespace cgtest
