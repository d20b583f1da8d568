#pragma once
// The tool's application window as the IDE sees it: a local-IPC receiver with a numeric handle
// (derived from the process id, so the IDE finds every window of a plug-in process it started),
// served from the Qt event loop. A hook sees every message first; what it does not handle gets the
// ordinary processing of a top-level window: WM_CLOSE (16), which the IDE posts when it ends a
// plug-in, closes the tool's main window, and WM_QUIT (18) ends the event loop.
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/LocalIpc.h"

namespace plg {

inline constexpr uint32_t kWmClose = 16;
inline constexpr uint32_t kWmQuit = 18;

class TAppWindow : public QObject {
  Q_OBJECT
 public:
  // Returns true when the message was handled (the ordinary processing is then skipped).
  using Hook = std::function<bool(const plat::IpcMessage&)>;

  explicit TAppWindow(QObject* parent = nullptr);
  ~TAppWindow() override;

  // The handle to give the IDE (0 when no receiver could be set up: the tool then works alone).
  plat::WindowHandle Handle() const { return receiver_ ? receiver_->Handle() : 0; }
  void SetHook(Hook hook) { hook_ = std::move(hook); }
  // The window that WM_CLOSE closes; without one, every top-level window is closed.
  void SetMainWindow(QWidget* window) { main_ = window; }
  QWidget* MainWindow() const { return main_; }

  // Handles what has arrived, waiting up to timeoutMs for the first message; the event loop calls
  // it with 0 whenever a sender connects. Returns the number of messages handled.
  int ProcessMessages(int timeoutMs = 0);

 private:
  int64_t Dispatch(const plat::IpcMessage& message);

  std::unique_ptr<plat::LocalIpcReceiver> receiver_;
  std::unique_ptr<QSocketNotifier> notifier_;
  Hook hook_;
  QPointer<QWidget> main_;
};

}  // namespace plg
