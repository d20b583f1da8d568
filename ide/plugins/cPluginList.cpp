// The list of plug-in descriptors (see cPluginList.h).
#include "ide/plugins/cPluginList.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

#include "compiler/driver/cOS.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

namespace {

void Scan(const std::string& folder, std::set<std::pair<dev_t, ino_t>>& seen, std::vector<std::string>& out) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !seen.insert({st.st_dev, st.st_ino}).second) return;
  for (const std::string& name : plat::ListDirectory(folder)) {
    if (name == "." || name == "..") continue;
    const std::string path = plat::JoinPath(folder, name);
    if (plat::DirectoryExists(path))
      Scan(path, seen, out);
    else if (plat::LowerAscii(plat::ExtractFileExt(name)) == ".zrp")
      out.push_back(path);
  }
}

}  // namespace

std::vector<std::string> TPluginList::ScanFolder(const std::string& folder) {
  std::vector<std::string> out;
  std::set<std::pair<dev_t, ino_t>> seen;
  if (!folder.empty()) Scan(folder, seen, out);
  return out;
}

const std::string& TPluginList::SortKey(const TPlugin& p) {
  return plat::Trim(p.Submenu).empty() ? p.Caption : p.Submenu;
}

void TPluginList::Reload() {
  items_.clear();
  const std::string folder = folder_.empty() ? cv::UserPluginFolder() : folder_;
  const TPluginFolders folders = folders_ ? *folders_ : TPluginFolders::OfKit();
  for (const std::string& path : ScanFolder(folder)) {
    auto p = std::make_unique<TPlugin>();
    if (p->LoadFromFile(path) != plrRead) continue;  // left out without a message
    p->ResolveProgram(folders);
    items_.push_back(std::move(p));
  }
  // Keys compare byte by byte, so capitals come before small letters.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const auto& a, const auto& b) { return SortKey(*a) < SortKey(*b); });
}

TPlugin* TPluginList::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

TPlugin* TPluginList::FindByCaption(const std::string& caption) const {
  for (const auto& p : items_)
    if (p->Caption == caption) return p.get();
  return nullptr;
}

TPlugin* TPluginList::Contains(const TPlugin* descriptor) const {
  for (const auto& p : items_)
    if (p.get() == descriptor) return p.get();
  return nullptr;
}

void TPluginList::ListProgrammerPlugins(std::vector<std::string>& list) const {
  for (const auto& p : items_)
    if (p->CanProgram) list.push_back(p->Caption);
}

bool TPluginList::HasChanged() const {
  for (const auto& p : items_)
    if (!plat::FileExists(p->Path) || p->FileChanged()) return true;
  const std::string folder = folder_.empty() ? cv::UserPluginFolder() : folder_;
  return ScanFolder(folder).size() != items_.size();
}

}  // namespace ide
