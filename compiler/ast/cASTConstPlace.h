#pragma once
// TASTConstPlace gathers the constant data of a compilation and writes it after the generated
// code, in the syntax of the selected back end: the EEPROM image of the DATA/EEPROM declarations,
// the pool of string constants the code uses, and the constant arrays kept in program memory. It
// also remembers which constant-array elements the code reads and the program-memory addresses of
// named constant blocks. One process-wide instance (ConstPlace) is reset by the compile sequence
// before each compilation and written by it after the code list was rendered.
//
// Design choice: the four writers (native, assembler blocks, code tables, C) share one walk over
// the data; each differs only in the lines it makes, chosen by toolsuite kind and the row's
// constant option.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "compiler/driver/cSymTable.h"
#include "platform/Object.h"

namespace cv {

class TASTConstPlace : public plat::TObject {
 public:
  TASTConstPlace();

  // Empties the tables, lists and the EEPROM image; high mark -1, ROM size 0, next EEPROM
  // address 0.
  void Reset();

  // Program-memory size in bytes ("_maxrom"), set by the compile sequence.
  int32_t RomSize = 0;
  // End of the last EEPROM declaration: the default start of the next one.
  int32_t NextEepromAddress = 0;

  // The label of a string constant, entering it at the end of the pool when new (texts that
  // differ in letter case are different constants); "" from FindStringConstLabel when absent.
  std::string StringConstLabel(const std::string& text);
  std::string FindStringConstLabel(const std::string& text) const;
  // "_DB_StrConst_" followed by the index with at least two digits.
  static std::string LabelText(int32_t index);
  const std::vector<std::string>& StringConstants() const { return strings_; }

  // Constant-array elements the code reads: the array name, the toolsuite's name separator and
  // the index.
  void MarkElementUsed(const std::string& arrayName, int32_t index);
  bool IsElementUsed(const std::string& arrayName, int32_t index) const;

  // A line of constant-array text (a label line, a "CDATA " line, a continuation line, "<br>").
  void AddArrayLine(const std::string& text);
  const std::vector<std::string>& ArrayLines() const { return arrayLines_; }

  // Grows the image to the length (zero-filled, earlier contents cleared) when it is shorter.
  void SetEepromSize(int32_t length);
  // False when the address lies beyond the image or was written already; the high mark is the
  // highest address written.
  bool SetEepromByte(int32_t address, uint8_t value);
  int32_t EepromHighMark() const { return eepromHighMark_; }
  const std::vector<uint8_t>& EepromImage() const { return eeprom_; }

  // Recorded once per name; -1 from ConstAddress when none was recorded.
  void SetConstAddress(const std::string& name, int32_t address);
  int32_t ConstAddress(const std::string& name) const;

  // Appends the constant data in the syntax of the selected toolsuite (nothing without a
  // selected row).
  void WriteConstData(std::vector<std::string>& lines);

  // "   DB " lines of four items from a comma-separated data text.
  static void WriteDataLines(const std::string& text, std::vector<std::string>& lines);
  // Takes an "@ address" suffix off a label into the pending address (-1 when there is none or
  // it is no number).
  void TakeAddressSuffix(std::string& label);
  int32_t PendingAddress() const { return pendingAddress_; }

 private:
  enum class TWriter { None, Native, Asm, Code, C };
  TWriter ChooseWriter() const;
  void WriteEeprom(TWriter writer, std::vector<std::string>& lines) const;
  void WriteStrings(TWriter writer, std::vector<std::string>& lines) const;
  void WriteArraysNative(std::vector<std::string>& lines);
  void WriteArraysAsm(std::vector<std::string>& lines);
  void WriteArraysCode(std::vector<std::string>& lines);
  void WriteArraysC(std::vector<std::string>& lines);
  std::string ArrayHeadC(const std::string& label);

  TSymTable stringPool_{TSymTable::kSmall};
  TSymTable constAddresses_{TSymTable::kSmall};
  std::vector<std::string> strings_;
  std::vector<std::string> arrayLines_;
  std::set<std::string> usedElements_;  // lower-cased
  std::vector<uint8_t> eeprom_;
  std::vector<uint8_t> eepromWritten_;
  int32_t eepromHighMark_ = -1;
  int32_t pendingAddress_ = -1;
};

// The process-wide constant placement.
TASTConstPlace& ConstPlace();

}  // namespace cv
