// The declaration pass's procedure headings: SUB, FUNCTION, their external, event, interrupt,
// macro and multiple forms, and their formal parameters. Each heading is built and filed; its body
// is read for its syntax only (CorvanePassBodies.cpp).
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

namespace {

// The procedure kind sets of the pass.
const TKindSet kDefinedProcedure{kind::kDefined};
const TKindSet kExternalProcedure{kind::kDefined, kind::kNoBody};

}  // namespace

// ---- procedure headings -----------------------------------------------------------------------

void TCorvanePass::CloseProcedure() {
  tree->PopScope();
  openProcedure_ = nullptr;
  if (procedure_) {
    std::unique_ptr<TASTNode> node(procedure_.release());
    File(std::move(node));
  }
}

void TCorvanePass::DecSubOrFunc() {
  inlineMark_ = false;
  inlineAllowed_ = true;
  overloadsMark_ = false;
  if (Is(tInline)) {
    Get();
    inlineMark_ = true;
  } else if (Is(tNotinline)) {
    Get();
    inlineAllowed_ = false;
  }
  if (Is(tOverloads)) {
    Get();
    overloadsMark_ = true;
  }
  if (Is(tSub))
    Sub();
  else if (Is(tFunction))
    Func();
  else
    SynError(kErrSubOrFunc);
}

void TCorvanePass::Sub() {
  Expect(tSub);
  bool access = false;
  if (Is(tAccess)) {
    Get();
    access = true;
  }
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  procedure_ = std::make_unique<TASTDecSub>(kDefinedProcedure, Pos(), visibility_, Lex(), Scope());
  tree->RegisterDeclaration(procedure_.get());
  procedure_->SetOverloads(overloadsMark_);
  procedure_->SetInline(inlineMark_);
  procedure_->SetInlineAllowed(inlineAllowed_);
  procedure_->SetAccess(access);
  tree->PushScope(procedure_.get());
  openProcedure_ = procedure_.get();
  visibility_ = kScopePrivate;
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen)) {
    Params(openProcedure_);
    OptNl();
  }
  Expect(tRParen);
  procedure_->EndHeading();
  if (Is(tHandles)) {
    Get();
    auto* sub = static_cast<TASTDecSub*>(procedure_.get());
    if (Is(tIdentifier)) {
      Get();
      sub->AddHandles(Lex(), Pos());
      while (Is(tDot)) {
        Get();
        if (Is(tIdentifier)) {
          Get();
          sub->AddHandles(Lex(), Pos());
        } else {
          SynError(tIdentifier);
        }
      }
    } else {
      SynError(tIdentifier);
    }
  }
  NewLine();
  {
    std::unique_ptr<TASTNode> node(procedure_.release());
    TASTNode* kept = tree->MergePrototype(node);
    if (node) procedure_.reset(static_cast<TASTDecProc*>(node.release()));
    openProcedure_ = dynamic_cast<TASTDecProc*>(kept);
  }
  Body();
  Expect(tEnd);
  if (openProcedure_ != nullptr) openProcedure_->SetEndPosition(Pos());
  Expect(tSub);
  CloseProcedure();
}

void TCorvanePass::Func() {
  Expect(tFunction);
  bool access = false;
  if (Is(tAccess)) {
    Get();
    access = true;
  }
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  procedure_ = std::make_unique<TASTDecFunc>(kDefinedProcedure, Pos(), visibility_, Lex(), Scope());
  tree->RegisterDeclaration(procedure_.get());
  procedure_->SetOverloads(overloadsMark_);
  procedure_->SetInline(inlineMark_);
  procedure_->SetInlineAllowed(inlineAllowed_);
  procedure_->SetAccess(access);
  tree->PushScope(procedure_.get());
  openProcedure_ = procedure_.get();
  visibility_ = kScopePrivate;
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen)) {
    Params(openProcedure_);
    OptNl();
  }
  Expect(tRParen);
  procedure_->EndHeading();
  Expect(tAs);
  {
    std::unique_ptr<TASTExp> size;
    bool written = false;
    const std::string type = FuncType(size, written);
    auto* function = static_cast<TASTDecFunc*>(procedure_.get());
    const bool isString = size != nullptr;
    function->SetResultType(type, std::move(size), Pos());
    function->SetResultSizeGiven(!isString || written);
    function->SetExplicitStringSize(written);
  }
  {
    std::unique_ptr<TASTNode> node(procedure_.release());
    TASTNode* kept = tree->MergePrototype(node);
    if (node) procedure_.reset(static_cast<TASTDecProc*>(node.release()));
    openProcedure_ = dynamic_cast<TASTDecProc*>(kept);
  }
  if (Is(tAssign)) {
    Get();
    OptNl();
    Expect(tSizeof);
    Expect(tLParen);
    OptNl();
    if (Is(tIdentifier)) {
      Get();
      if (auto* function = dynamic_cast<TASTDecFunc*>(openProcedure_))
        function->SetResultSizeOf(Lex(), Pos());
    } else {
      SynError(tIdentifier);
    }
    OptNl();
    Expect(tRParen);
  }
  NewLine();
  Body();
  Expect(tEnd);
  if (openProcedure_ != nullptr) openProcedure_->SetEndPosition(Pos());
  Expect(tFunction);
  CloseProcedure();
}

std::string TCorvanePass::FuncType(std::unique_ptr<TASTExp>& size, bool& sizeWritten) {
  sizeWritten = false;
  if (IsBasicType(La())) return TypeWithSize(size, true, sizeWritten);
  if (Is(tIdentifier)) {
    Get();
    return Lex();
  }
  SynError(kErrFuncType);
  return "";
}

void TCorvanePass::ExtSubOrFunc() {
  Expect(tExternal);
  const bool isSub = Is(tSub);
  if (!isSub && !Is(tFunction)) {
    SynError(kErrExtSubOrFunc);
    return;
  }
  Get();
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  if (isSub)
    procedure_ = std::make_unique<TASTDecSub>(kExternalProcedure, Pos(), visibility_, Lex(), Scope());
  else
    procedure_ = std::make_unique<TASTDecFunc>(kExternalProcedure, Pos(), visibility_, Lex(), Scope());
  tree->RegisterDeclaration(procedure_.get());
  tree->PushScope(procedure_.get());
  openProcedure_ = procedure_.get();
  visibility_ = kScopePrivate;
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen)) {
    Params(openProcedure_);
    OptNl();
  }
  Expect(tRParen);
  procedure_->EndHeading();
  if (!isSub) {
    Expect(tAs);
    std::unique_ptr<TASTExp> size;
    bool written = false;
    const std::string type = FuncType(size, written);
    auto* function = static_cast<TASTDecFunc*>(procedure_.get());
    const bool isString = size != nullptr;
    function->SetResultType(type, std::move(size), Pos());
    function->SetResultSizeGiven(!isString || written);
    function->SetExplicitStringSize(written);
    std::unique_ptr<TASTNode> node(procedure_.release());
    TASTNode* kept = tree->MergePrototype(node);
    if (node) procedure_.reset(static_cast<TASTDecProc*>(node.release()));
    openProcedure_ = dynamic_cast<TASTDecProc*>(kept);
  }
  if (Is(tString)) {
    Get();
    const std::string text = Lex();
    // An empty text leaves the declaration a prototype.
    std::string inner;
    for (char c : text)
      if (c != '"') inner += c;
    if (!inner.empty() && openProcedure_ != nullptr) openProcedure_->SetExternalName(text);
  }
  CloseProcedure();
}

void TCorvanePass::DecEvent() {
  Expect(tEvent);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  auto event = std::make_unique<TASTDecSub>(kDefinedProcedure, Pos(), visibility_, Lex(), Scope());
  event->SetEvent(true);
  procedure_ = std::move(event);
  tree->RegisterDeclaration(procedure_.get());
  tree->PushScope(procedure_.get());
  openProcedure_ = procedure_.get();
  visibility_ = kScopePrivate;
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen)) {
    Params(openProcedure_);
    OptNl();
  }
  Expect(tRParen);
  procedure_->EndHeading();
  CloseProcedure();
}

void TCorvanePass::DecInterrupt() {
  Expect(tInterrupt);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  auto handler = std::make_unique<TASTDecInterrupt>(kDefinedProcedure, Pos(), visibility_, Lex(), Scope());
  TASTDecInterrupt* isr = handler.get();
  procedure_ = std::move(handler);
  tree->RegisterDeclaration(isr);
  isr->SetAccess(false);
  tree->PushScope(isr);
  openProcedure_ = isr;
  visibility_ = kScopePrivate;
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen) && !Is(tComma)) {
    isr->SetVectorArgument(ConstExpr());
    OptNl();
  }
  if (Is(tComma)) {
    Get();
    OptNl();
    isr->SetLevelArgument(ConstExpr());
    OptNl();
  }
  Expect(tRParen);
  isr->EndHeading();
  NewLine();
  Body();
  Expect(tEnd);
  isr->SetEndPosition(Pos());
  Expect(tInterrupt);
  CloseProcedure();
}

void TCorvanePass::DecMacro() {
  Expect(tMacro);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  auto macro = std::make_unique<TASTDecMacro>(TKindSet{}, Pos(), visibility_, Lex(), Scope());
  TASTDecMacro* raw = macro.get();
  procedure_ = std::move(macro);
  tree->PushScope(raw);
  openProcedure_ = raw;
  visibility_ = kScopePrivate;
  Expect(tLParen);
  int32_t count = 0;
  if (Is(tIdentifier)) {
    Get();
    ++count;
    while (Is(tComma)) {
      Get();
      Expect(tIdentifier);
      ++count;
    }
  }
  Expect(tRParen);
  raw->SetParameterCount(count);
  raw->EndHeading();
  NewLine();
  Expect(tEnd);
  Expect(tMacro);
  CloseProcedure();
}

void TCorvanePass::DecMultiSubOrFunc() {
  Expect(tCompound);
  Expect(tSub);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  auto compound = std::make_unique<TASTDecProcMulti>(Scope(), Pos(), visibility_, Lex());
  tree->RegisterDeclaration(compound.get());
  Expect(tLParen);
  OptNl();
  auto member = [&] {
    if (!Is(tIdentifier)) {
      SynError(tIdentifier);
      return;
    }
    Get();
    compound->AddMemberName(Lex(), Pos());
  };
  member();
  while (Is(tComma)) {
    Get();
    OptNl();
    member();
  }
  OptNl();
  Expect(tRParen);
  File(std::move(compound));
}

void TCorvanePass::Params(TASTDecProc* procedure) {
  SubParamItem(procedure);
  while (Is(tComma)) {
    Get();
    OptNl();
    SubParamItem(procedure);
  }
}

void TCorvanePass::SubParamItem(TASTDecProc* procedure) {
  (void)procedure;
  const bool optional = Is(tOptional);
  if (optional) Get();
  uint8_t mode = kByValue;
  if (Is(tByval)) {
    Get();
  } else if (Is(tByref)) {
    Get();
    mode = kByRef;
  } else if (Is(tByrefconst)) {
    Get();
    mode = kByRefConst;
  }
  if (!Is(tIdentifier)) {
    SynError(kErrParam);
    return;
  }
  auto group = std::make_unique<TASTDecFormalBlock>(Scope());
  group->position = Pos();
  Get();
  const std::string name = Lex();
  const TPosition position = Pos();
  bool array = false;
  if (Is(tLParen)) {
    Get();
    OptNl();
    Expect(tRParen);
    array = true;
  }
  group->AddFormal(name, position, array);
  group->SetPassingMode(mode);
  Expect(tAs);
  const std::string type = FormalType();
  if (!type.empty()) group->AddTypeName(type, Pos());
  if (optional) {
    Expect(tAssign);
    OptNl();
    group->SetDefaultValue(ConstExpr());
  }
  if (Is(tAbsolute)) {
    Get();
    if (Is(tIdentifier)) {
      Get();
      group->SetAbsoluteName(Lex(), Pos());
    } else {
      SynError(tIdentifier);
    }
  }
  File(std::move(group));
}

std::string TCorvanePass::FormalType() {
  if (IsBasicType(La())) return TypeWord(kErrFormalType);
  if (Is(tIdentifier)) {
    Get();
    return Lex();
  }
  SynError(kErrFormalType);
  return "";
}

}  // namespace cv
