#pragma once
// TASTExpIDSystem: a built-in command, an identifier with a one-byte kind code that is also the
// opcode of the statement some kinds write. Kinds: 41 END, 42 CHECKPARAM, 43 EXIT, 44 RETURN,
// 45 CONTINUE, 46 SIZEOF, 47 ADDRESSOF, 48 BITOF, 50 UBOUND, 51 LBOUND, 52 HIGH, 53 LOW, 54 TOGGLE,
// 55 INPUT, 56 OUTPUT, 57 ERASE, 58 DELAYMS, 59 DELAYUS, 60 the third delay (only its routine
// flag), 61 IFSYM, 62 IFSYM NOT. The names bind to the shared symbols the tree root registers.
//
// Design choice: the node decides everything that is known in the tree (folds, the numbered
// checks, reservations) itself and writes its statements through the code list (TCodeList);
// only the register-level code of some kinds, the return and the block targets are the code
// list's own.
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/ast/cASTExpID.h"

namespace cv {

namespace syskind {
inline constexpr uint8_t kEnd = 41;
inline constexpr uint8_t kCheckParam = 42;
inline constexpr uint8_t kExit = 43;
inline constexpr uint8_t kReturn = 44;
inline constexpr uint8_t kContinue = 45;
inline constexpr uint8_t kSizeOf = 46;
inline constexpr uint8_t kAddressOf = 47;
inline constexpr uint8_t kBitOf = 48;
inline constexpr uint8_t kUBound = 50;
inline constexpr uint8_t kLBound = 51;
inline constexpr uint8_t kHigh = 52;
inline constexpr uint8_t kLow = 53;
inline constexpr uint8_t kToggle = 54;
inline constexpr uint8_t kInput = 55;
inline constexpr uint8_t kOutput = 56;
inline constexpr uint8_t kErase = 57;
inline constexpr uint8_t kDelayMs = 58;
inline constexpr uint8_t kDelayUs = 59;
inline constexpr uint8_t kDelay32 = 60;
inline constexpr uint8_t kIfSym = 61;
inline constexpr uint8_t kIfSymNot = 62;
}  // namespace syskind

class TASTExpIDSystem : public TASTExpID {
 public:
  // An empty argument list, no label address, an empty qualifier (the block word of EXIT and
  // CONTINUE, stored by the parser).
  TASTExpIDSystem(TASTNode* parent, TPosition position, const std::string& name, uint8_t kind);

  uint8_t Kind = 0;
  bool LabelAddress = false;
  std::string Qualifier;

  // SIZEOF with one argument: the size in bytes as a new ordinal constant at the argument.
  bool IsSizeOf() const;
  std::unique_ptr<TASTExp> FoldSizeOf();
  // CHECKPARAM with an ordinal constant as second of two arguments: a Boolean constant 1 when the
  // first argument satisfies the flags, else 0.
  bool IsFoldableTest() const;
  std::unique_ptr<TASTExp> FoldTest();
  // True when argument 1 does not satisfy the flags of argument 2 (an ordinal constant).
  bool CheckParamFails();
  // The argument checks of CHECKPARAM (Resolve stops on false).
  bool ValidateCheckParam();
  // An IFSYM condition decided at compile time (inverted for kind 62).
  bool EvalSymbolsUsed() const;

  // Width of the address AddressOf makes, in bits.
  int32_t AddressWidth() const;

  void Resolve() override;
  void CheckTypes() override;
  void CollectCallOrder(TCodeList& code) override;
  void AnalyseAccess(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void BuildCallGraph(TCodeList& code) override;
  void Generate(TCodeList& code) override;

 private:
  void CheckArguments();
  void GenerateDelay(TCodeList& code);
  void PrepareErase(TCodeList& code);
};

// The argument is a reference argument: an identifier (or the innermost left identifier of a
// member chain) whose symbol is a ByRef or ByRefConst parameter.
bool IsReferenceArgument(const TASTExp* argument);

// ADDRESSOF of a ByRef or ByRefConst parameter itself: the parameter holds the address, and its
// value is the result; no temporary is taken for it in either walk.
bool AddressOfGivesTheReference(const TASTExp* argument);
// ERASE counts the bytes it clears from the argument's bound: a whole array of whole bytes named
// by its own ByRef or ByRefConst parameter, whose upper index travels with the address. ERASE then
// reaches the array in address context (the access writes no count of its own) and, when the
// bound is not an ordinal literal, computes the count in a temporary of the RAM pointer's width.
bool EraseCountsBound(const TASTExp* argument);
// ERASE reaches the argument's bound (as UBOUND does): a whole item named by a reference
// argument, or a whole array or string array that is not a simple scalar.
bool EraseReachesBound(const TASTExp* argument);

}  // namespace cv
