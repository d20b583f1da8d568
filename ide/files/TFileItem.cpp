// The source file item and its project files (see the header).
#include "ide/files/TFileItem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "compiler/ast/cASTExplorer.h"
#include "compiler/driver/cCompilerIncludes.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cStreamIMC.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ValueStream.h"

namespace ide {

namespace {

std::function<void(const TFileItem&)>& WriteFailedHandler() {
  static std::function<void(const TFileItem&)> handler;
  return handler;
}

TFileTime Nanoseconds(const struct timespec& t) {
  return static_cast<TFileTime>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && plat::LowerAscii(text).rfind(plat::LowerAscii(prefix), 0) == 0;
}

// The generated source of the native kinds (the native back end and Quorvel) is the scrambled
// intermediate file; the others are text.
bool ScrambledKind() {
  return cv::WritesNativeText(cv::GetDodevurerKind());
}

}  // namespace

bool ReadFileTimes(const std::string& path, TFileTimes& times) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
  times.creation = Nanoseconds(st.st_ctim);
  times.access = Nanoseconds(st.st_atim);
  times.write = Nanoseconds(st.st_mtim);
  return true;
}

void WriteFoldList(plat::TValueWriter& out, const TFoldState& folds) {
  out.Integer(static_cast<int64_t>(folds.size()));
  for (const TSavedFold& r : folds) {
    out.Integer(r.line);
    out.Integer(r.endLine);
    out.Integer(r.position);
    out.Integer(r.lineCount);
    out.Boolean(r.folded);
    out.Boolean(r.reserved);
    out.String(r.text);
  }
}

bool ReadFoldList(plat::TValueReader& in, TFoldState& folds) {
  const int64_t count = in.Integer();
  if (!in.ok() || count < 0) return false;
  TFoldState read;
  for (int64_t i = 0; i < count; ++i) {
    // A count beyond what the rest of the bytes can hold ends at the first range that breaks off,
    // without ever reserving room for it.
    TSavedFold r;
    r.line = in.Integer32();
    r.endLine = in.Integer32();
    r.position = in.Integer32();
    r.lineCount = in.Integer32();
    r.folded = in.Boolean();
    r.reserved = in.Boolean();
    r.text = in.String();
    if (!in.ok()) return false;
    read.push_back(std::move(r));
  }
  folds = std::move(read);
  return true;
}

std::string EncodeSideFile(int64_t sourceSize, const TFoldState& upper, const TFoldState& lower) {
  plat::TValueWriter out;
  out.Integer(kSideFileMagic);
  out.Integer(kSideFileVersion);
  out.Integer(sourceSize);
  WriteFoldList(out, upper);
  WriteFoldList(out, lower);
  return out.Bytes();
}

bool DecodeSideFile(std::string_view bytes, int64_t sourceSize, TFoldState& upper, TFoldState& lower) {
  plat::TValueReader in(bytes);
  if (in.Integer() != kSideFileMagic || !in.ok()) return false;
  in.Integer();  // the format version
  const int64_t size = in.Integer();
  if (!in.ok() || size < 0 || size != sourceSize) return false;
  TFoldState u, l;
  if (!ReadFoldList(in, u) || !ReadFoldList(in, l)) return false;
  upper = std::move(u);
  lower = std::move(l);
  return true;
}

uint32_t PackVersion(int major, int minor, int release, int build) {
  return (static_cast<uint32_t>(major & 0xFF) << 24) | (static_cast<uint32_t>(minor & 0xFF) << 16) |
         (static_cast<uint32_t>(release & 0xFF) << 8) | static_cast<uint32_t>(build & 0xFF);
}

bool IsDriveAPath(std::string_view) {
  return false;
}

bool IsReadOnlyFile(const std::string& path) {
  return plat::FileExists(path) && ::access(path.c_str(), W_OK) != 0;
}

bool IsUntitled(std::string_view path) {
  return plat::LowerAscii(plat::ExtractFileName(path)).rfind("untitled.", 0) == 0;
}

// ---- the item ---------------------------------------------------------------------------------

TFileItem::TFileItem() : explorer_(std::make_unique<cv::TASTExplorer>()) {}
TFileItem::~TFileItem() = default;

void TFileItem::SetWriteFailedHandler(std::function<void(const TFileItem&)> handler) {
  WriteFailedHandler() = std::move(handler);
}

void TFileItem::SetPath(const std::string& p) {
  path = p;
  const std::string dir = plat::ExtractFileDir(p);
  folder = dir.empty() ? "" : (dir.back() == '/' ? dir : dir + "/");
  extension = plat::ExtractFileExt(p);
  fileName = plat::ExtractFileName(p);
}

bool TFileItem::IsGeneratedSource() const {
  return cv::IsGeneratedSourceFile(path);
}

void TFileItem::Load(const std::string& p) {
  SetPath(p);
  if (cv::IsLibraryOrIncludesPath(p)) systemFile = true;
  text.clear();
  changedLines.clear();
  if (plat::FileExists(p)) {
    std::string bytes;
    if (IsGeneratedSource()) {
      if (plat::ReadFileBytes(p, bytes)) {
        if (!ScrambledKind())
          text = std::move(bytes);
        else if (auto decoded = cv::DecodeIntermediate(bytes))
          text = std::move(*decoded);
      }
    } else if (cv::Library().IsLibraryFile(p)) {
      systemFile = true;
      std::vector<std::string> lines;
      cv::TLibrary reader;
      if (reader.Load(p, lines) == 0)
        for (const std::string& line : lines) text += line + "\r\n";
    } else if (plat::ReadFileBytes(p, bytes)) {
      text = std::move(bytes);
    }
    ReadFileTimes(p, times);
  }
  modified = false;
}

bool TFileItem::Save() {
  const std::string bytes = IsGeneratedSource() && ScrambledKind() ? cv::EncodeIntermediate(text) : text;
  if (!plat::WriteFileAtomic(path, bytes)) {
    if (WriteFailedHandler()) WriteFailedHandler()(*this);
    return false;
  }
  ReadFileTimes(path, times);
  modified = false;
  return true;
}

bool TFileItem::SaveAs(const std::string& p) {
  SetPath(p);
  return Save();
}

bool TFileItem::ChangedOnDisk() const {
  if (!plat::FileExists(path)) return false;
  TFileTimes now;
  // A file whose times cannot be read counts as unchanged.
  if (!ReadFileTimes(path, now)) return false;
  return now.write != times.write;
}

// ---- project files ---------------------------------------------------------------------------

std::string TFileItem::ProjectIniFile() const {
  return cv::SourceWithoutExtension(path) + ".cvp";
}

std::string TFileItem::ProjectSideFile() const {
  return cv::SourceWithoutExtension(path) + ".cvb";
}

bool TFileItem::HasProjectFile() const {
  return !path.empty() && plat::FileExists(ProjectIniFile());
}

bool TFileItem::ProjectFilesAllowed() const {
  return !systemFile && plat::LowerAscii(extension) == ".bas" &&
         !StartsWithNoCase(path, cv::LibraryFolder()) && !StartsWithNoCase(path, cv::UserLibraryFolder()) &&
         !IsDriveAPath(path) && !IsGeneratedSource() && plat::FileExists(path);
}

void TFileItem::SaveProject() {
  if (!ProjectFilesAllowed()) return;
  if (!cv::IsLibraryOrIncludesPath(path)) {
    plat::IniFile ini(ProjectIniFile());
    ini.WriteString("Project", "Data", ProjectSideFile());
    ini.WriteString("Project", "Filename", path);
    ini.WriteBool("Project", "Root", buildRoot);
    ini.WriteBool("Version", "Enable", version.enable);
    ini.WriteInteger("Version", "Rollover", version.rollover);
    ini.WriteInteger("Version", "Major", version.major);
    ini.WriteInteger("Version", "Minor", version.minor);
    ini.WriteInteger("Version", "Release", version.release);
    ini.WriteInteger("Version", "Build", version.build);
    ini.WriteBool("Results", "Visible", resultsVisible);
    ini.WriteInteger("Results", "Height", resultsHeight);
    ini.WriteInteger("Results", "View", resultsView == 0 ? 1 : resultsView == 1 ? 2 : 0);
    ini.WriteString("Status", "Message", statusMessage);
    ini.WriteInteger("Status", "Image", statusPicture);
    ini.UpdateFile();  // a failure is silent
  }
  struct stat st {};
  const int64_t size = ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
  plat::WriteFileAtomic(ProjectSideFile(), EncodeSideFile(size, upperFolds, lowerFolds));
}

void TFileItem::LoadProject() {
  if (IsDriveAPath(path)) return;
  if (plat::FileExists(ProjectIniFile())) {
    const plat::IniFile ini(ProjectIniFile());
    if (ini.Loaded()) {
      buildRoot = ini.ReadBool("Project", "Root", false);
      version.enable = ini.ReadBool("Version", "Enable", true);
      version.rollover = ini.ReadInteger("Version", "Rollover", 255);
      if (version.rollover < 0 || version.rollover > 255) version.rollover = 255;
      version.major = ini.ReadInteger("Version", "Major", 0);
      version.minor = ini.ReadInteger("Version", "Minor", 0);
      version.release = ini.ReadInteger("Version", "Release", 0);
      version.build = ini.ReadInteger("Version", "Build", 0);
      resultsVisible = ini.ReadBool("Results", "Visible", false);
      resultsHeight = ini.ReadInteger("Results", "Height", 117);
      const int view = ini.ReadInteger("Results", "View", 0);
      if (view == 1)
        resultsView = 0;
      else if (view == 2)
        resultsView = 1;
      else
        resultsVisible = false;
      statusMessage = ini.ReadString("Status", "Message", "Ready");
      statusPicture = ini.ReadInteger("Status", "Image", 0);
      if (statusPicture < 0 || statusPicture > 4) statusPicture = 0;
    }
  }
  if (plat::FileExists(ProjectSideFile())) {
    std::string bytes;
    struct stat st {};
    if (plat::ReadFileBytes(ProjectSideFile(), bytes) && ::stat(path.c_str(), &st) == 0)
      DecodeSideFile(bytes, static_cast<int64_t>(st.st_size), upperFolds, lowerFolds);
  }
}

// ---- version numbers -------------------------------------------------------------------------

void TFileItem::AdvanceVersion() {
  if (!version.enable) return;
  TVersionNumbers& v = version;
  if (++v.build > v.rollover) {
    v.build = 0;
    ++v.release;
  }
  if (v.release > v.rollover) {
    v.release = 0;
    ++v.minor;
  }
  if (v.minor > v.rollover) {
    v.minor = 0;
    ++v.major;
  }
  if (v.major > v.rollover) v.major = 0;
}

std::string TFileItem::VersionText() const {
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
         std::to_string(version.release) + "." + std::to_string(version.build);
}

std::string GetFilenameFromProject(const std::string& p) {
  if (plat::LowerAscii(plat::ExtractFileExt(p)) != ".cvp" || !plat::FileExists(p)) return p;
  const plat::IniFile ini(p);
  const std::string named = ini.ReadString("Project", "Filename", "");
  return !named.empty() && plat::FileExists(named) ? named : p;
}

}  // namespace ide
