#pragma once
// TASTDatabase: the language's reserved words in their canonical letter case, and the names that
// source code declares with the preprocessor's #TOKEN directive. The code explorer shows keywords
// and token names in this spelling, and the IDE's editor asks it how to display words. One
// process-wide instance (ASTDatabase) exists for the run of the program.
//
// Design choice: the third name set the explorer hands identifiers to is kept empty on purpose:
// AddName records nothing, HasName is always false and RemoveName does nothing, so no stale
// identifier of an earlier compilation can ever change how a word is shown.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "compiler/driver/cPosition.h"
#include "compiler/driver/cSymTable.h"

namespace cv {

class TPreControl;

class TASTDatabase {
 public:
  TASTDatabase();

  // The reserved word in its canonical letter case, else the name unchanged.
  std::string KeywordSpelling(std::string_view name) const;
  bool IsKeyword(std::string_view name) const;
  // Every reserved word in its canonical letter case (the IDE's editor keeps a copy).
  void ForEachKeyword(const std::function<void(const std::string&)>& visit) const;

  // Records a #TOKEN name with its value unless the name is recorded already (the first value
  // and letter case stay).
  void AddDefine(std::string_view name, int32_t value);
  // When the name is recorded and its packed position is still 0: ((line - 1) shl 16) or
  // ((column - 1) and 0xFFFF).
  void SetDefinePosition(std::string_view name, int32_t line, int32_t column);
  // The recorded name in its recorded letter case, else the name unchanged.
  std::string DefineSpelling(std::string_view name) const;
  bool HasDefine(std::string_view name) const;
  // The recorded value and packed position; -1 and 0 when the name is not recorded.
  int32_t DefineValue(std::string_view name) const;
  int32_t DefinePosition(std::string_view name) const;
  // Empties the defines (the IDE before each explorer run).
  void ClearDefines();

  // The explorer's name set, which stays empty.
  void AddName(std::string_view) {}
  bool HasName(std::string_view) const { return false; }
  void RemoveName(std::string_view) {}
  void ClearNames() {}

  size_t KeywordCount() const { return keywords_.Count(); }

 private:
  TSymTable keywords_{TSymTable::kKeywords};
  TSymTable defines_{TSymTable::kKeywords};
};

// The process-wide database.
TASTDatabase& ASTDatabase();

// Points the preprocessor store's #TOKEN recorder at the process-wide database: every recorded
// token gets its value and its position there. The compile sequence and the IDE call it once.
void ConnectTokenRecorder(TPreControl& store);

}  // namespace cv
