#pragma once
// The toolsuite ("dodevurer") table: one row per toolsuite program this kit holds, and the
// selection of exactly one of them. The selected row's kind decides the generated language and
// the toolsuite command line, its core the data and pointer widths of the whole compiler, and
// its options how reals, signed and unsigned integers and constants are handled.
//
// A row exists only when its program lies in the kit, as <ProgramFolder>/bin/<program> or
// <ProgramFolder>/bin/dodevurer/<folder word>/<program> (names found without regard to case),
// and each row then reads <ProgramFolder>/bin/dodevurer/<display name>/dodevurer.ini. The
// process-wide table is built the first time it is used, from the program folder of cOS;
// ResetDodevurerTable builds it again (after SetProgramFolder, in tests and the IDE).
//
// The queries are free functions on the process-wide table. The selected kind is kept apart
// from the rows: with no selectable row, GetDodevurerKind still answers the selected kind while
// the row queries answer their defaults.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/driver/cDodevurerKind.h"
#include "platform/Object.h"

namespace plat {
class Settings;
}

namespace cv {

class TDodevurer : public plat::TObject {
 public:
  std::string displayName;
  std::string program;
  TDodevurerKind kind = dkNative;
  uint8_t FP = 0;     // 0 native, 1 microchip, 2 native_ieee, 3 ieee
  uint8_t SI = 0;     // 0 native, 1 library
  uint8_t UI = 0;     // 0 native, 1 library
  uint8_t Const = 0;  // 0 native, 1 asm
  bool SignExtend = true;
  uint8_t core = 0;
  int32_t boardId = 0;
};

struct TBoard {
  std::string name;
  int32_t id = 0;
};

class TDodevurerTable {
 public:
  // Registers the rows whose programs lie below the given program folder.
  explicit TDodevurerTable(const std::string& programFolder);

  // A new row when the program exists (see the file comment), else null; the table owns it.
  TDodevurer* RegisterDodevurer(uint8_t core, std::string_view displayName, TDodevurerKind kind,
                                std::string_view program);
  // Applies <display name>/dodevurer.ini of the toolsuite folder to a row, when it exists.
  void ReadDodevurerIni(TDodevurer& row) const;

  bool SelectDodevurer(std::string_view name);  // true on a match
  TDodevurer* SelectedDodevurer() const;
  void SetDodevurerBoardId(int32_t id);

  TDodevurerKind SelectedKind() const { return selectedKind_; }
  const std::string& SelectedName() const { return selectedName_; }
  // Sets kind and name directly, whether or not such a row exists (any kind byte is kept).
  void SetSelection(uint8_t kind, std::string_view name);

  const std::vector<std::unique_ptr<TDodevurer>>& Rows() const { return rows_; }
  const std::vector<TBoard>& Boards(uint8_t core) const;
  const std::string& ProgramFolder() const { return programFolder_; }
  std::string DodevurerFolder() const;

 private:
  void FillBoardLists();

  std::string programFolder_;
  std::vector<std::unique_ptr<TDodevurer>> rows_;
  TDodevurerKind selectedKind_ = dkGCC;
  std::string selectedName_ = "Corvane 16";
  std::array<std::vector<TBoard>, 3> boards_;
  // The row the selected name found, kept until the selection or the rows change: the code
  // passes ask for the core's widths tens of thousands of times per compile. Atomic because
  // the explorer's thread may ask while the compile's thread does.
  mutable std::atomic<TDodevurer*> selectedRow_{nullptr};
};

// The process-wide table.
TDodevurerTable& Dodevurers();
void ResetDodevurerTable();

// Folder word of a program file: without extension, lower-cased, a leading "ts" removed
// (corvane16 for tsCorvane16).
std::string DodevurerFolderWord(std::string_view program);

// Selection and rows of the process-wide table.
TDodevurer* RegisterDodevurer(uint8_t core, std::string_view displayName, TDodevurerKind kind,
                              std::string_view program);
bool SelectDodevurer(std::string_view name);
TDodevurer* SelectedDodevurer();
void SetDodevurerBoardId(int32_t id);

// Queries on the selection (the defaults apply when no row is selected).
TDodevurerKind GetDodevurerKind();
uint8_t GetDodevurerCore();
int32_t GetDodevurerBoardId();
bool GetDodevurerSignExtend();
uint8_t GetDodevurerFPMode();
std::string GetDodevurerFPName();
std::string GetDodevurerSIName();
std::string GetDodevurerUIName();
std::string GetDodevurerIdent(char blankReplacement);
std::string GetDodevurerProgram();
std::string GetDodevurerFolder();
bool IsCorvaneDodevurer();
std::string GetDodevurerKindName();
std::string GetDodevurerCoreName();
bool HasDoubleReals();
char NameSeparatorChar();
std::string DefaultDevice();
int32_t DefaultClock();  // MHz

// Full path of the selected row's program: <ProgramFolder>/bin/dodevurer/<folder word>/<program>,
// spelled as found on disk when it exists; empty when no row is selected.
std::string GetDodevurerProgramPath();

// Kind names without a selection (also used by the preprocessor's _compiler symbol): the name
// column of the kind table.
std::string DodevurerKindName(uint8_t kind);

// Widths on the selected core.
int CoreDataWidth();
int RamPointerWidth();
int RomPointerWidth();
// attributes: a five-byte set, member n at byte n / 8, bit n % 8; member 32 marks a code
// reference. passingMode 3 is a constant reference.
int PointerWidth(const std::array<uint8_t, 5>& attributes, uint8_t passingMode);
uint32_t AlignSizeToCore(uint32_t bytes);
uint32_t RoundBitsToCore(uint32_t bits);
uint32_t WidenBitsForCore(uint32_t bits);

// RomPointerWidth asks whether "_maxrom" is above 65536 (TPreControl.IsLargeRom). The
// preprocessor symbol store installs its answer here; until then the answer is false.
void SetLargeRomQuery(std::function<bool()> query);

// The IDE's additions.
std::vector<std::string> ListDodevurerNames();
int DodevurerCount();
std::vector<TBoard> GetBoardList();
int BoardCount();
int32_t NextBoardId();
std::string GetBoardName();
inline constexpr const char* kDodevurerSettingsKey = "\\Software\\OstraleUK\\CorvaneIDE\\Dodevurer";
bool SaveDodevurerSetting(plat::Settings& settings);
void LoadDodevurerSetting(const plat::Settings& settings);

}  // namespace cv
