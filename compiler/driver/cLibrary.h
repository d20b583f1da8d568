#pragma once
// TLibrary reads and writes compiled library files (.qcl): a module shipped as its export
// listing and its LZHUF-compressed source text instead of the source itself.
//
// Layout, all integers 32-bit little-endian: magic 0x04092005, version (1), then three items,
// each a length and its bytes: the header notice, the description (the module's export listing
// as one line, its line breaks turned into 0x03 bytes), and the compressed module text.
//
// A file is read into memory whole and checked field by field against the bytes that are left,
// so a damaged file gives a result code and never a crash or a huge allocation. A file is written
// into memory first and then replaces the old one in one step, so a failed save leaves no
// half-written library. The library does no folder search of its own: callers pass the full path
// that the file search (TCompilerFind) resolved.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/driver/cLibraryItem.h"

namespace cv {

class TLibrary {
 public:
  // Result codes.
  enum : int {
    kOk = 0,
    kFailed = 1,      // cannot be opened or created, an item cannot be read or written
    kMissing = 3,     // the file does not exist
    kBadMagic = 4,    // the file does not start with the library magic
    kBadVersion = 5,  // the file's version is above 1
    kNoMemory = 6,    // an item buffer cannot be allocated
    kCompressFailed = 17,
    kExpandFailed = 18,  // the block length or the block cannot be read in full
  };
  static constexpr uint32_t kMagic = 0x04092005;
  static constexpr int32_t kVersion = 1;
  // Larger files are refused (1) before anything is read.
  static constexpr uint64_t kMaxFileSize = 64u << 20;
  // The first line of every library written here; readers do not interpret it.
  static constexpr const char* kNotice = "Corvane BASIC compiled library";
  static constexpr char kLineBreakMark = '\x03';

  std::vector<std::string> header;       // header lines of the last file read or written
  std::vector<std::string> description;  // export listing to save / description read

  // Empties header, description and the saved files (start of each compilation).
  void Reset();
  // True when the file exists, can be read and begins with the magic.
  bool IsLibraryFile(const std::string& path) const;
  // True when this source was saved as a library during the current compilation.
  bool WasSaved(const std::string& sourcePath) const;
  const std::set<std::string>& SavedFiles() const { return savedFiles_; }

  // Reads the header and description into the fields and the module text into the list.
  int Load(const std::string& path, std::vector<std::string>& moduleText);
  // The same on a file's bytes already in memory (the missing-file code 3 cannot occur).
  int LoadFromBytes(std::string_view bytes, std::vector<std::string>& moduleText);
  // Writes the module text with the current description as LibraryPath(sourcePath).
  int Save(const std::string& sourcePath, const std::vector<std::string>& moduleText);

  // The library written for a source: the source's extension replaced by ".qcl" (a dot in a
  // folder name is never taken for the extension).
  static std::string LibraryPath(const std::string& sourcePath);
  // The description's text as the one line stored in a file (every CR and LF made 0x03).
  static std::string EncodeDescription(const std::vector<std::string>& lines);

 private:
  std::set<std::string> savedFiles_;  // lower-cased source paths
  TLibraryItem item_;                 // reused for every item
};

// The process-wide library reader and writer.
TLibrary& Library();

}  // namespace cv
