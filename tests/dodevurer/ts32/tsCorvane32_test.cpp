// tsCorvane32 for real, as a user runs it: the program from the kit folder, the kit's PIC32 tool
// chain (our wrappers over Debian's mipsel-linux-gnu tools, scripts and run-time library), and a
// C file in the style the compiler generates. The HEX must hold program flash and boot flash
// only, at physical addresses, and the ROM figure must match the map and the HEX.
#include <gtest/gtest.h>

#include <ostream>

#include "dodevurer/CaseName.h"

#include <map>
#include <regex>

#include "dodevurer/toolchain32/cCross32.h"
#include "dodevurer/toolchain32/cDevices32.h"
#include "dodevurer/toolchain32/cScripts32.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

using V = std::vector<std::string>;
using ts::tc32::TDevice32;

const std::string kDriverFolder = cvtest::KitDir() + "/bin/dodevurer/corvane32";

bool ToolChainPresent() {
  return !ts::tc32::CrossTool("gcc").empty() && plat::FileExists(kDriverFolder + "/gcc/pic32mx/lib/libgcc.a");
}

#define REQUIRE_TOOLCHAIN() \
  if (!ToolChainPresent()) GTEST_SKIP() << "mipsel-linux-gnu tools or the kit's PIC32 library missing"

std::string Fixture() {
  std::string text;
  plat::ReadFileBytes(cvtest::SourceDir() + "/tests/dodevurer/fixtures/blink32.c", text);
  return text;
}

// Runs the kit's driver on a source, as the compiler does; returns the results file's lines.
V RunDriver(const std::string& source, V switches) {
  plat::ProcessOptions o;
  o.program = kDriverFolder + "/tsCorvane32";
  o.args = {source};
  o.args.insert(o.args.end(), switches.begin(), switches.end());
  o.timeoutMs = 120000;
  auto r = plat::RunProcess(o);
  EXPECT_TRUE(r.Succeeded()) << r.Describe() << r.output << r.errorOutput;
  std::string qve;
  plat::ReadFileBytes(plat::ChangeFileExt(source, ".qve"), qve);
  return plat::SplitLines(qve);
}

struct HexImage {
  std::map<uint32_t, uint8_t> bytes;
  std::string error;
};

HexImage ReadHex(const std::string& path) {
  HexImage img;
  std::string text;
  if (!plat::ReadFileBytes(path, text)) {
    img.error = "no HEX file";
    return img;
  }
  uint32_t upper = 0;
  bool end = false;
  for (const auto& line : plat::SplitLines(text)) {
    if (line.size() < 11 || line[0] != ':' || end) {
      img.error = "bad line " + line;
      return img;
    }
    std::vector<uint8_t> b;
    for (size_t i = 1; i + 1 < line.size(); i += 2)
      b.push_back(static_cast<uint8_t>(std::stoul(line.substr(i, 2), nullptr, 16)));
    uint8_t sum = 0;
    for (auto x : b) sum = static_cast<uint8_t>(sum + x);
    if (sum != 0 || b.size() != b[0] + 5u) {
      img.error = "bad record " + line;
      return img;
    }
    uint32_t addr = (b[1] << 8) | b[2];
    switch (b[3]) {
      case 0:
        for (size_t i = 0; i < b[0]; ++i)
          img.bytes[(upper << 16) + addr + static_cast<uint32_t>(i)] = b[4 + i];
        break;
      case 1:
        end = true;
        break;
      case 4:
        upper = (b[4] << 8) | b[5];
        break;
      default:
        img.error = "record type " + std::to_string(b[3]);
        return img;
    }
  }
  if (!end) img.error = "no end record";
  return img;
}

// Sum of the sizes of the sections the map places in flash (by load address).
uint64_t FlashBytesInMap(const std::string& map) {
  static const std::regex kLine(
      R"(^(\.[A-Za-z0-9_.]+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+load address 0x([0-9a-f]+))");
  uint64_t total = 0;
  for (const auto& line : plat::SplitLines(map)) {
    std::smatch m;
    if (!std::regex_search(line, m, kLine)) continue;
    uint32_t lma = static_cast<uint32_t>(std::stoul(m[4], nullptr, 16));
    if (ts::tc32::InProgramFlash(lma) || ts::tc32::InBootFlash(lma)) total += std::stoul(m[3], nullptr, 16);
  }
  return total;
}

struct BuildCase {
  const char* name;
  const char* device;  // as the compiler passes it
  bool bootloader;
};

// Shown in test names and failures.
void PrintTo(const BuildCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.name);
}

class Build32 : public ::testing::TestWithParam<BuildCase> {};

TEST_P(Build32, HexInProgramMemoryAndRomFromTheMap) {
  REQUIRE_TOOLCHAIN();
  const auto& c = GetParam();
  const TDevice32* dev = ts::tc32::FindDevice(c.device);
  ASSERT_NE(dev, nullptr);
  cvtest::ScratchDir dir;
  std::string source = dir.write("blink32.c", Fixture());
  V switches = {std::string("-pic") + c.device, "-osc40000000", "-optim1"};
  if (!c.bootloader) switches.push_back("-nobootloader");
  V lines = RunDriver(source, switches);
  ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines[0]);
  EXPECT_EQ(lines[1], "SUCCESS");
  V fields = plat::Split(lines[0], ',');
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0], c.device);
  EXPECT_EQ(fields[2], "2");
  EXPECT_EQ(fields[3], "40000000");
  uint64_t rom = std::stoull(fields[1]);

  std::string map = dir.read("blink32.map");
  EXPECT_NE(map.find("Total Program Memory used"), std::string::npos);
  EXPECT_EQ(rom, FlashBytesInMap(map));

  HexImage hex = ReadHex(dir.file("blink32.hex"));
  ASSERT_EQ(hex.error, "");
  EXPECT_EQ(rom, hex.bytes.size()) << "every byte of program memory is in the HEX, nothing else";
  const uint32_t flash = TDevice32::kProgramFlashPhysical, boot = TDevice32::kBootFlashPhysical;
  const uint32_t programStart = flash + (c.bootloader ? ts::tc32::kBootloaderReserve : 0);
  for (const auto& [address, value] : hex.bytes) {
    bool inFlash = address >= programStart && address < flash + dev->flashBytes;
    bool inBoot = !c.bootloader && address >= boot && address < dev->ConfigWordsPhysical();
    ASSERT_TRUE(inFlash || inBoot) << std::hex << address;
  }
  const uint32_t ebase = programStart;
  if (c.bootloader) {
    EXPECT_TRUE(hex.bytes.count(ebase)) << "the program's entry at the start of its flash";
  } else {
    EXPECT_TRUE(hex.bytes.count(boot)) << "reset vector";
    EXPECT_TRUE(hex.bytes.count(boot + 0x380)) << "boot exception vector";
    EXPECT_NE(map.find(".bev_excpt"), std::string::npos);
  }
  EXPECT_TRUE(hex.bytes.count(ebase + 0x180)) << "general exception vector";
  EXPECT_TRUE(hex.bytes.count(ebase + 0x200 + 8 * 0x20)) << "vector 8 of the timer handler";
  // The RAM image lies at the start of data memory, sized from the source, twice its array.
  EXPECT_TRUE(std::regex_search(map, std::regex(R"(\n\.vram\s+0xa0000000\s+0x68\n)"))) << map.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(Devices, Build32,
                         ::testing::Values(BuildCase{"Default", "32MX150F128B", true},
                                           BuildCase{"ChipKitUno", "32MX320F128H", true},
                                           BuildCase{"ChipKitMax32", "32MX795F512L", true},
                                           BuildCase{"LowerCase", "32mx150f128b", true},
                                           BuildCase{"NoBootloaderMX1", "32MX150F128B", false},
                                           BuildCase{"NoBootloaderMX7", "32MX795F512L", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Build32Errors, CompilerMessagesBecomeResultLines) {
  REQUIRE_TOOLCHAIN();
  cvtest::ScratchDir dir;
  std::string text = Fixture();
  text.replace(text.find("   TRISB.val = 0;"), 17, "   TRISB.val = UNDECLARED_NAME;");
  V lines = RunDriver(dir.write("blink32.c", text), {"-pic32MX150F128B", "-osc40000000"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "ERROR AT LINE [0] [GCC] 'UNDECLARED_NAME' undeclared (first use in this function)");
}

TEST(Build32Errors, InterruptVectorOutOfRange) {
  REQUIRE_TOOLCHAIN();
  cvtest::ScratchDir dir;
  std::string text = Fixture();
  text.replace(text.find("vector(8)"), 9, "vector(70)");
  V lines = RunDriver(dir.write("blink32.c", text), {"-pic32MX150F128B", "-osc40000000"});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0],
            "ERROR AT LINE [0] [GCC] static assertion failed: \"interrupt vector of TIMER2_ISR out of range "
            "(0 to 63)\"");
}

TEST(Build32Errors, UnknownDeviceHasNoLinkerScript) {
  REQUIRE_TOOLCHAIN();
  cvtest::ScratchDir dir;
  V lines = RunDriver(dir.write("blink32.c", Fixture()), {"-pic32MX999F512L", "-osc40000000"});
  EXPECT_EQ(lines, (V{"ERROR AT LINE [0] ERROR - Unable to locate linker file (32MX999F512.ld)"}));
}

TEST(Build32Errors, RamImageTooLargeFailsTheLink) {
  REQUIRE_TOOLCHAIN();
  cvtest::ScratchDir dir;
  std::string text = Fixture();
  text.replace(text.find("map[52]"), 7, "map[20000]");  // 2 x 20000 bytes do not fit 32 KB
  V lines = RunDriver(dir.write("blink32.c", text), {"-pic32MX150F128B", "-osc40000000"});
  EXPECT_EQ(lines, (V{"ERROR AT LINE [0] ERROR - One or more errors have been reported during linking, build "
                      "sourcefile in MPLAB to identify cause (blink32.c)"}));
  EXPECT_FALSE(plat::FileExists(dir.file("blink32.hex")));
}

TEST(Build32Errors, WithoutCrossCompilerTheUserGetsAClearLine) {
  REQUIRE_TOOLCHAIN();
  cvtest::ScratchDir dir;
  std::string source = dir.write("blink32.c", Fixture());
  plat::ProcessOptions o;
  o.program = kDriverFolder + "/tsCorvane32";
  o.args = {source, "-pic32MX150F128B", "-osc40000000"};
  o.environment["PATH"] = dir.path();  // no mipsel-linux-gnu tools on this PATH
  o.timeoutMs = 60000;
  ASSERT_TRUE(plat::RunProcess(o).Succeeded());
  EXPECT_EQ(cvtest::SourceDir().empty(), false);
  EXPECT_EQ(
      dir.read("blink32.qve"),
      "ERROR AT LINE [0] [GCC] mipsel-linux-gnu-gcc not found (Debian package gcc-mipsel-linux-gnu)\r\n");
}

TEST(Build32Link, OwnLinkerScriptGetsTheRamImageToo) {
  REQUIRE_TOOLCHAIN();
  cvtest::ScratchDir dir;
  // A complete script of the user's own: the kit's family and common scripts in one file.
  std::string family, common;
  ASSERT_TRUE(plat::ReadFileBytes(kDriverFolder + "/gcc/pic32mx/link/32MX150F128.ld", family));
  ASSERT_TRUE(plat::ReadFileBytes(kDriverFolder + "/gcc/pic32mx/link/common.ld", common));
  std::string script = dir.write("my app.ld", family + common);
  V lines =
      RunDriver(dir.write("blink32.c", Fixture()), {"-pic32MX150F128B", "-osc40000000", "-link" + script});
  ASSERT_EQ(lines.size(), 2u) << lines[0];
  EXPECT_EQ(lines[1], "SUCCESS");
  EXPECT_TRUE(std::regex_search(dir.read("blink32.map"), std::regex(R"(\n\.vram\s+0xa0000000\s+0x68\n)")));
  EXPECT_EQ(dir.read("my app.ld"), family + common);
}

}  // namespace
