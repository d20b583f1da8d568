// The declaration pass: the file level (program or module header, DEVICE and CLOCK clauses,
// imports), the module-level declaration each word opens, and the type words. The declarations
// themselves are read in CorvanePassData.cpp (variables, constants, types, enumerations,
// structures, EEPROM and CONFIG, and the constant-expression grammar), CorvanePassProcedures.cpp
// (procedure headings) and CorvanePassBodies.cpp (bodies, read for their syntax only).
//
// Design choice: every loop of the grammar runs only while its lookahead token starts what it
// reads, and every production either consumes a token or reports and returns, so a malformed
// file always reaches its end: a syntax error never hangs the parse.
#include "compiler/ast/CorvanePass.h"

#include <stdexcept>

#include "compiler/ast/CorvanePassErrors.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecConstArray.h"
#include "compiler/ast/cASTDecEnum.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/driver/cASTError.h"
#include "compiler/frontend/CorvaneGrammarWords.h"
#include "compiler/frontend/CorvaneSyntaxTexts.h"

namespace cv {

using namespace PassSym;
using namespace passerr;

void InstallCorvanePass() {
  RegisterCorvanePass([] { return std::make_unique<TCorvanePass>(); });
}

TCorvanePass::TCorvanePass() : TCorvaneUnitGrammar(std::make_unique<TCorvanePassScanner>()) {
  GenListWhen = TGenListType::glOnError;
  ClearSourceStream = true;
}

TCorvanePass::~TCorvanePass() = default;

const char* TCorvanePass::ProductionErrorText(int errorNumber) const {
  return PassProductionErrorText(errorNumber);
}

TASTNode* TCorvanePass::Scope() const {
  return tree != nullptr ? tree->CurrentScope() : nullptr;
}

void TCorvanePass::File(std::unique_ptr<TASTNode> node) {
  if (!node) return;
  if (tree == nullptr) return;  // nothing to file into: freed
  tree->AddToScope(std::move(node));
}

// ---- line ends --------------------------------------------------------------------------------

void TCorvanePass::NewLine() {
  if (Is(tEol) || Is(tColon)) {
    Get();
    while (Is(tEol)) Get();
    return;
  }
  SynError(kErrNewline);
  // Recovery: the rest of the line is skipped, so the next declaration or statement starts clean.
  while (!Is(tEol) && !Is(tColon) && !Is(tEof)) Get();
  while (Is(tEol) || Is(tColon)) Get();
}

// ---- file level -------------------------------------------------------------------------------

void TCorvanePass::ParseStart() {
  if (AtLineEnd()) NewLine();
  if (Is(tDevice)) DeviceClause();
  if (Is(tClock)) ClockClause();
  if (Is(tModule)) {
    Module();
  } else if (Is(tEnd) || StartsDeclaration(La())) {
    Program();
  } else {
    SynError(kErrStart);
  }
}

void TCorvanePass::DeviceClause() {
  Expect(tDevice);
  Expect(tAssign);
  if (AtLineEnd()) NewLine();
  ReadDeviceName();
  NewLine();
}

void TCorvanePass::ClockClause() {
  Expect(tClock);
  Expect(tAssign);
  if (AtLineEnd()) NewLine();
  ReadClockValue();
  NewLine();
}

void TCorvanePass::StartUnit(std::unique_ptr<TASTModule> unit, bool isModule) {
  unitNode_ = unit.get();
  unit_ = std::move(unit);
  tree->AddModule(unitNode_);
  tree->AddModuleFile(filePath, unitNode_);
  tree->PushScope(unitNode_);
  unitDepth_ = tree->ScopeDepth();
  unitNode_->SetModuleFileIndex(tree->CurrentFileIndex());
  if (isModule) NewLine();
  CallUnitHooks();
  ASTError().SetCurrentFile(filePath);
}

void TCorvanePass::FinishUnit() {
  if (!unit_) return;
  // Scopes an abandoned declaration left open are closed down to the unit.
  while (tree->ScopeDepth() > unitDepth_) tree->PopScope();
  tree->PopScope();
  std::unique_ptr<TASTNode> unit(unit_.release());
  unitNode_ = nullptr;
  tree->AddToScope(std::move(unit));
}

void TCorvanePass::Program() {
  if (tree == nullptr) return;
  tree->PassNumber = 1;
  StartUnit(std::make_unique<TASTProgram>(Scope(), Pos(), filePath, "main_program"), false);
  Declarations();
  if (Is(tEnd)) {
    Get();
    unitNode_->SetComplete(true);
  } else {
    SynError(tEnd);
  }
  FinishUnit();
}

void TCorvanePass::Module() {
  if (tree == nullptr) return;
  Expect(tModule);
  std::string name;
  if (Is(tIdentifier)) {
    Get();
    name = Lex();
  } else {
    SynError(tIdentifier);
  }
  StartUnit(std::make_unique<TASTModule>(Scope(), Pos(), filePath, name), true);
  Declarations();
  Expect(tEnd);
  if (Is(tModule)) {
    Get();
    unitNode_->SetComplete(true);
    NewLine();
  } else {
    SynError(tModule);
  }
  FinishUnit();
}

void TCorvanePass::Declarations() {
  while (StartsDeclaration(La())) {
    GuardedDeclaration();
    NewLine();
  }
}

void TCorvanePass::GuardedDeclaration() {
  const size_t depth = tree->ScopeDepth();
  try {
    DecSingle();
  } catch (const std::exception&) {
    // The declaration is abandoned: its nodes are freed, its scopes closed.
    procedure_.reset();
    openProcedure_ = nullptr;
    while (tree->ScopeDepth() > depth) tree->PopScope();
    while (!AtLineEnd() && !Is(tEof)) Get();
  }
}

void TCorvanePass::DecSingle() {
  systemMark_ = false;
  portMark_ = false;
  visibility_ = kScopePrivate;
  accessGiven_ = false;
  switch (DeclarationWord(La())) {
    case TDeclarationWord::access:
      visibility_ = Is(tPublic) ? kScopePublic : kScopePrivate;
      accessGiven_ = true;
      Get();
      AccessDec();
      return;
    case TDeclarationWord::imports:
      DecImport();
      return;
    case TDeclarationWord::eeprom:
      DecEeprom();
      return;
    default:
      if (!CommonDec()) SynError(kErrDecSingle);
      return;
  }
}

// After PRIVATE or PUBLIC: a variable list without DIM, or one of the common declarations.
void TCorvanePass::AccessDec() {
  if (Is(tIdentifier))
    DimList(false);
  else if (!CommonDec())
    SynError(kErrAccessDec);
}

// The declarations both lists above take; false when the next word opens none of them (nothing is
// read then).
bool TCorvanePass::CommonDec() {
  switch (DeclarationWord(La())) {
    case TDeclarationWord::dim:
      DecDim();
      return true;
    case TDeclarationWord::config:
      DecFuse();
      return true;
    case TDeclarationWord::constant:
      DecConst();
      return true;
    case TDeclarationWord::newType:
      DecNewType();
      return true;
    case TDeclarationWord::procedure:
      DecSubOrFunc();
      return true;
    case TDeclarationWord::enumeration:
      DecEnum();
      return true;
    case TDeclarationWord::structure:
      DecStructure();
      return true;
    case TDeclarationWord::system:
      DecSystem();
      return true;
    case TDeclarationWord::compound:
      DecMultiSubOrFunc();
      return true;
    case TDeclarationWord::macro:
      DecMacro();
      return true;
    case TDeclarationWord::external:
      ExtSubOrFunc();
      return true;
    case TDeclarationWord::interrupt:
      DecInterrupt();
      return true;
    case TDeclarationWord::event:
      DecEvent();
      return true;
    case TDeclarationWord::none:
    case TDeclarationWord::access:
    case TDeclarationWord::imports:
    case TDeclarationWord::eeprom:
      return false;
  }
  return false;
}

void TCorvanePass::DecImport() {
  Expect(tImports);
  std::unique_ptr<TASTExp> expression;
  TPosition position = kNoPosition;
  if (Is(tNumber) || Is(tIdentifier)) {
    std::string text;
    if (Is(tNumber)) {
      Get();
      text = Lex();
      position = Pos();
    }
    if (Is(tIdentifier)) {
      Get();
      if (text.empty()) position = Pos();
      text += Lex();
    } else {
      SynError(tIdentifier);
    }
    expression = AsExpression(tree->ConstantByName(text, position));
    if (!expression) expression = TASTExpConstString::FromValue(Scope(), position, text);
  } else if (Is(tString)) {
    Get();
    position = Pos();
    expression = std::make_unique<TASTExpConstString>(Scope(), position, Lex());
  } else {
    SynError(kErrImport);
  }
  if (!hooks.OnImport) return;
  if (expression) {
    const TPosition at = expression->position;
    hooks.OnImport(std::move(expression), at);
  } else {
    hooks.OnImport(nullptr, Pos());
  }
}

// ---- type words -------------------------------------------------------------------------------

std::string TCorvanePass::EnumType() {
  if (IsIntegerType(La())) return TypeWord(kErrEnumType, false);
  SynError(kErrEnumType);
  return "";
}

std::string TCorvanePass::TypeWithSize(std::unique_ptr<TASTExp>& size, bool functionResult,
                                       bool& sizeWritten) {
  sizeWritten = false;
  const int choiceError = functionResult ? kErrFuncBounds : kErrBounds;
  const int stringError = functionResult ? kErrFuncBoundsString : kErrBoundsString;
  if (!Is(tStringType)) return TypeWord(choiceError, false);
  Get();
  const std::string word = Lex();  // the word as written
  const TPosition position = Pos();
  if (Is(tLParen)) {
    Get();
    OptNl();
    size = ConstExpr();
    OptNl();
    Expect(tRParen);
    sizeWritten = true;
    return word;
  }
  const bool allowed = functionResult ? (Is(tEol) || Is(tColon) || Is(tAssign) || Is(tString))
                                      : (Is(tEol) || Is(tColon) || Is(tAssign) || Is(tComma) ||
                                         Is(tAbsolute) || Is(tVolatile));
  if (!allowed) {
    SynError(stringError);
    return word;
  }
  size = TASTExpConstOrdinal::FromValue(Scope(), position, functionResult ? 2 : 33, basetype::kOrdinal);
  return word;
}

}  // namespace cv
