// The file navigation history (see the header).
#include "ide/files/TNavigationHistory.h"

namespace ide {

void TNavigationHistory::Push(const std::string& path) {
  ForwardList.clear();
  BackList.push_back(path);
  UpdateButtons();
}

void TNavigationHistory::UpdateButtons() {
  if (host_.buttons) host_.buttons(!BackList.empty(), !ForwardList.empty());
}

void TNavigationHistory::Go(std::vector<std::string>& from, std::vector<std::string>& to) {
  if (from.empty()) return;
  to.push_back(host_.currentPath ? host_.currentPath() : std::string());
  // The target is taken before it is shown and removed after, so a show that pushes (it should
  // not) cannot change which entry goes.
  const std::string target = from.back();
  if (host_.show && !target.empty()) host_.show(target);
  if (!from.empty()) from.pop_back();
  UpdateButtons();
}

void TNavigationHistory::GoBack() {
  Go(BackList, ForwardList);
}

void TNavigationHistory::GoForward() {
  Go(ForwardList, BackList);
}

void TNavigationHistory::DropLastBack() {
  if (!BackList.empty()) BackList.pop_back();
  UpdateButtons();
}

}  // namespace ide
