#pragma once
// The main window's programmer state: the record of the programmer or loader started last, the
// loader poll timer with its count-down, the wizard, and what the plug-in layer answers for the
// program command (event 257, the programmer redirect).
//
// The design choice a reader needs: the plug-in answers come in through TProgrammerHooks with
// defaults built on the plug-in manager (no answer to event 257; the redirect looked up by the
// plug-in's caption), so the program command runs and is tested before and without the request
// layer that later fills them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ide/programmer/cProgramRun.h"
#include "ide/programmer/cProgrammerControl.h"

class QMenu;
class QTimer;

namespace ide {

class TFormAddProgrammer;

struct TProgrammerHooks {
  // An IDE event to the plug-ins (9, 10, 11, 32, 33): the plug-in manager's by default.
  std::function<void(int event)> raiseEvent;
  // IDE event 257 before a programmer without a hook starts: true when a plug-in answered and
  // programs the chip itself.
  std::function<bool()> beforeProgram;
  // The redirect check: true when the redirect is off or its plug-in can program.
  std::function<bool()> checkPluginRedirect;
  // Starts the redirect plug-in in its programming role; false when it is missing.
  std::function<bool()> startRedirectPlugin;
  // The captions of the plug-ins that can program, in list order.
  std::function<std::vector<std::string>()> programmingPlugins;
  // A click on an item of the redirect submenu: the plug-in's name and the item's hint.
  std::function<void(const std::string& plugin, const std::string& hint)> redirectParamClick;
  // The folder search for a programmer's file (the "Folder Search" window, then the user's
  // confirmation); tests give their own roots.
  std::function<std::optional<std::string>(const std::string& fileName)> searchFolder;
};

struct TProgrammerState {
  TProcess started;
  TLoaderPoll poll;
  QTimer* timerPollLoader = nullptr;
  QMenu* buildDropDown = nullptr;
  TFormAddProgrammer* wizard = nullptr;
  TProgrammerHooks hooks;
  // The milliseconds of the wait before the kit loader starts.
  int loaderWaitMs = 500;
};

}  // namespace ide
