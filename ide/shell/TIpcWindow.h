#pragma once
// A window's endpoint for local messages, served from the Qt event loop: a socket notifier on the
// receiver's listening socket handles each message as it arrives, on the main thread, between the
// other events. Every message that any endpoint of the process takes passes the application's
// message hook first (the main window installs it, as the IDE's AppMessage), then the endpoint's
// own handler.
//
// The design choice a reader needs: each endpoint is also served while the main thread waits in a
// SendMessage of its own, so an IDE window that sends to a plug-in can answer the plug-in's request
// that arrives meanwhile; the two never wait for each other's time-out.
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "platform/LocalIpc.h"

namespace ide {

class TIpcWindow : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<int64_t(const plat::IpcMessage&)>;

  // handle 0: a fresh handle of this process. Must be created on the thread of the event loop.
  explicit TIpcWindow(Handler handler = {}, plat::WindowHandle handle = 0, QObject* parent = nullptr);
  ~TIpcWindow() override;

  bool Valid() const { return receiver_->Valid(); }
  plat::WindowHandle Handle() const { return receiver_->Handle(); }
  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  // The handler now in place, so that another module can chain in front of it.
  const Handler& CurrentHandler() const { return handler_; }

 private:
  int64_t Dispatch(const plat::IpcMessage& message);

  Handler handler_;
  std::unique_ptr<plat::LocalIpcReceiver> receiver_;
  QSocketNotifier* notifier_ = nullptr;
};

// The application's message hook: sees every message of every TIpcWindow before its handler; a
// true result marks it handled (the window's handler does not run, the reply is 0). An empty hook
// removes it.
using AppMessageHook = std::function<bool(const plat::IpcMessage&)>;
void SetAppMessageHook(AppMessageHook hook);

}  // namespace ide
