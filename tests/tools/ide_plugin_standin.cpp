// A stand-in plug-in tool for the plug-in host's tests. It reads the hand-over file named by its
// first argument, opens a message endpoint and writes one line "<message> <wParam>" to its log for
// every message it receives; WM_CLOSE (or SIGTERM) ends it.
// Options: --log=<path>; --no-endpoint (no window at all); --window (announces its endpoint with set
// request 1); --claim=<id> (sends its requests under another PluginID); --answer=<n> (answers events
// 256 and 257 by set request 256 / 257 with the byte n); --hang (never answers events 256 and 257
// in time); --refresh (sends message 1025 once connected).
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "ide/plugins/cMMObject.h"
#include "platform/IniFile.h"
#include "platform/LocalIpc.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnTerm(int) {
  g_stop = 1;
}

std::string Option(int argc, char** argv, const std::string& name, const std::string& def = "") {
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == name) return "1";
    if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
  }
  return def;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::signal(SIGTERM, OnTerm);
  plat::IniFile ini(argv[1]);
  const plat::WindowHandle ide = ini.ReadInteger("STARTUP", "ManagerID", 0);
  const int32_t ownId = ini.ReadInteger("STARTUP", "PluginID", 0);
  const std::string claim = Option(argc, argv, "--claim");
  const int32_t id = claim.empty() ? ownId : std::stoi(claim);
  const std::string logPath = Option(argc, argv, "--log");
  const std::string answer = Option(argc, argv, "--answer");
  const bool hang = !Option(argc, argv, "--hang").empty();
  const uint32_t setMessage = plat::RegisterWindowMessage("01112004_WM_PLG_UPDATE_SET");
  ide::TMMObject block("PIB_" + std::to_string(ownId));
  block.Open(4095);

  auto log = [&](const std::string& line) {
    if (logPath.empty()) return;
    if (FILE* f = std::fopen(logPath.c_str(), "a")) {
      std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
  };
  bool close = false;
  auto handler = [&](const plat::IpcMessage& m) -> int64_t {
    log(std::to_string(m.message) + " " + std::to_string(m.wParam));
    if (m.message == 16) close = true;
    if (m.message == 1224 && (m.wParam == 256 || m.wParam == 257)) {
      if (hang) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      } else if (!answer.empty()) {
        block.Reset();
        block.WriteByte(static_cast<uint8_t>(std::stoi(answer)));
        plat::SendMessage(ide, setMessage, id, m.wParam, 2000);
      }
    }
    return 0;
  };
  if (!Option(argc, argv, "--no-endpoint").empty()) {
    for (int i = 0; i < 400 && !g_stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return 0;
  }
  plat::LocalIpcReceiver window(handler);
  if (!window.Valid()) return 3;
  window.ServeWhileSending();
  if (!Option(argc, argv, "--window").empty()) {
    block.Reset();
    block.WriteInteger(static_cast<int32_t>(window.Handle()));
    plat::SendMessage(ide, setMessage, id, 1, 2000);
  }
  if (!Option(argc, argv, "--refresh").empty()) plat::SendMessage(ide, 1025, id, 0, 2000);
  log("ready");
  // At most 20 s, so a test that fails never leaves the tool behind.
  for (int i = 0; i < 400 && !close && !g_stop; ++i) window.ProcessPending(50);
  return 0;
}
