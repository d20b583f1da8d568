// Placeholder of the integer exclusive-OR unit: every member reports that it is not built yet
// (see Pending_members.h). Replace this file with the unit's members.
#include "backend8/arithmetic/Integer_xor.h"

#include "backend8/arithmetic/Pending_members.h"

namespace b8 {

B8_INTEGER_SIGNATURES(B8_DEFINE_PENDING_MEMBER, Xor)

}  // namespace b8
