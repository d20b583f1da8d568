#pragma once
// One programming case per device family for the bootloader tool's tests: the device the
// simulated bootloader plays, the HEX file, the device's own reset vector, and every byte the
// tool must send for a whole programming run, written out from the protocol by hand.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/BootloaderSim.h"

namespace cvtest {

// Builds expected wire bytes; Checked appends a write command with its checksum (the two's
// complement of the sum of the bytes after the command byte).
class Wire {
 public:
  Wire& Raw(std::initializer_list<int> bytes);
  Wire& Raw(const std::vector<uint8_t>& bytes);
  Wire& Checked(int command, std::initializer_list<int> bytes);
  Wire& Checked(int command, const std::vector<uint8_t>& bytes);
  // The read commands (0x08) of the eight HEX units from `from`, in the family's layout:
  // mid-range four words, PIC24 two instructions, PIC18 eight bytes.
  Wire& ReadEight(int family, uint32_t from);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

struct FamilyCase {
  std::string name;  // for test names
  SimDeviceBlock device;
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> hex;
  std::map<uint32_t, uint8_t> deviceFlash;  // the bootloader's own reset vector
  std::vector<uint8_t> programmingRun;      // everything the tool sends, 0x80 0x81 first
  std::map<uint32_t, uint8_t> flashAfter;   // a selection of what the device must hold after
  int blockWritesOnFailure = 1;             // write-block attempts before a failure is final
};

// Families 1, 4, 5, 161, 172, 177.
std::vector<FamilyCase> FamilyCases();
FamilyCase FamilyCaseFor(int family);

// A run of repeated 0x80 before the first 0x81 is one 0x80: a host whose first 0x80 was
// answered late sends another, which is no fault of the run under test.
std::vector<uint8_t> OneSyncRequest(std::vector<uint8_t> bytes);

// "10 00 00 80 ..." for failure messages.
std::string HexBytes(const std::vector<uint8_t>& bytes);

}  // namespace cvtest
