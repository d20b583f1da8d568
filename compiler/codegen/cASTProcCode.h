#pragma once
// The code list's side of procedure code: the entries of the procedure-code services that the
// procedure declarations and the interrupt manager of the tree use (frame counters, labels,
// stacks, text lines, save areas), and the inline copy of a generated procedure body.
//
// Design choice: the tree decides what is written and where frames lie; this unit only turns
// those decisions into statements and places of the code list, so the tree never sees a place
// class.
namespace cv {

class TASTCode;
class TASTCodeStatement;

// Installs the entries (the code list calls it whenever a list is created).
void InstallProcedureCodeServices();

// Copies the statements after the first procedure-head label found from start up to (not
// including) end as new statements of the selected back end, deletes the copied return and
// gives the copy's local labels new unique names.
void CopyInlineStatements(TASTCode& code, TASTCodeStatement* start, TASTCodeStatement* end);

}  // namespace cv
