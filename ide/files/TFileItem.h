#pragma once
// TFileItem: one source file open in the IDE, held by one tab of the tab bar. It keeps the file's
// text while another file is shown (bytes as on disk, line ends as the file has them), its change
// marks, line marks and the folded ranges of both editor views, its version numbers and the
// settings of its project files: `<base>.cvp` (INI sections beside the compile's results
// sections, which stay untouched) and `<base>.cvb` (the side file with the folded ranges), where
// <base> is the source path without the extension of its file name.
//
// The design choice a reader needs: the item knows no window. Loading and saving work on bytes
// (generated sources through the scrambled intermediate-file routines, compiled libraries as their
// module text), the project files are written as a new file that replaces the old one, so a failed
// write never leaves half a `.cvp` or `.cvb`, and a side file is read whole and checked before
// anything of it is used.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ide/editor/core/LineColors.h"

namespace cv {
class TASTExplorer;
}
namespace plat {
class TValueReader;
class TValueWriter;
}  // namespace plat

namespace ide {

// File times in nanoseconds since 1970 (0: not recorded).
using TFileTime = int64_t;

struct TFileTimes {
  TFileTime creation = 0;  // the status-change time: Linux keeps no creation time for every file
  TFileTime access = 0;
  TFileTime write = 0;
  bool operator==(const TFileTimes&) const = default;
};
// The times of an existing file; false when it cannot be read.
bool ReadFileTimes(const std::string& path, TFileTimes& times);

// One folded range of an editor view in the side file's framing: four integers, two booleans and
// a string. The view stores the header line of the folded range, the line after its last line,
// the range's first character position, its line count, the folded flag, a reserved flag, and the
// header line's text.
struct TSavedFold {
  int32_t line = 0;
  int32_t endLine = 0;
  int32_t position = 0;
  int32_t lineCount = 0;
  bool folded = true;
  bool reserved = false;
  std::string text;
  bool operator==(const TSavedFold&) const = default;
};
using TFoldState = std::vector<TSavedFold>;

void WriteFoldList(plat::TValueWriter& out, const TFoldState& folds);
// False (and the list untouched) on a damaged list: a count below 0 or beyond what the bytes can
// hold, or a value of another type.
bool ReadFoldList(plat::TValueReader& in, TFoldState& folds);

inline constexpr int32_t kSideFileMagic = 0x16042012;
inline constexpr int32_t kSideFileVersion = 1;
std::string EncodeSideFile(int64_t sourceSize, const TFoldState& upper, const TFoldState& lower);
// True when the bytes are a side file of this magic, written for a source of this size, with two
// whole fold lists; the lists are set only then.
bool DecodeSideFile(std::string_view bytes, int64_t sourceSize, TFoldState& upper, TFoldState& lower);

// major << 24 | minor << 16 | release << 8 | build, each taken as its low byte.
uint32_t PackVersion(int major, int minor, int release, int build);

struct TVersionNumbers {
  bool enable = true;
  int rollover = 9;
  int major = 0, minor = 0, release = 0;
  int build = 1;
  bool operator==(const TVersionNumbers&) const = default;
};

// Drive A: does not exist on Linux, so no path lies on it. (A text test for "a:" would refuse
// names such as "data:x".)
bool IsDriveAPath(std::string_view path);
// The file exists and this process cannot write it.
bool IsReadOnlyFile(const std::string& path);
// The name starts with "untitled." in any case.
bool IsUntitled(std::string_view path);

class TFileItem {
 public:
  TFileItem();
  ~TFileItem();
  TFileItem(const TFileItem&) = delete;
  TFileItem& operator=(const TFileItem&) = delete;

  // The code-explorer model of the file, filled by background re-parses.
  cv::TASTExplorer& Explorer() { return *explorer_; }

  TFileTimes times;
  std::string path, folder, extension, fileName;  // folder with its trailing "/"; extension with its dot
  std::string statusMessage = "Ready";
  int statusPicture = 0;
  std::string text;                // the file's bytes
  std::vector<bool> changedLines;  // per line: changed since the last save
  bool modified = false;
  bool systemFile = false;
  bool buildRoot = false;
  bool resultsVisible = false;
  uint8_t resultsView = 0;
  int resultsHeight = 117;
  TVersionNumbers version;
  TLineColorList lineMarks;
  TFoldState upperFolds, lowerFolds;

  // Sets the path and its parts, the system-file mark for the library and includes folders, and
  // reads the file when it exists (an unreadable file leaves an empty text); records its times
  // and clears the modified mark.
  void Load(const std::string& path);
  // Writes the text; on failure the write-failure handler runs and the item stays modified.
  bool Save();
  bool SaveAs(const std::string& path);
  bool ChangedOnDisk() const;
  bool IsGeneratedSource() const;

  std::string ProjectIniFile() const;   // <base>.cvp
  std::string ProjectSideFile() const;  // <base>.cvb
  bool HasProjectFile() const;
  // Whether SaveProject writes anything for this item.
  bool ProjectFilesAllowed() const;
  void SaveProject();
  void LoadProject();

  void AdvanceVersion();
  std::string VersionText() const;

  // Runs when a save fails (the main window shows the file-permission help topic).
  static void SetWriteFailedHandler(std::function<void(const TFileItem&)> handler);

 private:
  void SetPath(const std::string& path);
  std::unique_ptr<cv::TASTExplorer> explorer_;
};

// The name a "Filename" of a project file's "Project" section points to: the path itself unless
// it is an existing ".cvp" whose named file exists.
std::string GetFilenameFromProject(const std::string& path);

}  // namespace ide
