#pragma once
// TASTUnique: the names and running numbers of generated code: labels, procedure names, overload
// names, constant-data names, and the procedure, structure and code-place numbers. One
// process-wide instance (ASTUnique) is reset at the start of every compilation, so a compilation
// always produces the same names.
//
// The generated names follow the toolsuite's rule: the base name with "$" replaced by "_" and a
// number appended (the base name's own count for the outside toolsuites, one running count of the
// whole compilation for the native kinds 0 and 4, which also cut long names to 20 characters).
// That rule alone can give two different requests the same text ("X$" and "X_" both clean to
// "X_"; "Loop1" with count 0 and "Loop" with count 10 both give "Loop10"). Design choice: every
// name handed out is remembered for the compilation, ignoring letter case; when the rule's result
// was handed out already, the count moves on until it gives a fresh name. Names that do not
// collide come out exactly as the rule makes them.
//
// The four process-wide listing settings (debug-information flag, show comments, show assembler
// comments, GCC optimisation level) are the compile options' (cCompilerOptions.h) and are reached
// through this header as well.
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/driver/cDodevurerKind.h"
#include "compiler/driver/cSymTable.h"
#include "compiler/frontend/cCompilerOptions.h"

namespace cv {

class TASTUnique {
 public:
  // Empties the name counters and the handed-out names; procedure and structure counters to 1,
  // global name counter and place counter to 0.
  void Reset();

  // How many names were made from this base name so far (0 the first time); counts one more.
  // The counter is keyed by the base name as passed, ignoring letter case.
  int32_t NextCount(std::string_view baseName);
  // Every "$" replaced by "_".
  static std::string CleanName(std::string_view name);
  // A unique name for the selected toolsuite kind.
  std::string UniqueName(std::string_view baseName);
  std::string UniqueName(std::string_view baseName, TDodevurerKind dodevurerKind);
  // "OL_" + count + "_" + CleanName(base): the name of one member of an overload set.
  std::string OverloadName(std::string_view baseName);

  int32_t NextProcNumber() { return procCounter_++; }
  int32_t NextStructNumber() { return structCounter_++; }
  int32_t NextPlaceNumber() { return placeCounter_++; }

  // A name was handed out in this compilation (letter case ignored).
  bool WasIssued(std::string_view name) const { return issued_.Find(name) != nullptr; }

 private:
  std::string Issue(std::string name);

  TSymTable counters_{TSymTable::kLarge};
  TSymTable issued_{TSymTable::kLarge};
  int32_t procCounter_ = 1;
  int32_t globalCounter_ = 0;
  int32_t structCounter_ = 1;
  int32_t placeCounter_ = 0;
};

// The process-wide generator.
TASTUnique& ASTUnique();

}  // namespace cv
