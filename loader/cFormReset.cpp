// Reset pulse and synchronisation. One attempt purges both directions, then sends 0x80 up to
// SyncTries times, each time watching the receive queue for SyncReplyWindow; an answer is only
// seen waiting here and read by Connect, which always sends 0x81 once it has read (or waited
// for) the answer, also when the answer was wrong.
#include "loader/cFormReset.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace ldr {

namespace {
using Clock = std::chrono::steady_clock;
}

void TFormReset::UseDtr(bool on) {
  dtr_ = on;
  if (on) rts_ = false;
}

void TFormReset::UseRts(bool on) {
  rts_ = on;
  if (on) dtr_ = false;
}

void TFormReset::WaitPumping(int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    dialogs_.PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 5)));
  }
}

// A line that the port refuses (a pseudo-terminal has none) gives no pulse, but the wait stays.
void TFormReset::Pulse(TLineFunction raise, TLineFunction lower) {
  com_.SetLine(raise);
  WaitPumping(timings_.ResetPulse);
  com_.SetLine(lower);
}

bool TFormReset::DtrPulse() {
  Pulse(TLineFunction::SetDtr, TLineFunction::ClrDtr);
  return true;
}

bool TFormReset::SyncOnce() {
  com_.PurgeAll();
  for (int attempt = 0; attempt < timings_.SyncTries; ++attempt) {
    com_.PurgeOutput();
    protocol_.SendSyncRequest();
    const auto sent = Clock::now();
    for (;;) {
      dialogs_.PumpMessages();
      if (com_.DataWaiting()) return true;
      if (Clock::now() - sent > std::chrono::milliseconds(timings_.SyncReplyWindow)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(timings_.SyncPoll));
    }
  }
  return com_.DataWaiting();
}

bool TFormReset::Connect(bool showPrompt) {
  waiting_ = true;
  if (dtr_) {
    Pulse(TLineFunction::SetDtr, TLineFunction::ClrDtr);
  } else if (rts_) {
    Pulse(TLineFunction::SetRts, TLineFunction::ClrRts);
  }

  bool answered = false;
  if (showPrompt) {
    for (;;) {
      answered = SyncOnce();
      if (answered || !waiting_) break;
      if (!dialogs_.ResetPromptVisible()) dialogs_.ShowResetPrompt([this] { waiting_ = false; });
      dialogs_.PumpMessages();
      if (!waiting_) break;
    }
    dialogs_.HideResetPrompt();
  } else {
    answered = SyncOnce();
  }
  waiting_ = false;
  if (!answered) return false;

  uint8_t reply = 0;
  const bool got = protocol_.ReadByte(reply);
  protocol_.SendSyncAcknowledge();
  return got && reply == kSyncAnswer;
}

}  // namespace ldr
