#pragma once
// Starting the user-library archiver (ProgramFolder/bin/unzip/7z) on a zip file, as a child
// process with an argument vector ("x", the zip, "-o" + the target, "*.*", "-r", "-y"): no shell
// ever reads the names, so a zip named "a; rm -rf ~.zip" is only a name.
//
// Design choice: a start that is not waited for still has its child reaped: the IDE looks for
// ended archivers on a timer, so none stays behind as a zombie.
#include <string>

#include <sys/types.h>

namespace ide {

std::string ArchiverPath();
// The child's process id, or -1 when the archiver or the zip is missing or it did not start.
pid_t StartArchiver(const std::string& zip, const std::string& target);
// Waits up to the given time for the archiver to end while the event loop runs; true when it
// ended. A child not waited for to its end is reaped later.
bool WaitForArchiver(pid_t pid, int milliseconds);
// Reaps every archiver started earlier that has ended.
void ReapArchivers();

}  // namespace ide
