// Library folder trees and the family filter.
#include "compiler/driver/cCompilerIncludes.h"

#include <sys/stat.h>
#include <set>
#include <utility>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {
namespace {

struct LibraryTrees {
  bool built = false;
  std::vector<std::string> library;
  std::vector<std::string> userLibrary;
};

LibraryTrees& Trees() {
  static LibraryTrees trees;
  return trees;
}

void EnsureBuilt() {
  if (!Trees().built) RefreshLibraryFolders();
}

std::string StripTrailingSeparators(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

using FolderId = std::pair<dev_t, ino_t>;

void ListTree(const std::string& folder, std::vector<std::string>& list, std::set<FolderId>& seen) {
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  if (!seen.insert({st.st_dev, st.st_ino}).second) return;
  list.push_back(folder);
  for (const std::string& name : plat::ListDirectory(folder, false, true)) {
    if (name == "." || name == "..") continue;
    ListTree(plat::JoinPath(folder, name), list, seen);
  }
}

// First folder of the list that passes the filter and holds the file.
std::string FindIn(const std::vector<std::string>& folders, std::string_view fileName, uint8_t core) {
  for (const std::string& folder : folders) {
    if (!FolderMatchesCore(folder, core)) continue;
    std::string path = plat::JoinPath(folder, fileName);
    if (auto found = plat::ResolveNoCase(path); found && plat::FileExists(*found)) return *found;
  }
  return "";
}

}  // namespace

void ListFolderTree(const std::string& folder, std::vector<std::string>& list) {
  std::set<FolderId> seen;
  ListTree(StripTrailingSeparators(folder), list, seen);
}

void RefreshLibraryFolders() {
  LibraryTrees& t = Trees();
  t.library.clear();
  t.userLibrary.clear();
  ListFolderTree(LibraryFolder(), t.library);
  ListFolderTree(UserLibraryFolder(), t.userLibrary);
  t.built = true;
}

const std::vector<std::string>& LibraryFolders() {
  EnsureBuilt();
  return Trees().library;
}

const std::vector<std::string>& UserLibraryFolders() {
  EnsureBuilt();
  return Trees().userLibrary;
}

bool FolderMatchesCore(std::string_view folder, uint8_t core) {
  std::string f = plat::LowerAscii(plat::ToSlashes(folder));
  if (f.empty() || f.back() != '/') f += '/';
  auto holds = [&](const char* part) { return f.find(part) != std::string::npos; };
  switch (core) {
    case 0:
      return !holds("/mcu16/") && !holds("/mcu32/");
    case 1:
      return !holds("/mcu08/") && !holds("/mcu32/");
    case 2:
      return !holds("/mcu08/") && !holds("/mcu16/");
    default:
      return true;
  }
}

bool FolderMatchesCore(std::string_view folder) {
  return FolderMatchesCore(folder, GetDodevurerCore());
}

std::string FindInLibraryFolders(std::string_view fileName) {
  uint8_t core = GetDodevurerCore();
  std::string found = FindIn(UserLibraryFolders(), fileName, core);
  return found.empty() ? FindIn(LibraryFolders(), fileName, core) : found;
}

bool IsLibraryOrIncludesPath(std::string_view path) {
  std::string p = plat::LowerAscii(plat::ToSlashes(path));
  std::string library = plat::LowerAscii(LibraryFolder());
  std::string includes = plat::LowerAscii(IncludesFolder());
  return (!library.empty() && p.find(library) != std::string::npos) ||
         (!includes.empty() && p.find(includes) != std::string::npos);
}

}  // namespace cv
