#pragma once
// The compare-and-branch emitters, one per condition code: the relation (E, NE, G, L, GE, LE)
// followed by the letters of operand 1 and operand 2 (B byte, C constant, T bit, W word, D dword,
// F float). Each writes the PIC18 code that jumps to the label when the relation holds and falls
// through otherwise. A bit operand travels as the name of its byte followed by its bit number.
//
// The design choice a reader needs: the emitters write nothing themselves. Every line goes through
// the instruction emitters, movers and jumps of backend8/emit, so only the output pass writes,
// while the compare labels ("QBCPLBL" + number) and the request flags of the float routines are
// counted and set in every pass alike. Every jump to the target goes through `Jump_on_bit` or
// `Jump_after_bank_reset` (or, in the forms for programs whose variables all lie in bank 0, the
// plain jump), so the target is reached with bank 0 selected.
#include <array>
#include <string>
#include <string_view>

#include "backend8/arithmetic/Member_rules.h"

namespace b8 {

// Every condition code, by the argument list of its emitter.
#define CV_COMPARE_CODES      \
  CV_COMPARE_PLAIN(EBB)       \
  CV_COMPARE_PLAIN(EBC)       \
  CV_COMPARE_SECOND_BIT(EBT)  \
  CV_COMPARE_PLAIN(EBW)       \
  CV_COMPARE_PLAIN(EBD)       \
  CV_COMPARE_PLAIN(EBF)       \
  CV_COMPARE_PLAIN(ECC)       \
  CV_COMPARE_SECOND_BIT(ECT)  \
  CV_COMPARE_PLAIN(ECW)       \
  CV_COMPARE_PLAIN(ECD)       \
  CV_COMPARE_PLAIN(ECF)       \
  CV_COMPARE_BOTH_BITS(ETT)   \
  CV_COMPARE_FIRST_BIT(ETW)   \
  CV_COMPARE_FIRST_BIT(ETD)   \
  CV_COMPARE_FIRST_BIT(ETF)   \
  CV_COMPARE_PLAIN(EWW)       \
  CV_COMPARE_PLAIN(EWD)       \
  CV_COMPARE_PLAIN(EWF)       \
  CV_COMPARE_PLAIN(EDD)       \
  CV_COMPARE_PLAIN(EDF)       \
  CV_COMPARE_PLAIN(EFF)       \
  CV_COMPARE_PLAIN(NEBB)      \
  CV_COMPARE_PLAIN(NEBC)      \
  CV_COMPARE_SECOND_BIT(NEBT) \
  CV_COMPARE_PLAIN(NEBW)      \
  CV_COMPARE_PLAIN(NEBD)      \
  CV_COMPARE_PLAIN(NEBF)      \
  CV_COMPARE_PLAIN(NECC)      \
  CV_COMPARE_SECOND_BIT(NECT) \
  CV_COMPARE_PLAIN(NECW)      \
  CV_COMPARE_PLAIN(NECD)      \
  CV_COMPARE_PLAIN(NECF)      \
  CV_COMPARE_BOTH_BITS(NETT)  \
  CV_COMPARE_FIRST_BIT(NETW)  \
  CV_COMPARE_FIRST_BIT(NETD)  \
  CV_COMPARE_FIRST_BIT(NETF)  \
  CV_COMPARE_PLAIN(NEWW)      \
  CV_COMPARE_PLAIN(NEWD)      \
  CV_COMPARE_PLAIN(NEWF)      \
  CV_COMPARE_PLAIN(NEDD)      \
  CV_COMPARE_PLAIN(NEDF)      \
  CV_COMPARE_PLAIN(NEFF)      \
  CV_COMPARE_PLAIN(GBB)       \
  CV_COMPARE_PLAIN(GBC)       \
  CV_COMPARE_SECOND_BIT(GBT)  \
  CV_COMPARE_PLAIN(GBW)       \
  CV_COMPARE_PLAIN(GBD)       \
  CV_COMPARE_PLAIN(GBF)       \
  CV_COMPARE_PLAIN(GCB)       \
  CV_COMPARE_PLAIN(GCC)       \
  CV_COMPARE_SECOND_BIT(GCT)  \
  CV_COMPARE_PLAIN(GCW)       \
  CV_COMPARE_PLAIN(GCD)       \
  CV_COMPARE_PLAIN(GCF)       \
  CV_COMPARE_FIRST_BIT(GTB)   \
  CV_COMPARE_FIRST_BIT(GTC)   \
  CV_COMPARE_BOTH_BITS(GTT)   \
  CV_COMPARE_FIRST_BIT(GTW)   \
  CV_COMPARE_FIRST_BIT(GTD)   \
  CV_COMPARE_FIRST_BIT(GTF)   \
  CV_COMPARE_PLAIN(GWB)       \
  CV_COMPARE_PLAIN(GWC)       \
  CV_COMPARE_SECOND_BIT(GWT)  \
  CV_COMPARE_PLAIN(GWW)       \
  CV_COMPARE_PLAIN(GWD)       \
  CV_COMPARE_PLAIN(GWF)       \
  CV_COMPARE_PLAIN(GDB)       \
  CV_COMPARE_PLAIN(GDC)       \
  CV_COMPARE_SECOND_BIT(GDT)  \
  CV_COMPARE_PLAIN(GDW)       \
  CV_COMPARE_PLAIN(GDD)       \
  CV_COMPARE_PLAIN(GDF)       \
  CV_COMPARE_PLAIN(GFB)       \
  CV_COMPARE_PLAIN(GFC)       \
  CV_COMPARE_SECOND_BIT(GFT)  \
  CV_COMPARE_PLAIN(GFW)       \
  CV_COMPARE_PLAIN(GFD)       \
  CV_COMPARE_PLAIN(GFF)       \
  CV_COMPARE_PLAIN(LCB)       \
  CV_COMPARE_PLAIN(LCC)       \
  CV_COMPARE_PLAIN(LCW)       \
  CV_COMPARE_PLAIN(GEBB)      \
  CV_COMPARE_PLAIN(GEBC)      \
  CV_COMPARE_SECOND_BIT(GEBT) \
  CV_COMPARE_PLAIN(GEBW)      \
  CV_COMPARE_PLAIN(GEBD)      \
  CV_COMPARE_PLAIN(GEBF)      \
  CV_COMPARE_PLAIN(GECB)      \
  CV_COMPARE_PLAIN(GECC)      \
  CV_COMPARE_SECOND_BIT(GECT) \
  CV_COMPARE_PLAIN(GECW)      \
  CV_COMPARE_PLAIN(GECD)      \
  CV_COMPARE_PLAIN(GECF)      \
  CV_COMPARE_FIRST_BIT(GETB)  \
  CV_COMPARE_FIRST_BIT(GETC)  \
  CV_COMPARE_BOTH_BITS(GETT)  \
  CV_COMPARE_FIRST_BIT(GETW)  \
  CV_COMPARE_FIRST_BIT(GETD)  \
  CV_COMPARE_FIRST_BIT(GETF)  \
  CV_COMPARE_PLAIN(GEWB)      \
  CV_COMPARE_PLAIN(GEWC)      \
  CV_COMPARE_SECOND_BIT(GEWT) \
  CV_COMPARE_PLAIN(GEWW)      \
  CV_COMPARE_PLAIN(GEWD)      \
  CV_COMPARE_PLAIN(GEWF)      \
  CV_COMPARE_PLAIN(GEDB)      \
  CV_COMPARE_PLAIN(GEDC)      \
  CV_COMPARE_SECOND_BIT(GEDT) \
  CV_COMPARE_PLAIN(GEDW)      \
  CV_COMPARE_PLAIN(GEDD)      \
  CV_COMPARE_PLAIN(GEDF)      \
  CV_COMPARE_PLAIN(GEFB)      \
  CV_COMPARE_PLAIN(GEFC)      \
  CV_COMPARE_SECOND_BIT(GEFT) \
  CV_COMPARE_PLAIN(GEFW)      \
  CV_COMPARE_PLAIN(GEFD)      \
  CV_COMPARE_PLAIN(GEFF)      \
  CV_COMPARE_PLAIN(LECC)      \
  CV_COMPARE_BOTH_BITS(LETT)  \
  CV_COMPARE_PLAIN(LEWC)

#define CV_COMPARE_PLAIN(code) \
  void Compare_##code(std::string_view a, std::string_view b, std::string_view label);
#define CV_COMPARE_FIRST_BIT(code) \
  void Compare_##code(std::string_view a, int n, std::string_view b, std::string_view label);
#define CV_COMPARE_SECOND_BIT(code) \
  void Compare_##code(std::string_view a, std::string_view b, int m, std::string_view label);
#define CV_COMPARE_BOTH_BITS(code) \
  void Compare_##code(std::string_view a, int n, std::string_view b, int m, std::string_view label);
CV_COMPARE_CODES
#undef CV_COMPARE_PLAIN
#undef CV_COMPARE_FIRST_BIT
#undef CV_COMPARE_SECOND_BIT
#undef CV_COMPARE_BOTH_BITS

// The compares that are another compare with the two sides exchanged (each side's operand with
// its bit number): "a <= b" is "b >= a", "a < b" is "b > a", and an equality or inequality of two
// letters is the one of the same letters the other way round. So only one form of each pair is
// written as an instruction sequence. The rows have the form of the arithmetic units' rule rows
// (Member_rules.h), named by the emitters' full names; the condition compiler's dispatch table
// reads them.
extern const std::array<Member_rule, 96> Compare_mirrors;

// The request flags of the three float comparison routines (set in every pass).
void Request_float_equal_comp();
void Request_float_great_e_comp();
void Request_float_great_comp();

}  // namespace b8
