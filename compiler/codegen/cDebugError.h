#pragma once
// The one failure the debug output reports to its caller: a ".idf" or ".cof" file that cannot be
// written. Everything else the debug writers meet (missing or malformed toolsuite files, lines
// they cannot read) makes a value absent and is passed over, as the file formats allow.
#include <stdexcept>
#include <string>

namespace cv {

class EDebugFileError : public std::runtime_error {
 public:
  explicit EDebugFileError(const std::string& path)
      : std::runtime_error("Cannot write debug file " + path), path_(path) {}
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace cv
