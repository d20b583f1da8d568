#pragma once
// TFormFolderSearch, the "Folder Search" window: it runs a TSearchThread for one file name while
// it is shown modally, shows each folder the search enters and closes itself when the search
// ends; Cancel (or closing the window) stops the search.
//
// The design choice a reader needs: the search thread never touches the window. Its progress
// texts and its end are queued to the main thread with the window as their context, so a window
// that is already gone simply drops them; the thread object is owned by the window, whose
// destruction cancels and joins it.
#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace ide {

class TSearchThread;

class TFormFolderSearch : public QDialog {
  Q_OBJECT

 public:
  explicit TFormFolderSearch(QWidget* parent = nullptr);
  ~TFormFolderSearch() override;

  void SetCaption(const std::string& text);

  std::string FileName;
  // The folders searched; the trusted roots of the kit folder when left empty.
  std::vector<std::string> Roots;
  bool Found = false;
  std::string FoundFolder;

  QLabel* LabelCaption() const { return caption_; }
  QLabel* LabelSearch() const { return search_; }
  QPushButton* ButtonCancel() const { return cancel_; }
  bool Searching() const { return thread_ != nullptr; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void OnProgress(const std::string& text);
  void OnTerminate();
  void StopSearch();

  QLabel* caption_;
  QLabel* search_;
  QPushButton* cancel_;
  std::unique_ptr<TSearchThread> thread_;
};

inline constexpr const char* kSearchingForProgrammer = "Searching for programmer, please wait...";

// The folder search for a programmer's file, modally; a folder that holds it is offered to the
// user ("Yes" keeps it) before the IDE stores or runs anything found there.
std::optional<std::string> SearchProgrammerFolder(const std::string& fileName, QWidget* parent,
                                                  const std::vector<std::string>& roots = {});

}  // namespace ide
