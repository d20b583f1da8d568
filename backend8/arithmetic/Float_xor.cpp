// The float-result XOR unit (see Float_xor.h).
//
// The integer exclusive OR into QB_SV5 with the integer member, converted there into a float (a
// word result as unsigned, a dword result as signed); the commutative pairs exchange their
// operands.
#include "backend8/arithmetic/Float_xor.h"

#include <iterator>

#include "backend8/arithmetic/Float_members.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"

namespace b8 {

namespace {

using K = Float_row_kind;

// The signatures with two integer operands and a float result.
constexpr Float_row kRows[] = {
    {"BBF", K::Convert, "BBW", Routine::QB_U16_FLOAT},   {"BCF", K::Convert, "BCW", Routine::QB_U16_FLOAT},
    {"BTF", K::Convert, "BTW", Routine::QB_U16_FLOAT},   {"BWF", K::Convert, "BWW", Routine::QB_U16_FLOAT},
    {"BDF", K::Convert, "BDD", Routine::QB_INT32_FLOAT}, {"CCF", K::Convert, "CCD", Routine::QB_INT32_FLOAT},
    {"CTF", K::Convert, "CTW", Routine::QB_U16_FLOAT},   {"CWF", K::Convert, "CWW", Routine::QB_U16_FLOAT},
    {"CDF", K::Convert, "CDD", Routine::QB_INT32_FLOAT}, {"TTF", K::Convert, "TTW", Routine::QB_U16_FLOAT},
    {"TWF", K::Convert, "TWW", Routine::QB_U16_FLOAT},   {"TDF", K::Convert, "TDD", Routine::QB_INT32_FLOAT},
    {"WWF", K::Convert, "WWW", Routine::QB_U16_FLOAT},   {"WDF", K::Convert, "WDD", Routine::QB_INT32_FLOAT},
    {"DDF", K::Convert, "DDD", Routine::QB_INT32_FLOAT},
};

// The signatures that are another member with the operands exchanged.
constexpr Member_rule kMirrors[] = {
    Mirror("Xor_CBF", "Xor_BCF"), Mirror("Xor_TBF", "Xor_BTF"), Mirror("Xor_TCF", "Xor_CTF"),
    Mirror("Xor_WBF", "Xor_BWF"), Mirror("Xor_WCF", "Xor_CWF"), Mirror("Xor_WTF", "Xor_TWF"),
    Mirror("Xor_DBF", "Xor_BDF"), Mirror("Xor_DCF", "Xor_CDF"), Mirror("Xor_DTF", "Xor_TDF"),
    Mirror("Xor_DWF", "Xor_WDF"),
};

const Float_unit& Unit() {
  static const Float_unit unit{Operation_xor, "", [] {}, false, kRows, std::size(kRows), kMirrors};
  return unit;
}

}  // namespace

B8_FLOAT_RESULT_SIGNATURES(B8_DEFINE_FLOAT_MEMBER, Xor)

}  // namespace b8
