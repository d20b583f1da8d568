// The PIC18 device modules of the kit's Includes folder: the script regenerates them byte for
// byte; a device gputils does not know is refused with a clear error; the preprocessor reads each
// module's device facts as the compiler will read them (values checked against the data sheets,
// the device lines of the back end, the port letters); and each module's text holds only the
// declaration forms of the language, with every register, bit and CONFIG name the compiler and
// the assembler rely on.
//
// The module text is checked by a small reader of its own over the language scanner's tokens:
// every line must be one of the four declaration forms the script writes, so a line the
// declaration pass would reject, or a name the language reserves, fails here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/CorvaneTokens.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreMacro.h"
#include "compiler/frontend/cPreMacroCircular.h"
#include "compiler/frontend/cPreprocessor.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/FrontendTestGrammars.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Script() {
  return cvtest::SourceDir() + "/scripts/pic18-device-modules";
}
std::string CommittedModule(const std::string& device) {
  return cvtest::SourceDir() + "/kit/files/Includes/" + device + ".BAS";
}

plat::ProcessResult RunScript(const std::vector<std::string>& args) {
  plat::ProcessOptions o;
  o.program = "python3";
  o.args = {Script()};
  o.args.insert(o.args.end(), args.begin(), args.end());
  o.timeoutMs = 60000;
  return plat::RunProcess(o);
}

// What the data sheets say of each device, typed from them: the module must agree.
struct TDevice {
  std::string device;
  int64_t ram;          // general-purpose RAM bytes from address 0
  int64_t rom;          // program memory bytes
  int64_t eeprom;       // data EEPROM bytes
  int64_t banks;        // 256-byte RAM banks
  int64_t access;       // access-RAM bytes below the split
  std::string ports;    // port letters
  std::string noLatch;  // ports without a latch register (the input-only PORTE of 28-pin K22s)
  int64_t usarts, mssps, usbs;
  int64_t pr2;                       // address of PR2 (it moved on the K22 family)
  std::string oscFuse, internalOsc;  // the oscillator CONFIG setting and its internal-clock value
  std::string watchdogFuse;          // the watchdog CONFIG setting
};

void PrintTo(const TDevice& d, std::ostream* os) {
  *os << d.device;
}

const TDevice kDevices[] = {
    {"18F14K50", 768, 16384, 256, 3, 0x60, "ABC", "", 1, 1, 1, 0xFCB, "FOSC", "IRC", "WDTEN"},
    {"18F25K22", 1536, 32768, 256, 6, 0x60, "ABCE", "E", 2, 2, 0, 0xFBB, "FOSC", "INTIO67", "WDTEN"},
    {"18F26K22", 3896, 65536, 1024, 16, 0x60, "ABCE", "E", 2, 2, 0, 0xFBB, "FOSC", "INTIO67", "WDTEN"},
    {"18F45K22", 1536, 32768, 256, 6, 0x60, "ABCDE", "", 2, 2, 0, 0xFBB, "FOSC", "INTIO67", "WDTEN"},
    {"18F46K22", 3896, 65536, 1024, 16, 0x60, "ABCDE", "", 2, 2, 0, 0xFBB, "FOSC", "INTIO67", "WDTEN"},
    {"18F452", 1536, 32768, 256, 6, 0x80, "ABCDE", "", 1, 1, 0, 0xFCB, "OSC", "HS", "WDT"},
};

// Registers every PIC18 has at the same address, which the compiler, the back end and the
// run-time code name: working register, status, program counter, indirect access, interrupts,
// reset control, table reads, EEPROM, converter, timers, oscillator, the first three ports and
// the serial port.
const std::pair<const char*, int64_t> kCoreRegisters[] = {
    {"WREG", 0xFE8},    {"STATUS", 0xFD8},   {"BSR", 0xFE0},      {"PCL", 0xFF9},     {"PCLATH", 0xFFA},
    {"PCLATU", 0xFFB},  {"STKPTR", 0xFFC},   {"TOSL", 0xFFD},     {"FSR0L", 0xFE9},   {"FSR0H", 0xFEA},
    {"INDF0", 0xFEF},   {"POSTINC0", 0xFEE}, {"POSTDEC0", 0xFED}, {"PREINC0", 0xFEC}, {"PLUSW0", 0xFEB},
    {"FSR1L", 0xFE1},   {"INDF1", 0xFE7},    {"POSTINC1", 0xFE6}, {"FSR2L", 0xFD9},   {"INDF2", 0xFDF},
    {"PRODL", 0xFF3},   {"PRODH", 0xFF4},    {"TABLAT", 0xFF5},   {"TBLPTRL", 0xFF6}, {"TBLPTRH", 0xFF7},
    {"TBLPTRU", 0xFF8}, {"INTCON", 0xFF2},   {"INTCON2", 0xFF1},  {"INTCON3", 0xFF0}, {"RCON", 0xFD0},
    {"PIR1", 0xF9E},    {"PIE1", 0xF9D},     {"IPR1", 0xF9F},     {"EECON1", 0xFA6},  {"EECON2", 0xFA7},
    {"EEDATA", 0xFA8},  {"EEADR", 0xFA9},    {"ADCON0", 0xFC2},   {"ADRESL", 0xFC3},  {"ADRESH", 0xFC4},
    {"T0CON", 0xFD5},   {"TMR0L", 0xFD6},    {"TMR0H", 0xFD7},    {"OSCCON", 0xFD3},  {"PORTA", 0xF80},
    {"PORTB", 0xF81},   {"PORTC", 0xF82},    {"LATA", 0xF89},     {"LATB", 0xF8A},    {"LATC", 0xF8B},
    {"TRISA", 0xF92},   {"TRISB", 0xF93},    {"TRISC", 0xF94},    {"TXREG", 0xFAD},   {"RCREG", 0xFAE},
    {"TXSTA", 0xFAC},   {"RCSTA", 0xFAB},    {"SPBRG", 0xFAF},
};

// Bits a program names, with their register and number in every PIC18.
struct TBit {
  const char* name;
  const char* reg;
  int bit;
};
const TBit kCoreBits[] = {
    {"GIE", "INTCON", 7},  {"PEIE", "INTCON", 6},  {"TMR0IE", "INTCON", 5}, {"TMR0IF", "INTCON", 2},
    {"TMR2IF", "PIR1", 1}, {"TMR1IF", "PIR1", 0},  {"TMR2IE", "PIE1", 1},   {"IPEN", "RCON", 7},
    {"RD", "EECON1", 0},   {"WR", "EECON1", 1},    {"WREN", "EECON1", 2},   {"EEPGD", "EECON1", 7},
    {"RA0", "PORTA", 0},   {"RB4", "PORTB", 4},    {"RC6", "PORTC", 6},     {"TRISC6", "TRISC", 6},
    {"LATB4", "LATB", 4},  {"TMR0ON", "T0CON", 7}, {"C", "STATUS", 0},      {"Z", "STATUS", 2},
};

// ---------------------------------------------------------------------------------------------
// The module text, read line by line by the forms the script writes.

struct TModuleText {
  std::string moduleName;
  std::map<std::string, int64_t> registers;                 // upper-case name -> address
  std::set<std::string> ports;                              // registers declared with PORT
  std::map<std::string, std::pair<std::string, int>> bits;  // upper-case name -> register, bit
  std::map<std::string, std::vector<std::string>> configs;  // name -> allowed values as written
  std::map<std::string, std::string> outputNames;           // name -> the name gpasm is given
  std::vector<std::string> names;                           // every declared name, as written
  std::vector<std::string> faults;
  bool ended = false;
};

using Token = cvtest::TRecordedToken;
namespace S = cv::PassSym;

int64_t HexValue(const std::string& text) {
  return std::stoll(text.substr(1), nullptr, 16);
}

// The tokens of the module after the preprocessor's blanking, split into lines at EOL.
std::vector<std::vector<Token>> TokenLines(const Lines& cached) {
  std::vector<std::vector<Token>> lines(1);
  for (const Token& t : cvtest::ScanTokens(plat::JoinLinesCrLf(cached), cv::TCorvaneNumbering::Pass)) {
    if (t.kind == S::tEof) break;
    if (t.kind == S::tEol) {
      if (!lines.back().empty()) lines.emplace_back();
      continue;
    }
    lines.back().push_back(t);
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

bool Is(const std::vector<Token>& l, size_t i, int kind) {
  return i < l.size() && l[i].kind == kind;
}

std::string Describe(const std::vector<Token>& l) {
  std::string s;
  for (const Token& t : l) s += (s.empty() ? "" : " ") + t.text;
  return l.empty() ? s : "line " + std::to_string(l.front().last.line) + ": " + s;
}

TModuleText ReadModule(const Lines& cached) {
  TModuleText m;
  const auto lines = TokenLines(cached);
  for (size_t n = 0; n < lines.size(); ++n) {
    // A CONFIG setting is Public: the program names it from its own module.
    const bool publicConfig = Is(lines[n], 0, S::tPublic) && Is(lines[n], 1, S::tConfig);
    const std::vector<Token> l =
        publicConfig ? std::vector<Token>(lines[n].begin() + 1, lines[n].end()) : lines[n];
    if (Is(l, 0, S::tConfig) && !publicConfig) {
      m.faults.push_back("a CONFIG setting that is not Public: " + Describe(l));
    } else if (m.ended) {
      m.faults.push_back("after END MODULE: " + Describe(l));
    } else if (n == 0) {
      // "MODULE" name
      if (l.size() == 2 && Is(l, 0, S::tModule) && Is(l, 1, S::tIdentifier))
        m.moduleName = l[1].text;
      else
        m.faults.push_back("not a module header: " + Describe(l));
    } else if (Is(l, 0, S::tSystem)) {
      // "SYSTEM" ["PORT"] name "AS" "BYTE" "VOLATILE" "ABSOLUTE" hex
      size_t i = Is(l, 1, S::tPort) ? 2 : 1;
      if (l.size() == i + 6 && Is(l, i, S::tIdentifier) && Is(l, i + 1, S::tAs) && Is(l, i + 2, S::tByte) &&
          Is(l, i + 3, S::tVolatile) && Is(l, i + 4, S::tAbsolute) && Is(l, i + 5, S::tHex)) {
        std::string key = plat::UpperAscii(l[i].text);
        m.registers[key] = HexValue(l[i + 5].text);
        if (i == 2) m.ports.insert(key);
        m.names.push_back(l[i].text);
      } else {
        m.faults.push_back("not a register declaration: " + Describe(l));
      }
    } else if (Is(l, 0, S::tPublic)) {
      // "PUBLIC" "DIM" name "AS" register "." number
      if (l.size() == 7 && Is(l, 1, S::tDim) && Is(l, 2, S::tIdentifier) && Is(l, 3, S::tAs) &&
          Is(l, 4, S::tIdentifier) && Is(l, 5, S::tDot) && Is(l, 6, S::tNumber)) {
        m.bits[plat::UpperAscii(l[2].text)] = {plat::UpperAscii(l[4].text), std::stoi(l[6].text)};
        m.names.push_back(l[2].text);
      } else {
        m.faults.push_back("not a bit alias: " + Describe(l));
      }
    } else if (Is(l, 0, S::tConfig)) {
      // "CONFIG" name "(" name ")" "=" "{" value { "," value } "}"
      bool ok = l.size() >= 9 && Is(l, 1, S::tIdentifier) && Is(l, 2, S::tLParen) &&
                Is(l, 3, S::tIdentifier) && Is(l, 4, S::tRParen) && Is(l, 5, S::tAssign) &&
                Is(l, 6, S::tLBrace) && Is(l, l.size() - 1, S::tRBrace);
      std::vector<std::string> values;
      for (size_t i = 7; ok && i + 1 < l.size(); i += 2) {
        ok = Is(l, i, S::tIdentifier) || Is(l, i, S::tNumber);
        if (ok) values.push_back(l[i].text);
        ok = ok && (i + 2 == l.size() || Is(l, i + 1, S::tComma));
      }
      // The output name is the setting's own, except for the watchdog's common name WDT.
      if (ok && (plat::UpperAscii(l[1].text) == plat::UpperAscii(l[3].text) || l[1].text == "WDT")) {
        m.configs[l[1].text] = values;
        m.outputNames[l[1].text] = l[3].text;
        m.names.push_back(l[1].text);
      } else {
        m.faults.push_back("not a CONFIG declaration: " + Describe(l));
      }
    } else if (l.size() == 2 && Is(l, 0, S::tEnd) && Is(l, 1, S::tModule)) {
      m.ended = true;
    } else {
      m.faults.push_back("unexpected line: " + Describe(l));
    }
  }
  return m;
}

// ---------------------------------------------------------------------------------------------
// The script

TEST(DeviceModuleScript, RegeneratesTheCommittedModulesByteForByte) {
  cvtest::ScratchDir out;
  const auto r = RunScript({"--out", out.path()});
  ASSERT_TRUE(r.Succeeded()) << r.Describe() << "\n" << r.errorOutput;
  std::set<std::string> written;
  for (const auto& e : fs::directory_iterator(out.path())) written.insert(e.path().filename().string());
  std::set<std::string> want;
  for (const TDevice& d : kDevices) want.insert(d.device + ".BAS");
  EXPECT_EQ(written, want);
  for (const TDevice& d : kDevices) {
    const std::string fresh = ReadBytes(out.file(d.device + ".BAS"));
    EXPECT_EQ(fresh, ReadBytes(CommittedModule(d.device)))
        << d.device << ": the committed module is not what the script writes now";
    // The kit folder holds the same bytes.
    EXPECT_EQ(fresh, ReadBytes(cvtest::KitDir() + "/Includes/" + d.device + ".BAS")) << d.device;
  }
}

TEST(DeviceModuleScript, RefusesADeviceItCannotDescribe) {
  struct TCase {
    std::string device, message;
  };
  const TCase cases[] = {
      {"18F99K99", "gputils has no header for device 18F99K99"},
      {"18F4550", "device 18F4550 has no data-sheet row"},
  };
  for (const TCase& c : cases) {
    cvtest::ScratchDir out;
    // The good device first: a refused device leaves no file at all, not even the others.
    const auto r = RunScript({"--out", out.path(), "18F25K22", c.device});
    EXPECT_EQ(r.status, plat::ProcessResult::Status::Exited) << c.device;
    EXPECT_EQ(r.exitCode, 2) << c.device;
    EXPECT_NE(r.errorOutput.find("error: " + c.message), std::string::npos) << r.errorOutput;
    EXPECT_TRUE(fs::is_empty(out.path())) << c.device;
  }
}

TEST(DeviceModuleScript, RamHolesBecomeRangesThePlacementSkips) {
  // A header whose general-purpose RAM has a hole (a __BADRAM range below the registers) and
  // one that has lost its register section.
  cvtest::ScratchDir headers, out;
  const std::string real = ReadBytes("/usr/share/gputils/header/p18f25k22.inc");
  const std::string mark = "__MAXRAM  H'0FFF'";
  const size_t at = real.find(mark);
  ASSERT_NE(at, std::string::npos);
  std::string holed = real;
  holed.insert(at + mark.size(), "\n       __BADRAM  H'0100'-H'017F'\n       __BADRAM  H'0300'");
  headers.write("p18f25k22.inc", holed);
  auto r = RunScript({"--headers", headers.path(), "--out", out.path(), "18F25K22"});
  ASSERT_TRUE(r.Succeeded()) << r.errorOutput;
  const std::string module = ReadBytes(out.file("18F25K22.BAS"));
  for (const char* line : {"#variable _maxram = 1536\r\n", "#variable _ram_protect_a = $0100\r\n",
                           "#variable _ram_protect_a_length = 128\r\n",
                           "#variable _ram_protect_b = $0300\r\n", "#variable _ram_protect_b_length = 1\r\n"})
    EXPECT_NE(module.find(line), std::string::npos) << line;

  const std::string cut = real.substr(0, real.find(";----- Register Files"));
  headers.write("p18f25k22.inc", cut);
  cvtest::ScratchDir out2;
  r = RunScript({"--headers", headers.path(), "--out", out2.path(), "18F25K22"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.errorOutput.find("holds no register section"), std::string::npos) << r.errorOutput;
  EXPECT_TRUE(fs::is_empty(out2.path()));
}

TEST(DeviceModuleScript, ModulesNameTheirSourcesInPlainText) {
  // The modules state where their data comes from: gputils' header, gpasm and a data sheet.
  for (const TDevice& d : kDevices) {
    const std::string text = ReadBytes(CommittedModule(d.device));
    EXPECT_NE(text.find("gputils' p" + plat::LowerAscii(d.device) + ".inc"), std::string::npos);
    EXPECT_NE(text.find("data sheet (DS"), std::string::npos) << d.device;
    // Files are written with CR LF line ends and nothing but ASCII.
    for (size_t i = 0; i < text.size(); ++i) {
      ASSERT_LT(static_cast<unsigned char>(text[i]), 0x80) << d.device << " at " << i;
      if (text[i] == '\n') {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << d.device << " at " << i;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Each module as the compiler reads it

class DeviceModule : public ::testing::TestWithParam<TDevice> {
 protected:
  DeviceModule()
      : pre(&diagnostics),
        control(project, pre),
        prep(control, pre, cv::CompilerFind(), cv::Library(), macros, circular) {
    kit.use();
    const TDevice& d = GetParam();
    kit.write("Includes/" + d.device + ".BAS", ReadBytes(CommittedModule(d.device)));
    prep.SetDevice(d.device);
  }

  // Preprocesses a main file of the given lines; the device comes from the compile's device.
  bool Run(const Lines& main) {
    kit.write("proj/main.bas", plat::JoinLinesCrLf(main));
    return prep.Preprocess(kit.path(), kit.file("proj/main.bas"), true);
  }
  Lines ModuleText() const {
    const Lines* lines = prep.GetFileLines(kit.file("Includes/" + GetParam().device + ".BAS"));
    return lines ? *lines : Lines{};
  }
  // An ordinal device symbol as the compiler's queries see it; -1 when missing or not ordinal.
  int64_t Ordinal(const std::string& name) const {
    const cv::TPreSym* s = control.FindSymbol(name);
    if (!s || !s->IsConstOrSystem() || s->kind != cv::kPreKindOrdinal) return -1;
    return s->ordinalValue;
  }
  std::string Text(const std::string& name) const {
    const cv::TPreSym* s = control.FindSymbol(name);
    return s && s->kind == cv::kPreKindString ? s->stringValue : "-";
  }

  cvtest::KitFolder kit;
  cv::TASTError diagnostics;
  cv::TPreError pre;
  cv::TProject project;
  cv::TPreControl control;
  cv::TPreMacro macros;
  cv::TPreMacroCircular circular;
  cv::TPreprocessor prep;
};

TEST_P(DeviceModule, DeviceFactsAreTheDataSheets) {
  const TDevice& d = GetParam();
  ASSERT_TRUE(Run({"device = " + d.device})) << plat::JoinCrLf(diagnostics.LineTexts());
  EXPECT_TRUE(diagnostics.LineTexts().empty()) << plat::JoinCrLf(diagnostics.LineTexts());
  const std::pair<const char*, int64_t> facts[] = {
      {"_core", 18},
      {"_maxram", d.ram},
      {"_maxrom", d.rom},
      {"_eeprom", d.eeprom},
      {"_eeprom_start", 0xF00000},
      {"_ram_banks", d.banks},
      {"_maxaccess", d.access},
      {"_accessstart", 0xF00 + d.access},
      {"_ports", static_cast<int64_t>(d.ports.size())},
      {"_adres", 10},
      {"_usart", d.usarts},
      {"_mssp", d.mssps},
      {"_usb", d.usbs},
  };
  for (const auto& [name, value] : facts) EXPECT_EQ(Ordinal(name), value) << d.device << " " << name;
  // Counts the data sheets give and nothing cross-checks exactly: present and plausible.
  EXPECT_GT(Ordinal("_adc"), 0);
  EXPECT_GT(Ordinal("_flash_write"), 0);
  EXPECT_GT(Ordinal("_device_id"), 0);
  EXPECT_EQ(Ordinal("_device_id") & 0x1F, 0) << "revision bits are not part of the id";
  // The RAM limits reach the placement as the compile sequence applies them.
  uint32_t ramSize = 0, accessSize = 0;
  control.onSetRamSize = [&](uint32_t v) { ramSize = v; };
  control.onSetAccessRamSize = [&](uint32_t v) { accessSize = v; };
  control.ApplyRamLimits();
  EXPECT_EQ(ramSize, d.ram);
  EXPECT_EQ(accessSize, d.access);
  // The device name the DEVICE clause leaves, and no RAM hole to skip on these devices.
  EXPECT_EQ(Text("_device"), plat::LowerAscii(d.device));
  EXPECT_EQ(control.FindSymbol("_ram_protect"), nullptr);
  EXPECT_EQ(control.FindSymbol("_ram_protect_a"), nullptr);
}

TEST_P(DeviceModule, DeviceLinesOfTheBackEnd) {
  const TDevice& d = GetParam();
  ASSERT_TRUE(Run({"device = " + d.device}));
  Lines lines;
  control.WriteDeviceDefines(lines);
  auto hex = [](int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "=0x%04llX", static_cast<long long>(v));
    return std::string(buf);
  };
  ASSERT_EQ(lines.size(), 15u) << plat::JoinCrLf(lines);
  // Every line has a value of the device (a missing symbol would read "=0x00").
  const Lines want = {
      "_maxram" + hex(d.ram),
      "_maxrom" + hex(d.rom),
      "_ports" + hex(static_cast<int64_t>(d.ports.size())),
      "_adc" + hex(Ordinal("_adc")),
      "_adres" + hex(10),
      "_eeprom" + hex(d.eeprom),
      "_ram_banks" + hex(d.banks),
      "_maxaccess" + hex(d.access - 1),
      "_lfsr=0x01",
      "_usart" + hex(d.usarts),
      "_usb" + hex(d.usbs),
      "_flash_write" + hex(Ordinal("_flash_write")),
      "_mssp" + hex(d.mssps),
      "_eeprom_start=0xF00000",
      "_debug=0x01",
  };
  EXPECT_EQ(lines, want);
}

TEST_P(DeviceModule, PortFunctionsSeeTheDevicesPorts) {
  const TDevice& d = GetParam();
  // GETTRIS and GETLAT name the registers of each port the device has; a letter the device skips
  // in the middle (D on the 28-pin K22) is no valid port, although later letters are.
  Lines main = {"device = " + d.device};
  for (char letter : d.ports) {
    const std::string l(1, letter);
    main.push_back("#define Port" + l + " = \"PORT" + l + "\"");
    main.push_back("#if gettris(Port" + l + ") = \"TRIS" + l + "\" andalso getlat(Port" + l + ") = \"LAT" +
                   l + "\" then");
    main.push_back("#const Has" + l + " = 1");
    main.push_back("#endif");
  }
  const std::string skipped = d.ports.find('D') == std::string::npos && d.ports.back() > 'D' ? "d" : "";
  if (!skipped.empty()) {
    main.push_back("#if isvalidport(\"port" + skipped + "\") then");
    main.push_back("#const HasSkipped = 1");
    main.push_back("#endif");
  }
  ASSERT_TRUE(Run(main)) << plat::JoinCrLf(diagnostics.LineTexts());
  for (char letter : d.ports)
    EXPECT_NE(control.FindSymbol(std::string("Has") + letter), nullptr) << d.device << " " << letter;
  EXPECT_EQ(control.FindSymbol("HasSkipped"), nullptr) << d.device;
}

TEST_P(DeviceModule, ModuleTextHoldsOnlyDeclarationForms) {
  const TDevice& d = GetParam();
  ASSERT_TRUE(Run({"device = " + d.device}));
  const TModuleText m = ReadModule(ModuleText());
  EXPECT_TRUE(m.faults.empty()) << d.device << ":\n" << plat::JoinCrLf(m.faults);
  EXPECT_TRUE(m.ended) << "no END MODULE";
  EXPECT_EQ(m.moduleName, "PIC" + d.device);

  // Names are unique ignoring case, and none is a reserved word of the language.
  std::set<std::string> seen;
  for (const std::string& n : m.names) {
    const std::string key = plat::UpperAscii(n);
    EXPECT_TRUE(seen.insert(key).second) << d.device << ": " << n << " declared twice";
    EXPECT_EQ(cv::KeywordKind(key), S::tIdentifier) << d.device << ": " << n << " is reserved";
  }

  for (const auto& [name, address] : kCoreRegisters) {
    auto it = m.registers.find(name);
    ASSERT_NE(it, m.registers.end()) << d.device << " lacks " << name;
    EXPECT_EQ(it->second, address) << d.device << " " << name;
  }
  EXPECT_EQ(m.registers.count("PR2") ? m.registers.at("PR2") : -1, d.pr2) << d.device;
  // Port, latch and direction registers of exactly the device's ports; only the ports and their
  // latches carry PORT (a bit of either is a pin of the pin commands).
  for (char letter : std::string("ABCDEFGH")) {
    const std::string l(1, letter);
    const bool has = d.ports.find(letter) != std::string::npos;
    EXPECT_EQ(m.registers.count("PORT" + l) == 1, has) << d.device << " PORT" << l;
    EXPECT_EQ(m.registers.count("TRIS" + l) == 1, has) << d.device << " TRIS" << l;
    const bool latch = has && d.noLatch.find(letter) == std::string::npos;
    EXPECT_EQ(m.registers.count("LAT" + l) == 1, latch) << d.device << " LAT" << l;
    if (has) {
      EXPECT_EQ(m.registers.at("TRIS" + l), m.registers.at("PORT" + l) + 0x12) << l;
    }
  }
  std::set<std::string> wantPorts;
  for (char letter : d.ports) {
    wantPorts.insert(std::string("PORT") + letter);
    if (d.noLatch.find(letter) == std::string::npos) wantPorts.insert(std::string("LAT") + letter);
  }
  EXPECT_EQ(m.ports, wantPorts);
  // No register lies in general-purpose RAM or outside the register file.
  for (const auto& [name, address] : m.registers) {
    EXPECT_GE(address, d.ram) << d.device << " " << name;
    EXPECT_LE(address, 0xFFF) << d.device << " " << name;
  }

  for (const TBit& b : kCoreBits) {
    auto it = m.bits.find(b.name);
    ASSERT_NE(it, m.bits.end()) << d.device << " lacks bit " << b.name;
    EXPECT_EQ(it->second, std::make_pair(std::string(b.reg), b.bit)) << d.device << " " << b.name;
  }
  // A bit name of two serial ports or two MSSPs means different bits on a device with two of
  // them: it is left out there, and names the one module's bit on a device with one.
  for (const auto& [name, reg, bit] : {std::tuple<const char*, const char*, int>{"SPEN", "RCSTA", 7},
                                       {"RX9", "RCSTA", 6},
                                       {"TXEN", "TXSTA", 5},
                                       {"SSPEN", "SSPCON1", 5}}) {
    if (d.usarts > 1 || (std::string(name) == "SSPEN" && d.mssps > 1)) {
      EXPECT_EQ(m.bits.count(name), 0u) << d.device << " " << name;
    } else {
      ASSERT_EQ(m.bits.count(name), 1u) << d.device << " " << name;
      EXPECT_EQ(m.registers.at(m.bits.at(name).first), m.registers.at(reg)) << d.device << " " << name;
      EXPECT_EQ(m.bits.at(name).second, bit) << d.device << " " << name;
    }
  }
  for (const auto& [name, where] : m.bits) {
    EXPECT_EQ(m.registers.count(where.first), 1u) << d.device << ": " << name << " on " << where.first;
    EXPECT_LT(where.second, 8) << d.device << " " << name;
  }
}

TEST_P(DeviceModule, ConfigSettingsAsTheAssemblerTakesThem) {
  const TDevice& d = GetParam();
  ASSERT_TRUE(Run({"device = " + d.device}));
  const TModuleText m = ReadModule(ModuleText());
  auto has = [&](const std::string& fuse, const std::string& value) {
    auto it = m.configs.find(fuse);
    return it != m.configs.end() && std::count(it->second.begin(), it->second.end(), value) == 1;
  };
  EXPECT_TRUE(has(d.oscFuse, d.internalOsc)) << d.device;
  // The watchdog can be switched off (the simulator resets a program whose watchdog runs).
  EXPECT_TRUE(has(d.watchdogFuse, "OFF")) << d.device;
  EXPECT_TRUE(has(d.watchdogFuse, "ON")) << d.device;
  EXPECT_TRUE(has("LVP", "OFF")) << d.device;
  EXPECT_TRUE(has("WDTPS", "128")) << d.device << ": numeric values stay numbers";
  // Every device knows the watchdog by the common name WDT too, written under gpasm's name.
  ASSERT_EQ(m.configs.count("WDT"), 1u) << d.device;
  EXPECT_EQ(m.outputNames.at("WDT"), d.watchdogFuse);
  EXPECT_EQ(m.configs.at("WDT"), m.configs.at(d.watchdogFuse));
  // A value spelled like a declared register or bit would be read as that symbol, not as the
  // name the assembler wants.
  for (const auto& [fuse, values] : m.configs) {
    for (const std::string& v : values) {
      EXPECT_EQ(m.registers.count(plat::UpperAscii(v)) + m.bits.count(plat::UpperAscii(v)), 0u)
          << d.device << ": " << fuse << " = " << v;
    }
  }

  // Each setting with its first value, written the way the native back end writes a fuse,
  // assembles with gpasm for this device: the names and values are gpasm's own.
  cvtest::ScratchDir work;
  std::string source =
      "  list p=" + plat::LowerAscii(d.device) + "\n  #include <p" + plat::LowerAscii(d.device) + ".inc>\n";
  std::set<std::string> written;
  for (const auto& [fuse, values] : m.configs) {
    const std::string& name = m.outputNames.at(fuse);
    if (!written.insert(name).second) continue;
    const std::string value = name == d.oscFuse ? d.internalOsc : values.back();
    source += "   CONFIG " + name + " = " + value + "\n";
  }
  source += "  org 0\n  nop\n  end\n";
  work.write("fuses.asm", source);
  plat::ProcessOptions o;
  o.program = "gpasm";
  o.args = {"-p" + plat::LowerAscii(d.device), "-o", work.file("fuses.hex"), work.file("fuses.asm")};
  o.workingFolder = work.path();
  o.timeoutMs = 30000;
  const auto r = plat::RunProcess(o);
  EXPECT_TRUE(r.Succeeded()) << r.Describe() << "\n" << r.output;
  EXPECT_TRUE(fs::exists(work.file("fuses.hex")));
}

TEST_P(DeviceModule, RegistersAndBitsAgreeWithTheAssembler) {
  // The assembler evaluates the device header itself: every register address and bit number of
  // the module must be the value gpasm gives the same name, or the program the back end writes
  // would touch another register than the BASIC source names.
  const TDevice& d = GetParam();
  ASSERT_TRUE(Run({"device = " + d.device}));
  const TModuleText m = ReadModule(ModuleText());
  ASSERT_TRUE(m.faults.empty());
  cvtest::ScratchDir work;
  const std::string device = plat::LowerAscii(d.device);
  std::string source = "  #include <p" + device + ".inc>\n";
  auto check = [&](const std::string& name, int64_t value) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%llX", static_cast<long long>(value));
    source += "  if " + name + " != " + hex + "\n    error \"" + name + " is not " + hex + "\"\n  endif\n";
  };
  size_t checked = 0;
  // The header's names as written: the module keeps their letter case.
  for (const std::string& name : m.names) {
    const std::string key = plat::UpperAscii(name);
    if (m.registers.count(key)) {
      check(name, m.registers.at(key));
      ++checked;
    } else if (m.bits.count(key)) {
      check(name, m.bits.at(key).second);
      ++checked;
    }
  }
  ASSERT_EQ(checked, m.registers.size() + m.bits.size());
  source += "  org 0\n  nop\n  end\n";
  work.write("names.asm", source);
  plat::ProcessOptions o;
  o.program = "gpasm";
  o.args = {"-p" + device, "-o", work.file("names.hex"), work.file("names.asm")};
  o.workingFolder = work.path();
  o.timeoutMs = 30000;
  const auto r = plat::RunProcess(o);
  EXPECT_TRUE(r.Succeeded()) << r.Describe() << "\n" << r.output.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceModule, ::testing::ValuesIn(kDevices), CVTEST_NAME_BY(device));

}  // namespace
