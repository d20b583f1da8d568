// The built-in commands: the SIZEOF and CHECKPARAM folds, the CHECKPARAM flag test and argument
// checks, the numbered checks of each kind, IFSYM, and the statements of END, the delays, EXIT,
// CONTINUE and the CHECKPARAM diagnostics, read back from the code list.
#include "compiler/ast/cASTExpIDSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "IdTestKit.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpExt.h"
#include "compiler/codegen/cASTCode.h"
#include "platform/Text.h"

namespace {

using cv::TASTExp;
using cv::TASTExpConstOrdinal;
using cv::TASTExpIDSystem;
using cv::TKindSet;
using cv::TPosition;
using cv::TSym;
using decltest::Err;
using decltest::Lines;
using decltest::Ord;
using decltest::Str;
using idtest::IdTree;
namespace kind = cv::kind;
namespace basetype = cv::basetype;
namespace syskind = cv::syskind;

constexpr TPosition kAt{4, 2};

// A system node as the parser makes it: arguments added in order, then bound.
std::unique_ptr<TASTExpIDSystem> Sys(IdTree& tree, const std::string& name, uint8_t kindCode,
                                     std::vector<std::unique_ptr<TASTExp>> args = {}) {
  auto node = std::make_unique<TASTExpIDSystem>(tree.module.get(), kAt, name, kindCode);
  for (auto& a : args) node->AddArgument(a);
  node->BindSymbol(false);
  return node;
}

std::vector<std::unique_ptr<TASTExp>> Args() {
  return {};
}
template <class... T>
std::vector<std::unique_ptr<TASTExp>> Args(std::unique_ptr<T>... items) {
  std::vector<std::unique_ptr<TASTExp>> v;
  (v.push_back(std::move(items)), ...);
  return v;
}

std::vector<std::string> Statements(const cv::TASTCode& code) {
  std::vector<std::string> out;
  for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) {
    std::string line = std::to_string(s->opcode);
    for (const cv::TASTPlace* p : {s->firstPlace, s->operand1, s->operand2})
      if (p != nullptr) line += " " + p->GetText();
    out.push_back(line);
  }
  return out;
}

// ---- SIZEOF -----------------------------------------------------------------------------------------

struct SizeCase {
  const char* what;
  int32_t elementSize;
  int32_t count;
  int64_t bytes;
};

TEST(SystemIdentifier, SizeOfFoldsToWholeBytes) {
  const SizeCase cases[] = {
      {"a bit", 1, 0, 0},
      {"a byte", 8, 0, 1},
      {"a 24-bit item", 24, 0, 3},
      {"a long", 32, 0, 4},
      {"an array of ten words", 16, 10, 20},
  };
  for (const SizeCase& c : cases) {
    IdTree tree;
    tree.Data("v", {c.count > 0 ? kind::kArray : kind::kVariable}, basetype::kOrdinal, c.elementSize,
              c.count);
    auto node = Sys(tree, "SizeOf", syskind::kSizeOf, Args(tree.Id("v", {}, false, nullptr, {6, 9})));
    ASSERT_TRUE(node->IsSizeOf()) << c.what;
    std::unique_ptr<TASTExp> folded = node->FoldSizeOf();
    const auto* constant = cv::AsOrdinalConstant(folded.get());
    ASSERT_NE(constant, nullptr) << c.what;
    EXPECT_EQ(constant->Value, c.bytes) << c.what;
    EXPECT_EQ(constant->position.line, 6) << c.what;
    EXPECT_TRUE(Lines().empty()) << c.what << ": " << ::testing::PrintToString(Lines());
  }
}

TEST(SystemIdentifier, SizeOfReportsUndeclaredNamesAndOperatorExpressions) {
  {
    IdTree tree;
    auto node = Sys(tree, "SizeOf", syskind::kSizeOf, Args(tree.Id("nowhere", {}, false, nullptr, {6, 9})));
    std::unique_ptr<TASTExp> folded = node->FoldSizeOf();
    EXPECT_NE(cv::AsOrdinalConstant(folded.get()), nullptr);  // a constant all the same
    EXPECT_EQ(Lines(), std::vector<std::string>{Err(6, {6, 9}, "nowhere")});
  }
  {
    IdTree tree;
    tree.Byte("a");
    auto sum = std::make_unique<cv::TASTExpBinOp>(tree.module.get(), cv::opAdd, tree.Id("a"), tree.Id("a"),
                                                  TPosition{6, 11});
    auto node = std::make_unique<TASTExpIDSystem>(tree.module.get(), kAt, "SizeOf", syskind::kSizeOf);
    std::unique_ptr<TASTExp> argument = std::move(sum);
    node->Arguments.Append(std::move(argument));
    std::unique_ptr<TASTExp> folded = node->FoldSizeOf();
    EXPECT_NE(cv::AsOrdinalConstant(folded.get()), nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{Err(3, {6, 11})});
  }
  {
    IdTree tree;
    tree.Byte("a");
    auto node = Sys(tree, "SizeOf", syskind::kSizeOf, Args(tree.Id("a"), tree.Id("a")));
    EXPECT_FALSE(node->IsSizeOf());  // two arguments stay for the check
  }
}

// ---- CHECKPARAM ---------------------------------------------------------------------------------------

struct FlagCase {
  const char* what;
  const char* param;  // "b8", "s8", "w16", "bit1", "arr" (array), "const", "str"
  uint32_t flags;
  bool passes;
};

std::unique_ptr<TASTExp> Param(IdTree& tree, const std::string& which) {
  if (which == "const") return Ord(5);
  if (which == "str") return Str("text");
  return tree.Id(which);
}

TEST(SystemIdentifier, CheckParamFlagCombinations) {
  const FlagCase cases[] = {
      {"no flags always pass", "b8", 0, true},
      {"a constant against constant", "const", 0x1, true},
      {"a variable against constant", "b8", 0x1, false},
      {"a variable against variable", "b8", 0x2, true},
      {"a constant against variable", "const", 0x2, false},
      {"an array against array", "arr", 0x4, true},
      {"an array against variable", "arr", 0x2, false},
      {"a byte against 8 or 16 bits", "b8", 0x2 | 0x10 | 0x20, true},
      {"a word against 8 bits", "w16", 0x10, false},
      {"a bit against 1 bit", "bit1", 0x8, true},
      {"an array's element size counts", "arr", 0x4 | 0x10, true},
      {"an ordinal against ordinal", "b8", 0x100, true},
      {"an ordinal against real or string", "b8", 0x200 | 0x400, false},
      {"a string constant against string", "str", 0x400, true},
      {"signed wanted of an unsigned byte", "b8", 0x2000, false},
      {"signed wanted of a signed byte", "s8", 0x2000, true},
      {"unsigned wanted of a signed byte", "s8", 0x4000, false},
      {"signed and unsigned together always fail", "s8", 0x2000 | 0x4000, false},
      {"signed and unsigned together always fail (unsigned)", "b8", 0x2000 | 0x4000, false},
  };
  for (const FlagCase& c : cases) {
    IdTree tree;
    tree.Byte("b8");
    tree.Word("w16");
    tree.Data("bit1", {kind::kVariable}, basetype::kOrdinal, 1);
    tree.ByteArray("arr", 4);
    tree.Byte("s8")->isSigned = 1;
    auto node = Sys(tree, "CheckParam", syskind::kCheckParam, Args(Param(tree, c.param), Ord(c.flags)));
    node->Argument(0)->Resolve();
    ASSERT_TRUE(node->IsFoldableTest()) << c.what;
    EXPECT_EQ(node->CheckParamFails(), !c.passes) << c.what;
    std::unique_ptr<TASTExp> folded = node->FoldTest();
    const auto* constant = cv::AsOrdinalConstant(folded.get());
    ASSERT_NE(constant, nullptr) << c.what;
    EXPECT_EQ(constant->Value, c.passes ? 1 : 0) << c.what;
    EXPECT_EQ(constant->TypeCode, basetype::kBoolean) << c.what;
  }
}

TEST(SystemIdentifier, CheckParamArgumentsAreValidatedInResolve) {
  struct Case {
    const char* what;
    std::function<std::vector<std::unique_ptr<TASTExp>>(IdTree&)> args;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"the diagnostic form is accepted", [](IdTree&) { return Args(Ord(1), Str("note")); }, {}},
      {"four arguments", [](IdTree& t) { return Args(t.Id("b"), Ord(2), Str("x"), Ord(1)); }, {Err(85, kAt)}},
      {"one argument", [](IdTree& t) { return Args(t.Id("b")); }, {Err(86, kAt)}},
      {"two arguments without the text", [](IdTree& t) { return Args(t.Id("b"), Ord(2)); }, {Err(86, kAt)}},
      {"the text is no string constant",
       [](IdTree& t) {
         return Args(t.Id("b"), Ord(2), Ord(7, {9, 20}));
       },
       {Err(27, {9, 20})}},
      {"the flags are no constant",
       [](IdTree& t) {
         return Args(t.Id("b"), t.Id("b", {}, false, nullptr, {9, 14}), Str("x"));
       },
       {Err(14, {9, 14})}},
      {"a passing test reports nothing", [](IdTree& t) { return Args(t.Id("b"), Ord(0x2), Str("x")); }, {}},
  };
  for (const Case& c : cases) {
    IdTree tree;
    tree.Byte("b");
    auto node = Sys(tree, "CheckParam", syskind::kCheckParam, c.args(tree));
    node->Resolve();
    EXPECT_EQ(Lines(), c.lines) << c.what;
  }
  // A failing test reports the user's text as written, at the node.
  IdTree tree;
  tree.Byte("b");
  auto node =
      Sys(tree, "CheckParam", syskind::kCheckParam, Args(tree.Id("b"), Ord(0x1), Str("Need a Constant!")));
  node->Resolve();
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find("Need a Constant!"), std::string::npos) << Lines()[0];
  EXPECT_NE(Lines()[0].find("ERROR"), std::string::npos) << Lines()[0];
}

TEST(SystemIdentifier, CheckParamDiagnosticFormReportsAtTheChosenLevel) {
  const struct {
    int64_t level;
    const char* head;  // empty: nothing reported
  } cases[] = {{0, "ERROR"}, {1, "WARNING"}, {2, "MESSAGE"}, {3, "HINT"}, {4, ""}};
  for (const auto& c : cases) {
    IdTree tree;
    auto node = Sys(tree, "CheckParam", syskind::kCheckParam, Args(Ord(c.level), Str("Use the 16-bit core")));
    node->Resolve();
    EXPECT_TRUE(Lines().empty()) << "Resolve accepts the form for level " << c.level;
    cv::TASTCode code;
    node->Generate(code);
    if (*c.head == '\0') {
      EXPECT_TRUE(Lines().empty()) << c.level;
      continue;
    }
    ASSERT_EQ(Lines().size(), 1u) << c.level;
    EXPECT_EQ(Lines()[0].rfind(c.head, 0), 0u) << Lines()[0];
    EXPECT_NE(Lines()[0].find("Use the 16-bit core"), std::string::npos) << Lines()[0];
  }
}

// ---- the checks of each kind ----------------------------------------------------------------------------

TEST(SystemIdentifier, ChecksReportTheNumberedDiagnostic) {
  struct Case {
    const char* what;
    const char* name;
    uint8_t kindCode;
    std::function<std::vector<std::unique_ptr<TASTExp>>(IdTree&)> args;
    std::vector<std::string> lines;
  };
  const TPosition a{9, 7};
  const TPosition b{9, 12};
  const std::vector<Case> cases = {
      {"High of a bit pin",
       "High",
       syskind::kHigh,
       [&](IdTree& t) { return Args(t.Id("pin", {}, false, nullptr, a)); },
       {}},
      {"High of a byte",
       "High",
       syskind::kHigh,
       [&](IdTree& t) { return Args(t.Id("b", {}, false, nullptr, a)); },
       {Err(101, a)}},
      {"Low of a constant", "Low", syskind::kLow, [&](IdTree&) { return Args(Ord(1, a)); }, {Err(129, a)}},
      {"Toggle without argument",
       "Toggle",
       syskind::kToggle,
       [&](IdTree&) { return Args(); },
       {Err(86, kAt)}},
      {"Input with two arguments",
       "Input",
       syskind::kInput,
       [&](IdTree& t) {
         return Args(t.Id("pin", {}, false, nullptr, a), t.Id("pin", {}, false, nullptr, b));
       },
       {Err(85, b)}},
      {"UBound of a byte",
       "UBound",
       syskind::kUBound,
       [&](IdTree& t) { return Args(t.Id("b", {}, false, nullptr, a)); },
       {Err(69, a)}},
      {"UBound of an array", "UBound", syskind::kUBound, [&](IdTree& t) { return Args(t.Id("arr")); }, {}},
      {"DelayMS of a constant", "DelayMS", syskind::kDelayMs, [&](IdTree&) { return Args(Ord(10)); }, {}},
      {"DelayMS of a string",
       "DelayMS",
       syskind::kDelayMs,
       [&](IdTree& t) { return Args(t.Id("s", {}, false, nullptr, a)); },
       {Err(21, a)}},
      {"End with an argument", "End", syskind::kEnd, [&](IdTree&) { return Args(Ord(1)); }, {Err(85, kAt)}},
      {"Erase of a constant",
       "Erase",
       syskind::kErase,
       [&](IdTree&) { return Args(Ord(1, a)); },
       {Err(129, a)}},
      {"Erase of a packed bit array",
       "Erase",
       syskind::kErase,
       [&](IdTree& t) { return Args(t.Id("flags")); },
       {Err(90, kAt)}},
      {"Erase of a string", "Erase", syskind::kErase, [&](IdTree& t) { return Args(t.Id("s")); }, {}},
      {"AddressOf a built-in routine",
       "AddressOf",
       syskind::kAddressOf,
       [&](IdTree& t) { return Args(t.Id("High", {}, false, nullptr, a)); },
       {Err(82, a)}},
      {"AddressOf a variable",
       "AddressOf",
       syskind::kAddressOf,
       [&](IdTree& t) { return Args(t.Id("b")); },
       {}},
      {"AddressOf an undeclared name",
       "AddressOf",
       syskind::kAddressOf,
       [&](IdTree& t) { return Args(t.Id("later")); },
       {}},
      {"BitOf a byte",
       "BitOf",
       syskind::kBitOf,
       [&](IdTree& t) { return Args(t.Id("b", {}, false, nullptr, a)); },
       {Err(101, a)}},
      {"BitOf with a non-Boolean mode",
       "BitOf",
       syskind::kBitOf,
       [&](IdTree& t) { return Args(t.Id("pin"), Ord(2, b)); },
       {Err(25, b)}},
      {"BitOf with a variable mode",
       "BitOf",
       syskind::kBitOf,
       [&](IdTree& t) { return Args(t.Id("pin"), t.Id("b", {}, false, nullptr, b)); },
       {Err(15, b)}},
      {"Return outside a routine",
       "return",
       syskind::kReturn,
       [&](IdTree&) { return Args(); },
       {Err(172, kAt)}},
  };
  for (const Case& c : cases) {
    IdTree tree;
    tree.Byte("b");
    tree.Data("pin", {kind::kVariable}, basetype::kOrdinal, 1);
    tree.ByteArray("arr", 4);
    tree.String("s", 10);
    tree.Data("flags", {kind::kArray}, basetype::kOrdinal, 1, 16)->declarationByte = 1;
    auto node = Sys(tree, c.name, c.kindCode, c.args(tree));
    node->Resolve();
    node->CheckTypes();
    EXPECT_EQ(Lines(), c.lines) << c.what;
  }
}

TEST(SystemIdentifier, AddressOfAnUndeclaredNameTakesTheLabelForm) {
  IdTree tree;
  tree.Byte("b");
  auto label = Sys(tree, "AddressOf", syskind::kAddressOf, Args(tree.Id("later")));
  label->Resolve();
  label->CheckTypes();
  EXPECT_TRUE(label->LabelAddress);
  auto data = Sys(tree, "AddressOf", syskind::kAddressOf, Args(tree.Id("b")));
  data->Resolve();
  data->CheckTypes();
  EXPECT_FALSE(data->LabelAddress);
  EXPECT_EQ(data->GetBitSize(), 16);  // a RAM address on the 8-bit core
  EXPECT_EQ(data->Argument(0)->AccessMode, 0);
}

// ---- IFSYM ----------------------------------------------------------------------------------------------

TEST(SystemIdentifier, IfSymIsTrueWhenAnyNamedSymbolIsUsed) {
  IdTree tree;
  tree.Byte("used")->useCount = 1;
  tree.Byte("idle");
  struct Case {
    std::vector<const char*> names;
    bool used;
  };
  const Case cases[] = {
      {{"idle"}, false}, {{"idle", "used"}, true}, {{"missing", "used"}, true}, {{"missing"}, false}};
  for (const Case& c : cases) {
    for (uint8_t k : {syskind::kIfSym, syskind::kIfSymNot}) {
      auto node = std::make_unique<TASTExpIDSystem>(tree.module.get(), kAt, "ifsym", k);
      for (const char* n : c.names) node->AddArgument(decltest::Ident(n));
      EXPECT_EQ(node->EvalSymbolsUsed(), k == syskind::kIfSym ? c.used : !c.used) << c.names.back();
    }
  }
}

// ---- code ------------------------------------------------------------------------------------------------

TEST(SystemIdentifier, EndJumpsToTheTerminatingLabel) {
  IdTree tree;
  auto node = Sys(tree, "End", syskind::kEnd);
  cv::TASTCode code;
  node->Generate(code);
  EXPECT_EQ(Statements(code), std::vector<std::string>{"40 MAIN_TERMINATE"});
}

TEST(SystemIdentifier, DelaysWriteOneStatementAndSetTheirRoutineFlag) {
  for (uint8_t k : {syskind::kDelayMs, syskind::kDelayUs}) {
    IdTree tree;
    cv::ClearRuntimeRoutineFlags();
    auto node = Sys(tree, k == syskind::kDelayMs ? "DelayMS" : "DelayUS", k, Args(Ord(250)));
    node->Resolve();
    EXPECT_TRUE(cv::RuntimeRoutineFlag(k == syskind::kDelayMs ? cv::TRuntimeRoutine::delayMs
                                                              : cv::TRuntimeRoutine::delayUs));
    cv::TASTCode code;
    node->PrepareCode(code);
    node->Generate(code);
    const std::vector<std::string> statements = Statements(code);
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0].substr(0, 3), std::to_string(k) + " ") << statements[0];
    EXPECT_NE(statements[0].find("250"), std::string::npos) << statements[0];
    cv::ClearRuntimeRoutineFlags();
  }
}

TEST(SystemIdentifier, ExitAndContinueWithoutATargetBlockAreReported) {
  IdTree tree;
  const struct {
    uint8_t kindCode;
    const char* word;
    int error;
  } cases[] = {{syskind::kExit, "DO", 116},      {syskind::kExit, "select", 116},
               {syskind::kExit, "sub", 116},     {syskind::kExit, "loop", 116},
               {syskind::kContinue, "for", 117}, {syskind::kContinue, "select", 117}};
  for (const auto& c : cases) {
    auto node = Sys(tree, c.kindCode == syskind::kExit ? "exit" : "continue", c.kindCode);
    node->Qualifier = c.word;
    node->Resolve();
    EXPECT_EQ(node->Qualifier, plat::LowerAscii(c.word));
    cv::TASTCode code;
    node->Generate(code);
    EXPECT_TRUE(Statements(code).empty()) << c.word;
    EXPECT_EQ(Lines(), std::vector<std::string>{Err(c.error, kAt)}) << c.word;
    cv::ASTError().Clear();
  }
}

TEST(SystemIdentifier, LBoundIsTheLiteralZero) {
  IdTree tree;
  tree.ByteArray("arr", 4);
  auto node = Sys(tree, "LBound", syskind::kLBound, Args(tree.Id("arr")));
  cv::TASTCode code;
  node->Generate(code);
  ASSERT_NE(node->ResultPlace, nullptr);
  EXPECT_EQ(node->ResultPlace->GetText(), "0");
}

// ---- bracketed lists --------------------------------------------------------------------------------------

TEST(BracketedList, ItemsAreFoldedAndJoinedWithStringsQuoted) {
  IdTree tree;
  cv::TASTExpExt list(tree.module.get(), kAt);
  EXPECT_EQ(list.ListText(), "");  // an empty list
  EXPECT_EQ(list.GetBitSize(), 32);
  EXPECT_EQ(list.TypeCode, basetype::kOrdinal);
  auto product = std::make_unique<cv::TASTExpBinOp>(tree.module.get(), cv::opMultiply, Ord(2), Ord(3), kAt);
  list.AddArgument(std::move(product));
  std::unique_ptr<TASTExp> none;
  list.AddArgument(none);  // ignored
  list.AddArgument(Ord(20));
  ASSERT_EQ(list.Items.Count(), 2);
  EXPECT_NE(cv::AsOrdinalConstant(dynamic_cast<TASTExp*>(list.Items.First())), nullptr);  // 2 * 3 became 6
  EXPECT_EQ(list.ListText(), "6, 20");
  list.AddArgument(Str("AB"));
  EXPECT_EQ(list.ListText(), "6, 20, \"AB\"");  // ends with the closing quote
}

}  // namespace
