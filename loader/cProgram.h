#pragma once
// Programming the prepared HEX image into the device, one algorithm per device family, and the
// hand-over to the outside AVR-style loader (STK500v2) for boards that use one.
//
// Each family walks program memory the same way: write-size blocks counted from the family's
// start address; a block without any used location costs no traffic; a block with data is erased
// as needed and written whole (its unused locations carry the image's 0xFF). Erase blocks are
// erased at most once: mark bytes in the image for mid-range and PIC18, the list of erased pages
// for PIC24 and PIC32. The PIC24 and PIC32 loops retry a failed block from the block where the
// latest erase was issued; the retry count is renewed only once the block that failed (or one
// beyond it) has been written, so a block that keeps failing ends the run after its retries.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "compiler/driver/cHexFile.h"
#include "loader/cCom.h"
#include "loader/cDevice.h"
#include "loader/cLoaderProtocol.h"
#include "loader/cLoaderTimings.h"

namespace plat {
class Settings;
}

namespace ldr {

// Where the outside loader and its configuration file are; empty when not found.
struct TAvrDudeTool {
  std::string program;
  std::string config;
};

// The outside loader: the program named by the setting "AVRDude" (and its configuration by
// "AVRDudeConfig") under the loader's settings key; else the one in the kit's "avrdude" folder;
// else "avrdude" on PATH. The configuration file: the setting, the kit's
// "avrdude/avrdude.conf", "avrdude.conf" beside the program, "/etc/avrdude.conf". Only these
// places are looked at; no folder is searched.
TAvrDudeTool FindAvrDude(const plat::Settings& settings, const std::string& programFolder);

inline constexpr const char* kLoaderSettingsKey = "\\Software\\OstraleUK\\CorvaneLoader";

// The image's used locations that the device's programming loop writes: program memory (PIC32:
// from its flash start to its end), EEPROM data, and the configuration words the PIC24 loop
// writes. An image without any (an empty file, or data wholly outside the device) would erase
// nothing useful and report a success.
int64_t CountDataToWrite(const cv::THexFile& image, const TDevice& device);

// The eight HEX units of program memory from `from` (a multiple of 8), read with the read
// command (0x08) in the family's layout: mid-range four words (high byte, then low), PIC18 eight
// bytes, PIC24 two instructions (upper, low, high; the phantom byte is not read). Each read value
// goes to its HEX location in `into` (index from - location). False at a missing byte or at a
// final byte other than 0x80. PIC32 is not read this way (false).
struct TEightLocations {
  uint8_t value[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  bool read[8] = {};  // the family's layout sends this location
  bool operator==(const TEightLocations& other) const;
};
bool ReadEightLocations(TBootProtocol& protocol, const TFamilyInfo& family, int64_t from,
                        TEightLocations& into);

class TProgram {
 public:
  TProgram(TComPort& com, const TDevice& device, cv::THexFile& image, const TLoaderTimings& timings)
      : com_(com), device_(device), image_(image), timings_(timings), protocol_(com, timings) {}

  // 0 success, 1 no reply, 3 verification error, 4 device series not supported, 16 outside loader
  // missing, 17 its configuration missing, 23 checksum error reported by the device, 255 other.
  int ErrorCode = kErrNone;

  void SetProgressHandler(std::function<void(int)> handler) { progress_ = std::move(handler); }

  // Programs the image over the open port with the family's algorithm.
  bool Program();
  // Runs the outside loader on the port named in Port (which must be closed by then). Succeeds
  // only when its progress output reached 100 % and it ended with exit status 0.
  bool ProgramWithAVRDude(const std::string& hexPath, const TAvrDudeTool& tool);

  // Pages erased so far (PIC24: program-counter pages; PIC32: page addresses).
  const std::set<int64_t>& ErasedPages() const { return erasedPages_; }

 private:
  bool ProgramMidRange();
  bool ProgramPIC18();
  bool ProgramPIC24();
  bool ProgramPIC32();

  // The erase-then-write loop of the mid-range and PIC18 families (no retry).
  bool ProgramMarkedBlocks(const TFamilyInfo& family, bool erase, uint8_t oddMask);
  bool ProgramEeprom();
  // After the last block: reads back the bootloader's jump (locations 0 to 7) and the jump area,
  // the two places whose damage leaves a board that no longer reaches its bootloader, and
  // compares them with the image (error 3 on a difference, 1 when the device stops answering).
  // A place where the image wrote nothing is not read.
  bool VerifyJumps();

  bool BlockHasData(int64_t address, int64_t count, int64_t end) const;
  uint8_t Value(int64_t address) const;
  bool Used(int64_t address) const;
  bool Reply();
  bool WriteLocation(uint32_t address, TAddressForm form, std::vector<uint8_t> data);
  void StartProgress();
  void ReportProgress(int steps);

  TComPort& com_;
  const TDevice& device_;
  cv::THexFile& image_;
  const TLoaderTimings& timings_;
  TBootProtocol protocol_;
  std::function<void(int)> progress_;
  int64_t done_ = 0;
  int64_t total_ = 0;
  int lastPercent_ = 0;
  std::set<int64_t> erasedPages_;
};

}  // namespace ldr
