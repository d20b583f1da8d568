// Jump markers: the lines the writing side leaves, and the instructions the resolution side
// chooses for a distance, one byte either side of every limit.
#include "backend8/emit/Jump_markers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Listing_reader.h"
#include "backend8/emit/Instruction_emitters.h"
#include "support/Backend8Setup.h"

namespace {

using b8::State;
using namespace b8;
using Lines = std::vector<std::string>;

std::string Name_of(const std::string& what) {
  std::string s;
  for (char ch : what) s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return s;
}

class Markers : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    cvtest::Var("flags", 0x33);  // access RAM
    cvtest::Var("bv", 0x150);    // bank 1
    cvtest::Var("cnt", 0x34);
  }
};

// --- Writing side ---

struct Write_case {
  std::string what;
  std::function<void()> call;
  Lines lines;
};
void PrintTo(const Write_case& c, std::ostream* os) {
  *os << c.what;
}

class MarkerLines : public Markers, public ::testing::WithParamInterface<Write_case> {};

TEST_P(MarkerLines, WritesExactly) {
  const Write_case& c = GetParam();
  State.W_unknown = false;
  c.call();
  EXPECT_EQ(cvtest::Take_lines(), c.lines) << c.what;
  EXPECT_TRUE(State.W_unknown) << c.what;
}

const Write_case kPlaceholders[] = {
    {"RCALL", [] { Emit_pseudo_RCALL("SUB"); }, {"NOP;[RCALL#] SUB"}},
    {"CALL", [] { Emit_pseudo_CALL("SUB"); }, {"NOP;[CALL#] SUB"}},
    {"GOTO", [] { Emit_pseudo_GOTO("L1"); }, {"NOP;[GOTO#] L1"}},
    {"BRA relative", [] { Emit_pseudo_BRA("$ + 10"); }, {"NOP;[BRA#] $ + 10"}},
    {"BZ", [] { Emit_pseudo_BZ("$ - 6"); }, {"NOP;[BZ#] $ - 6"}},
    {"BNZ", [] { Emit_pseudo_BNZ("L1"); }, {"NOP;[BNZ#] L1"}},
    {"BOV", [] { Emit_pseudo_BOV("L1"); }, {"NOP;[BOV#] L1"}},
    {"BNOV", [] { Emit_pseudo_BNOV("L1"); }, {"NOP;[BNOV#] L1"}},
    {"BN", [] { Emit_pseudo_BN("L1"); }, {"NOP;[BN#] L1"}},
    {"BNN", [] { Emit_pseudo_BNN("L1"); }, {"NOP;[BNN#] L1"}},
    {"BC", [] { Emit_pseudo_BC("L1"); }, {"NOP;[BC#] L1"}},
    {"BNC", [] { Emit_pseudo_BNC("L1"); }, {"NOP;[BNC#] L1"}},
    {"required GOTO", [] { Emit_required_GOTO("L1"); }, {"NOP;#REQ#_GOTO L1"}},
    {"required CALL", [] { Emit_required_CALL("QB_DVD16x16"); }, {"NOP;#REQ#_CALL QB_DVD16x16"}},
    {"long jump", [] { Jump_long("L1"); }, {"NOP;[GOTO#] L1"}},
    // Jumps and calls that reset the bank first, and those that leave it (bank 2 selected).
    {"jump keeps the bank",
     [] {
       State.Current_bank = 2;
       Jump("L1");
     },
     {"NOP;#REQ#_GOTO L1"}},
    {"jump after bank reset",
     [] {
       State.Current_bank = 2;
       Jump_after_bank_reset("L1");
     },
     {"    Movlb 0", "NOP;#REQ#_GOTO L1"}},
    {"jump after bank reset in bank 0", [] { Jump_after_bank_reset("L1"); }, {"NOP;#REQ#_GOTO L1"}},
    {"call after bank reset",
     [] {
       State.Current_bank = 3;
       Call_after_bank_reset("SUB");
     },
     {"    Movlb 0", "NOP;#REQ#_CALL SUB"}},
    {"routine call by distance", [] { Call_routine("QB_MULT16x16"); }, {"NOP;#REQ#_CALL QB_MULT16x16"}},
    {"routine call before the device file",
     [] {
       State.Call_form = 0;
       Call_routine("QB_MULT16x16");
     },
     {"NOP;[CALL#] QB_MULT16x16"}},
    {"counting loop step",
     [] { Decrement_and_branch_if_not_zero("cnt", "LOOP1", 1); },
     {"    Decf cnt,1,0", "NOP;[BNZ#] LOOP1"}},
    // Bit jumps: an access register gets the marker after the bank reset; a banked one is
    // tested in its bank and the result carried in OV.
    {"bit jump on access RAM",
     [] {
       State.Current_bank = 2;
       Jump_on_bit(1, "flags", 3, "L1");
     },
     {"    Movlb 0", "NOP;#REQ#_BJUMP 1,flags,3,L1"}},
    {"bit jump on STATUS", [] { Jump_on_bit(0, "STATUS", 2, "L1"); }, {"NOP;#REQ#_BJUMP 0,STATUS,2,L1"}},
    {"bit jump when set on a banked bit",
     [] { Jump_on_bit(1, "bv", 5, "L1"); },
     {"    Bcf STATUS,3,0", "    Movlb 1", "    Btfsc bv,5", "    Bsf STATUS,3,0", "    Movlb 0",
      "NOP;#REQ#_BJUMP 1,STATUS,3,L1"}},
    {"bit jump when clear on a banked bit",
     [] {
       State.Current_bank = 1;
       Jump_on_bit(0, "bv", 7, "L1");
     },
     {"    Bcf STATUS,3,0", "    Btfss bv,7", "    Bsf STATUS,3,0", "    Movlb 0",
      "NOP;#REQ#_BJUMP 1,STATUS,3,L1"}},
};
INSTANTIATE_TEST_SUITE_P(Writing, MarkerLines, ::testing::ValuesIn(kPlaceholders),
                         [](const auto& info) { return Name_of(info.param.what); });

TEST_F(Markers, BankAfterMarkersAndNothingOutsidePassFour) {
  State.Current_bank = 2;
  Emit_pseudo_BRA("L1");
  Emit_required_CALL("L1");
  EXPECT_EQ(State.Current_bank, 2);  // markers change no bank
  Jump_on_bit(1, "bv", 0, "L1");
  EXPECT_EQ(State.Current_bank, 0);  // both paths leave in bank 0
  cvtest::Take_lines();

  State.Pass_number = 3;
  Emit_pseudo_GOTO("L1");
  Emit_required_GOTO("L1");
  Jump_on_bit(1, "flags", 0, "L1");
  Jump_on_bit(1, "bv", 0, "L1");
  Call_routine("SUB");
  EXPECT_TRUE(State.Code_list.empty());
}

// The inline assembler's GOTO reads its label from the statement.
TEST_F(Markers, JumpToStatementLabel) {
  struct Statement {
    const char* text;
    const char* line;  // "" for none
  };
  const Statement statements[] = {
      {"  LOOP_1", "NOP;[GOTO#] LOOP_1"},
      {" LOOP_1  ' back again", "NOP;[GOTO#] LOOP_1"},
      {"LOOP_1: X = 1", "NOP;[GOTO#] LOOP_1"},
      {"$ + 4 ; ahead", "NOP;[GOTO#] $ + 4"},
  };
  for (const Statement& st : statements) {
    State.Statement_text = st.text;
    State.Statement_length = int32_t(State.Statement_text.size());
    State.Statement_position = 0;
    Jump_to_statement_label();
    EXPECT_EQ(cvtest::Take_lines(), (Lines{st.line})) << st.text;
    EXPECT_TRUE(State.W_unknown);
  }
  // Nothing left: error 2 in pass 3, and no line in pass 4.
  for (uint8_t pass : {3, 4}) {
    State.Pass_number = pass;
    State.Statement_error_reported = false;
    State.Statement_text = "   ' no label";
    State.Statement_length = int32_t(State.Statement_text.size());
    State.Statement_position = 0;
    Jump_to_statement_label();
    EXPECT_TRUE(State.Code_list.empty());
    EXPECT_EQ(State.Statement_position, State.Statement_length);  // the statement ends
  }
  EXPECT_EQ(State.Error_count, 1);
  ASSERT_EQ(State.Message_list.size(), 2u);
  EXPECT_NE(State.Message_list[0].find("*** Syntax Error! ***"), std::string::npos) << State.Message_list[0];
}

// --- Calls and gotos by distance ---

struct Distance_case {
  const char* what;
  int64_t a;
  int64_t t;
  bool short_form;
};
void PrintTo(const Distance_case& c, std::ostream* os) {
  *os << c.what;
}

class CallAndGotoDistance : public Markers, public ::testing::WithParamInterface<Distance_case> {};

TEST_P(CallAndGotoDistance, ShortUpTo1020Bytes) {
  const Distance_case& c = GetParam();
  Lines calls, gotos;
  Write_call_for_distance(calls, c.a, c.t, "L1");
  Write_goto_for_distance(gotos, c.a, c.t, "L1");
  EXPECT_EQ(calls, (Lines{c.short_form ? "    RCALL L1" : "    CALL L1"})) << c.a << " -> " << c.t;
  EXPECT_EQ(gotos, (Lines{c.short_form ? "    BRA L1" : "    GOTO L1"})) << c.a << " -> " << c.t;
}

const Distance_case kDistances[] = {
    {"plus 1019", 2000, 3019, true},
    {"plus 1020", 2000, 3020, true},
    {"plus 1021", 2000, 3021, false},
    {"minus 1019", 2000, 981, true},
    {"minus 1020", 2000, 980, true},
    {"minus 1021", 2000, 979, false},
    {"to itself", 0x20, 0x20, true},
    {"label not in the table", 0x20, -1, false},
    {"marker without address", -1, 0x20, false},
    {"from the reset vector", 0, 1020, true},
    {"across the memory", 0, 0x7F00, false},
};
INSTANTIATE_TEST_SUITE_P(Limits, CallAndGotoDistance, ::testing::ValuesIn(kDistances),
                         [](const auto& info) { return Name_of(info.param.what); });

// --- Bit jumps by distance ---

struct Bit_case {
  std::string what;
  std::string reg;
  int sense;
  int bit;
  int64_t distance;  // T - A; A is 0x400
  bool next_line_flag;
  Lines lines;
};
void PrintTo(const Bit_case& c, std::ostream* os) {
  *os << c.what;
}

class BitJumpDistance : public Markers, public ::testing::WithParamInterface<Bit_case> {};

TEST_P(BitJumpDistance, WritesTheFormForTheDistance) {
  const Bit_case& c = GetParam();
  Lines out;
  Write_bit_jump(out, 0x400, 0x400 + c.distance, c.sense, c.reg, c.bit, "L1", c.next_line_flag);
  EXPECT_EQ(out, c.lines) << c.what;
}

const Lines kSetSkip = {"    BTFSC PORTB,3,0", "    BRA L1"};  // sense 1: skip the jump when clear
const Bit_case kBitCases[] = {
    // The label is the instruction after the next one: one skip over that instruction.
    {"single skip when set", "PORTB", 1, 3, 4, false, {"    BTFSS PORTB,3,0"}},
    {"single skip when clear", "PORTB", 0, 3, 4, false, {"    BTFSC PORTB,3,0"}},
    {"single skip on STATUS", "STATUS", 1, 2, 4, false, {"    BTFSS STATUS,2,0"}},
    {"no single skip before a growing marker", "PORTB", 1, 3, 4, true, kSetSkip},
    {"three bytes is near", "PORTB", 1, 3, 3, false, kSetSkip},
    {"five bytes is near", "PORTB", 1, 3, 5, false, kSetSkip},
    {"six bytes is near", "PORTB", 1, 3, 6, false, kSetSkip},
    {"backward four is near", "PORTB", 1, 3, -4, false, kSetSkip},
    // Near up to 120 bytes, far from 121; BRA up to 1023, GOTO from 1024, both ways.
    {"near 119", "PORTB", 1, 3, 119, false, kSetSkip},
    {"near 120", "PORTB", 1, 3, 120, false, kSetSkip},
    {"far 121", "PORTB", 1, 3, 121, false, kSetSkip},
    {"near minus 120", "PORTB", 1, 3, -120, false, kSetSkip},
    {"far minus 121", "PORTB", 1, 3, -121, false, kSetSkip},
    {"far 1022", "PORTB", 1, 3, 1022, false, kSetSkip},
    {"far 1023", "PORTB", 1, 3, 1023, false, kSetSkip},
    {"long 1024", "PORTB", 1, 3, 1024, false, {"    BTFSC PORTB,3,0", "    GOTO L1"}},
    {"far minus 1023", "PORTB", 1, 3, -1023, false, kSetSkip},
    {"long minus 1024", "PORTB", 0, 3, -1024, false, {"    BTFSS PORTB,3,0", "    GOTO L1"}},
    {"access RAM when clear", "FLAGS", 0, 6, 50, false, {"    BTFSS FLAGS,6,0", "    BRA L1"}},
    // STATUS near: the conditional branches.
    {"Z clear 100", "STATUS", 0, 2, 100, false, {"    BNZ L1"}},
    {"Z set 120", "STATUS", 1, 2, 120, false, {"    BZ L1"}},
    {"Z clear minus 120", "STATUS", 0, 2, -120, false, {"    BNZ L1"}},
    {"Z clear 121", "STATUS", 0, 2, 121, false, {"    BTFSS STATUS,2,0", "    BRA L1"}},
    {"Z clear 1024", "STATUS", 0, 2, 1024, false, {"    BTFSS STATUS,2,0", "    GOTO L1"}},
    {"C set", "STATUS", 1, 0, 10, false, {"    BC L1"}},
    {"C clear", "STATUS", 0, 0, -10, false, {"    BNC L1"}},
    {"OV set", "STATUS", 1, 3, 6, false, {"    BOV L1"}},
    {"OV clear", "STATUS", 0, 3, 6, false, {"    BNOV L1"}},
    {"N set", "STATUS", 1, 4, 6, false, {"    BN L1"}},
    {"N clear", "STATUS", 0, 4, 6, false, {"    BNN L1"}},
    {"OV set with the next-line flag", "STATUS", 1, 3, 4, true, {"    BOV L1"}},
    // DC has no branch of its own; bits 5 to 7 neither.
    {"DC set", "STATUS", 1, 1, 20, false, {"    BTFSC STATUS,1,0", "    BRA L1"}},
    {"DC clear", "STATUS", 0, 1, 20, false, {"    BTFSS STATUS,1,0", "    BRA L1"}},
    {"STATUS bit 5", "STATUS", 1, 5, 20, false, {"    BTFSC STATUS,5,0", "    BRA L1"}},
    {"STATUS bit 7 far", "STATUS", 0, 7, 500, false, {"    BTFSS STATUS,7,0", "    BRA L1"}},
};
INSTANTIATE_TEST_SUITE_P(Limits, BitJumpDistance, ::testing::ValuesIn(kBitCases),
                         [](const auto& info) { return Name_of(info.param.what); });

TEST_F(Markers, BitJumpMissingLabelDcByAddressBankedRegister) {
  Lines out;
  // A label missing from the symbol table gets the long form.
  Write_bit_jump(out, 0x400, -1, 1, "PORTB", 3, "L1", false);
  EXPECT_EQ(out, (Lines{"    BTFSC PORTB,3,0", "    GOTO L1"}));
  // DC by address while operands are written by address.
  out.clear();
  State.Named_operands = 0;
  Write_bit_jump(out, 0x400, 0x410, 1, "STATUS", 1, "L1", false);
  EXPECT_EQ(out, (Lines{"    BTFSC 4056,1,0", "    BRA L1"}));
  // A register outside the access bank gets no access operand.
  out.clear();
  State.Named_operands = 1;
  Write_bit_jump(out, 0x400, 0x404, 1, "BV", 5, "L1", false);
  EXPECT_EQ(out, (Lines{"    BTFSS BV,5"}));
}

TEST(BitJumpFields, ParsesAndRefuses) {
  Bit_jump_fields f;
  ASSERT_TRUE(Parse_bit_jump_fields("1,PORTB,3,LOOP_1", f));
  EXPECT_EQ(f.sense, 1);
  EXPECT_EQ(f.reg, "PORTB");
  EXPECT_EQ(f.bit, 3);
  EXPECT_EQ(f.label, "LOOP_1");
  ASSERT_TRUE(Parse_bit_jump_fields("0,STATUS,2,QBCPLBL12", f));
  EXPECT_EQ(f.sense, 0);
  EXPECT_EQ(f.label, "QBCPLBL12");
  for (const char* bad : {"", "1,PORTB,3", "2,PORTB,3,L", "1,PORTB,8,L", "1,,3,L", "1,PORTB,3,",
                          "10,PORTB,3,L", "1,PORTB,x,L"}) {
    EXPECT_FALSE(Parse_bit_jump_fields(bad, f)) << bad;
  }
}

// --- The next-line check ---

// A listing line in gpasm's columns.
std::string Lst(int64_t location, const std::string& words, int line_number, const std::string& source) {
  char buf[64];
  std::string loc;
  if (location >= 0) {
    char l[24];
    std::snprintf(l, sizeof l, "%06llX", static_cast<unsigned long long>(location));
    loc = l;
  }
  std::snprintf(buf, sizeof buf, "%-6s %-14s %05d ", loc.c_str(), words.c_str(), line_number);
  return buf + source;
}

class NextLine : public Markers {
 protected:
  // Listing lines from 0x100 on; the current line is the first.
  bool Check(const Lines& lines) {
    State.Listing_lines = lines;
    State.Listing_line_index = 0;
    Load_listing_line();
    std::string line = State.Listing_line;
    int64_t address = State.Listing_line_address;
    bool r = Next_line_is_near_bit_jump();
    EXPECT_EQ(State.Listing_line, line);  // the current line stays
    EXPECT_EQ(State.Listing_line_address, address);
    EXPECT_EQ(State.Listing_line_index, 0u);
    return r;
  }
  void Labels(std::initializer_list<std::pair<const char*, int64_t>> labels) {
    Clear_listing_labels();
    for (const auto& [n, v] : labels) Add_label_entry(n, v);
  }
};

TEST_F(NextLine, BothLabelsRightAfterTheSecondMarker) {
  Labels({{"L1", 0x104}, {"L2", 0x104}});
  EXPECT_TRUE(Check({Lst(0x100, "0000", 1, "NOP;#REQ#_BJUMP 1,FLAGS,0,L1"),
                     Lst(0x102, "0000", 2, "NOP;#REQ#_BJUMP 1,FLAGS,1,L2"), Lst(0x104, "", 3, "L1")}));
}

TEST_F(NextLine, SecondMarkerThatBecomesTwoInstructionsWhereverItsLabel) {
  // The second marker's label is far: it turns into a skip and a BRA, so a single skip in front
  // of it would skip only its first half.
  Labels({{"L1", 0x104}, {"FAR", 0x200}});
  EXPECT_TRUE(Check({Lst(0x100, "0000", 1, "NOP;#REQ#_BJUMP 1,FLAGS,0,L1"),
                     Lst(0x102, "0000", 2, "NOP;#REQ#_BJUMP 1,FLAGS,1,FAR"), Lst(0x104, "", 3, "L1")}));
  // Missing from the table: the long form, two instructions too.
  Labels({{"L1", 0x104}});
  EXPECT_TRUE(Check({Lst(0x100, "0000", 1, "NOP;#REQ#_BJUMP 1,FLAGS,0,L1"),
                     Lst(0x102, "0000", 2, "NOP;#REQ#_BJUMP 1,FLAGS,1,FAR")}));
}

TEST_F(NextLine, MarkLinesAndLabelsAreNoInstruction) {
  Labels({{"L1", 0x104}, {"FAR", 0x200}});
  EXPECT_TRUE(Check({Lst(0x100, "0000", 1, "NOP;#REQ#_BJUMP 1,FLAGS,0,L1"), Lst(-1, "", 2, "; L#MK 12 A = 1"),
                     Lst(0x102, "", 3, "INNER"), Lst(0x102, "0000", 4, "NOP;#REQ#_BJUMP 0,STATUS,1,FAR")}));
}

TEST_F(NextLine, NextInstructionThatStaysOneInstruction) {
  Labels({{"L1", 0x104}, {"NEAR", 0x140}, {"FARAWAY", 0x400}});
  // A conditional branch on a near STATUS bit is one instruction.
  EXPECT_FALSE(Check({Lst(0x100, "0000", 1, "NOP;#REQ#_BJUMP 1,FLAGS,0,L1"),
                      Lst(0x102, "0000", 2, "NOP;#REQ#_BJUMP 1,STATUS,2,NEAR")}));
  // So is any other instruction or marker.
  EXPECT_FALSE(Check({Lst(0x100, "0000", 1, "NOP;#REQ#_BJUMP 1,FLAGS,0,L1"),
                      Lst(0x102, "0000", 2, "NOP;#REQ#_GOTO FARAWAY")}));
  EXPECT_FALSE(
      Check({Lst(0x100, "0000", 1, "NOP;#REQ#_BJUMP 1,FLAGS,0,L1"), Lst(0x102, "0E05", 2, "    MOVLW 5")}));
  // Nothing more in the list.
  EXPECT_FALSE(Check({Lst(0x100, "0000", 1, "NOP;#REQ#_BJUMP 1,FLAGS,0,L1")}));
  // An inline assembler block follows: its lines are not rewritten.
  EXPECT_FALSE(
      Check({Lst(0x100, "0000", 1, "NOP;#REQ#_BJUMP 1,FLAGS,0,L1"), Lst(-1, "", 2, ";[QB#START_OF_ASM]"),
             Lst(0x102, "0000", 3, "NOP;#REQ#_BJUMP 1,FLAGS,1,FARAWAY")}));
}

}  // namespace
