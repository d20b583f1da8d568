#pragma once
// TCorvanePass: the declaration pass, the first of the two parses of every source file. It reads
// one program or module file on the shared language scanner and builds the unit node, the
// module-level declarations (constants, types, enumerations, structures, variable blocks) and
// the headings of procedures; it announces the file's DEVICE and CLOCK clauses and its imports
// through the unit hooks, so the compile sequence parses the imported modules recursively into
// the same tree. Procedure bodies are read for their syntax only and build nothing, but they
// consume exactly the tokens the main parser will read, so every registered declaration is found
// again at the same token position.
//
// Design choice: a hand-written recursive-descent parser with one token of lookahead, in the
// form a Coco/R-style generator produces (terminal numbers as errors, a production number for
// each choice that fits no alternative, the two-token error distance of the framework). Each
// module-level declaration and each body statement runs inside a guard that catches what a node
// operation throws, abandons that declaration and goes on at the next line end; the nodes of a
// declaration are owned by the parser until they are handed to the tree, so an abandoned one is
// freed, never leaked and never left half filed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/frontend/CorvaneUnitGrammar.h"

namespace cv {

class TASTExp;
class TASTModule;
class TASTDecVarBlock;
class TASTDecProc;
struct TPathEntry;

class TCorvanePass;

// Registers the declaration pass as the grammar factory's declaration pass (NewCorvanePass).
void InstallCorvanePass();

class TCorvanePass : public TCorvaneUnitGrammar {
 public:
  TCorvanePass();
  ~TCorvanePass() override;

 protected:
  void ParseStart() override;
  const char* ProductionErrorText(int errorNumber) const override;
  std::array<int, 4> VersionNumbers() const override { return {0, 0, 0, 1015}; }

 private:
  // ---- tokens ----
  TASTNode* Scope() const;

  // ---- file level ----
  void DeviceClause();
  void ClockClause();
  void Program();
  void Module();
  void StartUnit(std::unique_ptr<TASTModule> unit, bool isModule);
  void FinishUnit();
  void Declarations();
  // One module-level declaration inside the guard.
  void GuardedDeclaration();
  void DecSingle();
  void AccessDec();
  bool CommonDec();
  void DecImport();
  // newline: EOL {EOL} | ":" {EOL}; error 254 otherwise (the rest of the line is skipped).
  void NewLine();

  // ---- data declarations ----
  void DecDim();
  void DimList(bool system);
  void DimItem(bool system);
  void VarName(TASTDecVarBlock* block);
  void DecDimType(TASTDecVarBlock* block);
  void DecDeref(TASTDecVarBlock* block, int dotError, int choiceError);
  void DecInit(TASTDecVarBlock* block);
  void DecSystem();
  void DecConst();
  void DecConItem();
  void DecNewType();
  void TypeItem();
  void DecEnum();
  void DecStructure();
  void StructureItem();
  void DecEeprom();
  void DecFuse();
  void FuseSingle();
  std::string EnumType();
  // basic_type_with_size of variables or function results: the type text, the size expression
  // (for a "STRING") and whether a size was written.
  std::string TypeWithSize(std::unique_ptr<TASTExp>& size, bool functionResult, bool& sizeWritten);

  // ---- procedure headings ----
  void DecSubOrFunc();
  void Sub();
  void Func();
  void ExtSubOrFunc();
  void DecEvent();
  void DecInterrupt();
  void DecMacro();
  void DecMultiSubOrFunc();
  void Params(TASTDecProc* procedure);
  void SubParamItem(TASTDecProc* procedure);
  std::string FormalType();
  std::string FuncType(std::unique_ptr<TASTExp>& size, bool& sizeWritten);
  // Files a finished procedure: popped and handed to the enclosing scope.
  void CloseProcedure();
  // Hands a finished node to the current scope.
  void File(std::unique_ptr<TASTNode> node);

  // ---- constant expressions (nodes are built) ----
  std::unique_ptr<TASTExp> ConstExpr();
  std::unique_ptr<TASTExp> ConstLevel(int level);
  std::unique_ptr<TASTExp> ConstFactor();
  std::unique_ptr<TASTExp> Binary(uint8_t code, std::unique_ptr<TASTExp> left,
                                  std::unique_ptr<TASTExp> right);
  std::unique_ptr<TASTExp> Unary(uint8_t code, std::unique_ptr<TASTExp> operand);
  // A constant expression read and freed at once.
  void SkipConstExpr();
  void ConstList();

  // ---- bodies and expressions without nodes ----
  void Body();
  void BlockStatSingle();
  void StatSingle();
  void Assignment();
  void StatAssign();
  void Designator();
  void Arguments();
  void ParamItem();
  void Deref();
  void StatCall();
  void StatBranch();
  void StatLoop();
  void While();
  void CondBlock();
  void StatDo();
  void For();
  void Select();
  void CaseItems();
  void CaseClause();
  void Relop();
  void With();
  void StatIf();
  void SingleIf();
  void Asm();
  void Save();
  void StatInterrupt();
  void IfSym();
  void DecDimBlock();
  void DimLocal();
  void LocalName();
  void LocalDimType();
  void LocalConst();
  void LocalConItem();
  void Expression();
  void Level(int level);
  void Operand();
  void FactorExp();
  void DerefFactorExp();
  void Number(int error);

  // ---- state ----
  std::unique_ptr<TASTModule> unit_;  // owned until filed at the end of the unit
  TASTModule* unitNode_ = nullptr;
  size_t unitDepth_ = 0;  // scope depth with the unit pushed

  // Declaration state, reset for every module-level declaration.
  uint8_t visibility_ = 0;
  bool accessGiven_ = false;
  bool systemMark_ = false;
  bool portMark_ = false;
  bool inlineMark_ = false;
  bool inlineAllowed_ = true;
  bool overloadsMark_ = false;
  std::unique_ptr<TASTDecProc> procedure_;  // a procedure heading under construction
  TASTDecProc* openProcedure_ = nullptr;    // the procedure on the scope stack (after a merge)
};

}  // namespace cv
