#pragma once
// Private working folders. The system's Parts put working files with fixed names into TEMP; on
// Linux every run gets a folder of its own (mkdtemp, mode 0700) below one private per-user root,
// so fixed names never clash between users or runs.
#include <string>
#include <vector>

namespace plat {

// The per-user root, created with mode 0700 when missing: $XDG_RUNTIME_DIR/corvane, else
// <tmp>/corvane-<uid> where <tmp> is $TMPDIR or /tmp, else <cache>/corvane/tmp where <cache> is
// $XDG_CACHE_HOME or $HOME/.cache. Empty or relative variables are skipped. A root that exists but
// is not ours, is open to others or is no folder is not used: the next choice is tried. The
// choices have fixed names, so every program of the user finds the same root (a squatted shared
// name leads them all to the cache folder). Only when every choice is unfit does a root of our
// own made by mkdtemp (<tmp>/corvane-<uid>-XXXXXX) serve for the rest of the process.
std::string UserTempRoot();
// The choices UserTempRoot() passes over because they exist but are unfit, one line each for the
// user, such as "/run/user/1000/corvane: open to group or others (mode 0755)". Empty when the
// first choice is used.
std::vector<std::string> RefusedTempRoots();

// A fresh folder below UserTempRoot(), removed with its contents on destruction unless Keep()
// was called.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "run");
  ~TempFolder();
  TempFolder(TempFolder&& other) noexcept;
  TempFolder& operator=(TempFolder&& other) noexcept;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool Valid() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }  // without a trailing separator
  std::string File(const std::string& name) const;   // Path() + "/" + name
  void Keep() { keep_ = true; }
  // Removes the folder now (also done on destruction).
  void Remove();

 private:
  std::string path_;
  bool keep_ = false;
};

// Removes a folder tree; false when something could not be removed.
bool RemoveTree(const std::string& path);

}  // namespace plat
