// The rule rows of the logic units (see Logic_rules.h).
#include "backend8/arithmetic/Logic_rules.h"

namespace b8 {

namespace {

// clang-format off
constexpr Member_rule kRules[] = {
    // A dword operand as its low word (or byte), the other operand unchanged.
    Forward("Logic_BDA", "Logic_BWA"),
    Forward("Logic_CDA", "Logic_CWA"),
    Forward("Logic_WDA", "Logic_WWA"),
    Forward("Logic_DDA", "Logic_BBA"),
    Forward("Logic_BDB", "Logic_BBB"),
    Forward("Logic_BDT", "Logic_BBT"),
    Forward("Logic_BDW", "Logic_BWW"),
    Forward("Logic_CDB", "Logic_CWB"),
    Forward("Logic_CDT", "Logic_CWT"),
    Forward("Logic_CDW", "Logic_CWW"),
    Forward("Logic_WDB", "Logic_WWB"),
    Forward("Logic_WDT", "Logic_WWT"),
    Forward("Logic_WDW", "Logic_WWW"),
    Forward("Logic_TDA", "Logic_TWA"),
    Forward("Logic_TDB", "Logic_TWB"),
    Forward("Logic_TDT", "Logic_TWT"),
    Forward("Logic_TDW", "Logic_TWW"),
    Forward("Logic_DTA", "Logic_WTA"),
    Forward("Logic_DTB", "Logic_WTB"),
    Forward("Logic_DTT", "Logic_WTT"),
    Forward("Logic_DTW", "Logic_WTW"),
    Forward("Logic_DWB", "Logic_WWB"),
    Forward("Logic_DWT", "Logic_WWT"),
    Forward("Logic_DWW", "Logic_WWW"),
    Forward("Logic_DDB", "Logic_WWB"),
    Forward("Logic_DDT", "Logic_WWT"),
    Forward("Logic_DDW", "Logic_WWW"),
    // The same with the operands exchanged.
    Mirror("Logic_DBA", "Logic_BDA"),
    Mirror("Logic_DCA", "Logic_CDA"),
    Mirror("Logic_DWA", "Logic_WDA"),
    Mirror("Logic_DBB", "Logic_BDB"),
    Mirror("Logic_DBT", "Logic_BDT"),
    Mirror("Logic_DBW", "Logic_BDW"),
    Mirror("Logic_DBD", "Logic_BDD"),
    Mirror("Logic_DCB", "Logic_CDB"),
    Mirror("Logic_DCT", "Logic_CDT"),
    Mirror("Logic_DCW", "Logic_CDW"),
    Mirror("Logic_DCD", "Logic_CDD"),
    Mirror("Logic_DWD", "Logic_WDD"),
    Mirror("Logic_CBD", "Logic_BCD"),
    Mirror("Logic_WBD", "Logic_BWD"),
    Mirror("Logic_WCD", "Logic_CWD"),
    Mirror("Logic_WTD", "Logic_TWD"),
};
// clang-format on

}  // namespace

std::span<const Member_rule> Logic_shared_rules() {
  return kRules;
}

}  // namespace b8
