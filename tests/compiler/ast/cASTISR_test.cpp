// The interrupt manager and interrupt handlers: levels sorted by number, taken numbers and
// vector names refused, the shadow-register rule, the vector and remap lines per toolsuite kind,
// the enable and disable code per core, the header arguments per core with their errors, and
// the context save and restore of an 8-bit handler with and without the shadow registers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ProcTestKit.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreExp.h"

namespace {

using cv::TASTISR;
using decltest::Err;
using decltest::Lines;
using decltest::Ord;
using decltest::Str;
using proctest::ProcTree;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The text lines of the code list, in order.
std::vector<std::string> Texts(const cv::TASTCode& code) {
  std::vector<std::string> texts;
  for (cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next)
    if (auto* line = dynamic_cast<cv::TASTPlaceLabelComment*>(s->firstPlace)) texts.push_back(line->Name);
  return texts;
}

// The opcodes of the statements that are not text lines.
std::vector<int> Opcodes(const cv::TASTCode& code) {
  std::vector<int> opcodes;
  for (cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next)
    if (dynamic_cast<cv::TASTPlaceLabelComment*>(s->firstPlace) == nullptr) opcodes.push_back(s->opcode);
  return opcodes;
}

// A handler symbol with the code name its preparation gives it.
struct THandlerSym {
  explicit THandlerSym(const std::string& name) : symbol(name) { symbol.codeName = name; }
  cv::TSym symbol;
};

// The remap options for one test, put back afterwards.
class RemapOptions {
 public:
  RemapOptions(uint32_t low, uint32_t high)
      : low_(cv::Options().isrVectorLow), high_(cv::Options().isrVectorHigh) {
    cv::Options().isrVectorLow = low;
    cv::Options().isrVectorHigh = high;
  }
  ~RemapOptions() {
    cv::Options().isrVectorLow = low_;
    cv::Options().isrVectorHigh = high_;
  }
  RemapOptions(const RemapOptions&) = delete;
  RemapOptions& operator=(const RemapOptions&) = delete;

 private:
  uint32_t low_, high_;
};

void SetOption(const std::string& name, int64_t value) {
  cv::PreControl().OptionDirective(
      name, std::make_unique<cv::TPreExpOrdinal>(value, cv::kPreKindOrdinal, cv::TPosition{1, 1}), false,
      true, {1, 1});
}

TEST(InterruptManager, LevelsAreKeptSortedAndATakenNumberOrVectorNameIsRefused) {
  ProcTree tree;
  TASTISR& isr = cv::ASTISR();
  THandlerSym high("High"), low("Low"), again("Again");
  ASSERT_NE(isr.AddLevel(2, &high.symbol, nullptr, 2), nullptr);
  ASSERT_NE(isr.AddLevel(1, &low.symbol, nullptr, 1), nullptr);
  EXPECT_EQ(isr.AddLevel(2, &again.symbol, nullptr, 2), nullptr);
  ASSERT_EQ(isr.Levels().size(), 2u);
  EXPECT_EQ(isr.Levels()[0]->number, 1);
  EXPECT_EQ(isr.Levels()[1]->number, 2);
  EXPECT_FALSE(isr.SingleLevelOne());
  // Named levels take running numbers from 1; the name is compared without letter case.
  isr.Reset();
  EXPECT_FALSE(isr.HasLevels());
  ASSERT_NE(isr.AddNamedLevel("_T1Interrupt", "IEC0.3", nullptr, &high.symbol, "IPL1AUTO", "4"), nullptr);
  EXPECT_EQ(isr.AddNamedLevel("_t1interrupt", "IEC0.3", nullptr, &low.symbol, "IPL1AUTO", "4"), nullptr);
  ASSERT_EQ(isr.Levels().size(), 1u);
  EXPECT_EQ(isr.Levels()[0]->number, 1);
  EXPECT_EQ(isr.Levels()[0]->enableBit, "IEC0.3");
  EXPECT_EQ(isr.Levels()[0]->vectorNumber, "4");
  cv::TASTISRLevel* level = nullptr;
  cv::TASTISRItem* item = nullptr;
  EXPECT_TRUE(isr.FindItem(&high.symbol, level, item));
  EXPECT_EQ(item->priority, 1);
  EXPECT_FALSE(isr.FindItem(&low.symbol, level, item));
  EXPECT_EQ(isr.LevelFrameBase(&low.symbol), -1);
}

TEST(InterruptManager, OnlyTheHighestLevelMayUseTheShadowRegistersUnlessTheOptionForbidsIt) {
  ProcTree tree;
  TASTISR& isr = cv::ASTISR();
  THandlerSym high("High"), low("Low");
  isr.AddLevel(1, &low.symbol, nullptr, 1);
  EXPECT_TRUE(isr.ShadowAllowed(1));
  isr.AddLevel(2, &high.symbol, nullptr, 2);
  EXPECT_TRUE(isr.ShadowAllowed(2));
  EXPECT_FALSE(isr.ShadowAllowed(1));
  SetOption("ISR_SHADOW", 0);
  EXPECT_FALSE(isr.ShadowAllowed(2));
}

TEST(InterruptManager, VectorLinesPerToolsuiteKind) {
  struct TCase {
    const char* suite;
    bool twoLevels;
    std::vector<std::string> lines;
  } cases[] = {
      {"PICBasic PRO",
       false,
       {"   RCON.7 = 0   ' disable IPEN", "   INTCON.7 = 1 ' enable GIE", "   DEFINE INTHAND _ISR_Tick", ""}},
      {"Corvane 8",
       false,
       {"   RCON.7 = 0   ' disable IPEN", "   INTCON.7 = 1 ' enable GIE", "   ON_INTERRUPT GOTO ISR_Tick",
        ""}},
      {"PICBasic PRO",
       true,
       {"   RCON.7 = 1 ' enable IPEN", "   DEFINE INTLHAND _ISR_Slow", "   DEFINE INTHAND _ISR_Tick", ""}},
      {"Gravine",
       true,
       {"   RCON.7 = 1 ' enable IPEN", "   ON_LOW_INTERRUPT GOTO ISR_Slow", "   ON_INTERRUPT GOTO ISR_Tick",
        ""}},
      {"Corvane 16", true, {}},
      {"Gravine 24", true, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.suite) + (c.twoLevels ? " two levels" : " one level"));
    ProcTree tree(c.suite);
    THandlerSym tick("Tick"), slow("Slow");
    // Registered high first: the lines follow the level numbers.
    if (c.twoLevels) cv::ASTISR().AddLevel(2, &tick.symbol, nullptr, 2);
    if (c.twoLevels) cv::ASTISR().AddLevel(1, &slow.symbol, nullptr, 1);
    if (!c.twoLevels) cv::ASTISR().AddLevel(1, &tick.symbol, nullptr, 2);
    cv::TASTCode code;
    cv::ASTISR().GenerateVectors(code);
    EXPECT_EQ(Texts(code), c.lines);
  }
}

TEST(InterruptManager, RemapLinesWithoutHandlersAndWarningsWhenAHandlerTakesThePriority) {
  struct TCase {
    const char* suite;
    std::vector<std::string> lines;
  } cases[] = {
      {"PICBasic PRO", {"   DEFINE INTLHAND 0x00818", "   DEFINE INTHAND 0x00808"}},
      {"Gravine", {"   ON_LOW_INTERRUPT GOTO REMAP_LOW_INTERRUPT", "   ON_INTERRUPT GOTO REMAP_INTERRUPT"}},
      {"Quorvel", {"   ON_LOW_INTERRUPT GOTO 0x00818", "   ON_INTERRUPT GOTO 0x00808"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.suite);
    ProcTree tree(c.suite);
    RemapOptions remap(0x818, 0x808);
    cv::TASTCode code;
    cv::ASTISR().GenerateVectors(code);
    EXPECT_EQ(Texts(code), c.lines);
  }
  ProcTree tree("Corvane 8");
  RemapOptions remap(0x818, 0x808);
  cv::TASTDecInterrupt* high = tree.Handler("Fast", 40);
  cv::ASTISR().AddLevel(2, high->symbol, high, 2);
  cv::TASTCode code;
  cv::ASTISR().GenerateVectors(code);
  // The high remap gives way to the handler; the low one is written.
  EXPECT_EQ(Texts(code).back(), "   ON_LOW_INTERRUPT GOTO 0x00818");
  EXPECT_THAT(Lines(), ElementsAre(decltest::Warn(6, {40, 5}, "")));
}

TEST(InterruptManager, EnableAndDisableCodePerBackEnd) {
  {
    ProcTree tree("Corvane 8");
    THandlerSym low("Low"), high("High");
    cv::ASTISR().AddLevel(1, &low.symbol, nullptr, 1);
    cv::ASTISR().AddLevel(2, &high.symbol, nullptr, 2);
    cv::TASTCode code;
    cv::ASTISR().EmitEnable(*tree.module, &low.symbol, code, true);
    cv::ASTISR().EmitEnable(*tree.module, &high.symbol, code, false);
    EXPECT_EQ(Texts(code),
              (std::vector<std::string>{"   INTCON.6 = 1 ' enable GIEL", "   INTCON.7 = 0 ' disable GIEH"}));
  }
  {
    ProcTree tree("Corvane 16");
    THandlerSym timer("Timer"), plain("Plain");
    cv::ASTISR().AddNamedLevel("_T1Interrupt", "IEC0.3", nullptr, &timer.symbol, "", "");
    cv::ASTISR().AddNamedLevel("_U1Interrupt", "IEC0", nullptr, &plain.symbol, "", "");
    cv::TASTCode code;
    cv::ASTISR().EmitEnable(*tree.module, &timer.symbol, code, true);
    cv::ASTISR().EmitEnable(*tree.module, &timer.symbol, code, false);
    cv::ASTISR().EmitEnable(*tree.module, &plain.symbol, code, true);  // no "." : nothing
    EXPECT_EQ(Texts(code), (std::vector<std::string>{"   asm volatile(\"bset _IEC0,#3\");",
                                                     "   asm volatile(\"bclr _IEC0,#3\");"}));
  }
  {
    ProcTree tree("Corvane 32");
    tree.Dim({"IEC0"}, {"UInteger"});
    tree.Find("IEC0")->systemFlag = 1;
    THandlerSym timer("Timer");
    cv::ASTISR().AddNamedLevel("Timer_0", "IEC0.12", nullptr, &timer.symbol, "IPL1AUTO", "4");
    cv::TASTCode code;
    cv::ASTISR().EmitEnable(*tree.module, &timer.symbol, code, true);
    ASSERT_NE(code.LastStatement, nullptr);
    EXPECT_EQ(code.LastStatement->opcode, cv::opAssign);
    auto* target = dynamic_cast<cv::TASTPlaceID*>(code.LastStatement->firstPlace);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Symbol, tree.Find("IEC0"));
    auto* bit = dynamic_cast<cv::TASTPlaceBitplace*>(target->BitPlace);
    ASSERT_NE(bit, nullptr);
    EXPECT_EQ(bit->Value, 12);
    auto* value = dynamic_cast<cv::TASTPlaceLiteralOrdinal*>(code.LastStatement->operand1);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Value, 1);
  }
}

TEST(InterruptHandlers, HeaderArgumentsPerCoreAndTheirErrors) {
  struct TCase {
    const char* suite;
    std::unique_ptr<cv::TASTExp> (*first)();
    std::unique_ptr<cv::TASTExp> (*second)();
    std::vector<int> errors;
  } cases[] = {
      {"Corvane 8",
       [] {
         return Ord(1, {40, 20});
       },
       nullptr,
       {}},
      {"Corvane 8",
       [] {
         return Ord(3, {40, 20});
       },
       nullptr,
       {98}},
      {"Corvane 8",
       [] {
         return Str("high", {40, 20});
       },
       nullptr,
       {16}},
      {"Corvane 8",
       [] {
         return Ord(2, {40, 20});
       },
       [] {
         return Str("x", {40, 30});
       },
       {16}},
      {"Corvane 16",
       [] {
         return Ord(2, {40, 20});
       },
       nullptr,
       {86, 27}},  // sorted by position: 86 at the name
      {"Corvane 16",
       [] {
         return Str("_T1Interrupt,IEC0.3", {40, 20});
       },
       [] {
         return Ord(1, {40, 30});
       },
       {85}},
      {"Corvane 32",
       [] {
         return Str("abc", {40, 20});
       },
       nullptr,
       {99}},
      {"Corvane 32",
       [] {
         return Str("8,IEC0.4", {40, 20});
       },
       [] {
         return Ord(1, {40, 30});
       },
       {27}},
      {"Corvane 32", nullptr, nullptr, {86}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.suite);
    ProcTree tree(c.suite);
    cv::TASTDecInterrupt* isr = tree.Handler("Tick", 40);
    if (c.first) isr->SetVectorArgument(c.first());
    if (c.second) isr->SetLevelArgument(c.second());
    tree.Passes();
    std::vector<int> numbers;
    for (const std::string& line : Lines())
      for (int n : {16, 27, 85, 86, 98, 99})
        if (line.find(cv::SemanticErrorText(n, "")) != std::string::npos) numbers.push_back(n);
    EXPECT_EQ(numbers, c.errors);
    cv::ASTError().Clear();
  }
}

TEST(InterruptHandlers, TheTwoSixteenAndThirtyTwoBitVectorArgumentsFillTheLevelTexts) {
  {
    ProcTree tree("Corvane 16");
    cv::TASTDecInterrupt* isr = tree.Handler("Tick");
    isr->SetVectorArgument(Str("_T1Interrupt,IEC0.3"));
    EXPECT_EQ(isr->VectorName(), "_T1Interrupt");
    EXPECT_EQ(isr->SecondVectorText(), "IEC0.3");
  }
  ProcTree tree("Corvane 32");
  cv::TASTDecInterrupt* isr = tree.Handler("Tick");
  isr->SetVectorArgument(Str("8,IEC0.4"));
  isr->SetLevelArgument(Str("IPL3SOFT"));
  EXPECT_EQ(isr->VectorNumber(), "8");
  EXPECT_EQ(isr->SecondVectorText(), "IEC0.4");
  EXPECT_EQ(isr->VectorName(), isr->symbol->codeName);
  EXPECT_FALSE(isr->VectorName().empty());
  EXPECT_EQ(isr->IplText(), "IPL3SOFT");
  EXPECT_THAT(Lines(), IsEmpty());
}

// A handler of the priority prepared and generated through the manager as the program does.
struct THandlerRun {
  std::vector<std::string> texts;
  std::vector<int> opcodes;
  int32_t saveCount = -1;
};
THandlerRun RunHandler(ProcTree& tree, int64_t priority, bool alsoHigh) {
  cv::TASTDecInterrupt* isr = tree.Handler(priority == 2 ? "Fast" : "Slow", 40);
  isr->SetVectorArgument(Ord(priority));
  // One statement in the body: it is not dead, so the bank is reset.
  isr->EndHeading();
  isr->AddMember(std::make_unique<cv::TASTStatement>(isr, 0, cv::TPosition{41, 3}));
  cv::TASTDecInterrupt* other = nullptr;
  if (alsoHigh) {
    other = tree.Handler("Other", 60);
    other->SetVectorArgument(Ord(2));
  }
  tree.Passes();
  ProcTree::Use(isr);
  cv::ASTISR().AddLevel(static_cast<int32_t>(priority), isr->symbol, isr, static_cast<int32_t>(priority));
  if (other != nullptr) cv::ASTISR().AddLevel(2, other->symbol, other, 2);
  cv::TASTCode code;
  isr->PrepareCode(code);
  cv::ASTISR().PrepareInterruptCode(code);
  cv::TASTCode out;
  cv::ASTISR().GenerateInterruptCode(out);
  THandlerRun run;
  run.texts = Texts(out);
  run.opcodes = Opcodes(out);
  run.saveCount = isr->SaveCount();
  EXPECT_TRUE(isr->Generated());
  // The save area is part of the handler's temporaries in both passes: no allocation failure.
  for (const std::string& line : Lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
  return run;
}

TEST(InterruptHandlers, AHighPriorityHandlerWithTheShadowRegistersSavesNothingAndReturnsFast) {
  ProcTree tree("Corvane 8");
  THandlerRun run = RunHandler(tree, 2, false);
  EXPECT_EQ(run.saveCount, 0);
  EXPECT_EQ(run.texts, (std::vector<std::string>{" ", "   RESET_BANK"}));
  ASSERT_FALSE(run.opcodes.empty());
  EXPECT_EQ(run.opcodes.back(), cv::opFastInterruptReturn);
}

TEST(InterruptHandlers, WithoutTheShadowRegistersAHandlerSavesAndRestoresStatusWregAndBsr) {
  auto check = [](const THandlerRun& run) {
    EXPECT_EQ(run.saveCount, 3);
    ASSERT_EQ(run.texts.size(), 12u);
    EXPECT_EQ(run.texts[0], " ");
    EXPECT_EQ(run.texts[1], "   asm");
    EXPECT_EQ(run.texts[2].rfind("   movff STATUS, ", 0), 0u) << run.texts[2];
    EXPECT_EQ(run.texts[3].rfind("   movff WREG, ", 0), 0u) << run.texts[3];
    EXPECT_EQ(run.texts[4].rfind("   movff BSR, ", 0), 0u) << run.texts[4];
    EXPECT_EQ(run.texts[5], "   endasm");
    EXPECT_EQ(run.texts[6], "   RESET_BANK");
    EXPECT_EQ(run.texts[7], "   asm");
    // Restored in the reverse order from the same save-area bytes.
    const std::string statusSlot = run.texts[2].substr(std::string("   movff STATUS, ").size());
    const std::string bsrSlot = run.texts[4].substr(std::string("   movff BSR, ").size());
    EXPECT_NE(statusSlot, bsrSlot);
    EXPECT_EQ(run.texts[8], "   movff " + bsrSlot + ", BSR");
    EXPECT_EQ(run.texts[10], "   movff " + statusSlot + ", STATUS");
    EXPECT_EQ(run.texts[11], "   endasm");
    ASSERT_FALSE(run.opcodes.empty());
    EXPECT_EQ(run.opcodes.back(), cv::opInterruptReturn);
  };
  {
    SCOPED_TRACE("high priority, ISR_SHADOW = 0");
    ProcTree tree("Corvane 8");
    SetOption("ISR_SHADOW", 0);
    check(RunHandler(tree, 2, false));
  }
  {
    SCOPED_TRACE("low priority beside a high one");
    ProcTree tree("Corvane 8");
    check(RunHandler(tree, 1, true));
  }
}

TEST(InterruptHandlers, ACHandlerOnTheSixteenBitCoreSavesFiveRegistersInTemporariesOfItsOwn) {
  ProcTree tree("Corvane 16");
  cv::TASTDecInterrupt* isr = tree.Handler("Timer", 40);
  isr->SetVectorArgument(Str("_T1Interrupt,IEC0.3"));
  isr->EndHeading();
  isr->AddMember(std::make_unique<cv::TASTStatement>(isr, 0, cv::TPosition{41, 3}));
  tree.Passes();
  ProcTree::Use(isr);
  cv::ASTISR().AddNamedLevel(isr->VectorName(), isr->SecondVectorText(), isr, isr->symbol, "", "");
  cv::TASTCode code;
  isr->PrepareCode(code);
  cv::ASTISR().PrepareInterruptCode(code);
  cv::TASTCode out;
  cv::ASTISR().GenerateInterruptCode(out);
  const std::vector<std::string> texts = Texts(out);
  // " ", five saves, five restores; no bank reset on the C back end.
  ASSERT_EQ(texts.size(), 11u) << ::testing::PrintToString(texts);
  const char* registers[] = {"reg0", "reg1", "a0", "a1", "a2"};
  std::set<std::string> slots;
  for (int i = 0; i < 5; ++i) {
    const std::string& save = texts[1 + i];
    const std::string tail = std::string(" = ") + registers[i] + ";";
    ASSERT_GT(save.size(), tail.size() + 3);
    EXPECT_EQ(save.substr(save.size() - tail.size()), tail) << save;
    const std::string slot = save.substr(3, save.size() - tail.size() - 3);
    slots.insert(slot);
    EXPECT_EQ(texts[10 - i], "   " + std::string(registers[i]) + " = " + slot + ";");
  }
  EXPECT_EQ(slots.size(), 5u);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "   RESET_BANK"), 0);
  for (const std::string& line : Lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

TEST(InterruptHandlers, ContextLinesOfTheCBackEndCopyTheFiveRegistersAndRestoreThemBackwards) {
  auto slot = [](int32_t i) { return "D" + std::to_string(i); };
  const cv::TInterruptContextLines gcc = cv::InterruptContextLines(cv::dkGCC, 1, 0, false, slot, slot);
  EXPECT_EQ(gcc.save, (std::vector<std::string>{"   D0 = reg0;", "   D1 = reg1;", "   D2 = a0;",
                                                "   D3 = a1;", "   D4 = a2;"}));
  EXPECT_EQ(gcc.restore, (std::vector<std::string>{"   a2 = D4;", "   a1 = D3;", "   a0 = D2;",
                                                   "   reg1 = D1;", "   reg0 = D0;"}));
  const cv::TInterruptContextLines allied =
      cv::InterruptContextLines(cv::dkAllied16, 1, 3, false, slot, slot);
  EXPECT_TRUE(allied.save.empty());
  EXPECT_TRUE(allied.restore.empty());
}

}  // namespace
