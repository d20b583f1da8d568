#pragma once
// TLinker frames one compressed block of a library file and runs the LZHUF coder over memory.
// A block is "MLIB", the text's length L and the code; in the file it is preceded by its own
// length C. The coder talks to the streams through 32 KiB read and write buffers.
//
// Both lengths come from the file and are not trusted: C must fit in the bytes left, and L must
// be no more than a sane text size and no more than C bytes of code can hold (each symbol costs
// at least one bit, and the longest match, 60 bytes, at least ten), so a damaged file fails with
// 18 instead of expanding zero bits into gigabytes. Coder failures end as 17 or 18 here; nothing
// is thrown out of this unit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/driver/cLibBinary.h"
#include "compiler/driver/cLibStream.h"

namespace cv {

class TLinker {
 public:
  static constexpr uint32_t kBlockMagic = 0x42494C4D;  // "MLIB" read as a little-endian word
  static constexpr size_t kBufferSize = 32768;
  // Largest module text a block may expand to.
  static constexpr uint32_t kMaxTextLength = 64u << 20;
  // Most text bytes one byte of code can stand for.
  static constexpr uint32_t kMaxExpansion = 48;

  TLinker();

  // Compresses the bytes into a block and writes C and the block. 0, or 17 on any failure.
  int Compress(TLibWriteStream& file, std::string_view text);
  // Reads C and the block and expands it into text. 0, or 18 on any failure. A block without
  // the "MLIB" magic expands to nothing and gives 0.
  int Decompress(TLibReadStream& file, std::string& text);

 private:
  bool ReadByte(uint8_t& byte);
  void WriteBytes(const uint8_t* bytes, size_t count);
  void Flush();

  TLibBinary coder_;
  std::string_view input_;  // the input stream
  size_t inputPosition_ = 0;
  std::string output_;  // the output stream
  std::vector<uint8_t> readBuffer_;
  size_t readFill_ = 0;
  size_t readPosition_ = 0;
  std::vector<uint8_t> writeBuffer_;
  size_t writeFill_ = 0;
};

}  // namespace cv
