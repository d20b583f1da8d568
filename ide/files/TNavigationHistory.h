#pragma once
// The browser-like history of the files the user left: Back returns to the file shown before,
// Forward undoes a Back. It holds paths only, lasts one run of the IDE, and brings back closed
// files by opening them again.
//
// The design choice a reader needs: the history knows no window. The main window hands it three
// functions: the current file's path (empty when none), the step that shows a path (activating
// its tab, or opening it in a new one) without pushing anything itself, and the one that enables
// the two buttons.
#include <functional>
#include <string>
#include <vector>

namespace ide {

class TNavigationHistory {
 public:
  struct THost {
    std::function<std::string()> currentPath;
    std::function<void(const std::string&)> show;
    std::function<void(bool backEnabled, bool forwardEnabled)> buttons;
  };

  void SetHost(THost host) { host_ = std::move(host); }

  // Before the current file is left: Forward is cleared, the path appended to Back.
  void Push(const std::string& path);
  void UpdateButtons();
  void GoBack();
  void GoForward();
  // Takes back the last push (the return after building the root file).
  void DropLastBack();

  std::vector<std::string> BackList;
  std::vector<std::string> ForwardList;

 private:
  void Go(std::vector<std::string>& from, std::vector<std::string>& to);
  THost host_;
};

}  // namespace ide
