// The float-result AND unit (see Float_and.h).
//
// The integer AND into QB_SV5 with the integer member, converted there into a float. The unit has no
// members for BBF, BCF, CBF and CCF, and the dispatcher refuses every AND into a float whose first
// letter is B or C, so the members BTF ... CDF are reached only through the exchanging ones.
#include "backend8/arithmetic/Float_and.h"

#include <iterator>

#include "backend8/arithmetic/Float_members.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"

namespace b8 {

namespace {

using K = Float_row_kind;

// The signatures with two integer operands and a float result.
constexpr Float_row kRows[] = {
    {"BTF", K::Convert, "BTW", Routine::QB_U16_FLOAT},   {"BWF", K::Convert, "BWW", Routine::QB_U16_FLOAT},
    {"BDF", K::Convert, "BDD", Routine::QB_INT32_FLOAT}, {"CTF", K::Convert, "CTW", Routine::QB_U16_FLOAT},
    {"CWF", K::Convert, "CWW", Routine::QB_U16_FLOAT},   {"CDF", K::Convert, "CDD", Routine::QB_INT32_FLOAT},
    {"TTF", K::Convert, "TTW", Routine::QB_U16_FLOAT},   {"TWF", K::Convert, "TWW", Routine::QB_U16_FLOAT},
    {"TDF", K::Convert, "TDD", Routine::QB_INT32_FLOAT}, {"WWF", K::Convert, "WWW", Routine::QB_U16_FLOAT},
    {"WDF", K::Convert, "WDD", Routine::QB_INT32_FLOAT}, {"DDF", K::Convert, "DDD", Routine::QB_INT32_FLOAT},
};

// The signatures that are another member with the operands exchanged.
constexpr Member_rule kMirrors[] = {
    Mirror("And_TBF", "And_BTF"), Mirror("And_TCF", "And_CTF"), Mirror("And_WBF", "And_BWF"),
    Mirror("And_WCF", "And_CWF"), Mirror("And_WTF", "And_TWF"), Mirror("And_DBF", "And_BDF"),
    Mirror("And_DCF", "And_CDF"), Mirror("And_DTF", "And_TDF"), Mirror("And_DWF", "And_WDF"),
};

const Float_unit& Unit() {
  static const Float_unit unit{Operation_and, "", [] {}, false, kRows, std::size(kRows), kMirrors};
  return unit;
}

}  // namespace

B8_FLOAT_AND_SIGNATURES(B8_DEFINE_FLOAT_MEMBER, And)

}  // namespace b8
