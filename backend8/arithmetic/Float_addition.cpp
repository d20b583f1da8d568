// The float addition unit (see Float_addition.h).
//
// The members with a float operand follow the common rule of Float_members.cpp (a float first operand
// beside another kind is exchanged into second place); the signatures with two integer operands
// add with the integer member and convert, load both into the float routine, or fold two
// constants.
#include "backend8/arithmetic/Float_addition.h"

#include <iterator>

#include "backend8/arithmetic/Float_members.h"
#include "backend8/arithmetic/Operation_tables.h"
#include "backend8/driver/Backend_state.h"

namespace b8 {

namespace {

using K = Float_row_kind;

// The signatures with two integer operands and a float result.
constexpr Float_row kRows[] = {
    {"BBF", K::Convert, "BBW", Routine::QB_U16_FLOAT},
    {"BCF", K::Float_first_second},
    {"BTF", K::Convert, "BTW", Routine::QB_U16_FLOAT},
    {"BWF", K::Convert, "BWD", Routine::QB_INT32_FLOAT},
    {"BDF", K::Convert, "BDD", Routine::QB_INT32_FLOAT},
    {"CCF", K::Fold},
    {"CTF", K::Float_second_first},
    {"CWF", K::Float_second_first},
    {"CDF", K::Float_second_first},
    {"TTF", K::Convert, "TTA", Routine::QB_U8_FLOAT},
    {"TWF", K::Convert, "TWW", Routine::QB_U16_FLOAT},
    {"TDF", K::Convert, "TDD", Routine::QB_INT32_FLOAT},
    {"WWF", K::Convert, "WWD", Routine::QB_INT32_FLOAT},
    {"WDF", K::Convert, "WDD", Routine::QB_INT32_FLOAT},
    {"DBF", K::Convert, "DBD", Routine::QB_INT32_FLOAT},
    {"DTF", K::Convert, "DTD", Routine::QB_INT32_FLOAT},
    {"DWF", K::Convert, "DWD", Routine::QB_INT32_FLOAT},
    {"DDF", K::Convert, "DDD", Routine::QB_INT32_FLOAT},
};

// The signatures that are another member with the operands exchanged.
constexpr Member_rule kMirrors[] = {
    Mirror("Addition_CBF", "Addition_BCF"), Mirror("Addition_TBF", "Addition_BTF"),
    Mirror("Addition_TCF", "Addition_CTF"), Mirror("Addition_WBF", "Addition_BWF"),
    Mirror("Addition_WCF", "Addition_CWF"), Mirror("Addition_WTF", "Addition_TWF"),
    Mirror("Addition_DCF", "Addition_CDF"),
};

const Float_unit& Unit() {
  static const Float_unit unit{Operation_addition,
                               "QB_FLOAT_ADDITION",
                               Request_float_addition,
                               true,
                               kRows,
                               std::size(kRows),
                               kMirrors};
  return unit;
}

}  // namespace

void Request_float_addition() {
  Request_routine(Routine::QB_FLOAT_ADDITION);
}

B8_FLOAT_SIGNATURES(B8_DEFINE_FLOAT_MEMBER, Addition)

}  // namespace b8
