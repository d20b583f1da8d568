// Loading and saving compiled library files.
#include "compiler/driver/cLibrary.h"

#include <filesystem>
#include <fstream>
#include <new>

#include "compiler/driver/cLibStream.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

void TLibrary::Reset() {
  header.clear();
  description.clear();
  savedFiles_.clear();
}

bool TLibrary::IsLibraryFile(const std::string& path) const {
  if (!plat::FileExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  char magic[4];
  if (!in.read(magic, sizeof magic)) return false;
  TLibReadStream stream(std::string_view(magic, sizeof magic));
  uint32_t value = 0;
  return stream.ReadU32(value) && value == kMagic;
}

bool TLibrary::WasSaved(const std::string& sourcePath) const {
  return savedFiles_.count(plat::LowerAscii(sourcePath)) != 0;
}

std::string TLibrary::LibraryPath(const std::string& sourcePath) {
  return plat::ChangeFileExt(sourcePath, ".qcl");
}

std::string TLibrary::EncodeDescription(const std::vector<std::string>& lines) {
  std::string text = plat::JoinLinesCrLf(lines);
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = kLineBreakMark;
  }
  return text;
}

int TLibrary::Load(const std::string& path, std::vector<std::string>& moduleText) {
  moduleText.clear();
  if (!plat::FileExists(path)) return kMissing;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileSize) return kFailed;
  std::string bytes;
  try {
    if (!plat::ReadFileBytes(path, bytes)) return kFailed;
    return LoadFromBytes(bytes, moduleText);
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
}

int TLibrary::LoadFromBytes(std::string_view bytes, std::vector<std::string>& moduleText) {
  moduleText.clear();
  TLibReadStream stream(bytes);
  uint32_t magic = 0;
  if (!stream.ReadU32(magic) || magic != kMagic) return kBadMagic;
  int32_t version = 0;
  if (!stream.ReadI32(version)) return kFailed;
  if (version > kVersion) return kBadVersion;

  header.clear();
  description.clear();
  if (item_.Read(stream) != kOk || item_.ToStrings(header)) return kFailed;
  if (item_.Read(stream) != kOk || item_.ToStrings(description)) return kFailed;
  const int result = item_.ReadCompressed(stream);
  if (result != kOk) return result;
  return item_.ToStrings(moduleText) ? kFailed : kOk;
}

int TLibrary::Save(const std::string& sourcePath, const std::vector<std::string>& moduleText) {
  try {
    TLibWriteStream stream;
    stream.WriteU32(kMagic);
    stream.WriteU32(static_cast<uint32_t>(kVersion));

    header = {kNotice};
    int result = item_.FromStrings(header);
    if (result == kOk) result = item_.Write(stream);
    if (result != kOk) return result;

    item_.buffer.clear();
    const std::string line = EncodeDescription(description);
    if (!line.empty()) result = item_.FromStrings({line});
    if (result == kOk) result = item_.Write(stream);
    if (result != kOk) return result;

    result = item_.FromStrings(moduleText);
    if (result == kOk) result = item_.WriteCompressed(stream);
    item_.buffer.clear();
    if (result != kOk) return result;

    if (!plat::WriteFileAtomic(LibraryPath(sourcePath), stream.Bytes())) return kFailed;
    savedFiles_.insert(plat::LowerAscii(sourcePath));
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
  return kOk;
}

TLibrary& Library() {
  static TLibrary library;
  return library;
}

}  // namespace cv
