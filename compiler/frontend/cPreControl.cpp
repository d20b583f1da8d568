// The symbol half of TPreControl: the predefined symbols, the definition directives with their
// conflict rules, the queries by name and the device-define lines of the native back end's device
// file. Conflicts never stop the run: the store keeps what was stored before and reports a
// numbered error.
#include "compiler/frontend/cPreControl.h"

#include <algorithm>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cLiteral.h"
#include "compiler/driver/cProject.h"
#include "platform/DelphiText.h"
#include "platform/Text.h"

namespace cv {

using namespace pre_err;

TPreControl::TPreControl(const TProject& project, TPreError& errors) : errors_(errors) {
  SetDevice(project.GetDevice());
  clock_ = project.GetClock();
  AddPredefined();
}

TPreControl::~TPreControl() = default;

TPreControl& PreControl() {
  static TPreControl& instance = []() -> TPreControl& {
    static TPreControl store(Project());
    // The toolsuite's pointer widths depend on "_maxrom": answer them from this store.
    SetLargeRomQuery([] { return store.IsLargeRom(); });
    return store;
  }();
  return instance;
}

// ---------------------------------------------------------------------------------------------
// Symbols

size_t TPreControl::TNameHash::operator()(std::string_view name) const noexcept {
  // FNV-1a over the folded bytes.
  uint64_t h = 14695981039346656037ull;
  for (char c : name) {
    const unsigned char folded = (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
    h = (h ^ folded) * 1099511628211ull;
  }
  return static_cast<size_t>(h);
}

bool TPreControl::TNameEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  return plat::EqualsNoCase(a, b);
}

TPreSym* TPreControl::FindSymbol(const std::string& name) const {
  auto found = symbolIndex_.find(std::string_view(name));
  return found == symbolIndex_.end() ? nullptr : found->second;
}

TPreSym* TPreControl::NewSymbol(const std::string& name, uint8_t symClass, TPosition pos, int32_t fileIndex) {
  auto sym = std::make_unique<TPreSym>();
  sym->name = name;
  sym->symClass = symClass;
  sym->line = pos.line;
  sym->column = pos.column;
  sym->fileIndex = fileIndex;
  TPreSym* raw = sym.get();
  symbols_.push_back(std::move(sym));
  // A second symbol of a name stays behind the first, which keeps answering look-ups.
  symbolIndex_.emplace(name, raw);
  return raw;
}

int32_t TPreControl::CurrentFileIndex() {
  std::string file = errors_.GetCurrentFile();
  if (file.empty()) return -1;  // host defines and other symbols declared outside any file
  auto it = std::find(fileNames_.begin(), fileNames_.end(), file);
  if (it != fileNames_.end()) return static_cast<int32_t>(it - fileNames_.begin());
  fileNames_.push_back(file);
  return static_cast<int32_t>(fileNames_.size() - 1);
}

void TPreControl::AddPredefined() {
  const TPosition none{0, 0};
  auto add = [&](const char* name, uint8_t symClass, const TPreExp& value) {
    NewSymbol(name, symClass, none, -1)->TakeValue(value);
  };
  add("true", kPreClassConst, *TPreExpOrdinal::Boolean(true, none));
  add("false", kPreClassConst, *TPreExpOrdinal::Boolean(false, none));
  add("ipLow", kPreClassConst, TPreExpOrdinal(1, kPreKindOrdinal, none));
  add("ipHigh", kPreClassConst, TPreExpOrdinal(2, kPreKindOrdinal, none));
  add("_device", kPreClassSystem, *TPreExpString::Raw(deviceName_, none));
  add("_clock", kPreClassSystem, TPreExpReal(clock_, none));
  add("_dodevurer", kPreClassSystem, *TPreExpString::Raw(GetDodevurerIdent('_'), none));
  add("_compiler", kPreClassSystem, *TPreExpString::Raw(GetDodevurerKindName(), none));
  add("_dodevurer_fp", kPreClassSystem, *TPreExpString::Raw(GetDodevurerFPName(), none));
  add("_dodevurer_si", kPreClassSystem, *TPreExpString::Raw(GetDodevurerSIName(), none));
  add("_dodevurer_ui", kPreClassSystem, *TPreExpString::Raw(GetDodevurerUIName(), none));
}

// ---------------------------------------------------------------------------------------------
// Definition directives

void TPreControl::ConstDirective(const std::string& name, TPreValue value, TPosition pos) {
  BlankDirectiveLine(pos);
  if (Skipping()) return;
  if (FindSymbol(name)) {
    errors_.Error(kRedeclared, pos, name);
    return;
  }
  if (!value) {
    errors_.Error(kConstExpected, pos);
    return;
  }
  NewSymbol(name, kPreClassConst, value->position, CurrentFileIndex())->TakeValue(*value);
}

void TPreControl::SetSystemValue(const std::string& name, const TPreExp& value, TPosition pos) {
  TPreSym* sym = FindSymbol(name);
  if (sym && !sym->IsSystem()) {
    errors_.Error(kIncompatibleTypes, pos);
    return;
  }
  // An update keeps the first declaration's position and file.
  if (!sym) sym = NewSymbol(name, kPreClassSystem, value.position, CurrentFileIndex());
  sym->TakeValue(value);
}

void TPreControl::VariableDirective(const std::string& name, TPreValue value, TPosition pos) {
  BlankDirectiveLine(pos);
  if (Skipping()) return;
  if (!value) {
    errors_.Error(kConstExpected, pos);
    return;
  }
  SetSystemValue(name, *value, pos);
}

void TPreControl::DeviceDirective(TPreValue value, TPosition pos) {
  // DEVICE and CLOCK keep their line: the parsers read the clauses again.
  if (Skipping()) return;
  if (!value) {
    errors_.Error(kConstExpected, pos);
    return;
  }
  auto* text = dynamic_cast<TPreExpString*>(value.get());
  if (!text || !value->IsString()) {
    errors_.Error(kIncompatibleTypes, value->position);
    return;
  }
  if (deviceFixed) return;
  text->value = plat::LowerAscii(text->value);
  deviceName_ = text->value;
  SetSystemValue("_device", *value, pos);
}

void TPreControl::ClockDirective(TPreValue value, TPosition pos) {
  if (Skipping()) return;
  if (!value) {
    errors_.Error(kConstExpected, pos);
    return;
  }
  if (!value->IsOrdinal() && !value->IsReal()) {
    errors_.Error(kIncompatibleTypes, value->position);
    return;
  }
  if (clockFixed) return;
  // Only the symbol changes; the store's clock stays what the project gave.
  SetSystemValue("_clock", *value, pos);
}

TPreSym* TPreControl::OptionDirective(const std::string& name, TPreValue value, bool external, bool option,
                                      TPosition pos) {
  BlankDirectiveLine(pos);
  if (Skipping()) return nullptr;
  const TPosition declared = value ? value->position : pos;
  TPreSym* sym = FindSymbol(name);
  if (!sym) {
    sym = NewSymbol(name, kPreClassDefine, declared, CurrentFileIndex());
    sym->defined = true;
    sym->isOption = option;
    sym->external = external;
  } else if (!sym->IsDefine()) {
    // A constant or system symbol keeps its value.
    errors_.Error(kRedeclared, pos, name);
  } else if (!sym->defined) {
    sym->defined = true;
    sym->line = declared.line;
    sym->column = declared.column;
    sym->fileIndex = CurrentFileIndex();
    sym->isOption = option;
  } else if (sym->isOption && option) {
    // A repeated option keeps its first value, silently: sources set defaults after the user's.
    if (sym->hasValue) return sym;
  } else {
    bool accepted = external || (!option && sym->external && !sym->hasValue);
    if (!accepted) errors_.Error(kRedeclared, pos, name);
  }

  if (value && sym->IsDefine()) {
    sym->hasValue = true;
    sym->TakeValue(*value);
  } else if (!value && option) {
    errors_.Error(kExpressionExpected, pos, name);
  }
  if (external) MarkExternal(sym);
  return sym;
}

void TPreControl::UndefineDirective(const std::string& name, TPosition pos) {
  BlankDirectiveLine(pos);
  if (Skipping()) return;
  TPreSym* sym = FindSymbol(name);
  if (!sym) {
    errors_.Error(kIdentifierExpected, pos, name);
  } else if (!sym->IsDefine()) {
    errors_.Error(kIncompatibleTypes, pos);
  } else if (sym->defined) {
    sym->defined = false;  // kind and value stay
    sym->hasValue = false;
  } else {
    errors_.Error(kIdentifierExpected, pos);
  }
}

void TPreControl::TokenDirective(const std::string& name, TPreValue value, TPosition pos) {
  BlankDirectiveLine(pos);
  if (Skipping() || !RegisterTokens) return;
  int32_t recorded = 2;
  if (value) {
    auto* ordinal = dynamic_cast<const TPreExpOrdinal*>(value.get());
    if (ordinal && value->IsOrdinal())
      recorded = static_cast<int32_t>(static_cast<uint32_t>(ordinal->value));
    else
      errors_.Error(kConstIntExpected, value->position);
  }
  if (onRecordToken) onRecordToken(name, recorded, pos);
}

void TPreControl::MarkExternal(TPreSym* symbol) {
  if (!symbol) return;
  if (std::find(externals_.begin(), externals_.end(), symbol) == externals_.end())
    externals_.push_back(symbol);
  symbol->external = true;
}

namespace {

// "a0" to "a15", "d0" to "d63" and "aref" name analog and digital pins whose values are plain.
bool IsPlainPinName(const std::string& stem) {
  if (stem == "aref") return true;
  if (stem.size() < 2 || stem.size() > 3 || (stem[0] != 'a' && stem[0] != 'd')) return false;
  int n = 0;
  for (size_t i = 1; i < stem.size(); ++i) {
    if (stem[i] < '0' || stem[i] > '9') return false;
    n = n * 10 + (stem[i] - '0');
  }
  if (stem.size() == 3 && stem[1] == '0') return false;  // "a05" is no pin name
  return n <= (stem[0] == 'a' ? 15 : 63);
}

}  // namespace

TPreValue TPreControl::SplitPinValue(const std::string& optionName, TPreExp* value) {
  auto* text = dynamic_cast<TPreExpString*>(value);
  if (!text || !value->IsString() || text->value.find("pin:") == std::string::npos) return nullptr;
  if (optionName.empty() || IsPlainPinName(plat::LowerAscii(optionName.substr(1)))) return nullptr;
  std::string rest = plat::Trim(text->value.size() > 4 ? text->value.substr(4) : std::string());
  size_t point = rest.find('.');
  std::string port = point == std::string::npos ? std::string() : rest.substr(0, point);
  std::string bit = point == std::string::npos ? rest.substr(0, 2) : rest.substr(point + 1, 2);
  text->value = UnquoteString(port);
  return std::make_unique<TPreExpOrdinal>(bit, kPreKindOrdinal, value->position,
                                          Skipping() ? nullptr : &errors_);
}

// ---------------------------------------------------------------------------------------------
// Setup and maintenance

void TPreControl::SetDevice(const std::string& name) {
  deviceName_ = plat::LowerAscii(plat::Trim(name));
}

void TPreControl::Reset() {
  externals_.clear();
  symbolIndex_.clear();
  symbols_.clear();
  fileNames_.clear();
  scopes_.clear();
  cIncludes_.clear();
  AddPredefined();
}

void TPreControl::SetBoardId(int32_t id) {
  if (FindSymbol("_board_id")) return;
  NewSymbol("_board_id", kPreClassSystem, {0, 0}, -1)->TakeValue(TPreExpOrdinal(id, kPreKindOrdinal, {0, 0}));
}

void TPreControl::KeepMinimum(const std::string& name, int64_t value) {
  if (TPreSym* sym = FindSymbol(name)) {
    if (value < sym->ordinalValue) sym->ordinalValue = value;
    return;
  }
  NewSymbol(name, kPreClassConst, {0, 0}, -1)->TakeValue(TPreExpOrdinal(value, kPreKindOrdinal, {0, 0}));
}

void TPreControl::AddCInclude(const std::string& name) {
  for (const auto& known : cIncludes_)
    if (plat::EqualsNoCase(known, name)) return;
  cIncludes_.push_back(name);
}

void TPreControl::GetCIncludes(std::vector<std::string>& list) const {
  list.insert(list.end(), cIncludes_.begin(), cIncludes_.end());
}

// ---------------------------------------------------------------------------------------------
// Queries

int32_t TPreControl::GetOrdinal(const std::string& name) const {
  TPreSym* sym = FindSymbol(name);
  if (!sym || !sym->IsOrdinal()) return -1;
  if (!sym->IsConstOrSystem() && !(sym->IsDefine() && sym->hasValue)) return -1;
  return static_cast<int32_t>(static_cast<uint32_t>(sym->ordinalValue));
}

bool TPreControl::IsLargeRom() const {
  return GetOrdinal("_maxrom") > 65536;
}

bool TPreControl::IsPic32MZ() const {
  return plat::StartsWithNoCase(deviceName_, "32mz") && GetDodevurerCore() == 2;
}

std::optional<TPreOptionText> TPreControl::GetOptionText(const std::string& name) const {
  TPreSym* sym = FindSymbol(name);
  if (!sym || !sym->IsDefinedOption()) return std::nullopt;
  TPreOptionText result{std::string(), sym->Position()};
  switch (sym->kind) {
    case kPreKindBoolean:
    case kPreKindOrdinal:
      result.text = std::to_string(sym->ordinalValue);
      break;
    case kPreKindReal:
      result.text = plat::FloatToStr(sym->realValue);
      break;
    case kPreKindString:
      result.text = sym->stringValue;
      break;
    default:
      return std::nullopt;
  }
  return result;
}

std::string TPreControl::GetSymbolFile(const std::string& name) const {
  TPreSym* sym = FindSymbol(name);
  if (!sym || sym->fileIndex < 0 || sym->fileIndex >= static_cast<int32_t>(fileNames_.size()))
    return std::string();
  return fileNames_[static_cast<size_t>(sym->fileIndex)];
}

TPosition TPreControl::GetSymbolPosition(const std::string& name) const {
  TPreSym* sym = FindSymbol(name);
  return sym ? sym->Position() : TPosition{0, 0};
}

void TPreControl::ApplyRamLimits() const {
  // The kind is not tested: the device header always declares both as ordinals.
  if (TPreSym* ram = FindSymbol("_maxram"); ram && onSetRamSize)
    onSetRamSize(static_cast<uint32_t>(ram->ordinalValue));
  if (TPreSym* access = FindSymbol("_maxaccess"); access && onSetAccessRamSize)
    onSetAccessRamSize(static_cast<uint32_t>(access->ordinalValue));
}

// ---------------------------------------------------------------------------------------------
// Device-define lines
//
// The native back end reads the first fifteen lines of its device file by position, so every
// slot always gets a line: where a symbol cannot give its value the line reads name=0x00.

void TPreControl::DeviceLine(std::vector<std::string>& list, const std::string& name) const {
  TPreSym* sym = FindSymbol(name);
  if (!sym) {
    list.push_back(name + "=0x00");
  } else if (!sym->IsConstOrSystem()) {
    list.push_back(sym->name + "=0x00");
  } else if (sym->IsOrdinal()) {
    list.push_back(sym->name + "=0x" + plat::IntToHex(static_cast<uint64_t>(sym->ordinalValue), 4));
  } else {
    errors_.SystemError(kHeaderNotOrdinal, sym->name);
    list.push_back(sym->name + "=0x00");
  }
}

void TPreControl::WriteDeviceDefines(std::vector<std::string>& list) const {
  for (const char* name : {"_maxram", "_maxrom", "_ports", "_adc", "_adres", "_eeprom", "_ram_banks"})
    DeviceLine(list, name);
  if (TPreSym* access = FindSymbol("_maxaccess")) {
    if (access->IsConstOrSystem() && access->IsOrdinal())
      list.push_back(access->name + "=0x" +
                     plat::IntToHex(static_cast<uint64_t>(access->ordinalValue) - 1, 4));
    else
      list.push_back(access->name + "=0x00");
  } else {
    DeviceLine(list, "_banka_end");
  }
  list.push_back("_lfsr=0x01");
  for (const char* name : {"_usart", "_usb", "_flash_write", "_mssp", "_eeprom_start"})
    DeviceLine(list, name);
  list.push_back("_debug=0x01");
}

}  // namespace cv
