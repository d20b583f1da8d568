// Compile options read from the preprocessor symbols, the memory look-ups with their defaults,
// and the process-wide listing and debug flags. Load reads the symbols in one fixed order.
#include "compiler/frontend/cCompilerOptions.h"

#include <optional>

#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/Text.h"

namespace cv {

// ---------------------------------------------------------------------------------------------
// Process-wide settings

namespace {
bool debugMode = false;
bool showSourceComments = false;
bool showAsmComments = false;
std::string& GccLevel() {
  static std::string level = "0";
  return level;
}
}  // namespace

void SetDebugMode(bool flag) {
  debugMode = flag;
}
bool IsDebugMode() {
  return debugMode && GetDodevurerCore() != 2;
}
void SetShowSourceComments(bool flag) {
  showSourceComments = flag;
}
bool ShowSourceComments() {
  return showSourceComments;
}
void SetShowAsmComments(bool flag) {
  showAsmComments = flag;
}
bool ShowAsmComments() {
  return showAsmComments;
}
void SetGccOptimisationLevel(const std::string& level) {
  GccLevel() = level;
}
const std::string& GccOptimisationLevel() {
  return GccLevel();
}

// ---------------------------------------------------------------------------------------------
// TOptions

TOptions::TOptions(const TPreControl& store) : store_(store) {}

TOptions& Options() {
  static TOptions instance(PreControl());
  return instance;
}

namespace {

// An option of the stated kind: declared by #OPTION or #SYSOPTION, whether or not it was
// undefined later.
const TPreSym* Option(const TPreControl& store, const char* name, uint8_t kind) {
  const TPreSym* sym = store.FindSymbol(name);
  return sym && sym->IsDefine() && sym->isOption && sym->kind == kind ? sym : nullptr;
}

std::optional<bool> OptionBool(const TPreControl& store, const char* name) {
  if (const TPreSym* s = Option(store, name, kPreKindBoolean)) return s->ordinalValue != 0;
  return std::nullopt;
}

std::optional<uint32_t> OptionOrdinal(const TPreControl& store, const char* name) {
  if (const TPreSym* s = Option(store, name, kPreKindOrdinal)) return static_cast<uint32_t>(s->ordinalValue);
  return std::nullopt;
}

// _gccOptimise, else _gccOptimize, of any class and kind.
const TPreSym* GccOptimiseSymbol(const TPreControl& store) {
  const TPreSym* sym = store.FindSymbol("_gccOptimise");
  return sym ? sym : store.FindSymbol("_gccOptimize");
}

}  // namespace

void TOptions::Load() {
  const TPreControl& s = store_;
  debug = OptionBool(s, "_debug").value_or(DebugDefault);
  debugSystem = OptionBool(s, "_debug_system").value_or(DebugDefault);
  isisDebug = OptionBool(s, "_debug_isis").value_or(IsisDebugDefault);
  isrVectorLow = OptionOrdinal(s, "vector_isr_lo").value_or(0);
  isrVectorHigh = OptionOrdinal(s, "vector_isr_hi").value_or(0);
  endProgram = OptionBool(s, "end_program").value_or(true);
  resetOrigin = OptionOrdinal(s, "org_reset").value_or(0);
  programOrigin = OptionOrdinal(s, "org_program").value_or(0);
  writeToLatch = OptionBool(s, "write_to_latch").value_or(true);
  showVariables = OptionBool(s, "_showvar").value_or(false);
  if (auto v = OptionBool(s, "_showcomments")) SetShowSourceComments(*v);
  SetShowAsmComments(OptionBool(s, "_showasmcomments").value_or(false));
  if (auto v = OptionBool(s, "_coff")) SetDebugMode(*v);

  if (const TPreSym* build = Option(s, "_build", kPreKindString)) {
    const std::string mode = plat::LowerAscii(build->stringValue);
    if (mode == "release") {
      debug = isisDebug = showVariables = false;
      SetShowSourceComments(false);
      SetDebugMode(false);
    } else if (mode == "debug") {
      showVariables = false;
      SetShowSourceComments(false);
      SetDebugMode(true);
    } else if (mode == "edit") {
      showVariables = true;
      SetShowSourceComments(true);
      SetDebugMode(false);
    }
  }
  const TPreSym* gccOptimise = GccOptimiseSymbol(s);
  if (gccOptimise) debug = isisDebug = showVariables = false;

  adcAutoInput = OptionBool(s, "ADC_AUTO_INPUT").value_or(true);
  adcAutoAnalog = OptionBool(s, "ADC_AUTO_ANALOG").value_or(true);
  const TPreSym* target = s.FindSymbol("_target");
  ownTarget = target && target->kind == kPreKindString && plat::LowerAscii(target->stringValue) == "corvane";
  const TPreSym* eds = s.FindSymbol("_eds_ram");
  edsRam = eds && eds->kind == kPreKindBoolean && eds->ordinalValue != 0;
  lockPps = OptionBool(s, "LOCK_PPS").value_or(false);
  uint32_t divider = OptionOrdinal(s, "_pbdiv").value_or(1);
  pbDivider = (divider == 1 || divider == 2 || divider == 4 || divider == 8) ? divider : 1;

  gccExpandExpressions = false;
  if (auto v = OptionBool(s, "_gccExpandExp")) {
    gccExpandExpressions = *v;
  } else if (!s.FindSymbol("_gccExpandExp")) {
    if (!gccOptimise) {
      gccExpandExpressions = GccOptimisationLevel() != "0";
    } else {
      const std::string level = GccOptimisation();
      gccExpandExpressions = level == "1" || level == "2" || level == "3" || level == "s";
    }
  }
  gccBitOptimise = OptionBool(s, "_gccBitOptimise").value_or(true);
}

int32_t TOptions::GetConstOrdinal(const std::string& name) const {
  const TPreSym* sym = store_.FindSymbol(name);
  if (!sym || !sym->IsConstOrSystem() || !sym->IsOrdinal()) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(sym->ordinalValue));
}

std::string TOptions::ProjectVersion() const {
  const TPreSym* sym = store_.FindSymbol("_projectversionstr");
  return sym && sym->kind == kPreKindString ? sym->stringValue : std::string("0.0.0.0");
}

std::string TOptions::GccOptimisation() const {
  const TPreSym* sym = GccOptimiseSymbol(store_);
  if (!sym) return std::string();
  if (sym->kind == kPreKindOrdinal) {
    uint64_t level = static_cast<uint64_t>(sym->ordinalValue);
    return level < 4 ? std::to_string(level) : std::string();
  }
  if (sym->kind == kPreKindString) {
    const std::string text = plat::LowerAscii(sym->stringValue);
    if (text == "s" || text == "os") return "s";
    if (text.size() == 2 && text[0] == 'o' && text[1] >= '0' && text[1] <= '3')
      return std::string(1, text[1]);
  }
  return std::string();
}

int32_t TOptions::OrdinalOr(const std::string& name, int32_t fallback) const {
  const TPreSym* sym = store_.FindSymbol(name);
  if (!sym || !sym->IsOrdinal()) return fallback;
  return static_cast<int32_t>(static_cast<uint32_t>(sym->ordinalValue));
}

int32_t TOptions::BoardId() const {
  return OrdinalOr("_board_id", GetDodevurerBoardId());
}
int32_t TOptions::MaxRam() const {
  return OrdinalOr("_maxram", 0);
}
int32_t TOptions::XRamStart() const {
  return OrdinalOr("_xramstart", 2048);
}
int32_t TOptions::YRamStart() const {
  return OrdinalOr("_yramstart", 0);
}
int32_t TOptions::XRamSize() const {
  return OrdinalOr("_xram", 0);
}
int32_t TOptions::YRamSize() const {
  return OrdinalOr("_yram", 0);
}
int32_t TOptions::RamStart() const {
  return GetDodevurerCore() == 1 ? XRamStart() : OrdinalOr("_ramstart", 0);
}

}  // namespace cv
