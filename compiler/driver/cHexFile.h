#pragma once
// THexFile: an Intel HEX file loaded into a byte image of program memory and a separate image of
// data EEPROM, so that the debug writer and the bootloader tool can ask which bytes a program
// occupies and what they hold. Each location has a value (0xFF when never written), a used flag
// and an extra byte that the bootloader tool uses to mark erased blocks.
//
// Addresses 0 to 0x20000 (the usual program memories) live in a direct map with constant-time
// access; every other address lives in an ordered map, so a sparse image (configuration words,
// a PIC32's boot flash) costs only the bytes it has and a store never re-sorts anything. One
// class serves both the compiler, which loads the 16-bit tool chain's file with the raw flag,
// and the bootloader tool, which also marks blocks and reads the EEPROM image.
//
// The used counts are kept up to date as each location becomes used, which gives the numbers a
// recount after every load or store would give.
//
// Without the raw flag the PIC18 rules apply: bytes whose upper address is 0x0030 (configuration)
// are dropped and bytes whose upper address is 0x00F0 go to the EEPROM image.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

struct TCodeItemEx {
  int32_t address = 0;
  uint8_t value = 0xFF;
  uint8_t used = 0;
  uint8_t extra = 0;
};

class THexFile {
 public:
  // ParseLine results.
  enum : int { kRecordTaken = 0, kEndOfFile = 1, kBadRecord = 160 };
  static constexpr int32_t kDirectTop = 0x20000;  // highest address of the direct map
  static constexpr int32_t kEepromEntries = 65536;
  static constexpr int32_t kHighDataStart = 0x1E000;
  // Files above this size are refused before they are read.
  static constexpr uint64_t kMaxFileSize = 64u << 20;
  // Largest block MarkBlock records on locations that hold no data beyond the direct map.
  static constexpr int32_t kMaxMarkedBlock = 0x10000;

  THexFile();

  // Empties the image and every flag and count.
  void Clear();
  // A missing or unreadable file gives false and leaves the image as it was. Otherwise the image
  // is cleared and the records are read until the end-of-file record (success) or the first bad
  // record (false; what was stored until then stays). The file name is kept on success only.
  bool LoadFromFile(const std::string& path, bool raw);
  // The same on text already in memory (no file name is set).
  bool LoadFromText(std::string_view text, bool raw);
  // One record: kRecordTaken, kEndOfFile or kBadRecord.
  int ParseLine(std::string_view line);

  bool IsUsed(int32_t address) const;
  // Value in the low byte, used flag in the high byte; 0x00FF for a location never written.
  uint16_t GetEntry(int32_t address) const;
  uint16_t GetEntry(int32_t address, uint8_t& extra) const;
  // Stores the value as used with the extra byte.
  void SetEntry(int32_t address, uint8_t value, uint8_t extra);
  // The location of an address beyond the direct map, or null.
  const TCodeItemEx* FindOverflow(int32_t address) const;
  size_t OverflowCount() const { return overflow_.size(); }

  // Value + 256 x used flag for 0 to 0xFFFF; 0x00FF for any other index.
  uint16_t GetEepromEntry(int32_t index) const;
  static constexpr int32_t EepromSize() { return kEepromEntries; }

  // Sets the extra byte of every location of the size-aligned block that holds the address and
  // returns the block start. A block that would pass the top of the address range, or a size
  // below 1, marks nothing.
  int32_t MarkBlock(int32_t address, int32_t blockSize, uint8_t extra);

  // Writes the used locations as an Intel HEX file (extended linear addresses, 16 data bytes a
  // record, CR LF): program bytes at their addresses, EEPROM bytes at 0xF00000 + index.
  std::string SaveToText() const;
  bool SaveToFile(const std::string& path) const;

  const std::string& FileName() const { return fileName_; }
  uint16_t UpperAddress() const { return upperAddress_; }
  bool Raw() const { return raw_; }
  // A byte at 0x1E000 or above was met by a load without the raw flag.
  bool HighData() const { return highData_; }
  // Used locations of the program image (direct map and overflow).
  int32_t UsedCount() const { return usedCount_; }
  int32_t EepromUsedCount() const { return eepromCount_; }

 private:
  struct Entry {
    uint8_t value;
    uint8_t used;
    uint8_t extra;
  };
  struct EepromEntry {
    uint8_t value;
    uint8_t used;
  };

  void StoreByte(uint32_t lowAddress, uint8_t value);
  TCodeItemEx& OverflowAt(int32_t address);

  std::string fileName_;
  uint16_t upperAddress_ = 0;
  bool highData_ = false;
  bool raw_ = false;
  int32_t usedCount_ = 0;
  int32_t eepromCount_ = 0;
  std::vector<Entry> direct_;
  std::map<int32_t, TCodeItemEx> overflow_;
  std::vector<EepromEntry> eeprom_;
};

// The process-wide HEX image.
THexFile& HexFile();

}  // namespace cv
