// The whole run-time library in one file: every routine requested at once, for several clocks and
// both watchdog settings, assembles without an error (no label clashes, every register operand a
// known address) and defines every entry label of the writer's table; and the writer uses the
// library's own texts without being told to.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/runtime/Library_18.h"
#include "support/Backend8Setup.h"
#include "support/Runtime_harness.h"
#include "support/TestPaths.h"

namespace {

using b8::State;

struct Setting {
  uint32_t clock;
  bool watchdog;
};

class WholeLibrary : public cvtest::Runtime_test, public ::testing::WithParamInterface<Setting> {};

TEST_P(WholeLibrary, AssemblesWithEveryRoutine) {
  State.Clock_frequency = GetParam().clock;
  State.Watchdog_on = GetParam().watchdog;
  for (size_t r = 0; r < b8::Routine_count; ++r) b8::Request_routine(static_cast<b8::Routine>(r));
  State.Signed_multiply_request = 1;
  cvtest::Runtime_run run = Run({"    nop"});
  ASSERT_TRUE(run.assembled) << run.messages;
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(State.Error_count, 0);
  for (const b8::Library_row& row : b8::Library_rows()) {
    std::stringstream labels{std::string(row.entry_labels)};
    std::string label;
    while (std::getline(labels, label, ',')) {
      label.erase(0, label.find_first_not_of(' '));
      EXPECT_TRUE(run.symbols.count(label)) << label << " is not defined";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, WholeLibrary,
                         ::testing::Values(Setting{1000000, false}, Setting{4000000, true},
                                           Setting{20000000, false}, Setting{26000000, true},
                                           Setting{47000000, false}, Setting{64000000, true}),
                         [](const ::testing::TestParamInfo<Setting>& i) {
                           return "Hz" + std::to_string(i.param.clock) +
                                  (i.param.watchdog ? "_watchdog" : "");
                         });

// Without any registration by the caller, the writer brings the library's own texts (ctest runs
// each case in a process of its own, so nothing has registered them before).
TEST(RuntimeLibrary, WriterRegistersItsOwnTextsOnFirstUse) {
  cvtest::Reset_backend8_state();
  cvtest::ScratchDir dir;
  State.Temp_folder = dir.path() + "/";
  State.Working_file_path = State.Temp_folder + "WKNG.QBL";
  b8::Request_routine(b8::Routine::QB_DVD16x16);
  std::vector<std::string> lines = b8::Build_assembler_front();
  EXPECT_EQ(State.Error_count, 0) << (State.Message_list.empty() ? "" : State.Message_list[0]);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "QB_DVD16x16"), lines.end());
}

// A text registered before the first write keeps its row; the others are the library's.
TEST(RuntimeLibrary, TextRegisteredBeforeTheFirstWriteIsKept) {
  cvtest::Reset_backend8_state();
  ASSERT_TRUE(
      b8::Register_routine_text("QB_CTOIND", [](b8::Library_text& out) { out.Line("QB_CTOIND ; own"); }));
  b8::Request_routine(b8::Routine::QB_CTOIND);
  b8::Request_routine(b8::Routine::QB_GETA_BIT);
  std::vector<std::string> lines = b8::Build_assembler_front();
  EXPECT_EQ(State.Error_count, 0);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "QB_CTOIND ; own"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "QB_GETA_BIT"), lines.end());
}

}  // namespace
