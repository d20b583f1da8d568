// Contact and preparation against a scripted port: reset pulse and synchronisation, the
// identification bytes, the overlap test, the reset-vector relocation and read-back, and the
// baud switch.
#include "loader/cLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "loader/cFormReset.h"
#include "support/LoaderTestDoubles.h"

namespace {

using cvtest::RecordingDialogs;
using cvtest::ScriptedPort;
using ldr::TLineFunction;

ldr::TLoaderTimings Quick() {
  ldr::TLoaderTimings t;
  t.ComReadTimeout = 5;
  t.ResetPulse = 5;
  t.SyncReplyWindow = 5;
  t.SyncPoll = 1;
  t.BaudSettle = 20;
  t.BaudSettlePoll = 1;
  return t;
}

// ---- reset pulse and synchronisation ------------------------------------------------------

struct Contact {
  ScriptedPort port;
  RecordingDialogs dialogs;
  ldr::TLoaderTimings timings = Quick();
  ldr::TFormReset reset{port, dialogs, timings};
  Contact() { port.Open(); }
  // The device answers each 0x80 with this byte.
  void AnswerSyncWith(int byte) {
    port.onWrite = [byte](ScriptedPort& p, uint8_t b) {
      if (b == 0x80) p.Queue({byte});
    };
  }
};

TEST(Connect, ResetsSynchronisesAndAcknowledges) {
  Contact c;
  c.AnswerSyncWith(0x80);
  EXPECT_TRUE(c.reset.Connect(true));
  EXPECT_EQ(c.port.written, (std::vector<uint8_t>{0x80, 0x81}));
  EXPECT_EQ(c.port.lines, (std::vector<TLineFunction>{TLineFunction::SetDtr, TLineFunction::ClrDtr}));
  EXPECT_EQ(c.port.purgesAll, 1);
  EXPECT_EQ(c.dialogs.promptShows, 0);
  EXPECT_FALSE(c.reset.Waiting());
}

TEST(Connect, AWrongAnswerStillGetsTheAcknowledgeAndFails) {
  Contact c;
  c.AnswerSyncWith(0x55);
  EXPECT_FALSE(c.reset.Connect(false));
  EXPECT_EQ(c.port.written, (std::vector<uint8_t>{0x80, 0x81}));
}

TEST(Connect, PulsesTheChosenLineOrNone) {
  struct Row {
    const char* what;
    std::function<void(ldr::TFormReset&)> choose;
    std::vector<TLineFunction> lines;
  };
  const Row rows[] = {
      {"DTR by default", [](ldr::TFormReset&) {}, {TLineFunction::SetDtr, TLineFunction::ClrDtr}},
      {"RTS", [](ldr::TFormReset& r) { r.UseRts(true); }, {TLineFunction::SetRts, TLineFunction::ClrRts}},
      {"none", [](ldr::TFormReset& r) { r.UseDtr(false); }, {}},
  };
  for (const Row& row : rows) {
    Contact c;
    c.AnswerSyncWith(0x80);
    row.choose(c.reset);
    EXPECT_TRUE(c.reset.Connect(false)) << row.what;
    EXPECT_EQ(c.port.lines, row.lines) << row.what;
  }
}

TEST(Connect, ARefusedLineIsNoFailure) {
  Contact c;
  c.AnswerSyncWith(0x80);
  c.port.refuseLines = true;
  EXPECT_TRUE(c.reset.Connect(false));
}

TEST(ResetLineChoice, AtMostOneLineIsOn) {
  ldr::TLoaderTimings t;
  ScriptedPort port;
  RecordingDialogs dialogs;
  ldr::TFormReset r(port, dialogs, t);
  EXPECT_TRUE(r.DtrOn());
  EXPECT_FALSE(r.RtsOn());
  r.UseRts(true);
  EXPECT_FALSE(r.DtrOn());
  EXPECT_TRUE(r.RtsOn());
  r.UseDtr(true);
  EXPECT_TRUE(r.DtrOn());
  EXPECT_FALSE(r.RtsOn());
  r.UseRts(false);  // off leaves the other line alone
  EXPECT_TRUE(r.DtrOn());
  r.UseDtr(false);
  EXPECT_FALSE(r.HasResetLine());
}

TEST(Connect, ASilentBoardWithoutThePromptGetsOneAttempt) {
  Contact c;
  EXPECT_FALSE(c.reset.Connect(false));
  EXPECT_EQ(c.port.written, std::vector<uint8_t>(c.timings.SyncTries, 0x80));
  EXPECT_EQ(c.dialogs.promptShows, 0);
}

TEST(Connect, ClosingThePromptEndsTheAttempts) {
  Contact c;
  EXPECT_FALSE(c.reset.Connect(true));
  EXPECT_EQ(c.dialogs.promptShows, 1);
  EXPECT_FALSE(c.dialogs.ResetPromptVisible());
  for (uint8_t b : c.port.written) EXPECT_EQ(b, 0x80);  // never acknowledged
}

TEST(Connect, KeepsTryingWhileThePromptShowsUntilTheUserResetsTheBoard) {
  Contact c;
  c.dialogs.userClosesPrompt = false;
  int pumpsWithPrompt = 0;
  c.dialogs.onPump = [&] {
    // The user presses reset a while after the prompt appeared.
    if (c.dialogs.ResetPromptVisible() && ++pumpsWithPrompt == 20) c.AnswerSyncWith(0x80);
  };
  EXPECT_TRUE(c.reset.Connect(true));
  EXPECT_EQ(c.dialogs.promptShows, 1);
  EXPECT_FALSE(c.dialogs.ResetPromptVisible());  // closed once the board answered
  ASSERT_GE(c.port.written.size(), 2u);
  EXPECT_EQ(c.port.written.back(), 0x81);
  EXPECT_GT(c.port.purgesAll, 1);  // several attempts
}

TEST(Connect, TheResetPulseLastsItsTimeAndLetsMessagesRun) {
  Contact c;
  c.timings.ResetPulse = 60;
  c.AnswerSyncWith(0x80);
  int pumps = 0;
  c.dialogs.onPump = [&] { ++pumps; };
  const auto start = std::chrono::steady_clock::now();
  c.reset.DtrPulse();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  EXPECT_GT(pumps, 1);
  EXPECT_EQ(c.port.lines, (std::vector<TLineFunction>{TLineFunction::SetDtr, TLineFunction::ClrDtr}));
  EXPECT_TRUE(c.port.written.empty());
}

// ---- identification and preparation ---------------------------------------------------------

struct Loader {
  ScriptedPort port;
  RecordingDialogs dialogs;
  ldr::TLoaderTimings timings = Quick();
  ldr::TDevice device;
  std::unique_ptr<cv::THexFile> image = std::make_unique<cv::THexFile>();
  ldr::TProgram program{port, device, *image, timings};
  ldr::TLoader loader{port, device, *image, program, dialogs, timings};
  Loader() { port.Open(); }
};

struct DeviceInfoCase {
  const char* what;
  std::vector<int> bytes;
  uint32_t family;
  uint16_t id;
  uint32_t flashSize, flashStart, flashEnd;
  uint16_t erase;
  bool noErase;
  uint8_t write;
};

class DeviceInfoLayouts : public ::testing::TestWithParam<DeviceInfoCase> {};

TEST_P(DeviceInfoLayouts, IsReadInItsFamilysLayout) {
  const DeviceInfoCase& c = GetParam();
  Loader l;
  for (int b : c.bytes) l.port.incoming.push_back(static_cast<uint8_t>(b));
  ASSERT_TRUE(l.loader.ReadDeviceInfo()) << c.what;
  EXPECT_EQ(l.device.Family, c.family);
  EXPECT_EQ(l.device.DeviceId, c.id);
  EXPECT_EQ(l.device.FlashSize, c.flashSize);
  EXPECT_EQ(l.device.FlashStart, c.flashStart);
  EXPECT_EQ(l.device.FlashEnd, c.flashEnd);
  EXPECT_EQ(l.device.EraseSize, c.erase);
  EXPECT_EQ(l.device.NoErase, c.noErase);
  EXPECT_EQ(l.device.WriteSize, c.write);
  EXPECT_TRUE(l.port.incoming.empty());
  EXPECT_TRUE(l.port.written.empty());  // the device sends it unasked
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceInfoLayouts,
                         ::testing::Values(DeviceInfoCase{"PIC18",
                                                          {4, 0x12, 0x34, 0x00, 0x80, 0x00, 0x00, 0x40, 0x20},
                                                          4,
                                                          0x1234,
                                                          0x8000,
                                                          0,
                                                          0,
                                                          64,
                                                          false,
                                                          32},
                                           DeviceInfoCase{"mid-range with the no-erase bit",
                                                          {1, 0x13, 0x20, 0x00, 0x20, 0x00, 0x80, 0x40, 0x10},
                                                          1,
                                                          0x1320,
                                                          0x2000,
                                                          0,
                                                          0,
                                                          64,
                                                          true,
                                                          16},
                                           DeviceInfoCase{"the no-erase bit means nothing to PIC18",
                                                          {4, 0x00, 0x01, 0x00, 0x10, 0x00, 0x80, 0x40, 0x08},
                                                          4,
                                                          1,
                                                          0x1000,
                                                          0,
                                                          0,
                                                          0x8040,
                                                          false,
                                                          8},
                                           DeviceInfoCase{
                                               "PIC24",
                                               {161, 0x42, 0x05, 0x01, 0x58, 0x00, 0x06, 0x00, 0xC0},
                                               161,
                                               0x4205,
                                               0x15800,
                                               0,
                                               0,
                                               1536,
                                               false,
                                               192},
                                           DeviceInfoCase{"PIC32: flash start and end instead of a size",
                                                          {177, 0x06, 0x61, 0x1D, 0x00, 0x00, 0x00, 0x1D,
                                                           0x01, 0xF0, 0x00, 0x10, 0x00, 0x80},
                                                          177,
                                                          0x0661,
                                                          0,
                                                          0x1D000000,
                                                          0x1D01F000,
                                                          4096,
                                                          false,
                                                          128}));

TEST(DeviceInfo, AMissingByteEndsTheReadAndKeepsTheLaterFields) {
  Loader l;
  l.device.DeviceId = 0x9999;
  l.device.WriteSize = 7;
  l.port.Queue({4, 0x12});  // family, then half of the device id
  EXPECT_FALSE(l.loader.ReadDeviceInfo());
  EXPECT_EQ(l.device.Family, 4u);
  EXPECT_EQ(l.device.DeviceId, 0x9999);
  EXPECT_EQ(l.device.WriteSize, 7);
}

TEST(Identification, FirmwareAndBaudRate) {
  Loader l;
  l.port.Queue({0x23, 0x00, 0x96, 0x00});
  EXPECT_TRUE(l.loader.ReadFirmwareVersion());
  EXPECT_EQ(l.loader.FirmwareVersion, 0x23);
  EXPECT_TRUE(l.loader.ReadBaudRate());
  EXPECT_EQ(l.loader.DeviceBaud, 38400u);
  l.port.Queue({0x01, 0xC2});  // a third byte never comes
  EXPECT_FALSE(l.loader.ReadBaudRate());
  EXPECT_EQ(l.loader.DeviceBaud, 0x01C2u);  // stored all the same
  EXPECT_FALSE(l.loader.ReadFirmwareVersion());
}

struct OverlapCase {
  const char* what;
  uint32_t family;
  uint32_t flashSize;
  uint16_t erase;
  int32_t address;
  bool overlaps;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, CoversTheJumpAreaAndTheBootloader) {
  const OverlapCase& c = GetParam();
  Loader l;
  l.device.Family = c.family;
  l.device.FlashSize = c.flashSize;
  l.device.EraseSize = c.erase;
  l.device.WriteSize = 8;
  l.image->SetEntry(c.address, 0x00, 0);
  EXPECT_EQ(l.loader.WillOverwriteBootloader(), c.overlaps) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Overlap,
    ::testing::Values(
        // PIC18, 0x8000 bytes: from 0x8000-8 to 0x8000+384
        OverlapCase{"PIC18 below the jump area", 4, 0x8000, 64, 0x7FF7, false},
        OverlapCase{"PIC18 first jump-area byte", 4, 0x8000, 64, 0x7FF8, true},
        OverlapCase{"PIC18 last bootloader byte", 4, 0x8000, 64, 0x8000 + 383, true},
        OverlapCase{"PIC18 above the bootloader", 4, 0x8000, 64, 0x8000 + 384, false},
        OverlapCase{"family 5 keeps its last 8 bytes open", 5, 0x8000, 64, 0x8000 + 376, false},
        OverlapCase{"family 5 below them", 5, 0x8000, 64, 0x8000 + 375, true},
        // mid-range: up to 0x4000 whatever the size
        OverlapCase{"mid-range jump area", 1, 0x800, 32, 0x0FF8, true},
        OverlapCase{"mid-range far above a small device", 1, 0x800, 32, 0x3FFF, true},
        OverlapCase{"mid-range configuration words", 1, 0x800, 32, 0x400E, false},
        // PIC24: 0x100 units, 12-byte pages: from 0x200-8 to 0x200+16-16
        OverlapCase{"PIC24 jump area", 161, 0x100, 12, 0x1F8, true},
        OverlapCase{"PIC24 bootloader end trimmed by 16", 161, 0x100, 12, 0x200, false}));

TEST(Relocate, MidRangeWritesTheJumpWordAndFiveWordsOfTheProgram) {
  Loader l;
  l.device.Family = 1;
  l.device.FlashSize = 0x100;  // 0x200 HEX units: jump area at 0x1F8
  l.device.EraseSize = 32;
  l.device.WriteSize = 8;
  for (int i = 0; i < 4; ++i) l.image->SetEntry(i, static_cast<uint8_t>(0x10 + i), 1);
  ASSERT_TRUE(l.loader.RelocateResetVector());
  const uint8_t expected[8] = {0x8A, 0x01, 0x10, 0x11, 0x12, 0x13, 0xFF, 0xFF};
  for (int i = 0; i < 8; ++i) {
    uint8_t mark = 9;
    const uint16_t e = l.image->GetEntry(0x1F8 + i, mark);
    EXPECT_EQ(e & 0xFF, expected[i]) << i;
    EXPECT_TRUE(e & 0x100) << i;                      // every location becomes used
    EXPECT_EQ(mark, (i >= 2 && i < 6) ? 1 : 0) << i;  // marks travel with their source
  }
}

TEST(Relocate, PIC18AndPIC24CopyEightLocations) {
  for (uint32_t family : {4u, 5u, 161u}) {
    Loader l;
    l.device.Family = family;
    l.device.FlashSize = 0x100;
    l.device.EraseSize = 64;
    l.device.WriteSize = 8;
    const int64_t jump = l.device.HexFlashSize() - 8;
    l.image->SetEntry(0, 0xEF, 0);
    l.image->SetEntry(7, 0x07, 0);
    ASSERT_TRUE(l.loader.RelocateResetVector()) << family;
    EXPECT_EQ(l.image->GetEntry(static_cast<int32_t>(jump)), 0x1EF) << family;
    EXPECT_EQ(l.image->GetEntry(static_cast<int32_t>(jump + 1)), 0x1FF)
        << family;  // unused source: 0xFF, used now
    EXPECT_EQ(l.image->GetEntry(static_cast<int32_t>(jump + 7)), 0x107) << family;
  }
}

// The jump area and the bootloader above it take the relocated vector and nothing else: an image
// with data there is not relocated (and left as it was), whoever calls.
TEST(Relocate, AnImageWithDataOverTheJumpAreaOrTheBootloaderIsRefused) {
  for (int64_t offset : {0, 7, 8, 0x17F}) {  // jump area at 0xF8, bootloader 0x100..0x27F
    Loader l;
    l.device.Family = 4;
    l.device.FlashSize = 0x100;
    l.device.EraseSize = 64;
    l.device.WriteSize = 8;
    l.image->SetEntry(0, 0x11, 0);
    l.image->SetEntry(static_cast<int32_t>(0xF8 + offset), 0x22, 0);
    EXPECT_FALSE(l.loader.RelocateResetVector()) << offset;
    EXPECT_EQ(l.image->UsedCount(), 2) << offset;
  }
}

TEST(Relocate, PIC32NeedsNoneAndTooSmallOrUnknownDevicesFail) {
  Loader l;
  l.device.Family = 177;
  l.image->SetEntry(0x1D000000, 0x11, 0);
  EXPECT_TRUE(l.loader.RelocateResetVector());
  EXPECT_EQ(l.image->UsedCount(), 1);

  l.device.Family = 4;
  l.device.FlashSize = 8;  // the jump area would start at 0
  EXPECT_FALSE(l.loader.RelocateResetVector());
  l.device.Family = 9;
  l.device.FlashSize = 0x1000;
  EXPECT_FALSE(l.loader.RelocateResetVector());
  EXPECT_EQ(l.image->UsedCount(), 1);  // unchanged
}

// The scripted device answers each read command with the bytes the test gives.
struct ReadBackCase {
  const char* what;
  uint32_t family;
  std::vector<int> answers;  // everything the device sends, in order
  std::vector<uint8_t> commands;
  std::vector<std::pair<int, uint8_t>> stored;
};

class ReadBackFamilies : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(ReadBackFamilies, ReplacesTheFirstLocationsWithTheDevicesOwn) {
  const ReadBackCase& c = GetParam();
  Loader l;
  l.device.Family = c.family;
  l.image->SetEntry(3, 0x77, 1);  // PIC24 phantom byte: never touched
  l.image->SetEntry(0, 0x55, 1);
  for (int b : c.answers) l.port.incoming.push_back(static_cast<uint8_t>(b));
  ASSERT_TRUE(l.loader.ReadResetVector()) << c.what;
  EXPECT_EQ(l.port.written, c.commands) << c.what;
  for (auto [address, value] : c.stored) {
    uint8_t mark = 0;
    EXPECT_EQ(l.image->GetEntry(address, mark), 0x100 | value) << c.what << " at " << address;
    if (address == 0 || address == 3) {
      EXPECT_EQ(mark, 1) << "marks stay";
    }
  }
}

// The commands of one read-back of locations 0 to 7 per family.
const std::vector<uint8_t> kMidRangeReads = {0x08, 0, 0, 0, 0x08, 0, 1, 0, 0x08, 0, 2, 0, 0x08, 0, 3, 0};
const std::vector<uint8_t> kPic18Reads = {0x08, 0, 0, 0, 0x08, 0, 0, 1, 0x08, 0, 0, 2, 0x08, 0, 0, 3,
                                          0x08, 0, 0, 4, 0x08, 0, 0, 5, 0x08, 0, 0, 6, 0x08, 0, 0, 7};
const std::vector<uint8_t> kPic24Reads = {0x08, 0, 0, 0, 0x08, 0, 0, 2};

std::vector<int> Twice(const std::vector<int>& v) {
  std::vector<int> out = v;
  out.insert(out.end(), v.begin(), v.end());
  return out;
}
std::vector<uint8_t> Twice(const std::vector<uint8_t>& v) {
  std::vector<uint8_t> out = v;
  out.insert(out.end(), v.begin(), v.end());
  return out;
}

const std::vector<int> kMidRangeAnswers = {0x31, 0x8A, 0x80, 0x2F, 0xA0, 0x80,
                                           0x00, 0x01, 0x80, 0x3F, 0xFF, 0x80};
const std::vector<int> kPic18Goto = {0x3C, 0x80, 0xEF, 0x80, 0x00, 0x80, 0xF0, 0x80,
                                     5,    0x80, 6,    0x80, 7,    0x80, 8,    0x80};
const std::vector<int> kPic18NoGoto = {1, 0x80, 2, 0x80, 3, 0x80, 4, 0x80,
                                       5, 0x80, 6, 0x80, 7, 0x80, 8, 0x80};
const std::vector<int> kPic24Answers = {0x04, 0x00, 0x0C, 0x80, 0xCC, 0xAA, 0xBB, 0x80};

// Read and erase carry no checksum: a read-back is believed when a second read gives the same
// bytes (and, on PIC18, they are the bootloader's GOTO).
INSTANTIATE_TEST_SUITE_P(
    Table, ReadBackFamilies,
    ::testing::Values(
        ReadBackCase{
            "mid-range: high byte first, per word, read twice",
            1,
            Twice(kMidRangeAnswers),
            Twice(kMidRangeReads),
            {{0, 0x8A}, {1, 0x31}, {2, 0xA0}, {3, 0x2F}, {4, 0x01}, {5, 0x00}, {6, 0xFF}, {7, 0x3F}}},
        ReadBackCase{"PIC18: one byte per read, a GOTO, read twice",
                     4,
                     Twice(kPic18Goto),
                     Twice(kPic18Reads),
                     {{0, 0x3C}, {1, 0xEF}, {3, 0xF0}, {7, 8}}},
        ReadBackCase{"PIC24: upper, low, high of two instructions, read twice",
                     161,
                     Twice(kPic24Answers),
                     Twice(kPic24Reads),
                     {{0, 0x00}, {1, 0x0C}, {2, 0x04}, {3, 0x77}, {4, 0xAA}, {5, 0xBB}, {6, 0xCC}}},
        ReadBackCase{"PIC32: nothing", 177, {}, {}, {{0, 0x55}}}));

// A read-back that cannot be believed leaves the image as it was: programming would otherwise
// write it over the bootloader's jump.
TEST(ReadBack, AnAnswerThatCannotBeTheBootloadersJumpIsRefused) {
  auto erased = [](int n, std::vector<int> perRead) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), perRead.begin(), perRead.end());
    return out;
  };
  std::vector<int> pic18Other = kPic18Goto;
  pic18Other[0] = 0xFF;  // the second read of location 0 came from elsewhere
  struct Row {
    const char* what;
    uint32_t family;
    std::vector<int> first, second;
  } rows[] = {
      {"PIC18 read twice that differs", 4, kPic18Goto, pic18Other},
      {"PIC18 that is no GOTO, read twice alike", 5, kPic18NoGoto, kPic18NoGoto},
      {"PIC18 erased memory", 4, erased(8, {0xFF, 0x80}), erased(8, {0xFF, 0x80})},
      {"mid-range erased words", 1, erased(4, {0x3F, 0xFF, 0x80}), erased(4, {0x3F, 0xFF, 0x80})},
      {"PIC24 erased instructions", 161, erased(2, {0xFF, 0xFF, 0xFF, 0x80}),
       erased(2, {0xFF, 0xFF, 0xFF, 0x80})},
      {"PIC24 read twice that differs", 172, kPic24Answers, {0x04, 0x00, 0x0C, 0x80, 0xCC, 0xAA, 0xBA, 0x80}},
  };
  for (const Row& row : rows) {
    Loader l;
    l.device.Family = row.family;
    l.image->SetEntry(0, 0x55, 1);
    for (int b : row.first) l.port.incoming.push_back(static_cast<uint8_t>(b));
    for (int b : row.second) l.port.incoming.push_back(static_cast<uint8_t>(b));
    EXPECT_FALSE(l.loader.ReadResetVector()) << row.what;
    EXPECT_EQ(l.image->GetEntry(0), 0x155) << row.what;
    EXPECT_EQ(l.image->UsedCount(), 1) << row.what;
  }
}

TEST(ReadBack, AMissingByteOrAWrongEndFails) {
  {
    Loader l;
    l.device.Family = 4;
    l.port.Queue({0x01, 0x80, 0x02});  // the second read's 0x80 never comes
    EXPECT_FALSE(l.loader.ReadResetVector());
    EXPECT_EQ(l.port.written.size(), 8u);  // stopped after the second read
  }
  {
    Loader l;
    l.device.Family = 4;
    l.port.Queue({0x01, 0x8B});
    EXPECT_FALSE(l.loader.ReadResetVector());
    EXPECT_EQ(l.port.written.size(), 4u);
  }
  Loader l;
  l.device.Family = 9;
  EXPECT_FALSE(l.loader.ReadResetVector());
}

TEST(SwitchBaudRate, SendsNothingWhenTheDeviceRunsAtThePortsRate) {
  Loader l;
  l.port.BaudRate = 38400;
  l.loader.DeviceBaud = 38400;
  EXPECT_TRUE(l.loader.SwitchBaudRate());
  EXPECT_TRUE(l.port.written.empty());
  EXPECT_EQ(l.port.opens, 1);
}

TEST(SwitchBaudRate, SendsTheCommandAndReopensAtTheNewRate) {
  Loader l;
  l.port.BaudRate = 19200;
  l.loader.DeviceBaud = 115200;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(l.loader.SwitchBaudRate());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(l.timings.BaudSettle));
  EXPECT_EQ(l.port.written, std::vector<uint8_t>{0x20});
  EXPECT_EQ(l.port.closes, 1);
  EXPECT_EQ(l.port.baudAtOpen, (std::vector<uint32_t>{19200, 115200}));
  EXPECT_TRUE(l.port.IsOpen());

  Loader refused;
  refused.loader.DeviceBaud = 57600;
  refused.port.failOpen = true;
  EXPECT_FALSE(refused.loader.SwitchBaudRate());
}

}  // namespace
