// Structures: member and bit blocks, the layout with the reorder on the 16- and 32-bit cores,
// unions, the size rounding and the member search by offset.
//
// Design choice: the layout is recomputed from scratch from the blocks each time, so adding a
// member never depends on the offsets a previous layout left behind.
#include "compiler/ast/cASTDecStruct.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExplorer.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

constexpr int kErrIdentifierExpected = 11;
constexpr int kErrConstantOutOfRange = 9;

// A type of one bit, itself or through the types it was derived from.
bool IsPlainBitType(const TSym* type) {
  for (int step = 0; type != nullptr && step < 64; ++step) {
    if (type->objectByte == 0 && type->Holds(kind::kType) && type->elementSize == 1) return true;
    if (type->typeSource == type) break;
    type = type->typeSource;
  }
  return false;
}

TASTDecVarBlock* AsBlock(TASTLink* node) {
  return dynamic_cast<TASTDecVarBlock*>(node);
}

}  // namespace

TASTDecStruct::TASTDecStruct(TASTNode* parent) : TASTDecIDScope(parent, kStructureBuckets) {
  MarkStructure();
}

TASTDecStruct::TASTDecStruct(TASTNode* parent, TPosition declPosition, uint8_t visibility,
                             const std::string& structName)
    : TASTDecIDScope(parent, kStructureBuckets) {
  MarkStructure();
  position = declPosition;
  name = structName;
  Declare(structName, this, visibility);
  if (symbol != nullptr) {
    symbol->kinds = TKindSet{kind::kType};
    symbol->baseType = basetype::kStructure;
    symbol->objectByte = 0;
    symbol->elementType = symbol;
  }
  LayOut();
}

std::unique_ptr<TASTDecStruct> TASTDecStruct::CreateBuiltin(TAST& root, int32_t bits, bool isSigned,
                                                            uint8_t baseType, uint8_t visibility,
                                                            const std::string& structName) {
  std::unique_ptr<TASTDecStruct> node(new TASTDecStruct(&root));
  node->name = structName;
  node->Declare(structName, node.get(), visibility);
  if (TSym* s = node->symbol) {
    s->objectByte = 0;
    s->userDeclared = 0;
    s->kinds = TKindSet{kind::kType};
    s->elementType = s;
    s->baseType = baseType;
    s->isSigned = isSigned ? 1 : 0;
    s->elementSize = bits;
  }
  return node;
}

TASTNode* TASTDecStruct::AddMember(std::unique_ptr<TASTNode> node) {
  auto* block = dynamic_cast<TASTDecVarBlock*>(node.get());
  if (block == nullptr) {
    if (node) ASTError().SemanticError(kErrIdentifierExpected, node->position);
    return nullptr;
  }
  node.release();
  std::unique_ptr<TASTDecVarBlock> owned(block);
  owned->SetParent(this);
  owned->MarkStructureMembers();
  TASTNode* kept = nullptr;
  if (IsPlainBitType(owned->TypeSymbol())) {
    std::unique_ptr<TASTLink> arrays;
    std::unique_ptr<TASTLink> scalars;
    owned->SplitBitVariables(arrays, scalars);
    auto hasVariables = [](const std::unique_ptr<TASTLink>& b) {
      auto* vb = dynamic_cast<TASTDecVarBlock*>(b.get());
      return vb != nullptr && !vb->variables.IsEmpty();
    };
    if (hasVariables(arrays)) kept = memberBlocks.Append(std::move(arrays));
    if (hasVariables(scalars)) {
      TASTNode* bits = bitBlocks.Append(std::move(scalars));
      if (kept == nullptr) kept = bits;
    }
    // The emptied block and a new block that received nothing are freed here.
  } else {
    kept = memberBlocks.Append(std::move(owned));
  }
  LayOut();
  return kept;
}

TASTNode* TASTDecStruct::AddBuiltinMember(std::unique_ptr<TASTNode> node) {
  auto* block = dynamic_cast<TASTDecVarBlock*>(node.get());
  if (block == nullptr) {
    if (node) ASTError().SemanticError(kErrIdentifierExpected, node->position);
    return nullptr;
  }
  node.release();
  std::unique_ptr<TASTDecVarBlock> owned(block);
  owned->SetParent(this);
  return memberBlocks.Append(std::move(owned));
}

void TASTDecStruct::LayOut() {
  const uint8_t core = GetDodevurerCore();
  if (core == 1 || core == 2) {
    std::vector<std::unique_ptr<TASTLink>> by32;
    std::vector<std::unique_ptr<TASTLink>> by16;
    std::vector<std::unique_ptr<TASTLink>> others;
    while (TASTLink* item = memberBlocks.First()) {
      TASTDecVarBlock* block = AsBlock(item);
      const int32_t bits = block != nullptr ? block->VariableBits() : 1;
      std::unique_ptr<TASTLink> taken = memberBlocks.Unlink(item);
      if (bits % 32 == 0)
        by32.push_back(std::move(taken));
      else if (bits % 16 == 0)
        by16.push_back(std::move(taken));
      else
        others.push_back(std::move(taken));
    }
    // Unlink keeps the count ("items ever added"); the blocks are the same ones in a new order.
    for (auto* group : {&by32, &by16, &others})
      for (auto& block : *group) memberBlocks.Add(block);
  }
  int32_t offset = 0;
  int64_t total = 0;  // the members' sum unheld, to tell a total past the limit from one at it
  for (TASTList* list : {&memberBlocks, &bitBlocks}) {
    for (TASTLink* item = list->First(); item != nullptr; item = item->Next()) {
      TASTDecVarBlock* block = AsBlock(item);
      if (block == nullptr) continue;
      const int32_t bits = block->VariableBits();
      if (block->unionFlag) {
        block->LayOut(0);
        offset = std::max(offset, bits);
        total = std::max<int64_t>(total, bits);
      } else {
        block->LayOut(offset);
        offset = SizeSum(offset, bits);
        total += bits;
      }
    }
  }
  if (core == 1 || core == 2) {
    for (TASTList* list : {&memberBlocks, &bitBlocks}) {
      for (TASTLink* item = list->First(); item != nullptr; item = item->Next()) {
        TASTDecVarBlock* block = AsBlock(item);
        if (block == nullptr) continue;
        for (TSym* v : block->VariableSymbols()) {
          if (!v->aliasFlag || v->baseVariable == nullptr || v->baseVariable == v) continue;
          v->bitOffset = v->memberBase + v->baseVariable->bitOffset + v->bitPosition;
        }
      }
    }
  }
  oversized_ = !SizeProduct({total}) || !SizeProduct({RoundBitsToCore(static_cast<uint32_t>(offset))});
  const int32_t size = offset <= 8 ? 8 : static_cast<int32_t>(RoundBitsToCore(static_cast<uint32_t>(offset)));
  if (symbol != nullptr) symbol->elementSize = size;
}

TSym* TASTDecStruct::MemberAtOffset(int32_t bitOffset) const {
  TSym* previous = nullptr;
  for (const TASTList* list : {&memberBlocks, &bitBlocks}) {
    for (TASTLink* item = list->First(); item != nullptr; item = item->Next()) {
      TASTDecVarBlock* block = AsBlock(item);
      if (block == nullptr) continue;
      for (TSym* v : block->VariableSymbols()) {
        if (v->bitOffset == bitOffset) return v;
        if (v->bitOffset > bitOffset) return previous;
        previous = v;
      }
    }
  }
  return previous;
}

// ---- passes -------------------------------------------------------------------------------

void TASTDecStruct::Explore(TASTExplorer& explorer) {
  if (!explorer.AddStructure(symbol, position.line, position.column)) return;
  memberBlocks.Explore(explorer);
  bitBlocks.Explore(explorer);
  explorer.EndStructure();
}

void TASTDecStruct::Dump(std::vector<std::string>& lines) {
  char id[32];
  std::snprintf(id, sizeof id, "%04llX",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(symbol) & 0xFFFFFFFFull));
  lines.push_back("// -----------------------------------------------------");
  lines.push_back("// USER TYPE      : " + name + " ($" + id + ")");
  if (symbol != nullptr) {
    const int32_t bits = symbol->SizeInBits();
    lines.push_back("// SCOPE          : " + ScopeWord(symbol->scope));
    lines.push_back("// SIZE           : " + std::to_string(bits) + " (" + std::to_string(bits / 8) + ")");
  }
  lines.emplace_back();
  memberBlocks.Dump(lines);
  bitBlocks.Dump(lines);
  lines.push_back("// -----------------------------------------------------");
}

void TASTDecStruct::Resolve() {
  memberBlocks.Resolve();
  bitBlocks.Resolve();
}

void TASTDecStruct::CheckTypes() {
  memberBlocks.CheckTypes();
  bitBlocks.CheckTypes();
  if (oversized_)
    ASTError().SemanticError(kErrConstantOutOfRange, position, symbol != nullptr ? symbol->name : "");
}

void TASTDecStruct::AddDebugInfo(TDebugInfo& debug) {
  if (symbol != nullptr) debug.BeginScope(symbol);
  memberBlocks.AddDebugInfo(debug);
  bitBlocks.AddDebugInfo(debug);
  if (symbol != nullptr) debug.EndScope();
}

void TASTDecStruct::PrepareCode(TCodeList& code) {
  if (symbol != nullptr) symbol->debugTypeNumber = ASTUnique().NextStructNumber();
  memberBlocks.PrepareCode(code);
  bitBlocks.PrepareCode(code);
}

void TASTDecStruct::Generate(TCodeList& code) {
  if (symbol == nullptr) return;
  symbol->moduleIndex = code.CurrentModule();
  symbol->procedureId = code.CurrentProcId();
}

TSym* StructureMemberAtOffset(const TSym* structureType, int32_t bitOffset) {
  auto* structure =
      dynamic_cast<TASTDecStruct*>(structureType != nullptr ? structureType->declaringNode : nullptr);
  return structure != nullptr ? structure->MemberAtOffset(bitOffset) : nullptr;
}

}  // namespace cv
