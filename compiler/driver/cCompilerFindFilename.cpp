// The module finder and the import list.
#include "compiler/driver/cCompilerFindFilename.h"

#include "compiler/driver/cCompilerIncludes.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {
namespace {

// The existing file the path names, spelled as on disk; nothing when there is none.
std::optional<std::string> ExistingFile(const std::string& path) {
  auto found = plat::ResolveNoCase(path);
  if (found && plat::FileExists(*found)) return found;
  return std::nullopt;
}

// The path, lower-cased, begins with the folder, lower-cased, as a whole folder.
bool BeginsWithFolder(std::string_view path, const std::string& folder) {
  if (folder.empty()) return false;
  std::string p = plat::LowerAscii(plat::ToSlashes(path));
  std::string f = plat::LowerAscii(folder);
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  if (p.compare(0, f.size(), f) != 0) return false;
  return p.size() == f.size() || p[f.size()] == '/' || f == "/";
}

const char* FamilyFolder(uint8_t core) {
  switch (core) {
    case 1:
      return "mcu16";
    case 2:
      return "mcu32";
    default:
      return "mcu08";
  }
}

}  // namespace

void TCompilerFind::SetProjectFolder(std::string_view folder) {
  if (folder == projectFolder_) return;
  projectFolder_ = std::string(folder);
  projectFolders_.clear();
  std::string f = plat::ToSlashes(projectFolder_);
  if (!f.empty() && plat::DirectoryExists(f)) ListFolderTree(f, projectFolders_);
}

bool TCompilerFind::HasFolderPart(std::string_view name) {
  return !plat::Trim(plat::ExtractFileDir(plat::ToSlashes(name))).empty();
}

std::string TCompilerFind::FindFile(std::string_view name) const {
  std::string n = plat::ToSlashes(name);
  if (HasFolderPart(n)) return plat::ResolveNoCase(n).value_or(n);
  if (!plat::ExtractFileExt(n).empty()) return FindWithExtension(n);
  std::string project = plat::ToSlashes(projectFolder_);
  for (const char* ext : {".bas", ".qcl"})
    if (auto found = ExistingFile(plat::JoinPath(project, n + ext))) return *found;
  for (const char* ext : {".bas", ".qcl"}) {
    std::string found = FindWithExtension(n + ext);
    if (plat::FileExists(found)) return found;
  }
  return n;
}

std::string TCompilerFind::FindWithExtension(std::string_view name) const {
  std::string n = plat::ExtractFileName(plat::ToSlashes(name));
  if (auto found = ExistingFile(plat::JoinPath(IncludesFolder(), n))) return *found;
  bool isMainFile = plat::EqualsNoCase(n, plat::ExtractFileName(plat::ToSlashes(mainFileName_)));
  if (!isMainFile) {
    if (auto found = ExistingFile(plat::JoinPath(plat::ToSlashes(projectFolder_), n))) return *found;
    if (std::string found = FindInProjectFolders(n); !found.empty()) return found;
  }
  if (std::string found = FindInLibraryFolders(n); !found.empty()) return found;
  return n;
}

std::string TCompilerFind::FindInProjectFolders(std::string_view fileName) const {
  for (const std::string& folder : projectFolders_)
    if (auto found = ExistingFile(plat::JoinPath(folder, fileName))) return *found;
  return "";
}

void TCompilerFind::BuildImportList() {
  BuildImportList(GetDodevurerCore());
}

void TCompilerFind::BuildImportList(uint8_t core) {
  importList_.clear();
  const std::string user = UserLibraryFolder();
  const std::string library = LibraryFolder();
  const std::string folders[] = {ChildNoCase(user, "sys.imports"), ChildNoCase(library, "sys.imports"),
                                 ChildNoCase(user, "lib.imports"), ChildNoCase(library, "lib.imports")};
  for (const std::string& folder : folders) AddImportFolder(folder);
  for (const std::string& folder : folders) AddImportFolder(ChildNoCase(folder, FamilyFolder(core)));
}

void TCompilerFind::AddImportFolder(const std::string& folder) {
  if (!plat::DirectoryExists(folder)) return;
  for (const std::string& name : plat::ListDirectory(folder, true, false))
    AddImportFile(plat::JoinPath(folder, name));
}

void TCompilerFind::AddImportFile(const std::string& path) {
  std::string ext = plat::LowerAscii(plat::ExtractFileExt(path));
  if (ext == ".cvp" || ext == ".cvb") return;
  std::string stem = plat::RemoveFileExt(plat::ExtractFileName(path));
  for (const std::string& listed : importList_)
    if (plat::EqualsNoCase(plat::RemoveFileExt(plat::ExtractFileName(listed)), stem)) return;
  importList_.push_back(path);
}

bool TCompilerFind::IsSystemImport(std::string_view path) const {
  return BeginsWithFolder(path, plat::JoinPath(LibraryFolder(), "sys.imports"));
}

bool TCompilerFind::IsLibraryImport(std::string_view path) const {
  return BeginsWithFolder(path, plat::JoinPath(LibraryFolder(), "lib.imports"));
}

bool TCompilerFind::IsCInclude(std::string_view name) {
  std::string n = plat::Trim(name);
  std::string ext = plat::LowerAscii(plat::ExtractFileExt(plat::ToSlashes(n)));
  return ext == ".c" || ext == ".h" || (!n.empty() && n.front() == '<') || n.find('>') != std::string::npos;
}

bool TCompilerFind::IsInIncludesFolder(std::string_view path) const {
  return BeginsWithFolder(path, IncludesFolder());
}
bool TCompilerFind::IsInLibraryFolder(std::string_view path) const {
  return BeginsWithFolder(path, LibraryFolder());
}
bool TCompilerFind::IsInUserLibraryFolder(std::string_view path) const {
  return BeginsWithFolder(path, UserLibraryFolder());
}
bool TCompilerFind::IsLibraryOrIncludesFile(std::string_view path) const {
  return IsLibraryOrIncludesPath(path);
}
bool TCompilerFind::IsInImportList(std::string_view path) const {
  std::string p = plat::ToSlashes(path);
  for (const std::string& listed : importList_)
    if (plat::EqualsNoCase(listed, p)) return true;
  return false;
}

TCompilerFind& CompilerFind() {
  static TCompilerFind finder;
  return finder;
}

}  // namespace cv
