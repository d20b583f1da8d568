#pragma once
// TCOFF16: the writer of the 16-bit COFF debug file <source>.cof (magic 0x1236), built from the
// debug information file <source>.idf alone. The compile sequence's debug step loads the ".idf"
// lines it has just written (LoadFromLines; LoadFromIDF reads the file) and calls SaveToFile on
// core 1 with the COFF flag on; each load empties the tables itself. Program words take four
// bytes, most significant first; the first line entry of each function carries the function's
// symbol in place of an address.
#include <string>

#include "compiler/codegen/cCOFFWriter.h"

namespace cv {

class TCOFF16 : public TCOFFWriter {
 public:
  TCOFF16() : TCOFFWriter(TCOFFLayout::PIC16Bit) {}
  void Reset() override;
  // The line entry of a module data line, or none (a line number and a "P" function number
  // are both needed).
  static std::unique_ptr<coff::TLineItem> ParseLineEntry(const std::string& line, int64_t address);
  static uint32_t BaseTypeOf(const std::string& code);
  int64_t xramStart = 0;

 protected:
  uint16_t OptionalHeaderSize() const override { return 28; }
  void PrepareHeaders() override;
  void ReadHeader() override;
  void ReadROM() override;
  uint32_t BaseType(const std::string& code) const override { return BaseTypeOf(code); }
  void Resolve() override;

 private:
  void ReadEEPROM(const std::string& line);
  void Layout();
};

// The process-wide 16-bit writer.
TCOFF16& COFF16();

}  // namespace cv
