// Folder functions of the kit. The shared-folder decision is cached per program folder; the
// folder texts themselves are recomputed on every call, since the environment and the file
// system may change between compilations in the IDE.
#include "compiler/driver/cOS.h"

#include <mutex>
#include <optional>

#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"

namespace cv {
namespace {

struct FolderState {
  std::mutex lock;
  std::string programFolder;  // "" = the running program's
  std::optional<bool> shared;
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::string StripTrailingSeparators(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The first absolute entry of a colon-separated list such as $XDG_DATA_DIRS.
std::optional<std::string> FirstAbsoluteEntry(const char* variable) {
  for (const std::string& part : plat::Split(plat::GetEnv(variable), ':'))
    if (!part.empty() && part.front() == '/') return StripTrailingSeparators(part);
  return std::nullopt;
}

// $<variable>, else $HOME + suffix, else the private temporary root: never a folder built on an
// empty or relative value.
std::string XdgHome(const char* variable, const char* homeSuffix) {
  if (auto v = plat::EnvPath(variable)) return StripTrailingSeparators(*v);
  if (auto home = plat::EnvPath("HOME")) return plat::JoinPath(StripTrailingSeparators(*home), homeSuffix);
  std::string root = plat::UserTempRoot();
  return root.empty() ? std::string("/tmp") : root;
}

}  // namespace

std::string ProgramFolder() {
  std::string folder;
  {
    std::lock_guard<std::mutex> guard(State().lock);
    folder = State().programFolder;
  }
  if (folder.empty()) folder = plat::ExecutableFolder();
  return StripTrailingSeparators(folder);
}

void SetProgramFolder(std::string folder) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().programFolder = StripTrailingSeparators(plat::ToSlashes(folder));
  State().shared.reset();
}

bool UseSharedFolders() {
  {
    std::lock_guard<std::mutex> guard(State().lock);
    if (State().shared) return *State().shared;
  }
  bool shared =
      !plat::ResolveNoCase(plat::JoinPath(ProgramFolder(), "local.token")).has_value() && IsVistaOrLater();
  std::lock_guard<std::mutex> guard(State().lock);
  State().shared = shared;
  return shared;
}

bool IsVistaOrLater() {
  return true;
}

std::string ChildNoCase(std::string_view parent, std::string_view name) {
  std::string path = plat::JoinPath(parent, name);
  if (auto found = plat::ResolveNoCase(path)) return *found;
  return path;
}

std::string DataFolder() {
  if (!UseSharedFolders()) return ProgramFolder();
  std::string base = FirstAbsoluteEntry("XDG_DATA_DIRS").value_or("/usr/local/share");
  return ChildNoCase(ChildNoCase(base, "Ostrale"), "Corvane");
}

std::string UserDataFolder() {
  if (!UseSharedFolders()) return ProgramFolder();
  return ChildNoCase(XdgHome("XDG_DATA_HOME", ".local/share"), "Corvane");
}

std::string LibraryFolder() {
  return ChildNoCase(DataFolder(), "Library");
}
std::string UserLibraryFolder() {
  return ChildNoCase(UserDataFolder(), "UserLibrary");
}
std::string IncludesFolder() {
  return ChildNoCase(DataFolder(), "Includes");
}
std::string TempFolder() {
  return plat::UserTempRoot();
}
std::string DodevurerFolder() {
  return ChildNoCase(ChildNoCase(ProgramFolder(), "bin"), "dodevurer");
}

std::string AppDataFolder() {
  if (!UseSharedFolders()) return ProgramFolder();
  return ChildNoCase(ChildNoCase(XdgHome("XDG_CONFIG_HOME", ".config"), "Ostrale"), "Corvane");
}

std::string ProgramPluginFolder() {
  return ChildNoCase(ProgramFolder(), "Plugin");
}
std::string UserPluginFolder() {
  return ChildNoCase(AppDataFolder(), "Plugin");
}

}  // namespace cv
