#pragma once
// The renderer classes of the back ends that this build holds, installed in the statement-class
// table (cASTCode.h), one per language of generated source: the native intermediate text, PICBasic
// PRO source, allied 8-bit and 16-bit BASIC source and C for GCC. Which kind writes which language
// is the kind table's (cDodevurerKind.h). The compile sequence calls it before it creates its
// code list.
//
// Design choice: a kind that already has a class keeps it, so a test or a tool that installed its
// own class for a kind is not overridden by the compile sequence.
namespace cv {

void InstallStatementClasses();

}  // namespace cv
