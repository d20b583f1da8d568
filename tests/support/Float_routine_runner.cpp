#include "support/Float_routine_runner.h"

#include <algorithm>

namespace cvtest {

namespace {

constexpr size_t kBatch = 400;
constexpr uint32_t kFirst = 0x100;  // 8 bytes per case

void Load_float(std::vector<std::string>& c, const std::string& name, const Pic_float& f) {
  Load_byte(c, name, f.e);
  Load_byte(c, name + "H", f.h);
  Load_byte(c, name + "HH", f.hh);
  Load_byte(c, name + "HHH", f.hhh);
}

}  // namespace

bool Run_float_cases(const std::string& entry, const std::vector<Float_case>& cases,
                     std::vector<Float_outcome>& outcomes, std::string& failure,
                     const std::function<Runtime_run(const std::vector<std::string>&)>& run) {
  outcomes.clear();
  for (size_t start = 0; start < cases.size(); start += kBatch) {
    size_t end = std::min(cases.size(), start + kBatch);
    std::vector<std::string> c;
    for (size_t i = start; i < end; ++i) {
      const uint32_t slot = kFirst + 8 * static_cast<uint32_t>(i - start);
      Load_float(c, "QB_SV5", cases[i].a);
      Load_float(c, "QB_SV6", cases[i].b);
      Load_byte(c, "QB_SV7", cases[i].status_in);
      if (cases[i].w_in >= 0) c.push_back("    movlw " + std::to_string(cases[i].w_in & 255));
      c.push_back("    call " + entry);
      c.push_back(Save("WREG", slot + 4));
      Save_value(c, "QB_SV5", 4, slot);
      c.push_back(Save("QB_SV7", slot + 5));
    }
    Runtime_run r = run(c);
    if (!r.assembled || !r.finished) {
      failure = r.messages.substr(0, 4000);
      return false;
    }
    for (size_t i = start; i < end; ++i) {
      const uint32_t slot = kFirst + 8 * static_cast<uint32_t>(i - start);
      Float_outcome o;
      o.result = {r.At(slot), r.At(slot + 1), r.At(slot + 2), r.At(slot + 3)};
      o.w = r.At(slot + 4);
      o.status = r.At(slot + 5);
      outcomes.push_back(o);
    }
  }
  return true;
}

Pic_float Random_float(Case_numbers& n, int lowest, int highest) {
  uint32_t bits = n.Next();
  Pic_float f;
  f.e =
      static_cast<uint8_t>(lowest + static_cast<int>(n.Next() % static_cast<uint32_t>(highest - lowest + 1)));
  f.h = static_cast<uint8_t>(bits >> 24);
  f.hh = static_cast<uint8_t>(bits >> 16);
  f.hhh = static_cast<uint8_t>(bits >> 8);
  return f;
}

}  // namespace cvtest
