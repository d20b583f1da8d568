#pragma once
// TExplorerParse: the code explorer's re-parse of one main file, without any window: its own
// preprocessor, syntax tree and explorer model; the declaration pass only, with the compilation's
// module loader (TModuleLoader) under the explorer's rules (a device or clock clause locks the
// value the first one gave); the model is explored from the tree and pruned. The IDE's background thread runs
// it and hands the model over to the panel; the console compiler never does.
//
// Design choice: the whole run holds the compiler lock, because the preprocessor store, the
// diagnostics, the macro registry, the file finder and the unique numbers are shared with
// compilation. A cancel request (Cancel, from any thread) is checked between files, so a long
// project stops soon after it; the run then reports Cancelled instead of a model.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cASTExplorer.h"
#include "platform/Object.h"

namespace cv {

class TAST;
class TModuleLoader;
class TPreprocessor;

class TExplorerParse : public plat::TObject {
 public:
  // The host's text of a file (an editor buffer): fill the lines and set found to use them.
  using TSourceRequest =
      std::function<void(const std::string& file, std::vector<std::string>& lines, bool& found)>;

  TExplorerParse();
  ~TExplorerParse() override;
  TExplorerParse(const TExplorerParse&) = delete;
  TExplorerParse& operator=(const TExplorerParse&) = delete;

  TSourceRequest OnSourceRequest;

  // The preprocessor of this run, for the host's version symbols before Execute.
  TPreprocessor& Preprocessor() { return *preprocessor_; }
  TASTExplorer& Model() { return model_; }

  // Re-parses the main file and builds the model. Never throws: a failure sets Failed.
  void Execute(const std::string& mainFile);
  // Asks a running Execute to stop at the next file; safe from another thread.
  void Cancel() { cancelled_.store(true); }
  bool Terminated() const { return cancelled_.load(); }

  bool Ok() const { return ok_; }
  bool Failed() const { return failed_; }
  bool Cancelled() const { return cancelledResult_; }
  const std::string& Device() const { return device_; }
  long double Clock() const { return clock_; }

 private:
  void Run(const std::string& givenFile);

  std::unique_ptr<TAST> tree_;
  std::unique_ptr<TPreprocessor> preprocessor_;
  TASTExplorer model_;
  std::string mainFolder_;
  std::string mainName_;
  std::string device_;
  long double clock_ = 0;
  bool ok_ = false;
  bool failed_ = false;
  bool cancelledResult_ = false;
  std::atomic<bool> cancelled_{false};
  std::unique_ptr<TModuleLoader> loader_;  // works on the tree, preprocessor, device, clock and ok above
};

}  // namespace cv
