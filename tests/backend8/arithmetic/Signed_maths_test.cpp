// The signed statements run in the simulator: every arithmetic, comparison and conversion member
// over the ends of each range, -1, 0, 1 and the constants that pick the members' special forms,
// with the operands and the result in bank 0 and spread over banks (a result whose upper bytes
// lie in another bank than its low byte and than operand 1), against the host's signed arithmetic
// at the result's width (a remainder with the dividend's sign). The
// exact lines of the forms whose choice depends on the banks or on a constant close the file.
#include "backend8/arithmetic/Signed_maths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/runtime/Division_routines.h"
#include "backend8/runtime/Float_conversion_routines.h"
#include "backend8/runtime/Multiply_shift_routines.h"
#include "backend8/translator/Signed_compares.h"
#include "support/Arith8Lines.h"
#include "support/Arith8Sim.h"
#include "support/Pic18Sim.h"
#include "support/Pic18_float_model.h"
#include "support/TestPaths.h"

namespace {

using cvtest::Placement;
using cvtest::Sim_place;

int64_t Sext(uint32_t v, int bytes) {
  if (bytes == 4) return static_cast<int32_t>(v);
  const uint32_t m = (1u << (8 * bytes)) - 1u, s = 1u << (8 * bytes - 1);
  v &= m;
  return (v & s) != 0 ? static_cast<int64_t>(v) - static_cast<int64_t>(m) - 1 : static_cast<int64_t>(v);
}

uint32_t Cut(int64_t v, int bytes) {
  const uint64_t m = bytes == 4 ? 0xFFFFFFFFull : (1ull << (8 * bytes)) - 1ull;
  return static_cast<uint32_t>(static_cast<uint64_t>(v) & m);
}

int Width(std::string_view part) {
  return part == "08" ? 1 : part == "16" ? 2 : part == "32" ? 4 : 0;
}

// The shape of a keyword: "ADD#SIGNED_08CV_16" has widths 1, 0 (a constant) and 2.
struct Shape {
  std::string op, pair;
  int wa = 0, wb = 0, wr = 0;
};

Shape Shape_of(const std::string& keyword) {
  Shape s;
  const size_t hash = keyword.find('#');
  s.op = keyword.substr(0, hash);
  const std::string rest = keyword.substr(hash + 8);
  s.pair = rest.substr(0, 4);
  s.wa = Width(s.pair.substr(0, 2));
  s.wb = Width(s.pair.substr(2, 2));
  s.wr = rest.size() > 4 ? Width(rest.substr(5, 2)) : std::max(s.wa, s.wb);
  return s;
}

// The width the member reads its constant at: a signed word for the byte forms into a word and
// for the word-minus-constant into a dword, the routine's width for division and modulus, else
// every bit (the result's width cuts off the rest).
int Constant_width(const Shape& s) {
  if (s.op == "DIV" || s.op == "MOD") {
    const int v = std::max(s.wa, s.wb);
    if (v <= 1 && !(s.pair == "CV08" && s.wr != 1)) return 1;
    if ((s.pair == "CV08" && s.wr == 2) || (v == 2 && s.wr != 4) || s.pair == "16CV") return 2;
    return 4;
  }
  if (s.pair == "08CV" && s.wr == 2) return 2;
  if (s.op == "SUB" && ((s.pair == "CV08" && s.wr == 2) || (s.pair == "16CV" && s.wr == 4))) return 2;
  if (s.pair == "08CV" && s.wr == 1) return 1;
  return 4;
}

// The host's result of an arithmetic keyword, or nothing for a division by zero.
std::optional<uint32_t> Model(const Shape& s, uint32_t a, uint32_t b) {
  const int kw = Constant_width(s);
  const int64_t x = s.wa == 0 ? Sext(a, kw) : Sext(a, s.wa);
  const int64_t y = s.wb == 0 ? Sext(b, kw) : Sext(b, s.wb);
  if (s.op == "ADD") return Cut(x + y, s.wr);
  if (s.op == "SUB") return Cut(x - y, s.wr);
  if (s.op == "MULT") return Cut(x * y, s.wr);
  // Division: the routine's width w; the magnitudes at w bits, the quotient negated when the
  // signs differ, both cut to w bits and sign-extended into a wider result.
  const int w = kw;
  const uint64_t mask = w == 4 ? 0xFFFFFFFFull : (1ull << (8 * w)) - 1ull;
  const int64_t xw = Sext(Cut(x, w), w), yw = Sext(Cut(y, w), w);
  if (yw == 0) return std::nullopt;
  const uint64_t mx = static_cast<uint64_t>(xw < 0 ? -xw : xw) & mask;
  const uint64_t my = static_cast<uint64_t>(yw < 0 ? -yw : yw) & mask;
  if (s.op == "DIV" && s.pair == "32CV" && s.wr == 4 && Cut(y, 4) == 1) return Cut(x, 4);
  uint64_t q = mx / my;
  if ((xw < 0) != (yw < 0)) q = (0 - q) & mask;
  uint64_t r = mx % my;
  if (xw < 0) r = (0 - r) & mask;  // the remainder takes the dividend's sign
  const uint32_t v = static_cast<uint32_t>(s.op == "DIV" ? q : r);
  return Cut(Sext(v, w), s.wr);
}

std::vector<uint32_t> Values(int bytes) {
  if (bytes == 1) return {0x80, 0xFF, 0, 1, 0x7F, 0xF9};
  if (bytes == 2) return {0x8000, 0xFFFF, 0, 1, 0x7FFF, 0xFED4};
  return {0x80000000, 0xFFFFFFFF, 0, 1, 0x7FFFFFFF, 0xFFFF8000};
}

// The constants as the compiler writes them (unsigned texts), with those that pick a member's
// special forms.
std::vector<std::string> Constants(int bytes) {
  if (bytes == 1) return {"0", "1", "2", "127", "128", "255"};
  if (bytes == 2) return {"0", "1", "200", "255", "256", "300", "1000", "32767", "32768", "65279", "65535"};
  return {"0",     "1",        "255",        "256",        "300",        "513",       "65535",
          "65536", "16777216", "2147483647", "2147483648", "4294967039", "4294967295"};
}

// The placements of the operands and the result, in turn over the cases: all in bank 0; operand 1
// in one bank and the result across the next bank boundary (its low byte apart from its high
// byte); the result's top byte alone in the next bank; the operands across the boundaries.
struct Layout {
  Placement a, b, r;
};
constexpr Layout kLayouts[] = {
    {Placement::Bank0, Placement::Bank0, Placement::Bank0},
    {Placement::Bank1, Placement::Access, Placement::Straddle},
    {Placement::Bank2, Placement::Bank3, Placement::Straddle_top},
    {Placement::Straddle, Placement::Straddle, Placement::Bank1},
};

char Letter(int bytes) {
  return bytes == 1 ? 'B' : bytes == 2 ? 'W' : 'D';
}

std::string Hex(uint32_t v) {
  char t[16];
  std::snprintf(t, sizeof t, "0x%X", v);
  return t;
}

// Runs the cases in programs of at most 120 cases each; `add` writes one case.
class Sim_batches {
 public:
  explicit Sim_batches(const std::string& folder, bool bank0 = false) : folder_(folder), bank0_(bank0) {}
  cvtest::Arith_sim& Next() {
    if (sim_ && sim_->Case_count() >= 120) Flush();
    if (!sim_) {
      sim_.emplace(folder_);
      b8::Register_division_routines();
      b8::Register_multiply_shift_routines();
      b8::Register_float_conversion_routines();
      b8::State.All_variables_in_bank_0 = bank0_;
    }
    return *sim_;
  }
  std::vector<std::string> Finish() {
    Flush();
    return failures_;
  }

 private:
  void Flush() {
    if (!sim_) return;
    for (std::string& f : sim_->Run()) failures_.push_back(std::move(f));
    sim_.reset();
  }
  std::string folder_;
  bool bank0_ = false;
  std::optional<cvtest::Arith_sim> sim_;
  std::vector<std::string> failures_;
};

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// The keywords of an operation whose operands have the width given ("08", "16", "32").
std::vector<std::string> Keywords(const std::string& op, bool constant_first, const std::string& w) {
  std::vector<std::string> out;
  {
    std::vector<std::string> pairs = {std::string(w) + w, std::string(w) + "CV"};
    if (constant_first) pairs.push_back(std::string("CV") + w);
    for (const std::string& p : pairs) {
      for (const char* r : {"08", "16", "32"}) out.push_back(op + "#SIGNED_" + p + "_" + r);
    }
  }
  return out;
}

// Every keyword of the operation over every pair of values, each pair in the next layout.
std::vector<std::string> Run_arithmetic(const std::string& folder, const std::string& op, bool constant_first,
                                        const std::string& width) {
  Sim_batches batches(folder);
  int turn = 0;
  for (const std::string& keyword : Keywords(op, constant_first, width)) {
    const Shape s = Shape_of(keyword);
    const int kw = Constant_width(s);
    std::vector<std::string> texts_a, texts_b;
    std::vector<uint32_t> va = s.wa == 0 ? std::vector<uint32_t>{} : Values(s.wa);
    std::vector<uint32_t> vb = s.wb == 0 ? std::vector<uint32_t>{} : Values(s.wb);
    if (s.wa == 0) {
      texts_a = Constants(kw);
      for (const std::string& t : texts_a) va.push_back(b8::Constant_bits(t));
    }
    if (s.wb == 0) {
      texts_b = Constants(kw);
      for (const std::string& t : texts_b) vb.push_back(b8::Constant_bits(t));
    }
    for (size_t i = 0; i < va.size(); ++i) {
      for (size_t j = 0; j < vb.size(); ++j) {
        const std::optional<uint32_t> expected = Model(s, va[i], vb[j]);
        if (!expected) continue;
        const Layout& l = kLayouts[turn++ % 4];
        cvtest::Arith_sim& sim = batches.Next();
        sim.Begin_case();
        Sim_place a{Letter(s.wa), s.wa == 0 ? texts_a[i] : sim.Variable(s.wa, l.a, 0)};
        Sim_place b{Letter(s.wb), s.wb == 0 ? texts_b[j] : sim.Variable(s.wb, l.b, 1)};
        if (s.wa == 0) a.letter = 'C';
        if (s.wb == 0) b.letter = 'C';
        Sim_place r{Letter(s.wr), sim.Variable(s.wr, l.r, 2)};
        sim.Describe_case(keyword + " " + (s.wa == 0 ? texts_a[i] : Hex(va[i])) + ", " +
                          (s.wb == 0 ? texts_b[j] : Hex(vb[j])) + " layout " +
                          std::to_string((turn - 1) % 4) + ", expected " + Hex(*expected));
        sim.Load(a, va[i]);
        sim.Load(b, vb[j]);
        sim.Prefill(r, *expected);
        if (!b8::Call_signed_member(keyword, a.name, b.name, r.name)) return {"no member for " + keyword};
        sim.Check(r, *expected);
      }
    }
  }
  return batches.Finish();
}

struct Arithmetic_run {
  std::string op;
  bool constant_first;
  std::string width;
};

void PrintTo(const Arithmetic_run& r, std::ostream* os) {
  *os << r.op << "_" << r.width;
}

class SignedArithmeticInTheSimulator : public ::testing::TestWithParam<Arithmetic_run> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir_;
};

// Sums, differences and products at the result's width; quotients with the sign of the operands
// and remainders with the dividend's sign; MIN / -1 wraps to MIN.
TEST_P(SignedArithmeticInTheSimulator, GivesTheHostsValueWhateverTheBanks) {
  const Arithmetic_run& run = GetParam();
  const std::vector<std::string> failures =
      Run_arithmetic(dir_.path(), run.op, run.constant_first, run.width);
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

std::vector<Arithmetic_run> All_runs() {
  std::vector<Arithmetic_run> out;
  for (const auto& [op, cf] : {std::pair<const char*, bool>{"ADD", false},
                               {"SUB", true},
                               {"MULT", false},
                               {"DIV", true},
                               {"MOD", true}}) {
    for (const char* w : {"08", "16", "32"}) out.push_back({op, cf, w});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Keywords, SignedArithmeticInTheSimulator, ::testing::ValuesIn(All_runs()),
                         [](const ::testing::TestParamInfo<Arithmetic_run>& i) {
                           return i.param.op + "_" + i.param.width;
                         });

// --- Products by the constants that pick a form of their own ---

// The constant forms of the widening and word products (shifts, a counted loop, byte moves, the
// 257 and high-byte-1 forms, the general partial products), each with a dividend of every sign,
// in place where the result can be operand 1 and in the four layouts otherwise.
TEST(SignedConstantProductsInTheSimulator, EveryFormGivesTheHostsProduct) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::ScratchDir dir;
  Sim_batches batches(dir.path());
  const std::vector<std::string> constants = {"2",   "3",   "4",   "8",   "128",  "200",  "256",   "257",
                                              "300", "511", "512", "513", "1000", "4096", "65535", "65793"};
  int turn = 0;
  for (const char* keyword :
       {"MULT#SIGNED_16CV_16", "MULT#SIGNED_08CV_16", "MULT#SIGNED_08CV_32", "MULT#SIGNED_16CV_32"}) {
    const Shape s = Shape_of(keyword);
    for (const std::string& k : constants) {
      for (const uint32_t x : Values(s.wa)) {
        for (const bool in_place : {false, true}) {
          if (in_place && s.wa != s.wr) continue;
          const std::optional<uint32_t> expected = Model(s, x, b8::Constant_bits(k));
          ASSERT_TRUE(expected.has_value());
          const Layout& l = kLayouts[turn++ % 4];
          cvtest::Arith_sim& sim = batches.Next();
          sim.Begin_case();
          Sim_place a{Letter(s.wa), sim.Variable(s.wa, l.a, 0)};
          Sim_place r{Letter(s.wr), in_place ? a.name : sim.Variable(s.wr, l.r, 2)};
          sim.Describe_case(std::string(keyword) + " " + Hex(x) + " by " + k + (in_place ? " in place" : "") +
                            ", expected " + Hex(*expected));
          if (!in_place) sim.Prefill(r, *expected);
          sim.Load(a, x);
          ASSERT_TRUE(b8::Call_signed_member(keyword, a.name, k, r.name)) << keyword;
          sim.Check(r, *expected);
        }
      }
    }
  }
  const std::vector<std::string> failures = batches.Finish();
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

// --- The remainder takes the dividend's sign ---

// Every modulus keyword (and its quotient twin) on the pairs whose signs differ: the remainder has
// the dividend's sign (-7 MOD 2 gives -1, 7 MOD -2 gives 1), so that quotient * divisor +
// remainder is the dividend, and the quotient truncates toward zero. The expected values are written out, not
// computed, so a model that shared the members' sign rule could not hide a fault. A constant operand is
// written as the unsigned text the compiler sends at the width the member reads it.
TEST(SignedRemaindersInTheSimulator, TakeTheDividendsSign) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  struct Row {
    int64_t x, y, quotient, remainder;
  };
  const Row rows[] = {{-7, 2, -3, -1},    {7, -2, -3, 1},    {-7, -2, 3, -1},    {7, 2, 3, 1},
                      {-100, 7, -14, -2}, {100, -7, -14, 2}, {-128, 3, -42, -2}, {127, -128, 0, 127},
                      {-128, -1, 128, 0}, {-1, 127, 0, -1},  {-127, 127, -1, 0}};
  cvtest::ScratchDir dir;
  Sim_batches batches(dir.path());
  int turn = 0;
  for (const char* op : {"MOD", "DIV"}) {
    for (const char* w : {"08", "16", "32"}) {
      for (const std::string& keyword : Keywords(op, true, w)) {
        const Shape s = Shape_of(keyword);
        const int kw = Constant_width(s);
        for (const Row& row : rows) {
          const int64_t answer = std::string(op) == "MOD" ? row.remainder : row.quotient;
          // -128 / -1 overflows a byte routine (and a byte result) and is left to the model runs.
          if (row.x == -128 && row.y == -1 && (kw == 1 || s.wr == 1)) continue;
          const uint32_t expected = Cut(answer, s.wr);
          const Layout& l = kLayouts[turn++ % 4];
          cvtest::Arith_sim& sim = batches.Next();
          sim.Begin_case();
          Sim_place a{Letter(s.wa), ""}, b{Letter(s.wb), ""};
          if (s.wa == 0) {
            a = Sim_place{'C', std::to_string(Cut(row.x, kw))};
          } else {
            a.name = sim.Variable(s.wa, l.a, 0);
          }
          if (s.wb == 0) {
            b = Sim_place{'C', std::to_string(Cut(row.y, kw))};
          } else {
            b.name = sim.Variable(s.wb, l.b, 1);
          }
          Sim_place r{Letter(s.wr), sim.Variable(s.wr, l.r, 2)};
          sim.Describe_case(keyword + " " + std::to_string(row.x) + ", " + std::to_string(row.y) +
                            ", expected " + std::to_string(answer));
          if (s.wa != 0) sim.Load(a, Cut(row.x, s.wa));
          if (s.wb != 0) sim.Load(b, Cut(row.y, s.wb));
          sim.Prefill(r, expected);
          ASSERT_TRUE(b8::Call_signed_member(keyword, a.name, b.name, r.name)) << keyword;
          sim.Check(r, expected);
        }
      }
    }
  }
  const std::vector<std::string> failures = batches.Finish();
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

// --- A widening result over its own operand ---

// The keywords whose result is wider than a byte or word operand, with the result's low bytes in
// the operand's own place (its upper bytes hold a pattern first): the member must read the
// operand's sign and value before it writes over them. Each aliased operand in turn, over the
// ends of its range against values and constants of every sign, in the four layouts.
class SignedWideningOverItsOperandInTheSimulator : public ::testing::TestWithParam<std::string> {};

TEST_P(SignedWideningOverItsOperandInTheSimulator, ReadsTheOperandBeforeWritingOverIt) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::ScratchDir dir;
  Sim_batches batches(dir.path());
  int turn = 0;
  for (const char* keyword :
       {"ADD#SIGNED_0808_16", "ADD#SIGNED_08CV_16", "ADD#SIGNED_0808_32", "ADD#SIGNED_08CV_32",
        "ADD#SIGNED_1616_32", "ADD#SIGNED_16CV_32", "SUB#SIGNED_0808_16", "SUB#SIGNED_08CV_16",
        "SUB#SIGNED_CV08_16", "SUB#SIGNED_0808_32", "SUB#SIGNED_08CV_32", "SUB#SIGNED_CV08_32",
        "SUB#SIGNED_1616_32", "SUB#SIGNED_16CV_32", "SUB#SIGNED_CV16_32", "MULT#SIGNED_0808_16",
        "MULT#SIGNED_0808_32", "MULT#SIGNED_08CV_16", "MULT#SIGNED_08CV_32"}) {
    if (!std::string(keyword).starts_with(GetParam() + "#")) continue;
    const Shape s = Shape_of(keyword);
    for (const bool first : {true, false}) {
      const int w_alias = first ? s.wa : s.wb, w_other = first ? s.wb : s.wa;
      if (w_alias == 0) continue;
      std::vector<std::string> texts;
      std::vector<uint32_t> others;
      if (w_other == 0) {
        texts = {"1", "5", "127", "128", "255", "1000", "32767", "65535", "4294967295"};
        for (const std::string& t : texts) others.push_back(b8::Constant_bits(t));
      } else {
        others = Values(w_other);
      }
      for (const uint32_t x : Values(w_alias)) {
        for (size_t j = 0; j < others.size(); ++j) {
          const uint32_t va = first ? x : others[j], vb = first ? others[j] : x;
          const std::optional<uint32_t> expected = Model(s, va, vb);
          ASSERT_TRUE(expected.has_value());
          const Layout& l = kLayouts[turn++ % 4];
          cvtest::Arith_sim& sim = batches.Next();
          sim.Begin_case();
          Sim_place r{Letter(s.wr), sim.Variable(s.wr, l.r, 2)};
          Sim_place alias{Letter(w_alias), sim.Alias(r.name, w_alias)};
          Sim_place other{'C', w_other == 0 ? texts[j] : ""};
          if (w_other != 0) other = Sim_place{Letter(w_other), sim.Variable(w_other, l.b, 1)};
          const Sim_place& a = first ? alias : other;
          const Sim_place& b = first ? other : alias;
          sim.Describe_case(std::string(keyword) + " " + Hex(va) + ", " + Hex(vb) +
                            (first ? " over operand 1" : " over operand 2") + ", expected " + Hex(*expected));
          sim.Load(r, 0xA5C3B4D2u);
          sim.Load(alias, x);
          if (w_other != 0) sim.Load(other, others[j]);
          ASSERT_TRUE(b8::Call_signed_member(keyword, a.name, b.name, r.name)) << keyword;
          sim.Check(r, *expected);
        }
      }
    }
  }
  const std::vector<std::string> failures = batches.Finish();
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

INSTANTIATE_TEST_SUITE_P(Operations, SignedWideningOverItsOperandInTheSimulator,
                         ::testing::Values("ADD", "SUB", "MULT"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// --- Division by zero at run time ---

// What the signed routines leave for a divisor of 0. The word and dword routines test the divisor
// and skip their loop with quotient and remainder 0. The byte routine has no such test: its eight
// passes subtract 0, so every quotient bit is 1 (-1, negated to 1 for a negative dividend) and the
// remainder collects the dividend's magnitude, negated again for a negative dividend: the
// dividend itself.
uint32_t By_zero_model(const Shape& s, uint32_t dividend) {
  const int w = Constant_width(s);
  if (w != 1) return 0;
  const int64_t x = Sext(Cut(s.wa == 0 ? Sext(dividend, 4) : Sext(dividend, s.wa), 1), 1);
  const uint32_t q = x < 0 ? 1u : 0xFFu;
  const uint32_t r = static_cast<uint32_t>(x) & 0xFFu;
  return Cut(Sext(s.op == "DIV" ? q : r, 1), s.wr);
}

// Every divide and modulus keyword with a divisor of 0 (a variable holding 0, or the constant 0)
// in the four layouts: the routine's answer, and the program runs on to its end.
TEST(SignedDivisionByZeroInTheSimulator, GivesTheRoutinesAnswerAndRunsOn) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::ScratchDir dir;
  Sim_batches batches(dir.path());
  int turn = 0;
  for (const char* op : {"DIV", "MOD"}) {
    for (const char* w : {"08", "16", "32"}) {
      for (const std::string& keyword : Keywords(op, true, w)) {
        const Shape s = Shape_of(keyword);
        if (s.wa == 0) continue;  // a constant dividend: its divisor is the variable below
        const std::vector<uint32_t> dividends = Values(s.wa);
        for (const uint32_t x : dividends) {
          const uint32_t expected = By_zero_model(s, x);
          const Layout& l = kLayouts[turn++ % 4];
          cvtest::Arith_sim& sim = batches.Next();
          sim.Begin_case();
          Sim_place a{Letter(s.wa), sim.Variable(s.wa, l.a, 0)};
          Sim_place b{'C', "0"};
          if (s.wb != 0) b = Sim_place{Letter(s.wb), sim.Variable(s.wb, l.b, 1)};
          Sim_place r{Letter(s.wr), sim.Variable(s.wr, l.r, 2)};
          sim.Describe_case(keyword + " " + Hex(x) + " by 0, expected " + Hex(expected));
          sim.Load(a, x);
          if (s.wb != 0) sim.Load(b, 0);
          sim.Prefill(r, expected);
          ASSERT_TRUE(b8::Call_signed_member(keyword, a.name, b.name, r.name)) << keyword;
          sim.Check(r, expected);
        }
      }
    }
  }
  const std::vector<std::string> failures = batches.Finish();
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

// --- Comparisons: the truth table of every keyword against the host ---

bool Holds(const std::string& rel, int64_t x, int64_t y) {
  if (rel == "LESS") return x < y;
  if (rel == "LESSE") return x <= y;
  if (rel == "GTR") return x > y;
  return x >= y;
}

// With `bank0` every variable lies in bank 0 and the members take their bank-0 forms.
std::vector<std::string> Run_comparisons(const std::string& folder, const std::string& width, bool bank0) {
  Sim_batches batches(folder, bank0);
  int turn = 0, label = 0;
  for (const char* rel : {"LESS", "LESSE", "GTR", "GTRE"}) {
    for (const std::string& pair : {width + width, width + "CV", "CV" + width}) {
      const std::string keyword = std::string(rel) + "#SIGNED_" + pair;
      const int w = Width(width);
      const bool ca = pair.starts_with("CV"), cb = pair.ends_with("CV");
      std::vector<std::string> texts = Constants(w);
      // The constants next to the ends of the ranges, where the special forms change.
      for (const char* t : {"129", "253", "65534", "33023", "4294967294", "2147483646"}) {
        if (w == 4 || b8::Constant_bits(t) < (1u << (8 * w))) texts.push_back(t);
      }
      std::vector<uint32_t> vc;
      for (const std::string& t : texts) vc.push_back(b8::Constant_bits(t));
      const std::vector<uint32_t> vv = Values(w);
      const std::vector<uint32_t>& va = ca ? vc : vv;
      const std::vector<uint32_t>& vb = cb ? vc : vv;
      for (size_t i = 0; i < va.size(); ++i) {
        for (size_t j = 0; j < vb.size(); ++j) {
          const bool expected = Holds(rel, Sext(va[i], w), Sext(vb[j], w));
          const Layout bank0_layout{Placement::Bank0, Placement::Access, Placement::Bank0};
          const Layout& l = bank0 ? bank0_layout : kLayouts[turn++ % 4];
          cvtest::Arith_sim& sim = batches.Next();
          sim.Begin_case();
          Sim_place a{ca ? 'C' : Letter(w), ca ? texts[i] : sim.Variable(w, l.a, 0)};
          Sim_place b{cb ? 'C' : Letter(w), cb ? texts[j] : sim.Variable(w, l.b, 1)};
          Sim_place r{'B', sim.Variable(1, l.r == Placement::Straddle_top ? Placement::Bank4 : l.r, 2)};
          sim.Describe_case(keyword + " " + (ca ? texts[i] : Hex(va[i])) + ", " +
                            (cb ? texts[j] : Hex(vb[j])) + (expected ? " jumps" : " falls through"));
          sim.Load(a, va[i]);
          sim.Load(b, vb[j]);
          const std::string target = "QT_TGT" + std::to_string(label),
                            join = "QT_JOIN" + std::to_string(label);
          ++label;
          if (!b8::Call_signed_member(keyword, a.name, b.name, target)) return {"no member for " + keyword};
          b8::Forget_bank();
          b8::Emit_MOVLW("0");
          b8::Emit_MOVWF(r.name);
          b8::Emit_line("    bra " + join);
          b8::Emit_line(target);
          b8::Forget_bank();
          b8::Emit_MOVLW("1");
          b8::Emit_MOVWF(r.name);
          b8::Emit_line(join);
          b8::Forget_bank();
          sim.Check(r, expected ? 1 : 0);
        }
      }
    }
  }
  return batches.Finish();
}

class SignedComparisonsInTheSimulator : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir_;
};

TEST_P(SignedComparisonsInTheSimulator, JumpExactlyWhenTheHostsRelationHolds) {
  const std::vector<std::string> failures = Run_comparisons(dir_.path(), GetParam(), false);
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

TEST(SignedBankZeroComparisonsInTheSimulator, ByteFormsJumpExactlyWhenTheHostsRelationHolds) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::ScratchDir dir;
  const std::vector<std::string> failures = Run_comparisons(dir.path(), "08", true);
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

INSTANTIATE_TEST_SUITE_P(Widths, SignedComparisonsInTheSimulator, ::testing::Values("08", "16", "32"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return "Width" + i.param; });

// One relation against constants at one width ("16" or "32"), each constant with the values next
// to it and the ends of the range, in the four layouts or with every variable in bank 0: the jump
// exactly when the host's relation holds (an off-by-one in a form's literal shows at c - 1, c or
// c + 1).
std::vector<std::string> Run_constant_edges(const std::string& folder, const std::string& rel,
                                            const std::string& width, const std::vector<uint32_t>& constants,
                                            bool bank0) {
  const int w = Width(width);
  const uint32_t mask = w == 4 ? 0xFFFFFFFFu : 0xFFFFu;
  const char letter = Letter(w);
  Sim_batches batches(folder, bank0);
  int turn = 0, label = 0;
  for (const bool constant_first : {false, true}) {
    const std::string keyword = rel + "#SIGNED_" + (constant_first ? "CV" + width : width + "CV");
    for (const uint32_t c : constants) {
      for (const uint32_t x : {c - 1u, c, c + 1u, mask / 2 + 1, mask / 2, mask, 0u, 1u}) {
        const uint32_t v = x & mask;
        const int64_t sc = Sext(c, w), sv = Sext(v, w);
        const bool expected = constant_first ? Holds(rel, sc, sv) : Holds(rel, sv, sc);
        const Layout bank0_layout{Placement::Bank0, Placement::Access, Placement::Bank0};
        const Layout& l = bank0 ? bank0_layout : kLayouts[turn++ % 4];
        cvtest::Arith_sim& sim = batches.Next();
        sim.Begin_case();
        const std::string text = std::to_string(c);
        Sim_place var{letter, sim.Variable(w, l.a, 0)};
        Sim_place r{'B', sim.Variable(1, l.r == Placement::Straddle_top ? Placement::Bank4 : l.r, 2)};
        sim.Describe_case(keyword + " " + (constant_first ? text + ", " + Hex(v) : Hex(v) + ", " + text) +
                          (bank0 ? " bank 0" : "") + (expected ? " jumps" : " falls through"));
        sim.Load(var, v);
        const std::string target = "QT_TGT" + std::to_string(label), join = "QT_JOIN" + std::to_string(label);
        ++label;
        const bool known = constant_first ? b8::Call_signed_member(keyword, text, var.name, target)
                                          : b8::Call_signed_member(keyword, var.name, text, target);
        if (!known) return {"no member for " + keyword};
        b8::Forget_bank();
        b8::Emit_MOVLW("0");
        b8::Emit_MOVWF(r.name);
        b8::Emit_line("    bra " + join);
        b8::Emit_line(target);
        b8::Forget_bank();
        b8::Emit_MOVLW("1");
        b8::Emit_MOVWF(r.name);
        b8::Emit_line(join);
        b8::Forget_bank();
        sim.Check(r, expected ? 1 : 0);
      }
    }
  }
  return batches.Finish();
}

// The word constant forms at their edges, in the four layouts and with every variable in bank 0.
class SignedWordConstantComparisonsInTheSimulator
    : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(SignedWordConstantComparisonsInTheSimulator, JumpExactlyAtTheConstantsEdges) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::ScratchDir dir;
  const std::vector<std::string> failures = Run_constant_edges(
      dir.path(), GetParam().first, "16",
      {0, 1, 2, 127, 254, 255, 256, 300, 511, 512, 1000, 32766, 32767, 32768, 40000, 65279, 65534, 65535},
      GetParam().second);
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

INSTANTIATE_TEST_SUITE_P(Relations, SignedWordConstantComparisonsInTheSimulator,
                         ::testing::Values(std::pair{"LESS", false}, std::pair{"LESSE", false},
                                           std::pair{"GTR", false}, std::pair{"GTRE", false},
                                           std::pair{"LESS", true}, std::pair{"LESSE", true},
                                           std::pair{"GTR", true}, std::pair{"GTRE", true}),
                         [](const ::testing::TestParamInfo<std::pair<const char*, bool>>& i) {
                           return std::string(i.param.first) + (i.param.second ? "_bank0" : "_banks");
                         });

// Every dword relation against constants whose bytes stop the top-down tests at each byte, the
// constants with a form of their own (the all-ones low bytes, 134217727, a low byte of 255 below
// and above 65535) and negative ones, in the four layouts and with every variable in bank 0.
class SignedDwordConstantComparisonsInTheSimulator
    : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(SignedDwordConstantComparisonsInTheSimulator, JumpExactlyAtTheConstantsEdges) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::ScratchDir dir;
  const std::vector<std::string> failures = Run_constant_edges(
      dir.path(), GetParam().first, "32",
      {0u, 1u, 254u, 255u, 256u, 4863u, 65534u, 65535u, 65536u, 16777215u, 16777216u, 134217727u, 305419896u,
       305420031u, 2147483647u, 2147483648u, 4294967039u, 4294967294u, 4294967295u},
      GetParam().second);
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

INSTANTIATE_TEST_SUITE_P(Relations, SignedDwordConstantComparisonsInTheSimulator,
                         ::testing::Values(std::pair{"LESS", false}, std::pair{"LESSE", false},
                                           std::pair{"GTR", false}, std::pair{"GTRE", false},
                                           std::pair{"LESS", true}, std::pair{"LESSE", true},
                                           std::pair{"GTR", true}, std::pair{"GTRE", true}),
                         [](const ::testing::TestParamInfo<std::pair<const char*, bool>>& i) {
                           return std::string(i.param.first) + (i.param.second ? "_bank0" : "_banks");
                         });

// --- Conversions against the float model ---

TEST(SignedConversionsInTheSimulator, ToAndFromRealsAsTheFloatModel) {
  if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  cvtest::ScratchDir dir;
  Sim_batches batches(dir.path());
  int turn = 0;
  for (int w : {1, 2, 4}) {
    const std::string suffix = w == 1 ? "08" : w == 2 ? "16" : "32";
    // Integer to float: every value a float holds exactly (the dword's MAX is left out: its
    // rounding depends on the status byte).
    for (uint32_t v : Values(w)) {
      if (w == 4 && v == 0x7FFFFFFF) continue;
      const Layout& l = kLayouts[turn++ % 4];
      cvtest::Arith_sim& sim = batches.Next();
      sim.Begin_case();
      Sim_place s{Letter(w), sim.Variable(w, l.a, 0)};
      Sim_place d{'F', sim.Variable(4, l.r, 2)};
      const cvtest::Pic_float f = cvtest::Model_int32_to_float(Cut(Sext(v, w), 4), false);
      const uint32_t expected = f.e | (uint32_t{f.h} << 8) | (uint32_t{f.hh} << 16) | (uint32_t{f.hhh} << 24);
      sim.Describe_case("SIGNEDTOREAL_" + suffix + " " + Hex(v));
      sim.Load(s, v);
      sim.Prefill(d, expected);
      ASSERT_TRUE(b8::Call_signed_member("SIGNEDTOREAL_" + suffix, s.name, d.name, {}));
      sim.Check(d, expected);
    }
    // Float to integer: whole numbers and fractions (truncated toward zero), at the ends of the
    // destination's range.
    for (double x :
         {0.0, 1.0, -1.0, 2.75, -2.75, 127.0, -128.0, 32767.0, -32768.0, -2147483648.0, 1000000.5}) {
      const cvtest::Pic_float f = cvtest::Float_of(x);
      const uint32_t bytes = f.e | (uint32_t{f.h} << 8) | (uint32_t{f.hh} << 16) | (uint32_t{f.hhh} << 24);
      const uint32_t expected = Cut(cvtest::Model_float_to_int32(f).value, w);
      const Layout& l = kLayouts[turn++ % 4];
      cvtest::Arith_sim& sim = batches.Next();
      sim.Begin_case();
      Sim_place s{'F', sim.Variable(4, l.a, 0)};
      Sim_place d{Letter(w), sim.Variable(w, l.r, 2)};
      sim.Describe_case("REALTOSIGNED_" + suffix + " " + std::to_string(x));
      sim.Load(s, bytes);
      sim.Prefill(d, expected);
      ASSERT_TRUE(b8::Call_signed_member("REALTOSIGNED_" + suffix, s.name, d.name, {}));
      sim.Check(d, expected);
    }
  }
  const std::vector<std::string> failures = batches.Finish();
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

// --- Exact lines of the forms chosen by a constant or by the banks ---

class SignedLines : public cvtest::Arith_lines, public ::testing::WithParamInterface<cvtest::Line_case> {};

TEST_P(SignedLines, WritesExactly) {
  EXPECT_EQ(Run(GetParam().call), GetParam().lines) << GetParam().what;
}

using b8::Call_signed_member;

const cvtest::Line_case kLineCases[] = {
    {"a byte plus 1000 takes the constant's high byte as the high literal",
     [] { Call_signed_member("ADD#SIGNED_08CV_16", "a1", "1000", "aw"); },
     {"    Movlw 1000", "    Addwf a1,0,0", "    Movwf aw,0", "    Movlw 3", "    Clrf awH,0",
      "    Btfsc a1,7,0", "    Setf awH,0", "    Addwfc awH,1,0"}},
    {"a byte plus -5 writes the word itself as the low literal and its high byte as the high one",
     [] { Call_signed_member("ADD#SIGNED_08CV_16", "a1", "-5", "aw"); },
     {"    Movlw 65531", "    Addwf a1,0,0", "    Movwf aw,0", "    Movlw 255", "    Clrf awH,0",
      "    Btfsc a1,7,0", "    Setf awH,0", "    Addwfc awH,1,0"}},
    {"a fill across banks branches, and the add after its label selects the bank again",
     [] { Call_signed_member("ADD#SIGNED_0808_16", "b1", "a1", "ws"); },
     {"    Movf a1,0,0", "    Movlb 1", "    Addwf b1,0", "    Movwf ws", "    Movlw 0", "    Btfsc a1,7,0",
      "    Movlw 255", "    Movlb 2", "    Clrf wsH", "    Movlb 1", "    Btfss b1,7", "NOP;[BRA#] QB_A_LBL2",
      "    Movlb 2", "    Setf wsH", "QB_A_LBL2", "    Movlb 2", "    Addwfc wsH,1"}},
    {"a byte less than -128 never jumps and writes nothing",
     [] { Call_signed_member("LESS#SIGNED_08CV", "b1", "128", "T"); },
     {}},
    {"-1 minus a word into a dword is its complement, sign-extended",
     [] { Call_signed_member("SUB#SIGNED_CV16_32", "4294967295", "aw", "ad"); },
     {"    Comf aw,0,0", "    Movwf ad,0", "    Comf awH,0,0", "    Movwf adH,0", "    Movlw 0",
      "    Btfsc adH,7,0", "    Movlw 255", "    Movwf adHH,0", "    Movwf adHHH,0"}},
    {"a dword over 1 is a copy, with no routine",
     [] { Call_signed_member("DIV#SIGNED_32CV_32", "ad", "1", "bd"); },
     {"    Movff adHHH,bdHHH", "    Movff adHH,bdHH", "    Movff adH,bdH", "    Movff ad,bd"}},
    {"a word times 8 in place is a loop of three doublings counted in W",
     [] { Call_signed_member("MULT#SIGNED_16CV_16", "aw", "8", "aw"); },
     {"    Movlw 3", "QB_M_LBL2", "    Bcf STATUS,0,0", "    Rlcf aw,1,0", "    Rlcf awH,1,0",
      "    Decfsz WREG,1,0", "NOP;[BRA#] QB_M_LBL2"}},
    {"a word times 1000 in place saves the word before the first product",
     [] { Call_signed_member("MULT#SIGNED_16CV_16", "aw", "1000", "aw"); },
     {"    Movff awH,QB_SV0H", "    Movff aw,QB_SV0", "    Movf aw,0,0", "    Mullw 232",
      "    Movff PRODL,aw", "    Movff PRODH,awH", "    Movf QB_SV0H,0,0", "    Mullw 232",
      "    Movf PRODL,0,0", "    Addwf awH,1,0", "    Movf QB_SV0,0,0", "    Mullw 3", "    Movf PRODL,0,0",
      "    Addwf awH,1,0"}},
    {"a word times 257 not in place adds both bytes into the high byte",
     [] { Call_signed_member("MULT#SIGNED_16CV_16", "aw", "257", "bw"); },
     {"    Movff aw,bw", "    Movlb 1", "    Clrf bwH", "    Movf awH,0,0", "    Addwf bwH,1",
      "    Movf aw,0,0", "    Addwf bwH,1"}},
    {"a word below a constant with a zero low byte compares the high byte alone",
     [] { Call_signed_member("LESS#SIGNED_16CV", "aw", "512", "T"); },
     {"NOP;#REQ#_BJUMP 1,awH,7,T", "    Movf awH,0,0", "    Sublw 1", "NOP;#REQ#_BJUMP 1,STATUS,0,T"}},
    {"a word at most a small constant branches past the low byte test when its high byte is not 0",
     [] { Call_signed_member("LESSE#SIGNED_16CV", "aw", "100", "T"); },
     {"NOP;#REQ#_BJUMP 1,awH,7,T", "    Movf awH,1,0", "NOP;[BNZ#] QBCPLBL2", "    Movf aw,0,0",
      "    Sublw 100", "NOP;#REQ#_BJUMP 1,STATUS,0,T", "QBCPLBL2", "    Movlb 0"}},
    {"a dword at most a non-negative constant tests the sign, then the unsigned dword compare",
     [] { Call_signed_member("LESSE#SIGNED_32CV", "ad", "1000", "T"); },
     {"NOP;#REQ#_BJUMP 1,adHHH,7,T", "    Movf adHHH,1,0", "NOP;[BNZ#] QBCPLBL2", "    Movf adHH,0,0",
      "NOP;[BNZ#] QBCPLBL2", "    Movlw 233", "    Subwf ad,0,0", "    Movlw 3", "    Subwfb adH,0,0",
      "NOP;#REQ#_BJUMP 0,STATUS,0,T", "QBCPLBL2", "    Movlb 0"}},
    {"a non-negative dword at least a positive constant branches past the unsigned compare",
     [] { Call_signed_member("LESSE#SIGNED_CV32", "70000", "ad", "T"); },
     {"    Btfsc adHHH,7,0", "NOP;[BRA#] QBCPLBL2", "    Movlw 112", "    Subwf ad,0,0", "    Movlw 17",
      "    Subwfb adH,0,0", "    Movlw 1", "    Subwfb adHH,0,0", "    Movlw 0", "    Subwfb adHHH,0,0",
      "NOP;#REQ#_BJUMP 1,STATUS,0,T", "QBCPLBL2", "    Movlb 0"}},
    {"a dword at most a negative constant subtracts the constant plus 1",
     [] { Call_signed_member("LESSE#SIGNED_32CV", "ad", "4294967039", "T"); },
     {"    Btfss adHHH,7,0", "NOP;[BRA#] QBCPLBL2", "    Movlw 0", "    Subwf ad,0,0", "    Movlw 255",
      "    Subwfb adH,0,0", "    Movlw 255", "    Subwfb adHH,0,0", "    Movlw 255", "    Subwfb adHHH,0,0",
      "NOP;#REQ#_BJUMP 0,STATUS,0,T", "QBCPLBL2", "    Movlb 0"}},
    {"a dword above 134217727 tests its top byte against 8",
     [] { Call_signed_member("GTR#SIGNED_32CV", "ad", "134217727", "T"); },
     {"    Btfsc adHHH,7,0", "NOP;[BRA#] QBCPLBL2", "    Movlw 8", "    Subwf adHHH,0,0",
      "NOP;#REQ#_BJUMP 1,STATUS,0,T", "QBCPLBL2", "    Movlb 0"}},
    {"a dword above a constant with a low byte of 255 compares from the top byte down",
     [] { Call_signed_member("GTR#SIGNED_32CV", "ad", "4294967039", "T"); },
     {"NOP;#REQ#_BJUMP 0,adHHH,7,T", "    Movf adHHH,0,0", "    Sublw 255", "NOP;#REQ#_BJUMP 0,STATUS,0,T",
      "NOP;[BNZ#] QBCPLBL2", "    Movf adHH,0,0", "    Sublw 255", "NOP;#REQ#_BJUMP 0,STATUS,0,T",
      "NOP;[BNZ#] QBCPLBL2", "    Movf adH,0,0", "    Sublw 254", "NOP;#REQ#_BJUMP 0,STATUS,0,T",
      "NOP;[BNZ#] QBCPLBL2", "    Movf ad,0,0", "    Sublw 255", "NOP;#REQ#_BJUMP 0,STATUS,0,T", "QBCPLBL2",
      "    Movlb 0"}},
    {"a dword above 65535 tests its two upper bytes",
     [] { Call_signed_member("GTR#SIGNED_32CV", "ad", "65535", "T"); },
     {"    Btfsc adHHH,7,0", "NOP;[BRA#] QBCPLBL2", "    Movf adHHH,1,0", "NOP;#REQ#_BJUMP 0,STATUS,2,T",
      "    Movf adHH,1,0", "NOP;#REQ#_BJUMP 0,STATUS,2,T", "QBCPLBL2", "    Movlb 0"}},
    {"a dword above 4863 subtracts from the high byte alone",
     [] { Call_signed_member("GTR#SIGNED_32CV", "ad", "4863", "T"); },
     {"    Btfsc adHHH,7,0", "NOP;[BRA#] QBCPLBL2", "    Movf adHH,0,0", "    Iorwf adHHH,0,0",
      "NOP;#REQ#_BJUMP 0,STATUS,2,T", "    Movlw 19", "    Subwf adH,0,0", "NOP;#REQ#_BJUMP 1,STATUS,0,T",
      "QBCPLBL2", "    Movlb 0"}},
    {"a constant at least a dword is the dword at most the constant",
     [] { Call_signed_member("GTRE#SIGNED_CV32", "1000", "ad", "T"); },
     {"NOP;#REQ#_BJUMP 1,adHHH,7,T", "    Movf adHHH,1,0", "NOP;[BNZ#] QBCPLBL2", "    Movf adHH,0,0",
      "NOP;[BNZ#] QBCPLBL2", "    Movlw 233", "    Subwf ad,0,0", "    Movlw 3", "    Subwfb adH,0,0",
      "NOP;#REQ#_BJUMP 0,STATUS,0,T", "QBCPLBL2", "    Movlb 0"}},
};
INSTANTIATE_TEST_SUITE_P(Forms, SignedLines, ::testing::ValuesIn(kLineCases), CVTEST_NAME_BY(what));

TEST(SignedRequests, EachMemberAsksForItsRoutineAndNoOther) {
  struct Request_case {
    const char* keyword;
    const char* b;
    b8::Routine routine;
  };
  for (const Request_case& c : {Request_case{"MOD#SIGNED_1616_16", "aw", b8::Routine::QB_DIV_S_16X16},
                                Request_case{"DIV#SIGNED_0808_16", "a1", b8::Routine::QB_DIV_S_8X8},
                                Request_case{"DIV#SIGNED_32CV_32", "2", b8::Routine::QB_SDVD32x32},
                                Request_case{"MOD#SIGNED_CV08_32", "a1", b8::Routine::QB_SDVD32x32},
                                Request_case{"MULT#SIGNED_1616_32", "aw", b8::Routine::QB_MULT32x32},
                                Request_case{"MULT#SIGNED_16CV_32", "513", b8::Routine::QB_MULT32x32}}) {
    cvtest::Reset_backend8_state();
    cvtest::Arith_variables();
    ASSERT_TRUE(Call_signed_member(c.keyword, "ad", c.b, "bd")) << c.keyword;
    for (size_t r = 0; r < b8::Routine_count; ++r) {
      EXPECT_EQ(b8::State.Routine_requests[r] != 0, r == static_cast<size_t>(c.routine))
          << c.keyword << " " << b8::Routine_name(static_cast<b8::Routine>(r));
    }
  }
  // The signed multiply entries need their own flag beside the multiply routine's.
  EXPECT_EQ(b8::State.Signed_multiply_request, 1);
  // A word times 257 into a dword stays inline.
  cvtest::Reset_backend8_state();
  cvtest::Arith_variables();
  ASSERT_TRUE(Call_signed_member("MULT#SIGNED_16CV_32", "aw", "257", "bd"));
  EXPECT_FALSE(b8::Routine_requested(b8::Routine::QB_MULT32x32));
  EXPECT_EQ(b8::State.Signed_multiply_request, 0);
  // A word with an unknown pair or width names no member and writes nothing.
  for (const char* word :
       {"ADD#SIGNED_0864_16", "MULT#SIGNED_CV08_08", "LESS#SIGNED_6464", "NOT#SIGNED_0808_08"}) {
    EXPECT_FALSE(Call_signed_member(word, "a1", "a2", "r2")) << word;
  }
}

}  // namespace
