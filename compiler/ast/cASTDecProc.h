#pragma once
// The procedure declarations as the declaration pass builds them: TASTDecProc, the base of every
// routine (its attribute set, prefixes, overload set, parameter groups and body), and the kinds
// TASTDecSub (with events and HANDLES), TASTDecFunc (result type), TASTDecInterrupt (vector and
// level arguments) and TASTDecMacro (parameter count); TASTDecProcMulti, the COMPOUND SUB with
// its member names.
//
// The passes: resolution and the overload and formal checks, use counting with its recursion
// guard, the run-time routine flags, and code preparation, which places each procedure's static
// frame above the frames of the procedures it calls (cASTDecProcFrame.cpp). The operations a call
// uses (overload choice, argument checks, binding, string fitting and inline copies) are in
// cASTDecProcCall.cpp; the compound sub's member cursor in cASTDecProcMulti.cpp and the member
// calls of its call in cASTDecProcCompound.cpp.
//
// Design choice: there is no stack, so a frame is a fixed offset range of the frame area. The
// placement works on the code list only through its frame counters (the frame-area counters of
// the current context and the protected banks, TCodeList), so the tree decides where a frame lies
// and the code list only keeps the counters.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTList.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/ast/cASTStat.h"
#include "compiler/driver/cDodevurerKind.h"

namespace cv {

class TASTDecFormalID;
class TASTDecFormalBlock;
class TASTPlace;
class TASTCodeStatement;

// The 25 run-time routine names a used procedure's name may begin (lower case compared).
std::vector<std::string> RuntimeRoutineNames();

// For a sub declaration: whether a handled event is assigned; none for any other node.
std::optional<bool> SubHandlerAssigned(const TASTNode* declaration);

// The nearest integer of a real, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int64_t RoundHalfEven(long double value);

class TASTDecProc : public TASTDecIDScope, public IASTProcedureScope {
 public:
  // Declares the name (joining the overload set of a same-named procedure), then applies the
  // attribute set to the symbol: as its kind set while that is the default {0}, else added.
  TASTDecProc(const TKindSet& attributes, TPosition pos, uint8_t visibility, const std::string& procName,
              TASTNode* parent);
  ~TASTDecProc() override;

  void Declare(const std::string& declaredName, TASTNode* declaringNode, uint8_t visibility) override;

  // Parameter groups (variable blocks) go to the groups, everything else to the body.
  TASTNode* AddMember(std::unique_ptr<TASTNode> node) override;

  // ---- the procedure-scope role ----
  IASTStatementBlock* BodyBlock() override { return &body_; }
  void LeaveOverloadSet() override;

  // ---- headings ----
  void SetAccess(bool flag) { access_ = flag ? 1 : 0; }
  bool Access() const { return access_ != 0; }
  void SetInline(bool flag) { inline_ = flag ? 1 : 0; }
  void SetInlineAllowed(bool flag) { inlineAllowed_ = flag ? 1 : 0; }
  void SetOverloads(bool flag) { overloads_ = flag ? 1 : 0; }
  bool Overloads() const { return overloads_ != 0; }
  // The INLINE flag while inlining is allowed.
  bool IsInline() const { return inline_ != 0 && inlineAllowed_ != 0; }
  // Quotes removed; the attribute set loses 30 (no body) and gains 31 (external); the procedure
  // becomes INLINE.
  void SetExternalName(const std::string& text);
  const std::string& ExternalName() const { return externalName_; }
  void SetEndPosition(TPosition pos) { endPosition_ = pos; }
  TPosition EndPosition() const { return endPosition_; }
  void SetImplicitMain(bool flag) { implicitMain_ = flag ? 1 : 0; }
  bool ImplicitMain() const { return implicitMain_ != 0; }
  const TKindSet& Attributes() const { return attributes_; }
  bool InOverloadSet() const { return inOverloadSet_ != 0; }
  uint8_t Visibility() const { return visibility_; }

  // ---- parameters ----
  TASTList& Groups() { return groups_; }
  // The statements and local declarations (a statement block of its own table).
  TASTStatBlock& Body() { return body_; }
  // The parameter list has been read: later variable blocks belong to the body.
  void EndHeading() { headingOpen_ = 0; }
  bool HeadingOpen() const { return headingOpen_ != 0; }
  // Formals over all groups (a macro: its recorded count).
  virtual int32_t ParameterCount() const;
  // The formals across groups: the first of the first group; the next of the same group, else
  // the first of the group the last formal links to. None at the end.
  TASTDecFormalID* FirstFormal() const;
  TASTDecFormalID* NextFormal(const TASTDecFormalID* formal) const;
  // Formals without a default value.
  int32_t RequiredCount() const;
  void GetFormals(std::vector<TASTDecFormalID*>& list) const;
  // Callees: the procedures this one calls (not owned; never itself).
  void AddCallee(TASTDecProc* callee);
  void RemoveCallee(TASTDecProc* callee);
  const std::vector<TASTDecProc*>& Callees() const { return callees_; }
  // The procedures called inside the arguments of calls of this one: their results are made
  // while this procedure's parameters are filled, so they are placed below it as callees.
  TASTCalleeList& ArgumentCallees() { return argumentCallees_; }

  // ---- calls (cASTDecProcCall.cpp) ----
  // The overload to call for the arguments: count, type and cost filters over the set's
  // non-macro members; error 151 at the call when more than one remains. The own symbol when
  // the procedure heads no set (or is not the head) or when no candidate remains.
  TSym* SelectOverload(TASTExp& call, TASTList& arguments);
  // Whether the argument can be passed to the formal; with report the failure is diagnosed
  // (150 in an overload set, else 2, and the particular numbers).
  bool ArgumentMatches(TASTDecFormalID& formal, TASTExp& argument, bool report);
  // Errors 86 (missing argument without default, at the call), 85 (at the first extra argument)
  // and 62 (alias formals whose register ranges overlap, at the later formal).
  void CheckArguments(TASTExp& call, TASTList& arguments);
  // Binds each argument to its formal: conversions, AddressOf wrapping, sign extension. May
  // replace argument nodes in the list.
  void BindArguments(TASTExp& call, TASTList& arguments);
  // Grows string formals (and the parameter area, and a SIZEOF result) to the strings passed.
  void FitStringArguments(TASTExp& call, TASTList& arguments, bool& changed);
  // Copies the generated body of an inline procedure into the code list, with fresh labels.
  void CopyInlineCode(TCodeList& code);
  // True when the procedure has formals, every formal is an alias of a system register and
  // every body statement is dead.
  virtual bool IsParameterOnly();
  // The sum of the overload costs of a call (kNoOverload when an argument cannot be passed).
  int64_t CallCost(TASTList& arguments) const;
  int32_t OverloadCostValue() const { return overloadCost_; }

  // ---- passes ----
  void ResolveDeclarations() override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PropagateSizes() override;
  void BuildCallGraph(TCodeList& code) override;
  void CollectCallOrder(TCodeList& code) override;
  void AnalyseAccess(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void PrepareInterruptCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
  void GenerateInterruptCode(TCodeList& code) override;
  void WriteConstData(TCodeList& code) override;
  void AddDebugInfo(TDebugInfo& debug) override;
  // The run-time routine step of a used procedure, then the body's access walk.
  virtual void AnalyseAccessOnCall(TCodeList& code);
  virtual void CollectCallOrderOnCall(TCodeList& code);
  virtual void UpdateResultType() {}

  // ---- frames (cASTDecProcFrame.cpp) ----
  // Places the frame above the frames of the callees in the same ACCESS context (preparing a
  // callee that is not prepared yet); the context's frame range follows.
  void PlaceFrame(TCodeList& code);
  bool FramePlaced() const { return framePlaced_ != 0; }
  bool Prepared() const { return prepared_ != 0; }
  bool Generated() const { return generated_ != 0; }
  int32_t ProcedureId() const { return procedureId_; }
  TASTPlace* EntryLabel() const { return entryLabel_; }
  TASTPlace* EndLabel() const { return endLabel_; }
  // The sum over formals that are not aliases of their slot sizes, taken up to the core's unit.
  int32_t ParameterAreaBits() const;

  // The listing: nothing unless the symbol exists and is used.
  void Dump(std::vector<std::string>& lines) override;

  // A forward declaration takes its definition: it is defined now (28) and has a body.
  virtual void TakeDefinition(TASTDecProc& definition);
  // The same number of formals with the same kinds, base types, sizes and passing modes.
  virtual bool MatchesSignature(const TASTDecProc& other) const;

 protected:
  // "//SUB            : " and the like, with the name.
  virtual std::string DumpHeading() const { return "//SUB            : "; }
  // The frame lines, the callees and the body's listing.
  void ProcedureLines(std::vector<std::string>& lines);
  void ApplyAttributes();
  void JoinOverloadSet();
  // The frame steps of PrepareCode once the body is prepared: temporaries recorded, frame placed,
  // the context's frame-area size raised over the frame end.
  void PrepareFrame(TCodeList& code);
  // Steps 1 to 9 of Generate (interrupt: both labels, interrupt entry, no external call).
  void GenerateProcedure(TCodeList& code, bool interruptContext);
  // The one text line that calls the external routine with the formals.
  void GenerateExternalCall(TCodeList& code);
  // Base error of ArgumentMatches: 150 in an overload set, else 2.
  int BaseArgumentError() const;
  bool SameShapes(const TASTDecProc& other) const;

  TKindSet attributes_;
  uint8_t access_ = 0;
  uint8_t inline_ = 0;
  uint8_t overloads_ = 0;
  uint8_t inlineAllowed_ = 1;
  uint8_t inOverloadSet_ = 0;
  uint8_t visibility_ = kScopePrivate;
  uint8_t implicitMain_ = 0;
  uint8_t headingOpen_ = 1;
  uint8_t handler_ = 0;  // the sub handles an event
  TPosition endPosition_ = kNoPosition;
  std::string externalName_;
  TASTList groups_;
  TASTStatBlock body_;
  std::vector<TASTDecProc*> callees_;
  TASTCalleeList argumentCallees_;
  int32_t procedureId_ = 0;
  uint8_t framePlaced_ = 0;
  uint8_t prepared_ = 0;
  uint8_t generated_ = 0;
  uint8_t preparing_ = 0;
  uint8_t counting_ = 0;
  uint8_t analysed_ = 0;
  uint8_t inlineBodyGenerated_ = 0;
  uint8_t expanded_ = 0;
  int32_t overloadCost_ = 0;
  int32_t recordedTemps_ = 0;
  TASTCodeStatement* inlineStart_ = nullptr;
  TASTCodeStatement* inlineEnd_ = nullptr;
  TASTPlace* entryLabel_ = nullptr;
  TASTPlace* endLabel_ = nullptr;
  TASTPlace* resultPlace_ = nullptr;

 private:
  bool overloadFound_ = false;  // the declared name already named a sub, function or macro
};

// One formal parameter: a variable of a parameter group with its default value.
class TASTDecFormalID : public TASTDecVar {
 public:
  TASTDecFormalID(TASTNode* parent, TPosition position) : TASTDecVar(parent, position) {}

  // Set on the last formal of a group: the group that follows.
  TASTDecFormalBlock* nextGroup = nullptr;
  // The default value (a constant), owned by the group; none without one.
  TASTExp* defaultValue = nullptr;

  // The place of the default value's code, none without one.
  TASTPlace* DefaultPlace() const;
  // The default value's code.
  void GenerateDefault(TCodeList& code);
  // The group this formal belongs to.
  TASTDecFormalBlock* Group() const;

  // ---- passes ----
  void Resolve() override;
  // Errors 54, 58, 60, 61, 14, 3, 46, 45 with the formal's name.
  void CheckTypes() override;
  void PrepareCode(TCodeList& code) override;
};

// One parameter group: one formal parameter with its passing mode and default value.
class TASTDecFormalBlock : public TASTDecVarBlock {
 public:
  explicit TASTDecFormalBlock(TASTNode* parent) : TASTDecVarBlock(parent) {}
  ~TASTDecFormalBlock() override;

  // A new formal (storage class 5, passing mode 1); with the array flag its kind set is {14}.
  TASTDecFormalID* AddFormal(const std::string& formalName, TPosition pos, bool array);
  TASTDecFormalID* FirstFormal() const;
  TASTDecFormalID* LastFormal() const;
  // The type names resolve, then a constant default is applied to the typed formals.
  void ResolveDeclarations() override;
  // The last formal's passing mode: 1 ByVal, 2 ByRef, 3 ByRefConst (3 adds member 32).
  void SetPassingMode(uint8_t mode);
  // Folds the default once and marks every formal of the group as having a default; a constant
  // default is also recorded on the formals' symbols.
  void SetDefaultValue(std::unique_ptr<TASTExp> value);
  TASTExp* DefaultValue() const { return defaultValue_.get(); }

 private:
  // The constant default's value copied into the formal's symbol (a real formal converts an
  // ordinal default to a real constant; a signed formal widens a narrower ordinal).
  void ApplyDefaultValue(TSym& formal);
  std::unique_ptr<TASTExp> defaultValue_;
};

class TASTDecSub : public TASTDecProc {
 public:
  // The sub kind (17) is added to the attribute set.
  TASTDecSub(const TKindSet& attributes, TPosition pos, uint8_t visibility, const std::string& procName,
             TASTNode* parent);

  // An event declaration (23 added to the symbol; inlining not allowed).
  void SetEvent(bool flag);
  bool IsEvent() const { return event_ != 0; }
  // One part of the HANDLES name, in order.
  void AddHandles(const std::string& part, TPosition pos) {
    handles_.push_back({part, pos});
    handler_ = 1;
  }
  struct THandlesPart {
    std::string text;
    TPosition position;
  };
  const std::vector<THandlesPart>& Handles() const { return handles_; }
  // The bound event expression (none when no handler is assigned).
  TASTExp* HandledEvent() const { return handledEvent_.get(); }
  bool IsHandler() const { return !handles_.empty(); }

  // ---- passes ----
  // A sub without HANDLES as a sub item, a handler as an interrupt-and-event item.
  void Explore(TASTExplorer& explorer) override;
  void ResolveDeclarations() override;
  void Resolve() override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;

  // Binds the handler to the event expression (errors 177, 178, 125).
  void BindEvent(std::unique_ptr<TASTExp> event);

 private:
  uint8_t event_ = 0;
  std::vector<THandlesPart> handles_;
  std::unique_ptr<TASTExp> handledEvent_;
};

class TASTDecFunc : public TASTDecProc {
 public:
  // The function kind (18) is added to the attribute set.
  TASTDecFunc(const TKindSet& attributes, TPosition pos, uint8_t visibility, const std::string& procName,
              TASTNode* parent);

  // The result type's name text, its size expression (a "STRING" size; none otherwise) and
  // position.
  void SetResultType(const std::string& typeName, std::unique_ptr<TASTExp> size, TPosition pos);
  void SetResultSizeGiven(bool flag) { resultSizeGiven_ = flag ? 1 : 0; }
  void SetExplicitStringSize(bool flag) { explicitStringSize_ = flag ? 1 : 0; }
  // "= SIZEOF(name)": the result takes the size of that parameter.
  void SetResultSizeOf(const std::string& parameter, TPosition pos);

  const std::string& ResultTypeName() const { return resultTypeName_; }
  TASTExp* ResultSize() const { return resultSize_.get(); }
  TPosition ResultPosition() const { return resultPosition_; }
  bool ResultSizeGiven() const { return resultSizeGiven_ != 0; }
  bool ExplicitStringSize() const { return explicitStringSize_ != 0; }
  const std::string& ResultSizeOf() const { return resultSizeOf_; }

  void TakeDefinition(TASTDecProc& definition) override;
  bool MatchesSignature(const TASTDecProc& other) const override;
  // The result's string length follows this formal (SIZEOF); none otherwise.
  TASTDecFormalID* SizeOfFormal() const { return sizeOfFormal_; }
  bool ResultFollowsParameter() const { return sizeOfFormal_ != nullptr; }
  // An assignment of the result was recorded (the assignment statement sets it).
  void SetResultAssigned(bool flag) { resultAssigned_ = flag ? 1 : 0; }
  bool ResultAssigned() const { return resultAssigned_ != 0; }
  // The String result grew to fit a value assigned to it (set while sizes propagate).
  void SetAssignedString(bool flag) { assignedString_ = flag ? 1 : 0; }
  bool AssignedString() const { return assignedString_ != 0; }

  // ---- passes ----
  void Explore(TASTExplorer& explorer) override;
  void ResolveDeclarations() override;
  void CheckTypes() override;
  void AnalyseAccessOnCall(TCodeList& code) override;
  void Generate(TCodeList& code) override;
  bool IsParameterOnly() override;

 protected:
  std::string DumpHeading() const override { return "//FUNCTION       : "; }

 private:
  std::string resultTypeName_;
  std::unique_ptr<TASTExp> resultSize_;
  TPosition resultPosition_ = kNoPosition;
  uint8_t resultSizeGiven_ = 1;
  uint8_t explicitStringSize_ = 0;
  std::string resultSizeOf_;
  TPosition resultSizeOfPosition_ = kNoPosition;
  TASTDecFormalID* sizeOfFormal_ = nullptr;
  uint8_t resultAssigned_ = 0;
  uint8_t assignedString_ = 0;
  uint8_t resultApplied_ = 0;
  TSym* resultType_ = nullptr;
  std::unique_ptr<TASTDecVarType> resultReference_;  // the bound result type
};

class TASTDecInterrupt : public TASTDecProc {
 public:
  // The interrupt kind (20) is added to the attribute set.
  TASTDecInterrupt(const TKindSet& attributes, TPosition pos, uint8_t visibility, const std::string& procName,
                   TASTNode* parent);
  // The arguments of the INTERRUPT header, read per toolsuite kind and core (errors 16, 27, 85,
  // 98, 99); the declaration pass hands them over as written, they are read at once.
  void SetVectorArgument(std::unique_ptr<TASTExp> expression);
  void SetLevelArgument(std::unique_ptr<TASTExp> expression);
  // The last argument as handed over (kept for the listing of the declaration pass).
  TASTExp* VectorArgument() const { return vector_.get(); }
  TASTExp* LevelArgument() const { return level_.get(); }

  int32_t Priority() const { return priority_; }
  int32_t Level() const { return level_number_; }
  const std::string& VectorName() const { return vectorName_; }
  const std::string& SecondVectorText() const { return secondVector_; }
  const std::string& VectorNumber() const { return vectorNumber_; }
  const std::string& IplText() const { return iplText_; }
  int32_t SaveCount() const { return saveCount_; }
  // The handler's level may use the shadow registers (no save, fast return).
  bool UsesShadow() const;
  // An event handler is called from this handler (set by the identifiers).
  bool callsEventHandlers = false;

  void Dump(std::vector<std::string>& lines) override;
  // ---- passes ----
  void Explore(TASTExplorer& explorer) override;
  void CheckTypes() override;
  void AnalyseAccess(TCodeList& code) override;
  void CollectCallOrder(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
  void PrepareInterruptCode(TCodeList& code) override;
  void GenerateInterruptCode(TCodeList& code) override;

 protected:
  std::string DumpHeading() const override { return "//INTERRUPT      : "; }

 private:
  std::unique_ptr<TASTExp> vector_;
  std::unique_ptr<TASTExp> level_;
  int32_t priority_ = 2;
  int32_t level_number_ = 2;
  std::string vectorName_;
  std::string secondVector_;
  std::string vectorNumber_;
  std::string iplText_;
  TASTPlace* saveArea_ = nullptr;
  int32_t saveCount_ = 0;
  TASTPlace* gccSaves_[5] = {};
  std::vector<int32_t> saveTemps_;  // the bits of each save temporary, in reservation order
};

// The context save and restore lines of an interrupt handler for a toolsuite kind and core:
// the GCC register copies, the STATUS/WREG/BSR moves of the 8-bit back ends (none with the shadow
// registers), nothing for kinds 3 and 6 otherwise. saveArea(offset) gives the save area's operand
// text at a byte offset; gccSave(i) the text of the i-th GCC save place.
// The cast an external C routine's argument gets for a by-reference formal ("(char*) " ...);
// empty for a ByVal formal and for a by-reference formal of any other kind or type.
std::string ExternalArgumentCast(const TSym& formal);

struct TInterruptContextLines {
  std::vector<std::string> save;
  std::vector<std::string> restore;
};
TInterruptContextLines InterruptContextLines(TDodevurerKind kind, uint8_t core, int32_t saveCount,
                                             bool shadow, const std::function<std::string(int32_t)>& saveArea,
                                             const std::function<std::string(int32_t)>& gccSave);

class TASTDecMacro : public TASTDecProc {
 public:
  // The macro kind (21) is added to the attribute set.
  TASTDecMacro(const TKindSet& attributes, TPosition pos, uint8_t visibility, const std::string& procName,
               TASTNode* parent);
  void SetParameterCount(int32_t count) { parameterCount_ = count; }
  int32_t MacroParameterCount() const { return parameterCount_; }
  int32_t ParameterCount() const override { return parameterCount_; }
  void Explore(TASTExplorer& explorer) override;

 private:
  int32_t parameterCount_ = 0;
};

class TASTExpID;

// The member calls of a compound sub's call (cASTDecProcCompound.cpp): rewound, then the next
// member call, none at the end.
void StartCompoundMembers(TASTExpID& call);
std::unique_ptr<TASTExp> NextCompoundMember(TASTExpID& call);

// One member of a compound sub: its symbol and the position of its name.
struct TASTProcItem {
  TSym* symbol = nullptr;
  TPosition position = kNoPosition;
};

// COMPOUND SUB name(member, ...): a name that stands for a list of member subs; a call of it is
// expanded into one call per argument, the members handed out by the cursor below.
class TASTDecProcMulti : public TASTDecID {
 public:
  // Declares the name with the kinds {17, 28, 29} (sub, defined, compound); an existing symbol
  // is taken over only when it is a compound prototype not yet defined, else error 10.
  TASTDecProcMulti(TASTNode* parent, TPosition pos, uint8_t visibility, const std::string& procName);
  void AddMemberName(const std::string& member, TPosition pos) { members_.push_back({member, pos}); }
  struct TMemberName {
    std::string text;
    TPosition position;
  };
  const std::vector<TMemberName>& MemberNames() const { return members_; }
  const std::vector<TASTProcItem>& Members() const { return items_; }
  TSym* ParameterisedMember() const { return parameterised_; }

  // ---- the member cursor of a compound call ----
  int32_t ParameterisedCount() const;
  void Rewind();
  TSym* CurrentMember();
  TSym* NextMember();
  bool CurrentTakesArgument() const;
  void GetMembers(std::vector<TSym*>& list) const;

  // ---- passes ----
  void Explore(TASTExplorer& explorer) override;
  // Looks the member names up (error 11), the members become items.
  void ResolveDeclarations() override;
  // Errors 165, 152, 153, 155.
  void CheckTypes() override;

 private:
  std::vector<TMemberName> members_;
  std::vector<TASTProcItem> items_;
  TSym* parameterised_ = nullptr;
  uint8_t finishing_ = 0;
  int32_t current_ = 0;
};

}  // namespace cv
