// The line sink and the error reporter of the passes (see Output_gates.h).
#include "backend8/driver/Output_gates.h"

#include <cstdint>
#include <string>

#include "backend8/driver/Backend_state.h"

namespace b8 {

void Emit_line(std::string_view text) {
  if (State.Pass_number != 4) return;
  if (State.In_constant_block) {
    State.Constant_list.emplace_back(text);
  } else {
    State.Code_list.emplace_back(text);
  }
}

std::string Error_message(int code, std::string_view text) {
  const std::string t(text);
  switch (code) {
    case 1:
      return t;
    case 2:
      return t.empty() ? "Syntax Error" : t + " Syntax Error";
    case 3:
      return "Comma missing";
    case 4:
      return "'[' missing";
    case 5:
      return "']' missing";
    case 9:
      return t + " not supported with FLOAT";
    case 14:
      return "'" + t + "' PROTECTED keyword";
    case 15:
      return "Value Missing";
    case 17:
      return t + " Missing";
    case 18:
      return "'(' missing";
    case 19:
      return "')' missing";
    case 21:
      return "Invalid type " + t;
    case 47:
      return "String not allowed here";
    case 49:
      return "Unsupported DIVIDE";
    case 52:
      return "Unsupported MODULUS";
    case 55:
    case 56:
      return "Unsupported SHIFT";
    case 61:
      return "Not supported with " + t;
    case 62:
      return t + " ";
    case 63:
      return "Arithmetic overflow";
    case 64:
      return "Division by Zero";
    case 65:
      return "Invalid Port";
    case 70:
      return "Quotes missing " + t + " Declare";
    case 71:
      return "Invalid Cast";
    case 72:
      return "Bit number beyond the variable";
    case 73:
      return "Unsupported extension";
    case 74:
      return "Cannot complement a FLOAT";
    case 77:
      return "SIGN comparison";
    case 78:
      return "Extra Comma";
    case 79:
      return "incorrectly terminated";
    default:
      return t.empty() ? "Error " + std::to_string(code) : t;
  }
}

void Report_error(int code, std::string_view text) {
  State.Statement_position = State.Statement_length;
  ++State.Report_serial;
  if (State.Pass_number != 3 || State.Statement_error_reported || State.Error_count > Error_report_limit)
    return;
  State.Statement_error_reported = true;
  ++State.Error_count;
  if (code == 0) {
    State.Message_list.push_back("    *** " + std::string(text) + " ***");
    State.Message_list.push_back("Error " + State.Error_context + "," + std::string(text));
    return;
  }
  const std::string message = Error_message(code, text);
  State.Message_list.push_back("Error at Line [" +
                               std::to_string(static_cast<int64_t>(State.Line_number) + 1) + "]\t*** " +
                               message + "! ***");
  State.Message_list.push_back("Error " + State.Error_context + "," + message);
}

void Report_error_code(int code) {
  Report_error(code, "");
}

}  // namespace b8
