// The bootloader commands on the wire. The checksum is kept as the bytes go out: it starts at 0
// with each write command byte, every address and data byte is added, and the last byte sent is
// its two's complement.
#include "loader/cLoaderProtocol.h"

namespace ldr {

bool TBootProtocol::ReadByte(uint8_t& value) {
  return com_.ReadByte(value, timings_.ComReadTimeout);
}

bool TBootProtocol::ReadNumber(int count, uint32_t& value) {
  value = 0;
  for (int i = 0; i < count; ++i) {
    uint8_t b = 0;
    if (!ReadByte(b)) return false;
    value = value << 8 | b;
  }
  return true;
}

void TBootProtocol::SendCounted(uint8_t value) {
  checksum_ = static_cast<uint8_t>(checksum_ + value);
  com_.WriteByte(value);
}

void TBootProtocol::SendAddress(uint32_t address, TAddressForm form) {
  switch (form) {
    case TAddressForm::Word16Pad:
      SendCounted(static_cast<uint8_t>(address >> 8));
      SendCounted(static_cast<uint8_t>(address));
      SendCounted(0x00);
      break;
    case TAddressForm::Bytes2:
      SendCounted(static_cast<uint8_t>(address >> 8));
      SendCounted(static_cast<uint8_t>(address));
      break;
    case TAddressForm::Bytes3:
      SendCounted(static_cast<uint8_t>(address >> 16));
      SendCounted(static_cast<uint8_t>(address >> 8));
      SendCounted(static_cast<uint8_t>(address));
      break;
    case TAddressForm::Bytes4:
      SendCounted(static_cast<uint8_t>(address >> 24));
      SendCounted(static_cast<uint8_t>(address >> 16));
      SendCounted(static_cast<uint8_t>(address >> 8));
      SendCounted(static_cast<uint8_t>(address));
      break;
  }
}

void TBootProtocol::SendRead(uint32_t address, TAddressForm form) {
  com_.WriteByte(cmdRead);
  SendAddress(address, form);
}

void TBootProtocol::SendErase(uint32_t address, TAddressForm form) {
  com_.WriteByte(cmdErase);
  SendAddress(address, form);
}

void TBootProtocol::SendWriteBlock(uint32_t address, TAddressForm form, const std::vector<uint8_t>& data) {
  com_.WriteByte(cmdWriteBlock);
  checksum_ = 0;
  SendAddress(address, form);
  for (uint8_t b : data) SendCounted(b);
  com_.WriteByte(static_cast<uint8_t>(-checksum_));
}

void TBootProtocol::SendWriteLocation(uint32_t address, TAddressForm form, const std::vector<uint8_t>& data) {
  com_.WriteByte(cmdWriteLocation);
  checksum_ = 0;
  SendAddress(address, form);
  for (uint8_t b : data) SendCounted(b);
  com_.WriteByte(static_cast<uint8_t>(-checksum_));
}

int TBootProtocol::ReadReply() {
  uint8_t reply = 0;
  if (!ReadByte(reply)) return kErrNoReply;
  switch (reply) {
    case kReplyDone:
      return kErrNone;
    case kReplyChecksumError:
      return kErrChecksum;
    case kReplyVerifyError:
      return kErrVerify;
    default:
      return kErrUnknown;
  }
}

}  // namespace ldr
