// The interrupt manager: handler levels sorted by number, called-from-interrupt levels, the
// interrupt-context pass driver, the vector and remap lines and the enable code per back end.
//
// Design choice: the level and item nodes take part in the two interrupt passes like any node,
// so the manager only walks its two lists; the lines it writes go through the code list
// (TCodeList), which keeps this unit free of the place classes.
#include "compiler/ast/cASTISR.h"

#include <algorithm>
#include <charconv>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"

namespace cv {

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string Hex5(uint32_t value) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), digits[value % 16]);
    value /= 16;
  } while (value != 0);
  while (text.size() < 5) text.insert(text.begin(), '0');
  return text;
}

}  // namespace

// ---- TASTISRItem ----------------------------------------------------------------------------

std::string TASTISRItem::VectorLine(TDodevurerKind kind, bool single) const {
  if (symbol == nullptr || called) return {};
  const std::string& code = symbol->codeName;
  if (kind == dkPBP) {
    if (!single && priority == 1) return "   DEFINE INTLHAND _ISR_" + code;
    return "   DEFINE INTHAND _ISR_" + code;
  }
  if (!single && priority == 1) return "   ON_LOW_INTERRUPT GOTO ISR_" + code;
  return "   ON_INTERRUPT GOTO ISR_" + code;
}

std::string TASTISRItem::EnableLine(bool enable) const {
  if (called) return {};
  if (priority == 1) return enable ? "   INTCON.6 = 1 ' enable GIEL" : "   INTCON.6 = 0 ' disable GIEL";
  if (priority == 2) return enable ? "   INTCON.7 = 1 ' enable GIEH" : "   INTCON.7 = 0 ' disable GIEH";
  return {};
}

void TASTISRItem::PrepareInterruptCode(TCodeList& code) {
  if (handler == nullptr) return;
  code.FreeTemps();
  handler->PrepareInterruptCode(code);
}

void TASTISRItem::GenerateInterruptCode(TCodeList& code) {
  if (handler == nullptr) return;
  code.FreeTemps();
  handler->GenerateInterruptCode(code);
}

// ---- TASTISRLevel ---------------------------------------------------------------------------

TASTISRItem* TASTISRLevel::AddItem(TSym* itemSymbol, int32_t itemPriority, TASTDecProc* itemHandler) {
  auto item = std::make_unique<TASTISRItem>(this);
  item->symbol = itemSymbol;
  item->priority = itemPriority;
  item->handler = itemHandler;
  return items.Append(std::move(item));
}

TASTISRItem* TASTISRLevel::AddCalledItem(TSym* itemSymbol, TASTDecProc* procedure) {
  TASTISRItem* item = AddItem(itemSymbol, 0, procedure);
  if (item != nullptr) item->called = 1;
  return item;
}

TASTISRItem* TASTISRLevel::FindItemByPriority(int32_t wanted) const {
  for (TASTLink* link = items.First(); link != nullptr; link = link->Next())
    if (auto* item = static_cast<TASTISRItem*>(link); item->priority == wanted) return item;
  return nullptr;
}

TASTISRItem* TASTISRLevel::FindItemBySymbol(const TSym* wanted) const {
  for (TASTLink* link = items.First(); link != nullptr; link = link->Next())
    if (auto* item = static_cast<TASTISRItem*>(link); item->symbol == wanted) return item;
  return nullptr;
}

TASTDecProc* TASTISRLevel::HandlerByPriority(int32_t wanted) const {
  TASTISRItem* item = FindItemByPriority(wanted);
  return item != nullptr ? item->handler : nullptr;
}

TASTDecProc* TASTISRLevel::HandlerByName(const std::string& wanted) const {
  if (Lower(vectorName) != Lower(wanted) || items.First() == nullptr) return nullptr;
  return static_cast<TASTISRItem*>(items.First())->handler;
}

void TASTISRLevel::Clear() {
  items.Clear();
}

void TASTISRLevel::PrepareInterruptCode(TCodeList& code) {
  const uint8_t saved = code.InterruptContext();
  code.SetInterruptContext(0);
  mainFrameBase = code.FrameAreaSize();
  code.SetInterruptContext(1);
  interruptFrameBase = code.FrameAreaSize();
  code.SetInterruptContext(saved);
  items.PrepareInterruptCode(code);
}

void TASTISRLevel::GenerateInterruptCode(TCodeList& code) {
  items.GenerateInterruptCode(code);
}

// ---- TASTISR --------------------------------------------------------------------------------

TASTISR& ASTISR() {
  static TASTISR manager;
  return manager;
}

void TASTISR::Reset() {
  levels_.clear();
  called_.clear();
  counter_ = 1;
  eventHandlerCalledFromMain = false;
}

TASTISRLevel* TASTISR::AddLevel(int32_t number, TSym* symbol, TASTDecProc* handler, int32_t priority) {
  for (const auto& level : levels_)
    if (level->number == number) return nullptr;
  auto level = std::make_unique<TASTISRLevel>();
  level->number = number;
  level->levelKind = kHandlerLevel;
  level->AddItem(symbol, priority, handler);
  TASTISRLevel* raw = level.get();
  auto at = std::find_if(levels_.begin(), levels_.end(), [&](const auto& l) { return l->number > number; });
  levels_.insert(at, std::move(level));
  return raw;
}

TASTISRLevel* TASTISR::AddNamedLevel(const std::string& vectorName, const std::string& enableBit,
                                     TASTDecProc* handler, TSym* symbol, const std::string& priorityText,
                                     const std::string& vectorNumber) {
  for (const auto& level : levels_)
    if (level->HandlerByName(vectorName) != nullptr || Lower(level->vectorName) == Lower(vectorName))
      return nullptr;
  const int32_t number = NextLevelNumber();
  TASTISRLevel* level = AddLevel(number, symbol, handler, number);
  if (level == nullptr) return nullptr;
  level->vectorName = vectorName;
  level->enableBit = enableBit;
  level->priorityText = priorityText;
  level->vectorNumber = vectorNumber;
  return level;
}

bool TASTISR::AddCalledFromInterrupt(TSym* symbol, TASTDecProc* procedure) {
  auto level = std::make_unique<TASTISRLevel>();
  level->levelKind = kCalledLevel;
  level->AddCalledItem(symbol, procedure);
  called_.push_back(std::move(level));
  return true;
}

TASTDecProc* TASTISR::FindLevelByName(const std::string& name) const {
  for (const auto& level : levels_)
    if (Lower(level->vectorName) == Lower(name))
      return level->items.First() != nullptr ? static_cast<TASTISRItem*>(level->items.First())->handler
                                             : nullptr;
  return nullptr;
}

TASTDecProc* TASTISR::FindLevelByPriority(int32_t priority) const {
  for (const auto& level : levels_)
    if (TASTISRItem* item = level->FindItemByPriority(priority)) return item->handler;
  return nullptr;
}

bool TASTISR::FindItem(const TSym* symbol, TASTISRLevel*& level, TASTISRItem*& item) const {
  for (const auto* list : {&levels_, &called_})
    for (const auto& l : *list)
      if (TASTISRItem* found = l->FindItemBySymbol(symbol)) {
        level = l.get();
        item = found;
        return true;
      }
  level = nullptr;
  item = nullptr;
  return false;
}

int32_t TASTISR::LevelFrameBase(const TSym* symbol) const {
  TASTISRLevel* level = nullptr;
  TASTISRItem* item = nullptr;
  if (!FindItem(symbol, level, item)) return -1;
  return item->symbol != nullptr && item->symbol->interruptFrameSelector ? level->interruptFrameBase
                                                                         : level->mainFrameBase;
}

bool TASTISR::ShadowAllowed(int32_t number) const {
  if (const TPreSym* option = PreControl().FindSymbol("ISR_SHADOW");
      option != nullptr && option->IsDefinedOption() && option->hasValue && option->ordinalValue == 0)
    return false;
  for (const auto& level : levels_)
    if (level->number > number) return false;
  return true;
}

void TASTISR::PrepareInterruptCode(TCodeList& code) {
  code.SetInterruptContext(1);
  for (const auto& level : called_) level->PrepareInterruptCode(code);
  for (const auto& level : levels_) level->PrepareInterruptCode(code);
}

void TASTISR::GenerateInterruptCode(TCodeList& code) {
  code.SetInterruptContext(1);
  for (const auto& level : called_) level->GenerateInterruptCode(code);
  for (const auto& level : levels_) level->GenerateInterruptCode(code);
}

void TASTISR::GenerateVectors(TCodeList& code) {
  const TDodevurerKind kind = GetDodevurerKind();
  if (ServesWideCores(kind)) return;
  if (HasLevels()) {
    const bool single = SingleLevelOne();
    if (single) {
      code.AddText("   RCON.7 = 0   ' disable IPEN");
      code.AddText("   INTCON.7 = 1 ' enable GIE");
    } else {
      code.AddText("   RCON.7 = 1 ' enable IPEN");
    }
    for (const auto& level : levels_)
      for (TASTLink* link = level->items.First(); link != nullptr; link = link->Next())
        if (std::string line = static_cast<TASTISRItem*>(link)->VectorLine(kind, single); !line.empty())
          code.AddText(line);
    code.AddText("");
  }
  struct TRemap {
    uint32_t value;
    int32_t priority;
    int warning;
    const char* defineText;
    const char* remapText;
    const char* gotoText;
  };
  const TRemap remaps[] = {
      {Options().isrVectorLow, 1, 5, "   DEFINE INTLHAND 0x", "   ON_LOW_INTERRUPT GOTO REMAP_LOW_INTERRUPT",
       "   ON_LOW_INTERRUPT GOTO 0x"},
      {Options().isrVectorHigh, 2, 6, "   DEFINE INTHAND 0x", "   ON_INTERRUPT GOTO REMAP_INTERRUPT",
       "   ON_INTERRUPT GOTO 0x"},
  };
  for (const TRemap& remap : remaps) {
    if (remap.value == 0) continue;
    if (TASTDecProc* handler = FindLevelByPriority(remap.priority)) {
      ASTError().WarningByKind(remap.warning, handler->position, "");
      continue;
    }
    if (kind == dkPBP)
      code.AddText(remap.defineText + Hex5(remap.value));
    else if (kind == dkAllied8 || kind == dkPellion)
      code.AddText(remap.remapText);
    else if (WritesNativeText(kind))
      code.AddText(remap.gotoText + Hex5(remap.value));
  }
}

void TASTISR::EmitEnable(TASTNode& declaration, TSym* symbol, TCodeList& code, bool enable) {
  const TDodevurerKind kind = GetDodevurerKind();
  if (ServesWideCores(kind)) {
    const uint8_t core = GetDodevurerCore();
    for (const auto& level : levels_) {
      if (level->FindItemBySymbol(symbol) == nullptr) continue;
      const size_t dot = level->enableBit.find('.');
      if (dot == std::string::npos) continue;
      std::string reg = level->enableBit.substr(0, dot);
      const std::string bit = level->enableBit.substr(dot + 1, 2);
      if (core == 1) {
        if (kind == dkGCC) reg = "_" + reg;
        code.AddAsmLine((enable ? "bset " : "bclr ") + reg + ",#" + bit);
        return;
      }
      if (core == 2) {
        if (TSym* found = declaration.FindSymbol(reg); found != nullptr) {
          int32_t number = 0;
          const char* end = bit.data() + bit.size();
          if (auto [stop, error] = std::from_chars(bit.data(), end, number);
              error != std::errc() || stop != end)
            number = 0;
          code.AssignRegisterBit(*found, number, enable ? 1 : 0);
        }
        return;
      }
    }
    return;
  }
  for (const auto& level : levels_)
    if (TASTISRItem* item = level->FindItemBySymbol(symbol)) {
      if (std::string line = item->EnableLine(enable); !line.empty()) code.AddText(line);
      return;
    }
}

}  // namespace cv
