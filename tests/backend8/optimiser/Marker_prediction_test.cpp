// One assembly with predicted jump forms against the two-run way, both with gpasm: for each
// working file the outcome (the rewritten file and its HEX image) must be the two-run way's byte
// for byte, in one run when the estimate holds, in two when it does not, and a file the listing
// cannot vouch for must be handed back untouched for the two-run way.
#include "backend8/optimiser/Marker_prediction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Backend8Setup.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

// --- The size estimate ---

struct TSizeCase {
  const char* line;
  int64_t bytes;
  int64_t org;
};

TEST(EstimatedLineBytes, MnemonicsDataAndDirectives) {
  const TSizeCase cases[] = {
      {"    MOVLW 5", 2, -1},
      {"START", 0, -1},
      {"LOOP: DECF 32,1,0", 2, -1},
      {"    GOTO FAR", 4, -1},
      {"    CALL SUB1", 4, -1},
      {"    MOVFF 32,33", 4, -1},
      {"    LFSR 0,256", 4, -1},
      {"    NOP;#REQ#_GOTO QBCDSTD", 2, -1},
      {"NOP;[BRA#] START", 2, -1},
      {"    NOP;#REQ#_BJUMP 1,STATUS,2,START", 2, -1},
      {"    DB 1,2,3", 4, -1},
      {"    DB \"AB,C\", 0", 6, -1},
      {"    DB 'X'", 2, -1},
      {"    DW 1,2,3", 6, -1},
      {"    DATA \"ABC\"", 4, -1},
      {"    FILL 0, 4096", 4096, -1},
      {"    ORG 0X18", 0, 24},
      {"    ORG 8", 0, 8},
      {"    ORG START + 2", 0, -1},
      {"X EQU 32", 0, -1},
      {" CONFIG FOSC = INTIO67", 0, -1},
      {"; a comment", 0, -1},
      {"", 0, -1},
      {"    MOVLW 5 ; GOTO X", 2, -1},
  };
  for (const TSizeCase& c : cases) {
    int64_t org = -5;
    EXPECT_EQ(b8::Estimated_line_bytes(c.line, org), c.bytes) << c.line;
    EXPECT_EQ(org, c.org) << c.line;
  }
}

// --- Against the two-run way ---

const Lines kHead = {" processor PIC18F25K22",
                     " radix DEC",
                     " errorlevel 2",
                     " expand",
                     " LIST  f = INHX32, x = on, mm = ON, n = 0, c = 255",
                     "    org 0X00",
                     "    NOP;#REQ#_GOTO QBCDSTD",
                     "QBCDSTD",
                     " LIST"};
const Lines kTail = {" LIST", "QB#ASMEND", "    END"};

struct TPredictCase {
  const char* name;
  Lines body;
  int runs;  // assembler runs of the one-assembly way; 0: it hands the file back at once
  bool final;
};

class PredictedMarkers : public ::testing::TestWithParam<TPredictCase> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    cvtest::Reset_backend8_state();
    State.Temp_folder = dir_.path() + "/";
    State.Assembler_source_path = State.Temp_folder + "ASL.QBA";
    State.Input_path = dir_.file("prog.qbi");
    services_.Run_assembler = [this] {
      ++runs_;
      const cvtest::AssembleResult r = cvtest::AssembleFile(State.Assembler_source_path);
      State.Assembler_exit_code = r.exitCode;
      return r.ran;
    };
  }

  std::string Working_file() const {
    Lines all = kHead;
    all.insert(all.end(), GetParam().body.begin(), GetParam().body.end());
    all.insert(all.end(), kTail.begin(), kTail.end());
    return plat::JoinLinesCrLf(all);
  }

  std::string Read(const std::string& ext) const {
    std::string bytes;
    plat::ReadFileBytes(plat::ChangeFileExt(State.Assembler_source_path, ext), bytes);
    return bytes;
  }

  cvtest::ScratchDir dir_;
  b8::Assembler_services services_;
  int runs_ = 0;
};

TEST_P(PredictedMarkers, OutcomeIsTheTwoRunWays) {
  const TPredictCase& t = GetParam();
  const std::string nop_file = Working_file();

  // The two-run way: the NOP file assembled, its markers resolved, assembled again.
  ASSERT_TRUE(plat::WriteFileAtomic(State.Assembler_source_path, nop_file));
  const cvtest::AssembleResult first = cvtest::AssembleFile(State.Assembler_source_path);
  std::string two_run_source, two_run_hex;
  if (t.final) {
    ASSERT_TRUE(first.Ok()) << first.output;
    ASSERT_TRUE(b8::Optimise_after_assembly(services_));
    two_run_source = Read(".QBA");
    two_run_hex = Read(".hex");
    ASSERT_FALSE(two_run_hex.empty());
  }
  ASSERT_EQ(State.Error_count, 0);

  runs_ = 0;
  State.Message_list = {"earlier message"};
  ASSERT_TRUE(plat::WriteFileAtomic(State.Assembler_source_path, nop_file));
  EXPECT_EQ(b8::Assemble_with_predicted_markers(services_), t.final);
  EXPECT_EQ(runs_, t.runs);
  EXPECT_EQ(State.Error_count, 0);
  EXPECT_EQ(State.Message_list, Lines{"earlier message"});
  if (t.final) {
    EXPECT_EQ(Read(".QBA"), two_run_source);
    EXPECT_EQ(Read(".hex"), two_run_hex);
  } else {
    EXPECT_EQ(Read(".QBA"), nop_file) << "the working file is handed back as written";
  }
}

// Far more lines than five digits number: the listing's numbers take a column more.
Lines Beyond_five_digit_line_numbers() {
  Lines body = {"START", "    NOP;#REQ#_GOTO FAR"};
  for (int i = 0; i < 100000; ++i) body.push_back("; a comment line");
  body.insert(body.end(), {"    NOP;#REQ#_CALL START", "    FILL 0, 3000", "FAR", "    NOP;#REQ#_GOTO START",
                           "    RETURN 0"});
  return body;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PredictedMarkers,
    ::testing::Values(
        // Every marker in reach of its short form: the estimate holds.
        TPredictCase{
            "NearTargets",
            {"START", "    MOVLW 5", "    NOP;#REQ#_CALL SUB1", "    NOP;#REQ#_BJUMP 1,STATUS,2,START",
             "    NOP;#REQ#_BJUMP 0,51,1,AFTER", "    MOVLW 6", "AFTER", "    NOP;[BRA#] START",
             "    NOP;[CALL#] SUB1", "    NOP;#REQ#_GOTO START", "SUB1", "    RETURN 0"},
            1,
            true},
        // Targets beyond the short reach, behind data the estimate counts.
        TPredictCase{"FarTargets",
                     {"START", "    NOP;#REQ#_GOTO FAR", "    NOP;#REQ#_CALL FAR",
                      "    NOP;#REQ#_BJUMP 1,51,0,FAR", "    DB \"SOME TEXT\", 0", "    FILL 0, 4096", "FAR",
                      "    NOP;#REQ#_GOTO START", "    RETURN 0"},
                     1,
                     true},
        TPredictCase{"BeyondFiveDigitLineNumbers", Beyond_five_digit_line_numbers(), 1, true},
        // A macro's expansion is larger than the estimate thinks: the forms differ, the file
        // resolved from the true addresses is assembled once more.
        TPredictCase{"MacroLargerThanEstimated",
                     {"BIG macro", "    fill 0, 2400", "    endm", "START", "    NOP;#REQ#_GOTO PAST",
                      "    BIG", "PAST", "    NOP;#REQ#_CALL START", "    RETURN 0"},
                     2,
                     true},
        // An ORG to an expression: its address in the NOP layout is unknown.
        TPredictCase{"OrgToAnExpression",
                     {"START", "    NOP;#REQ#_GOTO START", "    org QBCDSTD + 64", "    RETURN 0"},
                     0,
                     false},
        // Code the listing does not show.
        TPredictCase{"NolistInTheCode",
                     {"START", " NOLIST", "    MOVLW 1", " LIST", "    NOP;#REQ#_GOTO START"},
                     0,
                     false},
        // An assembly with errors is the two-run way's to report, with its own line numbers.
        TPredictCase{
            "AssemblerError", {"START", "    MOVLW NO_SUCH_NAME", "    NOP;#REQ#_GOTO START"}, 1, false}),
    CVTEST_NAME_BY(name));

}  // namespace
