// Registration of every run-time routine text (see Runtime_library.h).
#include "backend8/runtime/Runtime_library.h"

#include "backend8/runtime/Division_routines.h"
#include "backend8/runtime/Float_addition.h"
#include "backend8/runtime/Float_compare_routines.h"
#include "backend8/runtime/Float_conversion_routines.h"
#include "backend8/runtime/Float_multiply_divide.h"
#include "backend8/runtime/Index_routines.h"
#include "backend8/runtime/Microsecond_delay.h"
#include "backend8/runtime/Millisecond_delay.h"
#include "backend8/runtime/Multiply_shift_routines.h"
#include "backend8/runtime/String_routines.h"

namespace b8 {

void Register_runtime_library() {
  Register_index_routines();
  Register_millisecond_delay();
  Register_microsecond_delay();
  Register_division_routines();
  Register_multiply_shift_routines();
  Register_string_routines();
  Register_float_compare_routines();
  Register_float_addition();
  Register_float_multiply_divide();
  Register_float_conversion_routines();
}

}  // namespace b8
