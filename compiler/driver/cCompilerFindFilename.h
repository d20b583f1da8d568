#pragma once
// TCompilerFind: where a module, device module, include file or compiled library named in a
// source is taken from, and the import list: the modules of the "sys.imports" and
// "lib.imports" folders that every module receives without naming them.
//
// Search order for a name with an extension: the Includes folder, the project folder (never the
// main file itself), the project folder's sub-folders, the UserLibrary tree, the Library tree;
// a name without extension tries ".bas" and then ".qcl" in the project folder first and then
// that order. Every lookup takes the exact name first and then a match that ignores letter
// case, so a source written as 18F25K22.BAS finds 18f25k22.bas. Names from sources may use "\".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace cv {

class TCompilerFind : public plat::TObject {
 public:
  // Stores the folder and lists its tree when it differs (exactly) from the stored one.
  void SetProjectFolder(std::string_view folder);
  const std::string& ProjectFolder() const { return projectFolder_; }
  const std::vector<std::string>& ProjectFolders() const { return projectFolders_; }

  void SetMainFileName(std::string_view name) { mainFileName_ = std::string(name); }
  const std::string& MainFileName() const { return mainFileName_; }

  // The path to use for the name; a name found nowhere comes back unchanged (without
  // extension) or as its bare file name (with extension).
  std::string FindFile(std::string_view name) const;
  std::string FindWithExtension(std::string_view name) const;
  // The first project folder (the project folder itself first) holding the file, "" when none.
  std::string FindInProjectFolders(std::string_view fileName) const;
  static bool HasFolderPart(std::string_view name);

  // Fills the import list for the selected core (or the given one).
  void BuildImportList();
  void BuildImportList(uint8_t core);
  const std::vector<std::string>& ImportList() const { return importList_; }
  void AddImportFolder(const std::string& folder);
  void AddImportFile(const std::string& path);

  // The path lies in the Library's "sys.imports" or "lib.imports" folder (the user library's
  // folders do not count).
  bool IsSystemImport(std::string_view path) const;
  bool IsLibraryImport(std::string_view path) const;
  // ".c" or ".h", or a name in angle brackets.
  static bool IsCInclude(std::string_view name);

  // The IDE's path tests.
  bool IsInIncludesFolder(std::string_view path) const;
  bool IsInLibraryFolder(std::string_view path) const;
  bool IsInUserLibraryFolder(std::string_view path) const;
  bool IsLibraryOrIncludesFile(std::string_view path) const;
  bool IsInImportList(std::string_view path) const;

 private:
  std::vector<std::string> projectFolders_;
  std::vector<std::string> importList_;
  std::string projectFolder_;
  std::string mainFileName_;
};

// The process-wide finder.
TCompilerFind& CompilerFind();

}  // namespace cv
