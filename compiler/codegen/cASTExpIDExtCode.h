#pragma once
// The register code of the peripheral commands: each step of a command's table becomes a write,
// an and or an or of a device register looked up from the node, with the pin-select unlock and
// lock sequences around field writes.
#include <cstdint>

#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTExpIDExt.h"

namespace cv {

class TASTCode;
class TASTPlace;

// Writes the steps for the node. A register that is missing is skipped and reported once per
// step as error 192 at the node; the other steps are still written. A step marked first-use-only
// is skipped once its register is used, and its write counts the register used. Answers false
// when any register was missing.
bool EmitRegisterSteps(TASTExpID& node, TASTCode& code, const TRegisterSteps& steps);

// The pin-select unlock (unlock true) or lock sequence: nothing when the device has no OSCCON.
void EmitPinSelectLock(TASTExpID& node, TASTCode& code, bool unlock);

// ANALOGREFERENCE: the reference bits of AD1CON2 from the constant argument (error 16 for
// another argument, error 192 at the argument when AD1CON2 is missing).
void EmitAnalogReference(TASTExpID& node, TASTCode& code);

// The code of a command: the pin-select lock and unlock, ANALOGREFERENCE, ANALOGREAD by core
// (the converter set up by the first one on the 16- and 32-bit cores), SETDIGITAL, SETANALOG,
// ENABLEPWM, DISABLEPWM and SETDUTY by core and board.
// False when the command is no command of the selected back end (the routine is called).
bool GenerateExtendedCommand(TASTExpIDExt& node, TASTCode& code);

// The argument's place; when it is wider than its formal, a temporary of the formal's size
// assigned from it first.
TASTPlace* NarrowedArgumentPlace(TASTExpIDExt& node, TASTCode& code, int i);
// The classic commands' line for the BASIC back ends, with the narrowing before it, the copy-back
// of output variables after it, BUTTON's label and result bit and RANDOM's temporary.
void GenerateCommandLine(TASTExpIDExt& node, TASTCode& code);

}  // namespace cv
