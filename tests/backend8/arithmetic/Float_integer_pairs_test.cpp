// Subtraction and multiplication of two integers into a float, run in the simulator with the
// library's own routines: the integer member's result at the width the float member takes it
// (a byte or word as unsigned, a dword as signed) converted to a float, or, beside a constant, the
// operation done in floats.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/runtime/Runtime_library.h"
#include "support/Arith8Sim.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using namespace b8;

uint32_t Float_format(float f) {
  uint32_t ieee = 0;
  std::memcpy(&ieee, &f, sizeof ieee);
  if ((ieee & 0x7FFFFFFFu) == 0) return 0;
  const uint32_t exponent = (ieee >> 23) & 0xFFu;
  const uint32_t high = ((ieee >> 24) & 0x80u) | ((ieee >> 16) & 0x7Fu);
  return exponent | (high << 8) | (((ieee >> 8) & 0xFFu) << 16) | ((ieee & 0xFFu) << 24);
}

// How a signature's float member takes its value: through the integer member into a byte (B), a
// word (W) or a dword (D), or in floats (F).
using Path_map = std::map<std::string, char>;

const Path_map& Subtraction_paths() {
  static const Path_map m = {{"BBF", 'W'}, {"BCF", 'F'}, {"BTF", 'W'}, {"BWF", 'D'}, {"BDF", 'D'},
                             {"CBF", 'F'}, {"CCF", 'F'}, {"CTF", 'F'}, {"CWF", 'F'}, {"CDF", 'F'},
                             {"TBF", 'B'}, {"TCF", 'F'}, {"TTF", 'B'}, {"TWF", 'W'}, {"TDF", 'B'},
                             {"WBF", 'W'}, {"WCF", 'F'}, {"WTF", 'W'}, {"WWF", 'W'}, {"WDF", 'W'},
                             {"DBF", 'D'}, {"DCF", 'F'}, {"DTF", 'D'}, {"DWF", 'D'}, {"DDF", 'D'}};
  return m;
}

const Path_map& Multiply_paths() {
  static const Path_map m = {{"BBF", 'W'}, {"BCF", 'F'}, {"BTF", 'W'}, {"BWF", 'D'}, {"BDF", 'D'},
                             {"CBF", 'F'}, {"CCF", 'F'}, {"CTF", 'F'}, {"CWF", 'F'}, {"CDF", 'F'},
                             {"TBF", 'W'}, {"TCF", 'F'}, {"TTF", 'B'}, {"TWF", 'W'}, {"TDF", 'D'},
                             {"WBF", 'D'}, {"WCF", 'F'}, {"WTF", 'W'}, {"WWF", 'D'}, {"WDF", 'D'},
                             {"DBF", 'D'}, {"DCF", 'F'}, {"DTF", 'D'}, {"DWF", 'D'}, {"DDF", 'D'}};
  return m;
}

float Signed_value(char letter, uint32_t v) {
  return letter == 'C' || letter == 'D' ? static_cast<float>(static_cast<int32_t>(v)) : static_cast<float>(v);
}

std::optional<uint32_t> Model(bool multiply, const std::string& sig, uint32_t a, uint32_t b) {
  const char path = (multiply ? Multiply_paths() : Subtraction_paths()).at(sig);
  const uint32_t v = multiply ? a * b : a - b;
  switch (path) {
    case 'B':
      return Float_format(static_cast<float>(v & 0xFFu));
    case 'W':
      return Float_format(static_cast<float>(v & 0xFFFFu));
    case 'D':
      return Float_format(static_cast<float>(static_cast<int32_t>(v)));
    default: {
      const float fa = Signed_value(sig[0], a), fb = Signed_value(sig[1], b);
      return Float_format(multiply ? fa * fb : fa - fb);
    }
  }
}
std::optional<uint32_t> Subtraction_model(const std::string& s, uint32_t a, uint32_t b) {
  return Model(false, s, a, b);
}
std::optional<uint32_t> Multiply_model(const std::string& s, uint32_t a, uint32_t b) {
  return Model(true, s, a, b);
}

struct Unit {
  const char* name;
  int32_t operation;
  cvtest::Value_model model;
};

void PrintTo(const Unit& u, std::ostream* os) {
  *os << u.name;
}

class FloatOfIntegerPairs : public ::testing::TestWithParam<Unit> {};

TEST_P(FloatOfIntegerPairs, GiveTheHostsValue) {
  cvtest::ScratchDir dir;
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::Operand_values values;
  // Values whose results stay exact in a float's 24 bits.
  values.B = {0, 3, 200};
  values.W = {0, 7, 256, 4000};
  values.D = {0, 5, 3000};
  values.T = {0, 1};
  values.C = {"2", "-4", "3"};
  std::vector<std::string> signatures;
  for (char x : std::string("BCTWD")) {
    for (char y : std::string("BCTWD")) signatures.push_back(std::string{x, y, 'F'});
  }
  for (const std::string& f : cvtest::Check_signatures(dir.path(), GetParam().operation, signatures, values,
                                                       GetParam().model, false, Register_runtime_library)) {
    ADD_FAILURE() << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Units, FloatOfIntegerPairs,
                         ::testing::Values(Unit{"Subtraction", Operation_subtraction, Subtraction_model},
                                           Unit{"Multiply", Operation_multiply, Multiply_model}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
