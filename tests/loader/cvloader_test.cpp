// cvloader run from the kit folder, as a user runs it, against the simulated bootloader on a
// pseudo-terminal: for every device family a whole programming run and an information run
// checked byte for byte, the device's error replies, a silent device, a wrong synchronisation
// answer and a HEX file that does not load, each with its exit code; then the runs without a
// port and without anything to do. The windows open on the offscreen platform and are answered
// by the test suite's build of the tool (tests/tools/loader_answering), which logs what each one
// showed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "support/BootloaderSim.h"
#include "support/LoaderCases.h"
#include "support/TestPaths.h"

namespace {

using cvtest::BootloaderSim;
using cvtest::FamilyCase;

const char* const kBody = "An error has occurred trying to program the hex file into the target device";

class KitRun {
 public:
  explicit KitRun(const cvtest::SimDeviceBlock& block) : sim(block) {}

  int Run(std::vector<std::string> args, bool withDevice = true) {
    plat::ProcessOptions o;
    // The tool's own run with its windows answered and logged (the shipped program has no such
    // mode); the kit folder is its program folder.
    o.program = cvtest::ToolPath("loader_answering");
    o.args = std::move(args);
    o.timeoutMs = 60000;
    o.environment = {{"QT_QPA_PLATFORM", "offscreen"},
                     {"CVTEST_DIALOG_LOG", scratch.file("dialogs.log")},
                     {"XDG_CONFIG_HOME", scratch.file("config")},
                     {"XDG_RUNTIME_DIR", scratch.path()}};
    if (withDevice) sim.Start();
    result = plat::RunProcess(o);
    if (withDevice) sim.Stop();
    EXPECT_EQ(result.status, plat::ProcessResult::Status::Exited) << result.Describe() << result.errorOutput;
    return result.exitCode;
  }
  std::vector<std::string> Dialogs() const { return plat::SplitLines(scratch.read("dialogs.log")); }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const std::string& line : Dialogs())
      if (line.rfind("ERROR | ", 0) == 0) out.push_back(line);
    return out;
  }
  std::string ErrorLine(const std::string& message, const std::string& body = kBody) const {
    return "ERROR | Loader Message | Loader Error | " + body + " | " + message;
  }
  std::vector<uint8_t> Wire() const { return cvtest::OneSyncRequest(sim.Received()); }
  size_t Count(uint8_t code) const {
    size_t n = 0;
    for (const cvtest::SimCommand& c : sim.Commands()) n += c.code == code;
    return n;
  }

  cvtest::ScratchDir scratch;
  BootloaderSim sim;
  plat::ProcessResult result;
};

enum class Scenario { Program, Information, Reply8A, Reply8B, Silent, WrongSync, BadHex };

struct Param {
  FamilyCase family;
  Scenario scenario;
};

std::string Describe(const Param& p) {
  static const char* const names[] = {"Program", "Information", "Reply8A", "Reply8B",
                                      "Silent",  "WrongSync",   "BadHex"};
  return p.family.name + "_" + names[static_cast<int>(p.scenario)];
}

std::string Name(const ::testing::TestParamInfo<Param>& info) {
  return Describe(info.param);
}

void PrintTo(const Param& p, std::ostream* os) {
  *os << Describe(p);
}

std::vector<Param> Params() {
  std::vector<Param> out;
  for (const FamilyCase& f : cvtest::FamilyCases()) {
    for (Scenario s : {Scenario::Program, Scenario::Information, Scenario::Reply8A, Scenario::Reply8B,
                       Scenario::Silent, Scenario::WrongSync, Scenario::BadHex})
      out.push_back({f, s});
  }
  return out;
}

class Cvloader : public ::testing::TestWithParam<Param> {};

TEST_P(Cvloader, RunsWithItsExitCode) {
  const FamilyCase& f = GetParam().family;
  KitRun r(f.device);
  r.sim.flash = f.deviceFlash;
  const std::string hex = r.scratch.write("prog.hex", cvtest::MakeHex(f.hex));
  const std::string port = "-c" + r.sim.SlavePath();
  const std::vector<uint8_t> syncOnly = {0x80, 0x81};

  switch (GetParam().scenario) {
    case Scenario::Program: {
      ASSERT_EQ(r.Run({hex, port, "-mcu=X", "-winshow"}), 0) << r.result.errorOutput;
      EXPECT_EQ(r.Wire(), f.programmingRun) << cvtest::HexBytes(r.Wire()) << "\nexpected\n"
                                            << cvtest::HexBytes(f.programmingRun);
      const auto flash = r.sim.Flash();
      for (const auto& [address, value] : f.flashAfter) {
        ASSERT_TRUE(flash.count(address)) << std::hex << address;
        EXPECT_EQ(flash.at(address), value) << std::hex << address;
      }
      const auto dialogs = r.Dialogs();
      ASSERT_EQ(dialogs.size(), 2u);
      EXPECT_EQ(dialogs[0], "MAIN | Loader Status | shown");
      EXPECT_EQ(dialogs[1].rfind("MAIN | closed | ", 0), 0u);
      EXPECT_GT(std::stoi(dialogs[1].substr(16)), 0);
      break;
    }
    case Scenario::Information: {
      ASSERT_EQ(r.Run({hex, port, "-iread"}), 0);
      EXPECT_EQ(r.Wire(), syncOnly);
      char id[8];
      std::snprintf(id, sizeof id, "%04X", f.device.deviceId);
      const std::string firmware =
          std::to_string(f.device.firmware >> 4) + "." + std::to_string(f.device.firmware & 0x0F);
      EXPECT_EQ(r.Dialogs(), (std::vector<std::string>{"INFORMATION | Loader Message | Loader Information | "
                                                       "Firmware Version - " +
                                                       firmware + " | Device - $" + id}));
      break;
    }
    case Scenario::Reply8A:
    case Scenario::Reply8B: {
      const int reply = GetParam().scenario == Scenario::Reply8A ? 0x8A : 0x8B;
      r.sim.reply = [reply](const cvtest::SimCommand& c, int) -> std::optional<int> {
        if (c.code == 0x10) return reply;
        return std::nullopt;
      };
      EXPECT_EQ(r.Run({hex, port}), 240);
      EXPECT_EQ(r.Count(0x10), static_cast<size_t>(f.blockWritesOnFailure));
      EXPECT_EQ(r.Errors(),
                std::vector<std::string>{r.ErrorLine(reply == 0x8A ? "CRC transmission error"
                                                                   : "A verification error has occurred")});
      break;
    }
    case Scenario::Silent: {
      r.sim.sync = BootloaderSim::Sync::Silent;
      EXPECT_EQ(r.Run({hex, port}), 1);
      for (uint8_t b : r.sim.Received()) EXPECT_EQ(b, 0x80);  // never acknowledged
      EXPECT_FALSE(r.sim.Received().empty());
      const auto dialogs = r.Dialogs();
      ASSERT_EQ(dialogs.size(), 3u);
      EXPECT_EQ(dialogs[1],
                "RESET | Loader Message | Reset Required | Please reset the target microcontroller in "
                "order to access the bootloader process...");
      EXPECT_TRUE(r.Errors().empty());
      break;
    }
    case Scenario::WrongSync: {
      r.sim.sync = BootloaderSim::Sync::WrongByte;
      EXPECT_EQ(r.Run({hex, port}), 1);
      EXPECT_EQ(r.Wire(), syncOnly);  // 0x81 also after a wrong answer
      EXPECT_TRUE(r.Errors().empty());
      break;
    }
    case Scenario::BadHex: {
      const std::string bad = r.scratch.write("bad.hex", ":020000040000FA\r\n:0400000012345678\r\n");
      EXPECT_EQ(r.Run({bad, port}), 3);
      EXPECT_EQ(r.Wire(), syncOnly);
      EXPECT_EQ(r.Errors(), std::vector<std::string>{r.ErrorLine("Unable to open bad.hex")});
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, Cvloader, ::testing::ValuesIn(Params()), Name);

TEST(CvloaderPorts, APortThatIsMissingOrNotFoundGivesFour) {
  {
    KitRun r(cvtest::FamilyCaseFor(4).device);
    const std::string hex = r.scratch.write("prog.hex", ":00000001FF\r\n");
    EXPECT_EQ(r.Run({hex, "-c/dev/cvloader-no-such-port"}, false), 4);
    EXPECT_EQ(r.Errors(), std::vector<std::string>{r.ErrorLine("Unable to open /dev/cvloader-no-such-port")});
  }
  // The main board, with no such board attached and no port kept from an earlier run.
  KitRun r(cvtest::FamilyCaseFor(4).device);
  EXPECT_EQ(r.Run({"-ccorvane", "-i"}, false), 4);
  EXPECT_EQ(r.Errors(),
            std::vector<std::string>{r.ErrorLine(
                "Unable to locate Corvane",
                "An error has occurred when connecting to Corvane. Make sure the board is plugged in.")});
}

TEST(CvloaderPorts, TheMainBoardsKeptPortServesWhenNoBoardIsListed) {
  const FamilyCase f = cvtest::FamilyCaseFor(4);
  KitRun r(f.device);
  plat::Settings store(r.scratch.file("config/corvane/registry.ini"));
  ASSERT_TRUE(store.WriteString("\\Software\\OstraleUK\\CorvaneLoader", "Com", r.sim.SlavePath()));
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(r.Run({"-ccorvane", "-i"}), 0);
  ASSERT_EQ(r.Dialogs().size(), 1u);
  EXPECT_EQ(r.Dialogs()[0].rfind("INFORMATION | ", 0), 0u);
  EXPECT_EQ(r.Wire(), (std::vector<uint8_t>{0x80, 0x81}));
}

TEST(Cvloader, NothingToDoEndsAtOnceWithZero) {
  KitRun r(cvtest::FamilyCaseFor(4).device);
  EXPECT_EQ(r.Run({}, false), 0);
  EXPECT_EQ(r.Run({"-ccorvane", "-b38400", r.scratch.file("missing.hex")}, false), 0);
  EXPECT_TRUE(r.Dialogs().empty());
}

TEST(Cvloader, TheWrongBoardRevisionGivesTwo) {
  cvtest::SimDeviceBlock block = cvtest::FamilyCaseFor(4).device;
  block.deviceId = 0x67D1;
  KitRun r(block);
  const std::string hex = r.scratch.write("prog.hex", cvtest::MakeHex({{0, {1, 2, 3, 4}}}));
  EXPECT_EQ(r.Run({hex, "-c" + r.sim.SlavePath(), "-bid1"}), 2);
  EXPECT_EQ(r.Errors(),
            std::vector<std::string>{r.ErrorLine(
                "A Corvane R2 board has been detected but the code generated is for a Corvane R1 board")});
}

}  // namespace
