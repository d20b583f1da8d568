// One compressed block: the frame around the coder, and the buffers between it and memory.
#include "compiler/driver/cLibraryLinker.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace cv {

TLinker::TLinker() : readBuffer_(kBufferSize), writeBuffer_(kBufferSize) {}

bool TLinker::ReadByte(uint8_t& byte) {
  if (readPosition_ == readFill_) {
    readFill_ = std::min(kBufferSize, input_.size() - inputPosition_);
    readPosition_ = 0;
    if (readFill_ == 0) return false;
    std::memcpy(readBuffer_.data(), input_.data() + inputPosition_, readFill_);
    inputPosition_ += readFill_;
  }
  byte = readBuffer_[readPosition_++];
  return true;
}

// Appends to the write buffer, which goes to the output stream when the next bytes would pass
// its end; a call with no bytes flushes what is left.
void TLinker::WriteBytes(const uint8_t* bytes, size_t count) {
  if (count == 0 || writeFill_ + count > kBufferSize) Flush();
  if (count == 0) return;
  if (count > kBufferSize) {
    output_.append(reinterpret_cast<const char*>(bytes), count);
    return;
  }
  std::memcpy(writeBuffer_.data() + writeFill_, bytes, count);
  writeFill_ += count;
}

void TLinker::Flush() {
  output_.append(reinterpret_cast<const char*>(writeBuffer_.data()), writeFill_);
  writeFill_ = 0;
}

int TLinker::Compress(TLibWriteStream& file, std::string_view text) {
  constexpr int kFailed = 17;
  if (text.size() > 0x7FFFFFFFu) return kFailed;
  try {
    input_ = text;
    inputPosition_ = readFill_ = readPosition_ = writeFill_ = 0;
    output_.clear();
    uint8_t head[8];
    const uint32_t fields[2] = {kBlockMagic, static_cast<uint32_t>(text.size())};
    for (int i = 0; i < 8; ++i) head[i] = static_cast<uint8_t>(fields[i / 4] >> (8 * (i % 4)));
    WriteBytes(head, sizeof head);
    const uint32_t read = coder_.Encode([this](uint8_t& b) { return ReadByte(b); },
                                        [this](const uint8_t* b, size_t n) { WriteBytes(b, n); });
    WriteBytes(nullptr, 0);
    if (read != text.size() || output_.size() > 0x7FFFFFFFu) return kFailed;
    file.WriteU32(static_cast<uint32_t>(output_.size()));
    file.WriteBytes(output_);
  } catch (const LibBinException&) {
    return kFailed;
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
  return 0;
}

int TLinker::Decompress(TLibReadStream& file, std::string& text) {
  constexpr int kFailed = 18;
  text.clear();
  int32_t blockLength = 0;
  std::string_view block;
  if (!file.ReadI32(blockLength) || blockLength < 0 ||
      !file.ReadBytes(static_cast<size_t>(blockLength), block)) {
    return kFailed;
  }
  TLibReadStream frame(block);
  uint32_t magic = 0;
  if (!frame.ReadU32(magic) || magic != kBlockMagic) return 0;
  uint32_t length = 0;
  if (!frame.ReadU32(length)) return kFailed;
  const uint64_t codeBytes = frame.Left();
  if (length > kMaxTextLength || length > codeBytes * kMaxExpansion) return kFailed;
  try {
    std::string_view code;
    frame.ReadBytes(frame.Left(), code);
    input_ = code;
    inputPosition_ = readFill_ = readPosition_ = writeFill_ = 0;
    output_.clear();
    output_.reserve(length);
    coder_.Decode(
        length, [this](uint8_t& b) { return ReadByte(b); },
        [this](const uint8_t* b, size_t n) { WriteBytes(b, n); });
    WriteBytes(nullptr, 0);
    text.swap(output_);
  } catch (const LibBinException&) {
    return kFailed;
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
  return 0;
}

}  // namespace cv
