#pragma once
// Free functions that the parsers, the syntax tree, the preprocessor and the code generators
// share: integer literals and string quotes, value ranges of a symbol's type, packed source
// positions, the text of a three-address opcode, display names of symbol types, bit-size rounding,
// hexadecimal rendering and the conversion of a real into the chip maker's 32-bit float format.
//
// Design choice: the integer-literal reader and the quote removal are the preprocessor's own
// (cLiteral), so a number means the same in a directive and in a statement; they are reached
// through this header as well. The packed position is the grammar framework's packing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/ast/cSymbol.h"
#include "compiler/driver/cDodevurerKind.h"
#include "compiler/driver/cLiteral.h"
#include "compiler/driver/cPosition.h"

namespace cv {

// ---- value ranges (bits: a type's size in bits) ----
// 2^bits - 1 as a 32-bit value (MaxUnsigned(32) = 4294967295; wider sizes give the same).
uint32_t MaxUnsigned(int32_t bits);
// -2^(bits-1) and 2^(bits-1) - 1 as 32-bit values; 0 for a size of 0 or less.
int32_t MinSigned(int32_t bits);
int32_t MaxSigned(int32_t bits);
// A char or ordinal symbol of n bits: signed -2^(n-1) .. 2^(n-1)-1, unsigned 0 .. 2^n-1; a
// Boolean symbol 0 and 1; any other type (or no symbol) accepts nothing.
bool OrdinalFitsType(const TSym* symbol, int64_t value);
// The same ranges compared as reals; a Boolean symbol accepts 0 to 1.
bool RealFitsType(const TSym* symbol, long double value);
// size div 8 leaves room for the text and its terminating zero.
bool StringFits(int32_t sizeBits, std::string_view text);

// ---- source positions ----
constexpr TPosition MakePosition(int32_t line, int32_t column) {
  return {line, column};
}
// column shl 16 or (line and 0xFFFF): the parsers keep positions so in name lists.
int32_t PackPosition(TPosition position);
TPosition UnpackPosition(int32_t packed);

// ---- texts ----
// The spelling of an opcode (its low 7 bits) for a toolsuite kind; "UNDEFINED" when it has none.
std::string OpcodeText(uint8_t opcode, TDodevurerKind dodevurerKind);
// The same for the selected toolsuite.
std::string OpcodeText(uint8_t opcode);
// The type name the code explorer shows for a symbol; empty for none.
std::string SymTypeName(const TSym* symbol);

// ---- sizes ----
// The limit when 0 < limit < size; 32 when the limit is 0 and the size is above 32; else size.
int32_t ClampBits(int32_t size, int32_t limit);
// The next multiple of 8 at or above a non-negative size.
int32_t RoundUpToByte(int32_t bits);
// Upper-case hexadecimal with at least size div 4 digits; on core 2 the size counts as 32. A
// negative value is masked to 8 bits for sizes 1 and 8, to 16 bits for 16, else to 32 bits.
std::string HexOfSize(int64_t value, int32_t sizeBits);
// The same with the core given (0, 1 or 2).
std::string HexOfSize(int64_t value, int32_t sizeBits, uint8_t core);

// ---- reals ----
// The real as the chip maker's 32-bit float: byte 0 (bits 0-7) the biased exponent, byte 1 the
// sign (0x80) with the mantissa's top seven bits, bytes 2 and 3 the middle and low mantissa bytes.
// Zero gives 0; a value too small for a normal single-precision number also gives 0.
uint32_t RealToMicrochipFloat(long double value);

}  // namespace cv
