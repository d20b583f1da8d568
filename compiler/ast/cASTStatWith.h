#pragma once
// The two blocks that change how their statements are compiled: TASTStatWith (WITH target, ...
// END WITH: the body names members of structures, or declarations of modules, without writing
// the target) and TASTStatSave (SAVE items ... RESTORE: the listed variables, the working frames
// of the listed routines or, for SAVE 0, the hardware context are copied into temporaries before
// the body and back after it).
//
// Design choice: each save/restore pair (TContextItem) is made during generation and released
// right after its restore, in reverse order, so the long-lived temporaries nest like the blocks.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTStat.h"

namespace cv {

class TASTStatWith : public TASTStatBlock {
 public:
  TASTStatWith(TASTNode* parent, TPosition position);

  // Node filing of the block (statements and declarations of the body).
  using TASTStatBlock::AddItem;
  // A target: rewritten and appended; a member found through it records it as its WITH link. An
  // expression of any expression class lands here, every other node in the block's filing.
  template <class E>
  requires std::is_base_of_v<TASTExp, E>
  void AddItem(std::unique_ptr<E> expression) { AddTarget(std::unique_ptr<TASTExp>(std::move(expression))); }
  void AddTarget(std::unique_ptr<TASTExp> expression);
  TASTList& Targets() { return targets_; }

  // ---- passes ----
  TSym* FindSymbol(std::string_view name) override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void AnalyseAccess(TCodeList& code) override;
  void CollectCallOrder(TCodeList& code) override;
  void BuildCallGraph(TCodeList& code) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PropagateSizes() override;

 private:
  TASTList targets_;
};

// One save/restore pair.
struct TContextItem {
  TASTPlace* source = nullptr;
  TASTPlace* save = nullptr;
  uint8_t opcode = 32;
};

class TASTStatSave : public TASTStatBlock {
 public:
  TASTStatSave(TASTNode* parent, TPosition position);

  using TASTStatBlock::AddItem;
  // An item as written after SAVE: rewritten and appended (any expression class; every other
  // node goes to the block's filing).
  template <class E>
  requires std::is_base_of_v<TASTExp, E>
  void AddItem(std::unique_ptr<E> expression) {
    AddSaveItem(std::unique_ptr<TASTExp>(std::move(expression)));
  }
  void AddSaveItem(std::unique_ptr<TASTExp> expression);
  TASTList& Items() { return items_; }

  // ---- passes ----
  void Resolve() override;
  void CheckTypes() override;
  bool IsUsed() override;
  void PropagateSizes() override;
  void BuildCallGraph(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;

 private:
  // The item needs saving and its storage was not saved yet (it is recorded as saved).
  bool TakeItem(TASTExp& item);
  bool NeedsSaving(const TASTExp& item) const;
  // The frame bits of the block's routine items.
  int32_t RoutineFrameBits() const;
  bool IsContextSave() const;

  TASTList items_;
  std::vector<TSym*> savedStorage_;
};

}  // namespace cv
