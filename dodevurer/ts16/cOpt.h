#pragma once
// The 16-bit driver's peephole pass over the assembler source that the C compiler wrote. It looks
// at each pair of neighbouring lines and turns two kinds of redundant register move into comments
// by putting ";" in front of a line: a move of w0 onto itself that is directly followed by
// another move, and a byte move back into WREG from the location that WREG was just stored into.
// All comparisons are exact and case-sensitive; the file is rewritten in place.
#include <string>
#include <vector>

#include "platform/Object.h"

namespace ts::ts16 {

struct TItem {
  std::string Mnemonic;
  std::string Operand1;
  std::string Operand2;
  std::string Spare;  // always empty
};

class TOpt : public plat::TObject {
 public:
  // Applies the rules to the file and writes it back; nothing happens when it does not exist.
  // False when the file exists but cannot be read or written back.
  bool Optimise(const std::string& path);
  // The rules on lines in memory (the file's lines, in order).
  void OptimiseLines(std::vector<std::string>& lines) const;
  static TItem SplitLine(const std::string& line);
};

}  // namespace ts::ts16
