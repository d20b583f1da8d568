#pragma once
// TASTExpID: the identifier expression. Every name that stands in an expression or as a statement
// is one: a variable, an array or string with or without an index, a structure member, a constant,
// a cast (a type name applied to an argument), a call with its arguments, a compound procedure, an
// option written as a statement and the pointer-register form "*(" name ")". The node holds the
// name as written, the bound symbol, the root symbol (the variable that holds the item), the owned
// argument list and the member links that member access sets; binding chooses the overload,
// Resolve folds constant indexes and wraps casts, CheckTypes reports the numbered diagnostics.
//
// Design choice: the tree sits below code generation and below the procedure routines, so the two
// meet this node through service tables of this header. ExpIdentifierCodeServices holds the access
// code, the calls and the pointer-register code (compiler/codegen fills it in);
// ExpProcedureServices holds the procedure declarations' share of a call (overload choice,
// argument checks and binding, inline copies, defaults). An entry that is not installed falls back
// to a plain answer given beside it, so a tree without those units still types and checks.
#include <functional>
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
  void CollectCallOrder(TASTCode& code) override;
  void AnalyseAccess(TASTCode& code) override;
  void PrepareCode(TASTCode& code) override;
  void BuildCallGraph(TASTCode& code) override;
  void AddArgumentCallees(TASTCalleeList& callees) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  bool OverlapsSymbol(TSym* symbol, bool flag) override;
  void PropagateSizes() override;
  void Generate(TASTCode& code) override;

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

// The code an identifier writes into the code list: data access, calls, casts, computed calls and
// pointer registers. Code generation installs both entries; without them an identifier reserves
// nothing and writes nothing.
struct TASTExpIDCodeServices {
  std::function<void(TASTExpID&, TASTCode&)> prepareCode;
  std::function<void(TASTExpID&, TASTCode&)> generate;
  // The access analysis runs inside an interrupt handler's body or a called procedure's body.
  std::function<bool(TASTCode&)> inCalledBody;
};
TASTExpIDCodeServices& ExpIdentifierCodeServices();

// The share of a call that belongs to the procedure declarations. Each entry that is not installed
// gives the plain answer in its comment.
struct TASTExpProcedureServices {
  // The overload to call; not installed: the symbol itself.
  std::function<TSym*(TSym* procedure, TASTExpID& call, TASTList& arguments)> selectOverload;
  // Argument count and kind checks (85, 86, 62 ...); not installed: none.
  std::function<void(TSym* procedure, TASTExpID& call, TASTList& arguments)> checkArguments;
  // Binds each argument to its formal (their access modes); not installed: nothing.
  std::function<void(TSym* procedure, TASTExpID& call, TASTList& arguments)> bindArguments;
  // Grows by-value string formals to fit the string arguments; not installed: nothing changes.
  std::function<void(TSym* procedure, TASTExpID& call, TASTList& arguments, bool& changed)>
      fitStringArguments;
  // The procedure's own sizes pass; not installed: its PropagateSizes.
  std::function<void(TASTNode* procedure)> propagateSizes;
  // The formal parameter declarations in order; not installed: the variables of its groups.
  std::function<std::vector<TASTNode*>(TASTNode* procedure)> formals;
  // Calls are expanded inline; not installed: the declaration's INLINE flag.
  std::function<bool(TASTNode* procedure)> isInline;
  // Copies the body's statements into the caller's list; not installed: nothing.
  std::function<void(TASTNode* procedure, TASTCode& code)> copyInlineCode;
  // The call is the parameter moves only; not installed: false.
  std::function<bool(TASTNode* procedure)> isParameterOnly;
  std::function<void(TASTNode* procedure, TASTNode* callee)> addCallee;
  // The callee list of a procedure; not installed: none.
  std::function<TASTCalleeList*(TASTNode* procedure)> calleeList;
  std::function<void(TASTNode* procedure, TASTCode& code)> analyseAccessOnCall;
  std::function<void(TASTNode* procedure, TASTCode& code)> collectCallOrderOnCall;
  // A sub that handles an event (it has a handled-event expression); not installed: false.
  std::function<bool(TASTNode* procedure)> handlesEvent;
  // An interrupt handler calls event handlers; the main program does; not installed: nothing.
  std::function<void(TASTNode* interrupt)> markCallsEventHandlers;
  std::function<void()> markEventHandlersFromMain;
  // The member sequence of a compound call: rewound, then the next member call (none at the end).
  std::function<void(TASTExpID& call)> startCompound;
  std::function<std::unique_ptr<TASTExp>(TASTExpID& call)> nextCompound;
  // The argument is a bracketed list (TASTExpExt); not installed: none is.
  std::function<bool(const TASTExp& argument)> isBracketedList;
  // A constant-array element as a new constant; not installed: none.
  std::function<std::unique_ptr<TASTExp>(TSym* array, int64_t index, TASTNode* parent, TPosition at)>
      elementConstant;
  // The formal's default value: prepared, generated, its place; not installed: the default
  // expression of the formal's group, prepared and generated as an expression.
  std::function<void(TASTNode* formal, TASTCode& code)> prepareDefault;
  std::function<void(TASTNode* formal, TASTCode& code)> generateDefault;
  std::function<TASTPlace*(TASTNode* formal)> defaultPlace;
};
TASTExpProcedureServices& ExpProcedureServices();

// The formal declarations of a procedure through the seam (or its groups' variables).
std::vector<TASTNode*> ProcedureFormals(TASTNode* procedure);
// The symbol of a formal declaration, or none.
TSym* FormalSymbol(TASTNode* formal);
// The default value expression of a formal (its group's), or none.
TASTExp* FormalDefaultExpression(TASTNode* formal);
bool ProcedureIsInline(TASTNode* procedure);

// Fills in the identifier entries of the expression nodes' seam (ExpIdentifierServices): routine
// calls, the identifier tests and the structure-member lookup.
void InstallIdentifierServices();

}  // namespace cv
