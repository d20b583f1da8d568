#pragma once
// Stand-ins for the bootloader tool's tests: a dialog service that records what the run shows
// and answers at once, and a scripted port that records what the tool writes and plays back
// bytes as the device's answers, without any waiting.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "loader/cCom.h"
#include "loader/cLoaderDialogs.h"

namespace cvtest {

class RecordingDialogs : public ldr::TLoaderDialogs {
 public:
  std::vector<ldr::TErrorText> errors;
  std::vector<std::pair<std::string, std::string>> informations;  // firmware, target
  std::vector<int> progress;
  int promptShows = 0;
  bool mainShown = false;
  bool mainClosed = false;
  // The user closes the reset prompt as soon as it shows (else it stays up).
  bool userClosesPrompt = true;
  // Runs at each pump (a test can change the device meanwhile).
  std::function<void()> onPump;

  void ShowMainWindow() override { mainShown = true; }
  void CloseMainWindow() override { mainClosed = true; }
  void ShowProgress(int percent) override { progress.push_back(percent); }
  void Note(const std::string& text) override { notes.push_back(text); }
  std::vector<std::string> notes;
  void ShowError(const ldr::TErrorText& text) override { errors.push_back(text); }
  void ShowInformation(const std::string& firmware, const std::string& target) override {
    informations.emplace_back(firmware, target);
  }
  void ShowResetPrompt(std::function<void()> onUserClose) override {
    ++promptShows;
    visible_ = true;
    onClose_ = std::move(onUserClose);
  }
  bool ResetPromptVisible() const override { return visible_; }
  void HideResetPrompt() override {
    visible_ = false;
    onClose_ = nullptr;
  }
  void PumpMessages() override {
    if (onPump) onPump();
    if (visible_ && userClosesPrompt && onClose_) {
      visible_ = false;
      auto close = std::move(onClose_);
      onClose_ = nullptr;
      close();
    }
  }
  // The one message of the run's error dialog, or "" when none was shown.
  std::string Message() const { return errors.empty() ? std::string() : errors.back().message; }

 private:
  bool visible_ = false;
  std::function<void()> onClose_;
};

// A port whose device side is a queue of bytes: whatever is queued is "waiting" (a purge of the
// input drops it); nothing else ever arrives, so a read of a byte that is not queued fails once
// its time-out has passed. onWrite lets the "device" answer what the tool sends.
class ScriptedPort : public ldr::TComPort {
 public:
  std::vector<uint8_t> written;
  std::deque<uint8_t> incoming;
  std::vector<ldr::TLineFunction> lines;
  bool refuseLines = false;
  bool failOpen = false;
  int opens = 0;
  int closes = 0;
  int purgesAll = 0;
  int purgesOut = 0;
  std::vector<uint32_t> baudAtOpen;
  // Called after every byte written (the device answering a command).
  std::function<void(ScriptedPort&, uint8_t)> onWrite;

  void Queue(std::initializer_list<int> bytes) {
    for (int b : bytes) incoming.push_back(static_cast<uint8_t>(b));
  }
  bool IsOpen() const override { return open_; }

 protected:
  bool DoOpen() override {
    if (failOpen) return false;
    open_ = true;
    ++opens;
    baudAtOpen.push_back(BaudRate);
    return true;
  }
  void DoClose() override {
    open_ = false;
    ++closes;
  }
  bool DoDataWaiting() override { return !incoming.empty(); }
  bool DoWrite(uint8_t value) override {
    written.push_back(value);
    if (onWrite) onWrite(*this, value);
    return true;
  }
  bool DoRead(uint8_t& value) override {
    if (incoming.empty()) return false;
    value = incoming.front();
    incoming.pop_front();
    return true;
  }
  void DoWaitForData(int) override {}
  void DoPurge(bool input) override {
    if (input) {
      ++purgesAll;
      incoming.clear();
    } else {
      ++purgesOut;
    }
  }
  bool DoSetLine(ldr::TLineFunction f) override {
    lines.push_back(f);
    return !refuseLines;
  }

 private:
  bool open_ = false;
};

}  // namespace cvtest
