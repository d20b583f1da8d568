#pragma once
// TPreSym: one symbol of the preprocessor's store. A symbol is a constant (#CONST and the
// predefined constants), a define or option (#OPTION, #SYSOPTION, #DEFINE, #EXTERNAL) or a system
// symbol (#VARIABLE, the device facts and the predefined system symbols), and holds at most one
// value of the kinds a directive value has.
//
// Design choice: the payload fields of all kinds sit side by side, as the store keeps them; the
// kind says which one counts. A boolean is held in the ordinal field as 0 or 1.
#include <cstdint>
#include <string>

#include "compiler/frontend/cPreExp.h"
#include "platform/Object.h"

namespace cv {

inline constexpr uint8_t kPreClassConst = 3;
inline constexpr uint8_t kPreClassDefine = 4;
inline constexpr uint8_t kPreClassSystem = 5;

class TPreSym : public plat::TObject {
 public:
  std::string name;        // as declared; lookups ignore case
  int32_t fileIndex = -1;  // into the store's file-name list; -1 for predefined symbols
  int32_t line = 0;
  int32_t column = 0;
  uint8_t symClass = 0;
  uint8_t kind = kPreKindNone;
  std::string stringValue;    // kind 4
  int64_t ordinalValue = 0;   // kinds 1 and 2
  long double realValue = 0;  // kind 3
  bool defined = false;       // define/option symbols: declared and not undefined since
  bool hasValue = false;      // define/option symbols: a value was given
  bool isOption = false;      // declared by #OPTION or #SYSOPTION
  bool external = false;      // declared by #EXTERNAL

  bool IsConstant() const { return symClass == kPreClassConst; }
  bool IsDefine() const { return symClass == kPreClassDefine; }
  bool IsSystem() const { return symClass == kPreClassSystem; }
  bool IsConstOrSystem() const { return IsConstant() || IsSystem(); }
  bool IsDefinedDefine() const { return IsDefine() && defined; }
  bool IsDefinedOption() const { return IsDefine() && defined && isOption; }
  bool IsOrdinal() const { return kind == kPreKindOrdinal; }

  TPosition Position() const { return {line, column}; }

  // Takes the value's kind and payload (the empty value clears the kind).
  void TakeValue(const TPreExp& value);
  // A new value of the symbol's kind and payload at a position (kind 0 gives the empty value).
  TPreValue MakeValue(TPosition pos) const;
};

}  // namespace cv
