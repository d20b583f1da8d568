// String statements and string comparisons of the intermediate text run as the compiler runs
// them: the kit's Corvane08 turns a program of many cases into a HEX image (with the run-time
// string routines it asks for), gpsim runs it, and the RAM is compared byte by byte with what the
// host computes. Each assignment or concatenation writes into a slot of its own that was filled
// with 0xFF first, so a missing or extra terminator and a byte written too far show; the room
// each one is given is the slot, or 10 bytes, which must keep the first 9 characters and cut the
// rest; each comparison stores 1 when it jumped and 2 when it fell through. The sources lie in bank 0 or
// across bank boundaries.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/Kit_program.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// Where the RAM sources and the character and address variables lie.
struct Placement {
  const char* name;
  uint32_t a, b;     // RAM strings 1 and 2
  uint32_t v, u, w;  // two character variables and an address word
  uint32_t fa, fb;   // two floats
};

const Placement kBank0{"bank0", 0x060, 0x080, 0x0A0, 0x0A1, 0x0A2, 0x0A4, 0x0A8};
// Both strings cross a bank boundary, the word straddles one, the variables lie in other banks.
const Placement kAcross{"across_banks", 0x0F0, 0x1F0, 0x150, 0x250, 0x2FF, 0x3FE, 0x2A0};

constexpr uint32_t kSlotStart = 0x310;
constexpr uint32_t kSlotSize = 48;
constexpr uint32_t kResults = 0xD00;
constexpr uint32_t kSlotEnd = 0xF00;  // the write cases keep no results: their slots may reach here
constexpr uint8_t kChar = 'x';        // the character constant
constexpr uint8_t kV = 'y';           // the character variables
constexpr uint8_t kU = 'z';

std::string Prefix(const std::string& all, int n) {
  return all.substr(0, static_cast<size_t>(n));
}
const std::string kP1 = "ABCDEFGHIJKLMNOPQRSTU";  // program-memory strings
const std::string kP2 = "abcdefghijklmnopqrstu";
const std::string kS1 = "0123456789KLMNOPQRSTV";  // RAM strings
const std::string kS2 = "klmnopqrstuvwxyz%&*+-";

Bytes B(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// A program of cases: program-memory strings, RAM strings written by inline code, result
// variables, and the statements of each case.
class Program {
 public:
  explicit Program(const Placement& p) : p_(p) {}

  // A program-memory string under a label of its own; returns the label.
  std::string Code_string(const std::string& s) {
    std::string label = "PS" + std::to_string(tables_.size());
    std::string items;
    for (unsigned char c : s) items += std::to_string(c) + ", ";
    tables_.push_back(label + ": CDATA " + items + "0");
    return label;
  }
  // Inline code that writes the string and its terminator at the address.
  void Ram_string(uint32_t address, const std::string& s) {
    body_.push_back("ASM");
    body_.push_back("    lfsr 2, " + std::to_string(address));
    for (unsigned char c : s) {
      body_.push_back("    movlw " + std::to_string(c));
      body_.push_back("    movwf POSTINC2, 0");
    }
    body_.push_back("    clrf INDF2, 0");
    body_.push_back("ENDASM");
  }
  void Add(const Lines& lines) { body_.insert(body_.end(), lines.begin(), lines.end()); }
  // A result byte: set to 1 at the label T<n>, to 2 on the way that falls through.
  std::string Result(int n) {
    results_.push_back("R" + std::to_string(n) + ", " + std::to_string(kResults + n) + ", BYTE");
    return "R" + std::to_string(n);
  }
  // The lines after a compare that leaves its outcome in a jump to `T<n>`.
  void Record(int n, const Lines& padding = {}) {
    const std::string r = Result(n), k = std::to_string(n);
    Add({r + " = 2", "GOTO N" + k});
    Add(padding);
    Add({"T" + k + ":", r + " = 1", "N" + k + ":"});
  }

  Lines Text() const {
    Lines t = {"DEVICE 18F25K22", "ADF"};
    auto row = [&](const char* n, uint32_t a, const char* type) {
      t.push_back(std::string(n) + ", " + std::to_string(a) + ", " + type);
    };
    row("SA", p_.a, "BYTE");
    row("SB", p_.b, "BYTE");
    row("CHV", p_.v, "BYTE");
    row("CHU", p_.u, "BYTE");
    row("WADDR", p_.w, "WORD");
    row("FA", p_.fa, "FLOAT");
    row("FB", p_.fb, "FLOAT");
    t.insert(t.end(), results_.begin(), results_.end());
    t.push_back("EADF");
    t.push_back("GOTO MAIN");
    t.insert(t.end(), tables_.begin(), tables_.end());
    // Everything from the RAM strings up is 0xFF before the cases run.
    t.insert(t.end(), {"MAIN:", "ASM", "    lfsr 0, 0x60", "fill_ram:", "    setf POSTINC0, 0",
                       "    movlw 0x0F", "    cpfseq FSR0H, 0", "    bra fill_ram", "ENDASM"});
    t.push_back("CHV = " + std::to_string(kV));
    t.push_back("CHU = " + std::to_string(kU));
    t.insert(t.end(), body_.begin(), body_.end());
    t.push_back("END");
    return t;
  }

  const Placement& place() const { return p_; }

 private:
  Placement p_;
  Lines tables_, body_, results_;
};

class StringsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gputils or gpsim is not installed";
  }
  cvtest::Kit_run Run(const Program& program) {
    build_ = cvtest::Build_with_kit(dir_.path(), program.Text());
    std::ostringstream results;
    for (const std::string& l : build_.results) results << l << "\n";
    EXPECT_TRUE(build_.Succeeded()) << results.str();
    if (!build_.Succeeded()) return {};
    cvtest::Kit_run r = cvtest::Run_with_stops(dir_.path(), build_, {}, 0, "QBGLB2", 50000000);
    EXPECT_TRUE(r.reached_end) << r.output.substr(0, 2000);
    return r;
  }
  cvtest::ScratchDir dir_;
  cvtest::Kit_build build_;
};

// --- Assignment and concatenation ---

struct Write_case {
  std::string what;
  Bytes expected;  // the slot's bytes; the rest of the slot keeps 0xFF
};

// The lengths of the first and second string of a case (empty, one character, 20 and 21) and the
// destination's room: the slot, or 10 bytes, which keep the first 9 characters and the zero.
struct Lengths {
  int first, second;
  uint32_t room;
};
const Lengths kLengths[] = {
    {0, 1, kSlotSize}, {1, 0, kSlotSize}, {20, 21, kSlotSize}, {21, 20, kSlotSize}, {21, 20, 10}};

// Writes the cases of the words of one group into the program; returns them with their results.
std::vector<Write_case> Write_cases(Program& prog, bool second_group) {
  const Placement& p = prog.place();
  std::vector<Write_case> cases;
  uint32_t slot = kSlotStart;
  uint32_t room = kSlotSize;
  auto add = [&](const std::string& what, const Lines& setup, const std::string& statement, Bytes expected) {
    prog.Add({"LOAD#EA 0, " + std::to_string(slot), "ROOM#STR " + std::to_string(room)});
    prog.Add(setup);
    prog.Add({statement});
    cases.push_back({what + ": " + statement, std::move(expected)});
    slot += kSlotSize;
  };
  const std::string a = std::to_string(p.a), b = std::to_string(p.b);
  const std::string x = std::to_string(kChar);
  for (auto [n1, n2, r] : kLengths) {
    room = r;
    const std::string s1 = Prefix(kS1, n1), s2 = Prefix(kS2, n2);
    const std::string p1 = Prefix(kP1, n1), p2 = Prefix(kP2, n2);
    const std::string what =
        std::to_string(n1) + "+" + std::to_string(n2) + " characters in " + std::to_string(r) + " bytes";
    const std::string l1 = prog.Code_string(p1), l2 = prog.Code_string(p2);
    prog.Ram_string(p.a, s1);
    prog.Ram_string(p.b, s2);
    const Lines fsr1_s1 = {"LOAD#EA 1, " + a}, code_p1 = {"CODELOAD#EA " + l1};
    // What the room keeps of a text: its first characters, with the zero (z) or without (B).
    auto z = [&](std::string s) {
      Bytes v = B(s.substr(0, room - 1));
      v.push_back(0);
      return v;
    };
    auto B = [&](const std::string& s) { return ::B(s.substr(0, room - 1)); };
    if (!second_group) {
      add(what, fsr1_s1, "ASSIGN#SS", z(s1));
      add(what, code_p1, "ASSIGN#CS", z(p1));
      add(what, {"LOAD#EA 1, " + a, "WADDR = " + b}, "CONCAT#SS WADDR", z(s1 + s2));
      add(what, {"CODELOAD#EA " + l1, "LOAD#EA 1, " + b}, "CONCAT#CS", z(p1 + s2));
      add(what, {"LOAD#EA 1, " + a, "CODELOAD#EA " + l2}, "CONCAT#SC", z(s1 + p2));
      add(what, code_p1, "CONCAT#CSCS_EA " + l2, z(p1 + p2));
      add(what, {"ADDROF#LABEL_R16 " + l2 + ", WADDR", "CODELOAD#EA " + l1}, "CONCAT#CSCS_ADDR WADDR",
          z(p1 + p2));
      add(what, code_p1, "CONCAT#SCSC_EA " + l2, B(p1 + p2));
      add(what, {"ADDROF#LABEL_R16 " + l2 + ", WADDR", "CODELOAD#EA " + l1}, "CONCAT#SCSC_ADDR WADDR",
          B(p1 + p2));
      add(what, code_p1, "CONCATCHAR#CSR CHV", z(p1 + char(kV)));
      add(what, code_p1, "CONCATCHAR#RCS CHV", z(char(kV) + p1));
    } else {
      add(what, fsr1_s1, "CONCATCHAR#SC " + x, z(s1 + char(kChar)));
      add(what, fsr1_s1, "CONCATCHAR#CS " + x, z(char(kChar) + s1));
      add(what, fsr1_s1, "CONCATCHAR#RS CHV", z(char(kV) + s1));
      add(what, fsr1_s1, "CONCATCHAR#SR CHV", z(s1 + char(kV)));
      add(what, code_p1, "CONCATCHAR#CCS " + x, B(char(kChar) + p1));
      add(what, code_p1, "CONCATCHAR#CSC " + x, B(p1 + char(kChar)));
    }
  }
  room = kSlotSize;
  if (second_group) {
    // The words of characters only, with 0 and 255 as the constant.
    add("characters", {}, "ASSIGNCHAR#CS " + x, {kChar, 0});
    add("characters", {}, "ASSIGNCHAR#CS 255", {255, 0});
    add("characters", {}, "ASSIGNCHAR#CS 0", {0, 0});
    add("characters", {}, "ASSIGNCHAR#RS CHU", {kU, 0});
    add("characters", {}, "CONCATCHAR#CR " + x + ", CHU", {kChar, kU, 0});
    add("characters", {}, "CONCATCHAR#RC CHV, " + x, {kV, kChar, 0});
    add("characters", {}, "CONCATCHAR#RR CHV, CHU", {kV, kU, 0});
    // A string continued by the next statement: the words without a terminator append.
    add("appended", {"CODELOAD#EA " + prog.Code_string("PQ")}, "CONCATCHAR#CSC " + x, B("PQx"));
    prog.Add({"CODELOAD#EA " + prog.Code_string("RS"), "CONCATCHAR#RCS CHV"});
    cases.back().expected = Bytes{'P', 'Q', 'x', kV, 'R', 'S', 0};
  }
  EXPECT_LE(slot, kSlotEnd) << "too many cases for the slots";
  return cases;
}

void Check_slots(const cvtest::Kit_run& r, const std::vector<Write_case>& cases) {
  uint32_t slot = kSlotStart;
  for (const Write_case& c : cases) {
    std::ostringstream got;
    bool same = true;
    for (uint32_t i = 0; i < kSlotSize; ++i) {
      const uint8_t want = i < c.expected.size() ? c.expected[i] : 0xFF;
      const uint8_t have = r.At(slot + i);
      got << std::hex << int(have) << " ";
      if (have != want) same = false;
    }
    EXPECT_TRUE(same) << c.what << "\nslot 0x" << std::hex << slot << ": " << got.str();
    slot += kSlotSize;
  }
}

class WriteRun : public StringsRun,
                 public ::testing::WithParamInterface<std::tuple<const Placement*, bool>> {};

TEST_P(WriteRun, LeavesTheStringsTheHostComputes) {
  const auto [place, second_group] = GetParam();
  Program prog(*place);
  const std::vector<Write_case> cases = Write_cases(prog, second_group);
  cvtest::Kit_run r = Run(prog);
  if (!r.reached_end) return;
  Check_slots(r, cases);
}

INSTANTIATE_TEST_SUITE_P(Groups, WriteRun,
                         ::testing::Combine(::testing::Values(&kBank0, &kAcross), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)->name) +
                                  (std::get<1>(info.param) ? "_characters" : "_strings");
                         });

// --- Comparisons ---

struct Compare_case {
  std::string what;
  bool jumps;
};

// Pairs of strings: equal, prefixes both ways, empty ones, and a first difference at each
// position.
std::vector<std::pair<std::string, std::string>> Pairs() {
  std::vector<std::pair<std::string, std::string>> v = {
      {"", ""},   {"", "A"},          {"A", ""},         {"A", "A"},
      {"A", "B"}, {"ABCDE", "ABCDE"}, {"ABCD", "ABCDE"}, {"ABCDE", "ABCD"}};
  for (size_t i = 0; i < 5; ++i) {
    std::string d = "ABCDE";
    d[i] = 'z';
    v.push_back({"ABCDE", d});
    v.push_back({d, "ABCDE"});
  }
  v.push_back({Prefix(kP1, 20), Prefix(kP1, 20)});
  v.push_back({Prefix(kP1, 20), Prefix(kP1, 21)});
  v.push_back({Prefix(kP1, 21), Prefix(kP1, 20)});
  return v;
}

class CompareRun : public StringsRun, public ::testing::WithParamInterface<const Placement*> {
 protected:
  // Adds one compare (its set-up and the word, which leaves Z) with both jumps after it.
  void Both_jumps(const std::string& what, const Lines& compare, bool equal) {
    for (bool jump_if_equal : {true, false}) {
      prog_.Add(compare);
      prog_.Add({(jump_if_equal ? "EQUAL#STR T" : "NOTEQUAL#STR T") + std::to_string(n_)});
      prog_.Record(n_++);
      cases_.push_back({what + (jump_if_equal ? ", EQUAL#STR" : ", NOTEQUAL#STR"), equal == jump_if_equal});
    }
  }
  // An IF statement that jumps to T<n>.
  void Condition(const std::string& what, const std::string& condition, bool jumps) {
    prog_.Add({"IF " + condition + " THEN T" + std::to_string(n_)});
    prog_.Record(n_++);
    cases_.push_back({what + ": IF " + condition, jumps});
  }
  Program prog_{*GetParam()};
  std::vector<Compare_case> cases_;
  int n_ = 0;
};

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

TEST_P(CompareRun, JumpExactlyWhenTheStringsAreEqual) {
  const Placement& p = *GetParam();
  const std::string a = std::to_string(p.a), b = std::to_string(p.b);
  for (const auto& [x, y] : Pairs()) {
    const std::string what = Quoted(x) + " against " + Quoted(y);
    const bool equal = x == y;
    const std::string px = prog_.Code_string(x), py = prog_.Code_string(y);
    prog_.Ram_string(p.a, x);
    prog_.Ram_string(p.b, y);
    Both_jumps(what + ", COMPARE#SS", {"LOAD#EA 0, " + a, "LOAD#EA 1, " + b, "COMPARE#SS"}, equal);
    Both_jumps(what + ", COMPARE#SSC", {"CODELOAD#EA " + px, "LOAD#EA 0, " + b, "COMPARE#SSC"}, equal);
    Both_jumps(what + ", COMPARE#CSCS_EA", {"CODELOAD#EA " + px, "COMPARE#CSCS_EA " + py}, equal);
    Both_jumps(what + ", COMPARE#CSCS_ADDR",
               {"ADDROF#LABEL_R16 " + py + ", WADDR", "CODELOAD#EA " + px, "COMPARE#CSCS_ADDR WADDR"}, equal);
    // The condition compiler's string tests: SA holds x, SB holds y.
    Condition(what, "SA = " + Quoted(y), equal);
    Condition(what, Quoted(y) + " <> SA", !equal);
    Condition(what, "SB == " + px, equal);
    Condition(what, px + " != SB", !equal);
  }
  // One character against a RAM string, and the byte at TBLPTR against one character.
  prog_.Add({"CHV = 65"});
  for (const std::string s : {"", "A", "AB", "B", "BA", "a"}) {
    const std::string what = Quoted(s) + " against 'A'";
    prog_.Ram_string(p.a, s);
    Both_jumps(what + ", COMPARECHAR#SC", {"LOAD#EA 0, " + a, "COMPARECHAR#SC 65"}, s == "A");
    Both_jumps(what + ", COMPARECHAR#SR", {"LOAD#EA 0, " + a, "COMPARECHAR#SR CHV"}, s == "A");
    const std::string ps = prog_.Code_string(s);
    const bool first = !s.empty() && s[0] == 'A';
    Both_jumps(what + ", COMPARECHAR#SCC", {"CODELOAD#EA " + ps, "COMPARECHAR#SCC 65"}, first);
    Both_jumps(what + ", COMPARECHAR#SCR", {"CODELOAD#EA " + ps, "COMPARECHAR#SCR CHV"}, first);
  }
  // A jump target beyond the reach of a conditional branch: the jump becomes a skip and a BRA.
  Lines padding;
  for (int i = 0; i < 6; ++i) {
    std::string items = "CDATA 0";
    for (int j = 1; j < 100; ++j) items += ",0";
    padding.push_back(items);
  }
  for (const std::string s : {"", "A", "AB", "B"}) {
    for (bool jump_if_equal : {true, false}) {
      for (const char* word : {"COMPARECHAR#SC 65", "COMPARECHAR#SR CHV"}) {
        prog_.Ram_string(p.a, s);
        prog_.Add({"LOAD#EA 0, " + a, word,
                   (jump_if_equal ? "EQUAL#STR T" : "NOTEQUAL#STR T") + std::to_string(n_)});
        prog_.Record(n_++, padding);
        cases_.push_back({Quoted(s) + ", " + word + ", far " + (jump_if_equal ? "EQUAL#STR" : "NOTEQUAL#STR"),
                          (s == "A") == jump_if_equal});
      }
    }
  }
  // Float equality: a zero exponent is the value zero, whatever the sign and mantissa bytes say.
  struct Float_pair {
    const char* what;
    Lines load;
    bool equal;
  };
  const Float_pair floats[] = {
      {"-0 and 0.0", {"FA = 0", "FAH = 128", "FAHHH = 7", "FB = 0"}, true},
      {"-0 and -0", {"FA = 0", "FAH = 128", "FB = 0", "FBH = 128", "FBHH = 3"}, true},
      {"the sum of -100 and 100 and 0.0", {"FA = -100.0", "FA = FA + 100", "FB = 0"}, true},
      {"1.5 and 1.5", {"FA = 1.5", "FB = 1.5"}, true},
      {"1.5 and -1.5", {"FA = 1.5", "FB = -1.5"}, false},
      {"2.0 and 3.0", {"FA = 2.0", "FB = 3.0"}, false},
      {"0.0 and 2.0", {"FA = 0", "FB = 2.0"}, false},
      {"1.0 and 1.0000001", {"FA = 1.0", "FB = 1.0000001"}, false},
  };
  for (const Float_pair& f : floats) {
    prog_.Add(f.load);
    Condition(f.what, "FA = FB", f.equal);
    Condition(f.what, "FB = FA", f.equal);
    Condition(f.what, "FA <> FB", !f.equal);
    Condition(f.what, "FB <> FA", !f.equal);
  }

  cvtest::Kit_run r = Run(prog_);
  if (!r.reached_end) return;
  int failures = 0;
  for (size_t i = 0; i < cases_.size(); ++i) {
    const uint8_t v = r.At(kResults + static_cast<uint32_t>(i));
    const uint8_t want = cases_[i].jumps ? 1 : 2;
    if (v != want && ++failures <= 30) {
      ADD_FAILURE() << cases_[i].what << ": " << (cases_[i].jumps ? "should jump" : "should fall through")
                    << ", result " << int(v);
    }
  }
  EXPECT_EQ(failures, 0);
}

// The string routines and constants are in the program exactly when a statement asked for them.
TEST_F(StringsRun, TheProgramHoldsOnlyTheStringRoutinesItNeeds) {
  struct Wanted {
    Lines statements;
    bool load, pgmram, pgmpgm, constant;
  };
  const Wanted table[] = {
      {{"LOAD#EA 0, 96", "LOAD#EA 1, 128", "ASSIGN#SS", "COMPARE#SS", "EQUAL#STR FINISHED"},
       false,
       false,
       false,
       false},
      {{"LOAD#EA 0, 96", "CODELOAD#EA TXT", "ASSIGN#CS"}, true, false, false, false},
      {{"IF SA = \"AB\" THEN FINISHED"}, false, true, false, true},
      {{"CODELOAD#EA TXT", "COMPARE#CSCS_EA TXT", "NOTEQUAL#STR FINISHED"}, false, false, true, false},
  };
  for (const Wanted& w : table) {
    Lines program = {"DEVICE 18F25K22",  "ADF",  "SA, 96, BYTE", "EADF", "GOTO MAIN",
                     "TXT: CDATA 65, 0", "MAIN:"};
    program.insert(program.end(), w.statements.begin(), w.statements.end());
    program.insert(program.end(), {"FINISHED:", "END"});
    cvtest::Kit_build b = cvtest::Build_with_kit(dir_.path(), program);
    ASSERT_TRUE(b.Succeeded()) << w.statements[0] << "\n"
                               << (b.results.empty() ? "" : b.results[0]) << "\n"
                               << (b.results.size() > 1 ? b.results[1] : "");
    EXPECT_EQ(b.symbols.count("QB_LOAD_MEMSTR") == 1, w.load) << w.statements[0];
    EXPECT_EQ(b.symbols.count("QB_PGMRAM_CMP") == 1, w.pgmram) << w.statements[0];
    EXPECT_EQ(b.symbols.count("QB_PGMPGM_CMP") == 1, w.pgmpgm) << w.statements[0];
    EXPECT_EQ(b.symbols.count("QB_STR#LBL1") == 1, w.constant) << w.statements[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Placements, CompareRun, ::testing::Values(&kBank0, &kAcross),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
