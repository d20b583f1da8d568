#pragma once
// TASTStatement, the base of every statement node, and TASTStatBlock, a sequence of statements
// with the declarations made inside it. A statement is a declaration list, so it can carry
// variable declarations of its own, and it has a dead flag that the dead-code pass sets: a dead
// statement produces no code and has withdrawn its uses. Procedure bodies, the main blocks of
// modules and the bodies of loops and conditional arms are statement blocks.
//
// Design choice: the parsers file every node through the statement-scope role (AddItem, taken over
// as a unique_ptr); a block sorts what it receives into its own lists by what the node is
// (statement, variable block, other declaration) and frees anything else, so a refused node never
// leaks. The static assignments a block lists are owned by the module's main block.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "compiler/ast/cASTDecList.h"
#include "compiler/ast/cASTList.h"
#include "compiler/ast/cASTRoles.h"

namespace cv {

// Symbol table size of the blocks that own a table (loops, arms, WITH, SAVE, bodies).
inline constexpr uint32_t kBlockBuckets = 53;

class TASTStatement : public TASTDecList, public IASTStatementScope {
 public:
  TASTStatement(TASTNode* parent, uint32_t bucketCount, TPosition position);

  uint8_t dead = 0;
  bool IsDead() const { return dead != 0; }
  void SetDead(bool flag) { dead = flag ? 1 : 0; }

  // A variable block goes to the variable-block list; any other object is freed (none answered).
  TASTNode* AddItem(std::unique_ptr<TASTNode> node) override;

  // The declaration-list behaviour, then the short-lived temporaries are freed.
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

class TASTStatBlock : public TASTStatement, public IASTStatementBlock {
 public:
  // No position: (-1, -1).
  TASTStatBlock(TASTNode* parent, uint32_t bucketCount);
  // A block that is also a statement with a source position (loops, arms, WITH, SAVE).
  TASTStatBlock(TASTNode* parent, uint32_t bucketCount, TPosition position);

  TASTList& Declarations() { return declarations_; }
  TASTList& Statements() { return statements_; }
  const std::vector<TASTNode*>& StaticAssignments() const { return staticAssigns_; }

  // A statement (or a built-in command used as one) goes to the statements; a variable block gets
  // storage class 6 (7 inside an interrupt handler) and goes to the variable blocks; any other
  // declaration to the declarations; anything else is freed.
  TASTNode* AddItem(std::unique_ptr<TASTNode> node) override;
  // Every statement is dead; true for an empty block.
  bool AllDead() const;
  // ---- the statement-block role ----
  std::unique_ptr<TASTNode> TakeLastStatement() override;
  // Appends the assignment (owned elsewhere) and marks it dead.
  void AddStaticAssign(TASTNode* assignment) override;

  // ---- passes ----
  void Clear() override;
  void Dump(std::vector<std::string>& lines) override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void CollectCallOrder(TCodeList& code) override;
  void AnalyseAccess(TCodeList& code) override;
  void AddDebugInfo(TDebugInfo& debug) override;
  void PrepareCode(TCodeList& code) override;
  void BuildCallGraph(TCodeList& code) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PropagateSizes() override;
  void Generate(TCodeList& code) override;
  void WriteConstData(TCodeList& code) override;
  int32_t VariableBits() override;
  int32_t StorageBits() override;

  // The block's nearest enclosing procedure is an interrupt handler (storage class 7).
  bool InInterruptHandler() const;

 private:
  TASTList declarations_;
  TASTList statements_;
  std::vector<TASTNode*> staticAssigns_;  // not owned
};

// The statement's dead flag, for any node (false for nodes that are not statements).
bool IsDeadStatement(const TASTNode* node);

class TASTExp;

// ---- what every statement does with the expressions it receives ----
// Takes the expression under the holder and applies the rewriting contract (members, extended
// commands unless promote is false, folding); the field holds the result.
void StoreExpression(TASTNode* holder, std::unique_ptr<TASTExp>& field, std::unique_ptr<TASTExp> expression,
                     bool promote = true);
// A numbered semantic error at the position.
void StatError(int number, TPosition position, std::string_view extra = {});
// An identifier expression (TASTExpID or a descendant).
bool IsIdentifierExpression(const TASTExp* expression);
// The root's global table symbol of the name, or none.
TSym* RootTableSymbol(const TASTNode* node, std::string_view name);
// Withdraws the node's uses and marks the statement dead.
void RemoveStatement(TASTStatement& statement);
// The value wrapped in a bound "AddressOf" system identifier under the parent, resolved: what a
// handler or sub passed or assigned to a handler variable becomes.
std::unique_ptr<TASTExp> WrapInAddressOf(TASTNode* parent, std::unique_ptr<TASTExp> value);

// The kind code of a built-in command (43 EXIT, 44 RETURN, 45 CONTINUE, 61/62 IFSYM, ...), 0 for
// any other expression.
uint8_t SystemCommandKind(const TASTExp* expression);

}  // namespace cv
