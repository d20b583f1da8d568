#pragma once
// TASTExpID: the identifier expression. Every name that stands in an expression or as a statement
// is one: a variable, an array or string with or without an index, a structure member, a constant,
// a cast (a type name applied to an argument), a call with its arguments, a compound procedure, an
// option written as a statement and the pointer-register form "*(" name ")". The node holds the
// name as written, the bound symbol, the root symbol (the variable that holds the item), the owned
// argument list and the member links that member access sets; binding chooses the overload,
// Resolve folds constant indexes and wraps casts, CheckTypes reports the numbered diagnostics.
//
// Design choice: the code an identifier writes (data access, calls, casts, computed calls and
// pointer registers) is made of places, so it lives in code generation and the node asks the code
// list for it (TCodeList::PrepareIdentifier, GenerateIdentifier); the procedure declarations' share
// of a call (overload choice, argument checks and binding, string fitting, callees) is called on
// the declaration behind the bound symbol.
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTList.h"

namespace cv {

class TASTExpID;

class TASTExpID : public TASTExp {
 public:
  // An identifier, not yet bound, with an empty argument list under the same parent.
  TASTExpID(TASTNode* parent, TPosition position, const std::string& name);
  ~TASTExpID() override;

  // ---- fields, in declaration order ----
  bool PointerAccess = false;
  int32_t PreStep = 0;
  int32_t PostStep = 0;
  TASTExpID* BaseIdentifier = nullptr;
  TASTExp* FollowingMember = nullptr;
  int32_t ItemOffset = 0;  // bits
  bool ConstIndexed = false;
  int32_t ConstIndex = 0;
  bool WidenCopy = false;
  TASTNode* PendingParent = nullptr;
  int32_t CallMarker = 0;  // 2 on a comparison routine call
  // The cast whose value this call's result is, passed on uncopied (set by the cast's code walk).
  TASTExpID* PassedOnBy = nullptr;
  // A call of a run-time routine made for an operator or a conversion (NewRoutineCall): the
  // routine is declared without a body, but it is called, never taken for an extended command.
  bool RoutineCall = false;
  std::vector<TASTPlace*> PendingTargets;
  std::vector<TASTPlace*> PendingSources;
  TASTList Arguments;

  // ---- operations that are not virtual ----
  // Sets Kept; a non-null argument goes through the rewriting contract and is appended.
  void AddArgument(std::unique_ptr<TASTExp>& argument);
  void AddArgument(std::unique_ptr<TASTExp>&& argument) { AddArgument(argument); }
  // unfiltered: look past the visibility filter of imported modules.
  void BindSymbol(bool unfiltered);
  TSym* LookupSymbol(const std::string& name, bool unfiltered);
  void SetSymbol(TSym* symbol);
  void SetRootSymbol(TSym* symbol);
  void AddItemOffset(int32_t bits) { ItemOffset += bits; }
  // The nearest procedure declaration or module above the node.
  TASTNode* EnclosingRoutine() const;
  bool IsModuleLevel() const;
  bool IsDirectMember() const;
  // Each step -1, 0 or +1.
  void SetIncrement(int32_t preStep, int32_t postStep);
  bool IsConstantCast() const;
  std::unique_ptr<TASTExp> FoldConstantCast();
  bool IsNamedConstantCast() const;
  std::unique_ptr<TASTExp> FoldNamedConstantCast();
  // For a program-memory constant array indexed by an ordinal constant, the element; else none.
  std::unique_ptr<TASTExp> FoldConstArrayElement();

  // The n-th argument (from 0) as an expression, or none.
  TASTExp* Argument(int index) const;
  int ArgumentTotal() const;
  // The declaring node of the symbol when it is a procedure declaration, else none.
  TASTNode* Procedure() const;
  // The symbol is a string function named inside its own body (its result).
  bool IsOwnStringResult() const;

  // ---- node passes ----
  bool References(TSym* symbol) override;
  void Dump(std::vector<std::string>& lines) override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void CollectCallOrder(TCodeList& code) override;
  void AnalyseAccess(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void BuildCallGraph(TCodeList& code) override;
  void AddArgumentCallees(TASTCalleeList& callees) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  bool OverlapsSymbol(TSym* symbol, bool flag) override;
  void PropagateSizes() override;
  void Generate(TCodeList& code) override;

  // ---- expression interface ----
  void SetNameOnly(bool flag) override;
  int32_t GetBitOffset() const override;
  void ResetOccurrences() override;
  void CountOccurrences() override;
  bool UsesSymbol(const TSym* symbol) const override;
  void UpdateSizeFromSymbol() override;
  void TakeTypeFromSymbol(TSym* symbol) override;
  bool IsSameVariable(const TASTExp* other) const override;
  bool NeedsSignExtension(int32_t bits) const override;
  std::unique_ptr<TASTNode> AsOptionDeclaration() override;
  bool IsCompoundCall() const override;
  void StartCompoundCalls() override;
  std::unique_ptr<TASTExp> NextCompoundCall() override;
  void EndCompoundCalls() override;

 protected:
  // The node checks its arguments by rules of its own instead of against the formals of the
  // routine it is bound to (an extended command).
  virtual bool ChecksOwnArguments() const { return false; }

 private:
  void ResolveCast();
  void CheckCall();
};

// Kind groups of the identifier rules.
inline constexpr TKindSet kProcedureKindSet{
    kind::kSub, kind::kFunction,       kind::kEventReference, kind::kInterrupt, kind::kMacro,
    25,         kind::kFurtherCallable};
inline constexpr TKindSet kFunctionLikeSet{kind::kFunction, kind::kFurtherCallable};
inline constexpr TKindSet kSubLikeSet{kind::kSub, kind::kEventReference, kind::kInterrupt, kind::kMacro, 25};

// The formal declarations of a procedure declaration in order (none for another node).
std::vector<TASTNode*> ProcedureFormals(TASTNode* procedure);
// The symbol of a formal declaration, or none.
TSym* FormalSymbol(TASTNode* formal);
// A procedure declaration whose calls are expanded inline.
bool ProcedureIsInline(TASTNode* procedure);

// A new identifier expression named after the routine, created under the parent at the parent's
// position, bound to the routine's symbol (searched also past the visibility filter); with
// countUse its own uses are counted before the arguments are added in order (the call takes them
// over); its one-word marker set. None when it cannot be made (the arguments are then left where
// they are).
std::unique_ptr<TASTExp> NewRoutineCall(TASTNode* parent, const std::string& routine,
                                        std::vector<std::unique_ptr<TASTExp>>& arguments, int32_t marker,
                                        bool countUse);
// A new identifier for the symbol's name, bound to it (SetSymbol, then BindSymbol).
std::unique_ptr<TASTExpID> NewBoundIdentifier(TASTNode* parent, TPosition at, TSym& symbol);

}  // namespace cv
