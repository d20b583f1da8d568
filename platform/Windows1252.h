#pragma once
// Windows-1252, the 8-bit code page of the system's sources and exchanged texts, at the edge of the
// windows that show them (editor, clipboard, titles). Every one of the 256 bytes maps to one
// Unicode character in the Basic Multilingual Plane, so a text keeps its length in characters and
// a byte position is a character position. The five bytes the code page leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number, as Windows does, which makes
// decoding and encoding lossless for every byte string.
#include <string>
#include <string_view>

namespace plat {

// The Unicode character of one byte.
char16_t Windows1252ToUnicode(unsigned char byte);
// The byte of a Unicode character, or -1 when the code page has none.
int UnicodeToWindows1252(char32_t ch);

// Bytes to UTF-16 and back; a character without a byte becomes the replacement byte.
std::u16string DecodeWindows1252(std::string_view bytes);
std::string EncodeWindows1252(std::u16string_view text, char replacement = '?');

// Bytes to UTF-8 and back (UTF-8 that is not well formed: each bad byte becomes the replacement).
std::string Windows1252ToUtf8(std::string_view bytes);
std::string Utf8ToWindows1252(std::string_view utf8, char replacement = '?');

}  // namespace plat
