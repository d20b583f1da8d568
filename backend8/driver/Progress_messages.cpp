// Progress and outcome messages (see Progress_messages.h).
#include "backend8/driver/Progress_messages.h"

#include <cmath>

namespace b8 {

TQBMessage::TQBMessage()
    : progress_message_(plat::RegisterWindowMessage("NY_Jvcipovk_69757519")),
      outcome_message_(plat::RegisterWindowMessage("QB_Notify_27092005")) {}

TQBMessage::TQBMessage(const std::vector<std::string>& arguments) : TQBMessage() {
  Read_window_switch(arguments);
}

void TQBMessage::Read_window_switch(const std::vector<std::string>& arguments) {
  window_ = 0;
  for (const std::string& a : arguments) {
    if (a.rfind("-win", 0) != 0) continue;
    std::string rest = a.substr(4);
    size_t i = (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) ? 1 : 0;
    bool number = i < rest.size() && rest.find_first_not_of("0123456789", i) == std::string::npos &&
                  rest.size() - i <= 18;
    window_ = number ? std::stoll(rest) : 0;
    return;
  }
}

void TQBMessage::Set_maximum(int32_t count) {
  if (count > 0) maximum_ = count;
}

void TQBMessage::Send(uint32_t message, int64_t w, int64_t l, int timeout_ms) {
  if (hung_) return;
  plat::SendResult r = plat::SendMessage(window_, message, w, l, timeout_ms);
  if (r.status == plat::SendResult::Status::TimedOut) hung_ = true;
}

void TQBMessage::Send_progress(int32_t phase, int32_t line_index) {
  if (progress_message_ == 0 || window_ == 0) return;
  double share = (100.0 / static_cast<double>(maximum_)) * static_cast<double>(line_index);
  int32_t percentage = static_cast<int32_t>(std::trunc(share));
  if (percentage == last_percentage_) return;
  last_percentage_ = percentage;
  Send(progress_message_, phase, percentage, limits_.progress_ms);
}

void TQBMessage::Send_outcome(int32_t code, int32_t value) {
  if (outcome_message_ == 0 || window_ == 0) return;
  Send(outcome_message_, code, value, code == 5 ? limits_.assembling_ms : limits_.outcome_ms);
}

namespace {
TQBMessage& Instance() {
  static TQBMessage message;
  return message;
}
}  // namespace

TQBMessage& Qb_message() {
  return Instance();
}

void Set_qb_message(const TQBMessage& message) {
  Instance() = message;
}

}  // namespace b8
