// The Intel HEX image: records and their results, address handling with and without the raw
// flag, the overflow map, block marks, writing the image back, and files from real producers.
#include "compiler/driver/cHexFile.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

using cv::THexFile;

std::string Lines(const std::vector<std::string>& lines) {
  return plat::JoinLinesCrLf(lines);
}

class HexImage : public testing::Test {
 protected:
  cvtest::ScratchDir dir;
  THexFile hex;

  bool Load(const std::vector<std::string>& lines, bool raw = false) {
    return hex.LoadFromFile(dir.write("image.hex", Lines(lines)), raw);
  }
};

// ---------------------------------------------------------------------------------------------
// Single records

struct RecordCase {
  const char* name;
  const char* line;
  int result;
  friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class HexRecord : public testing::TestWithParam<RecordCase> {};

TEST_P(HexRecord, GivesItsResult) {
  THexFile hex;
  EXPECT_EQ(hex.ParseLine(GetParam().line), GetParam().result) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    HexFile, HexRecord,
    testing::Values(
        RecordCase{"Data", ":0400000080EF00F09D", 0}, RecordCase{"DataLowerCase", ":0400000080ef00f09d", 0},
        RecordCase{"DataWithBlanks", ":04 0000 00 80 EF 00 F0 9D", 0},
        RecordCase{"BlanksAround", "  :0400000080EF00F09D  ", 0},
        RecordCase{"EmptyDataRecord", ":0000000000", 0},
        RecordCase{"DataBadChecksum", ":0400000080EF00F09E", 160}, RecordCase{"EndOfFile", ":00000001FF", 1},
        RecordCase{"EndOfFileAnyChecksum", ":0000000112", 1},
        RecordCase{"EndOfFileNoChecksum", ":00000001", 1}, RecordCase{"ExtendedLinear", ":020000040030CA", 0},
        RecordCase{"ExtendedLinearBadChecksum", ":020000040030CB", 160},
        RecordCase{"ExtendedLinearWrongLength", ":0400000400300000C8", 160},
        RecordCase{"StartLinear", ":040000051D010000D9", 0},
        RecordCase{"StartLinearBadChecksum", ":040000051D010000D8", 160},
        RecordCase{"StartSegment", ":0400000300003800C1", 0}, RecordCase{"SegmentZero", ":020000020000FC", 0},
        RecordCase{"SegmentNotZero", ":020000021000EC", 160}, RecordCase{"UnknownType", ":0000000600FA", 160},
        RecordCase{"Empty", "", 160}, RecordCase{"OnlyBlanks", "   ", 160},
        RecordCase{"NoColon", "0400000080EF00F09D", 160}, RecordCase{"OnlyColon", ":", 160},
        RecordCase{"HeaderCut", ":040000", 160}, RecordCase{"DataCut", ":0400000080EF00", 160},
        RecordCase{"ChecksumMissing", ":0400000080EF00F0", 160},
        RecordCase{"OddLengthChecksumHalf", ":0400000080EF00F09", 160},
        RecordCase{"TextAfterChecksum", ":0400000080EF00F09D0", 160},
        // A pair that is not hexadecimal reads as 0: here data byte 0, checksum FF.
        RecordCase{"NonHexPairReadsZero", ":01000000G0FF", 0}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(HexFile, NonHexPairStoresZero) {
  THexFile hex;
  ASSERT_EQ(hex.ParseLine(":01000000G0FF"), 0);
  EXPECT_EQ(hex.GetEntry(0), 0x0100);
}

TEST(HexFile, BlanksBetweenPairsParseAsWithout) {
  THexFile a, b;
  ASSERT_EQ(a.ParseLine(":0400100001020304E2"), 0);
  ASSERT_EQ(b.ParseLine(": 04 00 10 00 01 02 03 04 E2"), 0);
  for (int32_t address = 0x10; address < 0x14; ++address) {
    EXPECT_EQ(a.GetEntry(address), b.GetEntry(address));
    EXPECT_EQ(a.GetEntry(address), 0x0100 + address - 0x0F);
  }
}

// ---------------------------------------------------------------------------------------------
// Whole files

TEST_F(HexImage, EndRecordAloneSucceeds) {
  EXPECT_TRUE(Load({":00000001FF"}));
  EXPECT_EQ(hex.UsedCount(), 0);
  EXPECT_EQ(hex.FileName(), dir.file("image.hex"));
}

TEST_F(HexImage, EmptyFirstLineFails) {
  EXPECT_FALSE(Load({"", ":0400000080EF00F09D", ":00000001FF"}));
  EXPECT_EQ(hex.FileName(), "");
  EXPECT_EQ(hex.UsedCount(), 0);
}

TEST_F(HexImage, BadChecksumFailsWithItsBytesAlreadyStored) {
  EXPECT_FALSE(Load({":02000000AABB00", ":02000200CCDD00", ":00000001FF"}));
  EXPECT_EQ(hex.GetEntry(0), 0x01AA);
  EXPECT_EQ(hex.GetEntry(1), 0x01BB);
  EXPECT_FALSE(hex.IsUsed(2));  // the load stopped at the first bad record
  EXPECT_EQ(hex.FileName(), "");
}

TEST_F(HexImage, LinesAfterTheEndRecordAreNotRead) {
  EXPECT_TRUE(Load({":0100000055AA", ":00000001FF", "garbage", ":0100010066??"}));
  EXPECT_EQ(hex.UsedCount(), 1);
  EXPECT_EQ(hex.GetEntry(0), 0x0155);
}

TEST_F(HexImage, FileWithoutEndRecordSucceeds) {
  EXPECT_TRUE(Load({":0100000055AA", ":010001006698"}));
  EXPECT_EQ(hex.UsedCount(), 2);
}

TEST_F(HexImage, EveryLineEndIsAccepted) {
  const std::string records[] = {":0100000055AA", ":010001006698", ":00000001FF"};
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string text;
    for (const std::string& r : records) text += r + end;
    EXPECT_TRUE(hex.LoadFromFile(dir.write("ends.hex", text), false)) << end;
    EXPECT_EQ(hex.UsedCount(), 2);
  }
}

TEST_F(HexImage, MissingFileLeavesTheImage) {
  hex.SetEntry(0x10, 0x42, 0);
  ASSERT_TRUE(Load({":00000001FF"}));
  hex.SetEntry(0x10, 0x42, 0);
  EXPECT_FALSE(hex.LoadFromFile(dir.file("missing.hex"), false));
  EXPECT_EQ(hex.GetEntry(0x10), 0x0142);
  EXPECT_EQ(hex.FileName(), "");
}

TEST_F(HexImage, LoadClearsTheImageFirst) {
  hex.SetEntry(0x10, 0x42, 7);
  hex.SetEntry(0x500000, 0x43, 0);
  ASSERT_TRUE(Load({":0100000055AA", ":00000001FF"}));
  EXPECT_FALSE(hex.IsUsed(0x10));
  EXPECT_EQ(hex.OverflowCount(), 0u);
  EXPECT_EQ(hex.UsedCount(), 1);
}

TEST_F(HexImage, ConfigurationBytesDroppedAndEepromMappedWithoutRaw) {
  ASSERT_TRUE(
      Load({":020000040030CA", ":0200010028FFD6", ":0200000400F00A", ":02000000A55AFF", ":00000001FF"}));
  EXPECT_EQ(hex.UsedCount(), 0);
  EXPECT_EQ(hex.OverflowCount(), 0u);
  EXPECT_EQ(hex.GetEepromEntry(0), 0x01A5);
  EXPECT_EQ(hex.GetEepromEntry(1), 0x015A);
  EXPECT_EQ(hex.GetEepromEntry(2), 0x00FF);
  EXPECT_EQ(hex.EepromUsedCount(), 2);
  EXPECT_TRUE(hex.HighData());  // dropped and EEPROM bytes count as high data too
  EXPECT_EQ(hex.UpperAddress(), 0x00F0);
}

TEST_F(HexImage, RawKeepsEveryByteAtItsAddress) {
  ASSERT_TRUE(Load(
      {":020000040030CA", ":0200010028FFD6", ":0200000400F00A", ":02000000A55AFF", ":00000001FF"}, true));
  EXPECT_TRUE(hex.Raw());
  EXPECT_EQ(hex.GetEntry(0x300001), 0x0128);
  EXPECT_EQ(hex.GetEntry(0x300002), 0x01FF);
  EXPECT_EQ(hex.GetEntry(0xF00000), 0x01A5);
  EXPECT_EQ(hex.GetEntry(0xF00001), 0x015A);
  EXPECT_EQ(hex.OverflowCount(), 4u);
  EXPECT_EQ(hex.UsedCount(), 4);
  EXPECT_EQ(hex.EepromUsedCount(), 0);
  EXPECT_FALSE(hex.HighData());  // only a load without raw notes high data
}

TEST_F(HexImage, HighDataFromAddress0x1E000) {
  ASSERT_TRUE(Load({":020000040001F9", ":01DFFF001110", ":00000001FF"}));  // 0x1DFFF
  EXPECT_FALSE(hex.HighData());
  ASSERT_TRUE(Load({":020000040001F9", ":01E00000110E", ":00000001FF"}));  // 0x1E000
  EXPECT_TRUE(hex.HighData());
  EXPECT_EQ(hex.GetEntry(0x1E000), 0x0111);
}

TEST_F(HexImage, RecordRunsPastA64KiBBoundary) {
  ASSERT_TRUE(Load({":04FFFE0001020304F5", ":00000001FF"}));
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(hex.GetEntry(0xFFFE + i), 0x0101 + i) << i;
  // In the EEPROM image only the bytes up to 0xFFFF exist.
  ASSERT_TRUE(Load({":0200000400F00A", ":04FFFE0001020304F5", ":00000001FF"}));
  EXPECT_EQ(hex.GetEepromEntry(0xFFFE), 0x0101);
  EXPECT_EQ(hex.GetEepromEntry(0xFFFF), 0x0102);
  EXPECT_EQ(hex.EepromUsedCount(), 2);
  EXPECT_EQ(hex.UsedCount(), 0);
}

TEST_F(HexImage, DirectMapEndsAt0x20000) {
  ASSERT_TRUE(Load({":020000040002F8", ":020000001122CB", ":00000001FF"}));
  EXPECT_EQ(hex.GetEntry(0x20000), 0x0111);
  EXPECT_EQ(hex.FindOverflow(0x20000), nullptr);
  ASSERT_NE(hex.FindOverflow(0x20001), nullptr);
  EXPECT_EQ(hex.FindOverflow(0x20001)->value, 0x22);
  EXPECT_EQ(hex.FindOverflow(0x20001)->address, 0x20001);
  EXPECT_EQ(hex.UsedCount(), 2);
}

TEST_F(HexImage, SameAddressTwiceKeepsTheLaterByteOnce) {
  ASSERT_TRUE(Load({":020000040050AA", ":0100000011EE", ":0100000022DD", ":00000001FF"}));
  EXPECT_EQ(hex.GetEntry(0x500000), 0x0122);
  EXPECT_EQ(hex.OverflowCount(), 1u);
  EXPECT_EQ(hex.UsedCount(), 1);
}

TEST_F(HexImage, UpperAddressFromTheLastExtendedRecord) {
  ASSERT_TRUE(Load({":020000040001F9", ":020000040003F7", ":0100000011EE", ":00000001FF"}));
  EXPECT_EQ(hex.UpperAddress(), 3);
  EXPECT_EQ(hex.GetEntry(0x30000), 0x0111);
}

// ---------------------------------------------------------------------------------------------
// Entries, overflow and marks

TEST(HexFile, NeverWrittenLocations) {
  THexFile hex;
  for (int32_t address : {0, 0x20000, 0x20001, -1, 0x7FFFFFFF}) {
    uint8_t extra = 9;
    EXPECT_EQ(hex.GetEntry(address, extra), 0x00FF) << address;
    EXPECT_EQ(extra, 0);
    EXPECT_FALSE(hex.IsUsed(address));
  }
  EXPECT_EQ(hex.GetEepromEntry(-1), 0x00FF);
  EXPECT_EQ(hex.GetEepromEntry(65536), 0x00FF);
  EXPECT_EQ(THexFile::EepromSize(), 65536);
}

TEST(HexFile, SetEntryCountsEachLocationOnce) {
  THexFile hex;
  hex.SetEntry(5, 0x12, 3);
  hex.SetEntry(5, 0x13, 4);
  hex.SetEntry(0x40000, 0x14, 0);
  hex.SetEntry(0x40000, 0x15, 1);
  hex.SetEntry(-8, 0x16, 0);
  uint8_t extra = 0;
  EXPECT_EQ(hex.GetEntry(5, extra), 0x0113);
  EXPECT_EQ(extra, 4);
  EXPECT_EQ(hex.GetEntry(0x40000, extra), 0x0115);
  EXPECT_EQ(extra, 1);
  EXPECT_EQ(hex.GetEntry(-8), 0x0116);
  EXPECT_EQ(hex.UsedCount(), 3);
  hex.Clear();
  EXPECT_EQ(hex.UsedCount(), 0);
  EXPECT_EQ(hex.OverflowCount(), 0u);
  EXPECT_FALSE(hex.IsUsed(5));
}

TEST(HexFile, OverflowLookupAfterManyStoresInAnyOrder) {
  THexFile hex;
  std::mt19937 random(7);
  std::map<int32_t, uint8_t> expected;
  for (int i = 0; i < 20000; ++i) {
    const int32_t address = static_cast<int32_t>(random());
    if (address >= 0 && address <= THexFile::kDirectTop) continue;
    const uint8_t value = static_cast<uint8_t>(random());
    hex.SetEntry(address, value, 0);
    expected[address] = value;
  }
  EXPECT_EQ(hex.OverflowCount(), expected.size());
  EXPECT_EQ(hex.UsedCount(), static_cast<int32_t>(expected.size()));
  for (const auto& [address, value] : expected) {
    const cv::TCodeItemEx* item = hex.FindOverflow(address);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->value, value);
  }
}

struct MarkCase {
  const char* name;
  int32_t address;
  int32_t size;
  int32_t start;       // expected result
  int32_t markedFrom;  // expected marked range (empty when from > to)
  int32_t markedTo;
  friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
};

class HexMarkBlock : public testing::TestWithParam<MarkCase> {};

TEST_P(HexMarkBlock, MarksTheAlignedBlock) {
  const MarkCase& c = GetParam();
  THexFile hex;
  // Data on both sides of the direct map's end, and far out.
  hex.SetEntry(0x1FFC0, 0x11, 0);
  hex.SetEntry(0x20010, 0x22, 0);
  hex.SetEntry(0x7FFFFFF0, 0x33, 0);
  const int32_t used = hex.UsedCount();
  EXPECT_EQ(hex.MarkBlock(c.address, c.size, 1), c.start);
  EXPECT_EQ(hex.UsedCount(), used);  // marks never make a location used
  const int64_t probes[] = {c.markedFrom - 1LL, c.markedFrom,     c.markedFrom + 1LL, c.markedTo - 1LL,
                            c.markedTo,         c.markedTo + 1LL, c.address};
  for (int64_t probe : probes) {
    if (probe < INT32_MIN || probe > INT32_MAX) continue;
    uint8_t extra = 0;
    hex.GetEntry(static_cast<int32_t>(probe), extra);
    const bool inside = probe >= c.markedFrom && probe <= c.markedTo;
    EXPECT_EQ(extra, inside ? 1 : 0) << "address " << probe;
  }
}

INSTANTIATE_TEST_SUITE_P(
    HexFile, HexMarkBlock,
    testing::Values(MarkCase{"InsideTheDirectMap", 0x1234, 0x40, 0x1200, 0x1200, 0x123F},
                    MarkCase{"AtBlockStart", 0x1200, 0x40, 0x1200, 0x1200, 0x123F},
                    MarkCase{"EndsAtTheLastDirectLocation", 0x1FFF0, 0x40, 0x1FFC0, 0x1FFC0, 0x1FFFF},
                    // Both sides of the direct map's end are marked, also locations that hold no data.
                    MarkCase{"AcrossTheDirectMapEnd", 0x20005, 0x40, 0x20000, 0x20000, 0x2003F},
                    MarkCase{"BeyondTheDirectMap", 0x300007, 0x40, 0x300000, 0x300000, 0x30003F},
                    MarkCase{"NegativeAddressRoundsDown", -5, 0x10, -16, -16, -1},
                    MarkCase{"SizeOne", 0x77, 1, 0x77, 0x77, 0x77},
                    MarkCase{"SizeZeroMarksNothing", 0x77, 0, 0x77, 1, 0},
                    MarkCase{"SizeNegativeMarksNothing", 0x77, -4, 0x77, 1, 0},
                    MarkCase{"EndsAtTheTop", 0x7FFFFFF3, 0x10, 0x7FFFFFF0, 0x7FFFFFF0, 0x7FFFFFFF},
                    MarkCase{"PastTheTopIsNotMarked", 0x7FFFFFF0, 0x3000000, 0x7E000000, 1, 0}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST(HexFile, HugeBlockBeyondTheDirectMapMarksOnlyLocationsWithData) {
  THexFile hex;
  hex.SetEntry(0x1000010, 0x22, 0);
  EXPECT_EQ(hex.MarkBlock(0x1000000, 0x1000000, 2), 0x1000000);
  uint8_t extra = 0;
  hex.GetEntry(0x1000010, extra);
  EXPECT_EQ(extra, 2);
  hex.GetEntry(0x1000011, extra);
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(hex.OverflowCount(), 1u);
}

TEST(HexFile, MarkedEmptyLocationStaysUnused) {
  THexFile hex;
  hex.MarkBlock(0x400000, 16, 1);
  EXPECT_FALSE(hex.IsUsed(0x400003));
  uint8_t extra = 0;
  EXPECT_EQ(hex.GetEntry(0x400003, extra), 0x00FF);
  EXPECT_EQ(extra, 1);
  // Storing data there later makes it used.
  hex.SetEntry(0x400003, 0x44, 1);
  EXPECT_EQ(hex.UsedCount(), 1);
  EXPECT_EQ(hex.GetEntry(0x400003), 0x0144);
}

// ---------------------------------------------------------------------------------------------
// Writing the image

TEST(HexFile, SaveWritesExtendedAddressesDataAndEnd) {
  THexFile hex;
  for (int i = 0; i < 18; ++i) hex.SetEntry(0x100 + i, static_cast<uint8_t>(i), 0);
  hex.SetEntry(0x300001, 0x28, 0);
  const std::vector<std::string> expected = {
      ":020000040000FA", ":10010000000102030405060708090A0B0C0D0E0F77",
      ":020110001011CC", ":020000040030CA",
      ":0100010028D6",   ":00000001FF",
  };
  EXPECT_EQ(hex.SaveToText(), Lines(expected));
}

TEST_F(HexImage, SavedImageLoadsBackTheSame) {
  THexFile original;
  std::mt19937 random(11);
  for (int i = 0; i < 3000; ++i) {
    const int32_t address = static_cast<int32_t>(random() % 0x50000);
    original.SetEntry(address, static_cast<uint8_t>(random()), 0);
  }
  original.SetEntry(-2, 0xAB, 0);  // upper address 0xFFFF
  original.SetEntry(0x7FFFFFFF, 0xCD, 0);
  ASSERT_TRUE(original.SaveToFile(dir.file("round.hex")));
  ASSERT_TRUE(hex.LoadFromFile(dir.file("round.hex"), true));
  EXPECT_EQ(hex.UsedCount(), original.UsedCount());
  for (int32_t address = 0; address < 0x50000; ++address) {
    ASSERT_EQ(hex.GetEntry(address), original.GetEntry(address)) << address;
  }
  EXPECT_EQ(hex.GetEntry(-2), 0x01AB);
  EXPECT_EQ(hex.GetEntry(0x7FFFFFFF), 0x01CD);
}

TEST_F(HexImage, SavedEepromGoesBackToTheEepromImage) {
  ASSERT_TRUE(Load({":020000001122CB", ":0200000400F00A", ":02000000A55AFF", ":00000001FF"}));
  ASSERT_TRUE(hex.SaveToFile(dir.file("again.hex")));
  THexFile back;
  ASSERT_TRUE(back.LoadFromFile(dir.file("again.hex"), false));
  EXPECT_EQ(back.GetEntry(0), 0x0111);
  EXPECT_EQ(back.GetEntry(1), 0x0122);
  EXPECT_EQ(back.GetEepromEntry(0), 0x01A5);
  EXPECT_EQ(back.GetEepromEntry(1), 0x015A);
  EXPECT_EQ(back.UsedCount(), 2);
  EXPECT_EQ(back.EepromUsedCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// Files from real producers

// Runs a tool in the scratch folder; the test fails with its output when it does not succeed.
void RunTool(const std::string& folder, const std::string& program, std::vector<std::string> args) {
  plat::ProcessOptions options;
  options.program = program;
  options.args = std::move(args);
  options.workingFolder = folder;
  options.timeoutMs = 30000;
  const plat::ProcessResult result = plat::RunProcess(options);
  ASSERT_TRUE(result.Succeeded()) << program << ": " << result.Describe() << "\n"
                                  << result.output << result.errorOutput;
}

// A PIC18 program assembled by gpasm: code, a table, configuration words and EEPROM data.
const char* const kPic18Source =
    "\tLIST p=18F25K22\n"
    "\t#include <p18f25k22.inc>\n"
    "\tCONFIG FOSC = INTIO67, WDTEN = OFF\n"
    "\torg 0x0000\n"
    "\tgoto start\n"
    "\torg 0x0100\n"
    "start:\n"
    "\tmovlw 0x55\n"
    "\tmovwf LATB, 0\n"
    "\tbra start\n"
    "\torg 0x7FF0\n"
    "\tdb 0x11, 0x22, 0x33, 0x44\n"
    "\torg 0xF00000\n"
    "\tde 0xA5, 0x5A\n"
    "\tend\n";

// The instruction words, little-endian: GOTO 0x100 is EF80 F000, MOVLW 0x55 is 0E55, MOVWF
// LATB (0xF8A, access bank) is 6E8A, BRA back to 0x100 from 0x104 is D7FD.
const std::vector<std::pair<int32_t, uint8_t>> kPic18Program = {
    {0x0000, 0x80}, {0x0001, 0xEF}, {0x0002, 0x00}, {0x0003, 0xF0}, {0x0100, 0x55},
    {0x0101, 0x0E}, {0x0102, 0x8A}, {0x0103, 0x6E}, {0x0104, 0xFD}, {0x0105, 0xD7},
    {0x7FF0, 0x11}, {0x7FF1, 0x22}, {0x7FF2, 0x33}, {0x7FF3, 0x44},
};

TEST_F(HexImage, Pic18ProgramAssembledByGpasm) {
  if (!plat::FindProgram("gpasm")) GTEST_SKIP() << "gpasm is not installed";
  dir.write("x.asm", kPic18Source);
  ASSERT_NO_FATAL_FAILURE(RunTool(dir.path(), "gpasm", {"-p18f25k22", "-o", "x.hex", "x.asm"}));

  ASSERT_TRUE(hex.LoadFromFile(dir.file("x.hex"), false));
  for (const auto& [address, value] : kPic18Program) {
    EXPECT_EQ(hex.GetEntry(address), 0x0100 | value) << std::hex << address;
  }
  EXPECT_FALSE(hex.IsUsed(0x0004));
  EXPECT_FALSE(hex.IsUsed(0x00FF));
  EXPECT_EQ(hex.UsedCount(), static_cast<int32_t>(kPic18Program.size()));  // no configuration
  EXPECT_EQ(hex.OverflowCount(), 0u);
  EXPECT_EQ(hex.GetEepromEntry(0), 0x01A5);
  EXPECT_EQ(hex.GetEepromEntry(1), 0x015A);
  EXPECT_EQ(hex.EepromUsedCount(), 2);
  EXPECT_TRUE(hex.HighData());

  // With the raw flag the configuration bytes and the EEPROM data keep their addresses.
  // CONFIG1H holds FOSC = INTIO67 (1000) with PRICLKEN on: 0x28; CONFIG2H WDTEN = OFF: 0x3C.
  ASSERT_TRUE(hex.LoadFromFile(dir.file("x.hex"), true));
  EXPECT_EQ(hex.GetEntry(0x300001), 0x0128);
  EXPECT_EQ(hex.GetEntry(0x300003), 0x013C);
  EXPECT_EQ(hex.GetEntry(0xF00000), 0x01A5);
  EXPECT_EQ(hex.GetEntry(0xF00001), 0x015A);
  EXPECT_EQ(hex.GetEntry(0x0100), 0x0155);
  EXPECT_EQ(hex.EepromUsedCount(), 0);
}

TEST_F(HexImage, GpasmFileWrittenBackLoadsTheSame) {
  if (!plat::FindProgram("gpasm")) GTEST_SKIP() << "gpasm is not installed";
  dir.write("x.asm", kPic18Source);
  ASSERT_NO_FATAL_FAILURE(RunTool(dir.path(), "gpasm", {"-p18f25k22", "-o", "x.hex", "x.asm"}));
  ASSERT_TRUE(hex.LoadFromFile(dir.file("x.hex"), true));
  ASSERT_TRUE(hex.SaveToFile(dir.file("y.hex")));
  THexFile back;
  ASSERT_TRUE(back.LoadFromFile(dir.file("y.hex"), true));
  EXPECT_EQ(back.UsedCount(), hex.UsedCount());
  for (int32_t address : {0x0, 0x3, 0x100, 0x105, 0x7FF3, 0x300001, 0x30000D, 0xF00001}) {
    EXPECT_EQ(back.GetEntry(address), hex.GetEntry(address)) << std::hex << address;
  }
}

// A PIC32-style image from objcopy: extended linear addresses 0x1D00 and a start-address record.
TEST_F(HexImage, Pic32ImageWrittenByObjcopy) {
  const std::string prefix = "mipsel-linux-gnu-";
  if (!plat::FindProgram(prefix + "objcopy")) GTEST_SKIP() << "the mipsel binutils are not installed";
  dir.write("m.s", "\t.section .text\n\t.globl _start\n_start:\n\t.byte 0x10,0x20,0x30,0x40,0x50\n");
  ASSERT_NO_FATAL_FAILURE(RunTool(dir.path(), prefix + "as", {"-EL", "-o", "m.o", "m.s"}));
  ASSERT_NO_FATAL_FAILURE(
      RunTool(dir.path(), prefix + "ld",
              {"-EL", "-static", "-Ttext=0x1D000000", "-e", "_start", "-o", "m.elf", "m.o"}));
  ASSERT_NO_FATAL_FAILURE(
      RunTool(dir.path(), prefix + "objcopy", {"-O", "ihex", "-j", ".text", "m.elf", "m.hex"}));
  ASSERT_NE(dir.read("m.hex").find(":04000005"), std::string::npos);  // the record type 05 is there

  ASSERT_TRUE(hex.LoadFromFile(dir.file("m.hex"), true));
  const uint8_t expected[] = {0x10, 0x20, 0x30, 0x40, 0x50};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(hex.GetEntry(0x1D000000 + i), 0x0100 | expected[i]) << i;
  EXPECT_EQ(hex.UsedCount(), static_cast<int32_t>(hex.OverflowCount()));
  EXPECT_EQ(hex.UpperAddress(), 0x1D00);
}

TEST(HexFile, OneGlobalImage) {
  EXPECT_EQ(&cv::HexFile(), &cv::HexFile());
}

}  // namespace
