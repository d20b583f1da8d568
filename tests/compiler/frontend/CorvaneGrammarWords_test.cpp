// The words both language grammars read alike, asked of one grammar in each token numbering: every
// terminal answers the same in both (the one table compares in one numbering, so the exchanged
// numbers of "." and VOLATILE must not leak into an answer), and the choices whose two sides the
// productions rely on differ where they must.
#include "compiler/frontend/CorvaneGrammarWords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compiler/frontend/CorvaneScanner.h"
#include "compiler/frontend/CorvaneTokens.h"

namespace {

using cv::TCorvaneNumbering;
using cv::TStatementWord;
namespace pass = cv::PassSym;

// A grammar that only answers the shared word questions.
class TWords : public cv::TCorvaneLanguageGrammar {
 public:
  explicit TWords(TCorvaneNumbering numbering) : TCorvaneLanguageGrammar(Scanner(numbering)) {}

  using TCorvaneLanguageGrammar::BinaryCode;
  using TCorvaneLanguageGrammar::CompoundCode;
  using TCorvaneLanguageGrammar::ConversionName;
  using TCorvaneLanguageGrammar::DeclarationWord;
  using TCorvaneLanguageGrammar::IsBasicType;
  using TCorvaneLanguageGrammar::IsNumber;
  using TCorvaneLanguageGrammar::LeaveTarget;
  using TCorvaneLanguageGrammar::StartsBlockItem;
  using TCorvaneLanguageGrammar::StartsDeclaration;
  using TCorvaneLanguageGrammar::StartsDesignator;
  using TCorvaneLanguageGrammar::StatementWord;
  using TCorvaneLanguageGrammar::SystemKind;

 protected:
  void ParseStart() override {}

 private:
  static std::unique_ptr<cv::TCorvaneScanner> Scanner(TCorvaneNumbering numbering) {
    if (numbering == TCorvaneNumbering::Pass) return std::make_unique<cv::TCorvanePassScanner>();
    return std::make_unique<cv::TCorvaneBasicScanner>();
  }
};

std::string Name(const char* name) {
  return name != nullptr ? name : "-";
}

TEST(GrammarWords, EveryTerminalAnswersAlikeInBothNumberings) {
  TWords declarationPass(TCorvaneNumbering::Pass);
  TWords mainParser(TCorvaneNumbering::Basic);
  for (int t = 0; t <= cv::kLastTerminal; ++t) {
    const int b = cv::FromPassNumber(t, TCorvaneNumbering::Basic);
    SCOPED_TRACE("terminal " + std::to_string(t));
    EXPECT_EQ(declarationPass.StatementWord(t), mainParser.StatementWord(b));
    EXPECT_EQ(declarationPass.StartsBlockItem(t), mainParser.StartsBlockItem(b));
    EXPECT_EQ(declarationPass.StartsDesignator(t), mainParser.StartsDesignator(b));
    EXPECT_EQ(declarationPass.DeclarationWord(t), mainParser.DeclarationWord(b));
    EXPECT_EQ(declarationPass.StartsDeclaration(t), mainParser.StartsDeclaration(b));
    EXPECT_EQ(declarationPass.IsBasicType(t), mainParser.IsBasicType(b));
    EXPECT_EQ(declarationPass.IsNumber(t), mainParser.IsNumber(b));
    EXPECT_EQ(Name(declarationPass.ConversionName(t)), Name(mainParser.ConversionName(b)));
    EXPECT_EQ(declarationPass.SystemKind(t), mainParser.SystemKind(b));
    EXPECT_EQ(declarationPass.CompoundCode(t), mainParser.CompoundCode(b));
    for (bool exit : {true, false})
      EXPECT_EQ(declarationPass.LeaveTarget(exit, t), mainParser.LeaveTarget(exit, b));
    for (int level = 1; level <= 13; ++level)
      EXPECT_EQ(declarationPass.BinaryCode(level, t), mainParser.BinaryCode(level, b)) << "level " << level;
  }
}

TEST(GrammarWords, TheExchangedNumbersKeepTheirOwnWords) {
  // "." starts an assignment (a WITH-relative designator) in both grammars; VOLATILE, which has
  // "."'s number in the main parser's numbering, starts no statement.
  TWords mainParser(TCorvaneNumbering::Basic);
  EXPECT_EQ(mainParser.StatementWord(cv::BasicSym::tDot), TStatementWord::assignment);
  EXPECT_EQ(mainParser.StatementWord(cv::BasicSym::tVolatile), TStatementWord::none);
  EXPECT_EQ(mainParser.StatementWord(pass::tDot), TStatementWord::none) << "that number is VOLATILE there";
}

TEST(GrammarWords, ALocalDeclarationIsABlockItemButNoStatement) {
  TWords words(TCorvaneNumbering::Pass);
  for (int t : {pass::tDim, pass::tStatic, pass::tConst}) {
    EXPECT_TRUE(words.StartsBlockItem(t)) << t;
    EXPECT_EQ(words.StatementWord(t), TStatementWord::none) << t;
  }
  EXPECT_FALSE(words.StartsBlockItem(pass::tEnd));
}

TEST(GrammarWords, ContinueLeavesOnlyLoopsWhereExitLeavesProceduresAndSelectToo) {
  TWords words(TCorvaneNumbering::Pass);
  for (int t : {pass::tDo, pass::tFor, pass::tWhile}) {
    EXPECT_TRUE(words.LeaveTarget(true, t)) << t;
    EXPECT_TRUE(words.LeaveTarget(false, t)) << t;
  }
  for (int t : {pass::tSub, pass::tFunction, pass::tInterrupt, pass::tSelect}) {
    EXPECT_TRUE(words.LeaveTarget(true, t)) << t;
    EXPECT_FALSE(words.LeaveTarget(false, t)) << t;
  }
  EXPECT_FALSE(words.LeaveTarget(true, pass::tIf));
}

}  // namespace
