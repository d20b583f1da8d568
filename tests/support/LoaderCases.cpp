// The family cases. Each device is small, so that every block of a whole run can be written out:
// the reset vector read back twice first (not for PIC32), the baud switch when the device runs at
// 38400 (the tool starts at 19200 on a named port), then each erase and write in address order,
// then EEPROM or configuration locations, and last the read-back of the bootloader's jump and of
// the jump area that verifies them.
#include "support/LoaderCases.h"

#include <cstdio>
#include <stdexcept>

namespace cvtest {

Wire& Wire::Raw(std::initializer_list<int> bytes) {
  for (int b : bytes) bytes_.push_back(static_cast<uint8_t>(b));
  return *this;
}

Wire& Wire::Raw(const std::vector<uint8_t>& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

Wire& Wire::Checked(int command, std::initializer_list<int> bytes) {
  std::vector<uint8_t> v;
  for (int b : bytes) v.push_back(static_cast<uint8_t>(b));
  return Checked(command, v);
}

Wire& Wire::Checked(int command, const std::vector<uint8_t>& bytes) {
  bytes_.push_back(static_cast<uint8_t>(command));
  unsigned sum = 0;
  for (uint8_t b : bytes) {
    bytes_.push_back(b);
    sum += b;
  }
  bytes_.push_back(static_cast<uint8_t>((0x100 - (sum & 0xFF)) & 0xFF));
  return *this;
}

Wire& Wire::ReadEight(int family, uint32_t from) {
  auto read = [&](uint32_t address) {
    Raw({0x08, static_cast<int>(address >> 16), static_cast<int>((address >> 8) & 0xFF),
         static_cast<int>(address & 0xFF)});
  };
  if (family == 1) {
    for (uint32_t word = from / 2; word < from / 2 + 4; ++word)
      Raw({0x08, static_cast<int>(word >> 8), static_cast<int>(word & 0xFF), 0x00});
  } else if (family >= 161 && family <= 172) {
    read(from / 2);
    read(from / 2 + 2);
  } else {
    for (uint32_t a = from; a < from + 8; ++a) read(a);
  }
  return *this;
}

namespace {

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<uint8_t> Ff(int n) {
  return std::vector<uint8_t>(static_cast<size_t>(n), 0xFF);
}

// PIC18 (families 4 and 5): 128 bytes of flash, erase blocks of 64, write blocks of 8.
FamilyCase Pic18(uint8_t family) {
  FamilyCase c;
  c.name = "Family" + std::to_string(family);
  c.device = {0x12, 19200, family, 0x1234, 0x80, 0, 0, 64, 8};
  c.hex = {{0x0000, {0xEF, 0x08, 0xF0, 0x00}},
           {0x0010, {0x01, 0x02, 0x03, 0x04}},
           {0xF00000, {0x5A}},
           {0xF00003, {0xA5}},
           {0x300000, {0x12}}};  // configuration: not programmed
  // The bootloader's own reset vector: GOTO 0x7878 (words 0xEF3C, 0xF000, little-endian).
  const std::vector<uint8_t> boot = {0x3C, 0xEF, 0x00, 0xF0, 0x12, 0x34, 0x56, 0x78};
  for (uint32_t i = 0; i < boot.size(); ++i) c.deviceFlash[i] = boot[i];
  Wire w;
  w.Raw({0x80, 0x81});
  w.ReadEight(family, 0);  // the device's reset vector, read twice
  w.ReadEight(family, 0);
  w.Raw({0x04, 0x00, 0x00, 0x00})  // erase block 0..63
      .Checked(0x10, Cat({{0x00, 0x00, 0x00}, boot}))
      .Checked(0x10,
               {0x00, 0x00, 0x10, 0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF})  // block 0..63 erased
      .Raw({0x04, 0x00, 0x00, 0x40})                                                // erase block 64..127
      .Checked(0x10, {0x00, 0x00, 0x78, 0xEF, 0x08, 0xF0, 0x00, 0xFF, 0xFF, 0xFF, 0xFF})  // the jump area
      .Raw({0x02, 0x00, 0x00, 0x5A, 0xA6})                                                // EEPROM 0
      .Raw({0x02, 0x00, 0x03, 0xA5, 0x58});                                               // EEPROM 3
  w.ReadEight(family, 0);     // verified: the bootloader's jump
  w.ReadEight(family, 0x78);  // and the jump area
  c.programmingRun = w.Bytes();
  c.flashAfter = {{0x00, 0x3C}, {0x01, 0xEF}, {0x07, 0x78}, {0x10, 0x01}, {0x13, 0x04}, {0x14, 0xFF},
                  {0x78, 0xEF}, {0x79, 0x08}, {0x7A, 0xF0}, {0x7B, 0x00}, {0x7C, 0xFF}};
  return c;
}

// Mid-range: 256 words (512 HEX units), erase blocks of 32 HEX units, write blocks of 8, at 38400.
FamilyCase MidRange() {
  FamilyCase c;
  c.name = "Family1";
  c.device = {0x21, 38400, 1, 0x2345, 0x100, 0, 0, 0x0020, 8};
  c.hex = {{0x0000, {0x12, 0x30, 0x34, 0x28}},
           {0x0020, {0x55, 0x3F, 0xAA, 0x3F}},
           {0x400E, {0xFF, 0x3F}},  // configuration word: not programmed
           {0x4200, {0x11}},        // EEPROM data, one byte every two HEX units
           {0x4202, {0x22}}};
  const std::vector<uint8_t> boot = {0x8A, 0xD5, 0xA0, 0x2F, 0x00, 0x00, 0x00, 0x00};
  for (uint32_t i = 0; i < boot.size(); ++i) c.deviceFlash[i] = boot[i];
  Wire w;
  w.Raw({0x80, 0x81});
  w.ReadEight(1, 0);  // the device's reset vector, read twice
  w.ReadEight(1, 0);
  w.Raw({0x20})                                                                           // baud switch
      .Raw({0x04, 0x00, 0x00, 0x00})                                                      // erase 0..31
      .Checked(0x10, {0x00, 0x00, 0x00, 0x8A, 0x15, 0xA0, 0x2F, 0x00, 0x00, 0x00, 0x00})  // high bytes & 0x3F
      .Raw({0x04, 0x00, 0x10, 0x00})                                                      // erase 32..63
      .Checked(0x10, {0x00, 0x10, 0x00, 0x55, 0x3F, 0xAA, 0x3F, 0xFF, 0x3F, 0xFF, 0x3F})
      .Raw({0x04, 0x00, 0xF0, 0x00})                                                      // erase 480..511
      .Checked(0x10, {0x00, 0xFC, 0x00, 0x8A, 0x01, 0x12, 0x30, 0x34, 0x28, 0xFF, 0x3F})  // jump area
      .Checked(0x02, {0x42, 0x00, 0x11})
      .Checked(0x02, {0x42, 0x01, 0x22});
  w.ReadEight(1, 0);  // verified: the bootloader's jump and the jump area
  w.ReadEight(1, 0x1F8);
  c.programmingRun = w.Bytes();
  c.flashAfter = {{0x00, 0x8A},  {0x01, 0x15},  {0x20, 0x55},  {0x23, 0x3F},  {0x25, 0x3F},
                  {0x1F8, 0x8A}, {0x1F9, 0x01}, {0x1FA, 0x12}, {0x1FD, 0x28}, {0x1FF, 0x3F}};
  return c;
}

// PIC24: 1024 program-counter units (2048 HEX units), erase pages of 12 bytes (4 instructions),
// write blocks of 6 bytes (2 instructions).
FamilyCase Pic24(uint8_t family) {
  FamilyCase c;
  c.name = "Family" + std::to_string(family);
  c.device = {0x31, 19200, family, 0x3456, 0x400, 0, 0, 12, 6};
  c.hex = {{0x0000, {0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}},
           {0x0100, {0x11, 0x22, 0x33, 0x00}},
           {0xFFFC00, {0xCF, 0xFF, 0x00, 0x00}}};  // a configuration word
  c.deviceFlash = {{0, 0x00}, {1, 0x0C}, {2, 0x04}, {4, 0xAA}, {5, 0xBB}, {6, 0xCC}};
  Wire w;
  w.Raw({0x80, 0x81});
  w.ReadEight(family, 0);  // the device's reset vector, read twice
  w.ReadEight(family, 0);
  w.Raw({0x04, 0x00, 0x00, 0x00})  // page 0
      .Checked(0x10, {0x00, 0x00, 0x00, 0x04, 0x00, 0x0C, 0xCC, 0xAA, 0xBB})
      .Raw({0x04, 0x00, 0x00, 0x80})  // page 0x80
      .Checked(0x10, {0x00, 0x00, 0x80, 0x33, 0x11, 0x22, 0xFF, 0xFF, 0xFF})
      .Raw({0x04, 0x00, 0x03, 0xF8})  // page 0x3F8
      .Checked(0x10, {0x00, 0x03, 0xFC, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00})
      .Checked(0x02, {0x7F, 0xFE, 0x00, 0xCF, 0xFF});
  w.ReadEight(family, 0);  // verified: the bootloader's jump and the jump area
  w.ReadEight(family, 0x7F8);
  c.programmingRun = w.Bytes();
  c.flashAfter = {{0, 0x00},     {1, 0x0C},     {2, 0x04},     {4, 0xAA},     {6, 0xCC},    {0x100, 0x11},
                  {0x102, 0x33}, {0x104, 0xFF}, {0x7F8, 0x00}, {0x7F9, 0x02}, {0x7FA, 0x04}};
  c.blockWritesOnFailure = 11;
  return c;
}

// PIC32: 256 bytes from 0x1D000000, erase pages of 64, write blocks of 16, at 38400.
FamilyCase Pic32() {
  FamilyCase c;
  c.name = "Family177";
  c.device = {0x41, 38400, 177, 0x4567, 0, 0x1D000000, 0x1D000100, 0x40, 0x10};
  c.hex = {{0x1D000000, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
           {0x1D0000F0, {0xAA, 0xBB, 0xCC, 0xDD}},
           {0x1FC02FF0, {0x12, 0x34, 0x56, 0x78}}};  // boot flash: outside the range, not programmed
  Wire w;
  w.Raw({0x80, 0x81})
      .Raw({0x20})
      .Raw({0x04, 0x1D, 0x00, 0x00, 0x00})
      .Checked(0x10, Cat({{0x1D, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01, 0x08, 0x07, 0x06, 0x05}, Ff(8)}))
      .Raw({0x04, 0x1D, 0x00, 0x00, 0xC0})
      .Checked(0x10, Cat({{0x1D, 0x00, 0x00, 0xF0, 0xDD, 0xCC, 0xBB, 0xAA}, Ff(12)}));
  c.programmingRun = w.Bytes();
  c.flashAfter = {{0x1D000000, 0x01}, {0x1D000003, 0x04}, {0x1D000007, 0x08},
                  {0x1D000008, 0xFF}, {0x1D0000F0, 0xAA}, {0x1D0000F3, 0xDD}};
  c.blockWritesOnFailure = 11;
  return c;
}

}  // namespace

std::vector<FamilyCase> FamilyCases() {
  return {MidRange(), Pic18(4), Pic18(5), Pic24(161), Pic24(172), Pic32()};
}

FamilyCase FamilyCaseFor(int family) {
  for (FamilyCase& c : FamilyCases()) {
    if (c.device.family == family) return c;
  }
  throw std::invalid_argument("no case for family " + std::to_string(family));
}

std::vector<uint8_t> OneSyncRequest(std::vector<uint8_t> bytes) {
  size_t first = 0;
  while (first + 1 < bytes.size() && bytes[first] == 0x80 && bytes[first + 1] == 0x80) ++first;
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<long>(first));
  return bytes;
}

std::string HexBytes(const std::vector<uint8_t>& bytes) {
  std::string out;
  char b[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(b, sizeof b, "%02X", bytes[i]);
    if (i) out += (i % 16 == 0) ? "\n" : " ";
    out += b;
  }
  return out;
}

}  // namespace cvtest
