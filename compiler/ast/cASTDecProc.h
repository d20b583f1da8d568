#pragma once
// The procedure declarations as the declaration pass builds them: TASTDecProc, the base of every
// routine (its attribute set, prefixes, overload set, parameter groups and body), and the kinds
// TASTDecSub (with events and HANDLES), TASTDecFunc (result type), TASTDecInterrupt (vector and
// level arguments) and TASTDecMacro (parameter count); TASTDecProcMulti, the COMPOUND SUB with
// its member names.
//
// Design choice: these classes hold the data and setters of the procedure headings, the joining
// of same-named procedures into one overload set and the prototype matching the module needs;
// the semantic and code passes of procedures (frames, checks, code) are not part of this unit
// yet, so every pass slot keeps the base behaviour.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTList.h"
#include "compiler/ast/cASTRoles.h"

namespace cv {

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
  IASTStatementBlock* BodyBlock() override { return nullptr; }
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
  TASTList& Body() { return body_; }
  // The parameter list has been read: later variable blocks belong to the body.
  void EndHeading() { headingOpen_ = 0; }
  bool HeadingOpen() const { return headingOpen_ != 0; }
  // Formals over all groups (the groups' variable symbols).
  int32_t ParameterCount() const;
  // The first formal's symbol, or none.
  TSym* FirstFormal() const;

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

  TKindSet attributes_;
  uint8_t access_ = 0;
  uint8_t inline_ = 0;
  uint8_t overloads_ = 0;
  uint8_t inlineAllowed_ = 1;
  uint8_t inOverloadSet_ = 0;
  uint8_t visibility_ = kScopePrivate;
  uint8_t implicitMain_ = 0;
  uint8_t headingOpen_ = 1;
  TPosition endPosition_ = kNoPosition;
  std::string externalName_;
  TASTList groups_;
  TASTList body_;

 private:
  bool overloadFound_ = false;  // the declared name already named a sub, function or macro
};

// One parameter group: one formal parameter with its passing mode and default value.
class TASTDecFormalBlock : public TASTDecVarBlock {
 public:
  explicit TASTDecFormalBlock(TASTNode* parent) : TASTDecVarBlock(parent) {}
  ~TASTDecFormalBlock() override;

  // A new formal (storage class 5, passing mode 1); with the array flag its kind set is {14}.
  TASTDecVar* AddFormal(const std::string& formalName, TPosition pos, bool array);
  // The last formal's passing mode: 1 ByVal, 2 ByRef, 3 ByRefConst (3 adds member 32).
  void SetPassingMode(uint8_t mode);
  // Folds the default once and marks every formal of the group as having a default; a constant
  // default is also recorded on the formals' symbols.
  void SetDefaultValue(std::unique_ptr<TASTExp> value);
  TASTExp* DefaultValue() const { return defaultValue_.get(); }

 private:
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
  void AddHandles(const std::string& part, TPosition pos) { handles_.push_back({part, pos}); }
  struct THandlesPart {
    std::string text;
    TPosition position;
  };
  const std::vector<THandlesPart>& Handles() const { return handles_; }

 private:
  uint8_t event_ = 0;
  std::vector<THandlesPart> handles_;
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
};

class TASTDecInterrupt : public TASTDecProc {
 public:
  // The interrupt kind (20) is added to the attribute set.
  TASTDecInterrupt(const TKindSet& attributes, TPosition pos, uint8_t visibility, const std::string& procName,
                   TASTNode* parent);
  void SetVectorArgument(std::unique_ptr<TASTExp> expression) { vector_ = std::move(expression); }
  void SetLevelArgument(std::unique_ptr<TASTExp> expression) { level_ = std::move(expression); }
  TASTExp* VectorArgument() const { return vector_.get(); }
  TASTExp* LevelArgument() const { return level_.get(); }

  void Dump(std::vector<std::string>& lines) override;

 protected:
  std::string DumpHeading() const override { return "//INTERRUPT      : "; }

 private:
  std::unique_ptr<TASTExp> vector_;
  std::unique_ptr<TASTExp> level_;
};

class TASTDecMacro : public TASTDecProc {
 public:
  // The macro kind (21) is added to the attribute set.
  TASTDecMacro(const TKindSet& attributes, TPosition pos, uint8_t visibility, const std::string& procName,
               TASTNode* parent);
  void SetParameterCount(int32_t count) { parameterCount_ = count; }
  int32_t MacroParameterCount() const { return parameterCount_; }

 private:
  int32_t parameterCount_ = 0;
};

// COMPOUND SUB name(member, ...): a sub that calls each member sub in turn.
class TASTDecProcMulti : public TASTDecID {
 public:
  // Declares the name with the kinds {17, 29} (sub, compound).
  TASTDecProcMulti(TASTNode* parent, TPosition pos, uint8_t visibility, const std::string& procName);
  void AddMemberName(const std::string& member, TPosition pos) { members_.push_back({member, pos}); }
  struct TMemberName {
    std::string text;
    TPosition position;
  };
  const std::vector<TMemberName>& MemberNames() const { return members_; }

 private:
  std::vector<TMemberName> members_;
};

}  // namespace cv
