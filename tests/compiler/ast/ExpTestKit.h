#pragma once
// Pieces of the expression tests: a stand-in variable (an identifier bound to a scalar symbol), a
// stand-in routine call that the identifier seam hands out, a scope that declares routines, and a
// guard that puts the identifier seam back after a test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AstTestKit.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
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
  void Generate(cv::TASTCode& code) override { ResultPlace = code.NewIdPlace(Symbol, GetBitSize(), Signed); }
};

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

// What the identifier seam made: a routine call holding its arguments.
class TCall : public TASTExp {
 public:
  TCall(cv::TASTNode* parent, std::string routine, std::vector<std::unique_ptr<TASTExp>> args, int32_t marker)
      : TASTExp(parent), Routine(std::move(routine)), Arguments(std::move(args)), Marker(marker) {
    TypeSet = cv::TKindSet{cv::kind::kFunction};
    TypeCode = cv::basetype::kOrdinal;
    SetBitSize(8);
  }
  std::string Routine;
  std::vector<std::unique_ptr<TASTExp>> Arguments;
  int32_t Marker;
  int CountedUses = 0;
  void CountUse(bool increment) override { CountedUses += increment ? 1 : -1; }
};

// Installs the stand-in call factory and puts the seam back afterwards.
class SeamGuard {
 public:
  SeamGuard() : saved_(cv::ExpIdentifierServices()) {
    cv::ExpIdentifierServices().newRoutineCall =
        [this](cv::TASTNode* parent, const std::string& routine, std::vector<std::unique_ptr<TASTExp>>& args,
               int32_t marker, bool countUse) -> std::unique_ptr<TASTExp> {
      auto call = std::make_unique<TCall>(parent, routine, std::move(args), marker);
      if (countUse) call->CountUse(true);
      ++callsMade;
      return call;
    };
    cv::ExpIdentifierServices().isIdentifier = [](const TASTExp& e) {
      return dynamic_cast<const TVar*>(&e) != nullptr || dynamic_cast<const TCall*>(&e) != nullptr;
    };
  }
  ~SeamGuard() { cv::ExpIdentifierServices() = saved_; }
  SeamGuard(const SeamGuard&) = delete;
  SeamGuard& operator=(const SeamGuard&) = delete;
  int callsMade = 0;

 private:
  cv::TASTExpIdentifierServices saved_;
};

// A scope node whose table declares the routines given.
class TRoutineScope : public cv::TASTLink {
 public:
  explicit TRoutineScope(const std::vector<std::string>& routines = {}) : TASTLink(nullptr, 53) {
    for (const auto& r : routines) Declare(r);
  }
  void Declare(const std::string& routine) {
    auto s = std::make_unique<cv::TSym>(routine);
    s->kinds = cv::TKindSet{cv::kind::kFunction};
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
