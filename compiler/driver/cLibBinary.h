#pragma once
// TLibBinary: the LZHUF coder of compiled library files. LZSS over a 4096-byte ring, with the
// longest match found in a binary search tree of the strings in the ring, and the output symbols
// (256 literal bytes and the match lengths 3 to 60) coded by an adaptive Huffman tree; the upper
// six bits of a match distance go through a fixed prefix code, the lower six bits verbatim.
//
// The coder reproduces the classic LZHUF code stream bit for bit, so its tables, tie-breaks and
// tree updates must not be "improved": any change makes stored libraries unreadable elsewhere.
// It works through two byte callbacks and knows nothing of files. The only failure it can meet
// is a work table that cannot be allocated; it raises LibBinException for that, and the library
// code (TLinker) turns it into a result code, so no exception leaves the library functions.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace cv {

class LibBinException : public std::exception {
 public:
  const char* what() const noexcept override { return "Cannot create library"; }
};

class TLibBinary {
 public:
  // Delivers the next input byte; false when there is none.
  using Reader = std::function<bool(uint8_t& byte)>;
  // Takes the next output bytes.
  using Writer = std::function<void(const uint8_t* bytes, size_t count)>;

  // Codes the reader's bytes until it reports the end, then writes the last partial byte.
  // Returns the number of input bytes read.
  uint32_t Encode(const Reader& read, const Writer& write);
  // Produces exactly count bytes from the code stream; past the end of the stream the reader's
  // missing bytes count as zero bits.
  void Decode(uint32_t count, const Reader& read, const Writer& write);

  // Bytes of code written by the last Encode.
  uint32_t CodeSize() const { return codeSize_; }

 private:
  uint32_t codeSize_ = 0;
};

}  // namespace cv
