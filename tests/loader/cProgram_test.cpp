// The programming loops against the simulated bootloader on a pseudo-terminal: short blocks at
// the end of memory, erase tracking, replies, the bounded retries of PIC24 and PIC32, and the
// EEPROM and configuration steps.
#include "loader/cProgram.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/BootloaderSim.h"
#include "support/LoaderCases.h"

namespace {

using cvtest::BootloaderSim;
using cvtest::SimCommand;
using cvtest::SimDeviceBlock;
using cvtest::Wire;
using Blocks = std::vector<std::pair<uint32_t, std::vector<uint8_t>>>;

// The device block as the device announces it.
ldr::TDevice DeviceFrom(const SimDeviceBlock& s) {
  ldr::TDevice d;
  d.Family = s.family;
  d.DeviceId = s.deviceId;
  d.FlashSize = s.flashSize;
  d.FlashStart = s.flashStart;
  d.FlashEnd = s.flashEnd;
  d.EraseSize = s.family == 1 ? s.eraseField & 0x7FFF : s.eraseField;
  d.NoErase = s.family == 1 && (s.eraseField & 0x8000);
  d.WriteSize = s.writeSize;
  return d;
}

// TProgram over a real port on the simulated device; the image is loaded as the tool loads it.
class ProgramRun {
 public:
  explicit ProgramRun(SimDeviceBlock block) : sim(block), device(DeviceFrom(block)) {
    timings.ComReadTimeout = 300;
  }

  bool Run(const Blocks& hex) {
    const bool keepAll = !(device.Family == 1 || device.Family == 4 || device.Family == 5);
    EXPECT_TRUE(image->LoadFromText(cvtest::MakeHex(hex), keepAll));
    sim.Start();
    com.Port = sim.SlavePath();
    EXPECT_TRUE(com.Open());
    const bool ok = program.Program();
    com.Close();
    sim.Stop();
    return ok;
  }
  std::vector<SimCommand> Of(uint8_t code) const {
    std::vector<SimCommand> out;
    for (const SimCommand& c : sim.Commands())
      if (c.code == code) out.push_back(c);
    return out;
  }
  std::vector<uint32_t> AddressesOf(uint8_t code) const {
    std::vector<uint32_t> out;
    for (const SimCommand& c : Of(code)) out.push_back(c.address);
    return out;
  }

  BootloaderSim sim;
  ldr::TLoaderTimings timings;
  ldr::TCom com;
  ldr::TDevice device;
  std::unique_ptr<cv::THexFile> image = std::make_unique<cv::THexFile>();
  ldr::TProgram program{com, device, *image, timings};
};

const SimDeviceBlock kPic18{0x12, 19200, 4, 0x1234, 0x80, 0, 0, 64, 8};
const SimDeviceBlock kPic24{0x31, 19200, 161, 0x3456, 0x400, 0, 0, 12, 6};
const SimDeviceBlock kPic32{0x41, 38400, 177, 0x4567, 0, 0x1D000000, 0x1D000100, 0x40, 0x10};

// ---- where blocks go -----------------------------------------------------------------------

TEST(ProgramBlocks, DataOnlyInTheLastWriteBlockCostsOneEraseAndOneWrite) {
  {
    ProgramRun r(kPic24);
    ASSERT_TRUE(r.Run({{0x7F8, {0x11, 0x22, 0x33, 0x00}}}));
    EXPECT_EQ(r.AddressesOf(0x04), std::vector<uint32_t>{0x3F8});
    EXPECT_EQ(r.AddressesOf(0x10), std::vector<uint32_t>{0x3FC});
    EXPECT_EQ(r.Of(0x10)[0].data, (std::vector<uint8_t>{0x33, 0x11, 0x22, 0xFF, 0xFF, 0xFF}));
  }
  ProgramRun r(kPic32);
  ASSERT_TRUE(r.Run({{0x1D0000F0, {0xAA}}}));
  EXPECT_EQ(r.AddressesOf(0x04), std::vector<uint32_t>{0x1D0000C0});
  EXPECT_EQ(r.AddressesOf(0x10), std::vector<uint32_t>{0x1D0000F0});
}

struct ShortBlockCase {
  const char* what;
  SimDeviceBlock device;
  Blocks hex;
  std::vector<uint8_t> wire;  // everything the tool sends
};

class ShortBlock : public ::testing::TestWithParam<ShortBlockCase> {};

TEST_P(ShortBlock, StopsAtTheEndOfMemoryAndItsChecksumCoversOnlyWhatWasSent) {
  const ShortBlockCase& c = GetParam();
  ProgramRun r(c.device);
  ASSERT_TRUE(r.Run(c.hex)) << c.what;
  EXPECT_EQ(r.sim.Received(), c.wire) << c.what << "\n" << cvtest::HexBytes(r.sim.Received());
  for (const SimCommand& cmd : r.sim.Commands()) EXPECT_TRUE(cmd.checksumOk);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShortBlock,
    ::testing::Values(ShortBlockCase{"PIC18, 0x7C bytes",
                                     {0x12, 19200, 4, 0x1234, 0x7C, 0, 0, 64, 8},
                                     {{0x7A, {0x99}}},
                                     Wire()
                                         .Raw({0x04, 0x00, 0x00, 0x40})
                                         .Checked(0x10, {0x00, 0x00, 0x78, 0xFF, 0xFF, 0x99, 0xFF})
                                         .ReadEight(4, 0x74)  // the jump area is read back
                                         .Bytes()},
                      ShortBlockCase{"PIC24, memory ends after one instruction of the block",
                                     {0x31, 19200, 161, 0x3456, 0x3FE, 0, 0, 12, 6},
                                     {{0x7F8, {0x11, 0x22, 0x33, 0x00}}},
                                     Wire()
                                         .Raw({0x04, 0x00, 0x03, 0xF8})
                                         .Checked(0x10, {0x00, 0x03, 0xFC, 0x33, 0x11, 0x22})
                                         .ReadEight(161, 0x7F4)  // the jump area is read back
                                         .Bytes()},
                      ShortBlockCase{"PIC32, memory ends after two words of the block",
                                     {0x41, 38400, 177, 0x4567, 0, 0x1D000000, 0x1D000108, 0x40, 0x10},
                                     {{0x1D000104, {0x01, 0x02, 0x03, 0x04}}},
                                     Wire()
                                         .Raw({0x04, 0x1D, 0x00, 0x01, 0x00})
                                         .Checked(0x10, {0x1D, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x04,
                                                         0x03, 0x02, 0x01})
                                         .Bytes()}));

TEST(ProgramBlocks, AnEraseBlockIsErasedOnceForAllItsWriteBlocks) {
  ProgramRun r(kPic18);
  ASSERT_TRUE(r.Run({{0x00, {1}}, {0x08, {2}}, {0x30, {3}}, {0x40, {4}}, {0x7F, {5}}}));
  EXPECT_EQ(r.AddressesOf(0x04), (std::vector<uint32_t>{0x00, 0x40}));
  EXPECT_EQ(r.AddressesOf(0x10), (std::vector<uint32_t>{0x00, 0x08, 0x30, 0x40, 0x78}));
  EXPECT_EQ(r.sim.Flash().at(0x7F), 5);
}

TEST(ProgramBlocks, MidRangeWithoutEraseSendsNoEraseAndMasksHighBytes) {
  ProgramRun r({0x21, 19200, 1, 0x2345, 0x100, 0, 0, 0x8020, 8});
  ASSERT_TRUE(r.Run({{0x10, {0xFF, 0xFF, 0x34, 0x12}}}));
  EXPECT_TRUE(r.Of(0x04).empty());
  ASSERT_EQ(r.Of(0x10).size(), 1u);
  EXPECT_EQ(r.Of(0x10)[0].address, 0x08u);  // word address
  EXPECT_EQ(r.Of(0x10)[0].data, (std::vector<uint8_t>{0xFF, 0x3F, 0x34, 0x12, 0xFF, 0x3F, 0xFF, 0x3F}));
}

// ---- replies and retries ------------------------------------------------------------------

TEST(ProgramReplies, PIC18StopsAtTheFirstFailureWithItsCode) {
  struct Row {
    const char* what;
    uint8_t failingCommand;
    int reply;
    int errorCode;
    size_t writes;
  };
  const Row rows[] = {
      {"verification error on a write", 0x10, 0x8B, ldr::kErrVerify, 1},
      {"checksum error on a write", 0x10, 0x8A, ldr::kErrChecksum, 1},
      {"an unknown reply", 0x10, 0x42, ldr::kErrUnknown, 1},
      {"no reply", 0x10, -1, ldr::kErrNoReply, 1},
      {"a failed erase writes nothing", 0x04, 0x8A, ldr::kErrChecksum, 0},
  };
  for (const Row& row : rows) {
    ProgramRun r(kPic18);
    r.sim.reply = [&](const SimCommand& c, int) -> std::optional<int> {
      if (c.code == row.failingCommand) return row.reply;
      return std::nullopt;
    };
    EXPECT_FALSE(r.Run({{0x00, {1}}, {0x40, {2}}})) << row.what;
    EXPECT_EQ(r.program.ErrorCode, row.errorCode) << row.what;
    EXPECT_EQ(r.Of(0x10).size(), row.writes) << row.what;
    EXPECT_EQ(r.Of(0x04).size(), 1u) << row.what;  // nothing after the failure
  }
}

// The device fails the first `failures` writes; PIC24 and PIC32 retry, 10 times at most.
struct RetryCase {
  const char* what;
  SimDeviceBlock device;
  Blocks hex;
  int failures;
  int reply;
  bool programmed;
  size_t writes;
  int errorCode;
};

class BlockRetryTable : public ::testing::TestWithParam<RetryCase> {};

TEST_P(BlockRetryTable, AreBounded) {
  const RetryCase& c = GetParam();
  ProgramRun r(c.device);
  int failed = 0;
  r.sim.reply = [&](const SimCommand& cmd, int) -> std::optional<int> {
    if (cmd.code == 0x10 && failed < c.failures) {
      ++failed;
      return c.reply;
    }
    return std::nullopt;
  };
  EXPECT_EQ(r.Run(c.hex), c.programmed) << c.what;
  EXPECT_EQ(r.Of(0x10).size(), c.writes) << c.what;
  EXPECT_EQ(r.Of(0x04).size(), 1u) << c.what;  // a confirmed page is never erased again
  if (!c.programmed) {
    EXPECT_EQ(r.program.ErrorCode, c.errorCode) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlockRetryTable,
    ::testing::Values(
        RetryCase{"PIC24, four checksum errors", kPic24, {{0x00, {1, 2, 3, 0}}}, 4, 0x8A, true, 5, 0},
        RetryCase{"PIC24, eleven in a row",
                  kPic24,
                  {{0x00, {1, 2, 3, 0}}},
                  1000,
                  0x8A,
                  false,
                  11,
                  ldr::kErrChecksum},
        RetryCase{"PIC24, verification errors",
                  kPic24,
                  {{0x00, {1, 2, 3, 0}}},
                  1000,
                  0x8B,
                  false,
                  11,
                  ldr::kErrVerify},
        RetryCase{"PIC32, ten failures", kPic32, {{0x1D000000, {1}}}, 10, 0x8A, true, 11, 0},
        RetryCase{"PIC32, eleven in a row",
                  kPic32,
                  {{0x1D000000, {1}}},
                  1000,
                  0x8A,
                  false,
                  11,
                  ldr::kErrChecksum}));

// A block that always fails after an earlier block of the same page was written: going back to
// where the page was erased writes that earlier block again, which must not renew the retries.
TEST(BlockRetries, ABlockThatKeepsFailingEndsTheRunEvenWhenTheBlocksBeforeItSucceed) {
  struct Row {
    const char* what;
    SimDeviceBlock device;
    Blocks hex;
    uint32_t failingAddress;  // as sent
    uint32_t goodAddress;
  };
  const Row rows[] = {
      {"PIC24",
       {0x31, 19200, 161, 0x3456, 0x400, 0, 0, 24, 6},
       {{0x00, {1, 2, 3, 0}}, {0x08, {4, 5, 6, 0}}},
       0x04,
       0x00},
      {"PIC32", kPic32, {{0x1D000000, {1}}, {0x1D000010, {2}}}, 0x1D000010, 0x1D000000},
  };
  for (const Row& row : rows) {
    ProgramRun r(row.device);
    r.sim.reply = [&](const SimCommand& c, int) -> std::optional<int> {
      if (c.code == 0x10 && c.address == row.failingAddress) return 0x8A;
      return std::nullopt;
    };
    EXPECT_FALSE(r.Run(row.hex)) << row.what;
    EXPECT_EQ(r.program.ErrorCode, ldr::kErrChecksum) << row.what;
    size_t failing = 0, good = 0;
    for (uint32_t a : r.AddressesOf(0x10)) {
      failing += a == row.failingAddress;
      good += a == row.goodAddress;
    }
    EXPECT_EQ(failing, 11u) << row.what;
    EXPECT_EQ(good, 11u) << row.what;  // written again before each retry of the failing block
  }
}

TEST(EraseRetries, APageWhoseEraseFailedIsErasedAgainBeforeItIsWritten) {
  for (const SimDeviceBlock& block : {kPic24, kPic32}) {
    ProgramRun r(block);
    bool failedOnce = false;
    r.sim.reply = [&](const SimCommand& c, int) -> std::optional<int> {
      if (c.code == 0x04 && !failedOnce) {
        failedOnce = true;
        return 0x8A;
      }
      return std::nullopt;
    };
    const uint32_t start = block.family == 177 ? block.flashStart : 0;
    ASSERT_TRUE(r.Run({{start, {1, 2, 3, 4}}})) << int(block.family);
    const auto erases = r.AddressesOf(0x04);
    ASSERT_EQ(erases.size(), 2u) << int(block.family);
    EXPECT_EQ(erases[0], erases[1]);
    EXPECT_EQ(r.Of(0x10).size(), 1u);
    // The write came after the confirmed erase (the reads that verify it follow).
    std::vector<SimCommand> cmds;
    for (const SimCommand& c : r.sim.Commands())
      if (c.code != 0x08) cmds.push_back(c);
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[2].code, 0x10);
    EXPECT_EQ(r.program.ErasedPages().size(), 1u);
  }
}

// PIC24 pages of one instruction: a block of two instructions spans two pages, and the second
// erase is issued in the middle of the block. A failed write is retried from the block's start,
// so its first instruction is written too.
TEST(BlockRetries, PIC24RetriesTheWholeBlockWhenAPageBeginsInsideIt) {
  ProgramRun r({0x31, 19200, 161, 0x3456, 0x400, 0, 0, 3, 6});
  bool failedOnce = false;
  r.sim.reply = [&](const SimCommand& c, int) -> std::optional<int> {
    if (c.code == 0x10 && !failedOnce) {
      failedOnce = true;
      return 0x8A;
    }
    return std::nullopt;
  };
  ASSERT_TRUE(r.Run({{0x00, {0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66, 0x00}}}));
  EXPECT_EQ(r.AddressesOf(0x04), (std::vector<uint32_t>{0x00, 0x02}));
  EXPECT_EQ(r.AddressesOf(0x10), (std::vector<uint32_t>{0x00, 0x00}));
  const auto flash = r.sim.Flash();
  EXPECT_EQ(flash.at(0), 0x11);
  EXPECT_EQ(flash.at(2), 0x33);
  EXPECT_EQ(flash.at(4), 0x44);
}

// ---- EEPROM and configuration --------------------------------------------------------------

TEST(ProgramEeprom, MidRangeTakesTheHighBaseForLargeDevicesAndHighImages) {
  struct Row {
    const char* what;
    uint32_t flashWords;
    Blocks hex;
    std::vector<uint8_t> wire;
  };
  const Row rows[] = {
      {"the image has data at 0x1E000",
       0x100,
       {{0x1E000, {0x5A}}, {0x1E002, {0xA5}}},
       Wire().Checked(0x02, {0xE0, 0x00, 0x5A}).Checked(0x02, {0xE0, 0x01, 0xA5}).Bytes()},
      // 0x2000 words end at 0x4000 HEX; with the bootloader above them past 0x4200, so EEPROM
      // data is taken from the high base and the usual place is not looked at.
      {"the boot region ends at 0x4200 or above", 0x2000, {{0x4200, {0x77}}}, {}},
      {"the usual base",
       0x100,
       {{0x4200, {0x01}}, {0x4203, {0x02}}, {0x4206, {0x03}}},
       Wire().Checked(0x02, {0x42, 0x00, 0x01}).Checked(0x02, {0x42, 0x03, 0x03}).Bytes()},
  };
  for (const Row& row : rows) {
    ProgramRun r({0x21, 19200, 1, 0x2345, row.flashWords, 0, 0, 0x20, 8});
    ASSERT_TRUE(r.Run(row.hex)) << row.what;
    EXPECT_EQ(r.sim.Received(), row.wire) << row.what << "\n" << cvtest::HexBytes(r.sim.Received());
  }
}

TEST(ProgramConfiguration, PIC24WritesEachUsedConfigurationWordAndStopsAtAFailure) {
  ProgramRun r(kPic24);
  r.sim.reply = [](const SimCommand& c, int) -> std::optional<int> {
    if (c.code == 0x02 && c.address == 0x7FFE04) return 0x8B;
    return std::nullopt;
  };
  EXPECT_FALSE(r.Run({{0xFFFC00, {0xCF, 0xFF, 0, 0}},
                      {0xFFFC05, {0x3F}},
                      {0xFFFC08, {0x12, 0x34, 0, 0}},
                      {0xFFFC0C, {0x56, 0x78, 0, 0}}}));
  EXPECT_EQ(r.sim.Received(), Wire()
                                  .Checked(0x02, {0x7F, 0xFE, 0x00, 0xCF, 0xFF})
                                  .Checked(0x02, {0x7F, 0xFE, 0x02, 0xFF, 0x3F})
                                  .Checked(0x02, {0x7F, 0xFE, 0x04, 0x12, 0x34})
                                  .Bytes());
  EXPECT_EQ(r.program.ErrorCode, ldr::kErrVerify);
}

TEST(Program, AnUnsupportedFamilySendsNothing) {
  ProgramRun r({0x12, 19200, 9, 0x1234, 0x80, 0, 0, 64, 8});
  EXPECT_FALSE(r.Run({{0x00, {1}}}));
  EXPECT_EQ(r.program.ErrorCode, ldr::kErrNotSupported);
  EXPECT_TRUE(r.sim.Received().empty());
}

TEST(Program, ReportsEachNewPercentageOnce) {
  ProgramRun r(kPic18);
  std::vector<int> seen;
  r.program.SetProgressHandler([&](int p) { seen.push_back(p); });
  ASSERT_TRUE(r.Run(
      {{0x00, std::vector<uint8_t>(8, 0)}, {0x10, std::vector<uint8_t>(4, 0)}, {0xF00000, {1, 2, 3, 4}}}));
  // 16 locations: 8 + 4 program bytes, then four EEPROM bytes one at a time.
  EXPECT_EQ(seen, (std::vector<int>{50, 75, 81, 88, 94, 100}));
}

}  // namespace
