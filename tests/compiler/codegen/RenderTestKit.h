#pragma once
// Helpers of the optimiser and renderer tests: a statement-class table put back after each test,
// the large-ROM answer of a test, readable operand places built by hand (a variable's text is its
// name; temporaries get fixed addresses and place numbers, so their texts are known), and two
// views of a code list: a neutral one-line description per statement and the rendered lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CodegenTestKit.h"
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

}  // namespace cgtest
