// libFuzzer target for constant folding: the input drives a small stack machine that makes
// constants of every kind (ordinals and Booleans of any 64-bit value, enumeration values of two
// enumerations, reals of any bit pattern, strings of any bytes), joins them with every binary
// operator code and the unary operators, and runs the rewriting contract, Resolve, CheckTypes and
// Dump over the result, as a constant expression of a declaration goes through them. Built only with
// -DCORVANE_FUZZ=ON (clang); crashes it finds become cases of the regular tests.
//
// Besides the sanitizers it checks one rule itself: a folded ordinal constant whose type code is not
// 0 holds a value inside the 32-bit constant range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/driver/cASTError.h"

namespace {

class Machine {
 public:
  Machine(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool More() const { return p_ < end_; }
  uint8_t Byte() { return More() ? *p_++ : 0; }
  uint64_t Wide() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
    return v;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

constexpr uint8_t kOperators[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                  13, 14, 15, 16, 17, 18, 19, 23, 24, 25, 26};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cv::ASTError().Clear();
  Machine m(data, size);
  cv::TASTLink scope(nullptr, 53);
  cv::TASTLink colours(nullptr);
  cv::TASTLink sizes(nullptr);
  std::vector<std::unique_ptr<cv::TASTExp>> stack;
  const cv::TPosition at{1, 1};
  for (int step = 0; step < 64 && m.More(); ++step) {
    const uint8_t code = m.Byte();
    switch (code % 8) {
      case 0: {
        const auto value = static_cast<int64_t>(m.Wide());
        stack.push_back(cv::TASTExpConstOrdinal::FromValue(&scope, at, value));
        break;
      }
      case 1: {
        const int64_t small = static_cast<int8_t>(m.Byte());
        stack.push_back(cv::TASTExpConstOrdinal::FromValue(
            &scope, at, small, (code & 8) ? cv::basetype::kBoolean : cv::basetype::kOrdinal));
        break;
      }
      case 2: {
        const uint64_t bits = m.Wide();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        stack.push_back(cv::TASTExpConstReal::FromValue(&scope, at, static_cast<long double>(d)));
        break;
      }
      case 3: {
        std::string text;
        for (size_t n = m.Byte() % 5; n > 0; --n) text.push_back(static_cast<char>(m.Byte()));
        stack.push_back(cv::TASTExpConstString::FromValue(&scope, at, text));
        break;
      }
      case 4: {
        auto k = cv::TASTExpConstOrdinal::FromValue(&scope, at, m.Byte() % 4);
        k->SetParent((code & 8) ? &sizes : &colours);
        cv::TKindSet set = k->TypeSet;
        set.Add(cv::kind::kEnumeration);
        if (code & 16) set.Add(cv::kind::kNothing);
        k->SetTypeFlags(set);
        stack.push_back(std::move(k));
        break;
      }
      case 5:
      case 6: {
        if (stack.size() < 2) break;
        auto right = std::move(stack.back());
        stack.pop_back();
        auto left = std::move(stack.back());
        stack.pop_back();
        const uint8_t op = kOperators[m.Byte() % sizeof kOperators];
        std::unique_ptr<cv::TASTExp> node =
            std::make_unique<cv::TASTExpBinOp>(&scope, op, std::move(left), std::move(right), at);
        cv::RewriteExpression(node);
        stack.push_back(std::move(node));
        break;
      }
      default: {
        if (stack.empty()) break;
        const uint8_t op = static_cast<uint8_t>(20 + m.Byte() % 3);
        std::unique_ptr<cv::TASTExp> node =
            std::make_unique<cv::TASTExpUnaryOp>(&scope, op, std::move(stack.back()), at);
        cv::RewriteExpression(node);
        stack.back() = std::move(node);
        break;
      }
    }
  }
  std::vector<std::string> lines;
  for (auto& e : stack) {
    e->Resolve();
    e->CheckTypes();
    e->Dump(lines);
    if (const auto* k = cv::AsOrdinalConstant(e.get())) {
      if (k->TypeCode != cv::basetype::kNone && (k->Value < -2147483648LL || k->Value > 4294967295LL))
        std::abort();
    }
  }
  return 0;
}
