#pragma once
// The seam of the integer units that are not part of this build yet (subtraction, multiply,
// modulus, OR, XOR and the shifts). Their headers declare the full member set, so that the
// dispatcher and the float units call them by name as they will be; their placeholder sources
// define every member with `B8_DEFINE_PENDING_MEMBER`, which emits nothing and reports
// "<member> not supported yet" (error 1), so a program that needs such an operation fails with a
// numbered error instead of compiling into wrong code. A unit is built by replacing its
// placeholder source with the real members.
#include <string_view>

#include "backend8/arithmetic/Member_signatures.h"

namespace b8 {

// Reports the member as not built yet (through `Report_error`, so in pass 3 only).
void Report_member_not_built(std::string_view member);

}  // namespace b8

#define B8_DEFINE_PENDING_MEMBER(WORD, X, Y, Z) \
  void WORD##_##X##Y##Z(B8_UNNAMED_PARAMS(X, Y, Z)) { Report_member_not_built(#WORD "_" #X #Y #Z); }
