#pragma once
// Progress and outcome messages of the back end to the window that started the compilation. The
// caller passes its window handle after "-win" (the IDE its application window, the console
// compiler 0, which silences the messages); the progress message carries a phase and a
// percentage, the outcome message a code (1 to 3 at the start of passes 2 to 4, 4 before the
// optimiser's post-pass, 5 before every assembler start, 128 success, 129 assembler failure, 130
// other failure).
//
// Both are synchronous sends through the local message layer, so the receiver has handled a
// message before the back end goes on: on outcome 5 the IDE may still rewrite the assembler source
// for a bootloader. Every send has a time limit; once a receiver has let one run out, it is taken
// for hung and the back end sends it nothing more.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/LocalIpc.h"

namespace b8 {

class TQBMessage {
 public:
  // Time limits of the sends, in milliseconds (outcome 5 waits longest: the IDE may rewrite the
  // assembler source while it handles it).
  struct Time_limits {
    int progress_ms = 2000;
    int outcome_ms = 5000;
    int assembling_ms = 30000;
  };

  // Maximum 100, last percentage 0, both message names registered, window 0.
  TQBMessage();
  // The same, then the window switch is read from the arguments (the program name first).
  explicit TQBMessage(const std::vector<std::string>& arguments);

  // The first argument beginning with "-win" (in this letter case) gives the window: the rest of
  // it as a signed decimal number, 0 when it is none.
  void Read_window_switch(const std::vector<std::string>& arguments);
  void Set_maximum(int32_t count);  // ignored unless above 0
  void Send_progress(int32_t phase, int32_t line_index);
  void Send_outcome(int32_t code, int32_t value = 0);
  void Set_time_limits(const Time_limits& limits) { limits_ = limits; }

  plat::WindowHandle Window() const { return window_; }
  uint32_t Progress_message() const { return progress_message_; }
  uint32_t Outcome_message() const { return outcome_message_; }
  int32_t Maximum() const { return maximum_; }
  int32_t Last_percentage() const { return last_percentage_; }
  bool Receiver_hung() const { return hung_; }

 private:
  void Send(uint32_t message, int64_t w, int64_t l, int timeout_ms);

  uint32_t progress_message_ = 0;
  uint32_t outcome_message_ = 0;
  int32_t maximum_ = 100;
  int32_t last_percentage_ = 0;
  plat::WindowHandle window_ = 0;
  bool hung_ = false;
  Time_limits limits_;
};

// The back end's one message object, made by the program at start-up (a silent one until then).
TQBMessage& Qb_message();
void Set_qb_message(const TQBMessage& message);

}  // namespace b8
