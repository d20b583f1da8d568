// The tool's application window (see cAppWindow.h).
#include "plugins/common/cAppWindow.h"

#include <QApplication>
#include <QCoreApplication>

namespace plg {

TAppWindow::TAppWindow(QObject* parent) : QObject(parent) {
  receiver_ =
      std::make_unique<plat::LocalIpcReceiver>([this](const plat::IpcMessage& m) { return Dispatch(m); });
  if (!receiver_->Valid()) {
    receiver_.reset();
    return;
  }
  if (QCoreApplication::instance()) {
    notifier_ = std::make_unique<QSocketNotifier>(receiver_->Fd(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { ProcessMessages(0); });
  }
}

TAppWindow::~TAppWindow() {
  notifier_.reset();
  receiver_.reset();
}

int TAppWindow::ProcessMessages(int timeoutMs) {
  return receiver_ ? receiver_->ProcessPending(timeoutMs) : 0;
}

int64_t TAppWindow::Dispatch(const plat::IpcMessage& message) {
  if (hook_ && hook_(message)) return 0;
  if (message.message == kWmClose) {
    if (main_) {
      main_->close();
    } else if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QApplication::closeAllWindows();
    }
  } else if (message.message == kWmQuit) {
    QCoreApplication::quit();
  }
  return 0;
}

}  // namespace plg
