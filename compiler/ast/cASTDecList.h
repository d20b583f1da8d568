#pragma once
// TASTDecList: the node that holds the variable declarations of a scope. It keeps the variable
// blocks and, apart from them, the "overlay" blocks of single-bit scalar variables that are packed
// together into shared bytes; it measures the storage the used variables need and arranges them
// (bit blocks split off and merged, blocks ordered by alignment on the 16- and 32-bit cores, bit
// offsets assigned). Statements derive from it, so every statement can hold local declarations.
//
// Design choice: the declaration list reaches its blocks through the variable-block role
// (IASTVarBlock, cASTRoles.h) and computes every size from the blocks' variable symbols; a block
// in the list that does not take the role counts as holding no variables.
#include <cstdint>
#include <memory>

#include "compiler/ast/cASTList.h"
#include "compiler/ast/cASTRoles.h"

namespace cv {

class TASTDecList : public TASTLink {
 public:
  TASTDecList(TASTNode* parent, uint32_t bucketCount);

  // Appends to the variable-block list.
  void AddVarBlock(std::unique_ptr<TASTLink> block);

  TASTList& VarBlocks() { return varBlocks_; }
  TASTList& Overlays() { return overlays_; }

  // Bits the overlay blocks' used variables take, raised to a multiple of 8.
  virtual int32_t VariableBits();
  // The variable blocks' used bits (each raised to a multiple of 8) plus the overlay blocks'
  // plain used bits, raised to the core's word: modules add it, as bytes, to the RAM total;
  // procedures store it as their local frame size.
  virtual int32_t StorageBits();

  // The used-variable bits of one block: its used variables that are neither declared over
  // another variable, nor placed with ABSOLUTE, nor fixed registers, each widened for the core.
  static int32_t UsedVariableBits(const TASTLink& block);

  // ---- passes ----
  void Clear() override;
  void Explore(TASTExplorer& explorer) override;
  void Dump(std::vector<std::string>& lines) override;
  void ResolveDeclarations() override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void CollectCallOrder(TCodeList& code) override;
  void AnalyseAccess(TCodeList& code) override;
  void AddDebugInfo(TDebugInfo& debug) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
  void ListVariables(std::vector<std::string>& lines) override;
  void ListExports(std::vector<std::string>& lines) override;

  // The steps of Resolve, in their order.
  void SplitBitBlocks();
  void OrderByAlignment();
  void AssignBitOffsets();
  void MergeBitBlocks();

 private:
  TASTList varBlocks_;
  TASTList overlays_;
};

}  // namespace cv
