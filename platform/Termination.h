#pragma once
// Ending a console program cleanly on SIGTERM, SIGINT or SIGHUP. The handlers only note the signal
// and wake a self-pipe; RunProcess watches that pipe, so a tool step that is running when the
// signal arrives ends at once: the tool's process group is asked to end (SIGTERM, then SIGKILL
// after a short grace), RunProcess returns "interrupted", and the program unwinds normally, so
// its temporary folders are removed by their destructors. The program's main then ends with the
// signal it was sent (ExitIfTerminated), so its caller sees how it ended.
namespace plat {

// The variable RunProcess sets in every child to its own process id. A program of the kit that
// finds it naming its parent dies with that parent: the kernel sends it SIGTERM when the parent
// ends, also when the parent was killed by a signal it cannot handle.
inline constexpr const char* kParentPidVariable = "CORVANE_PARENT_PID";

// Installs the handlers for SIGTERM, SIGINT and SIGHUP (once; later calls do nothing), and,
// when the program was started by a program of the kit, asks for SIGTERM when that parent ends.
void InstallTerminationHandlers();

// The signal that asked this program to end, or 0.
int TerminationSignal();

// The read end of the self-pipe, readable once a signal arrived; -1 when no handlers are installed.
int TerminationFd();

// When a signal asked the program to end: restores the signal's default action and raises it,
// so the program ends as killed by that signal. Call after every temporary folder is gone.
void ExitIfTerminated();

}  // namespace plat
