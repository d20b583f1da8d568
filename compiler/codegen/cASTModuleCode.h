#pragma once
// The code passes of modules and the program frame, installed into the tree root's module code
// services so that the module nodes (which lie below code generation) write through them.
#include <string>

namespace cv {

struct TASTRootServices;

void InstallModuleCodeServices(TASTRootServices& services);
// The back end's library folder of the selected toolsuite (DodevurerFolder + the kind's folder).
std::string ProgramLibraryFolder();

}  // namespace cv
