// A stand-in for CorvaneIDE and for a plug-in process, for the tests of the IDE's start-up that
// need two real processes.
//
//   ide_startup_probe instance [file]   the IDE's start-up with a stand-in main window (minimised
//       at first) and two more windows. Prints "ready" once the windows listen, then one line per
//       event: "message" for each hand-over message the hook sees, "open <name>", "restore <1|0>"
//       (whether the window was minimised), "front". Ends when its stdin closes. A second instance
//       prints nothing and ends at once.
//   ide_startup_probe plugin-peer       the plug-in side of the shared blocks: prints "pid <pid>",
//       waits for a line, connects to the IDE's plug-in table, prints "connected <window> <id>
//       <data file>" and "cells <integer> <byte> <hex of the string>" read from its request block,
//       then writes the caret 12,-34 and the page name given on the line through the plug-in
//       library, and prints "done".
//   ide_startup_probe ide-send <handle>   an IDE window on the Qt event loop (its handler answers
//       wParam + 100): prints "window <handle>", waits for a line, sends message 0xC700 to the
//       given handle with a time-out of 3 s from inside the event loop, and prints
//       "reply <status> <reply> <milliseconds>" (status 0 when delivered).
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ide/shell/TIpcWindow.h"
#include "ide/shell/cStartup.h"
#include "plugins/common/QVPluginMgr.h"
#include "plugins/common/cRequestBlock.h"

namespace {

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string Hex(const std::string& bytes) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out.empty() ? "-" : out;
}

int RunInstance(int argc, char** argv, const std::vector<std::string>& args) {
  QApplication app(argc, argv);
  std::unique_ptr<QWidget> main;
  std::vector<std::unique_ptr<ide::TIpcWindow>> windows;
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    if (::read(0, buffer, sizeof buffer) <= 0) app.quit();
  });

  ide::TStartupWindows steps;
  steps.createWindows = [&] {
    main = std::make_unique<QWidget>();
    main->showMinimized();
    for (int i = 0; i < 3; ++i) windows.push_back(std::make_unique<ide::TIpcWindow>());
    ide::THandOverActions actions =
        ide::MainWindowHandOverActions(main.get(), [](const std::string& name) { Say("open " + name); });
    auto restore = actions.restoreIfMinimized;
    actions.restoreIfMinimized = [restore, &main] {
      const bool was = main->isMinimized();
      restore();
      Say(std::string("restore ") + (was && !main->isMinimized() ? "1" : "0"));
    };
    auto front = actions.forceForeground;
    actions.forceForeground = [front] {
      front();
      Say("front");
    };
    const uint32_t number = ide::SingleInstance().HandOverMessage();
    ide::SetAppMessageHook([actions, number](const plat::IpcMessage& m) {
      if (m.message == number) Say("message");
      return ide::SingleInstance().AppMessage(m, actions);
    });
    Say("ready");
  };
  return ide::RunIdeStartup(app, args, steps, std::cerr);
}

int RunPluginPeer() {
  Say("pid " + std::to_string(::getpid()));
  std::string pageName;
  if (!std::getline(std::cin, pageName)) return 2;
  plg::Connect(0);
  plg::TPluginLink& link = plg::PluginLink();
  Say("connected " + std::to_string(link.IdeWindow()) + " " + std::to_string(link.PluginID()) + " " +
      (link.DataFile().empty() ? "-" : link.DataFile()));
  if (!link.Attached()) return 3;
  plg::TRequestBlock block;
  if (!block.Open("PIB_" + std::to_string(link.PluginID()))) return 4;
  block.Reset();
  block.Lock();
  const int32_t integer = block.ReadInteger();
  const int byte = block.ReadByte();
  const std::string text = block.ReadString();
  block.Unlock();
  Say("cells " + std::to_string(integer) + " " + std::to_string(byte) + " " + Hex(text));
  plg::SetPageCursorPos(12, -34);
  plg::SetPageNew(pageName.c_str());
  Say("done");
  return 0;
}

int RunIdeSend(int argc, char** argv, plat::WindowHandle target) {
  QApplication app(argc, argv);
  ide::TIpcWindow window([](const plat::IpcMessage& m) { return m.wParam + 100; });
  Say("window " + std::to_string(window.Handle()));
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    input.setEnabled(false);
    char buffer[256];
    (void)!::read(0, buffer, sizeof buffer);
    QElapsedTimer t;
    t.start();
    const plat::SendResult r = plat::SendMessage(target, 0xC700, 0, 0, 3000);
    Say("reply " + std::to_string(static_cast<int>(r.status)) + " " + std::to_string(r.reply) + " " +
        std::to_string(t.elapsed()));
    app.quit();
  });
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  std::vector<std::string> args;
  for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
  if (mode == "instance") return RunInstance(argc, argv, args);
  if (mode == "plugin-peer") return RunPluginPeer();
  if (mode == "ide-send" && !args.empty()) return RunIdeSend(argc, argv, std::stoll(args.front()));
  std::fprintf(stderr, "usage: ide_startup_probe instance [file] | plugin-peer | ide-send <handle>\n");
  return 2;
}
