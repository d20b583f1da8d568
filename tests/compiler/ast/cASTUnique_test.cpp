#include "compiler/ast/cASTUnique.h"

#include <gtest/gtest.h>

#include <set>

#include "AstTestKit.h"
#include "platform/Text.h"
#include "support/ParamName.h"

namespace {

using cv::TASTUnique;

TEST(UniqueNames, OutsideToolsuitesCountPerBaseNameIgnoringCase) {
  TASTUnique u;
  EXPECT_EQ(u.UniqueName("Loop", cv::dkGCC), "Loop0");
  EXPECT_EQ(u.UniqueName("Loop", cv::dkGCC), "Loop1");
  EXPECT_EQ(u.UniqueName("LOOP", cv::dkGCC), "LOOP2");
  EXPECT_EQ(u.UniqueName("Temp$", cv::dkAllied8), "Temp_0");
  EXPECT_EQ(u.UniqueName("TEMP$", cv::dkPBP), "TEMP_1") << "Temp$ and TEMP$ share a counter";
}

TEST(UniqueNames, NativeKindsCutLongNamesAndShareOneCounter) {
  TASTUnique u;
  const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters
  EXPECT_EQ(u.UniqueName(longName, cv::dkNative), "ABCDEFGHIJKLMNOPQRST_0");
  EXPECT_EQ(u.UniqueName("Loop", cv::dkNative), "Loop1");
  EXPECT_EQ(u.UniqueName("Loop", cv::dkQuorvel), "Loop2");
  EXPECT_EQ(u.UniqueName("Exactly20Characters_", cv::dkNative), "Exactly20Characters_3")
      << "20 characters are not cut";
}

TEST(UniqueNames, OverloadNamesCountPerBaseName) {
  TASTUnique u;
  EXPECT_EQ(u.OverloadName("Print$"), "OL_0_Print_");
  EXPECT_EQ(u.OverloadName("Print$"), "OL_1_Print_");
  EXPECT_EQ(u.NextCount("print$"), 2) << "the counter is shared with NextCount";
  EXPECT_EQ(TASTUnique::CleanName("a$b$"), "a_b_");
}

TEST(UniqueNames, ResetStartsEveryCounterAgain) {
  TASTUnique u;
  u.UniqueName("Loop", cv::dkGCC);
  u.NextProcNumber();
  u.NextStructNumber();
  u.NextPlaceNumber();
  u.Reset();
  EXPECT_EQ(u.NextProcNumber(), 1);
  EXPECT_EQ(u.NextProcNumber(), 2);
  EXPECT_EQ(u.NextStructNumber(), 1);
  EXPECT_EQ(u.NextPlaceNumber(), 0);
  EXPECT_EQ(u.NextPlaceNumber(), 1);
  EXPECT_EQ(u.UniqueName("Loop", cv::dkGCC), "Loop0");
  EXPECT_EQ(u.UniqueName("Wait", cv::dkNative), "Wait0") << "the global counter starts at 0 again";
}

TEST(UniqueNames, TheSelectedToolsuiteKindChoosesTheRule) {
  asttest::SuiteKit kit;
  TASTUnique u;
  asttest::SuiteKit::Select("Corvane 8");
  EXPECT_EQ(u.UniqueName("L"), "L0");
  EXPECT_EQ(u.UniqueName("M"), "M1");
  asttest::SuiteKit::Select("Corvane 16");
  EXPECT_EQ(u.UniqueName("M"), "M0");
}

// ---- names that the plain rule would give twice ------------------------------------------

struct CollisionCase {
  const char* what;
  uint8_t kind;
  std::vector<std::string> requests;  // "OL:" asks for an overload name
};

class UniqueOverCollisions : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(UniqueOverCollisions, NoTwoRequestsGetTheSameName) {
  const CollisionCase& c = GetParam();
  TASTUnique u;
  std::set<std::string> seen;
  std::vector<std::string> names;
  for (const std::string& request : c.requests) {
    const std::string name = request.rfind("OL:", 0) == 0
                                 ? u.OverloadName(request.substr(3))
                                 : u.UniqueName(request, static_cast<cv::TDodevurerKind>(c.kind));
    names.push_back(name);
    EXPECT_TRUE(seen.insert(plat::LowerAscii(name)).second) << c.what << ": " << name << " given twice";
    EXPECT_TRUE(u.WasIssued(name));
  }
  // The first name is always the plain rule's.
  const std::string& first = c.requests.front();
  if (first.rfind("OL:", 0) != 0) {
    const std::string clean = TASTUnique::CleanName(first);
    EXPECT_EQ(names.front().substr(0, std::min<size_t>(clean.size(), 20)), clean.substr(0, 20)) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, UniqueOverCollisions,
    ::testing::Values(
        CollisionCase{"dollar and underscore clean alike", 6, {"X$", "X_", "X$", "X_"}},
        CollisionCase{"dollar and underscore native", 0, {"X$", "X_", "X$"}},
        CollisionCase{"trailing digits against the count",
                      6,
                      {"Loop1", "Loop", "Loop", "Loop", "Loop", "Loop", "Loop", "Loop", "Loop", "Loop",
                       "Loop", "Loop", "Loop1"}},
        CollisionCase{"trailing digits against the global counter",
                      0,
                      {"Loop1", "Loop", "Loop", "Loop", "Loop", "Loop", "Loop", "Loop", "Loop", "Loop",
                       "Loop", "Loop"}},
        CollisionCase{"long names with one prefix",
                      0,
                      {"ABCDEFGHIJKLMNOPQRSTuvwxy", "ABCDEFGHIJKLMNOPQRSTzzzzz", "ABCDEFGHIJKLMNOPQRST_"}},
        CollisionCase{"names differing in case only", 6, {"Loop", "LOOP", "loop_", "LOOP$"}},
        CollisionCase{"overload names of dollar and underscore", 6, {"OL:Print$", "OL:Print_", "OL:Print$"}},
        CollisionCase{"overload names against unique names", 6, {"OL:A1", "OL_0_A", "OL_0_A", "OL:A1"}},
        CollisionCase{"digit names", 3, {"A1", "A", "A11", "A1", "A"}}),
    CVTEST_NAME_BY(what));

TEST(UniqueNames, NamesThatDoNotCollideKeepThePlainRule) {
  TASTUnique u;
  EXPECT_EQ(u.UniqueName("X$", cv::dkGCC), "X_0");
  EXPECT_EQ(u.UniqueName("X_", cv::dkGCC), "X_1") << "X_0 was given to X$";
  EXPECT_EQ(u.UniqueName("X_", cv::dkGCC), "X_2");
  EXPECT_EQ(u.UniqueName("X$", cv::dkGCC), "X_3") << "X$'s own count 1 gave X_1, taken, and so on";
  EXPECT_EQ(u.UniqueName("Y", cv::dkGCC), "Y0");
}

// ---- listing flags ----------------------------------------------------------------------

TEST(ListingFlags, TheDebugFlagReadsFalseOnTheThirtyTwoBitCore) {
  asttest::SuiteKit kit;
  cv::SetDebugMode(true);
  asttest::SuiteKit::Select("Corvane 16");
  EXPECT_TRUE(cv::IsDebugMode());
  asttest::SuiteKit::Select("Corvane 32");
  EXPECT_FALSE(cv::IsDebugMode());
  cv::SetDebugMode(false);
}

}  // namespace
