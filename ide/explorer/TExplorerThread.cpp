// The code explorer's re-parse thread (see the header).
#include "ide/explorer/TExplorerThread.h"

#include <exception>

namespace ide {

TExplorerThread::TExplorerThread(TFileItem* fileItem, std::string mainFile, QObject* parent)
    : QThread(parent), fileItem_(fileItem), mainFile_(std::move(mainFile)) {
  parse_.OnSourceRequest = [this](const std::string& file, std::vector<std::string>& lines, bool& found) {
    RequestSource(file, lines, found);
  };
}

TExplorerThread::~TExplorerThread() {
  Terminate();
  wait();
}

void TExplorerThread::RequestSource(const std::string& file, std::vector<std::string>& lines, bool& found) {
  if (!ProvideFileText) return;
  bool result = false;
  std::vector<std::string> text;
  // This object lives in the main thread: the call runs there while this thread waits.
  QMetaObject::invokeMethod(
      this,
      [&] {
        try {
          result = ProvideFileText(file, text);
        } catch (...) {
          result = false;
        }
      },
      Qt::BlockingQueuedConnection);
  if (result) {
    lines = std::move(text);
    found = true;
  }
}

void TExplorerThread::run() {
  try {
    parse_.Execute(mainFile_);
    failed_ = parse_.Failed();
    cancelled_ = parse_.Cancelled();
  } catch (...) {
    // Whatever escapes the re-parse ends this thread as failed, never the IDE.
    failed_ = true;
  }
  if (Terminated()) {
    failed_ = false;
    cancelled_ = true;
  }
  if (ReparseDone)
    QMetaObject::invokeMethod(
        this, [this] { ReparseDone(*this); }, Qt::BlockingQueuedConnection);
}

void ApplyAutoExpand(const TExplorerAutoExpand& flags, cv::TASTExplorer& model) {
  model.SetGroupFlag("Imports", flags.Include);
  model.SetGroupFlag("Constants", flags.Const);
  model.SetGroupFlag("Enumerations", flags.Type);
  model.SetGroupFlag("Structures", flags.Struct);
  model.SetGroupFlag("Variables", flags.Var);
  model.SetGroupFlag("Subs and Functions", flags.Sub);
  model.SetGroupFlag("Macros", flags.Mac);
  model.SetGroupFlag("Interrupts and Events", flags.Int);
}

std::vector<std::string> SplitSourceLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace ide
