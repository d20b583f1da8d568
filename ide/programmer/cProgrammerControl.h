#pragma once
// A started programmer: starting it as a process of its own and remembering it, telling whether
// it still runs and closing it before the next start.
//
// The design choice a reader needs: the record keeps the child's pid and reaps it itself
// (waitpid with WNOHANG), so a finished programmer never lingers as a zombie and a pid is never
// signalled after it was reaped. Closing asks politely first (the close message to the program's
// message endpoints, or SIGTERM without one), then with SIGTERM, and waits after each; a program
// that ignores both is reported, not killed. Key strokes and commands to another program's
// windows have no counterpart on Linux: an entry's key text is still read by the whole key
// grammar, so every text is accepted or refused as the entry's author wrote it, but nothing is
// sent.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ide {

struct TProcess {
  pid_t pid = 0;       // 0: nothing started
  std::string path;    // trimmed, lower-cased
  bool ended = false;  // reaped; exitCode holds its status
  int exitCode = 0;
};

// Starts program (a full path) with argv[1..] = args; workingFolder (empty: ours) is set for the
// child only. The record is filled on success and cleared on failure.
bool StartProgrammerProcess(const std::string& program, const std::vector<std::string>& args,
                            const std::string& workingFolder, TProcess& process);
bool IsProcessRunning(TProcess& process);
// The close message of a window (WM_CLOSE), posted to the endpoints of a started program.
inline constexpr uint32_t kCloseMessage = 16;
// 0 when the program is closed or was not running (the record is then cleared); non-zero when it
// still runs after the waits (about 2.5 s each: one after the close message to its endpoints, or
// SIGTERM without one; a second after SIGTERM when its endpoints did not close it).
unsigned CloseProgrammer(TProcess& process);

// The titled-window close of a launcher that has already ended: the title prefix of the window
// its program leaves behind ("mplab ide" for the chip maker's IDE, "picall" for PICALL; empty for
// any other program), and whether a window title matches it (trimmed and lower-cased, it begins
// with the prefix; a window without a title never does). No such window is looked for on Linux.
std::string TitledWindowPrefix(const std::string& programPath);
bool TitleMatchesPrefix(const std::string& title, const std::string& prefix);

// One item of a key list: "alt+P" gives the Alt and extended flags, "ctrl+S" Ctrl and extended,
// a bare "F" no flags. The key is the first character of the key part.
struct THookKey {
  char key = 0;
  unsigned modifiers = 0;  // 1 Shift, 2 Alt, 4 Ctrl
  bool extended = false;
};
inline constexpr unsigned kKeyShift = 1, kKeyAlt = 2, kKeyCtrl = 4;
// The items of a key list; an item without a key (empty, or ending with "+") is skipped.
std::vector<THookKey> ParseHookKeys(const std::string& keyList);
// Parses the key list and returns the keys it would send; no window receives them on Linux.
std::vector<THookKey> SendHookKeys(const TProcess& process, const std::string& keyList);

// The window commands an option text asks of the chip maker's IDE, in order: 1026 maximise,
// 1027 minimise, 1025 start keys.
inline constexpr int kActionClose = 1024, kActionStart = 1025, kActionMaximise = 1026, kActionMinimise = 1027;
std::vector<int> MplabWindowActions(const std::string& options);
// Returns at once with the actions it found: no window of that title ever exists on Linux, so the
// wait for one would never end.
std::vector<int> DriveMplabWindow(const TProcess& process, const std::string& options);

}  // namespace ide
