#pragma once
// The optimiser around the assembler run, as the pass driver calls it: a pre-pass over
// `Code_list` before the assembler source is saved (calls followed by a return become jumps,
// bank selections the code does not need go), and a post-pass after the first successful
// assembly that reads the listing, turns every jump and call marker ("NOP;#REQ#_GOTO ...",
// "NOP;[BRA#] ...") into its short or long instruction by distance and assembles again through
// `Run_assembler`.
//
// Neither pass is part of this build yet. The pre-pass changes nothing, and the post-pass leaves
// the first assembly standing: the markers stay one-word NOPs, so only straight-line code runs as
// written. Both keep the contract the driver relies on (their results are not used; the driver
// checks the assembler's error file after the post-pass).
namespace b8 {

bool Optimise_before_assembly();
bool Optimise_after_assembly();

}  // namespace b8
