// The declarations of a program as the declaration pass builds them from source text, resolved
// by the tree's passes: types recorded as text and bound later, SYSTEM registers and their
// register lines, structures and enumerations, and the numbered diagnostics at their positions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AstTestKit.h"
#include "compiler/ast/CorvanePass.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecEnum.h"
#include "compiler/ast/cASTDecOption.h"
#include "compiler/ast/cASTDecStruct.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/driver/cASTErrorText.h"
#include "compiler/frontend/CorvaneSyntaxTexts.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/Text.h"

namespace {

using cv::TSym;

class ParsedDeclarations : public ::testing::Test {
 protected:
  ParsedDeclarations() {
    asttest::SuiteKit::Select("Corvane 8");
    cv::RegisterSyntaxTerminals();
    tree.Clear();
  }
  ~ParsedDeclarations() override { cv::PreControl().Reset(); }

  // Parses the text as the compile sequence hands it over, then runs the semantic passes.
  bool Compile(const std::string& text) {
    cv::TCorvanePass pass;
    pass.tree = &tree;
    pass.filePath = "/project/main.bas";
    syntaxErrors = 0;
    pass.OnSyntaxError = [this](cv::TCocoRGrammar&, int n, cv::TPosition p) {
      ++syntaxErrors;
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

  asttest::SuiteKit kit;
  asttest::DiagnosticsGuard guard;
  cv::TAST tree;
  int syntaxErrors = 0;
  std::string syntaxText;
};

TEST_F(ParsedDeclarations, AProgramsDeclarationsResolveToSizesOffsetsAndAddresses) {
  ASSERT_TRUE(
      Compile("System PORTB As Byte Absolute $F81\n"
              "System TMR1L As Byte Absolute $FCE\n"
              "System TMR1H As Byte Absolute $FCF\n"
              "Structure TRec\n"
              "  Dim Count As Byte\n"
              "  Dim Flags, Ready As Bit\n"
              "  Dim Total As UShort\n"
              "End Structure\n"
              "Enum TMode\n"
              "  Idle\n"
              "  Run = 5\n"
              "  Halt\n"
              "End Enum\n"
              "Dim Rec As TRec\n"
              "Dim Name As String(12)\n"
              "Dim Led As PORTB.3\n"
              "Dim Buffer(8) As Byte\n"))
      << syntaxErrors;
  EXPECT_EQ(syntaxErrors, 0);
  EXPECT_TRUE(asttest::Diagnostics().empty()) << asttest::Diagnostics().front();
  ASSERT_NE(Find("TRec"), nullptr);
  EXPECT_EQ(Find("TRec")->SizeInBits(), 32);
  auto* structure = dynamic_cast<cv::TASTDecStruct*>(Find("TRec")->declaringNode);
  ASSERT_NE(structure, nullptr);
  EXPECT_EQ(structure->FindLocalSymbol("Total")->bitOffset, 8);
  EXPECT_EQ(structure->FindLocalSymbol("Flags")->bitOffset, 24);
  EXPECT_EQ(structure->FindLocalSymbol("Ready")->bitOffset, 25);
  auto* enumeration = dynamic_cast<cv::TASTDecEnum*>(Find("TMode")->declaringNode);
  ASSERT_NE(enumeration, nullptr);
  EXPECT_EQ(enumeration->FindLocalSymbol("Halt")->ordinalValue, 6);
  EXPECT_EQ(Find("Rec")->SizeInBits(), 32);
  EXPECT_EQ(Find("Name")->SizeInBits(), 96);
  EXPECT_EQ(Find("Led")->SizeInBits(), 1);
  EXPECT_EQ(Find("Led")->bitOffset, 3);
  EXPECT_EQ(Find("Led")->baseVariable, Find("PORTB"));
  EXPECT_EQ(Find("Buffer")->elementCount, 8);

  std::vector<std::string> lines;
  tree.MainUnit()->ListVariables(lines);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"PORTB=0x0F81", "TMR1L=0x0FCE", "TMR1LH=0x0FCF", "TMR1H=0x0FCF"}));
}

TEST_F(ParsedDeclarations, DiagnosticsOfDeclarationsAtTheirPositions) {
  ASSERT_TRUE(
      Compile("Dim A As Nowhere\n"
              "Dim S As String(1)\n"
              "Type Float = Single\n"
              "Dim R As CBIT(Float)\n"
              "Dim X(4) As Byte\n"
              "Dim E As X(4)\n"))
      << syntaxText;
  // Each error on the line of its declaration (the columns are the parser's positions).
  const auto lines = asttest::Diagnostics();
  struct Expected {
    int line;
    int number;
    const char* extra;
  };
  const Expected expected[] = {{1, 34, "Nowhere"}, {2, 20, ""}, {4, 75, ""}, {6, 45, "X"}};
  ASSERT_EQ(lines.size(), std::size(expected)) << plat::JoinCrLf(lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string head = "\"/project/main.bas\", " + std::to_string(expected[i].line) + ", ";
    EXPECT_NE(lines[i].find(head), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(cv::SemanticErrorText(expected[i].number, expected[i].extra)), std::string::npos)
        << lines[i];
  }
}

// A structure that holds itself has no size: error 37 at the member. Two structures cannot hold
// each other, since a member's type must be declared before it. The passes end either way.
TEST_F(ParsedDeclarations, AStructureThatContainsItselfIsError37) {
  ASSERT_TRUE(
      Compile("Structure Node\n  Value As Byte\n  Inner As Node\nEnd Structure\n"
              "Structure A\n  ToB As B\nEnd Structure\nStructure B\n  ToA As A\nEnd Structure\n"
              "Dim N As Node\nDim X As A\n"))
      << syntaxText;
  EXPECT_EQ(asttest::Diagnostics(), (std::vector<std::string>{Err(37, {3, 12}), Err(34, {6, 10}, "B")}));
}

TEST_F(ParsedDeclarations, TheCompileSequenceReadsAssignedFuseValuesOfTheProgram) {
  ASSERT_TRUE(Compile("Dim Counter As Byte\n")) << syntaxText;
  cv::TASTNode* main = tree.MainUnit();
  ASSERT_NE(main, nullptr);
  auto fuse = [&](const std::string& name, int line) {
    return std::make_unique<cv::TASTDecFuse>(main, cv::TPosition{line, 8}, cv::kScopePrivate, name);
  };
  auto defined = fuse("WDT", 2);
  defined->AddAllowedValue(cv::TASTExpConstString::FromValue(nullptr, {2, 20}, "ON"));
  defined->AddAllowedValue(cv::TASTExpConstString::FromValue(nullptr, {2, 26}, "OFF"));
  EXPECT_EQ(cv::ConfigFuseValue(tree, "wdt"), std::nullopt);  // never assigned
  auto assigned = fuse("WDT", 3);
  assigned->SetValue(cv::TASTExpConstString::FromValue(nullptr, {3, 20}, "ON"));
  EXPECT_EQ(cv::ConfigFuseValue(tree, "wdt"), std::optional<std::string>("ON"));
  EXPECT_EQ(cv::ConfigFuseValue(tree, "Counter"), std::nullopt);  // no fuse
  EXPECT_EQ(cv::ConfigFuseValue(tree, "BOREN"), std::nullopt);
}

}  // namespace
