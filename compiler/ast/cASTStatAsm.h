#pragma once
// TASTStatAsm: an ASM ... END ASM block, assembler lines passed through to the back end as
// written. The node finds the program's names used in the lines and, before the lines, emits one
// equate per name that gives the assembler the name's address, value or routine label, in the
// syntax of the selected back end; the lines follow in the bracket or wrapper the back end
// expects.
//
// Design choice: the block is generated only while some use of the code that contains it is
// counted (its own use counter), so a block inside an unused procedure emits nothing; the lines
// given to the C back end's asm volatile form are escaped for a C string literal.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/ast/cASTStat.h"

namespace cv {

class TASTStatAsm : public TASTStatement {
 public:
  TASTStatAsm(TASTNode* parent, uint8_t blockKind, TPosition position);

  // Stores a line as written and answers true to go on; a line "asm" alone is skipped, the line
  // that ends the block (END ASM) answers false.
  bool AddLine(const std::string& line);
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<TSym*>& References() const { return references_; }
  int32_t UseCounter() const { return useCounter_; }
  uint8_t BlockKind() const { return blockKind_; }

  // The words of a line that may name program symbols (after the comment is cut).
  static std::vector<std::string> LineWords(const std::string& line);
  static bool IsAsmKeyword(const std::string& word);
  // A text written inside double quotes of a C string literal.
  static std::string EscapeForC(const std::string& text);

  // ---- passes ----
  void Resolve() override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PrepareCode(TCodeList&) override {}
  void Generate(TCodeList& code) override;

 private:
  // The equate line of one reference (nothing when the name equals its value text).
  void EmitEquate(TCodeList& code, const std::string& name, const std::string& value);
  // The value text of a referenced symbol, or empty when it gets no equate.
  std::string ValueText(TCodeList& code, TSym* symbol);

  uint8_t blockKind_ = 1;
  std::vector<std::string> lines_;
  std::vector<TSym*> references_;
  int32_t useCounter_ = 0;
};

}  // namespace cv
