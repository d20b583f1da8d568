// The compares that are another with the two sides exchanged (see Compares.h).
#include "backend8/translator/Compares.h"

namespace b8 {

// clang-format off
const std::array<Member_rule, 96> Compare_mirrors = {{
    // Equal and not equal: the same relation with the letters exchanged.
    Mirror("Compare_ECB", "Compare_EBC"), Mirror("Compare_ETB", "Compare_EBT"),
    Mirror("Compare_ETC", "Compare_ECT"), Mirror("Compare_EWB", "Compare_EBW"),
    Mirror("Compare_EWC", "Compare_ECW"), Mirror("Compare_EWT", "Compare_ETW"),
    Mirror("Compare_EDB", "Compare_EBD"), Mirror("Compare_EDC", "Compare_ECD"),
    Mirror("Compare_EDT", "Compare_ETD"), Mirror("Compare_EDW", "Compare_EWD"),
    Mirror("Compare_NECB", "Compare_NEBC"), Mirror("Compare_NETB", "Compare_NEBT"),
    Mirror("Compare_NETC", "Compare_NECT"), Mirror("Compare_NEWB", "Compare_NEBW"),
    Mirror("Compare_NEWC", "Compare_NECW"), Mirror("Compare_NEWT", "Compare_NETW"),
    Mirror("Compare_NEDB", "Compare_NEBD"), Mirror("Compare_NEDC", "Compare_NECD"),
    Mirror("Compare_NEDT", "Compare_NETD"), Mirror("Compare_NEDW", "Compare_NEWD"),
    Mirror("Compare_EFB", "Compare_EBF"), Mirror("Compare_EFC", "Compare_ECF"),
    Mirror("Compare_EFT", "Compare_ETF"), Mirror("Compare_EFW", "Compare_EWF"),
    Mirror("Compare_EFD", "Compare_EDF"), Mirror("Compare_NEFB", "Compare_NEBF"),
    Mirror("Compare_NEFC", "Compare_NECF"), Mirror("Compare_NEFT", "Compare_NETF"),
    Mirror("Compare_NEFW", "Compare_NEWF"), Mirror("Compare_NEFD", "Compare_NEDF"),
    // Less and less or equal: greater and greater or equal with the letters exchanged.
    Mirror("Compare_LEBB", "Compare_GEBB"), Mirror("Compare_LEBC", "Compare_GECB"),
    Mirror("Compare_LEBT", "Compare_GETB"), Mirror("Compare_LEBW", "Compare_GEWB"),
    Mirror("Compare_LEBD", "Compare_GEDB"), Mirror("Compare_LECB", "Compare_GEBC"),
    Mirror("Compare_LECT", "Compare_GETC"), Mirror("Compare_LECW", "Compare_GEWC"),
    Mirror("Compare_LECD", "Compare_GEDC"), Mirror("Compare_LETB", "Compare_GEBT"),
    Mirror("Compare_LETC", "Compare_GECT"), Mirror("Compare_LETW", "Compare_GEWT"),
    Mirror("Compare_LETD", "Compare_GEDT"), Mirror("Compare_LEWB", "Compare_GEBW"),
    Mirror("Compare_LEWT", "Compare_GETW"), Mirror("Compare_LEWW", "Compare_GEWW"),
    Mirror("Compare_LEWD", "Compare_GEDW"), Mirror("Compare_LEDB", "Compare_GEBD"),
    Mirror("Compare_LEDC", "Compare_GECD"), Mirror("Compare_LEDT", "Compare_GETD"),
    Mirror("Compare_LEDW", "Compare_GEWD"), Mirror("Compare_LEDD", "Compare_GEDD"),
    Mirror("Compare_LBB", "Compare_GBB"), Mirror("Compare_LBC", "Compare_GCB"),
    Mirror("Compare_LBT", "Compare_GTB"), Mirror("Compare_LBW", "Compare_GWB"),
    Mirror("Compare_LBD", "Compare_GDB"), Mirror("Compare_LCT", "Compare_GTC"),
    Mirror("Compare_LCD", "Compare_GDC"), Mirror("Compare_LTB", "Compare_GBT"),
    Mirror("Compare_LTC", "Compare_GCT"), Mirror("Compare_LTT", "Compare_GTT"),
    Mirror("Compare_LTW", "Compare_GWT"), Mirror("Compare_LTD", "Compare_GDT"),
    Mirror("Compare_LWB", "Compare_GBW"), Mirror("Compare_LWC", "Compare_GCW"),
    Mirror("Compare_LWT", "Compare_GTW"), Mirror("Compare_LWW", "Compare_GWW"),
    Mirror("Compare_LWD", "Compare_GDW"), Mirror("Compare_LDB", "Compare_GBD"),
    Mirror("Compare_LDC", "Compare_GCD"), Mirror("Compare_LDT", "Compare_GTD"),
    Mirror("Compare_LDW", "Compare_GWD"), Mirror("Compare_LDD", "Compare_GDD"),
    Mirror("Compare_LEBF", "Compare_GEFB"), Mirror("Compare_LECF", "Compare_GEFC"),
    Mirror("Compare_LETF", "Compare_GEFT"), Mirror("Compare_LEWF", "Compare_GEFW"),
    Mirror("Compare_LEDF", "Compare_GEFD"), Mirror("Compare_LEFB", "Compare_GEBF"),
    Mirror("Compare_LEFC", "Compare_GECF"), Mirror("Compare_LEFT", "Compare_GETF"),
    Mirror("Compare_LEFW", "Compare_GEWF"), Mirror("Compare_LEFD", "Compare_GEDF"),
    Mirror("Compare_LEFF", "Compare_GEFF"), Mirror("Compare_LBF", "Compare_GFB"),
    Mirror("Compare_LCF", "Compare_GFC"), Mirror("Compare_LTF", "Compare_GFT"),
    Mirror("Compare_LWF", "Compare_GFW"), Mirror("Compare_LDF", "Compare_GFD"),
    Mirror("Compare_LFB", "Compare_GBF"), Mirror("Compare_LFC", "Compare_GCF"),
    Mirror("Compare_LFT", "Compare_GTF"), Mirror("Compare_LFW", "Compare_GWF"),
    Mirror("Compare_LFD", "Compare_GDF"), Mirror("Compare_LFF", "Compare_GFF"),
}};
// clang-format on

}  // namespace b8
