// Procedures as the declaration pass builds them from source text, through the semantic passes:
// the diagnostics of the procedure checks at the positions of the source, and the sizes the
// passes give the frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AstTestKit.h"
#include "compiler/ast/CorvanePass.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTISR.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/driver/cASTErrorText.h"
#include "compiler/frontend/CorvaneSyntaxTexts.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/Text.h"

namespace {

using cv::TSym;

class ParsedProcedures : public ::testing::Test {
 protected:
  ParsedProcedures() {
    asttest::SuiteKit::Select("Corvane 8");
    cv::RegisterSyntaxTerminals();
    tree.Clear();
  }
  ~ParsedProcedures() override {
    cv::PreControl().Reset();
    cv::ASTISR().Reset();
  }

  bool Compile(const std::string& text) {
    cv::TCorvanePass pass;
    pass.tree = &tree;
    pass.filePath = "/project/main.bas";
    pass.OnSyntaxError = [this](cv::TCocoRGrammar&, int n, cv::TPosition p) {
      syntaxText += std::to_string(n) + "@" + std::to_string(p.line) + "," + std::to_string(p.column) + " ";
    };
    pass.hooks.OnDevice = [](const std::string&, cv::TPosition) {};
    pass.hooks.OnClock = [](const std::string&, cv::TPosition) {};
    pass.hooks.OnNoDevice = [] {};
    pass.hooks.OnImport = [](std::unique_ptr<cv::TASTNode>, cv::TPosition) {};
    pass.hooks.OnModuleStart = [](cv::TCocoRGrammar&) {};
    std::vector<std::string> lines = plat::SplitLines(text);
    lines.emplace_back("end");
    pass.SetSourceLines(lines);
    pass.Execute();
    if (!pass.Successful()) return false;
    tree.ResolveDeclarations();
    tree.Resolve();
    tree.CheckTypes();
    return true;
  }
  TSym* Find(const std::string& name) const {
    return tree.MainUnit() != nullptr ? tree.MainUnit()->FindScopeSymbol(name) : nullptr;
  }
  static std::string Err(int number, cv::TPosition at, const std::string& extra = "") {
    return cv::TASTError::FormatLine(cv::TASTError::THead::Error, cv::ASTError().CurrentFile(), at,
                                     cv::SemanticErrorText(number, extra));
  }
  // The error lines only (messages about unused names left out).
  static std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (const std::string& line : cv::ASTError().LineTexts())
      if (line.rfind("ERROR", 0) == 0) errors.push_back(line);
    return errors;
  }

  asttest::SuiteKit kit;
  asttest::DiagnosticsGuard guard;
  cv::TAST tree;
  std::string syntaxText;
};

TEST_F(ParsedProcedures, TheProcedureChecksReportAtTheSourcePositions) {
  ASSERT_TRUE(
      Compile("Sub Put(b As Byte)\n"
              "End Sub\n"
              "Sub Put(v As Byte)\n"
              "End Sub\n"
              "Sub Beep(Optional tone As Byte = 3, length As UShort)\n"
              "End Sub\n"
              "Function Twice(n As Byte) As UShort\n"
              "End Function\n"
              "Compound Sub Out(Put, Twice)\n"
              "Interrupt Tick(3)\n"
              "End Interrupt\n"))
      << syntaxText;
  EXPECT_THAT(Errors(), ::testing::ElementsAre(Err(148, {3, 5}), Err(57, {5, 37}, "length"),
                                               Err(152, {9, 23}), Err(98, {10, 16})));
}

TEST_F(ParsedProcedures, ParsedFormalsSizeTheParameterArea) {
  // The body's local declarations come with the main parse; the heading gives the parameters.
  ASSERT_TRUE(
      Compile("Sub Send(ByRef target As UShort, count As Byte, Optional gain As Single = 2)\n"
              "End Sub\n"))
      << syntaxText;
  EXPECT_THAT(Errors(), ::testing::IsEmpty());
  TSym* send = Find("Send");
  ASSERT_NE(send, nullptr);
  auto* proc = dynamic_cast<cv::TASTDecProc*>(send->declaringNode);
  ASSERT_NE(proc, nullptr);
  EXPECT_EQ(proc->ParameterCount(), 3);
  EXPECT_EQ(proc->RequiredCount(), 2);
  // A 16-bit data pointer, a byte and a 32-bit real.
  EXPECT_EQ(send->parameterArea, 16 + 8 + 32);
  cv::TASTDecFormalID* gain = proc->NextFormal(proc->NextFormal(proc->FirstFormal()));
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->name, "gain");
  EXPECT_NE(cv::AsRealConstant(gain->defaultValue), nullptr);
}

}  // namespace
