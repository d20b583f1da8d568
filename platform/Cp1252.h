#pragma once
// Windows-1252, the 8-bit code page of the system's texts. Sources, generated tables and the text
// exchanged with the IDE stay bytes; the windows decode and encode at the edge (editor, clipboard,
// titles). The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control of the same number, as Windows' own conversion does, so every byte survives a round
// trip.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The Unicode code point of one byte.
char32_t Cp1252ToUnicode(uint8_t byte);
// The byte of a code point, or nothing when the code page has none.
std::optional<uint8_t> UnicodeToCp1252(char32_t codePoint);

// Whole texts: bytes to UTF-8, and UTF-8 to bytes (a code point without a byte, or a broken UTF-8
// sequence, becomes the replacement byte).
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

}  // namespace plat
