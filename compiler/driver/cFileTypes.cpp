// Generated-file extensions and the derived paths of one compilation.
#include "compiler/driver/cFileTypes.h"

#include "compiler/driver/cDodevurer.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

std::string GeneratedFileExtension(uint8_t kind) {
  return KindRules(kind).extension;
}

std::string GeneratedFileExtension() {
  return GeneratedFileExtension(GetDodevurerKind());
}

bool IsGeneratedSourceFile(std::string_view path) {
  return plat::LowerAscii(plat::ExtractFileExt(path)) == GeneratedFileExtension();
}

std::string SourceWithoutExtension(std::string_view sourcePath) {
  return plat::RemoveFileExt(sourcePath);
}

std::string IntermediateFile(std::string_view sourcePath, uint8_t kind) {
  return SourceWithoutExtension(sourcePath) + GeneratedFileExtension(kind);
}

std::string DeviceInfoFile(std::string_view sourcePath) {
  return SourceWithoutExtension(sourcePath) + ".inf";
}

std::string CompileResultsFile(std::string_view sourcePath) {
  return SourceWithoutExtension(sourcePath) + ".qve";
}

}  // namespace cv
