#pragma once
// The exact-lines fixture of the arithmetic tests: a clean back end in pass 4 with bank 0
// selected and a fixed set of variables in the access RAM, in banks 1 and 2, straddling the
// boundary of banks 1 and 2, and under second names, so that a case's lines show every bank
// selection and access operand. A case is a call and the lines it must write.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backend8/arithmetic/Member_signatures.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"
#include "support/Backend8Setup.h"
#include "support/ParamName.h"

namespace cvtest {

using Lines = std::vector<std::string>;

// Access RAM: a1, a2 (bytes), aw (word), ad (dword), af (float); bank 1: b1, b2 (bytes), bw
// (word), bd (dword), bf (float); bank 2: r2 (byte), rw (word), rd (dword), rf (float); ws, a word
// at 0x1FF whose high byte lies in bank 2, and wd, a dword from 0x1FE; al1 names a1's register,
// alw bw's and ald bd's.
inline void Arith_variables() {
  Var("a1", 0x20);
  Var("a2", 0x21);
  Var("aw", 0x22, 2);
  Var("ad", 0x24, 4);
  Var("af", 0x28, 4);
  Var("b1", 0x150);
  Var("b2", 0x151);
  Var("bw", 0x152, 2);
  Var("bd", 0x160, 4);
  Var("bf", 0x170, 4);
  Var("r2", 0x210);
  Var("rw", 0x212, 2);
  Var("rd", 0x220, 4);
  Var("rf", 0x230, 4);
  Var("ws", 0x1FF, 2);
  Var("wd", 0x1FE, 4);
  Var("al1", 0x20);
  Var("alw", 0x152, 2);
  Var("ald", 0x160, 4);
}

class Arith_lines : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_backend8_state();
    Arith_variables();
  }
  static Lines Run(const std::function<void()>& f) {
    Take_lines();
    b8::State.Current_bank = 0;
    f();
    return Take_lines();
  }
};

struct Line_case {
  std::string what;
  std::function<void()> call;
  Lines lines;
};

inline void PrintTo(const Line_case& c, std::ostream* os) {
  *os << c.what;
}

// A member and the member it hands its work to: the lines of both are the same, the second
// called with the operands exchanged when `exchanged` is set.
struct Forward_case {
  std::string signature;
  std::string partner;
  bool exchanged;
};

inline void PrintTo(const Forward_case& c, std::ostream* os) {
  *os << c.signature << " -> " << c.partner;
}

// Places for a signature's letters: bytes b1 and a1, words bw and aw, dwords bd and ad, floats
// bf and af, bits of a1 and b1 (bits 3 and 6), constants 4660 and 70000; the result is r2, rw,
// rd, rf or a bit of r2 (bit 5).
struct Owned_places {
  std::string a, b, r;
  uint8_t n = 3, m = 6, p = 5;
  b8::Operation_places View() const { return b8::Operation_places{a, n, b, m, r, p}; }
};

inline Owned_places Places_for(const std::string& sig) {
  auto operand = [](char c, bool first) -> std::string {
    switch (c) {
      case 'B':
        return first ? "b1" : "a1";
      case 'W':
        return first ? "bw" : "aw";
      case 'D':
        return first ? "bd" : "ad";
      case 'F':
        return first ? "bf" : "af";
      case 'T':
        return first ? "a1" : "b1";
      default:
        return first ? "4660" : "70000";
    }
  };
  Owned_places q;
  q.a = operand(sig[0], true);
  q.b = operand(sig[1], false);
  switch (sig[2]) {
    case 'B':
    case 'T':
      q.r = "r2";
      break;
    case 'W':
      q.r = "rw";
      break;
    case 'D':
      q.r = "rd";
      break;
    case 'F':
      q.r = "rf";
      break;
    default:
      break;
  }
  return q;
}

inline b8::Operation_places Exchanged(const b8::Operation_places& q) {
  return b8::Operation_places{q.b, q.m, q.a, q.n, q.r, q.p};
}

}  // namespace cvtest
