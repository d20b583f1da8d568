// The command lines the classic commands write for the BASIC back ends, read back from the code
// list: each line's operand texts, the brackets of the lists, the narrowing assignment before a
// line, the copy-back of a whole-array output after it, RANDOM's temporary and the integer forms
// of the maths functions by toolsuite.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compiler/ast/IdTestKit.h"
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
         {"Lookup", "LookDown", "FreqOut", "Sound", "Count", "Cos", "Min", "Random", "Clear", "Button"}) {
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
// withTarget.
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
  ext.PrepareCode(code);
  if (withTarget) ext.SetTargetPlace(target);
  ext.Generate(code);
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
    // COUNT into a whole array: the count lands in a temporary that is copied back after the line.
    CommandTree tree("Gravine");
    const std::string pin = tree.TextOf("RB3"), arr = tree.TextOf("arr");
    const Generated g = Command(tree, "Count", A(tree.Id("RB3"), Ord(100), tree.Id("arr")), false);
    ASSERT_EQ(g.statements.size(), 2u) << ::testing::PrintToString(g.statements);
    const std::string head = "   COUNT " + pin + ", 100, ";
    ASSERT_EQ(g.statements[0].rfind(head, 0), 0u) << g.statements[0];
    const std::string temp = g.statements[0].substr(head.size());
    EXPECT_NE(temp, arr);
    EXPECT_EQ(g.statements[1], "32 " + arr + " " + temp);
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
