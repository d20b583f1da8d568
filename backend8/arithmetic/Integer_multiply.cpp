// Placeholder of the integer multiply unit: every member reports that it is not built yet
// (see Pending_members.h). Replace this file with the unit's members.
#include "backend8/arithmetic/Integer_multiply.h"

#include "backend8/arithmetic/Pending_members.h"

namespace b8 {

B8_INTEGER_SIGNATURES(B8_DEFINE_PENDING_MEMBER, Multiply)

}  // namespace b8
