// The command lines the classic commands write for the BASIC back ends, read back from the code
// list: each line's operand texts, the brackets of the lists, the narrowing assignment before a
// line, the copy-back of a whole-array output after it, RANDOM's temporary, the integer forms
// of the maths functions by toolsuite, and the line of every other template.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/ast/IdTestKit.h"
#include "compiler/ast/ProcTestKit.h"
#include "compiler/ast/cASTExpExt.h"
#include "compiler/ast/cASTExpIDExt.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTExpIDExtCode.h"
#include "compiler/codegen/cASTPlace.h"

namespace {

using cv::TASTExp;
using cv::TPosition;
using decltest::Lines;
using decltest::Ord;
using decltest::Str;
using idtest::IdTree;
namespace kind = cv::kind;
namespace basetype = cv::basetype;

// Prototypes of the commands (a byte formal for the narrowing), a port with pin RB3, a byte, a
// word and a byte array.
struct CommandTree : IdTree {
  explicit CommandTree(const std::string& suite) : IdTree(suite) {
    cv::TSym* port = Data("PORTB", {kind::kVariable}, basetype::kOrdinal, 8);
    port->portFlag = 1;
    cv::TSym* pin = Data("RB3", {kind::kVariable}, basetype::kOrdinal, 1);
    pin->aliasFlag = 1;
    pin->aliasTarget = port;
    pin->baseVariable = port;
    pin->bitOffset = 3;
    Byte("b");
    Word("w");
    ByteArray("arr", 4);
    for (const char* name :
         {"Lookup", "LookDown", "FreqOut", "Sound",     "Count",     "Cos",     "Min",      "Random",
          "Clear",  "Button",   "AdcIn",   "AdIn",      "Inkey",     "Stop",    "ClearWdt", "Counter",
          "Swap",   "DtmfOut",  "Hpwm",    "LookDown2", "LookDownL", "Lookup2", "LookupL",  "Pot",
          "RcTime", "PulsIn",   "PulsOut", "Servo",     "Pwm",       "Pause",   "PauseUs",  "DelayCs",
          "Nap",    "Sleep",    "Snooze",  "Seed",      "Reverse",   "Abs",     "ACos",     "ASin",
          "ATan",   "Exp",      "Log",     "Log10",     "Tan",       "Dcd",     "Ncd",      "Sin",
          "Sqr",    "Atn",      "Dig",     "Hyp",       "Rev",       "Pow",     "Max"}) {
      cv::TSym* s = Data(name, {kind::kFunction, kind::kNoBody}, basetype::kOrdinal, 16);
      s->storageClass = 0;
    }
  }
  std::unique_ptr<TASTExp> List(std::vector<std::unique_ptr<TASTExp>> items) {
    auto list = std::make_unique<cv::TASTExpExt>(module.get(), TPosition{8, 30});
    for (auto& item : items) list->AddArgument(std::move(item));
    return list;
  }
  // The text a variable's own place renders.
  std::string TextOf(const std::string& name) {
    cv::TASTCode code;
    std::unique_ptr<cv::TASTExpID> id = Id(name);
    id->Resolve();
    id->PrepareCode(code);
    id->Generate(code);
    return id->ResultPlace != nullptr ? id->ResultPlace->GetText() : "?";
  }
};

template <class... T>
std::vector<std::unique_ptr<TASTExp>> A(std::unique_ptr<T>... items) {
  std::vector<std::unique_ptr<TASTExp>> v;
  (v.push_back(std::move(items)), ...);
  return v;
}

// A statement as text: a text line as written, else its opcode and operand texts.
std::vector<std::string> Statements(const cv::TASTCode& code) {
  std::vector<std::string> out;
  for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) {
    if (auto* text = dynamic_cast<const cv::TASTPlaceLabelComment*>(s->firstPlace)) {
      if (text->Marker == 0) out.push_back(text->Name);
      continue;
    }
    std::string line = std::to_string(s->opcode);
    for (const cv::TASTPlace* p : {s->firstPlace, s->operand1, s->operand2})
      if (p != nullptr) line += " " + p->GetText();
    out.push_back(line);
  }
  return out;
}

struct Generated {
  std::vector<std::string> statements;
  std::string result;  // the node's result place text
};

// The call promoted, checked, prepared and generated, its value going into the word w when
// withTarget; the two passes must use the same working registers.
Generated Command(CommandTree& tree, const std::string& name, std::vector<std::unique_ptr<TASTExp>> args,
                  bool withTarget) {
  std::unique_ptr<cv::TASTExpID> call = tree.Id(name, std::move(args), true);
  cv::TASTExpIDExt ext(*call);
  ext.Resolve();
  ext.CheckTypes();
  EXPECT_TRUE(Lines().empty()) << name << ": " << ::testing::PrintToString(Lines());
  cv::TASTCode code;
  cv::TASTPlace* target = withTarget ? code.NewIdPlace(tree.module->FindSymbol("w"), 16, false) : nullptr;
  if (withTarget) ext.SetUseTarget(true);
  ext.SetStatementUse(!withTarget);
  // The preparation reserves what the code step makes (else the procedure reports 115).
  code.PushRegisterScope();
  ext.PrepareCode(code);
  const int32_t reserved = code.TempHighWater();
  code.PopRegisterScope();
  code.PushRegisterScope();
  if (withTarget) ext.SetTargetPlace(target);
  ext.Generate(code);
  EXPECT_EQ(code.TempHighWater(), reserved) << name << ": working registers of the line";
  return {Statements(code), ext.ResultPlace != nullptr ? ext.ResultPlace->GetText() : ""};
}

TEST(CommandLines, ListsAreWrittenWithTheirItemsAndBrackets) {
  {
    // The allied toolsuites' function form: the result, the index and the list in brackets,
    // numbers as their texts and strings quoted.
    CommandTree tree("Gravine");
    const std::string b = tree.TextOf("b"), w = tree.TextOf("w");
    const Generated g =
        Command(tree, "Lookup", A(tree.Id("b"), tree.List(A(Ord(10), Ord(20), Str("AB")))), true);
    EXPECT_EQ(g.statements, std::vector<std::string>{"   " + w + " = LOOKUP " + b + ", [10, 20, \"AB\"]"});
    EXPECT_EQ(g.result, w);
  }
  {
    // PICBasic PRO's statement form writes into its third argument.
    CommandTree tree("PICBasic PRO");
    const std::string b = tree.TextOf("b"), w = tree.TextOf("w");
    const Generated g =
        Command(tree, "Lookup", A(tree.Id("b"), tree.List(A(Ord(1), Ord(2))), tree.Id("w")), false);
    EXPECT_EQ(g.statements, std::vector<std::string>{"   LOOKUP " + b + ", [1, 2], " + w});
  }
  {
    // FREQOUT's tones without brackets, SOUND's list with them.
    CommandTree tree("Gravine");
    const std::string pin = tree.TextOf("RB3");
    EXPECT_EQ(Command(tree, "FreqOut", A(tree.Id("RB3"), Ord(100), tree.List(A(Ord(440), Ord(880)))), false)
                  .statements,
              std::vector<std::string>{"   FREQOUT " + pin + ", 100, 440, 880"});
    EXPECT_EQ(Command(tree, "Sound", A(tree.Id("RB3"), tree.List(A(Ord(1), Ord(2)))), false).statements,
              std::vector<std::string>{"   SOUND " + pin + ", [1, 2]"});
  }
}

TEST(CommandLines, OutputsIntoWholeArraysAndOddSizesGoThroughATemporary) {
  {
    // COUNT into a whole array: the count lands in a temporary of the element's width that is
    // copied back after the line into the first element (the four bytes' first), not over the
    // whole array from a temporary the command filled only in part.
    CommandTree tree("Gravine");
    const std::string pin = tree.TextOf("RB3"), arr = tree.TextOf("arr");
    const Generated g = Command(tree, "Count", A(tree.Id("RB3"), Ord(100), tree.Id("arr")), false);
    ASSERT_EQ(g.statements.size(), 2u) << ::testing::PrintToString(g.statements);
    const std::string head = "   COUNT " + pin + ", 100, ";
    ASSERT_EQ(g.statements[0].rfind(head, 0), 0u) << g.statements[0];
    const std::string temp = g.statements[0].substr(head.size());
    EXPECT_NE(temp, arr);
    EXPECT_NE(temp.find("_U08"), std::string::npos) << temp;
    ASSERT_NE(arr.find("_U32"), std::string::npos) << arr;
    const std::string first = arr.substr(0, arr.find("_U32")) + "_U08";
    EXPECT_EQ(g.statements[1], "32 " + first + " " + temp);
  }
  {
    // RANDOM of a byte: the 16-bit seed is drawn in a temporary, then stored into the byte.
    CommandTree tree("Gravine");
    const std::string b = tree.TextOf("b");
    const Generated g = Command(tree, "Random", A(tree.Id("b")), false);
    ASSERT_EQ(g.statements.size(), 2u) << ::testing::PrintToString(g.statements);
    ASSERT_EQ(g.statements[0].rfind("   RANDOM ", 0), 0u);
    EXPECT_EQ(g.statements[1], "32 " + b + " " + g.statements[0].substr(10));
  }
  {
    // RANDOM of a word writes it directly.
    CommandTree tree("Gravine");
    EXPECT_EQ(Command(tree, "Random", A(tree.Id("w")), false).statements,
              std::vector<std::string>{"   RANDOM " + tree.TextOf("w")});
  }
}

TEST(CommandLines, MathsFunctionsAndBareCommands) {
  struct Case {
    const char* suite;
    const char* name;
    std::function<std::vector<std::unique_ptr<TASTExp>>(CommandTree&)> args;
    std::function<std::string(CommandTree&)> line;
  };
  const std::vector<Case> cases = {
      // The integer cosine of the allied toolsuites for an ordinal argument; PICBasic PRO's COS.
      {"Gravine", "Cos", [](CommandTree& t) { return A(t.Id("b")); },
       [](CommandTree& t) { return "   " + t.TextOf("w") + " = ICOS " + t.TextOf("b"); }},
      {"PICBasic PRO", "Cos", [](CommandTree& t) { return A(t.Id("b")); },
       [](CommandTree& t) { return "   " + t.TextOf("w") + " = COS " + t.TextOf("b"); }},
      {"Gravine", "Min", [](CommandTree& t) { return A(t.Id("b"), Ord(3)); },
       [](CommandTree& t) { return "   " + t.TextOf("w") + " = " + t.TextOf("b") + " MIN 3"; }},
  };
  for (const Case& c : cases) {
    CommandTree tree(c.suite);
    EXPECT_EQ(Command(tree, c.name, c.args(tree), true).statements, std::vector<std::string>{c.line(tree)})
        << c.suite << " " << c.name;
  }
  CommandTree tree("Gravine");
  EXPECT_EQ(Command(tree, "Clear", {}, false).statements, std::vector<std::string>{"   CLEAR"});
}

// One line per template, the operands written in the template's order: {pin} is the pin's text,
// {b} the byte argument (an index, a number or an output), {w} the result the value goes into.
TEST(CommandLines, EachTemplateWritesItsLine) {
  struct Case {
    const char* suite;
    const char* name;
    std::function<std::vector<std::unique_ptr<TASTExp>>(CommandTree&)> args;
    bool result;  // the command is a function whose value goes into w
    const char* line;
  };
  const char* pbp = "PICBasic PRO";
  const char* allied = "Gravine";
  auto none = [](CommandTree&) { return std::vector<std::unique_ptr<TASTExp>>{}; };
  auto byte = [](CommandTree& t) { return A(t.Id("b")); };
  auto list = [](CommandTree& t) { return t.List(A(Ord(1), Ord(2))); };
  const std::vector<Case> cases = {
      {allied, "AdcIn", [](CommandTree& t) { return A(t.Id("b"), t.Id("w")); }, false, "   ADCIN {b}, {w}"},
      {allied, "AdIn", byte, true, "   {w} = ADIN {b}"},
      {allied, "Inkey", none, true, "   {w} = INKEY"},
      {allied, "Stop", none, false, "   STOP"},
      {pbp, "ClearWdt", none, false, "   CLEARWDT"},
      {allied, "Count", [](CommandTree& t) { return A(t.Id("RB3"), Ord(100), t.Id("b")); }, false,
       "   COUNT {pin}, 100, {b}"},
      {allied, "Counter", [](CommandTree& t) { return A(t.Id("RB3"), Ord(100)); }, true,
       "   {w} = COUNTER {pin}, 100"},
      {allied, "Swap", [](CommandTree& t) { return A(t.Id("b"), t.Id("w")); }, false, "   SWAP {b}, {w}"},
      {allied, "DtmfOut", [&](CommandTree& t) { return A(t.Id("RB3"), list(t)); }, false,
       "   DTMFOUT {pin}, [1, 2]"},
      {allied, "DtmfOut", [&](CommandTree& t) { return A(t.Id("RB3"), Ord(10), Ord(20), list(t)); }, false,
       "   DTMFOUT {pin}, 10, 20, [1, 2]"},
      {allied, "Hpwm", [](CommandTree&) { return A(Ord(1), Ord(127), Ord(1000)); }, false,
       "   HPWM 1, 127, 1000"},
      {pbp, "LookDown", [&](CommandTree& t) { return A(t.Id("b"), list(t), t.Id("w")); }, false,
       "   LOOKDOWN {b}, [1, 2], {w}"},
      {allied, "LookDown", [&](CommandTree& t) { return A(t.Id("b"), list(t)); }, true,
       "   {w} = LOOKDOWN {b}, [1, 2]"},
      {pbp, "LookDown2", [&](CommandTree& t) { return A(t.Id("b"), list(t), t.Id("w")); }, false,
       "   LOOKDOWN2 {b}, [1, 2], {w}"},
      {pbp, "LookDown2", [&](CommandTree& t) { return A(t.Id("b"), Str("<"), list(t), t.Id("w")); }, false,
       "   LOOKDOWN2 {b}, < [1, 2], {w}"},
      {allied, "LookDownL", [&](CommandTree& t) { return A(t.Id("b"), list(t)); }, true,
       "   {w} = LOOKDOWNL {b}, [1, 2]"},
      {allied, "LookDownL", [&](CommandTree& t) { return A(t.Id("b"), Str(">="), list(t)); }, true,
       "   {w} = LOOKDOWNL {b}, >= [1, 2]"},
      {pbp, "Lookup2", [&](CommandTree& t) { return A(t.Id("b"), list(t), t.Id("w")); }, false,
       "   LOOKUP2 {b}, [1, 2], {w}"},
      {allied, "LookupL", [&](CommandTree& t) { return A(t.Id("b"), list(t)); }, true,
       "   {w} = LOOKUPL {b}, [1, 2]"},
      {pbp, "Pot", [](CommandTree& t) { return A(t.Id("RB3"), Ord(127), t.Id("b")); }, false,
       "   POT {pin}, 127, {b}"},
      {allied, "Pot", [](CommandTree& t) { return A(t.Id("RB3"), Ord(127)); }, true,
       "   {w} = POT {pin}, 127"},
      {allied, "RcTime", [](CommandTree& t) { return A(t.Id("RB3"), Ord(1), t.Id("b")); }, false,
       "   RCTIME {pin}, 1, {b}"},
      {allied, "PulsIn", [](CommandTree& t) { return A(t.Id("RB3"), Ord(1), t.Id("b")); }, false,
       "   PULSIN {pin}, 1, {b}"},
      {allied, "PulsOut", [](CommandTree& t) { return A(t.Id("RB3"), Ord(100)); }, false,
       "   PULSOUT {pin}, 100"},
      {allied, "Servo", [](CommandTree& t) { return A(t.Id("RB3"), Ord(150)); }, false,
       "   SERVO {pin}, 150"},
      {allied, "Pwm", [](CommandTree&) { return A(Ord(3), Ord(127), Ord(100)); }, false,
       "   PWM 3, 127, 100"},
      {pbp, "Pause", [](CommandTree&) { return A(Ord(100)); }, false, "   PAUSE 100"},
      {pbp, "PauseUs", [](CommandTree&) { return A(Ord(50)); }, false, "   PAUSEUS 50"},
      {allied, "DelayCs", [](CommandTree&) { return A(Ord(5)); }, false, "   DELAYCS 5"},
      {allied, "Reverse", [](CommandTree& t) { return A(t.Id("RB3")); }, false, "   REVERSE {pin}"},
      {pbp, "Nap", byte, false, "   NAP {b}"},
      {allied, "Sleep", byte, false, "   SLEEP {b}"},
      {allied, "Snooze", byte, false, "   SNOOZE {b}"},
      {allied, "Seed", byte, false, "   SEED {b}"},
      {allied, "Abs", byte, true, "   {w} = ABS {b}"},
      {allied, "ACos", byte, true, "   {w} = ACOS {b}"},
      {allied, "ASin", byte, true, "   {w} = ASIN {b}"},
      {allied, "ATan", byte, true, "   {w} = ATAN {b}"},
      {allied, "Exp", byte, true, "   {w} = EXP {b}"},
      {allied, "Log", byte, true, "   {w} = LOG {b}"},
      {allied, "Log10", byte, true, "   {w} = LOG10 {b}"},
      {allied, "Tan", byte, true, "   {w} = TAN {b}"},
      {allied, "Dcd", byte, true, "   {w} = DCD {b}"},
      {allied, "Ncd", byte, true, "   {w} = NCD {b}"},
      {allied, "Sin", byte, true, "   {w} = ISIN {b}"},
      {pbp, "Sin", byte, true, "   {w} = SIN {b}"},
      {allied, "Sqr", byte, true, "   {w} = ISQR {b}"},
      {pbp, "Sqr", byte, true, "   {w} = SQR {b}"},
      {pbp, "Atn", [](CommandTree& t) { return A(t.Id("b"), Ord(3)); }, true, "   {w} = {b} ATN 3"},
      {allied, "Dig", [](CommandTree& t) { return A(t.Id("b"), Ord(1)); }, true, "   {w} = {b} DIG 1"},
      {pbp, "Hyp", [](CommandTree& t) { return A(t.Id("b"), Ord(4)); }, true, "   {w} = {b} HYP 4"},
      {allied, "Rev", [](CommandTree& t) { return A(t.Id("b"), Ord(4)); }, true, "   {w} = {b} REV 4"},
      {allied, "Pow", [](CommandTree& t) { return A(t.Id("b"), Ord(2)); }, true, "   {w} = POW {b}, 2"},
      {allied, "Max", [](CommandTree& t) { return A(t.Id("b"), Ord(9)); }, true, "   {w} = {b} MAX 9"},
  };
  for (const Case& c : cases) {
    CommandTree tree(c.suite);
    std::string line = c.line;
    for (auto [key, name] : {std::pair{"{pin}", "RB3"}, {"{b}", "b"}, {"{w}", "w"}})
      for (size_t at = line.find(key); at != std::string::npos; at = line.find(key))
        line.replace(at, std::string(key).size(), tree.TextOf(name));
    EXPECT_EQ(Command(tree, c.name, c.args(tree), c.result).statements, std::vector<std::string>{line})
        << c.suite << " " << c.name;
  }
}

// A prototype whose formal is narrower than the argument: the commands whose line names the
// argument as it is (HPWM, PWM, PAUSE, PAUSEUS, DELAYCS) reserve no narrowing temporary, the ones
// that narrow it (NAP, SLEEP, SEED) write the assignment into the temporary they reserved, so both
// passes keep the same working registers (else the procedure reports 115).
TEST(CommandLines, ANarrowerFormalIsNarrowedOnlyWhereTheLineSaysSo) {
  struct Case {
    const char* suite;
    const char* name;
    int arguments;  // the word w first, then ordinal constants
    int32_t reserved;
    bool narrowed;  // the line names the 8-bit temporary, not w
  };
  const Case cases[] = {
      {"Gravine", "Hpwm", 3, 0, false},       {"Gravine", "Pwm", 3, 0, false},
      {"PICBasic PRO", "Pause", 1, 0, false}, {"PICBasic PRO", "PauseUs", 1, 0, false},
      {"Gravine", "DelayCs", 1, 0, false},    {"PICBasic PRO", "Nap", 1, 8, true},
      {"Gravine", "Sleep", 1, 8, true},       {"Gravine", "Seed", 1, 8, true},
  };
  for (const Case& c : cases) {
    proctest::ProcTree tree(c.suite);
    cv::TASTDecProc* proc = tree.Proc(c.name);
    for (int i = 0; i < c.arguments; ++i) tree.Param(proc, "p" + std::to_string(i), "Byte");
    proc->EndHeading();
    tree.Passes();
    ASSERT_NE(proc->symbol, nullptr) << c.name;
    ASSERT_EQ(proc->FirstFormal()->symbol->SizeInBits(), 8) << c.name;
    cv::TSym* w = tree.module->AddSymbol(std::make_unique<cv::TSym>("w"));
    w->kinds = {kind::kVariable};
    w->baseType = basetype::kOrdinal;
    w->elementSize = 16;
    w->storageClass = cv::storage::kModule;
    w->baseVariable = w;
    w->declaringNode = tree.module.get();
    auto call = std::make_unique<cv::TASTExpID>(tree.module.get(), TPosition{8, 3}, c.name);
    std::unique_ptr<TASTExp> first = std::make_unique<cv::TASTExpID>(call.get(), TPosition{8, 10}, "w");
    call->AddArgument(first);
    for (int i = 1; i < c.arguments; ++i) {
      std::unique_ptr<TASTExp> value = Ord(100 + i);
      call->AddArgument(value);
    }
    call->BindSymbol(false);
    for (cv::TASTLink* a = call->Arguments.First(); a != nullptr; a = a->Next())
      if (auto* id = dynamic_cast<cv::TASTExpID*>(a)) id->BindSymbol(false);
    cv::TASTExpIDExt ext(*call);
    ASSERT_EQ(ext.FormalSize(0), 8) << c.name;
    ext.Resolve();
    ext.CheckTypes();
    EXPECT_TRUE(Lines().empty()) << c.name << ": " << ::testing::PrintToString(Lines());
    ext.SetStatementUse(true);
    cv::TASTCode code;
    code.PushRegisterScope();
    ext.PrepareCode(code);
    EXPECT_EQ(code.TempHighWater(), c.reserved) << c.name;
    code.PopRegisterScope();
    code.PushRegisterScope();
    ext.Generate(code);
    EXPECT_EQ(code.TempHighWater(), c.reserved) << c.name << ": the code step makes what was reserved";
    const std::vector<std::string> lines = Statements(code);
    const std::string word = code.NewIdPlace(w, 16, false)->GetText();
    ASSERT_EQ(lines.size(), c.narrowed ? 2u : 1u) << c.name << ": " << ::testing::PrintToString(lines);
    if (c.narrowed) {
      // The word is assigned to the temporary, which the line names instead.
      EXPECT_EQ(lines[0].rfind("32 ", 0), 0u) << lines[0];
      EXPECT_EQ(lines[0].substr(lines[0].size() - word.size() - 1), " " + word) << lines[0];
      EXPECT_EQ(lines[1].find(word), std::string::npos) << lines[1];
    } else {
      EXPECT_NE(lines[0].find(" " + word), std::string::npos) << lines[0];
    }
    cv::ASTError().Clear();
  }
}

// BUTTON: the result bit set, the line with the pin's state byte and a label of its own, the bit
// cleared when the line falls through, then the label the back end jumps to.
TEST(CommandLines, ButtonJumpsOverTheClearingOfItsResultBit) {
  cv::ResetButtonVariables();
  CommandTree tree("Gravine");
  const std::string pin = tree.TextOf("RB3");
  const Generated g = Command(tree, "Button", A(tree.Id("RB3"), Ord(0), Ord(255), Ord(10), Ord(1)), false);
  ASSERT_EQ(g.statements.size(), 4u) << ::testing::PrintToString(g.statements);
  const std::string result = g.result;
  EXPECT_EQ(g.statements[0], "32 " + result + " 1");
  const std::string head = "   BUTTON " + pin + ",0,255,10,";
  ASSERT_EQ(g.statements[1].rfind(head, 0), 0u) << g.statements[1];
  const std::string rest = g.statements[1].substr(head.size());  // state byte, 1, label
  const size_t comma = rest.find(',');
  ASSERT_NE(comma, std::string::npos);
  EXPECT_NE(rest.substr(0, comma), pin) << "the state byte, not the pin";
  const std::string tail = rest.substr(comma + 1);
  ASSERT_EQ(tail.rfind("1,PIN_STATE_", 0), 0u) << tail;
  const std::string label = tail.substr(2);
  EXPECT_EQ(g.statements[2], "32 " + result + " 0");
  EXPECT_EQ(g.statements[3], "0 " + label);
  cv::ResetButtonVariables();
}

}  // namespace
