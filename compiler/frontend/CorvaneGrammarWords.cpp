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

bool TCorvaneLanguageGrammar::StartsDeclaration(int terminal) const {
  switch (ToPassNumber(terminal, Numbering())) {
    case tPrivate:
    case tPublic:
    case tDim:
    case tImports:
    case tConfig:
    case tConst:
    case tType:
    case tSub:
    case tEeprom:
    case tEnum:
    case tStructure:
    case tSystem:
    case tCompound:
    case tMacro:
    case tExternal:
    case tFunction:
    case tOverloads:
    case tInline:
    case tNotinline:
    case tInterrupt:
    case tEvent:
      return true;
    default:
      return false;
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
