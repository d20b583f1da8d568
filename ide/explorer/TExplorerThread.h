#pragma once
// TExplorerThread: the code explorer's background re-parse of one file, a QThread around the
// windowless re-parse (TExplorerParse: its own preprocessor, tree and model, the compiler lock
// held for the whole run). It reaches the main window only through two calls that run on the
// main thread while the thread waits for them: the text of an open file (an editor buffer or
// another tab's text) and the end handler that takes the model over.
//
// Design choice: both calls are blocking queued calls into the main thread, so the editor and
// the file items are only ever touched there. The main window must therefore never wait for
// this thread without running its event loop (TMainForm::StopReparse), or a thread waiting for
// a file text would wait for ever.
#include <QThread>
#include <functional>
#include <string>
#include <vector>

#include "compiler/sequence/cExplorerParse.h"

namespace ide {

class TFileItem;

class TExplorerThread : public QThread {
  Q_OBJECT

 public:
  // True with the lines of an open file; false lets the re-parse read the disk file.
  using TProvideFileText = std::function<bool(const std::string& path, std::vector<std::string>& lines)>;
  using TReparseDone = std::function<void(TExplorerThread& thread)>;

  TExplorerThread(TFileItem* fileItem, std::string mainFile, QObject* parent = nullptr);
  ~TExplorerThread() override;

  TFileItem* FileItem() const { return fileItem_; }
  const std::string& MainFile() const { return mainFile_; }
  // The re-parse itself: its preprocessor (version symbols) and its model (group flags) are
  // set up through it before the thread starts.
  cv::TExplorerParse& Parse() { return parse_; }

  // Set before start; both run on the main thread.
  TProvideFileText ProvideFileText;
  TReparseDone ReparseDone;

  // Asks the thread to stop at the next file; it then reports Cancelled.
  void Terminate() { parse_.Cancel(); }
  bool Terminated() const { return parse_.Terminated(); }
  bool Failed() const { return failed_; }
  bool Cancelled() const { return cancelled_; }
  bool Ok() const { return !failed_ && parse_.Ok(); }

 protected:
  void run() override;

 private:
  void RequestSource(const std::string& file, std::vector<std::string>& lines, bool& found);

  TFileItem* fileItem_;
  std::string mainFile_;
  cv::TExplorerParse parse_;
  bool failed_ = false;
  bool cancelled_ = false;
};

// The explorer's nine stored auto-expand flags ("AutoExp..." values), handed to a model by
// group name; "Functions" is stored and toggled only, no group uses it.
struct TExplorerAutoExpand {
  bool Include = true, Const = false, Type = false, Struct = false, Var = false, Sub = true, Func = true,
       Int = true, Mac = false;
};
void ApplyAutoExpand(const TExplorerAutoExpand& flags, cv::TASTExplorer& model);

// The lines of a text as the parser reads them: split at LF, CR LF or CR, without the line ends.
std::vector<std::string> SplitSourceLines(const std::string& text);

}  // namespace ide
