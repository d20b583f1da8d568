// The declaration list: storage measures, the arrangement of bit blocks and the passes over the
// variable blocks and the overlay blocks.
#include "compiler/ast/cASTDecList.h"

#include <vector>

#include "compiler/ast/cASTUtils.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

const IASTVarBlock* RoleOf(const TASTLink& block) {
  return dynamic_cast<const IASTVarBlock*>(&block);
}
IASTVarBlock* RoleOf(TASTLink& block) {
  return dynamic_cast<IASTVarBlock*>(&block);
}

bool IsEmptyBlock(const TASTLink* block) {
  const IASTVarBlock* role = block ? RoleOf(*block) : nullptr;
  return role == nullptr || role->VariableSymbols().empty();
}

// A type (object byte 0) of one bit, itself or through the types it was derived from.
bool IsBitType(const TSym* type) {
  for (int step = 0; type != nullptr && step < 64; ++step) {
    if (type->objectByte == 0 && type->elementSize == 1) return true;
    if (type->typeSource == type) break;
    type = type->typeSource;
  }
  return false;
}

// The variable is neither itself declared over another variable nor through its alias target.
bool OwnsItsBits(const TSym& variable) {
  if (variable.aliasFlag) return false;
  return variable.aliasTarget == nullptr || !variable.aliasTarget->aliasFlag;
}

// The plain used-variable bits of a block, widened per variable for the core.
int32_t PlainUsedBits(const TASTLink& block) {
  return TASTDecList::UsedVariableBits(block);
}

}  // namespace

TASTDecList::TASTDecList(TASTNode* parent, uint32_t bucketCount)
    : TASTLink(parent, bucketCount), varBlocks_(parent), overlays_(parent) {}

void TASTDecList::AddVarBlock(std::unique_ptr<TASTLink> block) {
  varBlocks_.Add(std::move(block));
}

int32_t TASTDecList::UsedVariableBits(const TASTLink& block) {
  const IASTVarBlock* role = RoleOf(block);
  if (role == nullptr) return 0;
  int32_t bits = 0;
  for (const TSym* v : role->VariableSymbols()) {
    if (v == nullptr || !v->IsUsed() || v->aliasFlag || v->absolute ||
        v->storageClass == storage::kFixedRegister)
      continue;
    bits = SizeSum(bits, static_cast<int32_t>(WidenBitsForCore(static_cast<uint32_t>(v->SizeInBits()))));
  }
  return bits;
}

int32_t TASTDecList::VariableBits() {
  int32_t bits = 0;
  for (TASTLink* b = overlays_.First(); b != nullptr; b = b->Next()) bits = SizeSum(bits, PlainUsedBits(*b));
  return RoundUpToByte(bits);
}

int32_t TASTDecList::StorageBits() {
  int32_t bits = 0;
  for (TASTLink* b = varBlocks_.First(); b != nullptr; b = b->Next())
    bits = SizeSum(bits, RoundUpToByte(UsedVariableBits(*b)));
  for (TASTLink* b = overlays_.First(); b != nullptr; b = b->Next()) bits = SizeSum(bits, PlainUsedBits(*b));
  return static_cast<int32_t>(RoundBitsToCore(static_cast<uint32_t>(bits)));
}

// ---- arrangement ------------------------------------------------------------------------------

void TASTDecList::SplitBitBlocks() {
  // The blocks as they stand now: an array block appended below must not be split again.
  std::vector<TASTLink*> blocks;
  for (TASTLink* b = varBlocks_.First(); b != nullptr; b = b->Next()) blocks.push_back(b);

  for (TASTLink* block : blocks) {
    IASTVarBlock* role = RoleOf(*block);
    if (role == nullptr || !IsBitType(role->TypeSymbol())) continue;
    std::unique_ptr<TASTLink> old = varBlocks_.Unlink(block);
    std::unique_ptr<TASTLink> arrays;
    std::unique_ptr<TASTLink> scalars;
    role->SplitBitVariables(arrays, scalars);
    TASTLink* keptArrays = nullptr;
    TASTLink* keptScalars = nullptr;
    if (scalars && !IsEmptyBlock(scalars.get())) keptScalars = overlays_.Append(std::move(scalars));
    if (arrays && !IsEmptyBlock(arrays.get())) keptArrays = varBlocks_.Append(std::move(arrays));
    // The second parse finds the block that stays under the old block's registration.
    if (keptArrays != nullptr)
      keptArrays->TakeRegistrations(*old);
    else if (keptScalars != nullptr)
      keptScalars->TakeRegistrations(*old);
    // old, and an empty new block, are freed here.
  }
}

void TASTDecList::OrderByAlignment() {
  const uint8_t core = GetDodevurerCore();
  if (core != 1 && core != 2) return;
  std::vector<std::unique_ptr<TASTLink>> by32;
  std::vector<std::unique_ptr<TASTLink>> by16;
  std::vector<std::unique_ptr<TASTLink>> others;
  while (TASTLink* block = varBlocks_.First()) {
    const int32_t bits = UsedVariableBits(*block);
    std::unique_ptr<TASTLink> taken = varBlocks_.Unlink(block);
    if (bits % 32 == 0)
      by32.push_back(std::move(taken));
    else if (bits % 16 == 0)
      by16.push_back(std::move(taken));
    else
      others.push_back(std::move(taken));
  }
  for (auto* group : {&by32, &by16, &others})
    for (auto& block : *group) varBlocks_.Add(block);
}

void TASTDecList::AssignBitOffsets() {
  int32_t counter = 0;
  for (TASTLink* b = overlays_.First(); b != nullptr; b = b->Next()) {
    const IASTVarBlock* role = RoleOf(*b);
    if (role == nullptr) continue;
    for (TSym* v : role->VariableSymbols()) {
      if (v == nullptr || !v->IsUsed() || !OwnsItsBits(*v)) continue;
      v->bitOffset = counter % 8;
      counter += v->SizeInBits();
    }
  }
}

void TASTDecList::MergeBitBlocks() {
  TASTLink* first = overlays_.First();
  IASTVarBlock* target = first ? RoleOf(*first) : nullptr;
  if (target == nullptr) return;
  for (TASTLink* b = first->Next(); b != nullptr;) {
    TASTLink* next = b->Next();
    if (IASTVarBlock* role = RoleOf(*b)) {
      target->TakeVariablesOf(*role);
      overlays_.Delete(b);
    }
    b = next;
  }
}

// ---- passes -----------------------------------------------------------------------------------

void TASTDecList::Clear() {
  TASTLink::Clear();
  varBlocks_.Clear();
  overlays_.Clear();
}

void TASTDecList::Explore(TASTExplorer& explorer) {
  varBlocks_.Explore(explorer);
  overlays_.Explore(explorer);
}

void TASTDecList::Dump(std::vector<std::string>& lines) {
  varBlocks_.Dump(lines);
  overlays_.Dump(lines);
}

void TASTDecList::ResolveDeclarations() {
  varBlocks_.ResolveDeclarations();
  overlays_.ResolveDeclarations();
}

void TASTDecList::Resolve() {
  SplitBitBlocks();
  OrderByAlignment();
  varBlocks_.Resolve();
  overlays_.Resolve();
  AssignBitOffsets();
  MergeBitBlocks();
}

void TASTDecList::CheckTypes() {
  varBlocks_.CheckTypes();
  overlays_.CheckTypes();
}

void TASTDecList::Optimise() {
  varBlocks_.Optimise();
  overlays_.Optimise();
}

void TASTDecList::CollectCallOrder(TCodeList& code) {
  varBlocks_.CollectCallOrder(code);
  overlays_.CollectCallOrder(code);
}

void TASTDecList::AnalyseAccess(TCodeList& code) {
  varBlocks_.AnalyseAccess(code);
  overlays_.AnalyseAccess(code);
}

void TASTDecList::AddDebugInfo(TDebugInfo& debug) {
  // The debug builder has no record of its own for the packed bit area: the overlay blocks'
  // variables are recorded like any other.
  varBlocks_.AddDebugInfo(debug);
  overlays_.AddDebugInfo(debug);
}

void TASTDecList::PrepareCode(TCodeList& code) {
  varBlocks_.PrepareCode(code);
  overlays_.PrepareCode(code);
}

void TASTDecList::Generate(TCodeList& code) {
  varBlocks_.Generate(code);
  overlays_.Generate(code);
  code.RoundFrameCounters();
}

void TASTDecList::ListVariables(std::vector<std::string>& lines) {
  varBlocks_.ListVariables(lines);
  overlays_.ListVariables(lines);
}

void TASTDecList::ListExports(std::vector<std::string>& lines) {
  varBlocks_.ListExports(lines);
  overlays_.ListExports(lines);
}

}  // namespace cv
