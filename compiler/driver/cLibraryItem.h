#pragma once
// TLibraryItem: one length-prefixed item of a compiled library file, as plain bytes or as a
// compressed block, and its conversion from and to a list of text lines. An item's text is the
// lines each followed by CR LF; reading it back stops at the first zero byte, as the text was
// always handed on as a zero-terminated string.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/driver/cLibStream.h"

namespace cv {

class TLibraryItem {
 public:
  std::string buffer;  // the item's bytes; its size is the item length

  // The 32-bit length, then the bytes. 0, or 1 on failure.
  int Write(TLibWriteStream& stream) const;
  // The 32-bit length, then that many bytes. 0, or 1 when the length is negative or more than
  // the bytes left in the stream.
  int Read(TLibReadStream& stream);
  // The buffer as a compressed block: 0, 17 (coder failed), or 1 when it cannot run at all.
  int WriteCompressed(TLibWriteStream& stream) const;
  // A compressed block into the buffer: 0, 18 (block bad or short), or 1 when it cannot run.
  int ReadCompressed(TLibReadStream& stream);

  // The list's text (each line followed by CR LF). 6 when the buffer cannot be allocated, else 0.
  int FromStrings(const std::vector<std::string>& list);
  // Sets the list from the bytes up to the first zero byte, split at CR LF, LF or CR. Returns
  // false on success and true when that fails.
  bool ToStrings(std::vector<std::string>& list) const;
};

}  // namespace cv
