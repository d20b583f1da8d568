// Microsecond delay routine (see Microsecond_delay.h).
#include "backend8/runtime/Microsecond_delay.h"

#include <string_view>

#include "backend8/driver/Backend_state.h"
#include "backend8/runtime/Routine_lines.h"

namespace b8 {

namespace {

// Texts given whole, by band (3 stands for every clock below 4 MHz, 64 for 64 MHz and above).
struct Listed_text {
  uint32_t band;
  const char* items;
};

const Listed_text kListed[] = {
    {3,
     "movwf SV0,0 / movlw 226 / bra QBDLYUSH / QBDLYUSLP: / movlw 246 / QBDLYUSH: / nop* / "
     "addwf SV0,1,0 / movlw 255 / btfss STATUS,0,0 / addwf SV0H,1,0 / btfsc STATUS,0,0 / "
     "bra QBDLYUSLP / return 0"},
    {4,
     "addlw 232 / movwf SV0,0 / comf SV0H,1,0 / movlw 252 / btfss STATUS,0,0 / bra $ + 8 / "
     "addwf SV0,1,0 / btfsc STATUS,0,0 / bra $ - 4 / addwf SV0,1,0 / nop* / incfsz SV0H,1,0 / "
     "bra $ - 12 / btfsc SV0,0,0 / bra $ + 2 / btfss SV0,1,0 / bra $ + 6 / nop / bra $ + 2 / "
     "return 0"},
    {5,
     "addlw 237 / movwf SV0,0 / comf SV0H,1,0 / movlw 253 / bnc QBDLYUSH / QBDLYUSLP: / "
     "addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / QBDLYUSH: / addwf SV0,1,0 / nop* / "
     "incfsz SV0H,1,0 / bra QBDLYUSLP / btfsc SV0,0,0 / bra $ + 2 / btfss SV0,1,0 / bra dlus@d / "
     "bra $ + 2 / dlus@d: / return 0"},
    {6,
     "addlw 241 / movwf SV0,0 / comf SV0H,1,0 / movlw 254 / bnc QBDLYUSH / QBDLYUSLP: / "
     "addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / QBDLYUSH: / addwf SV0,1,0 / nop* / "
     "incfsz SV0H,1,0 / bra QBDLYUSLP / btfsc SV0,0,0 / bra $ + 2 / btfss SV0,1,0 / bra dlus@d / "
     "bra $ + 2 / dlus@d: / return 0"},
    {7,
     "addlw 245 / movwf SV0,0 / comf SV0H,1,0 / movlw 254 / bnc QBDLYUSH / QBDLYUSLP: / "
     "addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / QBDLYUSH: / addwf SV0,1,0 / nop* / "
     "incfsz SV0H,1,0 / bra QBDLYUSLP / btfsc SV0,0,0 / bra $ + 2 / btfss SV0,1,0 / bra dlus@d / "
     "bra $ + 2 / dlus@d: / return 0"},
    {8,
     "addlw 244 / movwf SV0,0 / comf SV0H,1,0 / movlw 254 / btfss STATUS,0,0 / bra QBDLYUSH / "
     "QBDLYUSLP: / addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / QBDLYUSH: / "
     "addwf SV0,1,0 / nop* / incfsz SV0H,1,0 / bra QBDLYUSLP / nop / btfsc SV0,0,0 / bra $ + 2 / "
     "btfsc SV0,0,0 / bra $ + 2 / return 0"},
    {9,
     "addlw 248 / movwf SV0,0 / comf SV0H,1,0 / movlw 254 / bnc QBDLYUSH / QBDLYUSLP: / "
     "addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / QBDLYUSH: / addwf SV0,1,0 / nop* / "
     "incfsz SV0H,1,0 / bra QBDLYUSLP / btfsc SV0,0,0 / bra $ + 2 / btfss SV0,1,0 / bra dlus@d / "
     "bra $ + 2 / dlus@d: / return 0"},
    {10,
     "addlw 246 / movwf SV0,0 / comf SV0H,1,0 / btfss STATUS,0,0 / bra QBDLYUSH / QBDLYUSLP0: / "
     "movlw 254 / QBDLYUSLP: / nop / addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / "
     "addwf SV0,1,0 / QBDLYUSH: / nop* / incfsz SV0H,1,0 / bra QBDLYUSLP0 / nop* / btfsc SV0,0 / "
     "bra $ + 2 / btfsc SV0,0 / bra $ + 2 / return 0"},
    {11,
     "addlw 245 / movwf SV0,0 / comf SV0H,1,0 / btfss STATUS,0,0 / bra QBDLYUSH / QBDLYUSLP0: / "
     "movlw 254 / QBDLYUSLP: / bra $ + 2 / addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / "
     "addwf SV0,1,0 / QBDLYUSH: / nop* / nop / incfsz SV0H,1,0 / bra QBDLYUSLP0 / bra $ + 2 / "
     "btfss SV0,0 / bra QBDLYUSRT / bra $ + 2 / bra $ + 2 / QBDLYUSRT: / return 0"},
    {12,
     "addlw 247 / movwf SV0,0 / comf SV0H,1,0 / btfss STATUS,0,0 / bra QBDLYUSH / QBDLYUSLP0: / "
     "movlw 254 / QBDLYUSLP: / bra $ + 2 / addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / "
     "addwf SV0,1,0 / QBDLYUSH: / nop* / nop / incfsz SV0H,1,0 / bra QBDLYUSLP0 / bra $ + 2 / "
     "btfss SV0,0 / bra QBDLYUSRT / bra $ + 2 / bra $ + 2 / QBDLYUSRT: / return 0"},
    {13,
     "addlw 241 / movwf SV0,0 / comf SV0H,1,0 / btfss STATUS,0,0 / bra QBDLYUSH / QBDLYUSLP0: / "
     "movlw 254 / QBDLYUSLP: / bra $ + 2 / addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / "
     "addwf SV0,1,0 / QBDLYUSH: / bra $ + 2* / incfsz SV0H,1,0 / bra QBDLYUSLP0 / movlw 9 / "
     "decfsz WREG,1,0 / bra $ - 2 / btfss SV0,0,0 / bra QBDLYUSRT / bra $ + 2 / bra $ + 2 / "
     "QBDLYUSRT: / return 0"},
    {14,
     "addlw 242 / movwf SV0,0 / comf SV0H,1,0 / btfss STATUS,0,0 / bra QBDLYUSH / QBDLYUSLP0: / "
     "movlw 255 / QBDLYUSLP: / addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / "
     "addwf SV0,1,0 / QBDLYUSH: / nop* / incfsz SV0H,1,0 / bra QBDLYUSLP0 / btfss SV0,0 / "
     "bra $ + 2 / return 0"},
    {15,
     "addlw 242 / movwf SV0,0 / comf SV0H,1,0 / btfss STATUS,0,0 / bra QBDLYUSH / QBDLYUSLP0: / "
     "movlw 255 / QBDLYUSLP: / addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / "
     "addwf SV0,1,0 / QBDLYUSH: / nop* / movlw 2 / decfsz WREG,1,0 / bra $ - 2 / "
     "incfsz SV0H,1,0 / bra QBDLYUSLP0 / btfss SV0,0,0 / bra $ + 2 / return 0"},
    {16,
     "addlw 251 / movwf SV0,0 / comf SV0H,1,0 / movlw 255 / btfss STATUS,0,0 / bra QBDLYUSH / "
     "QBDLYUSLP: / addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / QBDLYUSH: / "
     "addwf SV0,1,0 / nop* / incfsz SV0H,1,0 / bra QBDLYUSLP / nop / return 0"},
    {17,
     "addlw 251 / movwf SV0,0 / comf SV0H,1,0 / movlw 255 / bnc QBDLYUSH / QBDLYUSLP0: / "
     "movlw 255 / QBDLYUSLP: / addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / QBDLYUSH: / "
     "addwf SV0,1,0 / nop* / movlw 3 / decfsz WREG,1,0 / bra $ - 2 / incfsz SV0H,1,0 / "
     "bra QBDLYUSLP0 / nop / return 0"},
    {18,
     "addlw 250 / movwf SV0,0 / comf SV0H,1,0 / bnc QBDLYUSH / QBDLYUSLP0: / movlw 254 / "
     "QBDLYUSLP: / bra $ + 2 / bra $ + 2 / nop* / addwf SV0,1,0 / btfsc STATUS,0,0 / "
     "bra QBDLYUSLP / addwf SV0,1,0 / QBDLYUSH: / bra $ + 2 / bra $ + 2 / nop* / "
     "incfsz SV0H,1,0 / bra QBDLYUSLP0 / return 0"},
    {19,
     "addlw 252 / movwf SV0,0 / comf SV0H,1,0 / btfss STATUS,0,0 / bra QBDLYUSH / QBDLYUSLP0: / "
     "movlw 255 / QBDLYUSLP: / nop / addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / "
     "addwf SV0,1,0 / QBDLYUSH: / nop* / incfsz SV0H,1,0 / bra QBDLYUSLP0 / return 0"},
    {20,
     "addlw 252 / movwf SV0,0 / comf SV0H,1,0 / btfss STATUS,0,0 / bra $ + 14 / movlw 255 / "
     "nop / addwf SV0,1,0 / btfsc STATUS,0,0 / bra $ - 6 / addwf SV0,1,0 / nop* / "
     "incfsz SV0H,1,0 / bra $ - 16 / return 0"},
    {21,
     "addlw 245 / movwf SV0,0 / comf SV0H,1,0 / btfss STATUS,0,0 / bra QBDLYUSH / QBDLYUSLP0: / "
     "movlw 254 / QBDLYUSLP: / bra $ + 2 / bra $ + 2 / bra $ + 2 / nop* / addwf SV0,1,0 / "
     "btfsc STATUS,0,0 / bra QBDLYUSLP / addwf SV0,1,0 / QBDLYUSH: / bra $ + 2 / bra $ + 2 / "
     "bra $ + 2 / nop* / incfsz SV0H,1,0 / bra QBDLYUSLP0 / return 0"},
    {22,
     "addlw 253 / movwf SV0,0 / movlw 255 / bra QBDLYUSLP / QBDLYUSLP0: / addwf SV0,1,0 / "
     "QBDLYUSLP: / bra $ + 2 / addwfc SV0H,1,0 / btfss STATUS,0,0 / return 0 / nop / "
     "addwf SV0,1,0 / addwfc SV0H,1,0 / btfss STATUS,0,0 / return 0 / nop* / addwf SV0,1,0 / "
     "addwfc SV0H,1,0 / btfss STATUS,0,0 / return 0 / addwf SV0,1,0 / nop / addwfc SV0H,1,0 / "
     "btfss STATUS,0,0 / return 0 / bra QBDLYUSLP0"},
    {23,
     "addlw 248 / movwf SV0,0 / comf SV0H,1,0 / bnc QBDLYUSH / QBDLYUSLP0: / movlw 255 / "
     "QBDLYUSLP: / bra $ + 2 / addwf SV0,1,0 / btfsc STATUS,0,0 / bra QBDLYUSLP / "
     "addwf SV0,1,0 / QBDLYUSH: / bra $ + 2* / incfsz SV0H,1,0 / bra QBDLYUSLP0 / return 0"},
    {24,
     "addlw 252 / movwf SV0,0 / comf SV0H,1,0 / nop* / btfss STATUS,0,0 / bra QBDLYUSH / "
     "QBDLYUSLP0: / movlw 255 / QBDLYUSLP: / bra $ + 2 / addwf SV0,1,0 / btfsc STATUS,0,0 / "
     "bra QBDLYUSLP / addwf SV0,1,0 / QBDLYUSH: / nop* / bra $ + 2 / incfsz SV0H,1,0 / "
     "bra QBDLYUSLP0 / return 0"},
    {32,
     "addlw 253 / movwf SV0,0 / movlw 255 / nop* / bra QBDLYUSH / QBDLYUSLP: / addwf SV0,1,0 / "
     "QBDLYUSH: / nop* / btfss STATUS,0,0 / addwf SV0H,1,0 / btfss STATUS,0,0 / return 0 / "
     "bra QBDLYUSLP"},
    {40,
     "addlw 253 / movwf SV0,0 / movlw 255 / bra $ + 2 / bra $ + 4 / addwf SV0,1,0 / nop* / "
     "bra $ + 2 / btfss STATUS,0,0 / addwf SV0H,1,0 / btfss STATUS,0,0 / return 0 / bra $ - 14"},
    {48,
     "addlw 253 / movwf SV0,0 / movlw 255 / bra $ + 2 / bra $ + 4 / addwf SV0,1,0 / nop* / "
     "bra $ + 2 / bra $ + 2 / btfss STATUS,0,0 / addwf SV0H,1,0 / btfss STATUS,0,0 / return 0 / "
     "bra $ - 16"},
    {56,
     "addlw 253 / movwf SV0,0 / movlw 255 / bra $ + 2 / bra $ + 2 / bra $ + 2 / nop* / "
     "bra $ + 4 / QBDLYUSH: / addwf SV0,1,0 / bra $ + 2 / bra $ + 2 / bra $ + 2 / bra $ + 2* / "
     "addwfc SV0H,1,0 / btfss STATUS,0,0 / return 0 / bra QBDLYUSH"},
    {60,
     "addlw 253 / movwf SV0,0 / movlw 4 / decfsz WREG,1,0 / bra $ - 2 / movlw 255 / bra $ + 4 / "
     "QBDLYUSH: / addwf SV0,1,0 / bra $ + 2 / bra $ + 2 / bra $ + 2 / bra $ + 2 / nop* / "
     "addwfc SV0H,1,0 / btfss STATUS,0,0 / return 0 / bra QBDLYUSH"},
    {64,
     "addlw 254 / movwf SV0,0 / nop* / bra $ + 2 / bra $ + 2 / clrf WREG,0 / subwfb SV0H,1 / "
     "btfss STATUS,0,0 / return 0 / decf SV0,1 / bra $ + 2 / bra $ + 2 / bra $ - 20"},
};

// The bands built from the four-step pattern: the kind of step, the wait before the loop (3 x k
// cycles) and the pads p0 to p5, one letter per item (b bra $ + 2, n nop, B and N their
// watchdog-dependent forms).
struct Four_step_text {
  uint32_t band;
  bool addwfc_steps;
  uint32_t k;
  const char* pad[6];
};

const Four_step_text kFourStep[] = {
    {25, false, 0, {"", "N", "N", "N", "", ""}},
    // Band 26: 8 cycles of pads spread 2, 2, 2, 1, 1; a count that is a multiple of 4 takes
    // 3 cycles less than its time, between band 25 (2) and band 27 (4).
    {26, true, 0, {"", "b", "b", "b", "N", "N"}},
    {27, true, 0, {"", "b", "b", "b", "b", "N"}},
    {28, true, 0, {"N", "b", "b", "b", "b", "B"}},
    {29, true, 0, {"N", "bN", "b", "b", "b", "b"}},
    {30, true, 0, {"N", "bN", "bN", "b", "b", "b"}},
    {31, true, 0, {"N", "bN", "bN", "bN", "b", "b"}},
    {33, false, 0, {"", "Nb", "Nb", "Nb", "b", ""}},
    {34, true, 0, {"", "bb", "bN", "bN", "bN", "bN"}},
    {35, true, 0, {"B", "bb", "bb", "bN", "bN", "bN"}},
    {36, true, 0, {"bN", "bb", "bb", "bb", "bN", "bN"}},
    {37, true, 0, {"bB", "bB", "bb", "bb", "bb", "bN"}},
    {38, true, 0, {"bbN", "bB", "bb", "bb", "bb", "bb"}},
    {39, true, 0, {"bb", "bbN", "bb", "bb", "bb", "bb"}},
    {41, true, 0, {"bbN", "bbN", "bbN", "bbN", "bb", "bb"}},
    {42, true, 0, {"bbb", "bbN", "bbN", "bbN", "bbN", "bb"}},
    {43, true, 0, {"bbb", "bbN", "bbN", "bbN", "bbN", "bbN"}},
    {44, true, 0, {"bbbN", "bbB", "bbN", "bbN", "bbN", "bbN"}},
    {45, true, 0, {"bbbN", "bbB", "bbb", "bbN", "bbN", "bbN"}},
    {46, true, 0, {"bbbN", "bbB", "bbb", "bbb", "bbN", "bbN"}},
    // Band 47: 29 cycles of pads spread 6, 6, 6, 6, 5; 5 cycles less than its time, between
    // band 46 (4) and band 48 (7).
    {47, true, 0, {"bbbN", "bbB", "bbb", "bbb", "bbb", "bbN"}},
    {49, true, 0, {"bbbbN", "bbbN", "bbb", "bbb", "bbb", "bbb"}},
    {50, true, 0, {"bbbbN", "bbbN", "bbbN", "bbb", "bbb", "bbb"}},
    {51, true, 0, {"bbbbN", "bbbN", "bbbN", "bbbN", "bbb", "bbb"}},
    {52, true, 0, {"bbbbb", "bbbN", "bbbN", "bbbN", "bbbN", "bbb"}},
    {53, true, 3, {"b", "bbbN", "bbbN", "bbbN", "bbbN", "bbbN"}},
    {54, true, 3, {"b", "bbbb", "bbbN", "bbbN", "bbbN", "bbbN"}},
    {55, true, 3, {"b", "bbbb", "bbbb", "bbbN", "bbbN", "bbbN"}},
    {57, true, 4, {"", "bbbb", "bbbb", "bbbb", "bbbb", "bbbN"}},
    {58, true, 4, {"N", "bbbB", "bbbb", "bbbb", "bbbb", "bbbb"}},
    {59, true, 4, {"N", "bbbbN", "bbbb", "bbbb", "bbbb", "bbbb"}},
    {61, true, 4, {"N", "bbbbN", "bbbbN", "bbbbN", "bbbb", "bbbb"}},
    {62, true, 4, {"b", "bbbbN", "bbbbN", "bbbbN", "bbbbN", "bbbb"}},
    {63, true, 5, {"", "bbbbN", "bbbbN", "bbbbN", "bbbbN", "bbbbN"}},
};

std::vector<std::string> Split_items(std::string_view text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    size_t sep = text.find(" / ", start);
    items.emplace_back(text.substr(start, sep == std::string_view::npos ? text.npos : sep - start));
    if (sep == std::string_view::npos) break;
    start = sep + 3;
  }
  return items;
}

void Add_pad(std::vector<std::string>& items, std::string_view pad) {
  for (char c : pad) {
    switch (c) {
      case 'b':
        items.emplace_back("bra $ + 2");
        break;
      case 'n':
        items.emplace_back("nop");
        break;
      case 'B':
        items.emplace_back("bra $ + 2*");
        break;
      case 'N':
        items.emplace_back("nop*");
        break;
      default:
        break;
    }
  }
}

std::vector<std::string> Four_step_items(const Four_step_text& t) {
  std::vector<std::string> items = {"addlw 253", "movwf SV0,0"};
  if (t.k == 0) {
    items.emplace_back("movlw 255");
    Add_pad(items, t.pad[0]);
  } else {
    items.push_back("movlw " + std::to_string(t.k));
    items.emplace_back("decfsz WREG,1,0");
    items.emplace_back("bra $ - 2");
    Add_pad(items, t.pad[0]);
    items.emplace_back("movlw 255");
  }
  items.insert(items.end(), {"bra QBDLYUSH", "QBDLYUSLP:", "addwf SV0,1,0", "QBDLYUSH:"});
  // The first step uses the carry of the addlw (its addwf stands before the entry label).
  Add_pad(items, t.pad[1]);
  if (t.addwfc_steps) {
    items.insert(items.end(), {"addwfc SV0H,1,0", "btfss STATUS,0,0", "return 0"});
  } else {
    items.insert(items.end(), {"btfss STATUS,0,0", "addwf SV0H,1,0", "btfss STATUS,0,0", "return 0"});
  }
  for (int p = 2; p <= 4; ++p) {
    Add_pad(items, t.pad[p]);
    if (t.addwfc_steps) {
      items.insert(items.end(), {"addwf SV0,1,0", "addwfc SV0H,1,0", "btfss STATUS,0,0", "return 0"});
    } else {
      items.insert(items.end(),
                   {"addwf SV0,1,0", "btfss STATUS,0,0", "addwf SV0H,1,0", "btfss STATUS,0,0", "return 0"});
    }
  }
  Add_pad(items, t.pad[5]);
  items.emplace_back("bra QBDLYUSLP");
  return items;
}

}  // namespace

uint32_t Microsecond_band(uint32_t clock_hz) {
  if (clock_hz < 4000000) return 3;
  if (clock_hz >= 64000000) return 64;
  return clock_hz / 1000000;
}

std::vector<std::string> Microsecond_items(uint32_t band) {
  for (const Listed_text& t : kListed) {
    if (t.band == band) return Split_items(t.items);
  }
  for (const Four_step_text& t : kFourStep) {
    if (t.band == band) return Four_step_items(t);
  }
  return {};
}

void Write_QBDLYUS(Library_text& out) {
  Routine_lines w(out, {{"SV0", "QB_SV0"}, {"SV0H", "QB_SV0H"}});
  w.Label("QBDLYUS");
  w.Ins("clrf QB_SV0H,0");
  w.Label("QBDLYUS16");
  const bool watchdog = State.Watchdog_on;
  for (const std::string& item : Microsecond_items(Microsecond_band(State.Clock_frequency))) {
    if (item.back() == ':') {
      w.Label(std::string_view(item).substr(0, item.size() - 1));
    } else if (item.back() == '*') {
      // The watchdog forms cost the cycles of the plain ones.
      std::string plain = item.substr(0, item.size() - 1);
      if (!watchdog) {
        w.Ins(plain);
      } else {
        w.Ins("clrwdt");
        if (plain != "nop") w.Ins("nop");  // bra $ + 2 (two cycles) becomes clrwdt and nop
      }
    } else {
      w.Ins(item);
    }
  }
}

void Register_microsecond_delay() {
  Register_routine_text("QBDLYUS", Write_QBDLYUS);
}

}  // namespace b8
