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
#include <memory>
#include <string_view>

#include "compiler/ast/cASTExpID.h"

namespace cv {

class TASTExpIDExt : public TASTExpID {
 public:
  // Takes over the identifier's parent, position, name, arguments and symbols.
  explicit TASTExpIDExt(TASTExpID& identifier);

  uint8_t Command = 0;
  TASTNode* ButtonVar = nullptr;  // BUTTON: the hidden state variable's declaration

  void DetermineCommand();
  void CreateButtonVariable();
};

// The declaration registered for a state-variable name, or none.
TASTNode* FindButtonVariable(std::string_view name);
void AddButtonVariable(std::string_view name, TASTNode* declaration);
// Empties the list (the declarations themselves belong to the tree).
void ResetButtonVariables();

}  // namespace cv
