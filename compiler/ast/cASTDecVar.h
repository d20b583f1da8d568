#pragma once
// The variable declarations: TASTDecVarBlock (one DIM, SYSTEM or STATIC line, one group of
// structure members or of formal parameters), TASTDecVarType (the type reference after "As", or
// one dotted part of it) and TASTDecVar (one variable named on the line). The block binds its
// type and applies it to every variable, which makes each one a plain variable with its own
// storage, an alias over another variable (a part, an element, a bit or a member of it) or over a
// hardware register, or a reference to a procedure. At code generation the variables receive
// their addresses from the code list's running offsets; the register lines of the device file
// come from ListVariables.
//
// Design choice: the type references of a block form a chain in the block's list, each one
// qualified by the one before it ("Port.Bits" is two references); only the last is the block's
// type. The declaration pass records type names as text (AddTypeName) because the types may be
// declared later in the module; ResolveDeclarations turns them into references. The structure
// layout and the variable storage read the variables' symbols only, so a block takes the
// variable-block role of the declaration list without exposing its node lists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTList.h"
#include "compiler/ast/cASTRoles.h"

namespace cv {

class TASTDecVarBlock;

// The simplification every holder of a value applies: RewriteMembers once, then FoldConstants
// and Simplify until neither changes anything. None is accepted.
void SimplifyExpression(std::unique_ptr<TASTExp>& expression);
// One constant fold.
void FoldOnce(std::unique_ptr<TASTExp>& expression);

class TASTDecVarType final : public TASTDecIDExp {
 public:
  // A reference qualified by another one of the same block (none for the first).
  TASTDecVarType(TASTNode* parent, TPosition position, TASTDecVarType* qualifier = nullptr);

  int32_t elementCount = 0;
  int32_t length = 0;                   // the type's string length, or the size given after it
  TSym* absoluteRoot = nullptr;         // the register a conversion view was placed on
  TASTDecVarType* qualifier = nullptr;  // not owned: the previous reference of the block

  // Binds the type name: a member of the qualifier, else "sub", the root's table, FindSymbol;
  // a preprocessor option names its value's type. Errors 34 and 36.
  void BindSymbol(const std::string& typeName) override;

  // ---- passes ----
  void CheckTypes() override;
};

class TASTDecVar : public TASTDecIDExp {
 public:
  TASTDecVar(TASTNode* parent, TPosition position);

  // Placed onto a register through a conversion view of a register alias.
  uint8_t promoted = 0;
  // Set when the element count was past the size limit: that error is reported, and the whole
  // size (then held at the limit) is not reported again.
  bool countRefused = false;

  // SYSTEM PORT: the symbol's port flag.
  void SetPort(bool flag);
  // The block whose variable this is (the symbol's declaring node), or none.
  TASTDecVarBlock* Block() const;

  // ---- passes ----
  // A program-memory variable is shown as a constant, any other (procedure references
  // included, which the explorer sorts itself) as a variable.
  void Explore(TASTExplorer& explorer) override;
  void CheckTypes() override;
  void Dump(std::vector<std::string>& lines) override;
  void AddDebugInfo(TDebugInfo& debug) override;
  void Generate(TCodeList& code) override;
  void ListVariables(std::vector<std::string>& lines) override;
};

class TASTDecVarBlock : public TASTDec, public IASTVarBlock {
 public:
  explicit TASTDecVarBlock(TASTNode* parent);
  ~TASTDecVarBlock() override;

  // ---- what the parsers call ----
  // A variable declared in the block's scope with the block's visibility and static flag.
  TASTDecVar* AddVar(const std::string& varName, TPosition varPosition);
  // A new type reference, qualified by the previous one, bound and applied to every variable.
  TASTDecVarType* SetType(const std::string& typeName, TPosition typePosition);
  // A type name recorded for ResolveDeclarations, and a size for the last recorded name.
  void AddTypeName(const std::string& typeName, TPosition typePosition);
  void SetTypeNameSize(std::unique_ptr<TASTExp> size);
  // The size written after the type: a string length or an element index (error 114 without a
  // type, 45 for an index out of bounds).
  void SetTypeSize(std::unique_ptr<TASTExp> size);
  // "cbool" or "cbit", applied after the type; error 75 for a variable that is not Boolean or
  // ordinal.
  void SetModifier(const std::string& text, TPosition modifierPos);
  void ApplyModifier();
  // Array suffixes of the last variable.
  void SetOpenArray();
  void CheckLowerBound(std::unique_ptr<TASTExp> bound);
  void SetArrayLength(std::unique_ptr<TASTExp> count);
  void SetVolatile();
  // SYSTEM ... [ABSOLUTE e]: none, a register or absolute variable, or a constant address.
  void SetSystemAbsolute(std::unique_ptr<TASTExp> address);
  // DIM ... ABSOLUTE e: a constant address or a variable with a fixed address.
  void SetAbsolute(std::unique_ptr<TASTExp> address);
  // The variable named after ABSOLUTE in a parameter group, resolved with the type names.
  void SetAbsoluteName(const std::string& rootName, TPosition rootPosition);

  TASTDecVar* LastVar() const;
  // The name of the last type reference's symbol, empty when none.
  std::string TypeName() const;
  // The block's type reference (the last), or none.
  TASTDecVarType* TypeReference() const;
  // For each STATIC variable ("name?n"): a block under the scope node that declares the short
  // name as an alias of it; each is appended to the list.
  void CreateStaticAliases(TASTList& list, TASTNode* scope);

  // ---- structures ----
  void MarkStructureMembers();
  // Lays the variables out from the bit offset and answers the offset after them; usedOnly
  // takes the offset modulo 8 and skips unused variables.
  int32_t LayOut(int32_t bitOffset, bool usedOnly = false);
  // A member of a built-in type (no position, object byte 0).
  void AddBuiltinMember(const std::string& memberName, const std::string& typeName, int32_t count,
                        int32_t bitOffset);
  // The first variable views the whole value as another type.
  void MarkConversionView();

  // ---- procedures ----
  // Every variable that is not a fixed register (class 1) gets the storage class: 5 in a
  // parameter group, 6 for locals, 7 for locals of an interrupt handler.
  void SetStorageClass(uint8_t storageClass);

  // ---- storage ----
  int32_t VariableBits() override;
  int32_t StorageBits() override;
  int32_t UsedVariableBits() const;

  // ---- the variable-block role ----
  TSym* TypeSymbol() const override;
  std::vector<TSym*> VariableSymbols() const override;
  void SplitBitVariables(std::unique_ptr<TASTLink>& arrays, std::unique_ptr<TASTLink>& scalars) override;
  void TakeVariablesOf(IASTVarBlock& other) override;

  // ---- passes ----
  void Explore(TASTExplorer& explorer) override;
  void Dump(std::vector<std::string>& lines) override;
  void ResolveDeclarations() override;
  void Resolve() override;
  void CheckTypes() override;
  void AddDebugInfo(TDebugInfo& debug) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
  void ListVariables(std::vector<std::string>& lines) override;
  void ListExports(std::vector<std::string>& lines) override;
  bool IsUsed() override;

  // ---- state ----
  TASTList variables{this};
  TASTList typeReferences{this};
  uint8_t visibility = kScopePrivate;
  uint8_t unionFlag = 0;
  uint8_t staticFlag = 0;

  struct TPendingType {
    std::string name;
    std::unique_ptr<TASTExp> size;
    int32_t packedPosition = 0;  // column shl 16 or line
  };
  std::vector<TPendingType> pendingTypes;
  std::string modifier;
  TPosition modifierPosition = kNoPosition;
  std::string absoluteName;
  TPosition absolutePosition = kNoPosition;

  // Applies the block's type reference to every variable.
  void ApplyType();

 private:
  void ApplyUnqualified(TASTDecVarType& reference, TSym& type);
  void ApplyQualified(TASTDecVarType& reference, TSym& type);
  void ResolveAbsoluteName();
};

}  // namespace cv
