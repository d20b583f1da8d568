// The loader's run, in process, against the simulated bootloader on a pseudo-terminal: the
// choice of port, the switches, the identification attempts, the checks before programming,
// the information run, the outside loader and every message and exit code.
#include "loader/cLoaderFlow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "platform/Settings.h"
#include "support/BootloaderSim.h"
#include "support/LoaderCases.h"
#include "support/LoaderTestDoubles.h"
#include "support/TestPaths.h"

namespace {

using cvtest::BootloaderSim;
using cvtest::RecordingDialogs;
using cvtest::SimDeviceBlock;

const SimDeviceBlock kPic18{0x12, 19200, 4, 0x1234, 0x80, 0, 0, 64, 8};
const char* const kCorvaneBody =
    "An error has occurred when connecting to Corvane. Make sure the board is plugged in.";
const char* const kKey = "\\Software\\OstraleUK\\CorvaneLoader";

// One run of the tool with everything it talks to in reach of the test.
class FlowRun {
 public:
  explicit FlowRun(SimDeviceBlock block = kPic18) : sim(block) {
    // A device that runs a bootloader holds its jump at location 0.
    for (const cvtest::FamilyCase& c : cvtest::FamilyCases())
      if (c.device.family == block.family) sim.flash = c.deviceFlash;
    timings.ComReadTimeout = 250;
    timings.ResetPulse = 5;
    timings.SyncReplyWindow = 100;
    timings.BaudSettle = 10;
    timings.AvrDudeSilence = 500;
  }

  // A HEX file in the scratch folder.
  std::string Hex(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& blocks,
                  const std::string& name = "prog.hex") {
    return scratch.write(name, cvtest::MakeHex(blocks));
  }
  std::string Port() const { return "-c" + sim.SlavePath(); }

  int Run(std::vector<std::string> args) {
    std::vector<std::string> argv = {"cvloader"};
    argv.insert(argv.end(), args.begin(), args.end());
    ldr::TLoaderServices services;
    services.com = &com;
    services.dialogs = &dialogs;
    services.settings = &settings;
    services.listPorts = [this] {
      ++listings;
      return ports;
    };
    services.programFolder = scratch.path();
    services.timings = timings;
    flow = std::make_unique<ldr::TLoaderFlow>(cv::cCommandParams(argv), services);
    flow->Create();
    sim.Start();
    const int code = flow->Run();
    sim.Stop();
    EXPECT_FALSE(com.IsOpen()) << "the port is released when the run ends";
    return code;
  }

  // A main board in the port listing, on the simulated device's port.
  void ListBoard(const std::string& description = "Corvane Board") {
    ldr::TSerialPortInfo p;
    p.portName = "ttyACM0";
    p.systemLocation = sim.SlavePath();
    p.hasIds = true;
    p.vendorId = 0x1781;
    p.productId = 0x03E8;
    p.description = description;
    ports.push_back(p);
  }
  void ListFtdi(uint16_t product, const std::string& serial) {
    ldr::TSerialPortInfo p;
    p.portName = "ttyUSB0";
    p.systemLocation = sim.SlavePath();
    p.hasIds = true;
    p.vendorId = 0x0403;
    p.productId = product;
    p.serialNumber = serial;
    ports.push_back(p);
  }
  std::vector<uint8_t> Wire() const { return cvtest::OneSyncRequest(sim.Received()); }

  cvtest::ScratchDir scratch;
  BootloaderSim sim;
  ldr::TCom com;
  RecordingDialogs dialogs;
  plat::Settings settings{""};
  std::vector<ldr::TSerialPortInfo> ports;
  int listings = 0;
  ldr::TLoaderTimings timings;
  std::unique_ptr<ldr::TLoaderFlow> flow;
};

const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> kSmallProgram = {
    {0x0000, {0xEF, 0x08, 0xF0, 0x00}}};

// ---- nothing to do, and the ports ----------------------------------------------------------

TEST(LoaderFlow, WithoutAFileOrAnInformationSwitchThereIsNothingToDo) {
  FlowRun r;
  EXPECT_EQ(r.Run({}), ldr::kExitOk);
  EXPECT_EQ(r.Run({"-ccorvane", "-b38400", "-mcu=18F25K22", "-winshow", r.scratch.file("missing.hex")}),
            ldr::kExitOk);
  EXPECT_TRUE(r.dialogs.errors.empty());
  EXPECT_FALSE(r.dialogs.mainShown);
  EXPECT_EQ(r.listings, 0);
  EXPECT_TRUE(r.sim.Received().empty());
}

TEST(LoaderFlow, ANamedPortThatDoesNotOpenIsReported) {
  FlowRun r;
  const std::string hex = r.Hex(kSmallProgram);
  EXPECT_EQ(r.Run({hex, "-cCOM3"}), ldr::kExitNoPort);
  ASSERT_EQ(r.dialogs.errors.size(), 1u);
  EXPECT_EQ(r.dialogs.errors[0].body, "");
  EXPECT_EQ(r.dialogs.Message(), "Unable to open COM3");
  EXPECT_EQ(r.listings, 0);  // a named port is not searched for
}

TEST(LoaderFlow, TheMainBoardThatIsNotFoundIsReported) {
  for (std::vector<std::string> target :
       {std::vector<std::string>{"-ccorvane"}, std::vector<std::string>{"-cCorvane_R2"},
        std::vector<std::string>{}}) {
    FlowRun r;
    r.ListFtdi(0xAC76, "Pellion24A");  // not the main board
    target.push_back("-i");
    EXPECT_EQ(r.Run(target), ldr::kExitNoPort);
    ASSERT_EQ(r.dialogs.errors.size(), 1u);
    EXPECT_EQ(r.dialogs.errors[0].body, kCorvaneBody);
    EXPECT_EQ(r.dialogs.Message(), "Unable to locate Corvane");
    EXPECT_TRUE(r.sim.Received().empty());
  }
}

TEST(LoaderFlow, TheMainBoardIsFoundByItsIdsAndItsPortKeptBeforeItIsContacted) {
  FlowRun r;
  r.sim.sync = BootloaderSim::Sync::Silent;
  r.ListBoard();
  EXPECT_EQ(r.Run({r.Hex(kSmallProgram), "-ccorvane"}), ldr::kExitSyncAbandoned);
  EXPECT_EQ(r.settings.ReadString(kKey, "Com", ""), r.sim.SlavePath());
  EXPECT_TRUE(r.dialogs.errors.empty());  // an abandoned synchronisation shows nothing
  EXPECT_EQ(r.dialogs.promptShows, 1);
  EXPECT_EQ(r.com.BaudRate, 38400u);
}

TEST(LoaderFlow, ALaterRunWithoutTheBoardInTheListingUsesTheKeptPort) {
  FlowRun r;
  r.settings.WriteString(kKey, "Com", r.sim.SlavePath());
  EXPECT_EQ(r.Run({"-i"}), ldr::kExitOk);
  EXPECT_TRUE(r.flow->MainBoard());
  ASSERT_EQ(r.dialogs.informations.size(), 1u);
}

TEST(LoaderFlow, AMainBoardPortThatDoesNotOpenIsReportedAsNotFound) {
  FlowRun r;
  r.settings.WriteString(kKey, "Com", "/dev/cvloader-gone");
  EXPECT_EQ(r.Run({"-i"}), ldr::kExitNoPort);
  ASSERT_EQ(r.dialogs.errors.size(), 1u);
  EXPECT_EQ(r.dialogs.errors[0].body, kCorvaneBody);
  EXPECT_EQ(r.dialogs.Message(), "Unable to locate Corvane");
}

TEST(LoaderFlow, SisterBoardsAreSearchedByTheirWord) {
  struct Row {
    const char* target;
    uint16_t listedProduct;
    const char* listedSerial;
    int exit;
    uint32_t baud;
  };
  const Row rows[] = {
      {"-cpellion18", 0xAC76, "Pellion24A", ldr::kExitNoPort, 0},  // the 24A board is never searched
      {"-cpellion18", 0xAC75, "Pellion18A", ldr::kExitOk, 19200},
      {"-cpellion24", 0xAC76, "Pellion24A", ldr::kExitOk, 38400},
      {"-cpellion24", 0xAC75, "Pellion18A", ldr::kExitNoPort, 0},
      {"-cPellion", 0xAC75, "Pellion18", ldr::kExitOk, 19200},  // 24A first, then 18A
      {"-cpellion", 0xAC76, "Pellion24", ldr::kExitOk, 38400},
  };
  for (const Row& row : rows) {
    FlowRun r;
    r.ListFtdi(row.listedProduct, row.listedSerial);
    EXPECT_EQ(r.Run({row.target, "-i"}), row.exit) << row.target << " " << row.listedSerial;
    if (row.exit == ldr::kExitNoPort) {
      ASSERT_EQ(r.dialogs.errors.size(), 1u);
      EXPECT_EQ(r.dialogs.errors[0].body,
                "An error has occurred when connecting to Pellion. Make sure the board is plugged in.");
      EXPECT_EQ(r.dialogs.Message(), "Unable to locate Pellion");
    } else {
      EXPECT_EQ(r.com.BaudRate, row.baud) << row.target;
    }
  }
}

// ---- switches ------------------------------------------------------------------------------

TEST(LoaderFlow, BaudRateSwitch) {
  struct Row {
    std::vector<std::string> args;
    uint32_t baud;
  };
  const Row rows[] = {
      {{"-b57600"}, 57600},           {{"-B 115200"}, 115200}, {{"-bfast"}, 19200},
      {{"-bid=5", "-b57600"}, 19200},  // "-bid" answers to "-b" first, and is no number
      {{"-b57600", "-bid=5"}, 57600},
  };
  for (const Row& row : rows) {
    FlowRun r;
    std::vector<std::string> args = row.args;
    args.push_back(r.Port());
    args.push_back("-i");
    EXPECT_EQ(r.Run(args), ldr::kExitOk);
    EXPECT_EQ(r.com.BaudRate, row.baud) << row.args[0];
  }
}

TEST(LoaderFlow, ResetLineSwitches) {
  struct Row {
    std::vector<std::string> args;
    bool dtr, rts;
  };
  const Row rows[] = {
      {{}, true, false},
      {{"-rts=on"}, false, true},
      {{"-dtr=off"}, false, false},
      {{"-DTR=OFF"}, false, false},
      {{"-rts=on", "-dtr=on"}, true, false},  // -dtr is read last
      {{"-rts=yes"}, true, false},
      {{"-rts=on", "-dtr=off"}, false, true},
  };
  for (const Row& row : rows) {
    FlowRun r;
    std::vector<std::string> args = row.args;
    args.push_back(r.Port());
    args.push_back("-iverify");
    EXPECT_EQ(r.Run(args), ldr::kExitOk);
    EXPECT_EQ(r.flow->Reset().DtrOn(), row.dtr);
    EXPECT_EQ(r.flow->Reset().RtsOn(), row.rts);
  }
}

// ---- information run -----------------------------------------------------------------------

TEST(LoaderInformation, ShowsTheFirmwareAndTheDevice) {
  FlowRun r;
  const std::string hex = r.Hex(kSmallProgram);
  EXPECT_EQ(r.Run({hex, r.Port(), "-iinformation"}), ldr::kExitOk);
  EXPECT_FALSE(r.dialogs.mainShown);  // a file with "-i" still gives no main window
  ASSERT_EQ(r.dialogs.informations.size(), 1u);
  EXPECT_EQ(r.dialogs.informations[0].first, "1.2");
  EXPECT_EQ(r.dialogs.informations[0].second, "Device - $1234");
  EXPECT_EQ(r.Wire(), (std::vector<uint8_t>{0x80, 0x81}));
  EXPECT_TRUE(r.dialogs.errors.empty());
}

TEST(LoaderInformation, NamesTheDeviceFromDevicesIni) {
  struct Row {
    const char* ini;
    const char* name;
  };
  const Row rows[] = {
      {"0x5634,18F25K22\r\n0x1234,18F26K22\r\n", "18F26K22"},
      {"18F26K22, 0x1234\r\n", "0x1234"},  // whatever follows the first comma is the name
      {"0x1234, PIC18F25K22 \r\n", "PIC18F25K22"},
      {"0x1234 no comma\r\n0x1234,second\r\n", "second"},
      {"0x1234,\r\n", ""},
      {"0X1234,upper x\r\n0x1234x,lower\r\n", "lower"},
  };
  for (const Row& row : rows) {
    FlowRun r;
    r.scratch.write("devices.ini", row.ini);
    EXPECT_EQ(r.Run({r.Port(), "-i"}), ldr::kExitOk);
    ASSERT_EQ(r.dialogs.informations.size(), 1u);
    EXPECT_EQ(r.dialogs.informations[0].second, std::string("Device - ") + row.name) << row.ini;
  }
  EXPECT_EQ(ldr::DeviceNameFromIni("/nonexistent/devices.ini", 0xABC), "$0ABC");
}

TEST(LoaderInformation, AFailedIdentificationIsADeviceError) {
  struct Row {
    int bytes;
    const char* message;
  };
  const Row rows[] = {{0, "Unable to read firmware version"},
                      {2, "Unable to determine device baudrate"},
                      {5, "Unable to read device information block"}};
  for (const Row& row : rows) {
    FlowRun r;
    r.sim.shortIdentificationBytes = row.bytes;
    r.sim.shortIdentifications = 100;
    EXPECT_EQ(r.Run({r.Port(), "-i"}), ldr::kExitDeviceError);
    EXPECT_EQ(r.dialogs.Message(), row.message);
    EXPECT_EQ(r.dialogs.errors.at(0).body, "");
  }
}

TEST(LoaderInformation, AWrongOrMissingAnswerAbandonsTheRunSilently) {
  for (BootloaderSim::Sync sync : {BootloaderSim::Sync::WrongByte, BootloaderSim::Sync::Silent}) {
    FlowRun r;
    r.sim.sync = sync;
    EXPECT_EQ(r.Run({r.Port(), "-i"}), ldr::kExitSyncAbandoned);
    EXPECT_TRUE(r.dialogs.errors.empty());
    EXPECT_TRUE(r.dialogs.informations.empty());
  }
}

// ---- programming run -----------------------------------------------------------------------

TEST(LoaderSession, ProgramsAndShowsItsProgress) {
  const cvtest::FamilyCase c = cvtest::FamilyCaseFor(4);
  FlowRun r(c.device);
  r.sim.flash = c.deviceFlash;
  EXPECT_EQ(r.Run({r.Hex(c.hex), r.Port()}), ldr::kExitOk);
  EXPECT_EQ(r.Wire(), c.programmingRun) << cvtest::HexBytes(r.Wire());
  EXPECT_TRUE(r.dialogs.mainShown);
  EXPECT_TRUE(r.dialogs.mainClosed);
  EXPECT_TRUE(r.dialogs.errors.empty());
  // 22 locations: 8 + 4 + 8 program bytes, then two EEPROM bytes.
  EXPECT_EQ(r.dialogs.progress, (std::vector<int>{36, 55, 91, 95, 100}));
}

// Data the device cannot take is named, and the rest is programmed as without it.
TEST(LoaderSession, DataOutsideTheDeviceIsNamedAndNotWritten) {
  const cvtest::FamilyCase c = cvtest::FamilyCaseFor(4);
  FlowRun r(c.device);
  r.sim.flash = c.deviceFlash;
  auto blocks = c.hex;
  blocks.push_back({0x10000, {0xAA, 0xBB}});
  EXPECT_EQ(r.Run({r.Hex(blocks, "mixed.hex"), r.Port()}), ldr::kExitOk);
  EXPECT_EQ(r.Wire(), c.programmingRun) << cvtest::HexBytes(r.Wire());
  EXPECT_EQ(
      r.dialogs.notes,
      (std::vector<std::string>{"2 bytes of mixed.hex lie outside the device's memory and are not written"}));
  FlowRun plain(c.device);
  plain.sim.flash = c.deviceFlash;
  EXPECT_EQ(plain.Run({plain.Hex(c.hex), plain.Port()}), ldr::kExitOk);
  EXPECT_TRUE(plain.dialogs.notes.empty());
}

TEST(LoaderSession, RetriesTheIdentificationWithAResetLineAndStartsEachAttemptAfresh) {
  FlowRun r;
  r.sim.flash = cvtest::FamilyCaseFor(4).deviceFlash;
  r.sim.shortIdentificationBytes = 5;  // the device block stops after the family byte
  r.sim.shortIdentifications = 2;
  EXPECT_EQ(r.Run({r.Hex(kSmallProgram), r.Port()}), ldr::kExitOk);
  EXPECT_EQ(r.sim.Synchronisations(), 3);
  EXPECT_TRUE(r.dialogs.errors.empty());  // no overlap is judged from a block that was not read
  EXPECT_EQ(r.dialogs.promptShows, 0);
}

TEST(LoaderSession, GivesUpAfterFiveAttemptsOrAtOnceWithoutAResetLine) {
  struct Row {
    std::vector<std::string> lines;
    int syncs;
  };
  const Row rows[] = {{{}, 5}, {{"-rts=on"}, 5}, {{"-dtr=off"}, 1}};
  for (const Row& row : rows) {
    FlowRun r;
    r.timings.ComReadTimeout = 80;  // each attempt waits once for the missing byte
    r.sim.shortIdentificationBytes = 5;
    r.sim.shortIdentifications = 100;
    std::vector<std::string> args = row.lines;
    args.push_back(r.Hex(kSmallProgram));
    args.push_back(r.Port());
    EXPECT_EQ(r.Run(args), ldr::kExitDeviceError);
    EXPECT_EQ(r.sim.Synchronisations(), row.syncs);
    ASSERT_EQ(r.dialogs.errors.size(), 1u);
    EXPECT_EQ(r.dialogs.Message(), "Unable to read device information block");
    EXPECT_EQ(r.dialogs.errors[0].body, "");
  }
}

TEST(LoaderSession, ADeviceBlockWithoutUsableSizesIsADeviceError) {
  struct Row {
    SimDeviceBlock device;
  };
  const Row rows[] = {{{0x12, 19200, 4, 0x1234, 0x80, 0, 0, 0, 8}},
                      {{0x12, 19200, 4, 0x1234, 0x80, 0, 0, 64, 0}},
                      {{0x21, 19200, 1, 0x2345, 0x100, 0, 0, 0x8000, 8}},
                      {{0x31, 19200, 161, 0x3456, 0x400, 0, 0, 2, 6}},
                      {{0x41, 19200, 177, 0x4567, 0, 0x1D000000, 0x1D000100, 0, 16}}};
  for (const Row& row : rows) {
    FlowRun r(row.device);
    EXPECT_EQ(r.Run({r.Hex(kSmallProgram), r.Port(), "-dtr=off"}), ldr::kExitDeviceError)
        << int(row.device.family);
    EXPECT_EQ(r.dialogs.Message(), "Unable to read device information block");
    EXPECT_EQ(r.Wire(), (std::vector<uint8_t>{0x80, 0x81}));
  }
}

TEST(LoaderSession, TheBoardRevisionMustMatchTheBoardId) {
  struct Row {
    std::string bid;
    uint16_t deviceId;
    int exit;
    const char* message;
  };
  const Row rows[] = {
      {"-bid1", 0x67D1, ldr::kExitDeviceError,
       "A Corvane R2 board has been detected but the code generated is for a Corvane R1 board"},
      {"-bid=2", 0x67D0, ldr::kExitDeviceError,
       "A Corvane R1 board has been detected but the code generated is for a Corvane R2 board"},
      {"-bid1", 0x67D0, ldr::kExitOk, ""},
      {"-bid2", 0x67D1, ldr::kExitOk, ""},
      {"-bid3", 0x67D1, ldr::kExitOk, ""},
  };
  for (const Row& row : rows) {
    SimDeviceBlock block = kPic18;
    block.deviceId = row.deviceId;
    FlowRun r(block);
    EXPECT_EQ(r.Run({r.Hex(kSmallProgram), r.Port(), row.bid}), row.exit) << row.bid;
    if (row.exit != ldr::kExitOk) {
      ASSERT_EQ(r.dialogs.errors.size(), 1u);
      EXPECT_EQ(r.dialogs.Message(), row.message);
      EXPECT_TRUE(r.dialogs.errors[0].tall);
      EXPECT_EQ(r.Wire(), (std::vector<uint8_t>{0x80, 0x81}));
    } else {
      EXPECT_TRUE(r.dialogs.errors.empty()) << r.dialogs.Message();
    }
  }
}

TEST(LoaderSession, AHexFileThatDoesNotLoadIsNamed) {
  FlowRun r;
  const std::string bad = r.scratch.write("sub.dir/broken.hex", ":10000000FFFF\r\nnot hex\r\n");
  EXPECT_EQ(r.Run({bad, r.Port()}), ldr::kExitHexNotLoaded);
  ASSERT_EQ(r.dialogs.errors.size(), 1u);
  EXPECT_EQ(r.dialogs.Message(), "Unable to open broken.hex");
  EXPECT_EQ(r.dialogs.errors[0].body, "");
  EXPECT_EQ(r.Wire(), (std::vector<uint8_t>{0x80, 0x81}));
}

// An image with nothing for the device (an interrupted write leaves an empty file; data placed
// wholly outside the device's program memory) is refused before anything on the device changes.
TEST(LoaderSession, AnImageWithNothingForTheDeviceIsNotLoaded) {
  struct Row {
    const char* name;
    std::string text;
  };
  const Row rows[] = {
      {"empty.hex", ""},
      {"end-only.hex", ":00000001FF\r\n"},
      {"outside.hex", cvtest::MakeHex({{0x10000, {0x01, 0x02}}})},
  };
  for (const Row& row : rows) {
    FlowRun r;
    const std::string hex = r.scratch.write(row.name, row.text);
    EXPECT_EQ(r.Run({hex, r.Port()}), ldr::kExitHexNotLoaded) << row.name;
    EXPECT_EQ(r.dialogs.Message(), std::string("Unable to open ") + row.name);
    EXPECT_EQ(r.Wire(), (std::vector<uint8_t>{0x80, 0x81})) << row.name;  // nothing erased or written
  }
}

TEST(LoaderSession, AProgramOverTheBootloaderIsRefused) {
  for (uint32_t address : {0x78u, 0x80u, 0x1FFu}) {
    FlowRun r;
    EXPECT_EQ(r.Run({r.Hex({{0x0000, {0x01}}, {address, {0x02}}}), r.Port()}), ldr::kExitDeviceError);
    EXPECT_EQ(r.dialogs.Message(), "User program will overwrite bootloader") << address;
    EXPECT_EQ(r.Wire(), (std::vector<uint8_t>{0x80, 0x81}));
  }
}

TEST(LoaderSession, AFailedReadBackIsReportedAfterTheAttempts) {
  struct Row {
    std::vector<std::string> lines;
    int syncs;
  };
  const Row rows[] = {{{"-dtr=off"}, 1}, {{}, 5}};
  for (const Row& row : rows) {
    FlowRun r;
    r.sim.readEnd = 0x8B;  // each read ends with something other than 0x80
    std::vector<std::string> args = row.lines;
    args.push_back(r.Hex(kSmallProgram));
    args.push_back(r.Port());
    EXPECT_EQ(r.Run(args), ldr::kExitDeviceError);
    EXPECT_EQ(r.dialogs.Message(), "Unable to read reset vector from device");
    EXPECT_EQ(r.sim.Synchronisations(), row.syncs);
  }
}

// Read commands carry no checksum: one flipped bit in the address of the first read of the
// reset vector ("08 00 00 00" heard as "08 00 01 00") makes the device answer from erased
// memory. That answer must never be written over the bootloader's jump: the attempt fails, and
// a later attempt that reads the vector right programs the board with its jump intact.
TEST(LoaderSession, AFlippedAddressBitInTheReadBackNeverReachesTheBootloadersJump) {
  const cvtest::FamilyCase c = cvtest::FamilyCaseFor(4);
  struct Row {
    const char* what;
    std::vector<std::string> lines;
    int exit;
  } rows[] = {{"one attempt (no reset line)", {"-dtr=off"}, ldr::kExitDeviceError},
              {"attempts with a reset line", {}, ldr::kExitOk}};
  for (const Row& row : rows) {
    FlowRun r(c.device);
    r.sim.readHeard = [](uint32_t address, int index) { return index == 0 ? address ^ 0x100 : address; };
    std::vector<std::string> args = row.lines;
    args.push_back(r.Hex(c.hex));
    args.push_back(r.Port());
    EXPECT_EQ(r.Run(args), row.exit) << row.what;
    const std::map<uint32_t, uint8_t> flash = r.sim.Flash();
    for (uint32_t a = 0; a < 8; ++a) EXPECT_EQ(flash.at(a), c.deviceFlash.at(a)) << row.what << " at " << a;
    bool wrote = false;
    for (const cvtest::SimCommand& cmd : r.sim.Commands()) wrote |= cmd.code == 0x04 || cmd.code == 0x10;
    if (row.exit == ldr::kExitOk) {
      EXPECT_TRUE(r.dialogs.errors.empty()) << r.dialogs.Message();
      for (const auto& [address, value] : c.flashAfter) EXPECT_EQ(flash.at(address), value) << row.what;
    } else {
      EXPECT_EQ(r.dialogs.Message(), "Unable to read reset vector from device");
      EXPECT_FALSE(wrote) << row.what << ": nothing is erased or written";
    }
  }
}

// After the last block the bootloader's jump and the jump area are read back: a device that
// acknowledged a write but holds other bytes there fails the run with the verification error.
TEST(LoaderSession, AJumpThatDoesNotReadBackAsWrittenIsAVerificationError) {
  for (const cvtest::FamilyCase& c : cvtest::FamilyCases()) {
    if (c.device.family == 177) continue;  // no jump of its own to read back
    FlowRun r(c.device);
    r.sim.storeFault = [](cvtest::SimCommand& cmd) {
      if (cmd.address == 0 && !cmd.data.empty()) cmd.data[0] ^= 0x01;  // the block at location 0
    };
    EXPECT_EQ(r.Run({r.Hex(c.hex), r.Port()}), ldr::kExitProgramFailed) << c.name;
    EXPECT_EQ(r.dialogs.Message(), "A verification error has occurred") << c.name;
  }
}

TEST(LoaderSession, AnUnknownFamilysResetVectorCannotBeRelocated) {
  FlowRun r({0x12, 19200, 9, 0x1234, 0x80, 0, 0, 64, 8});
  EXPECT_EQ(r.Run({r.Hex(kSmallProgram), r.Port(), "-dtr=off"}), ldr::kExitDeviceError);
  EXPECT_EQ(r.dialogs.Message(), "Unable to relocate reset vector");
  EXPECT_EQ(r.Wire(), (std::vector<uint8_t>{0x80, 0x81}));
}

TEST(LoaderSession, AProgrammingFailureShowsTheMessageForItsCode) {
  struct Row {
    int reply;
    const char* message;
  };
  const Row rows[] = {{0x8B, "A verification error has occurred"},
                      {0x8A, "CRC transmission error"},
                      {0x33, "An unknown loader error has occurred"},
                      {-1, "Communication with target device has been lost"}};
  for (const Row& row : rows) {
    FlowRun r;
    r.sim.reply = [&](const cvtest::SimCommand& c, int) -> std::optional<int> {
      if (c.code == 0x10) return row.reply;
      return std::nullopt;
    };
    EXPECT_EQ(r.Run({r.Hex(kSmallProgram), r.Port()}), ldr::kExitProgramFailed);
    ASSERT_EQ(r.dialogs.errors.size(), 1u);
    EXPECT_EQ(r.dialogs.Message(), row.message);
    EXPECT_EQ(r.dialogs.errors[0].body, "");  // the dialog's own body text
  }
}

TEST(LoaderSession, ErrorCodeMessages) {
  EXPECT_EQ(ldr::TLoaderFlow::ProgrammingErrorMessage(4), "Device series is not supported");
  EXPECT_EQ(ldr::TLoaderFlow::ProgrammingErrorMessage(16), "\"avrdude\" not found");
  EXPECT_EQ(ldr::TLoaderFlow::ProgrammingErrorMessage(17), "AVR configuration file not found");
  EXPECT_EQ(ldr::TLoaderFlow::ProgrammingErrorMessage(2), "Unknown programming error");
  EXPECT_EQ(ldr::TLoaderFlow::FirmwareText(0x1A), "1.10");
  EXPECT_EQ(ldr::TLoaderFlow::FirmwareText(0x03), "0.3");
}

// The baud switch's reopening fails: a scripted port plays a PIC32 bootloader.
TEST(LoaderSession, AFailedBaudSwitchIsADeviceError) {
  cvtest::ScriptedPort port;
  port.onWrite = [](cvtest::ScriptedPort& p, uint8_t b) {
    if (b == 0x80) p.Queue({0x80});
    if (b == 0x81)
      p.Queue({0x10, 0x00, 0x96, 0x00, 177, 0x45, 0x67, 0x1D, 0, 0, 0, 0x1D, 0, 1, 0, 0, 0x40, 0x10});
    if (b == 0x20) p.failOpen = true;
  };
  RecordingDialogs dialogs;
  plat::Settings settings("");
  cvtest::ScratchDir scratch;
  const std::string hex = scratch.write("p.hex", cvtest::MakeHex({{0x1D000000, {1, 2, 3, 4}}}));
  ldr::TLoaderServices services;
  services.com = &port;
  services.dialogs = &dialogs;
  services.settings = &settings;
  services.timings.ComReadTimeout = 20;
  services.timings.BaudSettle = 5;
  ldr::TLoaderFlow flow(cv::cCommandParams({"cvloader", hex, "-cttyS9"}), services);
  flow.Create();
  EXPECT_EQ(flow.Run(), ldr::kExitDeviceError);
  EXPECT_EQ(dialogs.Message(), "Unable to switch baudrate");
  EXPECT_EQ(port.written, (std::vector<uint8_t>{0x80, 0x81, 0x20}));
}

// ---- the outside loader ------------------------------------------------------------------

TEST(LoaderSession, BoardIdsFrom100AreProgrammedByTheOutsideLoader) {
  FlowRun r;
  const std::string args = r.scratch.file("avrdude-args.txt");
  ::setenv("CVTEST_AVRDUDE_ARGS", args.c_str(), 1);
  r.settings.WriteString(kKey, "AVRDude", cvtest::ToolPath("avrdude_standin"));
  r.settings.WriteString(kKey, "AVRDudeConfig", r.scratch.write("avrdude.conf", "#\n"));
  const std::string hex = r.Hex(kSmallProgram);
  EXPECT_EQ(r.Run({hex, r.Port(), "-bid=100"}), ldr::kExitOk);
  EXPECT_TRUE(r.sim.Received().empty());  // the bootloader protocol is not spoken
  EXPECT_EQ(r.dialogs.progress.back(), 100);
  EXPECT_NE(r.scratch.read("avrdude-args.txt").find(r.sim.SlavePath()), std::string::npos);
  EXPECT_NE(r.scratch.read("avrdude-args.txt").find("flash:w:" + hex + ":i"), std::string::npos);
  EXPECT_EQ(r.settings.ReadString(kKey, "Com", ""), "");  // a named port: nothing is kept
  ::unsetenv("CVTEST_AVRDUDE_ARGS");
}

TEST(LoaderSession, AMissingOutsideLoaderIsAProgrammingFailure) {
  FlowRun r;
  r.settings.WriteString(kKey, "AVRDude", r.scratch.file("nowhere/avrdude"));
  EXPECT_EQ(r.Run({r.Hex(kSmallProgram), r.Port(), "-bid250"}), ldr::kExitProgramFailed);
  EXPECT_EQ(r.dialogs.Message(), "\"avrdude\" not found");
}

TEST(LoaderSession, ABoardIdThatIsNoNumberUsesTheBootloader) {
  for (const char* bid : {"-bidx100", "-bid99", "-bid"}) {
    FlowRun r;
    r.settings.WriteString(kKey, "AVRDude", r.scratch.file("nowhere/avrdude"));
    r.sim.flash = cvtest::FamilyCaseFor(4).deviceFlash;
    EXPECT_EQ(r.Run({r.Hex(kSmallProgram), r.Port(), bid}), ldr::kExitOk) << bid;
    EXPECT_FALSE(r.sim.Received().empty());
  }
}

}  // namespace
