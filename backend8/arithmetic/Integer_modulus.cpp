// Placeholder of the integer modulus unit: every member reports that it is not built yet
// (see Pending_members.h). Replace this file with the unit's members.
#include "backend8/arithmetic/Integer_modulus.h"

#include "backend8/arithmetic/Pending_members.h"

namespace b8 {

B8_INTEGER_SIGNATURES(B8_DEFINE_PENDING_MEMBER, Modulus)

}  // namespace b8
