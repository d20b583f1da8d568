// The main parser's statements: bodies and blocks, the statement dispatch and every statement
// form with the nodes it builds and the order it files them in.
//
// Design choice: a statement that owns a block is filed first and then pushed as the scope, so
// the statements of its block become its children; every push is matched by a pop in the same
// production, and IF and IFSYM pop back to the depth they started at, so an arm an error left
// open never leaks out of its statement.
#include <stdexcept>
#include <string>

#include "compiler/ast/CorvaneBasic.h"
#include "compiler/ast/CorvaneBasicErrors.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/frontend/CorvaneGrammarWords.h"
#include "platform/Text.h"

namespace cv {

using namespace BasicSym;
using namespace basicerr;

// Removes the macro pass's position markers from a raw assembler line: "?Lk" with its eight
// digits and the blank after it, and the blank before "?Ln" with "?Ln" and its digits. What
// remains is the line with the macro's expansion in place of the call.
std::string AsmLineWithoutMarkers(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size();) {
    if (line[i] == '?' && i + 2 < line.size() && (line[i + 1] == 'L' || line[i + 1] == 'l')) {
      const char kind = static_cast<char>(line[i + 2] | 0x20);
      size_t j = i + 3;
      while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
      if ((kind == 'k' || kind == 'n') && j > i + 3) {
        if (kind == 'k' && j < line.size() && line[j] == ' ') ++j;
        if (kind == 'n' && !out.empty() && out.back() == ' ') out.pop_back();
        i = j;
        continue;
      }
    }
    out += line[i++];
  }
  return out;
}

// statements = block_stat_single newline { block_stat_single newline }.
void TCorvaneBasic::Body() {
  TNestingGuard nesting(*this);  // nested blocks of statements
  if (!nesting.Ok()) return;
  while (StartsBlockItem(La())) {
    BlockStatSingle();
    NewLine();
  }
}

// block_stat_single = stat_single | dec_dim_block | local constant (error 192).
void TCorvaneBasic::BlockStatSingle() {
  labelFlag_ = false;
  bareName_ = false;
  if (Is(tDim) || Is(tStatic)) {
    DecDimBlock();
  } else if (Is(tConst)) {
    LocalConst();
  } else if (StartsStatement(La())) {
    // The statement's guard: a failure raised while it is read or built abandons it; the nodes
    // it filed stay, its open scopes are closed, and parsing goes on at the line end.
    const size_t depth = tree->ScopeDepth();
    try {
      StatSingle();
    } catch (const std::exception&) {
      while (tree->ScopeDepth() > depth) Close();
      while (!AtLineEnd() && !Is(tEof)) Get();
    }
  } else {
    SynError(kErrBlockStat);
  }
}

// stat_single: the current token selects the form (error 191).
void TCorvaneBasic::StatSingle() {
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
      AssignmentOrCall();
      return;
    case TStatementWord::none:
      break;
  }
  SynError(kErrStatSingle);
}

// assignment [ stat_assign ]: an assignment when an assignment operator follows, else a call.
void TCorvaneBasic::AssignmentOrCall() {
  std::unique_ptr<TASTExp> target = Assignment();
  if (Is(tAssign) || CompoundCode(La()) != 0) {
    StatAssign(std::move(target));
    return;
  }
  // A bare name at column 1 followed by ":" becomes a label (newline).
  bareName_ = labelFlag_ && IsIdentifier(target.get());
  CallStatement(std::move(target), true);
}

// stat_assign = "=" [nl] ( expression | "{" braced value ) | binop [nl] expression (182, 183).
void TCorvaneBasic::StatAssign(std::unique_ptr<TASTExp> target) {
  if (Is(tAssign)) {
    Get();
    OptNl();
    if (Is(tLBrace)) {
      // The braced value: a constant array "INIT_" + the name, copied into the target.
      ReleaseConstArray();
      TSym* symbol = target ? target->Symbol : nullptr;
      TASTNode* array = nullptr;
      if (IsIdentifier(target.get()) && symbol != nullptr && symbol->elementType != nullptr) {
        array = NewConstArray("INIT_" + symbol->name, target->position, "");
        SetConstArrayType(array, symbol->elementType->name, Pos());
      }
      Get();
      OptNl();
      AddConstElement(array, ConstExpr());
      while (Is(tComma)) {
        Get();
        OptNl();
        AddConstElement(array, ConstExpr());
      }
      OptNl();
      Expect(tRBrace);
      std::unique_ptr<TASTExp> value;
      if (array != nullptr) {
        if (symbol->elementCount > 0) {
          auto length = TASTExpConstOrdinal::FromValue(Scope(), target->position, symbol->elementCount);
          SetConstArrayLength(array, std::move(length));
        }
        FileConstArray(constArray_);
        value = NewIdentifier(Pos(), "INIT_" + symbol->name);
        Bind(value.get());
      }
      AddAssign(std::move(target), std::move(value), Pos());
      return;
    }
    if (!StartsExpression(La())) SynError(kErrStatAssignValue);
    std::unique_ptr<TASTExp> value = Expression();
    AddAssign(std::move(target), std::move(value), Pos());
    return;
  }
  if (const uint8_t code = CompoundCode(La())) {
    Get();
    OptNl();
    std::unique_ptr<TASTExp> value = Expression();
    const TPosition operation = Pos();
    AddOperatorAssign(std::move(target), code, std::move(value), operation, LastPos());
    return;
  }
  SynError(kErrStatAssign);
}

// A call of the target: an option declaration goes to the unit; a compound call becomes one call
// per member; anything else one call statement.
void TCorvaneBasic::CallStatement(std::unique_ptr<TASTExp> target, bool optionTest) {
  if (!target) return;
  if (optionTest) {
    if (std::unique_ptr<TASTNode> option = target->AsOptionDeclaration()) {
      target.reset();
      if (auto* module = dynamic_cast<IASTModuleScope*>(unit_)) module->Add(std::move(option));
      return;
    }
  }
  if (target->IsCompoundCall()) {
    target->StartCompoundCalls();
    while (std::unique_ptr<TASTExp> call = target->NextCompoundCall()) AddCall(std::move(call), Pos());
    target->EndCompoundCalls();
    return;
  }
  AddCall(std::move(target), Pos());
}

// stat_call = "CALL" assignment | "RAISEEVENT" assignment (error 188).
void TCorvaneBasic::StatCall() {
  if (Is(tCall)) {
    Get();
    CallStatement(Assignment(), false);
    return;
  }
  if (Is(tRaiseevent)) {
    Get();
    std::unique_ptr<TASTExp> target = Assignment();
    AddCallEvent(std::move(target), Pos());
    return;
  }
  SynError(kErrStatCall);
}

// stat_branch = "GOTO" TokenIdentifier | "EXIT" stat_exit_kind | "CONTINUE" stat_continue_kind
//             | "RETURN" [expression] (error 189).
void TCorvaneBasic::StatBranch() {
  switch (La()) {
    case tGoto:
      Get();
      if (Is(tIdentifier)) {
        Get();
        AddGoto(Lex(), Pos());
      } else {
        SynError(tIdentifier);
      }
      return;
    case tExit:
    case tContinue: {
      const bool exit = Is(tExit);
      Get();
      std::unique_ptr<TASTExp> system = NewSystem(LastPos(), exit ? "exit" : "continue", exit ? 43 : 45);
      if (!LeaveTarget(exit, La())) {
        SynError(exit ? kErrExitKind : kErrContinueKind);
        return;
      }
      Get();
      Bind(system.get());
      SetExitTarget(system.get(), Lex());
      AddSystemStatement(std::move(system));
      return;
    }
    case tReturn: {
      Get();
      const TPosition at = LastPos();
      std::unique_ptr<TASTExp> system = NewSystem(at, "return", 44);
      Bind(system.get());
      if (!AtLineEnd() && !Is(tElse) && !Is(tEof)) {
        std::unique_ptr<TASTExp> value = Expression();
        auto* function = tree->FindScope<TASTDecFunc>();
        if (function != nullptr && function->symbol != nullptr) {
          const TPosition valuePosition = value ? value->position : at;
          std::unique_ptr<TASTExp> result = NewIdentifier(at, function->symbol->name);
          Bind(result.get());
          AddAssign(std::move(result), std::move(value), at);
          AddArgument(system.get(), TASTExpConstOrdinal::FromValue(Scope(), valuePosition, 1));
        }
      }
      AddSystemStatement(std::move(system));
      return;
    }
    default:
      SynError(kErrStatBranch);
  }
}

// stat_loop = WHILE | DO | FOR (error 186).
void TCorvaneBasic::StatLoop() {
  if (Is(tWhile))
    While();
  else if (Is(tDo))
    StatDo();
  else if (Is(tFor))
    For();
  else
    SynError(kErrStatLoop);
}

// WHILE = "WHILE" expression newline [statements] "END" "WHILE".
void TCorvaneBasic::While() {
  Expect(tWhile);
  std::unique_ptr<TASTExp> condition = Expression();
  Open(AddWhile(std::move(condition), false, Pos()));
  NewLine();
  Body();
  Expect(tEnd);
  Expect(tWhile);
  Close();
}

// stat_do = "DO" ( "WHILE" | "UNTIL" ) expression newline [statements] "LOOP"
//         | "DO" newline [statements] "LOOP" do_loop expression (169; do_loop 168).
void TCorvaneBasic::StatDo() {
  Expect(tDo);
  if (Is(tWhile) || Is(tUntil)) {
    const bool inverted = Is(tUntil);
    Get();
    std::unique_ptr<TASTExp> condition = Expression();
    Open(AddWhile(std::move(condition), inverted, Pos(), true));
    NewLine();
    Body();
    Expect(tLoop);
    Close();
    return;
  }
  if (AtLineEnd()) {
    TASTNode* repeat = AddRepeat(Pos());
    Open(repeat);
    NewLine();
    Body();
    Expect(tLoop);
    if (Is(tUntil) || Is(tWhile)) {
      const bool inverted = Is(tWhile);
      Get();
      SetCondition(repeat, Expression(), inverted);
    } else {
      SynError(kErrDoLoop);
    }
    Close();
    return;
  }
  SynError(kErrStatDo);
}

// FOR = "FOR" stat_for_control "=" [nl] expression "TO" expression ["STEP" expression] newline
//       [statements] "NEXT" [TokenIdentifier].
void TCorvaneBasic::For() {
  Expect(tFor);
  TASTNode* loop = AddFor(Pos());
  Open(loop);
  ForPart(loop, 0, ForControl(loop));
  Expect(tAssign);
  OptNl();
  ForPart(loop, 1, Expression());
  Expect(tTo);
  ForPart(loop, 2, Expression());
  if (Is(tStep)) {
    Get();
    ForPart(loop, 3, Expression());
  }
  NewLine();
  Body();
  Expect(tNext);
  if (Is(tIdentifier)) {
    Get();
    ForNextName(loop, Lex(), Pos());
  }
  Close();
}

// stat_for_control = ["."] TokenIdentifier ( "AS" dec_type_number | [argument list] member chain )
// (error 167). With AS the variable is declared in the loop's own scope.
std::unique_ptr<TASTExp> TCorvaneBasic::ForControl(TASTNode* loop) {
  (void)loop;
  bool withRelative = false;
  if (Is(tDot)) {
    Get();
    withRelative = true;
  }
  if (!Is(tIdentifier)) {
    SynError(kErrForControl);
    return nullptr;
  }
  Get();
  const std::string name = Lex();
  const TPosition position = Pos();
  if (Is(tAs)) {
    Get();
    const std::string type = TypeNumber();
    auto block = std::make_unique<TASTDecVarBlock>(Scope());
    block->position = position;
    block->visibility = kScopePrivate;
    block->AddVar(name, position);
    if (!type.empty()) block->SetType(type, Pos());
    File(std::move(block));
    std::unique_ptr<TASTExp> control = NewIdentifier(Pos(), name);
    SetWithRelative(control.get(), withRelative);
    Bind(control.get());
    return control;
  }
  if (Is(tAssign) || Is(tLParen) || Is(tDot)) {
    std::unique_ptr<TASTExp> control = NewIdentifier(position, name);
    if (Is(tLParen)) Arguments(control.get());
    control = Finish(std::move(control), withRelative, false);
    return MemberChain(std::move(control));
  }
  SynError(kErrForControl);
  return nullptr;
}

// SELECT = "SELECT" ["CASE"] expression newline { case_items } "END" "SELECT".
void TCorvaneBasic::Select() {
  Expect(tSelect);
  if (Is(tCase)) Get();
  std::unique_ptr<TASTExp> selector = Expression();
  TASTNode* select = AddSelect(Pos());
  Open(select);
  SetSelector(select, std::move(selector));
  NewLine();
  while (Is(tCase)) CaseItems(select);
  Expect(tEnd);
  Expect(tSelect);
  Close();
}

// case_items = "CASE" ( case_clause { "," [nl] case_clause } | "ELSE" ) newline [statements]
// (error 172). The clauses are joined with OR.
void TCorvaneBasic::CaseItems(TASTNode* select) {
  Expect(tCase);
  if (Is(tElse)) {
    const TPosition position = Pos();
    Get();
    Open(AddElse(position));
    NewLine();
    Body();
    Close();
    return;
  }
  if (!(StartsExpression(La()) || Is(tIs) || BinaryCode(9, La()) != 0 || AtLineEnd())) {
    SynError(kErrCaseItems);
    return;
  }
  std::unique_ptr<TASTExp> condition = CaseClause(select);
  while (Is(tComma)) {
    Get();
    OptNl();
    std::unique_ptr<TASTExp> next = CaseClause(select);
    condition = Binary(kOpOr, std::move(condition), std::move(next));
  }
  Open(AddIf(std::move(condition), Pos()));
  NewLine();
  Body();
  Close();
}

// case_clause = expression "TO" expression | expression | ["IS"] relational operator expression
// (171; a missing operator after IS is 170). Each comparison takes a fresh selector operand.
std::unique_ptr<TASTExp> TCorvaneBasic::CaseClause(TASTNode* select) {
  auto operandFor = [&](const std::unique_ptr<TASTExp>& value) {
    return SelectorOperand(select, value ? value->position : Pos());
  };
  if (Is(tIs) || BinaryCode(9, La()) != 0) {
    if (Is(tIs)) Get();
    // cexp_prec_09: the relational operator, [nl] after it (error 170).
    const uint8_t code = BinaryCode(9, La());
    if (code != 0) {
      Get();
      OptNl();
    } else {
      SynError(kErrRelop);
    }
    std::unique_ptr<TASTExp> value = Expression();
    if (code == 0) return value;
    std::unique_ptr<TASTExp> selector = operandFor(value);
    return Binary(code, std::move(selector), std::move(value));
  }
  if (AtLineEnd() || Is(tEof)) {
    SynError(kErrCaseClause);
    return nullptr;
  }
  std::unique_ptr<TASTExp> low = Expression();
  if (Is(tTo)) {
    Get();
    std::unique_ptr<TASTExp> high = Expression();
    std::unique_ptr<TASTExp> first = operandFor(low);
    std::unique_ptr<TASTExp> atLeast = Binary(kOpGreaterEqual, std::move(first), std::move(low));
    std::unique_ptr<TASTExp> second = operandFor(high);
    std::unique_ptr<TASTExp> atMost = Binary(kOpLessEqual, std::move(second), std::move(high));
    return Binary(kOpAnd, std::move(atLeast), std::move(atMost));
  }
  std::unique_ptr<TASTExp> selector = operandFor(low);
  return Binary(kOpEqual, std::move(selector), std::move(low));
}

void TCorvaneBasic::PopTo(TASTNode* node, size_t depth) {
  (void)node;
  while (tree->ScopeDepth() > depth) Close();
}

// stat_if = "IF" expression "THEN" ( single_if | newline [statements] { "ELSEIF" expression
//           "THEN" newline [statements] } [ "ELSE" newline [statements] ] "END" "IF" ) (187).
void TCorvaneBasic::StatIf() {
  const size_t depth = tree->ScopeDepth();
  TASTNode* ifThen = AddIfThen(Pos());
  Open(ifThen);
  Expect(tIf);
  std::unique_ptr<TASTExp> condition = Expression();
  Open(AddIf(std::move(condition), Pos()));
  Expect(tThen);
  if (StartsBlockItem(La()) || Is(tElse)) {
    // single_if = statements of the line [ "ELSE" [statements of the line] ] (173).
    if (StartsBlockItem(La())) SingleIfStatements();
    Close();
    if (Is(tElse)) {
      Get();
      Open(AddElse(Pos()));
      if (StartsBlockItem(La())) SingleIfStatements();
      Close();
    }
  } else if (AtLineEnd()) {
    NewLine();
    Body();
    Close();
    while (Is(tElseif)) {
      Get();
      std::unique_ptr<TASTExp> next = Expression();
      Open(AddIf(std::move(next), Pos()));
      Expect(tThen);
      NewLine();
      Body();
      Close();
    }
    if (Is(tElse)) {
      Get();
      Open(AddElse(Pos()));
      NewLine();
      Body();
      Close();
    }
    Expect(tEnd);
    Expect(tIf);
  } else {
    SynError(kErrStatIf);
  }
  PopTo(ifThen, depth);
}

// The statements of a single-line IF arm: block_stat_single { ":" block_stat_single }; the
// colons separate statements directly, so no label is made here.
void TCorvaneBasic::SingleIfStatements() {
  BlockStatSingle();
  while (Is(tColon)) {
    Get();
    if (!StartsBlockItem(La())) break;
    BlockStatSingle();
  }
  bareName_ = false;
}

// WITH = "WITH" expression { "," [nl] expression } newline [statements] "END" "WITH".
void TCorvaneBasic::With() {
  Expect(tWith);
  TASTNode* with = NewWith(Pos());
  AddWithItem(with, Expression());
  while (Is(tComma)) {
    Get();
    OptNl();
    AddWithItem(with, Expression());
  }
  Open(FileWith(with));
  NewLine();
  Body();
  Expect(tEnd);
  Expect(tWith);
  Close();
}

// SAVE = "SAVE" "(" [nl] expression { "," [nl] expression } [nl] ")" newline [statements]
//        "RESTORE".
void TCorvaneBasic::Save() {
  Expect(tSave);
  TASTNode* save = AddSave(LastPos());
  Open(save);
  Expect(tLParen);
  OptNl();
  AddSaveItem(save, Expression());
  while (Is(tComma)) {
    Get();
    OptNl();
    AddSaveItem(save, Expression());
  }
  OptNl();
  Expect(tRParen);
  NewLine();
  Body();
  Expect(tRestore);
  Close();
}

// asm = "ASM" newline { raw line } "END" "ASM": the lines between are kept exactly as they stand
// in the text; their tokens are skipped, never interpreted.
void TCorvaneBasic::Asm() {
  Expect(tAsm);
  NewLine();
  TCocoRScanner& scanner = Scanner();
  const bool pinned = scanner.PinMode() == 2;
  if (pinned) scanner.PinForLine();
  const TPosition position = Pos();
  // Raw reading starts after the line end the newline consumed last.
  int32_t index = scanner.LastSymbol().bufferPosition;
  {
    std::string rest;
    bool atEnd = false;
    ReadLine(index, rest, atEnd);
  }
  // The closing END ASM: an END directly followed by ASM; any other END continues the block.
  int32_t endBuffer = -1;
  while (!Is(tEof)) {
    if (Is(tEnd)) {
      const int32_t at = scanner.CurrentSymbol().bufferPosition;
      Get();
      if (Is(tAsm)) {
        endBuffer = at;
        break;
      }
      continue;
    }
    Get();
  }
  std::vector<std::string> lines;
  const std::string& source = scanner.SourceStream();
  const int32_t stop = endBuffer >= 0 ? endBuffer : static_cast<int32_t>(source.size());
  // The lines up to the one that holds the closing END (that line is not part of the block).
  while (index < stop && index < static_cast<int32_t>(source.size())) {
    std::string line;
    bool atEnd = false;
    ReadLine(index, line, atEnd);
    if (atEnd || (endBuffer >= 0 && index > endBuffer)) break;
    lines.push_back(AsmLineWithoutMarkers(line));
  }
  AddAsm(position, lines);
  if (pinned) scanner.RestorePin();
  Expect(tAsm);
}

// stat_interrupt = ( "ENABLE" | "DISABLE" ) "(" [nl] assignment [nl] ")" (error 185).
void TCorvaneBasic::StatInterrupt() {
  if (!Is(tEnable) && !Is(tDisable)) {
    SynError(kErrStatInterrupt);
    return;
  }
  const bool enable = Is(tEnable);
  Get();
  Expect(tLParen);
  OptNl();
  std::unique_ptr<TASTExp> target = Assignment();
  OptNl();
  Expect(tRParen);
  AddCallInterrupt(std::move(target), enable, Pos());
}

// IFSYM = "IFSYM" ["NOT"] "(" [nl] [ name { "," [nl] name } [nl] ] ")" "THEN" newline
//         [statements] "END" "IFSYM".
void TCorvaneBasic::IfSym() {
  const size_t depth = tree->ScopeDepth();
  TASTNode* ifThen = AddIfThen(Pos());
  Open(ifThen);
  systemKind_ = 61;
  Expect(tIfsym);
  if (Is(tNot)) {
    Get();
    systemKind_ = 62;
  }
  std::unique_ptr<TASTExp> system = NewSystem(LastPos(), "ifsym", systemKind_);
  Bind(system.get());
  Expect(tLParen);
  OptNl();
  if (Is(tIdentifier)) {
    Get();
    AddArgument(system.get(), NewNameNode(Pos(), Lex()));
    while (Is(tComma)) {
      Get();
      OptNl();
      if (Is(tIdentifier)) {
        Get();
        AddArgument(system.get(), NewNameNode(Pos(), Lex()));
      } else {
        SynError(tIdentifier);
      }
    }
    OptNl();
  }
  Expect(tRParen);
  Open(AddIf(std::move(system), Pos()));
  Expect(tThen);
  NewLine();
  Body();
  Close();
  Expect(tEnd);
  Expect(tIfsym);
  PopTo(ifThen, depth);
}

}  // namespace cv
