#pragma once
// The register-level code of the built-in commands that needs the places of code generation:
// ERASE in every form and the delays of the C back end. The code list's GenerateSystemCommand
// chooses among them by the command's kind.
#include <string>

#include "compiler/ast/cASTExpIDSystem.h"

namespace cv {

class TASTCode;
class TASTPlaceID;

// ERASE of the node's argument (already generated): the clear statements or assignments of 0.
void GenerateErase(TASTExpIDSystem& node, TASTCode& code);

// DELAYMS and DELAYUS of the C back end on the 16- and 32-bit cores, by the project's clock.
void GenerateDelay32(TASTExpIDSystem& node, TASTCode& code);

// A port pin named directly: a one-bit place of a port register (the pin's own symbol, or the
// port it is declared over) with its bit place.
bool IsDirectPinPlace(const TASTPlaceID* id);
// The pin's latch register (the port's name with "PORT" replaced by "LAT" when writes go to the
// latch) and direction register ("TRIS"), as the place names them.
std::string PinLatchRegister(const TASTPlaceID* pin);
std::string PinDirectionRegister(const TASTPlaceID* pin);

// HIGH, LOW, TOGGLE, INPUT and OUTPUT of the node's argument: a port pin named directly has its
// latch and direction bits written; a pin reached through a reference or a bit-array element is
// written through its port's address and bit number.
void GeneratePin(TASTExpIDSystem& node, TASTCode& code);

// ADDRESSOF: the address of a code label or routine (the label-address statement), of a string
// constant, or of data (the place in address form; a reference parameter's own pointer).
void GenerateAddressOf(TASTExpIDSystem& node, TASTCode& code);
// BITOF: the bit mask (or, with a False second argument, the bit number) of a one-bit variable.
void GenerateBitOf(TASTExpIDSystem& node, TASTCode& code);
// UBOUND: an array's bound place; a string's highest index.
void GenerateUBound(TASTExpIDSystem& node, TASTCode& code);

}  // namespace cv
