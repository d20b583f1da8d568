#pragma once
// The renderer classes of the back ends that this build holds, installed in the statement-class
// table (cASTCode.h). The compile sequence is to call it before it creates its code list; it does
// not yet, because the rest of the GCC chain (data declarations) is not built and a kind-6 compile
// must still stop with the "no code renderer" message until it is.
//
// Design choice: a kind that already has a class keeps it, so a test or a tool that installed its
// own class for a kind is not overridden by the compile sequence.
namespace cv {

void InstallStatementClasses();

}  // namespace cv
