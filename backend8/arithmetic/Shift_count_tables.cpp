// The constant-count shift sequences (see Shift_count_tables.h).
//
// A row's steps are separated by "; ". A step is one instruction or mover: "Bcf STATUS,0" (the
// carry cleared), "Rlcf x,W" and the other file-register instructions with the destination W or
// F, "Movwf x", "Clrf x", "Movlw n", "Andlw n", "Movff x,y", a mover "Move_BB(x, y)", "reset bank",
// or a counted loop "loop K: step | step | ..." (Movlw of the pass count, a fresh label, the
// steps, Decfsz WREG,F and a branch back; the count is K, K-8 or K-16). The names a, aH, aHH,
// aHHH stand for the value's bytes and r, rH, rHH, rHHH for the result's; any other name
// (PRODL, WREG, QB_SV2 and its bytes) is a register of its own.
//
// The design choice a reader needs: the rows are the sequences as text, transcribed once from the
// tables, so that each row reads as its table row does and every row is checked by running it in
// the simulator; the interpreter knows no row.
#include "backend8/arithmetic/Shift_count_tables.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "backend8/arithmetic/Member_support.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8 {

using sv = std::string_view;

namespace {

constexpr uint32_t kMore = 0xFFFFFFFFu;

struct Count_row {
  uint32_t from, to;
  const char* general;
  const char* in_place;  // nullptr: the general sequence; "": nothing
};

struct Count_table {
  uint32_t mask;  // the cut of the count before the rows are looked up
  const Count_row* rows;
  size_t size;
};

// --- Left shifts ---

constexpr Count_row kLeftBCA[] = {
    {0, 0, "Movf a,W", nullptr},
    {1, 1, "Bcf STATUS,0; Rlcf a,W", nullptr},
    {2, 2, "Bcf STATUS,0; Rlcf a,W; Addwf a,W; Addwf a,W", nullptr},
    {3, 3, "Bcf STATUS,0; Rlcf a,W; Bcf STATUS,0; Rlcf WREG,F; Bcf STATUS,0; Rlcf WREG,F", nullptr},
    {4, 4, "Swapf a,W; Andlw 240", nullptr},
    {5, 5, "Swapf a,W; Andlw 240; Bcf STATUS,0; Rlcf WREG,F", nullptr},
    {6, 6, "Rrcf a,W; Rrcf WREG,F; Rrcf WREG,F; Andlw 192", nullptr},
    {7, 7, "Rrcf a,W; Rrcf WREG,F; Andlw 128", nullptr},
    {8, 255, "Clrf WREG", nullptr},
};

constexpr Count_row kLeftBCB[] = {
    {0, 0, "Move_BB(a, r)", ""},
    {1, 1, "Bcf STATUS,0; Rlcf a,W; Movwf r", "Bcf STATUS,0; Rlcf r,F"},
    {2, 2, "Bcf STATUS,0; Rlcf a,W; Movwf r; Bcf STATUS,0; Rlcf r,F",
     "Bcf STATUS,0; Rlcf r,F; Bcf STATUS,0; Rlcf r,F"},
    {3, 3, "Bcf STATUS,0; Rlcf a,W; Movwf r; Bcf STATUS,0; Rlcf r,F; Bcf STATUS,0; Rlcf r,F",
     "Bcf STATUS,0; Rlcf r,F; Bcf STATUS,0; Rlcf r,F; Bcf STATUS,0; Rlcf r,F"},
    {4, 4, "Swapf a,W; Andlw 240; Movwf r", "Swapf r,W; Andlw 240; Movwf r"},
    {5, 5, "Swapf a,W; Andlw 240; Movwf r; Bcf STATUS,0; Rlcf r,F",
     "Swapf r,W; Andlw 240; Movwf r; Bcf STATUS,0; Rlcf r,F"},
    {6, 6, "Rrcf a,W; Movwf r; Rrcf r,F; Rrcf r,F; Movlw 192; Andwf r,F",
     "Rrcf r,F; Rrcf r,F; Rrcf r,F; Movlw 192; Andwf r,F"},
    {7, 7, "Rrcf a,W; Rrcf r,F; Movlw 128; Andwf r,F", "Rrcf r,F; Rrcf r,F; Movlw 128; Andwf r,F"},
    {8, 255, "Clrf r", nullptr},
};

constexpr Count_row kLeftBCW[] = {
    {0, 0, "Move_BB(a, r); Clrf rH", nullptr},
    {1, 1, "Bcf STATUS,0; Rlcf a,W; Movwf r; Clrf rH; Rlcf rH,F", nullptr},
    {2, 2, "Move_BB(a, r); Clrf rH; Bcf STATUS,0; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F", nullptr},
    {3, 3,
     "Move_BB(a, r); Clrf rH; Bcf STATUS,0; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F",
     nullptr},
    {4, 4, "Swapf a,W; Movwf r; Movwf rH; Movlw 240; Andwf r,F; Movlw 15; Andwf rH,F", nullptr},
    {5, 5,
     "Move_BB(a, rH); Clrf r; Bcf STATUS,0; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F",
     nullptr},
    {6, 6, "Move_BB(a, rH); Clrf r; Bcf STATUS,0; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F", nullptr},
    {7, 7, "Bcf STATUS,0; Rrcf a,W; Movwf rH; Clrf r; Rrcf r,F", nullptr},
    {8, 8, "Movf a,W; Movwf rH; Clrf r", nullptr},
    {9, 9, "Move_BB(a, rH); Clrf r; Bcf STATUS,0; Rlcf rH,F", nullptr},
    {10, 10, "Move_BB(a, rH); Clrf r; Bcf STATUS,0; Rlcf rH,F; Bcf STATUS,0; Rlcf rH,F", nullptr},
    {11, 11, "Move_BB(a, rH); Clrf r; Swapf rH,F; Rrncf rH,F; Movlw 248; Andwf rH,F", nullptr},
    {12, 12, "Swapf a,W; Andlw 240; Movwf rH; Clrf r", nullptr},
    {13, 13, "Swapf a,W; Rlncf WREG,F; Andlw 224; Movwf rH; Clrf r", nullptr},
    {14, 14, "Rrcf a,W; Movwf rH; Rrcf rH,F; Rrcf rH,F; Movlw 192; Andwf rH,F; Clrf r", nullptr},
    {15, 15, "Rrcf a,W; Rrcf rH,F; Movlw 128; Andwf rH,F; Clrf r", nullptr},
    {16, kMore, "Clrf r; Clrf rH", nullptr},
};

constexpr Count_row kLeftBCD[] = {
    {0, 0, "Move_BD(a, r)", nullptr},
    {1, 1, "Bcf STATUS,0; Rlcf a,W; Movwf r; Clrf rH; Rlcf rH,F; Clrf rHH; Clrf rHHH", nullptr},
    {2, 2, "Clrf rHH; Clrf rHHH; Movff a,r; Clrf rH; Bcf STATUS,0; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F",
     nullptr},
    {3, 3,
     "Clrf rHH; Clrf rHHH; Movff a,r; Clrf rH; Bcf STATUS,0; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Rlcf "
     "r,F; "
     "Rlcf rH,F",
     nullptr},
    {4, 4, "Clrf rHH; Clrf rHHH; Swapf a,W; Movwf r; Movwf rH; Movlw 240; Andwf r,F; Movlw 15; Andwf rH,F",
     nullptr},
    {5, 5,
     "Clrf rHH; Clrf rHHH; Movff a,rH; Clrf r; Bcf STATUS,0; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Rrcf "
     "rH,F; "
     "Rrcf r,F",
     nullptr},
    {6, 6, "Clrf rHH; Clrf rHHH; Movff a,rH; Clrf r; Bcf STATUS,0; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F",
     nullptr},
    {7, 7, "Clrf rHHH; Clrf rHH; Clrf rH; Movff a,r; loop K: Bcf STATUS,0 | Rlcf r,F | Rlcf rH,F", nullptr},
    {8, 8, "Clrf rHHH; Clrf rHH; Movff a,rH; Clrf r", nullptr},
    {9, 9, "Clrf rHHH; Clrf rHH; Movff a,rH; Clrf r; Bcf STATUS,0; Rlcf rH,F; Rlcf rHH,F", nullptr},
    {10, 10,
     "Clrf rHHH; Clrf rHH; Movff a,rH; Clrf r; Bcf STATUS,0; Rlcf rH,F; Rlcf rHH,F; Bcf STATUS,0; Rlcf rH,F; "
     "Rlcf rHH,F",
     nullptr},
    {11, 15, "Clrf rHHH; Clrf rHH; Movff a,rH; Clrf r; loop K-8: Bcf STATUS,0 | Rlcf rH,F | Rlcf rHH,F",
     nullptr},
    {16, 16, "Clrf rHHH; Movff a,rHH; Clrf rH; Clrf r", nullptr},
    {17, 17, "Clrf rHHH; Movff a,rHH; Clrf rH; Clrf r; Bcf STATUS,0; Rlcf rHH,F; Rlcf rHHH,F", nullptr},
    {18, 18,
     "Clrf rHHH; Movff a,rHH; Clrf rH; Clrf r; Bcf STATUS,0; Rlcf rHH,F; Rlcf rHHH,F; Bcf STATUS,0; Rlcf "
     "rHH,F; "
     "Rlcf rHHH,F",
     nullptr},
    {19, 22, "Clrf rHHH; Movff a,rHH; Clrf rH; Clrf r; loop K-16: Bcf STATUS,0 | Rlcf rHH,F | Rlcf rHHH,F",
     nullptr},
    {23, 23, "Bcf STATUS,0; Rrcf a,W; Movwf rHHH; Clrf rHH; Rrcf rHH,F; Clrf rH; Clrf r", nullptr},
    {24, 24, "Movff a,rHHH; Clrf rHH; Clrf rH; Clrf r", nullptr},
    {25, 25, "Movff a,rHHH; Clrf rHH; Clrf rH; Clrf r; Bcf STATUS,0; Rlcf rHHH,F", nullptr},
    {26, 26, "Movff a,rHHH; Clrf rHH; Clrf rH; Clrf r; Bcf STATUS,0; Rlcf rHHH,F; Bcf STATUS,0; Rlcf rHHH,F",
     nullptr},
    {27, 27, "Movff a,rHHH; Clrf rHH; Clrf rH; Clrf r; Swapf rHHH,F; Rrncf rHHH,F; Movlw 248; Andwf rHHH,F",
     nullptr},
    {28, 28, "Swapf a,W; Andlw 240; Movwf rHHH; Clrf r; Clrf rH; Clrf rHH", nullptr},
    {29, 29, "Swapf a,W; Rlncf WREG,F; Andlw 224; Movwf rHHH; Clrf r; Clrf rH; Clrf rHH", nullptr},
    {30, 30,
     "Rrcf a,W; Movwf rHHH; Rrcf rHHH,F; Rrcf rHHH,F; Movlw 192; Andwf rHHH,F; Clrf r; Clrf rH; Clrf rHH",
     nullptr},
    {31, 31, "Rrcf a,W; Rrcf rHHH,F; Movlw 128; Andwf rHHH,F; Clrf r; Clrf rH; Clrf rHH", nullptr},
    {32, kMore, "Clrf r; Clrf rH; Clrf rHH; Clrf rHHH", nullptr},
};

constexpr Count_row kLeftWCW[] = {
    {0, 0, "Move_WW(a, r)", ""},
    {1, 1, "Bcf STATUS,0; Rlcf a,W; Movwf r; Rlcf aH,W; Movwf rH", "Bcf STATUS,0; Rlcf r,F; Rlcf rH,F"},
    {2, 2, "Bcf STATUS,0; Rlcf a,W; Movwf r; Rlcf aH,W; Movwf rH; Bcf STATUS,0; Rlcf r,F; Rlcf rH,F",
     "Bcf STATUS,0; Rlcf r,F; Rlcf rH,F; Bcf STATUS,0; Rlcf r,F; Rlcf rH,F"},
    {3, 3,
     "Rlcf a,W; Movwf r; Rlcf aH,W; Movwf rH; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Movlw 248; Andwf r,F",
     "Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Movlw 248; Andwf r,F"},
    {4, 4,
     "Rlcf a,W; Movwf r; Rlcf aH,W; Movwf rH; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; "
     "Movlw 240; Andwf r,F",
     "Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Movlw 240; Andwf "
     "r,F"},
    {5, 5,
     "Rlcf a,W; Movwf r; Rlcf aH,W; Movwf rH; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; "
     "Rlcf r,F; Rlcf rH,F; Movlw 224; Andwf r,F",
     "loop K: Bcf STATUS,0 | Rlcf r,F | Rlcf rH,F"},
    {6, 6,
     "Rlcf a,W; Movwf r; Rlcf aH,W; Movwf rH; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; "
     "Rlcf r,F; Rlcf rH,F; Rlcf r,F; Rlcf rH,F; Movlw 192; Andwf r,F",
     "loop K: Bcf STATUS,0 | Rlcf r,F | Rlcf rH,F"},
    {7, 7, "Rrcf aH,W; Rrcf a,W; Movwf rH; Clrf r; Rrcf r,F",
     "Rrcf rH,W; Rrcf r,W; Movwf rH; Clrf r; Rrcf r,F"},
    {8, 8, "Movf a,W; Movwf rH; Clrf r", "Movf r,W; Movwf rH; Clrf r"},
    {9, 9, "Movf a,W; Movwf rH; Clrf r; Bcf STATUS,0; Rlcf rH,F",
     "Movf r,W; Movwf rH; Clrf r; Bcf STATUS,0; Rlcf rH,F"},
    {10, 10, "Movf a,W; Movwf rH; Clrf r; Bcf STATUS,0; Rlcf rH,F; Bcf STATUS,0; Rlcf rH,F",
     "Movf r,W; Movwf rH; Clrf r; Bcf STATUS,0; Rlcf rH,F; Bcf STATUS,0; Rlcf rH,F"},
    {11, 11, "Clrf r; Rlcf a,W; Movwf rH; Rlcf rH,F; Rlcf rH,F; Movlw 248; Andwf rH,F",
     "Movf r,W; Movwf rH; Clrf r; Rlcf rH,F; Rlcf rH,F; Rlcf rH,F; Movlw 248; Andwf rH,F"},
    {12, 12, "Swapf a,W; Andlw 240; Movwf rH; Clrf r", "Swapf r,W; Andlw 240; Movwf rH; Clrf r"},
    {13, 13, "Swapf a,W; Andlw 240; Movwf rH; Bcf STATUS,0; Rlcf rH,F; Clrf r",
     "Swapf r,W; Andlw 240; Movwf rH; Bcf STATUS,0; Rlcf rH,F; Clrf r"},
    {14, 14, "Rrcf a,W; Movwf rH; Rrcf rH,F; Rrcf rH,F; Movlw 192; Andwf rH,F; Clrf r",
     "Rrcf r,W; Movwf rH; Rrcf rH,F; Rrcf rH,F; Movlw 192; Andwf rH,F; Clrf r"},
    {15, 15, "Rrcf a,W; Rrcf rH,F; Movlw 128; Andwf rH,F; Clrf r",
     "Rrcf r,W; Rrcf rH,F; Movlw 128; Andwf rH,F; Clrf r"},
    {16, 65535, "Clrf r; Clrf rH", nullptr},
};

constexpr Count_row kLeftWCD[] = {
    {0, 0, "Move_WW(a, r); Clrf rHH; Clrf rHHH", nullptr},
    {1, 1, "Bcf STATUS,0; Rlcf a,W; Movwf r; Rlcf aH,W; Movwf rH; Clrf rHH; Rlcf rHH,F; Clrf rHHH", nullptr},
    {2, 2,
     "Bcf STATUS,0; Rlcf a,W; Movwf r; Rlcf aH,W; Movwf rH; Clrf rHH; Rlcf rHH,F; Clrf rHHH; Bcf STATUS,0; "
     "Rlcf r,F; Rlcf rH,F; Rlcf rHH,F",
     nullptr},
    {3, 7,
     "Clrf rHHH; Clrf rHH; Move_BB(aH, rH); Move_BB(a, r); loop K: Bcf STATUS,0 | Rlcf r,F | Rlcf rH,F | "
     "Rlcf rHH,F",
     nullptr},
    {8, 8, "Clrf rHHH; Movf aH,W; Movwf rHH; Movf a,W; Movwf rH; Clrf r", nullptr},
    {9, 9,
     "Clrf rHHH; Move_BB(aH, rHH); Move_BB(a, rH); Clrf r; Bcf STATUS,0; Rlcf rH,F; Rlcf rHH,F; Rlcf rHHH,F",
     nullptr},
    {10, 10,
     "Clrf rHHH; Move_BB(aH, rHH); Move_BB(a, rH); Clrf r; Bcf STATUS,0; Rlcf rH,F; Rlcf rHH,F; Rlcf rHHH,F; "
     "Bcf STATUS,0; Rlcf rH,F; Rlcf rHH,F; Rlcf rHHH,F",
     nullptr},
    {11, 15,
     "Clrf rHHH; Move_BB(aH, rHH); Move_BB(a, rH); Clrf r; loop K-8: Bcf STATUS,0 | Rlcf rH,F | Rlcf rHH,F | "
     "Rlcf rHHH,F",
     nullptr},
    {16, 16, "Move_BB(aH, rHHH); Move_BB(a, rHH); Clrf rH; Clrf r", nullptr},
    {17, 17, "Move_BB(aH, rHHH); Move_BB(a, rHH); Clrf rH; Clrf r; Bcf STATUS,0; Rlcf rHH,F; Rlcf rHHH,F",
     nullptr},
    {18, 18,
     "Move_BB(aH, rHHH); Move_BB(a, rHH); Clrf rH; Clrf r; Bcf STATUS,0; Rlcf rHH,F; Rlcf rHHH,F; Bcf "
     "STATUS,0; "
     "Rlcf rHH,F; Rlcf rHHH,F",
     nullptr},
    {19, 22,
     "Move_BB(aH, rHHH); Move_BB(a, rHH); Clrf rH; Clrf r; loop K-16: Bcf STATUS,0 | Rlcf rHH,F | Rlcf "
     "rHHH,F",
     nullptr},
    {23, 23, "Rrcf aH,W; Rrcf a,W; Movwf rHHH; Clrf rHH; Rrcf rHH,F; Clrf rH; Clrf r", nullptr},
    {24, 24, "Move_BB(a, rHHH); Clrf rHH; Clrf rH; Clrf r", nullptr},
    {25, 25, "Move_BB(a, rHHH); Clrf rHH; Clrf rH; Clrf r; Bcf STATUS,0; Rlcf rHHH,F", nullptr},
    {26, 26,
     "Move_BB(a, rHHH); Clrf rHH; Clrf rH; Clrf r; Bcf STATUS,0; Rlcf rHHH,F; Bcf STATUS,0; Rlcf rHHH,F",
     nullptr},
    {27, 27,
     "Move_BB(a, rHHH); Clrf rHH; Clrf rH; Clrf r; Swapf rHHH,F; Rrncf rHHH,F; Movlw 248; Andwf rHHH,F",
     nullptr},
    {28, 28, "Swapf a,W; Andlw 240; Movwf rHHH; Clrf r; Clrf rH; Clrf rHH", nullptr},
    {29, 29, "Swapf a,W; Rlncf WREG,F; Andlw 224; Movwf rHHH; Clrf r; Clrf rH; Clrf rHH", nullptr},
    {30, 30,
     "Rrcf a,W; Movwf rHHH; Rrcf rHHH,F; Rrcf rHHH,F; Movlw 192; Andwf rHHH,F; Clrf r; Clrf rH; Clrf rHH",
     nullptr},
    {31, 31, "Rrcf a,W; Rrcf rHHH,F; Movlw 128; Andwf rHHH,F; Clrf r; Clrf rH; Clrf rHH", nullptr},
    {32, kMore, "Clrf r; Clrf rH; Clrf rHH; Clrf rHHH", nullptr},
};

#define B8_DWORD_LEFT_LOOP "loop K: Bcf STATUS,0 | Rlcf r,F | Rlcf rH,F | Rlcf rHH,F | Rlcf rHHH,F"

constexpr Count_row kLeftDCD[] = {
    {0, 0, "Move_DD(a, r)", ""},
    {1, 1,
     "Bcf STATUS,0; Rlcf a,W; Movwf r; Rlcf aH,W; Movwf rH; Rlcf aHH,W; Movwf rHH; Rlcf aHHH,W; Movwf rHHH",
     "Bcf STATUS,0; Rlcf r,F; Rlcf rH,F; Rlcf rHH,F; Rlcf rHHH,F"},
    {2, 2,
     "Rlcf a,W; Movwf r; Rlcf aH,W; Movwf rH; Rlcf aHH,W; Movwf rHH; Rlcf aHHH,W; Movwf rHHH; Rlcf r,F; Rlcf "
     "rH,F; "
     "Rlcf rHH,F; Rlcf rHHH,F; Movlw 252; Andwf r,F",
     "Rlcf r,F; Rlcf rH,F; Rlcf rHH,F; Rlcf rHHH,F; Rlcf r,F; Rlcf rH,F; Rlcf rHH,F; Rlcf rHHH,F; Movlw 252; "
     "Andwf r,F"},
    {3, 7, "Move_DD(a, r); " B8_DWORD_LEFT_LOOP, B8_DWORD_LEFT_LOOP},
    {8, 8, "Move_BB(aHH, rHHH); Move_BB(aH, rHH); Move_BB(a, rH); Clrf r", nullptr},
    {9, 9, "Bcf STATUS,0; Clrf r; Rlcf a,W; Movwf rH; Rlcf aH,W; Movwf rHH; Rlcf aHH,W; Movwf rHHH",
     "Bcf STATUS,0; Move_BB(rHH, rHHH); Move_BB(rH, rHH); Move_BB(r, rH); Clrf r; Rlcf rH,F; Rlcf rHH,F; "
     "Rlcf rHHH,F"},
    {10, 10,
     "Clrf r; Rlcf a,W; Movwf rH; Rlcf aH,W; Movwf rHH; Rlcf aHH,W; Movwf rHHH; Rlcf rH,F; Rlcf rHH,F; Rlcf "
     "rHHH,F; "
     "Movlw 252; Andwf rH,F",
     "Move_BB(rHH, rHHH); Move_BB(rH, rHH); Move_BB(r, rH); Clrf r; Rlcf rH,F; Rlcf rHH,F; Rlcf rHHH,F; Rlcf "
     "rH,F; "
     "Rlcf rHH,F; Rlcf rHHH,F; Movlw 252; Andwf rH,F"},
    {11, 15, "Move_DD(a, r); " B8_DWORD_LEFT_LOOP, B8_DWORD_LEFT_LOOP},
    {16, 16, "Move_BB(aH, rHHH); Move_BB(a, rHH); Clrf rH; Clrf r", nullptr},
    {17, 23, "Move_DD(a, r); " B8_DWORD_LEFT_LOOP, B8_DWORD_LEFT_LOOP},
    {24, 24, "Move_BB(a, rHHH); Clrf r; Clrf rH; Clrf rHH", nullptr},
    {25, 25, "Bcf STATUS,0; Clrf r; Clrf rH; Clrf rHH; Rlcf a,W; Movwf rHHH",
     "Bcf STATUS,0; Move_BB(r, rHHH); Clrf r; Clrf rH; Clrf rHH; Rlcf rHHH,F"},
    {26, 26, "Clrf r; Clrf rH; Clrf rHH; Rlcf a,W; Movwf rHHH; Rlcf rHHH,F; Movlw 252; Andwf rHHH,F",
     "Move_BB(r, rHHH); Clrf r; Clrf rH; Clrf rHH; Rlcf rHHH,F; Rlcf rHHH,F; Movlw 252; Andwf rHHH,F"},
    {27, 27,
     "Clrf r; Clrf rH; Clrf rHH; Rlcf a,W; Movwf rHHH; Rlcf rHHH,F; Rlcf rHHH,F; Movlw 248; Andwf rHHH,F",
     "Move_BB(r, rHHH); Clrf r; Clrf rH; Clrf rHH; Rlcf rHHH,F; Rlcf rHHH,F; Rlcf rHHH,F; Movlw 248; Andwf "
     "rHHH,F"},
    {28, 28, "Swapf a,W; Movwf rHHH; Clrf r; Clrf rH; Clrf rHH; Movlw 240; Andwf rHHH,F", nullptr},
    {29, 29, "Swapf a,W; Movwf rHHH; Clrf r; Clrf rH; Clrf rHH; Rlcf rHHH,F; Movlw 224; Andwf rHHH,F",
     nullptr},
    {30, 30,
     "Swapf a,W; Movwf rHHH; Clrf r; Clrf rH; Clrf rHH; Rlcf rHHH,F; Rlcf rHHH,F; Movlw 192; Andwf rHHH,F",
     nullptr},
    {31, 31, "Rrcf a,W; Rrcf rHHH,F; Movlw 128; Andwf rHHH,F; Clrf r; Clrf rH; Clrf rHH", nullptr},
    {32, kMore, "Clrf r; Clrf rH; Clrf rHH; Clrf rHHH", nullptr},
};

#undef B8_DWORD_LEFT_LOOP

// --- Right shifts ---

constexpr Count_row kRightBCB[] = {
    {0, 0, "Move_BB(a, r)", ""},
    {1, 1, "Bcf STATUS,0; Rrcf a,W; Move_AB(r)", "Bcf STATUS,0; Rrcf r,F"},
    {2, 2, "Bcf STATUS,0; Rrcf a,W; Movwf r; Bcf STATUS,0; Rrcf r,F",
     "Bcf STATUS,0; Rrcf r,F; Bcf STATUS,0; Rrcf r,F"},
    {3, 3, "Bcf STATUS,0; Rrcf a,W; Movwf r; Bcf STATUS,0; Rrcf r,F; Bcf STATUS,0; Rrcf r,F",
     "Bcf STATUS,0; Rrcf r,F; Bcf STATUS,0; Rrcf r,F; Bcf STATUS,0; Rrcf r,F"},
    {4, 4, "Swapf a,W; Andlw 15; Movwf r", "Swapf r,W; Andlw 15; Movwf r"},
    {5, 5, "Swapf a,W; Andlw 15; Movwf r; Bcf STATUS,0; Rrcf r,F",
     "Swapf r,W; Andlw 15; Movwf r; Bcf STATUS,0; Rrcf r,F"},
    {6, 6, "Rlcf a,W; Movwf r; Rlcf r,F; Rlcf r,F; Movlw 3; Andwf r,F",
     "Rlcf r,F; Rlcf r,F; Rlcf r,F; Movlw 3; Andwf r,F"},
    {7, 7, "Rlcf a,W; Rlcf r,F; Movlw 1; Andwf r,F", "Rlcf r,F; Rlcf r,F; Movlw 1; Andwf r,F"},
    {8, kMore, "Clrf r", nullptr},
};

constexpr Count_row kRightBCW[] = {
    {0, 0, "Move_BB(a, r); Clrf rH", nullptr},
    {1, 1, "Clrf rH; Bcf STATUS,0; Rrcf a,W; Movwf r", nullptr},
    {2, 2, "Clrf rH; Bcf STATUS,0; Rrcf a,W; Movwf r; Bcf STATUS,0; Rrcf r,F", nullptr},
    {3, 3, "Move_BB(a, r); Clrf rH; Swapf r,F; Rlncf r,F; Movlw 31; Andwf r,F", nullptr},
    {4, 4, "Swapf a,W; Andlw 15; Movwf r; Clrf rH", nullptr},
    {5, 5, "Swapf a,W; Rrncf WREG,F; Andlw 7; Movwf r; Clrf rH", nullptr},
    {6, 6, "Rlcf a,W; Movwf r; Rlcf r,F; Rlcf r,F; Movlw 3; Andwf r,F; Clrf rH", nullptr},
    {7, 7, "Rlcf a,W; Rlcf r,F; Movlw 1; Andwf r,F; Clrf rH", nullptr},
    {8, kMore, "Clrf r; Clrf rH", nullptr},
};

constexpr Count_row kRightWCB[] = {
    {0, 0, "Move_BB(a, r)", nullptr},
    {1, 1, "Rrcf aH,W; Rrcf a,W; Movwf r", nullptr},
    {2, 2, "Rrcf aH,W; Movwf PRODL; Rrcf a,W; Movwf r; Rrcf PRODL,F; Rrcf r,F", nullptr},
    {3, 3,
     "Rrcf aH,W; Movwf PRODH; Rrcf a,W; Movwf PRODL; Rrcf PRODH,F; Rrcf PRODL,F; Rrcf PRODH,F; Rrcf PRODL,W; "
     "Movwf r",
     nullptr},
    {4, 4,
     "Rrcf aH,W; Movwf PRODH; Rrcf a,W; Movwf PRODL; Rrcf PRODH,F; Rrcf PRODL,F; Rrcf PRODH,F; Rrcf PRODL,F; "
     "Rrcf PRODH,F; Rrcf PRODL,W; Movwf r",
     nullptr},
    {5, 7, "Movff a,r; Movff aH,PRODL; loop K: Rrcf PRODL,F | Rrcf r,F", nullptr},
    {8, 8, "Move_BB(aH, r)", nullptr},
    {9, 9, "Move_BB(aH, r); Bcf STATUS,0; Rrcf r,F", nullptr},
    {10, 10, "Move_BB(aH, r); Bcf STATUS,0; Rrcf r,F; Bcf STATUS,0; Rrcf r,F", nullptr},
    {11, 11, "Movff aH,r; Swapf r,F; Rlncf r,F; Movlw 31; Andwf r,F", nullptr},
    {12, 12, "Swapf aH,W; Andlw 15; Movwf r", nullptr},
    {13, 13, "Swapf aH,W; Andlw 15; Movwf r; Bcf STATUS,0; Rrcf r,F", nullptr},
    {14, 14, "Rlcf aH,W; Movwf r; Rlcf r,F; Rlcf r,F; Movlw 3; Andwf r,F", nullptr},
    {15, 15, "Rlcf aH,W; Rlcf r,F; Movlw 1; Andwf r,F", nullptr},
    {16, kMore, "Clrf r", nullptr},
};

constexpr Count_row kRightWCW[] = {
    {0, 0, "Move_WW(a, r)", ""},
    {1, 1, "Bcf STATUS,0; Rrcf aH,W; Movwf rH; Rrcf a,W; Movwf r", "Bcf STATUS,0; Rrcf rH,F; Rrcf r,F"},
    {2, 2, "Bcf STATUS,0; Rrcf aH,W; Movwf rH; Rrcf a,W; Movwf r; Bcf STATUS,0; Rrcf rH,F; Rrcf r,F",
     "Bcf STATUS,0; Rrcf rH,F; Rrcf r,F; Bcf STATUS,0; Rrcf rH,F; Rrcf r,F"},
    {3, 3,
     "Rrcf aH,W; Movwf rH; Rrcf a,W; Movwf r; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Movlw 31; Andwf rH,F",
     "Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Movlw 31; Andwf rH,F"},
    {4, 4,
     "Rrcf aH,W; Movwf rH; Rrcf a,W; Movwf r; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; "
     "Movlw 15; Andwf rH,F",
     "Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Movlw 15; Andwf "
     "rH,F"},
    {5, 5,
     "Rrcf aH,W; Movwf rH; Rrcf a,W; Movwf r; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; "
     "Rrcf rH,F; Rrcf r,F; Movlw 7; Andwf rH,F",
     "Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf r,F; Rrcf rH,F; Rrcf "
     "r,F; "
     "Movlw 7; Andwf rH,F"},
    {6, 7, "Move_WW(a, r); loop K: Bcf STATUS,0 | Rrcf rH,F | Rrcf r,F; reset bank",
     "loop K: Bcf STATUS,0 | Rrcf rH,F | Rrcf r,F; reset bank"},
    {8, 8, "Movf aH,W; Movwf r; Clrf rH", "Movf rH,W; Movwf r; Clrf rH"},
    {9, 9, "Movf aH,W; Movwf r; Clrf rH; Bcf STATUS,0; Rrcf r,F",
     "Movf rH,W; Movwf r; Clrf rH; Bcf STATUS,0; Rrcf r,F"},
    {10, 10, "Movf aH,W; Movwf r; Clrf rH; Bcf STATUS,0; Rrcf r,F; Bcf STATUS,0; Rrcf r,F",
     "Movf rH,W; Movwf r; Clrf rH; Bcf STATUS,0; Rrcf r,F; Bcf STATUS,0; Rrcf r,F"},
    {11, 11,
     "Move_BB(aH, r); Clrf rH; Bcf STATUS,0; Rrcf r,F; Bcf STATUS,0; Rrcf r,F; Bcf STATUS,0; Rrcf r,F",
     "loop K: Bcf STATUS,0 | Rrcf rH,F | Rrcf r,F; reset bank"},
    {12, 12, "Swapf aH,W; Andlw 15; Movwf r; Clrf rH", "Swapf rH,W; Andlw 15; Movwf r; Clrf rH"},
    {13, 13, "Swapf aH,W; Andlw 15; Movwf r; Bcf STATUS,0; Rrcf r,F; Clrf rH",
     "Swapf rH,W; Andlw 15; Movwf r; Bcf STATUS,0; Rrcf r,F; Clrf rH"},
    {14, 14, "Rlcf aH,W; Movwf r; Rlcf r,F; Rlcf r,F; Movlw 3; Andwf r,F; Clrf rH",
     "Rlcf rH,W; Movwf r; Rlcf r,F; Rlcf r,F; Movlw 3; Andwf r,F; Clrf rH"},
    {15, 15, "Rlcf aH,W; Rlcf r,F; Movlw 1; Andwf r,F; Clrf rH",
     "Rlcf rH,W; Rlcf r,F; Movlw 1; Andwf r,F; Clrf rH"},
    {16, kMore, "Clrf r; Clrf rH", nullptr},
};

constexpr Count_row kRightDCB[] = {
    {0, 0, "Move_BB(a, r)", nullptr},
    {1, 1, "Rrcf aH,W; Rrcf a,W; Movwf r", nullptr},
    {2, 2, "Rrcf aH,W; Movwf PRODL; Rrcf a,W; Movwf r; Rrcf PRODL,F; Rrcf r,F", nullptr},
    {3, 7, "Move_BB(a, r); Move_BB(aH, PRODL); loop K: Rrcf PRODL,F | Rrcf r,F", nullptr},
    {8, 8, "Move_BB(aH, r)", nullptr},
    {9, 9, "Move_BB(aH, r); Move_BB(aHH, PRODL); Rrcf PRODL,F; Rrcf r,F", nullptr},
    {10, 10, "Move_BB(aH, r); Move_BB(aHH, PRODL); Rrcf PRODL,F; Rrcf r,F; Rrcf PRODL,F; Rrcf r,F", nullptr},
    {11, 15, "Move_BB(aH, r); Move_BB(aHH, PRODL); loop K-8: Rrcf PRODL,F | Rrcf r,F", nullptr},
    {16, 16, "Move_BB(aHH, r)", nullptr},
    {17, 17, "Move_BB(aHH, r); Move_BB(aHHH, PRODL); Rrcf PRODL,F; Rrcf r,F", nullptr},
    {18, 18, "Move_BB(aHH, r); Move_BB(aHHH, PRODL); Rrcf PRODL,F; Rrcf r,F; Rrcf PRODL,F; Rrcf r,F",
     nullptr},
    {19, 23, "Move_BB(aHH, r); Move_BB(aHHH, PRODL); loop K-16: Rrcf PRODL,F | Rrcf r,F", nullptr},
    {24, 24, "Move_BB(aHHH, r)", nullptr},
    {25, 25, "Move_BB(aHHH, r); Bcf STATUS,0; Rrcf r,F", nullptr},
    {26, 26, "Move_BB(aHHH, r); Bcf STATUS,0; Rrcf r,F; Bcf STATUS,0; Rrcf r,F", nullptr},
    {27, 27, "Move_BB(aHHH, r); Swapf r,F; Rlncf r,F; Movlw 31; Andwf r,F", nullptr},
    {28, 28, "Swapf aHHH,W; Andlw 15; Movwf r", nullptr},
    {29, 29, "Swapf aHHH,W; Rrncf WREG,F; Andlw 7; Movwf r", nullptr},
    {30, 30, "Rlncf aHHH,W; Rlncf WREG,F; Andlw 3; Movwf r", nullptr},
    {31, 31, "Rlncf aHHH,W; Andlw 1; Movwf r", nullptr},
    {32, kMore, "Clrf r", nullptr},
};

#define B8_SV2_RIGHT_LOOP                                                                             \
  "Move_DD(a, QB_SV2); loop K: Bcf STATUS,0 | Rrcf QB_SV2HHH,F | Rrcf QB_SV2HH,F | Rrcf QB_SV2H,F | " \
  "Rrcf QB_SV2,F; Move_DW(QB_SV2, r)"

constexpr Count_row kRightDCW[] = {
    {0, 0, "Move_WW(a, r)", nullptr},
    {1, 7, B8_SV2_RIGHT_LOOP, nullptr},
    {8, 8, "Move_BB(aH, r); Move_BB(aHH, rH)", nullptr},
    {9, 15, B8_SV2_RIGHT_LOOP, nullptr},
    {16, 16, "Move_BB(aHH, r); Move_BB(aHHH, rH)", nullptr},
    {17, 23, B8_SV2_RIGHT_LOOP, nullptr},
    {24, 24, "Move_BB(aHHH, r); Clrf rH", nullptr},
    {25, 31, B8_SV2_RIGHT_LOOP, nullptr},
    {32, kMore, "Move_CW(0, r)", nullptr},
};

#undef B8_SV2_RIGHT_LOOP

#define B8_DWORD_RIGHT_LOOP "loop K: Bcf STATUS,0 | Rrcf rHHH,F | Rrcf rHH,F | Rrcf rH,F | Rrcf r,F"
#define B8_DOWN_ONE "Move_BB(aH, r); Move_BB(aHH, rH); Move_BB(aHHH, rHH); Clrf rHHH"
#define B8_DOWN_TWO "Move_BB(aHH, r); Move_BB(aHHH, rH); Clrf rHH; Clrf rHHH"
#define B8_DOWN_THREE "Move_BB(aHHH, r); Clrf rH; Clrf rHH; Clrf rHHH"

constexpr Count_row kRightDCD[] = {
    {0, 0, "Move_DD(a, r)", ""},
    {1, 1,
     "Bcf STATUS,0; Rrcf aHHH,W; Movwf rHHH; Rrcf aHH,W; Movwf rHH; Rrcf aH,W; Movwf rH; Rrcf a,W; Movwf r",
     "Bcf STATUS,0; Rrcf rHHH,F; Rrcf rHH,F; Rrcf rH,F; Rrcf r,F"},
    {2, 2,
     "Bcf STATUS,0; Rrcf aHHH,W; Movwf rHHH; Rrcf aHH,W; Movwf rHH; Rrcf aH,W; Movwf rH; Rrcf a,W; Movwf r; "
     "Bcf STATUS,0; Rrcf rHHH,F; Rrcf rHH,F; Rrcf rH,F; Rrcf r,F",
     "Bcf STATUS,0; Rrcf rHHH,F; Rrcf rHH,F; Rrcf rH,F; Rrcf r,F; Bcf STATUS,0; Rrcf rHHH,F; Rrcf rHH,F; "
     "Rrcf rH,F; "
     "Rrcf r,F"},
    {3, 7, "Move_DD(a, r); " B8_DWORD_RIGHT_LOOP, B8_DWORD_RIGHT_LOOP},
    {8, 8, B8_DOWN_ONE, nullptr},
    {9, 9, B8_DOWN_ONE "; Bcf STATUS,0; Rrcf rHH,F; Rrcf rH,F; Rrcf r,F", B8_DWORD_RIGHT_LOOP},
    {10, 10,
     B8_DOWN_ONE
     "; Bcf STATUS,0; Rrcf rHH,F; Rrcf rH,F; Rrcf r,F; Bcf STATUS,0; Rrcf rHH,F; Rrcf rH,F; Rrcf r,F",
     B8_DWORD_RIGHT_LOOP},
    {11, 15, B8_DOWN_ONE "; loop K-8: Bcf STATUS,0 | Rrcf rHH,F | Rrcf rH,F | Rrcf r,F", B8_DWORD_RIGHT_LOOP},
    {16, 16, B8_DOWN_TWO, nullptr},
    {17, 17, B8_DOWN_TWO "; Bcf STATUS,0; Rrcf rH,F; Rrcf r,F",
     "Move_BB(rHH, r); Move_BB(rHHH, rH); Clrf rHH; Clrf rHHH; Bcf STATUS,0; Rrcf rH,F; Rrcf r,F"},
    {18, 18, B8_DOWN_TWO "; Bcf STATUS,0; Rrcf rH,F; Rrcf r,F; Bcf STATUS,0; Rrcf rH,F; Rrcf r,F",
     B8_DWORD_RIGHT_LOOP},
    {19, 23, B8_DOWN_TWO "; loop K-16: Bcf STATUS,0 | Rrcf rH,F | Rrcf r,F", B8_DWORD_RIGHT_LOOP},
    {24, 24, B8_DOWN_THREE, nullptr},
    {25, 25, B8_DOWN_THREE "; Bcf STATUS,0; Rrcf r,F", nullptr},
    {26, 26, B8_DOWN_THREE "; Bcf STATUS,0; Rrcf r,F; Bcf STATUS,0; Rrcf r,F", nullptr},
    {27, 27, B8_DOWN_THREE "; Swapf r,F; Rlncf r,F; Movlw 31; Andwf r,F", B8_DWORD_RIGHT_LOOP},
    {28, 28, "Swapf aHHH,W; Andlw 15; Movwf r; Clrf rH; Clrf rHH; Clrf rHHH", nullptr},
    {29, 29, "Swapf aHHH,W; Rrncf WREG,F; Andlw 7; Movwf r; Clrf rH; Clrf rHH; Clrf rHHH", nullptr},
    {30, 30, "Rlcf aHHH,W; Movwf r; Rlcf r,F; Rlcf r,F; Movlw 3; Andwf r,F; Clrf rH; Clrf rHH; Clrf rHHH",
     nullptr},
    {31, 31, "Rlcf aHHH,W; Rlcf r,F; Movlw 1; Andwf r,F; Clrf rH; Clrf rHH; Clrf rHHH", nullptr},
    {32, kMore, "Move_CD(0, r)", nullptr},
};

#undef B8_DWORD_RIGHT_LOOP
#undef B8_DOWN_ONE
#undef B8_DOWN_TWO
#undef B8_DOWN_THREE

template <size_t N>
constexpr Count_table Table(uint32_t mask, const Count_row (&rows)[N]) {
  return Count_table{mask, rows, N};
}

// --- The step interpreter ---

struct Runner {
  sv a, r;
  bool left;
  uint32_t k;

  std::string Name(sv token) const {
    auto bytes = [&](sv base, sv rest) -> std::string {
      const int j = rest.empty() ? 0 : rest == "H" ? 1 : rest == "HH" ? 2 : rest == "HHH" ? 3 : -1;
      if (j < 0) throw std::logic_error("no byte " + std::string(rest));
      return Byte_name(base, j);
    };
    if (!token.empty() && token[0] == 'a' && token.find_first_not_of('H', 1) == sv::npos) {
      return bytes(a, token.substr(1));
    }
    if (!token.empty() && token[0] == 'r' && token.find_first_not_of('H', 1) == sv::npos) {
      return bytes(r, token.substr(1));
    }
    return std::string(token);
  }

  static std::vector<std::string> Split(sv text, sv separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
      const size_t at = text.find(separator, start);
      parts.emplace_back(text.substr(start, at == sv::npos ? sv::npos : at - start));
      if (at == sv::npos) break;
      start = at + separator.size();
    }
    return parts;
  }

  void Loop(sv head, sv body) const {
    uint32_t passes = k;
    if (head == "K-8") passes = k - 8;
    if (head == "K-16") passes = k - 16;
    Emit_MOVLW(std::to_string(passes));
    ++State.Label_counter;
    const std::string label = std::string(left ? "QBL_LBL" : "QBR_LBL") + std::to_string(State.Label_counter);
    Emit_label(label);
    for (const std::string& step : Split(body, " | ")) Step(step);
    Emit_DECFSZ("WREG", To_F);
    Emit_pseudo_BRA(label);
  }

  void Step(sv step) const {
    if (step.substr(0, 5) == "loop ") {
      const size_t colon = step.find(": ");
      Loop(step.substr(5, colon - 5), step.substr(colon + 2));
      return;
    }
    if (step == "Bcf STATUS,0") {
      Emit_CLRC();
      return;
    }
    if (step == "reset bank") {
      Reset_bank();
      return;
    }
    if (step.substr(0, 5) == "Move_") {
      const size_t open = step.find('(');
      const size_t comma = step.find(", ");
      const sv mover = step.substr(0, open);
      const std::string x =
          Name(step.substr(open + 1, (comma == sv::npos ? step.size() - 1 : comma) - open - 1));
      const std::string y =
          comma == sv::npos ? std::string() : Name(step.substr(comma + 2, step.size() - comma - 3));
      if (mover == "Move_BB") {
        Move_BB(x, y);
      } else if (mover == "Move_BD") {
        Move_BD(x, y);
      } else if (mover == "Move_WW") {
        Move_WW(x, y);
      } else if (mover == "Move_DD") {
        Move_DD(x, y);
      } else if (mover == "Move_DW") {
        Move_DW(x, y);
      } else if (mover == "Move_AB") {
        Move_AB(x);
      } else if (mover == "Move_CW") {
        Move_CW(x, y);
      } else if (mover == "Move_CD") {
        Move_CD(x, y);
      } else {
        throw std::logic_error("no mover " + std::string(mover));
      }
      return;
    }
    const size_t blank = step.find(' ');
    const sv op = step.substr(0, blank);
    const sv operands = step.substr(blank + 1);
    if (op == "Movwf") {
      Emit_MOVWF(Name(operands));
    } else if (op == "Clrf") {
      Emit_CLRF(Name(operands));
    } else if (op == "Movlw") {
      Emit_MOVLW(operands);
    } else if (op == "Andlw") {
      Emit_ANDLW(operands);
    } else if (op == "Movff") {
      const size_t comma = operands.find(',');
      Emit_MOVFF(Name(operands.substr(0, comma)), Name(operands.substr(comma + 1)));
    } else {
      const size_t comma = operands.find(',');
      const std::string x = Name(operands.substr(0, comma));
      const int d = operands.substr(comma + 1) == "F" ? To_F : To_W;
      void (*emit)(sv, int) = nullptr;
      if (op == "Rlcf") emit = Emit_RLCF;
      if (op == "Rrcf") emit = Emit_RRCF;
      if (op == "Rlncf") emit = Emit_RLNCF;
      if (op == "Rrncf") emit = Emit_RRNCF;
      if (op == "Swapf") emit = Emit_SWAPF;
      if (op == "Movf") emit = Emit_MOVF;
      if (op == "Andwf") emit = Emit_ANDWF;
      if (op == "Addwf") emit = Emit_ADDWF;
      if (emit == nullptr) throw std::logic_error("no step " + std::string(step));
      emit(x, d);
    }
  }

  void Run(sv sequence) const {
    if (sequence.empty()) return;
    for (const std::string& step : Split(sequence, "; ")) Step(step);
  }
};

}  // namespace

bool Shift_by_count_table(bool left, char value, char result, sv a, uint32_t k, sv r) {
  Count_table t{};
  // A wider value stands for its low byte or word in a narrower table (left shifts only: a right
  // shift needs the value's upper bytes).
  if (left) {
    if (result == 'A') {
      if (value == 'W') return false;  // the routine form
      t = Table(255u, kLeftBCA);
    } else if (result == 'B') {
      t = Table(255u, kLeftBCB);
    } else if (result == 'W') {
      t = value == 'B' ? Table(kMore, kLeftBCW) : Table(65535u, kLeftWCW);
    } else {
      t = value == 'B'   ? Table(kMore, kLeftBCD)
          : value == 'W' ? Table(kMore, kLeftWCD)
                         : Table(kMore, kLeftDCD);
    }
  } else {
    const std::string pair{value, result};
    if (pair == "BB") {
      t = Table(kMore, kRightBCB);
    } else if (pair == "BW") {
      t = Table(kMore, kRightBCW);
    } else if (pair == "BD") {
      Emit_CLRF(Byte_name(r, 2));
      Emit_CLRF(Byte_name(r, 3));
      t = Table(kMore, kRightBCW);
    } else if (pair == "WB") {
      t = Table(kMore, kRightWCB);
    } else if (pair == "WW" || pair == "WD") {
      t = Table(kMore, kRightWCW);
    } else if (pair == "DB") {
      t = Table(kMore, kRightDCB);
    } else if (pair == "DW") {
      t = Table(kMore, kRightDCW);
    } else if (pair == "DD") {
      t = Table(kMore, kRightDCD);
    } else {
      return false;
    }
  }
  const uint32_t count = k & t.mask;
  const bool in_place = Same_place(r.empty() ? a : r, a) && !r.empty();
  for (size_t i = 0; i < t.size; ++i) {
    const Count_row& row = t.rows[i];
    if (count < row.from || count > row.to) continue;
    const Runner run{a, r, left, count};
    run.Run(in_place && row.in_place != nullptr ? row.in_place : row.general);
    if (!left && value == 'W' && result == 'D') {
      Emit_CLRF(Byte_name(r, 2));
      Emit_CLRF(Byte_name(r, 3));
    }
    return true;
  }
  return false;
}

}  // namespace b8
