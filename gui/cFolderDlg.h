#pragma once
// TFolderDlg, the folder picker: a non-visual component whose Execute shows a folder tree with a
// title above it and a status line below, and answers the chosen folder. The tree is our own Qt
// dialog (TFolderDialogWindow, a QTreeView over QFileSystemModel), since Qt's folder dialog has
// no status line; Execute goes through the dialog service, so tests and the terminal answer it.
//
// Roots map to folders of this system: vrDesktop and vrDesktopExpanded the home folder,
// vrPersonal the documents folder, vrDrives "/", every other root the home folder. A Selection
// outside the root, or one that does not exist, leaves the tree without a selection.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace ide {

enum TViewRoot {
  vrDesktop,
  vrInternet,
  vrPrograms,
  vrControlPanel,
  vrPrinters,
  vrPersonal,
  vrFavorites,
  vrStartup,
  vrRecent,
  vrSendTo,
  vrRecycleBin,
  vrStartMenu,
  vrDesktopDirectory,
  vrDrives,
  vrNetwork,
  vrNetHood,
  vrFonts,
  vrTemplates,
  vrCommonStartMenu,
  vrCommonPrograms,
  vrCommonStartup,
  vrCommonDesktopDirectory,
  vrAppData,
  vrPrintHood,
  vrDesktopExpanded,
};
// The shell special-folder identifier of a root (0 ... 0x1B, 0xFEFE for vrDesktopExpanded).
int ShellFolderId(TViewRoot root);
// The folder the tree starts from.
std::string RootFolder(TViewRoot root);

enum TBrowseType { btDirectoriesOnly, btDomainOnly, btAncestors, btComputers, btPrinters, btIncludeFiles };

class TBrowseTypes {
 public:
  constexpr TBrowseTypes() = default;
  constexpr TBrowseTypes(std::initializer_list<TBrowseType> types) {
    for (TBrowseType t : types) bits_ |= 1u << t;
  }
  constexpr bool Has(TBrowseType t) const { return (bits_ >> t) & 1u; }

 private:
  uint32_t bits_ = 0;
};

// The folder browser's status-line identifier.
inline constexpr int kStatusLineId = 14147;
inline constexpr int kCaptionLimit = 255;

class TFolderDialogWindow;

class TFolderDlg {
 public:
  TFolderDlg() = default;
  ~TFolderDlg();
  TFolderDlg(const TFolderDlg&) = delete;
  TFolderDlg& operator=(const TFolderDlg&) = delete;

  // Shows the picker; on success Selection is the chosen folder, on cancel it is cleared.
  bool Execute();
  // The chosen item's path, else its display name, else Selection.
  std::string GetFolder() const;

  void SetSelection(const std::string& folder);
  const std::string& Selection() const { return selection_; }
  void SetStatusText(const std::string& text);
  const std::string& StatusText() const { return statusText_; }
  void SetFitStatusText(bool on);
  bool FitStatusText() const { return fitStatusText_; }
  void SetEnableOKButton(bool on);
  bool EnableOKButton() const { return enableOk_; }
  void SetCaption(const std::string& caption);
  std::string Caption() const;

  std::string Title;
  TViewRoot Root = vrDesktop;
  TBrowseTypes Options;
  bool Center = true;
  bool ShowSelectionInStatus = false;
  // The chosen item's system image; there is no system image list here, so it stays -1.
  int ImageIndex = -1;
  // The owner window of the dialog; the application's active window when none is set.
  QWidget* Owner = nullptr;

  std::function<void(TFolderDlg& sender, const std::string& newSelection)> OnSelChanged;
  std::function<void(TFolderDlg& sender)> OnCreate;

  // The browse flags of Options, with the status-text flag (4) when there is a status text or
  // the selection shows in it.
  uint32_t BrowseFlags() const;
  // The dialog's window while it is open, else nullptr.
  TFolderDialogWindow* Window() const { return window_; }

 private:
  friend class TFolderDialogWindow;
  void Chosen(const std::string& path);

  std::string selection_;
  std::string statusText_;
  bool fitStatusText_ = true;
  bool enableOk_ = true;
  std::string caption_;
  std::string chosenPath_;
  std::string displayName_;
  TFolderDialogWindow* window_ = nullptr;
};

// The picker's window, made by the Qt answerer for one Execute.
class TFolderDialogWindow : public QDialog {
 public:
  TFolderDialogWindow(TFolderDlg& component, QWidget* owner);
  ~TFolderDialogWindow() override;

  // The selected item's path ("" when none).
  std::string SelectedPath() const;
  void SelectPath(const std::string& path);
  void ShowStatus();
  QTreeView* Tree() const { return tree_; }
  QLabel* TitleLabel() const { return title_; }
  QLabel* Status() const { return status_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Initialise();
  void SelectionChanged();

  TFolderDlg& component_;
  QFileSystemModel* model_;
  QTreeView* tree_;
  QLabel* title_;
  QLabel* status_;
  QPushButton* ok_;
  QPushButton* cancel_;
  std::string root_;
  bool initialised_ = false;
};

}  // namespace ide
