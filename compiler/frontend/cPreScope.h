#pragma once
// TPreScope: one conditional scope of the preprocessor. A file scope is pushed for each file the
// preprocessor reads, a conditional scope for each #IF, #IFDEF and #IFNDEF. Scopes never remove
// lines: an inactive region is blanked in the file's in-memory line list when it ends, so every
// line number stays that of the source file. The scope-stack operations and the conditional
// directives of TPreControl are in cPreScope.cpp.
//
// Design choice: a scope that opens inside an inactive region is marked "inside inactive" and
// neither evaluates nor blanks anything itself; the enclosing region's blanking covers it.
#include <string>
#include <vector>

#include "compiler/driver/cPosition.h"
#include "platform/Object.h"

namespace cv {

class TPreScope : public plat::TObject {
 public:
  TPreScope(std::string fileName, std::vector<std::string>* lines)
      : fileName(std::move(fileName)), lines(lines) {}

  std::string fileName;
  std::vector<std::string>* lines;  // the file's lines, owned by the preprocessor's file cache
  bool active = true;               // lines are taken
  bool taken = false;               // a branch of this #IF chain has been taken
  bool insideInactive = false;      // opened inside an inactive region
  TPosition regionStart{-1, -1};    // where the current inactive region began

  // Empties line `line` (counted from 1) when the list has it.
  void BlankLine(int32_t line);
  // Empties the lines from the region start to `endLine`, both included.
  void BlankRegion(int32_t endLine);
};

}  // namespace cv
