#pragma once
// "Customise Plugins": the dialog in which the user arranges the plug-in toolbar. The left list
// offers a separator and every descriptor with a picture (not those of the "uninstall" submenu), the
// right list shows the toolbar's entries; the buttons add, remove, move and reset entries and change
// a descriptor's shortcut, each writing the descriptors back and refreshing the main window.
//
// The design choice a reader needs: "Move Up" moves the selected entry one place towards the end of
// the list (to the right on the toolbar) and "Move Down" towards the start, as the dialog has always
// done; the captions are kept because users know the dialog by them.
#include <QDialog>
#include <functional>
#include <string>

class QListWidget;
class QPushButton;
class QLineEdit;

namespace ide {

class TPluginList;
class TPluginToolbar;

class TFormPluginToolbar : public QDialog {
 public:
  TFormPluginToolbar(TPluginList& list, TPluginToolbar& toolbar, QWidget* parent = nullptr);

  // The main window's refresh after a change, and the file-permission help topic after a failed save.
  std::function<void()> OnRefresh;
  std::function<void()> OnPermissionHelp;

  // Both lists from the descriptors and the toolbar, each keeping its selected index where possible.
  void FillLists();
  void UpdateButtons();
  void AddClick();
  void RemoveClick();
  void MoveUpClick();
  void MoveDownClick();
  void UpdateShortcutClick();
  void ResetClick();

  QListWidget* ListAvail() const { return avail_; }
  QListWidget* ListCurrent() const { return current_; }
  QPushButton* Button(const std::string& caption) const;
  QLineEdit* EditShortcut() const { return shortcut_; }

  static constexpr const char* kSeparatorText = "--- Separator ---";

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Refresh();
  class TPlugin* SelectedDescriptor() const;
  bool OnToolbarAlready(const TPlugin* descriptor) const;

  TPluginList& list_;
  TPluginToolbar& toolbar_;
  QListWidget* avail_;
  QListWidget* current_;
  QLineEdit* shortcut_;
  QPushButton *add_, *remove_, *up_, *down_, *update_, *reset_, *close_;
};

}  // namespace ide
