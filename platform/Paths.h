#pragma once
// File names as the system treats them. Sources, settings and libraries were written for a
// case-insensitive file system with "\" separators: every path read from them goes through
// ToSlashes, and every lookup of a file by such a name goes through ResolveNoCase, which tries
// the exact name first and then a case-insensitive match of each component in its folder.
// We always write "/".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// "\" -> "/".
std::string ToSlashes(std::string_view path);
// a + "/" + b, with exactly one separator between them; an empty a gives b.
std::string JoinPath(std::string_view a, std::string_view b);
// Folder part without the trailing separator ("" for a bare name, "/" for "/x").
std::string ExtractFileDir(std::string_view path);
// Name part after the last separator.
std::string ExtractFileName(std::string_view path);
// Extension of the name part with its dot (".bas"), or "" when the name has none. A dot in a
// folder name is never taken for an extension; a name that starts with its only dot (".cvp")
// is all extension, as on Windows.
std::string ExtractFileExt(std::string_view path);
// The path with the extension of its name part replaced (ext with its dot, or "" to remove).
std::string ChangeFileExt(std::string_view path, std::string_view ext);
// The path without the extension of its name part.
std::string RemoveFileExt(std::string_view path);
// Absolute form of a path relative to the current folder; "." and ".." folded; no link resolved.
std::string AbsolutePath(std::string_view path);

bool FileExists(const std::string& path);  // a regular file (links followed)
bool DirectoryExists(const std::string& path);
bool IsExecutableFile(const std::string& path);

// The exact path when it exists, else the path whose components match without regard to ASCII
// case, else nothing. When several entries of a folder match, the exact spelling wins, then the
// first in byte order.
std::optional<std::string> ResolveNoCase(std::string_view path);

// Entries of a folder (names only, sorted by byte order); empty when unreadable.
std::vector<std::string> ListDirectory(const std::string& path, bool files = true, bool dirs = true);

bool ReadFileBytes(const std::string& path, std::string& out);
// Writes a new file beside the target and renames it over the target, so a crash while writing
// never leaves a half-written file. False on any failure (the target is then untouched).
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// The same whole-or-nothing replacement without waiting for the disk: for files a program derives
// again from its inputs (a compiler's outputs and the files its stages hand each other), where a
// power loss costs a rebuild, not the user's work. A sync costs milliseconds on every file.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);
bool DeleteFile(const std::string& path);
bool CreateDirectories(const std::string& path);

// The value of an environment variable; empty when unset. Callers never build a path on an empty
// value: use EnvPath, which gives nothing for an unset, empty or relative value.
std::string GetEnv(const char* name);
std::optional<std::string> EnvPath(const char* name);

// Folder of the running executable (from /proc/self/exe), without a trailing separator.
std::string ExecutableFolder();
std::string CurrentFolder();

}  // namespace plat
