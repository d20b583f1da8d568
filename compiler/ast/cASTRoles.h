#pragma once
// What the tree root and the declaration list need of node classes that the declaration and
// statement units define: the roles a scope object plays when the parsers file nodes into it, and
// what a variable block offers the declaration list. A node class takes a role by deriving from
// the role as well as from its node base; the root finds the role with dynamic_cast.
//
//   role                 taken by
//   IASTModuleScope      TASTModule (and TASTProgram)
//   IASTMemberScope      TASTDecIDScope: procedures, structures, enumerations (AddMember)
//   IASTStatementScope   TASTStatement and every statement (AddItem)
//   IASTStatementBlock   TASTStatBlock (static initial values, label making)
//   IASTProcedureScope   TASTDecProc (its body block, leaving its overload set)
//   IASTVarBlock         TASTDecVarBlock
//
// Every operation that receives a node takes its ownership and answers the node when it was
// kept, or none when it was freed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cASTNode.h"

namespace cv {

class IASTModuleScope {
 public:
  virtual ~IASTModuleScope() = default;
  // The module's name ("Main" for the program) and the path of its source file.
  virtual const std::string& ModuleName() const = 0;
  virtual const std::string& SourcePath() const = 0;
  // Stores the module's index in the root's module-file list.
  virtual void SetModuleFileIndex(int32_t index) = 0;
  // Files a node parsed at module level (TASTModule.Add).
  virtual TASTNode* Add(std::unique_ptr<TASTNode> node) = 0;
  // Searches the forward declarations for an earlier declaration of the procedure; on success
  // the argument holds that declaration and the answer is true (TASTModule.FindPrototype).
  virtual bool FindPrototype(TASTNode*& procedure) = 0;
  // The main-unit flag, set by the root before ResolveDeclarations, Resolve and Explore.
  virtual void SetMainUnit(bool flag) = 0;
};

class IASTMemberScope {
 public:
  virtual ~IASTMemberScope() = default;
  virtual TASTNode* AddMember(std::unique_ptr<TASTNode> node) = 0;
};

class IASTStatementScope {
 public:
  virtual ~IASTStatementScope() = default;
  virtual TASTNode* AddItem(std::unique_ptr<TASTNode> node) = 0;
};

class IASTStatementBlock {
 public:
  virtual ~IASTStatementBlock() = default;
  // Records a STATIC variable's initial-value assignment, which the module owns.
  virtual void AddStaticAssign(TASTNode* assignment) = 0;
  // Takes the last statement out of the block (none when it is empty).
  virtual std::unique_ptr<TASTNode> TakeLastStatement() = 0;
};

class IASTProcedureScope {
 public:
  virtual ~IASTProcedureScope() = default;
  // The procedure's body block.
  virtual IASTStatementBlock* BodyBlock() = 0;
  // Removes the procedure from its symbol's overload set (TASTDecProc.LeaveOverloadSet).
  virtual void LeaveOverloadSet() = 0;
};

class IASTVarBlock {
 public:
  virtual ~IASTVarBlock() = default;
  // The symbol of the block's type (its last type reference), or none.
  virtual TSym* TypeSymbol() const = 0;
  // The symbols of the block's variables, in declaration order.
  virtual std::vector<TSym*> VariableSymbols() const = 0;
  // Divides the variables of a block of bit type into two new blocks created under the block's
  // parent: the arrays (bit offset 0 again) and the scalars (TASTDecVarBlock.SplitBitVariables).
  virtual void SplitBitVariables(std::unique_ptr<TASTLink>& arrays, std::unique_ptr<TASTLink>& scalars) = 0;
  // Moves every variable of the other block, in order, to the end of this block's variables.
  virtual void TakeVariablesOf(IASTVarBlock& other) = 0;
};

}  // namespace cv
