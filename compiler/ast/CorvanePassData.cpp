// The declaration pass's data declarations: variables (DIM, SYSTEM), constants, new types,
// enumerations, structures, EEPROM and CONFIG (syntax only), and the constant-expression grammar,
// whose nodes are built (the tree folds them at once).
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

// ---- variables --------------------------------------------------------------------------------

void TCorvanePass::DecDim() {
  Expect(tDim);
  OptNl();
  DimList(false);
}

void TCorvanePass::DimList(bool system) {
  DimItem(system);
  while (Is(tComma)) {
    Get();
    OptNl();
    DimItem(system);
  }
}

void TCorvanePass::DimItem(bool system) {
  auto block = std::make_unique<TASTDecVarBlock>(Scope());
  block->position = Pos();
  block->visibility = visibility_;
  tree->RegisterDeclaration(block.get());
  VarName(block.get());
  while (Is(tComma)) {
    Get();
    OptNl();
    VarName(block.get());
  }
  Expect(tAs);
  DecDimType(block.get());
  if (Is(tVolatile)) {
    Get();
    block->SetVolatile();
  }
  if (!system && Is(tAssign)) {
    Get();
    OptNl();
    DecInit(block.get());
  }
  if (Is(tAbsolute)) {
    Get();
    tree->SetAbsoluteParsing(true);
    std::unique_ptr<TASTExp> address = ConstExpr();
    tree->SetAbsoluteParsing(false);
    if (system)
      block->SetSystemAbsolute(std::move(address));
    else
      block->SetAbsolute(std::move(address));
  } else if (system) {
    // A register named without its address is still a register (the back end knows where),
    // never a RAM variable.
    block->SetSystemAbsolute(nullptr);
  }
  File(std::move(block));
}

void TCorvanePass::VarName(TASTDecVarBlock* block) {
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  TASTDecVar* variable = block->AddVar(Lex(), Pos());
  if (variable != nullptr) {
    variable->SetPort(portMark_);
    variable->SetSystem(systemMark_);
  }
  if (!Is(tLParen)) return;
  Get();
  OptNl();
  if (Is(tRParen)) {
    Get();
    block->SetOpenArray();
    return;
  }
  std::unique_ptr<TASTExp> first = ConstExpr();
  if (Is(tTo)) {
    Get();
    block->CheckLowerBound(std::move(first));
    block->SetArrayLength(ConstExpr());
  } else {
    block->SetArrayLength(std::move(first));
  }
  OptNl();
  Expect(tRParen);
}

void TCorvanePass::DecDimType(TASTDecVarBlock* block) {
  if (IsBasicType(La())) {
    std::unique_ptr<TASTExp> size;
    bool written = false;
    std::string word = TypeWithSize(size, false, written);
    block->AddTypeName(word, Pos());
    if (size) block->SetTypeNameSize(std::move(size));
    return;
  }
  if (Is(tIdentifier)) {
    Get();
    block->AddTypeName(Lex(), Pos());
    while (Is(tDot) || Is(tLParen)) DecDeref(block, kErrDerefDot, kErrDeref);
    return;
  }
  if (Is(tCbool) || Is(tCbit)) {
    Get();
    block->SetModifier(Lex(), Pos());
    Expect(tLParen);
    OptNl();
    if (Is(tIdentifier)) {
      Get();
      block->AddTypeName(Lex(), Pos());
      while (Is(tDot) || Is(tLParen)) DecDeref(block, kErrDerefDot, kErrDeref);
    } else {
      SynError(tIdentifier);
    }
    OptNl();
    Expect(tRParen);
    return;
  }
  SynError(kErrDimType);
}

void TCorvanePass::DecDeref(TASTDecVarBlock* block, int dotError, int choiceError) {
  if (Is(tDot)) {
    Get();
    if (Is(tIdentifier) || IsNumber(La())) {
      Get();
      if (block != nullptr) block->AddTypeName(Lex(), Pos());
    } else {
      SynError(dotError);
    }
    return;
  }
  if (Is(tLParen)) {
    Get();
    OptNl();
    std::unique_ptr<TASTExp> size = ConstExpr();
    OptNl();
    Expect(tRParen);
    if (block != nullptr) block->SetTypeNameSize(std::move(size));
    return;
  }
  SynError(choiceError);
}

void TCorvanePass::DecInit(TASTDecVarBlock* block) {
  (void)block;
  if (Is(tLBrace)) {
    // The list form: each element is read with the constant grammar. The initial-value array
    // that holds them is built by the constant-array unit; here the elements are freed.
    Get();
    OptNl();
    ConstList();
    OptNl();
    Expect(tRBrace);
    return;
  }
  if (StartsStatement(La()) || IsNumber(La()) || Is(tString) || Is(tLParen) || Is(tMinus) || Is(tPlus) ||
      Is(tNot)) {
    Expression();  // a scalar initial value: the main parser reads it
    return;
  }
  SynError(kErrInit);
}

void TCorvanePass::DecSystem() {
  Expect(tSystem);
  systemMark_ = true;
  if (!accessGiven_) visibility_ = kScopeGlobal;
  if (Is(tPort)) {
    Get();
    portMark_ = true;
  }
  DimList(true);
}

// ---- constants and types ----------------------------------------------------------------------

void TCorvanePass::DecConst() {
  Expect(tConst);
  OptNl();
  DecConItem();
  while (Is(tComma)) {
    Get();
    OptNl();
    DecConItem();
  }
}

void TCorvanePass::DecConItem() {
  if (!Is(tIdentifier)) {
    SynError(kErrConItem);
    return;
  }
  Get();
  const std::string name = Lex();
  const TPosition position = Pos();
  if (Is(tAs) || Is(tAssign)) {
    auto constant = std::make_unique<TASTDecConst>(Scope(), position, visibility_, name);
    if (Is(tAs)) {
      Get();
      std::string typeName;
      if (IsBasicType(La())) {
        typeName = TypeWord(kErrDecType);
      } else if (Is(tIdentifier)) {
        Get();
        typeName = Lex();
      } else {
        SynError(kErrDecType);
      }
      if (!typeName.empty()) constant->SetTypecast(typeName, Pos());
    }
    Expect(tAssign);
    OptNl();
    constant->SetValue(ConstExpr());
    File(std::move(constant));
    return;
  }
  if (Is(tLParen)) {
    // A constant array: the main parser only skips it, so its declaration and the
    // program-memory variable that code indexes are made here.
    auto array = std::make_unique<TASTDecConstArray>(Scope(), position, visibility_, name);
    Get();
    OptNl();
    if (!Is(tRParen)) {
      array->SetLength(ConstExpr());
      OptNl();
    }
    Expect(tRParen);
    Expect(tAs);
    std::string typeName;
    if (IsBasicType(La())) {
      typeName = TypeWord(kErrDecType);
    } else if (Is(tIdentifier)) {
      Get();
      typeName = Lex();
    } else {
      SynError(kErrDecType);
    }
    if (!typeName.empty())
      array->SetElementType(typeName, Pos());  // before the elements: they are checked against it
    Expect(tAssign);
    OptNl();
    Expect(tLBrace);
    OptNl();
    array->AddElement(ConstExpr());
    while (Is(tComma)) {
      Get();
      OptNl();
      array->AddElement(ConstExpr());
    }
    OptNl();
    Expect(tRBrace);
    if (Is(tAbsolute)) {
      Get();
      array->SetAbsolute(ConstExpr());
    }
    std::unique_ptr<TASTNode> block = array->CreateVarBlock();
    File(std::move(array));
    File(std::move(block));
    return;
  }
  SynError(kErrConItem);
}

void TCorvanePass::DecNewType() {
  Expect(tType);
  TypeItem();
  while (Is(tComma)) {
    Get();
    OptNl();
    TypeItem();
  }
}

void TCorvanePass::TypeItem() {
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  auto type = std::make_unique<TASTDecType>(Scope(), Pos(), visibility_, Lex());
  Expect(tAssign);
  OptNl();
  std::string base;
  if (Is(tSub)) {
    Get();
    base = Lex();
  } else if (Is(tIdentifier)) {
    Get();
    base = Lex();
  } else if (IsBasicType(La())) {
    base = TypeWord(kErrNewTypeType);
  } else {
    SynError(kErrNewTypeType);
  }
  if (!base.empty()) type->SetBaseType(base, Pos());
  File(std::move(type));
}

// ---- enumerations and structures --------------------------------------------------------------

void TCorvanePass::DecEnum() {
  Expect(tEnum);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  auto enumeration = std::make_unique<TASTDecEnum>(Scope(), Pos(), visibility_, Lex());
  tree->RegisterDeclaration(enumeration.get());
  tree->PushScope(enumeration.get());
  if (Is(tAs)) {
    Get();
    const std::string base = EnumType();
    if (!base.empty()) enumeration->SetBaseType(base);
  }
  NewLine();
  // Members are public even in a private enumeration.
  auto item = [&] {
    if (!Is(tIdentifier)) {
      SynError(tIdentifier);
      return false;
    }
    Get();
    auto member = std::make_unique<TASTDecConst>(Scope(), Pos(), kScopePublic, Lex());
    if (Is(tAssign)) {
      Get();
      OptNl();
      member->SetValue(ConstExpr());
    }
    File(std::move(member));
    return true;
  };
  if (item()) {
    NewLine();
    while (Is(tIdentifier)) {
      item();
      NewLine();
    }
  }
  tree->PopScope();
  File(std::move(enumeration));
  Expect(tEnd);
  Expect(tEnum);
}

void TCorvanePass::DecStructure() {
  Expect(tStructure);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  auto structure = std::make_unique<TASTDecStruct>(Scope(), Pos(), visibility_, Lex());
  tree->RegisterDeclaration(structure.get());
  tree->PushScope(structure.get());
  NewLine();
  auto startsItem = [this] {
    return Is(tPrivate) || Is(tPublic) || Is(tDim) || Is(tUnion) || Is(tIdentifier);
  };
  if (startsItem()) {
    StructureItem();
    NewLine();
    while (startsItem()) {
      StructureItem();
      NewLine();
    }
  } else {
    SynError(kErrStructItem);
  }
  tree->PopScope();
  File(std::move(structure));
  Expect(tEnd);
  Expect(tStructure);
}

void TCorvanePass::StructureItem() {
  uint8_t visibility = kScopePublic;
  bool access = false;
  if (Is(tPrivate) || Is(tPublic)) {
    visibility = Is(tPublic) ? kScopePublic : kScopePrivate;
    access = true;
    Get();
  }
  bool isUnion = false;
  if (Is(tDim)) {
    Get();
    OptNl();
  } else if (Is(tUnion)) {
    Get();
    isUnion = true;
  } else if (!Is(tIdentifier)) {
    SynError(access ? kErrStructAccess : kErrStructDim);
    return;
  }
  auto block = std::make_unique<TASTDecVarBlock>(Scope());
  block->position = Pos();
  block->visibility = visibility;
  block->unionFlag = isUnion ? 1 : 0;
  VarName(block.get());
  while (Is(tComma)) {
    Get();
    OptNl();
    VarName(block.get());
  }
  Expect(tAs);
  // Member types are bound at once.
  if (IsBasicType(La())) {
    std::unique_ptr<TASTExp> size;
    bool written = false;
    const std::string word = TypeWithSize(size, false, written);
    if (!word.empty()) block->SetType(word, Pos());
    if (size) block->SetTypeSize(std::move(size));
  } else if (Is(tIdentifier)) {
    Get();
    block->SetType(Lex(), Pos());
    while (Is(tDot) || Is(tLParen)) {
      if (Is(tDot)) {
        Get();
        if (Is(tIdentifier) || IsNumber(La())) {
          Get();
          block->SetType(Lex(), Pos());
        } else {
          SynError(kErrStructDerefDot);
        }
      } else {
        Get();
        OptNl();
        std::unique_ptr<TASTExp> size = ConstExpr();
        OptNl();
        Expect(tRParen);
        block->SetTypeSize(std::move(size));
      }
    }
  } else {
    SynError(kErrStructDimType);
  }
  File(std::move(block));
}

// ---- EEPROM and CONFIG (syntax only) ----------------------------------------------------------

void TCorvanePass::DecEeprom() {
  Expect(tEeprom);
  if (Is(tLParen)) {
    Get();
    OptNl();
    if (Is(tNew)) {
      Get();
      Expect(tIdentifier);
    } else if (Is(tIdentifier) || IsNumber(La()) || Is(tString) || Is(tLParen) || Is(tMinus) || Is(tPlus) ||
               Is(tNot) || Is(tSizeof)) {
      SkipConstExpr();
    } else {
      SynError(kErrEepromAddress);
    }
    OptNl();
    Expect(tRParen);
  }
  if (Is(tIdentifier)) Get();
  Expect(tAssign);
  OptNl();
  Expect(tLBrace);
  OptNl();
  auto item = [this] {
    SkipConstExpr();
    if (Is(tAs)) {
      Get();
      TypeWord(kErrDecType);
    }
  };
  item();
  while (Is(tComma)) {
    Get();
    OptNl();
    item();
  }
  OptNl();
  Expect(tRBrace);
}

void TCorvanePass::DecFuse() {
  Expect(tConfig);
  OptNl();
  FuseSingle();
  while (Is(tComma)) {
    Get();
    OptNl();
    FuseSingle();
  }
}

void TCorvanePass::FuseSingle() {
  if (!Is(tIdentifier)) {
    SynError(kErrFuseSingle);
    return;
  }
  Get();
  if (Is(tAs)) {
    Get();
    Expression();
    return;
  }
  if (Is(tLParen)) {
    Get();
    OptNl();
    Expect(tIdentifier);
    OptNl();
    Expect(tRParen);
    Expect(tAssign);
    OptNl();
    Expect(tLBrace);
    OptNl();
    auto range = [this] {
      Expression();
      if (Is(tTo)) {
        Get();
        Expression();
      }
    };
    range();
    while (Is(tComma)) {
      Get();
      OptNl();
      range();
    }
    OptNl();
    Expect(tRBrace);
    return;
  }
  if (Is(tAssign)) {
    Get();
    OptNl();
    if (Is(tLBrace)) {
      Get();
      OptNl();
      Expression();
      while (Is(tComma)) {
        Get();
        OptNl();
        Expression();
      }
      OptNl();
      Expect(tRBrace);
    } else {
      Expression();
    }
    return;
  }
  SynError(kErrFuseAssign);
}

// ---- constant expressions ---------------------------------------------------------------------

std::unique_ptr<TASTExp> TCorvanePass::Binary(uint8_t code, std::unique_ptr<TASTExp> left,
                                              std::unique_ptr<TASTExp> right) {
  return std::make_unique<TASTExpBinOp>(Scope(), code, std::move(left), std::move(right), Pos());
}

std::unique_ptr<TASTExp> TCorvanePass::Unary(uint8_t code, std::unique_ptr<TASTExp> operand) {
  return std::make_unique<TASTExpUnaryOp>(Scope(), code, std::move(operand), Pos());
}

std::unique_ptr<TASTExp> TCorvanePass::ConstExpr() {
  TNestingGuard nesting(*this);  // parenthesised constants nest through here
  if (!nesting.Ok()) return nullptr;
  return ConstLevel(13);
}

std::unique_ptr<TASTExp> TCorvanePass::ConstLevel(int level) {
  if (level == 10) {
    if (Is(tNot)) {
      Get();
      OptNl();
      return Unary(kOpNot, ConstLevel(9));
    }
    return ConstLevel(9);
  }
  if (level == 2) {
    if (Is(tPlus) || Is(tMinus)) {
      const uint8_t code = Is(tMinus) ? kOpNegate : kOpPlus;
      Get();
      OptNl();
      return Unary(code, ConstLevel(1));
    }
    return ConstLevel(1);
  }
  auto operand = [this, level]() { return level == 1 ? ConstFactor() : ConstLevel(level - 1); };
  std::unique_ptr<TASTExp> left = operand();
  while (uint8_t code = BinaryCode(level, La())) {
    Get();
    OptNl();
    std::unique_ptr<TASTExp> right = operand();
    left = Binary(code, std::move(left), std::move(right));
  }
  return left;
}

std::unique_ptr<TASTExp> TCorvanePass::ConstFactor() {
  if (Is(tIdentifier)) {
    std::vector<TPathEntry> path;
    Get();
    path.push_back({Lex(), Pos()});
    while (Is(tDot)) {
      Get();
      if (!Is(tIdentifier)) {
        SynError(tIdentifier);
        break;
      }
      Get();
      path.push_back({Lex(), Pos()});
    }
    const TPathEntry last = path.back();
    return AsExpression(tree->CreateConstFactor(last.text, 0, &path, last.position));
  }
  if (Is(tString)) {
    Get();
    return AsExpression(tree->CreateConstFactor(Lex(), 5, nullptr, Pos()));
  }
  if (Is(tNumber)) {
    Get();
    const std::string text = Lex();
    // A number with a point or an exponent ("5e-1") is a real; the ordinal reader would refuse
    // the exponent form.
    const bool real = text.find_first_of(".eE") != std::string::npos;
    return AsExpression(tree->CreateConstFactor(text, real ? 4 : 3, nullptr, Pos()));
  }
  if (Is(tHex) || Is(tOct) || Is(tBin)) {
    Get();
    std::string text = Lex();
    // The scanner takes "$1F" for a hexadecimal number as it takes "&H1F"; the literal reader
    // knows the "&H" form only, so the "$" form is handed over in that spelling.
    if (!text.empty() && text.front() == '$') text = "&H" + text.substr(1);
    return AsExpression(tree->CreateConstFactor(text, 3, nullptr, Pos()));
  }
  if (Is(tLParen)) {
    Get();
    OptNl();
    std::unique_ptr<TASTExp> inner = ConstExpr();
    OptNl();
    Expect(tRParen);
    return inner;
  }
  if (Is(tSizeof)) {
    Get();
    Expect(tLParen);
    OptNl();
    std::unique_ptr<TASTExp> size;
    if (Is(tIdentifier)) {
      Get();
      size = AsExpression(tree->SizeOfConstant(Lex(), Pos()));
    } else {
      SynError(tIdentifier);
    }
    OptNl();
    Expect(tRParen);
    return size;
  }
  SynError(kErrCexp);
  return nullptr;
}

void TCorvanePass::SkipConstExpr() {
  ConstExpr();
}

void TCorvanePass::ConstList() {
  SkipConstExpr();
  while (Is(tComma)) {
    Get();
    OptNl();
    SkipConstExpr();
  }
}

}  // namespace cv
