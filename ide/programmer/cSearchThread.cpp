// The background search for a programmer's folder (see cSearchThread.h).
#include "ide/programmer/cSearchThread.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

std::vector<std::string> TrustedSearchRoots(const std::string& programFolder) {
  std::vector<std::string> roots;
  std::vector<std::string> all = {programFolder, "/usr/local/bin", "/usr/bin", "/opt", plat::GetEnv("HOME")};
  for (const std::string& r : all)
    if (!r.empty() && plat::DirectoryExists(r)) roots.push_back(r);
  return roots;
}

std::string ShortenPath(const std::string& path) {
  size_t count = 0;
  for (const char c : path) count += c == '/';
  if (count < 2) return path;
  return path.substr(0, 3) + "..." + path.substr(path.rfind('/'));
}

TSearchThread::TSearchThread(std::string fileName, std::vector<std::string> roots)
    : fileName_(std::move(fileName)), roots_(std::move(roots)) {}

TSearchThread::~TSearchThread() {
  Cancel();
  Wait();
}

void TSearchThread::Start() {
  thread_ = std::thread([this] {
    Run();
    if (OnTerminate) OnTerminate();
  });
}

void TSearchThread::Wait() {
  if (thread_.joinable()) thread_.join();
}

bool TSearchThread::Run() {
  bool found = false;
  for (const std::string& root : roots_) {
    // A root itself must pass the same checks as the folders below it.
    struct stat st {};
    if (lstat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_mode & S_IWOTH)) continue;
    if ((found = searchFolder(root))) break;
  }
  found_ = found;
  return found;
}

bool TSearchThread::searchFolder(const std::string& folder) {
  if (cancel_) return false;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;  // an error in a folder counts as not found there
  const std::string wanted = plat::LowerAscii(fileName_);
  bool found = false;
  std::vector<std::string> subFolders;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = plat::JoinPath(folder, name);
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
    if (S_ISREG(st.st_mode) && plat::LowerAscii(name) == wanted) {
      foundFolder_ = folder;
      found = true;
      break;
    }
    if (S_ISDIR(st.st_mode) && !(st.st_mode & S_IWOTH)) subFolders.push_back(path);
  }
  closedir(dir);
  for (size_t i = 0; !found && i < subFolders.size(); ++i) {
    if (cancel_) return false;
    if (OnProgress) OnProgress(ShortenPath(subFolders[i]));
    found = searchFolder(subFolders[i]);
  }
  return found;
}

}  // namespace ide
