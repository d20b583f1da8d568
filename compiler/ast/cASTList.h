#pragma once
// TASTList: the child list of the syntax tree, an owning doubly linked list of TASTLink nodes that
// hands every pass to its items in order. Modules, procedures, structures and blocks keep their
// children in such lists; argument lists of calls are lists too.
//
// Design choice: the items are linked through their own previous/next fields and owned by the
// list, which frees them in Clear and in its destructor. Ownership crosses the list's boundary
// only as std::unique_ptr: Add takes it, Unlink and Replace hand the removed item back. Count is
// raised by Add only and is not lowered by Unlink (callers rely on it as "items ever added").
// A pass walks the items along the next links as they are after each item's pass.
#include <cstdint>
#include <memory>
#include <vector>

#include "compiler/ast/cASTNode.h"

namespace cv {

class TASTList : public TASTNode {
 public:
  explicit TASTList(TASTNode* parent) : TASTNode(parent, 0) {}
  ~TASTList() override;

  TASTLink* First() const { return first_; }
  TASTLink* Last() const { return last_; }
  int32_t Count() const { return count_; }

  // Appends the item and raises the count; answers 1. A list with a first but no last item
  // (never left so by these operations) answers 0 and frees nothing: the item is handed back
  // through the argument.
  int Add(std::unique_ptr<TASTLink>& item);
  int Add(std::unique_ptr<TASTLink>&& item);
  // Convenience: appends a node of a derived class and answers it.
  template <class T>
  T* Append(std::unique_ptr<T> item) {
    T* raw = item.get();
    std::unique_ptr<TASTLink> link(std::move(item));
    return Add(link) == 1 ? raw : nullptr;
  }
  // Takes the item out of the chain and clears its links; the count stays. The caller owns the
  // item afterwards. None (or an item of another list) gives none.
  std::unique_ptr<TASTLink> Unlink(TASTLink* item);
  // Unlink, then free.
  void Delete(TASTLink* item);
  // The new node takes the old item's place; the old item, unlinked, is handed back. Nothing
  // happens (and the new node is handed back through the argument) when either is none.
  std::unique_ptr<TASTLink> Replace(TASTLink* oldItem, std::unique_ptr<TASTLink>& newNode);
  // First, last and count become empty; the items are neither freed nor unlinked: the caller
  // takes them over, in list order.
  std::vector<std::unique_ptr<TASTLink>> DetachAll();
  bool IsEmpty() const { return first_ == nullptr; }
  static TASTLink* NextOf(const TASTLink* item) { return item ? item->next_ : nullptr; }
  static TASTLink* PrevOf(const TASTLink* item) { return item ? item->previous_ : nullptr; }
  // The item belongs to this list.
  bool Contains(const TASTLink* item) const;

  // ---- passes ----
  void Clear() override;
  bool References(TSym* symbol) override;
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
  void PrepareInterruptCode(TCodeList& code) override;
  void BuildCallGraph(TCodeList& code) override;
  void AddArgumentCallees(TASTCalleeList& callees) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  bool OverlapsSymbol(TSym* symbol, bool flag) override;
  void PropagateSizes() override;
  void Generate(TCodeList& code) override;
  void GenerateMainBlock(TCodeList& code) override;
  void GenerateInterruptCode(TCodeList& code) override;
  void GenerateConfig(TCodeList& code) override;
  void GenerateDeclares(TCodeList& code) override;
  void WriteConstData(TCodeList& code) override;
  void ListVariables(std::vector<std::string>& lines) override;
  void ListExports(std::vector<std::string>& lines) override;

 private:
  template <class F>
  void ForEach(F&& pass) {
    for (TASTLink* item = first_; item != nullptr;) {
      pass(*item);
      item = item->next_;
    }
  }

  TASTLink* first_ = nullptr;
  TASTLink* last_ = nullptr;
  int32_t count_ = 0;
};

}  // namespace cv
