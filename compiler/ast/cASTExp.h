#pragma once
// TASTExp: the base of every expression node (constants and aliases, identifiers and calls,
// binary and unary operators, member access, extended expressions). It holds what they share:
// the type description of the value, the places that code generation fills in, the flags that
// callers set before code generation, two name texts that follow an expression through
// rewriting, the bound and root symbols, and the expression interface: the virtual operations
// that follow the 31 node passes of TASTNode. The descendants are declared in cASTExpBin,
// cASTExpBinOp, cASTExpUnary, cASTExpBinDeref, cASTExpID, cASTExpIDSystem, cASTExpIDExt and
// cASTExpExt.
//
// Ownership: a node owns its operands and arguments unless an operand is marked Shared; places
// and labels belong to the code list, symbols to the tree. A holder of an expression applies the
// rewriting contract whenever it receives one: RewriteMembers once, PromoteExtendedCommand, then
// FoldConstants and Simplify again and again until neither reports a change; each of them may
// replace the node through the holder's reference.
//
// This header also holds the expression nodes' process-wide run-time routine table: thirty
// one-byte flags, each set when a compilation needs a routine of the run-time library or a
// helper of a back end. The first 25 name routines ("__fpadd" ... "__uicomp32"); the access
// analysis of a used procedure whose name begins with a routine's name sets its flag, and the
// program's code generation writes one define per set flag. The last five belong to other
// parts: the bit-mask and code-string flags, which the statement renderers set and the compile
// sequence reads to settle its "bitmask_used" and "codestr_used" marker lines, and the three
// delay flags (DelayMS, DelayUS and the third delay routine), which make the program include the
// delay macros. Every flag is false at program start and cleared again whenever the tree root is
// cleared (the root calls ClearRuntimeRoutineFlags), so nothing of one compilation leaks into the
// next.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/ast/cASTNode.h"
#include "compiler/ast/cSymbol.h"

namespace cv {

class TASTPlace;

// Type classes derived from the type set.
inline constexpr uint8_t kTypeClassUntyped = 0;
inline constexpr uint8_t kTypeClassArray = 1;
inline constexpr uint8_t kTypeClassStringArray = 2;
inline constexpr uint8_t kTypeClassString = 3;
inline constexpr uint8_t kTypeClassScalar = 4;

class TASTExp : public TASTLink {
 public:
  // A bare expression: type set {0}, type code 0, type class 0, access mode 1, size 0.
  explicit TASTExp(TASTNode* parent);
  ~TASTExp() override;

  // ---- fields, in declaration order ----
  TKindSet TypeSet{kind::kUntyped};
  uint8_t TypeCode = 0;   // 0 none, 1 Boolean, 2 Char, 3 ordinal, 4 real, 5 String, 6 structure,
                          // 7 enumeration, 11 Pointer
  uint8_t TypeClass = 0;  // 0 untyped, 1 array, 2 string array, 3 string, 4 scalar
  int32_t ElementBits = 0;
  bool Signed = false;
  bool IsVariable = false;
  bool StatementUse = false;
  TASTPlace* ResultPlace = nullptr;
  TASTPlace* BitPlace = nullptr;
  TASTPlace* UpperIndexPlace = nullptr;
  TASTPlace* ElementLengthPlace = nullptr;
  TASTPlace* FalseLabel = nullptr;
  TASTPlace* TrueLabel = nullptr;
  TASTPlace* TargetPlace = nullptr;
  bool BranchMode = false;
  bool Kept = false;  // written with a parenthesised argument list
  bool UseTarget = false;
  std::string NameText1;
  std::string NameText2;
  bool NameOnly = false;
  TASTExp* Owner = nullptr;  // the binary node that holds this node as an operand
  bool Shared = false;
  int32_t BitSize = 0;
  std::string Name;
  TSym* Symbol = nullptr;
  TSym* RootSymbol = nullptr;
  uint8_t AccessMode = 1;  // 0 and 4 count as writes, 1 and 2 as reads
  // Read and written by identifier expressions only.
  bool WithMember = false;
  bool AnyOrdinal = false;
  int32_t SizeCount = 0;
  int32_t UseDepth = 0;
  int32_t ArgumentCount = 0;

  // ---- operations that are not virtual ----
  void SetTypeFlags(const TKindSet& typeSet);  // stores the set and derives the type class
  void SetTypeClass(uint8_t typeClass);
  void CopyTypeFrom(const TASTExp* other);
  void SetSymbolAccess();
  void RestartSymbolCount();
  bool HasNameText1() const;
  bool HasNameText2() const;

  // ---- the expression interface, in slot order after the node passes ----
  virtual void SetStatementUse(bool flag);
  virtual void SetTargetPlace(TASTPlace* place);
  virtual void SetUseTarget(bool flag);
  virtual void SetNameText1(const std::string& text);
  virtual void SetNameText2(const std::string& text);
  virtual int32_t GetBitSize() const;
  virtual void SetBitSize(int32_t bits);
  virtual void SetNameOnly(bool flag);
  virtual int32_t GetBitOffset() const;
  virtual void SetAccessMode(uint8_t mode);
  virtual void ResetOccurrences();
  virtual void CountOccurrences();
  virtual bool UsesSymbol(const TSym* symbol) const;
  // A new constant converted to the symbol's type, or none for a non-constant.
  virtual std::unique_ptr<TASTExp> ConvertConstant(TSym* typeSymbol);
  virtual void SetBranchMode(bool flag);
  // Each may put another node in place of this one through the holder's reference.
  virtual void RewriteMembers(std::unique_ptr<TASTExp>& node, bool& changed);
  virtual void FoldConstants(std::unique_ptr<TASTExp>& node, bool& changed);
  virtual void Simplify(std::unique_ptr<TASTExp>& node, bool& changed);
  virtual void UpdateSizeFromSymbol();
  virtual uint8_t GetDeclFlag() const;
  virtual bool IsByReference() const;
  virtual void TakeTypeFromSymbol(TSym* symbol);
  virtual bool IsSameVariable(const TASTExp* other) const;
  virtual bool NeedsSignExtension(int32_t bits) const;
  // A DECLARE or CONFIG option declaration made from a module-level statement, or none.
  virtual std::unique_ptr<TASTNode> AsOptionDeclaration();
  virtual bool IsCompoundCall() const;
  virtual void StartCompoundCalls();
  virtual std::unique_ptr<TASTExp> NextCompoundCall();
  virtual void EndCompoundCalls();

  // ---- node passes the expression base replaces ----
  void CheckTypes() override;
  void PrepareCode(TCodeList& code) override;
  bool OverlapsSymbol(TSym* symbol, bool flag) override;
};

enum class TRuntimeRoutine : uint8_t {
  fpadd,
  fpsub,
  fpmul,
  fpdiv,
  fpcomp,
  fpitof,
  fpftoi,
  fpexpon,
  siadd,
  sisub,
  simul,
  sidiv,
  simod,
  sicomp,
  siexpon,
  uiadd,
  uisub,
  uimul,
  uidiv,
  uimod,
  uicomp,
  uiexpon,
  uidiv32,
  uimod32,
  uicomp32,
  bitmask,
  codeString,
  delayMs,
  delayUs,
  delay32,
};
inline constexpr size_t kRuntimeRoutineCount = 30;
inline constexpr size_t kRuntimeRoutineNameCount = 25;  // the flags that name a routine

// "__fpadd" ... "__uicomp32" for the first 25 flags, empty for the other five.
std::string_view RuntimeRoutineName(TRuntimeRoutine routine);

void SetRuntimeRoutineFlag(TRuntimeRoutine routine, bool value = true);
bool RuntimeRoutineFlag(TRuntimeRoutine routine);
// Clears all thirty flags.
void ClearRuntimeRoutineFlags();

// The expression a parsed node is, taken over; none when it is not one (the node is then freed).
// The parsers receive nodes from the tree's factories as links.
std::unique_ptr<TASTExp> AsExpression(std::unique_ptr<TASTLink> node);

// The rewriting contract's promotion: a plain identifier that names an extended command (type set
// element 30) is replaced by a new extended-command identifier made from it (the old node is
// freed); any other expression comes back unchanged.
std::unique_ptr<TASTExp> PromoteExtendedCommand(std::unique_ptr<TASTExp> expression);

// The rewriting contract in one call, for every holder that receives an expression: RewriteMembers
// once, PromoteExtendedCommand, then FoldConstants and Simplify until neither reports a change.
// The holder's reference holds the result (another node when a rewrite replaced it).
void RewriteExpression(std::unique_ptr<TASTExp>& node);

// The two flags the compile sequence reads after rendering.
inline bool BitmaskUsedFlag() {
  return RuntimeRoutineFlag(TRuntimeRoutine::bitmask);
}
inline bool CodeStringUsedFlag() {
  return RuntimeRoutineFlag(TRuntimeRoutine::codeString);
}

}  // namespace cv
