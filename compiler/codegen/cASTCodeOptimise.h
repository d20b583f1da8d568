#pragma once
// The two rewrites of a whole code list that the compile sequence runs after the code passes,
// before rendering: the peephole optimiser (TASTCode.Optimise), which shortens the list when its
// optimise switch is on, and the index-register reuse (TASTCode.ReuseIndexRegisters), which binds
// pointer temporaries to the index registers when its reuse switch is on. Both leave a list that
// renders to the same program, only shorter; a list they do not touch is still correct.
namespace cv {

class TASTCode;

void OptimiseCodeList(TASTCode& code);
void ReuseIndexRegisters(TASTCode& code);

}  // namespace cv
