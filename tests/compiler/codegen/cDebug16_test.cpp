// The debug information file of a 16-bit build: the GNU listing with its ".global" offsets and
// a continuation line, the linker map's sections, configuration and EEPROM regions, and the HEX
// image whose words the file shows; then the system blocks of each memory kind, the EEPROM block
// from the map and the module blocks, and the 16-bit COFF file made of it. The files are
// fixtures: no 16-bit tool chain exists here.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cCOFFFile16.h"
#include "compiler/codegen/cDebug.h"
#include "compiler/sequence/cCompiler.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "tests/support/TestPaths.h"

namespace {

using cv::TSym;
using Lines = std::vector<std::string>;

// Intel HEX records of byte runs, with extended linear address records where the upper half
// of the address changes.
std::string Hex(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& runs) {
  std::string out;
  auto record = [&out](uint32_t address, uint8_t type, const std::vector<uint8_t>& data) {
    char buf[16];
    uint32_t sum = static_cast<uint32_t>(data.size()) + (address >> 8 & 0xFF) + (address & 0xFF) + type;
    std::snprintf(buf, sizeof buf, ":%02X%04X%02X", static_cast<unsigned>(data.size()), address & 0xFFFF,
                  type);
    out += buf;
    for (uint8_t b : data) {
      std::snprintf(buf, sizeof buf, "%02X", b);
      out += buf;
      sum += b;
    }
    std::snprintf(buf, sizeof buf, "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
    out += buf;
  };
  uint32_t upper = 0;
  for (const auto& [address, bytes] : runs) {
    if (address >> 16 != upper) {
      upper = address >> 16;
      record(0, 4, {static_cast<uint8_t>(upper >> 8), static_cast<uint8_t>(upper)});
    }
    record(address & 0xFFFF, 0, bytes);
  }
  out += ":00000001FF\n";
  return out;
}

class TScriptedProgram : public cv::TASTNode, public cv::IASTModuleScope {
 public:
  TScriptedProgram(cv::TASTNode* parent, std::function<void(cv::TDebugInfo&)> walk)
      : TASTNode(parent), walk_(std::move(walk)) {}
  const std::string& ModuleName() const override { return name_; }
  const std::string& SourcePath() const override { return name_; }
  void SetModuleFileIndex(int32_t) override {}
  cv::TASTNode* Add(std::unique_ptr<cv::TASTNode>) override { return nullptr; }
  bool FindPrototype(cv::TASTNode*&) override { return false; }
  void SetMainUnit(bool) override {}
  void AddDebugInfo(cv::TDebugInfo& debug) override { walk_(debug); }

 private:
  std::function<void(cv::TDebugInfo&)> walk_;
  std::string name_ = "Main";
};

const Lines kMap = {
    "Memory Configuration",
    "",
    "Name             Origin             Length             Attributes",
    "data             0x000800           0x004000           a !xr",
    "program          0x000200           0x0155fe           xr",
    "FBS              0xf80000           0x000002",
    "FGS              0xf80004           0x000002",
    "eedata           0x7ffc00           0x000004",
    "*default*        0x000000           0xffffffff",
    "",
    "Linker script and memory map",
    "",
    ".text           0x000200       0x20",
    ".dinit          0x000300       0x4",
    ".prog           0x000310       0x4",
    "",
    "External Symbols in Program Memory (by address):",
    "",
    "                  0x000204                  _progstart",
    "                  0x000210                  _main",
    "                  0x000218                  _Twice",
    "",
};

// The listing addresses count from each section's start: the ".global" lines tie them to the
// map. Line 10 lists an instruction whose bytes do not fit the three columns; its continuation
// line gives the word that follows.
Lines Listing() {
  std::string ten = "  10 000008  zz";
  ten.resize(24, ' ');  // columns 23-24 and 26-27 of the trimmed line hold the next word's bytes
  ten += "04 02";
  std::string tenMore = "  10";
  tenMore.resize(15, ' ');
  tenMore += "00";  // columns 14-15 of the trimmed line
  return {
      "   1              \t.global _main",
      "   2              _main:",
      "   3              ; RD_I000000_F000_000003_M000000",
      "   4 000000  00 00 02 \tcall _Twice",
      "   5 000004  00 0F 78 \tmov w0,w1",
      "   6              \t.global _Twice",
      "   7              _Twice:",
      "   8              ; rd_i000001_f002_000007_p000002",
      "   9 000006  00 00 06 \treturn",
      ten,
      tenMore,
      "  11              ; RD_I000002_END",
      "  12 00000c  00 00 00 \tnop",
      "DEFINED SYMBOLS",
  };
}

class Debug16 : public ::testing::Test {
 protected:
  void SetUp() override {
    cv::InitialiseCompilerServices();
    source = dir.write("prog.bas", "' the program\r\n");
    dir.write("prog.map", plat::JoinLinesCrLf(kMap));
    dir.write("prog.lst", plat::JoinLinesCrLf(Listing()));
    dir.write("prog.hex", Hex({
                              {0x000000, {0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}},  // reset: goto
                              {0x000400, {0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66, 0x00}},  // start-up
                              {0x000420, {0x02, 0x00, 0x00, 0x00, 0x18, 0x02, 0x00, 0x00}},  // call
                              {0x000428, {0x78, 0x0F, 0x00, 0x00}},                          // mov
                              {0x000430, {0x06, 0x00, 0x00, 0x00, 0x11, 0x11, 0x11, 0x00}},  // return, ...
                              {0x000438, {0x04, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // goto, nop
                              {0x000600, {0xD1, 0xD2, 0xD3, 0x00, 0xD4, 0xD5, 0xD6, 0x00}},  // .dinit
                              {0x000620, {0xA1, 0xA2, 0xA3, 0x00, 0xA4, 0xA5, 0xA6, 0x00}},  // .prog
                              {0xFFF800, {0x12, 0x34, 0x00, 0x00, 0x56, 0x78, 0x00, 0x00}},  // EEPROM
                              {0x1F00000, {0xCF, 0x00, 0x00, 0x00}},                         // FBS
                              {0x1F00008, {0x87, 0x00, 0x00, 0x00}},                         // FGS
                          }));
    device = Sym("P24FJ64GA002", cv::kind::kDeviceModule, 1);
    utils = Sym("Utils", cv::kind::kModule, 2);
    program = Sym("", cv::kind::kProgram, 0);
    twice = Sym("Twice", cv::kind::kSub, -1);
    twice->procedureId = 2;
  }

  static std::unique_ptr<TSym> Sym(const char* name, int kind, int32_t module) {
    auto s = std::make_unique<TSym>(name);
    s->kinds = cv::TKindSet{kind};
    s->moduleIndex = module;
    return s;
  }

  void Generate(bool system) {
    cv::TDebug& d = debug;
    d.Clear();
    d.SetFileName(source);
    d.core = 1;
    d.dodevurerKind = cv::dkAllied16;
    d.dodevurerName = "gravine 24";
    d.systemModule = system;
    d.deviceName = "24FJ64GA002";
    d.clockHz = 32000000;
    d.programMemorySize = 0xAC00;
    d.ramSize = 0x2000;
    d.ramStart = 0x800;
    cv::TAST tree;
    tree.AddToScope(std::make_unique<TScriptedProgram>(&tree, [this](cv::TDebugInfo& w) {
      w.AddModule(device.get(), "/kit/Includes/P24FJ64GA002.bas");
      w.SetDeviceModule(device.get());
      w.AddModule(utils.get(), dir.file("utils.bas"));
      w.AddSymbol(w.DeviceModule());
      w.BeginScope(twice.get());
      w.EndScope();
      w.AddModule(program.get(), source);
      w.AddSymbol(w.DeviceModule());
      w.AddSymbol(utils.get());
    }));
    d.Generate(tree);
  }

  // The block lines of the file (the lines that begin with "."), with the count of word lines
  // in each ROM block.
  Lines Blocks() const {
    Lines out;
    int words = 0;
    for (const std::string& line : plat::SplitLines(dir.read("prog.idf"))) {
      if (line.rfind("   $", 0) == 0) {
        ++words;
        continue;
      }
      if (line == ".end" && words > 0) out.back() += " (" + std::to_string(words) + ")";
      words = 0;
      if (!line.empty() && line[0] == '.' && line != ".end" && line != ".eom") out.push_back(line);
    }
    return out;
  }
  std::string Idf() const { return dir.read("prog.idf"); }

  cvtest::ScratchDir dir;
  cv::TDebug debug;
  std::string source;
  std::unique_ptr<TSym> device, utils, program, twice;
};

TEST_F(Debug16, BlocksOfEveryMemoryKindInFileOrder) {
  Generate(false);
  EXPECT_EQ(Blocks(), (Lines{
                          ".header",
                          ".file",
                          ".eeprom $FFF800 (1)",  // one line of two words
                          ".rom.config (1)",      // only the words that hold data; 4 apart: two blocks
                          ".rom.config (1)",
                          ".rom.reset (2)",
                          ".rom.ivt (126)",
                          ".rom.aivt (126)",
                          ".rom.init (2)",
                          ".rom.prog (2)",
                          ".rom.text (2)",
                          ".rom.sys system_008 (1)",  // after the end marker
                          ".rom.module.main 000 MAIN (3)",
                          ".rom.module 002 Utils (2)",
                          ".module 001 P24FJ64GA002",
                          ".module 002 Utils",
                          ".module 000 Main",
                      }))
      << Idf();
  const std::string idf = Idf();
  EXPECT_NE(idf.find(".eeprom $FFF800\r\n   $1234 $5678 \r\n.end\r\n"), std::string::npos) << idf;
  EXPECT_NE(
      idf.find(
          ".rom.config\r\n   $00F80000 $CF0000 \r\n.end\r\n\r\n.rom.config\r\n   $00F80004 $870000 \r\n"),
      std::string::npos)
      << idf;
  EXPECT_NE(idf.find(".rom.sys system_008\r\n   $0000021E $000000 \r\n.end\r\n"), std::string::npos);
  EXPECT_NE(idf.find(".rom.reset\r\n   $00000000 $000204 \r\n   $00000002 $000000 \r\n.end\r\n"),
            std::string::npos);
  EXPECT_NE(idf.find(".rom.text\r\n   $00000200 $112233 \r\n   $00000202 $445566 \r\n.end\r\n"),
            std::string::npos);
}

TEST_F(Debug16, GlobalLinesFixTheOffsetAndTheContinuationGivesTheNextWord) {
  Generate(false);
  const std::string idf = Idf();
  // _main at 0x210: the CALL takes two entries, both with their words from the HEX image.
  EXPECT_NE(idf.find(".rom.module.main 000 MAIN\r\n"
                     "   $00000210 $020000 | 00003 \r\n"
                     "   $00000212 $180200 | 00003 \r\n"
                     "   $00000214 $780F00 | 00003 \r\n.end\r\n"),
            std::string::npos)
      << idf;
  // _Twice at 0x218 by the second ".global"; the line that does not fit gives no word, its
  // continuation the word after it.
  EXPECT_NE(idf.find(".rom.module 002 Utils\r\n"
                     "   $00000218 $060000 | 00007 P00002 \r\n"
                     "   $0000021C $040200 | 00007 P00002 \r\n.end\r\n"),
            std::string::npos)
      << idf;
  EXPECT_NE(idf.find("   .proc PRI 00002 $00218 00006 $0800 0000 00007 00007 Twice\r\n"), std::string::npos)
      << idf;
  // The header of the 16-bit core.
  EXPECT_NE(idf.find("   .core dc16\r\n"), std::string::npos);
  EXPECT_EQ(idf.find(".access_start"), std::string::npos);
}

TEST_F(Debug16, SystemModuleNumbersTheSystemBlocks) {
  Generate(true);
  const std::string idf = Idf();
  EXPECT_NE(idf.find(".rom.module 003 system_008\r\n   $0000021E $000000 | 00000\r\n.end\r\n"),
            std::string::npos)
      << idf;
  EXPECT_NE(idf.find(".rom.reset\r\n   $00000000 $000204 | 00000\r\n"), std::string::npos);
  EXPECT_NE(idf.find(".module 003 .system\r\n.eom\r\n"), std::string::npos);
}

TEST_F(Debug16, WithoutTheMapTheReaderAddsNothing) {
  plat::DeleteFile(dir.file("prog.map"));
  Generate(false);
  EXPECT_EQ(Blocks(),
            (Lines{".header", ".file", ".module 001 P24FJ64GA002", ".module 002 Utils", ".module 000 Main"}));
}

TEST_F(Debug16, CoffFileOfTheBuild) {
  Generate(false);
  cv::TCOFF16& coff = cv::COFF16();
  coff.LoadFromIDF(dir.file("prog.idf"));
  coff.SaveToFile(dir.file("prog.cof"));
  std::string cof;
  ASSERT_TRUE(plat::ReadFileBytes(dir.file("prog.cof"), cof));
  const auto u16 = [&cof](size_t at) {
    return static_cast<uint8_t>(cof.at(at)) | static_cast<uint8_t>(cof.at(at + 1)) << 8;
  };
  EXPECT_EQ(u16(0), 0x1236);
  // .nbss, .eeprom, two .config, .reset, .ivt, .aivt, .dinit, .prog, .text (start-up), and one
  // ".text" per module block; the ".rom.sys" block makes no section in a 16-bit file.
  EXPECT_EQ(u16(2), 12);
  const size_t eeprom = 48 + 40;
  EXPECT_EQ(cof.substr(eeprom, 7), ".eeprom");
  EXPECT_EQ(u16(eeprom + 8), 0xFFF800 / 2 & 0xFFFF);
}

}  // namespace
