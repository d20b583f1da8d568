// The register code of the peripheral commands read back from the code list: field writes inside
// the pin-select unlock and lock sequence, first-use-only timer set-up, missing registers
// reported while the other writes stay, ANALOGREFERENCE; and the commands' own code: ANALOGREAD
// per core (the 32-bit core included), SETANALOG and SETDIGITAL, the PWM commands of a pin without
// PWM.
#include "compiler/codegen/cASTExpIDExtCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/ast/IdTestKit.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/frontend/cCompilerOptions.h"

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

// ---- the commands' own code --------------------------------------------------------------------------

// A device with port B (pin RB4 and RA4 of port A) and the given registers, and a command call
// on one pin as the promotion makes it.
struct CommandTree : Registers {
  CommandTree(const std::string& suite, std::vector<std::string> names) : Registers(suite, std::move(names)) {
    for (const char* port : {"PORTA", "PORTB"}) {
      cv::TSym* p = Data(port, {kind::kVariable}, basetype::kOrdinal, 8);
      p->portFlag = 1;
    }
    Pin("RB4", "PORTB", 4);
    Pin("RA4", "PORTA", 4);
  }
  void Pin(const std::string& name, const std::string& port, int32_t bit) {
    cv::TSym* pin = Data(name, {kind::kVariable}, basetype::kOrdinal, 1);
    pin->aliasFlag = 1;
    pin->aliasTarget = module->FindSymbol(port);
    pin->baseVariable = pin->aliasTarget;
    pin->bitOffset = bit;
  }
  // The statements of the command on the pin, its value assigned to "value".
  std::vector<std::string> Run(const std::string& command, const std::string& pin, cv::TASTCode& code) {
    cv::TSym* routine = module->FindSymbol(command);
    if (routine == nullptr) {
      routine = Data(command, {kind::kFunction, kind::kNoBody}, basetype::kOrdinal, 16);
      routine->storageClass = 0;
    }
    std::unique_ptr<cv::TASTExpID> call = Id(command, Args(Id(pin, {}, false, nullptr, {6, 20})), true);
    cv::TASTExpIDExt ext(*call);
    ext.Resolve();
    ext.SetStatementUse(true);
    // Both passes in scopes of their own, as the tree root runs them: the same working registers.
    code.PushRegisterScope();
    ext.PrepareCode(code);
    const int32_t reserved = code.TempHighWater();
    code.PopRegisterScope();
    cv::TASTCodeStatement* last = code.LastStatement;
    if (value == nullptr) value = code.NewIdPlace(Word("value"), 16, false);
    ext.SetTargetPlace(value);
    code.PushRegisterScope();
    ext.Generate(code);
    EXPECT_EQ(code.TempHighWater(), reserved) << command << ": working registers";
    code.PopRegisterScope();
    std::vector<std::string> all = Statements(code), mine;
    size_t skip = 0;  // the statements before this command's
    if (last != nullptr)
      for (const cv::TASTCodeStatement* s = code.FirstStatement; s != last->next; s = s->next) ++skip;
    for (size_t i = skip; i < all.size(); ++i) mine.push_back(all[i]);
    return mine;
  }
  cv::TASTPlace* value = nullptr;
};

// Label names are the list's own: "REPEAT_" is enough.
std::vector<std::string> WithoutLabelNumbers(std::vector<std::string> lines) {
  for (std::string& line : lines)
    for (size_t at = line.find("REPEAT_"); at != std::string::npos; at = line.find("REPEAT_", at + 1)) {
      size_t end = at + 7;
      while (end < line.size() && line[end] != ' ') ++end;
      line.replace(at + 7, end - at - 7, "");
    }
  return lines;
}

TEST(PeripheralCode, AnalogReadOnThe8BitCoreSelectsThePinsChannel) {
  CommandTree tree("Corvane 8", {"TRISB", "ANSELB", "ADCON0", "ADRESH", "ADRESL"});
  cv::Options().adcAutoInput = true;
  cv::Options().adcAutoAnalog = true;
  cv::TASTCode code;
  const std::vector<std::string> lines = WithoutLabelNumbers(tree.Run("AnalogRead", "RB4", code));
  ASSERT_GE(lines.size(), 8u) << ::testing::PrintToString(lines);
  // RB4 is channel 11: ADCON0 <- 11 * 4 + 3, then the wait while GO/DONE is set.
  const std::vector<std::string> head(lines.begin(), lines.begin() + 5);
  EXPECT_EQ(head, (std::vector<std::string>{"32 TRISB:1.bit4 #1", "32 ANSELB:1.bit4 #1", "32 ADCON0:8 #47",
                                            "0 REPEAT_", "17 REPEAT_ ADCON0:1.bit1 #0"}));
  EXPECT_NE(lines[5].find(" ADRESH:8"), std::string::npos) << lines[5];
  EXPECT_NE(lines[6].find(" ADRESL:8"), std::string::npos) << lines[6];
  EXPECT_EQ(lines[7].rfind("32 value:16 ", 0), 0u) << lines[7];
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

// RA4 has no converter channel: error 191 at the pin is the only report (the temporary the
// preparation reserved for the reading is still taken, so no working-register error follows).
TEST(PeripheralCode, AnalogReadOfAPinWithoutAChannelIsReportedOnce) {
  CommandTree tree("Corvane 8", {"TRISA", "ANSELA", "ADCON0", "ADRESH", "ADRESL"});
  cv::Options().adcAutoInput = true;
  cv::Options().adcAutoAnalog = true;
  cv::TASTCode code;
  const std::vector<std::string> lines = tree.Run("AnalogRead", "RA4", code);
  EXPECT_EQ(Lines(), std::vector<std::string>{Err(191, {6, 20})}) << ::testing::PrintToString(lines);
  cv::ASTError().Clear();
}

TEST(PeripheralCode, AnalogReadSetsTheConverterUpOnceOnThe16BitCore) {
  CommandTree tree("Corvane 16",
                   {"TRISB", "AD1PCFGL", "AD1CSSL", "AD1CON1", "AD1CON3", "AD1CHS0", "ADC1BUF0"});
  cv::TASTCode code;
  const std::vector<std::string> first = WithoutLabelNumbers(tree.Run("AnalogRead", "RB4", code));
  EXPECT_EQ(first, (std::vector<std::string>{
                       "32 TRISB:1.bit4 #1", "32 AD1PCFGL:1.bit4 #0", "32 AD1CSSL:16 #0",
                       "32 AD1CON1:16 #32992", "32 AD1CON3:16 #7941", "32 AD1CHS0:16 #4",
                       "32 AD1CON1:1.bit1 #1", "0 REPEAT_", "17 REPEAT_ AD1CON1:1.bit1 #0", "0 REPEAT_",
                       "17 REPEAT_ AD1CON1:1.bit0 #1", "32 AD1CON1:1.bit1 #0", "32 value:16 ADC1BUF0:16"}));
  const std::vector<std::string> second = tree.Run("AnalogRead", "RB4", code);
  for (const std::string& line : second)
    EXPECT_TRUE(line.find("AD1CSSL") == std::string::npos && line.find("AD1CON3") == std::string::npos &&
                line.find("#32992") == std::string::npos)
        << "set up again: " << line;
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

// The 32-bit core: the pin's bit of ANSELB set, 32-bit converter registers set up by the first
// ANALOGREAD only, the channel in AD1CHS's upper half.
TEST(PeripheralCode, AnalogReadOnThe32BitCoreWritesTheWideRegisters) {
  CommandTree tree("Corvane 32", {"TRISB", "ANSELB", "AD1CSSL", "AD1CON1", "AD1CON3", "AD1CHS", "ADC1BUF0"});
  tree.Pin("RB3", "PORTB", 3);
  cv::TASTCode code;
  const std::vector<std::string> first = WithoutLabelNumbers(tree.Run("AnalogRead", "RB3", code));
  // RB3 is channel 3 on this board: its ANSELB bit, and 3 x 0x10000 into AD1CHS.
  EXPECT_EQ(first, (std::vector<std::string>{
                       "32 TRISB:1.bit3 #1", "32 ANSELB:1.bit3 #1", "32 AD1CSSL:32 #0",
                       "32 AD1CON1:32 #32992", "32 AD1CON3:32 #7941", "32 AD1CHS:32 #196608",
                       "32 AD1CON1:1.bit1 #1", "0 REPEAT_", "17 REPEAT_ AD1CON1:1.bit1 #0", "0 REPEAT_",
                       "17 REPEAT_ AD1CON1:1.bit0 #1", "32 AD1CON1:1.bit1 #0", "32 value:16 ADC1BUF0:32"}));
  const std::vector<std::string> second = tree.Run("AnalogRead", "RB3", code);
  for (const std::string& line : second)
    EXPECT_TRUE(line.find("AD1CSSL") == std::string::npos && line.find("AD1CON3") == std::string::npos)
        << "set up again: " << line;
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

TEST(PeripheralCode, PinModesAndPwmOfPinsWithoutThePeripheral) {
  {
    // RA4 has no converter channel: the digital-only message and no code.
    CommandTree tree("Corvane 16", {"TRISA", "AD1PCFGL"});
    cv::TASTCode code;
    EXPECT_TRUE(tree.Run("SetAnalog", "RA4", code).empty());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find("This pin is digital IO only"), std::string::npos) << Lines()[0];
    cv::ASTError().Clear();
  }
  {
    // SETANALOG of an analog pin makes it an input and clears its digital bit; SETDIGITAL sets it.
    CommandTree tree("Corvane 16", {"TRISB", "AD1PCFGL"});
    cv::TASTCode code;
    EXPECT_EQ(tree.Run("SetAnalog", "RB4", code),
              (std::vector<std::string>{"32 TRISB:1.bit4 #1", "32 AD1PCFGL:1.bit4 #0"}));
    EXPECT_EQ(tree.Run("SetDigital", "RB4", code), (std::vector<std::string>{"32 AD1PCFGL:1.bit4 #1"}));
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
  }
  // RA4 drives no PWM output on a 16-bit board (its channel is 0): each PWM command reports error
  // 193 at the pin and writes nothing, not even the timer or a duty register.
  for (const char* command : {"EnablePWM", "DisablePWM", "SetDuty"}) {
    CommandTree tree("Corvane 16", {"TRISA", "PR2", "T2CON", "OC1RS", "OC2RS", "OSCCON"});
    cv::TASTCode code;
    EXPECT_TRUE(tree.Run(command, "RA4", code).empty()) << command;
    EXPECT_EQ(Lines(), std::vector<std::string>{Err(193, {6, 20})}) << command;
    cv::ASTError().Clear();
  }
}

// ENABLEPWM and DISABLEPWM of a pin write the tables' steps of the pin's channel on the board.
TEST(PeripheralCode, PwmCommandsOfAPinWriteItsChannelsSteps) {
  const std::vector<std::string> registers = {"TRISB",  "PR2",   "T2CON", "OC2R",  "OC2RS",
                                              "OC2CON", "RPOR2", "RPOR4", "OSCCON"};
  // The table's steps, each written on a tree of its own (one tree at a time).
  auto table = [&](bool enable) {
    CommandTree fresh("Corvane 16", registers);
    const int32_t board = cv::Options().BoardId();
    const int32_t channel = cv::PwmChannel("trisb", 4, board, 1);
    EXPECT_EQ(channel, 2) << "RB4 drives PWM channel 2 on board " << board;
    cv::TASTCode code;
    cv::EmitRegisterSteps(*fresh.node, code,
                          enable ? cv::PwmEnableSteps(1, board, false, channel)
                                 : cv::PwmDisableSteps(1, board, false, channel));
    return Statements(code);
  };
  auto command = [&](const char* name) {
    CommandTree tree("Corvane 16", registers);
    cv::TASTCode code;
    return tree.Run(name, "RB4", code);
  };
  const std::vector<std::string> on = table(true);
  ASSERT_FALSE(on.empty());
  EXPECT_EQ(command("EnablePWM"), on);
  const std::vector<std::string> off = table(false);
  EXPECT_EQ(command("DisablePWM"), off);
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

}  // namespace
