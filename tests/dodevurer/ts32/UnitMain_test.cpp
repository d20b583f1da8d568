// The 32-bit driver's run with stand-in tools in a scratch program folder: every failure line,
// the argument vectors, the script copy and the ROM figure.
#include "dodevurer/ts32/UnitMain.h"

#include <gtest/gtest.h>

#include <ostream>

#include "dodevurer/CaseName.h"

#include "dodevurer/StandinKit.h"
#include "platform/Paths.h"
#include "support/TestPaths.h"

namespace {

using ts::ts32::TForm1;
using V = std::vector<std::string>;

const char* const kFamilyScript = "MEMORY { }\n";
const char* const kCommonScript = "SECTIONS\n{\n  .text : { }\n  .sdata ALIGN(4) :\n  { }\n}\n";
const char* const kSource =
    "volatile unsigned char map[36] __attribute__ ((section (\".vram\")));\nint main(void) { return 0; }\n";

class Driver32 : public ::testing::Test {
 protected:
  cvtest::ScratchDir dir;
  cvtest::StandinKit kit{dir, {"pic32-gcc", "pic32-ld", "pic32-bin2hex"}};

  void SetUp() override {
    dir.write("kit/gcc/pic32mx/link/32MX150F128.ld", kFamilyScript);
    dir.write("kit/gcc/pic32mx/link/common.ld", kCommonScript);
  }
  std::string Source(const std::string& extra = "") { return dir.write("work/blink.c", kSource + extra); }
  TForm1 Form(V args) {
    args.insert(args.begin(), kit.ProgramFolder() + "/tsCorvane32");
    return TForm1(std::move(args), kit.ProgramFolder());
  }
  V Run(V args) {
    TForm1 f = Form(std::move(args));
    f.TimerTimer();
    return cvtest::ResultLines(dir.file("work/blink.qve"));
  }
  V Run(const std::string& source, V switches) {
    switches.insert(switches.begin(), source);
    return Run(switches);
  }
};

TEST_F(Driver32, SuccessRunsTheThreeToolsInTheSourceFolder) {
  V lines = Run(Source(), {"-pic32MX150F128B", "-osc40000000"});
  EXPECT_EQ(lines, (V{"32MX150F128B,11496,2,40000000", "SUCCESS"}));
  auto runs = kit.Runs();
  ASSERT_EQ(kit.RunNames(), (V{"pic32-gcc", "pic32-ld", "pic32-bin2hex"}));
  for (const auto& r : runs) EXPECT_EQ(r.cwd, plat::AbsolutePath(dir.file("work")));
  EXPECT_EQ(runs[2].args, (V{dir.file("work/blink.elf")}));
}

TEST_F(Driver32, CompileArguments) {
  Source();
  TForm1 f =
      Form({dir.file("work/blink.c"), "-pic32MX150F128B", "-optim2", "-clb-Wall -DA=\"x y\"", "-cla-Wa,-a"});
  f.TimerTimer();
  const std::string root = kit.ProgramFolder();
  EXPECT_EQ(kit.Runs().at(0).args, (V{"-I" + root + "/gcc/pic32mx/include",
                                      "-B" + root + "/gcc/pic32mx/bin",
                                      "-B" + root + "/gcc/pic32mx/bin/gcc/pic32mx/4.5.1",
                                      "-O2",
                                      "-Wall",
                                      "-DA=x y",
                                      "-Wa,-a",
                                      "-c",
                                      "-mno-smart-io",
                                      "-w",
                                      "-g",
                                      "-save-temps",
                                      "-mips32r2",
                                      "-mabi=32",
                                      "-fno-short-double",
                                      "-mprocessor=32MX150F128B",
                                      "-x",
                                      "c",
                                      "blink.c",
                                      "-oblink.o"}));
}

TEST_F(Driver32, LinkArgumentsTakeTheLibrariesThatExistAndEndWithTheScripts) {
  dir.write("kit/gcc/pic32mx/lib/libm.a", "!<arch>\n");
  Source();
  TForm1 f =
      Form({dir.file("work/blink.c"), "-pic32MX150F128B", "-cll-Wl,--defsym=_min_heap_size=0 -Wl,--cref"});
  f.TimerTimer();
  const std::string lib = kit.ProgramFolder() + "/gcc/pic32mx/lib/";
  V args = kit.Runs().at(1).args;
  ASSERT_EQ(args.size(), 16u);
  EXPECT_EQ(V(args.begin(), args.begin() + 14),
            (V{"-oblink.elf", "blink.o", lib + "proc/32MX150F128B/processor.o", lib + "cpp-startup.o",
               lib + "crti.o", lib + "crtn.o", lib + "libpic32.a", lib + "libgcc.a", lib + "libm.a",
               lib + "libmchp_peripheral_32MX150F128B.a", "-gc-sections", "-Map=blink.map",
               "--defsym=_min_heap_size=0", "--cref"}));
  EXPECT_EQ(args[14], "-T" + kit.ProgramFolder() + "/gcc/pic32mx/link/32MX150F128.ld");
  // The common script is a copy in the run's private folder, with the RAM image's section.
  ASSERT_EQ(args[15].rfind("-T", 0), 0u);
  std::string copy = args[15].substr(2);
  EXPECT_NE(copy, kit.ProgramFolder() + "/gcc/pic32mx/link/common.ld");
  EXPECT_EQ(plat::ExtractFileName(copy), "common.ld");
  EXPECT_FALSE(plat::FileExists(copy)) << "the script copy must go with the run";
  std::string linked = dir.read("work/blink.elf.script");
  EXPECT_NE(linked.find("  .vram   :\r\n  {\r\n    KEEP (*(.vram))\r\n    . = ALIGN(4);\r\n    . += 36;\r\n"
                        "  } >kseg1_data_mem\r\n\r\n  .sdata ALIGN(4) :"),
            std::string::npos)
      << linked;
  // The kit's own script is never changed.
  EXPECT_EQ(dir.read("kit/gcc/pic32mx/link/common.ld"), kCommonScript);
}

TEST_F(Driver32, NoBootloaderScriptAndDeviceInOtherLetterCase) {
  dir.write("kit/gcc/pic32mx/link/32MX795F512-nobootloader.ld", kFamilyScript);
  V lines = Run(Source(), {"-pic32mx795f512l", "-nobootloader"});
  EXPECT_EQ(lines.back(), "SUCCESS");
  V args = kit.Runs().at(1).args;
  EXPECT_EQ(args[args.size() - 2],
            "-T" + kit.ProgramFolder() + "/gcc/pic32mx/link/32MX795F512-nobootloader.ld");
}

TEST_F(Driver32, LinkSwitchGivesOneScriptCopiedWithTheSection) {
  std::string own = dir.write("own/my script.ld", kCommonScript);
  V lines = Run(Source(), {"-pic32MX150F128B", "-link" + own});
  EXPECT_EQ(lines.back(), "SUCCESS");
  V args = kit.Runs().at(1).args;
  EXPECT_EQ(args.back().rfind("-T", 0), 0u);
  EXPECT_EQ(plat::ExtractFileName(args.back()), "my script.ld");
  EXPECT_NE(args.back(), "-T" + own);
  EXPECT_EQ(args[args.size() - 2], "-Map=blink.map");  // only one -T
  EXPECT_NE(dir.read("work/blink.elf.script").find("    . += 36;"), std::string::npos);
}

TEST_F(Driver32, ScriptCopyWithoutMapLineIsTheScript) {
  V lines = Run(dir.write("work/blink.c", "int main(void) { return 0; }\n"), {"-pic32MX150F128B"});
  EXPECT_EQ(lines.back(), "SUCCESS");
  EXPECT_EQ(plat::SplitLines(dir.read("work/blink.elf.script")), plat::SplitLines(kCommonScript));
}

struct FailCase {
  const char* name;
  const char* marker;  // appended to the source
  V lines;
};

// Shown in test names and failures.
void PrintTo(const FailCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.name);
}

class Driver32Failures : public Driver32, public ::testing::WithParamInterface<FailCase> {};

TEST_P(Driver32Failures, Lines) {
  V lines = Run(Source(std::string("// STANDIN:") + GetParam().marker + "\n"), {"-pic32MX150F128B"});
  EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Driver32Failures,
    ::testing::Values(
        FailCase{"CompileErrors",
                 "compile-error",
                 {"ERROR AT LINE [0] [GCC] 'FOO' undeclared (first use in this function)",
                  "ERROR AT LINE [0] [GCC] expected ';' before '}' token."}},
        // Without a message the run still fails visibly (no results file would read as a success).
        FailCase{"SilentCompile",
                 "compile-silent",
                 {"ERROR AT LINE [0] ERROR - Compiling failed without an error message (blink.c)"}},
        FailCase{"Link",
                 "link-fail",
                 {"ERROR AT LINE [0] ERROR - One or more errors have been reported during linking, build "
                  "sourcefile "
                  "in MPLAB to identify cause (blink.c)"}},
        FailCase{"Hex",
                 "hex-fail",
                 {"ERROR AT LINE [0] ERROR - One or more errors have been reported when generating HEX file, "
                  "build "
                  "sourcefile in MPLAB to identify cause (blink.c)"}},
        FailCase{"NoMapGivesRomZero", "no-map", {"32MX150F128B,0,2,40000000", "SUCCESS"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driver32, ChecksInOrderBeforeAnyToolRuns) {
  // Linker script first: a missing script wins over a missing compiler and a missing source.
  plat::CreateDirectories(dir.file("work"));
  kit.Remove("pic32-gcc");
  EXPECT_EQ(Run({dir.file("work/none.c"), "-pic32MX999F512L"}), V{});
  EXPECT_EQ(cvtest::ResultLines(dir.file("work/none.qve")),
            (V{"ERROR AT LINE [0] ERROR - Unable to locate linker file (32MX999F512.ld)"}));
  TForm1(V{"x", dir.file("work/none.c"), "-pic32MX150F128B"}, kit.ProgramFolder()).TimerTimer();
  EXPECT_EQ(cvtest::ResultLines(dir.file("work/none.qve")),
            (V{"ERROR AT LINE [0] ERROR - Unable to locate GCC compiler"}));
  kit.Install("pic32-gcc");
  TForm1(V{"x", dir.file("work/none.c"), "-pic32MX150F128B"}, kit.ProgramFolder()).TimerTimer();
  EXPECT_EQ(cvtest::ResultLines(dir.file("work/none.qve")),
            (V{"ERROR AT LINE [0] ERROR - Unable to locate source file ()"}));
  EXPECT_TRUE(kit.Runs().empty());
}

TEST_F(Driver32, LinkerAndHexConverterAreNotLookedForBeforehand) {
  // A missing linker or HEX converter shows only as the missing output of its step.
  kit.Remove("pic32-ld");
  EXPECT_EQ(Run(Source(), {"-pic32MX150F128B"}), (V{"ERROR AT LINE [0] ERROR - One or more errors have been "
                                                    "reported during linking, build sourcefile in "
                                                    "MPLAB to identify cause (blink.c)"}));
  kit.Install("pic32-ld");
  kit.Remove("pic32-bin2hex");
  EXPECT_EQ(
      Run(Source(), {"-pic32MX150F128B"}),
      (V{"ERROR AT LINE [0] ERROR - One or more errors have been reported when generating HEX file, build "
         "sourcefile in MPLAB to identify cause (blink.c)"}));
}

TEST_F(Driver32, MissingCommonScriptIsNamed) {
  plat::DeleteFile(dir.file("kit/gcc/pic32mx/link/common.ld"));
  EXPECT_EQ(Run(Source(), {"-pic32MX150F128B"}),
            (V{"ERROR AT LINE [0] ERROR - Unable to locate linker file (common.ld)"}));
}

TEST_F(Driver32, DefaultDeviceWithoutSwitch) {
  // The 32-bit default carries the "PIC" prefix, so its script is PIC32MX150F128.ld.
  EXPECT_EQ(Run(Source(), {"-osc8000000"}),
            (V{"ERROR AT LINE [0] ERROR - Unable to locate linker file (PIC32MX150F128.ld)"}));
}

TEST_F(Driver32, OldOutputsNeverReachTheResults) {
  // Files of an earlier run must not make a failed link look like a success, nor give its ROM.
  Source("// STANDIN:no-map\n");
  dir.write("work/blink.map", "Total Program Memory used   :  0x9999\n");
  dir.write("work/blink.hex", ":00000001FF\n");
  EXPECT_EQ(Run({dir.file("work/blink.c"), "-pic32MX150F128B"}), (V{"32MX150F128B,0,2,40000000", "SUCCESS"}));
  Source("// STANDIN:link-fail\n");
  EXPECT_EQ(Run({dir.file("work/blink.c"), "-pic32MX150F128B"}).size(), 1u);
  EXPECT_FALSE(plat::FileExists(dir.file("work/blink.hex")));
}

TEST_F(Driver32, SettingsFile) {
  // A relative Path counts from the program folder; the tools' names come from the file.
  plat::CreateDirectories(dir.file("kit/tools"));
  for (const char* t : {"my-cc", "pic32-ld", "my-hex"}) {
    std::string link = dir.file(std::string("kit/tools/") + t);
    ASSERT_EQ(symlink(cvtest::ToolPath("toolstandin").c_str(), link.c_str()), 0);
  }
  dir.write("kit/tsmicrochip32.ini",
            "[Application]\r\nname=Test Kit\r\nGCC=my-cc\r\nGCCBinToHex=my-hex\r\nPath=tools\r\n");
  TForm1 f = Form({Source(), "-pic32MX150F128B"});
  EXPECT_EQ(f.LabelName(), "Test Kit Dodevurer");
  EXPECT_EQ(f.SystemIni.Path, dir.file("kit/tools"));
  f.TimerTimer();
  // The stand-in acts by its name, so the renamed tools run but do nothing: the compile fails.
  EXPECT_EQ(kit.RunNames(), (V{"my-cc"}));
  plat::DeleteFile(dir.file("kit/tsmicrochip32.ini"));
  TForm1 e = Form({Source()});
  EXPECT_EQ(e.LabelName(), "Corvane 32 Dodevurer");
  EXPECT_EQ(e.SystemIni.GCC, "pic32-gcc");
  EXPECT_EQ(e.SystemIni.Path, kit.ToolFolder());
}

struct FamilyCase {
  const char* device;
  const char* family;
};

// Shown in test names and failures.
void PrintTo(const FamilyCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.device);
}

class DeviceFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(DeviceFamily, LastLetterDropped) {
  EXPECT_EQ(TForm1::DeviceFamily(GetParam().device), GetParam().family);
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceFamily,
                         ::testing::Values(FamilyCase{"32MX150F128B", "32MX150F128"},
                                           FamilyCase{"32MX795F512l", "32MX795F512"},
                                           FamilyCase{"32MX795F512", "32MX795F512"},  // ends in a digit
                                           FamilyCase{"X", ""}, FamilyCase{"", ""}));

struct RomCase {
  const char* name;
  const char* map;
  const char* rom;
};

// Shown in test names and failures.
void PrintTo(const RomCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.name);
}

class ReadMapRomUsed : public ::testing::TestWithParam<RomCase> {};

TEST_P(ReadMapRomUsed, Figure) {
  cvtest::ScratchDir dir;
  TForm1 f(V{"x"}, dir.path());
  f.RomUsed = "77";
  f.ReadMapRomUsed(*GetParam().map ? dir.write("x.map", GetParam().map) : dir.file("none.map"));
  EXPECT_EQ(f.RomUsed, GetParam().rom);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadMapRomUsed,
    ::testing::Values(
        RomCase{"BootExceptionAdded",
                ".bev_excpt      0xbfc00380       0x180 load address 0x1fc00380\n"
                "Total Program Memory used   :  0x2b68  11112 bytes\n",
                "11496"},
        RomCase{"UpperCase", "  TOTAL PROGRAM MEMORY USED : 0X10\n", "16"},
        RomCase{"LowerCasedFirst", "  Total program memory used : 0x1A\n", "26"},
        RomCase{"NoFigureGoesOn", "total program memory used: none\ntotal program memory used 0x20\n", "32"},
        RomCase{"FirstTotalWins", "total program memory used 0x10\ntotal program memory used 0x20\n", "16"},
        RomCase{"BootExceptionAfterTotalNotCounted", "total program memory used 0x10\n.bev_excpt 0x1 0x8\n",
                "16"},
        RomCase{"BootExceptionWithoutSize", ".bev_excpt 0xbfc00380\ntotal program memory used 0x10\n", "16"},
        RomCase{"BootExceptionWithoutDigits",
                ".bev_excpt 0x1 0x8\n.bev_excpt 0x1 0xzz\ntotal program memory used 0x10\n", "16"},
        RomCase{"LaterBootExceptionLineWins",
                ".bev_excpt 0x1 0x8\n.bev_excpt 0x1 0x4\ntotal program memory used 0x10\n", "20"},
        RomCase{"NoTotal", ".text 0x9d000000 0x100\n", "0"}, RomCase{"NoMap", "", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
