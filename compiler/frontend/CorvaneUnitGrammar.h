#pragma once
// What the compile sequence needs of the two language grammars, the declaration pass
// TCorvanePass and the main parser TCorvaneBasic: the tree root they fill, the path of the unit
// they read, the five unit hooks they call after every unit header, their extra output lines and
// the mapping of their error numbers onto the diagnostics' syntax table; also what both read alike
// in a file header (the DEVICE and CLOCK clauses' values) and the calling of the hooks. Both grammars derive
// from TCorvaneUnitGrammar; the compile sequence creates one per module file through
// NewCorvanePass and NewCorvaneBasic.
//
// Design choice: NewUnitGrammar is the one seam through which the compile sequence reaches the
// grammars; the compiler's services register both at start-up. Where none is registered it
// answers none, and the module loader leaves the run not ok: it never runs a pass that did not
// parse. A host may put its own grammars in place (SetUnitGrammarFactory); the tests drive the
// compile sequence through scripted ones.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/frontend/CorvaneScanner.h"

namespace cv {

class TAST;
class TASTNode;

// The unit hooks, called in this order after a unit header: OnDevice (a DEVICE clause gave a
// name), OnClock (a CLOCK clause gave a value), OnNoDevice (no DEVICE clause), OnImport once per
// IMPORTS item (the hook takes the expression, which may be none), OnModuleStart.
struct TCorvaneUnitHooks {
  std::function<void(const std::string& device, TPosition position)> OnDevice;
  std::function<void(const std::string& clock, TPosition position)> OnClock;
  std::function<void()> OnNoDevice;
  std::function<void(std::unique_ptr<TASTNode> expression, TPosition position)> OnImport;
  std::function<void(TCocoRGrammar& grammar)> OnModuleStart;
};

class TCorvaneUnitGrammar : public TCorvaneLanguageGrammar {
 public:
  using TCorvaneLanguageGrammar::TCorvaneLanguageGrammar;

  TAST* tree = nullptr;  // set by the caller before Execute; not owned
  std::string filePath;  // the unit's source file; it becomes the module's file
  TCorvaneUnitHooks hooks;

  // The clauses read in the file header (empty when absent).
  const std::string& DeviceText() const { return deviceText_; }
  TPosition DevicePosition() const { return devicePosition_; }
  const std::string& ClockText() const { return clockText_; }
  TPosition ClockPosition() const { return clockPosition_; }

  // Appends the grammar's extra output lines.
  virtual void GetExtraLines(std::vector<std::string>& lines) const {
    lines.insert(lines.end(), extraLines_.begin(), extraLines_.end());
  }
  // The diagnostics' syntax-table number for one of the grammar's error numbers (the declaration
  // pass's numbers are the table's own).
  virtual uint32_t SyntaxTableNumber(int errorNumber) const { return static_cast<uint32_t>(errorNumber); }
  // The message the compiler shows for one of the grammar's error numbers when the grammar keeps
  // its own message column (the main parser); empty when the syntax table's text stands.
  virtual std::string SyntaxMessage(int errorNumber) const { return {}; }

 protected:
  // What follows "DEVICE" "=" (and a line break): [TokenNumber] TokenIdentifier, one device name
  // ("18" "F4550"); without the name the error and no device.
  void ReadDeviceName();
  // What follows "CLOCK" "=" (and a line break): TokenNumber.
  void ReadClockValue();
  // The unit hooks after a unit header, in their order: OnDevice and OnClock for the clauses read,
  // OnNoDevice without a DEVICE clause, OnModuleStart.
  void CallUnitHooks();

  std::vector<std::string> extraLines_;
  std::string deviceText_;
  TPosition devicePosition_ = kNoPosition;
  std::string clockText_;
  TPosition clockPosition_ = kNoPosition;
};

// A new declaration pass / main parser, or none while this build holds no such grammar.
std::unique_ptr<TCorvaneUnitGrammar> NewCorvanePass();
// The declaration pass's constructor, registered by its unit at start-up.
void RegisterCorvanePass(std::function<std::unique_ptr<TCorvaneUnitGrammar>()> maker);
std::unique_ptr<TCorvaneUnitGrammar> NewCorvaneBasic();
// The main parser's constructor, registered by its unit at start-up.
void RegisterCorvaneBasic(std::function<std::unique_ptr<TCorvaneUnitGrammar>()> maker);

// The grammars the compile sequence creates: the installed factory's, else NewCorvanePass for the
// declaration pass and NewCorvaneBasic for the main parse.
using TUnitGrammarFactory = std::function<std::unique_ptr<TCorvaneUnitGrammar>(bool declarationPass)>;
std::unique_ptr<TCorvaneUnitGrammar> NewUnitGrammar(bool declarationPass);
// Installs a factory (an empty one goes back to the built-in grammars); answers the previous one.
TUnitGrammarFactory SetUnitGrammarFactory(TUnitGrammarFactory factory);

}  // namespace cv
