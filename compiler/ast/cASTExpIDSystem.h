#pragma once
// TASTExpIDSystem: a built-in command, an identifier with a one-byte kind code and the target
// word written after EXIT or CONTINUE ("SUB", "FUNCTION", "INTERRUPT", "DO", "FOR", "WHILE",
// "SELECT"). Kinds: 42 CHECKPARAM, 43 EXIT, 44 RETURN, 45 CONTINUE, 46 SIZEOF, 47 ADDRESSOF,
// 48 BITOF, 50 UBOUND, 51 LBOUND, 52 HIGH, 53 LOW, 54 TOGGLE, 55 INPUT, 56 OUTPUT, 57 ERASE,
// 58 DELAYMS, 59 DELAYUS, 61 IFSYM, 62 IFSYM NOT; 43, 44, 45, 47, 48 and 52 to 59 equal the opcodes
// of their intermediate statements.
#include <string>

#include "compiler/ast/cASTExpID.h"

namespace cv {

class TASTExpIDSystem : public TASTExpID {
 public:
  // An empty argument list, no label address, an empty qualifier and target word.
  TASTExpIDSystem(TASTNode* parent, TPosition position, const std::string& name, uint8_t kind);

  uint8_t Kind = 0;
  std::string TargetWord;
  bool LabelAddress = false;
  std::string Qualifier;

  bool IsSizeOf() const;
  std::unique_ptr<TASTExp> FoldSizeOf();
  bool IsFoldableTest() const;
  std::unique_ptr<TASTExp> FoldTest();
  // An IFSYM condition decided at compile time (inverted for kind 62).
  bool EvalSymbolsUsed() const;
};

}  // namespace cv
