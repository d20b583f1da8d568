#pragma once
// TCOFF: the writer of the PIC18 COFF debug file <source>.cof (magic 0x1240), built from the
// debug information file <source>.idf alone. The compile sequence's debug step loads the ".idf"
// lines it has just written (LoadFromLines; LoadFromIDF reads the file) and calls SaveToFile on
// core 0 with the COFF flag on, and Clear whenever it wrote a ".idf". Its ROM sections hold each
// program word as two bytes, low byte first; its line entries carry the ".file" and function
// symbols they belong to.
#include <string>

#include "compiler/codegen/cCOFFWriter.h"

namespace cv {

class TCOFF : public TCOFFWriter {
 public:
  TCOFF() : TCOFFWriter(TCOFFLayout::PIC18) {}
  // Reset, then the tables emptied.
  void Clear() {
    Reset();
    ClearTables();
  }
  // The line entry of a module data line, or none.
  static std::unique_ptr<coff::TLineItem> ParseLineEntry(std::string_view line, int64_t moduleNumber,
                                                         int64_t address);
  static uint32_t BaseTypeOf(const std::string& code);

 protected:
  uint16_t OptionalHeaderSize() const override { return 18; }
  void PrepareHeaders() override;
  void ReadHeader() override;
  void ReadROM() override;
  uint32_t BaseType(const std::string& code) const override { return BaseTypeOf(code); }
  void Resolve() override;

 private:
  void ReadEEPROM(const std::string& line);
  void Layout();
};

// The process-wide PIC18 writer.
TCOFF& COFF();

}  // namespace cv
