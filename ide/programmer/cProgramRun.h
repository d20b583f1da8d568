#pragma once
// The road of one programming run, apart from the window: finding the programmer's folder,
// closing the programmer started last, starting the programmer (or its hook program) from its
// argument vector, and the IDE's own loader with its information runs and the poll that notices
// its end.
//
// The design choice a reader needs: everything the window supplies (the folder search, the
// plug-in events, the 500 ms wait, the poll timer) comes in through TProgramHooks, so the whole
// road runs in tests with a stand-in loader and no window.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ide/programmer/cProgrammer.h"
#include "ide/programmer/cProgrammerControl.h"

namespace ide {

inline constexpr int kEventLoaderStarted = 32;
inline constexpr int kEventLoaderEnded = 33;
inline constexpr int kEventProgram = 257;

struct TProgramHooks {
  // The "Folder Search" window for a file name: the folder that holds it, or nothing.
  std::function<std::optional<std::string>(const std::string& fileName)> searchFolder;
  // Raises an IDE event to the plug-ins; true when one answered (it then does the job).
  std::function<bool(int event)> raiseEvent;
  // Waits while handling the window's messages.
  std::function<void(int ms)> wait;
  // Switches the loader poll on with its count-down.
  std::function<void(int countDown)> startLoaderPoll;
  // The status line (image 3 for these messages).
  std::function<void(const std::string& text)> status;
};

// <ProgramFolder>/bin/bootloader, where the kit installs cvloader.
std::string LoaderFolder(const std::string& programFolder);

// The steps of the program command after the plug-in redirect: false when nothing was started.
bool ProgramHexFile(TProgrammer& list, TProcess& started, const std::string& hexFile,
                    const std::string& device, const std::string& compilerFolder,
                    const std::string& programFolder, const TProgramHooks& hooks);

// The loader entry ("Corvane Loader", any letter case) and its program.
bool LocateLoader(TProgrammer& list, const std::string& programFolder);
bool LoaderExists(const TProgrammer& list);
bool LoaderIsCurrentProgrammer(const TProgrammer& list);

// The loader's information runs: the menu item and the four toolbar items.
enum class TLoaderItem { Information, Verify, Read, InformationButton, Erase };
const char* LoaderSuffix(TLoaderItem item);
// The text form: a blank, the source file's HEX path in quotes (empty without a file), the suffix.
std::string LoaderArgumentText(const std::string& sourceFile, TLoaderItem item);
std::vector<std::string> LoaderArguments(const std::string& sourceFile, TLoaderItem item);
// Starts the loader; the status message on failure, empty on success.
std::string RunLoader(TProgrammer& list, TProcess& started, const std::vector<std::string>& args,
                      const std::string& programFolder, const TProgramHooks& hooks);

// The poll of a loader started by the program command: Tick every 500 ms; true once when the
// loader has ended and the count-down has run out (then raise the "loader ended" event).
class TLoaderPoll {
 public:
  void Start(int countDown = 4) {
    countDown_ = countDown;
    active_ = true;
  }
  bool Active() const { return active_; }
  bool Tick(TProcess& started);

 private:
  int countDown_ = 0;
  bool active_ = false;
};

}  // namespace ide
