#pragma once
// The scrambled container of the intermediate file (".bin") and the device file (".inf") that
// the compiler hands to the native 8-bit back end and the sister 8-bit suite: a 4-byte magic,
// 0x01ACCD75 little-endian, then the text with byte i (counted from 0 after the magic) XOR-ed
// with entry (i + 1) mod 64 of the fixed scramble table below.
//
// Writer (the compiler) and readers (the back end, the IDE) must use one table, so the table and
// the two conversions live here, in a header that needs nothing else of the compiler: the back
// end includes it without linking the driver library. The XOR is its own inverse, so
// ScrambleBytes both scrambles and unscrambles.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cv {

inline constexpr uint32_t kIntermediateMagic = 0x01ACCD75u;
inline constexpr size_t kIntermediateHeaderSize = 4;

// Fixed for good: every file ever written with it must stay readable.
inline constexpr std::array<uint8_t, 64> kScrambleTable = {
    0xAF, 0x4A, 0x45, 0x94, 0x89, 0x62, 0xD3, 0x7E, 0xC2, 0xAF, 0x32, 0x2C, 0x7B, 0x77, 0x1A, 0xDF,
    0xD0, 0x48, 0xB4, 0xB0, 0xEE, 0xE2, 0x83, 0x55, 0xFC, 0xAF, 0x1B, 0xFF, 0x4D, 0x75, 0xD7, 0x53,
    0x16, 0x2E, 0x9F, 0xF6, 0x48, 0x42, 0x60, 0xFF, 0xE8, 0x78, 0x62, 0x61, 0xAE, 0xA4, 0xEE, 0xB0,
    0xED, 0xA8, 0xB8, 0x40, 0x76, 0x88, 0xC9, 0x85, 0x70, 0x23, 0xFF, 0xF6, 0x3B, 0x34, 0x2C, 0xAD,
};

// XORs byte i of the text with table entry (i + 1) mod 64. Applying it twice gives the input.
inline void ScrambleBytes(std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) ^ kScrambleTable[(i + 1) % 64]);
}

// The whole file for a text: magic, then the scrambled text.
inline std::string EncodeIntermediate(std::string_view text) {
  std::string out;
  out.reserve(kIntermediateHeaderSize + text.size());
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<char>((kIntermediateMagic >> shift) & 0xFFu));
  std::string body(text);
  ScrambleBytes(body);
  out += body;
  return out;
}

// The text of a whole file, or nothing when the file is shorter than the magic or carries
// another magic.
inline std::optional<std::string> DecodeIntermediate(std::string_view file) {
  if (file.size() < kIntermediateHeaderSize) return std::nullopt;
  uint32_t magic = 0;
  for (size_t i = 0; i < kIntermediateHeaderSize; ++i)
    magic |= static_cast<uint32_t>(static_cast<uint8_t>(file[i])) << (8 * i);
  if (magic != kIntermediateMagic) return std::nullopt;
  std::string body(file.substr(kIntermediateHeaderSize));
  ScrambleBytes(body);
  return body;
}

}  // namespace cv
