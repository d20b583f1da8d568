#include "compiler/ast/cASTDatabase.h"

#include <gtest/gtest.h>

#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreExp.h"
#include "support/ParamName.h"

namespace {

using cv::TASTDatabase;

struct SpellingCase {
  const char* asked;
  const char* spelled;
  bool keyword;
};

class KeywordSpellings : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(KeywordSpellings, CanonicalCaseOrUnchanged) {
  TASTDatabase db;
  const SpellingCase& c = GetParam();
  EXPECT_EQ(db.KeywordSpelling(c.asked), c.spelled);
  EXPECT_EQ(db.IsKeyword(c.asked), c.keyword);
}

INSTANTIATE_TEST_SUITE_P(
    Words, KeywordSpellings,
    ::testing::Values(SpellingCase{"orelse", "OrElse", true}, SpellingCase{"portb", "portb", false},
                      SpellingCase{"HANDLES", "Handles", true}, SpellingCase{"eeprom", "EEPROM", true},
                      SpellingCase{"byrefconst", "ByRefConst", true}, SpellingCase{"ifsym", "IfSym", true},
                      SpellingCase{"NotInline", "NotInline", true}, SpellingCase{"", "", false},
                      SpellingCase{"Orelse2", "Orelse2", false}),
    CVTEST_NAME_BY(asked));

TEST(KeywordDatabase, HoldsTheReservedWordsEachOnce) {
  TASTDatabase db;
  EXPECT_EQ(db.KeywordCount(), 122u);
  EXPECT_EQ(db.KeywordSpelling("absolute"), "Absolute");
  EXPECT_EQ(db.KeywordSpelling("raiseevent"), "RaiseEvent");
}

TEST(KeywordDatabase, TheFirstTokenDefinitionWins) {
  TASTDatabase db;
  db.AddDefine("MyTok", 3);
  db.AddDefine("MYTOK", 5);
  EXPECT_EQ(db.DefineValue("mytok"), 3);
  EXPECT_EQ(db.DefineSpelling("MYTOK"), "MyTok");
  EXPECT_EQ(db.DefineSpelling("other"), "other");
  EXPECT_EQ(db.DefineValue("other"), -1);
  EXPECT_TRUE(db.HasDefine("mytok"));
}

TEST(KeywordDatabase, DefinePositionsPackLineAndColumnFromZero) {
  TASTDatabase db;
  db.AddDefine("T", 2);
  db.SetDefinePosition("t", 12, 5);
  EXPECT_EQ(db.DefinePosition("T") >> 16, 11);
  EXPECT_EQ(db.DefinePosition("T") & 0xFFFF, 4);
  db.SetDefinePosition("T", 40, 1);
  EXPECT_EQ(db.DefinePosition("T") >> 16, 11) << "a position already set stays";

  db.AddDefine("U", 2);
  db.SetDefinePosition("U", 1, 1);
  EXPECT_EQ(db.DefinePosition("U"), 0) << "line 1, column 1 packs to 0";
  db.SetDefinePosition("U", 3, 3);
  EXPECT_EQ(db.DefinePosition("U"), (2 << 16) | 2) << "and can be set again";

  db.SetDefinePosition("unrecorded", 3, 3);
  EXPECT_FALSE(db.HasDefine("unrecorded"));
}

TEST(KeywordDatabase, TheNameSetStaysEmptyAndDefinesCanBeCleared) {
  TASTDatabase db;
  db.AddName("Counter");
  EXPECT_FALSE(db.HasName("Counter"));
  db.AddDefine("T", 1);
  db.ClearDefines();
  EXPECT_FALSE(db.HasDefine("T"));
  EXPECT_TRUE(db.IsKeyword("Dim")) << "the keywords stay";
}

TEST(KeywordDatabase, TheTokenDirectiveRecordsIntoTheProcessDatabase) {
  cv::TProject project;
  cv::TPreError errors(nullptr);
  cv::TPreControl store(project, errors);
  cv::ConnectTokenRecorder(store);
  store.TokenDirective("RecorderTok", nullptr, {7, 3});
  store.TokenDirective("RECORDERTOK", nullptr, {9, 9});
  EXPECT_EQ(cv::ASTDatabase().DefineValue("recordertok"), 2) << "no value: 2";
  EXPECT_EQ(cv::ASTDatabase().DefineSpelling("recordertok"), "RecorderTok");
  EXPECT_EQ(cv::ASTDatabase().DefinePosition("RecorderTok"), (6 << 16) | 2);
  cv::ASTDatabase().ClearDefines();
}

}  // namespace
