// The examples and the serial-output module as the compiler's front half reads them today: each
// example preprocesses without a diagnostic for the 18F25K22 and pulls in the serial module from
// the 8-bit library; the serial module preprocesses for every PIC18 device module; and every
// register, bit and CONFIG setting their active text names exists in that device's module, so an
// example or the module cannot name a register the device lacks (ANSELC on the 18F452) or a
// CONFIG value gpasm does not know.
//
// Register names are told from a program's own names by the convention both follow: registers,
// bits and CONFIG words are written in capitals; the programs' own names are not, apart from
// the short variables they declare themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/CorvaneTokens.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreMacro.h"
#include "compiler/frontend/cPreMacroCircular.h"
#include "compiler/frontend/cPreprocessor.h"
#include "platform/Text.h"
#include "support/FrontendTestGrammars.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
namespace S = cv::PassSym;
using Lines = std::vector<std::string>;
using Token = cvtest::TRecordedToken;

std::vector<Token> Tokens(const Lines& lines) {
  std::vector<Token> out;
  for (const Token& t : cvtest::ScanTokens(plat::JoinLinesCrLf(lines), cv::TCorvaneNumbering::Pass)) {
    if (t.kind == S::tEof) break;
    out.push_back(t);
  }
  return out;
}

bool IsCapitals(const std::string& s) {
  bool letter = false;
  for (char c : s) {
    if (c >= 'a' && c <= 'z') return false;
    letter = letter || (c >= 'A' && c <= 'Z');
  }
  return letter;
}

// What a device module declares, read from its preprocessed text: registers, bits and the CONFIG
// settings with their values, all upper-cased.
struct TDeviceNames {
  std::set<std::string> registersAndBits;
  std::map<std::string, std::set<std::string>> configs;
};

TDeviceNames ReadDeviceNames(const Lines& module) {
  TDeviceNames d;
  const auto tokens = Tokens(module);
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    const int k = tokens[i].kind;
    if ((k == S::tSystem || k == S::tDim || k == S::tPort) && tokens[i + 1].kind == S::tIdentifier) {
      d.registersAndBits.insert(plat::UpperAscii(tokens[i + 1].text));
    } else if (k == S::tConfig && i + 3 < tokens.size()) {
      auto& values = d.configs[plat::UpperAscii(tokens[i + 1].text)];
      for (size_t j = i + 6; j < tokens.size() && tokens[j].kind != S::tRBrace; ++j)
        if (tokens[j].kind != S::tComma && tokens[j].kind != S::tLBrace)
          values.insert(plat::UpperAscii(tokens[j].text));
    }
  }
  return d;
}

// Names a program text uses in capitals that it does not declare itself, and its CONFIG
// settings (name, value).
struct TUsedNames {
  std::set<std::string> capitals;
  std::vector<std::pair<std::string, std::string>> configs;
};

TUsedNames ReadUsedNames(const Lines& text, const std::set<std::string>& known) {
  TUsedNames u;
  const auto tokens = Tokens(text);
  std::set<std::string> declared;
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    const int k = tokens[i].kind;
    if ((k == S::tDim || k == S::tConst || k == S::tSub || k == S::tFunction || k == S::tInterrupt) &&
        tokens[i + 1].kind == S::tIdentifier)
      declared.insert(plat::UpperAscii(tokens[i + 1].text));
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == S::tConfig) {
      // "CONFIG" name "=" value { "," name "=" value }
      size_t j = i + 1;
      while (j + 2 < tokens.size() && tokens[j + 1].kind == S::tAssign) {
        u.configs.emplace_back(plat::UpperAscii(tokens[j].text), plat::UpperAscii(tokens[j + 2].text));
        i = j + 2;
        if (j + 3 < tokens.size() && tokens[j + 3].kind == S::tComma) {
          j += 4;
        } else {
          break;
        }
      }
      continue;
    }
    if (tokens[i].kind != S::tIdentifier || !IsCapitals(tokens[i].text)) continue;
    // The second half of a device name such as 18F25K22 (a number, then a word).
    if (i > 0 && tokens[i - 1].kind == S::tNumber) continue;
    const std::string key = plat::UpperAscii(tokens[i].text);
    if (!declared.count(key) && !known.count(key)) u.capitals.insert(key);
  }
  return u;
}

class FrontHalf {
 public:
  FrontHalf()
      : pre(&diagnostics),
        control(project, pre),
        prep(control, pre, cv::CompilerFind(), cv::Library(), macros, circular) {
    const std::string files = cvtest::SourceDir() + "/kit/files";
    for (const char* tree : {"Library", "Includes"})
      fs::copy(files + "/" + tree, kit.file(tree), fs::copy_options::recursive);
    kit.program("bin/dodevurer/corvane08/Corvane08");
    kit.use();
    cv::SelectDodevurer("Corvane 8");
  }
  bool Run(const std::string& device, const std::string& mainText) {
    prep.SetDevice(device);
    kit.write("proj/main.bas", mainText);
    return prep.Preprocess(kit.path(), kit.file("proj/main.bas"), true);
  }
  Lines Cached(const std::string& rel) const {
    const Lines* lines = prep.GetFileLines(kit.file(rel));
    return lines ? *lines : Lines{};
  }
  std::string Diagnostics() const { return plat::JoinCrLf(diagnostics.LineTexts()); }

  cvtest::KitFolder kit;
  cv::TASTError diagnostics;
  cv::TPreError pre;
  cv::TProject project;
  cv::TPreControl control;
  cv::TPreMacro macros;
  cv::TPreMacroCircular circular;
  cv::TPreprocessor prep;
};

const std::string kSerial = "Library/mcu08/SerialOut.bas";

// Capitalised words of the programs that are no register: the option of the serial module.
const std::set<std::string> kKnownWords = {"SERIAL_BAUD"};

// ---------------------------------------------------------------------------------------------

class SerialModule : public ::testing::TestWithParam<std::string> {};

TEST_P(SerialModule, NamesOnlyRegistersTheDeviceHas) {
  const std::string device = GetParam();
  FrontHalf f;
  ASSERT_TRUE(f.Run(device, "device = " + device + "\r\nimports SerialOut\r\n")) << f.Diagnostics();
  EXPECT_EQ(f.Diagnostics(), "");
  const Lines serial = f.Cached(kSerial);
  ASSERT_FALSE(serial.empty()) << "SerialOut was not found in the 8-bit library";
  const TDeviceNames names = ReadDeviceNames(f.Cached("Includes/" + device + ".BAS"));
  const TUsedNames used = ReadUsedNames(serial, kKnownWords);
  // The module touches the serial port's registers on every device.
  for (const char* reg : {"TXREG", "TXSTA", "RCSTA", "SPBRG", "TXIF"})
    EXPECT_EQ(used.capitals.count(reg), 1u) << device << " " << reg;
  for (const std::string& name : used.capitals)
    EXPECT_EQ(names.registersAndBits.count(name), 1u) << device << " has no " << name;
  // The baud rate option keeps a value set before the import.
  EXPECT_EQ(f.control.GetOrdinal("SERIAL_BAUD"), 9600);
}

INSTANTIATE_TEST_SUITE_P(Devices, SerialModule,
                         ::testing::Values("18F14K50", "18F25K22", "18F26K22", "18F45K22", "18F46K22",
                                           "18F452"),
                         [](const auto& info) { return info.param; });

TEST(SerialModuleOption, AProgramsBaudRateStays) {
  FrontHalf f;
  ASSERT_TRUE(f.Run("18F25K22", "device = 18F25K22\r\n#option SERIAL_BAUD = 19200\r\nimports SerialOut\r\n"))
      << f.Diagnostics();
  EXPECT_EQ(f.Diagnostics(), "");
  EXPECT_EQ(f.control.GetOrdinal("SERIAL_BAUD"), 19200);
}

TEST(SerialModuleFamily, OnlyThe8BitCoreFindsIt) {
  // The module lies in the library's mcu08 folder: found by name on core 0 only.
  FrontHalf f;
  cv::TCompilerFind& finder = cv::CompilerFind();
  finder.SetProjectFolder(f.kit.file("proj") + "/");
  EXPECT_EQ(finder.FindFile("SerialOut"), f.kit.file(kSerial));
  f.kit.program("bin/dodevurer/corvane16/tsCorvane16");
  f.kit.use();
  ASSERT_TRUE(cv::SelectDodevurer("Corvane 16"));
  EXPECT_EQ(finder.FindFile("SerialOut"), "SerialOut");
}

// ---------------------------------------------------------------------------------------------

struct TExample {
  std::string file;
  bool serial;  // prints through SerialOut
};

void PrintTo(const TExample& e, std::ostream* os) {
  *os << e.file;
}

const TExample kExamples[] = {
    {"blink.bas", false}, {"count.bas", true},  {"arithmetic.bas", true}, {"strings.bas", true},
    {"delays.bas", true}, {"eeprom.bas", true}, {"timer.bas", true},
};

class Example : public ::testing::TestWithParam<TExample> {};

TEST_P(Example, PreprocessesForItsDeviceAndNamesWhatItHas) {
  const TExample& e = GetParam();
  FrontHalf f;
  const std::string source = cvtest::SourceDir() + "/examples/" + e.file;
  std::ifstream in(source, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_FALSE(text.str().empty()) << source;
  // The compile's own device is another one: the example's DEVICE clause must choose its own.
  ASSERT_TRUE(f.Run("18F452", text.str())) << f.Diagnostics();
  EXPECT_EQ(f.Diagnostics(), "");
  EXPECT_EQ(f.control.DeviceName(), "18f25k22");
  EXPECT_EQ(f.control.GetOrdinal("_clock"), 16) << "the examples run at 16 MHz";
  EXPECT_EQ(!f.Cached(kSerial).empty(), e.serial);

  const Lines program = f.Cached("proj/main.bas");
  const TDeviceNames names = ReadDeviceNames(f.Cached("Includes/18F25K22.BAS"));
  const TUsedNames used = ReadUsedNames(program, kKnownWords);
  for (const std::string& name : used.capitals) EXPECT_EQ(names.registersAndBits.count(name), 1u) << name;
  // The internal oscillator, the watchdog off (the simulator resets a program whose watchdog
  // runs) and settings gpasm knows.
  std::map<std::string, std::string> configs(used.configs.begin(), used.configs.end());
  EXPECT_EQ(configs["FOSC"], "INTIO67");
  EXPECT_EQ(configs["WDTEN"], "OFF");
  for (const auto& [name, value] : used.configs) {
    ASSERT_EQ(names.configs.count(name), 1u) << name;
    EXPECT_EQ(names.configs.at(name).count(value), 1u) << name << " = " << value;
  }
  // A program holds declarations only; its statements live in its Main.
  bool hasMain = false;
  const auto tokens = Tokens(program);
  for (size_t i = 0; i + 1 < tokens.size(); ++i)
    hasMain = hasMain || (tokens[i].kind == S::tSub && plat::LowerAscii(tokens[i + 1].text) == "main");
  EXPECT_TRUE(hasMain);
}

INSTANTIATE_TEST_SUITE_P(Examples, Example, ::testing::ValuesIn(kExamples), CVTEST_NAME_BY(file));

}  // namespace
