// The code list as place factory and as the holder of the state code generation carries from node
// to node: register scopes and the temporaries reserved in them, the frame and offset counters of
// the two contexts (main program, interrupt), and the Exit, Continue, procedure and module stacks.
//
// Temporaries are numbered and placed inside their register scope: a new scope numbers from 1 and
// places from byte 0 of the working area (from the frame base in a frame procedure), so the
// temporaries of sibling scopes share storage and RAM placement sizes the area to the largest
// extent any scope reaches.
#include <limits>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTStatCond.h"
#include "compiler/ast/cASTStatFor.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

// Chained places follow linked symbols; a chain longer than this is a loop and ends here.
constexpr int kMaxChainDepth = 32;

int32_t TempBitsFor(int32_t requested) {
  const int32_t width = CoreDataWidth();
  const int32_t bits = requested < width ? width : requested;
  return static_cast<int32_t>(RoundBitsToCore(static_cast<uint32_t>(bits)));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Register scopes and temporaries

TASTRegisterScope* TASTCode::PushRegisterScope() {
  return &RegisterScopes.Push();
}
void TASTCode::PopRegisterScope() {
  RegisterScopes.Pop();
}

TASTRegisterScope& TASTCode::Scope() {
  TASTRegisterScope* scope = RegisterScopes.Current();
  return scope ? *scope : RegisterScopes.Push();
}

void TASTCode::SetInterruptContext(uint8_t context) {
  Scope().context = context;
}

uint8_t TASTCode::InterruptContext() const {
  const TASTRegisterScope* scope = RegisterScopes.Current();
  return scope ? scope->context : 0;
}

void TASTCode::ReserveTemp(int32_t bits) {
  Scope().ReserveTemp(TempBitsFor(bits));
}
void TASTCode::ReserveLongTemp(int32_t bits) {
  Scope().ReserveLongTemp(TempBitsFor(bits));
}

void TASTCode::FreeTemps() {
  if (TASTRegisterScope* scope = RegisterScopes.Current()) scope->FreeTemps();
}

void TASTCode::FreeLastLongTemp() {
  if (TASTRegisterScope* scope = RegisterScopes.Current()) scope->FreeLastLongTemp();
}

int32_t TASTCode::TempHighWater() const {
  const TASTRegisterScope* scope = RegisterScopes.Current();
  return scope ? scope->HighWater() : 0;
}

void TASTCode::PlaceTemp(TASTPlaceTMP& temp, int32_t bits) {
  TASTRegisterScope& scope = Scope();
  const int32_t total = scope.TempBits();
  if (InFrameProc) {
    temp.StorageClass = kStorageFrameTemp;
    temp.Address = SizeSum(total, int64_t{tempFrameBase_} - bits) / 8;
  } else {
    temp.StorageClass = kStorageWorkingTemp;
    temp.Address = (total - bits) / 8;
  }
  temp.InterruptContext = scope.context;
  temp.SizeBits = bits;
}

TASTPlaceTMPData* TASTCode::NewDataTemp(const TKindSet& kindSet, uint8_t typeCode, bool isSigned,
                                        int32_t bits, bool longLived) {
  const int32_t size = TempBitsFor(bits);
  TASTRegisterScope& scope = Scope();
  if (longLived)
    scope.ReserveLongTemp(size);
  else
    scope.ReserveTemp(size);
  auto* temp = Own(new TASTPlaceTMPData(kindSet, typeCode));
  char name[16];
  std::snprintf(name, sizeof name, "%s%.2d", longLived ? "DL" : "D", static_cast<int>(scope.LastTempIndex()));
  temp->Name = name;
  PlaceTemp(*temp, size);
  temp->Signed = isSigned ? 1 : 0;
  return temp;
}

TASTPlaceTMPData* TASTCode::NewTemp(const TKindSet& kindSet, uint8_t typeCode, bool isSigned, int32_t bits) {
  return NewDataTemp(kindSet, typeCode, isSigned, bits, false);
}

TASTPlaceTMPData* TASTCode::NewLongTemp(const TKindSet& kindSet, uint8_t typeCode, bool isSigned,
                                        int32_t bits) {
  return NewDataTemp(kindSet, typeCode, isSigned, bits, true);
}

TASTPlaceTMPAddress* TASTCode::NewAddressTemp(const TKindSet& kindSet, uint8_t typeCode, bool isSigned,
                                              int32_t pointedToBits, int32_t bits) {
  TASTRegisterScope& scope = Scope();
  scope.ReserveTemp(bits);
  auto* temp = Own(new TASTPlaceTMPAddress(kindSet, typeCode));
  char name[16];
  std::snprintf(name, sizeof name, "A%.2d", static_cast<int>(scope.LastTempIndex()));
  temp->Name = name;
  PlaceTemp(*temp, bits);
  temp->Signed = isSigned ? 1 : 0;
  temp->FullSize = pointedToBits;
  return temp;
}

// ---------------------------------------------------------------------------------------------
// Identifier places and copies

TASTPlaceID* TASTCode::NewIdPlace(TSym* symbol, int32_t bits, bool isSigned) {
  return NewIdPlaceChained(symbol, bits, isSigned, 0);
}

TASTPlaceID* TASTCode::NewIdPlaceChained(TSym* symbol, int32_t bits, bool isSigned, int depth) {
  if (!symbol) return nullptr;
  // The storage of a real passed by reference is the address of the caller's real, not a real:
  // its place at pointer width is an ordinal, so that the address is kept as a number.
  const bool realPointer = symbol->IsByReference() && symbol->baseType == basetype::kReal &&
                           bits == PointerWidth(symbol->kinds.Bytes(), symbol->passingMode);
  auto* place = Own(new TASTPlaceID(symbol->kinds, realPointer ? basetype::kOrdinal : symbol->baseType));
  place->InterruptContext = InterruptContext() != 0 || symbol->interruptFrameSelector ? 1 : 0;
  place->Name = symbol->name;
  place->OwnerName = symbol->dataLabel;
  place->Symbol = symbol;
  place->StorageClass = symbol->storageClass;
  place->Address = symbol->address;
  place->SizeBits = bits;
  place->FullSize = symbol->SizeInBits();
  place->Signed = isSigned ? 1 : 0;
  if (TSym* linked = symbol->aliasTarget; linked && linked != symbol && depth < kMaxChainDepth)
    place->ChainedPlace = NewIdPlaceChained(linked, linked->SizeInBits(), linked->isSigned != 0, depth + 1);
  return place;
}

TASTPlaceID* TASTCode::CopyIdPlace(const TASTPlace* place) {
  const auto* source = PlaceCast<const TASTPlaceID>(place);
  return source ? CopyIdPlaceChained(*source, 0) : nullptr;
}

TASTPlaceID* TASTCode::CopyIdPlaceChained(const TASTPlaceID& source, int depth) {
  auto* copy = Own(new TASTPlaceID(source.KindSet, source.TypeCode));
  copy->Optimisable = source.Optimisable;
  copy->InterruptContext = source.InterruptContext;
  copy->OwnerName = source.OwnerName;
  copy->StorageClass = source.StorageClass;
  copy->Address = source.Address;
  copy->ByteOffset = source.ByteOffset;
  copy->SizeBits = source.SizeBits;
  copy->FullSize = source.FullSize;
  copy->RoomPlace = source.RoomPlace;
  copy->Signed = source.Signed;
  copy->Symbol = source.Symbol;
  copy->CountPlace = source.CountPlace;
  copy->AbsoluteAlias = source.AbsoluteAlias;
  copy->PlaceNumber = source.PlaceNumber;
  copy->Name = source.GetBaseName();
  copy->AccessMode = kAccessDirect;
  copy->StorageText = 1;
  if (source.ChainedPlace && depth < kMaxChainDepth)
    copy->ChainedPlace = CopyIdPlaceChained(*source.ChainedPlace, depth + 1);
  // A bit number gets a bit place of its own; a bit that travels in a variable or a temporary
  // stays that place.
  if (const auto* bit = PlaceCast<const TASTPlaceBitplace>(source.BitPlace))
    copy->BitPlace = NewBitPlace(bit->AsMask != 0, bit->Value);
  else
    copy->BitPlace = source.BitPlace;
  return copy;
}

TASTPlace* TASTCode::SignedCopy(const TASTPlace* place) {
  TASTPlaceID* copy = CopyIdPlace(place);
  if (copy == nullptr) return const_cast<TASTPlace*>(place);
  copy->Signed = 1;
  return copy;
}

TASTPlace* TASTCode::CopyAtAddress(const TASTPlace* place, int32_t address) {
  TASTPlaceTMPData* copy = CopyTempPlace(place);
  if (copy != nullptr) copy->SetAddress(address);
  return copy;
}

TASTPlaceTMPData* TASTCode::CopyTempPlace(const TASTPlace* place) {
  const auto* source = PlaceCast<const TASTPlaceTMPData>(place);
  if (!source) return nullptr;
  auto* copy = Own(new TASTPlaceTMPData(source->KindSet, source->TypeCode));
  copy->Optimisable = source->Optimisable;
  copy->InterruptContext = source->InterruptContext;
  copy->Name = source->GetBaseName();
  copy->StorageClass = source->StorageClass;
  copy->Address = source->Address;
  copy->SizeBits = source->SizeBits;
  copy->FullSize = source->FullSize;
  copy->RoomPlace = source->RoomPlace;
  copy->Signed = source->Signed;
  copy->CountPlace = source->CountPlace;
  copy->PlaceNumber = source->PlaceNumber;
  return copy;
}

TASTPlaceOperandAddress* TASTCode::CopyPlaceResized(const TASTPlace* place, int32_t bits, bool isSigned) {
  TASTPlaceOperandAddress* copy = nullptr;
  if (PlaceCast<const TASTPlaceID>(place))
    copy = CopyIdPlace(place);
  else if (PlaceCast<const TASTPlaceTMPData>(place))
    copy = CopyTempPlace(place);
  if (!copy) return nullptr;
  copy->SizeBits = bits;
  copy->Signed = isSigned ? 1 : 0;
  return copy;
}

TASTPlaceTMPAddress* TASTCode::CopyAsAddressTemp(const TASTPlace* place) {
  const auto* source = PlaceCast<const TASTPlaceOperandAddress>(place);
  if (!source) return nullptr;
  auto* copy = Own(new TASTPlaceTMPAddress(source->KindSet, source->TypeCode));
  copy->Optimisable = source->Optimisable;
  copy->InterruptContext = source->InterruptContext;
  copy->SizeBits = source->SizeBits;
  copy->FullSize = source->FullSize;
  copy->RoomPlace = source->RoomPlace;
  copy->Signed = source->Signed;
  copy->Name = source->GetBaseName();
  copy->StorageClass = source->StorageClass;
  copy->ByteOffset = source->ByteOffset;
  copy->Address = source->Address;
  copy->AccessMode = source->AccessMode;
  copy->BitPlace = source->BitPlace;
  copy->IsReal = source->IsReal;
  copy->CountPlace = source->CountPlace;
  copy->PlaceNumber = source->PlaceNumber;
  return copy;
}

TASTPlaceTMPAddressTarget* TASTCode::NewTargetTemp(const std::string& registerName, const TASTPlace* place) {
  const auto* source = PlaceCast<const TASTPlaceOperandAddress>(place);
  if (!source) return nullptr;
  auto* target = Own(new TASTPlaceTMPAddressTarget(source->KindSet, source->TypeCode));
  target->Name = registerName;
  target->Optimisable = source->Optimisable;
  target->InterruptContext = source->InterruptContext;
  target->SizeBits = source->SizeBits;
  target->FullSize = source->FullSize;
  target->RoomPlace = source->RoomPlace;
  target->Signed = source->Signed;
  target->StorageClass = source->StorageClass;
  target->ByteOffset = source->ByteOffset;
  target->Address = source->Address;
  target->AccessMode = source->AccessMode;
  target->BitPlace = source->BitPlace;
  target->CountPlace = source->CountPlace;
  target->PlaceNumber = source->PlaceNumber;
  return target;
}

// ---------------------------------------------------------------------------------------------
// Literals, labels and system lines

TASTPlaceSystemDefine* TASTCode::NewSystemDefine(const std::string& text) {
  return Own(new TASTPlaceSystemDefine(text));
}

TASTPlaceBitplace* TASTCode::NewBitPlace(bool asMask, int64_t bitNumber) {
  return Own(new TASTPlaceBitplace(asMask, bitNumber));
}

TASTPlaceLiteralString* TASTCode::NewStringLiteral(const std::string& text, int32_t bits) {
  auto* literal = Own(new TASTPlaceLiteralString(text));
  literal->SizeBits = bits;
  return literal;
}

TASTPlaceLiteralChar* TASTCode::NewCharLiteral(uint8_t code) {
  return Own(new TASTPlaceLiteralChar(code));
}

TASTPlaceLiteralOrdinal* TASTCode::NewTypedOrdinalLiteral(int32_t bits, bool isSigned, int64_t value) {
  auto* literal = Own(new TASTPlaceLiteralOrdinal(value));
  literal->SizeBits = bits;
  literal->Signed = isSigned ? 1 : 0;
  return literal;
}

TASTPlaceLiteralOrdinal* TASTCode::NewOrdinalLiteral(int64_t value) {
  return NewTypedOrdinalLiteral(8, false, value);
}

TASTPlaceLiteralReal* TASTCode::NewRealLiteral(long double value) {
  return Own(new TASTPlaceLiteralReal(value));
}

std::string TASTCode::NativeLabelName(const std::string& name) {
  const TDodevurerKind kind = GetDodevurerKind();
  if (WritesNativeText(kind) && (name.size() == 34 || name.size() == 67)) return "_" + name;
  return name;
}

TASTPlaceLabel* TASTCode::NewLabel(const std::string& prefix, bool makeUnique) {
  const std::string name = makeUnique ? ASTUnique().UniqueName(prefix) : prefix;
  auto* label = Own(new TASTPlaceLabel(NativeLabelName(name)));
  label->Generated = 1;
  return label;
}

TASTPlaceLabel* TASTCode::NewProcLabel(const std::string& name, uint8_t kindByte) {
  auto* label = Own(new TASTPlaceLabel(NativeLabelName(name)));
  label->Generated = 1;
  label->ProcHead = 1;
  label->KindByte = kindByte;
  return label;
}

TASTPlaceLabel* TASTCode::NewInterruptLabel(const std::string& name, const std::string& vectorText,
                                            const std::string& priorityText) {
  auto* label = Own(new TASTPlaceLabel(NativeLabelName(name)));
  label->Generated = 1;
  label->InterruptHead = 1;
  // The vector's jump names the handler in a text line, which the optimiser does not read.
  label->Kept = 1;
  label->VectorText = vectorText;
  label->PriorityText = priorityText;
  return label;
}

// ---------------------------------------------------------------------------------------------
// Frame counters

void TASTCode::ResetFrameRange() {
  frameStartMin_.fill(std::numeric_limits<int32_t>::max());
  frameEndMax_.fill(0);
}

void TASTCode::RoundFrameCounters() {
  const auto round = [](int32_t bits) {
    return bits <= 0 ? bits : static_cast<int32_t>(RoundBitsToCore(static_cast<uint32_t>(bits)));
  };
  SetParamOffset(round(ParamOffset()));
  SetLocalOffset(round(LocalOffset()));
  ModuleVarOffset = round(ModuleVarOffset);
  tempFrameBase_ = round(tempFrameBase_);
}

int32_t TASTCode::Offset(TFrameCounter counter) const {
  switch (counter) {
    case TFrameCounter::parameters:
      return ParamOffset();
    case TFrameCounter::locals:
      return LocalOffset();
    default:
      return ModuleVarOffset;
  }
}

void TASTCode::SetOffset(TFrameCounter counter, int32_t bits) {
  switch (counter) {
    case TFrameCounter::parameters:
      SetParamOffset(bits);
      break;
    case TFrameCounter::locals:
      SetLocalOffset(bits);
      break;
    default:
      ModuleVarOffset = bits;
  }
}

bool TASTCode::HasRAMData() const {
  return frameAreaSize_[0] > 0 || frameAreaSize_[1] > 0 || ModuleDataBytes > 0;
}

// ---------------------------------------------------------------------------------------------
// Stacks

void TASTCode::PushExitLabel(TASTPlace* place, TASTNode* node) {
  auto* label = PlaceCast<TASTPlaceLabel>(place);
  if (!label) return;
  ExitLabels.push_back(label);
  ExitNodes.push_back(node);
}

void TASTCode::PopExitLabel() {
  if (ExitLabels.empty()) return;
  ExitLabels.pop_back();
  ExitNodes.pop_back();
}

TASTPlaceLabel* TASTCode::FindExitLabel(const std::function<bool(const TASTNode*)>& isOfClass) const {
  for (size_t i = ExitLabels.size(); i-- > 0;)
    if (isOfClass(ExitNodes[i])) return ExitLabels[i];
  return nullptr;
}

void TASTCode::PushContinueLabel(TASTPlace* place, TASTNode* loop) {
  auto* label = PlaceCast<TASTPlaceLabel>(place);
  if (!label) return;
  ContinueLabels.push_back(label);
  ContinueBlocks.push_back(loop);
}

void TASTCode::PopContinueLabel() {
  if (ContinueLabels.empty()) return;
  ContinueLabels.pop_back();
  ContinueBlocks.pop_back();
}

TASTPlaceLabel* TASTCode::FindContinueLabel(const std::function<bool(const TASTNode*)>& isOfClass) const {
  for (size_t i = ContinueLabels.size(); i-- > 0;)
    if (isOfClass(ContinueBlocks[i])) return ContinueLabels[i];
  return nullptr;
}

namespace {

// The loops EXIT DO and CONTINUE DO name: those with the condition at the end, and those written
// DO WHILE or DO UNTIL ... LOOP.
bool IsDoLoop(const TASTNode* node) {
  if (dynamic_cast<const TASTStatRepeat*>(node) != nullptr) return true;
  const auto* loop = dynamic_cast<const TASTStatWhile*>(node);
  return loop != nullptr && loop->writtenAsDo;
}

}  // namespace

TASTPlaceLabel* TASTCode::ExitLabel(const std::string& word) const {
  if (word == "do") return FindExitLabel(IsDoLoop);
  if (word == "for") return FindExitLabel<TASTStatForNext>();
  if (word == "while") return FindExitLabel<TASTStatWhile>();
  if (word == "select") return FindExitLabel<TASTStatSelect>();
  if (word == "interrupt") return FindExitLabel<TASTDecInterrupt>();
  if (word == "sub") return FindExitLabel<TASTDecSub>();
  if (word == "function") return FindExitLabel<TASTDecFunc>();
  return nullptr;
}

TASTPlaceLabel* TASTCode::ContinueLabel(const std::string& word) const {
  if (word == "do") return FindContinueLabel(IsDoLoop);
  if (word == "for") return FindContinueLabel<TASTStatForNext>();
  if (word == "while") return FindContinueLabel<TASTStatWhile>();
  return nullptr;
}

uint8_t TASTCode::SwapAddressContext(uint8_t flag) {
  const uint8_t before = AccessContext;
  AccessContext = flag;
  return before;
}

void TASTCode::PushProc(int32_t id, bool isInline) {
  uint32_t entry = static_cast<uint32_t>(id) & 0xFFFF;
  if (isInline) entry |= 0x80000000u;
  ProcStack.push_back(static_cast<int32_t>(entry));
}

void TASTCode::PopProc() {
  if (!ProcStack.empty()) ProcStack.pop_back();
}

int32_t TASTCode::CurrentProcId() const {
  return ProcStack.empty() ? 0 : ProcStack.back() & 0x3FFF;
}

bool TASTCode::IsInlineProc() const {
  return !ProcStack.empty() && (static_cast<uint32_t>(ProcStack.back()) & 0x80000000u) != 0;
}

void TASTCode::PushModule(int32_t index) {
  ModuleStack.push_back(index);
}

void TASTCode::PopModule() {
  if (!ModuleStack.empty()) ModuleStack.pop_back();
}

int32_t TASTCode::CurrentModule() const {
  return ModuleStack.empty() ? -1 : ModuleStack.back();
}

}  // namespace cv
