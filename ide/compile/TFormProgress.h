#pragma once
// The progress window of a compile and the compiler's window hook in the IDE: a back end that
// runs as a child reports its stage through the registered progress message (the window opens,
// changes its text, closes) and asks, through the registered notify message, for the fix-up of
// the assembler source "ASL.QBA" in the compilation's private folder before it assembles it.
//
// The design choice a reader needs: the fix-up is a function on lines (AssemblerSourceFixup), so
// its rules are tested on hand-made files; the hook only finds the file and writes it back, at
// most once per compile and only when the scan reached "QBCDSTD".
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;

namespace plat {
struct IpcMessage;
}

namespace ide {

class TFormProgress : public QDialog {
 public:
  explicit TFormProgress(QWidget* parent = nullptr);
  QLabel* LabelName() const { return labelName_; }
  QLabel* LabelCaption() const { return labelCaption_; }
  QProgressBar* Progress() const { return progress_; }

 private:
  QLabel* labelName_ = nullptr;
  QLabel* labelCaption_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

// What the fix-up did.
enum class TFixupResult {
  Written,    // the scan reached "QBCDSTD": the lines are to be saved
  NoVectors,  // no vector lines were found: nothing is saved
  NoEnd,      // the vector lines were done but "QBCDSTD" never came: nothing is saved
  Missing,    // no such file (only from FixAssemblerSourceFile)
  Unwritable  // the file could not be read or written back
};

struct TFixupValues {
  uint32_t orgReset = 0;            // the org_reset option
  uint32_t orgProgram = 0;          // the org_program option
  bool dataPlacementFirst = false;  // the data placement's first flag
};

// Rewrites the lines of an assembler source: the reset and interrupt vector origins moved by
// org_reset, the program origin set by org_program, the ADDWF after QB_INDTOBIT removed, and the
// bank bit set after QBCDSTD removed unless data is placed first.
TFixupResult AssemblerSourceFixup(std::vector<std::string>& lines, const TFixupValues& values);
// The same on a file, written back (CR LF lines) only for Written.
TFixupResult FixAssemblerSourceFile(const std::string& path, const TFixupValues& values);

// The registered message numbers the back ends send.
uint32_t ProgressMessage();
uint32_t NotifyMessage();

// The compiler's window hook of the IDE: owns the progress window.
class TCompilerHook {
 public:
  explicit TCompilerHook(QWidget* parent);
  // True for the progress message (always handled); the notify message runs the fix-up.
  bool HandleMessage(const plat::IpcMessage& message);
  // A compile starts: the fix-up may run once more. The folder is the compilation's own.
  void StartCompile(const std::string& workFolder, const TFixupValues& values);
  // The same with both asked for when the notify message arrives: a compilation makes its
  // private folder and reads its options only after the compile has started.
  void StartCompile(std::function<std::string()> workFolder, std::function<TFixupValues()> values);
  // The compile routine returned.
  void EndCompile();
  TFormProgress& Form() { return *form_; }
  TFixupResult LastFixup() const { return lastFixup_; }

 private:
  TFormProgress* form_;
  std::function<std::string()> workFolder_;
  std::function<TFixupValues()> values_;
  bool fixupDone_ = false;
  TFixupResult lastFixup_ = TFixupResult::Missing;
};

}  // namespace ide
