#pragma once
// The back end's library folder; the code passes of modules and the program frame are the code
// list's (cASTModuleCode.cpp).
#include <string>

namespace cv {

// The back end's library folder of the selected toolsuite (DodevurerFolder + the kind's folder).
std::string ProgramLibraryFolder();

}  // namespace cv
