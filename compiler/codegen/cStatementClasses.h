#pragma once
// The renderer classes of the back ends that this build holds, installed in the statement-class
// table (cASTCode.h): the native intermediate text for kinds 0 and 4, PICBasic PRO source for
// kind 1, allied 8-bit BASIC source for kinds 2 and 5, allied 16-bit BASIC source for kind 3 and C
// for GCC for kind 6. The compile sequence calls it before it creates its code list.
//
// Design choice: a kind that already has a class keeps it, so a test or a tool that installed its
// own class for a kind is not overridden by the compile sequence.
namespace cv {

void InstallStatementClasses();

}  // namespace cv
