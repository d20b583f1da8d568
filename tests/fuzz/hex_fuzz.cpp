// Fuzz target for Intel HEX files. The first byte picks the raw flag, the rest is the file. Any
// result is fine, a crash, hang or sanitizer report is not. A file that loads with the raw flag
// is written back and loaded again, which must give the same image.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "compiler/driver/cHexFile.h"

namespace {

cv::THexFile& Image(int which) {
  static cv::THexFile images[2];
  return images[which];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool raw = data[0] & 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  cv::THexFile& hex = Image(0);
  if (!hex.LoadFromText(text, raw) || !raw) return 0;

  cv::THexFile& again = Image(1);
  if (!again.LoadFromText(hex.SaveToText(), true)) std::abort();
  if (again.UsedCount() != hex.UsedCount() || again.OverflowCount() != hex.OverflowCount()) {
    std::abort();
  }
  for (int32_t a = 0; a <= cv::THexFile::kDirectTop; ++a) {
    if (again.GetEntry(a) != hex.GetEntry(a)) std::abort();
  }
  return 0;
}
