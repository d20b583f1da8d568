// The kit's PIC32MX and PIC24 device modules (Includes/*.BAS): the console compiler finds and
// preprocesses each for its own toolsuite and refuses it for another core; the facts a module
// gives agree with the 32-bit driver's device table and linker scripts; and every register and
// bit line is well formed: one name once, a PIC32 register inside the special function register
// space, a bit that names a register of the module within its width.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dodevurer/toolchain32/cDevices32.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;
using ts::tc32::TDevice32;

struct DeviceCase {
  const char* device;
  const char* toolsuite;  // its own
  const char* otherCore;  // a toolsuite of another core
};

void PrintTo(const DeviceCase& c, std::ostream* os) {
  *os << c.device;
}

const DeviceCase kDevices[] = {
    {"32MX150F128B", "-tCorvane 32", "-tCorvane 8"},
    {"32MX320F128H", "-tCorvane 32", "-tCorvane 8"},
    {"32MX795F512L", "-tCorvane 32", "-tCorvane 8"},
    {"24HJ128GP502", "-tCorvane 16", "-tCorvane 8"},
};

std::string ModuleText(const std::string& device) {
  std::string text;
  plat::ReadFileBytes(cvtest::KitDir() + "/Includes/" + device + ".BAS", text);
  return text;
}

// The compiler's message lines (after its two banner lines) for a source in a scratch folder.
Lines Compile(const cvtest::ScratchDir& dir, const std::string& source, const Lines& switches) {
  plat::ProcessOptions o;
  o.program = cvtest::KitDir() + "/Corvane";
  o.args = {source};
  o.args.insert(o.args.end(), switches.begin(), switches.end());
  o.workingFolder = dir.path();
  o.timeoutMs = 60000;
  const plat::ProcessResult r = plat::RunProcess(o);
  EXPECT_TRUE(r.Succeeded()) << r.Describe() << r.output << r.errorOutput;
  Lines lines = plat::SplitLines(r.output);
  if (lines.size() < 2) return {};
  return Lines(lines.begin() + 2, lines.end());
}

// "#variable NAME = VALUE" lines, with "$" hexadecimal values.
std::map<std::string, uint64_t> Facts(const std::string& text) {
  static const std::regex kFact(R"(#variable (\w+) = (\$[0-9A-Fa-f]+|[0-9]+))");
  std::map<std::string, uint64_t> out;
  for (std::sregex_iterator it(text.begin(), text.end(), kFact), end; it != end; ++it) {
    const std::string v = (*it)[2];
    out[(*it)[1]] = v[0] == '$' ? std::stoull(v.substr(1), nullptr, 16) : std::stoull(v);
  }
  return out;
}

class DeviceModule : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceModule, IsPreprocessedForItsOwnToolsuiteOnly) {
  const DeviceCase& c = GetParam();
  cvtest::ScratchDir dir;
  const std::string source = dir.write("prog.bas", "' nothing but a comment\r\n");
  const Lines own = Compile(dir, source, {c.toolsuite, std::string("-p") + c.device});
  // Its own toolsuite takes the program past preprocessing into the parsers: no core mismatch,
  // and nothing is reported of the program's own file.
  for (const std::string& line : own) {
    EXPECT_NE(line, "[ERROR] : Dodevurer core does not match target device core");
    EXPECT_EQ(line.find("prog.bas"), std::string::npos) << line;
  }
  const Lines other = Compile(dir, source, {c.otherCore, std::string("-p") + c.device});
  ASSERT_FALSE(other.empty());
  EXPECT_EQ(other[0], "[ERROR] : Dodevurer core does not match target device core");
}

TEST_P(DeviceModule, RegistersAndBitsAreWellFormed) {
  const DeviceCase& c = GetParam();
  const std::string text = ModuleText(c.device);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("\r\nModule PIC" + std::string(c.device) + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nEnd Module\r\n"), std::string::npos);
  const bool pic32 = std::string(c.device).rfind("32", 0) == 0;
  static const std::regex kRegister(
      R"(^System (Port )?(\w+) As (UInteger|UShort) Volatile Absolute \$([0-9A-F]+)$)");
  static const std::regex kBit(R"(^Public Dim (\w+) As (\w+)\.(\d+)$)");
  // A setting is public, or Config NAME = VALUE in a program would not see it.
  static const std::regex kConfig(R"(^Public Config (\w+)\((\w+)\) = \{\w+(, \w+)*\}$)");
  static const std::map<std::string, uint64_t> kProgramRegisters = {
      {"reg0", 0x0}, {"reg1", 0x4}, {"a0", 0x8}, {"a1", 0xC}, {"a2", 0x10}};
  size_t configs = 0;
  std::set<std::string> names;
  std::map<std::string, int> width;
  std::set<std::string> pinRegisters;  // declared PORT
  size_t registers = 0, bits = 0;
  for (const std::string& line : plat::SplitLines(text)) {
    std::smatch m;
    if (std::regex_match(line, m, kRegister)) {
      ++registers;
      const std::string name = m[2];
      EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
      if (m[1].matched) pinRegisters.insert(name);
      const uint64_t address = std::stoull(m[4], nullptr, 16);
      if (pic32 && kProgramRegisters.count(name)) {
        // The C program's working registers, where its data declarations place them.
        EXPECT_EQ(address, 0xA0000000u + kProgramRegisters.at(name)) << line;
      } else if (pic32) {
        EXPECT_EQ(m[3], "UInteger") << line;
        EXPECT_TRUE(address >= 0xBF800000u && address < 0xBF900000u && address % 4 == 0) << line;
      } else {
        EXPECT_EQ(m[3], "UShort") << line;
        EXPECT_TRUE(address < 0x0800 && address % 2 == 0) << line;
      }
      width[name] = pic32 ? 32 : 16;
    } else if (std::regex_match(line, m, kBit)) {
      ++bits;
      EXPECT_TRUE(names.insert(m[1]).second) << "twice: " << m[1];
      ASSERT_TRUE(width.count(m[2])) << "bit of an unknown register: " << line;
      EXPECT_LT(std::stoi(m[3]), width[m[2]]) << line;
    } else if (std::regex_match(line, m, kConfig)) {
      ++configs;
      EXPECT_EQ(m[1], m[2]) << line;
    } else if (line.rfind("System ", 0) == 0 || line.rfind("Public ", 0) == 0 ||
               line.rfind("Config ", 0) == 0) {
      ADD_FAILURE() << "malformed line: " << line;
    }
  }
  EXPECT_GT(registers, 50u);
  EXPECT_GT(bits, 50u);
  EXPECT_GT(configs, 10u);
  if (pic32) {
    for (const auto& [name, offset] : kProgramRegisters) EXPECT_TRUE(names.count(name)) << name;
  }
  for (const char* name : {"TRISB", "PORTB", "LATB", "T1CON", "U1MODE", "U1BRG", "AD1CON1", "IFS0", "IEC0"})
    EXPECT_TRUE(names.count(name)) << name;
  // Only the port and latch registers are pins' registers, and every one of them is.
  for (const std::string& name : names) {
    static const std::regex kPinRegister(R"((PORT|LAT)[A-K])");
    EXPECT_EQ(pinRegisters.count(name) == 1, std::regex_match(name, kPinRegister)) << name;
  }
}

// Where the pin commands reach a pin through its port's address they step to the latch and the
// direction register by fixed offsets (2 bytes on the PIC24, 16 on the PIC32, whose toggle
// writes the port's invert register 12 above it); every port of a module must lie so.
TEST_P(DeviceModule, PortLatchAndDirectionLieWhereThePinCommandsStep) {
  const DeviceCase& c = GetParam();
  const std::string text = ModuleText(c.device);
  const bool pic32 = std::string(c.device).rfind("32", 0) == 0;
  static const std::regex kRegister(R"(System (?:Port )?(\w+) As \w+ Volatile Absolute \$([0-9A-F]+))");
  std::map<std::string, uint64_t> at;
  for (std::sregex_iterator it(text.begin(), text.end(), kRegister), end; it != end; ++it)
    at[(*it)[1]] = std::stoull((*it)[2], nullptr, 16);
  const uint64_t step = pic32 ? 16 : 2;
  int ports = 0;
  for (char letter : std::string("ABCDEFGHJK")) {
    const std::string l(1, letter);
    if (!at.count("PORT" + l)) continue;
    ++ports;
    const uint64_t port = at["PORT" + l];
    ASSERT_TRUE(at.count("LAT" + l) && at.count("TRIS" + l)) << l;
    EXPECT_EQ(at["LAT" + l], port + step) << l;
    EXPECT_EQ(at["TRIS" + l], port - step) << l;
    if (pic32) {
      for (const std::string reg : {"PORT", "LAT", "TRIS"}) {
        EXPECT_EQ(at[reg + l + "CLR"], at[reg + l] + 4) << reg << l;
        EXPECT_EQ(at[reg + l + "SET"], at[reg + l] + 8) << reg << l;
        EXPECT_EQ(at[reg + l + "INV"], at[reg + l] + 12) << reg << l;
      }
    }
  }
  EXPECT_GE(ports, 2);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceModule, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.device); });

// The registers the pin, converter, PWM and pin-select commands write, at the addresses of the
// devices' data sheets, and the ones a device lacks (where those commands report error 192).
struct TRegisterFacts {
  const char* device;
  std::map<std::string, uint64_t> present;
  std::vector<std::string> absent;
};

const TRegisterFacts kRegisterFacts[] = {
    {"24HJ128GP502",
     {{"TRISB", 0x02C8},   {"PORTB", 0x02CA},    {"LATB", 0x02CC},    {"AD1PCFGL", 0x032C},
      {"AD1CON1", 0x0320}, {"AD1CON2", 0x0322},  {"AD1CON3", 0x0324}, {"AD1CHS0", 0x0328},
      {"AD1CSSL", 0x0330}, {"ADC1BUF0", 0x0300}, {"T2CON", 0x0110},   {"PR2", 0x010C},
      {"OC1RS", 0x0180},   {"OC1R", 0x0182},     {"OC1CON", 0x0184},  {"OC4RS", 0x0192},
      {"OC4CON", 0x0196},  {"RPOR2", 0x06C4},    {"RPOR3", 0x06C6},   {"RPOR4", 0x06C8},
      {"RPOR5", 0x06CA},   {"OSCCON", 0x0742},   {"U1MODE", 0x0220},  {"U2BRG", 0x0238}},
     {"OC5CON", "AD1PCFG", "ANSELB", "AD1CHS"}},
    {"32MX150F128B",
     {{"ANSELA", 0xBF886000},   {"ANSELB", 0xBF886100},  {"TRISB", 0xBF886110},  {"LATBINV", 0xBF88613C},
      {"AD1CON1", 0xBF809000},  {"AD1CON2", 0xBF809010}, {"AD1CHS", 0xBF809040}, {"AD1CSSL", 0xBF809050},
      {"ADC1BUF0", 0xBF809070}, {"T2CON", 0xBF800800},   {"PR2", 0xBF800820},    {"OC1CON", 0xBF803000},
      {"OC1RS", 0xBF803020},    {"OC3RS", 0xBF803420},   {"OC5CON", 0xBF803800}, {"RPB4R", 0xBF80FB3C},
      {"RPB9R", 0xBF80FB50},    {"RPA2R", 0xBF80FB08},   {"RPA4R", 0xBF80FB10},  {"U1MODE", 0xBF806000}},
     {"AD1PCFG", "AD1PCFGL", "AD1CHS0", "TRISC"}},
    {"32MX320F128H",
     {{"TRISD", 0xBF8860C0},
      {"LATDINV", 0xBF8860EC},
      {"AD1PCFG", 0xBF809060},
      {"AD1CHS", 0xBF809040},
      {"ADC1BUF0", 0xBF809070},
      {"T2CON", 0xBF800800},
      {"OC1CON", 0xBF803000},
      {"OC5RS", 0xBF803820},
      {"U1MODE", 0xBF806000}},
     {"ANSELB", "AD1PCFGL", "RPB9R", "PORTA"}},
    {"32MX795F512L",
     {{"TRISA", 0xBF886000},
      {"TRISD", 0xBF8860C0},
      {"AD1PCFG", 0xBF809060},
      {"OC1CON", 0xBF803000},
      {"OC5CON", 0xBF803800},
      {"PR2", 0xBF800820}},
     {"ANSELB", "AD1PCFGL", "RPB9R"}},
};

TEST(DeviceModuleRegisters, ThePeripheralCommandsFindTheirRegistersAtTheDataSheetsAddresses) {
  static const std::regex kRegister(R"(System (?:Port )?(\w+) As \w+ Volatile Absolute \$([0-9A-F]+))");
  for (const TRegisterFacts& facts : kRegisterFacts) {
    SCOPED_TRACE(facts.device);
    const std::string text = ModuleText(facts.device);
    std::map<std::string, uint64_t> at;
    for (std::sregex_iterator it(text.begin(), text.end(), kRegister), end; it != end; ++it)
      at[(*it)[1]] = std::stoull((*it)[2], nullptr, 16);
    for (const auto& [name, address] : facts.present) {
      ASSERT_TRUE(at.count(name)) << name;
      EXPECT_EQ(at[name], address) << name;
    }
    for (const std::string& name : facts.absent) EXPECT_FALSE(at.count(name)) << name;
  }
}

// What the compiler reads from a PIC32MX module must be what the 32-bit driver links for.
TEST(DeviceModule32, FactsAgreeWithTheDriversDeviceTable) {
  for (const char* device : {"32MX150F128B", "32MX320F128H", "32MX795F512L"}) {
    SCOPED_TRACE(device);
    const TDevice32* d = ts::tc32::FindDevice(device);
    ASSERT_NE(d, nullptr);
    std::map<std::string, uint64_t> facts = Facts(ModuleText(device));
    EXPECT_EQ(facts["_core"], 32u);
    EXPECT_EQ(facts["_maxrom"], d->flashBytes);
    EXPECT_EQ(facts["_maxram"], d->ramBytes);
    EXPECT_EQ(facts["_maxclock"], d->maxClockHz);
    EXPECT_EQ(facts["_ramstart"], TDevice32::kRamKseg1) << "SYSTEM_RAM of the generated C";
  }
}

TEST(DeviceModule32, ExampleForTheDefaultDeviceIsPreprocessed) {
  cvtest::ScratchDir dir;
  std::string text;
  ASSERT_TRUE(plat::ReadFileBytes(cvtest::SourceDir() + "/examples/blink32.bas", text));
  EXPECT_NE(text.find("Device = 32MX150F128B"), std::string::npos);
  const Lines lines = Compile(dir, dir.write("blink32.bas", text), {"-tCorvane 32"});
  // The default suite's core fits the device: the example goes on past preprocessing.
  for (const std::string& line : lines)
    EXPECT_NE(line, "[ERROR] : Dodevurer core does not match target device core");
}

// The committed modules are what the script writes: nobody edited one by hand.
TEST(DeviceModuleScript, RegeneratesTheCommittedModules) {
  if (!plat::FindProgram("python3")) GTEST_SKIP() << "python3 is not installed";
  cvtest::ScratchDir out;
  plat::ProcessOptions o;
  o.program = "python3";
  o.args = {cvtest::SourceDir() + "/scripts/pic32-device-modules", out.path()};
  o.timeoutMs = 60000;
  const plat::ProcessResult r = plat::RunProcess(o);
  ASSERT_TRUE(r.Succeeded()) << r.Describe() << r.errorOutput;
  for (const DeviceCase& c : kDevices) {
    const std::string name = std::string(c.device) + ".BAS";
    std::string committed;
    ASSERT_TRUE(plat::ReadFileBytes(cvtest::SourceDir() + "/kit/files/Includes/" + name, committed)) << name;
    EXPECT_EQ(out.read(name), committed) << name;
  }
}

}  // namespace
