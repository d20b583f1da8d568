// Fuzz target for compiled library files. Each input is read as a whole .qcl file (any result
// code is fine, a crash, hang or sanitizer report is not), and is also compressed as a module
// text and expanded again, which must give the input back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cLibraryLinker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  cv::TLibrary library;
  std::vector<std::string> text;
  const int result = library.LoadFromBytes(bytes, text);
  if (result != 0 && result != 1 && result != 4 && result != 5 && result != 18) std::abort();

  cv::TLibWriteStream out;
  if (cv::TLinker().Compress(out, bytes) != 0) std::abort();
  cv::TLibReadStream in(out.Bytes());
  std::string back;
  if (cv::TLinker().Decompress(in, back) != 0 || back != bytes || in.Left() != 0) std::abort();
  return 0;
}
