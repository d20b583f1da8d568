#pragma once
// TCOFFWriter: what the PIC18 writer TCOFF and the 16-bit writer TCOFF16 share. Both read a
// ".idf" text into their tables in the same steps (header, file list, ROM blocks with their
// layout, module records with the final resolution) and save the tables as one COFF file; they
// differ in the header and ROM steps, in a few rules of the module step and in the record
// layout, which the layout field selects.
//
// Design choice: reading never fails as a whole. A line or part of a line that does not fit is
// passed over or makes nothing, so any text gives a defined file. Only saving can fail: the
// image is built in memory and written in one step, a failure raises EDebugFileError and leaves
// no half-written file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/codegen/cCOFFHash.h"
#include "compiler/codegen/cCOFFItems.h"
#include "compiler/codegen/cCOFFTables.h"
#include "platform/Object.h"

namespace cv {

// The .idf line helpers every COFF writer reads with: blanks and tabs off both ends (and a CR at
// the end), and a test of a line's first characters.
inline std::string_view TrimIdfLine(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

inline bool IdfLineBegins(std::string_view line, std::string_view head) {
  return line.substr(0, head.size()) == head;
}

class TCOFFWriter : public plat::TObject {
 public:
  explicit TCOFFWriter(TCOFFLayout layout) : layout_(layout) {}

  // Builds the COFF image from the ".idf" file; a missing file changes nothing.
  void LoadFromIDF(const std::string& idfPath);
  // The same from a text already in memory.
  void LoadFromLines(std::vector<std::string> lines);
  // Writes the image as the ".cof" file when a load prepared the headers; EDebugFileError when
  // it cannot be written.
  void SaveToFile(const std::string& cofPath);
  // The file's bytes as SaveToFile writes them, with the given time stamp.
  std::vector<uint8_t> Image(uint32_t timeStamp);
  bool Prepared() const { return fileHeader.optionalHeaderSize == OptionalHeaderSize(); }

  // Frees the items of the tables, empties the string table, debug flags := 1.
  void ClearTables();
  // Widths 8, processor id 17711, file list and lines emptied, line index 0, no module, no
  // last function begin, the key map cleared.
  virtual void Reset();

  // ---- the line operations ----
  // Word n (from 1) of the trimmed line; words end at every blank.
  static std::string GetWord(std::string_view line, int n);
  // A number in decimal or, after "$", in hexadecimal.
  static std::optional<int64_t> ParseNumber(std::string_view text);
  // Address and word of a code line (the text before "|").
  static bool ParseAddressWord(std::string_view line, int64_t& address, int64_t& word);
  std::string FindFilePath(int64_t moduleNumber) const;
  bool AppendsBitNumbers() const { return (debugFlags & 1) != 0; }
  bool PrefixesModuleNames() const { return (debugFlags & 2) != 0; }

  // ---- state ----
  TFileHeader fileHeader;
  TOpHeader opHeader;
  uint32_t romWidth = 8, ramWidth = 8;
  uint32_t processorId = 0;
  int64_t debugFlags = 1;
  std::vector<std::pair<std::string, int64_t>> fileList;  // path, module number
  std::vector<std::string> lines;
  size_t lineIndex = 0;
  int64_t moduleNumber = 0;
  std::string moduleName;

  coff::TSectionTable sections;
  coff::TRAWTable raw;
  coff::TLineTable lineTable;
  coff::TSymTable symbols;
  coff::TStringTable strings;

 protected:
  virtual uint16_t OptionalHeaderSize() const = 0;
  virtual void PrepareHeaders() = 0;
  virtual void ReadHeader() = 0;
  virtual void ReadROM() = 0;
  virtual uint32_t BaseType(const std::string& code) const = 0;
  // Step 7: the line entries' indexes and the symbol count.
  virtual void Resolve() = 0;

  void ReadFileList();
  void ReadModules();
  void ReadModuleLine(const std::string& line);
  void AddEndOfFile();
  void ReadVariable(const std::string& line, const std::string& prefix);
  void ReadMember(const std::string& line);
  void ReadStructure(const std::string& line);
  void ReadFunction(const std::string& line);
  uint32_t TypeSize(const std::string& code) const;
  void ReadConfigLine(const std::string& line, int counter);
  void ReadDataBytes(TSectionHeader& section, const std::string& text, bool& firstByte);

  // Appends a section named by the naming rule; its number counts from 1.
  TSectionHeader& NewSection(const std::string& name, uint32_t flags);
  TSymEntry& NewSymbol(const std::string& name, uint32_t value, int16_t section, uint32_t type,
                       uint8_t storageClass, uint8_t auxCount, size_t* index = nullptr);
  template <class T>
  T& NewAux() {
    auto item = std::make_unique<T>();
    T& ref = *item;
    symbols.Add(std::move(item));
    return ref;
  }
  const TCOFFLayout layout_;
  TAuxBegin* lastFunctionBegin_ = nullptr;
};

}  // namespace cv
