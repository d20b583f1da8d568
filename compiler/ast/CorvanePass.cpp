// The declaration pass: file level, declarations, procedure headings, bodies without nodes and
// the constant-expression grammar.
//
// Design choice: every loop of the grammar runs only while its lookahead token starts what it
// reads, and every production either consumes a token or reports and returns, so a malformed
// file always reaches its end: a syntax error never hangs the parse.
#include "compiler/ast/CorvanePass.h"

#include <stdexcept>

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

namespace {

// Production error numbers of the declaration pass.
constexpr int kErrFactorExp = 159;
constexpr int kErrCexp = 160;
constexpr int kErrForControl = 167;
constexpr int kErrDoLoop = 168;
constexpr int kErrStatDo = 169;
constexpr int kErrRelop = 170;
constexpr int kErrCaseClause = 171;
constexpr int kErrCaseItems = 172;
constexpr int kErrSingleIf = 173;
constexpr int kErrContinueKind = 174;
constexpr int kErrExitKind = 175;
constexpr int kErrParamItem = 176;
constexpr int kErrTypeCast = 177;
constexpr int kErrSystemProc = 178;
constexpr int kErrDerefFactor = 179;
constexpr int kErrDesignator = 180;
constexpr int kErrBinop = 181;
constexpr int kErrStatAssignValue = 182;
constexpr int kErrStatAssign = 183;
constexpr int kErrAssignment = 184;
constexpr int kErrStatInterrupt = 187;
constexpr int kErrStatLoop = 188;
constexpr int kErrStatIf = 189;
constexpr int kErrStatCall = 190;
constexpr int kErrStatBranch = 191;
constexpr int kErrDimBlock = 192;
constexpr int kErrStatSingle = 193;
constexpr int kErrBlockStat = 194;
constexpr int kErrParam = 196;
constexpr int kErrFuncBounds = 197;
constexpr int kErrFuncBoundsString = 198;
constexpr int kErrFormalType = 199;
constexpr int kErrFuncType = 202;
constexpr int kErrDimTypecast = 203;
constexpr int kErrDerefDot = 204;
constexpr int kErrDeref = 205;
constexpr int kErrInit = 206;
constexpr int kErrDimType = 207;
constexpr int kErrLocalTypecast = 208;
constexpr int kErrLocalDerefDot = 209;
constexpr int kErrLocalDeref = 210;
constexpr int kErrLocalBounds = 211;
constexpr int kErrLocalBoundsString = 212;
constexpr int kErrLocalDimType = 213;
constexpr int kErrLocalInit = 214;
constexpr int kErrStructDerefDot = 215;
constexpr int kErrStructDeref = 216;
constexpr int kErrBounds = 217;
constexpr int kErrBoundsString = 218;
constexpr int kErrStructDimType = 219;
constexpr int kErrStructDim = 220;
constexpr int kErrStructAccess = 221;
constexpr int kErrStructItem = 222;
constexpr int kErrEnumType = 223;
constexpr int kErrTypeNumber = 224;
constexpr int kErrEepromAddress = 225;
constexpr int kErrNewTypeType = 227;
constexpr int kErrConItem = 230;
constexpr int kErrDecType = 231;
constexpr int kErrLocalConArray = 232;
constexpr int kErrLocalConSingle = 233;
constexpr int kErrLocalConItem = 234;
constexpr int kErrFuseValue = 236;
constexpr int kErrFuseAssign = 237;
constexpr int kErrFuseSingle = 238;
constexpr int kErrSubOrFunc = 240;
constexpr int kErrExtSubOrFunc = 241;
constexpr int kErrImport = 250;
constexpr int kErrAccessDec = 251;
constexpr int kErrDecSingle = 253;
constexpr int kErrNewline = 254;
constexpr int kErrStart = 255;
constexpr int kErrNumber = 256;

std::unique_ptr<TASTExp> AsExpression(std::unique_ptr<TASTLink> node) {
  if (!node) return nullptr;
  if (auto* expression = dynamic_cast<TASTExp*>(node.get())) {
    node.release();
    return std::unique_ptr<TASTExp>(expression);
  }
  return nullptr;
}

// The procedure kind sets of the pass.
const TKindSet kDefinedProcedure{kind::kDefined};
const TKindSet kExternalProcedure{kind::kDefined, kind::kNoBody};

}  // namespace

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
  switch (La()) {
    case tPrivate:
    case tPublic:
      visibility_ = Is(tPublic) ? kScopePublic : kScopePrivate;
      accessGiven_ = true;
      Get();
      AccessDec();
      break;
    case tDim:
      DecDim();
      break;
    case tImports:
      DecImport();
      break;
    case tConfig:
      DecFuse();
      break;
    case tConst:
      DecConst();
      break;
    case tType:
      DecNewType();
      break;
    case tInline:
    case tNotinline:
    case tOverloads:
    case tSub:
    case tFunction:
      DecSubOrFunc();
      break;
    case tEeprom:
      DecEeprom();
      break;
    case tEnum:
      DecEnum();
      break;
    case tStructure:
      DecStructure();
      break;
    case tSystem:
      DecSystem();
      break;
    case tCompound:
      DecMultiSubOrFunc();
      break;
    case tMacro:
      DecMacro();
      break;
    case tExternal:
      ExtSubOrFunc();
      break;
    case tInterrupt:
      DecInterrupt();
      break;
    case tEvent:
      DecEvent();
      break;
    default:
      SynError(kErrDecSingle);
      break;
  }
}

void TCorvanePass::AccessDec() {
  switch (La()) {
    case tDim:
      DecDim();
      break;
    case tIdentifier:
      DimList(false);
      break;
    case tConfig:
      DecFuse();
      break;
    case tConst:
      DecConst();
      break;
    case tType:
      DecNewType();
      break;
    case tInline:
    case tNotinline:
    case tOverloads:
    case tSub:
    case tFunction:
      DecSubOrFunc();
      break;
    case tEnum:
      DecEnum();
      break;
    case tStructure:
      DecStructure();
      break;
    case tSystem:
      DecSystem();
      break;
    case tCompound:
      DecMultiSubOrFunc();
      break;
    case tMacro:
      DecMacro();
      break;
    case tExternal:
      ExtSubOrFunc();
      break;
    case tInterrupt:
      DecInterrupt();
      break;
    case tEvent:
      DecEvent();
      break;
    default:
      SynError(kErrAccessDec);
      break;
  }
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

// ---- bodies -----------------------------------------------------------------------------------

bool TCorvanePass::IsNumber(int t) {
  return t == tNumber || t == tHex || t == tOct || t == tBin;
}

bool TCorvanePass::IsTypeCast(int t) {
  switch (t) {
    case tCbool:
    case tCbit:
    case tCbyte:
    case tCsbyte:
    case tCchar:
    case tCshort:
    case tCushort:
    case tCint:
    case tCuint:
    case tClng:
    case tCulng:
    case tCsng:
    case tCdbl:
    case tCstr:
      return true;
    default:
      return false;
  }
}

bool TCorvanePass::IsSystemProc(int t) {
  switch (t) {
    case tSizeof:
    case tUbound:
    case tLbound:
    case tHigh:
    case tLow:
    case tToggle:
    case tInput:
    case tOutput:
    case tErase:
    case tDelayms:
    case tDelayus:
    case tAddressof:
    case tBitof:
    case tCheckparam:
      return true;
    default:
      return false;
  }
}

bool TCorvanePass::StartsStatement(int t) {
  if (t == tIdentifier || t == tDot || t == tDerefParen || IsTypeCast(t) || IsSystemProc(t)) return true;
  switch (t) {
    case tCall:
    case tRaiseevent:
    case tGoto:
    case tExit:
    case tContinue:
    case tReturn:
    case tWhile:
    case tDo:
    case tFor:
    case tSelect:
    case tWith:
    case tIf:
    case tAsm:
    case tSave:
    case tEnable:
    case tDisable:
    case tIfsym:
      return true;
    default:
      return false;
  }
}

bool TCorvanePass::StartsBlockItem(int t) {
  return StartsStatement(t) || t == tDim || t == tConst || t == tStatic;
}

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
  switch (La()) {
    case tCall:
    case tRaiseevent:
      StatCall();
      return;
    case tGoto:
    case tExit:
    case tContinue:
    case tReturn:
      StatBranch();
      return;
    case tWhile:
    case tDo:
    case tFor:
      StatLoop();
      return;
    case tSelect:
      Select();
      return;
    case tWith:
      With();
      return;
    case tIf:
      StatIf();
      return;
    case tAsm:
      Asm();
      return;
    case tSave:
      Save();
      return;
    case tEnable:
    case tDisable:
      StatInterrupt();
      return;
    case tIfsym:
      IfSym();
      return;
    default:
      break;
  }
  if (Is(tIdentifier) || Is(tDot) || Is(tDerefParen) || IsTypeCast(La()) || IsSystemProc(La())) {
    Assignment();
    if (Is(tAssign) || (La() >= tPowerAssign && La() <= tShrAssign)) StatAssign();
    return;
  }
  SynError(kErrStatSingle);
}

void TCorvanePass::Assignment() {
  if (Is(tDerefParen)) {
    Deref();
    return;
  }
  if (Is(tDot)) Get();
  if (Is(tIdentifier) || IsTypeCast(La()) || IsSystemProc(La())) {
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
  if (La() >= tPowerAssign && La() <= tShrAssign) {
    Get();
    OptNl();
    Expression();
    return;
  }
  SynError(kErrStatAssign);
}

void TCorvanePass::Designator() {
  if (Is(tIdentifier)) {
    Get();
  } else if (IsTypeCast(La())) {
    Get();
  } else if (IsSystemProc(La())) {
    Get();
  } else {
    SynError(kErrDesignator);
    return;
  }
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
      Get();
      switch (La()) {
        case tSub:
        case tFunction:
        case tInterrupt:
        case tDo:
        case tFor:
        case tWhile:
        case tSelect:
          Get();
          return;
        default:
          SynError(kErrExitKind);
          return;
      }
    case tContinue:
      Get();
      if (Is(tDo) || Is(tFor) || Is(tWhile))
        Get();
      else
        SynError(kErrContinueKind);
      return;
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
  } else if (Is(tIdentifier) || IsTypeCast(La()) || IsSystemProc(La())) {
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
  } else if (Is(tIdentifier) || IsTypeCast(La()) || IsSystemProc(La())) {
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
