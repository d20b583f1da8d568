// Conditional scopes: which lines of a file stay after an #IF chain, nested regions, the #IFDEF
// and #IFNDEF tests, and #ERROR / #WARNING. The directive grammar's calls are made directly, one
// source line per directive, so a test reads like the source it stands for.
#include "compiler/frontend/cPreScope.h"

#include "PreTestKit.h"

namespace {

using namespace pretest;

class ScopeTest : public StoreFixture {
 protected:
  ScopeTest() {
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = "line " + std::to_string(i + 1);
  }
  // The numbers of the lines that still hold text, among the first n.
  std::vector<int> Kept(int n) const {
    std::vector<int> kept;
    for (int i = 0; i < n; ++i)
      if (!lines[static_cast<size_t>(i)].empty()) kept.push_back(i + 1);
    return kept;
  }
  static TPosition L(int32_t line) { return {line, 10}; }
};

TEST_F(ScopeTest, OnlyTheFirstTrueBranchOfAChainRemains) {
  // 1 #IF false   3 #ELSEIF true   5 #ELSEIF true   7 #ELSE   9 #ENDIF
  store.IfDirective(Bool(false, L(1)), L(1));
  store.ElseIfDirective(Bool(true, L(3)), L(3));
  store.ElseIfDirective(Bool(true, L(5)), L(5));
  store.ElseDirective(L(7));
  store.EndIfDirective(L(9));
  EXPECT_EQ(Kept(10), (std::vector<int>{4, 10}));
  EXPECT_EQ(lines.size(), 40u) << "lines are blanked, never removed";
  EXPECT_EQ(store.ScopeDepth(), 1u) << "only the file scope is left";
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ScopeTest, BranchesOfSimpleChains) {
  struct {
    const char* name;
    bool ifValue;
    bool withElse;
    std::vector<int> kept;  // of lines 1-6: 1 #IF, 2, 3 #ELSE (when present), 4, 5 #ENDIF, 6
  } cases[] = {
      {"TrueWithElse", true, true, {2, 6}},
      {"FalseWithElse", false, true, {4, 6}},
      {"TrueWithoutElse", true, false, {2, 3, 4, 6}},
      {"FalseWithoutElse", false, false, {6}},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = "line";
    store.IfDirective(Bool(c.ifValue, L(1)), L(1));
    if (c.withElse) store.ElseDirective(L(3));
    store.EndIfDirective(L(5));
    EXPECT_EQ(Kept(6), c.kept) << c.name;
    EXPECT_EQ(store.ScopeDepth(), 1u) << c.name;
  }
}

TEST_F(ScopeTest, NestedIfInsideAnInactiveRegionNeitherEvaluatesNorReports) {
  // 1 #IF false  2  3 #IF <nothing>  4  5 #ELSEIF 5  6  7 #ELSE  8  9 #ENDIF  10  11 #ENDIF
  store.IfDirective(Bool(false, L(1)), L(1));
  store.IfDirective(nullptr, L(3));  // would be error 14 if it counted
  EXPECT_TRUE(store.IsInsideInactive());
  store.ElseIfDirective(Ord(5, L(5)), L(5));  // would be error 25
  store.ElseDirective(L(7));
  EXPECT_TRUE(store.IsScopeActive()) << "the inner scope keeps its own activity";
  store.EndIfDirective(L(9));
  EXPECT_FALSE(store.IsScopeActive());
  store.EndIfDirective(L(11));
  EXPECT_EQ(Kept(12), (std::vector<int>{12}));
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ScopeTest, NestedActiveScopesBlankTheirOwnRegions) {
  // 1 #IF true  2  3 #IF false  4  5 #ENDIF  6  7 #ENDIF  8
  store.IfDirective(Bool(true, L(1)), L(1));
  store.IfDirective(Bool(false, L(3)), L(3));
  store.EndIfDirective(L(5));
  store.EndIfDirective(L(7));
  EXPECT_EQ(Kept(8), (std::vector<int>{2, 6, 8}));
}

TEST_F(ScopeTest, ConditionErrors) {
  store.IfDirective(nullptr, L(1));
  store.EndIfDirective(L(2));
  store.IfDirective(Ord(1, {3, 4}), L(3));
  store.EndIfDirective(L(4));
  store.IfDirective(Bool(false, L(5)), L(5));
  store.ElseIfDirective(nullptr, L(6));
  store.ElseIfDirective(Str("x", {7, 9}), L(7));
  store.EndIfDirective(L(8));
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{Err(14, L(1)), Err(25, {3, 4}), Err(14, L(6)), Err(25, {7, 9})}));
  EXPECT_EQ(store.ScopeDepth(), 1u);
}

TEST_F(ScopeTest, AnIfThatReportedAnErrorStaysActive) {
  store.IfDirective(Ord(1, L(1)), L(1));
  EXPECT_TRUE(store.IsScopeActive());
  store.ElseDirective(L(3));
  EXPECT_FALSE(store.IsScopeActive());
  store.EndIfDirective(L(5));
  EXPECT_EQ(Kept(6), (std::vector<int>{2, 6}));
}

TEST_F(ScopeTest, IfDefAndIfNDefBySymbolState) {
  Define("DEF");
  Define("UNDEF");
  store.UndefineDirective("UNDEF", {2, 1});
  Const("CON", Ord(1));
  store.VariableDirective("SYS", Ord(1), {2, 1});
  Option("OPT", Ord(1));
  ASSERT_TRUE(Lines().empty());
  struct {
    const char* name;
    bool ifdefActive;
    bool ifndefActive;
  } cases[] = {
      {"DEF", true, false},  {"def", true, false}, {"UNDEF", false, true},   {"CON", false, false},
      {"SYS", false, false}, {"OPT", true, false}, {"missing", false, true},
  };
  for (const auto& c : cases) {
    store.IfDefDirective(c.name, L(1));
    EXPECT_EQ(store.IsScopeActive(), c.ifdefActive) << "#IFDEF " << c.name;
    store.EndIfDirective(L(2));
    store.IfNDefDirective(c.name, L(1));
    EXPECT_EQ(store.IsScopeActive(), c.ifndefActive) << "#IFNDEF " << c.name;
    store.EndIfDirective(L(2));
  }
  EXPECT_EQ(store.ScopeDepth(), 1u);
}

TEST_F(ScopeTest, IfDefElseTakesTheOtherBranch) {
  // 1 #IFDEF X  2  3 #ELSE  4  5 #ENDIF
  store.IfDefDirective("X", L(1));
  store.ElseDirective(L(3));
  store.EndIfDirective(L(5));
  EXPECT_EQ(Kept(6), (std::vector<int>{4, 6}));
}

TEST_F(ScopeTest, DirectivesInsideAnInactiveRegionDoNothing) {
  store.IfDirective(Bool(false, L(1)), L(1));
  Const("C", Ord(1));
  Define("D", Ord(2));
  store.VariableDirective("V", Ord(3), {2, 1});
  store.UndefineDirective("missing", {2, 1});  // would be error 11
  store.ErrorDirective(Str("stop"), nullptr, {2, 1});
  store.EndIfDirective(L(3));
  EXPECT_EQ(store.FindSymbol("C"), nullptr);
  EXPECT_EQ(store.FindSymbol("D"), nullptr);
  EXPECT_EQ(store.FindSymbol("V"), nullptr);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ScopeTest, StackWithoutLinesOrScopes) {
  store.PopScope();
  EXPECT_EQ(store.ScopeDepth(), 0u);
  EXPECT_TRUE(store.IsScopeActive()) << "an empty stack is active";
  EXPECT_FALSE(store.IsInsideInactive());
  store.PushScope();
  EXPECT_EQ(store.ScopeDepth(), 0u) << "nothing to copy from";
  store.BlankDirectiveLine(L(1));
  store.EndIfDirective(L(1));  // pops nothing
  store.IfDirective(Bool(true), L(1));
  EXPECT_EQ(store.ScopeDepth(), 0u);

  // A file scope without lines never becomes inactive.
  store.PushFileScope("other.bas", nullptr);
  store.IfDirective(Bool(false), L(1));
  EXPECT_TRUE(store.IsScopeActive());
  store.EndIfDirective(L(2));
}

TEST_F(ScopeTest, RegionsPastTheEndOfTheListAreCut) {
  std::vector<std::string> shortList = {"a", "b", "c"};
  store.PushFileScope("short.bas", &shortList);
  store.IfDirective(Bool(false, {2, 1}), {2, 1});
  store.EndIfDirective({9, 1});
  EXPECT_EQ(shortList, (std::vector<std::string>{"a", "", ""}));
  store.SetInactive({0, 1});
  store.BlankInactiveRegion({3, 1});
  EXPECT_EQ(shortList[0], "a") << "a region start below 1 blanks nothing";
}

TEST_F(ScopeTest, FileScopesSetTheCurrentFile) {
  std::vector<std::string> inc = {"x"};
  store.PushFileScope("/work/inc.bas", &inc);
  EXPECT_EQ(diagnostics.CurrentFile(), "/work/inc.bas");
  store.PushScope();
  store.PopScope();
  EXPECT_EQ(diagnostics.CurrentFile(), "/work/inc.bas");
  store.PopScope();
  EXPECT_EQ(diagnostics.CurrentFile(), kFile);
}

// ---------------------------------------------------------------------------------------------
// #ERROR and #WARNING

TEST_F(ScopeTest, MessagesGoToTheTextOrToTheNamedOptionsDeclaration) {
  using H = cv::TASTError::THead;
  std::vector<std::string> inc(10, "x");
  store.PushFileScope("/work/board.bas", &inc);
  store.OptionDirective("BAUD", Ord(9600, {4, 15}), false, true, {4, 8});
  store.PopScope();

  store.ErrorDirective(Str("plain", {6, 8}), nullptr, {6, 20});
  store.WarningDirective(Str("careful", {7, 10}), nullptr, {7, 20});
  store.ErrorDirective(Str("bad baud", {8, 8}), store.EvalIdentifier("BAUD", {8, 20}), {8, 25});
  store.WarningDirective(Str("odd baud", {9, 8}), store.EvalIdentifier("baud", {9, 20}), {9, 25});
  std::vector<std::string> expected = {
      cv::TASTError::FormatLine(H::Error, "/work/board.bas", {4, 15}, "bad baud"),
      cv::TASTError::FormatLine(H::Warning, "/work/board.bas", {4, 15}, "odd baud"),
      cv::TASTError::FormatLine(H::Error, kFile, {6, 8}, "plain"),
      cv::TASTError::FormatLine(H::Warning, kFile, {7, 10}, "careful"),
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(Kept(9), (std::vector<int>{1, 2, 3, 4, 5})) << "directive lines are blanked";
}

TEST_F(ScopeTest, FaultyMessageDirectives) {
  using H = cv::TASTError::THead;
  // Second operand not read from an identifier: error 6 at it, nothing else.
  store.ErrorDirective(Str("text"), Str("lit", {2, 14}), {2, 20});
  // Text that is no string: an ERROR, also for #WARNING.
  store.WarningDirective(Ord(5, {3, 10}), nullptr, {3, 20});
  store.ErrorDirective(nullptr, nullptr, {4, 20});
  std::vector<std::string> expected = {
      Err(6, {2, 14}),
      cv::TASTError::FormatLine(H::Error, kFile, {3, 20}, "String expression expected"),
      cv::TASTError::FormatLine(H::Error, kFile, {4, 20}, "String expression expected"),
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_TRUE(diagnostics.HasErrors());
  EXPECT_FALSE(diagnostics.HasWarnings());
}

TEST_F(ScopeTest, AWarningNamingADefineWithoutFileGoesToPositionZero) {
  using H = cv::TASTError::THead;
  // A host define is declared outside any file: it has no file and its position is (-1, -1).
  diagnostics.SetCurrentFile("");
  store.OptionDirective("HOST", Ord(1, {-1, -1}), false, false, {-1, -1});
  diagnostics.SetCurrentFile(kFile);
  store.WarningDirective(Str("w"), store.EvalIdentifier("HOST", {5, 5}), {5, 9});
  EXPECT_EQ(Lines(), (std::vector<std::string>{cv::TASTError::FormatLine(H::Warning, "", {-1, -1}, "w")}));
}

}  // namespace
