// The bootloader commands on the wire, against a scripted port: every command's bytes in each
// address form, the checksum, the reply bytes and multi-byte numbers.
#include "loader/cLoaderProtocol.h"

#include <gtest/gtest.h>

#include "support/LoaderTestDoubles.h"

namespace {

using ldr::TAddressForm;
using ldr::TBootProtocol;

struct Fixture {
  cvtest::ScriptedPort port;
  ldr::TLoaderTimings timings;
  TBootProtocol protocol{port, timings};
  Fixture() {
    timings.ComReadTimeout = 5;
    port.Open();
  }
};

struct CommandCase {
  const char* what;
  std::function<void(TBootProtocol&)> send;
  std::vector<uint8_t> bytes;
};

class CommandBytes : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandBytes, AreSentInOrder) {
  Fixture f;
  GetParam().send(f.protocol);
  EXPECT_EQ(f.port.written, GetParam().bytes) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandBytes,
    ::testing::Values(CommandCase{"read, mid-range word",
                                  [](TBootProtocol& p) { p.SendRead(0x1234, TAddressForm::Word16Pad); },
                                  {0x08, 0x12, 0x34, 0x00}},
                      CommandCase{"read, three bytes",
                                  [](TBootProtocol& p) { p.SendRead(0x012345, TAddressForm::Bytes3); },
                                  {0x08, 0x01, 0x23, 0x45}},
                      CommandCase{"erase, three bytes",
                                  [](TBootProtocol& p) { p.SendErase(0xABCDEF, TAddressForm::Bytes3); },
                                  {0x04, 0xAB, 0xCD, 0xEF}},
                      CommandCase{"erase, four bytes",
                                  [](TBootProtocol& p) { p.SendErase(0x1D000040, TAddressForm::Bytes4); },
                                  {0x04, 0x1D, 0x00, 0x00, 0x40}},
                      CommandCase{"erase, mid-range word",
                                  [](TBootProtocol& p) { p.SendErase(0x00F0, TAddressForm::Word16Pad); },
                                  {0x04, 0x00, 0xF0, 0x00}},
                      // 0x00+0x00+0x10 + 0x01+0x02+0x03+0x04 = 0x1A; 0x100 - 0x1A = 0xE6
                      CommandCase{"write block with its checksum",
                                  [](TBootProtocol& p) {
                                    p.SendWriteBlock(0x10, TAddressForm::Bytes3, {1, 2, 3, 4});
                                  },
                                  {0x10, 0x00, 0x00, 0x10, 0x01, 0x02, 0x03, 0x04, 0xE6}},
                      // the sum 0x100 wraps to 0: the checksum is 0x00, not 0x100
                      CommandCase{"write block whose bytes already add up to 0",
                                  [](TBootProtocol& p) {
                                    p.SendWriteBlock(0x00, TAddressForm::Bytes3, {0x80, 0x80});
                                  },
                                  {0x10, 0x00, 0x00, 0x00, 0x80, 0x80, 0x00}},
                      CommandCase{
                          "write location, EEPROM",
                          [](TBootProtocol& p) { p.SendWriteLocation(0x0003, TAddressForm::Bytes2, {0xA5}); },
                          {0x02, 0x00, 0x03, 0xA5, 0x58}},
                      CommandCase{"write location, PIC24 configuration",
                                  [](TBootProtocol& p) {
                                    p.SendWriteLocation(0x7FFE00, TAddressForm::Bytes3, {0xCF, 0xFF});
                                  },
                                  {0x02, 0x7F, 0xFE, 0x00, 0xCF, 0xFF, 0xB5}},
                      CommandCase{"switch baud", [](TBootProtocol& p) { p.SendSwitchBaud(); }, {0x20}},
                      CommandCase{"synchronisation",
                                  [](TBootProtocol& p) {
                                    p.SendSyncRequest();
                                    p.SendSyncAcknowledge();
                                  },
                                  {0x80, 0x81}}));

TEST(Checksum, MakesTheBytesAfterTheCommandAddUpToZero) {
  for (int seed = 0; seed < 50; ++seed) {
    Fixture f;
    std::vector<uint8_t> data;
    for (int i = 0; i < 1 + seed % 17; ++i) data.push_back(static_cast<uint8_t>(seed * 37 + i * 101));
    f.protocol.SendWriteBlock(static_cast<uint32_t>(seed * 0x10307), TAddressForm::Bytes4, data);
    unsigned sum = 0;
    for (size_t i = 1; i < f.port.written.size(); ++i) sum += f.port.written[i];
    EXPECT_EQ(sum % 256, 0u) << seed;
    EXPECT_EQ(f.port.written.size(), 1 + 4 + data.size() + 1);
  }
}

TEST(Checksum, StartsAfreshWithEachWriteCommand) {
  Fixture f;
  f.protocol.SendWriteBlock(0x10, TAddressForm::Bytes3, {0x55});
  f.port.written.clear();
  f.protocol.SendWriteLocation(0x0000, TAddressForm::Bytes2, {0x01});
  EXPECT_EQ(f.port.written, (std::vector<uint8_t>{0x02, 0x00, 0x00, 0x01, 0xFF}));
}

struct ReplyCase {
  std::vector<int> incoming;
  int code;
};

class Replies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(Replies, GiveTheirErrorCode) {
  Fixture f;
  for (int b : GetParam().incoming) f.port.incoming.push_back(static_cast<uint8_t>(b));
  EXPECT_EQ(f.protocol.ReadReply(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Replies,
    ::testing::Values(ReplyCase{{0x80}, ldr::kErrNone}, ReplyCase{{0x8A}, ldr::kErrChecksum},
                      ReplyCase{{0x8B}, ldr::kErrVerify}, ReplyCase{{0x00}, ldr::kErrUnknown},
                      ReplyCase{{0x81}, ldr::kErrUnknown}, ReplyCase{{}, ldr::kErrNoReply}));

TEST(ReadNumber, TakesTheMostSignificantByteFirstAndKeepsWhatCameBeforeAGap) {
  Fixture f;
  f.port.Queue({0x00, 0x96, 0x00});
  uint32_t v = 0;
  EXPECT_TRUE(f.protocol.ReadNumber(3, v));
  EXPECT_EQ(v, 38400u);
  f.port.Queue({0x01, 0x02});
  EXPECT_FALSE(f.protocol.ReadNumber(4, v));
  EXPECT_EQ(v, 0x0102u);
}

}  // namespace
