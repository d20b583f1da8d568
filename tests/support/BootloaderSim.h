#pragma once
// A simulated bootloader device on a pseudo-terminal pair, written from the bootloader's serial
// protocol alone (it shares no code with the loader): the test opens the pair, hands the
// loader the slave's path, and the device answers on the master side in a thread of its own.
//
// The device answers 0x80 with 0x80 (or a wrong byte, or nothing), takes 0x81 and then sends its
// identification (firmware version, baud rate, device block). After that it serves the commands
// 0x02, 0x04, 0x08, 0x10 and 0x20 with the lengths its family gives them, checks checksums
// (0x8A on a mismatch), keeps a flash image in HEX addresses and records every byte and command
// it received. A 0x80 between commands is the board having been reset: it synchronises again.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cvtest {

struct SimDeviceBlock {
  uint8_t firmware = 0x12;
  uint32_t baud = 19200;
  uint8_t family = 4;
  uint16_t deviceId = 0x1234;
  uint32_t flashSize = 0x80;  // device units; not sent for family 177
  uint32_t flashStart = 0;    // family 177
  uint32_t flashEnd = 0;      // family 177
  uint16_t eraseField = 64;
  uint8_t writeSize = 8;
};

struct SimCommand {
  uint8_t code = 0;
  uint32_t address = 0;       // as sent on the wire
  std::vector<uint8_t> data;  // write data
  bool checksumOk = true;
  uint8_t reply = 0;  // what the device answered (0 for none)
};

class BootloaderSim {
 public:
  enum class Sync { Answer, Silent, WrongByte };

  explicit BootloaderSim(SimDeviceBlock block);
  ~BootloaderSim();
  BootloaderSim(const BootloaderSim&) = delete;
  BootloaderSim& operator=(const BootloaderSim&) = delete;

  // The slave side the loader opens (/dev/pts/N).
  const std::string& SlavePath() const { return slavePath_; }

  // Behaviour; set before Start.
  Sync sync = Sync::Answer;
  uint8_t wrongSyncByte = 0x55;
  // The first `shortIdentifications` identifications stop after this many bytes.
  int shortIdentificationBytes = -1;
  int shortIdentifications = 0;
  // A reply in place of the device's own for a command (index: number of the command among
  // all erase, write and write-location commands so far, from 0); nullopt keeps the own reply,
  // a negative value sends no reply at all.
  std::function<std::optional<int>(const SimCommand&, int index)> reply;
  // The byte that ends the answer to a read (0x80 for a good read).
  uint8_t readEnd = 0x80;
  // A line fault on the way in: the address the device hears for a read (index: number of the
  // read among all reads so far, from 0), given the address sent. Reads carry no checksum, so
  // the device answers from the address it heard.
  std::function<uint32_t(uint32_t address, int index)> readHeard;
  // A device that acknowledges a block write but keeps other bytes: changes the data it stores.
  std::function<void(SimCommand& command)> storeFault;
  // Flash contents before the run (HEX addresses), e.g. the bootloader's own reset vector.
  std::map<uint32_t, uint8_t> flash;

  void Start();
  // Waits until the host has been quiet for quietMs, then stops the device thread.
  void Stop(int quietMs = 50);

  std::vector<uint8_t> Received() const;
  std::vector<SimCommand> Commands() const;
  std::map<uint32_t, uint8_t> Flash() const;
  int Synchronisations() const;

 private:
  void Run();
  bool Next(uint8_t& b);
  void Send(uint8_t b);
  void Synchronise();
  void Command(uint8_t code);
  int AddressBytes(uint8_t code) const;
  int BlockDataBytes(uint32_t hexAddress) const;
  uint32_t HexEnd() const;
  uint32_t HexAddress(uint32_t wire) const;
  void Store(const SimCommand& c);
  uint8_t At(uint32_t hexAddress) const;

  SimDeviceBlock block_;
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> lastByteMs_{0};
  mutable std::mutex mutex_;
  std::vector<uint8_t> received_;
  std::vector<SimCommand> commands_;
  int syncs_ = 0;
  int replied_ = 0;
  int reads_ = 0;
};

// Intel HEX text from blocks of bytes at full addresses (extended linear address records as
// needed, 16 bytes a record, CR LF).
std::string MakeHex(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& blocks);

}  // namespace cvtest
