#pragma once
// Everything between the synchronisation and the first programming command: the identification
// the bootloader sends on its own after 0x81 (firmware version, baud rate, device block), the
// HEX image load, the check that the user program leaves the bootloader's area alone, the
// relocation of the user's reset vector into the jump area, the read-back of the device's own
// reset vector, and the switch to the device's baud rate. Programming itself is TProgram's.
//
// Every step reports by its result only; the run decides on retries, messages and exit codes.
#include <cstdint>
#include <functional>
#include <string>

#include "compiler/driver/cHexFile.h"
#include "loader/cCom.h"
#include "loader/cDevice.h"
#include "loader/cLoaderDialogs.h"
#include "loader/cLoaderProtocol.h"
#include "loader/cProgram.h"

namespace ldr {

class TLoader {
 public:
  TLoader(TComPort& com, TDevice& device, cv::THexFile& image, TProgram& program, TLoaderDialogs& dialogs,
          const TLoaderTimings& timings);

  uint8_t FirmwareVersion = 0;  // major in the high nibble, minor in the low
  uint32_t DeviceBaud = 19200;

  bool ReadFirmwareVersion();
  bool ReadBaudRate();
  bool ReadDeviceInfo();

  // keepAll is off for mid-range and PIC18, on for the others (KeepAllFor).
  bool LoadHexFile(const std::string& path, bool keepAll);
  static bool KeepAllFor(const TDevice& device);

  bool WillOverwriteBootloader() const;
  // Copies the user's first locations into the jump area; refuses an image that has data over
  // the jump area or the bootloader (the image is then unchanged).
  bool RelocateResetVector();
  // Replaces locations 0 to 7 with the device's own (the bootloader's jump), read twice; false,
  // with the image unchanged, when the two reads differ, read as erased memory, or (PIC18) are
  // no GOTO.
  bool ReadResetVector();
  bool SwitchBaudRate();

  void SetProgressHandler(std::function<void(int)> handler) {
    program_.SetProgressHandler(std::move(handler));
  }
  bool Program() { return program_.Program(); }
  bool ProgramWithAVRDude(const std::string& hexPath, const TAvrDudeTool& tool) {
    return program_.ProgramWithAVRDude(hexPath, tool);
  }
  int ErrorCode() const { return program_.ErrorCode; }

 private:
  // Reads count bytes into a field, most significant first; a missing byte leaves the field.
  template <typename T>
  bool ReadField(int count, T& field);
  // Copies a location with its mark byte; the target becomes used.
  void CopyLocation(int64_t from, int64_t to);
  void Store(int64_t address, uint8_t value);

  TComPort& com_;
  TDevice& device_;
  cv::THexFile& image_;
  TProgram& program_;
  TLoaderDialogs& dialogs_;
  const TLoaderTimings& timings_;
  TBootProtocol protocol_;
};

}  // namespace ldr
