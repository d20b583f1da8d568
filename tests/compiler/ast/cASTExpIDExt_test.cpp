// The extended commands: the command table per toolsuite kind, the promotion of prototype calls
// and the argument checks, the pin maps of the analog and PWM commands and their register steps per
// core and board, DISABLEPWM undoing exactly the pin select of ENABLEPWM.
#include "compiler/ast/cASTExpIDExt.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "IdTestKit.h"
#include "compiler/ast/cASTDecConstArray.h"
#include "compiler/ast/cASTExpExt.h"

namespace {

using cv::TRegisterStep;
using cv::TRegisterSteps;
using TOp = TRegisterStep::TOp;

TEST(PeripheralMaps, AnalogChannelsOfThePins) {
  struct Case {
    const char* tris;
    int32_t bit;
    int32_t core8, core16, target;
  };
  const Case cases[] = {
      {"trisa", 0, 0, -1, 0},   {"trisa", 4, -1, -1, -1}, {"trisa", 5, 4, -1, -1},   {"trisb", 0, 12, 0, 2},
      {"trisb", 4, 11, 4, -1},  {"trisb", 3, 9, 3, 5},    {"trisb", 13, -1, 13, 11}, {"trisb", 15, -1, 15, 9},
      {"trisc", 2, 14, -1, -1}, {"trisc", 6, 18, -1, -1}, {"trisc", 7, -1, -1, -1},  {"trisd", 0, -1, -1, -1},
  };
  for (const Case& c : cases) {
    const std::string at = std::string(c.tris) + "." + std::to_string(c.bit);
    EXPECT_EQ(cv::AnalogChannel8(c.tris, c.bit), c.core8) << at;
    EXPECT_EQ(cv::AnalogChannel16(c.tris, c.bit, false), c.core16) << at;
    EXPECT_EQ(cv::AnalogChannel16(c.tris, c.bit, true), c.target) << at;
  }
}

TEST(PeripheralMaps, PwmChannelsByBoard) {
  struct Case {
    const char* tris;
    int32_t bit;
    int32_t board;
    uint8_t core;
    int32_t channel;
  };
  const Case cases[] = {
      {"trisb", 7, 1, 1, 1},   {"trisb", 10, 1, 1, 4},  {"trisb", 6, 1, 1, 0},   {"trisb", 9, 2, 1, 1},
      {"trisb", 4, 2, 1, 2},   {"trisa", 2, 2, 1, 4},   {"trisa", 4, 2, 1, 0},   {"trisa", 4, 2, 2, 5},
      {"trisd", 0, 100, 2, 1}, {"trisd", 4, 101, 2, 5}, {"trisd", 5, 100, 2, 0}, {"trisb", 7, 7, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cv::PwmChannel(c.tris, c.bit, c.board, c.core), c.channel)
        << c.tris << "." << c.bit << " board " << c.board << " core " << int(c.core);
}

// Steps as short texts: "R=v", "R.b=v", "R&=v", "R|=v", "unlock", "lock"; "!" marks first use only.
std::vector<std::string> Texts(const TRegisterSteps& steps) {
  std::vector<std::string> out;
  for (const TRegisterStep& s : steps) {
    switch (s.Op) {
      case TOp::Unlock:
        out.push_back("unlock");
        continue;
      case TOp::Lock:
        out.push_back("lock");
        continue;
      case TOp::And:
        out.push_back(s.Register + "&=" + std::to_string(s.Value));
        continue;
      case TOp::Or:
        out.push_back(s.Register + "|=" + std::to_string(s.Value));
        continue;
      case TOp::Assign:
        break;
    }
    std::string t =
        s.Register + (s.Bit >= 0 ? "." + std::to_string(s.Bit) : "") + "=" + std::to_string(s.Value);
    if (s.Bits == 32) t += "/32";
    if (s.FirstUseOnly) t += "!";
    out.push_back(t);
  }
  return out;
}

TEST(PeripheralSteps, EnablePwmPerCoreAndBoard) {
  using V = std::vector<std::string>;
  const V core1Timer = {"PR2=1023!", "T2CON=32!"};
  auto core1 = [&](const V& rest) {
    V v = core1Timer;
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
  };
  EXPECT_EQ(Texts(cv::PwmEnableSteps(1, 1, false, 1)),
            core1({"T2CON.15=0", "OC1R=0", "OC1RS=0", "OC1CON=6", "T2CON.15=1", "unlock", "RPOR3&=57599",
                   "RPOR3|=4608", "lock"}));
  EXPECT_EQ(Texts(cv::PwmEnableSteps(1, 2, false, 2)),
            core1({"T2CON.15=0", "OC2R=0", "OC2RS=0", "OC2CON=6", "T2CON.15=1", "unlock", "RPOR2&=65504",
                   "RPOR2|=19", "lock"}));
  EXPECT_EQ(Texts(cv::PwmEnableSteps(1, 7, false, 1)), core1Timer);  // other boards: the timer only
  EXPECT_EQ(Texts(cv::PwmEnableSteps(2, 1, true, 1)),
            (V{"PR2=4095/32!", "T2CON=80/32!", "T2CON.15=0", "OC3R=0", "OC3RS=0", "OC3CON=32774",
               "T2CON.15=1", "RPB9R=5/32"}));
  EXPECT_EQ(Texts(cv::PwmEnableSteps(2, 2, true, 5)).back(), "RPA4R=6/32");
  EXPECT_EQ(
      Texts(cv::PwmEnableSteps(2, 100, false, 4)),
      (V{"PR2=4095/32!", "T2CON=96/32!", "T2CON.15=0", "OC4R=0", "OC4RS=0", "OC4CON=32774", "T2CON.15=1"}));
  EXPECT_TRUE(cv::PwmEnableSteps(1, 1, false, 0).empty());
}

// DISABLEPWM clears the field ENABLEPWM set: on board 2 channel 1 that is RPOR4's high field,
// not board 1's RPOR3 (which would leave the pin mapped and clear an unrelated field).
TEST(PeripheralSteps, DisablePwmUndoesThePinSelectOfTheSameBoard) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Texts(cv::PwmDisableSteps(1, 1, false, 1)), (V{"OC1CON=0", "unlock", "RPOR3&=57599", "lock"}));
  EXPECT_EQ(Texts(cv::PwmDisableSteps(1, 2, false, 1)), (V{"OC1CON=0", "unlock", "RPOR4&=57599", "lock"}));
  EXPECT_EQ(Texts(cv::PwmDisableSteps(1, 2, false, 2)), (V{"OC2CON=0", "unlock", "RPOR2&=65504", "lock"}));
  EXPECT_EQ(Texts(cv::PwmDisableSteps(1, 100, false, 3)), (V{"OC3CON=0"}));  // no pin select there
  EXPECT_EQ(Texts(cv::PwmDisableSteps(2, 1, true, 2)), (V{"OC1CON=0", "RPB4R=0/32"}));
  EXPECT_EQ(Texts(cv::PwmDisableSteps(2, 100, false, 5)), (V{"OC5CON=0"}));
  // Every field ENABLEPWM selects on core 1 is the one DISABLEPWM clears.
  for (int32_t board : {1, 2})
    for (int32_t channel = 1; channel <= 4; ++channel) {
      const TRegisterSteps on = cv::PwmEnableSteps(1, board, false, channel);
      const TRegisterSteps off = cv::PwmDisableSteps(1, board, false, channel);
      ASSERT_GE(on.size(), 4u);
      ASSERT_EQ(off.size(), 4u);
      EXPECT_EQ(off[2], on[on.size() - 3]) << "board " << board << " channel " << channel;
    }
}

TEST(PeripheralSteps, DutyRegisterFollowsTheBoardsCompareUnit) {
  EXPECT_EQ(cv::DutyRegister(1, false, 1), "OC1RS");
  EXPECT_EQ(cv::DutyRegister(2, true, 1), "OC3RS");
  EXPECT_EQ(cv::DutyRegister(2, true, 2), "OC1RS");
  EXPECT_EQ(cv::DutyRegister(2, true, 3), "OC2RS");
  EXPECT_EQ(cv::DutyRegister(2, true, 4), "OC4RS");
  EXPECT_EQ(cv::DutyRegister(2, false, 1), "OC1RS");
}

}  // namespace

namespace {

TEST(ExtendedCommandTable, CodesByToolsuiteKind) {
  struct Case {
    const char* name;
    uint8_t codes[7];  // kinds 0-6
  };
  const Case cases[] = {
      {"adcin", {1, 1, 1, 1, 1, 1, 1}},
      {"adin", {0, 0, 2, 2, 0, 2, 0}},  // "adin" is no command for PICBasic PRO
      {"analogread", {6, 0, 0, 6, 6, 0, 6}},
      {"enablepwm", {0, 0, 0, 9, 0, 0, 9}},
      {"button", {31, 31, 31, 31, 31, 31, 31}},
      {"lookup", {28, 27, 28, 28, 28, 28, 28}},  // the statement form for PICBasic PRO
      {"lookdown", {24, 23, 24, 24, 24, 24, 24}},
      {"pot", {33, 32, 33, 33, 33, 33, 33}},
      {"lookdown2", {0, 25, 0, 0, 0, 0, 0}},
      {"log10", {0, 0, 54, 54, 0, 54, 0}},
      {"max", {67, 67, 67, 67, 67, 67, 67}},
      {"print", {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    for (uint8_t kind = 0; kind <= 6; ++kind)
      EXPECT_EQ(cv::ExtendedCommandCode(c.name, static_cast<cv::TDodevurerKind>(kind)), c.codes[kind])
          << c.name << " kind " << int(kind);
  EXPECT_EQ(cv::ButtonVariableName("PORTB", 3), "BTN_PORTB_3");
}

}  // namespace

// ---- promotion and the argument checks -------------------------------------------------------------

namespace {

using cv::TASTExp;
using cv::TPosition;
using decltest::Err;
using decltest::Lines;
using decltest::Ord;
using decltest::Str;
using idtest::IdTree;
namespace kind = cv::kind;
namespace basetype = cv::basetype;

constexpr TPosition kCall{8, 3};

// A library tree: prototypes of the commands, a port with pin RB3, variables.
struct LibraryTree : IdTree {
  explicit LibraryTree(const std::string& suite) : IdTree(suite) {
    for (const char* name : {"FreqOut", "LookDown2", "Swap", "AdIn", "Random", "Sound", "Button",
                             "AnalogRead", "AnalogReference", "Lookup"}) {
      cv::TSym* s = Data(name, {kind::kSub, kind::kNoBody}, basetype::kNone, 0);
      s->storageClass = 0;
    }
    cv::TSym* port = Data("PORTB", {kind::kVariable}, basetype::kOrdinal, 8);
    port->portFlag = 1;
    cv::TSym* pin = Data("RB3", {kind::kVariable}, basetype::kOrdinal, 1);
    pin->aliasFlag = 1;
    pin->baseVariable = port;
    pin->bitOffset = 3;
    Byte("b");
    String("s", 8);
    tone = [this](std::vector<int64_t> values) {
      auto list = std::make_unique<cv::TASTExpExt>(module.get(), TPosition{8, 30});
      for (int64_t v : values) list->AddArgument(Ord(v));
      return std::unique_ptr<TASTExp>(std::move(list));
    };
  }
  // The call as the parser hands it over: promoted by the rewriting contract.
  std::unique_ptr<TASTExp> Call(const std::string& name, std::vector<std::unique_ptr<TASTExp>> args) {
    std::unique_ptr<TASTExp> call = Id(name, std::move(args), true, nullptr, kCall);
    cv::RewriteExpression(call);
    return call;
  }
  std::function<std::unique_ptr<TASTExp>(std::vector<int64_t>)> tone;
};

template <class... T>
std::vector<std::unique_ptr<TASTExp>> A(std::unique_ptr<T>... items) {
  std::vector<std::unique_ptr<TASTExp>> v;
  (v.push_back(std::move(items)), ...);
  return v;
}

TEST(ExtendedCommand, APrototypeCallIsPromotedWithItsArguments) {
  LibraryTree tree("Gravine");
  std::unique_ptr<TASTExp> call = tree.Call("Random", A(tree.Id("b")));
  auto* ext = dynamic_cast<cv::TASTExpIDExt*>(call.get());
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->Command, 46);
  EXPECT_EQ(ext->ArgumentTotal(), 1);
  EXPECT_EQ(ext->Argument(0)->Parent(), ext);
  // A plain variable is left alone.
  std::unique_ptr<TASTExp> plain = tree.Id("b");
  cv::RewriteExpression(plain);
  EXPECT_EQ(dynamic_cast<cv::TASTExpIDExt*>(plain.get()), nullptr);
}

TEST(ExtendedCommand, ArgumentChecksReportTheNumberedDiagnostic) {
  struct Case {
    const char* what;
    const char* suite;
    const char* name;
    std::function<std::vector<std::unique_ptr<TASTExp>>(LibraryTree&)> args;
    std::vector<std::string> lines;
  };
  const TPosition at{8, 20};
  const std::vector<Case> cases = {
      {"FREQOUT with two tones",
       "Gravine",
       "FreqOut",
       [](LibraryTree& t) {
         return A(t.Id("RB3"), Ord(100), t.tone({440, 880}));
       },
       {}},
      {"FREQOUT with three tones",
       "Gravine",
       "FreqOut",
       [](LibraryTree& t) {
         return A(t.Id("RB3"), Ord(100), t.tone({440, 880, 220}));
       },
       {Err(87, {8, 30})}},
      {"FREQOUT on a byte",
       "Gravine",
       "FreqOut",
       [&](LibraryTree& t) { return A(t.Id("b", {}, false, nullptr, at), Ord(100), t.tone({440})); },
       {Err(124, at)}},
      {"SOUND without a list",
       "Gravine",
       "Sound",
       [](LibraryTree& t) {
         return A(t.Id("RB3"), Ord(1, {8, 30}));
       },
       {Err(71, {8, 30})}},
      {"LOOKDOWN2 with a bad operator",
       "PICBasic PRO",
       "LookDown2",
       [](LibraryTree& t) {
         return A(t.Id("b"), Str("=<", {8, 25}), t.tone({1, 2}), t.Id("b"));
       },
       {Err(3, {8, 25})}},
      {"LOOKDOWN2 with a number for the operator",
       "PICBasic PRO",
       "LookDown2",
       [](LibraryTree& t) {
         return A(t.Id("b"), Ord(1, {8, 25}), t.tone({1, 2}), t.Id("b"));
       },
       {Err(26, {8, 25})}},
      {"LOOKDOWN2 with two arguments",
       "PICBasic PRO",
       "LookDown2",
       [](LibraryTree& t) {
         return A(t.Id("b"), t.tone({1, 2}));
       },
       {Err(87, kCall)}},
      {"SWAP of a string",
       "Gravine",
       "Swap",
       [&](LibraryTree& t) { return A(t.Id("s", {}, false, nullptr, at), t.Id("b")); },
       {Err(33, at)}},
      {"SWAP of a constant",
       "Gravine",
       "Swap",
       [](LibraryTree& t) { return A(t.Id("b"), Ord(3)); },
       {Err(82, kCall)}},
      {"ADIN on the allied suite", "Gravine", "AdIn", [](LibraryTree&) { return A(Ord(1)); }, {}},
      {"ADIN is no command for PICBasic PRO",
       "PICBasic PRO",
       "AdIn",
       [](LibraryTree&) { return A(Ord(1)); },
       {Err(185, kCall)}},
      {"RANDOM of a constant", "Gravine", "Random", [](LibraryTree&) { return A(Ord(3)); }, {Err(82, kCall)}},
      {"BUTTON with four arguments",
       "Gravine",
       "Button",
       [](LibraryTree& t) { return A(t.Id("RB3"), Ord(0), Ord(255), Ord(10)); },
       {Err(86, kCall)}},
      {"ANALOGREAD of a pin", "Corvane 16", "AnalogRead", [](LibraryTree& t) { return A(t.Id("RB3")); }, {}},
      {"ANALOGREFERENCE of a variable",
       "Corvane 16",
       "AnalogReference",
       [&](LibraryTree& t) { return A(t.Id("b", {}, false, nullptr, at)); },
       {Err(16, at)}},
      // LOOKUP is the statement form on PICBasic PRO (its output is the third argument) and the
      // function form on the allied suites.
      {"LOOKUP without its output on PICBasic PRO",
       "PICBasic PRO",
       "Lookup",
       [](LibraryTree& t) {
         return A(t.Id("b"), t.tone({1, 2}));
       },
       {Err(86, kCall)}},
      {"LOOKUP with its output on PICBasic PRO",
       "PICBasic PRO",
       "Lookup",
       [](LibraryTree& t) {
         return A(t.Id("b"), t.tone({1, 2}), t.Id("b"));
       },
       {}},
      {"LOOKUP with an output on the allied suite",
       "Gravine",
       "Lookup",
       [](LibraryTree& t) {
         return A(t.Id("b"), t.tone({1, 2}), t.Id("b"));
       },
       {Err(85, kCall)}},
      {"LOOKUP of a variable list item",
       "Gravine",
       "Lookup",
       [](LibraryTree& t) {
         auto list = std::make_unique<cv::TASTExpExt>(t.module.get(), TPosition{8, 30});
         list->AddArgument(Ord(1));
         list->AddArgument(t.Id("b", {}, false, nullptr, {8, 34}));
         return A(t.Id("b"), std::move(list));
       },
       {Err(14, {8, 34})}},
  };
  for (const Case& c : cases) {
    LibraryTree tree(c.suite);
    std::unique_ptr<TASTExp> call = tree.Call(c.name, c.args(tree));
    ASSERT_NE(dynamic_cast<cv::TASTExpIDExt*>(call.get()), nullptr) << c.what;
    call->CheckTypes();
    EXPECT_EQ(Lines(), c.lines) << c.what;
  }
}

// One state byte per pin used with BUTTON, declared in the module of the BUTTON routine and
// cleared in its main block; a new compilation starts afresh.
TEST(ExtendedCommand, ButtonStateBytesAreSharedPerPin) {
  cv::ResetButtonVariables();
  LibraryTree tree("Gravine");
  cv::TSym* pin = tree.Data("RB5", {kind::kVariable}, basetype::kOrdinal, 1);
  pin->aliasFlag = 1;
  pin->baseVariable = tree.module->FindSymbol("PORTB");
  pin->bitOffset = 5;
  auto button = [&](const char* on) {
    std::unique_ptr<TASTExp> call = tree.Call("Button", A(tree.Id(on), Ord(0), Ord(255), Ord(10), Ord(1)));
    auto* ext = dynamic_cast<cv::TASTExpIDExt*>(call.get());
    return ext != nullptr ? ext->ButtonVar : nullptr;
  };
  const int32_t before = tree.module->items.Count();
  cv::TASTNode* first = button("RB3");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cv::FindButtonVariable("btn_portb_3"), first);
  EXPECT_EQ(tree.module->items.Count(), before + 2) << "the declaration and its clearing";
  EXPECT_NE(tree.module->FindSymbol("BTN_PORTB_3"), nullptr);
  EXPECT_EQ(button("RB3"), first);
  EXPECT_EQ(tree.module->items.Count(), before + 2);
  cv::TASTNode* other = button("RB5");
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
  EXPECT_EQ(cv::FindButtonVariable("BTN_PORTB_5"), other);
  cv::ResetButtonVariables();
  EXPECT_EQ(cv::FindButtonVariable("BTN_PORTB_3"), nullptr);
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

// A constant array handed to a command is read by the command's own line, not through the
// program: the binding of the command takes back the use its argument counted.
TEST(ExtendedCommand, AConstantArrayArgumentIsNoUseOfTheArray) {
  LibraryTree tree("Gravine");
  cv::TASTDecConstArray table(tree.module.get(), TPosition{2, 7}, cv::kScopePrivate, "Table");
  cv::TSym* symbol = tree.Data("Table", {kind::kConstant, kind::kArray}, basetype::kOrdinal, 8, 4);
  symbol->declaringNode = &table;
  table.symbol = symbol;
  symbol->useCount = 2;
  std::unique_ptr<TASTExp> call = tree.Call("Lookup", A(tree.Id("b"), tree.Id("Table")));
  ASSERT_NE(dynamic_cast<cv::TASTExpIDExt*>(call.get()), nullptr);
  const int32_t before = symbol->useCount;
  call->Resolve();
  EXPECT_EQ(symbol->useCount, before - 1);
  cv::ASTError().Clear();
}

}  // namespace
