#include "support/Arith8Sim.h"

#include <algorithm>
#include <cstdio>

#include "backend8/arithmetic/Integer_maths.h"
#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/optimiser/Optimiser.h"
#include "backend8/runtime/Library_18.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Backend8Setup.h"
#include "support/Pic18Sim.h"

namespace cvtest {

namespace {

using b8::State;

// The bookkeeping bytes of the program, in the access RAM above the case variables.
constexpr uint32_t kFailCount = 0x50;
constexpr uint32_t kFailId = 0x51;
constexpr uint32_t kFailIdHigh = 0x52;
constexpr uint32_t kWResult = 0x53;
constexpr uint32_t kDone = 0x54;

struct Region {
  uint32_t first, last;
};
// Each placement has its own window of offsets within a bank, so that a byte written in the wrong
// bank lands on a guard byte that no case uses: the access RAM 0x19-0x4F, bank 0 from 0x60, bank 1
// at offsets 0x74-0x87, bank 2 at 0x88-0x9B and so on; the straddling places lie around 0x200,
// 0x300 and 0x400 (one per role), at offsets 0xFE to 0x01.
constexpr Region kRegions[Placement_count] = {
    {0x19, 0x4F},   {0x60, 0x73},   {0x174, 0x187}, {0x288, 0x29B},
    {0x39C, 0x3AF}, {0x4B0, 0x4C3}, {0x5C4, 0x5D7}, {0, 0},
};
constexpr uint32_t kCounter = 0x55;
constexpr uint32_t kGuardFailed = 0x56;
constexpr uint32_t kGuardLow = 0x57;
constexpr uint32_t kGuardHigh = 0x58;
constexpr uint32_t kCurrent = 0x59;
constexpr uint32_t kCurrentHigh = 0x5A;
constexpr uint32_t kGuardCase = 0x5B;
constexpr uint32_t kGuardCaseHigh = 0x5C;
constexpr uint8_t kGuard = 0xC3;

std::string Byte_name(const std::string& name, int j) {
  return name + std::string(static_cast<size_t>(j), 'H');
}

uint8_t Bit_pattern(uint8_t base, uint8_t bit, uint32_t value) {
  return static_cast<uint8_t>((base & ~(1u << bit)) | ((value & 1u) << bit));
}

uint8_t Type_code(char letter) {
  switch (letter) {
    case 'B':
      return b8::Type_byte;
    case 'W':
      return b8::Type_word;
    case 'D':
      return b8::Type_dword;
    case 'T':
      return b8::Type_bit;
    case 'C':
      return b8::Type_constant;
    case 'A':
      return b8::Type_W_register;
    case 'S':
      return b8::Type_negated_constant;
    case 'N':
      return b8::Type_complemented_constant;
    case 'F':
      return b8::Type_float;
    default:
      return b8::Type_array;
  }
}

}  // namespace

int Width_of(char letter) {
  return letter == 'W' ? 2 : (letter == 'D' || letter == 'F') ? 4 : 1;
}

Arith_sim::Arith_sim(const std::string& folder) : folder_(folder) {
  Reset_backend8_state();
  Load_registers_from_device_header("18f25k22");
  b8::Clear_routine_texts();
  State.Include_folder = "/usr/share/gputils/header/";
  State.Temp_folder = folder + "/";
  State.Working_file_path = State.Temp_folder + "WKNG.QBL";
  State.Assembler_source_path = State.Temp_folder + "ASL.QBA";
  State.Input_path = folder + "/arith.qbi";
  Var("qt_failcnt", kFailCount);
  Var("qt_failid", kFailId);
  Var("qt_failidh", kFailIdHigh);
  Var("qt_wres", kWResult);
  Var("qt_done", kDone);
  Var("qt_cnt", kCounter);
  Var("qt_guard", kGuardFailed);
  Var("qt_guardl", kGuardLow);
  Var("qt_guardh", kGuardHigh);
  Var("qt_cur", kCurrent);
  Var("qt_curh", kCurrentHigh);
  Var("qt_gcase", kGuardCase);
  Var("qt_gcaseh", kGuardCaseHigh);
  for (int p = 0; p < Placement_count; ++p) cursor_[p] = kRegions[p].first;
  b8::Emit_CLRF("qt_failcnt");
  b8::Emit_CLRF("qt_failid");
  b8::Emit_CLRF("qt_failidh");
  b8::Emit_CLRF("qt_done");
  b8::Emit_CLRF("qt_guard");
  // Every byte from 0x60 up gets the guard value; the cases load their variables over it.
  b8::Emit_line("    lfsr 0,96");
  b8::Emit_line("QT_FILL");
  b8::Emit_line("    movlw " + std::to_string(kGuard));
  b8::Emit_line("    movwf POSTINC0,0");
  b8::Emit_line("    movlw 6");
  b8::Emit_line("    cpfseq FSR0H,0");
  b8::Emit_line("    bra QT_FILL");
}

void Arith_sim::Begin_case() {
  cases_.emplace_back();
  case_variables_.clear();
}

void Arith_sim::Describe_case(const std::string& what) {
  if (!cases_.empty()) cases_.back() = what;
}

std::string Arith_sim::Variable(int bytes, Placement where, int role) {
  uint32_t address = 0;
  const int p = static_cast<int>(where);
  if (where == Placement::Straddle || where == Placement::Straddle_top) {
    const uint32_t boundary = 0x200u + 0x100u * static_cast<uint32_t>(role % 3);
    const int below = where == Placement::Straddle_top ? bytes - 1 : bytes / 2;
    address = boundary - static_cast<uint32_t>(bytes > 1 ? below : 1);
  } else {
    if (cursor_[p] + static_cast<uint32_t>(bytes) - 1 > kRegions[p].last) cursor_[p] = kRegions[p].first;
    address = cursor_[p];
    cursor_[p] += static_cast<uint32_t>(bytes);
  }
  std::string name = "qv" + std::to_string(next_name_++);
  Var(name, address, bytes);
  case_variables_.push_back({name, bytes});
  return name;
}

std::string Arith_sim::Alias(const std::string& name, int bytes) {
  std::string alias = "qa" + std::to_string(next_name_++);
  Var(alias, b8::Find_variable_address(name), bytes);
  return alias;
}

void Arith_sim::Load(const Sim_place& place, uint32_t value) {
  if (place.letter == 'C' || place.letter == 'A') return;
  if (place.letter == 'T') {
    b8::Emit_MOVLW(std::to_string(Bit_pattern(0x5A, place.bit, value)));
    b8::Emit_MOVWF(place.name);
    return;
  }
  for (int j = 0; j < Width_of(place.letter); ++j) {
    b8::Emit_MOVLW(std::to_string((value >> (8 * j)) & 255u));
    b8::Emit_MOVWF(Byte_name(place.name, j));
  }
}

void Arith_sim::Prefill(const Sim_place& place, uint32_t expected) {
  if (place.letter == 'A') return;
  if (place.letter == 'T') {
    b8::Emit_MOVLW(std::to_string(Bit_pattern(0xA5, place.bit, ~expected)));
    b8::Emit_MOVWF(place.name);
    return;
  }
  for (int j = 0; j < Width_of(place.letter); ++j) {
    b8::Emit_MOVLW("165");
    b8::Emit_MOVWF(Byte_name(place.name, j));
  }
}

void Arith_sim::Check(const Sim_place& place, uint32_t expected) {
  const int id = static_cast<int>(cases_.size()) - 1;
  auto check_byte = [&](const std::string& reg, uint32_t value) {
    const std::string ok = "QT_OK" + std::to_string(next_label_++);
    b8::Emit_MOVF(reg, 0);
    b8::Emit_line("    xorlw " + std::to_string(value & 255u));
    b8::Emit_line("    bz " + ok);
    b8::Emit_line("    tstfsz qt_failcnt,0");
    b8::Emit_line("    bra " + ok + "C");
    b8::Emit_line("    movlw " + std::to_string(id & 255));
    b8::Emit_line("    movwf qt_failid,0");
    b8::Emit_line("    movlw " + std::to_string(id >> 8));
    b8::Emit_line("    movwf qt_failidh,0");
    b8::Emit_line(ok + "C");
    b8::Emit_line("    incf qt_failcnt,1,0");
    b8::Emit_line(ok);
  };
  switch (place.letter) {
    case 'A':
      b8::Emit_MOVWF("qt_wres");
      check_byte("qt_wres", expected);
      break;
    case 'T':
      check_byte(place.name, Bit_pattern(0xA5, place.bit, expected));
      break;
    case 'F':
      // A float with the exponent 0 is the value zero, whatever its other bytes hold.
      check_byte(place.name, expected);
      if ((expected & 0xFFu) == 0) break;
      for (int j = 1; j < 4; ++j) check_byte(Byte_name(place.name, j), expected >> (8 * j));
      break;
    default:
      for (int j = 0; j < Width_of(place.letter); ++j) {
        check_byte(Byte_name(place.name, j), expected >> (8 * j));
      }
      break;
  }
  // The case's variables get the guard value back, and then every byte from 0x60 up must hold it:
  // a member that wrote anywhere else (into another bank, say) shows here, with its case.
  for (const auto& [name, bytes] : case_variables_) {
    for (int j = 0; j < bytes; ++j) {
      b8::Emit_MOVLW(std::to_string(kGuard));
      b8::Emit_MOVWF(Byte_name(name, j));
    }
  }
  b8::Emit_MOVLW(std::to_string(id & 255));
  b8::Emit_MOVWF("qt_cur");
  b8::Emit_MOVLW(std::to_string(id >> 8));
  b8::Emit_MOVWF("qt_curh");
  b8::Emit_line("    call QT_SCAN");
}

void Arith_sim::Dispatch(int32_t operation, const Sim_place& a, const Sim_place& b, const Sim_place& r) {
  State.Operand1_name = a.name;
  State.Operand2_name = b.name;
  State.Result_name = r.name;
  State.Operand1_type = Type_code(a.letter);
  State.Operand2_type = Type_code(b.letter);
  State.Result_type = Type_code(r.letter);
  State.Operand1_bit = a.bit;
  State.Operand2_bit = b.bit;
  State.Result_bit = r.bit;
  State.Operand1_letter = std::string(1, b8::Type_letter(State.Operand1_type));
  State.Operand2_letter = std::string(1, b8::Type_letter(State.Operand2_type));
  State.Result_letter = std::string(1, b8::Type_letter(State.Result_type));
  State.Operand_signature = State.Operand1_letter + State.Operand2_letter + State.Result_letter;
  State.Operation_code = operation;
  b8::Dispatch_operation();
}

std::vector<std::string> Arith_sim::Run() {
  b8::Emit_MOVLW("90");
  b8::Emit_MOVWF("qt_done");
  b8::Reset_bank();
  b8::Emit_line("QB_TEST_END");
  b8::Emit_line("    bra QB_TEST_END");
  // The guard scan: the first byte from 0x60 to 0x5FF that does not hold the guard value, with the
  // case that was running.
  for (const char* l : {"QT_SCAN",
                        "    lfsr 0,96",
                        "QT_SCAN_LOOP",
                        "    movlw 195",
                        "    xorwf POSTINC0,0,0",
                        "    bnz QT_SCAN_BAD",
                        "    movlw 6",
                        "    cpfseq FSR0H,0",
                        "    bra QT_SCAN_LOOP",
                        "    return 0",
                        "QT_SCAN_BAD",
                        "    tstfsz qt_guard,0",
                        "    bra QT_SCAN_COUNT",
                        "    movff FSR0L,qt_guardl",
                        "    movff FSR0H,qt_guardh",
                        "    movff qt_cur,qt_gcase",
                        "    movff qt_curh,qt_gcaseh",
                        "QT_SCAN_COUNT",
                        "    incf qt_guard,1,0",
                        "    movf POSTDEC0,0,0",
                        "    movlw 195",
                        "    movwf POSTINC0,0",
                        "    movlw 6",
                        "    cpfseq FSR0H,0",
                        "    bra QT_SCAN_LOOP",
                        "    return 0"}) {
    b8::Emit_line(l);
  }
  b8::Emit_line(" LIST");
  b8::Emit_line("QB#ASMEND");
  b8::Emit_line("    END");
  if (State.Error_count != 0 || !State.Message_list.empty()) {
    return {"errors were reported while the cases were written: " + plat::JoinLinesCrLf(State.Message_list)};
  }
  b8::Optimise_before_assembly();
  std::vector<std::string> all = b8::Build_assembler_front();
  if (!State.Message_list.empty()) return {"library writer: " + plat::JoinLinesCrLf(State.Message_list)};
  all.insert(all.end(), State.Code_list.begin(), State.Code_list.end());
  State.Code_list.clear();
  if (!plat::WriteFileAtomic(State.Assembler_source_path, plat::JoinLinesCrLf(all))) return {"cannot write"};
  AssembleResult first = AssembleFile(State.Assembler_source_path, 120000);
  if (!first.Ok()) return {"first assembly failed:\n" + first.output.substr(0, 4000)};
  AssembleResult second;
  b8::Assembler_services services;
  services.Run_assembler = [&] {
    second = AssembleFile(State.Assembler_source_path, 120000);
    return second.ran;
  };
  if (!b8::Optimise_after_assembly(services)) return {"marker rewrite failed"};
  if (!second.Ok()) return {"second assembly failed:\n" + second.output.substr(0, 4000)};
  if (!second.symbols.count("QB_TEST_END")) return {"no end label"};
  char stop[40];
  std::snprintf(stop, sizeof stop, "break e 0x%x", second.symbols["QB_TEST_END"]);
  std::vector<std::string> commands = {stop, "break c 400000000", "run"};
  for (uint32_t r : {kFailCount, kFailId, kFailIdHigh, kDone, kGuardFailed, kGuardLow, kGuardHigh, kGuardCase,
                     kGuardCaseHigh})
    commands.push_back("reg(" + std::to_string(r) + ")");
  SimResult s = Simulate(folder_, "p18f26k22", second.hexPath, commands, 120000);
  if (!s.ran) return {"simulator did not run: " + s.output.substr(0, 2000)};
  if (s.Reg(kDone) != 90) return {"the program did not reach its end:\n" + s.output.substr(0, 2000)};
  std::vector<std::string> out;
  if (s.Reg(kGuardFailed) != 0) {
    char where[64];
    std::snprintf(where, sizeof where, "a byte outside the variables changed (0x%X) in case ",
                  (*s.Reg(kGuardLow) + 256u * *s.Reg(kGuardHigh)) - 1u);
    const size_t c = static_cast<size_t>(*s.Reg(kGuardCase) + 256 * *s.Reg(kGuardCaseHigh));
    out.push_back(where + (c < cases_.size() ? cases_[c] : std::to_string(c)));
  }
  const int failures = *s.Reg(kFailCount);
  if (failures == 0) return out;
  const size_t id = static_cast<size_t>(*s.Reg(kFailId) + 256 * *s.Reg(kFailIdHigh));
  out.push_back(std::to_string(failures) + " wrong result byte(s); the first in case " +
                (id < cases_.size() ? cases_[id] : std::to_string(id)));
  return out;
}

Operand_values Edge_values(std::vector<std::string> constants) {
  Operand_values v;
  v.B = {0, 1, 0x7F, 0x80, 0xFF};
  v.W = {0, 1, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF};
  v.D = {0, 1, 0xFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  v.T = {0, 1};
  v.C = std::move(constants);
  return v;
}

std::vector<std::string> Integer_signatures() {
  std::vector<std::string> s;
  for (char x : std::string("BCTWD")) {
    for (char y : std::string("BCTWD")) {
      for (char z : std::string("ABTWD")) s.push_back(std::string{x, y, z});
    }
  }
  return s;
}

namespace {

// The values a place of the letter takes, as numbers (constants: their 32-bit form).
std::vector<uint32_t> Values_of(char letter, const Operand_values& v) {
  switch (letter) {
    case 'B':
      return v.B;
    case 'W':
      return v.W;
    case 'D':
      return v.D;
    case 'T':
      return v.T;
    case 'F':
      return v.F;
    default: {
      std::vector<uint32_t> out;
      for (const std::string& t : v.C) out.push_back(b8::Constant_bits(t));
      return out;
    }
  }
}

struct Pair {
  size_t i, j;
};

// Index pairs over the two lists: a walk that meets every value of both, and the corners.
std::vector<Pair> Pairs(size_t na, size_t nb) {
  std::vector<Pair> out;
  const size_t n = std::max(na, nb) + 1;
  for (size_t k = 0; k < n; ++k) out.push_back({k % na, (k + k / na) % nb});
  out.push_back({na - 1, nb - 1});
  out.push_back({na - 1, nb > 1 ? size_t{1} : size_t{0}});
  out.push_back({na > 1 ? size_t{1} : size_t{0}, nb - 1});
  return out;
}

std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", v);
  return buf;
}

}  // namespace

void Add_case(Arith_sim& sim, int32_t operation, const Case_spec& c) {
  const char x = c.signature[0], y = c.signature[1], z = c.signature[2];
  sim.Begin_case();
  Sim_place a{x, x == 'C' ? c.text_a : sim.Variable(Width_of(x), c.where_a, 0), c.bit_a};
  Sim_place b{y, y == 'C' ? c.text_b : sim.Variable(Width_of(y), c.where_b, 1), c.bit_b};
  Sim_place r{z, {}, c.bit_r};
  if (c.result_in == Result_in::Own_place && z != 'A') r.name = sim.Variable(Width_of(z), c.where_r, 2);
  if (c.result_in == Result_in::Operand_1) r.name = a.name;
  if (c.result_in == Result_in::Operand_1_alias) r.name = sim.Alias(a.name, Width_of(x));
  if (c.result_in == Result_in::Operand_2) r.name = b.name;
  const char* const where[] = {"", " into operand 1", " into operand 1 under a second name",
                               " into operand 2"};
  sim.Describe_case(c.signature + " " + (x == 'C' ? c.text_a : Hex(c.a)) + ", " +
                    (y == 'C' ? c.text_b : Hex(c.b)) + where[static_cast<int>(c.result_in)] + ", expected " +
                    Hex(c.expected));
  sim.Load(a, c.a);
  sim.Load(b, c.b);
  if (c.result_in == Result_in::Own_place) sim.Prefill(r, c.expected);
  Arith_sim::Dispatch(operation, a, b, r);
  sim.Check(r, c.expected);
}

std::vector<std::string> Check_signatures(const std::string& folder, int32_t operation,
                                          const std::vector<std::string>& signatures,
                                          const Operand_values& values, Value_model model, bool in_place,
                                          void (*prepare)()) {
  std::vector<std::string> failures;
  std::optional<Arith_sim> sim;
  int serial = 0;
  auto flush = [&] {
    if (!sim) return;
    for (std::string& f : sim->Run()) failures.push_back(std::move(f));
    sim.reset();
  };
  for (const std::string& sig : signatures) {
    const char x = sig[0], y = sig[1], z = sig[2];
    const std::vector<uint32_t> av = Values_of(x, values), bv = Values_of(y, values);
    if (av.empty() || bv.empty()) continue;
    std::vector<Result_in> modes = {Result_in::Own_place};
    auto is_variable = [](char c) { return c == 'B' || c == 'W' || c == 'D' || c == 'F'; };
    if (in_place && is_variable(z)) {
      const bool a_var = is_variable(x);
      const bool b_var = is_variable(y);
      if (a_var && Width_of(z) <= Width_of(x)) {
        modes.insert(modes.end(), {Result_in::Operand_1, Result_in::Operand_1_alias});
      }
      if (b_var && Width_of(z) <= Width_of(y)) modes.push_back(Result_in::Operand_2);
    }
    for (Result_in mode : modes) {
      int pair_index = 0;
      for (const Pair& pr : Pairs(av.size(), bv.size())) {
        const std::optional<uint32_t> expected = model(sig, av[pr.i], bv[pr.j]);
        if (!expected) continue;
        if (!sim) {
          sim.emplace(folder);
          if (prepare != nullptr) prepare();
        }
        const int k = serial++;
        // Every place of a signature meets every placement over its pairs.
        const int turn = pair_index++ + static_cast<int>(mode);
        auto where = [&](int shift) { return static_cast<Placement>((turn + shift) % Placement_count); };
        Case_spec c;
        c.signature = sig;
        c.a = av[pr.i];
        c.b = bv[pr.j];
        if (x == 'C') c.text_a = values.C[pr.i];
        if (y == 'C') c.text_b = values.C[pr.j];
        c.bit_a = static_cast<uint8_t>(k % 8);
        c.bit_b = static_cast<uint8_t>((k + 3) % 8);
        c.bit_r = static_cast<uint8_t>((k + 5) % 8);
        c.where_a = where(0);
        c.where_b = where(3);
        c.where_r = where(5);
        c.result_in = mode;
        c.expected = *expected;
        Add_case(*sim, operation, c);
        if (sim->Case_count() >= 160) flush();
      }
    }
  }
  flush();
  return failures;
}

void Register_division_stand_ins() {
  b8::Register_routine_text("QB_DVD16x16", [](b8::Library_text& out) {
    for (const char* l :
         {"QB_DVD16x16",           "    clrf QB_SV2,0",      "    clrf QB_SV2H,0",   "    movlw 16",
          "    movwf QB_SV5,0",    "QT_DVD16_LOOP",          "    bcf STATUS,0,0",   "    rlcf QB_SV0,1,0",
          "    rlcf QB_SV0H,1,0",  "    rlcf QB_SV2,1,0",    "    rlcf QB_SV2H,1,0", "    bc QT_DVD16_SUB",
          "    movf QB_SV1,0,0",   "    subwf QB_SV2,0,0",   "    movf QB_SV1H,0,0", "    subwfb QB_SV2H,0,0",
          "    bnc QT_DVD16_NEXT", "QT_DVD16_SUB",           "    movf QB_SV1,0,0",  "    subwf QB_SV2,1,0",
          "    movf QB_SV1H,0,0",  "    subwfb QB_SV2H,1,0", "    bsf QB_SV0,0,0",   "QT_DVD16_NEXT",
          "    decfsz QB_SV5,1,0", "    bra QT_DVD16_LOOP",  "    movf QB_SV0,0,0",  "    return 0"}) {
      out.Line(l);
    }
  });
  b8::Register_routine_text("QB_DIV_U_32X32", [](b8::Library_text& out) {
    static const char* const bytes[] = {"", "H", "HH", "HHH"};
    out.Line("QB_DIV_U_32X32");
    for (const char* b : bytes) out.Line(std::string("    clrf QB_SV5") + b + ",0");
    for (const char* b : bytes) out.Line(std::string("    clrf QB_SV3") + b + ",0");
    out.Line("    movf QB_SV2,0,0");
    for (int j = 1; j < 4; ++j) out.Line(std::string("    iorwf QB_SV2") + bytes[j] + ",0,0");
    out.Line("    bz QT_DIV32_DONE");
    out.Line("    movlw 32");
    out.Line("    movwf PRODL,0");
    out.Line("QT_DIV32_LOOP");
    out.Line("    bcf STATUS,0,0");
    for (const char* b : bytes) out.Line(std::string("    rlcf QB_SV0") + b + ",1,0");
    for (const char* b : bytes) out.Line(std::string("    rlcf QB_SV3") + b + ",1,0");
    out.Line("    bc QT_DIV32_SUB");
    for (int j = 0; j < 4; ++j) {
      out.Line(std::string("    movf QB_SV2") + bytes[j] + ",0,0");
      out.Line(std::string(j == 0 ? "    subwf" : "    subwfb") + " QB_SV3" + bytes[j] + ",0,0");
    }
    out.Line("    bnc QT_DIV32_ZERO");
    out.Line("QT_DIV32_SUB");
    for (int j = 0; j < 4; ++j) {
      out.Line(std::string("    movf QB_SV2") + bytes[j] + ",0,0");
      out.Line(std::string(j == 0 ? "    subwf" : "    subwfb") + " QB_SV3" + bytes[j] + ",1,0");
    }
    out.Line("    bsf STATUS,0,0");
    out.Line("    bra QT_DIV32_SHIFT");
    out.Line("QT_DIV32_ZERO");
    out.Line("    bcf STATUS,0,0");
    out.Line("QT_DIV32_SHIFT");
    for (const char* b : bytes) out.Line(std::string("    rlcf QB_SV5") + b + ",1,0");
    out.Line("    decfsz PRODL,1,0");
    out.Line("    bra QT_DIV32_LOOP");
    out.Line("QT_DIV32_DONE");
    out.Line("    return 0");
  });
}

}  // namespace cvtest
