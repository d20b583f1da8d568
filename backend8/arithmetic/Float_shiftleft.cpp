// The float-result shift-left unit (see Float_shiftleft.h).
//
// The shifted integer into QB_SV5 with the integer member, converted there into a float; a bit as
// the value shifted is refused with error 55 ("Unsupported SHIFT").
#include "backend8/arithmetic/Float_shiftleft.h"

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
    {"BCF", K::Convert, "BCW", Routine::QB_U16_FLOAT},
    {"BTF", K::Convert, "BTW", Routine::QB_U16_FLOAT},
    {"BWF", K::Convert, "BWW", Routine::QB_U16_FLOAT},
    {"BDF", K::Convert, "BDW", Routine::QB_U16_FLOAT},
    {"CBF", K::Convert, "CBW", Routine::QB_U16_FLOAT},
    {"CCF", K::Convert, "CCD", Routine::QB_INT32_FLOAT},
    {"CTF", K::Convert, "CTW", Routine::QB_U16_FLOAT},
    {"CWF", K::Convert, "CWW", Routine::QB_U16_FLOAT},
    {"CDF", K::Convert, "CDD", Routine::QB_INT32_FLOAT},
    {"TBF", K::Error, {}, Routine::QB_INT32_FLOAT, 55},
    {"TCF", K::Error, {}, Routine::QB_INT32_FLOAT, 55},
    {"TTF", K::Error, {}, Routine::QB_INT32_FLOAT, 55},
    {"TWF", K::Error, {}, Routine::QB_INT32_FLOAT, 55},
    {"TDF", K::Error, {}, Routine::QB_INT32_FLOAT, 55},
    {"WBF", K::Convert, "WBW", Routine::QB_U16_FLOAT},
    {"WCF", K::Convert, "WCW", Routine::QB_U16_FLOAT},
    {"WTF", K::Convert, "WTW", Routine::QB_U16_FLOAT},
    {"WWF", K::Convert, "WWW", Routine::QB_U16_FLOAT},
    {"WDF", K::Convert, "WDD", Routine::QB_INT32_FLOAT},
    {"DBF", K::Convert, "DBD", Routine::QB_INT32_FLOAT},
    {"DCF", K::Convert, "DCD", Routine::QB_INT32_FLOAT},
    {"DTF", K::Convert, "DTD", Routine::QB_INT32_FLOAT},
    {"DWF", K::Convert, "DWD", Routine::QB_INT32_FLOAT},
    {"DDF", K::Convert, "DDD", Routine::QB_INT32_FLOAT},
};

const Float_unit& Unit() {
  static const Float_unit unit{Operation_shiftleft, "", [] {}, false, kRows, std::size(kRows)};
  return unit;
}

}  // namespace

B8_FLOAT_RESULT_SIGNATURES(B8_DEFINE_FLOAT_MEMBER, Shiftleft)

}  // namespace b8
