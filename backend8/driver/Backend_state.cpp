// The single instance of the back end's state, and the request flags of the run-time library.
#include "backend8/driver/Backend_state.h"

namespace b8 {

Backend_state State;

namespace {
constexpr std::array<std::string_view, Routine_count> kRoutineNames = {"QB_INDTOBIT",
                                                                       "QB_CTOIND",
                                                                       "QB_GETA_BIT",
                                                                       "QBDLYMS",
                                                                       "QBDLYUS",
                                                                       "QB_DIV_U_32X32",
                                                                       "QB_DIV_S_8X8",
                                                                       "QB_DIV_S_16X16",
                                                                       "QB_SDVD32x32",
                                                                       "QB_DVD16x16",
                                                                       "QB_MULT32x32",
                                                                       "QB_MULT16x16",
                                                                       "QB_SHFT_RGHT32",
                                                                       "QB_SHFT_LEFT",
                                                                       "QB_SHFT_RGHT",
                                                                       "QB_LOAD_MEMSTR",
                                                                       "QB_PGMRAM_CMP",
                                                                       "QB_PGMPGM_CMP",
                                                                       "QB_STR_PUT",
                                                                       "QB_FLOAT_EQUAL_COMP",
                                                                       "QB_FLOAT_GREAT_E_COMP",
                                                                       "QB_FLOAT_GREAT_COMP",
                                                                       "QB_FLOAT_SUBTRACTION",
                                                                       "QB_FLOAT_ADDITION",
                                                                       "QB_FLOAT_DIVIDE",
                                                                       "QB_FLOAT_MULTIPLY",
                                                                       "QB_FLOAT_SIGN_32",
                                                                       "QB_S8_FLOAT",
                                                                       "QB_S16_FLOAT",
                                                                       "QB_U8_FLOAT",
                                                                       "QB_U16_FLOAT",
                                                                       "QB_INT32_FLOAT",
                                                                       "EEPROM"};
}  // namespace

std::string_view Routine_name(Routine r) {
  size_t i = static_cast<size_t>(r);
  return i < Routine_count ? kRoutineNames[i] : std::string_view();
}

void Request_routine(Routine r) {
  size_t i = static_cast<size_t>(r);
  if (i < Routine_count) State.Routine_requests[i] = 1;
}

bool Routine_requested(Routine r) {
  size_t i = static_cast<size_t>(r);
  return i < Routine_count && State.Routine_requests[i] != 0;
}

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

}  // namespace b8
