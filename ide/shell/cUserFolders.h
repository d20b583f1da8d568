#pragma once
// Seeding of the per-user folders at IDE start: the user library, the plug-in descriptors and the
// samples that the kit ships in its shared data folder are copied into the user's own folders, so
// the user can change them. Nothing that exists is ever replaced, so a user's edits survive every
// start.
//
// The design choice a reader needs: only regular files and real folders are copied, never a
// symbolic link (a link could point the copy at any file the user can read), and nothing is taken
// from a folder that someone other than the user and the system administrator can write, since
// whatever lies there would land in the user's library and plug-in folders.
#include <ostream>
#include <string>
#include <string_view>

namespace ide {

// Copies the tree of `source` into `destination` (created with its missing parents): every
// sub-folder, empty ones too, and every regular file whose name does not exist there yet. With an
// extension (with its dot, such as ".bas"), only files of that extension, compared without regard
// to case, at every depth. Hidden files count; links and special files are passed over. With
// onlyTrustedFolders, folders that others can write are passed over with everything in them.
// Failures are ignored file by file; a file is never left half-written under its own name.
void CopyFolderTree(const std::string& source, const std::string& destination,
                    std::string_view extension = {}, bool onlyTrustedFolders = false);

// A folder from which files may be seeded: a folder (links followed) owned by the user or the
// system administrator, which neither group nor others can write.
bool IsTrustedFolder(const std::string& path);

// The seeding, only when the shared folders are in use: DataFolder/userlibrary into
// UserLibraryFolder, DataFolder/Plugin into UserPluginFolder, and the ".bas" files of
// DataFolder/samples into UserDataFolder/Samples. A source folder that is not trusted is left out,
// with a line on `notes` when given.
void PrepareUserFolders(std::ostream* notes = nullptr);

}  // namespace ide
