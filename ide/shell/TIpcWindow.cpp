// Local-message endpoints on the Qt event loop (see TIpcWindow.h).
#include "ide/shell/TIpcWindow.h"

namespace ide {

namespace {
AppMessageHook& Hook() {
  static AppMessageHook hook;
  return hook;
}
}  // namespace

void SetAppMessageHook(AppMessageHook hook) {
  Hook() = std::move(hook);
}

TIpcWindow::TIpcWindow(Handler handler, plat::WindowHandle handle, QObject* parent)
    : QObject(parent),
      handler_(std::move(handler)),
      receiver_(std::make_unique<plat::LocalIpcReceiver>(
          [this](const plat::IpcMessage& m) { return Dispatch(m); }, handle)) {
  if (!receiver_->Valid()) return;
  receiver_->ServeWhileSending();
  notifier_ = new QSocketNotifier(receiver_->Fd(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { receiver_->ProcessPending(0); });
}

TIpcWindow::~TIpcWindow() {
  delete notifier_;  // before the socket it watches closes
}

int64_t TIpcWindow::Dispatch(const plat::IpcMessage& message) {
  // A copy: the hook may replace itself while it runs.
  if (AppMessageHook hook = Hook(); hook && hook(message)) return 0;
  return handler_ ? handler_(message) : 0;
}

}  // namespace ide
