#pragma once
// The bootloader's serial command set, one function per command. Every byte the tool sends or
// expects is named here, and the time-out of each reply comes from the tool's timings, so the
// programming loops above read as sequences of commands.
//
// Wire rules: bytes travel one at a time; numbers and addresses go most significant byte first;
// the write commands (0x02, 0x10) end with a checksum byte, the two's complement of the sum of
// every address and data byte after the command byte, so that those bytes and the checksum add
// up to 0 modulo 256. Erase (0x04) and read (0x08) carry no checksum; baud switch (0x20) carries
// nothing. A write or erase is answered with one reply byte.
#include <cstdint>
#include <vector>

#include "loader/cCom.h"
#include "loader/cLoaderTimings.h"

namespace ldr {

// Synchronisation (LoaderSync): 0x80 from the tool, 0x80 back, 0x81 from the tool.
inline constexpr uint8_t kSyncRequest = 0x80;
inline constexpr uint8_t kSyncAnswer = 0x80;
inline constexpr uint8_t kSyncAcknowledge = 0x81;

// Commands.
inline constexpr uint8_t cmdWriteLocation = 0x02;
inline constexpr uint8_t cmdErase = 0x04;
inline constexpr uint8_t cmdRead = 0x08;
inline constexpr uint8_t cmdWriteBlock = 0x10;
inline constexpr uint8_t cmdSwitchBaud = 0x20;

// Reply bytes (LoaderReply).
inline constexpr uint8_t kReplyDone = 0x80;
inline constexpr uint8_t kReplyChecksumError = 0x8A;
inline constexpr uint8_t kReplyVerifyError = 0x8B;

// Programming error codes (TProgram.ErrorCode).
enum : int {
  kErrNone = 0,
  kErrNoReply = 1,
  kErrVerify = 3,
  kErrNotSupported = 4,
  kErrAvrDudeMissing = 16,
  kErrAvrDudeConfigMissing = 17,
  kErrChecksum = 23,
  kErrUnknown = 255,
};

// How an address travels after a command byte.
enum class TAddressForm {
  Word16Pad,  // two bytes and a 0x00 (14-bit mid-range word address)
  Bytes2,     // two bytes (EEPROM location)
  Bytes3,     // three bytes
  Bytes4,     // four bytes (PIC32)
};

class TBootProtocol {
 public:
  TBootProtocol(TComPort& com, const TLoaderTimings& timings) : com_(com), timings_(timings) {}

  // One byte with the reply time-out.
  bool ReadByte(uint8_t& value);
  // count bytes, most significant first, into value; false at the first missing byte (the
  // bytes read until then are in value).
  bool ReadNumber(int count, uint32_t& value);

  void SendSyncRequest() { com_.WriteByte(kSyncRequest); }
  void SendSyncAcknowledge() { com_.WriteByte(kSyncAcknowledge); }

  // 0x08: the device answers with data bytes and then 0x80 (read by the caller).
  void SendRead(uint32_t address, TAddressForm form);
  // 0x04: no checksum.
  void SendErase(uint32_t address, TAddressForm form);
  // 0x10: address, the data bytes, checksum.
  void SendWriteBlock(uint32_t address, TAddressForm form, const std::vector<uint8_t>& data);
  // 0x02: address, one or two data bytes, checksum.
  void SendWriteLocation(uint32_t address, TAddressForm form, const std::vector<uint8_t>& data);
  // 0x20: the device moves to its own baud rate; nothing comes back.
  void SendSwitchBaud() { com_.WriteByte(cmdSwitchBaud); }

  // Reads the reply of an erase or write: kErrNone for 0x80, kErrChecksum for 0x8A, kErrVerify
  // for 0x8B, kErrUnknown for any other byte, kErrNoReply when none came in time.
  int ReadReply();

  // The running sum since the last command byte of a write (TProgram.Checksum).
  uint8_t Checksum() const { return checksum_; }

 private:
  void SendAddress(uint32_t address, TAddressForm form);
  void SendCounted(uint8_t value);

  TComPort& com_;
  const TLoaderTimings& timings_;
  uint8_t checksum_ = 0;
};

}  // namespace ldr
