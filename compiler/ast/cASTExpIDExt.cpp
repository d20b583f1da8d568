// The list of hidden BUTTON state variables, and the pin maps and register-write tables of the
// analog, PWM and pin-select commands. The tables are plain data of the core and board, so the
// code step only looks the registers up and writes the steps; DISABLEPWM clears the very field
// ENABLEPWM selected for the same board and channel, read from the one pin-select table both use.
#include "compiler/ast/cASTExpIDExt.h"

#include <map>
#include <string>

#include "platform/Text.h"

namespace cv {

namespace {

std::map<std::string, TASTNode*>& ButtonVariables() {
  static std::map<std::string, TASTNode*> list;  // keys lower-cased: sorted, case-insensitive
  return list;
}

}  // namespace

TASTNode* FindButtonVariable(std::string_view name) {
  auto it = ButtonVariables().find(plat::LowerAscii(name));
  return it == ButtonVariables().end() ? nullptr : it->second;
}

void AddButtonVariable(std::string_view name, TASTNode* declaration) {
  ButtonVariables().emplace(plat::LowerAscii(name), declaration);
}

void ResetButtonVariables() {
  ButtonVariables().clear();
}

}  // namespace cv

namespace cv {

namespace {

using TOp = TRegisterStep::TOp;

TRegisterStep Write(const std::string& reg, int64_t value, int32_t bits = 16) {
  return {TOp::Assign, reg, value, bits, -1, false};
}
TRegisterStep WriteBit(const std::string& reg, int32_t bit, int64_t value) {
  return {TOp::Assign, reg, value, 1, bit, false};
}
TRegisterStep FirstWrite(const std::string& reg, int64_t value, int32_t bits) {
  return {TOp::Assign, reg, value, bits, -1, true};
}

// A 5-bit pin-select field of a 16-bit RPOR register: cleared, then (unless clearing) set.
void PinSelectField(TRegisterSteps& steps, const std::string& reg, bool high, int64_t value, bool clearOnly) {
  steps.push_back({TOp::Unlock, {}, 0, 16, -1, false});
  steps.push_back({TOp::And, reg, high ? 0xE0FF : 0xFFE0, 16, -1, false});
  if (!clearOnly) steps.push_back({TOp::Or, reg, high ? value * 256 : value, 16, -1, false});
  steps.push_back({TOp::Lock, {}, 0, 16, -1, false});
}

struct TPinSelect {
  int32_t compare;  // output compare unit
  const char* reg;  // pin-select register, null when none
  bool high;        // core 1: the high field of the RPOR register
  int64_t value;    // the function number written
};

// The pin select ENABLEPWM writes for a channel; DISABLEPWM clears the same one.
TPinSelect PinSelectOf(uint8_t core, int32_t boardId, bool boardTarget, int32_t channel) {
  if (core == 1) {
    static const TPinSelect board1[] = {
        {1, "RPOR3", true, 18}, {2, "RPOR4", false, 19}, {3, "RPOR4", true, 20}, {4, "RPOR5", false, 21}};
    static const TPinSelect board2[] = {
        {1, "RPOR4", true, 18}, {2, "RPOR2", false, 19}, {3, "RPOR2", true, 20}, {4, "RPOR5", false, 21}};
    if ((boardId == 1 || boardId == 2) && channel >= 1 && channel <= 4)
      return (boardId == 1 ? board1 : board2)[channel - 1];
    return {channel, nullptr, false, 0};
  }
  if (boardTarget && channel >= 1 && channel <= 5) {
    static const TPinSelect target[] = {{3, "RPB9R", false, 5},
                                        {1, "RPB4R", false, 5},
                                        {2, "RPB5R", false, 5},
                                        {4, "RPA2R", false, 5},
                                        {5, "RPA4R", false, 6}};
    return target[channel - 1];
  }
  return {channel, nullptr, false, 0};
}

std::string Oc(int32_t unit, const char* suffix) {
  return "OC" + std::to_string(unit) + suffix;
}

}  // namespace

int32_t AnalogChannel8(const std::string& tris, int32_t bit) {
  if (tris == "trisa") {
    static const int32_t a[] = {0, 1, 2, 3, -1, 4};
    return bit >= 0 && bit <= 5 ? a[bit] : -1;
  }
  if (tris == "trisb") {
    static const int32_t b[] = {12, 10, 8, 9, 11, 13};
    return bit >= 0 && bit <= 5 ? b[bit] : -1;
  }
  if (tris == "trisc" && bit >= 2 && bit <= 6) return 14 + (bit - 2);
  return -1;
}

int32_t AnalogChannel16(const std::string& tris, int32_t bit, bool boardTarget) {
  if (!boardTarget) return tris == "trisb" && bit >= 0 ? bit : -1;
  if (tris == "trisa" && (bit == 0 || bit == 1)) return bit;
  if (tris == "trisb") {
    if (bit >= 0 && bit <= 3) return bit + 2;
    if (bit >= 12 && bit <= 15) return 12 - (bit - 12);
  }
  return -1;
}

int32_t PwmChannel(const std::string& tris, int32_t bit, int32_t boardId, uint8_t core) {
  if (boardId == 1) return tris == "trisb" && bit >= 7 && bit <= 10 ? bit - 6 : 0;
  if (boardId == 2) {
    if (tris == "trisb") return bit == 9 ? 1 : bit == 4 ? 2 : bit == 5 ? 3 : 0;
    if (tris == "trisa") return bit == 2 ? 4 : (bit == 4 && core == 2) ? 5 : 0;
    return 0;
  }
  if (boardId == 100 || boardId == 101) return tris == "trisd" && bit >= 0 && bit <= 4 ? bit + 1 : 0;
  return 0;
}

TRegisterSteps PwmEnableSteps(uint8_t core, int32_t boardId, bool boardTarget, int32_t channel) {
  TRegisterSteps steps;
  if (channel <= 0) return steps;
  const int32_t width = core == 2 ? 32 : 16;
  if (core == 2) {
    steps.push_back(FirstWrite("PR2", 4095, width));
    steps.push_back(FirstWrite("T2CON", boardTarget ? 80 : 96, width));
  } else {
    steps.push_back(FirstWrite("PR2", 1023, width));
    steps.push_back(FirstWrite("T2CON", 32, width));
    if (boardId != 1 && boardId != 2) return steps;  // no output compare wiring known
  }
  const TPinSelect select = PinSelectOf(core, boardId, boardTarget, channel);
  if (core == 1 && select.reg == nullptr) return steps;
  const int64_t k = core == 2 ? 32774 : 6;
  steps.push_back(WriteBit("T2CON", 15, 0));
  steps.push_back(Write(Oc(select.compare, "R"), 0));
  steps.push_back(Write(Oc(select.compare, "RS"), 0));
  steps.push_back(Write(Oc(select.compare, "CON"), k));
  steps.push_back(WriteBit("T2CON", 15, 1));
  if (select.reg != nullptr) {
    if (core == 1)
      PinSelectField(steps, select.reg, select.high, select.value, false);
    else
      steps.push_back(Write(select.reg, select.value, 32));
  }
  return steps;
}

TRegisterSteps PwmDisableSteps(uint8_t core, int32_t boardId, bool boardTarget, int32_t channel) {
  TRegisterSteps steps;
  if (channel <= 0) return steps;
  const TPinSelect select = PinSelectOf(core, boardId, boardTarget, channel);
  steps.push_back(Write(Oc(select.compare, "CON"), 0));
  if (select.reg == nullptr) return steps;
  if (core == 1)
    PinSelectField(steps, select.reg, select.high, 0, true);
  else
    steps.push_back(Write(select.reg, 0, 32));
  return steps;
}

std::string DutyRegister(uint8_t core, bool boardTarget, int32_t channel) {
  if (core == 2 && boardTarget) channel = channel == 1 ? 3 : channel == 2 ? 1 : channel == 3 ? 2 : channel;
  return Oc(channel, "RS");
}

}  // namespace cv
