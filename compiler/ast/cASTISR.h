#pragma once
// The interrupt manager TASTISR: one process-wide object that collects, for one compilation, the
// interrupt handlers the program enables (sorted into numbered handler levels) and the procedures
// that run in interrupt context (one called-from-interrupt level each). It writes the priority
// set-up and the vector lines of the 8-bit back ends, the enable and disable code of ENABLE and
// DISABLE for every back end, and drives the code passes of interrupt context: handlers and the
// procedures they call are prepared and generated only through it.
//
// Design choice: the manager owns its levels and the levels own their items, but an item only
// points at its handler declaration and symbol (the tree owns those). The code list is reached
// through its interface (TCodeList), so the manager lives in the tree and the code list in code
// generation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cASTList.h"
#include "compiler/ast/cASTNode.h"
#include "compiler/driver/cDodevurerKind.h"

namespace cv {

class TASTDecProc;
class TASTISRLevel;

// One handler or called procedure of a level.
class TASTISRItem : public TASTLink {
 public:
  explicit TASTISRItem(TASTNode* parent) : TASTLink(parent) {}

  int32_t priority = 0;  // 1 low, 2 high (8-bit handlers); the level number of named levels; 0 called
  TASTDecProc* handler = nullptr;
  TSym* symbol = nullptr;
  uint8_t called = 0;  // a procedure called from interrupt context

  // The vector line of a handler item (single: one level numbered 1), empty for called items.
  std::string VectorLine(TDodevurerKind kind, bool single) const;
  // The enable or disable line of an 8-bit handler item, empty for called items.
  std::string EnableLine(bool enable) const;

  void PrepareInterruptCode(TCodeList& code) override;
  void GenerateInterruptCode(TCodeList& code) override;
};

inline constexpr uint8_t kHandlerLevel = 1;
inline constexpr uint8_t kCalledLevel = 2;

class TASTISRLevel : public TASTNode {
 public:
  TASTISRLevel() : TASTNode(nullptr), items(this) {}

  int32_t number = -1;
  std::string vectorName;    // 16/32-bit back ends
  std::string enableBit;     // "REGISTER.bit"
  std::string vectorNumber;  // 32-bit core
  std::string priorityText;  // 32-bit core: the IPL text
  uint8_t levelKind = kHandlerLevel;
  TASTList items;
  int32_t mainFrameBase = 0;
  int32_t interruptFrameBase = 0;

  TASTISRItem* AddItem(TSym* symbol, int32_t priority, TASTDecProc* handler);
  TASTISRItem* AddCalledItem(TSym* symbol, TASTDecProc* procedure);
  TASTISRItem* FindItemByPriority(int32_t priority) const;
  TASTISRItem* FindItemBySymbol(const TSym* symbol) const;
  TASTDecProc* HandlerByPriority(int32_t priority) const;
  // The first item's handler when the vector name matches ignoring case.
  TASTDecProc* HandlerByName(const std::string& name) const;

  void Clear() override;
  void PrepareInterruptCode(TCodeList& code) override;
  void GenerateInterruptCode(TCodeList& code) override;
};

class TASTISR {
 public:
  TASTISR() = default;
  TASTISR(const TASTISR&) = delete;
  TASTISR& operator=(const TASTISR&) = delete;

  // Frees all levels, the counter back to 1, the two event-handler flags cleared.
  void Reset();
  int32_t NextLevelNumber() { return counter_++; }

  // None when a handler level of that number exists; else a new handler level with one item,
  // inserted before the first level with a larger number.
  TASTISRLevel* AddLevel(int32_t number, TSym* symbol, TASTDecProc* handler, int32_t priority);
  // None when a handler level of that vector name exists; else a new numbered level with the
  // four texts.
  TASTISRLevel* AddNamedLevel(const std::string& vectorName, const std::string& enableBit,
                              TASTDecProc* handler, TSym* symbol, const std::string& priorityText,
                              const std::string& vectorNumber);
  bool AddCalledFromInterrupt(TSym* symbol, TASTDecProc* procedure);
  TASTDecProc* FindLevelByName(const std::string& name) const;
  TASTDecProc* FindLevelByPriority(int32_t priority) const;
  // The first item for the symbol, handler levels first; false when none.
  bool FindItem(const TSym* symbol, TASTISRLevel*& level, TASTISRItem*& item) const;
  // The level's interrupt or main frame base for the symbol; -1 when not found.
  int32_t LevelFrameBase(const TSym* symbol) const;
  bool HasLevels() const { return !levels_.empty(); }
  bool SingleLevelOne() const { return levels_.size() == 1 && levels_.front()->number == 1; }
  // False when the option "ISR_SHADOW" is 0; else true when no handler level is numbered above.
  bool ShadowAllowed(int32_t number) const;

  void PrepareInterruptCode(TCodeList& code);
  void GenerateInterruptCode(TCodeList& code);
  // The priority set-up, the vector lines and the remap lines (warnings 5 and 6).
  void GenerateVectors(TCodeList& code);
  // The enable (or disable) code of a handler for the selected back end.
  void EmitEnable(TASTNode& declaration, TSym* symbol, TCodeList& code, bool enable);

  const std::vector<std::unique_ptr<TASTISRLevel>>& Levels() const { return levels_; }
  const std::vector<std::unique_ptr<TASTISRLevel>>& CalledLevels() const { return called_; }

  // An event handler is called from the main program (set by the identifiers).
  bool eventHandlerCalledFromMain = false;

 private:
  std::vector<std::unique_ptr<TASTISRLevel>> levels_;
  std::vector<std::unique_ptr<TASTISRLevel>> called_;
  int32_t counter_ = 1;
};

// The process-wide manager.
TASTISR& ASTISR();

}  // namespace cv
