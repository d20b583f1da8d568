// Inline assembler blocks: the lines kept and the line that ends the block, the words that may
// name program symbols, the equates of constants, variables and subs in each back end's syntax,
// the single-line form, the C back end's asm volatile statements with their escapes, and the use
// counting that leaves a block of unused code out.
#include "compiler/ast/cASTStatAsm.h"

#include <gtest/gtest.h>

#include "AstTestKit.h"
#include "StatTestKit.h"
#include "compiler/ast/cASTDecProc.h"

namespace {

using Lines = std::vector<std::string>;

// The text lines a code list holds, in order.
Lines Texts(const cv::TASTCode& code) {
  Lines out;
  for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next)
    if (auto* text = dynamic_cast<const cv::TASTPlaceLabelComment*>(s->firstPlace);
        text != nullptr && !text->Marker)
      out.push_back(text->Name);
  return out;
}

class AsmBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    cv::ASTError().Clear();
    auto declare = [&](const char* name, cv::TKindSet kinds) {
      auto s = std::make_unique<cv::TSym>(name);
      s->kinds = kinds;
      s->baseType = cv::basetype::kOrdinal;
      s->elementSize = 8;
      return scope_.AddSymbol(std::move(s));
    };
    counter_ = declare("counter", {cv::kind::kVariable});
    limit_ = declare("limit", {cv::kind::kConstant});
    limit_->ordinalValue = 5;
    declare("nop", {cv::kind::kVariable});  // never looked up: an instruction of every core
    sub_ = std::make_unique<cv::TASTDecSub>(cv::TKindSet{}, cv::TPosition{1, 5}, cv::kScopePrivate, "Blink",
                                            &scope_);
    sub_->SetInline(true);
    sub_->SetInlineAllowed(true);
    sub_->symbol->useCount = 1;
    sub_->symbol->codeName = "Blink_1";
  }
  void TearDown() override { cv::ASTError().Clear(); }

  std::unique_ptr<cv::TASTStatAsm> Block(const Lines& lines) {
    auto block = std::make_unique<cv::TASTStatAsm>(&scope_, 1, cv::TPosition{4, 1});
    for (const std::string& line : lines) EXPECT_TRUE(block->AddLine(line)) << line;
    block->Resolve();
    block->CountUse(true);
    return block;
  }
  Lines Generate(const char* suite, cv::TASTStatAsm& block) {
    kit_.Select(suite);
    code_ = std::make_unique<cv::TASTCode>();
    block.Generate(*code_);
    return Texts(*code_);
  }

  asttest::SuiteKit kit_;
  stattest::TScope scope_;
  cv::TSym* counter_ = nullptr;
  cv::TSym* limit_ = nullptr;
  std::unique_ptr<cv::TASTDecSub> sub_;
  std::unique_ptr<cv::TASTCode> code_;
};

TEST_F(AsmBlock, TheBlockKeepsItsLinesUpToEndAsm) {
  cv::TASTStatAsm block(&scope_, 1, {4, 1});
  struct TCase {
    const char* line;
    bool goesOn;
  };
  const TCase cases[] = {{"asm", true},     {"   movwf x ; \"quoted' text", true},
                         {"  END", true},   {"end  of table", true},
                         {"", true},        {"  END   ASM", false},
                         {"endasm", false}, {"  end Asm  ' comment", false}};
  for (const TCase& c : cases) EXPECT_EQ(block.AddLine(c.line), c.goesOn) << c.line;
  EXPECT_EQ(block.Lines(), (Lines{"   movwf x ; \"quoted' text", "  END", "end  of table", ""}));
}

TEST_F(AsmBlock, WordsThatMayNameSymbols) {
  EXPECT_EQ(cv::TASTStatAsm::LineWords("  movwf counter ; store counter"), (Lines{"movwf", "counter"}));
  EXPECT_EQ(cv::TASTStatAsm::LineWords("bsf PORTB,3"), (Lines{"bsf", "PORTB", "3"}));
  EXPECT_EQ(cv::TASTStatAsm::LineWords("lfsr 0, _buf+#2"), (Lines{"lfsr", "0", "_buf", "#2"}));
  EXPECT_TRUE(cv::TASTStatAsm::IsAsmKeyword("NOP"));
  EXPECT_FALSE(cv::TASTStatAsm::IsAsmKeyword("movwf"));
}

TEST_F(AsmBlock, NamesInTheLinesAreFoundOnceAndSubsStayRoutines) {
  const int32_t counterUses = counter_->useCount;
  auto block = Block(
      {"  movlw limit", "  movwf counter ; store counter", "  call Blink", "  nop", "  movf counter,w"});
  EXPECT_EQ(block->References(), (std::vector<cv::TSym*>{limit_, counter_, sub_->symbol}));
  EXPECT_EQ(counter_->useCount, counterUses + 1);  // counted once
  EXPECT_EQ(sub_->symbol->useCount, 1);            // a sub's use is not raised here
  EXPECT_FALSE(sub_->IsInline());
}

TEST_F(AsmBlock, EquatesInTheSyntaxOfEachBackEnd) {
  auto block = Block({"  movlw limit", "  call Blink", ""});
  {
    SCOPED_TRACE("native");
    const Lines lines = Generate("Corvane 8", *block);
    const std::string five = code_->NewOrdinalLiteral(5)->GetText();
    EXPECT_EQ(lines, (Lines{"   asm", "   VARIABLE limit = " + five, "   VARIABLE Blink = PROC_Blink_1",
                            "  movlw limit", "  call Blink", "   endasm"}));
  }
  {
    SCOPED_TRACE("allied 16-bit");
    const Lines lines = Generate("Gravine 24", *block);
    const std::string five = code_->NewOrdinalLiteral(5)->GetText();
    EXPECT_EQ(lines, (Lines{"   asm", "   .equ limit, " + five, "   .equ Blink, PROC_Blink_1",
                            "  movlw limit", "  call Blink", "   endasm"}));
  }
  {
    SCOPED_TRACE("C back end, 16-bit core");
    const Lines lines = Generate("Corvane 16", *block);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "   asm volatile(\".equ Blink, _PROC_Blink_1\");");
    EXPECT_EQ(lines[2], "   asm volatile(\"movlw limit\");");
    EXPECT_EQ(lines[3], "   asm volatile(\"call Blink\");");
  }
}

TEST_F(AsmBlock, AVariableIsEquatedToItsPlace) {
  auto block = Block({"  movwf counter"});
  kit_.Select("Corvane 16");
  cv::TASTCode probe;
  std::string text = probe.NewIdPlace(counter_, 8, false)->GetText();
  const size_t val = text.find(".val");
  if (val != std::string::npos) text.erase(val, 4);
  const Lines lines = Generate("Corvane 16", *block);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "   asm volatile(\".equ counter, _" + text + "\");");
}

TEST_F(AsmBlock, OneLineOnThePicBasicBackEndsIsOneAssemblerLine) {
  cv::TASTStatAsm block(&scope_, 1, {4, 1});
  block.AddLine("  nop   ");
  block.CountUse(true);
  EXPECT_EQ(Generate("PICBasic PRO", block), (Lines{"   @   nop"}));
}

TEST_F(AsmBlock, CLinesAreEscapedAndOperandsKept) {
  cv::TASTStatAsm block(&scope_, 1, {4, 1});
  block.AddLine("  .ascii \"a\\b\"");
  block.AddLine("  mov %0, w0 : : \"r\"(x)  ");
  block.AddLine("   ");
  block.CountUse(true);
  EXPECT_EQ(Generate("Corvane 32", block), (Lines{R"(   asm volatile(".ascii \"a\\b\"");)",
                                                  R"(   asm volatile("mov %0, w0" : : "r"(x));)"}));
}

TEST_F(AsmBlock, ABlockInCodeThatIsNotUsedGeneratesNothing) {
  cv::TASTStatAsm block(&scope_, 1, {4, 1});
  block.AddLine("  nop");
  block.CountUse(false);  // never below 0
  EXPECT_FALSE(block.IsUsed());
  EXPECT_TRUE(Generate("Corvane 8", block).empty());
  block.CountUse(true);
  block.CountUse(true);
  block.CountUse(false);
  EXPECT_TRUE(block.IsUsed());
  EXPECT_EQ(Generate("Corvane 8", block).size(), 3u);
  block.CountUse(false);
  EXPECT_TRUE(block.IsDead());
}

}  // namespace
