// EEPROM data blocks: label, start address, typed items, the size checks and the image bytes.
#include "compiler/ast/cASTDecData.h"

#include <cstdlib>

#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTStat.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrRedeclared = 10;
constexpr int kErrPositiveExpected = 18;
constexpr int kErrIntegerExpected = 21;
constexpr int kErrConstantModifier = 32;
constexpr int kErrBitNotSupported = 102;
constexpr int kErrNoEeprom = 133;
constexpr int kErrBeyondEeprom = 134;
constexpr int kErrOverwrites = 135;

// Byte n (low byte first) of a constant's table rendering "$hh".
uint8_t ByteOf(const TASTExpConst& constant, int32_t n) {
  std::string text;
  constant.HexBytes(nullptr, n, text);
  if (text.size() < 3 || text[0] != '$') return 0;
  return static_cast<uint8_t>(std::strtoul(text.substr(1, 2).c_str(), nullptr, 16));
}

}  // namespace

TASTDecData::TASTDecData(TASTNode* parent, TPosition pos) : TASTDec(parent, 0) {
  position = pos;
}

TASTDecData::~TASTDecData() = default;

void TASTDecData::Report(int number, TPosition at, std::string_view extra) const {
  StatError(number, at, extra);
}

int64_t TASTDecData::EepromSize() {
  return PreControl().GetOrdinal("_eeprom");
}

// The label becomes an ordinal constant holding the start address.
static void MakeAddressConstant(TSym* label, const TASTExpConstOrdinal& address) {
  if (label == nullptr) return;
  label->kinds = TKindSet{kind::kConstant};
  label->baseType = basetype::kOrdinal;
  label->isSigned = address.Signed ? 1 : 0;
  label->elementSize = address.GetBitSize();
  label->ordinalValue = address.Value;
}

void TASTDecData::SetName(const std::string& name, TPosition pos) {
  const std::string trimmed = plat::Trim(name);
  if (trimmed.empty()) return;
  if (RootTableSymbol(this, trimmed) != nullptr || FindScopeSymbol(trimmed) != nullptr) {
    Report(kErrRedeclared, pos, trimmed);
    return;
  }
  auto symbol = std::make_unique<TSym>(trimmed);
  symbol->scope = kScopePublic;
  symbol->declaringNode = this;
  label_ = AddSymbol(std::move(symbol));
  if (label_ == nullptr) return;
  TASTNode* root = Root() != nullptr ? Root() : FindRoot();
  if (root != nullptr && root->FindLocalSymbol(trimmed) == nullptr)
    root->AddSymbol(TSym::CreateReference(*label_));
  if (const auto* address = AsOrdinalConstant(address_.get())) MakeAddressConstant(label_, *address);
}

void TASTDecData::SetAddress(std::unique_ptr<TASTExp> expression) {
  if (!expression) return;
  expression->SetParent(this);
  FoldOnce(expression);
  const auto* address = AsOrdinalConstant(expression.get());
  if (address == nullptr) {
    Report(kErrIntegerExpected, expression->position);
    return;
  }
  if (address->Value < 0) Report(kErrPositiveExpected, expression->position);
  address_ = std::move(expression);
  MakeAddressConstant(label_, *address);
}

void TASTDecData::AddItem(std::unique_ptr<TASTExp> expression) {
  if (!expression) return;
  expression->SetParent(this);
  FoldOnce(expression);
  if (!expression) return;
  expression->SetBitSize(RoundUpToByte(expression->GetBitSize()));
  if (!positioned_) {
    position = expression->position;
    positioned_ = true;
  }
  items_.Append(std::move(expression));
}

void TASTDecData::SetItemType(const std::string& typeName, TPosition pos) {
  auto* last = static_cast<TASTExp*>(items_.Last());
  if (last == nullptr) return;
  TSym* type = RootTableSymbol(this, typeName);
  if (type == nullptr) {
    Report(kErrConstantModifier, pos, typeName);
    return;
  }
  const int32_t bits = type->SizeInBits();
  if (bits == 1) {
    Report(kErrBitNotSupported, pos);
    return;
  }
  const bool realType = type->baseType == basetype::kReal;
  const bool ordinalType = type->baseType == basetype::kOrdinal;
  const bool booleanType = type->baseType == basetype::kBoolean;
  std::unique_ptr<TASTExp> replacement;
  if (auto* ordinal = AsOrdinalConstant(last)) {
    if (realType) {
      replacement =
          TASTExpConstReal::FromValue(this, last->position, static_cast<long double>(ordinal->Value));
    } else {
      last->SetBitSize(bits);
      last->Signed = type->isSigned != 0;
    }
  } else if (AsRealConstant(last) != nullptr) {
    if (booleanType || ordinalType) {
      Report(kErrConstantModifier, pos, typeName);
      return;
    }
    last->SetBitSize(bits);
    last->Signed = type->isSigned != 0;
  } else if (auto* text = AsStringConstant(last); text != nullptr && text->TypeCode == basetype::kChar) {
    if (booleanType || realType) {
      Report(kErrConstantModifier, pos, typeName);
      return;
    }
    if (ordinalType) {
      auto code = TASTExpConstOrdinal::FromValue(this, last->position, text->CharCode());
      code->SetBitSize(RoundUpToByte(bits));
      code->Signed = type->isSigned != 0;
      replacement = std::move(code);
    }
  } else {
    Report(kErrConstantModifier, pos, typeName);
    return;
  }
  if (replacement) {
    replacement->SetBitSize(RoundUpToByte(replacement->GetBitSize()));
    std::unique_ptr<TASTLink> node(replacement.release());
    items_.Replace(last, node);  // the old item comes back and is freed here
  }
}

int32_t TASTDecData::StorageBits() {
  int32_t bits = 0;
  for (TASTLink* item = items_.First(); item != nullptr; item = item->Next())
    bits += static_cast<TASTExp*>(item)->GetBitSize();
  return RoundUpToByte(bits);
}

int32_t TASTDecData::EndAddress() const {
  const auto* address = AsOrdinalConstant(address_.get());
  const int64_t start = address != nullptr ? address->Value : 0;
  return static_cast<int32_t>(start + const_cast<TASTDecData*>(this)->StorageBits() / 8);
}

void TASTDecData::CheckTypes() {
  const int64_t size = EepromSize();
  if (size <= 0) {
    Report(kErrNoEeprom, position);
    return;
  }
  const auto* address = AsOrdinalConstant(address_.get());
  if (address == nullptr) return;
  int64_t bits = address->Value * 8;
  for (TASTLink* item = items_.First(); item != nullptr; item = item->Next()) {
    bits += static_cast<TASTExp*>(item)->GetBitSize();
    if (bits > size * 8) {
      Report(kErrBeyondEeprom, item->position);
      return;
    }
  }
}

void TASTDecData::WriteConstData(TCodeList&) {
  const int64_t size = EepromSize();
  TASTConstPlace& place = ConstPlace();
  if (size > 0) place.SetEepromSize(static_cast<int32_t>(size));
  const auto* address = AsOrdinalConstant(address_.get());
  if (address == nullptr) return;
  int64_t at = address->Value;
  for (TASTLink* link = items_.First(); link != nullptr; link = link->Next()) {
    auto* item = static_cast<TASTExp*>(link);
    std::vector<uint8_t> bytes;
    if (const auto* text = AsStringConstant(item)) {
      if (item->GetBitSize() > 8) {
        for (char c : text->Text) bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
      } else {
        bytes.push_back(text->CharCode());
      }
    } else if (const auto* constant = AsConstant(item)) {
      for (int32_t n = 0; n < item->GetBitSize() / 8; ++n) bytes.push_back(ByteOf(*constant, n));
    }
    for (uint8_t b : bytes) {
      if (at > INT32_MAX || !place.SetEepromByte(static_cast<int32_t>(at), b)) {
        Report(kErrOverwrites, item->position);
        return;
      }
      ++at;
    }
  }
}

}  // namespace cv
