#pragma once
// TASTExpIDExt: the call of a routine that a library declares without a body (a classic BASIC
// command such as BUTTON or LOOKUP, or a peripheral operation): not compiled as a call but known
// by a one-byte command code, checked by rules of its own and expanded into back-end text or
// register code.
//
// Beside it, the process-wide list of hidden BUTTON state variables: one state byte per port pin
// used with BUTTON, named "BTN_" + port + "_" + bit and shared by every BUTTON call on that pin.
// The list maps the names (letter case ignored) to their variable declarations, which belong to
// the tree of the compilation; the compile sequence empties it at the start of every
// compilation, so a new compilation starts without them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/ast/cASTExpID.h"
#include "compiler/driver/cDodevurerKind.h"

namespace cv {

class TASTExpIDExt : public TASTExpID {
 public:
  // Takes over the identifier's parent, position, name, arguments and symbols.
  explicit TASTExpIDExt(TASTExpID& identifier);

  uint8_t Command = 0;
  TASTNode* ButtonVar = nullptr;  // BUTTON: the hidden state variable's declaration

  // Command from the table for the selected toolsuite kind, by the root symbol's declared name
  // (else the written name).
  void DetermineCommand();
  // BUTTON on a port pin: ButtonVar is the state variable registered for the pin's name; the
  // first BUTTON on a pin declares it as a byte of the module that declares BUTTON and clears
  // it in that module's main block.
  void CreateButtonVariable();
  // Exactly n arguments; else error 85 (more) or 86 (fewer) at the node.
  bool ArgCountIs(int n);
  // An identifier of 1 bit whose root symbol is a port register.
  static bool IsPortPin(const TASTExp* argument);

  // The command has code of its own for the selected toolsuite: the peripheral commands, and the
  // classic commands on the BASIC back ends (kinds 1, 2, 3, 5); else the routine is called.
  bool WritesOwnCode() const;
  // Size in bits of the routine's formal number i (from 0), 0 when there is none.
  int32_t FormalSize(int i) const;
  // A temporary of the formal's size when the argument is wider than its formal.
  void ReserveNarrowed(TCodeList& code, int i);
  // An identifier with a root symbol whose kind set holds array, without an index.
  static bool IsWholeArray(const TASTExp* argument);

  // The identifier binding; a constant array named as an argument is no use of the array.
  void Resolve() override;
  // A command with code of its own (and a routine that is no command) is checked by the
  // command's rules alone: the routine's formals give only the widths its arguments are narrowed
  // to, so an output into a whole array or a variable of another width is the command's to
  // take, and each fault draws one message.
  bool ChecksOwnArguments() const override;
  // The identifier checks, then the argument rules of the command (error 185 for a routine
  // without a body that is no command for the selected toolsuite).
  void CheckTypes() override;
  // The arguments, then the temporaries the command's code takes.
  void PrepareCode(TCodeList& code) override;
  // The command's code as the code list writes it (GenerateExtendedCommand), else the
  // identifier's (a call).
  void Generate(TCodeList& code) override;

 private:
  bool CheckCommandArguments();
};

// The command code of a lower-case routine name for a toolsuite kind (0-6); 0 when the name is
// no command for that kind.
uint8_t ExtendedCommandCode(std::string_view lowerName, TDodevurerKind toolsuiteKind);
// "BTN_" + port register name + "_" + bit: the state variable of BUTTON on that pin.
std::string ButtonVariableName(const std::string& port, int32_t bit);

// ---- pin maps and register writes of the analog, PWM and pin-select commands ----
// A pin is named by its direction register in lower case without the core's assembler prefix
// ("trisb") and its bit number.

// The converter channel of a pin on the 8-bit core, -1 when it has none.
int32_t AnalogChannel8(const std::string& tris, int32_t bit);
// The converter channel of a pin on the 16- and 32-bit cores (boardTarget: a Corvane board 1 or 2).
int32_t AnalogChannel16(const std::string& tris, int32_t bit, bool boardTarget);
// The PWM channel of a pin on the board, 0 when the pin is not PWM-capable there.
int32_t PwmChannel(const std::string& tris, int32_t bit, int32_t boardId, uint8_t core);

// One step of a peripheral command: a write of a register (or of one bit of it), an and or or
// of a register with a value, or the pin-select unlock and lock sequences around a field write.
struct TRegisterStep {
  enum class TOp : uint8_t { Assign, And, Or, Unlock, Lock };
  TOp Op = TOp::Assign;
  std::string Register;
  int64_t Value = 0;
  int32_t Bits = 16;
  int32_t Bit = -1;           // a single-bit write
  bool FirstUseOnly = false;  // written only while the register's symbol is not yet used
  bool operator==(const TRegisterStep&) const = default;
};
using TRegisterSteps = std::vector<TRegisterStep>;

// ENABLEPWM of a PWM channel (1-5) on the core and board; boardTarget as above.
TRegisterSteps PwmEnableSteps(uint8_t core, int32_t boardId, bool boardTarget, int32_t channel);
// DISABLEPWM: the output compare stopped and exactly the pin-select field that ENABLEPWM set
// for the same board and channel cleared (none where ENABLEPWM selects no pin).
TRegisterSteps PwmDisableSteps(uint8_t core, int32_t boardId, bool boardTarget, int32_t channel);
// SETDUTY's duty register for the channel ("OC" n "RS").
std::string DutyRegister(uint8_t core, bool boardTarget, int32_t channel);

// The declaration registered for a state-variable name, or none.
TASTNode* FindButtonVariable(std::string_view name);
void AddButtonVariable(std::string_view name, TASTNode* declaration);
// Empties the list (the declarations themselves belong to the tree).
void ResetButtonVariables();

}  // namespace cv
