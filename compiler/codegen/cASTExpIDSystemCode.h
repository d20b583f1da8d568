#pragma once
// The register-level code of the built-in commands that needs the places of code generation:
// ERASE in every form and the delays of the C back end. InstallSystemCodeServices fills the system
// identifiers' code entry.
#include "compiler/ast/cASTExpIDSystem.h"

namespace cv {

class TASTCode;

// ERASE of the node's argument (already generated): the clear statements or assignments of 0.
void GenerateErase(TASTExpIDSystem& node, TASTCode& code);

// DELAYMS and DELAYUS of the C back end on the 16- and 32-bit cores, by the project's clock.
void GenerateDelay32(TASTExpIDSystem& node, TASTCode& code);

void InstallSystemCodeServices();

}  // namespace cv
