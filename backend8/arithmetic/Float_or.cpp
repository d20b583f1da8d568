// The float-result OR unit (see Float_or.h).
//
// The integer OR into QB_SV5 with the integer member, converted there into a float (a word result
// as unsigned, a dword result as signed); the commutative pairs exchange their operands.
#include "backend8/arithmetic/Float_or.h"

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
    Mirror("Or_CBF", "Or_BCF"), Mirror("Or_TBF", "Or_BTF"), Mirror("Or_TCF", "Or_CTF"),
    Mirror("Or_WBF", "Or_BWF"), Mirror("Or_WCF", "Or_CWF"), Mirror("Or_WTF", "Or_TWF"),
    Mirror("Or_DBF", "Or_BDF"), Mirror("Or_DCF", "Or_CDF"), Mirror("Or_DTF", "Or_TDF"),
    Mirror("Or_DWF", "Or_WDF"),
};

const Float_unit& Unit() {
  static const Float_unit unit{Operation_or, "", [] {}, false, kRows, std::size(kRows), kMirrors};
  return unit;
}

}  // namespace

B8_FLOAT_RESULT_SIGNATURES(B8_DEFINE_FLOAT_MEMBER, Or)

}  // namespace b8
