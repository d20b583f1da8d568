// The register code of the peripheral commands read back from the code list: field writes inside
// the pin-select unlock and lock sequence, first-use-only timer set-up, missing registers
// reported while the other writes stay, and ANALOGREFERENCE.
#include "compiler/codegen/cASTExpIDExtCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/ast/IdTestKit.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"

namespace {

using cv::TASTPlace;
using decltest::Err;
using decltest::Lines;
using idtest::IdTree;
namespace kind = cv::kind;
namespace basetype = cv::basetype;

std::string Key(const TASTPlace* p) {
  if (auto* bit = dynamic_cast<const cv::TASTPlaceBitplace*>(p)) return "bit" + std::to_string(bit->Value);
  if (auto* literal = dynamic_cast<const cv::TASTPlaceLiteralOrdinal*>(p))
    return "#" + std::to_string(literal->Value);
  if (auto* o = dynamic_cast<const cv::TASTPlaceOperandAddress*>(p)) {
    std::string key = o->Name + ":" + std::to_string(o->SizeBits);
    if (o->BitPlace != nullptr) key += "." + Key(o->BitPlace);
    return key;
  }
  return p == nullptr ? "-" : p->GetText();
}

std::vector<std::string> Statements(const cv::TASTCode& code) {
  std::vector<std::string> out;
  for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) {
    if (auto* text = dynamic_cast<const cv::TASTPlaceLabelComment*>(s->firstPlace)) {
      if (text->Marker == 0) out.push_back(text->Name);
      continue;
    }
    std::string line = std::to_string(s->opcode) + " " + Key(s->firstPlace);
    if (s->operand1 != nullptr) line += " " + Key(s->operand1);
    if (s->operand2 != nullptr) line += " " + Key(s->operand2);
    out.push_back(line);
  }
  return out;
}

struct Registers : IdTree {
  explicit Registers(const std::string& suite, std::vector<std::string> names) : IdTree(suite) {
    // Device registers: SYSTEM symbols at fixed addresses.
    for (const std::string& n : names) {
      cv::TSym* reg = Data(n, {kind::kVariable}, basetype::kOrdinal, 16);
      reg->storageClass = cv::storage::kFixedRegister;
      reg->systemFlag = 1;
      reg->registerPlaced = 1;
    }
    node = std::make_unique<cv::TASTExpID>(module.get(), cv::TPosition{6, 4}, "ENABLEPWM");
  }
  std::unique_ptr<cv::TASTExpID> node;
};

TEST(PeripheralCode, PinSelectFieldWritesAreUnlockedAndLockedOnThe16BitCore) {
  Registers tree("Corvane 16", {"OSCCON", "RPOR4", "OC1CON"});
  cv::TASTCode code;
  EXPECT_TRUE(cv::EmitRegisterSteps(*tree.node, code, cv::PwmDisableSteps(1, 2, false, 1)));
  const std::string asmStart = "   asm volatile(\"";
  auto line = [&](const std::string& text, const std::string& clobber = {}) {
    return clobber.empty() ? asmStart + text + "\");" : asmStart + text + "\" ::: \"" + clobber + "\");";
  };
  auto sequence = [&](bool unlock) {
    return std::vector<std::string>{line(".equ OSCCON, <sym>"),
                                    line("mov      #OSCCON, w1", "w1"),
                                    line("mov      #0x46, w2", "w2"),
                                    line("mov      #0x57, w3", "w3"),
                                    line("mov.b    w2, [w1]"),
                                    line("mov.b    w3, [w1]"),
                                    line(unlock ? "bclr     OSCCON, #6" : "bset     OSCCON, #6")};
  };
  std::vector<std::string> expected = {"32 OC1CON:16 #0"};
  for (const std::string& s : sequence(true)) expected.push_back(s);
  expected.push_back("9 RPOR4:16 RPOR4:16 #57599");
  for (const std::string& s : sequence(false)) expected.push_back(s);
  // OSCCON's assembler symbol is the data key of its storage: shown as <sym>.
  std::vector<std::string> got = Statements(code);
  const std::string equ = asmStart + ".equ OSCCON, ";
  for (std::string& g : got)
    if (g.rfind(equ, 0) == 0 && g.size() > equ.size() + 3) {
      EXPECT_NE(g.substr(equ.size(), g.size() - equ.size() - 3), "");
      g = equ + "<sym>\");";
    }
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

TEST(PeripheralCode, TimerSetUpIsWrittenOnceAndMissingRegistersAreReported) {
  Registers tree("Corvane 32", {"PR2", "T2CON", "OC3R", "OC3CON", "RPB9R"});  // no OC3RS
  cv::TASTCode first;
  EXPECT_FALSE(cv::EmitRegisterSteps(*tree.node, first, cv::PwmEnableSteps(2, 1, true, 1)));
  EXPECT_EQ(
      Statements(first),
      (std::vector<std::string>{"32 PR2:32 #4095", "32 T2CON:32 #80", "32 T2CON:1.bit15 #0", "32 OC3R:16 #0",
                                "32 OC3CON:16 #32774", "32 T2CON:1.bit15 #1", "32 RPB9R:32 #5"}));
  EXPECT_EQ(Lines(), std::vector<std::string>{Err(192, {6, 4})});
  cv::ASTError().Clear();
  cv::TASTCode second;
  cv::EmitRegisterSteps(*tree.node, second, cv::PwmEnableSteps(2, 1, true, 2));
  const std::vector<std::string> again = Statements(second);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.front(), "32 T2CON:1.bit15 #0");  // the timer is already set up
}

TEST(PeripheralCode, AnalogReferenceSetsTheReferenceBits) {
  {
    Registers tree("Corvane 16", {"AD1CON2"});
    tree.node->AddArgument(decltest::Ord(3));
    cv::TASTCode code;
    cv::EmitAnalogReference(*tree.node, code);
    EXPECT_EQ(Statements(code),
              (std::vector<std::string>{"9 AD1CON2:16 AD1CON2:16 #8191", "4 AD1CON2:16 AD1CON2:16 #24576"}));
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
  }
  {
    Registers tree("Corvane 16", {});
    tree.node->AddArgument(decltest::Ord(1, {6, 20}));
    cv::TASTCode code;
    cv::EmitAnalogReference(*tree.node, code);
    EXPECT_TRUE(Statements(code).empty());
    EXPECT_EQ(Lines(), std::vector<std::string>{Err(192, {6, 20})});
  }
}

}  // namespace
