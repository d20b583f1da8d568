#pragma once
// The folder trees of the two libraries (Library and UserLibrary) and the processor-family
// filter: a folder named mcu08, mcu16 or mcu32 anywhere on a path holds modules of that family
// only. The trees are listed once per compilation (RefreshLibraryFolders), folder first and then
// each sub-folder depth first, in byte order of the names; a folder reached twice through links
// is listed once, so a link loop cannot make the listing endless.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

// The folder itself (trailing separators removed) followed depth first by every sub-folder.
// Nothing when the folder does not exist.
void ListFolderTree(const std::string& folder, std::vector<std::string>& list);

// Rebuilds the two tree lists from LibraryFolder() and UserLibraryFolder().
void RefreshLibraryFolders();
const std::vector<std::string>& LibraryFolders();      // built on first use
const std::vector<std::string>& UserLibraryFolders();  // built on first use

// False for a folder of another family than the core's; every other folder passes.
bool FolderMatchesCore(std::string_view folder, uint8_t core);
bool FolderMatchesCore(std::string_view folder);  // on the selected core

// The first UserLibrary tree folder that passes the family filter and holds the file (name
// matched without regard to case), else the first such Library tree folder; the full path of
// the file, or "" when none holds it.
std::string FindInLibraryFolders(std::string_view fileName);

// The path, lower-cased, contains LibraryFolder() or IncludesFolder(), lower-cased.
bool IsLibraryOrIncludesPath(std::string_view path);

}  // namespace cv
