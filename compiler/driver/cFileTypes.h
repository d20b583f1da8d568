#pragma once
// The generated-source extension of each toolsuite kind, and the paths of the files that one
// compilation writes beside its source. Every such path is the source path with the extension
// of its file name replaced: a dot in a folder name ("proj.v2/main") is never taken for the
// start of an extension, so no derived path can leave the source's folder or name another
// file of the project.
#include <cstdint>
#include <string>
#include <string_view>

namespace cv {

// ".bin" (kinds 0, 4), ".pbp" (1), ".gds" (2, 3, 5), ".c" (6), ".txt" for any other kind.
std::string GeneratedFileExtension(uint8_t kind);
// The extension of the selected toolsuite kind.
std::string GeneratedFileExtension();
// The path's extension, lower-cased, is the selected kind's generated extension.
bool IsGeneratedSourceFile(std::string_view path);

// The source path without the extension of its file name.
std::string SourceWithoutExtension(std::string_view sourcePath);
// Source without extension + the generated extension of the kind (the generated source).
std::string IntermediateFile(std::string_view sourcePath, uint8_t kind);
// Source without extension + ".inf" (the device file of kinds 0 and 4).
std::string DeviceInfoFile(std::string_view sourcePath);
// Source without extension + ".qve" (the results file).
std::string CompileResultsFile(std::string_view sourcePath);

}  // namespace cv
