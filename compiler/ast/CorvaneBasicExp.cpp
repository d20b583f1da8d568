// The main parser's expressions: the thirteen precedence levels shared by run-time and constant
// expressions, operands, designators with their argument lists and member chains, array literals,
// the pointer-step operand, assignment targets and constant operands.
//
// Design choice: one level function serves both kinds of expression; they differ only in the
// operand at level 1 (a run-time operand or a constant operand), so the precedence table exists
// once and the two kinds can never drift apart.
#include <algorithm>
#include <iterator>
#include <string>

#include "compiler/ast/CorvaneBasic.h"
#include "compiler/ast/CorvaneBasicErrors.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTUnique.h"
#include "compiler/frontend/CorvaneGrammarWords.h"

namespace cv {

using namespace BasicSym;
using namespace basicerr;

bool TCorvaneBasic::StartsExpression(int t) const {
  return t == tIdentifier || t == tString || IsNumber(t) || t == tLParen || t == tDot || IsTypeCast(t) ||
         IsSystemProc(t) || t == tNot || t == tPlus || t == tMinus || t == tDerefParen;
}

bool TCorvaneBasic::StartsConstExpression(int t) const {
  return t == tIdentifier || t == tString || IsNumber(t) || t == tLParen || t == tSizeof || t == tNot ||
         t == tPlus || t == tMinus;
}

std::unique_ptr<TASTExp> TCorvaneBasic::Binary(uint8_t code, std::unique_ptr<TASTExp> left,
                                               std::unique_ptr<TASTExp> right) {
  return std::make_unique<TASTExpBinOp>(Scope(), code, std::move(left), std::move(right), Pos());
}

std::unique_ptr<TASTExp> TCorvaneBasic::Unary(uint8_t code, std::unique_ptr<TASTExp> operand) {
  return std::make_unique<TASTExpUnaryOp>(Scope(), code, std::move(operand), Pos());
}

// expression = level 13 over run-time operands.
std::unique_ptr<TASTExp> TCorvaneBasic::Expression() {
  TNestingGuard nesting(*this);  // parentheses, arguments and indexes nest through here
  if (!nesting.Ok()) return nullptr;
  return Level(13, false);
}

// cexp = level 13 over constant operands.
std::unique_ptr<TASTExp> TCorvaneBasic::ConstExpr() {
  TNestingGuard nesting(*this);
  if (!nesting.Ok()) return nullptr;
  return Level(13, true);
}

void TCorvaneBasic::SkipConstExpr() {
  ConstExpr();
}

// level n = level n-1 { operator [nl] level n-1 }, left-associative; level 10 = ["NOT" [nl]]
// level 9; level 2 = [("-" | "+") [nl]] level 1; level 1 = operand { "^" [nl] operand }.
std::unique_ptr<TASTExp> TCorvaneBasic::Level(int level, bool constant) {
  if (level == 10) {
    if (Is(tNot)) {
      Get();
      OptNl();
      std::unique_ptr<TASTExp> operand = Level(9, constant);
      return Unary(kOpNot, std::move(operand));
    }
    return Level(9, constant);
  }
  if (level == 2) {
    if (Is(tPlus) || Is(tMinus)) {
      const uint8_t code = Is(tMinus) ? kOpNegate : kOpPlus;
      Get();
      OptNl();
      std::unique_ptr<TASTExp> operand = Level(1, constant);
      return Unary(code, std::move(operand));
    }
    return Level(1, constant);
  }
  auto operand = [this, level, constant]() -> std::unique_ptr<TASTExp> {
    if (level == 1) return constant ? ConstFactor() : Operand();
    return Level(level - 1, constant);
  };
  std::unique_ptr<TASTExp> left = operand();
  while (uint8_t code = BinaryCode(level, La())) {
    Get();
    OptNl();
    std::unique_ptr<TASTExp> right = operand();
    left = Binary(code, std::move(left), std::move(right));
  }
  return left;
}

// A literal token: a string, or a number (a real when a decimal number has a point or an
// exponent); "$1F" is handed to the literal reader in its "&H1F" spelling.
std::unique_ptr<TASTExp> TCorvaneBasic::Literal() {
  const int terminal = La();
  Get();
  std::string text = Lex();
  const TPosition position = Pos();
  if (terminal == tString) return AsExpression(tree->CreateConstFactor(text, 5, nullptr, position));
  bool real = false;
  if (terminal == tNumber)
    real = text.find_first_of(".eE") != std::string::npos;
  else if (!text.empty() && text.front() == '$')
    text = "&H" + text.substr(1);
  return AsExpression(tree->CreateConstFactor(text, real ? 4 : 3, nullptr, position));
}

// operand = ["."] factor_exp { "." deref_factor_exp }.
std::unique_ptr<TASTExp> TCorvaneBasic::Operand() {
  bool withRelative = false;
  if (Is(tDot)) {
    Get();
    withRelative = true;
  }
  std::unique_ptr<TASTExp> result = FactorExp();
  if (IsIdentifier(result.get())) result = Finish(std::move(result), withRelative, true);
  return MemberChain(std::move(result));
}

// An identifier operand: WITH-relative flag, binding, then the WITH wrapping or the folds.
std::unique_ptr<TASTExp> TCorvaneBasic::Finish(std::unique_ptr<TASTExp> expression, bool withRelative,
                                               bool fold) {
  SetWithRelative(expression.get(), withRelative);
  Bind(expression.get());
  if (std::unique_ptr<TASTExp> wrapped = WrapWith(expression)) return wrapped;
  if (!fold) return expression;
  return FoldIdentifier(std::move(expression));
}

// The member chain: { "." deref_factor_exp }; an ordinal constant member names the member of
// that number (x.0).
std::unique_ptr<TASTExp> TCorvaneBasic::MemberChain(std::unique_ptr<TASTExp> expression) {
  while (Is(tDot)) {
    Get();
    std::unique_ptr<TASTExp> member = DerefFactorExp();
    if (auto* number = dynamic_cast<TASTExpConstOrdinal*>(member.get())) {
      const TPosition at = number->position;
      member = NewIdentifier(at, std::to_string(number->Value));
    }
    expression = NewDeref(std::move(expression), std::move(member), Pos());
  }
  return expression;
}

// factor_exp = TokenString | number | "(" [nl] expression [nl] ")" | pointer step | designator
// (error 159).
std::unique_ptr<TASTExp> TCorvaneBasic::FactorExp() {
  if (Is(tString) || IsNumber(La())) return Literal();
  if (Is(tLParen)) {
    Get();
    OptNl();
    std::unique_ptr<TASTExp> inner = Expression();
    OptNl();
    Expect(tRParen);
    return inner;
  }
  if (Is(tDerefParen)) return PointerStep();
  if (StartsDesignator(La())) return Designator();
  SynError(kErrFactorExp);
  return nullptr;
}

// deref_factor_exp = TokenString | number | designator (error 179).
std::unique_ptr<TASTExp> TCorvaneBasic::DerefFactorExp() {
  if (Is(tString) || IsNumber(La())) return Literal();
  if (StartsDesignator(La())) return Designator();
  SynError(kErrDerefFactor);
  return nullptr;
}

// designator = ( TokenIdentifier | type_cast_item | system_proc ) [ argument list ] (error 180).
std::unique_ptr<TASTExp> TCorvaneBasic::Designator() {
  labelFlag_ = false;
  std::unique_ptr<TASTExp> result;
  if (Is(tIdentifier)) {
    Get();
    const TPosition position = Pos();
    result = NewIdentifier(position, Lex());
    labelFlag_ = position.column == 1;
  } else if (IsTypeCast(La())) {
    const char* name = ConversionName(La());
    Get();
    result = NewIdentifier(Pos(), name);
    if (Is(tLParen)) {
      Arguments(result.get());
      labelFlag_ = false;
      CharacterCodeArgument(result.get(), name);
    }
  } else if (IsSystemProc(La())) {
    systemKind_ = SystemKind(La());
    Get();
    result = NewSystem(LastPos(), Lex(), systemKind_);
  } else {
    SynError(kErrDesignator);
    return nullptr;
  }
  if (Is(tLParen)) {
    Arguments(result.get());
    labelFlag_ = false;
  }
  return FoldSystem(std::move(result));
}

// A character constant cast to a whole number is the number of its code, as a constant: the
// cast of a constant folds with the operators around it, and a character kept as the argument
// would reach the 8-bit back end as a name instead of a literal.
void TCorvaneBasic::CharacterCodeArgument(TASTExp* cast, const char* name) {
  static const char* const kWhole[] = {"Byte", "SByte", "Short", "UShort", "Integer", "UInteger"};
  if (std::none_of(std::begin(kWhole), std::end(kWhole),
                   [&](const char* w) { return std::string(w) == name; }))
    return;
  auto* id = dynamic_cast<TASTExpID*>(cast);
  if (id == nullptr || id->Arguments.First() == nullptr) return;
  TASTLink* first = id->Arguments.First();
  const TASTExpConstString* text = AsStringConstant(dynamic_cast<TASTExp*>(first));
  if (text == nullptr || text->Text.size() != 1) return;
  std::unique_ptr<TASTLink> code =
      TASTExpConstOrdinal::FromValue(first->Parent(), text->position, text->CharCode());
  std::unique_ptr<TASTLink> old = id->Arguments.Replace(first, code);
}

// argument list = "(" [nl] [ param_item { "," [nl] param_item } [nl] ] ")".
void TCorvaneBasic::Arguments(TASTExp* target) {
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen)) {
    ParamItem(target);
    while (Is(tComma)) {
      Get();
      OptNl();
      ParamItem(target);
    }
    OptNl();
  }
  Expect(tRParen);
  MarkArgumentList(target);
}

// param_item = "[" expression { "," [nl] expression } "]" | array literal | expression (176).
void TCorvaneBasic::ParamItem(TASTExp* target) {
  if (Is(tLBracket)) {
    Get();
    std::unique_ptr<TASTExp> list = NewExtList(Pos());
    AddExtItem(list.get(), Expression());
    while (Is(tComma)) {
      Get();
      OptNl();
      AddExtItem(list.get(), Expression());
    }
    Expect(tRBracket);
    AddArgument(target, std::move(list));
    return;
  }
  if (Is(tLBrace) || IsBasicType(La())) {
    ArrayLiteral(target);
    return;
  }
  if (!StartsExpression(La())) {
    SynError(kErrParamItem);
    return;
  }
  AddArgument(target, Expression());
}

// array literal = [ type word | "STRING" ] "{" [nl] cexp { "," [nl] cexp } [nl] "}": a private
// constant array in program memory, declared in the calling scope, passed by its name.
void TCorvaneBasic::ArrayLiteral(TASTExp* target) {
  ReleaseConstArray();
  const std::string name = ASTUnique().UniqueName("PARAM_CONST_");
  std::string type;
  if (!Is(tLBrace)) type = TypeWord(kErrParamItem, true);
  TASTNode* array = NewConstArray(name, Pos(), "");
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
  if (type.empty()) type = ConstArrayElementType(array);
  if (type.empty()) type = "byte";
  SetConstArrayType(array, type, Pos());
  FileConstArray(constArray_);
  std::unique_ptr<TASTExp> reference = NewIdentifier(Pos(), name);
  Bind(reference.get());
  AddArgument(target, std::move(reference));
}

// pointer step = "*(" [ "+" | "-" ] TokenIdentifier [ "+" | "-" ] ")".
std::unique_ptr<TASTExp> TCorvaneBasic::PointerStep() {
  Expect(tDerefParen);
  int8_t pre = 0;
  int8_t post = 0;
  if (Is(tPlus) || Is(tMinus)) {
    pre = Is(tPlus) ? 1 : -1;
    Get();
  }
  std::unique_ptr<TASTExp> identifier;
  if (Is(tIdentifier)) {
    Get();
    identifier = NewIdentifier(Pos(), Lex());
    Bind(identifier.get());
  } else {
    SynError(tIdentifier);
  }
  if (Is(tPlus) || Is(tMinus)) {
    post = Is(tPlus) ? 1 : -1;
    Get();
  }
  Expect(tRParen);
  SetIncrement(identifier.get(), pre, post);
  return identifier;
}

// assignment = pointer step | ["."] designator, bound (and WITH-wrapped), then the member chain
// (error 184). No constant folding: a target stays a name.
std::unique_ptr<TASTExp> TCorvaneBasic::Assignment() {
  std::unique_ptr<TASTExp> target;
  if (Is(tDerefParen)) {
    target = PointerStep();
  } else {
    bool withRelative = false;
    if (Is(tDot)) {
      Get();
      withRelative = true;
    }
    if (!StartsDesignator(La())) {
      SynError(kErrAssignment);
      return nullptr;
    }
    target = Designator();
    if (IsIdentifier(target.get())) target = Finish(std::move(target), withRelative, false);
  }
  return MemberChain(std::move(target));
}

// constant operand = TokenIdentifier { "." TokenIdentifier } | TokenString | number
//                  | "(" [nl] cexp [nl] ")" | "SIZEOF" "(" [nl] TokenIdentifier [nl] ")" (160).
std::unique_ptr<TASTExp> TCorvaneBasic::ConstFactor() {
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
  if (Is(tString) || IsNumber(La())) return Literal();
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

}  // namespace cv
