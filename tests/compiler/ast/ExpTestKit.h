#pragma once
// Pieces of the expression tests: a stand-in variable (a scalar symbol's value, no identifier), the
// routine calls the identifier unit makes for operators, and a scope that declares routines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AstTestKit.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/codegen/cASTCode.h"

namespace exptest {

using cv::TASTExp;
using cv::TPosition;

// A variable of a base type and size: the symbol belongs to the variable. Two variables made
// over the same symbol are the same variable item.
class TVar : public TASTExp {
 public:
  TVar(cv::TSym* symbol, TPosition at) : TASTExp(nullptr) {
    position = at;
    Symbol = symbol;
    RootSymbol = symbol;
    Name = symbol->name;
    TakeTypeFromSymbol(symbol);
  }
  bool IsSameVariable(const TASTExp* other) const override {
    return other != nullptr && other->Symbol == Symbol && dynamic_cast<const TVar*>(other) != nullptr;
  }
  void CountUse(bool increment) override { Symbol->CountUse(increment); }
  bool IsUsed() override { return Symbol->IsUsed(); }
  void Generate(cv::TCodeList& code) override { ResultPlace = code.NewIdPlace(Symbol, GetBitSize(), Signed); }
};

// An identifier bound to the symbol under the scope, as the parsers leave a name they found.
inline std::unique_ptr<TASTExp> BoundId(cv::TASTNode* scope, cv::TSym* symbol, TPosition at = {2, 3}) {
  auto id = std::make_unique<cv::TASTExpID>(scope, at, symbol->name);
  id->SetSymbol(symbol);
  id->SetRootSymbol(symbol);
  id->TakeTypeFromSymbol(symbol);
  return id;
}

// Symbols owned by the test.
class TSymbols {
 public:
  cv::TSym* Make(const std::string& name, uint8_t baseType, int32_t bits, bool isSigned, int32_t length = 0) {
    auto s = std::make_unique<cv::TSym>(name);
    s->kinds = cv::TKindSet{cv::kind::kVariable};
    s->baseType = baseType;
    s->elementSize = bits;
    s->isSigned = isSigned ? 1 : 0;
    s->length = length;
    s->useCount = 1;
    symbols_.push_back(std::move(s));
    return symbols_.back().get();
  }

 private:
  std::vector<std::unique_ptr<cv::TSym>> symbols_;
};

// A routine call that replaced an operator or conversion: the identifier the identifier unit
// made (NewRoutineCall), else none.
inline const cv::TASTExpID* AsCall(const TASTExp* e) {
  return dynamic_cast<const cv::TASTExpID*>(e);
}
inline const cv::TASTExpID* AsCall(const std::unique_ptr<TASTExp>& e) {
  return AsCall(e.get());
}

// Makes the sub handle an event: an event expression bound to it, as HANDLES does.
inline void HandleAnEvent(cv::TASTDecSub& sub) {
  auto event = std::make_unique<TASTExp>(nullptr);
  event->SetTypeFlags(cv::TKindSet{cv::kind::kEvent});
  sub.BindEvent(std::move(event));
}

// A scope node whose table declares the routines given, as functions with a byte result.
class TRoutineScope : public cv::TASTLink {
 public:
  explicit TRoutineScope(const std::vector<std::string>& routines = {}) : TASTLink(nullptr, 53) {
    for (const auto& r : routines) Declare(r);
  }
  void Declare(const std::string& routine) {
    auto s = std::make_unique<cv::TSym>(routine);
    s->kinds = cv::TKindSet{cv::kind::kFunction};
    s->baseType = cv::basetype::kOrdinal;
    s->elementSize = 8;
    AddSymbol(std::move(s));
  }
};

// A binary operator node made as the parsers make it, then rewritten as its holder would.
inline std::unique_ptr<TASTExp> Bin(cv::TASTNode* scope, uint8_t op, std::unique_ptr<TASTExp> left,
                                    std::unique_ptr<TASTExp> right, TPosition at = {3, 9}) {
  std::unique_ptr<TASTExp> node =
      std::make_unique<cv::TASTExpBinOp>(scope, op, std::move(left), std::move(right), at);
  cv::RewriteExpression(node);
  return node;
}

inline std::unique_ptr<TASTExp> Ord(int64_t value, TPosition at = {3, 1},
                                    uint8_t typeCode = cv::basetype::kOrdinal) {
  return cv::TASTExpConstOrdinal::FromValue(nullptr, at, value, typeCode);
}
inline std::unique_ptr<TASTExp> Bool(bool value, TPosition at = {3, 1}) {
  return cv::TASTExpConstOrdinal::FromValue(nullptr, at, value ? 1 : 0, cv::basetype::kBoolean);
}
inline std::unique_ptr<TASTExp> Real(long double value, TPosition at = {3, 1}) {
  return cv::TASTExpConstReal::FromValue(nullptr, at, value);
}
inline std::unique_ptr<TASTExp> Str(const std::string& text, TPosition at = {3, 1}) {
  return cv::TASTExpConstString::FromValue(nullptr, at, text);
}

// The statements of a code list as "opcode:first place text" items.
inline std::vector<std::string> Statements(const cv::TASTCode& code) {
  std::vector<std::string> out;
  for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) {
    std::string item = std::to_string(s->opcode);
    if (auto* label = dynamic_cast<const cv::TASTPlaceLabel*>(s->firstPlace)) item += ":" + label->Name;
    out.push_back(item);
  }
  return out;
}

}  // namespace exptest
