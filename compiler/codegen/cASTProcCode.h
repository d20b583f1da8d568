#pragma once
// The inline copy of a generated procedure body, which the code list's CopyInline runs.
//
// Design choice: the tree decides what is written and where frames lie; the code list only turns
// those decisions into statements and places, so the tree never sees a place class.
namespace cv {

class TASTCode;
class TASTCodeStatement;

// Copies the statements after the first procedure-head label found from start up to (not
// including) end as new statements of the selected back end, deletes the copied return and
// gives the copy's local labels new unique names.
void CopyInlineStatements(TASTCode& code, TASTCodeStatement* start, TASTCodeStatement* end);

}  // namespace cv
