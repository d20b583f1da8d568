// The declaration pass's bodies: statements, local declarations and run-time expressions, read
// for their syntax only. They build nothing (constant expressions of local declarations are built
// and freed) but consume exactly the tokens the main parser will read.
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

// ---- bodies -----------------------------------------------------------------------------------

void TCorvanePass::Body() {
  TNestingGuard nesting(*this);  // nested blocks of statements
  if (!nesting.Ok()) return;
  while (StartsBlockItem(La())) {
    BlockStatSingle();
    NewLine();
  }
}

void TCorvanePass::BlockStatSingle() {
  if (Is(tDim) || Is(tStatic)) {
    DecDimBlock();
  } else if (Is(tConst)) {
    LocalConst();
  } else if (StartsStatement(La())) {
    try {
      StatSingle();
    } catch (const std::exception&) {
      // The statement is abandoned; parsing goes on at the line end.
      while (!AtLineEnd() && !Is(tEof)) Get();
    }
  } else {
    SynError(kErrBlockStat);
  }
}

void TCorvanePass::StatSingle() {
  switch (StatementWord(La())) {
    case TStatementWord::call:
      StatCall();
      return;
    case TStatementWord::branch:
      StatBranch();
      return;
    case TStatementWord::loop:
      StatLoop();
      return;
    case TStatementWord::select:
      Select();
      return;
    case TStatementWord::with:
      With();
      return;
    case TStatementWord::ifThen:
      StatIf();
      return;
    case TStatementWord::asmBlock:
      Asm();
      return;
    case TStatementWord::save:
      Save();
      return;
    case TStatementWord::interrupt:
      StatInterrupt();
      return;
    case TStatementWord::ifSym:
      IfSym();
      return;
    case TStatementWord::assignment:
      Assignment();
      if (Is(tAssign) || CompoundCode(La()) != 0) StatAssign();
      return;
    case TStatementWord::none:
      break;
  }
  SynError(kErrStatSingle);
}

void TCorvanePass::Assignment() {
  if (Is(tDerefParen)) {
    Deref();
    return;
  }
  if (Is(tDot)) Get();
  if (StartsDesignator(La())) {
    Designator();
    while (Is(tDot)) {
      Get();
      DerefFactorExp();
    }
    return;
  }
  SynError(kErrAssignment);
}

void TCorvanePass::StatAssign() {
  if (Is(tAssign)) {
    Get();
    OptNl();
    if (Is(tLBrace)) {
      Get();
      OptNl();
      ConstList();
      OptNl();
      Expect(tRBrace);
    } else {
      Expression();
    }
    return;
  }
  if (CompoundCode(La()) != 0) {
    Get();
    OptNl();
    Expression();
    return;
  }
  SynError(kErrStatAssign);
}

void TCorvanePass::Designator() {
  if (!StartsDesignator(La())) {
    SynError(kErrDesignator);
    return;
  }
  Get();
  if (Is(tLParen)) Arguments();
}

void TCorvanePass::Arguments() {
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen)) {
    ParamItem();
    while (Is(tComma)) {
      Get();
      OptNl();
      ParamItem();
    }
    OptNl();
  }
  Expect(tRParen);
}

void TCorvanePass::ParamItem() {
  if (Is(tLBracket)) {
    Get();
    Expression();
    while (Is(tComma)) {
      Get();
      OptNl();
      Expression();
    }
    Expect(tRBracket);
    return;
  }
  if (Is(tLBrace) || (IsBasicType(La()))) {
    if (!Is(tLBrace)) TypeWord(kErrParamItem);
    Expect(tLBrace);
    OptNl();
    ConstList();
    OptNl();
    Expect(tRBrace);
    return;
  }
  Expression();
}

void TCorvanePass::Deref() {
  Expect(tDerefParen);
  if (Is(tPlus) || Is(tMinus)) Get();
  Expect(tIdentifier);
  if (Is(tPlus) || Is(tMinus)) Get();
  Expect(tRParen);
}

void TCorvanePass::StatCall() {
  if (Is(tCall) || Is(tRaiseevent)) {
    Get();
    Assignment();
    return;
  }
  SynError(kErrStatCall);
}

void TCorvanePass::StatBranch() {
  switch (La()) {
    case tGoto:
      Get();
      Expect(tIdentifier);
      return;
    case tExit:
    case tContinue: {
      const bool exit = Is(tExit);
      Get();
      if (LeaveTarget(exit, La()))
        Get();
      else
        SynError(exit ? kErrExitKind : kErrContinueKind);
      return;
    }
    case tReturn:
      Get();
      if (!AtLineEnd() && !Is(tElse) && !Is(tEof)) Expression();
      return;
    default:
      SynError(kErrStatBranch);
  }
}

void TCorvanePass::StatLoop() {
  if (Is(tWhile))
    While();
  else if (Is(tDo))
    StatDo();
  else if (Is(tFor))
    For();
  else
    SynError(kErrStatLoop);
}

void TCorvanePass::CondBlock() {
  Expression();
  NewLine();
  Body();
}

void TCorvanePass::While() {
  Expect(tWhile);
  CondBlock();
  Expect(tEnd);
  Expect(tWhile);
}

void TCorvanePass::StatDo() {
  Expect(tDo);
  if (Is(tWhile) || Is(tUntil)) {
    Get();
    CondBlock();
    Expect(tLoop);
    return;
  }
  if (AtLineEnd()) {
    NewLine();
    Body();
    Expect(tLoop);
    if (Is(tUntil) || Is(tWhile)) {
      Get();
      Expression();
    } else {
      SynError(kErrDoLoop);
    }
    return;
  }
  SynError(kErrStatDo);
}

void TCorvanePass::For() {
  Expect(tFor);
  if (Is(tDot)) Get();
  if (Is(tIdentifier)) {
    Get();
    if (Is(tAs)) {
      Get();
      TypeWord(kErrForControl);
    } else {
      if (Is(tLParen)) Arguments();
      while (Is(tDot)) {
        Get();
        DerefFactorExp();
      }
    }
  } else {
    SynError(kErrForControl);
  }
  Expect(tAssign);
  OptNl();
  Expression();
  Expect(tTo);
  Expression();
  if (Is(tStep)) {
    Get();
    Expression();
  }
  NewLine();
  Body();
  Expect(tNext);
  if (Is(tIdentifier)) Get();
}

void TCorvanePass::Select() {
  Expect(tSelect);
  if (Is(tCase)) Get();
  Expression();
  NewLine();
  while (Is(tCase)) CaseItems();
  Expect(tEnd);
  Expect(tSelect);
}

void TCorvanePass::CaseItems() {
  Expect(tCase);
  if (Is(tElse)) {
    Get();
    NewLine();
    Body();
    return;
  }
  CaseClause();
  while (Is(tComma)) {
    Get();
    OptNl();
    CaseClause();
  }
  NewLine();
  Body();
}

void TCorvanePass::CaseClause() {
  if (Is(tIs) || BinaryCode(9, La()) != 0) {
    if (Is(tIs)) Get();
    Relop();
    Expression();
    return;
  }
  if (AtLineEnd() || Is(tEof)) {
    SynError(kErrCaseClause);
    return;
  }
  Expression();
  if (Is(tTo)) {
    Get();
    Expression();
  }
}

void TCorvanePass::Relop() {
  if (BinaryCode(9, La()) != 0) {
    Get();
    OptNl();
    return;
  }
  SynError(kErrRelop);
}

void TCorvanePass::With() {
  Expect(tWith);
  Expression();
  while (Is(tComma)) {
    Get();
    OptNl();
    Expression();
  }
  NewLine();
  Body();
  Expect(tEnd);
  Expect(tWith);
}

void TCorvanePass::StatIf() {
  Expect(tIf);
  Expression();
  Expect(tThen);
  if (StartsBlockItem(La()) || Is(tElse)) {
    SingleIf();
    return;
  }
  if (AtLineEnd()) {
    NewLine();
    Body();
    while (Is(tElseif)) {
      Get();
      Expression();
      Expect(tThen);
      NewLine();
      Body();
    }
    if (Is(tElse)) {
      Get();
      NewLine();
      Body();
    }
    Expect(tEnd);
    Expect(tIf);
    return;
  }
  SynError(kErrStatIf);
}

void TCorvanePass::SingleIf() {
  auto statements = [this] {
    BlockStatSingle();
    while (Is(tColon)) {
      Get();
      if (!StartsBlockItem(La())) break;
      BlockStatSingle();
    }
  };
  if (StartsBlockItem(La())) {
    statements();
    if (Is(tElse)) {
      Get();
      if (StartsBlockItem(La())) statements();
    }
    return;
  }
  if (Is(tElse)) {
    Get();
    if (StartsBlockItem(La())) statements();
    return;
  }
  SynError(kErrSingleIf);
}

void TCorvanePass::Asm() {
  Expect(tAsm);
  NewLine();
  TCocoRScanner& scanner = Scanner();
  const bool pinned = scanner.PinMode() == 2;
  if (pinned) scanner.PinForLine();
  // Assembler text: tokens are read and dropped until END is directly followed by ASM.
  while (!Is(tEof)) {
    if (Is(tEnd)) {
      Get();
      if (Is(tAsm)) break;
      continue;
    }
    Get();
  }
  if (pinned) scanner.RestorePin();
  Expect(tAsm);
}

void TCorvanePass::Save() {
  Expect(tSave);
  Expect(tLParen);
  OptNl();
  Expression();
  while (Is(tComma)) {
    Get();
    OptNl();
    Expression();
  }
  OptNl();
  Expect(tRParen);
  NewLine();
  Body();
  Expect(tRestore);
}

void TCorvanePass::StatInterrupt() {
  if (!Is(tEnable) && !Is(tDisable)) {
    SynError(kErrStatInterrupt);
    return;
  }
  Get();
  Expect(tLParen);
  OptNl();
  Assignment();
  OptNl();
  Expect(tRParen);
}

void TCorvanePass::IfSym() {
  Expect(tIfsym);
  if (Is(tNot)) Get();
  Expect(tLParen);
  OptNl();
  if (Is(tIdentifier)) {
    Get();
    while (Is(tComma)) {
      Get();
      OptNl();
      Expect(tIdentifier);
    }
    OptNl();
  }
  Expect(tRParen);
  Expect(tThen);
  NewLine();
  Body();
  Expect(tEnd);
  Expect(tIfsym);
}

// ---- local declarations (syntax only, constant expressions built and freed) -----------------

void TCorvanePass::DecDimBlock() {
  if (Is(tDim) || Is(tStatic)) {
    Get();
  } else {
    SynError(kErrDimBlock);
    return;
  }
  OptNl();
  DimLocal();
  while (Is(tComma)) {
    Get();
    OptNl();
    DimLocal();
  }
}

void TCorvanePass::DimLocal() {
  LocalName();
  while (Is(tComma)) {
    Get();
    OptNl();
    LocalName();
  }
  Expect(tAs);
  LocalDimType();
  if (Is(tVolatile)) Get();
  if (Is(tAssign)) {
    Get();
    OptNl();
    if (Is(tLBrace)) {
      Get();
      OptNl();
      ConstList();
      OptNl();
      Expect(tRBrace);
    } else if (!AtLineEnd() && !Is(tEof)) {
      Expression();
    } else {
      SynError(kErrLocalInit);
    }
  }
}

void TCorvanePass::LocalName() {
  Expect(tIdentifier);
  if (!Is(tLParen)) return;
  Get();
  OptNl();
  if (!Is(tRParen)) {
    SkipConstExpr();
    if (Is(tTo)) {
      Get();
      SkipConstExpr();
    }
    OptNl();
  }
  Expect(tRParen);
}

void TCorvanePass::LocalDimType() {
  if (Is(tStringType)) {
    Get();
    if (Is(tLParen)) {
      Get();
      OptNl();
      SkipConstExpr();
      OptNl();
      Expect(tRParen);
    } else if (!(Is(tEol) || Is(tColon) || Is(tAssign) || Is(tComma) || Is(tVolatile) || Is(tElse))) {
      SynError(kErrLocalBoundsString);
    }
    return;
  }
  if (IsBasicType(La())) {
    TypeWord(kErrLocalBounds, false);
    return;
  }
  if (Is(tIdentifier)) {
    Get();
    while (Is(tDot) || Is(tLParen)) {
      if (Is(tDot)) {
        Get();
        if (Is(tIdentifier) || IsNumber(La()))
          Get();
        else
          SynError(kErrLocalDerefDot);
      } else {
        Get();
        OptNl();
        SkipConstExpr();
        OptNl();
        Expect(tRParen);
      }
    }
    return;
  }
  if (Is(tCbool) || Is(tCbit)) {
    Get();
    Expect(tLParen);
    OptNl();
    Expect(tIdentifier);
    while (Is(tDot) || Is(tLParen)) {
      if (Is(tDot)) {
        Get();
        if (Is(tIdentifier) || IsNumber(La()))
          Get();
        else
          SynError(kErrLocalDerefDot);
      } else {
        Get();
        OptNl();
        SkipConstExpr();
        OptNl();
        Expect(tRParen);
      }
    }
    OptNl();
    Expect(tRParen);
    return;
  }
  SynError(kErrLocalDimType);
}

void TCorvanePass::LocalConst() {
  Expect(tConst);
  OptNl();
  LocalConItem();
  while (Is(tComma)) {
    Get();
    OptNl();
    LocalConItem();
  }
}

void TCorvanePass::LocalConItem() {
  if (!Is(tIdentifier)) {
    SynError(kErrLocalConItem);
    return;
  }
  Get();
  auto typeWord = [this](int error) {
    if (IsBasicType(La()))
      TypeWord(error);
    else if (Is(tIdentifier))
      Get();
    else
      SynError(error);
  };
  if (Is(tAs) || Is(tAssign)) {
    if (Is(tAs)) {
      Get();
      typeWord(kErrLocalConSingle);
    }
    Expect(tAssign);
    OptNl();
    SkipConstExpr();
    return;
  }
  if (Is(tLParen)) {
    Get();
    OptNl();
    if (!Is(tRParen)) {
      SkipConstExpr();
      OptNl();
    }
    Expect(tRParen);
    Expect(tAs);
    typeWord(kErrLocalConArray);
    Expect(tAssign);
    OptNl();
    Expect(tLBrace);
    OptNl();
    ConstList();
    OptNl();
    Expect(tRBrace);
    if (Is(tAbsolute)) {
      Get();
      SkipConstExpr();
    }
    return;
  }
  SynError(kErrLocalConItem);
}

// ---- expressions without nodes ----------------------------------------------------------------

void TCorvanePass::Expression() {
  TNestingGuard nesting(*this);  // parentheses, arguments and indexes nest through here
  if (!nesting.Ok()) return;
  Level(13);
}

void TCorvanePass::Level(int level) {
  if (level == 10) {
    if (Is(tNot)) {
      Get();
      OptNl();
    }
    Level(9);
    return;
  }
  if (level == 2) {
    if (Is(tPlus) || Is(tMinus)) {
      Get();
      OptNl();
    }
    Level(1);
    return;
  }
  auto operand = [this, level] {
    if (level == 1)
      Operand();
    else
      Level(level - 1);
  };
  operand();
  while (BinaryCode(level, La()) != 0) {
    Get();
    OptNl();
    operand();
  }
}

void TCorvanePass::Operand() {
  if (Is(tDot)) Get();
  FactorExp();
  while (Is(tDot)) {
    Get();
    DerefFactorExp();
  }
}

void TCorvanePass::FactorExp() {
  if (Is(tString)) {
    Get();
  } else if (IsNumber(La())) {
    Number(kErrNumber);
  } else if (Is(tLParen)) {
    Get();
    OptNl();
    Expression();
    OptNl();
    Expect(tRParen);
  } else if (Is(tDerefParen)) {
    Deref();
  } else if (StartsDesignator(La())) {
    Designator();
  } else {
    SynError(kErrFactorExp);
  }
}

void TCorvanePass::DerefFactorExp() {
  if (Is(tString)) {
    Get();
  } else if (IsNumber(La())) {
    Number(kErrNumber);
  } else if (StartsDesignator(La())) {
    Designator();
  } else {
    SynError(kErrDerefFactor);
  }
}

void TCorvanePass::Number(int error) {
  if (IsNumber(La()))
    Get();
  else
    SynError(error);
}

}  // namespace cv
