#pragma once
// Running the arithmetic members of the 8-bit back end for real: many cases go into one program,
// each loading its operands into fresh variables (in the access RAM, in the banked RAM of banks 0
// to 5, or straddling a bank boundary), running the member the dispatcher picks, and comparing
// every byte of the result with the value the host computed. The program counts the bytes that
// differ and keeps the number of the first case that failed, so one simulator run checks them
// all. Every byte of the banked RAM that a case does not use holds a guard value, checked after
// each case, so a write into the wrong bank shows too. The program is built the way the back end builds one:
// the front part of the library writer, the optimiser before the first assembly, gpasm, the optimiser's
// rewrite of the jump markers and the second assembly; gpsim runs the image on a p18f26k22.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cvtest {

// Where a case's variable lies. `Straddle_top` (a variable whose top byte alone lies in the next
// bank) is not one of the placements that the signature runs rotate through; cases ask for it.
enum class Placement { Access, Bank0, Bank1, Bank2, Bank3, Bank4, Bank5, Straddle, Straddle_top };
inline constexpr int Placement_count = 8;

// One place of an operation: its letter (B W D T C F for operands, A B W D T F for results), its
// variable (or a constant's text) and, for T, its bit number.
struct Sim_place {
  char letter = 'B';
  std::string name;
  uint8_t bit = 0;
};

class Arith_sim {
 public:
  // Resets the back end to pass 4 on the registers of the 18F25K22, with the working files in
  // `folder`.
  explicit Arith_sim(const std::string& folder);

  // Starts a case (before its variables are made); `Describe_case` gives it the text that names it
  // in a failure report.
  void Begin_case();
  void Describe_case(const std::string& what);
  // A fresh variable of 1, 2 or 4 bytes; `role` (0 to 2) keeps the straddling places of the
  // operands and the result of one case apart.
  std::string Variable(int bytes, Placement where, int role);
  // A second name for the register of an existing variable (and its byte names).
  std::string Alias(const std::string& name, int bytes);
  // Loads a value into a variable: `bytes` bytes, or for a bit the bit (the other bits of its byte
  // get a pattern, so that a member reading the whole byte shows).
  void Load(const Sim_place& place, uint32_t value);
  // Fills a result variable with a pattern before the member runs; for a bit result the pattern
  // has the opposite of `expected` in the bit.
  void Prefill(const Sim_place& place, uint32_t expected);
  // Compares the result with the expected value: every byte of B, W, D and F results (of a float
  // zero, whose exponent byte is 0, only that byte), the whole
  // byte of a bit result (its other bits as `Prefill` left them), and W for A results (stored
  // into a byte right after the member).
  void Check(const Sim_place& place, uint32_t expected);

  // Sets the operation globals as the expression parser does and calls the dispatcher.
  static void Dispatch(int32_t operation, const Sim_place& a, const Sim_place& b, const Sim_place& r);

  // Builds, assembles, optimises, assembles again and runs the program. Returns the texts of the
  // failed cases (the first one, and the count), or a build failure; empty when every case passed.
  std::vector<std::string> Run();

  int Case_count() const { return static_cast<int>(cases_.size()); }

 private:
  std::string folder_;
  std::vector<std::string> cases_;
  int next_label_ = 0;
  int next_name_ = 0;
  uint32_t cursor_[Placement_count] = {};
  struct Case_variable {
    std::string name;
    int bytes;
  };
  std::vector<Case_variable> case_variables_;
};

// Registers test doubles of the two division routines of the run-time library, written from their
// contract: QB_DVD16x16 (QB_SV0 / QB_SV1, quotient in QB_SV0 and W, remainder in QB_SV2, a zero
// divisor gives 65535 and the dividend) and QB_DIV_U_32X32 (QB_SV0 / QB_SV2, quotient in QB_SV5,
// remainder in QB_SV3, a zero divisor gives 0 and 0).
void Register_division_stand_ins();

// The byte width of a letter's variable: B and T 1, W 2, D and F 4.
int Width_of(char letter);

// Operand values by letter for the value tests: numbers for B, W, D and T places (a T value is
// its bit), texts for constants.
struct Operand_values {
  std::vector<uint32_t> B, W, D, T;
  std::vector<std::string> C;
  std::vector<uint32_t> F;  // floats as their four bytes (exponent in the low byte)
};
// The edge values 0, 1, 0x7F, 0x80, 0xFF (bytes), 0, 1, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF
// (words), 0, 1, 0xFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF (dwords), 0 and 1
// (bits), and the constants given.
Operand_values Edge_values(std::vector<std::string> constants);

// The expected result of a signature for the two operand values (a constant's value is its 32-bit
// two's complement), already in the result's form: the low byte for A, the bit for T. Nothing
// when the case is not to be run.
using Value_model = std::optional<uint32_t> (*)(const std::string& signature, uint32_t a, uint32_t b);

// Where the result of a case goes: a variable of its own, operand 1's variable (under its name or
// a second one), or operand 2's.
enum class Result_in { Own_place, Operand_1, Operand_1_alias, Operand_2 };

// One case: the signature, the operand values (a constant's value and its text), the bit numbers,
// the placements, where the result goes and the value it must get.
struct Case_spec {
  std::string signature;
  uint32_t a = 0, b = 0;
  std::string text_a, text_b;
  uint8_t bit_a = 0, bit_b = 0, bit_r = 0;
  Placement where_a = Placement::Access, where_b = Placement::Access, where_r = Placement::Access;
  Result_in result_in = Result_in::Own_place;
  uint32_t expected = 0;
};
inline Case_spec Make_case(std::string signature, uint32_t a, uint32_t b) {
  Case_spec c;
  c.signature = std::move(signature);
  c.a = a;
  c.b = b;
  return c;
}
// Writes the case into the program: variables, loads, the prefill of the result, the dispatch and
// the check.
void Add_case(Arith_sim& sim, int32_t operation, const Case_spec& c);

// Runs every signature of the list over pairs of edge values (each place in a rotating
// placement, every bit number used), and, with `in_place`, again with the result in the place of
// an operand (under its own name and under a second name of its register) wherever the result is
// no wider than that operand. The cases go into as many programs as they need. Returns the
// failures; empty when every result was right.
// `prepare` (when given) runs after each program's back end has been reset, before its cases: it
// registers the run-time routine texts the members call, say.
std::vector<std::string> Check_signatures(const std::string& folder, int32_t operation,
                                          const std::vector<std::string>& signatures,
                                          const Operand_values& values, Value_model model, bool in_place,
                                          void (*prepare)() = nullptr);

// The 125 integer signatures in member order of the letters B C T W D (operands) and A B T W D
// (result).
std::vector<std::string> Integer_signatures();

}  // namespace cvtest
