#pragma once
// The folders the compiler, the IDE and the tools find their files in. A kit with a file
// "local.token" beside the program keeps everything in its program folder; without the token
// the shared data folder (Library, Includes) and the per-user folder (UserLibrary) follow the
// XDG rules. Every folder is computed on each call from the program folder and the
// environment, and every fixed sub-folder name is looked up without regard to letter case, so
// a kit copied from a Windows machine ("LIBRARY", "includes") still resolves.
//
// A folder is never built on an empty or relative environment variable: the XDG defaults
// below $HOME come next, and last the private per-user temporary root.
//
// The program folder is the folder of the running program; tests and the IDE may set another
// one with SetProgramFolder, which also decides the shared-folder question again.
#include <string>
#include <string_view>

namespace cv {

// Folder of the running program (or the one set), without a trailing separator.
std::string ProgramFolder();
// Replaces the program folder for this process ("" goes back to the running program's) and
// decides UseSharedFolders again.
void SetProgramFolder(std::string folder);

// True when the program folder holds no "local.token" (decided once per program folder).
bool UseSharedFolders();
// The system runs on a version that has per-user and shared folders: always on Linux.
bool IsVistaOrLater();

// Shared: the first absolute folder of $XDG_DATA_DIRS (else /usr/local/share) + "/Ostrale/Corvane";
// local: the program folder.
std::string DataFolder();
// Shared: $XDG_DATA_HOME (else $HOME/.local/share, else the private temporary root) + "/Corvane";
// local: the program folder.
std::string UserDataFolder();
std::string LibraryFolder();      // DataFolder() + "/Library"
std::string UserLibraryFolder();  // UserDataFolder() + "/UserLibrary"
std::string IncludesFolder();     // DataFolder() + "/Includes"
// The private per-user temporary root (mode 0700); each compilation works in a fresh
// sub-folder of it.
std::string TempFolder();
// ProgramFolder() + "/bin/dodevurer", always below the program folder.
std::string DodevurerFolder();

// The IDE's folders. Shared: $XDG_CONFIG_HOME (else $HOME/.config, else the private temporary
// root) + "/Ostrale/Corvane"; local: the program folder.
std::string AppDataFolder();
std::string ProgramPluginFolder();  // ProgramFolder() + "/Plugin"
std::string UserPluginFolder();     // AppDataFolder() + "/Plugin"

// parent + "/" + name, spelled as an existing entry of parent when one matches without regard
// to case, else as given.
std::string ChildNoCase(std::string_view parent, std::string_view name);

}  // namespace cv
