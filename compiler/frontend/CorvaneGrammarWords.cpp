// The words and operators both language grammars read alike (see CorvaneGrammarWords.h): the
// members of TCorvaneLanguageGrammar that the declaration pass and the main parser share.
#include "compiler/frontend/CorvaneGrammarWords.h"

#include <string>

#include "compiler/frontend/CorvaneScanner.h"
#include "compiler/frontend/CorvaneTokens.h"

namespace cv {

using namespace PassSym;

bool TCorvaneLanguageGrammar::AtLineEnd() const {
  const int t = ToPassNumber(La(), Numbering());
  return t == tEol || t == tColon;
}

void TCorvaneLanguageGrammar::OptNl() {
  while (ToPassNumber(La(), Numbering()) == tEol) Get();
}

bool TCorvaneLanguageGrammar::IsIntegerType(int terminal) const {
  switch (ToPassNumber(terminal, Numbering())) {
    case tByte:
    case tSbyte:
    case tShort:
    case tUshort:
    case tInteger:
    case tLong:
    case tUinteger:
    case tUlong:
      return true;
    default:
      return false;
  }
}

bool TCorvaneLanguageGrammar::IsBasicType(int terminal) const {
  if (IsIntegerType(terminal)) return true;
  switch (ToPassNumber(terminal, Numbering())) {
    case tBoolean:
    case tBit:
    case tChar:
    case tSingle:
    case tDouble:
    case tStringType:
      return true;
    default:
      return false;
  }
}

std::string TCorvaneLanguageGrammar::TypeWord(int error, bool allowString) {
  std::string word;
  switch (ToPassNumber(La(), Numbering())) {
    case tByte:
      word = "byte";
      break;
    case tSbyte:
      word = "sbyte";
      break;
    case tShort:
      word = "short";
      break;
    case tUshort:
      word = "ushort";
      break;
    case tInteger:
    case tLong:
      word = "integer";
      break;
    case tUinteger:
    case tUlong:
      word = "uinteger";
      break;
    case tBoolean:
      word = "boolean";
      break;
    case tBit:
      word = "bit";
      break;
    case tChar:
      word = "char";
      break;
    case tSingle:
      word = "single";
      break;
    case tDouble:
      word = "double";
      break;
    case tStringType:
      if (allowString) word = "string";
      break;
    default:
      break;
  }
  if (word.empty()) {
    SynError(error);
    return word;
  }
  Get();
  return word;
}

TDeclarationWord TCorvaneLanguageGrammar::DeclarationWord(int terminal) const {
  switch (ToPassNumber(terminal, Numbering())) {
    case tPrivate:
    case tPublic:
      return TDeclarationWord::access;
    case tDim:
      return TDeclarationWord::dim;
    case tImports:
      return TDeclarationWord::imports;
    case tConfig:
      return TDeclarationWord::config;
    case tConst:
      return TDeclarationWord::constant;
    case tType:
      return TDeclarationWord::newType;
    case tSub:
    case tFunction:
    case tOverloads:
    case tInline:
    case tNotinline:
      return TDeclarationWord::procedure;
    case tEeprom:
      return TDeclarationWord::eeprom;
    case tEnum:
      return TDeclarationWord::enumeration;
    case tStructure:
      return TDeclarationWord::structure;
    case tSystem:
      return TDeclarationWord::system;
    case tCompound:
      return TDeclarationWord::compound;
    case tMacro:
      return TDeclarationWord::macro;
    case tExternal:
      return TDeclarationWord::external;
    case tInterrupt:
      return TDeclarationWord::interrupt;
    case tEvent:
      return TDeclarationWord::event;
    default:
      return TDeclarationWord::none;
  }
}

TStatementWord TCorvaneLanguageGrammar::StatementWord(int terminal) const {
  switch (ToPassNumber(terminal, Numbering())) {
    case tCall:
    case tRaiseevent:
      return TStatementWord::call;
    case tGoto:
    case tExit:
    case tContinue:
    case tReturn:
      return TStatementWord::branch;
    case tWhile:
    case tDo:
    case tFor:
      return TStatementWord::loop;
    case tSelect:
      return TStatementWord::select;
    case tWith:
      return TStatementWord::with;
    case tIf:
      return TStatementWord::ifThen;
    case tAsm:
      return TStatementWord::asmBlock;
    case tSave:
      return TStatementWord::save;
    case tEnable:
    case tDisable:
      return TStatementWord::interrupt;
    case tIfsym:
      return TStatementWord::ifSym;
    case tDot:
    case tDerefParen:
      return TStatementWord::assignment;
    default:
      return StartsDesignator(terminal) ? TStatementWord::assignment : TStatementWord::none;
  }
}

bool TCorvaneLanguageGrammar::StartsBlockItem(int terminal) const {
  if (StartsStatement(terminal)) return true;
  const int t = ToPassNumber(terminal, Numbering());
  return t == tDim || t == tConst || t == tStatic;
}

bool TCorvaneLanguageGrammar::IsNumber(int terminal) const {
  const int t = ToPassNumber(terminal, Numbering());
  return t == tNumber || t == tHex || t == tOct || t == tBin;
}

bool TCorvaneLanguageGrammar::StartsDesignator(int terminal) const {
  return ToPassNumber(terminal, Numbering()) == tIdentifier || IsTypeCast(terminal) || IsSystemProc(terminal);
}

const char* TCorvaneLanguageGrammar::ConversionName(int terminal) const {
  switch (ToPassNumber(terminal, Numbering())) {
    case tCbool:
      return "Boolean";
    case tCbit:
      return "Bit";
    case tCbyte:
      return "Byte";
    case tCsbyte:
      return "SByte";
    case tCchar:
      return "Char";
    case tCshort:
      return "Short";
    case tCushort:
      return "UShort";
    case tCint:
    case tClng:
      return "Integer";
    case tCuint:
    case tCulng:
      return "UInteger";
    case tCsng:
      return "Single";
    case tCdbl:
      return "Double";
    case tCstr:
      return "String";
    default:
      return nullptr;
  }
}

uint8_t TCorvaneLanguageGrammar::SystemKind(int terminal) const {
  switch (ToPassNumber(terminal, Numbering())) {
    case tSizeof:
      return 46;
    case tUbound:
      return 50;
    case tLbound:
      return 51;
    case tHigh:
      return 52;
    case tLow:
      return 53;
    case tToggle:
      return 54;
    case tInput:
      return 55;
    case tOutput:
      return 56;
    case tErase:
      return 57;
    case tDelayms:
      return 58;
    case tDelayus:
      return 59;
    case tAddressof:
      return 47;
    case tBitof:
      return 48;
    case tCheckparam:
      return 42;
    default:
      return 0;
  }
}

bool TCorvaneLanguageGrammar::LeaveTarget(bool exit, int terminal) const {
  switch (ToPassNumber(terminal, Numbering())) {
    case tDo:
    case tFor:
    case tWhile:
      return true;
    case tSub:
    case tFunction:
    case tInterrupt:
    case tSelect:
      return exit;
    default:
      return false;
  }
}

uint8_t TCorvaneLanguageGrammar::CompoundCode(int terminal) const {
  switch (ToPassNumber(terminal, Numbering())) {
    case tPowerAssign:
      return kOpPower;
    case tMultiplyAssign:
      return kOpMultiply;
    case tDivideAssign:
    case tIntDivideAssign:
      return kOpDivide;
    case tAddAssign:
      return kOpAdd;
    case tSubtractAssign:
      return kOpSubtract;
    case tConcatAssign:
      return kOpConcat;
    case tShlAssign:
      return kOpShl;
    case tShrAssign:
      return kOpShr;
    default:
      return 0;
  }
}

uint8_t TCorvaneLanguageGrammar::BinaryCode(int level, int terminal) const {
  const int t = ToPassNumber(terminal, Numbering());
  switch (level) {
    case 13:
      return t == tXor ? kOpXor : 0;
    case 12:
      return (t == tOr || t == tOrelse) ? kOpOr : 0;
    case 11:
      return (t == tAnd || t == tAndalso) ? kOpAnd : 0;
    case 9:
      switch (t) {
        case tAssign:
          return kOpEqual;
        case tIs:
          return kOpIs;
        case tLess:
          return kOpLess;
        case tGreater:
          return kOpGreater;
        case tLessEqual:
          return kOpLessEqual;
        case tGreaterEqual:
          return kOpGreaterEqual;
        case tNotEqual:
          return kOpNotEqual;
        case tIsnot:
          return kOpIsNot;
        default:
          return 0;
      }
    case 8:
      return t == tShl ? kOpShl : t == tShr ? kOpShr : 0;
    case 7:
      return t == tAmpersand ? kOpConcat : 0;
    case 6:
      return t == tPlus ? kOpAdd : t == tMinus ? kOpSubtract : 0;
    case 5:
      return t == tMod ? kOpMod : 0;
    case 4:
      return t == tIntDivide ? kOpDivide : 0;
    case 3:
      return t == tStar ? kOpMultiply : t == tSlash ? kOpDivide : 0;
    case 1:
      return t == tCaret ? kOpPower : 0;
    default:
      return 0;
  }
}

}  // namespace cv
