#pragma once
// The names every compilation starts with, as data: the built-in types with their member views,
// the conversion views between them, the system names and the built-in constants. The tree root
// registers them in this order at creation and after every Clear (TAST.RegisterBuiltins). The
// tables depend on the selected toolsuite (Double is 64 bits wide for kinds 3 and 6, Pointer 32
// bits on core 2, the sign bit of a 32-bit real follows the floating-point mode), so they are
// built afresh for each registration.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/ast/cSymbol.h"

namespace cv {

// A member view of a built-in structure type: a variable of the named type at a bit offset
// (count > 0: an array of that many elements).
struct TBuiltinMember {
  std::string name;
  std::string typeName;
  int32_t count = 0;
  int32_t bitOffset = 0;

  friend bool operator==(const TBuiltinMember&, const TBuiltinMember&) = default;
};

struct TBuiltinType {
  std::string name;
  bool structure = false;  // a structure node with members; else a bare type symbol
  int32_t bits = 0;        // size in bits (for "String": the element size)
  bool isSigned = false;
  uint8_t baseType = 0;
  TKindSet kinds;
  std::string elementTypeName;  // "String": the type of its elements ("char")
  std::vector<TBuiltinMember> members;
};

// A member of the named type at offset 0 that views the whole value as another built-in type.
struct TBuiltinConversionView {
  std::string typeName;
  TBuiltinMember member;
};

struct TSystemName {
  std::string name;
  bool function = false;  // else a sub
  int32_t resultBits = 0;
  uint8_t baseType = 0;
};

struct TBuiltinConstant {
  std::string name;
  int64_t value = 0;
  uint8_t typeCode = 0;  // of the constant's value
  int32_t bits = 0;      // 0: the size the value itself gives
  bool nothing = false;  // the kind member "nothing" joins the value's and the symbol's sets
};

// The tables for the selected toolsuite.
std::vector<TBuiltinType> BuiltinTypes();
std::vector<TBuiltinConversionView> BuiltinConversionViews();
std::vector<TSystemName> SystemNames();
std::vector<TBuiltinConstant> BuiltinConstants();

// The bit at which "IsSigned" of a 32-bit real lies for a floating-point mode: 15 for mode 0
// (native), 23 for mode 1 (microchip), 31 for modes 2 and 3 (native_ieee, ieee).
int32_t RealSignBit(uint8_t floatingPointMode);

}  // namespace cv
