#pragma once
// One assembly where the two-run way needs two. The markers of the working file are resolved
// from the addresses of the file as written, with every marker a one-word NOP; that takes an
// assembly of the NOP file before the one of the resolved file. Here the addresses of the NOP file
// are first estimated (each line's size from its mnemonic or data, without the assembler), the
// markers resolved from the estimate, and the result assembled. Its listing then gives the true
// addresses of the NOP file: every line's size as assembled, a marker's replacement counted as
// the one NOP word it stands in for, an ORG taken as it is. The markers are resolved again from
// those; when that gives the same file, the one assembly is final, else the file so resolved is
// assembled once more. Either way the outcome is the file the two-run way writes, byte for byte.
//
// The way is left, and the driver assembles the NOP file as before, whenever the listing cannot
// vouch for the addresses: an assembly with errors, a listing whose addresses jump where no ORG
// sets them (code the listing does not show), an ORG to anything but a number, a NOLIST after the
// code has begun, a line number out of order (an included file), or a program the device cannot
// hold. The working file then holds the NOP source again.
#include "backend8/optimiser/Optimiser.h"

namespace b8 {

// True when the assembler's outputs beside the working file are final (the working file holds
// the resolved source, its listing tidied); false when the driver must assemble the working file
// as written (it holds that source again, and no report was added).
bool Assemble_with_predicted_markers(const Assembler_services& services);

// --- Parts, for the tests ---

// The estimated size in bytes of one working-file line in capitals, as the assembler would place
// it; `org` receives the address of an ORG to a number (else -1).
int64_t Estimated_line_bytes(const std::string& upper_line, int64_t& org);

}  // namespace b8
