// The test-only code-list evaluator: storage keys, sized reads and writes, and the step loop.
#include "support/CodeListRunner.h"

#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"

namespace cvtest {

namespace {

uint64_t Mask(int32_t bits) {
  return bits <= 0 || bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
}

int64_t Interpret(uint64_t raw, int32_t bits, bool isSigned) {
  raw &= Mask(bits);
  if (isSigned && bits > 0 && bits < 64 && (raw >> (bits - 1)) != 0) raw |= ~Mask(bits);
  return static_cast<int64_t>(raw);
}

std::string SymbolKey(const cv::TSym* symbol, int32_t byteOffset) {
  return "id:" + std::to_string(reinterpret_cast<uintptr_t>(symbol)) + "+" + std::to_string(byteOffset);
}

}  // namespace

TCodeListRunner::TCodeListRunner(const cv::TASTCode& code) : code_(code) {
  for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) {
    if (s->opcode != cv::opLabel) continue;
    const auto* label = dynamic_cast<const cv::TASTPlaceLabel*>(s->firstPlace);
    if (label == nullptr || dynamic_cast<const cv::TASTPlaceLabelComment*>(label) != nullptr) continue;
    labels_.emplace(label->Name, s);
  }
}

std::string TCodeListRunner::Key(const cv::TASTPlace* place) const {
  if (const auto* id = dynamic_cast<const cv::TASTPlaceID*>(place))
    return SymbolKey(id->Symbol, id->ByteOffset);
  if (const auto* temp = dynamic_cast<const cv::TASTPlaceTMP*>(place))
    return "tmp:" + std::to_string(temp->StorageClass) + ":" + std::to_string(temp->InterruptContext) + ":" +
           std::to_string(temp->Address);
  return {};
}

void TCodeListRunner::Set(const cv::TSym* symbol, int64_t value) {
  store_[SymbolKey(symbol, 0)] = static_cast<uint64_t>(value) & Mask(symbol->SizeInBits());
}

int64_t TCodeListRunner::Get(const cv::TSym* symbol) const {
  auto it = store_.find(SymbolKey(symbol, 0));
  const uint64_t raw = it == store_.end() ? 0 : it->second;
  return Interpret(raw, symbol->SizeInBits(), symbol->isSigned != 0);
}

bool TCodeListRunner::Read(const cv::TASTPlace* place, int64_t& value, std::string& error) const {
  if (const auto* literal = dynamic_cast<const cv::TASTPlaceLiteralOrdinal*>(place)) {
    value = literal->Value;
    return true;
  }
  const auto* operand = dynamic_cast<const cv::TASTPlaceOperand*>(place);
  const std::string key = Key(place);
  if (operand == nullptr || key.empty()) {
    error = "unreadable place";
    return false;
  }
  auto it = store_.find(key);
  value = Interpret(it == store_.end() ? 0 : it->second, operand->SizeBits, operand->Signed != 0);
  return true;
}

bool TCodeListRunner::Write(const cv::TASTPlace* place, int64_t value, bool, std::string& error) {
  const auto* operand = dynamic_cast<const cv::TASTPlaceOperand*>(place);
  const std::string key = Key(place);
  if (operand == nullptr || key.empty()) {
    error = "unwritable place";
    return false;
  }
  store_[key] = static_cast<uint64_t>(value) & Mask(operand->SizeBits);
  return true;
}

TRunResult TCodeListRunner::Run(int64_t maxSteps, const cv::TSym* traced) {
  TRunResult result;
  const cv::TASTCodeStatement* s = code_.FirstStatement;
  auto jump = [&](const cv::TASTPlace* target) -> const cv::TASTCodeStatement* {
    const auto* label = dynamic_cast<const cv::TASTPlaceLabel*>(target);
    auto it = label != nullptr ? labels_.find(label->Name) : labels_.end();
    if (it == labels_.end()) {
      result.error = "jump to an undefined label";
      return nullptr;
    }
    return it->second;
  };
  while (s != nullptr) {
    if (result.steps++ >= maxSteps) return result;
    const cv::TASTCodeStatement* next = s->next;
    int64_t a = 0;
    int64_t b = 0;
    switch (s->opcode) {
      case cv::opLabel: {
        const auto* label = dynamic_cast<const cv::TASTPlaceLabel*>(s->firstPlace);
        if (traced != nullptr && label != nullptr && label->Name == "TRACE")
          result.trace.push_back(Get(traced));
        break;
      }
      case cv::opAdd:
      case cv::opSubtract:
      case cv::opMultiply:
        if (!Read(s->operand1, a, result.error) || !Read(s->operand2, b, result.error)) return result;
        if (!Write(s->firstPlace,
                   s->opcode == cv::opAdd
                       ? static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b))
                   : s->opcode == cv::opSubtract
                       ? static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b))
                       : a * b,
                   false, result.error))
          return result;
        break;
      case cv::opAssign:
      case cv::opSignExtend: {
        if (!Read(s->operand1, a, result.error)) return result;
        if (s->opcode == cv::opAssign) {
          // A plain move copies the source's bits without extending its sign.
          if (const auto* source = dynamic_cast<const cv::TASTPlaceOperand*>(s->operand1);
              source != nullptr && dynamic_cast<const cv::TASTPlaceLiteralOrdinal*>(s->operand1) == nullptr)
            a = static_cast<int64_t>(static_cast<uint64_t>(a) & Mask(source->SizeBits));
        }
        if (!Write(s->firstPlace, a, s->opcode == cv::opSignExtend, result.error)) return result;
        break;
      }
      case cv::opEqual:
      case cv::opLess:
      case cv::opGreater:
      case cv::opLessEqual:
      case cv::opGreaterEqual:
      case cv::opNotEqual: {
        if (!Read(s->operand1, a, result.error) || !Read(s->operand2, b, result.error)) return result;
        const bool taken = s->opcode == cv::opEqual          ? a == b
                           : s->opcode == cv::opLess         ? a < b
                           : s->opcode == cv::opGreater      ? a > b
                           : s->opcode == cv::opLessEqual    ? a <= b
                           : s->opcode == cv::opGreaterEqual ? a >= b
                                                             : a != b;
        if (taken) {
          next = jump(s->firstPlace);
          if (next == nullptr) return result;
        }
        break;
      }
      case cv::opGoto:
        next = jump(s->firstPlace);
        if (next == nullptr) return result;
        break;
      default:
        result.error = "opcode " + std::to_string(s->opcode) + " is not run";
        return result;
    }
    s = next;
  }
  result.ended = true;
  return result;
}

}  // namespace cvtest
