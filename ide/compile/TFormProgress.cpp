// The progress window, the compiler's window hook and the assembler-source fix-up.
#include "ide/compile/TFormProgress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cstdio>

#include "compiler/driver/cDodevurer.h"
#include "platform/LocalIpc.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

TFormProgress::TFormProgress(QWidget* parent) : QDialog(parent) {
  setObjectName("FormProgress");
  setWindowTitle("Corvane");
  setFixedSize(272, 48);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  // A busy bar stands in for the circular indicator.
  progress_ = new QProgressBar(this);
  progress_->setObjectName("Progress");
  progress_->setRange(0, 0);
  progress_->setFixedSize(32, 32);
  progress_->setTextVisible(false);
  layout->addWidget(progress_);
  auto* texts = new QVBoxLayout();
  labelName_ = new QLabel("Corvane PIC18 Dodevurer", this);
  labelName_->setObjectName("LabelName");
  QFont bold = labelName_->font();
  bold.setBold(true);
  labelName_->setFont(bold);
  labelCaption_ = new QLabel("Compiling, please wait...", this);
  labelCaption_->setObjectName("LabelCaption");
  texts->addWidget(labelName_);
  texts->addWidget(labelCaption_);
  layout->addLayout(texts, 1);
}

namespace {

std::string Key(const std::string& line) {
  return plat::UpperAscii(plat::TrimLeft(line));
}

bool Begins(const std::string& key, const char* prefix) {
  return key.rfind(prefix, 0) == 0;
}

std::string OrgLine(uint32_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", address);
  return std::string("    org 0X") + text;
}

}  // namespace

TFixupResult AssemblerSourceFixup(std::vector<std::string>& lines, const TFixupValues& values) {
  bool vectorsDone = false;
  bool indToBit = false;
  bool addwfDone = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string key = Key(lines[i]);
    if (!vectorsDone) {
      if (Begins(key, "ORG 0X00")) {
        if (values.orgReset > 0) lines[i] = OrgLine(values.orgReset);
      } else if (Begins(key, "ORG 0X08")) {
        if (values.orgReset > 0) lines[i] = OrgLine(values.orgReset + 8);
        size_t at = i + 1;
        if (at < lines.size() && Begins(Key(lines[at]), "NOP;#REQ#_GOTO")) ++at;
        if (at < lines.size() && Begins(Key(lines[at]), "ORG 0X18")) {
          if (values.orgReset > 0) lines[at] = OrgLine(values.orgReset + 24);
          ++at;
          if (at < lines.size() && Begins(Key(lines[at]), "NOP;#REQ#_GOTO")) ++at;
        }
        // The program origin follows the vectors: an ORG line there is moved, else one is added.
        if (values.orgProgram > 0) {
          if (at < lines.size() && Begins(Key(lines[at]), "ORG"))
            lines[at] = OrgLine(values.orgProgram);
          else
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), OrgLine(values.orgProgram));
        }
        vectorsDone = true;
        i = at - 1;
        continue;
      }
    }
    if (Begins(key, "QB_INDTOBIT")) {
      indToBit = true;
    } else if (indToBit && !addwfDone && Begins(key, "ADDWF 4073")) {
      lines[i].clear();
      addwfDone = true;
    }
    if (vectorsDone && key == "QBCDSTD") {
      if (!values.dataPlacementFirst && i + 1 < lines.size() && Begins(Key(lines[i + 1]), "BSF 24,6,0"))
        lines[i + 1].clear();
      return TFixupResult::Written;
    }
  }
  return vectorsDone ? TFixupResult::NoEnd : TFixupResult::NoVectors;
}

TFixupResult FixAssemblerSourceFile(const std::string& path, const TFixupValues& values) {
  if (!plat::FileExists(path)) return TFixupResult::Missing;
  std::string text;
  if (!plat::ReadFileBytes(path, text)) return TFixupResult::Unwritable;
  std::vector<std::string> lines = plat::SplitLines(text);
  const TFixupResult result = AssemblerSourceFixup(lines, values);
  if (result == TFixupResult::Written && !plat::WriteFileAtomic(path, plat::JoinLinesCrLf(lines)))
    return TFixupResult::Unwritable;
  return result;
}

uint32_t ProgressMessage() {
  static const uint32_t number = plat::RegisterWindowMessage("NY_Jvcipovk_69757519");
  return number;
}

uint32_t NotifyMessage() {
  static const uint32_t number = plat::RegisterWindowMessage("QB_Notify_27092005");
  return number;
}

TCompilerHook::TCompilerHook(QWidget* parent) : form_(new TFormProgress(parent)) {}

void TCompilerHook::StartCompile(const std::string& workFolder, const TFixupValues& values) {
  StartCompile([workFolder] { return workFolder; }, [values] { return values; });
}

void TCompilerHook::StartCompile(std::function<std::string()> workFolder,
                                 std::function<TFixupValues()> values) {
  workFolder_ = std::move(workFolder);
  values_ = std::move(values);
  fixupDone_ = false;
  lastFixup_ = TFixupResult::Missing;
}

void TCompilerHook::EndCompile() {
  // A notify message after the compile finds no folder to fix up.
  workFolder_ = nullptr;
  values_ = nullptr;
  form_->close();
}

bool TCompilerHook::HandleMessage(const plat::IpcMessage& message) {
  if (message.message == ProgressMessage()) {
    if (message.wParam >= 1 && message.wParam <= 4) {
      form_->LabelCaption()->setText(message.wParam == 4 ? "Assembling, please wait..."
                                                         : "Compiling, please wait...");
      if (!form_->isVisible()) {
        const bool quorvel = cv::GetDodevurerKind() == cv::dkQuorvel;
        form_->setWindowTitle(quorvel ? "Quorvel" : "Corvane");
        form_->LabelName()->setText(quorvel ? "Quorvel Dodevurer" : "Corvane PIC18 Dodevurer");
        form_->show();
        form_->repaint();
      }
    } else {
      form_->close();
    }
    return true;
  }
  if (message.message == NotifyMessage() && message.wParam == 5 && !fixupDone_ && workFolder_) {
    fixupDone_ = true;
    const std::string folder = workFolder_();
    lastFixup_ = folder.empty() ? TFixupResult::Missing
                                : FixAssemblerSourceFile(plat::JoinPath(folder, "ASL.QBA"),
                                                         values_ ? values_() : TFixupValues{});
  }
  return false;
}

}  // namespace ide
