// The declarations the main parser builds: local variables (DIM, STATIC) and constants inside
// bodies, the initial values of local and module-level variables, CONFIG fuse options and EEPROM
// data blocks.
//
// Design choice: a declaration under construction is owned by the parser until it is handed to
// the tree, and a leftover one is freed before the next of its kind is made; the one exception is
// the module-level block the declaration pass registered, which the tree owns and the parser only
// refers to while its initial value is read.
#include <string>

#include "compiler/ast/CorvaneBasic.h"
#include "compiler/ast/CorvaneBasicErrors.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecOption.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/ast/cSymbol.h"

namespace cv {

using namespace BasicSym;
using namespace basicerr;

// dec_dim_block = ( "DIM" | "STATIC" ) [nl] local item { "," [nl] local item } (error 190).
void TCorvaneBasic::DecDimBlock() {
  if (!Is(tDim) && !Is(tStatic)) {
    SynError(kErrDimBlock);
    return;
  }
  static_ = Is(tStatic);
  Get();
  OptNl();
  LocalItem(static_);
  while (Is(tComma)) {
    Get();
    OptNl();
    LocalItem(static_);
  }
  static_ = false;
}

// local item = name { "," [nl] name } "AS" dec_dim_type ["VOLATILE"] ["=" [nl] dec_init].
// A STATIC block lives in the unit under long names ("name?n"); the body declares the short names
// as aliases of them.
void TCorvaneBasic::LocalItem(bool isStatic) {
  localBlock_.reset();
  TASTNode* parent = isStatic ? tree->CurrentModule() : Scope();
  localBlock_ = std::make_unique<TASTDecVarBlock>(parent != nullptr ? parent : Scope());
  TASTDecVarBlock* block = localBlock_.get();
  block->position = Pos();
  block->visibility = visibility_;
  if (isStatic) block->staticFlag = 1;
  const int32_t number = isStatic ? ASTUnique().NextCount("?static") : 0;
  auto name = [&]() {
    if (!Is(tIdentifier)) {
      SynError(tIdentifier);
      return;
    }
    Get();
    const std::string written = Lex();
    const std::string declared = isStatic ? written + "?" + std::to_string(number) : written;
    TASTDecVar* variable = block->AddVar(declared, Pos());
    if (variable != nullptr && !isStatic) variable->SetPort(false);
    LocalName(block, isStatic);
  };
  name();
  while (Is(tComma)) {
    Get();
    OptNl();
    name();
  }
  Expect(tAs);
  LocalDimType(block);
  if (Is(tVolatile)) {
    Get();
    block->SetVolatile();
  }
  if (Is(tAssign)) {
    Get();
    OptNl();
    DecInit(block, kErrInit);
  }
  std::unique_ptr<TASTDecVarBlock> owned = std::move(localBlock_);
  if (!owned) return;
  if (isStatic) {
    TASTList aliases(Scope());
    owned->CreateStaticAliases(aliases, Scope());
    tree->AddToModuleScope(std::move(owned));
    for (std::unique_ptr<TASTLink>& alias : aliases.DetachAll()) File(std::move(alias));
  } else {
    File(std::move(owned));
  }
}

// The bounds after a local name: "(" [nl] [ cexp ["TO" cexp] [nl] ] ")". Without a length the
// variable is an array of open length; with TO the lower bound must be 0, and the upper bound is
// the element count.
void TCorvaneBasic::LocalName(TASTDecVarBlock* block, bool isStatic) {
  (void)isStatic;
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

// dec_dim_type = dec_type_with_bounds | TokenIdentifier { dec_deref }
//              | ( "CBOOL" | "CBIT" ) dec_dim_with_typecast (error 204).
// dec_type_with_bounds = type word | "STRING" ( "(" [nl] cexp [nl] ")" | before EOL, ":", "=",
//                        ",", "VOLATILE", "ELSE": the length 33 ) (203; 202 after STRING).
void TCorvaneBasic::LocalDimType(TASTDecVarBlock* block) {
  pendingSize_.reset();
  if (Is(tStringType)) {
    Get();
    const std::string word = Lex();
    const TPosition position = Pos();
    if (Is(tLParen)) {
      Get();
      OptNl();
      pendingSize_ = ConstExpr();
      OptNl();
      Expect(tRParen);
    } else if (Is(tEol) || Is(tColon) || Is(tAssign) || Is(tComma) || Is(tVolatile) || Is(tElse)) {
      pendingSize_ = TASTExpConstOrdinal::FromValue(Scope(), position, 33);
    } else {
      SynError(kErrLocalBoundsString);
    }
    block->SetType(word, Pos());
    if (pendingSize_) block->SetTypeSize(std::move(pendingSize_));
    return;
  }
  if (IsBasicType(La())) {
    const std::string word = TypeWord(kErrLocalBounds, false);
    block->SetType(word, Pos());
    return;
  }
  if (Is(tIdentifier)) {
    Get();
    block->SetType(Lex(), Pos());
    while (Is(tDot) || Is(tLParen)) LocalDeref(block);
    return;
  }
  if (Is(tCbool) || Is(tCbit)) {
    // dec_dim_with_typecast = "(" [nl] TokenIdentifier { dec_deref } [nl] ")" (error 199).
    Get();
    block->SetModifier(Lex(), Pos());
    Expect(tLParen);
    OptNl();
    if (Is(tIdentifier)) {
      Get();
      block->SetType(Lex(), Pos());
      while (Is(tDot) || Is(tLParen)) LocalDeref(block);
    } else {
      SynError(kErrDimTypecast);
    }
    OptNl();
    Expect(tRParen);
    block->ApplyModifier();
    return;
  }
  SynError(kErrDimType);
}

// dec_deref = "." ( TokenIdentifier | number ) | "(" [nl] cexp [nl] ")" (200; 201).
void TCorvaneBasic::LocalDeref(TASTDecVarBlock* block) {
  if (Is(tDot)) {
    Get();
    if (Is(tIdentifier) || IsNumber(La())) {
      Get();
      block->SetType(Lex(), Pos());
    } else {
      SynError(kErrDerefDot);
    }
    return;
  }
  if (Is(tLParen)) {
    Get();
    OptNl();
    std::unique_ptr<TASTExp> size = ConstExpr();
    OptNl();
    Expect(tRParen);
    block->SetTypeSize(std::move(size));
    return;
  }
  SynError(kErrDeref);
}

// dec_init / _dec_init = expression | "{" array initialiser (205 / 211).
void TCorvaneBasic::DecInit(TASTDecVarBlock* block, int error) {
  if (Is(tLBrace)) {
    ArrayInitialiser(block);
    return;
  }
  if (!StartsExpression(La())) {
    SynError(error);
    return;
  }
  InitialValue(block, Expression());
}

// The initial value of the last variable of the line: an assignment at the place of the
// declaration (to the unit and the body's block for a STATIC variable).
void TCorvaneBasic::InitialValue(TASTDecVarBlock* block, std::unique_ptr<TASTExp> value) {
  TASTDecVar* variable = block != nullptr ? block->LastVar() : nullptr;
  if (variable == nullptr) return;
  std::unique_ptr<TASTExp> target = NewIdentifier(Pos(), variable->name);
  Bind(target.get());
  if (block->staticFlag != 0) {
    target->SetSymbolAccess();
    AddStaticAssign(std::move(target), std::move(value), Pos());
  } else {
    AddAssign(std::move(target), std::move(value), Pos());
  }
}

// array initialiser = "{" [nl] cexp { "," [nl] cexp } [nl] "}": the program-memory array
// "INIT_" + name, copied into the variable; a variable without a length takes the count.
void TCorvaneBasic::ArrayInitialiser(TASTDecVarBlock* block) {
  ReleaseConstArray();
  TASTDecVar* variable = block != nullptr ? block->LastVar() : nullptr;
  TASTNode* array = nullptr;
  if (variable != nullptr && variable->symbol != nullptr && !block->TypeName().empty()) {
    array = NewConstArray("INIT_" + variable->name, variable->position, "");
    SetConstArrayType(array, block->TypeName(), Pos());
  }
  Expect(tLBrace);
  OptNl();
  AddConstElement(array, ConstExpr());
  while (Is(tComma)) {
    Get();
    OptNl();
    AddConstElement(array, ConstExpr());
  }
  OptNl();
  Expect(tRBrace);
  if (array == nullptr) return;
  TSym* symbol = variable->symbol;
  if (symbol->elementCount <= 0) {
    const int32_t count = ConstArrayCount(array);
    const bool wasString = symbol->kinds.Has(kind::kString);
    symbol->SetElementCount(count);
    block->SetArrayLength(TASTExpConstOrdinal::FromValue(Scope(), variable->position, count));
    symbol->kinds = TKindSet{wasString ? kind::kStringArray : kind::kArray};
  } else {
    SetConstArrayLength(array,
                        TASTExpConstOrdinal::FromValue(Scope(), variable->position, symbol->elementCount));
  }
  FileConstArray(constArray_);
  std::unique_ptr<TASTExp> target = NewIdentifier(Pos(), variable->name);
  Bind(target.get());
  std::unique_ptr<TASTExp> source = NewIdentifier(Pos(), "INIT_" + variable->name);
  Bind(source.get());
  if (block->staticFlag != 0) {
    target->SetSymbolAccess();
    AddStaticAssign(std::move(target), std::move(source), Pos());
  } else {
    AddAssign(std::move(target), std::move(source), Pos());
  }
}

// local constant = "CONST" [nl] dec_con_item { "," [nl] dec_con_item }.
void TCorvaneBasic::LocalConst() {
  Expect(tConst);
  OptNl();
  LocalConItem();
  while (Is(tComma)) {
    Get();
    OptNl();
    LocalConItem();
  }
}

// dec_con_item = TokenIdentifier ( dec_con_single | dec_con_array ) (error 222).
// dec_con_single = ["AS" ( dec_type | TokenIdentifier )] "=" [nl] cexp (221).
// dec_con_array = "(" [nl] [cexp [nl]] ")" "AS" ( type word | "STRING" | TokenIdentifier ) "="
//                 [nl] "{" [nl] cexp { "," [nl] cexp } [nl] "}" ["ABSOLUTE" cexp] (220).
void TCorvaneBasic::LocalConItem() {
  if (!Is(tIdentifier)) {
    SynError(kErrConItem);
    return;
  }
  Get();
  const std::string name = Lex();
  const TPosition position = Pos();
  if (Is(tAs) || Is(tAssign)) {
    constant_.reset();
    constant_ = std::make_unique<TASTDecConst>(Scope(), position, visibility_, name);
    if (Is(tAs)) {
      Get();
      std::string type;
      if (IsBasicType(La())) {
        type = TypeWord(kErrDecType, true);
      } else if (Is(tIdentifier)) {
        Get();
        type = Lex();
      } else {
        SynError(kErrConSingle);
      }
      if (!type.empty()) constant_->SetTypecast(type, Pos());
    }
    Expect(tAssign);
    OptNl();
    constant_->SetValue(ConstExpr());
    File(std::move(constant_));
    return;
  }
  if (Is(tLParen)) {
    ReleaseConstArray();
    TASTNode* array = NewConstArray(name, position, "");
    Get();
    OptNl();
    std::unique_ptr<TASTExp> length;
    if (!Is(tRParen)) {
      length = ConstExpr();
      OptNl();
    }
    Expect(tRParen);
    SetConstArrayLength(array, std::move(length));
    Expect(tAs);
    if (IsBasicType(La()) || Is(tIdentifier)) {
      Get();
      SetConstArrayType(array, Lex(), Pos());
    } else {
      SynError(kErrConArray);
    }
    Expect(tAssign);
    OptNl();
    Expect(tLBrace);
    OptNl();
    AddConstElement(array, ConstExpr());
    while (Is(tComma)) {
      Get();
      OptNl();
      AddConstElement(array, ConstExpr());
    }
    OptNl();
    Expect(tRBrace);
    FileConstArray(constArray_);
    if (Is(tAbsolute)) {
      Get();
      SkipConstExpr();
    }
    return;
  }
  SynError(kErrConItem);
}

// "CONFIG" [nl] dec_fuse_single { "," [nl] dec_fuse_single }.
void TCorvaneBasic::DecFuse() {
  Expect(tConfig);
  OptNl();
  FuseSingle();
  while (Is(tComma)) {
    Get();
    OptNl();
    FuseSingle();
  }
}

// dec_fuse_single = TokenIdentifier ( dec_fuse_assign | "AS" expression ) (error 229).
// dec_fuse_assign = "(" [nl] TokenIdentifier [nl] ")" "=" [nl] "{" [nl] allowed { "," [nl]
//                   allowed } [nl] "}" | "=" [nl] dec_fuse_option_value (228).
// dec_fuse_option_value = expression | "{" [nl] expression { "," [nl] expression } [nl] "}" (227).
void TCorvaneBasic::FuseSingle() {
  if (!Is(tIdentifier)) {
    SynError(kErrFuseSingle);
    return;
  }
  Get();
  option_.reset();
  option_ = std::make_unique<TASTDecFuse>(Scope(), Pos(), visibility_, Lex());
  if (Is(tLParen)) {
    Get();
    OptNl();
    if (Is(tIdentifier)) {
      Get();
      option_->SetOutputName(Lex());
    } else {
      SynError(tIdentifier);
    }
    OptNl();
    Expect(tRParen);
    Expect(tAssign);
    OptNl();
    Expect(tLBrace);
    OptNl();
    auto allowed = [this] {
      std::unique_ptr<TASTExp> low = Expression();
      if (Is(tTo)) {
        Get();
        std::unique_ptr<TASTExp> high = Expression();
        option_->AddAllowedRange(std::move(low), std::move(high));
      } else {
        option_->AddAllowedValue(std::move(low));
      }
    };
    allowed();
    while (Is(tComma)) {
      Get();
      OptNl();
      allowed();
    }
    OptNl();
    Expect(tRBrace);
  } else if (Is(tAssign)) {
    Get();
    OptNl();
    if (Is(tLBrace)) {
      Get();
      OptNl();
      option_->SetValue(Expression());
      while (Is(tComma)) {
        Get();
        OptNl();
        option_->SetValue(Expression());
      }
      OptNl();
      Expect(tRBrace);
    } else if (StartsExpression(La())) {
      option_->ClearValues();
      option_->SetValue(Expression());
    } else {
      SynError(kErrFuseValue);
    }
  } else if (Is(tAs)) {
    Get();
    option_->SetTarget(Expression());
  } else {
    SynError(kErrFuseAssign);
  }
  File(std::move(option_));
}

// EEPROM = "EEPROM" [ "(" [nl] dec_eeprom_address [nl] ")" ] [TokenIdentifier] "=" [nl] "{" [nl]
//          item { "," [nl] item } [nl] "}"; item = cexp ["AS" dec_type_number];
// dec_eeprom_address = cexp | "NEW" TokenIdentifier (error 218). Blocks without an address
// follow each other; NEW publishes the block's start as a constant.
void TCorvaneBasic::DecEeprom() {
  Expect(tEeprom);
  TASTNode* block = AddEepromBlock(Pos());
  bool addressed = false;
  if (Is(tLParen)) {
    addressed = true;
    Get();
    OptNl();
    if (Is(tNew)) {
      Get();
      if (Is(tIdentifier)) {
        Get();
        const int32_t start = NextEepromAddress();
        EepromAddress(block, TASTExpConstOrdinal::FromValue(Scope(), Pos(), start));
        auto constant = std::make_unique<TASTDecConst>(Scope(), Pos(), kScopePublic, Lex());
        constant->SetValue(TASTExpConstOrdinal::FromValue(Scope(), Pos(), start));
        File(std::move(constant));
      } else {
        SynError(tIdentifier);
      }
    } else if (StartsConstExpression(La())) {
      EepromAddress(block, ConstExpr());
    } else {
      SynError(kErrEepromAddress);
    }
    OptNl();
    Expect(tRParen);
  }
  if (Is(tIdentifier)) {
    Get();
    EepromName(block, Lex(), Pos());
  }
  if (!addressed) EepromAddress(block, TASTExpConstOrdinal::FromValue(Scope(), Pos(), NextEepromAddress()));
  Expect(tAssign);
  OptNl();
  Expect(tLBrace);
  OptNl();
  auto item = [&] {
    EepromItem(block, ConstExpr());
    if (Is(tAs)) {
      Get();
      const std::string type = TypeNumber();
      if (!type.empty()) EepromItemType(block, type, Pos());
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
  EepromEnd(block);
}

int32_t TCorvaneBasic::NextEepromAddress() {
  return ConstPlace().NextEepromAddress;
}

}  // namespace cv
