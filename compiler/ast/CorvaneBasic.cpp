// The main parser: file level, the unit start and end, the declaration dispatch and the re-read
// productions that find the declaration pass's nodes by position.
//
// Design choice: every re-read consumes exactly the tokens the declaration pass consumes before
// its registration point, so the reference position taken there is the key the pass registered
// under; every loop runs only while its lookahead starts what it reads and every production
// either consumes a token or reports and returns, so a malformed file always reaches its end.
#include "compiler/ast/CorvaneBasic.h"

#include <stdexcept>

#include "compiler/ast/CorvaneBasicErrors.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecOption.h"
#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/driver/cASTError.h"
#include "compiler/frontend/CorvaneSyntaxTexts.h"

namespace cv {

using namespace BasicSym;
using namespace basicerr;

void InstallCorvaneBasic() {
  RegisterCorvaneBasic([] { return std::make_unique<TCorvaneBasic>(); });
}

TCorvaneBasic::TCorvaneBasic() : TCorvaneUnitGrammar(std::make_unique<TCorvaneBasicScanner>()) {
  GenListWhen = TGenListType::glOnError;
  ClearSourceStream = true;
}

TCorvaneBasic::~TCorvaneBasic() = default;

std::unique_ptr<TASTExp> TCorvaneBasic::ParseExpressionText(const std::string& text, bool constant) {
  if (tree == nullptr) return nullptr;
  expressionMode_ = constant ? 2 : 1;
  SetSourceText(text);
  Execute();
  expressionMode_ = 0;
  return std::move(parsedExpression_);
}

const char* TCorvaneBasic::ProductionErrorText(int errorNumber) const {
  return BasicProductionErrorText(errorNumber);
}

uint32_t TCorvaneBasic::SyntaxTableNumber(int errorNumber) const {
  // Only reached for numbers without a message of their own: the terminals in the table's
  // numbering.
  return static_cast<uint32_t>(ToPassNumber(errorNumber, TCorvaneNumbering::Basic));
}

TPosition TCorvaneBasic::LastPos() {
  return Scanner().LastTokenPosition();
}

TASTNode* TCorvaneBasic::Scope() const {
  return tree != nullptr ? tree->CurrentScope() : nullptr;
}

void TCorvaneBasic::File(std::unique_ptr<TASTNode> node) {
  if (!node || tree == nullptr) return;
  tree->AddToScope(std::move(node));
}

void TCorvaneBasic::Open(TASTNode* node) {
  tree->PushScope(node != nullptr ? node : Scope());
}

void TCorvaneBasic::Close() {
  tree->PopScope();
}

// ---- line ends --------------------------------------------------------------------------------

// newline = EOL {EOL} | ":" {EOL}.
// A colon after a statement that is a bare name written at column 1 makes that name a label.
void TCorvaneBasic::NewLine() {
  if (Is(tEol)) {
    Get();
    while (Is(tEol)) Get();
    labelFlag_ = false;
    bareName_ = false;
    return;
  }
  if (Is(tColon)) {
    Get();
    if (labelFlag_ && bareName_) CreateLabel();
    labelFlag_ = false;
    bareName_ = false;
    while (Is(tEol)) Get();
    return;
  }
  SynError(kErrNewline);
  labelFlag_ = false;
  bareName_ = false;
  // Recovery: the rest of the line is skipped, so the next declaration or statement starts clean.
  while (!Is(tEol) && !Is(tColon) && !Is(tEof)) Get();
  while (Is(tEol) || Is(tColon)) Get();
}

// ---- file level -------------------------------------------------------------------------------

// CorvaneBasic = [newline] [device_clause] [clock_clause] ( program | module ).
void TCorvaneBasic::ParseStart() {
  if (expressionMode_ != 0) {
    parsedExpression_ = expressionMode_ == 2 ? ConstExpr() : Expression();
    if (!Is(tEol) && !Is(tEof)) SynError(kErrNewline);
    return;
  }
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

// device_clause = "DEVICE" "=" [nl] [TokenNumber] TokenIdentifier newline.
void TCorvaneBasic::DeviceClause() {
  Expect(tDevice);
  Expect(tAssign);
  if (AtLineEnd()) NewLine();
  ReadDeviceName();
  NewLine();
}

// clock_clause = "CLOCK" "=" [nl] TokenNumber newline.
void TCorvaneBasic::ClockClause() {
  Expect(tClock);
  Expect(tAssign);
  if (AtLineEnd()) NewLine();
  ReadClockValue();
  NewLine();
}

// The unit start: the unit the declaration pass made for this file is found, filed as a module
// file and pushed; the hooks fire; the file becomes the diagnostics' current file.
void TCorvaneBasic::StartUnit(bool isModule) {
  unit_ = tree->FindModule(filePath);
  tree->AddModuleFile(filePath, unit_);
  Open(unit_);
  unitDepth_ = tree->ScopeDepth();
  if (auto* role = dynamic_cast<IASTModuleScope*>(unit_)) role->SetModuleFileIndex(tree->CurrentFileIndex());
  if (isModule) NewLine();
  CallUnitHooks();
  ASTError().SetCurrentFile(filePath);
  if (unit_ == nullptr)
    ASTError().SemanticError(kErrInternal, {0, 0}, "the declaration pass made no unit for " + filePath);
}

// The unit end: the unit's parsed flag says whether this parse read the file to its closing
// words, so a file the main parser stopped short in is not taken as complete from the first pass.
void TCorvaneBasic::FinishUnit(bool readToEnd) {
  if (auto* module = dynamic_cast<TASTModule*>(unit_)) module->SetComplete(readToEnd);
  while (tree->ScopeDepth() > unitDepth_) Close();
  Close();
  unit_ = nullptr;
}

// program = { dec_single newline } "END".
void TCorvaneBasic::Program() {
  if (tree == nullptr) return;
  tree->PassNumber = 2;
  StartUnit(false);
  Declarations();
  const bool closed = Is(tEnd);
  if (closed)
    Get();
  else
    SynError(tEnd);
  // The END that closes a program is the line the caller appends, the file's last: an END met
  // before it (a stray "End Sub" or "End Interrupt" after a procedure) would end the program
  // there and drop the rest unread.
  if (closed) {
    while (Is(tEol)) Get();
    if (!Is(tEof)) SynError(tEof);
  }
  FinishUnit(closed);
}

// module = "MODULE" TokenIdentifier newline { dec_single newline } "END" "MODULE" newline.
void TCorvaneBasic::Module() {
  if (tree == nullptr) return;
  Expect(tModule);
  if (Is(tIdentifier)) {
    Get();
    moduleName_ = Lex();
  } else {
    SynError(tIdentifier);
  }
  StartUnit(true);
  Declarations();
  const bool ended = Is(tEnd);
  Expect(tEnd);
  const bool closed = ended && Is(tModule);
  if (Is(tModule)) {
    Get();
    NewLine();
  } else {
    SynError(tModule);
  }
  FinishUnit(closed);
}

void TCorvaneBasic::Declarations() {
  while (StartsDeclaration(La())) {
    GuardedDeclaration();
    NewLine();
  }
}

// Each declaration is read inside a guard: a failure raised while it is read or built abandons
// it without a message; its open scopes are closed and parsing goes on at the line end.
void TCorvaneBasic::GuardedDeclaration() {
  const size_t depth = tree->ScopeDepth();
  try {
    DecSingle();
  } catch (const std::exception&) {
    while (tree->ScopeDepth() > depth) Close();
    while (!AtLineEnd() && !Is(tEof)) Get();
  }
  foundBlock_ = nullptr;
  localBlock_.reset();
  constant_.reset();
  option_.reset();
  constArray_.reset();
  pendingSize_.reset();
}

// dec_single = access_modifier access_dec | "IMPORTS" ... | "EEPROM" ... | common_dec (error 236).
void TCorvaneBasic::DecSingle() {
  visibility_ = kScopePrivate;
  static_ = false;
  switch (DeclarationWord(La())) {
    case TDeclarationWord::access:
      visibility_ = Is(tPublic) ? kScopePublic : kScopePrivate;
      Get();
      AccessDec();
      break;
    case TDeclarationWord::imports:
      DecImport();
      break;
    case TDeclarationWord::eeprom:
      DecEeprom();
      break;
    default:
      if (!CommonDec()) SynError(kErrDecSingle);
      break;
  }
}

// access_dec: the declarations allowed after PRIVATE or PUBLIC (error 234): a list of names being
// declared, or common_dec; no EEPROM, no IMPORTS.
void TCorvaneBasic::AccessDec() {
  if (Is(tIdentifier)) {
    ModuleDimList(false);
  } else if (!CommonDec()) {
    SynError(kErrAccessDec);
  }
}

// common_dec = "DIM" ... | "CONFIG" ... | "CONST" ... | "TYPE" ... | sub_or_func | "ENUM" ...
//   | "STRUCTURE" ... | "SYSTEM" ... | "COMPOUND" ... | "MACRO" ... | "EXTERNAL" ...
//   | "INTERRUPT" ... | "EVENT" ...: the declarations both lists above take; false when the
// next token starts none of them (nothing is read then).
bool TCorvaneBasic::CommonDec() {
  switch (DeclarationWord(La())) {
    case TDeclarationWord::dim:
      ModuleDim();
      return true;
    case TDeclarationWord::config:
      DecFuse();
      return true;
    case TDeclarationWord::constant:
      ReConst();
      return true;
    case TDeclarationWord::newType:
      ReNewType();
      return true;
    case TDeclarationWord::procedure:
      ReSubOrFunc();
      return true;
    case TDeclarationWord::enumeration:
      ReEnum();
      return true;
    case TDeclarationWord::structure:
      ReStructure();
      return true;
    case TDeclarationWord::system:
      ReSystem();
      return true;
    case TDeclarationWord::compound:
      ReCompound();
      return true;
    case TDeclarationWord::macro:
      ReMacro();
      return true;
    case TDeclarationWord::external:
      ReExtSubOrFunc();
      return true;
    case TDeclarationWord::interrupt:
      ReInterrupt();
      return true;
    case TDeclarationWord::event:
      ReEvent();
      return true;
    case TDeclarationWord::none:
    case TDeclarationWord::access:
    case TDeclarationWord::imports:
    case TDeclarationWord::eeprom:
      return false;
  }
  return false;
}

// dec_import = "IMPORTS" ( [TokenNumber] TokenIdentifier | TokenString ) (error 233).
void TCorvaneBasic::DecImport() {
  Expect(tImports);
  std::unique_ptr<TASTExp> expression;
  if (Is(tNumber) || Is(tIdentifier)) {
    std::string text;
    TPosition position = kNoPosition;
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
    expression = std::make_unique<TASTExpConstString>(Scope(), Pos(), Lex());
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

// dec_type_number = type word (error 217).
std::string TCorvaneBasic::TypeNumber() {
  return TypeWord(kErrTypeNumber, false);
}

// ---- re-read declarations with a scope ------------------------------------------------------

TASTNode* TCorvaneBasic::Registered(const std::string& name, TPosition position, bool record) {
  TASTNode* node = tree->FindDeclaration(position);
  if (node == nullptr && record)
    missed_.push_back(name + "@" + std::to_string(position.line) + "," + std::to_string(position.column));
  return node;
}

// _dec_sub_or_func = [ "INLINE" | "NOTINLINE" ] ["OVERLOADS"] ( SUB | FUNCTION ) (error 230).
void TCorvaneBasic::ReSubOrFunc() {
  if (Is(tInline) || Is(tNotinline)) Get();
  if (Is(tOverloads)) Get();
  if (Is(tSub))
    ReSub();
  else if (Is(tFunction))
    ReFunc();
  else
    SynError(kErrSubOrFunc);
}

// A body whose declaration was not registered cannot take its statements: it is reported once,
// at the name, instead of once per statement; the body is still read (into the enclosing scope,
// which the reported error keeps from code generation).
static void ReportUnregistered(const std::string& name, TPosition position) {
  ASTError().SemanticError(114, position, "declaration " + name + " was not registered");
}

// SUB = "SUB" ["ACCESS"] name "(" [nl] [parameters [nl]] ")" ["HANDLES" name {"." name}] newline
//       [statements] "END" "SUB".
void TCorvaneBasic::ReSub() {
  Expect(tSub);
  if (Is(tAccess)) Get();
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  const std::string name = Lex();
  const TPosition position = Pos();
  TASTNode* found = Registered(name, position);
  if (found == nullptr) ReportUnregistered(name, position);
  Open(found);
  visibility_ = kScopePrivate;
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen)) {
    ReParams();
    OptNl();
  }
  Expect(tRParen);
  if (Is(tHandles)) {
    Get();
    Expect(tIdentifier);
    while (Is(tDot)) {
      Get();
      Expect(tIdentifier);
    }
  }
  NewLine();
  Body();
  Expect(tEnd);
  Expect(tSub);
  Close();
}

// FUNCTION = "FUNCTION" ["ACCESS"] name "(" [nl] [parameters [nl]] ")" "AS" _func_type
//            ["=" [nl] "SIZEOF" "(" [nl] name [nl] ")"] newline [statements] "END" "FUNCTION".
void TCorvaneBasic::ReFunc() {
  Expect(tFunction);
  if (Is(tAccess)) Get();
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  const std::string name = Lex();
  const TPosition position = Pos();
  TASTNode* found = Registered(name, position);
  if (found == nullptr) ReportUnregistered(name, position);
  Open(found);
  visibility_ = kScopePrivate;
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen)) {
    ReParams();
    OptNl();
  }
  Expect(tRParen);
  Expect(tAs);
  ReFuncType();
  if (Is(tAssign)) {
    Get();
    OptNl();
    Expect(tSizeof);
    Expect(tLParen);
    OptNl();
    Expect(tIdentifier);
    OptNl();
    Expect(tRParen);
  }
  NewLine();
  Body();
  Expect(tEnd);
  Expect(tFunction);
  Close();
}

// _func_type = _func_type_with_bounds | TokenIdentifier (error 198).
void TCorvaneBasic::ReFuncType() {
  if (IsBasicType(La())) {
    ReTypeWithBounds(true);
    return;
  }
  if (Is(tIdentifier)) {
    Get();
    return;
  }
  SynError(kErrFuncType);
}

// _func_type_with_bounds / _dec_type_with_bounds = type word | "STRING" [ "(" [nl] cexp [nl] ")" ]
// (196 / 210 when neither; a STRING without length must be followed by what may follow the type,
// else 195 / 209).
std::string TCorvaneBasic::ReTypeWithBounds(bool functionResult) {
  const int choiceError = functionResult ? kErrFuncBounds : kErrBounds;
  const int stringError = functionResult ? kErrFuncBoundsString : kErrBoundsString;
  if (!Is(tStringType)) return TypeWord(choiceError, false);
  Get();
  const std::string word = Lex();
  if (Is(tLParen)) {
    Get();
    OptNl();
    SkipConstExpr();
    OptNl();
    Expect(tRParen);
    return word;
  }
  const bool allowed = functionResult ? (Is(tEol) || Is(tColon) || Is(tAssign) || Is(tString))
                                      : (Is(tEol) || Is(tColon) || Is(tAssign) || Is(tComma) ||
                                         Is(tAbsolute) || Is(tVolatile));
  if (!allowed) SynError(stringError);
  return word;
}

// _ext_sub_or_func = "EXTERNAL" ( "SUB" name "(" ... ")" | "FUNCTION" name "(" ... ")" "AS"
//                    _func_type ) [TokenString] (error 231).
void TCorvaneBasic::ReExtSubOrFunc() {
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
  Open(Registered(Lex(), Pos()));
  visibility_ = kScopePrivate;
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen)) {
    ReParams();
    OptNl();
  }
  Expect(tRParen);
  if (!isSub) {
    Expect(tAs);
    ReFuncType();
  }
  if (Is(tString)) Get();
  Close();
}

// EVENT = "EVENT" name "(" [nl] [parameters [nl]] ")".
void TCorvaneBasic::ReEvent() {
  Expect(tEvent);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  Open(Registered(Lex(), Pos()));
  visibility_ = kScopePrivate;
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen)) {
    ReParams();
    OptNl();
  }
  Expect(tRParen);
  Close();
}

// _dec_interrupt = "INTERRUPT" name "(" [nl] [cexp [nl]] ["," [nl] cexp [nl]] ")" newline
//                  [statements] "END" "INTERRUPT". Tokens before "INTERRUPT" are skipped (232).
void TCorvaneBasic::ReInterrupt() {
  while (!Is(tInterrupt) && !Is(tEof)) {
    SynError(kErrInterruptSkip);
    Get();
  }
  Expect(tInterrupt);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  const std::string name = Lex();
  const TPosition position = Pos();
  TASTNode* found = Registered(name, position);
  if (found == nullptr) ReportUnregistered(name, position);
  Open(found);
  Expect(tLParen);
  OptNl();
  if (!Is(tRParen) && !Is(tComma)) {
    SkipConstExpr();
    OptNl();
  }
  if (Is(tComma)) {
    Get();
    OptNl();
    SkipConstExpr();
    OptNl();
  }
  Expect(tRParen);
  NewLine();
  Body();
  Expect(tEnd);
  Expect(tInterrupt);
  Close();
}

// MACRO = "MACRO" name "(" [ name { "," name } ] ")" newline "END" "MACRO". The body is blank in
// the text the parser reads; the declaration pass keeps no registration of a macro, so nothing
// is looked for and the heading is pushed as an empty scope.
void TCorvaneBasic::ReMacro() {
  Expect(tMacro);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  Open(Registered(Lex(), Pos(), false));
  visibility_ = kScopePrivate;
  Expect(tLParen);
  if (Is(tIdentifier)) {
    Get();
    while (Is(tComma)) {
      Get();
      Expect(tIdentifier);
    }
  }
  Expect(tRParen);
  NewLine();
  Expect(tEnd);
  Expect(tMacro);
  Close();
}

// compound = "COMPOUND" "SUB" name "(" [nl] name { "," [nl] name } [nl] ")": looked up, not pushed.
void TCorvaneBasic::ReCompound() {
  Expect(tCompound);
  Expect(tSub);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  Registered(Lex(), Pos());
  Expect(tLParen);
  OptNl();
  Expect(tIdentifier);
  while (Is(tComma)) {
    Get();
    OptNl();
    Expect(tIdentifier);
  }
  OptNl();
  Expect(tRParen);
}

// parameters = _sub_param_item { "," [nl] _sub_param_item }.
void TCorvaneBasic::ReParams() {
  ReParamItem();
  while (Is(tComma)) {
    Get();
    OptNl();
    ReParamItem();
  }
}

// _sub_param_item = "OPTIONAL" [_sub_param_passby] param_name "AS" _formal_type "=" [nl] cexp
//                 | [_sub_param_passby] param_name "AS" _formal_type;
//                   then ["ABSOLUTE" TokenIdentifier] (error 194).
void TCorvaneBasic::ReParamItem() {
  const bool optional = Is(tOptional);
  if (optional) Get();
  if (Is(tByval) || Is(tByref) || Is(tByrefconst)) Get();
  if (!Is(tIdentifier)) {
    SynError(kErrParamItem2);
    return;
  }
  Get();
  if (Is(tLParen)) {
    Get();
    OptNl();
    Expect(tRParen);
  }
  Expect(tAs);
  ReFormalType();
  if (optional) {
    Expect(tAssign);
    OptNl();
    SkipConstExpr();
  }
  if (Is(tAbsolute)) {
    Get();
    Expect(tIdentifier);
  }
}

// _formal_type = type word | "STRING" (223 inside) | TokenIdentifier (error 197).
void TCorvaneBasic::ReFormalType() {
  if (IsBasicType(La())) {
    TypeWord(kErrDecType, true);
    return;
  }
  if (Is(tIdentifier)) {
    Get();
    return;
  }
  SynError(kErrFormalType);
}

// _dec_enum_type = "BYTE" | "SBYTE" | "SHORT" | "USHORT" | "INTEGER" | "UINTEGER" | "LONG" |
// "ULONG" (error 216).
void TCorvaneBasic::ReEnumType() {
  if (IsIntegerType(La()))
    Get();
  else
    SynError(kErrEnumType);
}

// ENUM = "ENUM" name ["AS" _dec_enum_type] newline { TokenIdentifier ["=" [nl] cexp] newline }
//        "END" "ENUM".
void TCorvaneBasic::ReEnum() {
  Expect(tEnum);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  Open(Registered(Lex(), Pos()));
  if (Is(tAs)) {
    Get();
    ReEnumType();
  }
  NewLine();
  auto item = [&] {
    if (!Is(tIdentifier)) {
      SynError(tIdentifier);
      return;
    }
    Get();
    if (Is(tAssign)) {
      Get();
      OptNl();
      SkipConstExpr();
    }
  };
  item();
  NewLine();
  while (Is(tIdentifier)) {
    item();
    NewLine();
  }
  Close();
  Expect(tEnd);
  Expect(tEnum);
}

// STRUCTURE = "STRUCTURE" name newline { _dec_structure_item newline } "END" "STRUCTURE".
// The found node is pushed only when it is a structure.
void TCorvaneBasic::ReStructure() {
  Expect(tStructure);
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  auto* structure = dynamic_cast<TASTDecStruct*>(Registered(Lex(), Pos()));
  if (structure != nullptr) tree->PushScope(structure);
  NewLine();
  auto startsItem = [this] {
    return Is(tPrivate) || Is(tPublic) || Is(tDim) || Is(tUnion) || Is(tIdentifier);
  };
  if (startsItem()) {
    ReStructureItem();
    NewLine();
    while (startsItem()) {
      ReStructureItem();
      NewLine();
    }
  } else {
    SynError(kErrStructItem);
  }
  if (structure != nullptr) Close();
  Expect(tEnd);
  Expect(tStructure);
}

// _dec_structure_item = ( "PRIVATE" | "PUBLIC" ) _dec_structure_access | _dec_structure_dim.
// _dec_structure_dim = "DIM" [nl] names "AS" _dec_dim_type | names "AS" _dec_dim_type
//                    | "UNION" names "AS" _dec_dim_type (213; 214 after a modifier).
void TCorvaneBasic::ReStructureItem() {
  bool access = false;
  if (Is(tPrivate) || Is(tPublic)) {
    access = true;
    Get();
  }
  if (Is(tDim)) {
    Get();
    OptNl();
  } else if (Is(tUnion)) {
    Get();
  } else if (!Is(tIdentifier)) {
    SynError(access ? kErrStructAccess : kErrStructDim);
    return;
  }
  VarNames();
  Expect(tAs);
  ReDimType();
}

// ---- re-read declarations without a scope ---------------------------------------------------

// constant list = _dec_con_item { "," [nl] _dec_con_item }.
void TCorvaneBasic::ReConst() {
  Expect(tConst);
  OptNl();
  ReConItem();
  while (Is(tComma)) {
    Get();
    OptNl();
    ReConItem();
  }
}

// _dec_con_item = TokenIdentifier ( _dec_con_single | _dec_con_array ) (error 226).
void TCorvaneBasic::ReConItem() {
  if (!Is(tIdentifier)) {
    SynError(kErrReConItem);
    return;
  }
  Get();
  auto typeWord = [this](int error) {
    if (IsBasicType(La()))
      TypeWord(error, true);
    else if (Is(tIdentifier))
      Get();
    else
      SynError(error);
  };
  if (Is(tAs) || Is(tAssign)) {
    if (Is(tAs)) {
      Get();
      typeWord(kErrReConSingle);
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
    typeWord(kErrReConArray);
    Expect(tAssign);
    OptNl();
    Expect(tLBrace);
    OptNl();
    SkipConstExpr();
    while (Is(tComma)) {
      Get();
      OptNl();
      SkipConstExpr();
    }
    OptNl();
    Expect(tRBrace);
    if (Is(tAbsolute)) {
      Get();
      SkipConstExpr();
    }
    return;
  }
  SynError(kErrReConItem);
}

// type list = type item { "," [nl] type item }; type item = TokenIdentifier "=" [nl]
// _dec_new_type_type.
void TCorvaneBasic::ReNewType() {
  Expect(tType);
  ReTypeItem();
  while (Is(tComma)) {
    Get();
    OptNl();
    ReTypeItem();
  }
}

// _dec_new_type_type = "SUB" | TokenIdentifier | type word | "STRING" (error 219).
void TCorvaneBasic::ReTypeItem() {
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  Expect(tAssign);
  OptNl();
  if (Is(tSub) || Is(tIdentifier))
    Get();
  else if (IsBasicType(La()))
    TypeWord(kErrNewTypeType, true);
  else
    SynError(kErrNewTypeType);
}

// "SYSTEM" ["PORT"] system item { "," [nl] system item }.
void TCorvaneBasic::ReSystem() {
  Expect(tSystem);
  if (Is(tPort)) Get();
  ModuleDimList(true);
}

// variable names = variable name { "," [nl] variable name }.
void TCorvaneBasic::VarNames() {
  VarNameSyntax();
  while (Is(tComma)) {
    Get();
    OptNl();
    VarNameSyntax();
  }
}

// variable name = TokenIdentifier [ "(" [nl] [ cexp ["TO" cexp] [nl] ] ")" ].
void TCorvaneBasic::VarNameSyntax() {
  if (!Is(tIdentifier)) {
    SynError(tIdentifier);
    return;
  }
  Get();
  if (!Is(tLParen)) return;
  Get();
  OptNl();
  if (Is(tRParen)) {
    Get();
    return;
  }
  SkipConstExpr();
  if (Is(tTo)) {
    Get();
    SkipConstExpr();
  }
  OptNl();
  Expect(tRParen);
}

// _dec_dim_type = _dec_type_with_bounds | TokenIdentifier { _dec_deref }
//               | ( "CBOOL" | "CBIT" ) _dec_dim_with_typecast (error 212).
void TCorvaneBasic::ReDimType() {
  if (IsBasicType(La())) {
    ReTypeWithBounds(false);
    return;
  }
  if (Is(tIdentifier)) {
    Get();
    while (Is(tDot) || Is(tLParen)) ReDeref();
    return;
  }
  if (Is(tCbool) || Is(tCbit)) {
    Get();
    Expect(tLParen);
    OptNl();
    if (Is(tIdentifier)) {
      Get();
      while (Is(tDot) || Is(tLParen)) ReDeref();
    } else {
      SynError(kErrReDimTypecast);
    }
    OptNl();
    Expect(tRParen);
    return;
  }
  SynError(kErrReDimType);
}

// _dec_deref = "." ( TokenIdentifier | number ) | "(" [nl] cexp [nl] ")" (207, 208).
void TCorvaneBasic::ReDeref() {
  if (Is(tDot)) {
    Get();
    if (Is(tIdentifier) || IsNumber(La()))
      Get();
    else
      SynError(kErrReDerefDot);
    return;
  }
  if (Is(tLParen)) {
    Get();
    OptNl();
    SkipConstExpr();
    OptNl();
    Expect(tRParen);
    return;
  }
  SynError(kErrReDeref);
}

// ---- module variables: re-read, with their initial values ------------------------------------

// "DIM" [nl] module-variable list.
void TCorvaneBasic::ModuleDim() {
  Expect(tDim);
  OptNl();
  ModuleDimList(false);
}

void TCorvaneBasic::ModuleDimList(bool system) {
  ModuleDimItem(system);
  while (Is(tComma)) {
    Get();
    OptNl();
    ModuleDimItem(system);
  }
}

// item = variable names "AS" _dec_dim_type ["VOLATILE"] ["=" [nl] _dec_init] ["ABSOLUTE" cexp].
// The block registered at the reference position before the names takes the initial value.
void TCorvaneBasic::ModuleDimItem(bool system) {
  foundBlock_ = dynamic_cast<TASTDecVarBlock*>(Registered("variable", Pos()));
  VarNames();
  Expect(tAs);
  ReDimType();
  if (Is(tVolatile)) Get();
  if (!system && Is(tAssign)) {
    Get();
    OptNl();
    DecInit(foundBlock_, kErrReInit);
  }
  if (Is(tAbsolute)) {
    Get();
    tree->SetAbsoluteParsing(true);
    std::unique_ptr<TASTExp> address = ConstExpr();
    tree->SetAbsoluteParsing(false);
  }
  foundBlock_ = nullptr;
}

}  // namespace cv
