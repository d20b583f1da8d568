// ERASE read back from the code list: assignments of 0 to scalars, the clear routine with a byte
// count for wide items, strings and arrays, and the 24-bit item cleared byte by byte on every core;
// the delays of the C back end on the 16- and 32-bit cores at the toolsuites' default clocks; the
// pin commands on a pin named directly on each core; EXIT, CONTINUE and RETURN against the block
// targets and the procedure's end.
#include "compiler/codegen/cASTExpIDSystemCode.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "compiler/ast/IdTestKit.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTStatCond.h"
#include "compiler/ast/cASTStatFor.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/frontend/cCompilerOptions.h"

namespace {

using cv::TASTPlace;
using decltest::Lines;
using idtest::IdTree;
namespace kind = cv::kind;
namespace basetype = cv::basetype;

// A bit place as ".number".
std::string BitKey(const TASTPlace* bit) {
  const auto* literal = dynamic_cast<const cv::TASTPlaceLiteralOrdinal*>(bit);
  return literal != nullptr ? "." + std::to_string(literal->Value) : "";
}

// A place as name+offset:size(.bit), a literal as #value.
std::string Key(const TASTPlace* p) {
  if (auto* literal = dynamic_cast<const cv::TASTPlaceLiteralOrdinal*>(p))
    return "#" + std::to_string(literal->Value);
  if (auto* o = dynamic_cast<const cv::TASTPlaceOperandAddress*>(p))
    return o->Name + "+" + std::to_string(o->ByteOffset) + ":" + std::to_string(o->SizeBits) +
           BitKey(o->BitPlace);
  return p == nullptr ? "-" : p->GetText();
}

std::vector<std::string> Statements(const cv::TASTCode& code) {
  std::vector<std::string> out;
  for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) {
    if (auto* text = dynamic_cast<const cv::TASTPlaceLabelComment*>(s->firstPlace)) {
      if (text->Marker == 0) out.push_back(text->Name);  // text lines as written; markers skipped
      continue;
    }
    std::string line = std::to_string(s->opcode) + " " + Key(s->firstPlace);
    if (s->operand1 != nullptr) line += " " + Key(s->operand1);
    if (s->operand2 != nullptr) line += " " + Key(s->operand2);
    out.push_back(line);
  }
  return out;
}

// The two code passes as the tree root runs them, each in a register scope of its own; both must
// use the same working registers (else the procedure reports 115).
void PrepareAndGenerate(cv::TASTExpIDSystem& node, cv::TASTCode& code, const std::string& what) {
  code.PushRegisterScope();
  node.PrepareCode(code);
  const int32_t reserved = code.TempHighWater();
  code.PopRegisterScope();
  code.PushRegisterScope();
  node.Generate(code);
  EXPECT_EQ(code.TempHighWater(), reserved) << what << ": working registers";
}

struct EraseCase {
  const char* what;
  const char* suite;
  int32_t elementSize;
  int32_t count;   // array elements, 0 for a scalar
  int32_t length;  // string length, 0 for none
  std::vector<std::string> statements;
};

TEST(SystemIdentifierCode, EraseClearsEachFormOfItem) {
  const std::vector<EraseCase> cases = {
      {"a byte", "Corvane 8", 8, 0, 0, {"32 v+0:8 #0"}},
      {"a word", "Corvane 16", 16, 0, 0, {"32 v+0:16 #0"}},
      {"a 64-bit item", "Corvane 8", 64, 0, 0, {"57 v+0:64 #8"}},
      {"a 24-bit item on the 8-bit core",
       "Corvane 8",
       24,
       0,
       0,
       {"32 v+0:8 #0", "32 v+1:8 #0", "32 v+2:8 #0"}},
      // Three bytes stay three bytes on the wider cores: no store reaches the neighbour.
      {"a 24-bit item on the 16-bit core",
       "Corvane 16",
       24,
       0,
       0,
       {"32 v+0:8 #0", "32 v+1:8 #0", "32 v+2:8 #0"}},
      {"a 24-bit item on the 32-bit core",
       "Corvane 32",
       24,
       0,
       0,
       {"32 v+0:8 #0", "32 v+1:8 #0", "32 v+2:8 #0"}},
      // A whole string written is reached through its address temporary; one clear call.
      {"a string", "Corvane 8", 8, 0, 20, {"32 A01+0:16 v+0:160", "57 A01+0:16 #1"}},
  };
  for (const EraseCase& c : cases) {
    IdTree tree(c.suite);
    const bool string = c.length > 0;
    tree.Data("v", {string ? kind::kString : (c.count > 0 ? kind::kArray : kind::kVariable)},
              string ? basetype::kChar : basetype::kOrdinal, c.elementSize, c.count, c.length);
    auto node = std::make_unique<cv::TASTExpIDSystem>(tree.module.get(), cv::TPosition{4, 2}, "Erase",
                                                      cv::syskind::kErase);
    node->AddArgument(tree.Id("v"));
    node->BindSymbol(false);
    node->Resolve();
    node->CheckTypes();
    ASSERT_TRUE(Lines().empty()) << c.what << ": " << ::testing::PrintToString(Lines());
    cv::TASTCode code;
    PrepareAndGenerate(*node, code, c.what);
    EXPECT_EQ(Statements(code), c.statements) << c.what;
  }
}

// What the preparation reserves for ERASE, measured against what the code step makes: the two
// marks must agree (else the procedure reports 115), and only a bound known at run time costs the
// count temporary, of the RAM pointer's width (16 bits on the 8- and 16-bit cores, 32 on the 32-bit
// one). An open array parameter is counted from the bound beside its pointer: (bound + 1) x bytes.
TEST(SystemIdentifierCode, EraseReservesTheCountOnlyForARunTimeBound) {
  struct Case {
    const char* what;
    const char* suite;
    const char* name;
    int32_t reserved;  // bits of working temporaries, by both passes
    std::vector<std::string> statements;
  };
  const std::vector<Case> cases = {
      {"a declared array: its bound is a literal", "Corvane 8", "table", 0, {"57 table+0:48 #6"}},
      {"a string array: its bound is a literal", "Corvane 8", "names", 0, {"57 names+0:144 #18"}},
      {"a sized array parameter: the count is a literal", "Corvane 8", "pFixed", 0, {"57 pFixed+0:16 #8"}},
      // A string reference keeps its own access (its pointer) and clears its first byte.
      {"a string parameter", "Corvane 8", "pText", 16, {"32 A01+0:16 pText+0:16", "57 A01+0:16 #1"}},
      {"an open byte array parameter on the 8-bit core",
       "Corvane 8",
       "pBytes",
       16,
       {"2 D01+0:16 pBytes+2:16 #1", "57 pBytes+0:16 D01+0:16"}},
      {"an open word array parameter on the 16-bit core",
       "Corvane 16",
       "pWords",
       16,
       {"2 D01+0:16 pWords+2:16 #1", "6 D01+0:16 D01+0:16 #2", "57 pWords+0:16 D01+0:16"}},
      {"an open word array parameter on the 32-bit core",
       "Corvane 32",
       "pWords",
       32,
       {"2 D01+0:32 pWords+4:16 #1", "6 D01+0:32 D01+0:32 #2", "57 pWords+0:32 D01+0:32"}},
  };
  for (const Case& c : cases) {
    IdTree tree(c.suite);
    tree.Data("table", {kind::kArray}, basetype::kOrdinal, 8, 6);
    tree.Data("names", {kind::kStringArray}, basetype::kChar, 8, 3, 6);
    for (auto [name, element, count] : {std::tuple{"pFixed", 16, 4}, {"pBytes", 8, 0}, {"pWords", 16, 0}}) {
      cv::TSym* p = tree.Data(name, {kind::kArray}, basetype::kOrdinal, element, count);
      p->passingMode = cv::kByRef;
      p->storageClass = cv::storage::kParameter;
    }
    cv::TSym* text = tree.Data("pText", {kind::kString}, basetype::kChar, 8, 0, 10);
    text->passingMode = cv::kByRef;
    text->storageClass = cv::storage::kParameter;
    auto node = std::make_unique<cv::TASTExpIDSystem>(tree.module.get(), cv::TPosition{4, 2}, "Erase",
                                                      cv::syskind::kErase);
    node->AddArgument(tree.Id(c.name));
    node->BindSymbol(false);
    node->Resolve();
    node->CheckTypes();
    ASSERT_TRUE(Lines().empty()) << c.what << ": " << ::testing::PrintToString(Lines());
    cv::TASTCode code;
    code.PushRegisterScope();
    node->PrepareCode(code);
    const int32_t prepared = code.TempHighWater();
    code.PopRegisterScope();
    code.PushRegisterScope();
    node->Generate(code);
    EXPECT_EQ(prepared, c.reserved) << c.what;
    EXPECT_EQ(code.TempHighWater(), prepared) << c.what << ": the code step makes what was reserved";
    EXPECT_EQ(Statements(code), c.statements) << c.what;
  }
}

// ---- delays of the C back end ----------------------------------------------------------------------

std::string Asm(const std::string& text, const std::string& clobber = {}) {
  return clobber.empty() ? "   asm volatile(\"" + text + "\");"
                         : "   asm volatile(\"" + text + "\" ::: \"" + clobber + "\");";
}

struct DelayCase {
  const char* what;
  const char* suite;
  uint8_t kindCode;
  int64_t value;  // -1: the variable d
  bool withReg0;
  std::vector<std::string> statements;
  int error;  // 0: none
};

TEST(SystemIdentifierCode, DelaysOfTheCBackEndCountCyclesByClock) {
  const std::string call = "   __Delay32();";
  const std::vector<DelayCase> cases = {
      // 32 MHz on the 16-bit core: 16000 cycles per millisecond, 16 per microsecond.
      {"one millisecond fits a repeat", "Corvane 16", 58, 1, false, {Asm("repeat #0x3E7E"), Asm("nop")}, 0},
      {"ten microseconds", "Corvane 16", 59, 10, false, {Asm("repeat #0x009E"), Asm("nop")}, 0},
      {"two milliseconds need the routine",
       "Corvane 16",
       58,
       2,
       false,
       {Asm("mov #0x7CF2, w0", "w0"), Asm("mov #0x0000, w1", "w1"), call},
       0},
      {"a second spans both words",
       "Corvane 16",
       58,
       1000,
       false,
       {Asm("mov #0x23F2, w0", "w0"), Asm("mov #0x00F4, w1", "w1"), call},
       0},
      {"DelayMS(0) writes nothing", "Corvane 16", 58, 0, false, {}, 0},
      {"a variable is multiplied at run time",
       "Corvane 16",
       58,
       -1,
       false,
       {"6 T+0:32 d+0:16 #16000", Asm("mov T, w0", "w0"), Asm("mov T + 2, w1", "w1"), call},
       0},
      // 40 MHz on the 32-bit core: 20000 per millisecond, 20 per microsecond, counted in reg0.
      {"core 2 milliseconds", "Corvane 32", 58, 3, true, {"32 reg0+0:32 #60000", call}, 0},
      {"core 2 microseconds", "Corvane 32", 59, 5, true, {"32 reg0+0:32 #100", call}, 0},
      {"core 2 DelayMS(0) writes nothing, not even the call", "Corvane 32", 58, 0, true, {}, 0},
      {"core 2 variable", "Corvane 32", 59, -1, true, {"6 reg0+0:32 d+0:16 #20", call}, 0},
      {"core 2 without reg0", "Corvane 32", 58, 3, false, {}, 194},
  };
  for (const DelayCase& c : cases) {
    IdTree tree(c.suite);
    tree.Word("d");
    if (c.withReg0) tree.Data("reg0", {kind::kVariable}, basetype::kOrdinal, 32);
    auto node = std::make_unique<cv::TASTExpIDSystem>(tree.module.get(), cv::TPosition{4, 2},
                                                      c.kindCode == 58 ? "DelayMS" : "DelayUS", c.kindCode);
    node->AddArgument(c.value < 0 ? tree.Id("d") : decltest::Ord(c.value));
    node->BindSymbol(false);
    node->Resolve();
    node->CheckTypes();
    ASSERT_TRUE(Lines().empty()) << c.what << ": " << ::testing::PrintToString(Lines());
    cv::TASTCode code;
    PrepareAndGenerate(*node, code, c.what);
    std::vector<std::string> statements = Statements(code);
    // The temporary's name is the list's own: compare it as "T".
    for (std::string& line : statements) {
      for (const char* prefix : {"6 ", "mov "})
        // A statement starts with its opcode "6 "; inside an asm line "6 " can end a name.
        if (size_t at =
                prefix[0] == '6' ? (line.rfind(prefix, 0) == 0 ? 0 : std::string::npos) : line.find(prefix);
            at != std::string::npos && c.value < 0 && !c.withReg0) {
          size_t name = at + std::string(prefix).size();
          size_t end = line.find_first_of("+, ", name);
          if (end != std::string::npos && line.compare(name, 1, "d") != 0)
            line.replace(name, end - name, "T");
        }
    }
    EXPECT_EQ(statements, c.statements) << c.what;
    if (c.error != 0)
      EXPECT_EQ(Lines(), std::vector<std::string>{decltest::Err(c.error, {4, 2})}) << c.what;
    else
      EXPECT_TRUE(Lines().empty()) << c.what << ": " << ::testing::PrintToString(Lines());
    cv::ASTError().Clear();
  }
}

// ---- pin commands ------------------------------------------------------------------------------------

// A tree with pin RB3 of PORTB and, on the wider cores, the latch and direction registers.
struct PinTree : IdTree {
  PinTree(const std::string& suite, bool withRegisters, bool withInvert) : IdTree(suite) {
    cv::TSym* port = Data("PORTB", {kind::kVariable}, basetype::kOrdinal, 8);
    port->portFlag = 1;
    cv::TSym* pin = Data("RB3", {kind::kVariable}, basetype::kOrdinal, 1);
    pin->aliasFlag = 1;
    pin->aliasTarget = port;
    pin->baseVariable = port;
    pin->bitOffset = 3;
    if (withRegisters)
      for (const char* name : {"LATB", "TRISB"}) Data(name, {kind::kVariable}, basetype::kOrdinal, 16);
    if (withInvert) Data("LATBINV", {kind::kVariable}, basetype::kOrdinal, 16);
  }
};

struct PinCase {
  const char* what;
  const char* suite;
  uint8_t kindCode;
  bool withRegisters;
  bool withInvert;
  std::vector<std::string> statements;  // after the argument's own code
  int error;
};

std::vector<std::string> Generated(cv::TASTExpIDSystem& node) {
  cv::TASTCode code;
  PrepareAndGenerate(node, code, node.Name);
  return Statements(code);
}

TEST(SystemIdentifierCode, PinCommandsWriteTheLatchAndDirectionBitsOnEachCore) {
  const std::vector<PinCase> cases = {
      // PIC18: the bit instructions on the latch and direction registers.
      {"High", "Corvane 8", 52, false, false, {"   @ bsf LATB,3", "   @ bcf TRISB,3"}, 0},
      {"Low", "Corvane 8", 53, false, false, {"   @ bcf LATB,3", "   @ bcf TRISB,3"}, 0},
      {"Toggle", "Corvane 8", 54, false, false, {"   @ btg LATB,3", "   @ bcf TRISB,3"}, 0},
      {"Input", "Corvane 8", 55, false, false, {"   @ bsf TRISB,3"}, 0},
      {"Output", "Corvane 8", 56, false, false, {"   @ bcf TRISB,3"}, 0},
      // PIC24: one-bit stores to the registers; Toggle by the bit instruction.
      {"High on the 16-bit core",
       "Corvane 16",
       52,
       true,
       false,
       {"32 LATB+0:1.3 #1", "32 TRISB+0:1.3 #0"},
       0},
      {"Low on the 16-bit core", "Corvane 16", 53, true, false, {"32 LATB+0:1.3 #0", "32 TRISB+0:1.3 #0"}, 0},
      {"Toggle on the 16-bit core",
       "Corvane 16",
       54,
       true,
       false,
       {"   asm volatile(\"btg _LATB,#3\");", "32 TRISB+0:1.3 #0"},
       0},
      {"Input on the 16-bit core", "Corvane 16", 55, true, false, {"32 TRISB+0:1.3 #1"}, 0},
      // PIC32: Toggle writes the pin's bit of the invert register.
      {"Toggle on the 32-bit core",
       "Corvane 32",
       54,
       true,
       true,
       {"32 LATBINV+0:1.3 #1", "32 TRISB+0:1.3 #0"},
       0},
      {"Toggle on the 32-bit core without the invert register", "Corvane 32", 54, true, false, {}, 124},
      {"a device without the direction register", "Corvane 16", 56, false, false, {}, 124},
  };
  for (const PinCase& c : cases) {
    PinTree tree(c.suite, c.withRegisters, c.withInvert);
    cv::Options().writeToLatch = true;
    const char* const names[] = {"High", "Low", "Toggle", "Input", "Output"};
    auto node = std::make_unique<cv::TASTExpIDSystem>(tree.module.get(), cv::TPosition{4, 2},
                                                      names[c.kindCode - 52], c.kindCode);
    node->AddArgument(tree.Id("RB3"));
    node->BindSymbol(false);
    node->Resolve();
    node->CheckTypes();
    ASSERT_TRUE(Lines().empty()) << c.what << ": " << ::testing::PrintToString(Lines());
    EXPECT_EQ(Generated(*node), c.statements) << c.what;
    if (c.error != 0)
      EXPECT_EQ(Lines(), std::vector<std::string>{decltest::Err(c.error, {7, 3})}) << c.what;
    else
      EXPECT_TRUE(Lines().empty()) << c.what << ": " << ::testing::PrintToString(Lines());
    cv::ASTError().Clear();
  }
}

TEST(SystemIdentifierCode, APinCommandOnAnOrdinaryBitIsNoPortPin) {
  IdTree tree("Corvane 8");
  cv::TSym* flags = tree.Byte("flags");
  cv::TSym* bit = tree.Data("ready", {kind::kVariable}, basetype::kOrdinal, 1);
  bit->aliasFlag = 1;
  bit->aliasTarget = flags;
  bit->baseVariable = flags;
  bit->bitOffset = 2;
  auto node = std::make_unique<cv::TASTExpIDSystem>(tree.module.get(), cv::TPosition{4, 2}, "High", 52);
  node->AddArgument(tree.Id("ready"));
  node->BindSymbol(false);
  node->Resolve();
  node->CheckTypes();
  ASSERT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
  const std::vector<std::string> statements = Generated(*node);
  for (const std::string& line : statements) EXPECT_EQ(line.find("bsf"), std::string::npos) << line;
  EXPECT_EQ(Lines(), std::vector<std::string>{decltest::Err(124, {7, 3})});
  cv::ASTError().Clear();
}

// ---- EXIT, CONTINUE and RETURN -------------------------------------------------------------------------

TEST(SystemIdentifierCode, ExitAndContinueJumpToTheInnermostBlockOfTheirWord) {
  IdTree tree("Corvane 8");
  cv::TASTCode code;
  cv::TASTStatWhile outer(tree.module.get(), cv::TPosition{2, 1});
  cv::TASTStatForNext inner(tree.module.get(), cv::TPosition{3, 1});
  code.PushExitLabel(code.NewLabel("WHILE_END", false), &outer);
  code.PushContinueLabel(code.NewLabel("WHILE_HEAD", false), &outer);
  code.PushExitLabel(code.NewLabel("FOR_END", false), &inner);
  code.PushContinueLabel(code.NewLabel("FOR_NEXT", false), &inner);
  struct Case {
    uint8_t kindCode;
    const char* word;
    std::string jump;  // empty: the error
    int error;
  };
  const std::vector<Case> cases = {
      {43, "For", "40 FOR_END", 0},  {43, "while", "40 WHILE_END", 0},
      {45, "FOR", "40 FOR_NEXT", 0}, {45, "While", "40 WHILE_HEAD", 0},
      {43, "do", "", 116},           {43, "select", "", 116},
      {45, "select", "", 117},       {45, "do", "", 117},
      {43, "sub", "", 116},
  };
  for (const Case& c : cases) {
    auto node = std::make_unique<cv::TASTExpIDSystem>(tree.module.get(), cv::TPosition{5, 4},
                                                      c.kindCode == 43 ? "exit" : "continue", c.kindCode);
    node->Qualifier = c.word;
    node->Resolve();
    cv::TASTCodeStatement* before = code.LastStatement;
    node->Generate(code);
    const std::string jump = code.LastStatement != before ? std::to_string(code.LastStatement->opcode) + " " +
                                                                Key(code.LastStatement->firstPlace)
                                                          : "";
    EXPECT_EQ(jump, c.jump) << c.word;
    if (c.error != 0)
      EXPECT_EQ(Lines(), std::vector<std::string>{decltest::Err(c.error, {5, 4})}) << c.word;
    else
      EXPECT_TRUE(Lines().empty()) << c.word << ": " << ::testing::PrintToString(Lines());
    cv::ASTError().Clear();
  }
}

TEST(SystemIdentifierCode, ReturnLeavesTheProcedureOnce) {
  IdTree tree("Corvane 8");
  auto sub = std::make_unique<cv::TASTDecSub>(cv::TKindSet{}, cv::TPosition{2, 1}, cv::kScopePrivate, "Work",
                                              tree.module.get());
  auto returnNode = [&] {
    auto node = std::make_unique<cv::TASTExpIDSystem>(sub.get(), cv::TPosition{5, 4}, "return", 44);
    node->Resolve();
    return node;
  };
  // In the middle of the body: one early return.
  cv::TASTCode code;
  returnNode()->Generate(code);
  EXPECT_EQ(Statements(code), std::vector<std::string>{"44 -"});
  // The code already ends with the procedure's return: nothing more.
  cv::TASTCode ended;
  ended.AddStatement(cv::opProcEnd, nullptr);
  returnNode()->Generate(ended);
  EXPECT_EQ(Statements(ended), std::vector<std::string>{"36 -"});
  // Outside a procedure nothing is written.
  cv::TASTCode outside;
  auto node = std::make_unique<cv::TASTExpIDSystem>(tree.module.get(), cv::TPosition{5, 4}, "return", 44);
  node->Generate(outside);
  EXPECT_TRUE(Statements(outside).empty());
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

// ---- UBound, BitOf, AddressOf -----------------------------------------------------------------------

// The node made, bound, checked and generated; its result place as a key (errors kept).
std::string ResultOf(IdTree& tree, uint8_t kindCode, const char* name,
                     std::vector<std::unique_ptr<cv::TASTExp>> args,
                     std::vector<std::string>* statements = nullptr, cv::TASTPlace* target = nullptr) {
  auto node = std::make_unique<cv::TASTExpIDSystem>(tree.module.get(), cv::TPosition{4, 2}, name, kindCode);
  for (auto& a : args) node->AddArgument(a);
  node->BindSymbol(false);
  node->Resolve();
  node->CheckTypes();
  if (!Lines().empty()) return "checks: " + ::testing::PrintToString(Lines());
  cv::TASTCode code;
  if (target != nullptr) node->SetTargetPlace(target);
  // Both passes must use the same working registers (else the procedure reports 115).
  code.PushRegisterScope();
  node->PrepareCode(code);
  const int32_t reserved = code.TempHighWater();
  code.PopRegisterScope();
  code.PushRegisterScope();
  node->Generate(code);
  EXPECT_EQ(code.TempHighWater(), reserved) << name << ": working registers";
  if (statements != nullptr) *statements = Statements(code);
  return Key(node->ResultPlace);
}

TEST(SystemIdentifierCode, UBoundGivesTheHighestIndex) {
  struct Case {
    const char* what;
    std::string result;
  };
  IdTree tree("Corvane 8");
  tree.ByteArray("table", 8);
  tree.String("text", 12);
  cv::TSym* open = tree.Data("pText", {kind::kString}, basetype::kChar, 8);
  open->passingMode = cv::kByRefConst;
  open->storageClass = cv::storage::kParameter;
  cv::TSym* items = tree.Data("pItems", {kind::kArray}, basetype::kOrdinal, 8);
  items->passingMode = cv::kByRef;
  items->storageClass = cv::storage::kParameter;
  EXPECT_EQ(ResultOf(tree, 50, "UBound", IdTree::Args(tree.Id("table"))), "#7");
  EXPECT_EQ(ResultOf(tree, 50, "UBound", IdTree::Args(tree.Id("text"))), "#12");
  // A string reference without a size may be as long as the longest string.
  EXPECT_EQ(ResultOf(tree, 50, "UBound", IdTree::Args(tree.Id("pText"))), "#254");
  // An open array reference: the bound the caller handed over beside the pointer.
  const std::string bound = ResultOf(tree, 50, "UBound", IdTree::Args(tree.Id("pItems")));
  EXPECT_NE(bound.find("+2:16"), std::string::npos) << bound;
  // Neither array nor string.
  tree.Byte("b");
  EXPECT_EQ(ResultOf(tree, 50, "UBound", IdTree::Args(tree.Id("b"))),
            "checks: " + ::testing::PrintToString(std::vector<std::string>{decltest::Err(69, {7, 3})}));
  cv::ASTError().Clear();
}

TEST(SystemIdentifierCode, BitOfGivesTheMaskOrTheBitNumber) {
  IdTree tree("Corvane 8");
  cv::TSym* flags = tree.Byte("flags");
  cv::TSym* ready = tree.Data("ready", {kind::kVariable}, basetype::kOrdinal, 1);
  ready->aliasFlag = 1;
  ready->aliasTarget = flags;
  ready->baseVariable = flags;
  ready->bitOffset = 5;
  auto boolean = [](int64_t v) {
    return cv::TASTExpConstOrdinal::FromValue(nullptr, cv::TPosition{4, 20}, v, basetype::kBoolean);
  };
  EXPECT_EQ(ResultOf(tree, 48, "BitOf", IdTree::Args(tree.Id("ready"))), "#32");
  EXPECT_EQ(ResultOf(tree, 48, "BitOf", IdTree::Args(tree.Id("ready"), boolean(1))), "#32");
  EXPECT_EQ(ResultOf(tree, 48, "BitOf", IdTree::Args(tree.Id("ready"), boolean(0))), "#5");
}

TEST(SystemIdentifierCode, AddressOfDataLabelsAndRoutines) {
  IdTree tree("Corvane 8");
  tree.Word("w");
  cv::TSym* here = tree.Data("Here", {kind::kLabel}, basetype::kNone, 0);
  here->codeName = "Here_7";
  cv::TSym* work = tree.Data("Work", {kind::kSub}, basetype::kNone, 0);
  work->codeName = "Work_3";
  work->storageClass = 0;

  // Data: the variable's place in address form, copied into a temporary.
  std::vector<std::string> statements;
  const std::string data = ResultOf(tree, 47, "AddressOf", IdTree::Args(tree.Id("w")), &statements);
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_EQ(statements[0].rfind("32 ", 0), 0u) << statements[0];
  EXPECT_NE(statements[0].find(" w+0:16"), std::string::npos) << statements[0];
  EXPECT_EQ(statements[0].find(data), 3u) << "the temporary is the result: " << data;

  // A code label: the label-address statement into a temporary.
  const std::string label = ResultOf(tree, 47, "AddressOf", IdTree::Args(tree.Id("Here")), &statements);
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_EQ(statements[0], "47 " + label + " Here_7");
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());

  // A routine into a 16-bit target: through the temporary the preparation reserved for it, so
  // the procedure's reserved and generated temporaries agree.
  cv::TASTCode places;
  cv::TASTPlace* target = places.NewIdPlace(tree.Word("pointer"), 16, false);
  EXPECT_EQ(ResultOf(tree, 47, "AddressOf", IdTree::Args(tree.Id("Work")), &statements, target),
            "pointer+0:16");
  ASSERT_EQ(statements.size(), 2u) << ::testing::PrintToString(statements);
  const std::string temp = statements[0].substr(3, statements[0].find(' ', 3) - 3);
  EXPECT_EQ(statements[0], "47 " + temp + " PROC_Work_3");
  EXPECT_EQ(statements[1], "32 pointer+0:16 " + temp);

  // A code label into a 16-bit target: through the temporary as well.
  EXPECT_EQ(ResultOf(tree, 47, "AddressOf", IdTree::Args(tree.Id("Here")), &statements, target),
            "pointer+0:16");
  ASSERT_EQ(statements.size(), 2u) << ::testing::PrintToString(statements);
  const std::string labelTemp = statements[0].substr(3, statements[0].find(' ', 3) - 3);
  EXPECT_EQ(statements[0], "47 " + labelTemp + " Here_7");
  EXPECT_EQ(statements[1], "32 pointer+0:16 " + labelTemp);

  // A name that is no label nor data: error 6 its only report (the reserved temporary is still
  // taken, so no working-register error follows).
  cv::ASTError().Clear();
  const std::string undeclared =
      ResultOf(tree, 47, "AddressOf", IdTree::Args(tree.Id("Nowhere")), &statements);
  EXPECT_TRUE(statements.empty());
  EXPECT_EQ(Lines(), std::vector<std::string>{decltest::Err(6, {7, 3}, "Nowhere")}) << undeclared;
  cv::ASTError().Clear();
}

}  // namespace
