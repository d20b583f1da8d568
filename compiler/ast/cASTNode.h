#pragma once
// TASTNode: the base of every syntax-tree node, and TASTLink, the node that can stand in a child
// list. The compiler's semantic and code passes are the virtual operations of TASTNode, 31 of
// them in a fixed order (the order of declaration below); each node class overrides the passes
// it takes part in, and every base operation does nothing or answers false/none. TASTNode also
// carries the scope machinery: a scope node owns a symbol table (the table's entries own their
// symbols), and name lookups climb the parent chain.
//
// Design choice: parent, root and sibling links are plain non-owning pointers; ownership of
// children is held by the lists and fields of the owning node (see cASTList.h). A node that was
// registered for the second parse keeps the table entries that point at it and clears them when
// it is destroyed, so a freed node is never found again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/ast/cCodeList.h"
#include "compiler/ast/cDebugInfo.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/driver/cPosition.h"
#include "compiler/driver/cSymTable.h"
#include "platform/Object.h"

namespace cv {

class TASTExplorer;  // the code-explorer builder (frontend)

// The procedures that the calls inside argument expressions reach.
using TASTCalleeList = std::vector<TASTNode*>;

class TASTNode : public plat::TObject {
 public:
  // Sets parent and root, creates the own table when bucketCount is not 0.
  explicit TASTNode(TASTNode* parent, uint32_t bucketCount = 0);
  ~TASTNode() override;
  TASTNode(const TASTNode&) = delete;
  TASTNode& operator=(const TASTNode&) = delete;

  // ---- the pass operations, in slot order ----
  virtual void Clear();
  virtual TSym* FindSymbol(std::string_view name);
  virtual TSym* FindLocalSymbol(std::string_view name);
  virtual TSym* FindSymbolUnfiltered(std::string_view name);
  virtual TSym* FindScopeSymbol(std::string_view name);
  virtual bool References(TSym* symbol);
  virtual void Explore(TASTExplorer& explorer);
  virtual void Dump(std::vector<std::string>& lines);
  virtual void ResolveDeclarations();
  virtual void Resolve();
  virtual void CheckTypes();
  virtual void Optimise();
  virtual void CollectCallOrder(TCodeList& code);
  virtual void AnalyseAccess(TCodeList& code);
  virtual void AddDebugInfo(TDebugInfo& debug);
  virtual void PrepareCode(TCodeList& code);
  virtual void PrepareInterruptCode(TCodeList& code);
  virtual void BuildCallGraph(TCodeList& code);
  virtual void AddArgumentCallees(TASTCalleeList& callees);
  virtual void CountUse(bool increment);
  virtual bool IsUsed();
  virtual bool OverlapsSymbol(TSym* symbol, bool flag);
  virtual void PropagateSizes();
  virtual void Generate(TCodeList& code);
  virtual void GenerateMainBlock(TCodeList& code);
  virtual void GenerateInterruptCode(TCodeList& code);
  virtual void GenerateConfig(TCodeList& code);
  virtual void GenerateDeclares(TCodeList& code);
  virtual void WriteConstData(TCodeList& code);
  virtual void ListVariables(std::vector<std::string>& lines);
  virtual void ListExports(std::vector<std::string>& lines);

  // ---- tree structure ----
  TASTNode* Parent() const { return parent_; }
  // The topmost ancestor at the time the parent was last set, when it has a table.
  TASTNode* Root() const { return root_; }
  // Stores the parent and recomputes the root.
  void SetParent(TASTNode* parent);
  // Climbs the parent chain from this node to the topmost node; that node when it has a table.
  TASTNode* FindRoot() const;
  // What the node is to an identifier looking for the routine or module it stands in: a
  // procedure (TASTDecProc and its kinds), a module (TASTModule, the program among them) or
  // neither. Set once by those two constructors, so that the climb up the parent chain tests a
  // byte instead of casting at every level.
  enum class TEnclosingKind : uint8_t { none, procedure, module };
  TEnclosingKind EnclosingKind() const { return enclosingKind_; }
  // A structure declaration (TASTDecStruct): set by its constructors, for the same reason.
  bool IsStructure() const { return isStructure_; }
  // Nearest ancestor of the class, starting at the parent.
  template <class T>
  T* FindParentOfClass() const {
    for (TASTNode* n = parent_; n != nullptr; n = n->parent_)
      if (auto* hit = dynamic_cast<T*>(n)) return hit;
    return nullptr;
  }

  // ---- scope ----
  TSymTable* OwnTable() const { return table_.get(); }
  // Enters the symbol under its name into the nearest table (this node's, else the parent's,
  // climbing). Answers the entered symbol; with no table on the way up the symbol is freed and
  // none is answered. There is no duplicate test here.
  TSym* AddSymbol(std::unique_ptr<TSym> symbol);
  // Applied to every lookup result: the scope byte is copied into the lookup-scope byte; a
  // reference symbol hands that scope on and answers the symbol it refers to.
  static TSym* FollowReference(TSym* symbol);

  // ---- position and filing ----
  TPosition position = kNoPosition;
  int32_t fileIndex = -1;  // index in the root's module-file list; -1 until filed

  // ---- registration for the second parse ----
  // The first entry the root's declaration registry made for this node, or none.
  TSymData* Registration() const { return registrations_.empty() ? nullptr : registrations_.front(); }
  // Records an entry that now points at this node (the registry calls it).
  void AttachRegistration(TSymData* entry);
  // This node replaces another: every entry of the other is re-pointed to this node.
  void TakeRegistrations(TASTNode& other);
  // The registry drops an entry it is about to free.
  void DetachRegistration(TSymData* entry);

 protected:
  // The own table's symbol for a name, or none.
  TSym* OwnTableSymbol(std::string_view name) const;
  void SetEnclosingKind(TEnclosingKind kind) { enclosingKind_ = kind; }
  void MarkStructure() { isStructure_ = true; }

 private:
  std::unique_ptr<TSymTable> table_;
  TASTNode* root_ = nullptr;
  TASTNode* parent_ = nullptr;
  std::vector<TSymData*> registrations_;
  TEnclosingKind enclosingKind_ = TEnclosingKind::none;
  bool isStructure_ = false;
};

class TASTList;

class TASTLink : public TASTNode {
 public:
  explicit TASTLink(TASTNode* parent, uint32_t bucketCount = 0) : TASTNode(parent, bucketCount) {}
  // A linked item that is freed directly takes itself out of its list first.
  ~TASTLink() override;

  TASTLink* Previous() const { return previous_; }
  TASTLink* Next() const { return next_; }
  // The list the item stands in, or none.
  TASTList* OwnerList() const { return list_; }

 private:
  friend class TASTList;
  TASTLink* previous_ = nullptr;
  TASTLink* next_ = nullptr;
  TASTList* list_ = nullptr;
};

}  // namespace cv
