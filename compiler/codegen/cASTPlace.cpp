// Operand places: their data keys, their texts in the back ends' notations and the hand-over of
// their storage to data placement. A data key is class letters, address, size suffix and, for
// temporaries, the place number ("W3_U16_00042"); it names the storage in RAM placement, in the
// data declarations and in every back end's text, so the same storage seen through several places
// gives the same key.
#include "compiler/codegen/cASTPlace.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "compiler/ast/cASTUnique.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "platform/DelphiText.h"
#include "platform/Text.h"

namespace cv {

// ---------------------------------------------------------------------------------------------
// The storage receiver and what places read of symbols

namespace {

TPlaceStorageReceiver* storageReceiver = nullptr;

// Register names that never take the C back end's ".val".
bool IsRegisterName(std::string_view name) {
  static constexpr const char* kNames[] = {"a0", "a1", "a2", "sp", "reg0", "reg1"};
  const std::string lower = plat::LowerAscii(name);
  for (const char* n : kNames)
    if (lower == n) return true;
  return false;
}

std::string WithoutFakePrefix(const std::string& name) {
  return name.starts_with("@fake.") ? name.substr(6) : name;
}

// Replaces the first occurrence of needle (found without regard to case).
std::string ReplaceFirstNoCase(const std::string& text, std::string_view needle, std::string_view with) {
  const size_t at = plat::FindNoCase(text, needle);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + std::string(with) + text.substr(at + needle.size());
}

// --- What the places read of a symbol ---------------------------------------------------------

const std::string& SymName(const TSym* s) {
  return s->name;
}
bool SymIsGlobal(const TSym* s) {
  return s->scope == kScopeGlobal;
}
// A register declared SYSTEM with an absolute address.
bool SymIsFixedRegister(const TSym* s) {
  return s->systemFlag && s->registerPlaced;
}
const TSym* SymContainer(const TSym* s) {
  return s->baseVariable != s ? s->baseVariable : nullptr;
}
// A member shares the storage of another symbol, its container (the variable whose storage it
// uses). The field of a structure type has no container of its own: reached through a variable,
// its place stands at that variable's address plus the field's offset and is written by that
// storage, as any variable is, not by the field's bare name.
bool SymIsMember(const TSym* s) {
  return s->blockMember != 0 && SymContainer(s) != nullptr;
}
bool SymIsAbsolute(const TSym* s) {
  return s->absolute != 0;
}
bool SymIsPortPin(const TSym* s) {
  return s->portPinFlag != 0;
}
// Declared over another variable (ABSOLUTE over a name).
bool SymIsPlacedOver(const TSym* s) {
  return s->aliasFlag != 0;
}
int32_t SymAddress(const TSym* s) {
  return s->address;
}
int32_t SymSizeBits(const TSym* s) {
  return s->SizeInBits();
}
uint8_t SymStorageClass(const TSym* s) {
  return s->storageClass;
}

// A fixed-address system register that is no member and has no container.
bool IsWholeFixedRegister(const TSym* s) {
  return s && SymIsFixedRegister(s) && !SymIsMember(s) && SymContainer(s) == nullptr;
}

bool GlobalNonRegister(const TSym* s) {
  return s && SymIsGlobal(s) && !SymIsFixedRegister(s);
}

}  // namespace

void SetPlaceStorageReceiver(TPlaceStorageReceiver* receiver) {
  storageReceiver = receiver;
}
TPlaceStorageReceiver* PlaceStorageReceiver() {
  return storageReceiver;
}

TPlaceConstantServices& PlaceConstantServices() {
  static TPlaceConstantServices services;
  return services;
}

// ---------------------------------------------------------------------------------------------
// TASTPlace

TASTPlace::TASTPlace() : PlaceNumber(ASTUnique().NextPlaceNumber()) {}

std::string TASTPlace::GetText() const {
  return {};
}
std::string TASTPlace::GetValueText() const {
  return GetText();
}
std::string TASTPlace::GetClassCode() const {
  return {};
}
std::string TASTPlace::GetUniqueSuffix() const {
  return {};
}
std::string TASTPlace::GetAddressText() const {
  return {};
}
std::string TASTPlace::GetSizeSuffix() const {
  return {};
}
std::string TASTPlace::GetDataKey() const {
  return GetClassCode() + GetAddressText() + GetSizeSuffix() + GetUniqueSuffix();
}
void TASTPlace::RegisterStorage() {}
void TASTPlace::OnRetarget() {}

bool TASTPlace::IsString(const TASTPlace* place) {
  if (!place) return false;
  if (PlaceCast<const TASTPlaceLiteralString>(place)) return true;
  return PlaceCast<const TASTPlaceOperandAddress>(place) &&
         (place->KindSet.Has(kind::kString) || place->TypeCode == basetype::kString);
}

bool TASTPlace::IsConstString(const TASTPlace* place) {
  if (PlaceCast<const TASTPlaceLiteralString>(place)) return true;
  return IsString(place) && IsConstPlace(place);
}

std::string TASTPlace::AsmSymbol() const {
  std::string text = GetText();
  if (GetDodevurerKind() != dkGCC) return text;
  const size_t dot = text.find('.');
  if (dot != std::string::npos) text.resize(dot);
  return "_" + text;
}

// ---------------------------------------------------------------------------------------------
// TASTPlaceOperandAddress

TASTPlaceOperandAddress::TASTPlaceOperandAddress(const TKindSet& kindSet, uint8_t typeCode) {
  KindSet = kindSet;
  TypeCode = typeCode;
  IsReal = typeCode == basetype::kReal;
}

std::string TASTPlaceOperandAddress::ClassLetters() const {
  const bool interrupt = InterruptContext != 0;
  switch (StorageClass) {
    case kStorageProgramMemory:
      return "C";
    case kStorageModule:
      return "M";
    case kStorageWorkingTemp:
      return "W";
    case kStorageFrameTemp:
      return interrupt ? "AF" : "W";
    case kStorageParameter:
      return interrupt ? "AF" : "P";
    case kStorageLocal:
      if (interrupt) return "AF";
      if (SizeBits == 1) return "BL";
      return SizeBits > 1 ? "L" : "F";
    case kStorageInterruptLocal:
      return interrupt ? "AF" : "IL";
    default:
      return interrupt ? "AF" : "F";
  }
}

std::string TASTPlaceOperandAddress::GetClassCode() const {
  return ClassLetters();
}

std::string TASTPlaceOperandAddress::GetUniqueSuffix() const {
  if (StorageClass == kStorageWorkingTemp || StorageClass == kStorageFrameTemp)
    return "_" + plat::PaddedDecimal(PlaceNumber, 5);
  return {};
}

std::string TASTPlaceOperandAddress::GetAddressText() const {
  if (Address == -1) return "-1";
  const uint32_t a = static_cast<uint32_t>(Address) + static_cast<uint32_t>(ByteOffset);
  if (a < 0x10000) return std::to_string(a);
  return plat::IntToHex(a, 8);
}

std::string TASTPlaceOperandAddress::GetSizeSuffix() const {
  const char* letter = IsReal ? "_F" : Signed ? "_S" : "_U";
  return letter + plat::PaddedDecimal(SizeBits, 2);
}

void TASTPlaceOperandAddress::RegisterStorage() {
  if (Address < 0 || !storageReceiver) return;
  // A pointer temporary's storage holds an address, also when it points at a real.
  storageReceiver->AddItem(nullptr, GetDataKey(), IsReal != 0 && !IsTempAddress(this), SizeBits,
                           Address + ByteOffset, StorageClass, InterruptContext != 0);
}

std::string TASTPlaceOperandAddress::GetBaseName() const {
  return Name;
}

std::string TASTPlaceOperandAddress::ValSuffix(const std::string& t) const {
  if (GetDodevurerKind() != dkGCC) return t;
  if (IsRegisterName(t)) return t;
  if (KindSet.Has(kind::kProgramMemory) && (KindSet.Has(kind::kArray) || KindSet.Has(kind::kStringArray)) &&
      t.starts_with("_DB_"))
    return t;
  return t + ".val";
}

// ---------------------------------------------------------------------------------------------
// TASTPlaceID

TASTPlaceID::TASTPlaceID(const TKindSet& kindSet, uint8_t typeCode)
    : TASTPlaceOperandAddress(kindSet, typeCode) {}

std::string TASTPlaceID::GetBaseName() const {
  const TSym* s = Symbol;
  if (!s || StorageText) {
    if (s && GetDodevurerKind() == dkGCC && SymIsMember(s) && !IsRegisterName(Name))
      return AsmNamePrefix() + Name;
    return Name;
  }
  return WithoutFakePrefix(SymName(s));
}

bool TASTPlaceID::IsRegisterView() const {
  const TSym* s = Symbol;
  if (!s) return false;
  if (IsWholeFixedRegister(s)) return true;
  if (!SymIsMember(s)) return false;
  const TSym* c = SymContainer(s);
  if (!IsWholeFixedRegister(c) || SizeBits <= 1) return false;
  return ByteOffset > 0 || SymSizeBits(c) != SizeBits;
}

std::string TASTPlaceID::GetClassCode() const {
  const TSym* s = Symbol;
  std::string result = ClassLetters();
  if (GlobalNonRegister(s)) result = GlobalKey();
  if (ChainedPlace && AccessMode != kAccessAddressOf)
    result = "_" + ChainedPlace->GetText() + NameSeparatorChar() + result;
  if (s && (SymIsAbsolute(s) || AbsoluteAlias)) result = "ADF_" + result;
  if (GetDodevurerKind() == dkGCC) {
    const size_t at = result.find(".val");
    if (at != std::string::npos) result.erase(at, 4);
  }
  if (Options().showVariables && s && !SymIsMember(s)) result = SymName(s).substr(0, 16) + "_" + result;
  return result;
}

std::string TASTPlaceID::GetAddressText() const {
  if (GlobalNonRegister(Symbol)) return {};
  return TASTPlaceOperandAddress::GetAddressText();
}

std::string TASTPlaceID::GetSizeSuffix() const {
  if (GlobalNonRegister(Symbol)) return {};
  return TASTPlaceOperandAddress::GetSizeSuffix();
}

std::string TASTPlaceID::GetDataKey() const {
  if (IsConstPlace(this)) {
    const bool hasOwner = !plat::Trim(OwnerName).empty();
    if (ByteOffset > 0 && hasOwner) {
      if (const auto& mark = PlaceConstantServices().markElementUsed) mark(OwnerName, ByteOffset);
      return OwnerName + NameSeparatorChar() + std::to_string(ByteOffset);
    }
    if (hasOwner) return OwnerName;
  }
  return TASTPlace::GetDataKey();
}

std::string TASTPlaceID::GetText() const {
  const TSym* s = Symbol;
  // 1. The symbol's own name; one bit of it keeps its bit number (a pin store moved to its latch).
  if (s && !StorageText) {
    const std::string name = WithoutFakePrefix(SymName(s));
    if (BitPlace && SizeBits == 1 && AccessMode < kAccessAddressOf)
      return name + "." + BitPlace->GetValueText();
    return name;
  }
  // 2. A register view is written through its alias; the C program's own working registers
  // (declared by the device module at the places the data declarations give them) by their names.
  if (GetDodevurerKind() == dkGCC && s && IsRegisterName(SymName(s)) && ByteOffset == 0 &&
      AccessMode < kAccessAddressOf && !BitPlace && SizeBits == SymSizeBits(s))
    return SymName(s);
  if (IsRegisterView()) {
    // One bit of a fixed register (a flag such as PIR1.4) keeps its bit number.
    if (BitPlace && SizeBits == 1 && AccessMode < kAccessAddressOf)
      return "_" + GetDataKey() + "." + BitPlace->GetValueText();
    // Its address (a pin handed to a reference parameter) is the register's own.
    if (AccessMode == kAccessAddressOf) return "VarPtr _" + GetDataKey();
    return ValSuffix("_" + GetDataKey());
  }
  // 3. A member is written by its own name.
  if (s && SymIsMember(s)) {
    const std::string t = GetBaseName();
    if (AccessMode == kAccessAddressOf) return IsConstPlace(this) ? GetDataKey() : "VarPtr " + t;
    if (BitPlace && AccessMode < kAccessAddressOf && SizeBits == 1) return t + "." + BitPlace->GetValueText();
    return ValSuffix(t);
  }
  // 4. Address-of.
  if (AccessMode == kAccessAddressOf)
    return IsConstPlace(this) ? ValSuffix(GetDataKey()) : "VarPtr " + GetDataKey();
  // 5. The data key.
  const std::string key = GetDataKey();
  std::string text = BitPlace && SizeBits == 1 && AccessMode < kAccessAddressOf
                         ? key + "." + BitPlace->GetValueText()
                         : ValSuffix(key);
  for (char& c : text)
    if (c == '?') c = '_';
  return text;
}

void TASTPlaceID::RegisterStorage() {
  TSym* s = Symbol;
  if (NoStorage || !s) return;
  if (Address == -1) Address = SymAddress(s);
  if (!storageReceiver) return;
  TPlaceStorageReceiver& r = *storageReceiver;
  const bool real = IsReal != 0;
  const int32_t at = Address + ByteOffset;
  if (GlobalNonRegister(s)) {
    r.AddItem(s, GlobalKey(), real, SizeBits, at, StorageClass, InterruptContext != 0);
  } else if (SymIsAbsolute(s) || AbsoluteAlias) {
    r.AddAlias(s, GetDataKey(), real, SizeBits, at);
  } else if (ChainedPlace && AccessMode != kAccessAddressOf) {
    const TSym* c = SymContainer(s);
    r.AddAlias(s, GetDataKey(), real, SymSizeBits(s), c ? SymAddress(c) : SymAddress(s));
  } else if (IsRegisterView()) {
    r.AddAlias(s, "_" + GetDataKey(), real, SizeBits, at);
  } else if ((IsConstPlace(this) && SymStorageClass(s) == kStorageParameter) || !SymIsMember(s)) {
    if (Address >= 0) r.AddItem(s, GetDataKey(), real, SizeBits, at, StorageClass, InterruptContext != 0);
  } else if (GetDodevurerKind() == dkGCC || (GetDodevurerKind() == dkAllied16 && SymIsPlacedOver(s))) {
    r.AddAlias(s, GetBaseName(), real, SizeBits, Address);
  }
}

// ---------------------------------------------------------------------------------------------
// Temporaries

TASTPlaceTMPAddress::TASTPlaceTMPAddress(const TKindSet& kindSet, uint8_t typeCode)
    : TASTPlaceTMP(kindSet, typeCode) {}

std::string TASTPlaceTMPAddress::GetSizeSuffix() const {
  return "_ADR";
}

std::string TASTPlaceTMPAddress::GetText() const {
  if (!ExprText.empty()) return ExprText;
  return ValSuffix(GetDataKey());
}

TASTPlaceTMPAddressTarget::TASTPlaceTMPAddressTarget(const TKindSet& kindSet, uint8_t typeCode)
    : TASTPlaceTMPAddress(kindSet, typeCode) {}

std::string TASTPlaceTMPAddressTarget::GetText() const {
  return GetBaseName();
}
void TASTPlaceTMPAddressTarget::RegisterStorage() {}

TASTPlaceTMPData::TASTPlaceTMPData(const TKindSet& kindSet, uint8_t typeCode)
    : TASTPlaceTMP(kindSet, typeCode) {}

std::string TASTPlaceTMPData::GetText() const {
  if (!ExprText.empty()) return ExprText;
  const std::string key = GetDataKey();
  if (SizeBits == 1) {
    if (!BitPlace || AccessMode > kAccessIndirect) return ValSuffix(key);
    return key + "." + BitPlace->GetValueText();
  }
  if (AccessMode == kAccessAddressOf) return "VarPtr " + key;
  return ValSuffix(key);
}

// ---------------------------------------------------------------------------------------------
// Literals

TASTPlaceLiteralString::TASTPlaceLiteralString(std::string text) : Text(std::move(text)) {}

std::string TASTPlaceLiteralString::GetText() const {
  return Text;
}

void TASTPlaceLiteralString::RegisterStorage() {
  // Registration runs for every statement that holds the place; only the first one interns the
  // text, later ones would intern the label itself as a second constant.
  const auto& intern = PlaceConstantServices().stringConstLabel;
  if (labelled_ || !intern) return;
  Text = intern(Text);
  labelled_ = true;
}

TASTPlaceLiteralChar::TASTPlaceLiteralChar(uint8_t code) : Code(code) {}

std::string TASTPlaceLiteralChar::GetText() const {
  return std::to_string(Code);
}

TASTPlaceLiteralOrdinal::TASTPlaceLiteralOrdinal(int64_t value) : Value(value) {}

std::string TASTPlaceLiteralOrdinal::GetText() const {
  const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(Value));
  if (GetDodevurerKind() == dkGCC) {
    if (Signed) return "0x" + HexOfSize(low, SizeBits);
    if (Value < 0 || Value > 2147483647) {
      const int digits = SizeBits < 4 ? 1 : SizeBits / 4;
      return "0x" + plat::IntToHex(static_cast<uint64_t>(Value), digits);
    }
    return std::to_string(Value);
  }
  if (Signed) return "$" + HexOfSize(low, SizeBits);
  return std::to_string(Value);
}

TASTPlaceBitplace::TASTPlaceBitplace(bool asMask, int64_t bitNumber)
    : TASTPlaceLiteralOrdinal(bitNumber), AsMask(asMask ? 1 : 0) {}

std::string TASTPlaceBitplace::GetValueText() const {
  if (AsMask) return std::to_string(uint32_t{1} << static_cast<uint32_t>(Value & 31));
  if (GetDodevurerKind() == dkGCC) return "b" + std::to_string(Value);
  return std::to_string(Value);
}

TASTPlaceLiteralReal::TASTPlaceLiteralReal(long double value) : Value(value) {
  SizeBits = HasDoubleReals() ? 64 : 32;
  Signed = 1;
}

std::string TASTPlaceLiteralReal::GetText() const {
  switch (GetDodevurerFPMode()) {
    case 1:
      return "$" + plat::IntToHex(Value == 0 ? 0 : RealToMicrochipWord(Value), 8);
    case 3:
      return "$" + plat::IntToHex(Value == 0 ? 0 : RealToIeeeSingleBits(Value), 8);
    default:
      return RealDecimalText(Value);
  }
}

// ---------------------------------------------------------------------------------------------
// Labels, text lines and system lines

TASTPlaceLabel::TASTPlaceLabel(std::string name) : Name(std::move(name)) {}
std::string TASTPlaceLabel::GetText() const {
  return Name;
}

TASTPlaceLabelComment::TASTPlaceLabelComment(std::string text, bool marker)
    : TASTPlaceLabel(std::move(text)), Marker(marker ? 1 : 0) {}

TASTPlaceSystemDefine::TASTPlaceSystemDefine(std::string text) : Text(std::move(text)) {}
std::string TASTPlaceSystemDefine::GetText() const {
  return Text;
}

// ---------------------------------------------------------------------------------------------
// Free predicates

namespace {
const TASTPlaceOperand* AsOperand(const TASTPlace* p) {
  return PlaceCast<const TASTPlaceOperand>(p);
}
const TASTPlaceOperandAddress* AsAddress(const TASTPlace* p) {
  return PlaceCast<const TASTPlaceOperandAddress>(p);
}
}  // namespace

std::string AsmNamePrefix() {
  switch (GetDodevurerCore()) {
    case 1:
      return "_";
    case 2:
      return "__";
    default:
      return {};
  }
}

int32_t PlaceSizeBits(const TASTPlace* place) {
  const TASTPlaceOperand* op = AsOperand(place);
  return op ? op->SizeBits : 0;
}

bool PlaceIsSigned(const TASTPlace* place) {
  const TASTPlaceOperand* op = AsOperand(place);
  return op && op->Signed;
}

void SetPlaceSizeBits(TASTPlace* place, int32_t bits) {
  if (auto* op = PlaceCast<TASTPlaceOperand>(place)) op->SizeBits = bits;
}

bool IsSignedOrdinal(const TASTPlace* place) {
  if (const auto* lit = PlaceCast<const TASTPlaceLiteralOrdinal>(place)) return lit->Signed;
  const TASTPlaceOperandAddress* a = AsAddress(place);
  return a && !a->IsReal && a->Signed;
}

bool IsDataPlace(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceID>(place) || PlaceCast<const TASTPlaceTMPData>(place);
}

bool IsConstPlace(const TASTPlace* place) {
  return place && place->KindSet.Has(kind::kProgramMemory);
}

bool IsTempData(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceTMPData>(place) != nullptr;
}
bool IsTempAddress(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceTMPAddress>(place) != nullptr;
}
int32_t StringRoomBytes(const TASTPlace* place) {
  const TASTPlaceOperand* op = AsOperand(place);
  if (!op) return 0;
  const int32_t bits = IsTempAddress(place) ? op->FullSize : op->SizeBits;
  return bits > 0 ? bits / 8 : 0;
}
const TASTPlace* StringRoomPlace(const TASTPlace* place) {
  const TASTPlaceOperand* op = AsOperand(place);
  return op ? op->RoomPlace : nullptr;
}
bool IsTargetTemp(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceTMPAddressTarget>(place) != nullptr;
}
bool IsOrdinalLiteral(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceLiteralOrdinal>(place) != nullptr;
}
bool IsRealLiteral(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceLiteralReal>(place) != nullptr;
}
bool IsLiteral(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceLiteral>(place) != nullptr;
}
bool IsRealPlace(const TASTPlace* place) {
  return place && place->TypeCode == basetype::kReal;
}

bool IsCharPlace(const TASTPlace* place) {
  if (PlaceCast<const TASTPlaceLiteralChar>(place)) return true;
  return AsAddress(place) && place->TypeCode == basetype::kChar;
}

bool IsIndirect(const TASTPlace* place) {
  const TASTPlaceOperandAddress* a = AsAddress(place);
  return a && a->AccessMode == kAccessIndirect;
}
bool IsAddressOf(const TASTPlace* place) {
  const TASTPlaceOperandAddress* a = AsAddress(place);
  return a && a->AccessMode == kAccessAddressOf;
}
bool IsByReferenceAccess(const TASTPlace* place) {
  const TASTPlaceOperandAddress* a = AsAddress(place);
  return a && a->AccessMode == kAccessByReference;
}
bool IsBoundLiteral(const TASTPlace* place) {
  return place && place->BoundLiteral;
}

bool IsRetargeted(const TASTPlace* place) {
  return IsTargetTemp(place) || (place && IsTargetTemp(place->RetargetedTo));
}

bool HasBitPlace(const TASTPlace* place) {
  const TASTPlaceOperandAddress* a = AsAddress(place);
  return a && a->BitPlace;
}
bool HasCountPlace(const TASTPlace* place) {
  const TASTPlaceOperandAddress* a = AsAddress(place);
  return a && a->CountPlace;
}
bool HasLiteralCount(const TASTPlace* place) {
  const TASTPlaceOperandAddress* a = AsAddress(place);
  return a && IsLiteral(a->CountPlace);
}

bool IsConstAddress(const TASTPlace* place) {
  if (const auto* s = PlaceCast<const TASTPlaceLiteralString>(place)) return s->AddressTaken;
  return IsAddressOf(place) && IsConstPlace(place);
}

bool IsLabelPlace(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceLabel>(place) != nullptr;
}
bool IsLabelComment(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceLabelComment>(place) != nullptr;
}

namespace {
// A pin is one bit of a port: its own symbol marked a pin, or a bit place of a symbol whose root
// the device declares a port register.
const TASTPlaceID* PinPlace(const TASTPlace* place) {
  const auto* id = PlaceCast<const TASTPlaceID>(place);
  if (!id || !id->Symbol) return nullptr;
  if (SymIsPortPin(id->Symbol)) return id;
  const TSym* root = SymContainer(id->Symbol) ? SymContainer(id->Symbol) : id->Symbol;
  const bool bit = id->SizeBits == 1 && id->BitPlace != nullptr;
  return bit && (id->Symbol->portFlag != 0 || root->portFlag != 0) ? id : nullptr;
}
}  // namespace

std::string PinLatchName(const TASTPlace* place) {
  const TASTPlaceID* id = PinPlace(place);
  if (!id) return {};
  const std::string name = plat::Trim(id->GetBaseName());
  return Options().writeToLatch ? ReplaceFirstNoCase(name, "PORT", "LAT") : name;
}

std::string PinTrisName(const TASTPlace* place) {
  const TASTPlaceID* id = PinPlace(place);
  if (!id) return {};
  return PinDirectionOf(plat::Trim(id->GetBaseName()));
}

std::string PinDirectionOf(const std::string& registerName) {
  if (plat::UpperAscii(registerName).find("PORT") != std::string::npos)
    return ReplaceFirstNoCase(registerName, "PORT", "TRIS");
  return ReplaceFirstNoCase(registerName, "LAT", "TRIS");
}

// ---------------------------------------------------------------------------------------------
// Reals

std::string RealDecimalText(long double value) {
  const long double whole = std::trunc(value);  // the integer part, of any size
  const long double fraction = value - whole;
  if (whole == 0) {
    // Forty decimals, or as many as 15 significant digits of a smaller fraction need: the forty
    // alone kept three digits of 1.1754944E-38 and none of a smaller value.
    const long double magnitude = std::fabs(fraction);
    const int lead = magnitude > 0 ? static_cast<int>(-std::floor(std::log10(magnitude))) : 0;
    const size_t places = static_cast<size_t>(std::clamp(lead + 15, 40, 360));
    return plat::FormatFloat("0.0" + std::string(places - 1, '#'), fraction);
  }
  std::string t = plat::LowerAscii(plat::FormatFloat("0.#", whole));
  const size_t e = t.find('e');
  if (e != std::string::npos) {
    std::string exponent = t.substr(e + 1);
    if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
    t.resize(e);
    char* end = nullptr;
    long count = std::strtol(exponent.c_str(), &end, 10);
    if (exponent.empty() || *end != '\0') {
      t = "0";
    } else {
      const size_t point = t.find('.');
      if (point != std::string::npos) {
        count -= static_cast<long>(t.size() - point - 1);
        t.erase(point, 1);
      }
      if (count > 0) t.append(static_cast<size_t>(count), '0');
    }
  }
  const long double absFraction = fraction < 0 ? -fraction : fraction;
  return t + plat::FormatFloat("#.0#######################################", absFraction);
}

uint32_t RealToIeeeSingleBits(long double value) {
  return std::bit_cast<uint32_t>(static_cast<float>(value));
}

uint32_t RealToMicrochipWord(long double value) {
  // The chip maker's form stores exponent, sign with the high mantissa, middle and low mantissa
  // byte by byte; the literal text reads them as one word, exponent byte first.
  const uint32_t stored = RealToMicrochipFloat(value);
  return ((stored & 0xFF) << 24) | (((stored >> 8) & 0xFF) << 16) | (((stored >> 16) & 0xFF) << 8) |
         ((stored >> 24) & 0xFF);
}

}  // namespace cv
