// Signature letters and the seam of the operation dispatcher (see Integer_maths.h).
#include "backend8/arithmetic/Integer_maths.h"

#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Pass_driver.h"

namespace b8 {

char Type_letter(uint8_t type_code) {
  switch (type_code) {
    case Type_byte:
      return 'B';
    case Type_word:
      return 'W';
    case Type_dword:
      return 'D';
    case Type_bit:
      return 'T';
    case Type_constant:
      return 'C';
    case Type_W_register:
      return 'A';
    case Type_negated_constant:
      return 'S';
    case Type_complemented_constant:
      return 'N';
    case Type_float:
      return 'F';
    case Type_array:
      return 'Z';
    default:
      return '?';
  }
}

namespace {
const char* Member_word(int32_t code) {
  switch (code) {
    case 0:
      return "Addition";
    case 1:
      return "Subtraction";
    case 2:
      return "Divide";
    case 3:
      return "Modulus";
    case 4:
      return "Multiply";
    case 7:
      return "And";
    case 8:
      return "Or";
    case 9:
      return "Xor";
    case 10:
      return "Shiftleft";
    case 11:
      return "Shiftright";
    default:
      return "Operation";
  }
}
}  // namespace

void Dispatch_operation() {
  // Seam: the members of the arithmetic join here, looked up by `Operand_signature`.
  Report_error(1, std::string(Member_word(State.Operation_code)) + "_" + State.Operand_signature +
                      " not supported yet");
}

}  // namespace b8
