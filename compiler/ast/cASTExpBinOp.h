#pragma once
// TASTExpBinOp: the two-operand operators. The operator code is the opcode of the matching
// three-address statement: 2 "+", 3 "-", 4 "OR"/"ORELSE", 5 "XOR", 6 "*", 7 "/" and "\", 8 "MOD",
// 9 "AND"/"ANDALSO", 10 "<<", 11 ">>", 12 "=", 13 "<", 14 ">", 15 "<=", 16 ">=", 17 "<>",
// 18 "IS", 19 "ISNOT", 23 "^", 24 "&". The parsers also build it for compound assignments (the
// target as left operand) and CASE comparisons (the selector as left operand).
//
// Beside the class, the calls of run-time routines that stand in for operators and conversions
// when a library module declares the routine: each is a new identifier call, bound to the
// routine, that takes the operands as its arguments.
#include <memory>
#include <string>

#include "compiler/ast/cASTExpBin.h"

namespace cv {

class TASTExpID;

class TASTExpBinOp : public TASTExpBin {
 public:
  // Rewrites each operand (the rewriting contract), converts an ordinal operand facing a real one
  // and types the node; nothing is reported at construction.
  TASTExpBinOp(TASTNode* parent, uint8_t operatorCode, std::unique_ptr<TASTExp> left,
               std::unique_ptr<TASTExp> right, TPosition position);

  void Resolve() override;
  void CheckTypes() override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
  void SetTargetPlace(TASTPlace* place) override;
  void SetUseTarget(bool flag) override;
  void SetBranchMode(bool flag) override;
  void FoldConstants(std::unique_ptr<TASTExp>& node, bool& changed) override;
  void Simplify(std::unique_ptr<TASTExp>& node, bool& changed) override;
  void UpdateSizeFromSymbol() override;

  // Both operands ordinal: extends the operands the sign-promotion table names; true when it
  // extended anything.
  bool PromoteSigns();

 private:
  // The fold of two constant operands; true when the left operand now holds the result.
  bool FoldConstantPair();
  // The two comparisons decided without both operands being constants.
  bool FoldKnownComparison();
  // The pair rules of Simplify; true when one succeeded.
  bool SimplifyPair();
  // The replacement by a run-time routine; true when the node changed.
  bool ReplaceByRoutine(std::unique_ptr<TASTExp>& node);
  // Puts the left operand in this node's place, freeing the right one and this node.
  void ReplaceByLeft(std::unique_ptr<TASTExp>& node, bool handNames, bool withdrawUses);
  // The operand that replaces another: the old one's uses are withdrawn.
  void ReplaceLeftWith(std::unique_ptr<TASTExp> expression);
  // Exchanges the two operands.
  void SwapOperands();

  // Set on the comparisons built around a run-time comparison routine's answer, so that they are
  // never handed to a routine again.
  bool routineAnswer_ = false;
};

// Operator codes that are comparisons (12 to 17, 25, 26).
bool IsComparisonOperator(uint8_t operatorCode);

// The routine's name is found from the node, also past the visibility filter.
bool RoutineAvailable(TASTNode* node, const std::string& routine);
bool IsRealOperand(const TASTExp* expression);
bool IsStringOperand(const TASTExp* expression);
// The call of the routine that stands for a binary operator, or none.
std::unique_ptr<TASTExp> NewOperatorCall(TASTNode* parent, uint8_t operatorCode,
                                         std::unique_ptr<TASTExp>& left, std::unique_ptr<TASTExp>& right);
// The call of "__fpitof" (27) or "__fpftoi" (28) when the back end has it, or none. A 32-bit
// unsigned operand (27), or a 32-bit unsigned result (28, `unsignedResult32`), goes through the
// unsigned twin "__fpitof_u" or "__fpftoi_u" when it is declared.
std::unique_ptr<TASTExp> NewConversionCall(TASTNode* parent, uint8_t conversionCode,
                                           std::unique_ptr<TASTExp>& operand, bool unsignedResult32 = false);
// The routine that converts the argument to the type (a typecast of or to a string), or none.
TSym* StringConversionRoutine(TASTExpID& identifier, TSym* typeSymbol, TASTExp* argument);
// The same, looked up from (and reported at) any expression node.
TSym* StringConversionRoutineAt(TASTExp& node, TSym* typeSymbol, TASTExp* argument);
// The call of "__strconcat" for "+" or "&" of two string identifiers, or none.
std::unique_ptr<TASTExp> NewStrConcatCall(TASTNode* parent, uint8_t operatorCode,
                                          std::unique_ptr<TASTExp>& left, std::unique_ptr<TASTExp>& right);

}  // namespace cv
