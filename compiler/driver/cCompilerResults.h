#pragma once
// TCompilerResults: the results of the last compilation as the project file <source>.cvp keeps
// them. After every compilation the caller folds the results file <source>.qve into five INI
// sections of the project file (COMPILE_SUCCESS, COMPILE_MESSAGE, COMPILE_WARNING, COMPILE_ERROR,
// ASSEMBLER_ERROR) and deletes the results file; LoadFromFile reads those sections back as items
// and success values, which the IDE shows and the console prints (ConsoleResultLines).
//
// The project file belongs to the IDE: the fold touches only the five results sections and
// leaves every other section as it was; a project file that exists but cannot be read is never
// written over. The paths of both files come from the source's name part only (a dot in a folder
// name never matters).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/driver/cResultsItem.h"
#include "platform/Object.h"

namespace cv {

// <source>.cvp beside the source.
std::string ProjectIniFile(std::string_view sourcePath);

// The results sections of the project file.
inline constexpr const char* kSectionSuccess = "COMPILE_SUCCESS";
inline constexpr const char* kSectionMessage = "COMPILE_MESSAGE";
inline constexpr const char* kSectionWarning = "COMPILE_WARNING";
inline constexpr const char* kSectionError = "COMPILE_ERROR";
inline constexpr const char* kSectionAssembler = "ASSEMBLER_ERROR";

class TCompilerResults : public plat::TObject {
 public:
  TCompilerResults();

  // Folds <source>.qve into the results sections of <source>.cvp and deletes <source>.qve (also
  // when the fold fails). False when the project file could not be read or written; the results
  // sections are then as they were.
  bool FoldResultsFile(const std::string& sourcePath);

  // Clears, then reads the results sections of <source>.cvp back (nothing when it is missing).
  void LoadFromFile(const std::string& sourcePath);

  // Frees the items, clears the flags and the success values; the HEX date keeps its value.
  void Clear();

  size_t Count() const { return items_.size(); }
  const TResultsItem& Items(size_t index) const { return *items_[index]; }

  bool Succeeded() const { return !hasErrors_; }
  bool HasErrors() const { return hasErrors_; }
  bool HasWarnings() const { return hasWarnings_; }
  bool HasMessages() const { return hasMessages_; }
  // The IDE's test for a success summary: a device and both available sizes above 0.
  bool HasSuccessData() const;

  const std::string& ProjectPath() const { return projectPath_; }
  const std::string& Device() const { return device_; }
  const std::string& Clock() const { return clock_; }  // MHz, as stored
  int32_t RomUnitWidth() const { return romUnitWidth_; }
  int32_t RomUsed() const { return romUsed_; }
  int32_t RomAvailable() const { return romAvailable_; }
  int32_t RamUsed() const { return ramUsed_; }
  int32_t RamAvailable() const { return ramAvailable_; }
  // Modification time of <source>.hex in seconds since the Unix epoch; 0 when it could not be
  // read. LoadFromFile sets it afresh for every project file it reads.
  int64_t HexDate() const { return hexDate_; }

 private:
  void AddItem(std::string_view section, std::string_view value);
  void AddAssemblerItem(std::string_view value);

  std::vector<std::unique_ptr<TResultsItem>> items_;
  bool hasErrors_ = false;
  bool hasWarnings_ = false;
  bool hasMessages_ = false;
  std::string projectPath_;
  std::string device_;
  int32_t romUnitWidth_ = 0;
  int32_t romUsed_ = 0;
  int32_t romAvailable_ = 0;
  int32_t ramUsed_ = 0;
  int32_t ramAvailable_ = 0;
  std::string clock_;
  int64_t hexDate_ = 0;
};

// The process's one results object.
TCompilerResults& CompilerResults();

// The console's line for one item: with a file and a line other than 0, the kind word ("Error",
// "Warning", "Message", "Hint", "Asm Error"), "[] ", the file as stored, a blank, the line,
// " : " and the text; otherwise ResultItemText.
std::string ConsoleItemLine(const TResultsItem& item);

// "ROM used : <n> Bytes (<p>%)" and "RAM used : <n> Bytes (<q>%)": p and q are 100 / available
// x used in single precision, both 0 when either available size is 0, printed with two decimals
// and the given decimal separator.
std::vector<std::string> ConsoleUsageLines(const TCompilerResults& results, char decimalSeparator = '.');

// Everything the console prints after its banner: one line per item in item order, then, when
// the results hold no error, the ROM and RAM lines.
std::vector<std::string> ConsoleResultLines(const TCompilerResults& results, char decimalSeparator = '.');

}  // namespace cv
