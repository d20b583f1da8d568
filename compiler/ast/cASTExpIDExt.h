#pragma once
// The extended commands' process-wide list of hidden BUTTON state variables: one state byte per
// port pin used with BUTTON, named "BTN_" + port + "_" + bit and shared by every BUTTON call on
// that pin. The list maps the names (letter case ignored) to their variable declarations, which
// belong to the tree of the compilation; the compile sequence empties it at the start of every
// compilation, so a new compilation starts without them.
#include <string_view>

namespace cv {

class TASTNode;

// The declaration registered for a state-variable name, or none.
TASTNode* FindButtonVariable(std::string_view name);
void AddButtonVariable(std::string_view name, TASTNode* declaration);
// Empties the list (the declarations themselves belong to the tree).
void ResetButtonVariables();

}  // namespace cv
