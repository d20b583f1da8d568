// Literal, range, position, opcode, type-name, size and float-format helpers of the tree.
#include "compiler/ast/cASTUtils.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/CocoBase.h"

namespace cv {

// ---- value ranges ---------------------------------------------------------------------------

uint32_t MaxUnsigned(int32_t bits) {
  if (bits <= 0) return 0;
  if (bits >= 32) return 0xFFFFFFFFu;
  return (uint32_t{1} << bits) - 1u;
}

int32_t MinSigned(int32_t bits) {
  if (bits <= 0) return 0;
  if (bits >= 32) return std::numeric_limits<int32_t>::min();
  return -static_cast<int32_t>(uint32_t{1} << (bits - 1));
}

int32_t MaxSigned(int32_t bits) {
  if (bits <= 0) return 0;
  if (bits >= 32) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>((uint32_t{1} << (bits - 1)) - 1u);
}

namespace {

// The inclusive range of an n-bit char or ordinal type, in 128-bit arithmetic so that 64-bit
// types need no special case.
struct TRange {
  __int128 low;
  __int128 high;
};

std::optional<TRange> OrdinalRange(const TSym& symbol) {
  if (symbol.baseType == basetype::kBoolean) return TRange{0, 1};
  if (symbol.baseType != basetype::kChar && symbol.baseType != basetype::kOrdinal) return std::nullopt;
  int32_t n = symbol.SizeInBits();
  if (n <= 0) return std::nullopt;
  if (n > 64) n = 64;
  const __int128 span = static_cast<__int128>(1) << n;
  if (symbol.isSigned) return TRange{-(span / 2), span / 2 - 1};
  return TRange{0, span - 1};
}

}  // namespace

bool OrdinalFitsType(const TSym* symbol, int64_t value) {
  if (symbol == nullptr) return false;
  auto range = OrdinalRange(*symbol);
  return range && value >= range->low && value <= range->high;
}

bool RealFitsType(const TSym* symbol, long double value) {
  if (symbol == nullptr || std::isnan(value)) return false;
  auto range = OrdinalRange(*symbol);
  return range && value >= static_cast<long double>(range->low) &&
         value <= static_cast<long double>(range->high);
}

bool StringFits(int32_t sizeBits, std::string_view text) {
  return static_cast<int64_t>(sizeBits / 8) >= static_cast<int64_t>(text.size()) + 1;
}

// ---- positions ----------------------------------------------------------------------------

int32_t PackPosition(TPosition position) {
  return PackSourcePosition(position);
}
TPosition UnpackPosition(int32_t packed) {
  return UnpackSourcePosition(packed);
}

// ---- opcode texts ---------------------------------------------------------------------------

std::string OpcodeText(uint8_t opcode, TDodevurerKind kind) {
  const bool gcc = kind == dkGCC;
  switch (opcode & 0x7F) {
    case 2:
      return "+";
    case 3:
      return "-";
    case 4:
      return "|";
    case 5:
      return "^";
    case 6:
      return "*";
    case 7:
      return "/";
    case 8:
      return gcc ? "%" : "//";
    case 9:
      return "&";
    case 10:
      return "<<";
    case 11:
      return ">>";
    case 12:
      return gcc ? "==" : "=";
    case 13:
      return "<";
    case 14:
      return ">";
    case 15:
      return "<=";
    case 16:
      return ">=";
    case 17:
      return gcc ? "!=" : "<>";
    case 20:
      return "-";
    case 21:
      return "+";
    case 22:
      return "~";
    case 27:
      return "ORDTOREAL";
    case 28:
      return "REALTOORD";
    case 29:
      return "REALTOREAL";
    case 31:
      if (kind == dkPBP) return "@ Sign#Extend";
      if (kind == dkAllied8 || kind == dkPellion || kind == dkGCC) return "__Sign_Extend";
      return "Sign#Extend";
    case 32:
      return "ASSIGN";
    case 34:
      return "gosub";
    case 35:
      return "INTERNAL CALL";
    case 36:
      return gcc ? "}" : "return";
    case 37:
      if (gcc) return "}";
      if (kind == dkAllied16) return "isr_end";
      if (kind == dkPBP) return "@ retfie";
      return "retfie";
    case 38:
      if (gcc) return "}";
      if (kind == dkAllied16) return "isr_end";
      if (kind == dkPBP) return "@ retfie 1";
      return "retfie fast";
    case 40:
      return "goto";
    case 41:
      return "end";
    case 43:
      return "exit";
    case 44:
      return "return";
    case 45:
      return "continue";
    case 47:
      if (WritesAlliedBasic(kind) || kind == dkGCC) return "__AddrOf_Label_R32";
      return "AddrOf#Label_R32";
    case 48:
      return "BITOF";
    case 49:
      return "BITMASK";
    case 52:
      return "high";
    case 53:
      return "low";
    case 54:
      return "toggle";
    case 55:
      return "input";
    case 56:
      return "output";
    case 57:
      return "Clear#Var";
    case 58:
      if (kind == dkPBP) return "Pause";
      if (gcc) return "__DelayMS";
      return "DelayMS";
    case 59:
      return kind == dkPBP ? "PauseUS" : "DelayUS";
    case 60:
      return "__Delay32";
    default:
      return "UNDEFINED";
  }
}

std::string OpcodeText(uint8_t opcode) {
  return OpcodeText(opcode, GetDodevurerKind());
}

// ---- type names ---------------------------------------------------------------------------

std::string SymTypeName(const TSym* symbol) {
  if (symbol == nullptr) return "";
  // An alias is described by the variable it stands over (a bounded walk: chains never loop in a
  // correct tree, but a faulty one must not hang the code explorer).
  for (int step = 0;
       step < 64 && symbol->aliasFlag && symbol->baseVariable != nullptr && symbol->baseVariable != symbol;
       ++step)
    symbol = symbol->baseVariable;

  if (symbol->referenceTarget != nullptr || symbol->Holds(kind::kEventReference)) return "Pointer";
  const TSym* type = symbol->elementType;
  if (type != nullptr && type != symbol && type->userDeclared &&
      SymKindIn(type->kinds, {kind::kType, kind::kEnumeration}))
    return type->name;
  switch (symbol->baseType) {
    case basetype::kBoolean:
      return "Boolean";
    case basetype::kChar:
      return SymKindIn(symbol->kinds, {kind::kString, kind::kStringArray}) || symbol->IsString() ? "String"
                                                                                                 : "Char";
    case basetype::kReal:
      return "Single";
    case basetype::kString:
      return "String";
    case basetype::kOrdinal:
      if (symbol->isSigned) {
        switch (symbol->elementSize) {
          case 8:
            return "SByte";
          case 16:
            return "Short";
          case 32:
            return "Integer";
          default:
            return "";
        }
      }
      switch (symbol->elementSize) {
        case 1:
          return "Bit";
        case 8:
          return "Byte";
        case 16:
          return "UShort";
        case 32:
          return "UInteger";
        default:
          return "";
      }
    default:
      return symbol->name;
  }
}

// ---- sizes ----------------------------------------------------------------------------------

int32_t ClampBits(int32_t size, int32_t limit) {
  if (limit > 0 && limit < size) return limit;
  if (limit == 0 && size > 32) return 32;
  return size;
}

int32_t RoundUpToByte(int32_t bits) {
  return bits <= 0 ? bits : (bits + 7) / 8 * 8;
}

std::string HexOfSize(int64_t value, int32_t sizeBits, uint8_t core) {
  if (core == 2) sizeBits = 32;
  uint64_t v = static_cast<uint64_t>(value);
  if (value < 0) {
    if (sizeBits == 1 || sizeBits == 8)
      v &= 0xFFu;
    else if (sizeBits == 16)
      v &= 0xFFFFu;
    else
      v &= 0xFFFFFFFFu;
  }
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[v & 0xFu]);
    v >>= 4;
  } while (v != 0);
  const size_t minimum = sizeBits > 0 ? static_cast<size_t>(sizeBits / 4) : 0;
  if (text.size() < minimum) text.insert(0, minimum - text.size(), '0');
  return text;
}

std::string HexOfSize(int64_t value, int32_t sizeBits) {
  return HexOfSize(value, sizeBits, GetDodevurerCore());
}

// ---- the chip maker's float format ---------------------------------------------------------

uint32_t RealToMicrochipFloat(long double value) {
  if (value == 0 || std::isnan(value)) return 0;
  const float x = static_cast<float>(std::fabs(value));
  uint32_t ieee = 0;
  std::memcpy(&ieee, &x, sizeof ieee);
  const uint32_t exponent = (ieee >> 23) & 0xFFu;  // floor(log2 x) + 127 for a normal number
  if (exponent == 0) return 0;                     // below the smallest normal number
  const uint32_t sign = value < 0 ? 0x80u : 0u;
  const uint32_t high = sign | ((ieee >> 16) & 0x7Fu);
  const uint32_t middle = (ieee >> 8) & 0xFFu;
  const uint32_t low = ieee & 0xFFu;
  return exponent | (high << 8) | (middle << 16) | (low << 24);
}

}  // namespace cv
