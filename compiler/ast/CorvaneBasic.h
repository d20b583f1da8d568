#pragma once
// TCorvaneBasic: the main parser, the second of the two parses of every source file. It reads the
// same preprocessed text as the declaration pass TCorvanePass, on the same scanner, into the same
// tree. It creates no unit and no module-level declaration: it re-reads every declaration for its
// syntax, finds the node the declaration pass registered at the same token position
// (TAST::FindDeclaration), pushes it as the current scope and builds what the declaration pass
// left out: the statements of every body with their expressions, local declarations, the initial
// values of variables, CONFIG fuse options and EEPROM data blocks.
//
// Design choice: a hand-written recursive-descent parser with one token of lookahead in the form
// a Coco/R-style generator produces, consuming exactly the tokens the declaration pass consumes
// up to every registration point; the grammar rule stands above each parse function. The nodes a
// production builds are made through a small set of builder functions (CorvaneBasicNodes.cpp),
// the one place that knows the statement and identifier classes; a class this build does not
// hold is reported once per file as a numbered system error, and the parse goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/frontend/CorvaneUnitGrammar.h"

namespace cv {

class TASTExp;
class TASTModule;
class TASTDecVarBlock;
class TASTDecConst;
class TASTDecOption;

// Registers the main parser as the grammar factory's main parser (NewCorvaneBasic).
void InstallCorvaneBasic();

// The message the compiler shows for one of the main parser's error numbers (0 to 239); empty for
// any other number.
std::string BasicSyntaxMessage(int number);
// The grammar's own text for its production numbers 159 to 239; null for other numbers.
const char* BasicProductionErrorText(int number);

// An assembler line as the text holds it, without the position markers a macro call inside the
// ASM block left there ("?Lk" and "?Ln" with their digits): the markers pin the parser's token
// positions and are no part of the assembler text.
std::string AsmLineWithoutMarkers(const std::string& line);

class TCorvaneBasic : public TCorvaneUnitGrammar {
 public:
  TCorvaneBasic();
  ~TCorvaneBasic() override;

  // The declarations whose registration was not found again, as "name@line,column" (the
  // declaration pass registered nothing at that position).
  const std::vector<std::string>& MissedDeclarations() const { return missed_; }

  // Reads a text as one run-time expression (a constant expression when `constant`) in the tree's
  // current scope, with the productions and folds of a statement's expressions; syntax errors go
  // to the syntax-error hook. Used by tools and tests that look at a single expression.
  std::unique_ptr<TASTExp> ParseExpressionText(const std::string& text, bool constant);

  uint32_t SyntaxTableNumber(int errorNumber) const override;
  std::string SyntaxMessage(int errorNumber) const override { return BasicSyntaxMessage(errorNumber); }

 protected:
  void ParseStart() override;
  const char* ProductionErrorText(int errorNumber) const override;
  std::array<int, 4> VersionNumbers() const override { return {0, 0, 0, 1116}; }

 private:
  // ---- tokens ----
  TPosition LastPos();  // last-token position of the token just consumed
  TASTNode* Scope() const;
  void File(std::unique_ptr<TASTNode> node);
  // Pushes the node as the scope, or (when it was not built) the current scope again, so that
  // every push keeps its pop.
  void Open(TASTNode* node);
  void Close();

  // ---- file level ----
  void DeviceClause();
  void ClockClause();
  void Program();
  void Module();
  void StartUnit(bool isModule);
  void FinishUnit(bool readToEnd);
  void Declarations();
  void GuardedDeclaration();
  void DecSingle();
  void AccessDec();
  bool CommonDec();
  void DecImport();
  void NewLine();

  // ---- re-read declarations ----
  // The registered node at the position (none, with the miss recorded, when there is none).
  TASTNode* Registered(const std::string& name, TPosition position, bool record = true);
  void ModuleDim();
  void ModuleDimList(bool system);
  void ModuleDimItem(bool system);
  void VarNames();
  void VarNameSyntax();
  void ReDimType();
  void ReDeref();
  std::string ReTypeWithBounds(bool functionResult);
  void ReSystem();
  void ReConst();
  void ReConItem();
  void ReNewType();
  void ReTypeItem();
  void ReEnum();
  void ReStructure();
  void ReStructureItem();
  void ReSubOrFunc();
  void ReSub();
  void ReFunc();
  void ReExtSubOrFunc();
  void ReEvent();
  void ReInterrupt();
  void ReMacro();
  void ReCompound();
  void ReParams();
  void ReParamItem();
  void ReFormalType();
  void ReFuncType();
  void ReEnumType();

  // ---- declarations the main parser builds ----
  void DecInit(TASTDecVarBlock* block, int error);
  void InitialValue(TASTDecVarBlock* block, std::unique_ptr<TASTExp> value);
  void ArrayInitialiser(TASTDecVarBlock* block);
  void DecDimBlock();
  void LocalItem(bool isStatic);
  void LocalName(TASTDecVarBlock* block, bool isStatic);
  void LocalDimType(TASTDecVarBlock* block);
  void LocalDeref(TASTDecVarBlock* block);
  void LocalConst();
  void LocalConItem();
  void DecFuse();
  void FuseSingle();
  void DecEeprom();
  std::string TypeNumber();  // dec_type_number (error 217)

  // ---- statements ----
  void Body();
  void BlockStatSingle();
  void StatSingle();
  void AssignmentOrCall();
  void StatAssign(std::unique_ptr<TASTExp> target);
  void CallStatement(std::unique_ptr<TASTExp> target, bool optionTest);
  void StatCall();
  void StatBranch();
  void StatLoop();
  void While();
  void StatDo();
  void For();
  std::unique_ptr<TASTExp> ForControl(TASTNode* loop);
  void Select();
  void CaseItems(TASTNode* select);
  std::unique_ptr<TASTExp> CaseClause(TASTNode* select);
  void StatIf();
  void SingleIfStatements();
  void PopTo(TASTNode* node, size_t depth);
  void With();
  void Save();
  void Asm();
  void StatInterrupt();
  void IfSym();

  // ---- expressions ----
  std::unique_ptr<TASTExp> Expression();
  std::unique_ptr<TASTExp> Level(int level, bool constant);
  std::unique_ptr<TASTExp> Operand();
  std::unique_ptr<TASTExp> FactorExp();
  std::unique_ptr<TASTExp> Literal();
  std::unique_ptr<TASTExp> Finish(std::unique_ptr<TASTExp> expression, bool withRelative, bool fold);
  std::unique_ptr<TASTExp> MemberChain(std::unique_ptr<TASTExp> expression);
  std::unique_ptr<TASTExp> DerefFactorExp();
  std::unique_ptr<TASTExp> Designator();
  void CharacterCodeArgument(TASTExp* cast, const char* name);
  void Arguments(TASTExp* target);
  void ParamItem(TASTExp* target);
  void ArrayLiteral(TASTExp* target);
  std::unique_ptr<TASTExp> PointerStep();
  std::unique_ptr<TASTExp> Assignment();
  std::unique_ptr<TASTExp> ConstExpr();
  std::unique_ptr<TASTExp> ConstFactor();
  std::unique_ptr<TASTExp> Binary(uint8_t code, std::unique_ptr<TASTExp> left,
                                  std::unique_ptr<TASTExp> right);
  std::unique_ptr<TASTExp> Unary(uint8_t code, std::unique_ptr<TASTExp> operand);
  void SkipConstExpr();
  bool StartsExpression(int terminal) const;
  bool StartsConstExpression(int terminal) const;

  // ---- node builders (CorvaneBasicNodes.cpp) ----
  // Reports, once per file, that a node class this build does not hold was needed.
  void Unavailable(const char* what, TPosition position);
  std::unique_ptr<TASTExp> NewIdentifier(TPosition position, const std::string& name);
  std::unique_ptr<TASTExp> NewSystem(TPosition position, const std::string& word, uint8_t kind);
  std::unique_ptr<TASTExp> NewNameNode(TPosition position, const std::string& name);
  bool IsIdentifier(const TASTExp* expression) const;
  void AddArgument(TASTExp* target, std::unique_ptr<TASTExp> argument);
  void MarkArgumentList(TASTExp* target);
  void SetWithRelative(TASTExp* expression, bool flag);
  void Bind(TASTExp* expression);
  // The WITH wrapping of an identifier whose symbol carries a WITH target; none when it does not.
  std::unique_ptr<TASTExp> WrapWith(std::unique_ptr<TASTExp>& identifier);
  // The folds of a bound identifier (constants, constant casts, constant-array elements).
  std::unique_ptr<TASTExp> FoldIdentifier(std::unique_ptr<TASTExp> identifier);
  // SIZEOF, LBOUND and CHECKPARAM folds of a system node.
  std::unique_ptr<TASTExp> FoldSystem(std::unique_ptr<TASTExp> system);
  std::unique_ptr<TASTExp> NewDeref(std::unique_ptr<TASTExp> base, std::unique_ptr<TASTExp> member,
                                    TPosition position);
  std::unique_ptr<TASTExp> NewExtList(TPosition position);
  void AddExtItem(TASTExp* list, std::unique_ptr<TASTExp> item);
  void SetIncrement(TASTExp* identifier, int8_t pre, int8_t post);
  void SetExitTarget(TASTExp* system, const std::string& word);
  // The statements.
  void AddAssign(std::unique_ptr<TASTExp> target, std::unique_ptr<TASTExp> value, TPosition position);
  void AddOperatorAssign(std::unique_ptr<TASTExp> target, uint8_t code, std::unique_ptr<TASTExp> value,
                         TPosition operationPosition, TPosition position);
  void AddStaticAssign(std::unique_ptr<TASTExp> target, std::unique_ptr<TASTExp> value, TPosition position);
  void AddCall(std::unique_ptr<TASTExp> target, TPosition position);
  void AddCallEvent(std::unique_ptr<TASTExp> target, TPosition position);
  void AddGoto(const std::string& label, TPosition position);
  void CreateLabel();
  TASTNode* AddWhile(std::unique_ptr<TASTExp> condition, bool inverted, TPosition position,
                     bool writtenAsDo = false);
  TASTNode* AddRepeat(TPosition position);
  void SetCondition(TASTNode* conditional, std::unique_ptr<TASTExp> condition, bool inverted);
  TASTNode* AddFor(TPosition position);
  void ForPart(TASTNode* loop, int part, std::unique_ptr<TASTExp> expression);
  void ForNextName(TASTNode* loop, const std::string& name, TPosition position);
  TASTNode* AddSelect(TPosition position);
  void SetSelector(TASTNode* select, std::unique_ptr<TASTExp> selector);
  std::unique_ptr<TASTExp> SelectorOperand(TASTNode* select, TPosition position);
  TASTNode* AddIfThen(TPosition position);
  TASTNode* AddIf(std::unique_ptr<TASTExp> condition, TPosition position);
  TASTNode* AddElse(TPosition position);
  TASTNode* NewWith(TPosition position);
  void AddWithItem(TASTNode* with, std::unique_ptr<TASTExp> item);
  TASTNode* FileWith(TASTNode* with);
  TASTNode* AddSave(TPosition position);
  void AddSaveItem(TASTNode* save, std::unique_ptr<TASTExp> item);
  void AddAsm(TPosition position, const std::vector<std::string>& lines);
  void AddCallInterrupt(std::unique_ptr<TASTExp> target, bool enable, TPosition position);
  void AddSystemStatement(std::unique_ptr<TASTExp> system);
  // Constant arrays: a private array of the name in the current scope, its elements, its
  // variable block filed beside it; answers the array (none when not built).
  TASTNode* NewConstArray(const std::string& name, TPosition position, const std::string& elementType);
  void AddConstElement(TASTNode* array, std::unique_ptr<TASTExp> element);
  std::string ConstArrayElementType(TASTNode* array);
  void SetConstArrayType(TASTNode* array, const std::string& type, TPosition position);
  void SetConstArrayLength(TASTNode* array, std::unique_ptr<TASTExp> length);
  int32_t ConstArrayCount(TASTNode* array);
  void FileConstArray(std::unique_ptr<TASTNode>& array);
  void ReleaseConstArray();
  // EEPROM data.
  TASTNode* AddEepromBlock(TPosition position);
  void EepromAddress(TASTNode* block, std::unique_ptr<TASTExp> address);
  void EepromName(TASTNode* block, const std::string& name, TPosition position);
  void EepromItem(TASTNode* block, std::unique_ptr<TASTExp> item);
  void EepromItemType(TASTNode* block, const std::string& type, TPosition position);
  void EepromEnd(TASTNode* block);
  int32_t NextEepromAddress();

  // ---- state ----
  std::string moduleName_;
  TASTNode* unit_ = nullptr;  // found, not owned
  size_t unitDepth_ = 0;
  std::vector<std::string> missed_;
  bool unavailableReported_ = false;

  // Declaration state.
  uint8_t visibility_ = 0;
  bool static_ = false;
  TASTDecVarBlock* foundBlock_ = nullptr;        // a module-level block of the tree (not owned)
  std::unique_ptr<TASTDecVarBlock> localBlock_;  // a local block under construction
  std::unique_ptr<TASTDecConst> constant_;
  std::unique_ptr<TASTDecOption> option_;
  std::unique_ptr<TASTNode> constArray_;
  std::unique_ptr<TASTNode> pendingWith_;  // a WITH statement until its items are read
  std::unique_ptr<TASTExp> pendingSize_;

  // Statement and expression state.
  bool labelFlag_ = false;  // the last designator began with an identifier at column 1
  bool bareName_ = false;   // the statement just read is a call of a bare name
  uint8_t systemKind_ = 0;
  int expressionMode_ = 0;  // 1 run-time, 2 constant: ParseStart reads one expression
  std::unique_ptr<TASTExp> parsedExpression_;
};

}  // namespace cv
