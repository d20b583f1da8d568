#pragma once
// The user-library archiver: extracts every file of a zip archive, with its folders, into one
// target folder, overwriting what is there. The IDE starts it as the program bin/unzip/7z with
// the command line "x <zip> -o<target> *.* -r -y".
//
// Design choice: an archive is outside input, so each entry is checked before anything is
// written: names that are absolute, climb with "..", carry control bytes, or land (through a
// folder link already on disk) outside the target are refused, as are device files, pipes and
// links that point outside the target; libarchive's secure flags check the same on the disk side.
// The rest is extracted. The bytes written are counted against a bound, so an archive bomb stops
// before it fills the disk; the entry being written when the bound is hit is removed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ide {

struct TExtractLimits {
  std::uint64_t MaxTotalBytes = std::uint64_t{2} << 30;  // 2 GiB in all
  std::uint64_t MaxEntries = 200000;
};

struct TExtractResult {
  int Extracted = 0;                 // files, folders and links written
  std::vector<std::string> Refused;  // entry names (made printable) with the reason
  bool Fatal = false;                // unreadable archive, damaged data, bound reached
  std::string Error;                 // the fatal error's text
  std::uint64_t Bytes = 0;           // file bytes written
};

// The relative path an entry name stands for, with "\" read as "/" and "." parts dropped;
// none when the name is empty, absolute (also "C:..."), climbs with "..", or holds control bytes.
std::optional<std::string> SafeEntryPath(const std::string& name);

// True when a symbolic link stored at the relative path `entry` with the text `target` stays
// inside the extraction folder (a relative target that never climbs above the folder).
bool IsSafeLinkTarget(const std::string& entry, const std::string& target);

TExtractResult ExtractArchive(const std::string& archive, const std::string& targetFolder,
                              const TExtractLimits& limits = {});

// The archiver's command line without the program name: "x", the archive, "-o<target>", then
// any of "*.*", "-r", "-y" and "-max<bytes>" (a lower bound for tests). None when it is not that.
struct TArchiverCommand {
  std::string Archive;
  std::string Target;
  TExtractLimits Limits;
};
std::optional<TArchiverCommand> ParseArchiverCommand(const std::vector<std::string>& args);

// Exit codes: 0 all extracted, 1 some entries refused, 2 fatal error, 7 bad command line.
int RunArchiver(const std::vector<std::string>& args);

}  // namespace ide
