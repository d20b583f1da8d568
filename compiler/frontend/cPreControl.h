#pragma once
// TPreControl: the compiler's store of preprocessor symbols. It holds the constants, variables,
// options and defines that directives declare, the symbols that describe the device (from the
// device module's header) and a fixed set of predefined symbols; every subsystem reads options and
// device facts from it by name (_maxrom, _maxram, _core, _debug, ...). The same class carries the
// conditional scopes (cPreScope.cpp) and the evaluation of directive values (cPreExp.cpp); this
// header declares all three, cPreControl.cpp implements the symbols, directives and queries.
//
// Design choice: every directive operation first blanks its own line and then does nothing while
// the innermost scope is inactive or lies inside an inactive region, so the directive grammar can
// call the operations unconditionally while it parses inactive text.
//
// The symbols sit in a hash index that grows with them and ignores ASCII case without folding a
// copy of the name, so a look-up costs the same with ten symbols as with a hundred thousand; the
// first symbol declared under a name is the one found.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/driver/cASTPreError.h"
#include "compiler/frontend/cPreExp.h"
#include "compiler/frontend/cPreScope.h"
#include "compiler/frontend/cPreSymbol.h"

namespace cv {

class TProject;

// An option's value as text with its declaration position (GetOptionText).
struct TPreOptionText {
  std::string text;
  TPosition position;
};

class TPreControl {
 public:
  // Reads the project's device and clock and adds the predefined symbols.
  explicit TPreControl(const TProject& project, TPreError& errors = PreError());
  ~TPreControl();
  TPreControl(const TPreControl&) = delete;
  TPreControl& operator=(const TPreControl&) = delete;

  // ---- Definition directives (each consumes its value) ----
  void ConstDirective(const std::string& name, TPreValue value, TPosition pos);
  void VariableDirective(const std::string& name, TPreValue value, TPosition pos);
  void DeviceDirective(TPreValue value, TPosition pos);
  void ClockDirective(TPreValue value, TPosition pos);
  // #OPTION/#SYSOPTION: option true, external false; #DEFINE: both false; #EXTERNAL: external true.
  TPreSym* OptionDirective(const std::string& name, TPreValue value, bool external, bool option,
                           TPosition pos);
  void UndefineDirective(const std::string& name, TPosition pos);
  void TokenDirective(const std::string& name, TPreValue value, TPosition pos);
  void MarkExternal(TPreSym* symbol);
  // For a "pin:" string of an option: the string becomes the port text and the returned value is
  // the bit number; null when the value is no pin string.
  TPreValue SplitPinValue(const std::string& optionName, TPreExp* value);

  // ---- Setup and maintenance ----
  void SetDevice(const std::string& name);
  void SetClock(long double mhz) { clock_ = mhz; }
  const std::string& DeviceName() const { return deviceName_; }
  long double Clock() const { return clock_; }
  // While fixed, the DEVICE and CLOCK clauses are ignored (the preprocessor driver sets them).
  bool deviceFixed = false;
  bool clockFixed = false;
  // #TOKEN records names only while set; true at creation.
  bool RegisterTokens = true;

  void Reset();
  void SetBoardId(int32_t id);
  void KeepMinimum(const std::string& name, int64_t value);
  void AddCInclude(const std::string& name);
  void GetCIncludes(std::vector<std::string>& list) const;
  // The symbols marked external, in marking order.
  const std::vector<TPreSym*>& ExternalSymbols() const { return externals_; }

  // ---- Queries ----
  TPreSym* FindSymbol(const std::string& name) const;
  // Low 32 bits of an ordinal constant, system symbol or valued define/option; else -1.
  int32_t GetOrdinal(const std::string& name) const;
  bool IsLargeRom() const;
  bool IsPic32MZ() const;
  std::optional<TPreOptionText> GetOptionText(const std::string& name) const;
  std::string GetSymbolFile(const std::string& name) const;
  TPosition GetSymbolPosition(const std::string& name) const;
  void ApplyRamLimits() const;
  void WriteDeviceDefines(std::vector<std::string>& list) const;

  // ---- Seams to the subsystems beside the store, bound by them at start-up ----
  // The keyword database's #TOKEN recorder: name, value, declaration position.
  std::function<void(const std::string&, int32_t, TPosition)> onRecordToken;
  // The RAM placement's RAM size and access-RAM size in bytes (ApplyRamLimits).
  std::function<void(uint32_t)> onSetRamSize;
  std::function<void(uint32_t)> onSetAccessRamSize;

  // ---- Conditional scopes (cPreScope.cpp) ----
  TPreScope* PushFileScope(const std::string& fileName, std::vector<std::string>* lines);
  void PushScope();
  void PopScope();
  bool IsScopeActive() const;
  void SetScopeActive(bool flag);
  bool IsInsideInactive() const;
  void SetInactive(TPosition pos);
  void BlankDirectiveLine(TPosition pos);
  void BlankInactiveRegion(TPosition endPos);
  size_t ScopeDepth() const { return scopes_.size(); }

  void IfDirective(TPreValue condition, TPosition pos);
  void IfDefDirective(const std::string& name, TPosition pos);
  void IfNDefDirective(const std::string& name, TPosition pos);
  void ElseIfDirective(TPreValue condition, TPosition pos);
  void ElseDirective(TPosition pos);
  void EndIfDirective(TPosition pos);
  void ErrorDirective(TPreValue text, TPreValue optionName, TPosition pos);
  void WarningDirective(TPreValue text, TPreValue optionName, TPosition pos);

  // ---- Values (cPreExp.cpp) ----
  TPreValue NewLiteral(uint8_t kind, const std::string& text, TPosition pos);
  TPreValue NewEmptyValue(TPosition pos);
  TPreValue CopyValue(const TPreExp* value) const;
  TPreValue EvalIdentifier(const std::string& name, TPosition pos);
  TPreValue EvalBinary(int op, TPreValue left, TPosition pos, TPreValue right);
  TPreValue EvalUnary(int op, TPreValue operand, TPosition pos);

  TPreValue FnIsValidPort(TPreValue x, TPosition pos);
  TPreValue FnIsValidPortPin(TPreValue x, TPosition pos);
  TPreValue FnIsOption(TPreValue x, TPosition pos);
  TPreValue FnDefined(TPreValue x, TPosition pos);
  TPreValue FnStrToInt(TPreValue x, TPosition pos);
  TPreValue FnIntToStr(TPreValue x, TPosition pos);
  TPreValue FnGetTris(TPreValue x, TPosition pos);
  TPreValue FnGetLat(TPreValue x, TPosition pos);
  // x IN ports, x IN portpins.
  TPreValue IsValidPort(TPreValue x, TPosition pos);
  TPreValue IsPinNumber(TPreValue x, TPosition pos);

  TPreError& Errors() const { return errors_; }

 private:
  // The innermost scope, or null.
  TPreScope* Innermost() const { return scopes_.empty() ? nullptr : scopes_.back().get(); }
  // The innermost scope is inactive or lies inside an inactive region.
  bool Skipping() const;
  // The index of the diagnostics' current file in the file-name list, appended when new.
  int32_t CurrentFileIndex();
  TPreSym* NewSymbol(const std::string& name, uint8_t symClass, TPosition pos, int32_t fileIndex);
  void AddPredefined();
  // #VARIABLE without the line blanking: creates or updates a system symbol.
  void SetSystemValue(const std::string& name, const TPreExp& value, TPosition pos);
  void DeviceLine(std::vector<std::string>& list, const std::string& name) const;
  void MessageDirective(bool error, TPreValue text, TPreValue optionName, TPosition pos);
  TPreValue EvalCompare(int op, const TPreExp& left, const TPreExp& right);
  // The letter of the port the text names among the first `count` port letters, or 0.
  char PortLetter(const std::string& text, int64_t count) const;
  int64_t PortCount() const;

  // The symbol index's hash and equality: both fold A-Z to a-z and nothing else.
  struct TNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept;
  };
  struct TNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };

  TPreError& errors_;
  std::vector<std::unique_ptr<TPreSym>> symbols_;  // in declaration order; owns the symbols
  std::unordered_map<std::string, TPreSym*, TNameHash, TNameEqual> symbolIndex_;
  std::vector<std::string> fileNames_;
  std::vector<std::unique_ptr<TPreScope>> scopes_;
  std::string deviceName_;
  long double clock_ = 0;
  std::vector<TPreSym*> externals_;
  std::vector<std::string> cIncludes_;
};

// The process-wide store; created after the project object on first use.
TPreControl& PreControl();

}  // namespace cv
