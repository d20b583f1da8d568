// A started programmer and its control (see cProgrammerControl.h).
#include "ide/programmer/cProgrammerControl.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/LocalIpc.h"
#include "platform/Text.h"

extern char** environ;

namespace ide {

namespace {

void Sleep100() {
  timespec ts{0, 100 * 1000 * 1000};
  nanosleep(&ts, nullptr);
}

// Reaps the child when it has ended; true while it runs.
bool Poll(TProcess& p) {
  if (p.pid <= 0 || p.ended) return false;
  int status = 0;
  const pid_t r = waitpid(p.pid, &status, WNOHANG);
  if (r == 0) return true;
  p.ended = true;
  p.exitCode = r == p.pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

// Waits up to 25 times 100 ms for the end; true when it ended.
bool WaitForEnd(TProcess& p) {
  for (int i = 0; i < 25 && Poll(p); ++i) Sleep100();
  return !Poll(p);
}

}  // namespace

bool StartProgrammerProcess(const std::string& program, const std::vector<std::string>& args,
                            const std::string& workingFolder, TProcess& process) {
  process = TProcess{};
  std::vector<std::string> words;
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The programmer gets default signal handling whatever the IDE blocks or ignores.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  process.pid = pid;
  process.path = plat::LowerAscii(plat::Trim(program));
  return true;
}

bool IsProcessRunning(TProcess& process) {
  return Poll(process);
}

unsigned CloseProgrammer(TProcess& process) {
  unsigned result = 0;
  if (process.pid > 0 && Poll(process)) {
    // Its windows are asked to close: the close message to every endpoint of the process, or,
    // for a program without one, SIGTERM, the request every program understands.
    const bool windows = plat::PostToProcessWindows(process.pid, kCloseMessage, 0, 0) > 0;
    if (!windows) kill(process.pid, SIGTERM);
    bool ended = WaitForEnd(process);
    // A program that kept its windows open is told to quit, and waited for once more.
    if (!ended && windows) {
      kill(process.pid, SIGTERM);
      ended = WaitForEnd(process);
    }
    result = ended ? 0 : 1;
  }
  // An ended launcher may leave a window of its program behind, found by its title prefix; no
  // other program's windows are reachable on Linux, so the ended record is simply cleared.
  if (result == 0) process = TProcess{};
  return result;
}

std::string TitledWindowPrefix(const std::string& programPath) {
  std::string name = plat::LowerAscii(plat::Trim(programPath));
  if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  // The Windows names and the bare names of a Linux installation.
  if (name == "mplab.exe" || name == "mplab") return "mplab ide";
  if (name == "picallw.exe" || name == "picallw") return "picall";
  return {};
}

bool TitleMatchesPrefix(const std::string& title, const std::string& prefix) {
  const std::string text = plat::LowerAscii(plat::Trim(title));
  return !text.empty() && !prefix.empty() && text.rfind(prefix, 0) == 0;
}

std::vector<THookKey> ParseHookKeys(const std::string& keyList) {
  std::vector<THookKey> keys;
  const std::string list = plat::Trim(keyList);
  if (list.empty()) return keys;
  for (const std::string& raw : plat::Split(list, ',')) {
    std::string modifier, key;
    const size_t plus = raw.find('+');
    if (plus != std::string::npos) {
      modifier = plat::LowerAscii(plat::Trim(raw.substr(0, plus)));
      key = plat::Trim(raw.substr(plus + 1));
    } else {
      key = plat::Trim(raw);
    }
    if (key.empty()) continue;  // nothing to send
    THookKey k;
    k.key = key[0];
    if (modifier == "alt") {
      k.modifiers = kKeyAlt;
      k.extended = true;
    } else if (modifier == "ctrl") {
      k.modifiers = kKeyCtrl;
      k.extended = true;
    }
    keys.push_back(k);
  }
  return keys;
}

std::vector<THookKey> SendHookKeys(const TProcess& process, const std::string& keyList) {
  if (process.pid <= 0) return {};
  return ParseHookKeys(keyList);
}

std::vector<int> MplabWindowActions(const std::string& options) {
  std::vector<int> actions;
  for (const std::string& raw : plat::Split(plat::LowerAscii(options), ',')) {
    const std::string item = plat::Trim(raw);
    const size_t eq = item.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = plat::Trim(item.substr(0, eq)), value = plat::Trim(item.substr(eq + 1));
    if (value != "true") continue;
    if (key == "maximize") actions.push_back(kActionMaximise);
    if (key == "minimize") actions.push_back(kActionMinimise);
    if (key == "start") actions.push_back(kActionStart);
  }
  return actions;
}

std::vector<int> DriveMplabWindow(const TProcess& process, const std::string& options) {
  if (process.pid <= 0) return {};
  return MplabWindowActions(options);
}

}  // namespace ide
