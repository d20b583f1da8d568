// Constant arrays in program memory: elements, checks, the program-memory variable and the
// table lines.
#include "compiler/ast/cASTDecConstArray.h"

#include <algorithm>

#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTStat.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/DelphiText.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrConstantIntegerExpected = 16;
constexpr int kErrInvalidAbsoluteAddress = 38;
constexpr int kErrInvalidVariableType = 34;
constexpr int kErrSubrange = 45;
constexpr int kErrCountDiffers = 127;
constexpr int kErrTypeDiffers = 128;

constexpr const char* kContinuation = "      ";

bool IsStringType(const TSym* type) {
  return type != nullptr && (type->Holds(kind::kStringType) || type->Holds(kind::kString) ||
                             (type->baseType == basetype::kChar && type->length > 0) ||
                             plat::EqualsNoCase(type->name, "string"));
}

// One table line being built: "CDATA " or the continuation blanks, then the items.
class TLineBuilder {
 public:
  explicit TLineBuilder(std::vector<std::string>& out) : out_(out) {}
  void Start(bool labelled) {
    Flush();
    head_ = labelled ? "CDATA " : kContinuation;
  }
  void Add(const std::string& item, const char* separator = ", ") {
    if (head_.empty()) head_ = kContinuation;
    if (items_ > 0) text_ += separator;
    text_ += item;
    ++items_;
  }
  void Flush() {
    if (items_ > 0) out_.push_back(head_ + text_);
    text_.clear();
    head_.clear();
    items_ = 0;
  }
  int32_t Count() const { return items_; }

 private:
  std::vector<std::string>& out_;
  std::string head_;
  std::string text_;
  int32_t items_ = 0;
};

}  // namespace

TASTDecConstArray::TASTDecConstArray(TASTNode* parent, TPosition pos, uint8_t visibility,
                                     const std::string& arrayName)
    : TASTDecID(parent, 0), visibility_(visibility) {
  position = pos;
  name = arrayName;
}

TASTDecConstArray::~TASTDecConstArray() = default;

void TASTDecConstArray::ReportAt(int number, TPosition at, std::string_view extra) const {
  StatError(number, at, extra);
}

void TASTDecConstArray::SetElementType(const std::string& typeName, TPosition pos) {
  TSym* type = RootTableSymbol(this, typeName);
  if (type == nullptr) type = FindSymbol(typeName);
  if (type == nullptr) {
    ReportAt(kErrInvalidVariableType, pos, typeName);
    return;
  }
  elementType_ = type;
}

void TASTDecConstArray::SetLength(std::unique_ptr<TASTExp> expression) {
  if (!expression) return;
  expression->SetParent(this);
  FoldOnce(expression);
  const auto* length = AsOrdinalConstant(expression.get());
  if (length != nullptr && !DeclaredCount(length->Value)) {
    ReportAt(kErrConstantOutOfRange, expression->position);
    return;
  }
  if (length != nullptr && length->Value > 0) length_ = std::move(expression);
}

void TASTDecConstArray::SetAbsolute(std::unique_ptr<TASTExp> expression) {
  if (!expression) return;
  expression->SetParent(this);
  FoldOnce(expression);
  absolute_ = std::move(expression);
}

void TASTDecConstArray::AddElement(std::unique_ptr<TASTExp> expression) {
  if (!expression) return;
  expression->SetParent(this);
  const TSym* type = elementType_;
  const int32_t typeBits = type != nullptr ? type->SizeInBits() : 0;
  if (type != nullptr && type->baseType == basetype::kOrdinal &&
      (typeBits == 8 || typeBits == 16 || typeBits == 32)) {
    if (const auto* text = AsStringConstant(expression.get());
        text != nullptr && typeBits >= 8 * static_cast<int32_t>(text->Text.size())) {
      // The first character goes into the low byte.
      int64_t value = 0;
      for (size_t i = 0; i < text->Text.size(); ++i)
        value |= static_cast<int64_t>(static_cast<uint8_t>(text->Text[i])) << (8 * i);
      expression = TASTExpConstOrdinal::FromValue(this, expression->position, value);
    }
  }
  FoldOnce(expression);
  if (!expression) return;
  if (type != nullptr && type->baseType == basetype::kReal) {
    if (const auto* ordinal = AsOrdinalConstant(expression.get()))
      expression =
          TASTExpConstReal::FromValue(this, expression->position, static_cast<long double>(ordinal->Value));
  }
  elements_.Append(std::move(expression));
}

int32_t TASTDecConstArray::Count() const {
  int32_t count = 0;
  for (TASTLink* e = elements_.First(); e != nullptr; e = e->Next()) ++count;
  return count;
}

std::string TASTDecConstArray::ElementTypeName() const {
  const auto* first = static_cast<TASTExp*>(elements_.First());
  if (first == nullptr) return {};
  uint8_t code = first->TypeCode;
  bool isSigned = false;
  int32_t bits = 0;
  for (TASTLink* link = elements_.First(); link != nullptr; link = link->Next()) {
    const auto* e = static_cast<TASTExp*>(link);
    if (code == basetype::kOrdinal && e->TypeCode == basetype::kReal) code = basetype::kReal;
    if (code == basetype::kChar && e->TypeCode == basetype::kString) code = basetype::kString;
    isSigned = isSigned || e->Signed;
    bits = std::max(bits, e->GetBitSize());
  }
  switch (code) {
    case basetype::kOrdinal:
      if (!isSigned) {
        if (bits == 1) return "bit";
        if (bits == 8) return "byte";
        if (bits == 16) return "ushort";
        if (bits == 32) return "uinteger";
      } else {
        if (bits == 8) return "sbyte";
        if (bits == 16) return "short";
        if (bits == 32) return "integer";
      }
      return {};
    case basetype::kReal:
      return "single";
    case basetype::kChar:
      return "char";
    case basetype::kString:
      return "string";
    case basetype::kBoolean:
      return "boolean";
    default:
      return {};
  }
}

std::unique_ptr<TASTExp> TASTDecConstArray::ElementConstant(int32_t index) const {
  if (index < 0 || elementType_ == nullptr) return nullptr;
  TASTLink* link = elements_.First();
  for (int32_t i = 0; link != nullptr && i < index; ++i) link = link->Next();
  if (link == nullptr) return nullptr;
  auto* element = static_cast<TASTExp*>(link);
  std::unique_ptr<TASTExp> copy;
  if (const auto* ordinal = AsOrdinalConstant(element)) {
    copy = TASTExpConstOrdinal::FromValue(nullptr, element->position, ordinal->Value);
  } else if (const auto* real = AsRealConstant(element)) {
    copy = TASTExpConstReal::FromValue(nullptr, element->position, real->Value);
  } else {
    return nullptr;
  }
  copy->SetBitSize(elementType_->SizeInBits());
  copy->Signed = elementType_->isSigned != 0;
  copy->TypeCode = elementType_->baseType;
  return copy;
}

int32_t TASTDecConstArray::StringElementBytes() const {
  int32_t bytes = 2;
  for (TASTLink* link = elements_.First(); link != nullptr; link = link->Next())
    bytes = std::max(bytes, static_cast<TASTExp*>(link)->GetBitSize() / 8);
  return bytes + (bytes % 2);
}

std::unique_ptr<TASTNode> TASTDecConstArray::CreateVarBlock() {
  if (!length_) length_ = TASTExpConstOrdinal::FromValue(this, position, Count());
  if (elementType_ == nullptr) return nullptr;
  auto block = std::make_unique<TASTDecVarBlock>(Parent());
  block->visibility = visibility_;
  TASTDecVar* variable = block->AddVar(name, position);
  // The length first, as a declared array has it: the type then makes an array of strings of it
  // (whose elements lie a string's length apart), not an array of characters.
  block->SetArrayLength(std::move(length_));
  block->SetType(elementType_->name, position);
  if (IsStringType(elementType_))
    block->SetTypeSize(TASTExpConstOrdinal::FromValue(block.get(), position, StringElementBytes()));
  if (variable != nullptr && variable->symbol != nullptr) {
    TSym* s = variable->symbol;
    s->constArrayNode = this;
    s->kinds.Add(kind::kProgramMemory);
    s->dataLabel = ASTUnique().UniqueName("_DB_" + name + "_");
    symbol = s;
  }
  varBlock_ = block.get();
  return block;
}

void TASTDecConstArray::Resolve() {
  if (absolute_ && symbol != nullptr) symbol->CountUse(true);
}

void TASTDecConstArray::CheckTypes() {
  if (absolute_) {
    const auto* address = AsOrdinalConstant(absolute_.get());
    if (address == nullptr || address->Value < 0) {
      ReportAt(kErrConstantIntegerExpected, absolute_->position);
      return;
    }
    // On the 8-bit core the table starts at an ORG, which must fall on an instruction word, and
    // the whole table must lie in the device's program memory.
    if (GetDodevurerCore() == 0 && elementType_ != nullptr) {
      const int64_t rom = PreControl().GetOrdinal("_maxrom");
      int64_t bytes = 0;
      if (IsStringType(elementType_))
        bytes = int64_t{Count()} * StringElementBytes();
      else if (elementType_->SizeInBits() == 1)
        bytes = (int64_t{Count()} + 7) / 8;
      else
        bytes = int64_t{Count()} * std::max<int32_t>(1, elementType_->SizeInBits() / 8);
      if (address->Value % 2 != 0 || (rom > 0 && address->Value + bytes > rom)) {
        ReportAt(kErrInvalidAbsoluteAddress, absolute_->position);
        return;
      }
    }
  }
  if (symbol != nullptr && symbol->elementCount != Count()) {
    ReportAt(kErrCountDiffers, position);
    return;
  }
  if (elementType_ == nullptr) return;
  const bool stringType = IsStringType(elementType_);
  const uint8_t typeCode = elementType_->baseType;
  for (TASTLink* link = elements_.First(); link != nullptr; link = link->Next()) {
    auto* e = static_cast<TASTExp*>(link);
    if (stringType) {
      if (e->TypeCode != basetype::kChar && e->TypeCode != basetype::kString) {
        ReportAt(kErrTypeDiffers, e->position);
        return;
      }
      continue;
    }
    if (e->TypeCode != typeCode) {
      const bool refused = (e->TypeCode == basetype::kOrdinal && typeCode != basetype::kChar) ||
                           (e->TypeCode == basetype::kChar && typeCode != basetype::kOrdinal) ||
                           e->TypeCode == basetype::kString;
      if (refused) {
        ReportAt(kErrTypeDiffers, e->position);
        return;
      }
    }
    const bool rangedType =
        typeCode == basetype::kBoolean || typeCode == basetype::kChar || typeCode == basetype::kOrdinal;
    if (const auto* ordinal = AsOrdinalConstant(e);
        ordinal != nullptr && rangedType && !OrdinalFitsType(elementType_, ordinal->Value)) {
      ReportAt(kErrSubrange, e->position);
      return;
    }
  }
}

void TASTDecConstArray::AddDebugInfo(TDebugInfo& debug) {
  debug.AddSymbol(symbol);
}

void TASTDecConstArray::TableLines(std::vector<std::string>& out) const {
  if (symbol == nullptr || elementType_ == nullptr) return;
  const std::string label = symbol->dataLabel.empty() ? name : symbol->dataLabel;
  std::string absoluteText;
  if (const auto* address = AsOrdinalConstant(absolute_.get()))
    absoluteText = "@" + std::to_string(address->Value);
  const char separator = NameSeparatorChar();
  const TASTConstPlace& place = ConstPlace();
  auto referenced = [&](int32_t index) { return index > 0 && place.IsElementUsed(label, index); };
  auto labelLine = [&](int32_t index) {
    return label + separator + std::to_string(index) + ":" + absoluteText;
  };
  const bool splits = GetDodevurerKind() == dkGCC && GetDodevurerCore() == 1;
  out.push_back(label + ":" + absoluteText);
  TLineBuilder line(out);
  if (IsStringType(elementType_)) {
    const int32_t length = StringElementBytes();
    int32_t index = 0;
    int32_t running = 0;
    for (TASTLink* link = elements_.First(); link != nullptr; link = link->Next(), index += length) {
      const auto* text = AsStringConstant(static_cast<TASTExp*>(link));
      if (text == nullptr) continue;
      if (splits && running + length > 32767) {
        line.Flush();
        out.emplace_back("<br>");
        running = 0;
      }
      running += length;
      // The characters padded with zero bytes to the element length; the last byte is always 0.
      std::string bytes;
      for (int32_t i = 0; i < length; ++i) {
        const bool character = i + 1 < length && static_cast<size_t>(i) < text->Text.size();
        const auto code = character ? static_cast<uint8_t>(text->Text[static_cast<size_t>(i)]) : uint8_t{0};
        bytes += (i > 0 ? ", $" : "$") + plat::IntToHex(code, 2);
      }
      const bool own = index == 0 || referenced(index);
      if (index > 0 && own) {
        line.Flush();
        out.push_back(labelLine(index));
      }
      line.Start(own);
      line.Add(bytes);
      line.Flush();
    }
    return;
  }
  if (elementType_->SizeInBits() == 1) {
    std::vector<uint8_t> bytes;
    int32_t k = 0;
    for (TASTLink* link = elements_.First(); link != nullptr; link = link->Next(), ++k) {
      if (bytes.size() <= static_cast<size_t>(k / 8)) bytes.push_back(0);
      const auto* ordinal = AsOrdinalConstant(static_cast<TASTExp*>(link));
      if (ordinal != nullptr && ordinal->Value != 0)
        bytes[static_cast<size_t>(k / 8)] |= uint8_t(1u << (k % 8));
    }
    line.Start(true);
    for (size_t i = 0; i < bytes.size(); ++i) {
      const int32_t index = static_cast<int32_t>(i);
      if (referenced(index)) {
        line.Flush();
        out.push_back(labelLine(index));
        line.Start(true);
      } else if (line.Count() == 16) {
        line.Start(false);
      }
      line.Add("$" + plat::IntToHex(bytes[i], 2));
    }
    line.Flush();
    return;
  }
  const int32_t elementBytes = std::max(1, elementType_->SizeInBits() / 8);
  const int32_t perLine = std::max(1, 16 / elementBytes);
  int32_t offset = 0;
  int32_t onLine = 0;
  int32_t running = 0;
  line.Start(true);
  for (TASTLink* link = elements_.First(); link != nullptr; link = link->Next()) {
    const auto* constant = AsConstant(static_cast<TASTExp*>(link));
    if (splits && running + elementBytes > 7999) {
      line.Flush();
      out.emplace_back("<br>");
      line.Start(true);
      onLine = 0;
      running = 0;
    }
    running += elementBytes;
    if (onLine == perLine) {
      line.Start(false);
      onLine = 0;
    }
    for (int32_t b = 0; b < elementBytes; ++b, ++offset) {
      if (referenced(offset)) {
        line.Flush();
        out.push_back(labelLine(offset));
        line.Start(true);
        onLine = 0;
      }
      std::string text = "$00";
      if (constant != nullptr) constant->HexBytes(symbol, b, text);
      line.Add(text);
    }
    ++onLine;
  }
  line.Flush();
}

void TASTDecConstArray::WriteConstData(TCodeList&) {
  if (symbol == nullptr || !symbol->IsUsed()) return;
  std::vector<std::string> lines;
  TableLines(lines);
  for (const std::string& text : lines) ConstPlace().AddArrayLine(text);
}

}  // namespace cv
