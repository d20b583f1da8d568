// The syntax-error hook to the diagnostics.
#include "compiler/frontend/CorvaneSyntaxHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/driver/cASTError.h"
#include "compiler/frontend/CorvaneSyntaxTexts.h"
#include "support/FrontendTestGrammars.h"

namespace {

using cv::TCorvaneNumbering;

// The compile sequence's hook: the diagnostics record an ERROR line in their current file with the
// table's message, at the grammar's position.
TEST(SyntaxHook, DiagnosticsRecordTheTableMessage) {
  cv::RegisterSyntaxTerminals();
  cv::TASTError diagnostics;
  diagnostics.SetCurrentFile("/work/unit.bas");
  cvtest::TScriptGrammar pass(TCorvaneNumbering::Pass);
  pass.OnSyntaxError = cv::DiagnosticsSyntaxHook(diagnostics);
  pass.script = [](cvtest::TScriptGrammar& s) {
    s.Skip(1);
    s.Expect(cv::PassSym::tDot);  // at 2
  };
  pass.SetSourceText("x 2");
  pass.Execute();
  EXPECT_FALSE(pass.Successful());

  // The main parser's "." is its 47; mapped onto the table it names the same terminal.
  cvtest::TScriptGrammar basic(TCorvaneNumbering::Basic);
  basic.OnSyntaxError = cv::DiagnosticsSyntaxHook(diagnostics, [](int n) {
    return static_cast<uint32_t>(cv::ToPassNumber(n, TCorvaneNumbering::Basic));
  });
  basic.script = [](cvtest::TScriptGrammar& s) {
    s.Skip(2);
    s.Expect(cv::BasicSym::tDot);  // at z
  };
  basic.SetSourceText("\n\nz = 1");
  basic.Execute();

  const std::vector<std::string> want = {
      cv::TASTError::FormatLine(cv::TASTError::THead::Error, "/work/unit.bas", {1, 3}, "\".\" expected"),
      cv::TASTError::FormatLine(cv::TASTError::THead::Error, "/work/unit.bas", {3, 1}, "\".\" expected"),
  };
  EXPECT_EQ(diagnostics.LineTexts(), want);
  EXPECT_TRUE(diagnostics.HasErrors());
}

}  // namespace
