#pragma once
// The declaration family's four abstract levels: TASTDec (every declaration), TASTDecID (a named
// declaration tied to its symbol record), TASTDecIDExp (a named declaration with a value
// expression) and TASTDecIDScope (a named declaration that owns a symbol table for its members:
// procedures, structures, enumerations). This unit holds the rules by which a name is declared
// into a scope (and when that is a redeclaration), the binding of a name to an existing symbol,
// the simplification of a value expression, and the built-in procedure-reference type "sub".
//
// Design choice: the symbol is never owned by the declaration: it belongs to the scope table it
// was entered into, and the declaration keeps a plain pointer. Every setter accepts a missing
// symbol (after a refused scope declaration) and a missing expression (after a syntax error) and
// then does nothing, so the parsers never need to test what a failed production left behind.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTNode.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/ast/cSymbol.h"

namespace cv {

// Symbol table sizes of the scope declarations.
inline constexpr uint32_t kStructureBuckets = 53;  // structures and enumerations
inline constexpr uint32_t kProcedureBuckets = 193;

class TASTDec : public TASTLink {
 public:
  explicit TASTDec(TASTNode* parent, uint32_t bucketCount = 0) : TASTLink(parent, bucketCount) {}

  // Bits of storage the declaration's own variables take (0 here).
  virtual int32_t VariableBits();
  // VariableBits taken up to the next multiple of 8 (0 here).
  virtual int32_t StorageBits();
};

class TASTDecID : public TASTDec {
 public:
  // Empty name, no symbol.
  explicit TASTDecID(TASTNode* parent, uint32_t bucketCount = 0) : TASTDec(parent, bucketCount) {}

  std::string name;        // the declared name as written
  TSym* symbol = nullptr;  // the declared (or bound) symbol; not owned

  // Creates the declaration's symbol in the nearest table; a name already there (or in the
  // root's global table) that is not static is reported as error 10 but declared anyway.
  // Global visibility also enters a reference symbol into the root's table.
  virtual void Declare(const std::string& declaredName, TASTNode* declaringNode, uint8_t visibility);
  // Binds to an existing symbol of the name (root's table first, then FindSymbol); error 34
  // when there is none.
  virtual void BindSymbol(const std::string& typeName);

  // Setters of the declared symbol; each does nothing without a symbol.
  void SetSystem(bool flag);
  void SetKinds(const TKindSet& kinds);
  void SetBaseTypeCode(uint8_t code);
  void SetObjectFlag(uint8_t flag);
  void SetSigned(bool flag);

  // The symbol's scope word: "Private", "Public" or "Global".
  static std::string ScopeWord(uint8_t visibility);

  // ---- passes ----
  bool IsUsed() override;
  void ListExports(std::vector<std::string>& lines) override;

 protected:
  // The root's global table symbol of a name, or none (no root: none).
  TSym* RootSymbol(std::string_view lookupName) const;
  // Reports a semantic error at the declaration's position.
  void Report(int number, std::string_view extra = {}) const;
};

class TASTDecIDExp : public TASTDecID {
 public:
  explicit TASTDecIDExp(TASTNode* parent, uint32_t bucketCount = 0) : TASTDecID(parent, bucketCount) {}
  ~TASTDecIDExp() override;

  // Takes the expression and simplifies it: RewriteMembers once, PromoteExtendedCommand, then
  // FoldConstants and Simplify until neither changes anything. None is accepted.
  virtual void SetValue(std::unique_ptr<TASTExp> expression);
  TASTExp* Value() const { return value_.get(); }
  // Hands the value expression over (the declaration keeps none).
  std::unique_ptr<TASTExp> TakeValue() { return std::move(value_); }

  // The built-in procedure-reference type: for the name "sub" (any letter case) the root's
  // symbol "sub", created on first use; none for any other name.
  TSym* SubType(const std::string& typeName);

 protected:
  std::unique_ptr<TASTExp> value_;
};

class TASTDecIDScope : public TASTDecID, public IASTMemberScope {
 public:
  // The bucket count gives the member table (kStructureBuckets or kProcedureBuckets).
  TASTDecIDScope(TASTNode* parent, uint32_t bucketCount) : TASTDecID(parent, bucketCount) {}

  // Declares into the parent's scope: error 11 when the root already holds the name, 114
  // without an own table; a same-named sub, function or macro is bound to (overloading), any
  // other same-named symbol is error 10.
  void Declare(const std::string& declaredName, TASTNode* declaringNode, uint8_t visibility) override;

  // Each node parsed inside the scope (structures, enumerations and procedures override it).
  TASTNode* AddMember(std::unique_ptr<TASTNode> node) override = 0;
};

// TYPE name = base [length] [array suffix]: a new name for an existing type.
class TASTDecType : public TASTDecIDExp {
 public:
  // Sets position and name, no array length, then declares the name.
  TASTDecType(TASTNode* parent, TPosition pos, uint8_t visibility, const std::string& typeName);
  ~TASTDecType() override;

  // Resolves the alias: the base type's attributes are copied into the symbol (error 33 for a
  // name that is no type, 16 for a string length that is no ordinal constant, 92 for a second
  // array dimension).
  void SetBaseType(const std::string& baseName, TPosition pos);
  // The length of an array suffix, applied by SetBaseType.
  void SetArrayLength(std::unique_ptr<TASTExp> length) { arrayLength_ = std::move(length); }
  TASTExp* ArrayLength() const { return arrayLength_.get(); }

 private:
  std::unique_ptr<TASTExp> arrayLength_;
};

// The declarations with a fixed value: constants and options.
class TASTDecFixed : public TASTDecIDExp {
 public:
  // Sets position and name; does not declare (the subclasses do).
  TASTDecFixed(TASTNode* parent, TPosition pos, const std::string& fixedName);

  // Records the typecast of the value; error 35 for a name that is no Boolean, Char, Ordinal or
  // Real type (the typecast is recorded in every case).
  void SetTypecast(const std::string& typeName, TPosition pos);
  TSym* Typecast() const { return typecast_; }
  // Stores and simplifies the value, converts it to the typecast and copies it into the symbol.
  void SetValue(std::unique_ptr<TASTExp> expression) override;

 protected:
  TSym* typecast_ = nullptr;  // not owned
};

// What a constant expression makes of a symbol a TASTDecFixed declares: a copy of its value
// (real, ordinal with its type code, string), none when the value is no usable constant.
struct TASTFixedValue {
  bool isFixed = false;             // the symbol is declared by a TASTDecFixed
  std::unique_ptr<TASTLink> value;  // a copy of its value; none when it has no usable value
};
TASTFixedValue FixedValue(TSym& symbol, TASTNode* parent, TPosition position);

// CONST name [As type] = value.
class TASTDecConst : public TASTDecFixed {
 public:
  // Declares the name with the visibility; the symbol's kind set is {8}.
  TASTDecConst(TASTNode* parent, TPosition pos, uint8_t visibility, const std::string& constName);

  // A constant entry, or a member of the enumeration being explored.
  void Explore(TASTExplorer& explorer) override;
};

}  // namespace cv
