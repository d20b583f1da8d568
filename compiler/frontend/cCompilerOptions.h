#pragma once
// TOptions: the settings of one compilation that the source gives as #OPTION and #SYSOPTION
// symbols, turned into typed fields once preprocessing is done (Load), and named look-ups of
// device and memory symbols with their defaults. Beside it live the four process-wide settings the
// code generators read: the debug-information flag, the show-comments and show-assembler-comments
// flags and the GCC optimisation level text.
//
// Design choice: Load rewrites every field on each call, reading the symbols in a fixed order, so
// later options (_build, _gccOptimise) override the debug settings read before them. The
// process-wide flags keep their earlier value when the source does not name them.
#include <cstdint>
#include <string>

namespace cv {

class TPreControl;

// The debug-information flag: source-line markers, the debug switch of the toolsuite, the debug
// files. It always reads false on the 32-bit core.
void SetDebugMode(bool flag);
bool IsDebugMode();
// Each source line goes into the generated source as a comment / as an assembler comment.
void SetShowSourceComments(bool flag);
bool ShowSourceComments();
void SetShowAsmComments(bool flag);
bool ShowAsmComments();
// The GCC optimisation level of the command line's -O switch; "0" at start.
void SetGccOptimisationLevel(const std::string& level);
const std::string& GccOptimisationLevel();

class TOptions {
 public:
  explicit TOptions(const TPreControl& store);

  // Defaults of debug, debug system and ISIS debug; the IDE sets them before each compilation.
  bool DebugDefault = true;
  bool IsisDebugDefault = false;

  bool debug = true;
  bool isisDebug = false;
  bool debugSystem = true;
  bool showVariables = false;
  uint32_t isrVectorLow = 0;  // 0: the default vector
  uint32_t isrVectorHigh = 0;
  bool endProgram = true;
  uint32_t resetOrigin = 0;
  uint32_t programOrigin = 0;
  bool writeToLatch = true;
  bool adcAutoInput = true;
  bool adcAutoAnalog = true;
  bool ownTarget = false;
  bool edsRam = false;
  bool lockPps = false;
  uint32_t pbDivider = 1;  // 1, 2, 4 or 8
  bool gccExpandExpressions = false;
  bool gccBitOptimise = true;

  // Reads the option symbols of the store into the fields above.
  void Load();

  // Low 32 bits of an ordinal constant or system symbol, else 0.
  int32_t GetConstOrdinal(const std::string& name) const;
  // The string value of _projectversionstr, else "0.0.0.0".
  std::string ProjectVersion() const;
  // The GCC optimisation level the source selects ("0" to "3" or "s"), else empty.
  std::string GccOptimisation() const;

  // Low 32 bits of the symbol when it holds an ordinal (any class), else the default.
  int32_t BoardId() const;    // _board_id, else the selected toolsuite's board id
  int32_t MaxRam() const;     // _maxram, else 0
  int32_t XRamStart() const;  // _xramstart, else 2048
  int32_t YRamStart() const;  // _yramstart, else 0
  int32_t XRamSize() const;   // _xram, else 0
  int32_t YRamSize() const;   // _yram, else 0
  int32_t RamStart() const;   // XRamStart on the 16-bit core, else _ramstart or 0

 private:
  int32_t OrdinalOr(const std::string& name, int32_t fallback) const;
  const TPreControl& store_;
};

// The process-wide options, reading the process-wide preprocessor store.
TOptions& Options();

}  // namespace cv
