// The optimiser: the call-return and bank-selection passes over the code list, the rewrite of the
// working assembler file from listing lines, and the whole pass after a first gpasm assembly with
// the second assembly and the clean-up, including the ways it can fail.
#include "backend8/optimiser/Optimiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "backend8/driver/Assembler_run.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Listing_reader.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/runtime/Library_18.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Backend8Setup.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

std::string Name_of(const std::string& what) {
  std::string s;
  for (char ch : what) s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return s;
}

// --- Before the first assembly ---

struct Pass_case {
  std::string what;
  Lines in;
  Lines out;
};

void PrintTo(const Pass_case& c, std::ostream* os) {
  *os << c.what;
}

class CallReturn : public ::testing::TestWithParam<Pass_case> {};

TEST_P(CallReturn, BecomesOneJump) {
  cvtest::Reset_backend8_state();
  State.Code_list = GetParam().in;
  b8::Replace_call_return_by_goto();
  EXPECT_EQ(State.Code_list, GetParam().out);
}

const Lines kAsmBlock = {";[QB#START_OF_ASM]", " LIST",       "    call x",    "    return 0",
                         "    movlb 1",        "    movlb 2", "    movlw 'a'", ";[QB#END_OF_ASM]"};

Lines With_asm_block(Lines before, Lines after) {
  before.insert(before.end(), kAsmBlock.begin(), kAsmBlock.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

const Pass_case kCallReturnCases[] = {
    {"call and return", {"    Call X", "    Return 0"}, {"    GOTO X"}},
    {"mark line between", {"    Call X", "REM ; L#MK 12 done", "    Return 0"}, {"    GOTO X"}},
    {"label between", {"    Call X", "LBL", "    Return 0"}, {"    CALL X", "LBL", "    RETURN 0"}},
    {"call marker", {"NOP;#REQ#_CALL QB_DVD16x16", "    Return 0"}, {"NOP;#REQ#_GOTO QB_DVD16X16"}},
    {"long call placeholder", {"NOP;[CALL#] sub", "    Return 0"}, {"NOP;[GOTO#] SUB"}},
    {"relative call stays", {"NOP;[RCALL#] sub", "    Return 0"}, {"NOP;[RCALL#] SUB", "    RETURN 0"}},
    {"two instructions between",
     {"    Call X", "    Nop", "    Return 0"},
     {"    CALL X", "    NOP", "    RETURN 0"}},
    {"call at the end", {"    Movlw 'a'", "    Call X"}, {"    MOVLW 'a'", "    CALL X"}},
    {"mark line at the end", {"NOP;#REQ#_CALL X", "; L#MK"}, {"NOP;#REQ#_CALL X", "; L#MK"}},
    {"two calls in a row",
     {"NOP;#REQ#_CALL A", "NOP;#REQ#_CALL B", "    Return 0"},
     {"NOP;#REQ#_CALL A", "NOP;#REQ#_GOTO B"}},
    // A skip in front of the call covers the call alone: merged, it would skip the return too.
    {"call after a skip",
     {"    Btfsc flags,1,0", "NOP;#REQ#_CALL X", "    Return 0"},
     {"    BTFSC FLAGS,1,0", "NOP;#REQ#_CALL X", "    RETURN 0"}},
    {"call after a skip and a mark line",
     {"    Skpz", "; L#MK 3", "    Call X", "    Return 0"},
     {"    SKPZ", "; L#MK 3", "    CALL X", "    RETURN 0"}},
    {"call after a skip and a label",
     {"    Decfsz cnt,1,0", "LBL", "    Call X", "    Return 0"},
     {"    DECFSZ CNT,1,0", "LBL", "    CALL X", "    RETURN 0"}},
    {"asm block kept as written", With_asm_block({"    Call Y"}, {"    Call Z", "    Return 0"}),
     With_asm_block({"    CALL Y"}, {"    GOTO Z"})},
    {"call after a skip that ends an asm block",
     {";[QB#START_OF_ASM]", "    btfss flags,2,0", ";[QB#END_OF_ASM]", "    Call X", "    Return 0"},
     {";[QB#START_OF_ASM]", "    btfss flags,2,0", ";[QB#END_OF_ASM]", "    CALL X", "    RETURN 0"}},
    {"unterminated asm block",
     {";[QB#START_OF_ASM]", "    call x", "    return 0"},
     {";[QB#START_OF_ASM]", "    call x", "    return 0"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, CallReturn, ::testing::ValuesIn(kCallReturnCases),
                         [](const auto& info) { return Name_of(info.param.what); });

class BankPairs : public ::testing::TestWithParam<Pass_case> {};

TEST_P(BankPairs, OnlyTheSecondRemains) {
  cvtest::Reset_backend8_state();
  State.Code_list = GetParam().in;
  EXPECT_TRUE(b8::Merge_bank_select_pairs());
  EXPECT_EQ(State.Code_list, GetParam().out);
}

const Pass_case kBankCases[] = {
    {"pair", {"    Movlb 1", "    Movlb 2"}, {"", "    MOVLB 2"}},
    {"three in a row", {"    Movlb 1", "    Movlb 2", "    Movlb 3"}, {"", "    MOVLB 2", "    MOVLB 3"}},
    {"four in a row",
     {"    Movlb 1", "    Movlb 2", "    Movlb 3", "    Movlb 0"},
     {"", "    MOVLB 2", "", "    MOVLB 0"}},
    {"label between", {"    Movlb 1", "L1", "    Movlb 2"}, {"    MOVLB 1", "L1", "    MOVLB 2"}},
    {"one alone", {"    Movlw 3", "    Movlb 1"}, {"    MOVLW 3", "    MOVLB 1"}},
    // A skipped first selection would leave the second skipped too once merged.
    {"pair after a skip",
     {"    Btfss flags,0,0", "    Movlb 1", "    Movlb 2"},
     {"    BTFSS FLAGS,0,0", "    MOVLB 1", "    MOVLB 2"}},
    {"three after a skip",
     {"    Btfss flags,0,0", "    Movlb 1", "    Movlb 2", "    Movlb 3"},
     {"    BTFSS FLAGS,0,0", "    MOVLB 1", "", "    MOVLB 3"}},
    {"asm block kept as written", With_asm_block({"    Movlb 1"}, {"    Movlb 2", "    Movlb 3"}),
     With_asm_block({"    MOVLB 1"}, {"", "    MOVLB 3"})},
};
INSTANTIATE_TEST_SUITE_P(Cases, BankPairs, ::testing::ValuesIn(kBankCases),
                         [](const auto& info) { return Name_of(info.param.what); });

TEST(BeforeAssembly, CallReturnThenBankPairs) {
  cvtest::Reset_backend8_state();
  State.Code_list = {"    Movlb 1", "    Movlb 0", "    Call Sub", "    Return 0", "QB#ASMEND"};
  EXPECT_TRUE(b8::Optimise_before_assembly());
  EXPECT_EQ(State.Code_list, (Lines{"", "    MOVLB 0", "    GOTO SUB", "QB#ASMEND"}));
}

// --- The rewrite from listing lines ---

// A listing line in gpasm's columns.
std::string Lst(int64_t location, const std::string& words, int line_number, const std::string& source) {
  char buf[64];
  char loc[24] = "";
  if (location >= 0) std::snprintf(loc, sizeof loc, "%06llX", static_cast<unsigned long long>(location));
  std::snprintf(buf, sizeof buf, "%-6s %-14s %05d ", loc, words.c_str(), line_number);
  return buf + source;
}

class Rewrite : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    State.Input_path = dir_.file("blink.qbi");
    State.Assembler_source_path = dir_.file("ASL.QBA");
  }
  void Write(const Lines& lines) { dir_.write("ASL.QBA", plat::JoinLinesCrLf(lines)); }
  Lines Written() { return plat::SplitLines(dir_.read("ASL.QBA")); }
  cvtest::ScratchDir dir_;
};

TEST_F(Rewrite, MarkersReplacedAsmBlocksCopied) {
  b8::Clear_listing_labels();
  b8::Add_label_entry("NEAR", 0x120);
  b8::Add_label_entry("FAR", 0x900);
  b8::Add_label_entry("SKIPPED", 0x10A);  // the instruction after the next
  cvtest::Var("flags", 0x33);
  Write({" processor PIC18F25K22", " NOLIST",
         "HIDDEN equ 5",  // not in the listing
         " LIST", "NOP;#REQ#_CALL near", "NOP;#REQ#_GOTO FAR", "NOP;#REQ#_CALL MISSING",
         "NOP;#REQ#_BJUMP 1,STATUS,2,SKIPPED", "NOP;[BRA#] $ + 10", "NOP;[RCALL#]   NEAR",
         "    nop ; NOP;[CALL#] NEAR", ";[QB#START_OF_ASM]", "NOP;#REQ#_GOTO FAR", "    movlw 'a'",
         ";[QB#END_OF_ASM]", "NOP;#REQ#_BJUMP 0,flags,7,NEAR", "QB#ASMEND", "    END"});
  State.Listing_lines = {
      Lst(-1, "", 1, " PROCESSOR PIC18F25K22"),
      Lst(-1, "", 1, "; A LINE OF AN INCLUDED FILE"),
      Lst(0x100, "0000", 5, "NOP;#REQ#_CALL NEAR"),
      Lst(0x102, "0000", 6, "NOP;#REQ#_GOTO FAR"),
      Lst(0x104, "0000", 7, "NOP;#REQ#_CALL MISSING"),
      Lst(0x106, "0000", 8, "NOP;#REQ#_BJUMP 1,STATUS,2,SKIPPED"),
      Lst(0x108, "0000", 9, "NOP;[BRA#] $ + 10"),
      Lst(0x10A, "0000", 10, "NOP;[RCALL#]   NEAR"),
      Lst(0x10C, "0000", 11, "    NOP ; NOP;[CALL#] NEAR"),
      Lst(-1, "", 12, ";[QB#START_OF_ASM]"),
      Lst(0x10E, "0000", 13, "NOP;#REQ#_GOTO FAR"),
      Lst(0x110, "0E61", 14, "    MOVLW 'a'"),
      Lst(-1, "", 15, ";[QB#END_OF_ASM]"),
      Lst(0x112, "0000", 16, "NOP;#REQ#_BJUMP 0,FLAGS,7,NEAR"),
      Lst(0x114, "", 17, "QB#ASMEND"),
  };
  int32_t maximum = -1;
  std::vector<int32_t> positions;
  b8::Assembler_services services;
  services.Set_progress_maximum = [&](int32_t m) { maximum = m; };
  services.Progress = [&](int32_t phase, int32_t p) {
    EXPECT_EQ(phase, 4);
    positions.push_back(p);
  };
  ASSERT_TRUE(b8::Rewrite_assembler_file(services));
  Lines w = Written();
  ASSERT_GE(w.size(), 5u);
  EXPECT_EQ(w[0].rfind("; ", 0), 0u);
  EXPECT_EQ(w[1].rfind("; Version ", 0), 0u);
  EXPECT_EQ(w[2], ";");
  EXPECT_EQ(w[3].rfind("; " + dir_.file("blink.BAS") + " ", 0), 0u) << w[3];
  EXPECT_GT(w[3].size(), ("; " + dir_.file("blink.BAS") + " ").size());  // the date
  EXPECT_EQ(w[4], ";");
  EXPECT_EQ(Lines(w.begin() + 5, w.end()), (Lines{
                                               " processor PIC18F25K22",
                                               " NOLIST",
                                               "HIDDEN equ 5",
                                               " LIST",
                                               "    RCALL NEAR",
                                               "    GOTO FAR",
                                               "    CALL MISSING",
                                               "    BTFSS STATUS,2,0",
                                               "    BRA $ + 10",
                                               "    RCALL NEAR",
                                               "    nop ; NOP;[CALL#] NEAR",
                                               "NOP;#REQ#_GOTO FAR",
                                               "    movlw 'a'",
                                               "    BTFSS FLAGS,7,0",
                                               "    BRA NEAR",
                                               "QB#ASMEND",
                                               "    END",
                                           }));
  EXPECT_NE(dir_.read("ASL.QBA").find("\r\n"), std::string::npos);
  EXPECT_EQ(maximum, 18);
  ASSERT_FALSE(positions.empty());
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  EXPECT_EQ(positions.back(), 18);
  EXPECT_EQ(State.Error_count, 0);
}

TEST_F(Rewrite, EqualMarkersTakeTheirOwnAddresses) {
  b8::Clear_listing_labels();
  b8::Add_label_entry("L", 0x4FC);
  Write({"NOP;#REQ#_GOTO L", "    nop", "NOP;#REQ#_GOTO L", "QB#ASMEND"});
  State.Listing_lines = {Lst(0x100, "0000", 1, "NOP;#REQ#_GOTO L"), Lst(0x102, "0000", 2, "    NOP"),
                         Lst(0x900, "0000", 3, "NOP;#REQ#_GOTO L"), Lst(0x902, "", 4, "QB#ASMEND")};
  ASSERT_TRUE(b8::Rewrite_assembler_file({}));
  Lines w = Written();
  // 1020 bytes ahead of the first, 1028 behind the second.
  EXPECT_EQ(Lines(w.begin() + 5, w.end()),
            (Lines{"    BRA L", "    nop", "    GOTO L", "QB#ASMEND", "    END"}));
}

TEST_F(Rewrite, MarkerTextInsideAnAsmBlockIsNoMarker) {
  b8::Clear_listing_labels();
  b8::Add_label_entry("L", 0x500);
  Write({";[QB#START_OF_ASM]", "NOP;#REQ#_GOTO L", ";[QB#END_OF_ASM]", "NOP;#REQ#_GOTO L", "QB#ASMEND"});
  State.Listing_lines = {Lst(-1, "", 1, ";[QB#START_OF_ASM]"), Lst(0x4FE, "0000", 2, "NOP;#REQ#_GOTO L"),
                         Lst(-1, "", 3, ";[QB#END_OF_ASM]"), Lst(0x100, "0000", 4, "NOP;#REQ#_GOTO L"),
                         Lst(0x102, "", 5, "QB#ASMEND")};
  ASSERT_TRUE(b8::Rewrite_assembler_file({}));
  Lines w = Written();
  // The marker after the block is 1024 bytes from its label, the one inside it 2.
  EXPECT_EQ(Lines(w.begin() + 5, w.end()), (Lines{"NOP;#REQ#_GOTO L", "    GOTO L", "QB#ASMEND", "    END"}));
}

TEST_F(Rewrite, MarkerMissingFromTheListingFailsTheRun) {
  b8::Clear_listing_labels();
  Write({"NOP;#REQ#_GOTO X", "QB#ASMEND"});
  State.Listing_lines = {Lst(0x902, "", 4, "QB#ASMEND")};
  ASSERT_TRUE(b8::Rewrite_assembler_file({}));
  Lines w = Written();
  EXPECT_EQ(Lines(w.begin() + 5, w.end()), (Lines{"NOP;#REQ#_GOTO X", "QB#ASMEND", "    END"}));
  EXPECT_EQ(State.Error_count, 1);
  EXPECT_EQ(State.Message_list, (Lines{"Jump marker not in the assembler listing: NOP;#REQ#_GOTO X"}));
}

TEST_F(Rewrite, UnterminatedAsmBlockAndMalformedMarker) {
  b8::Clear_listing_labels();
  Write({"NOP;#REQ#_BJUMP 1,STATUS,2", ";[QB#START_OF_ASM]", "    movlw 1"});
  State.Listing_lines = {
      Lst(0x100, "0000", 1, "NOP;#REQ#_BJUMP 1,STATUS,2"),  // no label
      Lst(-1, "", 2, ";[QB#START_OF_ASM]"),
      Lst(0x102, "0E01", 3, "    MOVLW 1"),
  };
  ASSERT_TRUE(b8::Rewrite_assembler_file({}));
  Lines w = Written();
  EXPECT_EQ(Lines(w.begin() + 5, w.end()), (Lines{"NOP;#REQ#_BJUMP 1,STATUS,2", "    movlw 1", "    END"}));
  EXPECT_EQ(State.Error_count, 1);
  EXPECT_EQ(State.Message_list, (Lines{"Malformed jump marker: NOP;#REQ#_BJUMP 1,STATUS,2"}));
}

TEST_F(Rewrite, WorkingFileThatCannotBeRead) {
  plat::CreateDirectories(State.Assembler_source_path);  // a folder where the file belongs
  State.Listing_lines = {Lst(0x100, "0000", 1, "NOP;#REQ#_GOTO X")};
  EXPECT_FALSE(b8::Rewrite_assembler_file({}));
  EXPECT_TRUE(plat::DirectoryExists(State.Assembler_source_path));
}

// --- After a real first assembly ---

class AfterAssembly : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    cvtest::Reset_backend8_state();
    ASSERT_TRUE(cvtest::Load_registers_from_device_header("18f25k22"));
    b8::Clear_routine_texts();
    State.Bootloader_mode = 0;  // the reset vector is a jump marker too
    State.Include_folder = "/usr/share/gputils/header/";
    State.Temp_folder = dir_.path() + "/";
    State.Working_file_path = State.Temp_folder + "WKNG.QBL";
    State.Assembler_source_path = State.Temp_folder + "ASL.QBA";
    State.Input_path = dir_.file("blink.qbi");
    services_.Run_assembler = [this] {
      ++runs_;
      second_ = cvtest::AssembleFile(State.Assembler_source_path);
      return second_.ran;
    };
    services_.Set_progress_maximum = [this](int32_t m) { maximum_ = m; };
    services_.Progress = [this](int32_t, int32_t p) { last_position_ = p; };
  }

  // The program as the driver puts it together after pass 4, assembled once.
  void Assemble_first() {
    b8::Emit_line(" LIST");
    b8::Emit_line("QB#ASMEND");
    b8::Emit_line("    END");
    b8::Optimise_before_assembly();
    Lines all = b8::Build_assembler_front();
    all.insert(all.end(), State.Code_list.begin(), State.Code_list.end());
    State.Code_list.clear();
    ASSERT_TRUE(plat::WriteFileAtomic(State.Assembler_source_path, plat::JoinLinesCrLf(all)));
    first_source_ = all;
    first_ = cvtest::AssembleFile(State.Assembler_source_path);
    ASSERT_TRUE(first_.Ok()) << first_.output;
  }

  // A small program with every kind of marker and an inline block.
  void Write_program() {
    cvtest::Var("flags", 0x33);
    b8::Emit_line("START");
    b8::Emit_MOVLW("5");
    b8::Call_routine("SUB1");
    b8::Jump_on_bit(1, "STATUS", 2, "START");
    b8::Jump_on_bit(0, "flags", 1, "AFTER");
    b8::Emit_MOVLW("6");
    b8::Emit_line("AFTER");
    b8::Emit_pseudo_BRA("$ + 2");
    b8::Emit_line(";[QB#START_OF_ASM]");
    b8::Emit_line(" LIST");
    b8::Emit_line("    movlw 'a'");
    b8::Emit_line(" NOLIST");
    b8::Emit_line(" LIST");
    b8::Emit_line(";[QB#END_OF_ASM]");
    b8::Jump_after_bank_reset("START");
    b8::Emit_line("SUB1");
    b8::Emit_RETURN();
  }

  cvtest::ScratchDir dir_;
  b8::Assembler_services services_;
  cvtest::AssembleResult first_, second_;
  Lines first_source_;
  int runs_ = 0;
  int32_t maximum_ = -1, last_position_ = -1;
};

TEST_F(AfterAssembly, RewritesAssemblesAgainAndCleansTheListing) {
  Write_program();
  Assemble_first();
  ASSERT_TRUE(b8::Optimise_after_assembly(services_));
  EXPECT_EQ(runs_, 1);
  ASSERT_TRUE(second_.Ok()) << second_.output;
  EXPECT_EQ(State.Listing_path, dir_.file("ASL.lst"));
  EXPECT_EQ(State.Error_count, 0);
  EXPECT_TRUE(State.Listing_labels.empty());  // cleared before the second run

  Lines w = plat::SplitLines(dir_.read("ASL.QBA"));
  ASSERT_GE(w.size(), 7u);
  EXPECT_EQ(w[2], ";");
  EXPECT_EQ(w[w.size() - 2], "QB#ASMEND");
  EXPECT_EQ(w.back(), "    END");
  for (const char* expected : {"    BRA QBCDSTD", "    RCALL SUB1", "    BZ START", "    BTFSC FLAGS,1,0",
                               "    BRA $ + 2", "    BRA START"}) {
    EXPECT_NE(std::find(w.begin(), w.end(), expected), w.end()) << expected;
  }
  for (const std::string& l : w) {
    EXPECT_EQ(l.find("NOP;"), std::string::npos) << l;
    EXPECT_EQ(l.find("QB#START_OF_ASM"), std::string::npos) << l;
  }
  // Every other line of the first file stands in the rewritten one, in order and as written:
  // the device header's lines behind its NOLIST and the inline block's lines too.
  Lines kept;
  for (const std::string& l : first_source_) {
    if (l.find("NOP;") != std::string::npos || l.find("_OF_ASM]") != std::string::npos) continue;
    kept.push_back(l);
    if (l == "QB#ASMEND") break;
  }
  auto at = w.begin();
  for (const std::string& l : kept) {
    at = std::find(at, w.end(), l);
    ASSERT_NE(at, w.end()) << "missing or out of order: " << l;
  }
  for (const char* expected : {"STATUS           EQU  H'0FD8'", "    movlw 'a'", " NOLIST"}) {
    EXPECT_NE(std::find(w.begin(), w.end(), expected), w.end()) << expected;
  }
  // The progress went over every line.
  EXPECT_GT(maximum_, 0);
  EXPECT_EQ(last_position_, maximum_);

  // The final listing is the second run's, without LIST and NOLIST lines.
  std::string listing = dir_.read("ASL.lst");
  EXPECT_NE(listing.find("RCALL SUB1"), std::string::npos);
  EXPECT_EQ(listing.find("NOP;#REQ#"), std::string::npos);
  for (const std::string& l : plat::SplitLines(listing)) {
    std::string source = plat::Trim(b8::Listing_source_text(l));
    EXPECT_TRUE(source != "LIST" && source != "NOLIST") << l;
  }
  // An INHX32 image.
  std::string hex = dir_.read("ASL.hex");
  EXPECT_EQ(hex.find(":020000040000FA"), 0u) << hex.substr(0, 40);
}

TEST_F(AfterAssembly, NoSymbolTableMeansNoSecondRun) {
  Write_program();
  Assemble_first();
  std::string before = dir_.read("ASL.QBA");
  std::string listing = dir_.read("ASL.lst");
  dir_.write("ASL.lst", listing.substr(0, listing.find("SYMBOL TABLE")));
  EXPECT_FALSE(b8::Optimise_after_assembly(services_));
  EXPECT_EQ(runs_, 0);
  EXPECT_EQ(dir_.read("ASL.QBA"), before);
  EXPECT_EQ(State.Listing_labels, (Lines{}));
  // The first image holds NOPs where its jumps belong: the run fails and the image goes.
  EXPECT_EQ(State.Error_count, 1);
  ASSERT_EQ(State.Message_list.size(), 1u);
  EXPECT_EQ(State.Message_list[0],
            "Cannot read the symbol table of the assembler listing " + dir_.file("ASL.lst"));
  EXPECT_FALSE(plat::FileExists(dir_.file("ASL.hex")));
}

TEST_F(AfterAssembly, NoListingMeansNoSecondRun) {
  Write_program();
  Assemble_first();
  plat::DeleteFile(dir_.file("ASL.lst"));
  EXPECT_FALSE(b8::Optimise_after_assembly(services_));
  EXPECT_EQ(runs_, 0);
  EXPECT_EQ(State.Error_count, 1);
}

TEST_F(AfterAssembly, WorkingFileThatCannotBeRewritten) {
  Write_program();
  Assemble_first();
  // The listing of the first run beside a working file that cannot be replaced.
  std::string listing = dir_.read("ASL.lst");
  plat::CreateDirectories(dir_.file("b/ASL.QBA"));
  dir_.write("b/ASL.lst", listing);
  State.Assembler_source_path = dir_.file("b/ASL.QBA");
  EXPECT_FALSE(b8::Optimise_after_assembly(services_));
  EXPECT_EQ(runs_, 0);
  ASSERT_EQ(State.Message_list.size(), 1u);
  EXPECT_EQ(State.Message_list[0], "Cannot rewrite the assembler file " + dir_.file("b/ASL.QBA"));
  EXPECT_TRUE(State.Listing_labels.empty());
}

TEST_F(AfterAssembly, SecondRunThatDoesNotStartLeavesNoStaleErrorFile) {
  Write_program();
  Assemble_first();
  ASSERT_TRUE(plat::FileExists(dir_.file("ASL.err")));
  services_.Run_assembler = [this] {
    ++runs_;
    return false;
  };
  EXPECT_FALSE(b8::Optimise_after_assembly(services_));
  EXPECT_EQ(runs_, 1);
  // The driver's check then finds no error file, which it reports as a failed assembly.
  EXPECT_FALSE(plat::FileExists(dir_.file("ASL.err")));
  EXPECT_FALSE(plat::FileExists(dir_.file("ASL.hex")));
}

// The driver's entry: the back end's own assembler run through the adapter in the kit folder.
TEST_F(AfterAssembly, DriverEntryAssemblesThroughTheAdapter) {
  State.Program_folder = cvtest::KitDir() + "/bin/dodevurer/corvane08";
  ASSERT_FALSE(b8::Find_assembler_program().empty()) << "the adapter is not in " << State.Program_folder;
  Write_program();
  Assemble_first();
  ASSERT_TRUE(b8::Optimise_after_assembly());
  EXPECT_EQ(State.Assembler_exit_code, 0);
  EXPECT_EQ(b8::Check_assembler_errors(), 0);  // what the driver checks next
  EXPECT_TRUE(plat::FileExists(dir_.file("ASL.hex")));
  std::string listing = dir_.read("ASL.lst");
  EXPECT_NE(listing.find("RCALL SUB1"), std::string::npos);
  EXPECT_NE(listing.find("BZ START"), std::string::npos);
}

}  // namespace
