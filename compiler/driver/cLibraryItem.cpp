// Library items: plain ones here, compressed ones through TLinker.
#include "compiler/driver/cLibraryItem.h"

#include <memory>
#include <new>

#include "compiler/driver/cLibraryLinker.h"
#include "platform/Text.h"

namespace cv {

int TLibraryItem::Write(TLibWriteStream& stream) const {
  if (buffer.size() > 0x7FFFFFFFu) return 1;
  try {
    stream.WriteU32(static_cast<uint32_t>(buffer.size()));
    stream.WriteBytes(buffer);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

int TLibraryItem::Read(TLibReadStream& stream) {
  buffer.clear();
  int32_t length = 0;
  std::string_view bytes;
  if (!stream.ReadI32(length) || length < 0 || !stream.ReadBytes(static_cast<size_t>(length), bytes)) {
    return 1;
  }
  try {
    buffer.assign(bytes);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

int TLibraryItem::WriteCompressed(TLibWriteStream& stream) const {
  try {
    auto linker = std::make_unique<TLinker>();
    return linker->Compress(stream, buffer);
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

int TLibraryItem::ReadCompressed(TLibReadStream& stream) {
  buffer.clear();
  try {
    auto linker = std::make_unique<TLinker>();
    return linker->Decompress(stream, buffer);
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

int TLibraryItem::FromStrings(const std::vector<std::string>& list) {
  try {
    buffer = plat::JoinLinesCrLf(list);
  } catch (const std::bad_alloc&) {
    buffer.clear();
    return 6;
  }
  return 0;
}

bool TLibraryItem::ToStrings(std::vector<std::string>& list) const {
  try {
    const size_t end = buffer.find('\0');
    list = plat::SplitLines(std::string_view(buffer).substr(0, end));
  } catch (const std::bad_alloc&) {
    list.clear();
    return true;
  }
  return false;
}

}  // namespace cv
