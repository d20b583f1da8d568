// The float subtraction unit (see Float_subtraction.h).
//
// The members with a float operand follow the common rule of Float_members.cpp: nothing is
// exchanged, and a float first operand beside another kind loads the second argument into QB_SV6
// first. The library writer adds QB_FLOAT_ADDITION whenever QB_FLOAT_SUBTRACTION is requested.
#include "backend8/arithmetic/Float_subtraction.h"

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
    {"CBF", K::Float_second_then_first},
    {"CCF", K::Fold},
    {"CTF", K::Float_second_then_first},
    {"CWF", K::Float_second_then_first},
    {"CDF", K::Float_second_then_first},
    {"TBF", K::Convert, "TBB", Routine::QB_U8_FLOAT},
    {"TCF", K::Float_first_second},
    {"TTF", K::Convert, "TTB", Routine::QB_U8_FLOAT},
    {"TWF", K::Convert, "TWW", Routine::QB_U16_FLOAT},
    {"TDF", K::Convert, "TDB", Routine::QB_U8_FLOAT},
    {"WBF", K::Convert, "WBW", Routine::QB_U16_FLOAT},
    {"WCF", K::Float_first_second},
    {"WTF", K::Convert, "WTW", Routine::QB_U16_FLOAT},
    {"WWF", K::Convert, "WWW", Routine::QB_U16_FLOAT},
    {"WDF", K::Convert, "WDW", Routine::QB_U16_FLOAT},
    {"DBF", K::Convert, "DBD", Routine::QB_INT32_FLOAT},
    {"DCF", K::Float_first_second},
    {"DTF", K::Convert, "DTD", Routine::QB_INT32_FLOAT},
    {"DWF", K::Convert, "DWD", Routine::QB_INT32_FLOAT},
    {"DDF", K::Convert, "DDD", Routine::QB_INT32_FLOAT},
};

const Float_unit& Unit() {
  static const Float_unit unit{Operation_subtraction, "QB_FLOAT_SUBTRACTION", Request_float_subtraction, false, kRows, std::size(kRows)};
  return unit;
}

}  // namespace

void Request_float_subtraction() {
  Request_routine(Routine::QB_FLOAT_SUBTRACTION);
}

B8_FLOAT_SIGNATURES(B8_DEFINE_FLOAT_MEMBER, Subtraction)

}  // namespace b8
