// The toolsuite table and its queries. Rows are registered in a fixed order; a row whose
// program is missing is simply absent, and every query on the selection then falls back to its
// no-row default. Program files carry no ".exe" on Linux; the folder word is taken from the
// name all the same (tsCorvane16 lives in bin/dodevurer/corvane16/).
#include "compiler/driver/cDodevurer.h"

#include <mutex>

#include "compiler/driver/cOS.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace cv {
namespace {

struct RowDefinition {
  uint8_t core;
  const char* displayName;
  TDodevurerKind kind;
  const char* program;
  // Defaults changed for the row after creation.
  int FP = -1;
  int SI = -1;
  int UI = -1;
  bool clearSignExtend = false;
};

// Registration order.
const RowDefinition kRows[] = {
    {0, "Corvane 8", dkNative, "Corvane08"},
    {0, "Quorvel", dkQuorvel, "tsQuorvel"},
    {0, "Gravine", dkAllied8, "tsGDS", -1, -1, -1, true},
    {0, "Pellion", dkPellion, "tsPellion", -1, -1, -1, true},
    {0, "PICBasic PRO", dkPBP, "tsPBP", 1, 1, 1},
    {1, "Microchip 16", dkGCC, "tsMicrochip16", 2},
    {2, "Microchip 32", dkGCC, "tsMicrochip32", 2},
    {1, "Corvane 16", dkGCC, "tsCorvane16", 2},
    {2, "Corvane 32", dkGCC, "tsCorvane32", 2},
    {1, "Gravine 24", dkAllied16, "tsGDS16", 2, -1, -1, true},
};

const char* const kFPNames[] = {"native", "microchip", "native_ieee", "ieee"};
const char* const kLibraryNames[] = {"native", "library"};

bool Exists(const std::string& path) {
  auto found = plat::ResolveNoCase(path);
  return found && plat::FileExists(*found);
}

// The index of the value in the names, compared lower-cased; -1 when absent or unknown.
int IndexOf(const std::string& value, const char* const* names, int count) {
  std::string v = plat::LowerAscii(plat::Trim(value));
  if (v.empty()) return -1;
  for (int i = 0; i < count; ++i)
    if (v == names[i]) return i;
  return -1;
}

struct TableHolder {
  std::mutex lock;
  std::unique_ptr<TDodevurerTable> table;
  std::function<bool()> largeRom;
};

TableHolder& Holder() {
  static TableHolder holder;
  return holder;
}

const TDodevurer* Row() {
  return Dodevurers().SelectedDodevurer();
}

}  // namespace

// ---- the table ----------------------------------------------------------------------------

std::string DodevurerFolderWord(std::string_view program) {
  std::string word = plat::LowerAscii(plat::RemoveFileExt(program));
  if (word.rfind("ts", 0) == 0) word.erase(0, 2);
  return word;
}

TDodevurerTable::TDodevurerTable(const std::string& programFolder) : programFolder_(programFolder) {
  FillBoardLists();
  for (const RowDefinition& d : kRows) {
    TDodevurer* row = RegisterDodevurer(d.core, d.displayName, d.kind, d.program);
    if (!row) continue;
    if (d.FP >= 0) row->FP = static_cast<uint8_t>(d.FP);
    if (d.SI >= 0) row->SI = static_cast<uint8_t>(d.SI);
    if (d.UI >= 0) row->UI = static_cast<uint8_t>(d.UI);
    if (d.clearSignExtend) row->SignExtend = false;
    ReadDodevurerIni(*row);
  }
  selectedKind_ = dkGCC;
  selectedName_ = "Corvane 16";
}

void TDodevurerTable::FillBoardLists() {
  boards_[0] = {{"Corvane R2", 12}};
  boards_[1] = {{"Corvane R1", 1}, {"Corvane R2", 2}};
  boards_[2] = {{"Corvane R2", 2}, {"chipKIT Uno", 100}, {"chipKIT Max32", 101}};
}

std::string TDodevurerTable::DodevurerFolder() const {
  return ChildNoCase(ChildNoCase(programFolder_, "bin"), "dodevurer");
}

TDodevurer* TDodevurerTable::RegisterDodevurer(uint8_t core, std::string_view displayName,
                                               TDodevurerKind kind, std::string_view program) {
  std::string word = DodevurerFolderWord(program);
  std::string inBin = plat::JoinPath(plat::JoinPath(programFolder_, "bin"), program);
  std::string inFolder = plat::JoinPath(plat::JoinPath(DodevurerFolder(), word), program);
  if (!Exists(inBin) && !Exists(inFolder)) return nullptr;
  auto row = std::make_unique<TDodevurer>();
  row->core = core;
  row->displayName = std::string(displayName);
  row->kind = kind;
  row->program = std::string(program);
  row->boardId = core == 0 ? 12 : 2;
  rows_.push_back(std::move(row));
  selectedRow_.store(nullptr, std::memory_order_relaxed);
  return rows_.back().get();
}

void TDodevurerTable::ReadDodevurerIni(TDodevurer& row) const {
  std::string path = plat::JoinPath(plat::JoinPath(DodevurerFolder(), row.displayName), "dodevurer.ini");
  auto found = plat::ResolveNoCase(path);
  if (!found || !plat::FileExists(*found)) return;
  plat::IniFile ini(*found);
  if (!ini.Loaded()) return;
  const std::string& section = row.displayName;
  row.SignExtend = ini.ReadBool(section, "SignExtend", row.SignExtend);
  if (int i = IndexOf(ini.ReadString(section, "FP"), kFPNames, 4); i >= 0) row.FP = static_cast<uint8_t>(i);
  if (int i = IndexOf(ini.ReadString(section, "SI"), kLibraryNames, 2); i >= 0)
    row.SI = static_cast<uint8_t>(i);
  if (int i = IndexOf(ini.ReadString(section, "UI"), kLibraryNames, 2); i >= 0)
    row.UI = static_cast<uint8_t>(i);
  static const char* const kConstNames[] = {"native", "asm"};
  if (int i = IndexOf(ini.ReadString(section, "Const"), kConstNames, 2); i >= 0)
    row.Const = static_cast<uint8_t>(i);
}

bool TDodevurerTable::SelectDodevurer(std::string_view name) {
  for (const auto& row : rows_) {
    if (plat::EqualsNoCase(row->displayName, name)) {
      selectedKind_ = row->kind;
      selectedName_ = plat::LowerAscii(name);
      selectedRow_.store(nullptr, std::memory_order_relaxed);
      return true;
    }
  }
  return false;
}

TDodevurer* TDodevurerTable::SelectedDodevurer() const {
  if (TDodevurer* kept = selectedRow_.load(std::memory_order_relaxed)) return kept;
  for (const auto& row : rows_) {
    if (plat::EqualsNoCase(row->displayName, selectedName_)) {
      selectedRow_.store(row.get(), std::memory_order_relaxed);
      return row.get();
    }
  }
  return nullptr;
}

void TDodevurerTable::SetDodevurerBoardId(int32_t id) {
  if (TDodevurer* row = SelectedDodevurer()) row->boardId = id;
}

void TDodevurerTable::SetSelection(uint8_t kind, std::string_view name) {
  selectedKind_ = static_cast<TDodevurerKind>(kind);
  selectedName_ = std::string(name);
  selectedRow_.store(nullptr, std::memory_order_relaxed);
}

const std::vector<TBoard>& TDodevurerTable::Boards(uint8_t core) const {
  static const std::vector<TBoard> none;
  return core < boards_.size() ? boards_[core] : none;
}

TDodevurerTable& Dodevurers() {
  TableHolder& h = Holder();
  std::lock_guard<std::mutex> guard(h.lock);
  if (!h.table) h.table = std::make_unique<TDodevurerTable>(cv::ProgramFolder());
  return *h.table;
}

void ResetDodevurerTable() {
  TableHolder& h = Holder();
  std::lock_guard<std::mutex> guard(h.lock);
  h.table = std::make_unique<TDodevurerTable>(cv::ProgramFolder());
}

TDodevurer* RegisterDodevurer(uint8_t core, std::string_view displayName, TDodevurerKind kind,
                              std::string_view program) {
  return Dodevurers().RegisterDodevurer(core, displayName, kind, program);
}
bool SelectDodevurer(std::string_view name) {
  return Dodevurers().SelectDodevurer(name);
}
TDodevurer* SelectedDodevurer() {
  return Dodevurers().SelectedDodevurer();
}
void SetDodevurerBoardId(int32_t id) {
  Dodevurers().SetDodevurerBoardId(id);
}

// ---- queries -------------------------------------------------------------------------------

TDodevurerKind GetDodevurerKind() {
  return Dodevurers().SelectedKind();
}
uint8_t GetDodevurerCore() {
  return Row() ? Row()->core : 0;
}
int32_t GetDodevurerBoardId() {
  return Row() ? Row()->boardId : 1;
}
bool GetDodevurerSignExtend() {
  return Row() ? Row()->SignExtend : true;
}
uint8_t GetDodevurerFPMode() {
  return Row() ? Row()->FP : 1;
}

std::string GetDodevurerFPName() {
  uint8_t fp = GetDodevurerFPMode();
  return fp < 4 ? kFPNames[fp] : "";
}

std::string GetDodevurerSIName() {
  return Row() && Row()->SI == 1 ? "library" : "native";
}
std::string GetDodevurerUIName() {
  return Row() && Row()->UI == 1 ? "library" : "native";
}

std::string GetDodevurerIdent(char blankReplacement) {
  if (!Row()) return "";
  std::string ident = plat::LowerAscii(Row()->displayName);
  for (char& c : ident)
    if (c == ' ') c = blankReplacement;
  return ident;
}

std::string GetDodevurerProgram() {
  return Row() ? Row()->program : "";
}
std::string GetDodevurerFolder() {
  return Row() ? DodevurerFolderWord(Row()->program) : "";
}

std::string GetDodevurerProgramPath() {
  const TDodevurer* row = Row();
  if (!row) return "";
  std::string path = plat::JoinPath(
      plat::JoinPath(Dodevurers().DodevurerFolder(), DodevurerFolderWord(row->program)), row->program);
  return plat::ResolveNoCase(path).value_or(path);
}

bool IsCorvaneDodevurer() {
  return Row() && plat::LowerAscii(Row()->displayName).find("corvane") != std::string::npos;
}

std::string DodevurerKindName(uint8_t kind) {
  return KindRules(kind).name;
}

std::string GetDodevurerKindName() {
  return DodevurerKindName(GetDodevurerKind());
}

std::string GetDodevurerCoreName() {
  switch (GetDodevurerCore()) {
    case 1:
      return "dc16";
    case 2:
      return "dc32";
    default:
      return "dc08";
  }
}

bool HasDoubleReals() {
  return ServesWideCores(GetDodevurerKind());
}

char NameSeparatorChar() {
  return KindRules(GetDodevurerKind()).nameSeparator;
}

std::string DefaultDevice() {
  std::string device = "18F25K22";
  uint8_t core = GetDodevurerCore();
  int32_t board = GetDodevurerBoardId();
  if (core == 1) device = "24HJ128GP502";
  if (core == 2) device = "32MX150F128B";
  if (board == 100) device = "32MX320F128H";
  if (board == 101) device = "32MX795F512L";
  return device;
}

int32_t DefaultClock() {
  int32_t board = GetDodevurerBoardId();
  if (board == 100 || board == 101) return 80;
  switch (GetDodevurerCore()) {
    case 2:
      return 40;
    case 1:
      return 32;
    default:
      return 64;
  }
}

// ---- widths --------------------------------------------------------------------------------

int CoreDataWidth() {
  switch (GetDodevurerCore()) {
    case 1:
      return 16;
    case 2:
      return 32;
    default:
      return 8;
  }
}

int RamPointerWidth() {
  return GetDodevurerCore() == 2 ? 32 : 16;
}

void SetLargeRomQuery(std::function<bool()> query) {
  std::lock_guard<std::mutex> guard(Holder().lock);
  Holder().largeRom = std::move(query);
}

int RomPointerWidth() {
  std::function<bool()> query;
  {
    std::lock_guard<std::mutex> guard(Holder().lock);
    query = Holder().largeRom;
  }
  return query && query() ? 32 : 16;
}

int PointerWidth(const std::array<uint8_t, 5>& attributes, uint8_t passingMode) {
  if (GetDodevurerCore() == 2) return 32;
  bool codeReference = (attributes[32 / 8] >> (32 % 8)) & 1u;
  if (passingMode == 3 || codeReference) return RomPointerWidth();
  return 16;
}

uint32_t AlignSizeToCore(uint32_t bytes) {
  switch (GetDodevurerCore()) {
    case 1:
      return (bytes + 1u) / 2u * 2u;
    case 2:
      return (bytes + 3u) / 4u * 4u;
    default:
      return bytes;
  }
}

uint32_t RoundBitsToCore(uint32_t bits) {
  uint32_t unit;
  switch (GetDodevurerCore()) {
    case 0:
      unit = 8;
      break;
    case 1:
      unit = 16;
      break;
    case 2:
      unit = 32;
      break;
    default:
      return bits;
  }
  return (bits + unit - 1u) / unit * unit;
}

uint32_t WidenBitsForCore(uint32_t bits) {
  return GetDodevurerCore() == 2 && bits == 16 ? 32 : bits;
}

// ---- the IDE's additions -------------------------------------------------------------------

std::vector<std::string> ListDodevurerNames() {
  std::vector<std::string> names;
  for (const auto& row : Dodevurers().Rows()) names.push_back(row->displayName);
  return names;
}

int DodevurerCount() {
  return static_cast<int>(Dodevurers().Rows().size());
}

std::vector<TBoard> GetBoardList() {
  const TDodevurer* row = Row();
  if (!row) return {};
  if (row->core == 0 && row->kind != dkNative && row->kind != dkQuorvel) return {};
  return Dodevurers().Boards(row->core);
}

int BoardCount() {
  return static_cast<int>(GetBoardList().size());
}

int32_t NextBoardId() {
  int32_t id = GetDodevurerBoardId();
  std::vector<TBoard> boards = GetBoardList();
  for (size_t i = 0; i < boards.size(); ++i)
    if (boards[i].id == id) return boards[(i + 1) % boards.size()].id;
  return id;
}

std::string GetBoardName() {
  int32_t id = GetDodevurerBoardId();
  for (const TBoard& b : GetBoardList())
    if (b.id == id) return b.name;
  return "";
}

bool SaveDodevurerSetting(plat::Settings& settings) {
  bool ok =
      settings.WriteString(kDodevurerSettingsKey, "Active", plat::LowerAscii(Dodevurers().SelectedName()));
  return settings.WriteInteger(kDodevurerSettingsKey, "BoardID", GetDodevurerBoardId()) && ok;
}

void LoadDodevurerSetting(const plat::Settings& settings) {
  auto active = settings.ReadString(kDodevurerSettingsKey, "Active");
  auto board = settings.ReadInteger(kDodevurerSettingsKey, "BoardID");
  if (!active || !board) {
    Dodevurers().SetSelection(dkGCC, "corvane 16");
    return;
  }
  SelectDodevurer(*active);
  SetDodevurerBoardId(*board);
}

}  // namespace cv
